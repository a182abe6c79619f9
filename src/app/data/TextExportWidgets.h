#pragma once

#include "app/data/ExportPanel.h"
#include "data/TextExportView.h"

#include <functional>

class QGroupBox;
class QPlainTextEdit;

namespace kt350 {

class TextExportLogic;

// The controls of the text export window in the export shell, and the TextExportView over
// them. The text area is a read-only plain-text view that gets the new lines in one batch per
// tick, so it stays quick with a hundred thousand lines.
class TextExportPanel : public ExportPanel, public TextExportView {
public:
    explicit TextExportPanel(QWidget *parent = nullptr);

    void attach(TextExportLogic &logic);

    // TextExportView
    void initTexts() override;
    void appendLines(const QStringList &lines) override;
    void clearLines() override;
    QString askSaveFileName(const QString &folder, const QString &proposedName) override;
    bool confirmSaveIncomplete(const QString &text) override;

    // Test seam: answers the save dialog without showing it.
    std::function<QString(const QString &folder, const QString &proposedName)> saveDialogOverride;
    std::function<bool(const QString &text)> confirmOverride;

    QPlainTextEdit *textArea() const { return memMeasure_; }
    QPushButton *saveButton() const { return btnSave_; }
    QPushButton *clearButton() const { return btnClear_; }

private:
    QGroupBox *group_;
    QPlainTextEdit *memMeasure_;
    QPushButton *btnSave_;
    QPushButton *btnClear_;
};

} // namespace kt350
