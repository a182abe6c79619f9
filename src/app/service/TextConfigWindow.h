#pragma once

#include "service/TextConfigLogic.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kt350 {

struct ProgramState;
class SysMessageLog;
class Clock;

// The text configuration window "Konfiguration über Textdateien": a thin view over
// TextConfigLogic.
class TextConfigWindow : public QWidget, public TextConfigView {
    Q_OBJECT
public:
    // File dialogs can be replaced (tests); by default real dialogs are shown.
    using OpenChooser = std::function<QString(const QString &directory)>;
    using SaveChooser = std::function<QString(const QString &directory, const QString &proposedName)>;

    TextConfigWindow(ProgramState &state, SysMessageLog &messages, const Clock &clock, QWidget *parent = nullptr);
    ~TextConfigWindow() override;

    TextConfigLogic &logic() { return *logic_; }
    void setChoosers(OpenChooser open, SaveChooser save);

    // TextConfigView
    QStringList memoLines() const override;
    void setMemoLines(const QStringList &lines) override;
    void setTransferLocked(bool locked) override;
    void setStartEnabled(bool enabled) override;
    void setProgress(int position, int maximum) override;
    void setLineText(const QString &text) override;
    void initTexts() override;
    QString chooseOpenFile(const QString &directory) override;
    QString chooseSaveFile(const QString &directory, const QString &proposedName) override;

    // A size that shows every control, for a fresh settings file.
    static QSize defaultSize() { return {560, 420}; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void closeWindow();

    QLabel *lblKonfdaten_ = nullptr;
    QPlainTextEdit *memK_ = nullptr;
    QPushButton *btnLoad_ = nullptr;
    QPushButton *btnStart_ = nullptr;
    QPushButton *btnSave_ = nullptr;
    QPushButton *btnClear_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    QPushButton *btnCancel_ = nullptr;
    QProgressBar *pb1_ = nullptr;
    QLabel *panSatzNr_ = nullptr;
    OpenChooser openChooser_;
    SaveChooser saveChooser_;
    bool settingLines_ = false;
    std::unique_ptr<TextConfigLogic> logic_;
};

} // namespace kt350
