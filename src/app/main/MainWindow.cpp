/*
 * Builds the main window and wires it to MainWindowLogic. The constructor creates the
 * multi-document area, the menus and tool bar from a table, and the status area, which also
 * creates the logic. It then adds the status bar, the system-messages window, the language module,
 * the settings dialog and the link driver, and registers the child windows. The logic drives the
 * program through the MainWindowView methods here (timers, dialogs, texts, placement, quitting),
 * and the window forwards show, close and key events and the tick to it. Timer1 is single-shot and
 * re-armed after each tick and before the event loop sleeps. The destructor takes things down in a
 * fixed order.
 */
#include "app/main/MainWindow.h"

#include "app/main/AboutWindow.h"
#include "app/main/StatusArea.h"
#include "app/main/StatusBarWidget.h"
#include "app/main/SysMessageWindow.h"
#include "app/frame/ChildFrame.h"
#include "app/main/WindowLayout.h"
#include "app/service/SysParaDialog.h"
#include "core/WindowPlacement.h"
#include "link/LinkDriver.h"
#include "core/LanguageModule.h"
#include "core/UiText.h"
#include "world/ChildLogic.h"
#include "world/ProgramWorld.h"
#include "widgets/TLedCheck.h"

#include <QAbstractEventDispatcher>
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

#include <algorithm>
#include <cstdio>

namespace kt350 {

namespace {

// Menu entries and tool-bar buttons: control name, menu, caption, tool-bar hint, window id
// opened (-1 for entries with their own action).
struct ActionRow {
    // Object name of the QAction; actions_ is keyed by it, and action() looks entries up by it.
    const char *name;
    // Untranslated menu key. Rows with the same key share one menu, created at its first row, and
    // the key also becomes the menu's object name.
    const char *menu;
    // UiText key of the caption, translated again by initTexts after a language change.
    const char *caption;
    const char *hint; // empty: no tool-bar button
    // A non-negative id connects the action to OpenClient and keeps it disabled until
    // registerChild enables it.
    int windowId; // -1: none
    QStyle::StandardPixmap icon; // SP_CustomBase: no icon
};

// Table order is the order of the menus, of the entries within each menu and of the tool-bar
// buttons.
const ActionRow kActions[] = {
    {"tbSysMessage", UiTextKey("System"), UiTextKey("Systemmeldungen"), UiTextKey("Öffnet ein Fenster mit Systemmeldungen"), -1, QStyle::SP_MessageBoxInformation},
    {"tbKonfig", UiTextKey("System"), UiTextKey("Programmeinstellungen"), UiTextKey("Programmeinstellungen (nicht KT350!)"), -1, QStyle::SP_FileDialogDetailedView},
    {"btnClose", UiTextKey("System"), UiTextKey("Programm beenden"), UiTextKey("Programm beenden"), -1, QStyle::SP_DialogCloseButton},
    {"tbEinstellung", UiTextKey("KT350 Module"), UiTextKey("Einstellungen"), UiTextKey("KT350 Einstellungen"), WinDeviceSettings, QStyle::SP_FileDialogInfoView},
    {"tbAnzeige", UiTextKey("KT350 Module"), UiTextKey("Messwertanzeige"), UiTextKey("KT350 Messwertanzeige"), WinLiveDisplay, QStyle::SP_ComputerIcon},
    {"tbMesswert", UiTextKey("KT350 Module"), UiTextKey("Datenübernahme"), UiTextKey("KT350 Messwertübernahme"), WinStoredFiles, QStyle::SP_DialogSaveButton},
    {"btnIntervall", UiTextKey("KT350 Module"), UiTextKey("Intervallbetrieb"), UiTextKey("KT350 Intervallbetrieb"), WinInterval, QStyle::SP_BrowserReload},
    {"btnSysConf", UiTextKey("KT350 Module"), UiTextKey("Systemkonfiguration"), UiTextKey("KT350 System-Konfiguration"), WinSystemConfig, QStyle::SP_DriveHDIcon},
    {"mnuZaehler", UiTextKey("Technik"), UiTextKey("Zähler"), "", WinServiceCounters, QStyle::SP_CustomBase},
    {"mnuManuell", UiTextKey("Technik"), UiTextKey("Manueller Modus"), "", WinManualMode, QStyle::SP_CustomBase},
    {"mnuTextKonfig", UiTextKey("Technik"), UiTextKey("Konfiguration über TextDatei"), "", WinTextConfig, QStyle::SP_CustomBase},
    {"mnuAbout", "?", UiTextKey("Über KT350"), "", -1, QStyle::SP_CustomBase},
};

} // namespace

MainWindow::MainWindow(ProgramWorld &world, Options options, QWidget *parent)
    : QMainWindow(parent)
    , world_(world)
    , options_(std::move(options))
    , dialogs_(options_.dialogs ? options_.dialogs : &defaultDialogs_)
{
    setObjectName(QStringLiteral("Form1"));

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    // buildActions must come first: buildStatusArea hands the status area the interval LED and its
    // tool-bar action, both made in buildActions.
    buildActions();
    // Creates logic_ as well; the handlers and calls below use it.
    buildStatusArea();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(statusArea_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    statusBar_ = new StatusBarWidget(world_.panels, this);
    statusBar()->addWidget(statusBar_, 1);
    statusBar()->setSizeGripEnabled(true);
    // A double click clears the panel message. A press passes only the x coordinate and whether
    // Ctrl was held.
    connect(statusBar_, &StatusBarWidget::doubleClicked, this, [this] { world_.panels.ClearPanelMessage(); });
    connect(statusBar_, &StatusBarWidget::pressed, this,
            [this](QPoint position, bool ctrl) { logic_->StatusBarPressed(position.x(), ctrl); });

    sysMeld_ = new SysMessageWindow(world_.state, world_.messages, this);
    // Starts hidden; openSysMessages and ToggleSysMessages show it.
    sysMeld_->hide();
    // the program settings dialog lives for the whole run: the settings binding refers to its controls
    language_ = std::make_unique<LanguageModule>(options_.programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                               : options_.programPath);
    // The dialog reports a language choice through applyLanguage, which uses language_ and logic_;
    // both exist by this line.
    syspara_ = std::make_unique<SysParaDialog>(world_.state, world_.settings, [this](int index) { applyLanguage(index); },
                                               options_.widgetTimer, this);

    link_ = std::make_unique<LinkDriver>(world_.transport, world_.dispatcher, this);
    // Every order added to the state wakes the link driver. The destructor clears this callback
    // first because it captures this.
    world_.state.OrderAdded = [this] { link_->wake(); };
    // Single-shot: each tick arms the next one through scheduleTimer1 instead of repeating at a
    // fixed interval.
    timer1_.setSingleShot(true);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    // Anything that happened (a telegram written, a reply, an operator's click, a window
    // opened) may have made a tick due earlier: look before the event loop sleeps.
    if (QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance(thread()))
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this, [this] { scheduleTimer1(); });

    logic_->ReadCommandLine(options_.arguments);
    // Tests can switch this off and call registerChild with their own makers.
    if (options_.registerChildWindows)
        for (const ChildRegistration &row : ChildWindowTable())
            registerChild(row.id, row.make);
    // Last, because it looks up every action of kActions and uses the status area and the logic,
    // all built by now.
    initTexts();
}

MainWindow::~MainWindow()
{
    // Cleared first so that an order added during teardown cannot reach this window.
    world_.state.OrderAdded = nullptr;
    // The world's message and panel models stop reporting to views that are about to go.
    world_.messages.setView(nullptr);
    world_.panels.setView(nullptr);
    // open child windows go before their logic's world does
    const auto frames = mdi_->subWindowList();
    // Child frames are deleted while the world their logic uses is still intact.
    for (QMdiSubWindow *frame : frames)
        delete frame;
    // Runs after the frames are gone.
    world_.windows.Reset();
    // the settings binding refers to the program settings dialog's controls
    world_.settings.SetControls([](const QString &) -> Control * { return nullptr; });
    // Explicit resets fix the order: the settings dialog goes after the binding has let go of its
    // controls. The logic then goes before link_ and language_, which member destruction alone
    // would remove first.
    syspara_.reset();
    logic_.reset();
}

void MainWindow::buildActions()
{
    QToolBar *toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly); // the hints name the buttons
    // One menu per distinct key. The reference lets the first row of a menu create it in place.
    std::map<QString, QMenu *> menus;
    for (const ActionRow &row : kActions) {
        const QString menuName = QString::fromUtf8(row.menu);
        QMenu *&menu = menus[menuName];
        if (!menu) {
            // The title is translated. The object name stays the untranslated key so that
            // initTexts can find the menu again after a language change.
            menu = menuBar()->addMenu(UiText(row.menu));
            menu->setObjectName(menuName);
            // Kept so that showEvent can hide the menu outside expert mode.
            if (menuName == QLatin1String("Technik"))
                menuTechnik_ = menu;
        }
        auto *action = new QAction(UiText(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        menu->addAction(action);
        if (row.icon != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(row.icon));
        // Rows with an empty hint get a menu entry only.
        if (*row.hint) {
            action->setToolTip(UiText(row.hint));
            toolBar->addAction(action);
        }
        // action() returns null for a name missing here, so the connects below rely on these names
        // appearing in kActions.
        actions_[action->objectName()] = action;
        if (row.windowId >= 0) {
            const auto id = static_cast<WindowId>(row.windowId);
            connect(action, &QAction::triggered, this, [this, id] { OpenClient(id); });
            action->setEnabled(false); // until a window is registered for the id
        }
    }
    connect(action(QStringLiteral("tbSysMessage")), &QAction::triggered, this, &MainWindow::ToggleSysMessages);
    connect(action(QStringLiteral("btnClose")), &QAction::triggered, this, &QWidget::close);
    // A fresh about window for each call, run modally and destroyed when it returns.
    connect(action(QStringLiteral("mnuAbout")), &QAction::triggered, this, [this] {
        AboutWindow about(world_.state.ProgVersion, this);
        about.exec();
    });
    connect(action(QStringLiteral("tbKonfig")), &QAction::triggered, this, &MainWindow::OpenProgramSettings);

    toolBar->addSeparator();
    // Placed after a separator at the end of the tool bar.
    ledIntervall_ = new TLedCheck(toolBar, options_.widgetTimer);
    ledIntervall_->setFont(toolBar->font()); // the caption reads like the rest of the window
    ledIntervall_->setObjectName(QStringLiteral("ledIntervall"));
    ledIntervall_->setCaption(UiText("Intervallbetrieb"));
    ledIntervall_->setChecked(true); // lit in the run's colour; it only blinks while checked
    ledIntervallAction_ = toolBar->addWidget(ledIntervall_);
    ledIntervallAction_->setObjectName(QStringLiteral("ledIntervallAction"));
    // Hidden through its tool-bar action, the way a widget inside a QToolBar is shown and hidden.
    // StatusArea::setIntervalLed makes it visible later.
    ledIntervallAction_->setVisible(false);
}

void MainWindow::buildStatusArea()
{
    // the interval LED sits on the tool bar; the area shows the run's state on it
    statusArea_ = new StatusArea(options_.widgetTimer, ledIntervall_, ledIntervallAction_, this);
    // The logic reports the device state into the status area, and the status area's buttons and
    // panels are then routed to the logic's DeviceStatus.
    logic_ = std::make_unique<MainWindowLogic>(world_, *this, *statusArea_, options_.lockDirectory);
    statusArea_->connectTo(logic_->deviceStatus());
}

void MainWindow::registerChild(WindowId id, ChildViewMaker make)
{
    // The world's window list gets a factory that builds the frame through createFrame with this
    // maker.
    world_.windows.Register(id, [this, make = std::move(make)](WindowId which) { return createFrame(which, make); });
    // Every kActions row with this id is enabled; registering WinInterval, for example, enables
    // btnIntervall.
    for (const ActionRow &row : kActions)
        if (row.windowId == id)
            action(QString::fromLatin1(row.name))->setEnabled(true);
    // The system-configuration entry also depends on ProgPara.PService, so it may stay disabled
    // although now registered.
    if (id == WinSystemConfig)
        setSysConfEnabled(world_.state.ProgPara.PService);
}

ClientFrame *MainWindow::createFrame(WindowId id, const ChildViewMaker &make)
{
    ChildView *view = make(ChildContext{world_, options_.widgetTimer});
    // A maker that returns null yields no frame.
    if (!view)
        return nullptr;
    // The frame gets the stored placement for this id from ProgPara.Client, indexed by the id's
    // value.
    auto *frame = new ChildFrame(view, world_.state.ProgPara.Client[static_cast<size_t>(id)], world_.windows);
    mdi_->addSubWindow(frame);
    return frame;
}

QAction *MainWindow::action(const QString &name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

bool MainWindow::timersEnabled() const
{
    // True only while both Timer1 and the link driver are enabled.
    return timer1Enabled_ && link_->isEnabled();
}

void MainWindow::setTimersEnabled(bool on)
{
    timer1Enabled_ = on;
    if (on) {
        sinceTick_.start(); // the 30 ms grid starts here
        // The first tick comes one period after the timers are switched on.
        timer1_.start(MainWindowLogic::kTickMs);
    } else {
        timer1_.stop();
    }
    // The link driver follows the same switch.
    link_->setEnabled(on);
}

void MainWindow::Timer1Timer()
{
    // A timeout already queued when the timers were switched off is dropped.
    if (!timer1Enabled_)
        return;
    // The grid is measured from the start of this tick.
    sinceTick_.start();
    ++timer1Ticks_;
    logic_->Tick();
    scheduleTimer1();
}

void MainWindow::scheduleTimer1()
{
    // Before the first setTimersEnabled(true), sinceTick_ is invalid and nothing is scheduled.
    if (!timer1Enabled_ || !sinceTick_.isValid())
        return;
    const int n = logic_->TicksUntilDue();
    // Nothing due: the timer stops, and timer1Sleeping reports true until a later call finds a
    // tick due.
    if (n < 0) {
        timer1_.stop();
        return;
    }
    // the n-th tick after the last one, on the 30 ms grid and not in the past
    const qint64 elapsed = sinceTick_.elapsed();
    const qint64 period = MainWindowLogic::kTickMs;
    // The tick count k is the larger of n and the periods already elapsed, rounded up. With a 30
    // ms period, n=1 and 45 ms elapsed give k=2 and a 15 ms delay. n=3 and 10 ms elapsed give k=3
    // and an 80 ms delay. n=0 right after a tick gives 0.
    const qint64 k = std::max<qint64>(n, (elapsed + period - 1) / period);
    const int delay = static_cast<int>(std::max<qint64>(0, k * period - elapsed));
    // A running timer is only ever brought forward, never pushed later.
    if (!timer1_.isActive() || timer1_.remainingTime() > delay)
        timer1_.start(delay);
}

void MainWindow::showMessage(const QString &text)
{
    // dialogs_ is the injected Dialogs, or the real message boxes when none was given.
    dialogs_->showMessage(this, text);
}

bool MainWindow::askYesNo(const QString &text)
{
    return dialogs_->askYesNo(this, text);
}

bool MainWindow::askOkCancel(const QString &text)
{
    return dialogs_->askOkCancel(this, text);
}

void MainWindow::initTexts()
{
    QString caption = QStringLiteral("KT350");
    // The version part is left out of the caption when the version is empty; the maker's name is
    // always added.
    if (!world_.state.ProgVersion.isEmpty())
        caption += UiText(" - Version ") + world_.state.ProgVersion;
    caption += UiText(" - Ein Produkt der ") + MakerInfo::company();
    setWindowTitle(caption);
    for (const ActionRow &row : kActions) {
        QAction *a = action(QString::fromLatin1(row.name));
        a->setText(UiText(row.caption));
        if (*row.hint)
            a->setToolTip(UiText(row.hint));
        // Menus are found by the untranslated key that buildActions set as their object name.
        if (QMenu *menu = menuBar()->findChild<QMenu *>(QString::fromUtf8(row.menu)))
            menu->setTitle(UiText(row.menu));
    }
    statusArea_->InitFormVC();
    world_.panels.InitTexts();
    logic_->deviceStatus().InitTexts();
    // The pressure row is shown only when DeviceType is 1.
    statusArea_->setPressureVisible(world_.state.DeviceType == 1);
    ledIntervall_->setCaption(UiText("Intervallbetrieb"));
}

void MainWindow::initToolWindowTexts()
{
    // Only tool windows that are currently visible get their texts refreshed.
    if (syspara_ && syspara_->isVisible())
        syspara_->logic().InitFormVC();
    if (sysMeld_->isVisible())
        sysMeld_->InitFormVC();
}

void MainWindow::applyLanguage(int index)
{
    // German is built in; another language needs its translation file beside the program,
    // without one nothing changes
    if (language_->ApplyLanguage(index))
        logic_->ReinitWindowTexts();
}

void MainWindow::OpenProgramSettings()
{
    // Modal; afterwards the settings are applied only if the dialog saved them and the program is
    // not closing.
    syspara_->exec();
    if (world_.settings.ParaSaved && !logic_->closing())
        logic_->ApplySettings(false);
}

void MainWindow::setSysConfEnabled(bool enabled)
{
    // Stays disabled whenever no system-configuration window is registered, whatever the caller
    // asks.
    action(QStringLiteral("btnSysConf"))->setEnabled(enabled && world_.windows.IsRegistered(WinSystemConfig));
}

void MainWindow::placeWindow(const TClientPos &stored)
{
    if (stored.Maximized) {
        // A maximized window ignores the stored size and position.
        showMaximized();
        return;
    }
    // the client area in screen coordinates, as StoreWindowLayout takes it
    const QScreen *scr = screen() ? screen() : QApplication::primaryScreen();
    // Falls back to 1920×1080 when no screen is known.
    const QSize size = scr ? scr->geometry().size() : QSize(1920, 1080);
    // The stored top is the client area's: a window manager puts its title bar above it, which
    // must not end up above the screen (the defaults and old files say 0 here).
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    RestoreWindowLayout(*this, CheckedMainLayout(stored, size.width(), size.height(), titleBar));
}

void MainWindow::storeGeometry(TClientPos &into)
{
    StoreWindowLayout(*this, into);
}

void MainWindow::openSysMessages()
{
    sysMeld_->OpenWindow();
}

void MainWindow::closeSysMessages()
{
    // A visible window runs its close handling; otherwise it is only kept hidden.
    if (sysMeld_->isVisible())
        sysMeld_->close();
    else
        sysMeld_->hide();
}

void MainWindow::quitSoon()
{
    // Queued so that it runs after the current call has returned; closes without the question,
    // then ends the event loop.
    QMetaObject::invokeMethod(this, [this] { CloseWithoutQuestion(); QApplication::quit(); }, Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // After the logic reports applied(), later shows skip the rest. Before that, each show sets
    // the Technik menu from ExpertMode and calls Shown.
    if (logic_->applied())
        return;
    if (menuTechnik_)
        menuTechnik_->menuAction()->setVisible(world_.state.ExpertMode);
    logic_->Shown();
}

void MainWindow::ToggleSysMessages()
{
    // Visible and not minimized: closes. Minimized or hidden: opens it again.
    if (sysMeld_->isVisible() && !sysMeld_->isMinimized())
        sysMeld_->close();
    else
        openSysMessages();
    // Returns the focus to the main window.
    activateWindow();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so the close question still applies.
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter move the focus on, as Tab does.
        focusNextChild();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::CloseWithoutQuestion()
{
    // Stays false afterwards: any later close also skips the question and reports a save failure
    // on standard error.
    askOnClose_ = false;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The logic may refuse; the event is then ignored and the window stays open.
    if (!logic_->CloseQuery(askOnClose_)) {
        event->ignore();
        return;
    }
    // Shutdown runs only after the close was agreed, and before the save result is checked.
    logic_->Shutdown();
    if (!logic_->SaveFailure().isEmpty()) {
        // The program ends now: the operator is told at once, a program ended from outside
        // (signal) tells its standard error.
        if (askOnClose_)
            dialogs_->showMessage(this, logic_->SaveFailure());
        else
            std::fprintf(stderr, "kt350: %s\n", qPrintable(logic_->SaveFailure()));
    }
    event->accept();
}

} // namespace kt350
