// kt350 files: the directory of the stored measurement files.
#include "cli/CliCommands.h"

#include "cli/HeadlessSession.h"
#include "cli/StoredFilesRun.h"
#include "core/UiText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kt350 {

// Connects, reads the directory through the stored-files window logic, then prints it as JSON or
// as an aligned table. It returns CliNoDevice when the port or the directory read fails, and CliOk
// otherwise, an empty directory included.
int RunFilesCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output)
{
    QString error;
    if (!session.Connect(error)) {
        output.message(error);
        return CliNoDevice;
    }
    StoredFilesRun files(session, output);
    // LoadDirectory has already reported its error on standard error, so nothing more is said
    // here.
    if (!files.LoadDirectory())
        return CliNoDevice;
    const std::vector<DirectoryEntry> &entries = files.view.entries;
    // JSON always carries the date as "start", even when the window would hide the date column,
    // and an empty directory gives an empty array rather than the message.
    if (request.json) {
        QJsonArray list;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QJsonObject o;
            // Numbers count from 1, matching the numbers that StoredFilesRun::Find accepts as a
            // target.
            o.insert(QStringLiteral("number"), int(i + 1));
            o.insert(QStringLiteral("name"), entries[i].name.trimmed());
            // A count text that is not a number becomes 0 through toInt.
            o.insert(QStringLiteral("records"), entries[i].count.trimmed().toInt());
            o.insert(QStringLiteral("size"), entries[i].size.trimmed());
            o.insert(QStringLiteral("start"), entries[i].date.trimmed());
            list.append(o);
        }
        output.out(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
        return CliOk;
    }
    if (entries.empty()) {
        output.message(UiText("Keine Messwertdateien vorhanden!"));
        return CliOk;
    }
    // the columns of the stored-files window
    const auto caption = [](int column) { return UiText(DirectoryColumnLayout(column, true).caption).trimmed(); };
    QStringList header{UiText("Nr."), caption(ColName), caption(ColCount), caption(ColSize)};
    if (files.view.dateShown)
        header << caption(ColDate);
    QList<QStringList> rows{header};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QStringList row{QString::number(i + 1), entries[i].name.trimmed(), entries[i].count.trimmed(), entries[i].size.trimmed()};
        if (files.view.dateShown)
            row << entries[i].date.trimmed();
        rows << row;
    }
    // Each width is the longest cell of its column, header included; e.g. header "Nr." with 12
    // entries gives width 3 for column 0.
    QList<int> widths(header.size(), 0);
    for (const QStringList &row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], int(row[c].size()));
    for (const QStringList &row : rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c) {
            // Columns 0, 2 and 3 (number, count, size) are right-aligned; name and date are
            // left-aligned.
            const bool number = c == 0 || c == 2 || c == 3;
            cells << (number ? row[c].rightJustified(widths[c]) : row[c].leftJustified(widths[c]));
        }
        QString text = cells.join(QStringLiteral("  "));
        // Left-justifying the last column pads it with blanks, which are trimmed so no line ends
        // in spaces.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        output.line(text);
    }
    return CliOk;
}

} // namespace kt350
