#pragma once

#include "data/TextExportView.h"

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kt350 {

class StatusLine;
class TextExportLogic;

// The controls of the text export window and the TextExportView over them. The text area is a
// read-only plain-text view that gets the new lines in one batch per tick, so it stays quick
// with a hundred thousand lines.
class TextExportPanel : public QWidget, public TextExportView {
public:
    explicit TextExportPanel(QWidget *parent = nullptr);

    void attach(TextExportLogic &logic);

    // TextExportView
    void appendLines(const QStringList &lines) override;
    void clearLines() override;
    void setProgressVisible(bool visible) override;
    void setProgress(int percent) override;
    void setStatusText(const QString &text, bool error) override;
    QString askSaveFileName(const QString &folder, const QString &proposedName) override;

    // Test seam: answers the save dialog without showing it.
    std::function<QString(const QString &folder, const QString &proposedName)> saveDialogOverride;
    // "S&chließen".
    std::function<void()> onClose;

    QPlainTextEdit *textArea() const { return memMeasure_; }
    QProgressBar *progressBar() const { return pb1_; }
    QPushButton *saveButton() const { return btnSave_; }
    QPushButton *clearButton() const { return btnClear_; }
    QPushButton *cancelButton() const { return btnCancel_; }
    QPushButton *closeButton() const { return btnClose_; }
    StatusLine *statusLine() const { return status_; }

private:
    TextExportLogic *logic_ = nullptr;
    QPlainTextEdit *memMeasure_;
    QProgressBar *pb1_;
    QPushButton *btnSave_;
    QPushButton *btnClear_;
    QPushButton *btnClose_;
    QPushButton *btnCancel_;
    StatusLine *status_;
};

} // namespace kt350
