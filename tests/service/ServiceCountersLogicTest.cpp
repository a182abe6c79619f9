/*
 * Tests the service counters window logic by working the controls of a fake view and reading the
 * order queue of a program world built over a fake serial port and a manual clock. A test clicks
 * buttons or types into FakeControls, then takes the newly queued command texts with sent() and
 * passes replies directly to HandleReply with reply(), so no dispatcher runs. Across these tests a
 * field's colour shows where its value stands. SkyBlue means the value was sent or requested and
 * waits for a reply. MoneyGreen means a reply filled it, Red means the reply was missing or the
 * input was refused, and Window means the field was edited locally.
 */
#include "core/Clock.h"
#include "core/Cp1252.h"
#include "core/ProgramState.h"
#include "core/Utf8Text.h"
#include "service/ServiceCountersLogic.h"
#include "service/ServiceCountersTelegrams.h"
#include "support/FakeControl.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace kt350;
using namespace kt350::test;

namespace {

// Every Svc from 0 to kSvcCount - 1 gets an edit control, and the twelve listed ids are then
// turned into buttons. control() uses at(), so an id outside that range throws.
struct FakeView final : ServiceCountersView {
    std::map<Svc, FakeControl> controls;
    QString status;
    bool statusError = false;
    // Left empty until the logic first calls setMemoryPageVisible, so a test can tell "never set"
    // apart from false.
    std::optional<bool> memoryPageVisible;
    QStringList log;
    // Counts clearLog calls apart from the log contents, because clearing a log that is already
    // empty does not change it.
    int logClears = 0;

    FakeView()
    {
        const Svc buttons[] = {Svc::btnReadCounter, Svc::btnSetSerNr,      Svc::btnSetBSZ,        Svc::btnSetCounter, Svc::btnSetPreAmpNr,
                              Svc::btnReadKalCounter, Svc::btnSetCalCounter, Svc::btnSetZero,    Svc::btnERead,      Svc::btnEWrite,
                              Svc::btnRRead,        Svc::btnRWrite};
        for (int i = 0; i < kSvcCount; ++i)
            controls.emplace(static_cast<Svc>(i), FakeControl(ControlKind::Edit));
        for (Svc b : buttons)
            controls.at(b).controlKind = ControlKind::Button;
    }
    FakeControl &operator[](Svc s) { return controls.at(s); }

    Control &control(Svc which) override { return controls.at(which); }
    void showStatus(const QString &t, bool e) override
    {
        status = t;
        statusError = e;
    }
    void setMemoryPageVisible(bool v) override { memoryPageVisible = v; }
    void appendLogLine(const QString &line) override { log << line; }
    void clearLog() override
    {
        log.clear();
        ++logClears;
    }
};

// One service counters window with its own program state; the test plays the dispatcher.
struct CountersWindow : ::testing::Test {
    FakeSerialPort port;
    ManualClock clock{EncodeDateTime(2026, 12, 12, 10, 0, 0)};
    // The world takes the port and clock by reference, so they are declared before it. state and
    // logic come after the world they read from.
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    FakeView view;
    ServiceCountersLogic logic{world, view};

    // Each test starts with the window marked open on a KT350V2 running firmware 103, so the
    // second-generation fields and the memory page are available unless a case changes the type or
    // firmware.
    CountersWindow()
    {
        state.WindowOpen[WinServiceCounters] = true;
        state.DeviceType = DeviceKT350V2;
        state.FirmwareNumber = 103;
    }
    FakeControl &c(Svc s) { return view[s]; }

    // The command texts queued since the last call (without terminator and checksum).
    QStringList sent()
    {
        QStringList out;
        // Starts at taken_, so each call returns only the orders queued since the previous call.
        // It also checks that each order came from this window with tag 0.
        for (size_t i = taken_; i < state.OrderQueue.size(); ++i) {
            QString t = FromCp1252(state.OrderQueue[i].TXData);
            t.chop(8); // ";", five checksum digits, CR LF
            out << t;
            EXPECT_EQ(state.OrderQueue[i].Sender, WinServiceCounters);
            EXPECT_EQ(state.OrderQueue[i].TXTag, 0);
        }
        taken_ = state.OrderQueue.size();
        return out;
    }
    // Passes the text straight to HandleReply with tag 0. The status defaults to a completed
    // order, and tests pass other values to simulate failures.
    void reply(const char *text, int status = OrderDone) { logic.HandleReply(status, Utf8Text(text), 0); }
    void fill(std::initializer_list<std::pair<Svc, const char *>> fields)
    {
        for (const auto &[field, text] : fields)
            c(field).textValue = Utf8Text(text);
    }
    // The ten adjustment fields get the distinct values 11 to 20, so a telegram shows which field
    // went to which position. The four calibration fields get -5, 6, 7 and 8.
    void fillAllAdjust()
    {
        fill({{Svc::eCountAuf, "11"}, {Svc::eCountZu, "12"}, {Svc::eFan, "13"}, {Svc::eBatt, "14"}, {Svc::eMac, "15"},
              {Svc::eCalibDate, "16"}, {Svc::eLastCalibDate, "17"}, {Svc::eBarometer, "18"}, {Svc::eAnaOutNeg, "19"},
              {Svc::eAnaOutPos, "20"}, {Svc::eCalNegLow, "-5"}, {Svc::eCalNegHigh, "6"}, {Svc::eCalPosLow, "7"}, {Svc::eCalPosHigh, "8"}});
    }

private:
    size_t taken_ = 0;
};

// Listed in telegram order: the adjustment reply test maps position i of a THA reply, holding the
// value i + 1, to kAdjustFields[i].
const Svc kAdjustFields[] = {Svc::eCountAuf, Svc::eCountZu, Svc::eFan, Svc::eBatt, Svc::eMac, Svc::eCalibDate,
                            Svc::eLastCalibDate, Svc::eBarometer, Svc::eAnaOutNeg, Svc::eAnaOutPos};
// These are positions 6 to 9 of kAdjustFields, the fields whose enabled state and reply handling
// depend on the device type.
const Svc kSecondGeneration[] = {Svc::eLastCalibDate, Svc::eBarometer, Svc::eAnaOutNeg, Svc::eAnaOutPos};
const Svc kCalibration[] = {Svc::eCalNegLow, Svc::eCalNegHigh, Svc::eCalPosLow, Svc::eCalPosHigh};

// ---- opening and the link ------------------------------------------------------------------

TEST_F(CountersWindow, OpeningOnlineReadsEverythingInOrderAndTheLinkEnablesItsButtons)
{
    state.DeviceOnline = true;
    view.log << Utf8Text("old line");
    logic.Shown();
    // The queries run serial number, hours, counter, pre-amplifier number and adjustment counters,
    // followed by the four calibration values by polarity and then range.
    EXPECT_EQ(sent(), (QStringList{Utf8Text("GHS"), Utf8Text("GHO"), Utf8Text("GHC"), Utf8Text("GHP"), Utf8Text("GHA"),
                                   Utf8Text("GHM;0;0"), Utf8Text("GHM;0;1"), Utf8Text("GHM;1;0"), Utf8Text("GHM;1;1")}));
    for (Svc field : {Svc::eSerNr, Svc::eBSZ, Svc::eFahrten, Svc::ePreAmpNr, Svc::eCountAuf, Svc::eAnaOutPos, Svc::eCalPosHigh})
        EXPECT_EQ(c(field).colorValue, colors::SkyBlue);
    // Opening while online clears the log. The offline test below shows it is kept otherwise.
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(view.memoryPageVisible, true);
    EXPECT_TRUE(c(Svc::btnSetCalCounter).enabledValue);

    // The link goes down: the buttons that need it are disabled, the others stay.
    logic.SetOnOffLine(false);
    for (Svc b : {Svc::btnReadCounter, Svc::btnSetSerNr, Svc::btnSetBSZ, Svc::btnSetCounter, Svc::btnReadKalCounter, Svc::btnSetCalCounter})
        EXPECT_FALSE(c(b).enabledValue);
    for (Svc b : {Svc::btnSetPreAmpNr, Svc::btnSetZero, Svc::btnERead, Svc::btnEWrite, Svc::btnRRead, Svc::btnRWrite})
        EXPECT_TRUE(c(b).enabledValue);

}

TEST_F(CountersWindow, OpeningOfflineAsksNothingAndKeepsTheLog)
{
    view.log << Utf8Text("kept");
    logic.Shown();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(view.log, QStringList{Utf8Text("kept")});
    EXPECT_FALSE(c(Svc::btnReadCounter).enabledValue);
    EXPECT_EQ(view.memoryPageVisible, true);
}

TEST_F(CountersWindow, FirmwareBefore103HidesTheMemoryPageAndNeverTouchesTheCalibrationValues)
{
    // Both firmware values run on one fixture, so each pass calls Shown again to recompute the
    // memory page for the new firmware.
    for (int firmware : {102, 103}) {
        SCOPED_TRACE(firmware);
        state.FirmwareNumber = firmware;
        state.DeviceOnline = true;
        logic.Shown();
        EXPECT_EQ(view.memoryPageVisible, firmware > 102);
        fillAllAdjust();
        c(Svc::btnSetCalCounter).userClick();
        c(Svc::btnReadKalCounter).userClick();
        const QStringList all = sent();
        // "HM;" matches both the GHM read and the SHM write, so any calibration telegram in either
        // direction counts.
        const bool calibration = all.filter(Utf8Text("HM;")).size() > 0;
        EXPECT_EQ(calibration, firmware > 102) << all.join(QLatin1Char('|')).toStdString();
        // The firmware gate affects only the calibration values: one SHA goes out at either
        // firmware.
        EXPECT_EQ(all.filter(Utf8Text("SHA;")).size(), 1);
        // With firmware 102 the calibration field is never requested and stays Window, the colour
        // it was created with.
        EXPECT_EQ(c(Svc::eCalNegLow).colorValue, firmware > 102 ? colors::SkyBlue : colors::Window);
    }
}

TEST_F(CountersWindow, SecondGenerationFieldsFollowTheDeviceType)
{
    const struct {
        DeviceTypeId type;
        bool enabled;
    } cases[] = {{DeviceKT350, false}, {DeviceUnknown, false}, {DeviceKT350V2, true}, {DeviceUnknown, true}, {DevicePreampTester, true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.type);
        state.DeviceType = k.type; // unknown leaves the fields as they were
        logic.InitFormVC();
        for (Svc field : kSecondGeneration)
            EXPECT_EQ(c(field).enabledValue, k.enabled);
        // The next-calibration date is not a second-generation field, so it stays enabled whatever
        // the device type.
        EXPECT_TRUE(c(Svc::eCalibDate).enabledValue);
    }
}

// ---- single values -------------------------------------------------------------------------

TEST_F(CountersWindow, SingleSetButtonsCheckTheirFieldAndSendOnlyValidValues)
{
    const struct {
        Svc field;
        Svc button;
        const char *text;
        const char *telegram; // empty: refused with the message
        const char *message;
    } cases[] = {
        {Svc::eSerNr, Svc::btnSetSerNr, "12345", "", "Serien-Nr. zu klein!"},
        {Svc::eSerNr, Svc::btnSetSerNr, "ABCDEF", "SHS;ABCDEF", ""},
        {Svc::eBSZ, Svc::btnSetBSZ, "", "", "Stundenzahl ungültig!"},
        {Svc::eBSZ, Svc::btnSetBSZ, "12:30:00", "SHO;12:30:00", ""},
        {Svc::eFahrten, Svc::btnSetCounter, "0", "SHC;0", ""},
        {Svc::eFahrten, Svc::btnSetCounter, "0x1F", "SHC;31", ""},
        {Svc::eFahrten, Svc::btnSetCounter, "12a", "", "Anzahl ungültig!"},
        {Svc::ePreAmpNr, Svc::btnSetPreAmpNr, "0", "", "Nummer ungültig!"},
        {Svc::ePreAmpNr, Svc::btnSetPreAmpNr, "-4", "", "Nummer ungültig!"},
        {Svc::ePreAmpNr, Svc::btnSetPreAmpNr, " 17", "SHP;17", ""},
    };
    // The cases show the parsing rules: "0x1F" is read as hexadecimal and sent as 31, and a
    // leading space in " 17" is accepted. A zero counter is accepted while a zero or negative
    // pre-amplifier number is refused.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        view.status.clear();
        c(k.field).focused = false;
        // MoneyGreen here checks that a refused value leaves the field's colour unchanged, while
        // an accepted one turns it SkyBlue.
        c(k.field).colorValue = colors::MoneyGreen;
        c(k.field).textValue = Utf8Text(k.text);
        c(k.button).userClick();
        // An empty telegram string marks a case that must be refused with its message.
        if (*k.telegram) {
            EXPECT_EQ(sent(), QStringList{Utf8Text(k.telegram)});
            EXPECT_EQ(c(k.field).colorValue, colors::SkyBlue);
            EXPECT_TRUE(view.status.isEmpty());
        } else {
            EXPECT_TRUE(sent().isEmpty());
            EXPECT_EQ(view.status, Utf8Text(k.message));
            EXPECT_TRUE(view.statusError);
            EXPECT_TRUE(c(k.field).focused);
            EXPECT_EQ(c(k.field).colorValue, colors::MoneyGreen);
        }
    }
}

// ---- the adjustment counters ---------------------------------------------------------------

TEST_F(CountersWindow, SettingTheAdjustmentCountersSendsWhatTheInstrumentAndTheFieldsAllow)
{
    const struct {
        const char *name;
        DeviceTypeId type;
        int firmware;
        std::initializer_list<std::pair<Svc, const char *>> fields; // over fillAllAdjust()
        QStringList telegrams;
        const char *message;
        Svc focused;
    } cases[] = {
        {"six zeros, first generation",
         DeviceKT350,
         102,
         {{Svc::eCountAuf, "0"}, {Svc::eCountZu, "0"}, {Svc::eFan, "0"}, {Svc::eBatt, "0"}, {Svc::eMac, "0"}, {Svc::eCalibDate, "0"}},
         {Utf8Text("SHA;   0;   0;   0;   0;   0;   0")},
         "",
         Svc::Count},
        {"all ten on a KT350V2, longer numbers in full",
         DeviceKT350V2,
         102,
         {{Svc::eMac, "123456"}},
         {Utf8Text("SHA;  11;  12;  13;  14;123456;  16;  17;  18;  19;  20")},
         "",
         Svc::Count},
        {"KT350V2 without barometer: six values, no message",
         DeviceKT350V2,
         102,
         {{Svc::eBarometer, ""}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16")},
         "",
         Svc::Count},
        {"pre-amplifier tester: six values",
         DevicePreampTester,
         102,
         {},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16")},
         "",
         Svc::Count},
        {"invalid shutter value: no SHA, but the calibration values",
         DeviceKT350V2,
         103,
         {{Svc::eCountAuf, "x"}},
         {Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;0;1;6"), Utf8Text("SHM;1;0;7"), Utf8Text("SHM;1;1;8")},
         "Zähler PWM Verschluss Auf ungültig",
         Svc::eCountAuf},
        {"empty date of the next calibration",
         DeviceKT350,
         102,
         {{Svc::eCalibDate, ""}},
         {},
         "Zähler nächstes Kalibrierdatum ungültig",
         Svc::eCalibDate},
        {"a hexadecimal calibration value goes in decimal",
         DeviceKT350,
         103,
         {{Svc::eCalNegHigh, "0x10"}, {Svc::eCalPosLow, " 7"}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16"), Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;0;1;16"), Utf8Text("SHM;1;0;7"),
          Utf8Text("SHM;1;1;8")},
         "",
         Svc::Count},
        {"two invalid calibration values: the later message stays",
         DeviceKT350V2,
         103,
         {{Svc::eCalNegHigh, ""}, {Svc::eCalPosHigh, "1.5"}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16;  17;  18;  19;  20"), Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;1;0;7")},
         "Kalibrierwert Positiv High ungueltig",
         Svc::eCalPosHigh},
    };
    // Numbers are right-aligned to four places, as in "   0" and "  11", and longer ones are sent
    // in full, as "123456" shows. A KT350V2 sends all ten values only when the barometer is filled
    // and otherwise sends six without a message. A refused adjustment value suppresses SHA but not
    // the SHM calibration writes. An empty or non-integer calibration value skips only its own
    // SHM, and the later of two messages is the one left with the focus.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        state.DeviceType = k.type;
        state.FirmwareNumber = k.firmware;
        view.status.clear();
        // Resets every colour and focus, so the checks see only what this case's click changed.
        for (auto &[id, control] : view.controls) {
            control.colorValue = colors::Window;
            control.focused = false;
        }
        fillAllAdjust();
        // fill() runs after fillAllAdjust(), so the case's entries override the defaults.
        fill(k.fields);
        c(Svc::btnSetCalCounter).userClick();
        EXPECT_EQ(sent(), k.telegrams);
        EXPECT_EQ(view.status, Utf8Text(k.message));
        if (k.focused != Svc::Count) {
            EXPECT_TRUE(c(k.focused).focused);
        }
        // exactly the fields that went out are waiting for their reply
        const bool sha = !k.telegrams.isEmpty() && k.telegrams.first().startsWith(QLatin1String("SHA"));
        const bool ten = sha && k.telegrams.first().count(QLatin1Char(';')) == 10;
        for (Svc field : kAdjustFields) {
            const bool second = std::find(std::begin(kSecondGeneration), std::end(kSecondGeneration), field) != std::end(kSecondGeneration);
            EXPECT_EQ(c(field).colorValue, (second ? ten : sha) ? colors::SkyBlue : colors::Window);
        }
    }
}

TEST_F(CountersWindow, ZeroWritesIntoTheFourteenFieldsAndSendsNothing)
{
    fillAllAdjust();
    c(Svc::eFan).textValue = Utf8Text("0");
    for (auto &[id, control] : view.controls)
        control.colorValue = colors::MoneyGreen;
    c(Svc::btnSetZero).userClick();
    EXPECT_TRUE(sent().isEmpty());
    for (Svc field : kAdjustFields)
        EXPECT_EQ(c(field).textValue, Utf8Text("0"));
    for (Svc field : kCalibration)
        EXPECT_EQ(c(field).textValue, Utf8Text("0"));
    // a changed text is an edit; a field that held 0 already keeps its colour
    EXPECT_EQ(c(Svc::eCountAuf).colorValue, colors::Window);
    EXPECT_EQ(c(Svc::eCalPosHigh).colorValue, colors::Window);
    EXPECT_EQ(c(Svc::eFan).colorValue, colors::MoneyGreen);
    // The serial number is not one of the fourteen, so it keeps its initial empty text.
    EXPECT_EQ(c(Svc::eSerNr).textValue, QString());
}

// ---- replies -------------------------------------------------------------------------------

TEST_F(CountersWindow, CounterRepliesFillTheirFieldOrMarkItInvalid)
{
    const struct {
        const char *reply;
        int status;
        Svc field;
        const char *text;
        TColor colour;
    } cases[] = {
        {"THS;KT-004711;", OrderDone, Svc::eSerNr, "KT-004711", colors::MoneyGreen},
        {"THO;1234;", OrderDone, Svc::eBSZ, "1234", colors::MoneyGreen},
        {"THC;;", OrderDone, Svc::eFahrten, "", colors::MoneyGreen}, // present, though empty
        {"THP;", OrderDone, Svc::ePreAmpNr, "before", colors::Red},
        {"THS;KT-1;", 14, Svc::eSerNr, "before", colors::Red},
        {"", OrderLinkLost, Svc::eBSZ, "before", colors::SkyBlue}, // a failed order matches nothing
        {"TXS;1;", OrderDone, Svc::eSerNr, "before", colors::SkyBlue},
    };
    // The cases show the rules. An empty value after the tag ("THC;;") is accepted and an absent
    // one ("THP;") is marked Red. Any failing status marks Red except link loss, which leaves
    // SkyBlue. An unknown prefix such as "TXS" changes nothing.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.reply);
        c(k.field).textValue = Utf8Text("before");
        c(k.field).colorValue = colors::SkyBlue;
        reply(k.reply, k.status);
        EXPECT_EQ(c(k.field).textValue, Utf8Text(k.text));
        EXPECT_EQ(c(k.field).colorValue, k.colour);
    }
}

TEST_F(CountersWindow, AdjustmentRepliesMarkMissingFieldsOnlyWhereTheInstrumentHasThem)
{
    const struct {
        DeviceTypeId type;
        const char *reply;
        int status;
        int filled;         // the first fields that get a value
        TColor missingColour; // of the second-generation fields left without one
    } cases[] = {
        {DeviceKT350, "THA;1;2;3;4;5;6;", OrderDone, 6, colors::SkyBlue},
        {DeviceKT350V2, "THA;1;2;3;4;5;6;", OrderDone, 6, colors::Red},
        {DeviceKT350V2, "THA;1;2;3;4;5;6;7;8;9;10;", OrderDone, 10, colors::Red},
        {DeviceKT350, "THA;1;2;3;", OrderDone, 3, colors::SkyBlue},
        {DeviceKT350V2, "THA;1;2;3;4;5;6;7;8;9;10;", 14, 0, colors::Red},
    };
    // The cases show the rules. On a KT350 the unfilled second-generation fields stay SkyBlue,
    // while on a KT350V2 they turn Red. A short reply such as "THA;1;2;3;" marks positions 3 to 5
    // Red. A failing status fills nothing and marks all ten Red.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.reply);
        state.DeviceType = k.type;
        logic.InitFormVC();
        c(Svc::btnReadKalCounter).userClick();
        // Discards the queued GHA, so later sent() calls in this test start clean.
        sent();
        reply(k.reply, k.status);
        for (int i = 0; i < 10; ++i) {
            const Svc field = kAdjustFields[i];
            const bool second = i >= 6;
            if (i < k.filled) {
                EXPECT_EQ(c(field).textValue, QString::number(i + 1)) << i;
                EXPECT_EQ(c(field).colorValue, colors::MoneyGreen) << i;
            } else {
                EXPECT_EQ(c(field).colorValue, second ? k.missingColour : colors::Red) << i;
            }
        }
        // Clears every text, so a field filled by one case cannot pass a later case's check by
        // accident.
        for (auto &[id, control] : view.controls)
            control.textValue.clear();
    }
}

TEST_F(CountersWindow, CalibrationRepliesFillTheFieldOfTheirPolarityAndRange)
{
    const struct {
        const char *reply;
        Svc field; // Svc::Count: ignored
        const char *text;
    } cases[] = {
        {"THM;0;0;-12;", Svc::eCalNegLow, "-12"},
        {"THM;0;1; 007;", Svc::eCalNegHigh, "7"},
        {"THM;1;0;3;", Svc::eCalPosLow, "3"},
        {"THM;1;1;4;", Svc::eCalPosHigh, "4"},
        {"THM;2;0;5;", Svc::Count, ""},
        {"THM;-1;", Svc::Count, ""},
        {"THM;1;1;x;", Svc::Count, ""},
    };
    // The reply layout is polarity, range, then value, and " 007" is shown as "7". A polarity
    // outside 0 and 1, a missing range or value, or a non-numeric value leaves all four fields
    // untouched.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.reply);
        for (Svc field : kCalibration) {
            c(field).textValue.clear();
            c(field).colorValue = colors::SkyBlue;
        }
        reply(k.reply);
        for (Svc field : kCalibration) {
            const bool chosen = field == k.field;
            EXPECT_EQ(c(field).textValue, chosen ? Utf8Text(k.text) : QString());
            EXPECT_EQ(c(field).colorValue, chosen ? colors::MoneyGreen : colors::SkyBlue);
        }
    }
}

TEST_F(CountersWindow, EditingAFieldShowsItAsEditedUntilTheNextReply)
{
    reply("THP;12;");
    ASSERT_EQ(c(Svc::ePreAmpNr).colorValue, colors::MoneyGreen);
    // A keystroke appends to the text ("12" becomes "123") and turns the field Window. The next
    // reply then overwrites both text and colour.
    c(Svc::ePreAmpNr).userKey(QLatin1Char('3'));
    EXPECT_EQ(c(Svc::ePreAmpNr).textValue, Utf8Text("123"));
    EXPECT_EQ(c(Svc::ePreAmpNr).colorValue, colors::Window);
    reply("THP;12;");
    EXPECT_EQ(c(Svc::ePreAmpNr).textValue, Utf8Text("12"));
    EXPECT_EQ(c(Svc::ePreAmpNr).colorValue, colors::MoneyGreen);
}

// ---- memory --------------------------------------------------------------------------------

TEST_F(CountersWindow, EepromReadOfAddress9ShowsTheValueAndLogsItInHexadecimal)
{
    c(Svc::eEAdr).textValue = Utf8Text("9");
    c(Svc::eERead).textValue = Utf8Text("old");
    c(Svc::btnERead).userClick();
    EXPECT_EQ(sent(), QStringList{Utf8Text("GHE;9")});
    EXPECT_EQ(c(Svc::eEAdr).colorValue, colors::SkyBlue);
    // The read-back field is emptied when the request goes out, so an older value cannot be taken
    // for the reply.
    EXPECT_EQ(c(Svc::eERead).textValue, QString());

    reply("THE;9;39;");
    // The value is shown in decimal and then in hexadecimal. The log line pads the address to five
    // places with four hex digits and the value to four places with two hex digits.
    EXPECT_EQ(c(Svc::eERead).textValue, Utf8Text("39 - 0x27"));
    EXPECT_EQ(c(Svc::eERead).colorValue, colors::MoneyGreen);
    EXPECT_EQ(view.log, QStringList{Utf8Text("EEPROM READ      9 - 0x0009:   39 - 0x27")});

    // The instrument refuses an address outside its memory.
    reply("THE;-1;");
    EXPECT_EQ(c(Svc::eERead).colorValue, colors::Red);
    // The refusal marks the field Red but adds no log line.
    EXPECT_EQ(view.log.size(), 1);
}

TEST_F(CountersWindow, MemoryWritesAreCheckedSentAndLogged)
{
    const struct {
        Svc address, value, write, read;
        const char *addressText, *valueText;
        const char *telegram;
        const char *logLine;
        const char *message;
        Svc red;
    } cases[] = {
        {Svc::eEAdr, Svc::eEWrite, Svc::btnEWrite, Svc::eERead, "9", "200", "SHE;9;200", "EEPROM write     9 - 0x0009:   200 - 0xC8", "", Svc::Count},
        {Svc::eRAdr, Svc::eRWrite, Svc::btnRWrite, Svc::eRRead, "0x1F0", "7", "SHR;496;7", "RAM    write   496 - 0x01F0:    7 - 0x07", "", Svc::Count},
        {Svc::eRAdr, Svc::eRWrite, Svc::btnRWrite, Svc::eRRead, "70000", "-1", "SHR;70000;-1",
         "RAM    write 70000 - 0x11170:   -1 - 0xFFFFFFFF", "", Svc::Count},
        {Svc::eEAdr, Svc::eEWrite, Svc::btnEWrite, Svc::eERead, "", "1", "", "", "Adresse ungültig!", Svc::eEAdr},
        {Svc::eRAdr, Svc::eRWrite, Svc::btnRWrite, Svc::eRRead, "12", "zwei", "", "", "Wert ungültig!", Svc::eRWrite},
        {Svc::eRAdr, Svc::eRWrite, Svc::btnRRead, Svc::eRRead, "1.5", "", "", "", "Adresse ungültig!", Svc::eRAdr},
    };
    // The cases show the rules. "0x1F0" is sent as 496. An address of 70000 needs five hex digits
    // (0x11170), and a value of -1 is logged as 0xFFFFFFFF. Refusals cover an empty address, a
    // word as the value, and "1.5" given to the RAM read button, which also checks its address.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.telegram);
        view.log.clear();
        view.status.clear();
        // Resets the colours of only the three fields involved, so each case sees only its own Red
        // or SkyBlue.
        for (Svc s : {k.address, k.value, k.read})
            c(s).colorValue = colors::Window;
        c(k.address).textValue = Utf8Text(k.addressText);
        c(k.value).textValue = Utf8Text(k.valueText);
        c(k.read).textValue = Utf8Text("old");
        c(k.write).userClick();
        if (*k.telegram) {
            EXPECT_EQ(sent(), QStringList{Utf8Text(k.telegram)});
            EXPECT_EQ(view.log, QStringList{Utf8Text(k.logLine)});
            EXPECT_EQ(c(k.value).colorValue, colors::SkyBlue);
            EXPECT_EQ(c(k.read).textValue, QString());
        } else {
            EXPECT_TRUE(sent().isEmpty());
            EXPECT_TRUE(view.log.isEmpty());
            EXPECT_EQ(view.status, Utf8Text(k.message));
            EXPECT_TRUE(view.statusError);
            EXPECT_EQ(c(k.red).colorValue, colors::Red);
            EXPECT_EQ(c(k.read).textValue, Utf8Text("old"));
        }
    }
    // the RAM reply goes to the RAM field only
    reply("THR;496;255;");
    // Only the RAM read field changes. The log gets its own line, with "READ" in capitals for a
    // reply, where a write is logged as "write".
    EXPECT_EQ(c(Svc::eRRead).textValue, Utf8Text("255 - 0xFF"));
    EXPECT_EQ(view.log.last(), Utf8Text("RAM    READ    496 - 0x01F0:  255 - 0xFF"));
    // Double-clicking the log heading empties the log.
    logic.LogHeadingDoubleClicked();
    EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(CountersWindow, EnterAndADoubleClickClearTheStatusLine)
{
    // The serial field starts empty, so the click is refused with the too-small message. That
    // gives the status line text to clear.
    c(Svc::btnSetSerNr).userClick();
    ASSERT_EQ(view.status, Utf8Text("Serien-Nr. zu klein!"));
    logic.EnterPressed();
    EXPECT_EQ(view.status, QString());
    c(Svc::btnSetPreAmpNr).userClick();
    ASSERT_EQ(view.status, Utf8Text("Nummer ungültig!"));
    logic.statusLine().DoubleClicked();
    EXPECT_EQ(view.status, QString());
    // the window's messages stay in its status line
    EXPECT_TRUE(world.messages.lines().empty());
}

} // namespace
