/*
 * Drives DeviceStatus inside a ProgramWorld made of a FakeSerialPort and a ManualClock. A
 * FakeStatusView records what is shown, and three hooks only count their calls. Each test calls
 * the status entry points directly: state words, the decoders for TID, TIS and TMH replies, online
 * switching, buttons, replies and Tick. It then checks the fields of ProgramState, the view's
 * recorded texts and colours, and the telegrams left in state.OrderQueue. Time passes only through
 * clock.advanceMs, so the polling in Tick is deterministic.
 */
#include "FakeStatusView.h"
#include "status/DeviceStatus.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kt350;

namespace {

// One queued order: its sender number and its telegram text without the frame.
struct Order {
    int sender;
    QString text;
};

class DeviceStatusTest : public ::testing::Test {
protected:
    // status is the last member, so world, view and the counters the hooks touch all exist when it
    // is built.
    DeviceStatusTest()
        : status(world, view, hooks())
    {
    }

    // Each hook only increments its counter, so tests see how often DeviceStatus calls it.
    DeviceStatus::Hooks hooks()
    {
        DeviceStatus::Hooks h;
        h.childrenOnOffLine = [this](bool) { ++childCalls; };
        h.reinitWindowTexts = [this] { ++reinits; };
        h.reopenWindows = [this] { ++reopens; };
        return h;
    }

    // The orders in the queue, with the telegram frame taken off again.
    std::vector<Order> orders() const
    {
        std::vector<Order> out;
        for (const TOrder &o : state.OrderQueue) {
            // ";" + five checksum digits + CR LF
            out.push_back({o.Sender, QString::fromLatin1(o.TXData).chopped(8)});
        }
        return out;
    }
    QStringList orderTexts() const
    {
        QStringList l;
        for (const auto &o : orders())
            l << o.text;
        return l;
    }
    // The last message of the log, "!" before an alarm.
    QString lastEvent() const
    {
        const SysMessageLine &line = world.messages.lines().back();
        const bool alarm = line.text.contains(QLatin1String("ALARM: "));
        // Keeps the text after the first ": " and prefixes "!" when the line holds "ALARM: "; the
        // log must not be empty, as back() is taken.
        const QString text = line.text.mid(line.text.indexOf(QLatin1String(": ")) + 2);
        return (alarm ? QStringLiteral("!") : QString()) + text;
    }
    bool onlinePanel() const { return world.panels.panel(PanelOnline).Text == QLatin1String("Online"); }

    FakeSerialPort port;
    ManualClock clock{46000.0};
    ProgramWorld world{port, clock};
    // A reference into world, valid because world is declared before it.
    ProgramState &state = world.state;
    FakeStatusView view;
    int childCalls = 0, reinits = 0, reopens = 0;
    DeviceStatus status;
};

TEST_F(DeviceStatusTest, OperatingStateWordsPickTheHighestMatchingRow)
{
    const struct {
        int word;
        int row;
        bool recording;
    } cases[] = {{4, 3, false}, {6, 3, false}, {0, 0, false}, {36, 3, true}, {4, 3, false}, {64, 0, false}, {8, 4, false}, {17, 5, false}};
    for (const auto &c : cases) {
        status.ShowOperatingState(c.word);
        EXPECT_EQ(state.StateIndex, c.row) << c.word;
        EXPECT_EQ(view.text[StatusPanel::Status], state.StateTable[c.row].text) << c.word;
        EXPECT_EQ(view.colours[StatusPanel::Status].first, state.StateTable[c.row].bcol) << c.word;
        EXPECT_EQ(state.RecordingActive, c.recording) << c.word;
        EXPECT_EQ(view.recording, c.recording) << c.word;
    }
    // 17 comes last and leaves the text of row 5.
    EXPECT_EQ(view.text[StatusPanel::Status], QStringLiteral("Systemtest"));
}

TEST_F(DeviceStatusTest, FaultWordShowsHighestBitAndRepaintsOnlyOnChange)
{
    // 0x0201 sets bits 0 and 9; the higher one decides, giving index 10 and its red panel.
    status.ShowFault(0x0201);
    EXPECT_EQ(state.FaultIndex, 10);
    EXPECT_EQ(view.text[StatusPanel::Stoerung], QStringLiteral("RTC-Initialisierungsfehler"));
    EXPECT_EQ(view.colours[StatusPanel::Stoerung], std::make_pair(colors::Red, colors::White));
    const int writes = view.textWrites[StatusPanel::Stoerung];
    // The same word again must not rewrite the panel text.
    status.ShowFault(0x0201);
    EXPECT_EQ(view.textWrites[StatusPanel::Stoerung], writes);
    status.ShowFault(0);
    EXPECT_EQ(state.FaultIndex, 0);
    EXPECT_EQ(view.text[StatusPanel::Stoerung], QString());
}

TEST_F(DeviceStatusTest, DecodesIdentityAndDeviceTypeChangeOnce)
{
    // "2.1.7" gives 217; an empty type field counts as KT350 (type 0) and calls reinitWindowTexts
    // once.
    status.DecodeTID(QStringLiteral("TID;4711;2.1.7;OS 1.0;;"));
    EXPECT_EQ(state.DevSerialNo, QStringLiteral("4711"));
    EXPECT_EQ(view.text[StatusPanel::SerNr], QStringLiteral("4711"));
    EXPECT_EQ(state.FirmwareNumber, 217);
    EXPECT_EQ(state.DeviceType, 0);
    EXPECT_EQ(view.text[StatusPanel::Geraetetyp], QStringLiteral("KT350"));
    EXPECT_EQ(reinits, 1);

    // A two-part version gives 0. The change to KT350V2 reinitialises the texts, and repeating the
    // same type does not.
    status.DecodeTID(QStringLiteral("TID;4711;2.1;OS;KT350V2;"));
    EXPECT_EQ(state.DeviceType, 1);
    EXPECT_EQ(state.FirmwareNumber, 0);
    EXPECT_EQ(view.text[StatusPanel::Geraetetyp], QStringLiteral("KT350V2"));
    EXPECT_EQ(reinits, 2);
    status.DecodeTID(QStringLiteral("TID;4711;2.1;OS;KT350V2;"));
    EXPECT_EQ(reinits, 2);
    // an unknown type text leaves the type as it is
    status.DecodeTID(QStringLiteral("TID;4711;2.1;OS;Other;"));
    EXPECT_EQ(state.DeviceType, 1);
    // "3.0.0" gives 300, and the long type name is shown shortened.
    status.DecodeTID(QStringLiteral("TID;9;3.0.0;x;KT3PreAmpTester;"));
    EXPECT_EQ(view.text[StatusPanel::Geraetetyp], QStringLiteral("KT3PAT"));
    EXPECT_EQ(state.FirmwareNumber, 300);
}

TEST_F(DeviceStatusTest, DecodesStatusBatteryAndClimateFlags)
{
    state.DeviceType = DeviceKT350;
    // Word 36 means measuring with recording, and 8192 shows the flat battery. 750 gives 750 × 16
    // / 1024 = 11.72, shown as " 11.7 V".
    status.DecodeTIS(QStringLiteral("TIS;12:34:56;36;8192;750;0;0;1;1;"));
    EXPECT_EQ(view.text[StatusPanel::Laufzeit], QStringLiteral(" 12:34:56 hh:mm:ss"));
    EXPECT_EQ(view.text[StatusPanel::Status], QStringLiteral("Messen"));
    EXPECT_TRUE(state.RecordingActive);
    EXPECT_EQ(view.text[StatusPanel::Stoerung], QStringLiteral("Akku entladen!"));
    EXPECT_EQ(view.text[StatusPanel::Akku], QStringLiteral(" 11.7 V"));
    EXPECT_TRUE(state.ClimateValid);
    EXPECT_TRUE(state.ClimateModule);
    EXPECT_TRUE(view.climate);

    // KT350V2: field 10 replaces the module flag, field 12 adds the charge
    state.DeviceType = DeviceKT350V2;
    status.DecodeTIS(QStringLiteral("TIS;1:00:00;2;0;700;0;0;1;1;0;0;57;"));
    EXPECT_FALSE(state.ClimateModule);
    EXPECT_FALSE(view.climate);
    // 700 × 16 / 1024 = 10.94 gives 10.9 V, and field 12 adds the 57 % charge.
    EXPECT_EQ(view.text[StatusPanel::Akku], QStringLiteral(" 10.9 V (57%)"));
    // missing and non-numeric fields are skipped one by one
    status.DecodeTIS(QStringLiteral("TIS;2:00:00;x;"));
    // With a non-numeric state word and the rest missing, the runtime still updates and the status
    // reads "Bereitschaft".
    EXPECT_EQ(view.text[StatusPanel::Laufzeit], QStringLiteral(" 2:00:00 hh:mm:ss"));
    EXPECT_EQ(view.text[StatusPanel::Status], QStringLiteral("Bereitschaft"));
}

TEST_F(DeviceStatusTest, GarbledHugeNumbersGiveTheirValueOrUnknownInsteadOfOverflowing)
{
    // a battery count whose 16-fold exceeds the integer range
    status.DecodeTIS(QStringLiteral("TIS;1:00:00;2;0;777777770;"));
    // 777777770 × 16 / 1024 = 12152777.66, shown rounded to one decimal.
    EXPECT_EQ(view.text[StatusPanel::Akku], QStringLiteral(" 12152777.7 V"));

    // The firmware number is major × 100 + minor × 10 + patch. 21474836 × 100 + 40 + 7 =
    // 2147483647 fits. 2147483647 × 100, or 100 + 2147483647 × 10, does not and gives 0.
    const struct {
        const char *firmware;
        int number;
    } cases[] = {
        {"21474836.4.7", 2147483647}, // the largest that fits
        {"2147483647.0.0", 0},        // does not fit: unknown
        {"0.0.2147483647", 2147483647},
        {"1.2147483647.0", 0},
    };
    for (const auto &c : cases) {
        status.DecodeTID(QStringLiteral("TID;4711;%1;OS;;").arg(QLatin1String(c.firmware)));
        EXPECT_EQ(state.FirmwareNumber, c.number) << c.firmware;
    }
}

TEST_F(DeviceStatusTest, DecodesClimateValuesWithBothSeparators)
{
    // Values come in tenths: 235 gives 23.5 and -5 gives -0.5, and decSep 1 swaps in a comma. The
    // KT350V2 form adds the pressure, 10132 giving 1013.2 mbar, and its last field 1 chooses °F.
    const struct {
        int decSep;
        int deviceType;
        const char *reply;
        const char *temp;
        const char *humi;
        const char *druck;
    } cases[] = {
        {0, 0, "TMH;235;456;", " 23.5 °C", " 45.6 %", ""},
        {0, 0, "TMH;-5;456;", " -0.5 °C", " 45.6 %", ""},
        {1, 0, "TMH;-5;456;", " -0,5 °C", " 45,6 %", ""},
        {1, 1, "TMH;701;300;0;10132;0;1;", " 70,1 °F", " 30,0 %", " 1013,2 mbar"},
        {0, 1, "TMH;212;300;0;9870;0;0;", " 21.2 °C", " 30.0 %", " 987.0 mbar"},
    };
    // Each case starts from valid climate values, a visible climate area and an empty text map.
    for (const auto &c : cases) {
        state.ProgPara.PDecSep = c.decSep;
        state.DeviceType = static_cast<DeviceTypeId>(c.deviceType);
        state.ClimateValid = true;
        view.climate = true;
        view.text.clear();
        status.DecodeTMH(QString::fromUtf8(c.reply));
        EXPECT_EQ(view.text[StatusPanel::TempValue], QString::fromUtf8(c.temp)) << c.reply;
        EXPECT_EQ(view.text[StatusPanel::HumiValue], QString::fromUtf8(c.humi)) << c.reply;
        EXPECT_EQ(view.text[StatusPanel::Druck], QString::fromUtf8(c.druck)) << c.reply;
    }
    // The last case ended in °C, so the Fahrenheit flag is off again.
    EXPECT_FALSE(state.TempFahrenheit);
    // KT350 without valid values shows blanks; hidden climate area shows nothing new
    state.DeviceType = DeviceKT350;
    state.ClimateValid = false;
    status.DecodeTMH(QStringLiteral("TMH;235;456;"));
    EXPECT_EQ(view.text[StatusPanel::TempValue], QStringLiteral(" "));
    view.climate = false;
    view.text.clear();
    state.ClimateValid = true;
    status.DecodeTMH(QStringLiteral("TMH;235;456;"));
    // With the climate area hidden nothing is written, even with valid values.
    EXPECT_TRUE(view.text.empty());
}

TEST_F(DeviceStatusTest, OnlineAndOfflineSwitchTheDisplay)
{
    // Going online queues GID then GIS, logs the connection, turns the values black and calls the
    // children hook once.
    status.SetOnlineState(true);
    EXPECT_TRUE(state.DeviceOnline);
    EXPECT_TRUE(onlinePanel());
    EXPECT_TRUE(view.buttons);
    EXPECT_EQ(orderTexts(), (QStringList{QStringLiteral("GID"), QStringLiteral("GIS")}));
    EXPECT_EQ(lastEvent(), QStringLiteral("Verbindung zu KT350 erhalten"));
    EXPECT_EQ(view.valueFont, colors::Black);
    EXPECT_EQ(childCalls, 1);

    // State that going offline must clear: climate module, recording (word 36) and a fault.
    state.ClimateModule = true;
    status.ShowOperatingState(36);
    status.ShowFault(1);
    status.SetOnlineState(false);
    EXPECT_FALSE(state.DeviceOnline);
    EXPECT_FALSE(view.buttons);
    EXPECT_EQ(state.StateIndex, 0);
    EXPECT_EQ(state.FaultIndex, 0);
    EXPECT_FALSE(state.RecordingActive);
    EXPECT_FALSE(state.ClimateModule);
    EXPECT_FALSE(view.climate);
    // Offline greys the values and logs an alarm, shown here with "!".
    EXPECT_EQ(view.valueFont, Rgb(128, 128, 128));
    EXPECT_EQ(lastEvent(), QStringLiteral("!Keine Verbindung zu KT350!"));
}

TEST_F(DeviceStatusTest, ModeRecordAndReplies)
{
    status.ModeButtonClicked(8);
    status.RecordButtonClicked();
    status.PanelDoubleClicked(StatusPanel::SerNr);
    status.PanelDoubleClicked(StatusPanel::Druck);
    // Double-clicking the serial number queues GID, and the pressure panel queues GIS.
    EXPECT_EQ(orderTexts(), (QStringList{QStringLiteral("SAM;8"), QStringLiteral("SAR;1"), QStringLiteral("GID"), QStringLiteral("GIS")}));

    status.HandleReply(10, QStringLiteral("TAR;1;"), 0);
    EXPECT_TRUE(state.RecordingActive);
    status.RecordButtonClicked();
    EXPECT_EQ(orders().back().text, QStringLiteral("SAR;0"));
    status.HandleReply(14, QStringLiteral("TAR;0;"), 0); // not a valid reply: ignored
    EXPECT_TRUE(state.RecordingActive);
    status.HandleReply(10, QStringLiteral("TAR;0;"), 0);
    EXPECT_FALSE(state.RecordingActive);
    // A TAM reply shows the mode it names; 8 is "Nullabgleich".
    status.HandleReply(10, QStringLiteral("TAM;8;"), 0);
    EXPECT_EQ(view.text[StatusPanel::Status], QStringLiteral("Nullabgleich"));
}

TEST_F(DeviceStatusTest, PollsEveryPeriodAndProbesWhileOffline)
{
    // Refresh period of 2 s, the spacing of probes and polls below.
    state.ProgPara.PRefInter = 2.0f;
    // offline: a GID probe every 2 s, whatever the queue holds, but never behind a probe that
    // has not gone out yet
    status.Tick();
    EXPECT_EQ(orderTexts(), QStringList{QStringLiteral("GID")});
    clock.advanceMs(1000);
    status.Tick();
    // 1 s after the first probe nothing is added.
    EXPECT_EQ(orders().size(), 1u);
    clock.advanceMs(1030);
    status.Tick();
    EXPECT_EQ(orders().size(), 1u) << "the first probe has not been sent yet";
    // Marks the newest order as sent once and waiting for its answer, so the next probe may follow
    // it.
    auto sendLast = [&] {
        state.OrderQueue.back().Status = OrderWaiting;
        state.OrderQueue.back().TXCount = 1;
    };
    sendLast();
    clock.advanceMs(2100);
    status.Tick();
    EXPECT_EQ(orders().size(), 2u) << "the first probe is still waiting for its answer";
    sendLast();
    clock.advanceMs(2100);
    status.Tick();
    EXPECT_EQ(orders().size(), 3u);
    // An abandoned probe does not hold the next one back either.
    state.OrderQueue.back().Status = OrderAbandoned;
    clock.advanceMs(2100);
    status.Tick();
    EXPECT_EQ(orders().size(), 4u);

    // online with cyclic reading: GID, GIS, and GMH for a climate module, only when the queue is idle
    state.OrderQueue.clear();
    // The emptied queue counts as idle, so the cyclic poll may go out.
    state.DeviceOnline = true;
    state.ProgPara.PDateCycle = true;
    state.ClimateModule = true;
    clock.advanceMs(2100);
    status.Tick();
    // GMH follows because a climate module is present.
    EXPECT_EQ(orderTexts(), (QStringList{QStringLiteral("GID"), QStringLiteral("GIS"), QStringLiteral("GMH")}));
    clock.advanceMs(2100);
    status.Tick();
    EXPECT_EQ(orders().size(), 3u) << "queue busy: no poll";
}

TEST_F(DeviceStatusTest, IntervalLedAndReopenOnFirstOnlineTick)
{
    // The interval switched on with target status 3 shows a blinking lime LED.
    state.ProgPara.PiOnOff = true;
    state.ProgPara.PiSollStatus = 3;
    status.Tick();
    EXPECT_TRUE(view.ledVisible);
    EXPECT_TRUE(view.ledBlink);
    EXPECT_EQ(view.ledColour, colors::Lime);
    const int writes = view.ledWrites;
    status.Tick();
    EXPECT_EQ(view.ledWrites, writes) << "LED properties are written only when they change";

    // The reopen hook waits until the device is online and then fires once, not on every tick.
    status.SetReopenPending(true);
    status.Tick();
    EXPECT_EQ(reopens, 0);
    state.DeviceOnline = true;
    status.Tick();
    status.Tick();
    EXPECT_EQ(reopens, 1);
}

} // namespace
