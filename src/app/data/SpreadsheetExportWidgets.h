#pragma once

#include "app/data/ExportPanel.h"
#include "data/SpreadsheetExportView.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace kt350 {

class SpreadsheetExportLogic;

// The controls of the spreadsheet export window in the export shell (the chart title entry,
// the record counter of the announced total, "&Diagramm erstellen"), and the
// SpreadsheetExportView over them and over the desktop: the workbook is opened with the
// desktop's default application for its file type.
class SpreadsheetExportPanel : public ExportPanel, public SpreadsheetExportView {
public:
    explicit SpreadsheetExportPanel(QWidget *parent = nullptr);

    void attach(SpreadsheetExportLogic &logic);

    // SpreadsheetExportView
    void initTexts() override;
    void setRecordNumber(int number) override;
    void setRecordTotal(int total) override;
    void setChartTitle(const QString &title) override;
    QString chartTitle() const override;
    void focusChartTitle() override;
    bool openWorkbook(const QString &fileName) override;
    void showMessage(const QString &text) override;
    SaveAnswer askSave(const QString &text) override;
    QString askSaveFileName(const QString &folder, const QString &proposedName) override;

    // Test seams: replace the desktop's opener and answer the question and the dialog.
    std::function<bool(const QString &fileName)> openerOverride;
    std::function<SaveAnswer(const QString &text)> saveQuestionOverride;
    std::function<QString(const QString &folder, const QString &proposedName)> saveDialogOverride;

    QLineEdit *titleEdit() const { return eTitel_; }
    QLabel *recordNumberLabel() const { return lblExcelRecordNr_; }
    QLabel *recordTotalLabel() const { return panAnzRecord_; }
    QPushButton *chartButton() const { return btnDiagramm_; }

private:
    QLabel *lblTitel_;
    QLineEdit *eTitel_;
    QLabel *lblSatz_;
    QLabel *lblExcelRecordNr_;
    QLabel *lblVon_;
    QLabel *panAnzRecord_;
    QPushButton *btnDiagramm_;
};

} // namespace kt350
