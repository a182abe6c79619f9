/*
 * Declares the child window that implements TextConfigView for TextConfigLogic: the logic decides,
 * and the window shows its widgets and forwards clicks. The file dialogs and the yes/no question
 * can each be replaced by a callable; an empty one brings back the real dialog.
 */
#pragma once

#include "app/frame/ChildView.h"
#include "service/TextConfigLogic.h"

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kt350 {

// The text configuration window "Konfiguration über Textdateien" (form Tftc, window id 11): a
// thin view over TextConfigLogic.
class TextConfigWindow : public ChildView, public TextConfigView {
    Q_OBJECT
public:
    // File dialogs can be replaced (tests); by default real dialogs are shown.
    using OpenChooser = std::function<QString(const QString &directory)>;
    using SaveChooser = std::function<QString(const QString &directory, const QString &proposedName)>;

    explicit TextConfigWindow(const ChildContext &context);
    ~TextConfigWindow() override;

    // Dereferences logic_, which the constructor creates.
    TextConfigLogic &logic() override { return *logic_; }
    // Either callable may be empty, in which case the matching real file dialog is shown.
    void setChoosers(OpenChooser open, SaveChooser save);
    // Replaces the yes/no question box (tests).
    std::function<bool(const QString &question)> confirmOverride;

    // TextConfigView
    QStringList memoLines() const override;
    void setMemoLines(const QStringList &lines) override;
    void setTransferLocked(bool locked) override;
    void setStartEnabled(bool enabled) override;
    void setProgress(int position, int maximum) override;
    void setLineText(const QString &text) override;
    void initTexts() override;
    bool confirm(const QString &question) override;
    QString chooseOpenFile(const QString &directory) override;
    QString chooseSaveFile(const QString &directory, const QString &proposedName) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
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
    // True only while setMemoLines writes the memo, so that change is not passed on as an edit.
    bool settingLines_ = false;
    // Owned by the window and created in its constructor before any signal is connected.
    std::unique_ptr<TextConfigLogic> logic_;
};

} // namespace kt350
