/*
 * Builds the column table of a device type and turns one stored record reply into an output line.
 * BuildTokenTable lists ten common columns taken as received plus the extra columns of device type
 * 0 or 1, and FieldSelectionItems gives the check items in the same index order, so a token's
 * iCheck names its item. BuildRecordLine walks the table over the reply's fields, converts values
 * through ConvertRecordField and keeps only checked columns. RecordContext carries validity flags
 * set by earlier fields of the same record, which later fields consult, and the decimal comma and
 * spreadsheet choices.
 */
#include "data/StoredFilesTokens.h"
#include "core/UiText.h"

#include "core/Format.h"

namespace kt350 {

namespace {

constexpr int kCommonColumns = 10; // record number, date, time, six ion values, status

// Device-specific columns after the common ones.
struct ExtraToken {
    int deviceType;
    TToken token;
};

// Device 1's validity fields are read but never output: they set Climate or Pressure, and the
// columns after them stay empty unless that field was "1". Device 0's extra columns depend on no
// flag.
constexpr ExtraToken kExtraTokens[] = {
    {0, {true, 10, 12, RecordFlag::None, TokenTenths, RecordFlag::None}},          // temperature
    {0, {true, 11, 13, RecordFlag::None, TokenTenths, RecordFlag::None}},          // humidity
    {1, {false, 0, 12, RecordFlag::Climate, TokenFlag, RecordFlag::None}},         // climate values valid
    {1, {true, 10, 13, RecordFlag::None, TokenTenths, RecordFlag::Climate}},       // temperature
    {1, {true, 11, 14, RecordFlag::None, TokenTempUnit, RecordFlag::Climate}},     // temperature unit
    {1, {true, 12, 15, RecordFlag::None, TokenTenths, RecordFlag::Climate}},       // humidity
    {1, {false, 0, 16, RecordFlag::Pressure, TokenFlag, RecordFlag::None}},        // pressure valid
    {1, {true, 13, 17, RecordFlag::None, TokenPressure, RecordFlag::Pressure}},    // air pressure
};

QString Tenths(int value, int divisor, const char *pattern)
{
    // The value is divided before formatting, e.g. 234 over 10 with "%.1f" gives 23.4; the caller
    // applies the decimal comma.
    return Format(QString::fromLatin1(pattern), {double(value) / divisor}, ProgramFormat());
}

} // namespace

std::vector<TToken> BuildTokenTable(int deviceType)
{
    std::vector<TToken> table;
    for (int i = 0; i < kCommonColumns; ++i)
        table.push_back({true, i, i + 2, RecordFlag::None, TokenAsReceived, RecordFlag::None});
    for (const ExtraToken &extra : kExtraTokens)
        if (extra.deviceType == deviceType)
            table.push_back(extra.token);
    return table;
}

QStringList FieldSelectionItems(int deviceType, FieldNames names)
{
    // the exported files head their columns with the German names; the window shows them in
    // the program language
    const auto name = [names](const char *german) { return names == FieldNames::Shown ? UiText(german) : QString::fromUtf8(german); };
    QStringList items;
    for (const char *german : {UiTextKey("Lfd.Nr."), UiTextKey("Datum"), UiTextKey("Zeit"), UiTextKey("Negativ Min."),
                               UiTextKey("Negativ Avg."), UiTextKey("Negativ Max."), UiTextKey("Positiv Min."),
                               UiTextKey("Positiv Avg."), UiTextKey("Positiv Max."), UiTextKey("Status"), UiTextKey("Temperatur")})
        items << name(german);
    // Item indexes follow the token table: device 0 adds humidity at 11, device 1 adds unit,
    // humidity and pressure at 11 to 13.
    if (deviceType == 0)
        items << name(UiTextKey("Feuchte"));
    else if (deviceType == 1)
        items << name(UiTextKey("Temp.einheit")) << name(UiTextKey("Feuchte")) << name(UiTextKey("Luftdruck"));
    return items;
}

QString ConvertRecordField(const TToken &token, const QString &text, RecordContext &context)
{
    bool isInt = false;
    // Text that is not an integer passes every conversion unchanged; a flag field still records
    // whether it equals "1".
    const int value = text.toInt(&isInt);
    const auto decimal = [&](QString s) {
        if (context.commaDecimal)
            s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    };
    switch (token.iCalcTyp) {
    case TokenTenths:
        return isInt ? decimal(Tenths(value, 10, "%.1f")) : text;
    case TokenFlag:
        if (token.ptr != RecordFlag::None)
            context.flag(token.ptr) = text == QLatin1String("1");
        return text;
    case TokenTempUnit:
        if (token.ptr != RecordFlag::None)
            context.flag(token.ptr) = text == QLatin1String("1");
        if (!isInt)
            return text;
        // 0 gives °C, any other integer °F.
        return value == 0 ? QStringLiteral("°C") : QStringLiteral("°F");
    case TokenPressure: {
        if (!isInt)
            return text;
        // e.g. 10132 gives 1013.2, and with a spreadsheet open also ";101.32", an extra column
        // inside this field; with a decimal comma both turn to commas.
        QString s = Tenths(value, 10, "%.1f");
        if (context.sheetAppOpen)
            s += QLatin1Char(';') + Tenths(value, 100, "%.2f");
        return decimal(s);
    }
    default:
        return text;
    }
}

QStringList OutputColumnCaptions(const std::vector<TToken> &table, const QStringList &items,
                                 const std::function<bool(int item)> &checked)
{
    QStringList captions;
    // Captions follow the table order, the same order in which BuildRecordLine emits its columns.
    for (const TToken &e : table)
        if (e.bOutput && checked(e.iCheck))
            captions << items.value(e.iCheck);
    return captions;
}

bool IsHeaderRecord(const QString &reply)
{
    // Any reply containing "Date" anywhere counts as the header.
    return reply.contains(QLatin1String("Date"));
}

QString BuildRecordLine(const QString &reply, const std::vector<TToken> &table,
                        const std::function<bool(int item)> &checked, RecordContext &context)
{
    const bool header = IsHeaderRecord(reply);
    const QStringList fields = reply.split(QLatin1Char(';')); // fields[k] is field k + 1
    const int fieldCount = int(fields.size());                // counts the empty field after the last ";"
    QString line;
    bool firstColumn = true;
    // j only bounds how many tokens are used, fieldCount - 2 at most: a reply split into 18 parts
    // uses tokens 0 to 15, each reading its own field index.
    for (int j = 2; j <= fieldCount - 1 && j - 2 < int(table.size()); ++j) {
        const TToken &e = table[std::size_t(j - 2)];
        const QString raw = e.iToken <= fieldCount ? fields[e.iToken - 1] : QString();
        // Conversion runs before the checked test, so an unoutput flag field still sets its
        // context flag for the columns after it; header fields are never converted.
        const QString text = header ? raw : ConvertRecordField(e, raw, context);
        if (!e.bOutput || !checked(e.iCheck))
            continue;
        // Every column after the first is preceded by ";", also when the columns before it
        // are empty, so that the columns always stay in their places.
        if (!firstColumn)
            line += QLatin1Char(';');
        firstColumn = false;
        // A column whose validity flag is off keeps its separator but stays empty.
        if (header || e.ptrCheck == RecordFlag::None || context.flag(e.ptrCheck))
            line += text;
    }
    return line;
}

} // namespace kt350
