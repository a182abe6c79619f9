<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
    <context>
        <name>kt350</name>
        <message>
            <source> * 1000 Ionen</source>
            <translation> × 1000 ions</translation>
        </message>
        <message>
            <source> - Ein Produkt der </source>
            <translation> - A product of </translation>
        </message>
        <message>
            <source> - Version </source>
            <translation> - Version </translation>
        </message>
        <message>
            <source> Anzahl</source>
            <translation> Records</translation>
        </message>
        <message>
            <source> Dateiname</source>
            <translation> File name</translation>
        </message>
        <message>
            <source> Datum</source>
            <translation> Date</translation>
        </message>
        <message>
            <source> Die Datei wird nicht überschrieben, damit ihre Einstellungen erhalten bleiben.</source>
            <translation> The file is not overwritten, so that its settings are kept.</translation>
        </message>
        <message>
            <source> Einstellungen und Daten bleiben im Arbeitsverzeichnis.</source>
            <translation> Settings and data stay in the working directory.</translation>
        </message>
        <message>
            <source> Größe</source>
            <translation> Size</translation>
        </message>
        <message>
            <source> Stop-Datum ist früher als Start-Datum </source>
            <translation> Stop date is earlier than start date </translation>
        </message>
        <message>
            <source> Ungültige Datums- oder Zeitangabe </source>
            <translation> Invalid date or time </translation>
        </message>
        <message>
            <source> Zu</source>
            <translation> Closed</translation>
        </message>
        <message>
            <source>%1 konnte nicht geschrieben werden: %2</source>
            <translation>%1 could not be written: %2</translation>
        </message>
        <message>
            <source>%1 wurde nicht geschrieben</source>
            <translation>%1 was not written</translation>
        </message>
        <message>
            <source>%1: %2 von %3 Datensätzen (%4 %)</source>
            <translation>%1: %2 of %3 records (%4 %)</translation>
        </message>
        <message>
            <source>%d Datei(en) wurden gelöscht</source>
            <translation>%d file(s) deleted</translation>
        </message>
        <message>
            <source>%d von %d</source>
            <translation>%d of %d</translation>
        </message>
        <message>
            <source>%d weitere Zeilen verworfen</source>
            <translation>%d more lines discarded</translation>
        </message>
        <message>
            <source>%s  Min %d  Mittel %d  Max %d</source>
            <translation>%s  Min %d  Mean %d  Max %d</translation>
        </message>
        <message>
            <source>&amp;Alle Dateien löschen</source>
            <translation>Delete &amp;all files</translation>
        </message>
        <message>
            <source>&amp;Beenden</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>&amp;Datei</source>
            <translation>&amp;File</translation>
        </message>
        <message>
            <source>&amp;Diagramm erstellen</source>
            <translation>Create &amp;chart</translation>
        </message>
        <message>
            <source>&amp;Löschen</source>
            <translation>C&amp;lear</translation>
        </message>
        <message>
            <source>&amp;Speichern</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>, %d abgelehnt</source>
            <translation>, %d refused</translation>
        </message>
        <message>
            <source>----- Beginn Systeminfo -----</source>
            <translation>----- Start of system info -----</translation>
        </message>
        <message>
            <source>----- Ende Systeminfo -----</source>
            <translation>----- End of system info -----</translation>
        </message>
        <message>
            <source>--json gibt es nur bei status und files</source>
            <translation>--json is only for status and files</translation>
        </message>
        <message>
            <source>--out: Die Datei muss auf .txt, .csv oder .xlsx enden</source>
            <translation>--out: the file name must end in .txt, .csv or .xlsx</translation>
        </message>
        <message>
            <source>--retries erwartet eine Zahl von 0 bis 100</source>
            <translation>--retries expects a number from 0 to 100</translation>
        </message>
        <message>
            <source>0V</source>
            <translation>0V</translation>
        </message>
        <message>
            <source>1 k</source>
            <translation>1 k</translation>
        </message>
        <message>
            <source>100k</source>
            <translation>100k</translation>
        </message>
        <message>
            <source>10M</source>
            <translation>10M</translation>
        </message>
        <message>
            <source>10V</source>
            <translation>10V</translation>
        </message>
        <message>
            <source>2,5M</source>
            <translation>2.5M</translation>
        </message>
        <message>
            <source>25k</source>
            <translation>25k</translation>
        </message>
        <message>
            <source>40M</source>
            <translation>40M</translation>
        </message>
        <message>
            <source>500k</source>
            <translation>500k</translation>
        </message>
        <message>
            <source>5k</source>
            <translation>5k</translation>
        </message>
        <message>
            <source>5V</source>
            <translation>5V</translation>
        </message>
        <message>
            <source>ab Nr. %d</source>
            <translation>from no. %d</translation>
        </message>
        <message>
            <source>Abbrechen</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Abbruch durch den Bediener</source>
            <translation>cancelled by the operator</translation>
        </message>
        <message>
            <source>Abfrage mit Doppelklick in Messwert</source>
            <translation>Double-click a reading to query it</translation>
        </message>
        <message>
            <source>Abfragen</source>
            <translation>Query</translation>
        </message>
        <message>
            <source>Ablauf</source>
            <translation>Schedule</translation>
        </message>
        <message>
            <source>Adresse ungültig!</source>
            <translation>Invalid address!</translation>
        </message>
        <message>
            <source>Akku</source>
            <translation>Battery</translation>
        </message>
        <message>
            <source>Akku (Rohwert)</source>
            <translation>Battery (raw value)</translation>
        </message>
        <message>
            <source>Akku entladen!</source>
            <translation>Battery empty!</translation>
        </message>
        <message>
            <source>Akku in %</source>
            <translation>Battery in %</translation>
        </message>
        <message>
            <source>Akku:</source>
            <translation>Battery:</translation>
        </message>
        <message>
            <source>Akkukapazität</source>
            <translation>Battery capacity</translation>
        </message>
        <message>
            <source>Akkuspannung</source>
            <translation>Battery voltage</translation>
        </message>
        <message>
            <source>Akkuspannung:</source>
            <translation>Battery voltage:</translation>
        </message>
        <message>
            <source>Akkuspannungsoffset</source>
            <translation>Battery voltage offset</translation>
        </message>
        <message>
            <source>Akkustatus</source>
            <translation>Battery state</translation>
        </message>
        <message>
            <source>Aktiv</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Aktuelle Messwertanzeige</source>
            <translation>Live measured values</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Alle Dateien (*)</source>
            <translation>All files (*)</translation>
        </message>
        <message>
            <source>Alle Messwert Dateien im KT350 werden gelöscht</source>
            <translation>Deleting all measurement files in the KT350</translation>
        </message>
        <message>
            <source>Alle Messwertdateien löschen</source>
            <translation>Delete all measurement files</translation>
        </message>
        <message>
            <source>Alles Löschen</source>
            <translation>Delete all</translation>
        </message>
        <message>
            <source>Allgemein</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Analog Ausgang</source>
            <translation>Analogue output</translation>
        </message>
        <message>
            <source>Analogausgang</source>
            <translation>Analogue output</translation>
        </message>
        <message>
            <source>Analogausgang Justage Negativ</source>
            <translation>Analogue output adjustment negative</translation>
        </message>
        <message>
            <source>Analogausgang Justage Positiv</source>
            <translation>Analogue output adjustment positive</translation>
        </message>
        <message>
            <source>Analogausgangsjustage</source>
            <translation>Analogue output adjustment</translation>
        </message>
        <message>
            <source>Antwort %1</source>
            <translation>reply %1</translation>
        </message>
        <message>
            <source>Antwort auf %1</source>
            <translation>reply to %1</translation>
        </message>
        <message>
            <source>Anwendung KT350 läuft bereits!
Ein zweiter Start ist nicht möglich</source>
            <translation>The KT350 program is already running!
It cannot be started a second time</translation>
        </message>
        <message>
            <source>Anzahl</source>
            <translation>Count</translation>
        </message>
        <message>
            <source>Anzahl ungültig!</source>
            <translation>Invalid count!</translation>
        </message>
        <message>
            <source>Arbeitstabelle konnte nicht geladen werden</source>
            <translation>Worksheet could not be loaded</translation>
        </message>
        <message>
            <source>Auf Systemzeit stellen</source>
            <translation>Set to computer time</translation>
        </message>
        <message>
            <source>Aufwärmphase</source>
            <translation>Warm-up</translation>
        </message>
        <message>
            <source>Aufzeichnung</source>
            <translation>Recording</translation>
        </message>
        <message>
            <source>Aufzeichnung schalten</source>
            <translation>Switch recording</translation>
        </message>
        <message>
            <source>Aus</source>
            <translation>Off</translation>
        </message>
        <message>
            <source>Ausgang Negativ</source>
            <translation>Negative output</translation>
        </message>
        <message>
            <source>Ausgang Positiv</source>
            <translation>Positive output</translation>
        </message>
        <message>
            <source>Ausgänge setzen</source>
            <translation>Set outputs</translation>
        </message>
        <message>
            <source>Auslesen abgebrochen nach %d von %d Datensätzen</source>
            <translation>reading cancelled after %d of %d records</translation>
        </message>
        <message>
            <source>Auslesen der Messwertdatei %1 konnte nicht beginnen</source>
            <translation>Reading measurement file %1 could not start</translation>
        </message>
        <message>
            <source>Auslesen der Messwerte wird fortgesetzt</source>
            <translation>Reading the measured values continues</translation>
        </message>
        <message>
            <source>Auswahl</source>
            <translation>Selection</translation>
        </message>
        <message>
            <source>auswählen</source>
            <translation>select</translation>
        </message>
        <message>
            <source>Auto</source>
            <translation>Auto</translation>
        </message>
        <message>
            <source>Auto-Aus</source>
            <translation>Auto off</translation>
        </message>
        <message>
            <source>Autom. Messwertspeichermodus</source>
            <translation>Autom. recording mode</translation>
        </message>
        <message>
            <source>Automatischer Nullpunktabgleich</source>
            <translation>Automatic zero adjustment</translation>
        </message>
        <message>
            <source>Barometer</source>
            <translation>Barometer</translation>
        </message>
        <message>
            <source>Barometerstatus</source>
            <translation>Barometer state</translation>
        </message>
        <message>
            <source>Barometerwert:</source>
            <translation>Barometer value:</translation>
        </message>
        <message>
            <source>Baudrate</source>
            <translation>Baud rate</translation>
        </message>
        <message>
            <source>Bearbeitungsfehler! Token-Nr.: %d  Telegramm: %s</source>
            <translation>Processing error! Field no.: %d  Telegram: %s</translation>
        </message>
        <message>
            <source>Befehl</source>
            <translation>Command</translation>
        </message>
        <message>
            <source>Beginn</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Beginn Fehlerspeicher</source>
            <translation>Start of error memory</translation>
        </message>
        <message>
            <source>Beginn Nullabgleich vor Messen [s]</source>
            <translation>Zeroing lead time [s]</translation>
        </message>
        <message>
            <source>Bei KT350V2 muss hier 115200 eingestellt werden.</source>
            <translation>A KT350V2 needs 115200 here.</translation>
        </message>
        <message>
            <source>Bei Programmstart</source>
            <translation>At program start</translation>
        </message>
        <message>
            <source>Bereich: -40% ... +40% (2%-Schritte)</source>
            <translation>Range: -40% ... +40% (2% steps)</translation>
        </message>
        <message>
            <source>Bereitschaft</source>
            <translation>Stand-by</translation>
        </message>
        <message>
            <source>Bereitschaftszeit</source>
            <translation>Stand-by time</translation>
        </message>
        <message>
            <source>Bestätigung bei Programmende </source>
            <translation>Confirm on exit </translation>
        </message>
        <message>
            <source>Betr.zeit</source>
            <translation>Op. time</translation>
        </message>
        <message>
            <source>Betriebsart</source>
            <translation>Operating mode</translation>
        </message>
        <message>
            <source>Betriebsart wählen</source>
            <translation>Select operating mode</translation>
        </message>
        <message>
            <source>Betriebsstunden:</source>
            <translation>Operating hours:</translation>
        </message>
        <message>
            <source>Betriebsstundenzähler</source>
            <translation>Operating hours counter</translation>
        </message>
        <message>
            <source>Betriebssystem</source>
            <translation>Operating system</translation>
        </message>
        <message>
            <source>Betriebszeit</source>
            <translation>Operating time</translation>
        </message>
        <message>
            <source>Betriebszeit:</source>
            <translation>Operating time:</translation>
        </message>
        <message>
            <source>Bitte reduzieren Sie die Anzahl der Messwertdateien im KT350</source>
            <translation>Please reduce the number of measurement files in the KT350</translation>
        </message>
        <message>
            <source>Bootloader</source>
            <translation>Boot loader</translation>
        </message>
        <message>
            <source>Bootloader-Version</source>
            <translation>Boot loader version</translation>
        </message>
        <message>
            <source>Bricht den Einlesevorgang ab</source>
            <translation>Cancels the reading</translation>
        </message>
        <message>
            <source>Celsius (°C)</source>
            <translation>Celsius (°C)</translation>
        </message>
        <message>
            <source>Celsius|0|0</source>
            <translation>Celsius|0|0</translation>
        </message>
        <message>
            <source>COM Port: Anzahl Stopbits %d wird nicht unterstützt!</source>
            <translation>COM port: %d stop bits are not supported!</translation>
        </message>
        <message>
            <source>COM-Port %1 ist bereits geöffnet.</source>
            <translation>COM port %1 is already open.</translation>
        </message>
        <message>
            <source>COM-Port %1 ist nicht geöffnet.</source>
            <translation>COM port %1 is not open.</translation>
        </message>
        <message>
            <source>COM-Port %1 konnte nicht geöffnet werden</source>
            <translation>COM port %1 could not be opened</translation>
        </message>
        <message>
            <source>COM-Port %1 nicht gefunden: Ist das Gerät angeschlossen und der Portname richtig?</source>
            <translation>COM port %1 not found: is the instrument connected and the port name right?</translation>
        </message>
        <message>
            <source>COM-Port %1 unterstützt die Einstellung nicht.</source>
            <translation>COM port %1 does not support the setting.</translation>
        </message>
        <message>
            <source>COM-Port %1 wird bereits von einem anderen Programm benutzt.</source>
            <translation>COM port %1 is already in use by another program.</translation>
        </message>
        <message>
            <source>COM-Port ist nicht geöffnet.</source>
            <translation>COM port is not open.</translation>
        </message>
        <message>
            <source>COM-Port: Anzahl Datenbits %d wird nicht unterstützt!</source>
            <translation>COM port: %d data bits are not supported!</translation>
        </message>
        <message>
            <source>COM-Port: Baudrate "%s" ist keine Zahl, es wird %s verwendet!</source>
            <translation>COM port: baud rate "%s" is not a number, %s is used!</translation>
        </message>
        <message>
            <source>COM-Port: Baudrate %d wird nicht unterstützt!</source>
            <translation>COM port: baud rate %d is not supported!</translation>
        </message>
        <message>
            <source>COM-Port: Parität %s wird nicht unterstützt!</source>
            <translation>COM port: parity %s is not supported!</translation>
        </message>
        <message>
            <source>D/A-Wandler für Analog-Ausgang</source>
            <translation>D/A converter of the analogue output</translation>
        </message>
        <message>
            <source>D/A-Wandler für Offset Vorverstärker</source>
            <translation>D/A converter of the pre-amplifier offset</translation>
        </message>
        <message>
            <source>das Dateisystem ist schreibgeschützt</source>
            <translation>the file system is read-only</translation>
        </message>
        <message>
            <source>das Exportfenster wurde geschlossen</source>
            <translation>the export window was closed</translation>
        </message>
        <message>
            <source>Das Gateway %s liegt nicht im Netz der IP-Adresse %s.</source>
            <translation>The gateway %s is not in the network of the IP address %s.</translation>
        </message>
        <message>
            <source>Das KT350 antwortet nicht
Nochmal Daten anfordern?</source>
            <translation>The KT350 does not answer
Request the data again?</translation>
        </message>
        <message>
            <source>Das KT350 antwortet nicht - neue Anfrage %1 von %2</source>
            <translation>The KT350 does not answer - new request %1 of %2</translation>
        </message>
        <message>
            <source>das KT350 antwortet nicht, Abbruch durch den Bediener</source>
            <translation>the KT350 does not answer, cancelled by the operator</translation>
        </message>
        <message>
            <source>Das KT350 ist damit wahrscheinlich nicht mehr über das Netzwerk erreichbar. Trotzdem senden?</source>
            <translation>The KT350 will probably no longer be reachable over the network. Send anyway?</translation>
        </message>
        <message>
            <source>Das KT350 meldet Fehler %d beim Lesen - Messwertdatei wird erneut geöffnet</source>
            <translation>The KT350 reports error %d while reading - opening the measurement file again</translation>
        </message>
        <message>
            <source>das KT350 meldet Fehler %d beim Lesen der Datei</source>
            <translation>the KT350 reports error %d reading the file</translation>
        </message>
        <message>
            <source>Das Programm verwendet jetzt %d Baud.</source>
            <translation>The program now uses %d baud.</translation>
        </message>
        <message>
            <source>das Speicherkontingent ist erschöpft</source>
            <translation>the disk quota is exhausted</translation>
        </message>
        <message>
            <source>das Verzeichnis %1 existiert nicht</source>
            <translation>the folder %1 does not exist</translation>
        </message>
        <message>
            <source>das Verzeichnis existiert nicht</source>
            <translation>the folder does not exist</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Datei %s wird gelöscht</source>
            <translation>Deleting file %s</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%1&lt;&lt; enthält keine Einstellungen (keine Sektion wie [General]) und wird nicht überschrieben; es gelten die Voreinstellungen.</source>
            <translation>File &gt;&gt;%1&lt;&lt; holds no settings (no section such as [General]) and is not overwritten; the defaults apply.</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%1&lt;&lt; konnte nicht gelesen werden: %2.</source>
            <translation>File &gt;&gt;%1&lt;&lt; could not be read: %2.</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%1&lt;&lt; konnte nicht geschrieben werden!</source>
            <translation>File &gt;&gt;%1&lt;&lt; could not be written!</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%1&lt;&lt; konnte nicht geschrieben werden: %2.</source>
            <translation>File &gt;&gt;%1&lt;&lt; could not be written: %2.</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%s&lt;&lt; ist nicht vorhanden!</source>
            <translation>File &gt;&gt;%s&lt;&lt; does not exist!</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%s&lt;&lt; konnte nicht geschrieben werden! Weitere Zeilen gehen verloren, bis das Schreiben wieder gelingt.</source>
            <translation>File &gt;&gt;%s&lt;&lt; could not be written! Further lines are lost until writing works again.</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%s&lt;&lt; konnte nicht geöffnet werden!</source>
            <translation>File &gt;&gt;%s&lt;&lt; could not be opened!</translation>
        </message>
        <message>
            <source>Datei &gt;&gt;%s&lt;&lt; wird wieder geschrieben.</source>
            <translation>File &gt;&gt;%s&lt;&lt; is written again.</translation>
        </message>
        <message>
            <source>Datei laden</source>
            <translation>Load file</translation>
        </message>
        <message>
            <source>Datei löschen</source>
            <translation>Delete file</translation>
        </message>
        <message>
            <source>Datei öffnen</source>
            <translation>Open file</translation>
        </message>
        <message>
            <source>Dateien und Verzeichnisse</source>
            <translation>Files and folders</translation>
        </message>
        <message>
            <source>Dateiname</source>
            <translation>File name</translation>
        </message>
        <message>
            <source>Daten</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Daten gespeichert.</source>
            <translation>Data saved.</translation>
        </message>
        <message>
            <source>Daten konnten nicht gespeichert werden!</source>
            <translation>The data could not be saved!</translation>
        </message>
        <message>
            <source>Datenendateien (*.CSV *.csv)</source>
            <translation>Data files (*.CSV *.csv)</translation>
        </message>
        <message>
            <source>Datensatz einer Messwertdatei</source>
            <translation>Record of a measurement file</translation>
        </message>
        <message>
            <source>Datensätze</source>
            <translation>Records</translation>
        </message>
        <message>
            <source>Datenverkehr von und zu KT350 protokollieren</source>
            <translation>Log the traffic to and from the KT350</translation>
        </message>
        <message>
            <source>Datenübernahme</source>
            <translation>Data download</translation>
        </message>
        <message>
            <source>Datum</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Datum &amp; Zeit</source>
            <translation>Date &amp; time</translation>
        </message>
        <message>
            <source>Datum - Uhrzeit</source>
            <translation>Date - time</translation>
        </message>
        <message>
            <source>Dauer ist fest</source>
            <translation>Fixed duration</translation>
        </message>
        <message>
            <source>Dauer:</source>
            <translation>Duration:</translation>
        </message>
        <message>
            <source>Debugeinstellungen</source>
            <translation>Debug settings</translation>
        </message>
        <message>
            <source>decode-traffic: Protokolldatei fehlt</source>
            <translation>decode-traffic: the log file is missing</translation>
        </message>
        <message>
            <source>der Datenträger ist voll</source>
            <translation>the disk is full</translation>
        </message>
        <message>
            <source>der Name gehört einem Verzeichnis</source>
            <translation>the name belongs to a folder</translation>
        </message>
        <message>
            <source>Dest  R/W  Address          Value</source>
            <translation>Dest  R/W  Address          Value</translation>
        </message>
        <message>
            <source>Deutsch|0|0</source>
            <translation>German|0|0</translation>
        </message>
        <message>
            <source>Dezimaltrennzeichen</source>
            <translation>Decimal separator</translation>
        </message>
        <message>
            <source>Diagramm konnte nicht erstellt werden!</source>
            <translation>Chart could not be created!</translation>
        </message>
        <message>
            <source>Diagramm wird generiert</source>
            <translation>Chart is being generated</translation>
        </message>
        <message>
            <source>Diagramm wurde erstellt.</source>
            <translation>Chart has been created.</translation>
        </message>
        <message>
            <source>Diagramm-Titel:</source>
            <translation>Chart title:</translation>
        </message>
        <message>
            <source>Die Baudrate des Programms bleibt unverändert.</source>
            <translation>The program's baud rate stays unchanged.</translation>
        </message>
        <message>
            <source>Die Datei %s ist keine Textdatei.
Trotzdem laden?</source>
            <translation>The file %s is not a text file.
Load it anyway?</translation>
        </message>
        <message>
            <source>Die Datei ist seit dem Einlesen des Verzeichnisses gewachsen: %d Datensätze empfangen, im Verzeichnis angekündigt: %d</source>
            <translation>The file has grown since the directory was read: %d records received, announced in the directory: %d</translation>
        </message>
        <message>
            <source>die Datei überschreitet die erlaubte Größe</source>
            <translation>the file exceeds the allowed size</translation>
        </message>
        <message>
            <source>Die hier angebotenen Einstellungen und Werte können zu Fehlfunktionen des Gerätes führen.
Bitte nur nach Rücksprache mit dem Hersteller und mit äußerster Vorsicht verändern.</source>
            <translation>The settings and values offered here can make the instrument malfunction.
Change them only after consulting the manufacturer and with the utmost care.</translation>
        </message>
        <message>
            <source>Die Konfigurationsdaten werden hier angezeigt</source>
            <translation>The configuration data are shown here</translation>
        </message>
        <message>
            <source>Die letzten Zeilen der Datendatei im Meldungsfenster zeigen</source>
            <translation>Show the last lines of the data file in the message window</translation>
        </message>
        <message>
            <source>Die letzten Zeilen der Protokolldatei im Meldungsfenster zeigen</source>
            <translation>Show the last lines of the log file in the message window</translation>
        </message>
        <message>
            <source>Die Mehrfachselektion von Dateien zum Exportieren ist nicht möglich</source>
            <translation>Only one file at a time can be exported</translation>
        </message>
        <message>
            <source>Die Messwertdatei %s wird gerade ausgelesen und kann nicht gelöscht werden!</source>
            <translation>The measurement file %s is being read and cannot be deleted!</translation>
        </message>
        <message>
            <source>Die Messwertdatei wird noch eingelesen - Speichern ist erst nach dem Ende des Auslesens möglich.</source>
            <translation>The measurement file is still being read - it can be saved only when reading has ended.</translation>
        </message>
        <message>
            <source>Die Messwertdaten sind unvollständig (%s).
</source>
            <translation>The measured data are incomplete (%s).
</translation>
        </message>
        <message>
            <source>Die Messwertdaten sind unvollständig (%s).
Unvollständige Datei trotzdem speichern?</source>
            <translation>The measured data are incomplete (%s).
Save the incomplete file anyway?</translation>
        </message>
        <message>
            <source>Die Subnetz-Maske %s ist keine gültige Maske.</source>
            <translation>The subnet mask %s is not a valid mask.</translation>
        </message>
        <message>
            <source>Die untere Grenze darf nicht über der oberen liegen</source>
            <translation>The lower limit must not be above the upper one</translation>
        </message>
        <message>
            <source>Die Vorlagendatei %s kann nicht verwendet werden - eine neue Arbeitsmappe wird angelegt</source>
            <translation>The template file %s cannot be used - a new workbook is created</translation>
        </message>
        <message>
            <source>Die Übertragung der %d Zeilen dauert mindestens %d Minuten.
Trotzdem laden?</source>
            <translation>Transferring the %d lines takes at least %d minutes.
Load anyway?</translation>
        </message>
        <message>
            <source>Dieses Fenster schließen</source>
            <translation>Close this window</translation>
        </message>
        <message>
            <source>Displayfehler</source>
            <translation>Display error</translation>
        </message>
        <message>
            <source>Displayhelligkeit</source>
            <translation>Display brightness</translation>
        </message>
        <message>
            <source>download: --out DATEI fehlt</source>
            <translation>download: --out FILE is missing</translation>
        </message>
        <message>
            <source>download: Nummer oder Name der Messwertdatei fehlt</source>
            <translation>download: number or name of the measurement file is missing</translation>
        </message>
        <message>
            <source>EEPROM</source>
            <translation>EEPROM</translation>
        </message>
        <message>
            <source>Eigenschaft</source>
            <translation>Property</translation>
        </message>
        <message>
            <source>Eigenschaft; Wert</source>
            <translation>Property; Value</translation>
        </message>
        <message>
            <source>Ein</source>
            <translation>On</translation>
        </message>
        <message>
            <source>Ein Port, den die Liste nicht zeigt, als Gerätepfad (z. B. /dev/serial/by-id/...); Enter übernimmt ihn.</source>
            <translation>A port the list does not show, as a device path (e.g. /dev/serial/by-id/...); Enter takes it.</translation>
        </message>
        <message>
            <source>Ein-/Ausgabefehler des Datenträgers</source>
            <translation>input/output error of the disk</translation>
        </message>
        <message>
            <source>Eine Dauer hat nur Stunden und Minuten: bitte z. B. 1:30 eingeben</source>
            <translation>A duration has hours and minutes only: please enter e.g. 1:30</translation>
        </message>
        <message>
            <source>Eingelesene Messwerte</source>
            <translation>Measured values read</translation>
        </message>
        <message>
            <source>Eingelesene Messwerte in Datei speichern</source>
            <translation>Save the measured values read to a file</translation>
        </message>
        <message>
            <source>Einstellungen</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Einstellungen bei Programmende merken und bei Programmstart laden</source>
            <translation>Keep the settings at exit and load them at start</translation>
        </message>
        <message>
            <source>Einstellungen nicht gespeichert: </source>
            <translation>Settings not saved: </translation>
        </message>
        <message>
            <source>Einstellungsdatei %1 enthält keine Einstellungen</source>
            <translation>Settings file %1 holds no settings</translation>
        </message>
        <message>
            <source>Einstellungsdatei %1 konnte nicht gelesen werden</source>
            <translation>Settings file %1 could not be read</translation>
        </message>
        <message>
            <source>Einstellungsdatei &gt;&gt;%1&lt;&lt; nicht gefunden; verwendet wird &gt;&gt;%2&lt;&lt;.</source>
            <translation>Settings file &gt;&gt;%1&lt;&lt; not found; &gt;&gt;%2&lt;&lt; is used.</translation>
        </message>
        <message>
            <source>Einstellwert Verschluss "auf" ungültig</source>
            <translation>Shutter "open" setting invalid</translation>
        </message>
        <message>
            <source>Einstellwert Verschluss "zu" ungültig</source>
            <translation>Shutter "closed" setting invalid</translation>
        </message>
        <message>
            <source>Eintrag-Nr.</source>
            <translation>Entry no.</translation>
        </message>
        <message>
            <source>Elektrode</source>
            <translation>Electrode</translation>
        </message>
        <message>
            <source>Elektrode Auf</source>
            <translation>Electrode open</translation>
        </message>
        <message>
            <source>Elektrode Zu</source>
            <translation>Electrode closed</translation>
        </message>
        <message>
            <source>Ende durch Bediener</source>
            <translation>Ended by the operator</translation>
        </message>
        <message>
            <source>Ende Fehlerspeicher</source>
            <translation>End of error memory</translation>
        </message>
        <message>
            <source>Ende:</source>
            <translation>End:</translation>
        </message>
        <message>
            <source>Endezeitpunkt erreicht</source>
            <translation>End time reached</translation>
        </message>
        <message>
            <source>English|1|1</source>
            <translation>English|1|1</translation>
        </message>
        <message>
            <source>Ereignis</source>
            <translation>Event</translation>
        </message>
        <message>
            <source>Ergebnis</source>
            <translation>Result</translation>
        </message>
        <message>
            <source>Errechneter Faktor</source>
            <translation>Computed factor</translation>
        </message>
        <message>
            <source>Errechneter Offset:</source>
            <translation>Computed offset:</translation>
        </message>
        <message>
            <source>Erstellt und zeigt das Diagramm in EXCEL</source>
            <translation>Creates and shows the chart in EXCEL</translation>
        </message>
        <message>
            <source>es fehlen Nr. </source>
            <translation>missing no. </translation>
        </message>
        <message>
            <source>Es läuft bereits ein Export der Messwertdatei %s - bitte das Ende abwarten oder im Exportfenster abbrechen</source>
            <translation>An export of the measurement file %s is already running - please wait for its end or cancel it in the export window</translation>
        </message>
        <message>
            <source>EXCEL Dateien (*.xls *.xlsx *.xlsm *.XLS *.XLSX *.XLSM)</source>
            <translation>Excel files (*.xls *.xlsx *.xlsm *.XLS *.XLSX *.XLSM)</translation>
        </message>
        <message>
            <source>EXCEL konnte nicht gestartet werden!</source>
            <translation>Excel could not be started!</translation>
        </message>
        <message>
            <source>EXCEL-Daten sind noch nicht gespeichert
Wollen Sie noch speichern?</source>
            <translation>EXCEL data has not been saved yet
Do you want to save it?</translation>
        </message>
        <message>
            <source>EXCEL-Vorlagendatei</source>
            <translation>Excel template file</translation>
        </message>
        <message>
            <source>Exportfunktion abgebrochen</source>
            <translation>Export cancelled</translation>
        </message>
        <message>
            <source>Exportierte Felder</source>
            <translation>Exported fields</translation>
        </message>
        <message>
            <source>Fahrenheit</source>
            <translation>Fahrenheit</translation>
        </message>
        <message>
            <source>Fahrenheit (°F)</source>
            <translation>Fahrenheit (°F)</translation>
        </message>
        <message>
            <source>Fahrenheit|1|1</source>
            <translation>Fahrenheit|1|1</translation>
        </message>
        <message>
            <source>Fehler</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Fehler am COM-Port %1 (%2).</source>
            <translation>Error at COM port %1 (%2).</translation>
        </message>
        <message>
            <source>Fehler am COM-Port %1.</source>
            <translation>Error at COM port %1.</translation>
        </message>
        <message>
            <source>Fehler bei %1</source>
            <translation>Error in %1</translation>
        </message>
        <message>
            <source>Fehler bei %1: %2</source>
            <translation>Error in %1: %2</translation>
        </message>
        <message>
            <source>Fehler beim Schreiben auf COM-Port %1.</source>
            <translation>Error writing to COM port %1.</translation>
        </message>
        <message>
            <source>Fehler oder Abbruch beim Lesen der Messwertdatei!</source>
            <translation>Error or cancel while reading the measurement file!</translation>
        </message>
        <message>
            <source>Fehler: Firmwaredatei %s nicht im Zugriff!</source>
            <translation>Error: firmware file %s cannot be accessed!</translation>
        </message>
        <message>
            <source>Fehlermeldung des Geräts</source>
            <translation>Error message of the instrument</translation>
        </message>
        <message>
            <source>Fehlernummer</source>
            <translation>Error number</translation>
        </message>
        <message>
            <source>Fehlerspeicher</source>
            <translation>Error memory</translation>
        </message>
        <message>
            <source>Fehlerspeicher exportiert</source>
            <translation>Error memory exported</translation>
        </message>
        <message>
            <source>Fehlerspeicher lesen</source>
            <translation>Read error memory</translation>
        </message>
        <message>
            <source>Fehlerspeicher: Anzahl der Einträge</source>
            <translation>Error memory: number of entries</translation>
        </message>
        <message>
            <source>Fehlerspeicher: Eintrag</source>
            <translation>Error memory: entry</translation>
        </message>
        <message>
            <source>Feld %1</source>
            <translation>Field %1</translation>
        </message>
        <message>
            <source>Feld darf nicht leer sein.</source>
            <translation>Field must not be empty.</translation>
        </message>
        <message>
            <source>Fernbedienung Aggregate</source>
            <translation>Remote control of units</translation>
        </message>
        <message>
            <source>Feuchte</source>
            <translation>Humidity</translation>
        </message>
        <message>
            <source>Feuchte (1/10 %)</source>
            <translation>Humidity (1/10 %)</translation>
        </message>
        <message>
            <source>Firmware</source>
            <translation>Firmware</translation>
        </message>
        <message>
            <source>Firmware:</source>
            <translation>Firmware:</translation>
        </message>
        <message>
            <source>Firmwareupgrade</source>
            <translation>Firmware upgrade</translation>
        </message>
        <message>
            <source>Firmwareupgrade beendet</source>
            <translation>Firmware upgrade finished</translation>
        </message>
        <message>
            <source>Firmwareupgrade beendet. Benötigte Zeit: %s Sekunden</source>
            <translation>Firmware upgrade finished. Time taken: %s seconds</translation>
        </message>
        <message>
            <source>Firmwareupgrade durchgeführt</source>
            <translation>Firmware upgrade done</translation>
        </message>
        <message>
            <source>Firmwareupgrade gestartet</source>
            <translation>Firmware upgrade started</translation>
        </message>
        <message>
            <source>Firmwareupgrade nicht (komplett) durchgeführt</source>
            <translation>Firmware upgrade not (completely) done</translation>
        </message>
        <message>
            <source>Firmwareupgrade nicht gestartet!</source>
            <translation>Firmware upgrade not started!</translation>
        </message>
        <message>
            <source>Firmwareupgrade wird gestartet</source>
            <translation>Firmware upgrade is starting</translation>
        </message>
        <message>
            <source>Firmwareupgrade-Freigabe</source>
            <translation>Firmware upgrade enabled</translation>
        </message>
        <message>
            <source>Firmwareupgrade-Jumper</source>
            <translation>Firmware upgrade jumper</translation>
        </message>
        <message>
            <source>Firmwareupgrade-Prozedur gestartet</source>
            <translation>Firmware upgrade procedure started</translation>
        </message>
        <message>
            <source>Firmwareupgrade:</source>
            <translation>Firmware upgrade:</translation>
        </message>
        <message>
            <source>Firmwareversion</source>
            <translation>Firmware version</translation>
        </message>
        <message>
            <source>Freigabe für Firmwareupgrade fehlt</source>
            <translation>Firmware upgrade not enabled</translation>
        </message>
        <message>
            <source>FTP-Zugriff auf Rootverzeichnis</source>
            <translation>FTP access to root folder</translation>
        </message>
        <message>
            <source>FTP-Zugriff auf Systemverzeichnis (Passwort!)</source>
            <translation>FTP access to system directory (password!)</translation>
        </message>
        <message>
            <source>Funktion "Messwerte in Datei schreiben" abgebrochen.</source>
            <translation>Function "Write measured values to file" cancelled.</translation>
        </message>
        <message>
            <source>Gateway</source>
            <translation>Gateway</translation>
        </message>
        <message>
            <source>Geben Sie hier den Diagramm-Titel ein</source>
            <translation>Enter the chart title here</translation>
        </message>
        <message>
            <source>gelöschte Dateien</source>
            <translation>files deleted</translation>
        </message>
        <message>
            <source>Geräteeinstellungen ungültig</source>
            <translation>Instrument settings invalid</translation>
        </message>
        <message>
            <source>Gerätekennung</source>
            <translation>Instrument identity</translation>
        </message>
        <message>
            <source>Gerätestatus</source>
            <translation>Instrument status</translation>
        </message>
        <message>
            <source>Gerätetyp</source>
            <translation>Instrument type</translation>
        </message>
        <message>
            <source>Gerätetyp:</source>
            <translation>Instrument type:</translation>
        </message>
        <message>
            <source>Geräteuhr lesen</source>
            <translation>Read instrument clock</translation>
        </message>
        <message>
            <source>Geräteuhr stellen</source>
            <translation>Set instrument clock</translation>
        </message>
        <message>
            <source>Gespeicherte Intervallmessung wird nicht fortgesetzt, unbrauchbare Angaben: %s</source>
            <translation>The stored interval measurement is not resumed, unusable entries: %s</translation>
        </message>
        <message>
            <source>gestartet</source>
            <translation>started</translation>
        </message>
        <message>
            <source>Grafik gespeichert: </source>
            <translation>Graph saved: </translation>
        </message>
        <message>
            <source>Grafik konnte nicht gespeichert werden: </source>
            <translation>Graph could not be saved: </translation>
        </message>
        <message>
            <source>Grafik speichern</source>
            <translation>Save graph</translation>
        </message>
        <message>
            <source>Grafik speichern…</source>
            <translation>Save graph…</translation>
        </message>
        <message>
            <source>Graph leeren</source>
            <translation>Clear graph</translation>
        </message>
        <message>
            <source>Graphischer Verlauf</source>
            <translation>Graph over time</translation>
        </message>
        <message>
            <source>Graphischer Verlauf (F9)</source>
            <translation>Graph over time (F9)</translation>
        </message>
        <message>
            <source>Grenzen oben</source>
            <translation>Upper limits</translation>
        </message>
        <message>
            <source>Grenzen unten</source>
            <translation>Lower limits</translation>
        </message>
        <message>
            <source>Größe (Byte)</source>
            <translation>Size (bytes)</translation>
        </message>
        <message>
            <source>Hardware Freigabe im KT350 (nur Anzeige)</source>
            <translation>Hardware enable in the KT350 (display only)</translation>
        </message>
        <message>
            <source>Hier werden die Messwerte angezeigt
Das Fenster lässt sich in der Größe verändern</source>
            <translation>The measured values are shown here
The window can be resized</translation>
        </message>
        <message>
            <source>Hostname</source>
            <translation>Host name</translation>
        </message>
        <message>
            <source>in 3 Minuten</source>
            <translation>in 3 minutes</translation>
        </message>
        <message>
            <source>In Intervallen (Auto-Nullen)</source>
            <translation>At intervals (auto zero)</translation>
        </message>
        <message>
            <source>In KT350 schreiben</source>
            <translation>Write to KT350</translation>
        </message>
        <message>
            <source>In Meldungsliste exportieren</source>
            <translation>Export to message list</translation>
        </message>
        <message>
            <source>in Textdatei</source>
            <translation>to text file</translation>
        </message>
        <message>
            <source>Ink MB 7</source>
            <translation>Inc MR 7</translation>
        </message>
        <message>
            <source>internen TFTP-Server für Firmwareupgrades aktivieren</source>
            <translation>Enable the internal TFTP server for firmware upgrades</translation>
        </message>
        <message>
            <source>Intervall</source>
            <translation>Interval</translation>
        </message>
        <message>
            <source>Intervall für Nullpunktabgleich</source>
            <translation>Zero adjustment interval</translation>
        </message>
        <message>
            <source>Intervall:</source>
            <translation>Interval:</translation>
        </message>
        <message>
            <source>Intervallbetrieb</source>
            <translation>Interval mode</translation>
        </message>
        <message>
            <source>Intervallbetrieb beenden</source>
            <translation>Stop interval mode</translation>
        </message>
        <message>
            <source>Intervallbetrieb starten</source>
            <translation>Start interval mode</translation>
        </message>
        <message>
            <source>Intervalle</source>
            <translation>Intervals</translation>
        </message>
        <message>
            <source>Ionen negativ</source>
            <translation>Ions negative</translation>
        </message>
        <message>
            <source>Ionen positiv</source>
            <translation>Ions positive</translation>
        </message>
        <message>
            <source>Ionen/cm³</source>
            <translation>ions/cm³</translation>
        </message>
        <message>
            <source>IP-Adresse</source>
            <translation>IP address</translation>
        </message>
        <message>
            <source>IP-Adresse TFTP-Server</source>
            <translation>IP address of TFTP server</translation>
        </message>
        <message>
            <source>Jetzt</source>
            <translation>Now</translation>
        </message>
        <message>
            <source>Justagedatenfehler</source>
            <translation>Adjustment data error</translation>
        </message>
        <message>
            <source>Justagewert muss gerade sein.</source>
            <translation>Adjustment value must be even.</translation>
        </message>
        <message>
            <source>Justagewerte</source>
            <translation>Adjustment values</translation>
        </message>
        <message>
            <source>Kalibrierwert Negativ High ungueltig</source>
            <translation>Calibration value negative high invalid</translation>
        </message>
        <message>
            <source>Kalibrierwert Negativ Low ungueltig</source>
            <translation>Calibration value negative low invalid</translation>
        </message>
        <message>
            <source>Kalibrierwert Positiv High ungueltig</source>
            <translation>Calibration value positive high invalid</translation>
        </message>
        <message>
            <source>Kalibrierwert Positiv Low ungueltig</source>
            <translation>Calibration value positive low invalid</translation>
        </message>
        <message>
            <source>Kein gültiger Portname: %1</source>
            <translation>Not a valid port name: %1</translation>
        </message>
        <message>
            <source>Kein Wert in "Negativer Ausgang"</source>
            <translation>No value in "Negative output"</translation>
        </message>
        <message>
            <source>Kein Wert in "Positiver Ausgang"</source>
            <translation>No value in "Positive output"</translation>
        </message>
        <message>
            <source>Kein Zugriff auf COM-Port %1: Der Port ist von einem anderen Programm belegt, oder der Benutzer gehört nicht zur Gruppe "%2", der die seriellen Geräte gehören (Benutzer aufnehmen, z. B. mit "sudo adduser $USER %2", und neu anmelden).</source>
            <translation>No access to COM port %1: the port is in use by another program, or the user is not a member of the group "%2" that owns the serial devices (add the user, e.g. with "sudo adduser $USER %2", and log in again).</translation>
        </message>
        <message>
            <source>Kein Zugriff auf Datei %s</source>
            <translation>No access to file %s</translation>
        </message>
        <message>
            <source>Kein Zugriff auf Firmwaredatei!</source>
            <translation>No access to the firmware file!</translation>
        </message>
        <message>
            <source>Keine Antwort vom KT350!</source>
            <translation>No answer from the KT350!</translation>
        </message>
        <message>
            <source>Keine Anwendung zum Öffnen der Arbeitsmappe eingerichtet - das Diagramm steht in %s</source>
            <translation>No application is set up to open the workbook - the chart is in %s</translation>
        </message>
        <message>
            <source>Keine Datei zum Auslesen ausgewählt</source>
            <translation>No file selected for reading</translation>
        </message>
        <message>
            <source>Keine Daten verfügbar!</source>
            <translation>No data available!</translation>
        </message>
        <message>
            <source>Keine Felder ausgewählt - Auslesen nicht möglich.</source>
            <translation>No fields selected - cannot read.</translation>
        </message>
        <message>
            <source>Keine gültige Zahl</source>
            <translation>Not a valid number</translation>
        </message>
        <message>
            <source>Keine gültige Zahl: &gt;&gt;%1&lt;&lt;</source>
            <translation>Not a valid number: &gt;&gt;%1&lt;&lt;</translation>
        </message>
        <message>
            <source>keine Leseberechtigung</source>
            <translation>no read permission</translation>
        </message>
        <message>
            <source>Keine Messwertdateien vorhanden!</source>
            <translation>No measurement files present!</translation>
        </message>
        <message>
            <source>Keine Messwerte vorhanden!</source>
            <translation>No measured values present!</translation>
        </message>
        <message>
            <source>Keine Netzwerkverbindung zu KT350!</source>
            <translation>No network connection to the KT350!</translation>
        </message>
        <message>
            <source>keine Schreibberechtigung</source>
            <translation>no write permission</translation>
        </message>
        <message>
            <source>Keine serielle Schnittstelle verfügbar</source>
            <translation>No serial port available</translation>
        </message>
        <message>
            <source>Keine Systemmeldungen vorhanden</source>
            <translation>No system messages present</translation>
        </message>
        <message>
            <source>Keine Verbindung zu KT350 an Port %1: Das Gerät antwortet nicht.</source>
            <translation>No connection to KT350 on port %1: the instrument does not answer.</translation>
        </message>
        <message>
            <source>Keine Verbindung zu KT350!</source>
            <translation>No connection to the KT350!</translation>
        </message>
        <message>
            <source>Keinen Dateinamen angegeben </source>
            <translation>No file name given </translation>
        </message>
        <message>
            <source>Klimamodul</source>
            <translation>Climate module</translation>
        </message>
        <message>
            <source>Klimasensor</source>
            <translation>Climate sensor</translation>
        </message>
        <message>
            <source>Klimawerte</source>
            <translation>Climate values</translation>
        </message>
        <message>
            <source>Klimawerte gültig</source>
            <translation>Climate values valid</translation>
        </message>
        <message>
            <source>Komma (,)| clBlack|1</source>
            <translation>Comma (,)| clBlack|1</translation>
        </message>
        <message>
            <source>Kommunikation</source>
            <translation>Communication</translation>
        </message>
        <message>
            <source>Konfiguration bei Programmstart aus KT350 lesen</source>
            <translation>Read the configuration from the KT350 at start</translation>
        </message>
        <message>
            <source>Konfiguration von KT350 wird ausgelesen</source>
            <translation>Reading the configuration from the KT350</translation>
        </message>
        <message>
            <source>Konfiguration von KT350 wurde ausgelesen</source>
            <translation>Configuration read from the KT350</translation>
        </message>
        <message>
            <source>Konfiguration wird in KT350 geschrieben</source>
            <translation>Writing the configuration to the KT350</translation>
        </message>
        <message>
            <source>Konfiguration wurde in KT350 geschrieben</source>
            <translation>Configuration written to the KT350</translation>
        </message>
        <message>
            <source>Konfiguration über TextDatei</source>
            <translation>Configuration by text file</translation>
        </message>
        <message>
            <source>Konfiguration über Textdateien</source>
            <translation>Configuration by text files</translation>
        </message>
        <message>
            <source>Konfigurationsdatei %1 kann nicht gelesen werden: %2</source>
            <translation>Configuration file %1 cannot be read: %2</translation>
        </message>
        <message>
            <source>Konfigurationsdatei %s nicht geladen: Zeilen länger als %d Zeichen (Zeile %s)</source>
            <translation>Configuration file %s not loaded: lines longer than %d characters (line %s)</translation>
        </message>
        <message>
            <source>Konfigurationsdaten</source>
            <translation>Configuration data</translation>
        </message>
        <message>
            <source>Konfigurationsdaten aus Datei %1 geladen</source>
            <translation>Configuration data loaded from file %1</translation>
        </message>
        <message>
            <source>Konfigurationsdaten in Datei %1 gespeichert.</source>
            <translation>Configuration data saved to file %1.</translation>
        </message>
        <message>
            <source>Konfigurationsdaten nicht gespeichert!</source>
            <translation>Configuration data not saved!</translation>
        </message>
        <message>
            <source>Konfigurationsdaten nicht gespeichert! Datei %1: %2</source>
            <translation>Configuration data not saved! File %1: %2</translation>
        </message>
        <message>
            <source>Konfigurationsänderungen sofort im KT350 durchführen</source>
            <translation>Apply configuration changes to the KT350 at once</translation>
        </message>
        <message>
            <source>kt350 --help zeigt die Befehle</source>
            <translation>kt350 --help lists the commands</translation>
        </message>
        <message>
            <source>KT350 Datum und Uhrzeit</source>
            <translation>KT350 date and time</translation>
        </message>
        <message>
            <source>KT350 Einstellungen</source>
            <translation>KT350 settings</translation>
        </message>
        <message>
            <source>KT350 Intervallbetrieb</source>
            <translation>KT350 interval mode</translation>
        </message>
        <message>
            <source>KT350 KonfigDateien (*.KTC *.ktc)</source>
            <translation>KT350 configuration files (*.KTC *.ktc)</translation>
        </message>
        <message>
            <source>KT350 Messwertanzeige</source>
            <translation>KT350 live values</translation>
        </message>
        <message>
            <source>KT350 Messwertübernahme</source>
            <translation>KT350 data download</translation>
        </message>
        <message>
            <source>KT350 Module</source>
            <translation>KT350 modules</translation>
        </message>
        <message>
            <source>KT350 Serien-Nr. und Zählerstände</source>
            <translation>KT350 serial no. and counters</translation>
        </message>
        <message>
            <source>KT350 Sprache</source>
            <translation>KT350 language</translation>
        </message>
        <message>
            <source>KT350 System-Konfiguration</source>
            <translation>KT350 system configuration</translation>
        </message>
        <message>
            <source>KT350 Systemkonfiguration</source>
            <translation>KT350 system configuration</translation>
        </message>
        <message>
            <source>KT350 Systemmeldungen</source>
            <translation>KT350 system messages</translation>
        </message>
        <message>
            <source>KT350 und Programm umstellen</source>
            <translation>Switch KT350 and program</translation>
        </message>
        <message>
            <source>KT350-Einstellungen</source>
            <translation>KT350 settings</translation>
        </message>
        <message>
            <source>Letzte Kalibr.</source>
            <translation>Last calibr.</translation>
        </message>
        <message>
            <source>Letzte Kalibrierung</source>
            <translation>Last calibration</translation>
        </message>
        <message>
            <source>Letzte Wartung am:</source>
            <translation>Last service on:</translation>
        </message>
        <message>
            <source>Letzter Messwert: </source>
            <translation>Latest value: </translation>
        </message>
        <message>
            <source>Lfd.Nr.</source>
            <translation>Seq. no.</translation>
        </message>
        <message>
            <source>Liste lös&amp;chen</source>
            <translation>C&amp;lear list</translation>
        </message>
        <message>
            <source>Log</source>
            <translation>Log</translation>
        </message>
        <message>
            <source>Luftdruck</source>
            <translation>Air pressure</translation>
        </message>
        <message>
            <source>Luftdruck (1/10 mbar)</source>
            <translation>Air pressure (1/10 mbar)</translation>
        </message>
        <message>
            <source>Löscht die Messwerte im Anzeigefeld</source>
            <translation>Clears the measured values shown</translation>
        </message>
        <message>
            <source>Lüfter</source>
            <translation>Fan</translation>
        </message>
        <message>
            <source>Lüfter Aus</source>
            <translation>Fan off</translation>
        </message>
        <message>
            <source>Lüfter dreht nicht</source>
            <translation>Fan does not turn</translation>
        </message>
        <message>
            <source>Lüfter Ein</source>
            <translation>Fan on</translation>
        </message>
        <message>
            <source>Lüfter-Wert ungültig</source>
            <translation>Fan value invalid</translation>
        </message>
        <message>
            <source>Lüfterjustagewert</source>
            <translation>Fan adjustment value</translation>
        </message>
        <message>
            <source>mA</source>
            <translation>mA</translation>
        </message>
        <message>
            <source>MAC-Adresse</source>
            <translation>MAC address</translation>
        </message>
        <message>
            <source>Manuell</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>Manueller Modus</source>
            <translation>Manual mode</translation>
        </message>
        <message>
            <source>Manuelles Löschen</source>
            <translation>Manual clearing</translation>
        </message>
        <message>
            <source>Manuell|0|0</source>
            <translation>Manual|0|0</translation>
        </message>
        <message>
            <source>MB 0</source>
            <translation>MR 0</translation>
        </message>
        <message>
            <source>MB 1</source>
            <translation>MR 1</translation>
        </message>
        <message>
            <source>MB 2</source>
            <translation>MR 2</translation>
        </message>
        <message>
            <source>MB 3</source>
            <translation>MR 3</translation>
        </message>
        <message>
            <source>MB 4</source>
            <translation>MR 4</translation>
        </message>
        <message>
            <source>MB 5</source>
            <translation>MR 5</translation>
        </message>
        <message>
            <source>MB 6</source>
            <translation>MR 6</translation>
        </message>
        <message>
            <source>MB High</source>
            <translation>MR high</translation>
        </message>
        <message>
            <source>MB Low</source>
            <translation>MR low</translation>
        </message>
        <message>
            <source>Merker "Firmwareupgrade" im KT350 löschen</source>
            <translation>Clear "firmware upgrade" flag in the KT350</translation>
        </message>
        <message>
            <source>Messbereich</source>
            <translation>Measuring range</translation>
        </message>
        <message>
            <source>Messbereich negativ</source>
            <translation>Measuring range negative</translation>
        </message>
        <message>
            <source>Messbereich positiv</source>
            <translation>Measuring range positive</translation>
        </message>
        <message>
            <source>Messen</source>
            <translation>Measuring</translation>
        </message>
        <message>
            <source>Messintervall</source>
            <translation>Measuring interval</translation>
        </message>
        <message>
            <source>Messintervall ist kleiner als Speicherintervall </source>
            <translation>Measuring interval is shorter than the storage interval </translation>
        </message>
        <message>
            <source>Messwert Neg. High</source>
            <translation>Reading neg. high</translation>
        </message>
        <message>
            <source>Messwert Neg. Low</source>
            <translation>Reading neg. low</translation>
        </message>
        <message>
            <source>Messwert Pos. High</source>
            <translation>Reading pos. high</translation>
        </message>
        <message>
            <source>Messwert Pos. Low</source>
            <translation>Reading pos. low</translation>
        </message>
        <message>
            <source>Messwertabfrage in Geräteansicht alle:</source>
            <translation>Read live values in the display every:</translation>
        </message>
        <message>
            <source>Messwertanzeige</source>
            <translation>Live values</translation>
        </message>
        <message>
            <source>Messwertaufzeichnung</source>
            <translation>Recording</translation>
        </message>
        <message>
            <source>Messwertdatei %1 ist nicht im Verzeichnis des KT350</source>
            <translation>Measurement file %1 is not in the directory of the KT350</translation>
        </message>
        <message>
            <source>Messwertdatei %1 unvollständig: %2 von %3 Datensätzen empfangen</source>
            <translation>Measurement file %1 incomplete: %2 of %3 records received</translation>
        </message>
        <message>
            <source>Messwertdatei löschen</source>
            <translation>Delete measurement file</translation>
        </message>
        <message>
            <source>Messwertdateien löschen</source>
            <translation>Delete measurement files</translation>
        </message>
        <message>
            <source>Messwertdaten werden eingelesen...</source>
            <translation>Reading measured data...</translation>
        </message>
        <message>
            <source>Messwertdaten wurden eingelesen</source>
            <translation>Measured data read</translation>
        </message>
        <message>
            <source>Messwerte</source>
            <translation>Measured values</translation>
        </message>
        <message>
            <source>Messwerte anzeigen</source>
            <translation>Show measured values</translation>
        </message>
        <message>
            <source>Messwerte anzeigen (F8)</source>
            <translation>Show measured values (F8)</translation>
        </message>
        <message>
            <source>Messwerte in Text-Format exportieren</source>
            <translation>Export measured values as text</translation>
        </message>
        <message>
            <source>Messwerte in Textdatei</source>
            <translation>Measured values to text file</translation>
        </message>
        <message>
            <source>Messwerte nach EXCEL</source>
            <translation>Measured values to Excel</translation>
        </message>
        <message>
            <source>Messwertjustage</source>
            <translation>Measured value adjustment</translation>
        </message>
        <message>
            <source>Messwertkorrektur Negativ (high)</source>
            <translation>Value correction negative (high)</translation>
        </message>
        <message>
            <source>Messwertkorrektur Negativ (low)</source>
            <translation>Value correction negative (low)</translation>
        </message>
        <message>
            <source>Messwertkorrektur Positiv (high)</source>
            <translation>Value correction positive (high)</translation>
        </message>
        <message>
            <source>Messwertkorrektur Positiv (low)</source>
            <translation>Value correction positive (low)</translation>
        </message>
        <message>
            <source>Messwertspeicherung</source>
            <translation>Storing measured values</translation>
        </message>
        <message>
            <source>Messwertverarbeitung</source>
            <translation>Measurement files</translation>
        </message>
        <message>
            <source>Messwertverzeichnis</source>
            <translation>Measurement file directory</translation>
        </message>
        <message>
            <source>Messwertverzeichnis konnte nicht gelesen werden!</source>
            <translation>The measurement file directory could not be read!</translation>
        </message>
        <message>
            <source>Messwertverzeichnis laden</source>
            <translation>Load file directory</translation>
        </message>
        <message>
            <source>Messwertverzeichnis wird eingelesen...</source>
            <translation>Reading the measurement file directory...</translation>
        </message>
        <message>
            <source>Messwertverzeichnis wurde eingelesen</source>
            <translation>Measurement file directory read</translation>
        </message>
        <message>
            <source>Messzeit</source>
            <translation>Measuring time</translation>
        </message>
        <message>
            <source>Nach dem Umstellen auf %d Baud ist das KT350 mit der Baudrate des Programms (%s Baud) nicht mehr erreichbar.
Soll das Programm nach der Antwort des KT350 ebenfalls auf %d Baud umstellen?</source>
            <translation>After switching to %d baud the KT350 can no longer be reached at the program's baud rate (%s baud).
Should the program also switch to %d baud after the KT350 has answered?</translation>
        </message>
        <message>
            <source>nach EXCEL</source>
            <translation>to Excel</translation>
        </message>
        <message>
            <source>Nach Speichern ausschalten</source>
            <translation>Switch off after recording</translation>
        </message>
        <message>
            <source>Neg. Messw.</source>
            <translation>Neg. reading</translation>
        </message>
        <message>
            <source>Negativ</source>
            <translation>Negative</translation>
        </message>
        <message>
            <source>Negativ Avg.</source>
            <translation>Negative avg.</translation>
        </message>
        <message>
            <source>Negativ Max.</source>
            <translation>Negative max.</translation>
        </message>
        <message>
            <source>Negativ Min.</source>
            <translation>Negative min.</translation>
        </message>
        <message>
            <source>Negativ:</source>
            <translation>Negative:</translation>
        </message>
        <message>
            <source>Negative Elektrode</source>
            <translation>Negative electrode</translation>
        </message>
        <message>
            <source>Negativer Ausgang</source>
            <translation>Negative output</translation>
        </message>
        <message>
            <source>Netzwerk</source>
            <translation>Network</translation>
        </message>
        <message>
            <source>Netzwerkausgaben</source>
            <translation>Network output</translation>
        </message>
        <message>
            <source>Netzwerkfehler</source>
            <translation>Network error</translation>
        </message>
        <message>
            <source>Netzwerktest systembedingt nicht möglich, starten Sie das Programm als Administrator</source>
            <translation>Network test not possible on this system, start the program as administrator</translation>
        </message>
        <message>
            <source>Nicht definiert</source>
            <translation>Not defined</translation>
        </message>
        <message>
            <source>Nicht durchgeführt</source>
            <translation>Not done</translation>
        </message>
        <message>
            <source>Nicht verfügbar</source>
            <translation>Not available</translation>
        </message>
        <message>
            <source>Nicht vorhanden</source>
            <translation>Not present</translation>
        </message>
        <message>
            <source>Nr.</source>
            <translation>No.</translation>
        </message>
        <message>
            <source>Nr. </source>
            <translation>no. </translation>
        </message>
        <message>
            <source>Nr.%d &gt;%s&lt; Antwort:&gt;%s&lt;)!</source>
            <translation>No.%d &gt;%s&lt; reply:&gt;%s&lt;)!</translation>
        </message>
        <message>
            <source>Nullabgleich</source>
            <translation>Zero adjustment</translation>
        </message>
        <message>
            <source>Nullabgleich vor Messen</source>
            <translation>Zero adjustment before measuring</translation>
        </message>
        <message>
            <source>Nullen: Obere Grenze erreicht</source>
            <translation>Zeroing: upper limit reached</translation>
        </message>
        <message>
            <source>Nullen: Untere Grenze erreicht</source>
            <translation>Zeroing: lower limit reached</translation>
        </message>
        <message>
            <source>Nullen: Zeitüberschreitung</source>
            <translation>Zeroing: timeout</translation>
        </message>
        <message>
            <source>Nullpunktabgleich</source>
            <translation>Zero adjustment</translation>
        </message>
        <message>
            <source>Nullpunktabgleich beim Start</source>
            <translation>Zero adjustment at start</translation>
        </message>
        <message>
            <source>Nullungszeit ist größer als Standby-Zeit </source>
            <translation>Zeroing time is longer than the stand-by time </translation>
        </message>
        <message>
            <source>Nummer ungültig!</source>
            <translation>Invalid number!</translation>
        </message>
        <message>
            <source>Nur KT350 umstellen</source>
            <translation>Switch KT350 only</translation>
        </message>
        <message>
            <source>Nur online möglich</source>
            <translation>Only possible online</translation>
        </message>
        <message>
            <source>Nur Zeichen "0123456789-" möglich!</source>
            <translation>Only the characters "0123456789-" are allowed!</translation>
        </message>
        <message>
            <source>Nur Zeichen "0123456789." möglich!</source>
            <translation>Only the characters "0123456789." are allowed!</translation>
        </message>
        <message>
            <source>Nur Zeichen "0123456789.," möglich!</source>
            <translation>Only the characters "0123456789.," are allowed!</translation>
        </message>
        <message>
            <source>Nur Zeichen "0123456789:" möglich!</source>
            <translation>Only characters "0123456789:" allowed!</translation>
        </message>
        <message>
            <source>Nur Zeichen "0123456789ABCDEF:" möglich!</source>
            <translation>Only characters "0123456789ABCDEF:" allowed!</translation>
        </message>
        <message>
            <source>NutOS-Version</source>
            <translation>NutOS version</translation>
        </message>
        <message>
            <source>NutOS:</source>
            <translation>NutOS:</translation>
        </message>
        <message>
            <source>Nächste Daten</source>
            <translation>Next data</translation>
        </message>
        <message>
            <source>Nächste Kalibr.</source>
            <translation>Next calibr.</translation>
        </message>
        <message>
            <source>Nächste Kalibrierung am</source>
            <translation>Next calibration on</translation>
        </message>
        <message>
            <source>Nächste Kalibrierung in</source>
            <translation>Next calibration in</translation>
        </message>
        <message>
            <source>oder Gerätepfad eingeben</source>
            <translation>or type a device path</translation>
        </message>
        <message>
            <source>Offline</source>
            <translation>Offline</translation>
        </message>
        <message>
            <source>Offset Akku</source>
            <translation>Battery offset</translation>
        </message>
        <message>
            <source>Offseteinstellung</source>
            <translation>Offset adjustment</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>ok</source>
            <translation>ok</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>Online</translation>
        </message>
        <message>
            <source>Ordner &gt;&gt;%1&lt;&lt; kann nicht angelegt werden.</source>
            <translation>Folder &gt;&gt;%1&lt;&lt; cannot be created.</translation>
        </message>
        <message>
            <source>Ordner &gt;&gt;%1&lt;&lt; kann nicht geöffnet werden.</source>
            <translation>Folder &gt;&gt;%1&lt;&lt; cannot be opened.</translation>
        </message>
        <message>
            <source>Peripheriesteuerfehler</source>
            <translation>Peripheral control error</translation>
        </message>
        <message>
            <source>Phase</source>
            <translation>Phase</translation>
        </message>
        <message>
            <source>Phasenzeiten</source>
            <translation>Phase times</translation>
        </message>
        <message>
            <source>PNG-Bilder (*.png)</source>
            <translation>PNG images (*.png)</translation>
        </message>
        <message>
            <source>Port</source>
            <translation>Port</translation>
        </message>
        <message>
            <source>Port %1 kann nicht erzeugt werden</source>
            <translation>Port %1 cannot be created</translation>
        </message>
        <message>
            <source>Pos. Messw.</source>
            <translation>Pos. reading</translation>
        </message>
        <message>
            <source>Positiv</source>
            <translation>Positive</translation>
        </message>
        <message>
            <source>Positiv Avg.</source>
            <translation>Positive avg.</translation>
        </message>
        <message>
            <source>Positiv Max.</source>
            <translation>Positive max.</translation>
        </message>
        <message>
            <source>Positiv Min.</source>
            <translation>Positive min.</translation>
        </message>
        <message>
            <source>Positiv:</source>
            <translation>Positive:</translation>
        </message>
        <message>
            <source>Positive Elektrode</source>
            <translation>Positive electrode</translation>
        </message>
        <message>
            <source>Positve Elektrode</source>
            <translation>Positive electrode</translation>
        </message>
        <message>
            <source>Positver Ausgang</source>
            <translation>Positive output</translation>
        </message>
        <message>
            <source>Problem beim Lesen der Parameterdatei </source>
            <translation>Problem reading the settings file </translation>
        </message>
        <message>
            <source>Problem beim Senden der Daten! Kommunikation wird abgebrochen.</source>
            <translation>Problem sending the data! Communication is aborted.</translation>
        </message>
        <message>
            <source>Programm beenden</source>
            <translation>Exit program</translation>
        </message>
        <message>
            <source>Programm beendet</source>
            <translation>Program ended</translation>
        </message>
        <message>
            <source>Programm KT350 gestartet</source>
            <translation>KT350 program started</translation>
        </message>
        <message>
            <source>Programm wirklich beenden?</source>
            <translation>Really exit the program?</translation>
        </message>
        <message>
            <source>Programm-Konfigurationsdatei: </source>
            <translation>Program settings file: </translation>
        </message>
        <message>
            <source>Programmeinstellungen</source>
            <translation>Program settings</translation>
        </message>
        <message>
            <source>Programmeinstellungen (nicht KT350!)</source>
            <translation>Program settings (not the KT350!)</translation>
        </message>
        <message>
            <source>Programmfehler: %1() Index=%2</source>
            <translation>Program error: %1() index=%2</translation>
        </message>
        <message>
            <source>Programmfehler: SendOrderRow() Index=%1</source>
            <translation>Program error: SendOrderRow() index=%1</translation>
        </message>
        <message>
            <source>Programmoptionen</source>
            <translation>Program options</translation>
        </message>
        <message>
            <source>Programmsprache</source>
            <translation>Program language</translation>
        </message>
        <message>
            <source>Protokolldatei "%s" geöffnet</source>
            <translation>Log file "%s" opened</translation>
        </message>
        <message>
            <source>Protokolldatei %1 konnte nicht gelesen werden: %2</source>
            <translation>Log file %1 could not be read: %2</translation>
        </message>
        <message>
            <source>Prüfsumme falsch - vom Empfänger verworfen</source>
            <translation>Wrong checksum - discarded by the receiver</translation>
        </message>
        <message>
            <source>Prüfung ob Firmwaredatei vorhanden</source>
            <translation>Checking whether the firmware file exists</translation>
        </message>
        <message>
            <source>Prüfung ob Firmwareupgrade im KT350 freigegeben ist</source>
            <translation>Checking whether the firmware upgrade is enabled in the KT350</translation>
        </message>
        <message>
            <source>Prüfung ob interner TFTP-Server bereit</source>
            <translation>Checking whether the internal TFTP server is ready</translation>
        </message>
        <message>
            <source>Prüfung ob KT350 über Netzwerk erreichbar ist</source>
            <translation>Checking whether the KT350 is reachable over the network</translation>
        </message>
        <message>
            <source>Punkt (.)| clBlack|0</source>
            <translation>Point (.)| clBlack|0</translation>
        </message>
        <message>
            <source>PWM Lüfter</source>
            <translation>Fan PWM</translation>
        </message>
        <message>
            <source>PWM-Wert Verschluss offen</source>
            <translation>PWM value shutter open</translation>
        </message>
        <message>
            <source>PWM-Wert Verschluss zu</source>
            <translation>PWM value shutter closed</translation>
        </message>
        <message>
            <source>RAM</source>
            <translation>RAM</translation>
        </message>
        <message>
            <source>Read</source>
            <translation>Read</translation>
        </message>
        <message>
            <source>Relais Aus</source>
            <translation>Relay off</translation>
        </message>
        <message>
            <source>Relais Ein</source>
            <translation>Relay on</translation>
        </message>
        <message>
            <source>Reserve</source>
            <translation>Reserved</translation>
        </message>
        <message>
            <source>Richtung</source>
            <translation>Direction</translation>
        </message>
        <message>
            <source>Rotronic-Sensor</source>
            <translation>Rotronic sensor</translation>
        </message>
        <message>
            <source>RS232-Fehler</source>
            <translation>RS232 error</translation>
        </message>
        <message>
            <source>RTC-Initialisierungsfehler</source>
            <translation>RTC initialisation error</translation>
        </message>
        <message>
            <source>RTC-Lesefehler</source>
            <translation>RTC read error</translation>
        </message>
        <message>
            <source>RTC-Prüfsummenfehler</source>
            <translation>RTC checksum error</translation>
        </message>
        <message>
            <source>RTC-Speicherfehler</source>
            <translation>RTC memory error</translation>
        </message>
        <message>
            <source>s</source>
            <translation>s</translation>
        </message>
        <message>
            <source>S&amp;chließen</source>
            <translation>&amp;Close</translation>
        </message>
        <message>
            <source>Satz Nr. %d (%s) abgelehnt (RX:%s)!</source>
            <translation>Record no. %d (%s) refused (RX:%s)!</translation>
        </message>
        <message>
            <source>Satz Nr. %d (%s) war nicht OK (RX:%s)!</source>
            <translation>Line no. %d (%s) was not OK (RX:%s)!</translation>
        </message>
        <message>
            <source>Satz Nr. %d ist länger als %d Zeichen und wird nicht gesendet!</source>
            <translation>Record no. %d is longer than %d characters and is not sent!</translation>
        </message>
        <message>
            <source>Satz-Nr.</source>
            <translation>Record no.</translation>
        </message>
        <message>
            <source>Satz-Nr.:</source>
            <translation>Record no.:</translation>
        </message>
        <message>
            <source>Schritt</source>
            <translation>Step</translation>
        </message>
        <message>
            <source>Sektion: &gt;&gt;%s&lt;&lt; Schlüssel: &gt;&gt;%s&lt;&lt; nicht gefunden! Default-Wert: &gt;%s&lt; gesetzt</source>
            <translation>Section: &gt;&gt;%s&lt;&lt; key: &gt;&gt;%s&lt;&lt; not found! Default value: &gt;%s&lt; set</translation>
        </message>
        <message>
            <source>Sekunden</source>
            <translation>seconds</translation>
        </message>
        <message>
            <source>Senden</source>
            <translation>Send</translation>
        </message>
        <message>
            <source>Serielle Schnittstelle</source>
            <translation>Serial port</translation>
        </message>
        <message>
            <source>Serien Nr. KT350</source>
            <translation>KT350 serial no.</translation>
        </message>
        <message>
            <source>Serien-Nr. zu klein!</source>
            <translation>Serial no. too short!</translation>
        </message>
        <message>
            <source>Seriennr.:</source>
            <translation>Serial no.:</translation>
        </message>
        <message>
            <source>Seriennummer</source>
            <translation>Serial number</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Service-Funktionen aktivieren</source>
            <translation>Enable service functions</translation>
        </message>
        <message>
            <source>Serviceintervalle</source>
            <translation>Service intervals</translation>
        </message>
        <message>
            <source>Setzen</source>
            <translation>Set</translation>
        </message>
        <message>
            <source>SHT-Sensor</source>
            <translation>SHT sensor</translation>
        </message>
        <message>
            <source>Sie wird nicht überschrieben, solange sie nicht gelesen werden kann.</source>
            <translation>It is not overwritten as long as it cannot be read.</translation>
        </message>
        <message>
            <source>Signalton</source>
            <translation>Beep</translation>
        </message>
        <message>
            <source>Sp&amp;eichern</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>Spannung Neg.</source>
            <translation>Voltage neg.</translation>
        </message>
        <message>
            <source>Spannung Pos.</source>
            <translation>Voltage pos.</translation>
        </message>
        <message>
            <source>Speicher-Startverzögerung  [s]</source>
            <translation>Storage start delay  [s]</translation>
        </message>
        <message>
            <source>Speicherdauer</source>
            <translation>Recording duration</translation>
        </message>
        <message>
            <source>Speicherintervall</source>
            <translation>Storage interval</translation>
        </message>
        <message>
            <source>Speicherintervall muss größer als 00:00:00 sein</source>
            <translation>Storage interval must be longer than 00:00:00</translation>
        </message>
        <message>
            <source>Speicherintervall:</source>
            <translation>Storage interval:</translation>
        </message>
        <message>
            <source>Speicherkartenfehler</source>
            <translation>Memory card error</translation>
        </message>
        <message>
            <source>Speichermonitor</source>
            <translation>Memory monitor</translation>
        </message>
        <message>
            <source>Speichern</source>
            <translation>Recording</translation>
        </message>
        <message>
            <source>Speichern</source>
            <comment>title of the save dialog</comment>
            <translation>Save</translation>
        </message>
        <message>
            <source>Speichern der Messwertdaten</source>
            <translation>Save measured data</translation>
        </message>
        <message>
            <source>Speichern und Schließen [F4]</source>
            <translation>Save and close [F4]</translation>
        </message>
        <message>
            <source>Speicherstartzeitpunkt Datum</source>
            <translation>Recording start date</translation>
        </message>
        <message>
            <source>Speicherstartzeitpunkt Uhrzeit</source>
            <translation>Recording start time</translation>
        </message>
        <message>
            <source>Standardgateway</source>
            <translation>Default gateway</translation>
        </message>
        <message>
            <source>Standby-Intervall</source>
            <translation>Stand-by interval</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Start  [F5]</source>
            <translation>Start  [F5]</translation>
        </message>
        <message>
            <source>Start auf das aktuelle Datum und die aktuelle Uhrzeit setzen</source>
            <translation>Set the start to the current date and time</translation>
        </message>
        <message>
            <source>Start Bereitschaft</source>
            <translation>Start stand-by</translation>
        </message>
        <message>
            <source>Start Messen</source>
            <translation>Start measuring</translation>
        </message>
        <message>
            <source>Start Nullabgleich</source>
            <translation>Start zero adjustment</translation>
        </message>
        <message>
            <source>Start:</source>
            <translation>Start:</translation>
        </message>
        <message>
            <source>Starte Firmwareupgrade</source>
            <translation>Starting firmware upgrade</translation>
        </message>
        <message>
            <source>Startmodus</source>
            <translation>Start mode</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>State</translation>
        </message>
        <message>
            <source>Status aus KT350 zyklisch lesen, alle:</source>
            <translation>Read the KT350 state cyclically, every:</translation>
        </message>
        <message>
            <source>Status letztes Upgrade</source>
            <translation>State of last upgrade</translation>
        </message>
        <message>
            <source>Status Lüfter</source>
            <translation>Fan status</translation>
        </message>
        <message>
            <source>Status:</source>
            <translation>State:</translation>
        </message>
        <message>
            <source>Stellen Sie hier den Port der seriellen Schnittstelle ein.</source>
            <translation>Choose the serial port here.</translation>
        </message>
        <message>
            <source>Stellen Sie hier die Sprache ein.</source>
            <translation>Choose the language here.</translation>
        </message>
        <message>
            <source>Steuerungsfehler</source>
            <translation>Control error</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Stop  [F8]</source>
            <translation>Stop  [F8]</translation>
        </message>
        <message>
            <source>Stundenzahl ungültig!</source>
            <translation>Invalid number of hours!</translation>
        </message>
        <message>
            <source>Störung</source>
            <translation>Fault</translation>
        </message>
        <message>
            <source>Störung:</source>
            <translation>Fault:</translation>
        </message>
        <message>
            <source>Störungswort</source>
            <translation>Fault word</translation>
        </message>
        <message>
            <source>Subnetz-Maske</source>
            <translation>Subnet mask</translation>
        </message>
        <message>
            <source>Subnetzmaske</source>
            <translation>Subnet mask</translation>
        </message>
        <message>
            <source>System</source>
            <translation>System</translation>
        </message>
        <message>
            <source>System-IP-Adresse &gt;%s&lt; benutzen</source>
            <translation>Use system IP address &gt;%s&lt;</translation>
        </message>
        <message>
            <source>Systeminfo</source>
            <translation>System info</translation>
        </message>
        <message>
            <source>Systeminfo exportiert</source>
            <translation>System info exported</translation>
        </message>
        <message>
            <source>Systemkonfiguration</source>
            <translation>System configuration</translation>
        </message>
        <message>
            <source>Systemmeldungen</source>
            <translation>System messages</translation>
        </message>
        <message>
            <source>Systemmeldungen in Datei %s gespeichert.</source>
            <translation>System messages saved to file %s.</translation>
        </message>
        <message>
            <source>Systemmeldungen nicht gespeichert.</source>
            <translation>System messages not saved.</translation>
        </message>
        <message>
            <source>Systemtest</source>
            <translation>System test</translation>
        </message>
        <message>
            <source>Tastenrohwerte in Display ausgeben</source>
            <translation>Show raw key values on display</translation>
        </message>
        <message>
            <source>Taupunkt (1/10)</source>
            <translation>Dew point (1/10)</translation>
        </message>
        <message>
            <source>Technik</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Telegramm mit falschem Befehl %s (statt %s) erhalten.</source>
            <translation>Telegram with wrong command %s (instead of %s) received.</translation>
        </message>
        <message>
            <source>Temp.einheit</source>
            <translation>Temp. unit</translation>
        </message>
        <message>
            <source>Temperatur</source>
            <translation>Temperature</translation>
        </message>
        <message>
            <source>Temperatur (1/10)</source>
            <translation>Temperature (1/10)</translation>
        </message>
        <message>
            <source>Temperatureinheit</source>
            <translation>Temperature unit</translation>
        </message>
        <message>
            <source>Text Dateien (*.txt *.TXT)</source>
            <translation>Text files (*.txt *.TXT)</translation>
        </message>
        <message>
            <source>Textdateien (*.TXT *.txt)</source>
            <translation>Text files (*.TXT *.txt)</translation>
        </message>
        <message>
            <source>Textmeldung des Geräts</source>
            <translation>Text message of the instrument</translation>
        </message>
        <message>
            <source>TFTP-Server</source>
            <translation>TFTP server</translation>
        </message>
        <message>
            <source>TFTP-Server deaktiviert</source>
            <translation>TFTP server switched off</translation>
        </message>
        <message>
            <source>TFTP-Server für Firmwareupgrade ist aktiv.</source>
            <translation>TFTP server for firmware upgrades is active.</translation>
        </message>
        <message>
            <source>TFTP-Server ist nicht aktiviert!</source>
            <translation>TFTP server is not active!</translation>
        </message>
        <message>
            <source>TFTP-Server konnte nicht aktiviert werden!</source>
            <translation>The TFTP server could not be started!</translation>
        </message>
        <message>
            <source>Ton bei Ereignis</source>
            <translation>Beep on event</translation>
        </message>
        <message>
            <source>Ton bei Fehlermeldungen</source>
            <translation>Beep on error messages</translation>
        </message>
        <message>
            <source>Ton bei Tastendruck</source>
            <translation>Beep on key press</translation>
        </message>
        <message>
            <source>UDP-Port %d ist schon belegt (läuft ein anderer TFTP-Server?).</source>
            <translation>UDP port %d is already in use (is another TFTP server running?).</translation>
        </message>
        <message>
            <source>UDP-Port %d ist unter Linux Programmen mit Sonderrecht vorbehalten; erlauben mit "sudo setcap cap_net_bind_service=+ep %s" oder für alle Programme mit "sudo sysctl net.ipv4.ip_unprivileged_port_start=%d".</source>
            <translation>On Linux, UDP port %d is reserved for privileged programs; allow it with "sudo setcap cap_net_bind_service=+ep %s" or for all programs with "sudo sysctl net.ipv4.ip_unprivileged_port_start=%d".</translation>
        </message>
        <message>
            <source>UDP-Port %d: %s</source>
            <translation>UDP port %d: %s</translation>
        </message>
        <message>
            <source>Uhr lesen</source>
            <translation>Read clock</translation>
        </message>
        <message>
            <source>Uhr stellen</source>
            <translation>Set clock</translation>
        </message>
        <message>
            <source>Uhrzeit</source>
            <translation>Time of day</translation>
        </message>
        <message>
            <source>Uhrzeit, vorher Nullabgleich|2|2</source>
            <translation>Time of day, zero first|2|2</translation>
        </message>
        <message>
            <source>Uhrzeit, vorher Nullen</source>
            <translation>Time of day, zeroing first</translation>
        </message>
        <message>
            <source>Uhrzeit|1|1</source>
            <translation>Time of day|1|1</translation>
        </message>
        <message>
            <source>Unbekannt</source>
            <translation>Unknown</translation>
        </message>
        <message>
            <source>Unbekannte Option: %1</source>
            <translation>Unknown option: %1</translation>
        </message>
        <message>
            <source>Unbekannter Befehl: %1</source>
            <translation>Unknown command: %1</translation>
        </message>
        <message>
            <source>unbekannter Fehler</source>
            <translation>unknown error</translation>
        </message>
        <message>
            <source>Undefiniert</source>
            <translation>Undefined</translation>
        </message>
        <message>
            <source>Unvollständige Daten gespeichert: </source>
            <translation>Incomplete data saved: </translation>
        </message>
        <message>
            <source>Unvollständige Messwertdaten: </source>
            <translation>Incomplete measured data: </translation>
        </message>
        <message>
            <source>Unvollständige Übertragung? %d Datensätze empfangen, im Verzeichnis angekündigt: %d</source>
            <translation>Incomplete transfer? %d records received, announced in the directory: %d</translation>
        </message>
        <message>
            <source>V</source>
            <translation>V</translation>
        </message>
        <message>
            <source>Verbindung zu KT350 erhalten</source>
            <translation>Connected to the KT350</translation>
        </message>
        <message>
            <source>Verbindung über COM-Port %1 unterbrochen: Gerät entfernt oder Kabel gezogen?</source>
            <translation>Connection through COM port %1 lost: instrument removed or cable pulled?</translation>
        </message>
        <message>
            <source>Verbindungswechsel</source>
            <translation>connection change</translation>
        </message>
        <message>
            <source>Verschluss Auf</source>
            <translation>Shutter open</translation>
        </message>
        <message>
            <source>Verschluss Auf:</source>
            <translation>Shutter open:</translation>
        </message>
        <message>
            <source>Verschluss Zu:</source>
            <translation>Shutter closed:</translation>
        </message>
        <message>
            <source>Verschlussfahrtenzähler</source>
            <translation>Shutter travel counter</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>Version</translation>
        </message>
        <message>
            <source>Verstärkerabgleich</source>
            <translation>Amplifier balance</translation>
        </message>
        <message>
            <source>Verzeichnis &gt;&gt;%s&lt;&lt; ist nicht vorhanden!</source>
            <translation>Folder &gt;&gt;%s&lt;&lt; does not exist!</translation>
        </message>
        <message>
            <source>Verzeichnis für Konfigurations-Dateien</source>
            <translation>Folder for configuration files</translation>
        </message>
        <message>
            <source>Verzeichnis für Messwertablagen</source>
            <translation>Folder for measurement data</translation>
        </message>
        <message>
            <source>Verzeichnis für Protokolldateien </source>
            <translation>Folder for log files </translation>
        </message>
        <message>
            <source>Verzeichnis mit Firmwaredatei (KT350.bin/KT350V2.bin)</source>
            <translation>Folder with the firmware file (KT350.bin/KT350V2.bin)</translation>
        </message>
        <message>
            <source>Verzeichnis wählen</source>
            <translation>Choose folder</translation>
        </message>
        <message>
            <source>Von KT350 lesen</source>
            <translation>Read from KT350</translation>
        </message>
        <message>
            <source>von vorn</source>
            <translation>from the start</translation>
        </message>
        <message>
            <source>von:</source>
            <translation>of:</translation>
        </message>
        <message>
            <source>Vorhanden</source>
            <translation>Present</translation>
        </message>
        <message>
            <source>Vorverstärker-Nr.</source>
            <translation>Pre-amplifier no.</translation>
        </message>
        <message>
            <source>Vorverstärkernummer</source>
            <translation>Pre-amplifier number</translation>
        </message>
        <message>
            <source>Wartezeit</source>
            <translation>Dwell time</translation>
        </message>
        <message>
            <source>Wartungsdatum:</source>
            <translation>Service date:</translation>
        </message>
        <message>
            <source>WEB-/FTP-Serverfehler</source>
            <translation>Web/FTP server error</translation>
        </message>
        <message>
            <source>Wert</source>
            <translation>Value</translation>
        </message>
        <message>
            <source>Wert muss größer oder gleich %d sein</source>
            <translation>Value must be greater than or equal to %d</translation>
        </message>
        <message>
            <source>Wert muss größer oder gleich %f sein</source>
            <translation>Value must be greater than or equal to %f</translation>
        </message>
        <message>
            <source>Wert muss kleiner oder gleich %d sein</source>
            <translation>Value must be less than or equal to %d</translation>
        </message>
        <message>
            <source>Wert muss kleiner oder gleich %f sein</source>
            <translation>Value must be less than or equal to %f</translation>
        </message>
        <message>
            <source>Wert ungültig!</source>
            <translation>Invalid value!</translation>
        </message>
        <message>
            <source>Wirklich alle Einträge löschen?</source>
            <translation>Really delete all entries?</translation>
        </message>
        <message>
            <source>Wollen Sie die Messwertdatei %s im KT350 wirklich löschen?</source>
            <translation>Do you really want to delete the measurement file %s in the KT350?</translation>
        </message>
        <message>
            <source>Wollen Sie die Messwertdateien
%s
im KT350 wirklich löschen?</source>
            <translation>Do you really want to delete the measurement files
%s
in the KT350?</translation>
        </message>
        <message>
            <source>Wollen Sie wirklich alle Messwertdateien im KT350 löschen?</source>
            <translation>Do you really want to delete all measurement files in the KT350?</translation>
        </message>
        <message>
            <source>Write</source>
            <translation>Write</translation>
        </message>
        <message>
            <source>wächst</source>
            <translation>growing</translation>
        </message>
        <message>
            <source>Zeigt die verfügbaren seriellen Schnittstellen des Systems an</source>
            <translation>Shows the serial ports present on this computer</translation>
        </message>
        <message>
            <source>Zeit</source>
            <translation>Time</translation>
        </message>
        <message>
            <source>Zeit ohne ":" ist mehrdeutig: bitte z. B. 00:00:15 oder 1:30 eingeben</source>
            <translation>A time without ":" is ambiguous: please enter e.g. 00:00:15 or 1:30</translation>
        </message>
        <message>
            <source>Zu %1 fehlt der Wert</source>
            <translation>%1 lacks its value</translation>
        </message>
        <message>
            <source>zum Bedienen, Einstellen und Messdatenverarbeitung</source>
            <translation>for operating, setting up and processing measured data</translation>
        </message>
        <message>
            <source>Zurück</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Zustandswort</source>
            <translation>State word</translation>
        </message>
        <message>
            <source>Zähler</source>
            <translation>Counters</translation>
        </message>
        <message>
            <source>Zähler auf Null setzen</source>
            <translation>Set counters to zero</translation>
        </message>
        <message>
            <source>Zähler für Justagedaten</source>
            <translation>Counters of the adjustment data</translation>
        </message>
        <message>
            <source>Zähler MAC-Adresse ungültig</source>
            <translation>Counter MAC address invalid</translation>
        </message>
        <message>
            <source>Zähler nächstes Kalibrierdatum ungültig</source>
            <translation>Counter next calibration date invalid</translation>
        </message>
        <message>
            <source>Zähler OffsetAkku ungültig</source>
            <translation>Counter battery offset invalid</translation>
        </message>
        <message>
            <source>Zähler PWM Lüfter ungültig</source>
            <translation>Counter fan PWM invalid</translation>
        </message>
        <message>
            <source>Zähler PWM Verschluss Auf ungültig</source>
            <translation>Counter shutter PWM open invalid</translation>
        </message>
        <message>
            <source>Zähler PWM Verschluss Zu ungültig</source>
            <translation>Counter shutter PWM closed invalid</translation>
        </message>
        <message>
            <source>Zähler- stände lesen</source>
            <translation>Read counters</translation>
        </message>
        <message>
            <source>Zählerstände lesen</source>
            <translation>Read counters</translation>
        </message>
        <message>
            <source>Zählerstände setzen</source>
            <translation>Set counters</translation>
        </message>
        <message>
            <source>Öffnet ein Fenster mit Systemmeldungen</source>
            <translation>Opens a window with the system messages</translation>
        </message>
        <message>
            <source>Über KT350</source>
            <translation>About KT350</translation>
        </message>
        <message>
            <source>Über KT350.EXE</source>
            <translation>About KT350.EXE</translation>
        </message>
        <message>
            <source>Übertragen</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Übertragung abgebrochen</source>
            <translation>Transfer cancelled</translation>
        </message>
        <message>
            <source>Übertragung beendet</source>
            <translation>Transfer finished</translation>
        </message>
        <message>
            <source>Übertragungslücke %s - Messwertdatei wird erneut gelesen</source>
            <translation>Transfer gap %s - reading the measurement file again</translation>
        </message>
        <message>
            <source>Übertragungslücke %s - wird nach dem Ende der Datei erneut gelesen</source>
            <translation>Transfer gap %s - read again after the end of the file</translation>
        </message>
        <message>
            <source>Übertragungslücke %s konnte nicht repariert werden - die Daten sind unvollständig</source>
            <translation>Transfer gap %s could not be repaired - the data are incomplete</translation>
        </message>
        <message>
            <source>Übertragungslücke %s repariert</source>
            <translation>Transfer gap %s repaired</translation>
        </message>
        <message>
            <source>Überzähliges Argument: %1</source>
            <translation>Superfluous argument: %1</translation>
        </message>
    </context>
</TS>
