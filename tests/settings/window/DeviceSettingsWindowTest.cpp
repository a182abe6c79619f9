// The device settings window in the whole program against the simulated instrument.

#include "app/MainWindowFixture.h"

#include "app/settings/DeviceSettingsWindow.h"
#include "core/Control.h"
#include "settings/DeviceSettingsTables.h"
#include "widgets/TTextSpin.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

using namespace kt350;
using namespace kt350::testing;

namespace {

// Runs the whole main window against a simulated instrument and opens the device settings window
// through its toolbar action.
class DeviceSettingsWindowTest : public MainWindowFixture {
protected:
    DeviceSettingsWindow *open()
    {
        window->action(QStringLiteral("tbEinstellung"))->trigger();
        // Returns the first MDI sub-window that holds a DeviceSettingsWindow, or nullptr if the
        // action opened none.
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *view = qobject_cast<DeviceSettingsWindow *>(sub->widget()))
                return view;
        return nullptr;
    }
    // A binding whose background is not silver counts as not yet read. With no bindings at all,
    // the result is true.
    static bool allRead(DeviceSettingsWindow &view)
    {
        for (const TVComp &row : view.settingsLogic().engine().bindings())
            if (row.CVC->textBackground() != colors::Silver)
                return false;
        return true;
    }
    // The commands the window queued from `from` on.
    QStringList windowOrders(size_t from)
    {
        QStringList out;
        const auto &queue = state().OrderQueue;
        for (size_t i = from; i < queue.size(); ++i)
            if (queue[i].Sender == WinDeviceSettings)
                out << QString::fromLatin1(queue[i].TXData).section(QLatin1Char(';'), 0, -2);
        return out;
    }
};

TEST_F(DeviceSettingsWindowTest, OpensOnlineReadsEverythingWritesAUserChangeAndListsTheSystemInformation)
{
    start(quickInstrument(sim::DeviceKind::KT350V2), QStringLiteral("Promptly=1\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1; }));
    DeviceSettingsWindow *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(state().WindowOpen[WinDeviceSettings]);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("KT350-Einstellungen"));

    // Opening online reads every value: all bound controls turn silver.
    ASSERT_TRUE(waitFor([&] { return allRead(*view); }));
    ASSERT_TRUE(waitFor([&] { return view->statusLine()->text() == QStringLiteral("Konfiguration von KT350 wurde ausgelesen"); }));
    const auto &store = instrument->model().settings();
    auto &spin = *static_cast<TTextSpin *>(view->widget(Dc::tsDisplay));
    // The spin position must match the value the simulated instrument holds for TSB.
    EXPECT_EQ(QString::number(spin.Position()), store.value(QStringLiteral("TSB"), 0));
    // The duration control shows no seconds, so ":00" is appended before comparing with the stored
    // TSM value.
    EXPECT_EQ(view->settingsLogic().engine().bindings()[einstell::BindDuration].CVC->stringValue() + QStringLiteral(":00"),
              store.value(QStringLiteral("TSM"), 0));

    // The user spins the brightness: exactly its set row goes out, and the reply marks it read.
    const size_t before = state().OrderQueue.size();
    // The brightness wraps, so 4 goes to 5 while 10 goes to 0.
    const int expected = spin.Position() < 10 ? spin.Position() + 1 : 0;
    QTest::mousePress(&spin, Qt::LeftButton, {}, spin.upButtonRect().center());
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, spin.upButtonRect().center());
    EXPECT_EQ(windowOrders(before), QStringList{QStringLiteral("SSB;%1").arg(expected)});
    // Right after sending, the control is not silver; it only turns silver once the reply arrives.
    EXPECT_EQ(spin.ColTxtBack(), colors::Window);
    ASSERT_TRUE(waitFor([&] { return spin.ColTxtBack() == colors::Silver; }));
    EXPECT_EQ(store.value(QStringLiteral("TSB"), 0), QString::number(expected));

    // Writing all: every set telegram is answered with its reply, and the values stay as read.
    view->widget(Dc::btnUpload)->setFocus();
    static_cast<QAbstractButton *>(view->widget(Dc::btnUpload))->click();
    ASSERT_TRUE(waitFor([&] { return view->statusLine()->text() == QStringLiteral("Konfiguration wurde in KT350 geschrieben"); }));
    ASSERT_TRUE(waitFor([&] { return allRead(*view); }));
    // Writing all must log no red error line.
    for (const SysMessageLine &line : world->messages.lines())
        EXPECT_NE(line.colour, colors::Red) << line.text.toStdString();

    // The system information fills, one line per row of the table for this device type.
    view->pages()->setCurrentIndex(3);
    view->settingsLogic().RequestSysInfo();
    const int rows = static_cast<int>(view->settingsLogic().engine().sysInfoRows().size());
    // The list counts as complete once it holds one item per row of sysInfoRows.
    ASSERT_TRUE(waitFor([&] { return view->sysInfoList()->topLevelItemCount() == rows; }));
    QTreeWidgetItem *first = view->sysInfoList()->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Seriennummer"));
    EXPECT_EQ(first->text(1), state().DevSerialNo);
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem *item = view->sysInfoList()->topLevelItem(i);
        EXPECT_FALSE(item->text(1).isEmpty()) << item->text(0).toStdString();
        EXPECT_NE(item->text(1), QStringLiteral("?")) << item->text(0).toStdString();
    }

    // Closing stores the page.
    window->mdiArea().subWindowList().value(0)->close();
    EXPECT_FALSE(state().WindowOpen[WinDeviceSettings]);
    EXPECT_EQ(state().ProgPara.Client[WinDeviceSettings].Tag1, 3);
}

TEST_F(DeviceSettingsWindowTest, FirstGenerationReadsItsOwnRowsAndListsItsSystemInformation)
{
    // A first-generation instrument, with Promptly=0 in the start text.
    start(quickInstrument(sim::DeviceKind::KT350), QStringLiteral("Promptly=0\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 0; }));
    DeviceSettingsWindow *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->statusLine()->text() == QStringLiteral("Konfiguration von KT350 wurde ausgelesen"); }));
    // Temperature unit and switch-off are second-generation settings: neither read nor shown.
    for (const TVComp &row : view->settingsLogic().engine().bindings()) {
        const bool secondOnly = row.CVC->name() == QStringLiteral("tsKTTempUnit") || row.CVC->name() == QStringLiteral("cbAutoOff");
        // Rows that only the second generation has keep BtnFace, because they are never read;
        // every other row must turn silver.
        EXPECT_EQ(row.CVC->textBackground(), secondOnly ? colors::BtnFace : colors::Silver) << row.CVC->name().toStdString();
    }
    EXPECT_TRUE(view->widget(Dc::cbAutoOff)->isHidden());
    EXPECT_FALSE(view->widget(Dc::cbZeroAtStart)->isHidden());
    EXPECT_EQ(view->pages()->currentIndex(), 0); // no page stored yet
    EXPECT_TRUE(view->statusLine()->text().size() > 0);

    view->settingsLogic().RequestSysInfo();
    const int rows = static_cast<int>(view->settingsLogic().engine().sysInfoRows().size());
    ASSERT_TRUE(waitFor([&] { return view->sysInfoList()->topLevelItemCount() == rows; }));
    // Every system-information row must be filled for this device type too.
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem *item = view->sysInfoList()->topLevelItem(i);
        EXPECT_FALSE(item->text(1).isEmpty()) << item->text(0).toStdString();
    }
}

} // namespace
