// The system configuration window in the whole program against the simulated instrument.

#include "app/MainWindowFixture.h"

#include "app/settings/SystemConfigWindow.h"
#include "core/Control.h"
#include "core/UiText.h"
#include "settings/SystemConfigTables.h"
#include "widgets/TTextSpin.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace kt350;
using namespace kt350::testing;

namespace {

// Fixture helpers that start the main window with the settings line for the window's menu entry,
// open the system configuration window through its action, and then inspect its status line, its
// bound controls, the red lines of the message log and its pages.
class SystemConfigWindowTest : public MainWindowFixture {
protected:
    // The program started with the expert switch or without it.
    void startProgram(const sim::SimOptions &options, bool expert)
    {
        // The settings file is written before the world and the window are built, because the
        // window is handed this file through the -c switch.
        writeSettings(QStringLiteral("ServiceFunc=1\r\n")); // the menu entry of the window
        createWorld(options);
        QStringList arguments{QStringLiteral("-c"), iniPath()};
        // With this switch no warning comes before the window opens; without it a question dialog
        // comes first, as the second test shows.
        if (expert)
            arguments << QStringLiteral("Technik");
        window = std::make_unique<MainWindow>(*world, windowOptions(arguments));
        window->show();
    }
    // Returns the first MDI sub-window whose widget is a SystemConfigWindow, or nullptr when none
    // is open, for example after the warning was refused.
    SystemConfigWindow *find()
    {
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *view = qobject_cast<SystemConfigWindow *>(sub->widget()))
                return view;
        return nullptr;
    }
    SystemConfigWindow *open()
    {
        // Triggering the action can open nothing, so the caller must check the result of find for
        // nullptr.
        window->action(QStringLiteral("btnSysConf"))->trigger();
        return find();
    }
    bool readDone(SystemConfigWindow &view)
    {
        // Both conditions must hold: the final status text alone does not show that the order
        // queue is already empty.
        return view.statusLine()->text() == QStringLiteral("Konfiguration von KT350 wurde ausgelesen") && state().QueueDrained();
    }
    // The control named by button must be a QAbstractButton, because the cast is not checked.
    static void click(SystemConfigWindow &view, Sc button) { static_cast<QAbstractButton *>(view.widget(button))->click(); }
    // The names of the bound controls not marked as read (silver).
    static QStringList unread(SystemConfigWindow &view)
    {
        QStringList names;
        // Rows whose CCalcType is CalcVisibleFlag are skipped. The names come out in binding
        // order, so the tests compare them with lists in that same order.
        for (const TVComp &row : view.systemLogic().engine().bindings())
            if (row.CCalcType != CalcVisibleFlag && row.CVC->textBackground() != colors::Silver)
                names << row.CVC->name();
        return names;
    }
    QStringList redMessages()
    {
        QStringList out;
        // Only red lines count. An empty result means no alarm was logged while the window was
        // read.
        for (const SysMessageLine &line : world->messages.lines())
            if (line.colour == colors::Red)
                out << line.text;
        return out;
    }
    // With KT350_SCREENSHOTS=<folder>, every page is saved there as <tag>-page<n>.png.
    void saveScreenshots(SystemConfigWindow &view, const QString &tag)
    {
        const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The grab is taken of the parent, the sub-window that holds the view, so each image shows
        // it inside its frame.
        QWidget *frame = view.parentWidget();
        for (int i = 0; i < view.pages()->count(); ++i) {
            // Hidden tabs are skipped, so the page numbers in the file names can have gaps.
            if (!view.pages()->isTabVisible(i))
                continue;
            view.pages()->setCurrentIndex(i);
            // The events are processed so that the new tab is painted before the grab.
            QCoreApplication::processEvents();
            frame->grab().save(QStringLiteral("%1/%2-page%3.png").arg(folder, tag).arg(i));
        }
    }
};

// KT350V2 at firmware 1.1.2 with five error entries in expert mode: the full read, one correction
// write, then reading, exporting and clearing the error memory.
TEST_F(SystemConfigWindowTest, ExpertReadsEverythingAndReadsExportsAndClearsTheErrorMemory)
{
    sim::SimOptions options = quickInstrument(sim::DeviceKind::KT350V2);
    options.firmware = QStringLiteral("1.1.2");
    options.errorEntries = 5;
    startProgram(options, true);
    // The firmware string "1.1.2" shows up in the state as the number 112.
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1 && state().FirmwareNumber == 112; }));
    const qsizetype shownBefore = dialogs.shown.size();
    SystemConfigWindow *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialogs.shown.size(), shownBefore) << dialogs.shown.join(QLatin1Char('|')).toStdString(); // no warning in expert mode
    EXPECT_EQ(view->windowTitle(), QStringLiteral("KT350 Systemkonfiguration"));
    EXPECT_TRUE(state().WindowOpen[WinSystemConfig]);

    ASSERT_TRUE(waitFor([&] { return readDone(*view); }));
    // Everything the instrument reports is shown as read; what is only sent stays unread.
    EXPECT_EQ(unread(*view), (QStringList{QStringLiteral("eOutNeg"), QStringLiteral("eOutPos"), QStringLiteral("eSpannNeg"),
                                          QStringLiteral("eSpannPos")}));
    EXPECT_TRUE(redMessages().isEmpty()) << redMessages().join(QLatin1Char('\n')).toStdString();
    const auto &store = instrument->model().settings();
    // The address field shows field 0 of the instrument's TSN value.
    EXPECT_EQ(static_cast<QLineEdit *>(view->widget(Sc::eKTIP))->text(), store.value(QStringLiteral("TSN"), 0));
    // The corrections: 50 + percent / 2 in the instrument.
    EXPECT_EQ(static_cast<QLineEdit *>(view->widget(Sc::eCalNegHigh))->text(),
              QString::number(store.value(QStringLiteral("TCM;0;1"), 0).toInt() * 2 - 100));
    EXPECT_FALSE(view->widget(Sc::btnSetMac)->isHidden());
    EXPECT_FALSE(view->widget(Sc::btnClearErrMem)->isHidden());
    // In expert mode on this instrument the error memory page is visible and the baud group is
    // hidden; the normal-mode test expects the opposite.
    EXPECT_TRUE(view->pages()->isTabVisible(int(ScPage::ErrorMemory)));
    EXPECT_TRUE(view->widget(Sc::gbBaud)->isHidden());

    // A correction written: the instrument keeps 50 + 20 / 2, and its reply marks the field read.
    auto *correction = static_cast<QLineEdit *>(view->widget(Sc::eCalPosLow));
    correction->setText(QStringLiteral("20"));
    click(*view, Sc::btnCalPosLow);
    // The low positive correction is stored under TCM;1;0, while the high negative one above is
    // read from TCM;0;1.
    ASSERT_TRUE(waitFor([&] { return store.value(QStringLiteral("TCM;1;0"), 0) == QStringLiteral("60"); }));
    // This waits for the write to settle, so that the error memory read below is not queued behind
    // it.
    ASSERT_TRUE(waitFor([&] { return view->systemLogic().engine().statusText().isEmpty() || state().QueueDrained(); }));

    // The error memory of five entries: entry 1 is an empty slot, entry 3 does not decode.
    view->pages()->setCurrentIndex(int(ScPage::ErrorMemory));
    click(*view, Sc::btnErrMemRead);
    QTreeWidget *list = view->errorMemoryList();
    // Five entries give three rows, because the empty slot and the entry that does not decode are
    // left out. NeedsTick turning false shows the read is finished.
    ASSERT_TRUE(waitFor([&] { return state().QueueDrained() && list->topLevelItemCount() == 3 && !view->systemLogic().NeedsTick(); }));
    // Column 0 holds the entry number, and the rows come in descending order: 4, 2, 0.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("4"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("0"));
    EXPECT_EQ(list->topLevelItem(2)->text(3), QStringLiteral("Manuelles Löschen (2050)"));
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    saveScreenshots(*view, QStringLiteral("de-kt350v2"));

    // The export is checked right after the click, so it is written to the log at once: exactly
    // seven lines, with the start marker first, entry 4 at offset 2 and the export note last.
    const size_t before = world->messages.lines().size();
    click(*view, Sc::btnErrMemExport);
    const auto &lines = world->messages.lines();
    ASSERT_EQ(lines.size(), before + 7);
    EXPECT_TRUE(lines[before].text.endsWith(QStringLiteral("----- Beginn Fehlerspeicher -----")));
    EXPECT_TRUE(lines[before + 2].text.contains(QStringLiteral(" 4; ")));
    EXPECT_TRUE(lines[before + 6].text.endsWith(QStringLiteral("Fehlerspeicher exportiert")));

    // Clearing, answered Yes: the instrument keeps only the entry of the clearing.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    click(*view, Sc::btnClearErrMem);
    // The one entry left is the one the clearing itself records, and the list in the window is
    // emptied.
    ASSERT_TRUE(waitFor([&] { return instrument->model().errorMemory().count() == 1 && list->topLevelItemCount() == 0; }));

    // Only one sub-window is open, so index 0 is the configuration window. Closing it stores the
    // current page in Tag1.
    window->mdiArea().subWindowList().value(0)->close();
    EXPECT_FALSE(state().WindowOpen[WinSystemConfig]);
    EXPECT_EQ(state().ProgPara.Client[WinSystemConfig].Tag1, int(ScPage::ErrorMemory));
}

// KT350 of the first generation at firmware 1.0.2, without the expert switch: a warning first,
// fewer values read, and a write through a button.
TEST_F(SystemConfigWindowTest, NormalModeAsksFirstAndFirstGenerationAtFirmware102)
{
    sim::SimOptions options = quickInstrument(sim::DeviceKind::KT350);
    options.firmware = QStringLiteral("1.0.2");
    startProgram(options, false);
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 0 && state().FirmwareNumber == 102; }));

    // The warning refused: no window.
    dialogs.answerYes = false;
    const qsizetype shownBefore = dialogs.shown.size();
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), shownBefore + 1) << dialogs.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.shown.back().contains(QStringLiteral("Fehlfunktionen")));
    EXPECT_FALSE(state().WindowOpen[WinSystemConfig]);

    dialogs.answerYes = true;
    SystemConfigWindow *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return readDone(*view); }));
    // The first generation has neither barometer, last service nor output adjustment, and
    // firmware 102 no corrections: none of these is asked for or marked read.
    EXPECT_EQ(unread(*view),
              (QStringList{QStringLiteral("eBarometer"), QStringLiteral("eBaroOffset"), QStringLiteral("dtpLastCalib"),
                           QStringLiteral("eLastCalibTime"), QStringLiteral("eOutNeg"), QStringLiteral("eOutPos"),
                           QStringLiteral("eSpannNeg"), QStringLiteral("eNegOffset"), QStringLiteral("eSpannPos"),
                           QStringLiteral("ePosOffset")}));
    EXPECT_TRUE(redMessages().isEmpty()) << redMessages().join(QLatin1Char('\n')).toStdString();
    // At firmware 102 the correction fields are never filled.
    EXPECT_TRUE(static_cast<QLineEdit *>(view->widget(Sc::eCalNegLow))->text().isEmpty());
    EXPECT_FALSE(view->pages()->isTabVisible(int(ScPage::ErrorMemory)));
    EXPECT_FALSE(view->widget(Sc::gbBaud)->isHidden());
    EXPECT_TRUE(view->widget(Sc::btnSetMac)->isHidden());
    EXPECT_TRUE(static_cast<QLineEdit *>(view->widget(Sc::eMac))->isReadOnly());
    EXPECT_FALSE(view->widget(Sc::btnCalNegLow)->isEnabled());
    EXPECT_FALSE(view->widget(Sc::gbDebug)->isEnabled());
    EXPECT_TRUE(view->widget(Sc::btnSetFan)->isEnabled());

    // A value written by its button: the instrument keeps it, the reply marks it read.
    auto *fan = static_cast<QLineEdit *>(view->widget(Sc::eFan));
    fan->setText(QStringLiteral("700"));
    // Binding row 8 is reset to the window colour, so that only the reply to this fan write can
    // turn it silver again.
    view->systemLogic().engine().bindings()[8].CVC->setTextBackground(colors::Window);
    click(*view, Sc::btnSetFan);
    ASSERT_TRUE(waitFor([&] { return instrument->model().settings().value(QStringLiteral("TCF"), 0) == QStringLiteral("700"); }));
    ASSERT_TRUE(waitFor([&] { return view->systemLogic().engine().bindings()[8].CVC->textBackground() == colors::Silver; }));
    saveScreenshots(*view, QStringLiteral("de-kt350"));

    // Offline every button that talks to the instrument is disabled.
    view->systemLogic().SetOnOffLine(false);
    EXPECT_FALSE(view->widget(Sc::btnSetFan)->isEnabled());
    EXPECT_FALSE(view->widget(Sc::btnDownload)->isEnabled());
}

} // namespace
