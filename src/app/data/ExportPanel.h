#pragma once

#include "data/ExportView.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kt350 {

class ExportWindowLogic;
class StatusLine;

// The shell of an export window (text export, spreadsheet export): the window's own content
// on top, below it one row with the progress bar, the window's own buttons, "Abbrechen" and
// "S&chließen", and the status line at the bottom.
class ExportPanel : public QWidget, public virtual ExportView {
public:
    explicit ExportPanel(QWidget *parent = nullptr);

    // ExportView
    void initTexts() override;
    void setProgressVisible(bool visible) override;
    void setProgress(int percent) override;
    void setStatusText(const QString &text, bool error) override;

    // "S&chließen".
    std::function<void()> onClose;
    // Sets the texts that lie outside the panel (the window's caption) with the panel's own.
    std::function<void()> onInitTexts;

    QProgressBar *progressBar() const { return pb1_; }
    QPushButton *cancelButton() const { return btnCancel_; }
    QPushButton *closeButton() const { return btnClose_; }
    StatusLine *statusLine() const { return status_; }

protected:
    // The window's content above the button row (stretched), once.
    void setContent(QWidget *content);
    // One of the window's own buttons, placed before "Abbrechen".
    void addButton(QPushButton *button);
    // Connects the shell's controls to the window's logic.
    void attachShell(ExportWindowLogic &logic);

private:
    QVBoxLayout *layout_;
    QHBoxLayout *buttons_;
    QProgressBar *pb1_;
    QPushButton *btnCancel_;
    QPushButton *btnClose_;
    StatusLine *status_;
};

} // namespace kt350
