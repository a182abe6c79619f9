#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kt350 {

// One line of the directory list of the stored measurement files.
struct DirectoryEntry {
    QString name;      // TDF field 3
    QString count;     // TDF field 4, as received
    QString size;      // TDF field 5 formatted for the list (empty when not a number)
    QString date;      // TDF field 6, when the date column is shown
};

// Columns of the directory list.
enum DirectoryColumn { ColName = 0, ColCount = 1, ColSize = 2, ColDate = 3 };

struct DirectoryColumnInfo {
    const char *caption;
    int width;
    bool rightAligned;
};

// Caption, width and alignment of the four columns; the date column has width 0 while hidden.
DirectoryColumnInfo DirectoryColumnLayout(int column, bool dateShown);
// Width that shows the columns exactly: 20 + the sum of (column width + 2).
int DirectoryListWidth(bool dateShown);

// The size column: up to 10239 bytes as "%7d", above that kilobytes as "%7.1fk" with ".".
QString FormatFileSize(qint64 bytes);

// Field 2 of a TDF reply: >= 1 an entry follows, 0 end of the directory, negative an error;
// nothing when the field is missing or not an integer.
std::optional<int> DirectoryEntryNumber(const QString &reply);

// The date column is shown when the first entry's reply has more than 7 fields (counting the
// empty one after the final ";"), that is at least seven real fields.
bool DirectoryHasDateColumn(const QString &reply);

// The list entry of one TDF reply that carries an entry.
DirectoryEntry ParseDirectoryEntry(const QString &reply, bool dateShown);

} // namespace kt350
