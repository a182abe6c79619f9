// kt350 download: one stored measurement file through the stored-files window's read loop and
// download check into the text or spreadsheet export, written under its final name only when
// it is complete.
#include "cli/CliCommands.h"

#include "cli/HeadlessSession.h"
#include "cli/StoredFilesRun.h"
#include "core/UiText.h"
#include "data/DownloadCheck.h"
#include "data/SpreadsheetExportLogic.h"
#include "data/TextExportLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kt350 {

namespace {

// The export windows, noting the end of the file. The spreadsheet is written by the command,
// not into the window's temporary folder.
struct TextExport final : TextExportLogic {
    using TextExportLogic::TextExportLogic;
    // Set once the base export has processed the end of file; if it is still false after the read,
    // the download counts as incomplete.
    bool ended = false;
    void EndOfFile() override
    {
        TextExportLogic::EndOfFile();
        ended = true;
    }
};

struct SheetExport final : SpreadsheetExportLogic {
    using SpreadsheetExportLogic::SpreadsheetExportLogic;
    bool ended = false;
    // Unlike TextExport, this does not call the base EndOfFile, so the workbook is only written by
    // the command's WriteWorkbook call.
    void EndOfFile() override { ended = true; }
};

// The temporary name beside the final one: the same folder, so that the rename moves nothing.
QString TemporaryName(const QString &out)
{
    const QFileInfo info(out);
    // Example: "data/run.csv" gives ".run.csv.part" in the absolute data folder.
    return info.absoluteDir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

bool MoveIntoPlace(const QString &temporary, const QString &out, QString &error)
{
    // rename() replaces an older file of that name in one step
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(out).constData()) == 0)
        return true;
    // errno is read right after the failed rename, before QFile::remove could change it. The
    // temporary is then removed so that no part file stays behind.
    error = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporary);
    return false;
}

} // namespace

int RunDownloadCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output)
{
    // The suffix is lowered, so "Run.XLSX" counts as a workbook. A name without a known suffix is
    // refused before connecting.
    const QString suffix = QFileInfo(request.out).suffix().toLower();
    const bool sheet = suffix == QLatin1String("xlsx");
    if (!sheet && suffix != QLatin1String("txt") && suffix != QLatin1String("csv")) {
        output.message(UiText("--out: Die Datei muss auf .txt, .csv oder .xlsx enden"));
        return CliUsage;
    }
    QString error;
    if (!session.Connect(error)) {
        output.message(error);
        return CliNoDevice;
    }
    // a message in the middle of the progress line begins a line of its own
    bool progressOpen = false;
    CliOutput shown = output;
    // Progress texts begin with '\r' and overwrite one line. Example: after "\rA: 5 von 10 …", a
    // plain message first gets "\n" so it does not overwrite the progress.
    shown.err = [&output, &progressOpen](const QString &text) {
        const bool progress = text.startsWith(QLatin1Char('\r'));
        if (progressOpen && !progress)
            output.err(QStringLiteral("\n"));
        progressOpen = progress;
        output.err(text);
    };
    ProgramWorld &world = session.world();
    HeadlessTextView textView;
    HeadlessSheetView sheetView;
    TextExport text(world, textView);
    SheetExport workbook(world, sheetView);
    StoredFilesRun files(session, shown, request.retries);
    // Both exports are registered whatever the suffix, but only the one matching it is checked and
    // written below.
    session.Register(text);
    session.Register(workbook);
    if (!files.LoadDirectory())
        return CliNoDevice;
    const int index = files.Find(request.target);
    if (index < 0) {
        output.message(UiText("Messwertdatei %1 ist nicht im Verzeichnis des KT350").arg(request.target));
        return CliUsage;
    }
    // Selects the found entry as if it had been chosen in the window, before the export starts.
    files.view.selected = index;
    const QString name = files.view.entries[std::size_t(index)].name.trimmed();
    files.logic.StartExport(sheet ? StoredFilesLogic::ExportKind::Sheet : StoredFilesLogic::ExportKind::Text);
    const StoredFileReader &reader = files.logic.reader();
    if (!reader.running()) {
        output.message(UiText("Auslesen der Messwertdatei %1 konnte nicht beginnen").arg(name));
        return CliNoDevice;
    }

    int shownPercent = -1;
    // The wait ends when the reader stops for any reason, and completeness is judged afterwards.
    // Progress shows only on a terminal once a record count is announced, and is redrawn only when
    // the whole percent changes. Example: 37 of 120 records gives 3700 / 120 = 30 %, and min keeps
    // any overshoot at 100.
    session.RunUntil([&] {
        if (output.errIsTerminal && reader.AnnouncedRecords > 0) {
            const int percent = std::min(100, reader.DataRecords * 100 / reader.AnnouncedRecords);
            if (percent != shownPercent) {
                shownPercent = percent;
                shown.err(QStringLiteral("\r") + UiText("%1: %2 von %3 Datensätzen (%4 %)")
                                                      .arg(name)
                                                      .arg(reader.DataRecords)
                                                      .arg(reader.AnnouncedRecords)
                                                      .arg(percent));
            }
        }
        return !reader.running();
    });
    // Ends the open progress line, so later messages start on a fresh line.
    if (progressOpen) {
        output.err(QStringLiteral("\n"));
        progressOpen = false;
    }

    const ExportWindowLogic &exported = sheet ? static_cast<const ExportWindowLogic &>(workbook)
                                              : static_cast<const ExportWindowLogic &>(text);
    const bool ended = sheet ? workbook.ended : text.ended;
    // The download is accepted only if the chosen export saw the end of file and reports nothing
    // incomplete. Otherwise nothing is written, not even the temporary.
    if (!ended || !exported.incomplete().isEmpty()) {
        // The missing record numbers come from the announced count, the last record number and the
        // reader's missing list, and are appended as ranges.
        const DownloadCheck check = CheckDownload(reader.AnnouncedRecords, reader.LastRecordNumber, reader.MissingRecords);
        QString what = UiText("Messwertdatei %1 unvollständig: %2 von %3 Datensätzen empfangen")
                           .arg(name)
                           .arg(reader.DataRecords)
                           .arg(reader.AnnouncedRecords);
        if (!check.missing.isEmpty())
            what += QStringLiteral(", ") + UiText("es fehlen Nr. ") + RangeList(check.missing);
        if (!exported.incomplete().isEmpty())
            what += QStringLiteral(" (") + exported.incomplete() + QLatin1Char(')');
        shown.message(what);
        shown.message(UiText("%1 wurde nicht geschrieben").arg(request.out));
        return CliIncomplete;
    }

    // The export is written under the temporary name first, so a failed write never leaves a
    // partial file under the final name.
    const QString temporary = TemporaryName(request.out);
    const bool written = sheet ? workbook.WriteWorkbook(temporary, true, error) : text.WriteFile(temporary, error);
    if (!written) {
        QFile::remove(temporary);
        output.message(UiText("%1 konnte nicht geschrieben werden: %2").arg(request.out, error));
        return CliWriteFailed;
    }
    if (!MoveIntoPlace(temporary, request.out, error)) {
        output.message(UiText("%1 konnte nicht geschrieben werden: %2").arg(request.out, error));
        return CliWriteFailed;
    }
    return CliOk;
}

} // namespace kt350
