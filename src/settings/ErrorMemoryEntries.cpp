/*
 * Turns the instrument's error-memory replies into list lines and export text. DecodeErrorEntry
 * splits a TIE reply with ReplyFields and builds the status, event and operating-time columns
 * through ErrorEventText and OperatingTimeText. ErrorReadRangeFor gives the span of entry numbers
 * a read walks down. ErrorExportHeader and ErrorExportLine produce message-log lines with the same
 * columns in the same order.
 */
#include "settings/ErrorMemoryEntries.h"

#include "core/Format.h"
#include "core/UiText.h"
#include "link/Fields.h"

#include <algorithm>
#include <iterator>

namespace kt350 {

namespace {

// One row of the event table. The text is a translation key and the suffix is appended
// untranslated, so codes 120 and 121 share one text and differ only by "(-)" and "(+)".
struct EventRow {
    int code;
    const char *text;
    const char *suffix; // directly after the text
};

// Codes 0..15 are the fault bits of the status word (the texts of the fault table).
const EventRow kEvents[] = {
    {0, UiTextKey("RS232-Fehler"), ""},
    {1, UiTextKey("Speicherkartenfehler"), ""},
    {2, UiTextKey("Netzwerkfehler"), ""},
    {3, UiTextKey("WEB-/FTP-Serverfehler"), ""},
    {4, UiTextKey("Displayfehler"), ""},
    {5, UiTextKey("Geräteeinstellungen ungültig"), ""},
    {6, UiTextKey("Lüfter-Wert ungültig"), ""},
    {7, UiTextKey("Einstellwert Verschluss \"zu\" ungültig"), ""},
    {8, UiTextKey("Einstellwert Verschluss \"auf\" ungültig"), ""},
    {9, UiTextKey("RTC-Initialisierungsfehler"), ""},
    {10, UiTextKey("RTC-Speicherfehler"), ""},
    {11, UiTextKey("Peripheriesteuerfehler"), ""},
    {12, UiTextKey("Steuerungsfehler"), ""},
    {13, UiTextKey("Akku entladen!"), ""},
    {14, UiTextKey("Lüfter dreht nicht"), ""},
    {15, UiTextKey("Justagedatenfehler"), ""},
    {120, UiTextKey("Nullen: Untere Grenze erreicht"), "(-)"},
    {121, UiTextKey("Nullen: Untere Grenze erreicht"), "(+)"},
    {122, UiTextKey("Nullen: Obere Grenze erreicht"), "(-)"},
    {123, UiTextKey("Nullen: Obere Grenze erreicht"), "(+)"},
    {124, UiTextKey("Nullen: Zeitüberschreitung"), ""},
    {2048, UiTextKey("RTC-Lesefehler"), ""},
    {2049, UiTextKey("RTC-Prüfsummenfehler"), ""},
    {2050, UiTextKey("Manuelles Löschen"), ""},
};

} // namespace

QString ErrorEventName(int code)
{
    // Linear search in which the first row with the code wins. A code that is not listed gives the
    // translated "Unbekannt" with no suffix.
    const auto row = std::find_if(std::begin(kEvents), std::end(kEvents), [code](const EventRow &r) { return r.code == code; });
    if (row == std::end(kEvents))
        return UiText("Unbekannt");
    return UiText(row->text) + QString::fromLatin1(row->suffix);
}

QString ErrorEventText(int code)
{
    return Format(QStringLiteral("%s (%d)"), {ErrorEventName(code), qint64(code)});
}

QString OperatingTimeText(qint64 seconds)
{
    // Hours are not wrapped at 24: 93725 seconds gives 26:02:05, and 3725 gives 01:02:05.
    return Format(QStringLiteral("%.2d:%.2d:%.2d"), {seconds / 3600, seconds / 60 % 60, seconds % 60});
}

std::optional<ErrorMemoryLine> DecodeErrorEntry(const QString &reply)
{
    const ReplyFields fields(reply);
    const std::optional<int> number = fields.integer(3);
    const std::optional<int> status = fields.integer(6);
    const std::optional<int> event = fields.integer(7);
    const std::optional<int> direction = fields.integer(8);
    const std::optional<int> seconds = fields.integer(9);
    // All five numeric fields must parse. The date and time fields 4 and 5 are taken as text and
    // are never checked.
    if (!number || !status || !event || !direction || !seconds || *number == kEmptyErrorEntry || *seconds < 0)
        return std::nullopt;
    ErrorMemoryLine line;
    line.number = *number;
    line.direction = *direction;
    line.dateTime = fields.text(4) + QLatin1Char(' ') + fields.text(5);
    // The status is shown as four upper-case hex digits after 0x: 255 gives "0x00FF" and 4660
    // gives "0x1234".
    line.status = QStringLiteral("0x") + QStringLiteral("%1").arg(quint32(*status), 4, 16, QLatin1Char('0')).toUpper();
    line.event = ErrorEventText(*event);
    line.operatingTime = OperatingTimeText(*seconds);
    return line;
}

// A count of 200 gives next 200 and low 72, which is 129 numbers. A count of 5 gives 5 down to 0.
// A negative count gives next below low, so the caller asks for nothing.
ErrorReadRange ErrorReadRangeFor(int count)
{
    // a count of any size, however wrong, gives a range without overflowing; a negative one none
    return {count, std::max(count, kErrorEntriesRead - 1) - (kErrorEntriesRead - 1)};
}

QString ErrorExportHeader()
{
    return QStringList{UiText("Nr."), UiText("Richtung"), UiText("Datum & Zeit"), UiText("Status"), UiText("Ereignis"),
                       UiText("Betr.zeit")}
        .join(QStringLiteral("; "));
}

ExportLine ErrorExportLine(const ErrorMemoryLine &line)
{
    const QString text = QStringList{QString::number(line.number), QString::number(line.direction), line.dateTime,
                                     line.status, line.event, line.operatingTime}
                             .join(QStringLiteral("; "));
    // The field order matches ErrorExportHeader, joined with "; ".
    return {text, line.direction != 0 ? colors::Red : colors::Green};
}

} // namespace kt350
