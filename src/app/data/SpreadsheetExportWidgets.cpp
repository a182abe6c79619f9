/*
 * Builds the spreadsheet export panel inside the export shell and implements the
 * SpreadsheetExportView calls of SpreadsheetExportLogic on it. The constructor lays out the chart
 * title entry and the two record counters, adds the chart button beside the shell's cancel and
 * close buttons, and sets the texts. attach then wires the shell and the chart button to one logic
 * object. The view methods write the counters and the title, open the workbook through the
 * desktop, and ask the save question and the file name; each of the last three hands the call to
 * its override instead when one is set.
 */
#include "app/data/SpreadsheetExportWidgets.h"

#include "core/UiText.h"
#include "data/SpreadsheetExportLogic.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace kt350 {

SpreadsheetExportPanel::SpreadsheetExportPanel(QWidget *parent) : ExportPanel(parent)
{
    auto *content = new QWidget(this);
    lblTitel_ = new QLabel(content);
    eTitel_ = new QLineEdit(content);
    lblSatz_ = new QLabel(content);
    lblExcelRecordNr_ = new QLabel(QStringLiteral("0"), content);
    lblVon_ = new QLabel(content);
    panAnzRecord_ = new QLabel(QStringLiteral("0"), content);
    // Both counters start at "0" and share a sunken, right-aligned look at least 70 pixels wide,
    // so a changing number stays lined up at the right edge.
    for (QLabel *counter : {lblExcelRecordNr_, panAnzRecord_}) {
        counter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counter->setMinimumWidth(70);
    }
    // The buddy gives the title entry the keyboard focus when the label's mnemonic, if its text
    // has one, is pressed.
    lblTitel_->setBuddy(eTitel_);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(4, 8, 4, 4);
    grid->addWidget(lblTitel_, 0, 0);
    // The title entry spans five columns and column 5 stretches, so the entry takes the spare
    // width while row 1 keeps the counters and "von:" at their natural size; the stretch on row 2
    // pushes both rows to the top.
    grid->addWidget(eTitel_, 0, 1, 1, 5);
    grid->addWidget(lblSatz_, 1, 0);
    grid->addWidget(lblExcelRecordNr_, 1, 1);
    grid->addWidget(lblVon_, 1, 2);
    grid->addWidget(panAnzRecord_, 1, 3);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
    setContent(content);

    btnDiagramm_ = new QPushButton(this);
    addButton(btnDiagramm_);
    // Tab moves from the title entry through the chart, cancel and close buttons in that order.
    setTabOrder(eTitel_, btnDiagramm_);
    setTabOrder(btnDiagramm_, cancelButton());
    setTabOrder(cancelButton(), closeButton());
    // initTexts runs only after every label and button exists, because it writes to all of them.
    initTexts();
}

void SpreadsheetExportPanel::initTexts()
{
    // The shell's texts are set first, so the tooltips set below for the shell's cancel and close
    // buttons replace any the shell gave them.
    ExportPanel::initTexts();
    lblTitel_->setText(UiText("Diagramm-Titel:"));
    eTitel_->setToolTip(UiText("Geben Sie hier den Diagramm-Titel ein"));
    lblSatz_->setText(UiText("Satz-Nr.:"));
    lblVon_->setText(UiText("von:"));
    btnDiagramm_->setText(UiText("&Diagramm erstellen"));
    btnDiagramm_->setToolTip(UiText("Erstellt und zeigt das Diagramm in EXCEL"));
    cancelButton()->setToolTip(UiText("Bricht den Einlesevorgang ab"));
    closeButton()->setToolTip(UiText("Dieses Fenster schließen"));
}

void SpreadsheetExportPanel::attach(SpreadsheetExportLogic &logic)
{
    attachShell(logic);
    // The lambda keeps a reference to logic, so the logic must outlive the button; in
    // SpreadsheetExportWindow both are parts of the same window.
    connect(btnDiagramm_, &QPushButton::clicked, this, [&logic] { logic.CreateChart(); });
}

void SpreadsheetExportPanel::setRecordNumber(int number)
{
    lblExcelRecordNr_->setText(QString::number(number));
}

void SpreadsheetExportPanel::setRecordTotal(int total)
{
    panAnzRecord_->setText(QString::number(total));
}

void SpreadsheetExportPanel::setChartTitle(const QString &title)
{
    eTitel_->setText(title);
}

QString SpreadsheetExportPanel::chartTitle() const
{
    return eTitel_->text();
}

void SpreadsheetExportPanel::focusChartTitle()
{
    eTitel_->setFocus();
}

bool SpreadsheetExportPanel::openWorkbook(const QString &fileName)
{
    if (openerOverride)
        return openerOverride(fileName);
    // Returns false when the desktop cannot open the file, for example when no application is
    // registered for its type.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void SpreadsheetExportPanel::showMessage(const QString &text)
{
    QMessageBox::warning(this, window()->windowTitle(), text);
}

SpreadsheetExportView::SaveAnswer SpreadsheetExportPanel::askSave(const QString &text)
{
    if (saveQuestionOverride)
        return saveQuestionOverride(text);
    switch (QMessageBox::question(this, window()->windowTitle(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    // Any other result, including a box closed without a choice, counts as Cancel.
    default:
        return SaveAnswer::Cancel;
    }
}

QString SpreadsheetExportPanel::askSaveFileName(const QString &folder, const QString &proposedName)
{
    if (saveDialogOverride)
        return saveDialogOverride(folder, proposedName);
    QFileDialog dialog(this, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added only when the typed name has none, so "messung" becomes "messung.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilters({UiText("EXCEL Dateien (*.xls *.xlsx *.xlsm *.XLS *.XLSX *.XLSM)"), UiText("Alle Dateien (*)")});
    dialog.selectFile(proposedName);
    // An empty string tells the caller the operator cancelled; when several files are selected
    // only the first is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace kt350
