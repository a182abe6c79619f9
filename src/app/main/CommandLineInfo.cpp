/*
 * Produces the texts printed for the information switches instead of starting the program: a fixed
 * German usage text, a one-line version text, and a scan of the arguments that picks whichever
 * switch comes first. InformationRequested returns one of the two texts or an empty string. On an
 * empty string the caller goes on and starts the program.
 */
#include "app/main/CommandLineInfo.h"

#include "core/ProgramVersion.h"

namespace kt350 {

// The text describes the window-less commands, their exit codes, the settings-file switches and
// the environment variables. It is returned unchanged, so a new command, switch or exit code needs
// its line added here.
QString UsageText()
{
    return QStringLiteral(
        "Aufruf: kt350 [-c EINSTELLUNGSDATEI] [Technik]\n"
        "        kt350 [-c EINSTELLUNGSDATEI] BEFEHL [OPTIONEN]\n"
        "Bedienprogramm des Luftionen-Messgeräts KT350.\n"
        "\n"
        "Befehle ohne Fenster (für Skripte; kein Bildschirm nötig):\n"
        "  status [--port P] [--json]        Kennung und Status des Geräts\n"
        "  files [--port P] [--json]         Verzeichnis der Messwertdateien im Gerät\n"
        "  download N|NAME|last --out DATEI [--port P] [--retries R]\n"
        "                                    eine Messwertdatei (Nummer im Verzeichnis, Name oder\n"
        "                                    \"last\" für die letzte) lesen, prüfen und als Textdatei\n"
        "                                    (.txt, .csv) oder Arbeitsmappe (.xlsx) schreiben; die\n"
        "                                    Datei entsteht nur, wenn sie vollständig ist; R: neue\n"
        "                                    Anfragen, wenn das Gerät schweigt (2)\n"
        "  decode-traffic DATEI              Protokolldatei Datenverkehr mit der Bedeutung jedes\n"
        "                                    Telegramms\n"
        "  Port, Baudrate und Einstellungen kommen aus der Einstellungsdatei; --port wählt einen\n"
        "  anderen Port (auch SIM). Ein Port, den ein laufendes Programm benutzt, wird nicht\n"
        "  geöffnet. Rückgabewert: 0 erledigt, 1 falscher Aufruf, 2 kein Gerät oder Port belegt,\n"
        "  3 Messwertdatei unvollständig (nicht geschrieben), 4 Datei nicht geschrieben.\n"
        "\n"
        "  -c DATEI, -cDATEI  Einstellungsdatei; ohne diese Angabe oder wenn die Datei fehlt:\n"
        "                     KT350.INI im Arbeitsverzeichnis\n"
        "  --per-user         Einstellungsdatei im Konfigurationsordner des Benutzers\n"
        "                     (~/.config/kt350), Daten im Dokumentenordner unter KT350 (so startet der\n"
        "                     Menüeintrag das Programm)\n"
        "  Technik            Expertenmodus: Menü \"Technik\" mit den Service-Fenstern,\n"
        "                     Systemkonfiguration ohne Warnung (Groß-/Kleinschreibung egal)\n"
        "  --help             diesen Text zeigen\n"
        "  --version          die Version zeigen\n"
        "\n"
        "Umgebungsvariable:\n"
        "  KT350_SIM          Schalter des simulierten Geräts am Port SIM, wie bei kt350-sim,\n"
        "                     z. B. KT350_SIM=\"--type kt350 --drop 0.1\"\n"
        "  KT350_TFTP_PORT    UDP-Port des TFTP-Servers für Firmwareupgrades (sonst 69),\n"
        "                     z. B. KT350_TFTP_PORT=6969 (mit --tftp-port 6969 am Port SIM)\n"
        "\n"
        "Port SIM (SerialPort=SIM in der Einstellungsdatei) ist ein im Programm simuliertes Gerät.\n");
}

QString VersionText()
{
    // GetFileVersion fills this string and reports whether it succeeded.
    QString version;
    // On failure the line still names the program: a false return gives "kt350 unbekannt\n".
    if (!GetFileVersion(version))
        version = QStringLiteral("unbekannt");
    // The trailing newline belongs to the text, so the caller can print it as it stands.
    return QStringLiteral("kt350 %1\n").arg(version);
}

QString InformationRequested(const QStringList &arguments)
{
    // Arguments are checked in order and the first match wins: for "--version --help" the version
    // text is returned and the usage text is not.
    for (const QString &arg : arguments) {
        // Matching is exact, so "-h", "--HELP" or "--help=x" are not information switches and lead
        // to a normal start.
        if (arg == QLatin1String("--help"))
            return UsageText();
        if (arg == QLatin1String("--version"))
            return VersionText();
    }
    // Also reached for an empty argument list.
    return QString();
}

} // namespace kt350
