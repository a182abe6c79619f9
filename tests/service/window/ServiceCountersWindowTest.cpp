// The service counters window in the whole program, in expert mode, against the simulated
// instrument.

#include "app/MainWindowFixture.h"

#include "app/service/ServiceCountersWindow.h"
#include "core/Control.h"
#include "core/Utf8Text.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTabWidget>

using namespace kt350;
using namespace kt350::testing;

namespace {

// Each test sets view from open() before using the helpers below, because they all reach the
// controls through it.
class ServiceCountersWindowTest : public MainWindowFixture {
protected:
    // The program started with the expert switch, online with the instrument.
    void startExpert(const sim::SimOptions &options)
    {
        // The settings are written before the world and the window exist, since the window is
        // pointed at the same ini path by its "-c" argument.
        writeSettings(QString());
        createWorld(options);
        window = std::make_unique<MainWindow>(*world, windowOptions({QStringLiteral("-c"), iniPath(), QStringLiteral("Technik")}));
        window->show();
    }
    // Returns nullptr when the menu entry is missing or hidden, so a test sees a failed ASSERT
    // rather than a crash; otherwise it triggers the entry and picks the first MDI subwindow whose
    // widget is the counters window.
    ServiceCountersWindow *open()
    {
        QAction *entry = window->action(QStringLiteral("mnuZaehler"));
        if (!entry || !entry->isVisible())
            return nullptr;
        entry->trigger();
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *view = qobject_cast<ServiceCountersWindow *>(sub->widget()))
                return view;
        return nullptr;
    }
    // The static casts assume the control behind which is a line edit or a button; nothing checks
    // this.
    QLineEdit *edit(CounterControl which) { return static_cast<QLineEdit *>(view->widget(which)); }
    void click(CounterControl which) { static_cast<QAbstractButton *>(view->widget(which))->click(); }
    void type(CounterControl which, const char *text)
    {
        edit(which)->setFocus();
        // Selecting everything first makes the typed text replace the field's value instead of
        // being appended to it.
        edit(which)->selectAll();
        QTest::keyClicks(edit(which), Utf8Text(text));
    }
    TColor controlColour(CounterControl which)
    {
        return view->controlOf(which).color();
    }
    // True only if every listed field shows MoneyGreen, the colour a value takes once the
    // instrument's reply has filled it; an empty list gives true.
    bool green(std::initializer_list<CounterControl> fields)
    {
        for (CounterControl field : fields)
            if (controlColour(field) != colors::MoneyGreen)
                return false;
        return true;
    }

    ServiceCountersWindow *view = nullptr;
};

// All eighteen counter fields, including the later-calibration, barometer, analog-output and
// calibration fields that a first-generation instrument leaves disabled or unread, so this list is
// waited on only for the second-generation instrument.
const std::initializer_list<CounterControl> kAllCounterFields = {
    CounterControl::eSerNr,      CounterControl::eBSZ,           CounterControl::eFahrten,    CounterControl::ePreAmpNr,   CounterControl::eCountAuf,  CounterControl::eCountZu,
    CounterControl::eFan,        CounterControl::eBatt,          CounterControl::eMac,        CounterControl::eCalibDate,  CounterControl::eLastCalibDate, CounterControl::eBarometer,
    CounterControl::eAnaOutNeg,  CounterControl::eAnaOutPos,     CounterControl::eCalNegLow,  CounterControl::eCalNegHigh, CounterControl::eCalPosLow, CounterControl::eCalPosHigh};

TEST_F(ServiceCountersWindowTest, ReadsSetsAndReachesTheMemoryOfASecondGenerationInstrument)
{
    startExpert(quickInstrument(sim::DeviceKind::KT350V2));
    // The window is opened only after the instrument is online with type and firmware known, so
    // that opening it starts reading.
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1 && state().FirmwareNumber > 0; }));
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(state().WindowOpen[WinServiceCounters]);
    EXPECT_EQ(view->windowTitle(), Utf8Text("KT350 Serien-Nr. und Zählerstände"));

    // Opening online reads every value.
    ASSERT_TRUE(waitFor([&] { return green(kAllCounterFields); }));
    EXPECT_EQ(edit(CounterControl::eSerNr)->text(), state().DevSerialNo);
    EXPECT_EQ(edit(CounterControl::ePreAmpNr)->text(), QString::number(instrument->model().identity().preAmpNumber));
    // Tab 1 is the memory monitor page, shown for this instrument.
    EXPECT_TRUE(view->pages()->isTabVisible(1));
    EXPECT_TRUE(edit(CounterControl::eBarometer)->isEnabled());

    // A pre-amplifier number of 0 is refused; a valid one goes out and comes back.
    type(CounterControl::ePreAmpNr, "0");
    // Typing replaces the green read colour with the plain Window colour, marking the value as
    // changed but not yet sent.
    EXPECT_EQ(controlColour(CounterControl::ePreAmpNr), colors::Window);
    click(CounterControl::btnSetPreAmpNr);
    EXPECT_EQ(view->statusLine()->text().trimmed(), Utf8Text("Nummer ungültig!"));
    EXPECT_TRUE(edit(CounterControl::ePreAmpNr)->hasFocus());
    // After the refusal the focus stays in the field; Return is what clears the status line and
    // moves focus away.
    QTest::keyClick(edit(CounterControl::ePreAmpNr), Qt::Key_Return); // Enter clears the status line and moves on
    EXPECT_TRUE(view->statusLine()->text().trimmed().isEmpty());
    EXPECT_FALSE(edit(CounterControl::ePreAmpNr)->hasFocus());
    type(CounterControl::ePreAmpNr, "815");
    click(CounterControl::btnSetPreAmpNr);
    // SkyBlue straight after the click shows the value has gone out; it turns MoneyGreen only once
    // the reply comes back, and then the simulated instrument holds 815.
    EXPECT_EQ(controlColour(CounterControl::ePreAmpNr), colors::SkyBlue);
    ASSERT_TRUE(waitFor([&] { return green({CounterControl::ePreAmpNr}); }));
    EXPECT_EQ(instrument->model().identity().preAmpNumber, 815);

    // New adjustment counters and a calibration value: the instrument's replies show them.
    type(CounterControl::eFan, "7");
    type(CounterControl::eAnaOutPos, "9");
    type(CounterControl::eCalPosLow, "63");
    // One click sends the changed counters and the calibration value together; the empty status
    // line shows nothing was refused.
    click(CounterControl::btnSetCalCounter);
    EXPECT_TRUE(view->statusLine()->text().trimmed().isEmpty());
    ASSERT_TRUE(waitFor([&] { return green({CounterControl::eFan, CounterControl::eAnaOutPos, CounterControl::eCalPosLow}); }));
    // Reading the counters again turns all eighteen fields green, so the texts checked below come
    // from the instrument, not from what was typed.
    click(CounterControl::btnReadKalCounter);
    ASSERT_TRUE(waitFor([&] { return green(kAllCounterFields); }));
    EXPECT_EQ(edit(CounterControl::eFan)->text(), Utf8Text("7"));
    EXPECT_EQ(edit(CounterControl::eAnaOutPos)->text(), Utf8Text("9"));
    EXPECT_EQ(edit(CounterControl::eCalPosLow)->text(), Utf8Text("63"));

    // The memory monitor: a cell written and read back, with its log lines.
    view->pages()->setCurrentIndex(1);
    type(CounterControl::eEAdr, "9");
    type(CounterControl::eEWrite, "39");
    click(CounterControl::btnEWrite);
    // The write's reply is shown in the read field, so its turning green marks the write as done.
    ASSERT_TRUE(waitFor([&] { return controlColour(CounterControl::eERead) == colors::MoneyGreen; }));
    click(CounterControl::btnERead);
    // The log has three lines with no final line end, hence two '\n': the write, the read that
    // follows it, and the explicit read. Address 9 shows as 9 - 0x0009 and value 39 as 39 - 0x27.
    ASSERT_TRUE(waitFor([&] { return view->log()->toPlainText().count(QLatin1Char('\n')) == 2; }));
    EXPECT_EQ(edit(CounterControl::eERead)->text(), Utf8Text("39 - 0x27"));
    EXPECT_EQ(view->log()->toPlainText(), Utf8Text("EEPROM write     9 - 0x0009:   39 - 0x27\n"
                                                   "EEPROM READ      9 - 0x0009:   39 - 0x27\n"
                                                   "EEPROM READ      9 - 0x0009:   39 - 0x27"));
    EXPECT_EQ(view->log()->document()->availableUndoSteps(), 0) << "a log keeps no undo history";
    // With KT350_SCREENSHOTS=<folder> the page with its log is saved there, to look at it.
    if (const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS"); !folder.isEmpty())
        view->grab().save(folder + QStringLiteral("/service-counters-memory.png"));
    // A double click on the log's heading empties the log.
    QTest::mouseDClick(view->logHeading(), Qt::LeftButton);
    EXPECT_TRUE(view->log()->toPlainText().isEmpty());

    // An address the instrument does not have: the read field turns red.
    type(CounterControl::eRAdr, "99999999");
    click(CounterControl::btnRRead);
    ASSERT_TRUE(waitFor([&] { return controlColour(CounterControl::eRRead) == colors::Red; }));

    // Closing the subwindow clears the window's open flag in the shared state.
    window->mdiArea().subWindowList().value(0)->close();
    EXPECT_FALSE(state().WindowOpen[WinServiceCounters]);
}

TEST_F(ServiceCountersWindowTest, FirmwareBefore103ShowsNoMemoryPageAndAFirstGenerationNoSecondGenerationFields)
{
    sim::SimOptions options = quickInstrument(sim::DeviceKind::KT350);
    // Firmware 1.0.2 reaches the state as FirmwareNumber 102, which the wait below checks.
    options.firmware = QStringLiteral("1.0.2");
    startExpert(options);
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().FirmwareNumber == 102; }));
    view = open();
    ASSERT_NE(view, nullptr);
    // Only the fields a first-generation instrument has are awaited; the others never turn green.
    ASSERT_TRUE(waitFor([&] { return green({CounterControl::eSerNr, CounterControl::eBSZ, CounterControl::eFahrten, CounterControl::eCountAuf, CounterControl::eCalibDate}); }));
    EXPECT_FALSE(view->pages()->isTabVisible(1));
    for (CounterControl field : {CounterControl::eLastCalibDate, CounterControl::eBarometer, CounterControl::eAnaOutNeg, CounterControl::eAnaOutPos})
        EXPECT_FALSE(edit(field)->isEnabled());
    // The calibration values are never read here, so they keep the Window colour.
    for (CounterControl field : {CounterControl::eCalNegLow, CounterControl::eCalPosHigh})
        EXPECT_EQ(controlColour(field), colors::Window);

    // "Zählerstände setzen" sends the six counters only, and no calibration value.
    const size_t before = state().OrderQueue.size();
    click(CounterControl::btnSetCalCounter);
    QStringList sent;
    for (size_t i = before; i < state().OrderQueue.size(); ++i)
        if (state().OrderQueue[i].Sender == WinServiceCounters)
            sent << QString::fromLatin1(state().OrderQueue[i].TXData).section(QLatin1Char(';'), 0, -2);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(QLatin1String("SHA;"))) << sent.first().toStdString();
    EXPECT_EQ(sent.first().count(QLatin1Char(';')), 6);
    // The reply to the set order turns the sent counters green again.
    ASSERT_TRUE(waitFor([&] { return green({CounterControl::eCountAuf, CounterControl::eCalibDate}); }));
}

} // namespace
