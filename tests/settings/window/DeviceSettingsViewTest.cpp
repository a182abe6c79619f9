// The device settings window's widgets wired to its logic, without the main window.

#include "app/settings/DeviceSettingsWindow.h"
#include "core/Clock.h"
#include "support/FakeSerialPort.h"
#include "widgets/WidgetTimer.h"
#include "world/ProgramWorld.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// Builds a real DeviceSettingsWindow over a ProgramWorld with a fake port and a manual clock. It
// shows the window, activates it and calls Shown(), then opens page 2, the page whose fields the
// test below edits.
struct ViewFixture : ::testing::Test {
    FakeSerialPort port;
    ManualClock clock{EncodeDateTime(2026, 12, 12, 10, 0, 0)};
    ProgramWorld world{port, clock};
    WidgetTimer timer;
    std::unique_ptr<DeviceSettingsWindow> view;

    ViewFixture()
    {
        world.state.DeviceType = DeviceKT350V2;
        world.state.ProgPara.PPromptly = true;
        world.state.WindowOpen[WinDeviceSettings] = true;
        view = std::make_unique<DeviceSettingsWindow>(ChildContext{world, &timer});
        view->show();
        view->activateWindow();
        // The focus checks below need the window to be active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->logic().Shown();
        view->pages()->setCurrentIndex(2);
    }
    QLineEdit *edit(Dc d) const { return static_cast<QLineEdit *>(view->widget(d)); }
    QStringList orders() const
    {
        QStringList out;
        // section(';', 0, -2) drops the field after the last ';', keeping only the command and its
        // arguments.
        for (const TOrder &o : world.state.OrderQueue)
            out << QString::fromLatin1(o.TXData).section(QLatin1Char(';'), 0, -2);
        return out;
    }
};

TEST_F(ViewFixture, TypingIntoALimitFiltersKeysMovesOnWithEnterAndWritesTheCoupledLimit)
{
    QLineEdit *amps = edit(Dc::eAnaStromMax);
    amps->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(amps->hasFocus());
    // The 'x' is rejected, leaving "7" and a status message that lists the allowed characters.
    QTest::keyClicks(amps, QStringLiteral("7x"));
    EXPECT_EQ(amps->text(), QStringLiteral("7"));
    EXPECT_EQ(view->statusLine()->text(), QStringLiteral("Nur Zeichen \"0123456789.,\" möglich!"));
    // The comma is entered as '.', as the expected "7.0" shows.
    QTest::keyClick(amps, Qt::Key_Comma);
    QTest::keyClick(amps, Qt::Key_0);
    EXPECT_EQ(amps->text(), QStringLiteral("7.0"));

    // Enter moves on like Tab; leaving checks the field, couples the volts and writes at once.
    QTest::keyClick(amps, Qt::Key_Return);
    EXPECT_FALSE(amps->hasFocus());
    EXPECT_EQ(edit(Dc::eAnaSpannungMax)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(orders(), QStringList{QStringLiteral("SSA;1;1400")});
    EXPECT_EQ(amps->palette().color(QPalette::Base), QApplication::palette(amps).color(QPalette::Base));

    // A limit out of range keeps the focus and sends nothing.
    QLineEdit *ions = edit(Dc::eIonenMax);
    ions->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(ions, QStringLiteral("0"));
    // Tab cannot move on here, because 0 fails the range check.
    QTest::keyClick(ions, Qt::Key_Tab);
    EXPECT_TRUE(ions->hasFocus());
    EXPECT_EQ(view->statusLine()->text(), QStringLiteral("Wert muss größer oder gleich 1 sein"));
    // The only queued command is still the earlier SSA one.
    EXPECT_EQ(orders().size(), 1);
}

} // namespace
