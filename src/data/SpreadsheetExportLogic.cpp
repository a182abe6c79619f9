#include "data/SpreadsheetExportLogic.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/UiText.h"
#include "data/SheetExportBuilder.h"
#include "data/SheetWorkbook.h"
#include "world/ProgramWorld.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace kt350 {

namespace {

// Spool lines: one letter for the kind of record, then the output line.
constexpr char kHeaderMark = 'H';
constexpr char kDataMark = 'D';

} // namespace

SpreadsheetExportLogic::SpreadsheetExportLogic(ProgramWorld &world, SpreadsheetExportView &view)
    : ExportWindowLogic(world, WinSpreadsheetExport, view), state_(world.state), view_(view)
{
}

SpreadsheetExportLogic::~SpreadsheetExportLogic() = default;

QString SpreadsheetExportLogic::tempFolder() const
{
    return folder_ ? folder_->path() : QString();
}

bool SpreadsheetExportLogic::startSpreadsheet()
{
    if (!folder_ || !folder_->isValid()) {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!folder_->isValid()) {
            folder_.reset();
            return false;
        }
    }
    return true;
}

bool SpreadsheetExportLogic::BeginExport(int recordCount, const QString &fileName, const QStringList &columnCaptions)
{
    rowsWritten_ = 0;
    if (!startSpreadsheet()) {
        view_.showMessage(UiText("EXCEL konnte nicht gestartet werden!"));
        return false;
    }
    // A template workbook cannot be opened here: a new workbook takes its place (and its
    // macro is not run), which the operator is told once.
    const QString templateFile = state_.ProgPara.PExcelDat.trimmed();
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile() && !templateNoted_) {
        templateNoted_ = true;
        const QString note =
            Format(UiText("Die Vorlagendatei %s kann nicht verwendet werden - eine neue Arbeitsmappe wird angelegt"),
                   {templateFile});
        statusLine().Show(note, false);
        world().messages.ReportEvent(note, false);
    }
    spool_.close();
    spool_.setFileName(tempFolder() + QStringLiteral("/records.spool"));
    spoolFailed_ = false;
    if (!spool_.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        statusLine().Show(UiText("Arbeitstabelle konnte nicht geladen werden"), true);
        return false;
    }
    started_ = true;
    saved_ = false;
    state_.SheetAppOpen = true;
    captions_ = columnCaptions;
    progVersion_ = state_.ProgVersion;
    serialNo_ = state_.DevSerialNo;
    firmware_ = state_.DevFirmware;
    ExpStart(recordCount, fileName);
    view_.setRecordTotal(recordCount);
    shownRecordNumber_ = -1;
    view_.setChartTitle(
        Format(QStringLiteral("KT350-Messwerte KT350 Serien Nr. %s  Datei %s"), {state_.DevSerialNo, fileName}));
    view_.focusChartTitle();
    return true;
}

void SpreadsheetExportLogic::TakeRecord(const QString &line, bool header)
{
    if (!spool_.isOpen())
        return;
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    bytes += header ? kHeaderMark : kDataMark;
    bytes += line.toUtf8();
    bytes += '\n';
    if (spool_.write(bytes) != bytes.size())
        spoolFailed_ = true;
    rowsWritten_ = header ? 1 : rowsWritten_ + 1;
    saved_ = false;
    CountRecord();
}

void SpreadsheetExportLogic::EndOfFile()
{
    Tick();
    CreateChart();
}

bool SpreadsheetExportLogic::HoldsSheetApp() const
{
    return state_.SheetAppOpen;
}

bool SpreadsheetExportLogic::WriteWorkbook(const QString &fileName, bool withChart, QString &error)
{
    if (!spool_.isOpen() || spoolFailed_ || !spool_.flush()) {
        error = QStringLiteral("the records could not be kept: ") + spool_.errorString();
        return false;
    }
    QFile records(spool_.fileName());
    if (!records.open(QIODevice::ReadOnly)) {
        error = records.errorString();
        return false;
    }
    SheetWorkbook sheet(fileName, tempFolder());
    sheet.setAuthor(QStringLiteral("KT350"));
    SheetExportBuilder builder(sheet, captions_);
    builder.WriteTitleBlock(progVersion_, serialNo_, firmware_);
    while (!records.atEnd()) {
        QByteArray line = records.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        builder.TakeRecord(QString::fromUtf8(line.constData() + 1, line.size() - 1), line.at(0) == kHeaderMark);
    }
    if (withChart)
        builder.AddChart(view_.chartTitle());
    if (!sheet.close()) {
        error = sheet.error();
        return false;
    }
    return true;
}

bool SpreadsheetExportLogic::CreateChart()
{
    statusLine().Show(UiText("Diagramm wird generiert"), false);
    if (rowsWritten_ < 2) {
        statusLine().Show(UiText("Keine Daten verfügbar!"), false);
        return false;
    }
    const QString file = tempFolder() + QStringLiteral("/KT350_%1.xlsx").arg(++builds_);
    lastError_.clear();
    if (!WriteWorkbook(file, true, lastError_)) {
        statusLine().Show(UiText("Diagramm konnte nicht erstellt werden!"), true);
        world().messages.ReportEvent(UiText("Diagramm konnte nicht erstellt werden!") + QStringLiteral(" (") +
                                         lastError_ + QLatin1Char(')'),
                                     false);
        return false;
    }
    workbookFile_ = file;
    saved_ = false;
    if (!view_.openWorkbook(file)) {
        statusLine().Show(
            Format(UiText("Keine Anwendung zum Öffnen der Arbeitsmappe eingerichtet - das Diagramm steht in %s"), {file}),
            false);
        return true;
    }
    statusLine().Show(UiText("Diagramm wurde erstellt."), false);
    return true;
}

void SpreadsheetExportLogic::Closing()
{
    if (!started_ || !state_.SheetAppOpen)
        return;
    if (!saved_) {
        const auto keepOpen = [this] {
            // the workbook shown stays where the desktop's program found it
            if (folder_)
                folder_->setAutoRemove(false);
        };
        switch (view_.askSave(UiText("EXCEL-Daten sind noch nicht gespeichert\nWollen Sie noch speichern?"))) {
        case SpreadsheetExportView::SaveAnswer::Cancel:
            keepOpen();
            return;
        case SpreadsheetExportView::SaveAnswer::Yes: {
            const QString folder = state_.ProgPara.PMPath.trimmed();
            const QString proposed = serialNo_ + QLatin1Char('_') + FormatDateTime(QStringLiteral("yyyymmdd"), world().now());
            const QString name = view_.askSaveFileName(folder.size() >= 2 ? folder : QString(), proposed);
            if (name.isEmpty()) {
                keepOpen();
                return;
            }
            QString error;
            if (!WriteWorkbook(name, true, error)) {
                world().messages.ReportEvent(
                    UiText("Daten konnten nicht gespeichert werden!") + QStringLiteral(" (") + error + QLatin1Char(')'), true);
                keepOpen();
                return;
            }
            saved_ = true;
            break;
        }
        case SpreadsheetExportView::SaveAnswer::No:
            break;
        }
    }
    state_.SheetAppOpen = false;
}

bool SpreadsheetExportLogic::NeedsTick() const
{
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
