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

struct FakeView final : ServiceCountersView {
    std::map<Sc, FakeControl> controls;
    QString status;
    bool statusError = false;
    std::optional<bool> memoryPageVisible;
    QStringList log;
    int logClears = 0;

    FakeView()
    {
        const Sc buttons[] = {Sc::btnReadCounter, Sc::btnSetSerNr,      Sc::btnSetBSZ,        Sc::btnSetCounter, Sc::btnSetPreAmpNr,
                              Sc::btnReadKalCounter, Sc::btnSetCalCounter, Sc::btnSetZero,    Sc::btnERead,      Sc::btnEWrite,
                              Sc::btnRRead,        Sc::btnRWrite};
        for (int i = 0; i < kScCount; ++i)
            controls.emplace(static_cast<Sc>(i), FakeControl(ControlKind::Edit));
        for (Sc b : buttons)
            controls.at(b).controlKind = ControlKind::Button;
    }
    FakeControl &operator[](Sc s) { return controls.at(s); }

    Control &control(Sc which) override { return controls.at(which); }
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
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    FakeView view;
    ServiceCountersLogic logic{world, view};

    CountersWindow()
    {
        state.WindowOpen[WinServiceCounters] = true;
        state.DeviceType = DeviceKT350V2;
        state.FirmwareNumber = 103;
    }
    FakeControl &c(Sc s) { return view[s]; }

    // The command texts queued since the last call (without terminator and checksum).
    QStringList sent()
    {
        QStringList out;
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
    void reply(const char *text, int status = OrderDone) { logic.HandleReply(status, Utf8Text(text), 0); }
    void fill(std::initializer_list<std::pair<Sc, const char *>> fields)
    {
        for (const auto &[field, text] : fields)
            c(field).textValue = Utf8Text(text);
    }
    void fillAllAdjust()
    {
        fill({{Sc::eCountAuf, "11"}, {Sc::eCountZu, "12"}, {Sc::eFan, "13"}, {Sc::eBatt, "14"}, {Sc::eMac, "15"},
              {Sc::eCalibDate, "16"}, {Sc::eLastCalibDate, "17"}, {Sc::eBarometer, "18"}, {Sc::eAnaOutNeg, "19"},
              {Sc::eAnaOutPos, "20"}, {Sc::eCalNegLow, "-5"}, {Sc::eCalNegHigh, "6"}, {Sc::eCalPosLow, "7"}, {Sc::eCalPosHigh, "8"}});
    }

private:
    size_t taken_ = 0;
};

const Sc kAdjustFields[] = {Sc::eCountAuf, Sc::eCountZu, Sc::eFan, Sc::eBatt, Sc::eMac, Sc::eCalibDate,
                            Sc::eLastCalibDate, Sc::eBarometer, Sc::eAnaOutNeg, Sc::eAnaOutPos};
const Sc kSecondGeneration[] = {Sc::eLastCalibDate, Sc::eBarometer, Sc::eAnaOutNeg, Sc::eAnaOutPos};
const Sc kCalibration[] = {Sc::eCalNegLow, Sc::eCalNegHigh, Sc::eCalPosLow, Sc::eCalPosHigh};

// ---- opening and the link ------------------------------------------------------------------

TEST_F(CountersWindow, OpeningOnlineReadsEverythingInOrderAndTheLinkEnablesItsButtons)
{
    state.DeviceOnline = true;
    view.log << Utf8Text("old line");
    logic.Shown();
    EXPECT_EQ(sent(), (QStringList{Utf8Text("GHS"), Utf8Text("GHO"), Utf8Text("GHC"), Utf8Text("GHP"), Utf8Text("GHA"),
                                   Utf8Text("GHM;0;0"), Utf8Text("GHM;0;1"), Utf8Text("GHM;1;0"), Utf8Text("GHM;1;1")}));
    for (Sc field : {Sc::eSerNr, Sc::eBSZ, Sc::eFahrten, Sc::ePreAmpNr, Sc::eCountAuf, Sc::eAnaOutPos, Sc::eCalPosHigh})
        EXPECT_EQ(c(field).colorValue, colors::SkyBlue);
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(view.memoryPageVisible, true);
    EXPECT_TRUE(c(Sc::btnSetCalCounter).enabledValue);

    // The link goes down: the buttons that need it are disabled, the others stay.
    logic.SetOnOffLine(false);
    for (Sc b : {Sc::btnReadCounter, Sc::btnSetSerNr, Sc::btnSetBSZ, Sc::btnSetCounter, Sc::btnReadKalCounter, Sc::btnSetCalCounter})
        EXPECT_FALSE(c(b).enabledValue);
    for (Sc b : {Sc::btnSetPreAmpNr, Sc::btnSetZero, Sc::btnERead, Sc::btnEWrite, Sc::btnRRead, Sc::btnRWrite})
        EXPECT_TRUE(c(b).enabledValue);

}

TEST_F(CountersWindow, OpeningOfflineAsksNothingAndKeepsTheLog)
{
    view.log << Utf8Text("kept");
    logic.Shown();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(view.log, QStringList{Utf8Text("kept")});
    EXPECT_FALSE(c(Sc::btnReadCounter).enabledValue);
    EXPECT_EQ(view.memoryPageVisible, true);
}

TEST_F(CountersWindow, FirmwareBefore103HidesTheMemoryPageAndNeverTouchesTheCalibrationValues)
{
    for (int firmware : {102, 103}) {
        SCOPED_TRACE(firmware);
        state.FirmwareNumber = firmware;
        state.DeviceOnline = true;
        logic.Shown();
        EXPECT_EQ(view.memoryPageVisible, firmware > 102);
        fillAllAdjust();
        c(Sc::btnSetCalCounter).userClick();
        c(Sc::btnReadKalCounter).userClick();
        const QStringList all = sent();
        const bool calibration = all.filter(Utf8Text("HM;")).size() > 0;
        EXPECT_EQ(calibration, firmware > 102) << all.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(all.filter(Utf8Text("SHA;")).size(), 1);
        EXPECT_EQ(c(Sc::eCalNegLow).colorValue, firmware > 102 ? colors::SkyBlue : colors::Window);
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
        for (Sc field : kSecondGeneration)
            EXPECT_EQ(c(field).enabledValue, k.enabled);
        EXPECT_TRUE(c(Sc::eCalibDate).enabledValue);
    }
}

// ---- single values -------------------------------------------------------------------------

TEST_F(CountersWindow, SingleSetButtonsCheckTheirFieldAndSendOnlyValidValues)
{
    const struct {
        Sc field;
        Sc button;
        const char *text;
        const char *telegram; // empty: refused with the message
        const char *message;
    } cases[] = {
        {Sc::eSerNr, Sc::btnSetSerNr, "12345", "", "Serien-Nr. zu klein!"},
        {Sc::eSerNr, Sc::btnSetSerNr, "ABCDEF", "SHS;ABCDEF", ""},
        {Sc::eBSZ, Sc::btnSetBSZ, "", "", "Stundenzahl ungültig!"},
        {Sc::eBSZ, Sc::btnSetBSZ, "12:30:00", "SHO;12:30:00", ""},
        {Sc::eFahrten, Sc::btnSetCounter, "0", "SHC;0", ""},
        {Sc::eFahrten, Sc::btnSetCounter, "0x1F", "SHC;31", ""},
        {Sc::eFahrten, Sc::btnSetCounter, "12a", "", "Anzahl ungültig!"},
        {Sc::ePreAmpNr, Sc::btnSetPreAmpNr, "0", "", "Nummer ungültig!"},
        {Sc::ePreAmpNr, Sc::btnSetPreAmpNr, "-4", "", "Nummer ungültig!"},
        {Sc::ePreAmpNr, Sc::btnSetPreAmpNr, " 17", "SHP;17", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        view.status.clear();
        c(k.field).focused = false;
        c(k.field).colorValue = colors::MoneyGreen;
        c(k.field).textValue = Utf8Text(k.text);
        c(k.button).userClick();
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
        std::initializer_list<std::pair<Sc, const char *>> fields; // over fillAllAdjust()
        QStringList telegrams;
        const char *message;
        Sc focused;
    } cases[] = {
        {"six zeros, first generation",
         DeviceKT350,
         102,
         {{Sc::eCountAuf, "0"}, {Sc::eCountZu, "0"}, {Sc::eFan, "0"}, {Sc::eBatt, "0"}, {Sc::eMac, "0"}, {Sc::eCalibDate, "0"}},
         {Utf8Text("SHA;   0;   0;   0;   0;   0;   0")},
         "",
         Sc::Count},
        {"all ten on a KT350V2, longer numbers in full",
         DeviceKT350V2,
         102,
         {{Sc::eMac, "123456"}},
         {Utf8Text("SHA;  11;  12;  13;  14;123456;  16;  17;  18;  19;  20")},
         "",
         Sc::Count},
        {"KT350V2 without barometer: six values, no message",
         DeviceKT350V2,
         102,
         {{Sc::eBarometer, ""}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16")},
         "",
         Sc::Count},
        {"pre-amplifier tester: six values",
         DevicePreampTester,
         102,
         {},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16")},
         "",
         Sc::Count},
        {"invalid shutter value: no SHA, but the calibration values",
         DeviceKT350V2,
         103,
         {{Sc::eCountAuf, "x"}},
         {Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;0;1;6"), Utf8Text("SHM;1;0;7"), Utf8Text("SHM;1;1;8")},
         "Zähler PWM Verschluss Auf ungültig",
         Sc::eCountAuf},
        {"empty date of the next calibration",
         DeviceKT350,
         102,
         {{Sc::eCalibDate, ""}},
         {},
         "Zähler nächstes Kalibrierdatum ungültig",
         Sc::eCalibDate},
        {"a hexadecimal calibration value goes in decimal",
         DeviceKT350,
         103,
         {{Sc::eCalNegHigh, "0x10"}, {Sc::eCalPosLow, " 7"}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16"), Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;0;1;16"), Utf8Text("SHM;1;0;7"),
          Utf8Text("SHM;1;1;8")},
         "",
         Sc::Count},
        {"two invalid calibration values: the later message stays",
         DeviceKT350V2,
         103,
         {{Sc::eCalNegHigh, ""}, {Sc::eCalPosHigh, "1.5"}},
         {Utf8Text("SHA;  11;  12;  13;  14;  15;  16;  17;  18;  19;  20"), Utf8Text("SHM;0;0;-5"), Utf8Text("SHM;1;0;7")},
         "Kalibrierwert Positiv High ungueltig",
         Sc::eCalPosHigh},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        state.DeviceType = k.type;
        state.FirmwareNumber = k.firmware;
        view.status.clear();
        for (auto &[id, control] : view.controls) {
            control.colorValue = colors::Window;
            control.focused = false;
        }
        fillAllAdjust();
        fill(k.fields);
        c(Sc::btnSetCalCounter).userClick();
        EXPECT_EQ(sent(), k.telegrams);
        EXPECT_EQ(view.status, Utf8Text(k.message));
        if (k.focused != Sc::Count) {
            EXPECT_TRUE(c(k.focused).focused);
        }
        // exactly the fields that went out are waiting for their reply
        const bool sha = !k.telegrams.isEmpty() && k.telegrams.first().startsWith(QLatin1String("SHA"));
        const bool ten = sha && k.telegrams.first().count(QLatin1Char(';')) == 10;
        for (Sc field : kAdjustFields) {
            const bool second = std::find(std::begin(kSecondGeneration), std::end(kSecondGeneration), field) != std::end(kSecondGeneration);
            EXPECT_EQ(c(field).colorValue, (second ? ten : sha) ? colors::SkyBlue : colors::Window);
        }
    }
}

TEST_F(CountersWindow, ZeroWritesIntoTheFourteenFieldsAndSendsNothing)
{
    fillAllAdjust();
    c(Sc::eFan).textValue = Utf8Text("0");
    for (auto &[id, control] : view.controls)
        control.colorValue = colors::MoneyGreen;
    c(Sc::btnSetZero).userClick();
    EXPECT_TRUE(sent().isEmpty());
    for (Sc field : kAdjustFields)
        EXPECT_EQ(c(field).textValue, Utf8Text("0"));
    for (Sc field : kCalibration)
        EXPECT_EQ(c(field).textValue, Utf8Text("0"));
    // a changed text is an edit; a field that held 0 already keeps its colour
    EXPECT_EQ(c(Sc::eCountAuf).colorValue, colors::Window);
    EXPECT_EQ(c(Sc::eCalPosHigh).colorValue, colors::Window);
    EXPECT_EQ(c(Sc::eFan).colorValue, colors::MoneyGreen);
    EXPECT_EQ(c(Sc::eSerNr).textValue, QString());
}

// ---- replies -------------------------------------------------------------------------------

TEST_F(CountersWindow, CounterRepliesFillTheirFieldOrMarkItInvalid)
{
    const struct {
        const char *reply;
        int status;
        Sc field;
        const char *text;
        TColor colour;
    } cases[] = {
        {"THS;KT-004711;", OrderDone, Sc::eSerNr, "KT-004711", colors::MoneyGreen},
        {"THO;1234;", OrderDone, Sc::eBSZ, "1234", colors::MoneyGreen},
        {"THC;;", OrderDone, Sc::eFahrten, "", colors::MoneyGreen}, // present, though empty
        {"THP;", OrderDone, Sc::ePreAmpNr, "before", colors::Red},
        {"THS;KT-1;", 14, Sc::eSerNr, "before", colors::Red},
        {"", OrderLinkLost, Sc::eBSZ, "before", colors::SkyBlue}, // a failed order matches nothing
        {"TXS;1;", OrderDone, Sc::eSerNr, "before", colors::SkyBlue},
    };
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
    for (const auto &k : cases) {
        SCOPED_TRACE(k.reply);
        state.DeviceType = k.type;
        logic.InitFormVC();
        c(Sc::btnReadKalCounter).userClick();
        sent();
        reply(k.reply, k.status);
        for (int i = 0; i < 10; ++i) {
            const Sc field = kAdjustFields[i];
            const bool second = i >= 6;
            if (i < k.filled) {
                EXPECT_EQ(c(field).textValue, QString::number(i + 1)) << i;
                EXPECT_EQ(c(field).colorValue, colors::MoneyGreen) << i;
            } else {
                EXPECT_EQ(c(field).colorValue, second ? k.missingColour : colors::Red) << i;
            }
        }
        for (auto &[id, control] : view.controls)
            control.textValue.clear();
    }
}

TEST_F(CountersWindow, CalibrationRepliesFillTheFieldOfTheirPolarityAndRange)
{
    const struct {
        const char *reply;
        Sc field; // Sc::Count: ignored
        const char *text;
    } cases[] = {
        {"THM;0;0;-12;", Sc::eCalNegLow, "-12"},
        {"THM;0;1; 007;", Sc::eCalNegHigh, "7"},
        {"THM;1;0;3;", Sc::eCalPosLow, "3"},
        {"THM;1;1;4;", Sc::eCalPosHigh, "4"},
        {"THM;2;0;5;", Sc::Count, ""},
        {"THM;-1;", Sc::Count, ""},
        {"THM;1;1;x;", Sc::Count, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.reply);
        for (Sc field : kCalibration) {
            c(field).textValue.clear();
            c(field).colorValue = colors::SkyBlue;
        }
        reply(k.reply);
        for (Sc field : kCalibration) {
            const bool chosen = field == k.field;
            EXPECT_EQ(c(field).textValue, chosen ? Utf8Text(k.text) : QString());
            EXPECT_EQ(c(field).colorValue, chosen ? colors::MoneyGreen : colors::SkyBlue);
        }
    }
}

TEST_F(CountersWindow, EditingAFieldShowsItAsEditedUntilTheNextReply)
{
    reply("THP;12;");
    ASSERT_EQ(c(Sc::ePreAmpNr).colorValue, colors::MoneyGreen);
    c(Sc::ePreAmpNr).userKey(QLatin1Char('3'));
    EXPECT_EQ(c(Sc::ePreAmpNr).textValue, Utf8Text("123"));
    EXPECT_EQ(c(Sc::ePreAmpNr).colorValue, colors::Window);
    reply("THP;12;");
    EXPECT_EQ(c(Sc::ePreAmpNr).textValue, Utf8Text("12"));
    EXPECT_EQ(c(Sc::ePreAmpNr).colorValue, colors::MoneyGreen);
}

// ---- memory --------------------------------------------------------------------------------

TEST_F(CountersWindow, EepromReadOfAddress9ShowsTheValueAndLogsItInHexadecimal)
{
    c(Sc::eEAdr).textValue = Utf8Text("9");
    c(Sc::eERead).textValue = Utf8Text("old");
    c(Sc::btnERead).userClick();
    EXPECT_EQ(sent(), QStringList{Utf8Text("GHE;9")});
    EXPECT_EQ(c(Sc::eEAdr).colorValue, colors::SkyBlue);
    EXPECT_EQ(c(Sc::eERead).textValue, QString());

    reply("THE;9;39;");
    EXPECT_EQ(c(Sc::eERead).textValue, Utf8Text("39 - 0x27"));
    EXPECT_EQ(c(Sc::eERead).colorValue, colors::MoneyGreen);
    EXPECT_EQ(view.log, QStringList{Utf8Text("EEPROM READ      9 - 0x0009:   39 - 0x27")});

    // The instrument refuses an address outside its memory.
    reply("THE;-1;");
    EXPECT_EQ(c(Sc::eERead).colorValue, colors::Red);
    EXPECT_EQ(view.log.size(), 1);
}

TEST_F(CountersWindow, MemoryWritesAreCheckedSentAndLogged)
{
    const struct {
        Sc address, value, write, read;
        const char *addressText, *valueText;
        const char *telegram;
        const char *logLine;
        const char *message;
        Sc red;
    } cases[] = {
        {Sc::eEAdr, Sc::eEWrite, Sc::btnEWrite, Sc::eERead, "9", "200", "SHE;9;200", "EEPROM write     9 - 0x0009:   200 - 0xC8", "", Sc::Count},
        {Sc::eRAdr, Sc::eRWrite, Sc::btnRWrite, Sc::eRRead, "0x1F0", "7", "SHR;496;7", "RAM    write   496 - 0x01F0:    7 - 0x07", "", Sc::Count},
        {Sc::eRAdr, Sc::eRWrite, Sc::btnRWrite, Sc::eRRead, "70000", "-1", "SHR;70000;-1",
         "RAM    write 70000 - 0x11170:   -1 - 0xFFFFFFFF", "", Sc::Count},
        {Sc::eEAdr, Sc::eEWrite, Sc::btnEWrite, Sc::eERead, "", "1", "", "", "Adresse ungültig!", Sc::eEAdr},
        {Sc::eRAdr, Sc::eRWrite, Sc::btnRWrite, Sc::eRRead, "12", "zwei", "", "", "Wert ungültig!", Sc::eRWrite},
        {Sc::eRAdr, Sc::eRWrite, Sc::btnRRead, Sc::eRRead, "1.5", "", "", "", "Adresse ungültig!", Sc::eRAdr},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.telegram);
        view.log.clear();
        view.status.clear();
        for (Sc s : {k.address, k.value, k.read})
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
    EXPECT_EQ(c(Sc::eRRead).textValue, Utf8Text("255 - 0xFF"));
    EXPECT_EQ(view.log.last(), Utf8Text("RAM    READ    496 - 0x01F0:  255 - 0xFF"));
    logic.LogHeadingDoubleClicked();
    EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(CountersWindow, EnterAndADoubleClickClearTheStatusLine)
{
    c(Sc::btnSetSerNr).userClick();
    ASSERT_EQ(view.status, Utf8Text("Serien-Nr. zu klein!"));
    logic.EnterPressed();
    EXPECT_EQ(view.status, QString());
    c(Sc::btnSetPreAmpNr).userClick();
    ASSERT_EQ(view.status, Utf8Text("Nummer ungültig!"));
    logic.statusLine().DoubleClicked();
    EXPECT_EQ(view.status, QString());
    // the window's messages stay in its status line
    EXPECT_TRUE(world.messages.lines().empty());
}

} // namespace
