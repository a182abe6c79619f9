/*
 * Holds one table of the instrument's commands and answers lookups on it: by request code, by
 * reply code, whether a received reply belongs to a sent request, and a readable explanation of a
 * telegram body. Field names stay UiText keys until an explanation is built and translates them.
 * Lookups scan the table in order, so the first matching row wins.
 */
#include "link/TelegramCatalogue.h"

#include "core/UiText.h"
#include "link/Fields.h"

namespace kt350 {

namespace {

// The status words and values as the instrument sends them; the windows decode them further.
const std::vector<const char *> kStatusFields = {
    UiTextKey("Betriebszeit"),    UiTextKey("Zustandswort"),   UiTextKey("Störungswort"), UiTextKey("Akku (Rohwert)"),
    UiTextKey("Reserve"),         UiTextKey("Reserve"),        UiTextKey("Klimawerte gültig"),
    UiTextKey("Klimamodul"),      UiTextKey("Klimasensor"),    UiTextKey("Barometer"),    UiTextKey("Akku in %")};
const std::vector<const char *> kClimateFields = {UiTextKey("Temperatur (1/10)"), UiTextKey("Feuchte (1/10 %)"),
                                                  UiTextKey("Taupunkt (1/10)"),   UiTextKey("Luftdruck (1/10 mbar)"),
                                                  UiTextKey("Klimamodul"),        UiTextKey("Fahrenheit")};
const std::vector<const char *> kDirectoryFields = {UiTextKey("Eintrag-Nr."), UiTextKey("Dateiname"), UiTextKey("Datensätze"),
                                                    UiTextKey("Größe (Byte)"), UiTextKey("Beginn"),    UiTextKey("wächst")};
// Used for the GSD reply and for both sides of SSD, which sets the clock with the same two fields
// it reports.
const std::vector<const char *> kClockFields = {UiTextKey("Datum"), UiTextKey("Uhrzeit")};

} // namespace

const std::vector<TelegramKind> &TelegramCatalogue()
{
    // A function-local static, built once on the first call; the pointers that FindRequest and
    // FindReply return point into it and stay valid for the rest of the run. GSD and SSD both
    // answer with TSD, so FindReply("TSD") gives the GSD row. The TER row has no request and is
    // only ever matched as a reply.
    static const std::vector<TelegramKind> table = {
        {"GID", "TID", UiTextKey("Gerätekennung"), {},
         {UiTextKey("Seriennummer"), UiTextKey("Firmware"), UiTextKey("Betriebssystem"), UiTextKey("Gerätetyp"),
          UiTextKey("Bootloader"), UiTextKey("Vorverstärker-Nr.")}},
        {"GIS", "TIS", UiTextKey("Gerätestatus"), {}, kStatusFields},
        {"GMH", "TMH", UiTextKey("Klimawerte"), {}, kClimateFields},
        {"GMV", "TMV", UiTextKey("Messwerte"), {},
         {UiTextKey("Zustandswort"), UiTextKey("Ionen negativ"), UiTextKey("Messbereich negativ"), UiTextKey("Reserve"),
          UiTextKey("Ionen positiv"), UiTextKey("Messbereich positiv")}},
        {"SAM", "TAM", UiTextKey("Betriebsart wählen"), {UiTextKey("Betriebsart")}, {UiTextKey("Zustandswort")}},
        {"SAR", "TAR", UiTextKey("Aufzeichnung schalten"), {UiTextKey("Aufzeichnung")}, {UiTextKey("Aufzeichnung")}},
        {"GSD", "TSD", UiTextKey("Geräteuhr lesen"), {}, kClockFields},
        {"SSD", "TSD", UiTextKey("Geräteuhr stellen"), kClockFields, kClockFields},
        {"GDF", "TDF", UiTextKey("Messwertverzeichnis"), {UiTextKey("von vorn")}, kDirectoryFields},
        {"GDR", "TDR", UiTextKey("Datensatz einer Messwertdatei"), {UiTextKey("Datei öffnen"), UiTextKey("Dateiname")},
         {UiTextKey("Satz-Nr.")}},
        {"SDU", "TDU", UiTextKey("Messwertdatei löschen"), {UiTextKey("Dateiname")}, {UiTextKey("gelöschte Dateien")}},
        {"SDA", "TDA", UiTextKey("Alle Messwertdateien löschen"), {UiTextKey("Auswahl")}, {UiTextKey("gelöschte Dateien")}},
        {"GIN", "TIN", UiTextKey("Fehlerspeicher: Anzahl der Einträge"), {}, {UiTextKey("Anzahl")}},
        {"GIE", "TIE", UiTextKey("Fehlerspeicher: Eintrag"), {UiTextKey("Eintrag-Nr.")}, {UiTextKey("Eintrag-Nr.")}},
        {"", "TER", UiTextKey("Fehlermeldung des Geräts"), {}, {UiTextKey("Befehl"), UiTextKey("Fehlernummer")}},
    };
    return table;
}

const TelegramKind *FindRequest(const QString &command)
{
    // Rows with an empty request (TER) are skipped, so an empty command never matches a row.
    for (const TelegramKind &k : TelegramCatalogue())
        if (*k.request && command == QLatin1String(k.request))
            return &k;
    return nullptr;
}

const TelegramKind *FindReply(const QString &command)
{
    // Unlike FindRequest there is no empty check, so FindReply("TER") finds the error row.
    for (const TelegramKind &k : TelegramCatalogue())
        if (command == QLatin1String(k.reply))
            return &k;
    return nullptr;
}

bool AnswersRequest(const QString &replyBody, const QString &requestCommand)
{
    // Field 1 is the reply's command. An error reply answers the request named in its field 2, so
    // "TER;SSD;..." answers SSD. Any other reply must carry the request's own reply code:
    // "TSD;..." answers both GSD and SSD. An unknown request is answered by nothing except a TER
    // naming it.
    const ReplyFields fields(replyBody);
    const QString command = fields.text(1);
    if (command == QLatin1String("TER"))
        return fields.text(2) == requestCommand;
    const TelegramKind *kind = FindRequest(requestCommand);
    return kind && command == QLatin1String(kind->reply);
}

QString ExplainTelegram(const QString &body, bool isReply)
{
    const ReplyFields fields(body);
    const QString command = fields.text(1);
    const TelegramKind *kind = isReply ? FindReply(command) : FindRequest(command);
    if (!kind)
        return QString();
    const std::vector<const char *> &names = isReply ? kind->replyFields : kind->requestFields;
    QStringList parts;
    // Field n pairs with name n−2, so in "TID;1234;1.2.3;" field 2 is Seriennummer=1234 and field
    // 3 is Firmware=1.2.3; fields past the end of the name list are shown as "Feld n".
    for (int n = 2; n <= fields.count(); ++n) {
        const std::size_t index = std::size_t(n - 2);
        const QString name = index < names.size() ? UiText(names[index]) : UiText("Feld %1").arg(n);
        parts << name + QLatin1Char('=') + fields.text(n);
    }
    // With no fields after the command, only the meaning is returned.
    QString text = UiText(kind->meaning);
    if (!parts.isEmpty())
        text += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    return text;
}

} // namespace kt350
