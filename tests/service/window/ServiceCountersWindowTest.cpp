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
#include <QTabWidget>

using namespace kt350;
using namespace kt350::testing;

namespace {

class ServiceCountersWindowTest : public MainWindowFixture {
protected:
    // The program started with the expert switch, online with the instrument.
    void startExpert(const sim::SimOptions &options)
    {
        writeSettings(QString());
        createWorld(options);
        window = std::make_unique<MainWindow>(*world, windowOptions({QStringLiteral("-c"), iniPath(), QStringLiteral("Technik")}));
        window->show();
    }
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
    QLineEdit *edit(Svc which) { return static_cast<QLineEdit *>(view->widget(which)); }
    void click(Svc which) { static_cast<QAbstractButton *>(view->widget(which))->click(); }
    void type(Svc which, const char *text)
    {
        edit(which)->setFocus();
        edit(which)->selectAll();
        QTest::keyClicks(edit(which), Utf8Text(text));
    }
    TColor controlColour(Svc which)
    {
        return view->controlOf(which).color();
    }
    bool green(std::initializer_list<Svc> fields)
    {
        for (Svc field : fields)
            if (controlColour(field) != colors::MoneyGreen)
                return false;
        return true;
    }

    ServiceCountersWindow *view = nullptr;
};

const std::initializer_list<Svc> kAllCounterFields = {
    Svc::eSerNr,      Svc::eBSZ,           Svc::eFahrten,    Svc::ePreAmpNr,   Svc::eCountAuf,  Svc::eCountZu,
    Svc::eFan,        Svc::eBatt,          Svc::eMac,        Svc::eCalibDate,  Svc::eLastCalibDate, Svc::eBarometer,
    Svc::eAnaOutNeg,  Svc::eAnaOutPos,     Svc::eCalNegLow,  Svc::eCalNegHigh, Svc::eCalPosLow, Svc::eCalPosHigh};

TEST_F(ServiceCountersWindowTest, ReadsSetsAndReachesTheMemoryOfASecondGenerationInstrument)
{
    startExpert(quickInstrument(sim::DeviceKind::KT350V2));
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1 && state().FirmwareNumber > 0; }));
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(state().WindowOpen[WinServiceCounters]);
    EXPECT_EQ(view->windowTitle(), Utf8Text("KT350 Serien-Nr. und Zählerstände"));

    // Opening online reads every value.
    ASSERT_TRUE(waitFor([&] { return green(kAllCounterFields); }));
    EXPECT_EQ(edit(Svc::eSerNr)->text(), state().DevSerialNo);
    EXPECT_EQ(edit(Svc::ePreAmpNr)->text(), QString::number(instrument->model().identity().preAmpNumber));
    EXPECT_TRUE(view->pages()->isTabVisible(1));
    EXPECT_TRUE(edit(Svc::eBarometer)->isEnabled());

    // A pre-amplifier number of 0 is refused; a valid one goes out and comes back.
    type(Svc::ePreAmpNr, "0");
    EXPECT_EQ(controlColour(Svc::ePreAmpNr), colors::Window);
    click(Svc::btnSetPreAmpNr);
    EXPECT_EQ(view->statusLine()->text().trimmed(), Utf8Text("Nummer ungültig!"));
    EXPECT_TRUE(edit(Svc::ePreAmpNr)->hasFocus());
    QTest::keyClick(edit(Svc::ePreAmpNr), Qt::Key_Return); // Enter clears the status line and moves on
    EXPECT_TRUE(view->statusLine()->text().trimmed().isEmpty());
    EXPECT_FALSE(edit(Svc::ePreAmpNr)->hasFocus());
    type(Svc::ePreAmpNr, "815");
    click(Svc::btnSetPreAmpNr);
    EXPECT_EQ(controlColour(Svc::ePreAmpNr), colors::SkyBlue);
    ASSERT_TRUE(waitFor([&] { return green({Svc::ePreAmpNr}); }));
    EXPECT_EQ(instrument->model().identity().preAmpNumber, 815);

    // New adjustment counters and a calibration value: the instrument's replies show them.
    type(Svc::eFan, "7");
    type(Svc::eAnaOutPos, "9");
    type(Svc::eCalPosLow, "63");
    click(Svc::btnSetCalCounter);
    EXPECT_TRUE(view->statusLine()->text().trimmed().isEmpty());
    ASSERT_TRUE(waitFor([&] { return green({Svc::eFan, Svc::eAnaOutPos, Svc::eCalPosLow}); }));
    click(Svc::btnReadKalCounter);
    ASSERT_TRUE(waitFor([&] { return green(kAllCounterFields); }));
    EXPECT_EQ(edit(Svc::eFan)->text(), Utf8Text("7"));
    EXPECT_EQ(edit(Svc::eAnaOutPos)->text(), Utf8Text("9"));
    EXPECT_EQ(edit(Svc::eCalPosLow)->text(), Utf8Text("63"));

    // The memory monitor: a cell written and read back, with its log lines.
    view->pages()->setCurrentIndex(1);
    type(Svc::eEAdr, "9");
    type(Svc::eEWrite, "39");
    click(Svc::btnEWrite);
    ASSERT_TRUE(waitFor([&] { return controlColour(Svc::eERead) == colors::MoneyGreen; }));
    click(Svc::btnERead);
    ASSERT_TRUE(waitFor([&] { return view->log()->toPlainText().count(QLatin1Char('\n')) == 2; }));
    EXPECT_EQ(edit(Svc::eERead)->text(), Utf8Text("39 - 0x27"));
    EXPECT_EQ(view->log()->toPlainText(), Utf8Text("EEPROM write     9 - 0x0009:   39 - 0x27\n"
                                                   "EEPROM READ      9 - 0x0009:   39 - 0x27\n"
                                                   "EEPROM READ      9 - 0x0009:   39 - 0x27"));
    // With KT350_SCREENSHOTS=<folder> the page with its log is saved there, to look at it.
    if (const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS"); !folder.isEmpty())
        view->grab().save(folder + QStringLiteral("/service-counters-memory.png"));
    QTest::mouseDClick(view->logHeading(), Qt::LeftButton);
    EXPECT_TRUE(view->log()->toPlainText().isEmpty());

    // An address the instrument does not have: the read field turns red.
    type(Svc::eRAdr, "99999999");
    click(Svc::btnRRead);
    ASSERT_TRUE(waitFor([&] { return controlColour(Svc::eRRead) == colors::Red; }));

    window->mdiArea().subWindowList().value(0)->close();
    EXPECT_FALSE(state().WindowOpen[WinServiceCounters]);
}

TEST_F(ServiceCountersWindowTest, FirmwareBefore103ShowsNoMemoryPageAndAFirstGenerationNoSecondGenerationFields)
{
    sim::SimOptions options = quickInstrument(sim::DeviceKind::KT350);
    options.firmware = QStringLiteral("1.0.2");
    startExpert(options);
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().FirmwareNumber == 102; }));
    view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return green({Svc::eSerNr, Svc::eBSZ, Svc::eFahrten, Svc::eCountAuf, Svc::eCalibDate}); }));
    EXPECT_FALSE(view->pages()->isTabVisible(1));
    for (Svc field : {Svc::eLastCalibDate, Svc::eBarometer, Svc::eAnaOutNeg, Svc::eAnaOutPos})
        EXPECT_FALSE(edit(field)->isEnabled());
    for (Svc field : {Svc::eCalNegLow, Svc::eCalPosHigh})
        EXPECT_EQ(controlColour(field), colors::Window);

    // "Zählerstände setzen" sends the six counters only, and no calibration value.
    const size_t before = state().OrderQueue.size();
    click(Svc::btnSetCalCounter);
    QStringList sent;
    for (size_t i = before; i < state().OrderQueue.size(); ++i)
        if (state().OrderQueue[i].Sender == WinServiceCounters)
            sent << QString::fromLatin1(state().OrderQueue[i].TXData).section(QLatin1Char(';'), 0, -2);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(QLatin1String("SHA;"))) << sent.first().toStdString();
    EXPECT_EQ(sent.first().count(QLatin1Char(';')), 6);
    ASSERT_TRUE(waitFor([&] { return green({Svc::eCountAuf, Svc::eCalibDate}); }));
}

} // namespace
