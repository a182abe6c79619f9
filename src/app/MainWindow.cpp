/*
 * Builds the main frame from the action table, the device status area and the status bar, and
 * routes the dispatcher's decoder, online-state and main-window reply handlers into one
 * DeviceStatus. The first show runs ApplySettings(true), which loads the settings, takes the
 * single-instance lock, connects the port, places the window, queues GID and starts both the 30 ms
 * timer and the link. Timer1Timer then ticks the panels, the device status and every open child
 * window in a fixed order. Factories create child windows on first open, and children_ together
 * with state.WindowOpen records which ones exist. closeEvent copies those open flags into the
 * settings, stores the geometry, saves, and releases the port and the lock.
 */
#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/StatusArea.h"
#include "app/StatusBarWidget.h"
#include "app/SysMeldWindow.h"
#include "app/WindowLayout.h"
#include "core/WindowPlacement.h"
#include "link/LinkDriver.h"
#include "link/Telegram.h"
#include "widgets/TLedCheck.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// Menu entries and tool-bar buttons: control name, menu, caption, tool-bar hint, window id
// opened (-1 for entries with their own action).
struct ActionRow {
    const char *name;
    const char *menu;
    const char *caption;
    const char *hint; // empty: no tool-bar button
    int windowId;
    QStyle::StandardPixmap icon; // SP_CustomBase: no icon
};

// Row order sets menu order, because a menu is added to the bar when its name first appears.
// actions_ is keyed by the name column, so each name must be unique or a later row would replace
// an earlier one there.
const ActionRow kActions[] = {
    {"tbSysMessage", "System", "Systemmeldungen", "Öffnet ein Fenster mit Systemmeldungen", -1, QStyle::SP_MessageBoxInformation},
    {"tbKonfig", "System", "Programmeinstellungen", "Programmeinstellungen (nicht KT350!)", -1, QStyle::SP_FileDialogDetailedView},
    {"btnClose", "System", "Programm beenden", "Programm beenden", -1, QStyle::SP_DialogCloseButton},
    {"tbEinstellung", "KT350 Module", "Einstellungen", "KT350 Einstellungen", WinDeviceSettings, QStyle::SP_FileDialogInfoView},
    {"tbAnzeige", "KT350 Module", "Messwertanzeige", "KT350 Messwertanzeige", WinLiveDisplay, QStyle::SP_ComputerIcon},
    {"tbMesswert", "KT350 Module", "Datenübernahme", "KT350 Messwertübernahme", WinStoredFiles, QStyle::SP_DialogSaveButton},
    {"btnIntervall", "KT350 Module", "Intervallbetrieb", "KT350 Intervallbetrieb", WinInterval, QStyle::SP_BrowserReload},
    {"btnSysConf", "KT350 Module", "Systemkonfiguration", "KT350 System-Konfiguration", WinSystemConfig, QStyle::SP_DriveHDIcon},
    {"mnuZaehler", "Technik", "Zähler", "", WinServiceCounters, QStyle::SP_CustomBase},
    {"mnuManuell", "Technik", "Manueller Modus", "", WinManualMode, QStyle::SP_CustomBase},
    {"mnuTextKonfig", "Technik", "Konfiguration über TextDatei", "", WinTextConfig, QStyle::SP_CustomBase},
    {"mnuAbout", "?", "Über KT350", "", -1, QStyle::SP_CustomBase},
};

// OpenClient shows this before opening the system configuration when expert mode is off; Cancel
// stops the open.
const QString kSysConfWarning = QStringLiteral(
    "Die hier angebotenen Einstellungen und Werte können zu Fehlfunktionen des Gerätes führen.\n"
    "Bitte nur nach Rücksprache mit dem Hersteller und mit äußerster Vorsicht verändern.");

} // namespace

// dialogs_ reads options_.dialogs during initialisation, which works because options_ is declared
// before dialogs_ in the class. The lock object is only constructed here; ApplySettings(true)
// acquires it.
MainWindow::MainWindow(ProgramCore &core, Options options, QWidget *parent)
    : QMainWindow(parent)
    , core_(core)
    , options_(std::move(options))
    , dialogs_(options_.dialogs ? options_.dialogs : &defaultDialogs_)
    , instance_(QStringLiteral("KT350_PROG"), options_.lockDirectory)
{
    setObjectName(QStringLiteral("Form1"));
    ProgramState &state = core_.state;
    QString version;
    // When GetFileVersion fails the version stays empty, and InitFormVC then leaves it out of the
    // caption.
    state.ProgVersion = GetFileVersion(version) ? version : QString();
    core_.panels.setTickInterval(30);

    // Command line: the expert switch and the settings file.
    state.ExpertMode = false;
    // Any argument equal to "Technik", ignoring case, turns expert mode on. That shows the Technik
    // menu in showEvent, skips the system-configuration warning and allows the status-bar
    // shortcut.
    for (const QString &arg : options_.arguments)
        if (arg.compare(QLatin1String("Technik"), Qt::CaseInsensitive) == 0)
            state.ExpertMode = true;
    core_.settings.SettingsFilePath = SettingsFileFromArguments(options_.arguments);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    // buildActions must run first, because buildStatusArea hands over ledIntervall_ and
    // ledIntervallAction_, which stay null until buildActions creates them.
    buildActions();
    buildStatusArea();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(statusArea_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    statusBar_ = new StatusBarWidget(core_.panels, this);
    statusBar()->addWidget(statusBar_, 1);
    statusBar()->setSizeGripEnabled(true);
    // A double-click clears the panel message; a press goes to statusBarPressed, which checks for
    // the service-counter shortcut.
    connect(statusBar_, &StatusBarWidget::doubleClicked, this, [this] { core_.panels.ClearPanelMessage(); });
    connect(statusBar_, &StatusBarWidget::pressed, this, &MainWindow::statusBarPressed);

    sysMeld_ = new SysMeldWindow(state, core_.messages, core_.clock, this);
    sysMeld_->hide();

    // The dispatcher handlers installed here dereference deviceStatus_ when a reply arrives, so
    // buildStatusArea has to have run already.
    wireLink();
    timer1_.setInterval(30);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    // InitFormVC looks up every row's action and the status area without null checks, so it can
    // only run after buildActions and buildStatusArea.
    InitFormVC();
}

MainWindow::~MainWindow()
{
    // The OrderAdded lambda captures this and link_, so it is cleared before they go. The message
    // and panel views are detached for the same reason, since core_ belongs to the caller.
    core_.state.OrderAdded = nullptr;
    core_.messages.setView(nullptr);
    core_.panels.setView(nullptr);
    instance_.release();
}

void MainWindow::buildActions()
{
    QToolBar *toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly); // the hints name the buttons
    std::map<QString, QMenu *> menus;
    for (const ActionRow &row : kActions) {
        const QString menuName = QString::fromUtf8(row.menu);
        // The reference into the map lets a newly created menu be stored in place, so later rows
        // with the same menu name reuse it.
        QMenu *&menu = menus[menuName];
        if (!menu) {
            menu = menuBar()->addMenu(menuName);
            if (menuName == QLatin1String("Technik"))
                menuTechnik_ = menu;
        }
        auto *action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        menu->addAction(action);
        if (row.icon != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(row.icon));
        // A row with an empty hint gets a menu entry only and no tool-bar button.
        if (*row.hint) {
            action->setToolTip(QString::fromUtf8(row.hint));
            toolBar->addAction(action);
        }
        actions_[action->objectName()] = action;
        if (row.windowId >= 0) {
            const int id = row.windowId;
            connect(action, &QAction::triggered, this, [this, id] { OpenClient(id); });
            // setChildFactory enables the entry when a factory is registered for its id, and
            // OpenClient ignores ids without one.
            action->setEnabled(false); // until a window is registered for the id
        }
    }
    // The three rows with window id -1 get their handlers here; action() returns null for a name
    // not in the table.
    connect(action(QStringLiteral("tbSysMessage")), &QAction::triggered, this, &MainWindow::ToggleSysMessages);
    connect(action(QStringLiteral("btnClose")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("mnuAbout")), &QAction::triggered, this, [this] {
        AboutWindow about(core_.state.ProgVersion, this);
        about.exec();
    });
    // The program settings window comes with its own change; until then the entry is shown disabled.
    action(QStringLiteral("tbKonfig"))->setEnabled(false);

    toolBar->addSeparator();
    // The LED widget starts hidden through its tool-bar action; the status area receives both and
    // shows the interval run's state on them.
    ledIntervall_ = new TLedCheck(toolBar, options_.widgetTimer);
    ledIntervall_->setObjectName(QStringLiteral("ledIntervall"));
    ledIntervall_->setCaption(QStringLiteral("Intervallbetrieb"));
    ledIntervall_->setChecked(true); // lit in the run's colour; it only blinks while checked
    ledIntervallAction_ = toolBar->addWidget(ledIntervall_);
    ledIntervallAction_->setObjectName(QStringLiteral("ledIntervallAction"));
    ledIntervallAction_->setVisible(false);
}

void MainWindow::buildStatusArea()
{
    // the interval LED sits on the tool bar; the area shows the run's state on it
    statusArea_ = new StatusArea(options_.widgetTimer, ledIntervall_, ledIntervallAction_, this);
    // Through these hooks DeviceStatus queues orders, reports events and reaches the child windows
    // without knowing the main window.
    DeviceStatus::Hooks hooks;
    hooks.addOrder = [this](int sender, const QString &text, int tag) { core_.addOrder(sender, text, tag); };
    hooks.reportEvent = [this](const QString &text, bool alarm) { core_.messages.ReportEvent(text, alarm); };
    hooks.setOnlinePanel = [this](bool online) { core_.panels.SetOnlinePanel(online); };
    // Visits ids in kOnOffLineOrder; child() returns null for windows that are not open, so only
    // open windows are told.
    hooks.childrenOnOffLine = [this](bool online) {
        for (int id : kOnOffLineOrder)
            if (ChildWindow *c = child(id))
                c->SetOnOffLine(online);
    };
    hooks.reinitWindowTexts = [this] { ReinitWindowTexts(); };
    hooks.reopenWindows = [this] { reopenWindows(); };

    deviceStatus_ = std::make_unique<DeviceStatus>(core_.state, core_.clock, *statusArea_, std::move(hooks));
    statusArea_->connectTo(*deviceStatus_);
}

void MainWindow::wireLink()
{
    OrderDispatcher &d = core_.dispatcher;
    d.setDecoder([this](const QString &reply) { deviceStatus_->DecodeReply(reply); });
    d.setOnlineStateHandler([this](bool online) { deviceStatus_->SetOnlineState(online); });
    d.setReplyHandler(WinMain, [this](int status, const QString &reply, int tag) { deviceStatus_->HandleReply(status, reply, tag); });
    link_ = std::make_unique<LinkDriver>(core_.transport, core_.dispatcher, this);
    // Each queued order wakes the link driver, so new orders go out without waiting for its own
    // timing.
    core_.state.OrderAdded = [this] { link_->wake(); };
}

QAction *MainWindow::action(const QString &name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

bool MainWindow::timersEnabled() const
{
    // ApplySettings and closeEvent stop both the timer and the link, and ApplySettings restarts
    // both at its end, so this is true only after a completed apply.
    return timer1_.isActive() && link_->isEnabled();
}

void MainWindow::InitFormVC()
{
    // With version "1.2" the caption reads "KT350 - Version 1.2 - Ein Produkt der " followed by
    // the company name.
    QString caption = QStringLiteral("KT350");
    if (!core_.state.ProgVersion.isEmpty())
        caption += QStringLiteral(" - Version ") + core_.state.ProgVersion;
    caption += QStringLiteral(" - Ein Produkt der ") + MakerInfo::company();
    setWindowTitle(caption);
    // Captions and tool tips are taken from the same table again, so texts changed elsewhere
    // return to the table's.
    for (const ActionRow &row : kActions) {
        QAction *a = action(QString::fromLatin1(row.name));
        a->setText(QString::fromUtf8(row.caption));
        if (*row.hint)
            a->setToolTip(QString::fromUtf8(row.hint));
    }
    statusArea_->InitFormVC();
    // The pressure display is visible only for device type 1. ApplySettings sets the type to -1
    // before it reloads, so the InitFormVC calls there hide it.
    statusArea_->setPressureVisible(core_.state.DeviceType == 1);
    ledIntervall_->setCaption(QStringLiteral("Intervallbetrieb"));
}

void MainWindow::ReinitWindowTexts()
{
    if (sysMeld_->isVisible())
        sysMeld_->InitFormVC();
    // The main window counts as open too and refreshes itself; other open ids without a registered
    // child are skipped.
    for (int id = 0; id < kWindowCount; ++id) {
        if (!core_.state.WindowOpen[static_cast<size_t>(id)])
            continue;
        if (id == WinMain)
            InitFormVC();
        else if (ChildWindow *c = child(id))
            c->InitFormVC();
    }
}

void MainWindow::applyLanguage(int index)
{
    // German is built in. Translation modules named like the program with the language's
    // abbreviation as extension are not shipped yet, so any other choice keeps German.
    (void)index;
}

void MainWindow::updateServiceEntries()
{
    // Enabled by the service switch once the window exists; until then it stays disabled.
    const bool available = factories_.count(WinSystemConfig) != 0;
    action(QStringLiteral("btnSysConf"))->setEnabled(available && core_.state.ProgPara.PService);
}

void MainWindow::ApplySettings(bool first)
{
    ProgramState &state = core_.state;
    // The tick and the link stay stopped while the settings reload, and DeviceType goes back to -1
    // until a reply sets it again.
    timer1_.stop();
    link_->setEnabled(false);
    state.DeviceType = -1;

    core_.settings.LoadSettings();
    if (core_.settings.ParaReadOk) {
        applyLanguage(state.ProgPara.PLanguage);
        InitFormVC();
    } else {
        dialogs_->showMessage(this, core_.settings.ParaReadReport);
    }
    // A modal message runs its own event loop, so the window may have been closed while it was
    // showing.
    if (closing_)
        return; // closed from outside while the message was shown

    if (first) {
        InitFormVC();
        core_.messages.ReportInfo(QStringLiteral("Programm KT350 gestartet"));
        // The lock is tried only on the first apply. The close is queued so that it runs once the
        // event loop is running, and the early return leaves the port unconnected and the timer
        // and link stopped.
        if (!instance_.acquire()) {
            // Another instance runs: it owns the port and the settings file. This one
            // touches neither and ends as soon as the event loop runs.
            secondInstance_ = true;
            dialogs_->showMessage(this, QStringLiteral("Anwendung KT350 läuft bereits!\nEin zweiter Start ist nicht möglich"));
            QMetaObject::invokeMethod(this, [this] { CloseWithoutQuestion(); QApplication::quit(); }, Qt::QueuedConnection);
            return;
        }
    }

    // The port is connected again on every apply, so changed port settings take effect.
    core_.transport.ConnectPort();
    updateServiceEntries();

    if (first) {
        placeWindow();
        // GID is the first order queued. Child open flags are cleared, the system messages open at
        // once when stored open, and the other windows wait for DeviceStatus, which reopens them
        // through the reopenWindows hook.
        core_.addOrder(WinMain, QStringLiteral("GID"), 0);
        for (int id = 1; id < kWindowCount; ++id) {
            state.WindowOpen[static_cast<size_t>(id)] = false;
            if (id == WinSysMessages && state.ProgPara.Client[static_cast<size_t>(id)].Open)
                OpenSysMeldClient();
        }
        deviceStatus_->SetReopenPending(true);
    }

    switchTftpServer();
    // applied_ must be set before the timer starts, because Timer1Timer does nothing until it is.
    applied_ = true;
    timer1_.start();
    link_->setEnabled(true);
}

void MainWindow::switchTftpServer()
{
    // The firmware-upgrade server is not part of this program yet: asking for it is
    // answered honestly instead of pretending that it runs.
    if (core_.state.ProgPara.PTFTP)
        core_.messages.ReportEvent(QStringLiteral("TFTP-Server konnte nicht aktiviert werden!"), true);
}

void MainWindow::placeWindow()
{
    const TClientPos &stored = core_.state.ProgPara.Client[WinMain];
    // A maximised window ignores the stored position and size.
    if (stored.Maximized) {
        showMaximized();
        return;
    }
    // stored positions are screen coordinates, as StoreWindowLayout takes them
    const QScreen *scr = screen() ? screen() : QApplication::primaryScreen();
    // Without any screen, a 1920×1080 area is assumed for checking the stored layout.
    const QSize size = scr ? scr->geometry().size() : QSize(1920, 1080);
    const TClientPos p = CheckedMainLayout(stored, size.width(), size.height());
    move(p.WinPosLeft, p.WinPosTop);
    resize(p.WinWidth, p.WinHeight);
}

void MainWindow::storeGeometry()
{
    StoreWindowLayout(*this, core_.state.ProgPara.Client[WinMain]);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // ApplySettings sets applied_ at its end, so later show events after a completed start do not
    // run it again.
    if (applied_)
        return;
    core_.state.WindowOpen[WinMain] = true;
    if (menuTechnik_)
        menuTechnik_->menuAction()->setVisible(core_.state.ExpertMode);
    ApplySettings(true);
    InitFormVC();
}

void MainWindow::Timer1Timer()
{
    // A tick never overlaps another one: a modal dialog opened inside a tick runs its own
    // event loop, and the ticks that fall due meanwhile are skipped.
    if (inTick_ || !applied_ || closing_)
        return;
    inTick_ = true;
    core_.panels.TickPanels();
    deviceStatus_->Tick();
    // Each child receives a fixed 30 ms, not the time that actually elapsed.
    for (int id : kTickOrder)
        if (ChildWindow *c = child(id))
            c->Tick(30);
    inTick_ = false;
}

void MainWindow::setChildFactory(int id, ChildFactory factory)
{
    // A second factory for the same id replaces the first, and every row opening that id is
    // enabled.
    factories_[id] = std::move(factory);
    for (const ActionRow &row : kActions)
        if (row.windowId == id)
            action(QString::fromLatin1(row.name))->setEnabled(true);
    updateServiceEntries();
}

ChildWindow *MainWindow::child(int id) const
{
    // Returns null for ids out of range, for windows not marked open, and for open ids with no
    // registered child, such as the main window.
    if (id < 0 || id >= kWindowCount || !core_.state.WindowOpen[static_cast<size_t>(id)])
        return nullptr;
    const auto it = children_.find(id);
    return it == children_.end() ? nullptr : it->second;
}

void MainWindow::ChildClosed(int id)
{
    // Id 0 is the main window, whose open flag this never clears.
    if (id > 0 && id < kWindowCount)
        core_.state.WindowOpen[static_cast<size_t>(id)] = false;
    children_.erase(id);
}

void MainWindow::OpenClient(int id)
{
    // The system messages window is owned by the main window and is not created by a factory.
    if (id == WinSysMessages) {
        OpenSysMeldClient();
        return;
    }
    if (id == WinSystemConfig && !core_.state.ExpertMode && !dialogs_->askOkCancel(this, kSysConfWarning))
        return;
    if (ChildWindow *open = child(id)) {
        QWidget *w = open->widget();
        // The text configuration and interval windows are only restored and shown; every other
        // open child is also raised in front of the rest.
        if (id == WinTextConfig || id == WinInterval) {
            if (w->isMinimized())
                w->showNormal();
            w->show();
            return;
        }
        w->showNormal();
        w->raise();
        return;
    }
    const auto factory = factories_.find(id);
    if (factory == factories_.end())
        return;
    ChildWindow *created = factory->second(*this);
    // A factory may return null, and then nothing is recorded and the window is not marked open.
    if (!created)
        return;
    children_[id] = created;
    core_.state.WindowOpen[static_cast<size_t>(id)] = true;
    created->widget()->show();
}

void MainWindow::OpenSysMeldClient()
{
    sysMeld_->OpenWindow();
}

void MainWindow::ToggleSysMessages()
{
    // A visible, unminimised window is closed; a hidden or minimised one is opened. The main
    // window takes focus back either way.
    if (sysMeld_->isVisible() && !sysMeld_->isMinimized())
        sysMeld_->close();
    else
        OpenSysMeldClient();
    activateWindow();
}

void MainWindow::reopenWindows()
{
    for (int id : kReopenOrder)
        if (core_.state.ProgPara.Client[static_cast<size_t>(id)].Open)
            OpenClient(id);
}

void MainWindow::statusBarPressed(QPoint position, bool ctrl)
{
    // In expert mode, a Ctrl-press within 40 pixels of the status bar's left edge opens the
    // service counters.
    if (core_.state.ExpertMode && ctrl && position.x() < 40)
        OpenClient(WinServiceCounters);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Return and Enter move focus to the next control instead of reaching the default handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::CloseWithoutQuestion()
{
    askOnClose_ = false;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once closing has started, any further close is accepted without repeating the shutdown.
    if (closing_) {
        event->accept();
        return;
    }
    ProgramState &state = core_.state;
    // The question is asked only for the running instance, when CloseWithoutQuestion was not used
    // and the settings ask for it; No keeps the program open.
    if (!secondInstance_ && askOnClose_ && state.ProgPara.PFragenbeiEnde
        && !dialogs_->askYesNo(this, QStringLiteral("Programm wirklich beenden?"))) {
        event->ignore();
        return;
    }
    closing_ = true;
    timer1_.stop();
    link_->setEnabled(false);
    if (secondInstance_) {
        // this instance never took the port or the settings file
        sysMeld_->hide();
        event->accept();
        return;
    }
    core_.messages.ReportEvent(QStringLiteral("Programm beendet"), false);
    storeGeometry();
    // The open flags are copied before the windows close, because each child calls ChildClosed
    // from its close handler and that clears its WindowOpen entry.
    for (int id = 0; id < kWindowCount; ++id)
        state.ProgPara.Client[static_cast<size_t>(id)].Open = state.WindowOpen[static_cast<size_t>(id)];
    if (state.WindowOpen[WinSysMessages])
        sysMeld_->close();
    for (int id = 3; id < kWindowCount; ++id)
        if (ChildWindow *c = child(id))
            c->widget()->close();
    // Saving comes after the geometry and the open flags have been written into ProgPara, so the
    // next start restores them.
    core_.settings.SaveSettings();
    core_.traffic.CloseTrafficLog();
    core_.transport.OpenPort(QString());
    instance_.release();
    event->accept();
}

} // namespace kt350
