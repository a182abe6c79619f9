/*
 * Describes the columns of the stored-file directory list and reads the TDF replies that fill it.
 * It extracts the entry number, decides whether a date field is present and takes apart one entry,
 * formatting its size.
 */
#include "data/MeasurementDirectory.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "link/Telegram.h"

namespace kt350 {

namespace {

// Indexed directly by DirectoryColumn, so a column outside 0…3 reads past the table.
constexpr DirectoryColumnInfo kColumns[] = {
    {UiTextKey(" Dateiname"), 140, false},
    {UiTextKey(" Anzahl"), 72, true},
    {UiTextKey(" Größe"), 72, true},
    {UiTextKey(" Datum"), 120, false},
};

// Largest size still shown in bytes; 10240 shows as "   10.0k".
constexpr qint64 kLargestByteFigure = 10239;

// The count comes from ExtractToken's counter argument; the extracted text is thrown away.
int FieldCount(const QString &reply)
{
    QString unused;
    int n = 0;
    ExtractToken(reply, QStringLiteral(";"), unused, n);
    return n;
}

} // namespace

DirectoryColumnInfo DirectoryColumnLayout(int column, bool dateShown)
{
    DirectoryColumnInfo info = kColumns[column];
    if (column == ColDate && !dateShown)
        info.width = 0;
    return info;
}

int DirectoryListWidth(bool dateShown)
{
    // With the date shown: 20 + 142 + 74 + 74 + 122 = 432. With it hidden the date column adds
    // only its 2, giving 312.
    int width = 20;
    for (int c = ColName; c <= ColDate; ++c)
        width += DirectoryColumnLayout(c, dateShown).width + 2;
    return width;
}

QString FormatFileSize(qint64 bytes)
{
    // The point format settings give "." as the decimal separator.
    if (bytes <= kLargestByteFigure)
        return Format(QStringLiteral("%7d"), {bytes}, PointFormatSettings());
    return Format(QStringLiteral("%7.1fk"), {double(bytes) / 1024.0}, PointFormatSettings());
}

std::optional<int> DirectoryEntryNumber(const QString &reply)
{
    bool ok = false;
    const int n = TokenAt(reply, 2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

bool DirectoryHasDateColumn(const QString &reply)
{
    return FieldCount(reply) > 7;
}

DirectoryEntry ParseDirectoryEntry(const QString &reply, bool dateShown)
{
    DirectoryEntry e;
    e.name = TokenAt(reply, 3);
    e.count = TokenAt(reply, 4);
    bool ok = false;
    const qint64 bytes = TokenAt(reply, 5).toLongLong(&ok);
    // A size that is not a number leaves the size column empty, while the other fields are still
    // filled.
    if (ok)
        e.size = FormatFileSize(bytes);
    if (dateShown)
        e.date = TokenAt(reply, 6);
    return e;
}

} // namespace kt350
