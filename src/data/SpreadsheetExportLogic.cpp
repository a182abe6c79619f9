/*
 * Implements the spreadsheet export window's logic on top of the shared export shell. Each record
 * from the stored-file reader is appended as one marked line to a spool file in the session's
 * temporary folder. Every chart build replays that whole spool through SheetExportBuilder into a
 * new SheetWorkbook. BeginExport must succeed before records are taken: it resets the session,
 * truncates the spool and marks the spreadsheet open. EndOfFile and CreateChart then write and
 * open a workbook, and Closing offers a save before it releases the session.
 */
#include "data/SpreadsheetExportLogic.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/UiText.h"
#include "data/SheetExportBuilder.h"
#include "data/SheetWorkbook.h"
#include "world/ProgramWorld.h"

#include <QFileInfo>

namespace kt350 {

namespace {

// Spool lines: one letter for the kind of record, then the output line.
constexpr char kHeaderMark = 'H';
constexpr char kDataMark = 'D';

} // namespace

SpreadsheetExportLogic::SpreadsheetExportLogic(ProgramWorld &world, SpreadsheetExportView &view)
    : ExportWindowLogic(world, WinSpreadsheetExport, view), state_(world.state), view_(view), session_(world.sheetSession)
{
    // opened again over a workbook still open: its chart title
    if (session_.started)
        view_.setChartTitle(session_.chartTitle);
}

SpreadsheetExportLogic::~SpreadsheetExportLogic() = default;

bool SpreadsheetExportLogic::BeginExport(int recordCount, const QString &fileName, const QStringList &columnCaptions)
{
    // Resetting the counts before anything can fail means a failed start leaves dataRecords at 0.
    session_.rowsWritten = 0;
    session_.incomplete.clear();
    if (!session_.makeFolder()) {
        view_.showMessage(UiText("EXCEL konnte nicht gestartet werden!"));
        return false;
    }
    // A template workbook cannot be opened here: a new workbook takes its place (and its
    // macro is not run), which the operator is told once.
    const QString templateFile = state_.ProgPara.PExcelDat.trimmed();
    // templateNoted_ belongs to this window object, so the note appears once per window, not once
    // per export.
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile() && !templateNoted_) {
        templateNoted_ = true;
        const QString note =
            Format(UiText("Die Vorlagendatei %s kann nicht verwendet werden - eine neue Arbeitsmappe wird angelegt"),
                   {templateFile});
        statusLine().Show(note, false);
        world().messages.ReportEvent(note, false);
    }
    QFile &spool = session_.spool;
    // The spool may still be open from an earlier export in the same session; Truncate drops its
    // records.
    spool.close();
    spool.setFileName(session_.folder() + QStringLiteral("/records.spool"));
    session_.spoolFailed = false;
    if (!spool.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        statusLine().Show(UiText("Arbeitstabelle konnte nicht geladen werden"), true);
        return false;
    }
    // Set only once the spool is open, so a failed start never counts the spreadsheet as open.
    session_.started = true;
    session_.saved = false;
    state_.SheetAppOpen = true;
    session_.captions = columnCaptions;
    session_.progVersion = state_.ProgVersion;
    session_.serialNo = state_.DevSerialNo;
    session_.firmware = state_.DevFirmware;
    session_.chartTitle =
        Format(QStringLiteral("KT350-Messwerte KT350 Serien Nr. %s  Datei %s"), {state_.DevSerialNo, fileName});
    ExpStart(recordCount, fileName);
    view_.setRecordTotal(recordCount);
    // -1 matches no dataRecords value, so the next Tick shows the count even when it is 0.
    shownRecordNumber_ = -1;
    view_.setChartTitle(session_.chartTitle);
    view_.focusChartTitle();
    return true;
}

void SpreadsheetExportLogic::TakeRecord(const QString &line, bool header)
{
    QFile &spool = session_.spool;
    if (!spool.isOpen())
        return;
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    bytes += header ? kHeaderMark : kDataMark;
    bytes += line.toUtf8();
    bytes += '\n';
    if (spool.write(bytes) != bytes.size())
        session_.spoolFailed = true;
    // A header restarts the count at 1, so the count includes the header. For example, a header
    // and 3 data lines give 4, and dataRecords gives 3.
    session_.rowsWritten = header ? 1 : session_.rowsWritten + 1;
    session_.saved = false;
    CountRecord();
}

void SpreadsheetExportLogic::EndOfFile()
{
    // Tick first, so the window shows the final record number before the chart is built.
    Tick();
    CreateChart();
}

void SpreadsheetExportLogic::MarkIncomplete(const QString &what)
{
    ExportWindowLogic::MarkIncomplete(what);
    session_.incomplete = what;
}

bool SpreadsheetExportLogic::HoldsSheetApp() const
{
    return state_.SheetAppOpen;
}

bool SpreadsheetExportLogic::WriteWorkbook(const QString &fileName, bool withChart, QString &error)
{
    QFile &spool = session_.spool;
    // A short write anywhere in the spool fails every later build. The flush lets the separate
    // read handle below see every line.
    if (!spool.isOpen() || session_.spoolFailed || !spool.flush()) {
        error = QStringLiteral("the records could not be kept: ") + spool.errorString();
        return false;
    }
    // A second handle reads the same path, so the spool's own position stays at its end and later
    // records still append.
    QFile records(spool.fileName());
    if (!records.open(QIODevice::ReadOnly)) {
        error = records.errorString();
        return false;
    }
    SheetWorkbook sheet(fileName, session_.folder());
    sheet.setAuthor(QStringLiteral("KT350"));
    SheetExportBuilder builder(sheet, session_.captions);
    builder.WriteTitleBlock(session_.progVersion, session_.serialNo, session_.firmware);
    while (!records.atEnd()) {
        QByteArray line = records.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // Skipping empty lines keeps line.at(0) and the +1 offset below within the line.
        if (line.isEmpty())
            continue;
        builder.TakeRecord(QString::fromUtf8(line.constData() + 1, line.size() - 1), line.at(0) == kHeaderMark);
    }
    if (withChart)
        builder.AddChart(session_.chartTitle);
    if (!sheet.close()) {
        error = sheet.error();
        return false;
    }
    return true;
}

bool SpreadsheetExportLogic::CreateChart()
{
    statusLine().Show(UiText("Diagramm wird generiert"), false);
    // Below 2, only the header (or nothing) is spooled, so there is no data row to chart.
    if (session_.rowsWritten < 2) {
        statusLine().Show(UiText("Keine Daten verfügbar!"), false);
        return false;
    }
    // The counter gives each build its own file, e.g. KT350_1.xlsx then KT350_2.xlsx, so an
    // earlier build's file is not overwritten.
    const QString file = session_.folder() + QStringLiteral("/KT350_%1.xlsx").arg(++session_.builds);
    // The edited title is kept in the session, so later builds and the save in Closing use it.
    session_.chartTitle = view_.chartTitle();
    lastError_.clear();
    if (!WriteWorkbook(file, true, lastError_)) {
        statusLine().Show(UiText("Diagramm konnte nicht erstellt werden!"), true);
        world().messages.ReportEvent(UiText("Diagramm konnte nicht erstellt werden!") + QStringLiteral(" (") +
                                         lastError_ + QLatin1Char(')'),
                                     false);
        return false;
    }
    session_.workbookFile = file;
    session_.saved = false;
    // A chart of an incomplete read must not look like the whole file.
    const QString lacking = session_.incomplete.isEmpty()
                                ? QString()
                                : QStringLiteral(" - ") + UiText("Unvollständige Messwertdaten: ") + session_.incomplete;
    if (!view_.openWorkbook(file)) {
        statusLine().Show(
            Format(UiText("Keine Anwendung zum Öffnen der Arbeitsmappe eingerichtet - das Diagramm steht in %s"), {file}) +
                lacking,
            !lacking.isEmpty());
        // The workbook was written, so this still counts as a chart made; the status line names
        // the file.
        return true;
    }
    statusLine().Show(UiText("Diagramm wurde erstellt.") + lacking, !lacking.isEmpty());
    return true;
}

void SpreadsheetExportLogic::Closing()
{
    // There is nothing to ask when no export started or the spreadsheet no longer counts as open.
    if (!session_.started || !state_.SheetAppOpen)
        return;
    if (!session_.saved) {
        // "Abbrechen" (also in the save dialog, or a failed save) leaves the workbook open
        QString question = UiText("EXCEL-Daten sind noch nicht gespeichert\nWollen Sie noch speichern?");
        if (!session_.incomplete.isEmpty())
            question.prepend(Format(UiText("Die Messwertdaten sind unvollständig (%s).\n"), {session_.incomplete}));
        switch (view_.askSave(question)) {
        case SpreadsheetExportView::SaveAnswer::Cancel:
            return;
        case SpreadsheetExportView::SaveAnswer::Yes: {
            const QString folder = state_.ProgPara.PMPath.trimmed();
            const QString proposed =
                session_.serialNo + QLatin1Char('_') + FormatDateTime(QStringLiteral("yyyymmdd"), world().now());
            // A configured folder shorter than 2 characters is passed as empty.
            const QString name = view_.askSaveFileName(folder.size() >= 2 ? folder : QString(), proposed);
            if (name.isEmpty())
                return;
            QString error;
            if (!WriteWorkbook(name, true, error)) {
                world().messages.ReportEvent(
                    UiText("Daten konnten nicht gespeichert werden!") + QStringLiteral(" (") + error + QLatin1Char(')'), true);
                // Returning before the release keeps the session open, so the next close-out asks
                // again.
                return;
            }
            break;
        }
        case SpreadsheetExportView::SaveAnswer::No:
            break;
        }
    }
    // This is reached only after "Nein", an already saved workbook, or a successful save.
    session_.release();
    state_.SheetAppOpen = false;
}

bool SpreadsheetExportLogic::NeedsTick() const
{
    // A changed data count needs a tick even when the shell itself needs none.
    return dataRecords() != shownRecordNumber_ || ExportWindowLogic::NeedsTick();
}

void SpreadsheetExportLogic::Tick()
{
    if (dataRecords() != shownRecordNumber_) {
        shownRecordNumber_ = dataRecords();
        view_.setRecordNumber(shownRecordNumber_);
    }
    ExportWindowLogic::Tick();
}

} // namespace kt350
