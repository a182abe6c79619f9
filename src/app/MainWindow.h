#pragma once

#include "app/ChildWindow.h"
#include "app/Dialogs.h"
#include "app/ProgramCore.h"
#include "app/SingleInstance.h"
#include "status/DeviceStatus.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

namespace kt350 {

class LinkDriver;
class StatusArea;
class StatusBarWidget;
class SysMeldWindow;
class TLedCheck;
class WidgetTimer;

// The main window: the multi-document frame with menus, tool bar, the device status area and
// the status bar. It starts the program (settings, single-instance lock, serial port, window
// placement), drives the dispatcher and the 30 ms tick, and saves everything when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        QStringList arguments;              // command line without the program name
        Dialogs *dialogs = nullptr;         // message boxes; real ones when null
        WidgetTimer *widgetTimer = nullptr; // blink/repeat service of the controls
        QString lockDirectory;              // where the single-instance lock lives (tests)
    };

    MainWindow(ProgramCore &core, Options options, QWidget *parent = nullptr);
    ~MainWindow() override;

    void ApplySettings(bool first);
    void InitFormVC();
    void ReinitWindowTexts();
    // Closes the program as the operator's close does, without the question.
    void CloseWithoutQuestion();

    // Child windows (created on first use by their factory, registered under their id).
    using ChildFactory = std::function<ChildWindow *(MainWindow &)>;
    void setChildFactory(int id, ChildFactory factory);
    void OpenClient(int id);
    void OpenSysMeldClient();
    void ToggleSysMessages();
    ChildWindow *child(int id) const;
    // A child window calls this from its close handler.
    void ChildClosed(int id);

    DeviceStatus &deviceStatus() { return *deviceStatus_; }
    StatusArea &statusArea() { return *statusArea_; }
    SysMeldWindow &sysMeld() { return *sysMeld_; }
    StatusBarWidget &statusBarWidget() { return *statusBar_; }
    TLedCheck &intervalLed() { return *ledIntervall_; }
    QAction &intervalLedAction() { return *ledIntervallAction_; }
    QMdiArea &mdiArea() { return *mdi_; }
    QAction *action(const QString &name) const;
    QMenu *technikMenu() const { return menuTechnik_; }
    LinkDriver &linkDriver() { return *link_; }
    bool timersEnabled() const;
    bool isSecondInstance() const { return secondInstance_; }
    bool isClosing() const { return closing_; }

    // The 30 ms tick (called by Timer1).
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildActions();
    void buildStatusArea();
    void wireLink();
    void placeWindow();
    void switchTftpServer();
    void storeGeometry();
    void applyLanguage(int index);
    void updateServiceEntries();
    void reopenWindows();
    void statusBarPressed(QPoint position, bool ctrl);

    ProgramCore &core_;
    Options options_;
    MessageBoxDialogs defaultDialogs_;
    Dialogs *dialogs_ = nullptr;
    SingleInstance instance_;
    std::unique_ptr<DeviceStatus> deviceStatus_;
    std::unique_ptr<LinkDriver> link_;
    QTimer timer1_;
    QMdiArea *mdi_ = nullptr;
    StatusArea *statusArea_ = nullptr;
    StatusBarWidget *statusBar_ = nullptr;
    SysMeldWindow *sysMeld_ = nullptr;
    TLedCheck *ledIntervall_ = nullptr;
    QAction *ledIntervallAction_ = nullptr;
    QMenu *menuTechnik_ = nullptr;
    std::map<QString, QAction *> actions_;
    std::map<int, ChildFactory> factories_;
    std::map<int, ChildWindow *> children_;
    bool applied_ = false;
    bool inTick_ = false;
    bool secondInstance_ = false;
    bool closing_ = false;
    bool askOnClose_ = true;
};

} // namespace kt350
