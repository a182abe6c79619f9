/*
 * Tests BindingEngine, which ties controls to numbered fields of instrument telegrams. Dat2Form
 * turns a binding's CKTBuffer into the control's value and colour, and Form2Dat turns the control
 * back into CKTBuffer, for each calculation type. Order rows group bindings under a send command
 * and an expected reply command: SendOrderRow builds telegrams, HandleOrderReply fills the
 * bindings, and ReadAll or WriteAll with Tick report progress in the status line. Everything the
 * engine sends or reports is recorded by a RecordingHost. FakeControl plays the widget, and
 * Describe renders it as value, visibility and colour for comparison.
 */
#include "BindingTestSupport.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kt350;
using namespace kt350::test;

namespace {

// Eleven items "0" to "10", so positions 0 to 10 are valid and 11 is refused.
QStringList Spin11()
{
    QStringList items;
    for (int i = 0; i <= 10; ++i)
        items << QString::number(i);
    return items;
}

// Any type not listed, such as plain text and the scaled numeric and address types, binds an edit.
ControlKind KindOf(int type)
{
    switch (type) {
    case CalcDate:
        return ControlKind::DatePicker;
    case CalcTimeOfDay:
    case CalcDuration:
    case CalcInterval:
        return ControlKind::IntervalSpinEdit;
    case CalcSpinPosition:
    case CalcSpinValue:
        return ControlKind::TextSpin;
    case CalcCheck:
        return ControlKind::CheckBox;
    case CalcVisibleFlag:
        return ControlKind::Button;
    default:
        return ControlKind::Edit;
    }
}

// A control of the kind its type binds, as a window shows it before reading: button face,
// a previous value, not focused.
FakeControl Unread(int type)
{
    FakeControl c(KindOf(type));
    c.setColor(colors::BtnFace);
    c.textBackgroundValue = colors::BtnFace;
    c.textValue = QStringLiteral("old");
    // Only CalcSpinValue gets items whose middle field is the device value: "7" finds "Sieben|7|2"
    // and shows position 2, while "3" finds none.
    c.itemList = type == CalcSpinValue ? QStringList{Utf8Text("Manuell|0|0"), Utf8Text("Uhrzeit|1|1"), Utf8Text("Sieben|7|2")} : Spin11();
    // Position 1 is the previous value a refused spin value keeps, as the "11" and "3" cases show.
    c.pos = 1;
    // 2 January 2020 is the date a refused date shows.
    c.dateValue = EncodeDateTime(2020, 1, 2);
    c.interval = 1.0 / 24; // 01:00:00, in duration mode 0001:00
    c.duration = type == CalcDuration;
    return c;
}

// shown is Describe's output: the value, then the colour; silver means read, red refused, face
// untouched.
struct ShowCase {
    int type;
    const char *device;
    const char *shown;
    bool focused = false;
};

TEST(BindingEngineConversion, DeviceToControlForEveryCalculationType)
{
    // Types are given as numbers. Scaled types divide the device count: type 12 shows 1000 as "
    // 2.5" and -400 as " -1.0", type 13 shows 1400 as " 7.0", type 14 shows 640 as "10.0", and
    // types 18 and 19 move the decimal point one and two places.
    const ShowCase cases[] = {
        {1, "abc", "\"abc\" silver"},
        {1, "abc", "\"old\" face", true}, // a focused edit keeps what the user types
        {2, "24.12.2012", "24.12.2012 silver"},
        {2, "31.02.2012", "02.01.2020 red"},
        {2, "24.12", "02.01.2020 red"}, // a missing year counts 0
        {2, "24.12.2012", "02.01.2020 face", true},
        {3, "08:30:05", "08:30:05 silver"},
        {3, "25:00:00", "01:00:00 red"},
        {3, "08:3x:00", "01:00:00 red"},
        {3, "08:30:05", "01:00:00 face", true},
        {4, "5", "5 silver"},
        {4, "10", "10 silver"},
        {4, "11", "1 red"}, // not below the number of positions: unchanged
        {4, "-1", "1 red"},
        {4, "zehn", "0 red"}, // not a number: position 0
        {5, "7", "2 silver"},
        {5, "3", "1 red"},    // no item has it: previous position
        {5, "abc", "0 red"},  // counts 0, found, but still red
        {6, "0", "off silver"},
        {6, "5", "on silver"},
        {6, "x", "off red"},
        {9, "0004:00:00", "0004:00 silver"},
        {9, "0004", "0004:00 silver"},
        {9, "9999:59", "9999:59 silver"},
        {9, "10000:00", "0001:00 red"},
        {9, "0004:60", "0001:00 red"},
        {11, "192.168.0.1", "\"192.168.0.1\" silver"},
        {11, "192.168.x.1", "\"192.168.x.1\" red"},
        {12, "1000", "\"  2.5\" silver"},
        {12, "-400", "\" -1.0\" silver"},
        {12, "2.5", "\"\" red"},
        {13, "1400", "\" 7.0\" silver"},
        {14, "640", "\"10.0\" silver"},
        {14, "x", "\"\" red"},
        {15, "1", "\"old\" face"},         // differs from the tag 0: visible, no marking
        {15, "0", "\"old\" hidden face"},
        {15, "x", "\"old\" face"},
        {17, "02:30:00", "02:30:00 silver"},
        {17, "02:3o:00", "01:00:00 red"},
        {18, "123", "\"12.3\" silver"},
        {19, "1234", "\"12.34\" silver"},
        {19, "-5", "\"-0.05\" silver"},
        {27, "00:1B:2C:0A:FF:10", "\"00:1B:2C:0A:FF:10\" silver"},
        {27, "00:1B:2C", "\"00:1B:2C\" red"},
    };
    for (const ShowCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " <- " << c.device);
        // A fresh host, engine and control for each case keep one case's state out of the next;
        // the single binding has index 0.
        RecordingHost host;
        BindingEngine engine(host);
        FakeControl control = Unread(c.type);
        control.focused = c.focused;
        engine.AddBinding(&control, c.type, QString(), 2);
        engine.binding(0).CKTBuffer = Utf8Text(c.device);
        engine.Dat2Form(0);
        EXPECT_EQ(Describe(control), Utf8Text(c.shown));
        // A valid index never reports a program error.
        EXPECT_TRUE(host.programErrors.isEmpty());
    }
}

struct SendCase {
    int type;
    std::function<void(FakeControl &)> set;
    const char *device;
};

TEST(BindingEngineConversion, ControlToDeviceForEveryCalculationType)
{
    // Returns a setter that puts the given text into the control.
    const auto text = [](const char *t) { return [t](FakeControl &c) { c.textValue = Utf8Text(t); }; };
    // The duration cases show a value outside 9999:59 sent as "0000:00:00" and surrounding blanks
    // trimmed; type 27 sends the last three address bytes in decimal, 0A;FF;10 becoming
    // "10;255;16".
    const SendCase cases[] = {
        {1, text("abc"), "abc"},
        {2, [](FakeControl &c) { c.dateValue = EncodeDateTime(2012, 12, 24); }, "24.12.2012"},
        {3, [](FakeControl &c) { c.setStringValue(Utf8Text("8:30:05")); }, "08:30:05"},
        {4, [](FakeControl &c) { c.pos = 3; }, "3"},
        {5, [](FakeControl &c) { c.pos = 2; }, "7"},
        {6, [](FakeControl &c) { c.checkedValue = true; }, "1"},
        {6, [](FakeControl &c) { c.checkedValue = false; }, "0"},
        {9, [](FakeControl &c) { c.setStringValue(Utf8Text("0004:00")); }, "0004:00:00"},
        {9, [](FakeControl &c) { c.rawString = Utf8Text("10000:00"); }, "0000:00:00"},
        {9, [](FakeControl &c) { c.rawString = Utf8Text(" 0012:05 "); }, "0012:05:00"},
        {11, text("10.0.0.1"), "10.0.0.1"},
        {12, text("2.5"), "1000"},
        {12, text("  2.5"), "1000"},
        {12, text("zwei"), "0"},
        {13, text("7.0"), "1400"},
        {14, text("10"), "640"},
        {15, [](FakeControl &c) { c.tagValue = 3; }, "3"},
        {17, [](FakeControl &c) { c.setStringValue(Utf8Text("1:30")); }, "01:30:00"},
        {18, text("0.25"), "2"},  // 2.5 rounds to the even 2
        {18, text("0.75"), "8"},  // 7.5 rounds to the even 8
        {19, text("0.125"), "12"},
        {19, text("0.375"), "38"},
        {19, text("1e300"), "0"}, // beyond any count: not a number
        {27, text("00:1B:2C:0A:FF:10"), "10;255;16"},
        {27, text("00:1B:2C:0A:ZZ:10"), "10"}, // stops at the first field that is no hex number
        {27, text("00:1B"), ""},
    };
    for (const SendCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " -> " << c.device);
        RecordingHost host;
        BindingEngine engine(host);
        FakeControl control = Unread(c.type);
        c.set(control);
        engine.AddBinding(&control, c.type, QString(), 2);
        engine.Form2Dat(0);
        EXPECT_EQ(engine.bindings()[0].CKTBuffer, Utf8Text(c.device));
    }
}

// A text binding on a check box takes nothing, and the stale buffer is overwritten with an empty
// string rather than kept.
TEST(BindingEngineConversion, TextTypeGivesNothingForOtherControlKinds)
{
    RecordingHost host;
    BindingEngine engine(host);
    FakeControl box(ControlKind::CheckBox);
    box.textValue = Utf8Text("Auto-Aus");
    engine.AddBinding(&box, CalcText, QString(), 2);
    engine.binding(0).CKTBuffer = Utf8Text("stale");
    engine.Form2Dat(0);
    EXPECT_EQ(engine.bindings()[0].CKTBuffer, QString());
}

TEST(BindingEngineConversion, DurationTellsTheWindowAfterShowing)
{
    RecordingHost host;
    BindingEngine engine(host);
    FakeControl d = Unread(CalcDuration);
    // Binding 0 has no control and only moves the duration to index 1, which is the first number
    // in each report.
    engine.AddBinding(nullptr, CalcText, QString(), 2);
    engine.AddBinding(&d, CalcDuration, QString(), 2);
    engine.binding(1).CKTBuffer = Utf8Text("0004:00:00");
    engine.Dat2Form(1);
    engine.binding(1).CKTBuffer = Utf8Text("0004:99");
    engine.Dat2Form(1);
    // Each showing reports the binding index, a valid flag (1 for 0004:00:00, 0 for 0004:99) and
    // the colour it set.
    EXPECT_EQ(host.durations, (QStringList{QStringLiteral("1 1 %1").arg(colors::Silver), QStringLiteral("1 0 %1").arg(colors::Red)}));
}

TEST(BindingEngineConversion, IndexOutsideTheTableIsAProgramError)
{
    RecordingHost host;
    BindingEngine engine(host);
    // No bindings exist, so both 0 and -1 are out of range; each call reports a program error
    // naming the method and index and does nothing else.
    engine.Dat2Form(0);
    engine.Form2Dat(-1);
    EXPECT_EQ(host.programErrors, (QStringList{Utf8Text("Programmfehler: Dat2Form() Index=0"), Utf8Text("Programmfehler: Form2Dat() Index=-1")}));
}

// ---- order rows and replies -------------------------------------------------------------

struct OrderFixture : ::testing::Test {
    RecordingHost host;
    BindingEngine engine{host};
    FakeControl date{ControlKind::DatePicker, Utf8Text("dtpStartDate")};
    FakeControl time{ControlKind::IntervalSpinEdit, Utf8Text("iseStartTime")};
    FakeControl volts{ControlKind::Edit, Utf8Text("eAnaSpannungMin")};
    FakeControl milliamps{ControlKind::Edit, Utf8Text("eAnaStromMin")};
    FakeControl display{ControlKind::TextSpin, Utf8Text("tsDisplay")};

    OrderFixture()
    {
        display.itemList = Spin11();
        // Position 4 is the value the display keeps when a reply fails.
        display.pos = 4;
        for (FakeControl *c : {&date, &time, &volts, &milliamps, &display})
            c->setTextBackground(colors::BtnFace);
        // The last argument is the telegram token, counted from 1 with the command as token 1: in
        // "TSS;24.12.2012;08:30:00" the date is token 2 and the time token 3.
        engine.AddBinding(&date, CalcDate, Utf8Text("MemoyStartDate"), 2);      // 0
        engine.AddBinding(&time, CalcTimeOfDay, Utf8Text("MemoyStartTime"), 3); // 1
        engine.AddBinding(&volts, CalcVolts, Utf8Text("AnaOutVoltMin"), 3);     // 2
        engine.AddBinding(&milliamps, CalcMilliamps, QString(), 3);      // 3
        engine.AddBinding(&display, CalcSpinPosition, Utf8Text("DisplayBrightness"), 2); // 4
        // Each row gives the command to send, the reply command it expects, the bindings whose
        // values are appended when sending, and the bindings its reply fills; get rows send no
        // values.
        engine.AddOrderRow(Utf8Text("GSS"), Utf8Text("TSS"), {}, {0, 1});    // 0
        engine.AddOrderRow(Utf8Text("SSS"), Utf8Text("TSS"), {0, 1}, {0, 1}); // 1
        engine.AddOrderRow(Utf8Text("GSA;0"), Utf8Text("TSA;0"), {}, {2, 3}); // 2
        engine.AddOrderRow(Utf8Text("SSA;0"), Utf8Text("TSA;0"), {2}, {2, 3}); // 3
        engine.AddOrderRow(Utf8Text("GSB"), Utf8Text("TSB"), {}, {4});       // 4
    }
    QString status() const { return engine.statusText(); }
};

TEST_F(OrderFixture, SetRowSendsTheConvertedValuesWithTheRowAsTag)
{
    date.dateValue = EncodeDateTime(2012, 12, 24);
    time.setStringValue(Utf8Text("08:30:00"));
    volts.textValue = Utf8Text("2.5");
    // Rows are sent out of order to show each telegram carries its own row index as tag; row 3
    // appends only the volts, so the milliamps are never sent.
    engine.SendOrderRow(1);
    engine.SendOrderRow(3);
    engine.SendOrderRow(2);
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[0], std::make_pair(Utf8Text("SSS;24.12.2012;08:30:00"), 1));
    EXPECT_EQ(host.sent[1], std::make_pair(Utf8Text("SSA;0;1000"), 3));
    EXPECT_EQ(host.sent[2], std::make_pair(Utf8Text("GSA;0"), 2));
}

TEST_F(OrderFixture, ReplyFillsTheRowsBindingsAndMarksThemRead)
{
    // Both bindings read token 3, so the one field 1000 shows as 2.5 volts and as 5.0 milliamps.
    engine.HandleOrderReply(Utf8Text("TSA;0;1000;"), 2);
    EXPECT_EQ(Describe(volts), Utf8Text("\"  2.5\" silver"));
    EXPECT_EQ(Describe(milliamps), Utf8Text("\" 5.0\" silver"));
    EXPECT_TRUE(status().isEmpty());
    // A set row's reply is processed like a read: the user's change turns silver again.
    MarkUserChange(display);
    engine.HandleOrderReply(Utf8Text("TSB;7;"), 4);
    EXPECT_EQ(Describe(display), Utf8Text("7 silver"));
}

TEST_F(OrderFixture, WrongReplyCommandIsRejectedWithItsFirstThreeCharacters)
{
    // The reply command is compared with "TSA;0", and the message names only the first three
    // characters received, so "TSA;1" reads "TSA (statt TSA;0)"; the bindings stay unread.
    engine.HandleOrderReply(Utf8Text("TSA;1;0;800;"), 2);
    EXPECT_EQ(status(), Utf8Text("Telegramm mit falschem Befehl TSA (statt TSA;0) erhalten."));
    EXPECT_TRUE(engine.statusError());
    EXPECT_EQ(Describe(volts), Utf8Text("\"\" face"));
    // A failed order arrives with an empty reply and is reported the same way.
    engine.HandleOrderReply(QString(), 4);
    EXPECT_EQ(status(), Utf8Text("Telegramm mit falschem Befehl  (statt TSB) erhalten."));
    EXPECT_EQ(Describe(display), Utf8Text("4 face"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].colour, colors::Red);
    EXPECT_FALSE(host.messages[0].quiet);
}

TEST_F(OrderFixture, MissingFieldStopsWithTheValuesBeforeItShown)
{
    // Token 2 is missing, so the display keeps position 4 and its unread colour.
    engine.HandleOrderReply(Utf8Text("TSB;"), 4);
    EXPECT_EQ(status(), Utf8Text("Bearbeitungsfehler! Token-Nr.: 2  Telegramm: TSB;"));
    EXPECT_EQ(Describe(display), Utf8Text("4 face"));

    // Token 2 is filled and shown before token 3 is found missing; the time stays unread.
    engine.HandleOrderReply(Utf8Text("TSS;24.12.2012;"), 0);
    EXPECT_EQ(status(), Utf8Text("Bearbeitungsfehler! Token-Nr.: 3  Telegramm: TSS;24.12.2012;"));
    EXPECT_EQ(Describe(date), Utf8Text("24.12.2012 silver"));
    EXPECT_EQ(Describe(time), Utf8Text("00:00:00 face"));
}

TEST_F(OrderFixture, ReadAllEndsWithItsMessageOnceTheQueueIsDrained)
{
    // While the host's queue is not drained, Tick leaves ReadAll running; the end message comes on
    // the first Tick after draining and only once.
    host.drained = false;
    // The rows' get commands go out in the order given, not in row order.
    engine.ReadAll({4, 2, 0});
    EXPECT_EQ(host.sentTexts(), (QStringList{Utf8Text("GSB"), Utf8Text("GSA;0"), Utf8Text("GSS")}));
    EXPECT_EQ(status(), Utf8Text("Konfiguration von KT350 wird ausgelesen"));
    engine.Tick();
    EXPECT_TRUE(engine.readAllRunning());
    // A row's error does not stop the end message.
    engine.HandleOrderReply(Utf8Text("TXX;"), 4);
    host.drained = true;
    engine.Tick();
    EXPECT_FALSE(engine.readAllRunning());
    EXPECT_EQ(status(), Utf8Text("Konfiguration von KT350 wurde ausgelesen"));
    const size_t messages = host.messages.size();
    engine.Tick();
    EXPECT_EQ(host.messages.size(), messages);

    host.drained = false;
    engine.WriteAll({1, 3});
    EXPECT_EQ(status(), Utf8Text("Konfiguration wird in KT350 geschrieben"));
    host.drained = true;
    engine.Tick();
    EXPECT_EQ(status(), Utf8Text("Konfiguration wurde in KT350 geschrieben"));
    // Unlike errors, the end message of a write is logged black and quiet.
    EXPECT_EQ(host.messages.back().colour, colors::Black);
    EXPECT_TRUE(host.messages.back().quiet);
}

TEST_F(OrderFixture, EmptyStatusClearsWithoutAMessage)
{
    // An error status logs a message; clearing with empty text logs none, so only one message is
    // recorded.
    engine.ShowStatus(Utf8Text("Fehler"), true);
    engine.ShowStatus(QString(), false);
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(engine.statusError());
    EXPECT_EQ(host.messages.size(), 1u);
}

// ---- system information -----------------------------------------------------------------

TEST(BindingEngineSysInfo, RequestsEachCommandOnceAndConvertsEveryMatchingRow)
{
    RecordingHost host;
    BindingEngine engine(host);
    const auto onOff = [](const QString &f) { return f == QLatin1String("1") ? Utf8Text("Ein") : Utf8Text("Aus"); };
    // Each row names its command, expected reply, token, label, optional converter and display
    // kind; rows with the same command share one request.
    engine.AddSysInfoRow(Utf8Text("GIS"), Utf8Text("TIS"), 2, Utf8Text("Betriebszeit"), nullptr, InfoText);
    engine.AddSysInfoRow(Utf8Text("GIS"), Utf8Text("TIS"), 4, Utf8Text("Alarm"), nullptr, InfoHex);
    engine.AddSysInfoRow(Utf8Text("GIS"), Utf8Text("TIS"), 5, Utf8Text("Akkuspannung"), nullptr, InfoBattery);
    engine.AddSysInfoRow(Utf8Text("GIS"), Utf8Text("TIS"), 12, Utf8Text("Akkukapazität"), nullptr, InfoPercent);
    engine.AddSysInfoRow(Utf8Text("GSU;1"), Utf8Text("TSU;1"), 3, Utf8Text("TFTP-Server"), nullptr, InfoText);
    engine.AddSysInfoRow(Utf8Text("GSU;0"), Utf8Text("TSU;0"), 3, Utf8Text("Firmwareupgrade-Freigabe"), onOff, InfoConverter);
    engine.AddSysInfoRow(Utf8Text("GIS"), Utf8Text("TIS"), 6, Utf8Text("Akkustatus"), nullptr, InfoText);

    engine.RequestSysInfo();
    // Requests go out once per command in order of first appearance, all with kSysInfoTag.
    EXPECT_EQ(host.sentTexts(), (QStringList{Utf8Text("GIS"), Utf8Text("GSU;1"), Utf8Text("GSU;0")}));
    for (const auto &s : host.sent)
        EXPECT_EQ(s.second, kSysInfoTag);

    engine.HandleSysInfoReply(Utf8Text("TIS;0123:04:05;3;26;512; voll ;"));
    engine.HandleSysInfoReply(Utf8Text("TSU;0;1;"));
    engine.HandleSysInfoReply(Utf8Text("TSU;1;192.168.1.5;"));
    // Lines follow reply order, then row order within a reply: token 4 "26" shows as 0x1A, token 5
    // "512" as 8.00V, token 6 " voll " trimmed, and the missing token 12 as empty.
    const std::vector<std::pair<QString, QString>> expected{
        {Utf8Text("Betriebszeit"), Utf8Text("0123:04:05")}, {Utf8Text("Alarm"), Utf8Text("0x1A")},
        {Utf8Text("Akkuspannung"), Utf8Text("8.00V")},      {Utf8Text("Akkukapazität"), QString()}, // field 12 missing
        {Utf8Text("Akkustatus"), Utf8Text("voll")},         {Utf8Text("Firmwareupgrade-Freigabe"), Utf8Text("Ein")},
        {Utf8Text("TFTP-Server"), Utf8Text("192.168.1.5")},
    };
    EXPECT_EQ(engine.sysInfoLines(), expected);
    EXPECT_EQ(host.infoLines, expected);

    // Fields that are no numbers show "?", missing ones nothing; never another row's value.
    engine.HandleSysInfoReply(Utf8Text("TIS;x;y;z;w;"));
    // Replies append lines: the second TIS reply fills indices 7 to 11, Alarm at 8, Akkuspannung
    // at 9, Akkustatus at 11.
    EXPECT_EQ(engine.sysInfoLines()[8], std::make_pair(Utf8Text("Alarm"), Utf8Text("?")));
    EXPECT_EQ(engine.sysInfoLines()[9], std::make_pair(Utf8Text("Akkuspannung"), Utf8Text("?")));
    EXPECT_EQ(engine.sysInfoLines()[11], std::make_pair(Utf8Text("Akkustatus"), QString()));
    // Each request clears the lines and tells the host, so two requests give two clears.
    engine.RequestSysInfo();
    EXPECT_TRUE(engine.sysInfoLines().empty());
    EXPECT_EQ(host.infoClears, 2);
}

// ---- key filters and range checks -------------------------------------------------------

TEST(BindingEngineInput, KeyFiltersAcceptTheirCharactersOnly)
{
    // An accepted key may be rewritten: the decimal filter turns ',' into '.'. Backspace and
    // Return pass. A refused key sets an error status naming the allowed characters; an accepted
    // one clears the old status.
    enum Filter { Ip, Num, Int, IntMinus };
    struct Case {
        Filter filter;
        char key;
        bool accepted;
        char becomes;
        const char *error; // empty: the status line is cleared
    } cases[] = {
        {Ip, '7', true, '7', ""},       {Ip, '.', true, '.', ""},     {Ip, '\b', true, '\b', ""},
        {Ip, ',', false, ',', "Nur Zeichen \"0123456789.\" möglich!"},
        {Num, ',', true, '.', ""},      {Num, '.', true, '.', ""},    {Num, '\r', true, '\r', ""},
        {Num, 'e', false, 'e', "Nur Zeichen \"0123456789.,\" möglich!"},
        {Int, '0', true, '0', ""},      {Int, '-', false, '-', "Nur Zeichen \"0123456789-\" möglich!"},
        {IntMinus, '-', true, '-', ""}, {IntMinus, '.', false, '.', "Nur Zeichen \"0123456789-\" möglich!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.filter) << " '" << c.key << "'");
        RecordingHost host;
        BindingEngine engine(host);
        engine.ShowStatus(Utf8Text("alt"), false);
        FakeControl edit;
        QChar key = QLatin1Char(c.key);
        bool accepted = false;
        switch (c.filter) {
        case Ip: accepted = engine.KeyTyped(edit, KeyFilter::IpAddress, key); break;
        case Num: accepted = engine.KeyTyped(edit, KeyFilter::Decimal, key); break;
        case Int: accepted = engine.KeyTyped(edit, KeyFilter::Digits, key); break;
        case IntMinus: accepted = engine.KeyTyped(edit, KeyFilter::SignedDigits, key); break;
        }
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(key, QLatin1Char(c.becomes));
        EXPECT_EQ(engine.statusText(), Utf8Text(c.error));
        EXPECT_EQ(engine.statusError(), !c.accepted);
        // The numeric filters flag the user's change; the address filter does not.
        EXPECT_EQ(edit.tag(), c.accepted && c.filter != Ip ? 1 : 0);
    }
}

// On passing, a decimal rule rewrites the text with its format, "7" becoming "7.0"; on failing,
// the text is kept, the message names the broken limit and the focus goes back to the field. An
// empty text passes because emptyPasses is set.
TEST(BindingEngineInput, RangeChecksRewriteOrKeepTheFocusWithTheirMessage)
{
    struct Case {
        bool isFloat;
        const char *text;
        bool passes;
        const char *textAfter;
        const char *status;
        bool focusBack;
    } cases[] = {
        {true, "", true, "", "", false},
        {true, "7", true, "7.0", "", false},
        {true, "abc", false, "abc", "Keine gültige Zahl", true},
        {true, "-0.1", false, "-0.1", "Wert muss größer oder gleich 0.00 sein", true},
        {true, "10.01", false, "10.01", "Wert muss kleiner oder gleich 10.00 sein", true},
        {false, "", true, "", "", false},
        {false, "40000", true, "40000", "", false},
        {false, "0", false, "0", "Wert muss größer oder gleich 1 sein", true},
        {false, "40001", false, "40001", "Wert muss kleiner oder gleich 40000 sein", true},
        {false, "1.5", false, "1.5", "Nur Zeichen \"0123456789-\" möglich!", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RecordingHost host;
        BindingEngine engine(host);
        FakeControl edit;
        edit.textValue = Utf8Text(c.text);
        RangeRule rule;
        rule.emptyPasses = true;
        if (c.isFloat) {
            rule.decimal = true;
            rule.max = 10;
            rule.format = "%3.1f";
        } else {
            rule.min = 1;
            rule.max = 40000;
            // With this flag, a text that is no whole number fails with the key filter's message
            // instead of "Keine gültige Zahl".
            rule.noNumberAsRefusedKeys = true;
        }
        // -1 is never a passing value here, so v is checked only when a non-empty text passed.
        double v = -1;
        const bool passed = engine.FieldLeft(edit, rule, v);
        if (passed && !edit.textValue.isEmpty()) {
            EXPECT_DOUBLE_EQ(v, c.isFloat ? 7.0 : 40000.0);
        }
        EXPECT_EQ(passed, c.passes);
        EXPECT_EQ(edit.textValue, Utf8Text(c.textAfter));
        EXPECT_EQ(engine.statusText(), Utf8Text(c.status));
        EXPECT_EQ(edit.focused, c.focusBack);
    }
}

} // namespace
