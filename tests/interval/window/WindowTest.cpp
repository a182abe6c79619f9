// The interval window in the whole program, against the simulated instrument in real time.
#include "app/MainWindowFixture.h"
#include "app/interval/IntervalWindow.h"
#include "interval/IntervalTimes.h"
#include "../IntervalWorld.h"
#include "widgets/TLedCheck.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include <cmath>

namespace kt350::testing {
namespace {

class IntervalWindowTest : public MainWindowFixture {};

// The seconds fields take digits only, are checked when left (the focus stays on a refused
// value) and Enter moves on to the next control as Tab does.
TEST_F(IntervalWindowTest, SecondsFieldsFilterKeysCheckTheRangeWhenLeftAndEnterMovesOn)
{
    start(quickInstrument());
    window->OpenClient(WinInterval);
    auto *view = window->findChild<IntervalWindow *>();
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *delay = view->findChild<QLineEdit *>(QStringLiteral("eDataDelay"));
    auto *status = view->findChild<QLabel *>(QStringLiteral("stb1"));
    ASSERT_NE(delay, nullptr);
    delay->setFocus();
    ASSERT_TRUE(waitFor([&] { return delay->hasFocus(); }));

    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("1a"));
    EXPECT_EQ(delay->text(), QStringLiteral("1"));
    EXPECT_EQ(status->text(), QStringLiteral("Nur Zeichen \"0123456789-\" möglich!"));
    QTest::keyClicks(delay, QStringLiteral("2345"));
    EXPECT_TRUE(status->text().isEmpty()); // a taken key clears the line
    EXPECT_EQ(delay->text(), QStringLiteral("12345")); // the field takes five characters

    QTest::keyClick(delay, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(status->text(), QStringLiteral("Wert muss kleiner oder gleich 9999 sein"));
    EXPECT_EQ(QApplication::focusWidget(), delay);
    EXPECT_NE(state().ProgPara.PiDataDelay, 12345);

    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("7"));
    QTest::keyClick(delay, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), delay);
    EXPECT_EQ(state().ProgPara.PiDataDelay, 7);
    EXPECT_EQ(delay->text(), QStringLiteral("  7"));
}

// The interval's time fields take a time typed as it is shown: ":" moves on to the next field
// and a field left out after it is zero ("1:30" is one and a half hours), a digit run fills
// hours, minutes and seconds in turn, never hours alone; a digit without ":" changes its field.
TEST_F(IntervalWindowTest, TimeFieldsTakeTimesTypedAsShown)
{
    start(quickInstrument());
    window->OpenClient(WinInterval);
    auto *view = window->findChild<IntervalWindow *>();
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char *typed;
        QTime time;
    } cases[] = {{"00:00:15", QTime(0, 0, 15)}, {"0:0:15", QTime(0, 0, 15)}, {"1:30", QTime(1, 30, 0)},
                 {"000015", QTime(0, 0, 15)}, {"12:5", QTime(12, 5, 0)}, {"7", QTime(7, 5, 5)}};
    for (const char *name : {"dtMeasureInterval", "dtStartTime"}) {
        auto *edit = view->findChild<QTimeEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            edit->setFocus();
            ASSERT_TRUE(waitFor([&] { return edit->hasFocus(); }));
            edit->setTime(QTime(5, 5, 5));
            edit->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(edit->time(), c.time) << edit->time().toString().toStdString();
        }
    }
}

TEST_F(IntervalWindowTest, RunAgainstTheSimulatedInstrument)
{
    start(quickInstrument(), QStringLiteral("AskTime=1\r\nTimeCycle=0.5\r\n"));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().StateIndex == 2; }));
    TPara &p = state().ProgPara;
    const TDateTime now = clock.now();
    p.PMPath = dir.path();
    p.PiFilename = QStringLiteral("Fenster");
    p.PiStartDate = RunDateText(std::floor(now));
    p.PiStartTime = QStringLiteral("09:00:00"); // already past: the run begins at once
    p.PiStopDate = RunDateText(std::floor(now));
    p.PiStopTime = QStringLiteral("12:00:00");
    p.PiMeasureInterval = QStringLiteral("00:01:00");
    p.PiStandByInterval = QStringLiteral("00:01:00");
    p.PiDataInterval = QStringLiteral("00:00:01");
    p.PiDataDelay = 1;
    p.PiZeroAdjust = false;

    window->OpenClient(WinInterval);
    auto *view = window->findChild<IntervalWindow *>();
    ASSERT_NE(view, nullptr);
    auto *btnStart = view->findChild<QPushButton *>(QStringLiteral("btnStart"));
    auto *btnStop = view->findChild<QPushButton *>(QStringLiteral("btnStop"));
    ASSERT_TRUE(waitFor([&] { return btnStart->isEnabled() && !btnStop->isEnabled(); }));
    QTest::mouseClick(btnStart, Qt::LeftButton);
    ASSERT_TRUE(p.PiOnOff);

    // the instrument follows "SAM;4", the run measures and writes a line per reply
    ASSERT_TRUE(waitFor([&] { return test::ReadLines(p.PiMessdat).size() >= 5; }));
    const QStringList data = test::ReadLines(p.PiMessdat);
    EXPECT_EQ(data[0], QStringLiteral("Start Intervallmessung KT350, Seriennr. %1").arg(state().DevSerialNo));
    EXPECT_EQ(data[1], QStringLiteral("Datum;Zeit;Negative Ionen;Positive Ionen;Temperatur;Feuchte;Luftdruck"));
    const QRegularExpression line(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d;\\d\\d:\\d\\d:\\d\\d;\\d{8};\\d{8};"
                                                 "-?\\d+\\.\\d;\\d+\\.\\d;\\d+\\.\\d$"));
    for (int i = 3; i < data.size(); ++i)
        EXPECT_TRUE(line.match(data[i]).hasMatch()) << data[i].toStdString();
    const auto log = test::ReadLog(p.PiLogdat);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].text, QStringLiteral("Messen"));

    // the window and the main window show the run
    auto *ledActive = view->findChild<TLedCheck *>(QStringLiteral("ledActive"));
    auto *ledMeasure = view->findChild<TLedCheck *>(QStringLiteral("ledMeasure"));
    EXPECT_TRUE(ledActive->Checked());
    EXPECT_TRUE(ledActive->LedBlink());
    EXPECT_EQ(ledActive->LedCol(), colors::Lime);
    EXPECT_TRUE(ledMeasure->Checked());
    EXPECT_FALSE(btnStart->isEnabled());
    EXPECT_TRUE(window->intervalLedAction().isVisible());
    EXPECT_TRUE(window->intervalLed().LedBlink());
    EXPECT_EQ(view->findChild<QLineEdit *>(QStringLiteral("eStartZeroAdjust"))->text(), QString());
    EXPECT_FALSE(view->findChild<QLineEdit *>(QStringLiteral("eNextData"))->text().isEmpty());

    // F8 ends the run
    btnStop->setFocus();
    QTest::keyClick(btnStop, Qt::Key_F8);
    EXPECT_FALSE(p.PiOnOff);
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("stb1"))->text(), QStringLiteral("Ende durch Bediener"));
    EXPECT_EQ(test::ReadLog(p.PiLogdat).back().text, QStringLiteral("Ende durch Bediener"));
    ASSERT_TRUE(waitFor([&] { return state().StateIndex == 2 && !window->intervalLedAction().isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return btnStart->isEnabled(); }));
}

} // namespace
} // namespace kt350::testing
