#pragma once

#include "core/ProgramState.h"
#include "link/SysMessageLog.h"

#include <QWidget>

#include <functional>

class QTextEdit;
class QPushButton;

namespace kt350 {

// The system message window "KT350 Systemmeldungen" (form TfSysMeld, window id 2): a top-level
// window of the main window with the coloured, time-stamped list of the message log. It is
// created hidden at start and only shown and hidden after that. A message brings it up without
// taking the keyboard and never above a modal dialog; its title bar is always on the screen.
class SysMessageWindow : public QWidget, public SysMessageView {
    Q_OBJECT
public:
    // `askSaveFile` shows the save dialog with a proposed name and returns the chosen name
    // (empty when cancelled); tests replace it.
    using SaveDialog = std::function<QString(QWidget *parent, const QString &proposed)>;

    SysMessageWindow(ProgramState &state, SysMessageLog &log, QWidget *parent = nullptr);
    void setSaveDialog(SaveDialog dialog) { askSaveFile_ = std::move(dialog); }

    // SysMessageView
    void appendLine(const QString &line, TColor colour) override;
    void removeOldestLine() override;
    void clearLines() override;
    void scrollToBottom() override;
    bool isShown() const override;
    void bringToFront() override;

    // Shows the window placed from its stored layout and sets its open flag.
    void OpenWindow();
    void InitFormVC();
    // The save button: writes the list as rich text into a file the operator chooses.
    void Save();
    int lineCount() const;
    QTextEdit &list() { return *mem1_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeFromSettings();
    void storeGeometry();

    ProgramState &state_;
    SysMessageLog &log_;
    QTextEdit *mem1_ = nullptr;
    QPushButton *btnSave_ = nullptr;
    QPushButton *btnClear_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    SaveDialog askSaveFile_;
    bool placed_ = false;
    int lines_ = 0;
};

} // namespace kt350
