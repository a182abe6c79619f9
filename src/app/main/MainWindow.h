#pragma once

#include "app/frame/ChildRegistry.h"
#include "app/main/Dialogs.h"
#include "status/MainWindowLogic.h"
#include "status/MainWindowView.h"

#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>

#include <map>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

namespace kt350 {

class LanguageModule;
class LinkDriver;
class ProgramWorld;
class SysParaDialog;
class StatusArea;
class StatusBarWidget;
class SysMessageWindow;
class TLedCheck;
class WidgetTimer;

// The main window: the multi-document frame with menus, tool bar, the device status area and
// the status bar. It builds the widgets, runs the two timers and forwards its events to its
// logic (MainWindowLogic), which starts the program, ticks and shuts it down.
class MainWindow : public QMainWindow, public MainWindowView {
    Q_OBJECT
public:
    struct Options {
        QStringList arguments;              // command line without the program name
        Dialogs *dialogs = nullptr;         // message boxes; real ones when null
        WidgetTimer *widgetTimer = nullptr; // blink/repeat service of the controls
        QString lockDirectory;              // where the single-instance lock lives (tests)
        bool registerChildWindows = true;   // the program's child windows (tests may bring their own)
        QString programPath;                // language modules are looked for beside it; the program file when empty
    };

    MainWindow(ProgramWorld &world, Options options, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Closes the program as the operator's close does, without the question.
    void CloseWithoutQuestion();

    // Makes a child window available under its id (menu entry and tool button enabled).
    void registerChild(WindowId id, ChildViewMaker make);
    void OpenClient(WindowId id) { logic_->OpenClient(id); }
    void ToggleSysMessages();
    // The modal program settings dialog; afterwards the settings are applied when it saved.
    void OpenProgramSettings();
    SysParaDialog &programSettings() { return *syspara_; }

    MainWindowLogic &logic() { return *logic_; }
    DeviceStatus &deviceStatus() { return logic_->deviceStatus(); }
    StatusArea &statusArea() { return *statusArea_; }
    SysMessageWindow &sysMeld() { return *sysMeld_; }
    StatusBarWidget &statusBarWidget() { return *statusBar_; }
    TLedCheck &intervalLed() { return *ledIntervall_; }
    QAction &intervalLedAction() { return *ledIntervallAction_; }
    QMdiArea &mdiArea() { return *mdi_; }
    QAction *action(const QString &name) const;
    QMenu *technikMenu() const { return menuTechnik_; }
    LinkDriver &linkDriver() { return *link_; }
    bool timersEnabled() const;
    bool isSecondInstance() const { return logic_->isSecondInstance(); }
    bool isClosing() const { return logic_->closing(); }

    // The 30 ms tick (called by Timer1).
    void Timer1Timer();
    // Timer1 sleeps until its next tick with something to do (MainWindowLogic::TicksUntilDue).
    bool timer1Sleeping() const { return timer1Enabled_ && !timer1_.isActive(); }
    int timer1Ticks() const { return timer1Ticks_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // MainWindowView
    void setTimersEnabled(bool on) override;
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askOkCancel(const QString &text) override;
    void applyLanguage(int index) override;
    void initTexts() override;
    void initToolWindowTexts() override;
    void setSysConfEnabled(bool enabled) override;
    void placeWindow(const TClientPos &stored) override;
    void storeGeometry(TClientPos &into) override;
    void openSysMessages() override;
    void closeSysMessages() override;
    void quitSoon() override;

    void buildActions();
    void scheduleTimer1();
    void buildStatusArea();
    ClientFrame *createFrame(WindowId id, const ChildViewMaker &make);

    ProgramWorld &world_;
    Options options_;
    MessageBoxDialogs defaultDialogs_;
    Dialogs *dialogs_ = nullptr;
    QMdiArea *mdi_ = nullptr;
    StatusArea *statusArea_ = nullptr;
    StatusBarWidget *statusBar_ = nullptr;
    SysMessageWindow *sysMeld_ = nullptr;
    TLedCheck *ledIntervall_ = nullptr;
    QAction *ledIntervallAction_ = nullptr;
    QMenu *menuTechnik_ = nullptr;
    std::map<QString, QAction *> actions_;
    std::unique_ptr<MainWindowLogic> logic_;
    std::unique_ptr<LinkDriver> link_;
    std::unique_ptr<LanguageModule> language_;
    std::unique_ptr<SysParaDialog> syspara_;
    QTimer timer1_;
    QElapsedTimer sinceTick_;
    bool timer1Enabled_ = false;
    int timer1Ticks_ = 0;
    bool askOnClose_ = true;
};

} // namespace kt350
