/*
 * Tests the device settings window logic against fakes. Each Window builds a fake serial port, a
 * manual clock, a ProgramWorld, a FakeSettingsView holding one FakeControl per Dc and the
 * DeviceSettingsLogic under test. Tests act as the user would (enter, change and leave a field,
 * click, spin) or feed device replies through HandleReply. They then check the command texts
 * queued in the program state's order queue, the status line, and each control's value and
 * background colour through Describe. Most tests open the window offline, so opening queues
 * nothing and every later order comes from the action under test.
 */
#include "BindingTestSupport.h"

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "settings/DeviceSettingsLogic.h"
#include "settings/DeviceSettingsTables.h"
#include "support/FakeMessageView.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace kt350;
using namespace kt350::test;

namespace {

// The first matching prefix wins; a name with none of these prefixes, such as "eIonenMax", becomes
// a plain Edit.
ControlKind KindOfName(const QString &name)
{
    if (name.startsWith(QLatin1String("pan")))
        return ControlKind::Label;
    if (name.startsWith(QLatin1String("dtp")))
        return ControlKind::DatePicker;
    if (name.startsWith(QLatin1String("ise")))
        return ControlKind::IntervalSpinEdit;
    if (name.startsWith(QLatin1String("btn")))
        return ControlKind::Button;
    if (name.startsWith(QLatin1String("ts")))
        return ControlKind::TextSpin;
    if (name.startsWith(QLatin1String("cb")))
        return ControlKind::CheckBox;
    return ControlKind::Edit;
}

// Entry i names Dc value i, since the view's constructor casts the index to Dc; the array must
// keep the enumeration's order and hold kDcCount names.
const char *const kNames[kDcCount] = {
    "panKTVersion", "panOSVersion", "dtpKTDate", "iseKTTime", "btnUhrRead", "btnUhrSet", "btnUhrSync",
    "tsDisplay", "cbKeyBeep", "cbEventBeep", "cbZeroAtStart", "cbNullIntervall", "iseAutNullInter",
    "tsKTLanguage", "tsKTTempUnit", "dtpStartDate", "iseStartTime", "dtpStopDate", "iseStopTime",
    "iseDuration", "cbAutoOff", "tsStartMode", "iseMeasInt", "btn5Minute", "eAnaSpannungMax",
    "eAnaStromMax", "eIonenMax", "eAnaSpannungMin", "eAnaStromMin", "eIonenMin", "btnAbrufen",
    "btnExportInfo", "btnDownload", "btnUpload",
};

// Implements the settings view by holding one fake control per Dc and recording each status,
// program error, info line, focus request and page change.
struct FakeSettingsView : DeviceSettingsView {
    std::map<Dc, FakeControl> controls;
    bool tempUnitVisible = true;
    QString status;
    bool statusError = false;
    QStringList programErrors;
    std::vector<std::pair<QString, QString>> info;
    bool listFocused = false;
    int page = 0;

    FakeSettingsView()
    {
        for (int i = 0; i < kDcCount; ++i) {
            const QString name = Utf8Text(kNames[i]);
            FakeControl c(KindOfName(name), name);
            // Only iseDuration is flagged as a duration edit, matching the hours-and-minutes
            // values like "0004:00" the tests read from it.
            c.duration = name == QLatin1String("iseDuration");
            controls.emplace(static_cast<Dc>(i), c);
        }
    }
    // at() throws for a Dc that is not in the map; the constructor inserts all kDcCount values, so
    // every valid Dc is found.
    FakeControl &operator[](Dc d) { return controls.at(d); }

    Control &control(Dc which) override { return controls.at(which); }
    void setTempUnitGroupVisible(bool v) override { tempUnitVisible = v; }
    void showStatus(const QString &t, bool e) override
    {
        status = t;
        statusError = e;
    }
    void showProgramError(const QString &t) override { programErrors << t; }
    void clearSysInfo() override { info.clear(); }
    void addSysInfoLine(const QString &n, const QString &v) override { info.emplace_back(n, v); }
    void focusSysInfoList() override { listFocused = true; }
    // The page the logic restores on opening and stores on closing; tests set and read it
    // directly.
    int currentPage() const override { return page; }
    void setCurrentPage(int p) override { page = p; }
};

// One device settings window with its own program state, on a manual clock.
struct Window {
    // Members are built in declaration order: port and clock before world, and world and view
    // before logic, which takes references to both. Moving logic up would hand it unbuilt objects.
    FakeSerialPort port;
    // The clock stays at 10:00 on 12.12.2026 until a test sets it, so time-based results are
    // exact.
    ManualClock clock{EncodeDateTime(2026, 12, 12, 10, 0, 0)};
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    FakeSettingsView view;
    FakeMessageView messageWindow;
    DeviceSettingsLogic logic{world, view};

    explicit Window(bool promptly = true)
    {
        // Routes the message log to the fake message window, so tests can count how often it is
        // brought to front.
        messages.setView(&messageWindow);
        state.DeviceType = DeviceKT350V2;
        // PPromptly decides whether a user's change is written at once; without it
        // UserActionsWriteAtOnceUnderPromptlyOnly expects nothing to be sent.
        state.ProgPara.PPromptly = promptly;
        state.WindowOpen[DeviceSettingsLogic::kWindowId] = true;
    }
    FakeControl &c(Dc d) { return view[d]; }

    // The command texts queued since the last call (without terminator and checksum).
    QStringList sent()
    {
        QStringList out;
        for (size_t i = taken_; i < state.OrderQueue.size(); ++i) {
            QString t = QString::fromLatin1(state.OrderQueue[i].TXData);
            t.chop(7); // checksum and CR LF
            t.chop(1); // the ";" the queue appended
            out << t;
            // Every order the window queues must carry the window's own id as sender.
            EXPECT_EQ(state.OrderQueue[i].Sender, DeviceSettingsLogic::kWindowId);
        }
        // Several tests call sent() only to discard orders an earlier step queued, so the next
        // check sees just the step under test.
        taken_ = state.OrderQueue.size();
        return out;
    }
    // Unlike sent(), this covers the whole queue from its start, whatever sent() has already
    // taken.
    std::vector<int> tags() const
    {
        std::vector<int> out;
        for (const TOrder &o : state.OrderQueue)
            out.push_back(o.TXTag);
        return out;
    }
    // Every reply arrives as a completed order; the tag selects the row, e.g. 16 for the storage
    // interval reply TSI.
    void reply(const char *text, int tag) { logic.HandleReply(OrderDone, Utf8Text(text), tag); }
    void showOffline()
    {
        // Going offline before Shown keeps opening from queueing the read list.
        state.DeviceOnline = false;
        logic.Shown();
    }
    // The user edits a field: enters it, changes it, leaves it.
    template <typename F>
    void edit(Dc d, F change)
    {
        // Enter, change, leave in that order: the tests expect writes and refusals only as the
        // field is left.
        c(d).userEnter();
        change(c(d));
        c(d).userLeave();
    }
    void typeInto(Dc d, const char *text)
    {
        // The field is cleared first, then each character goes through the key handler, so the
        // logic's key filter sees every character: "1a2x5" leaves "125".
        edit(d, [text](FakeControl &f) {
            f.textValue.clear();
            for (const QChar ch : Utf8Text(text))
                f.userKey(ch);
        });
    }

private:
    size_t taken_ = 0;
};

// The test itself is a Window, so each TEST_F uses c(), sent(), logic and state directly; tests
// needing a fresh window per case build their own.
struct DeviceSettingsFixture : ::testing::Test, Window {
};

// ---- opening, read and write lists -------------------------------------------------------

TEST_F(DeviceSettingsFixture, ReadAndWriteListsInTheirOrderForBothDeviceTypes)
{
    struct Case {
        int type;
        QStringList read;
        QStringList write;
    };
    // The expected read order; the four GSA rows are asked in the order 1, 3, 0, 2.
    const QStringList read0{Utf8Text("GID"),   Utf8Text("GSD"),   Utf8Text("GSB"),   Utf8Text("GSL"),   Utf8Text("GSG"), Utf8Text("GSY"),
                            Utf8Text("GSZ"),   Utf8Text("GSK"),   Utf8Text("GSE"),   Utf8Text("GSS"),   Utf8Text("GSM"), Utf8Text("GSR"),
                            Utf8Text("GSI"),   Utf8Text("GSA;1"), Utf8Text("GSA;3"), Utf8Text("GSA;0"), Utf8Text("GSA;2")};
    const QStringList write0{Utf8Text("SSB;0"), Utf8Text("SSL;0"), Utf8Text("SSG;0"), Utf8Text("SSY;0"), Utf8Text("SSZ;00:00:00"), Utf8Text("SSK;0"),
                             Utf8Text("SSE;0"), Utf8Text("SSS;30.12.1899;00:00:00"), Utf8Text("SSM;0000:00:00"), Utf8Text("SSR;0"),
                             Utf8Text("SSI;00:00:05")};
    // Type 1 adds GST and GSO to reading and SST and SSO to writing; type 0 writes 11 rows.
    const Case cases[] = {
        {0, read0, write0},
        {1, read0 + QStringList{Utf8Text("GST"), Utf8Text("GSO")}, write0 + QStringList{Utf8Text("SST;0"), Utf8Text("SSO;0")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        state.DeviceType = static_cast<DeviceTypeId>(k.type);
        // Each pass reopens offline for its device type, so the download and upload clicks are the
        // only source of orders.
        showOffline();
        EXPECT_TRUE(sent().isEmpty());
        c(Dc::iseMeasInt).setStringValue(Utf8Text("00:00:05")); // a storage interval of 0 is never written
        c(Dc::btnDownload).userClick();
        // A download queues exactly the read list, and an upload exactly the write list with the
        // values the controls hold.
        EXPECT_EQ(sent(), k.read);
        c(Dc::btnUpload).userClick();
        EXPECT_EQ(sent(), k.write);
    }
    // The tag of an order is its row.
    std::vector<int> rows = DeviceReadList(DeviceKT350);
    const std::vector<int> tags = Window::tags();
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), tags.begin()));
}

TEST_F(DeviceSettingsFixture, OpeningOnlineReadsAllAndShowsTheDeviceTypesControls)
{
    // Client[3].Tag1 holds the saved page: 2 opens page 2, Closing stores the current page 3, and
    // 375, which names no page, opens page 0.
    state.ProgPara.Client[3].Tag1 = 2;
    state.DeviceOnline = true;
    state.DeviceType = DeviceKT350;
    logic.Shown();
    // Opening online queues the whole read list at once, 17 orders for DeviceKT350.
    EXPECT_EQ(sent().size(), 17);
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(view.status, Utf8Text("Konfiguration von KT350 wird ausgelesen"));
    // A first-generation device hides the temperature unit group and auto off and shows zero at
    // start; InitFormVC turns this around for DeviceKT350V2.
    EXPECT_FALSE(view.tempUnitVisible);
    EXPECT_FALSE(c(Dc::cbAutoOff).visible());
    EXPECT_TRUE(c(Dc::cbZeroAtStart).visible());
    // Before any reply every bound control is marked "face", unread.
    for (const TVComp &row : logic.engine().bindings())
        EXPECT_EQ(ColourName(row.CVC->textBackground()), Utf8Text("face")) << row.CVC->name().toStdString();
    EXPECT_TRUE(c(Dc::btnUpload).enabled());

    // The device type changes to the second generation while the window is open.
    state.DeviceType = DeviceKT350V2;
    logic.InitFormVC();
    EXPECT_TRUE(view.tempUnitVisible);
    EXPECT_TRUE(c(Dc::cbAutoOff).visible());
    EXPECT_FALSE(c(Dc::cbZeroAtStart).visible());

    // Going offline disables every button that talks to the device, but reading the PC clock into
    // the clock fields stays possible.
    logic.SetOnOffLine(false);
    for (const Dc b : {Dc::btnDownload, Dc::btnUpload, Dc::btn5Minute, Dc::btnUhrSet, Dc::btnUhrSync, Dc::btnAbrufen})
        EXPECT_FALSE(c(b).enabled());
    EXPECT_TRUE(c(Dc::btnUhrRead).enabled());
    view.page = 3;
    logic.Closing();
    EXPECT_EQ(state.ProgPara.Client[3].Tag1, 3);
    // A Tag1 that names no page (the layout defaults derive it from the width) opens the first.
    state.ProgPara.Client[3].Tag1 = 375;
    logic.Shown();
    EXPECT_EQ(view.page, 0);
}

TEST_F(DeviceSettingsFixture, EndMessageOnceOnlyOneOrderIsLeft)
{
    state.DeviceOnline = true;
    logic.Shown();
    // A second-generation device reads 19 rows: the 17 of the first generation plus GST and GSO.
    ASSERT_EQ(state.OrderQueue.size(), 19u);
    EXPECT_TRUE(logic.NeedsTick());
    // Orders are taken off one by one with a Tick after each; while more than one is left the
    // status keeps saying the configuration is being read.
    while (state.OrderQueue.size() > 2) {
        state.OrderQueue.erase(state.OrderQueue.begin());
        logic.Tick();
        EXPECT_EQ(view.status, Utf8Text("Konfiguration von KT350 wird ausgelesen"));
    }
    // With one order left, the next Tick shows the end message, logs it, and NeedsTick turns
    // false.
    state.OrderQueue.erase(state.OrderQueue.begin()); // the last order is still waiting
    logic.Tick();
    EXPECT_EQ(view.status, Utf8Text("Konfiguration von KT350 wurde ausgelesen"));
    EXPECT_FALSE(logic.NeedsTick());
    ASSERT_FALSE(messages.lines().empty());
    EXPECT_TRUE(messages.lines().back().text.endsWith(Utf8Text("Konfiguration von KT350 wurde ausgelesen")));
}

// ---- immediate writes --------------------------------------------------------------------

TEST_F(DeviceSettingsFixture, UserActionsWriteAtOnceUnderPromptlyOnly)
{
    struct Case {
        const char *what;
        std::function<void(Window &)> act;
        QStringList promptly; // what is sent with PPromptly; nothing is sent without it
    };
    // Each case names what PPromptly sends. The limits follow the numbers expected here: row 1
    // value 1400 stands for 7 mA (times 200), and row 0 value 600 for 1.5 V (times 400). Ion
    // limits go out as typed. An upper ion limit of 0 is below its range and sends nothing; the
    // lower ion limit may be 0. Merely visiting an interval field sends nothing, and the clock is
    // never written by editing it.
    const std::vector<Case> cases{
        {"display spun", [](auto &f) { f.c(Dc::tsDisplay).userSpin(3); }, {Utf8Text("SSB;3")}},
        {"language spun", [](auto &f) { f.c(Dc::tsKTLanguage).userSpin(1); }, {Utf8Text("SSL;1")}},
        {"temperature unit spun", [](auto &f) { f.c(Dc::tsKTTempUnit).userSpin(1); }, {Utf8Text("SST;1")}},
        {"start mode spun", [](auto &f) { f.c(Dc::tsStartMode).userSpin(2); }, {Utf8Text("SSR;2")}},
        {"zero at start clicked", [](auto &f) { f.c(Dc::cbZeroAtStart).userClick(); }, {Utf8Text("SSG;1")}},
        {"zero interval clicked", [](auto &f) { f.c(Dc::cbNullIntervall).userClick(); }, {Utf8Text("SSY;1")}},
        {"key beep clicked", [](auto &f) { f.c(Dc::cbKeyBeep).userClick(); }, {Utf8Text("SSK;1")}},
        {"event beep clicked", [](auto &f) { f.c(Dc::cbEventBeep).userClick(); }, {Utf8Text("SSE;1")}},
        {"auto off clicked", [](auto &f) { f.c(Dc::cbAutoOff).userClick(); }, {Utf8Text("SSO;1")}},
        {"zero interval changed",
         [](auto &f) { f.edit(Dc::iseAutNullInter, [](FakeControl &x) { x.userSetText(Utf8Text("02:00:00")); }); },
         {Utf8Text("SSZ;02:00:00")}},
        {"zero interval only visited", [](auto &f) { f.edit(Dc::iseAutNullInter, [](FakeControl &) {}); }, {}},
        {"storage interval changed",
         [](auto &f) { f.edit(Dc::iseMeasInt, [](FakeControl &x) { x.userSetText(Utf8Text("00:10:00")); }); },
         {Utf8Text("SSI;00:10:00")}},
        {"storage interval only visited", [](auto &f) { f.edit(Dc::iseMeasInt, [](FakeControl &) {}); }, {}},
        {"start time changed",
         [](auto &f) { f.edit(Dc::iseStartTime, [](FakeControl &x) { x.userSetText(Utf8Text("08:30:00")); }); },
         {Utf8Text("SSS;30.12.1899;08:30:00")}},
        {"duration changed",
         [](auto &f) {
             f.edit(Dc::iseDuration, [](FakeControl &x) {
                 // The duration field is marked focused while its text changes, as under the
                 // user's typing.
                 x.focused = true;
                 x.userSetText(Utf8Text("0002:00"));
             });
         },
         {Utf8Text("SSM;0002:00:00")}},
        {"upper mA limit typed", [](auto &f) { f.typeInto(Dc::eAnaStromMax, "7"); }, {Utf8Text("SSA;1;1400")}},
        {"lower volts limit typed", [](auto &f) { f.typeInto(Dc::eAnaSpannungMin, "1,5"); }, {Utf8Text("SSA;0;600")}},
        {"upper ion limit typed", [](auto &f) { f.typeInto(Dc::eIonenMax, "2000"); }, {Utf8Text("SSA;3;2000")}},
        {"lower ion limit typed", [](auto &f) { f.typeInto(Dc::eIonenMin, "0"); }, {Utf8Text("SSA;2;0")}},
        {"ion limit out of range", [](auto &f) { f.typeInto(Dc::eIonenMax, "0"); }, {}},
        {"clock edited", [](auto &f) { f.edit(Dc::iseKTTime, [](FakeControl &x) { x.userSetText(Utf8Text("09:00:00")); }); }, {}},
    };
    // Every case runs with and without PPromptly, each in a new window, so no case sees another's
    // orders or control state.
    for (const bool promptly : {true, false}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (promptly ? " promptly" : " not promptly"));
            Window w(promptly);
            w.showOffline();
            k.act(w);
            EXPECT_EQ(w.sent(), promptly ? k.promptly : QStringList());
        }
    }
}

TEST_F(DeviceSettingsFixture, AnalogueLimitsAreCoupledAndCheckedWhenLeft)
{
    showOffline();
    typeInto(Dc::eAnaStromMax, "7");
    // The typed "7" is reformatted to one decimal, and the coupled voltage shows 3.5, half the
    // milliamperes.
    EXPECT_EQ(c(Dc::eAnaStromMax).text(), Utf8Text("7.0"));
    EXPECT_EQ(c(Dc::eAnaSpannungMax).text(), Utf8Text("3.5"));
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSA;1;1400")});

    // 11 V is above the 10.00 limit: the status refuses it, the focus returns to the field, and
    // the coupled current field stays empty.
    typeInto(Dc::eAnaSpannungMin, "11");
    EXPECT_EQ(view.status, Utf8Text("Wert muss kleiner oder gleich 10.00 sein"));
    EXPECT_TRUE(c(Dc::eAnaSpannungMin).focused);
    // Refusal of the ion limit 0 is marked as an error, unlike the plain status text checked here.
    EXPECT_EQ(c(Dc::eAnaStromMin).text(), QString());

    typeInto(Dc::eIonenMax, "0");
    EXPECT_EQ(view.status, Utf8Text("Wert muss größer oder gleich 1 sein"));
    EXPECT_TRUE(view.statusError);
    EXPECT_TRUE(c(Dc::eIonenMax).focused);
    // The ion fields take digits only.
    c(Dc::eIonenMin).userEnter();
    // userKey returns false for a refused key; the status names the characters the ion fields
    // accept.
    EXPECT_FALSE(c(Dc::eIonenMin).userKey(QLatin1Char('-')));
    EXPECT_EQ(view.status, Utf8Text("Nur Zeichen \"0123456789-\" möglich!"));
    // A field emptied by the user is neither coupled nor written as 0.
    edit(Dc::eAnaStromMax, [](FakeControl &f) { f.userKey(QLatin1Char('\b')); f.userKey(QLatin1Char('\b')); f.userKey(QLatin1Char('\b')); });
    EXPECT_EQ(c(Dc::eAnaStromMax).text(), QString());
    EXPECT_EQ(c(Dc::eAnaSpannungMax).text(), Utf8Text("3.5"));
    EXPECT_TRUE(sent().isEmpty());
}

// A refused key is logged red but quietly: the message window does not come up and take the
// keyboard, so the rest of the typing reaches the field. A refused value still brings it up.
TEST_F(DeviceSettingsFixture, RefusedKeysAreLoggedWithoutRaisingTheMessageWindow)
{
    showOffline();
    // Letters are refused key by key, leaving "125"; each refusal is logged red but the message
    // window stays behind, so later keys still reach the field.
    typeInto(Dc::eIonenMax, "1a2x5");
    EXPECT_EQ(c(Dc::eIonenMax).text(), Utf8Text("125"));
    EXPECT_EQ(messageWindow.broughtToFront, 0);
    ASSERT_FALSE(messages.lines().empty());
    const auto refused = std::find_if(messages.lines().begin(), messages.lines().end(), [](const SysMessageLine &l) {
        return l.text.endsWith(Utf8Text("Nur Zeichen \"0123456789-\" möglich!"));
    });
    ASSERT_NE(refused, messages.lines().end());
    EXPECT_EQ(refused->colour, colors::Red);

    // A refused value, unlike a refused key, brings the message window up, once.
    typeInto(Dc::eIonenMax, "0");
    EXPECT_EQ(messageWindow.broughtToFront, 1) << "a refused value is no keystroke";
}

// A lower analogue limit above the upper one is refused when either field is left, and is not
// written; limits in order are.
TEST_F(DeviceSettingsFixture, LowerAnalogueLimitAboveTheUpperIsRefused)
{
    // Each pair runs in a new window. The current pair's lower value 2 mA writes SSA;0;400, the
    // same row and number as 1 V for the voltage pair, since the two are coupled.
    const QString refusal = Utf8Text("Die untere Grenze darf nicht über der oberen liegen");
    const struct {
        Dc lower, upper;
        const char *upperValue, *aboveUpper, *lowerValue;
        const char *sentWhenInOrder;
    } pairs[] = {
        {Dc::eAnaSpannungMin, Dc::eAnaSpannungMax, "3", "5", "1", "SSA;0;400"},
        {Dc::eAnaStromMin, Dc::eAnaStromMax, "6", "9", "2", "SSA;0;400"},
        {Dc::eIonenMin, Dc::eIonenMax, "2000", "3000", "100", "SSA;2;100"},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(c(p.lower).name().toStdString());
        Window w;
        w.showOffline();
        w.typeInto(p.upper, p.upperValue);
        // Discards the upper limit's write so the check after the refused lower value sees only
        // what that refusal sent.
        w.sent();
        w.typeInto(p.lower, p.aboveUpper);
        EXPECT_EQ(w.view.status, refusal);
        EXPECT_TRUE(w.view.statusError);
        EXPECT_TRUE(w.c(p.lower).focused);
        EXPECT_EQ(w.sent(), QStringList());
        // The refusal left the focus on the lower field; it is cleared by hand before the lower
        // field is typed into again.
        w.c(p.lower).focused = false;
        // the upper limit lowered below a lower one is refused the same way
        w.typeInto(p.lower, p.lowerValue);
        EXPECT_EQ(w.sent(), QStringList{Utf8Text(p.sentWhenInOrder)});
        w.typeInto(p.upper, "0");
        // For ions, 0 is refused as below the minimum 1 before the order check; 50, below the
        // lower 100, then reaches the order refusal.
        if (p.upper == Dc::eIonenMax) // below its own range first
            w.typeInto(p.upper, "50");
        EXPECT_EQ(w.view.status, refusal);
        EXPECT_TRUE(w.c(p.upper).focused);
        EXPECT_EQ(w.sent(), QStringList());
    }
}

// The storage end follows start and duration whichever of their replies comes last.
TEST_F(DeviceSettingsFixture, StorageEndFollowsAStartReadAfterTheDuration)
{
    // Both date pickers show 01.01.2000, as in a newly built window.
    for (const Dc d : {Dc::dtpStartDate, Dc::dtpStopDate})
        c(d).dateValue = EncodeDateTime(2000, 1, 1);
    showOffline();
    // The duration arrives before the start; the end is still start plus duration: 08:00:00 plus 4
    // h gives 12:00:00 on 24.12.2026, marked read.
    reply("TSM;0004:00:00;", 22);
    reply("TSS;24.12.2026;08:00:00;", 26);
    EXPECT_EQ(Describe(c(Dc::dtpStopDate)), Utf8Text("24.12.2026 silver"));
    EXPECT_EQ(Describe(c(Dc::iseStopTime)), Utf8Text("12:00:00 silver"));
    EXPECT_EQ(sent(), QStringList()) << "what was read is not written back";
}

// A storage interval beyond 24:59:59 is shown as received but red, and leaving the field
// untouched writes nothing.
TEST_F(DeviceSettingsFixture, StorageIntervalBeyondADayIsMarkedRed)
{
    showOffline();
    // 25:00:00 has more than 24 hours and 00:60:00 has 60 minutes; both are shown red. 24:59:59 is
    // the largest value shown as read.
    for (const char *text : {"TSI;25:00:00;", "TSI;00:60:00;"}) {
        reply(text, 16);
        EXPECT_EQ(c(Dc::iseMeasInt).color(), colors::Red) << text;
    }
    reply("TSI;24:59:59;", 16);
    EXPECT_EQ(Describe(c(Dc::iseMeasInt)), Utf8Text("24:59:59 silver"));
}

TEST_F(DeviceSettingsFixture, ReadingNeverWritesAndAWritesReplyMarksTheValueRead)
{
    showOffline();
    // Each reply goes with its row tag, in read-list order, so the start comes before the
    // duration. After all of them the status is empty and every bound control is silver.
    const char *replies[][2] = {
        {"TSD;24.12.2026;08:30:00;", "0"}, {"TSA;0;400;", "2"}, {"TSA;1;4000;", "4"}, {"TSA;3;2000;", "6"},
        {"TSA;2;0;", "8"}, {"TSB;5;", "10"}, {"TSE;1;", "12"}, {"TSG;1;", "14"}, {"TSI;00:01:00;", "16"},
        {"TSK;0;", "18"}, {"TSL;1;", "20"}, {"TSS;24.12.2026;08:30:00;", "26"}, // start before duration,
        {"TSM;0004:00:00;", "22"}, {"TSR;1;", "24"}, // as in the read list
        {"TSY;1;", "28"}, {"TSZ;01:00:00;", "30"},
        {"TID;4711;1.2.3;2.0.1;1;", "32"}, {"TST;1;", "33"}, {"TSO;1;", "35"},
    };
    for (const auto &r : replies)
        reply(r[0], QString::fromLatin1(r[1]).toInt());
    EXPECT_TRUE(view.status.isEmpty()) << view.status.toStdString();
    for (const TVComp &row : logic.engine().bindings())
        EXPECT_EQ(ColourName(row.CVC->textBackground()), Utf8Text("silver")) << row.CVC->name().toStdString();
    EXPECT_EQ(c(Dc::panKTVersion).text(), Utf8Text("1.2.3"));
    // Row 1 value 4000 shows as 10.0 V (4000 / 400) and 20.0 mA (4000 / 200); the voltage text
    // carries a leading space.
    EXPECT_EQ(c(Dc::eAnaSpannungMax).text(), Utf8Text(" 10.0"));
    EXPECT_EQ(c(Dc::eAnaStromMax).text(), Utf8Text("20.0"));
    EXPECT_EQ(c(Dc::tsDisplay).position(), 5);
    // The end follows start and duration and is marked read as well.
    EXPECT_EQ(Describe(c(Dc::dtpStopDate)), Utf8Text("24.12.2026 silver"));
    // 08:30:00 plus the 4 h duration gives an end of 12:30:00.
    EXPECT_EQ(Describe(c(Dc::iseStopTime)), Utf8Text("12:30:00 silver"));
    // Visiting the fields after reading sends nothing.
    for (const Dc d : {Dc::iseMeasInt, Dc::iseAutNullInter, Dc::dtpStartDate, Dc::iseStartTime, Dc::dtpStopDate, Dc::iseStopTime,
                       Dc::iseDuration, Dc::eAnaSpannungMax, Dc::eIonenMax}) {
        // Visiting fields after a read sends nothing; the read values count as unchanged.
        c(d).userEnter();
        c(d).userLeave();
    }
    EXPECT_EQ(sent(), QStringList());

    // A user spin marks the control "window", changed, and writes at once; the reply to that
    // write, tagged with its SSB row, marks it silver again.
    c(Dc::tsDisplay).userSpin(7);
    EXPECT_EQ(ColourName(c(Dc::tsDisplay).textBackground()), Utf8Text("window"));
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSB;7")});
    reply("TSB;7;", einstell::SSB);
    EXPECT_EQ(Describe(c(Dc::tsDisplay)), Utf8Text("7 silver"));
}

TEST_F(DeviceSettingsFixture, StoragePeriodKeepsStartEndAndDurationConsistent)
{
    showOffline();
    // The cases below run in sequence on this one window, each starting from the period the one
    // before left.
    reply("TSS;24.12.2026;08:00:00;", 26);
    // A duration read from the device moves the end.
    reply("TSM;0004:00:00;", 22);
    EXPECT_EQ(c(Dc::iseDuration).stringValue(), Utf8Text("0004:00"));
    // Start 08:00:00 plus 4 h gives an end of 12:00:00.
    EXPECT_EQ(Describe(c(Dc::iseStopTime)), Utf8Text("12:00:00 silver"));

    // Worked example for "end beyond 9999 h": the duration is held at 9999 h, 416 days and 15 h,
    // so the end becomes 08:00:30 on 24.12.2026 plus that: 13.02.2028 at 23:00:30. An end before
    // the start sets the duration to zero and the end to the start. A 48 h duration ends
    // 26.12.2026 at 08:00:30, and an end of 09:00:30 that day gives 49 h.
    struct Case {
        const char *what;
        std::function<void(Window &)> act;
        const char *duration;
        const char *endDate;
        const char *endTime;
    } cases[] = {
        {"start 30 s later: below the threshold",
         [](Window &w) { w.edit(Dc::iseStartTime, [](FakeControl &f) { f.userSetText(Utf8Text("08:00:30")); }); },
         "0004:00", "24.12.2026", "12:00:00"},
        {"end beyond 9999 h",
         [](Window &w) {
             w.edit(Dc::dtpStopDate, [](FakeControl &f) {
                 f.focused = true;
                 f.userSetDate(EncodeDateTime(2028, 12, 24));
             });
         },
         "9999:00", "13.02.2028", "23:00:30"},
        {"end before the start",
         [](Window &w) {
             w.edit(Dc::dtpStopDate, [](FakeControl &f) {
                 f.focused = true;
                 f.userSetDate(EncodeDateTime(2026, 12, 1));
             });
         },
         "0000:00", "24.12.2026", "08:00:30"},
        {"duration typed",
         [](Window &w) {
             w.edit(Dc::iseDuration, [](FakeControl &f) {
                 f.focused = true;
                 f.userSetText(Utf8Text("0048:00"));
             });
         },
         "0048:00", "26.12.2026", "08:00:30"},
        {"end time typed",
         [](Window &w) {
             w.edit(Dc::iseStopTime, [](FakeControl &f) {
                 f.focused = true;
                 f.userSetText(Utf8Text("09:00:30"));
             });
         },
         "0049:00", "26.12.2026", "09:00:30"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The window is passed as itself, so all cases share its state and the queue gathers every
        // write for the check at the end.
        k.act(*this);
        EXPECT_EQ(c(Dc::iseDuration).stringValue(), Utf8Text(k.duration));
        EXPECT_EQ(Describe(c(Dc::dtpStopDate)).section(QLatin1Char(' '), 0, 0), Utf8Text(k.endDate));
        EXPECT_EQ(c(Dc::iseStopTime).stringValue(), Utf8Text(k.endTime));
    }
    // The user's own end time is marked as changed even where the duration follows it exactly.
    EXPECT_EQ(Describe(c(Dc::iseStopTime)).section(QLatin1Char(' '), 1), Utf8Text("window"));
    // Every change of the period went out as the user left the field; the 30 s start shift
    // sent only its start.
    EXPECT_EQ(sent(), (QStringList{Utf8Text("SSS;24.12.2026;08:00:30"), Utf8Text("SSM;9999:00:00"), Utf8Text("SSM;0000:00:00"),
                                   Utf8Text("SSM;0048:00:00"), Utf8Text("SSM;0049:00:00")}));
}

TEST_F(DeviceSettingsFixture, InThreeMinutesRollsOverMidnightAndSetsTheStartMode)
{
    showOffline();
    // Two minutes before midnight on New Year's Eve, so three minutes later falls on 01.01.2027 at
    // 00:01:00.
    clock.set(EncodeDateTime(2026, 12, 31, 23, 58, 0));
    c(Dc::btn5Minute).userClick();
    // Date, time and start mode are all marked changed, and they go out as SSS and SSR.
    EXPECT_EQ(Describe(c(Dc::dtpStartDate)), Utf8Text("01.01.2027 window"));
    EXPECT_EQ(Describe(c(Dc::iseStartTime)), Utf8Text("00:01:00 window"));
    EXPECT_EQ(Describe(c(Dc::tsStartMode)), Utf8Text("1 window"));
    EXPECT_EQ(sent(), (QStringList{Utf8Text("SSS;01.01.2027;00:01:00"), Utf8Text("SSR;1")}));
    // A start mode other than "Manuell" stays.
    c(Dc::tsStartMode).setPosition(2);
    c(Dc::btn5Minute).userClick();
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSS;01.01.2027;00:01:00")});
    EXPECT_EQ(c(Dc::tsStartMode).position(), 2);
}

TEST_F(DeviceSettingsFixture, ClockButtons)
{
    showOffline();
    // A status text is set first, to show that the sync button clears it.
    view.status = Utf8Text("alt");
    clock.set(EncodeDateTime(2026, 12, 12, 21, 5, 9));
    // Sync writes the PC clock, 12.12.2026 21:05:09, as SSD; reading asks GSD.
    c(Dc::btnUhrSync).userClick();
    EXPECT_EQ(view.status, QString());
    c(Dc::btnUhrRead).userClick();
    // Editing the clock sends nothing until a button is pressed.
    edit(Dc::dtpKTDate, [](FakeControl &f) { f.userSetDate(EncodeDateTime(2027, 1, 1)); });
    EXPECT_EQ(Describe(c(Dc::dtpKTDate)), Utf8Text("01.01.2027 window"));
    // An edited clock date is marked changed, tag 1, and nothing is sent until the set button.
    EXPECT_EQ(c(Dc::dtpKTDate).tag(), 1);
    c(Dc::btnUhrSet).userClick();
    // Set joins the edited date with the time the sync left in the time field: 01.01.2027
    // 21:05:09.
    EXPECT_EQ(sent(), (QStringList{Utf8Text("SSD;12.12.2026;21:05:09"), Utf8Text("GSD"), Utf8Text("SSD;01.01.2027;21:05:09")}));
}

// The date and the time of the clock and of the storage start go out as one instant, as the
// controls show it: the time edit rounds to whole seconds and holds hours up to 24 (the fake
// does as the real edit), so the seconds of the PC's clock are cut, not rounded, and a time
// of 24:00:00 or later is the next day.
TEST_F(DeviceSettingsFixture, DateAndTimeGoOutAsOneInstantAsShown)
{
    // Each case runs in its own window. 23:59:59.700 goes out as 23:59:59, not the next day; "in 3
    // Minuten" at 23:56:59.700 gives 23:59:59; a start of 24:59:59 on 24.12 goes out as 25.12
    // 00:59:59; the clock at 24:00:00 on 31.12.2026 goes out as 01.01.2027 00:00:00.
    struct Case {
        const char *what;
        std::function<void(Window &)> act;
        QStringList sent;
        Dc date, time;
        const char *shownDate, *shownTime;
    };
    const std::vector<Case> cases{
        {"Auf Systemzeit stellen at 23:59:59.700",
         [](Window &w) {
             w.clock.set(EncodeDateTime(2026, 12, 12, 23, 59, 59, 700));
             w.c(Dc::btnUhrSync).userClick();
         },
         {Utf8Text("SSD;12.12.2026;23:59:59")}, Dc::dtpKTDate, Dc::iseKTTime, "12.12.2026", "23:59:59"},
        {"in 3 Minuten at 23:56:59.700",
         [](Window &w) {
             w.clock.set(EncodeDateTime(2026, 12, 12, 23, 56, 59, 700));
             w.c(Dc::btn5Minute).userClick();
         },
         {Utf8Text("SSS;12.12.2026;23:59:59"), Utf8Text("SSR;1")}, Dc::dtpStartDate, Dc::iseStartTime, "12.12.2026", "23:59:59"},
        {"start hour 24 typed",
         [](Window &w) {
             w.edit(Dc::dtpStartDate, [](FakeControl &f) { f.userSetDate(EncodeDateTime(2026, 12, 24)); });
             // Discards the start date's own write, so the case sees only what the typed time
             // sends.
             w.sent();
             w.edit(Dc::iseStartTime, [](FakeControl &f) { f.userSetText(Utf8Text("24:59:59")); });
         },
         {Utf8Text("SSS;25.12.2026;00:59:59")}, Dc::dtpStartDate, Dc::iseStartTime, "24.12.2026", "24:59:59"},
        {"clock set to 24:00:00 on New Year's Eve",
         [](Window &w) {
             w.edit(Dc::dtpKTDate, [](FakeControl &f) { f.userSetDate(EncodeDateTime(2026, 12, 31)); });
             // The displayed date and time stay as typed; only the sent instant rolls to the next
             // day.
             w.edit(Dc::iseKTTime, [](FakeControl &f) { f.userSetText(Utf8Text("24:00:00")); });
             w.c(Dc::btnUhrSet).userClick();
         },
         {Utf8Text("SSD;01.01.2027;00:00:00")}, Dc::dtpKTDate, Dc::iseKTTime, "31.12.2026", "24:00:00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Window w;
        w.showOffline();
        k.act(w);
        EXPECT_EQ(w.sent(), k.sent);
        EXPECT_EQ(Describe(w.c(k.date)).section(QLatin1Char(' '), 0, 0), Utf8Text(k.shownDate));
        EXPECT_EQ(w.c(k.time).stringValue(), Utf8Text(k.shownTime));
    }
}

// Only the user's change of the duration (typed, or through the end) writes it: a window that
// has read nothing never sends the 0000:00:00 it shows when a field is merely passed through.
TEST_F(DeviceSettingsFixture, DurationIsWrittenOnlyAfterTheUsersChange)
{
    struct Case {
        const char *what;
        std::function<void(Window &)> act;
        QStringList sent;
    };
    // Visiting the duration or the end fields sends nothing; a changed start sends only SSS.
    // Typing a duration or an end time sends SSM, e.g. an end of 02:00:00 goes out as 0002:00:00.
    const std::vector<Case> cases{
        {"Dauer only visited", [](Window &w) { w.edit(Dc::iseDuration, [](FakeControl &) {}); }, {}},
        {"end date and time only visited",
         [](Window &w) {
             w.edit(Dc::dtpStopDate, [](FakeControl &) {});
             w.edit(Dc::iseStopTime, [](FakeControl &) {});
             w.edit(Dc::iseDuration, [](FakeControl &) {});
         },
         {}},
        {"start changed, then Dauer visited",
         [](Window &w) {
             w.edit(Dc::iseStartTime, [](FakeControl &f) { f.userSetText(Utf8Text("08:00:00")); });
             w.edit(Dc::iseDuration, [](FakeControl &) {});
         },
         {Utf8Text("SSS;01.01.2000;08:00:00")}},
        {"Dauer typed",
         [](Window &w) { w.edit(Dc::iseDuration, [](FakeControl &f) { f.userSetText(Utf8Text("0003:30")); }); },
         {Utf8Text("SSM;0003:30:00")}},
        {"end time typed",
         [](Window &w) { w.edit(Dc::iseStopTime, [](FakeControl &f) { f.userSetText(Utf8Text("02:00:00")); }); },
         {Utf8Text("SSM;0002:00:00")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Window w;
        // as the window is built: both date pickers show 01.01.2000
        for (const Dc d : {Dc::dtpStartDate, Dc::dtpStopDate})
            w.c(d).dateValue = EncodeDateTime(2000, 1, 1);
        w.showOffline();
        k.act(w);
        EXPECT_EQ(w.sent(), k.sent);
    }
}

// A storage interval of 00:00:00 is never written, neither when the field is left nor by
// "In KT350 schreiben"; it is refused with its own message and the focus goes back.
TEST_F(DeviceSettingsFixture, StorageIntervalOfZeroIsRefused)
{
    const QString refusal = Utf8Text("Speicherintervall muss größer als 00:00:00 sein");
    showOffline();
    reply("TSI;00:05:00;", 16);
    // After a read of 00:05:00, typing 00:00:00 is refused on leaving: nothing is sent, the status
    // shows the error and the focus returns.
    edit(Dc::iseMeasInt, [](FakeControl &f) { f.userSetText(Utf8Text("00:00:00")); });
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(view.status, refusal);
    EXPECT_TRUE(view.statusError);
    EXPECT_TRUE(c(Dc::iseMeasInt).focused);
    ASSERT_FALSE(messages.lines().empty());
    EXPECT_TRUE(messages.lines().back().text.endsWith(refusal));

    c(Dc::btnUpload).userClick();
    const QStringList written = sent();
    // The upload skips the refused row, 12 writes of the 13 a second-generation device has, and
    // the refusal shows again.
    EXPECT_FALSE(written.filter(Utf8Text("SSI")).size()) << written.join(Utf8Text(" ")).toStdString();
    EXPECT_EQ(written.size(), 12) << "the other rows are written";
    EXPECT_EQ(view.status, refusal);

    // 00:00:01 is the smallest interval that is written.
    edit(Dc::iseMeasInt, [](FakeControl &f) { f.userSetText(Utf8Text("00:00:01")); });
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSI;00:00:01")});
}

// A time typed without ":" of more than two digits may mean anything: it is refused with a
// message, red and with the focus kept, and neither leaving nor "In KT350 schreiben" writes it.
TEST_F(DeviceSettingsFixture, AmbiguousTypedTimesAreRefusedNotReadAsHours)
{
    const QString refusal = Utf8Text("Zeit ohne \":\" ist mehrdeutig: bitte z. B. 00:00:15 oder 1:30 eingeben");
    showOffline();
    reply("TSI;00:05:00;", 16);
    // The same ambiguous text is tried in all four time fields of the window; each is refused, red
    // and kept focused, and sends nothing.
    for (const Dc d : {Dc::iseMeasInt, Dc::iseAutNullInter, Dc::iseStartTime, Dc::iseDuration}) {
        SCOPED_TRACE(c(d).name().toStdString());
        // the edit keeps an ambiguous typed text as it is
        edit(d, [](FakeControl &f) {
            f.userSetText(Utf8Text("000015"));
            // rawString makes the fake keep the typed text as it is.
            f.rawString = Utf8Text("000015");
        });
        EXPECT_EQ(sent(), QStringList());
        EXPECT_EQ(view.status, refusal);
        EXPECT_TRUE(view.statusError);
        EXPECT_EQ(c(d).color(), colors::Red);
        EXPECT_TRUE(c(d).focused);
    }
    // The upload leaves out every refused row (SSI, SSZ, SSS, SSM) and shows the refusal again.
    c(Dc::btnUpload).userClick();
    const QStringList written = sent();
    for (const char *row : {"SSI", "SSZ", "SSS", "SSM"})
        EXPECT_TRUE(written.filter(Utf8Text(row)).isEmpty()) << row << " " << written.join(Utf8Text(" ")).toStdString();
    EXPECT_EQ(view.status, refusal);

    // "0:0:15" has colons, so it is read as 00:00:15, written, and the status is cleared.
    edit(Dc::iseMeasInt, [](FakeControl &f) { f.userSetText(Utf8Text("0:0:15")); });
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSI;00:00:15")});
    EXPECT_EQ(view.status, QString()) << "a readable time clears the refusal";
    // "1:30" in the duration field means 1 h 30 min and goes out as 0001:30:00.
    edit(Dc::iseDuration, [](FakeControl &f) { f.userSetText(Utf8Text("1:30")); });
    EXPECT_EQ(sent(), QStringList{Utf8Text("SSM;0001:30:00")});

    // seconds typed into the duration (hours and minutes) are refused, not dropped
    edit(Dc::iseDuration, [](FakeControl &f) {
        f.userSetText(Utf8Text("00:00:15"));
        f.rawString = Utf8Text("00:00:15");
    });
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(view.status, Utf8Text("Eine Dauer hat nur Stunden und Minuten: bitte z. B. 1:30 eingeben"));
    EXPECT_EQ(c(Dc::iseDuration).color(), colors::Red);
}

TEST_F(DeviceSettingsFixture, SystemInformationFillsConvertsAndExports)
{
    // A first-generation device: the request list has no GIA.
    state.DeviceType = DeviceKT350;
    showOffline();
    c(Dc::btnAbrufen).userClick();
    EXPECT_TRUE(view.listFocused);
    QStringList requests = sent();
    // The first six requests in order; GCN is asked too, no request twice, and every order carries
    // kSysInfoTag.
    EXPECT_EQ(requests.mid(0, 6), (QStringList{Utf8Text("GID"), Utf8Text("GIS"), Utf8Text("GSB"), Utf8Text("GSC"), Utf8Text("GSG"), Utf8Text("GSY")}));
    EXPECT_FALSE(requests.contains(Utf8Text("GIA"))); // second generation only
    EXPECT_TRUE(requests.contains(Utf8Text("GCN")));
    EXPECT_EQ(requests.removeDuplicates(), 0);
    for (const int tag : tags())
        EXPECT_EQ(tag, kSysInfoTag);

    // All replies share one tag; each fills its lines by the reply's own prefix. The alarm 26
    // shows as 0x1A, and the time left is 99 h minus the operating time 100:30:00, shown as
    // "-1:-30:00".
    reply("TID;4711;1.2.3;2.0.1;0;", kSysInfoTag);
    reply("TIS;0100:30:00;3;26;512;voll;7;8;1;", kSysInfoTag);
    reply("TCD;01.06.2027;x;99;", kSysInfoTag);
    reply("TSG;1;", kSysInfoTag);
    const std::vector<std::pair<QString, QString>> expected{
        {Utf8Text("Seriennummer"), Utf8Text("4711")},     {Utf8Text("Firmwareversion"), Utf8Text("1.2.3")},
        {Utf8Text("NutOS-Version"), Utf8Text("2.0.1")},   {Utf8Text("Betriebszeit"), Utf8Text("0100:30:00")},
        {Utf8Text("Alarm"), Utf8Text("0x1A")},            {Utf8Text("Akkuspannung"), Utf8Text("8.00V")},
        {Utf8Text("Akkustatus"), Utf8Text("voll")},       {Utf8Text("SHT-Sensor"), Utf8Text("Vorhanden")},
        {Utf8Text("Nächste Kalibrierung am"), Utf8Text("01.06.2027")}, {Utf8Text("Nächste Kalibrierung in"), Utf8Text("-1:-30:00")},
        {Utf8Text("Nullpunktabgleich beim Start"), Utf8Text("Ein")},
    };
    EXPECT_EQ(view.info, expected);

    const size_t before = messages.lines().size();
    c(Dc::btnExportInfo).userClick();
    const auto &lines = messages.lines();
    // The export logs four lines beyond one per entry, among them a begin marker, a column header
    // and a closing note in black.
    ASSERT_EQ(lines.size(), before + expected.size() + 4);
    EXPECT_TRUE(lines[before].text.endsWith(Utf8Text("----- Beginn Systeminfo -----")));
    EXPECT_TRUE(lines[before + 1].text.endsWith(Utf8Text("Eigenschaft; Wert")));
    EXPECT_TRUE(lines[before + 2].text.endsWith(Utf8Text("Seriennummer; 4711")));
    EXPECT_TRUE(lines.back().text.endsWith(Utf8Text("Systeminfo exportiert")));
    EXPECT_EQ(lines.back().colour, colors::Black);
    // The export brings the message window to front once.
    EXPECT_EQ(messageWindow.broughtToFront, 1) << "the message window is shown through the world";
}

TEST(SysInfoConverters, CodesOperatingTimeAndTimeLeft)
{
    // One converter object serves all cases in order, because TimeLeft uses the last operating
    // time it converted: "?" before any, 10 h minus 0005:00:30 gives "4:59:30", and "?" again once
    // the operating time is not three integers.
    SysInfoConverters conv;
    struct Case {
        SysInfoConverters::Kind kind;
        const char *field;
        const char *text;
    } cases[] = {
        {SysInfoConverters::SensorState, "2", "Nicht verfügbar"}, {SysInfoConverters::SensorState, "9", "9"},
        {SysInfoConverters::ErrorOk, "0", "Fehler"},             {SysInfoConverters::StartMode, "2", "Uhrzeit, vorher Nullen"},
        {SysInfoConverters::TempUnit, "1", "Fahrenheit (°F)"},   {SysInfoConverters::Presence, "x", "x"},
        {SysInfoConverters::TimeLeft, "10", "?"}, // no operating time yet
        {SysInfoConverters::OperatingTime, "0005:00:30", "0005:00:30"},
        {SysInfoConverters::TimeLeft, "10", "4:59:30"},
        {SysInfoConverters::TimeLeft, "zehn", "?"},
        {SysInfoConverters::OperatingTime, "5 Stunden", "5 Stunden"},
        {SysInfoConverters::TimeLeft, "10", "?"}, // the operating time was not three integers
    };
    // converter(kind) returns a callable applied to the field text; unknown codes such as "9" and
    // "x" come back as given.
    for (const Case &k : cases)
        EXPECT_EQ(conv.converter(k.kind)(Utf8Text(k.field)), Utf8Text(k.text)) << k.field;
}

} // namespace
