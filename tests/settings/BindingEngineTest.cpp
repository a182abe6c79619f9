#include "BindingTestSupport.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kt350;
using namespace kt350::test;

namespace {

QStringList Spin11()
{
    QStringList items;
    for (int i = 0; i <= 10; ++i)
        items << QString::number(i);
    return items;
}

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
    c.itemList = type == CalcSpinValue ? QStringList{L("Manuell|0|0"), L("Uhrzeit|1|1"), L("Sieben|7|2")} : Spin11();
    c.pos = 1;
    c.dateValue = EncodeDateTime(2020, 1, 2);
    c.interval = 1.0 / 24; // 01:00:00, in duration mode 0001:00
    c.duration = type == CalcDuration;
    return c;
}

struct ShowCase {
    int type;
    const char *device;
    const char *shown;
    bool focused = false;
};

TEST(BindingEngineConversion, DeviceToControlForEveryCalculationType)
{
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
        RecordingHost host;
        BindingEngine engine(host);
        FakeControl control = Unread(c.type);
        control.focused = c.focused;
        engine.AddBinding(&control, c.type, QString(), 2);
        engine.binding(0).CKTBuffer = L(c.device);
        engine.Dat2Form(0);
        EXPECT_EQ(Describe(control), L(c.shown));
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
    const auto text = [](const char *t) { return [t](FakeControl &c) { c.textValue = L(t); }; };
    const SendCase cases[] = {
        {1, text("abc"), "abc"},
        {2, [](FakeControl &c) { c.dateValue = EncodeDateTime(2012, 12, 24); }, "24.12.2012"},
        {3, [](FakeControl &c) { c.setStringValue(L("8:30:05")); }, "08:30:05"},
        {4, [](FakeControl &c) { c.pos = 3; }, "3"},
        {5, [](FakeControl &c) { c.pos = 2; }, "7"},
        {6, [](FakeControl &c) { c.checkedValue = true; }, "1"},
        {6, [](FakeControl &c) { c.checkedValue = false; }, "0"},
        {9, [](FakeControl &c) { c.setStringValue(L("0004:00")); }, "0004:00:00"},
        {9, [](FakeControl &c) { c.rawString = L("10000:00"); }, "0000:00:00"},
        {9, [](FakeControl &c) { c.rawString = L(" 0012:05 "); }, "0012:05:00"},
        {11, text("10.0.0.1"), "10.0.0.1"},
        {12, text("2.5"), "1000"},
        {12, text("  2.5"), "1000"},
        {12, text("zwei"), "0"},
        {13, text("7.0"), "1400"},
        {14, text("10"), "640"},
        {15, [](FakeControl &c) { c.tagValue = 3; }, "3"},
        {17, [](FakeControl &c) { c.setStringValue(L("1:30")); }, "01:30:00"},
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
        EXPECT_EQ(engine.bindings()[0].CKTBuffer, L(c.device));
    }
}

TEST(BindingEngineConversion, TextTypeGivesNothingForOtherControlKinds)
{
    RecordingHost host;
    BindingEngine engine(host);
    FakeControl box(ControlKind::CheckBox);
    box.textValue = L("Auto-Aus");
    engine.AddBinding(&box, CalcText, QString(), 2);
    engine.binding(0).CKTBuffer = L("stale");
    engine.Form2Dat(0);
    EXPECT_EQ(engine.bindings()[0].CKTBuffer, QString());
}

TEST(BindingEngineConversion, DurationTellsTheWindowAfterShowing)
{
    RecordingHost host;
    BindingEngine engine(host);
    FakeControl d = Unread(CalcDuration);
    engine.AddBinding(nullptr, CalcText, QString(), 2);
    engine.AddBinding(&d, CalcDuration, QString(), 2);
    engine.binding(1).CKTBuffer = L("0004:00:00");
    engine.Dat2Form(1);
    engine.binding(1).CKTBuffer = L("0004:99");
    engine.Dat2Form(1);
    EXPECT_EQ(host.durations, (QStringList{QStringLiteral("1 1 %1").arg(colors::Silver), QStringLiteral("1 0 %1").arg(colors::Red)}));
}

TEST(BindingEngineConversion, IndexOutsideTheTableIsAProgramError)
{
    RecordingHost host;
    BindingEngine engine(host);
    engine.Dat2Form(0);
    engine.Form2Dat(-1);
    EXPECT_EQ(host.programErrors, (QStringList{L("Programmfehler: Dat2Form() Index=0"), L("Programmfehler: Form2Dat() Index=-1")}));
}

// ---- order rows and replies -------------------------------------------------------------

struct OrderFixture : ::testing::Test {
    RecordingHost host;
    BindingEngine engine{host};
    FakeControl date{ControlKind::DatePicker, L("dtpStartDate")};
    FakeControl time{ControlKind::IntervalSpinEdit, L("iseStartTime")};
    FakeControl volts{ControlKind::Edit, L("eAnaSpannungMin")};
    FakeControl milliamps{ControlKind::Edit, L("eAnaStromMin")};
    FakeControl display{ControlKind::TextSpin, L("tsDisplay")};

    OrderFixture()
    {
        display.itemList = Spin11();
        display.pos = 4;
        for (FakeControl *c : {&date, &time, &volts, &milliamps, &display})
            c->setTextBackground(colors::BtnFace);
        engine.AddBinding(&date, CalcDate, L("MemoyStartDate"), 2);      // 0
        engine.AddBinding(&time, CalcTimeOfDay, L("MemoyStartTime"), 3); // 1
        engine.AddBinding(&volts, CalcVolts, L("AnaOutVoltMin"), 3);     // 2
        engine.AddBinding(&milliamps, CalcMilliamps, QString(), 3);      // 3
        engine.AddBinding(&display, CalcSpinPosition, L("DisplayBrightness"), 2); // 4
        engine.AddOrderRow(L("GSS"), L("TSS"), {}, {0, 1});    // 0
        engine.AddOrderRow(L("SSS"), L("TSS"), {0, 1}, {0, 1}); // 1
        engine.AddOrderRow(L("GSA;0"), L("TSA;0"), {}, {2, 3}); // 2
        engine.AddOrderRow(L("SSA;0"), L("TSA;0"), {2}, {2, 3}); // 3
        engine.AddOrderRow(L("GSB"), L("TSB"), {}, {4});       // 4
    }
    QString status() const { return engine.statusText(); }
};

TEST_F(OrderFixture, SetRowSendsTheConvertedValuesWithTheRowAsTag)
{
    date.dateValue = EncodeDateTime(2012, 12, 24);
    time.setStringValue(L("08:30:00"));
    volts.textValue = L("2.5");
    engine.SendOrderRow(1);
    engine.SendOrderRow(3);
    engine.SendOrderRow(2);
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[0], std::make_pair(L("SSS;24.12.2012;08:30:00"), 1));
    EXPECT_EQ(host.sent[1], std::make_pair(L("SSA;0;1000"), 3));
    EXPECT_EQ(host.sent[2], std::make_pair(L("GSA;0"), 2));
}

TEST_F(OrderFixture, ReplyFillsTheRowsBindingsAndMarksThemRead)
{
    engine.HandleOrderReply(L("TSA;0;1000;"), 2);
    EXPECT_EQ(Describe(volts), L("\"  2.5\" silver"));
    EXPECT_EQ(Describe(milliamps), L("\" 5.0\" silver"));
    EXPECT_TRUE(status().isEmpty());
    // A set row's reply is processed like a read: the user's change turns silver again.
    MarkUserChange(display);
    engine.HandleOrderReply(L("TSB;7;"), 4);
    EXPECT_EQ(Describe(display), L("7 silver"));
}

TEST_F(OrderFixture, WrongReplyCommandIsRejectedWithItsFirstThreeCharacters)
{
    engine.HandleOrderReply(L("TSA;1;0;800;"), 2);
    EXPECT_EQ(status(), L("Telegramm mit falschem Befehl TSA (statt TSA;0) erhalten."));
    EXPECT_TRUE(engine.statusError());
    EXPECT_EQ(Describe(volts), L("\"\" face"));
    // A failed order arrives with an empty reply and is reported the same way.
    engine.HandleOrderReply(QString(), 4);
    EXPECT_EQ(status(), L("Telegramm mit falschem Befehl  (statt TSB) erhalten."));
    EXPECT_EQ(Describe(display), L("4 face"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].colour, colors::Red);
    EXPECT_FALSE(host.messages[0].quiet);
}

TEST_F(OrderFixture, MissingFieldStopsWithTheValuesBeforeItShown)
{
    engine.HandleOrderReply(L("TSB;"), 4);
    EXPECT_EQ(status(), L("Bearbeitungsfehler! Token-Nr.: 2  Telegramm: TSB;"));
    EXPECT_EQ(Describe(display), L("4 face"));

    engine.HandleOrderReply(L("TSS;24.12.2012;"), 0);
    EXPECT_EQ(status(), L("Bearbeitungsfehler! Token-Nr.: 3  Telegramm: TSS;24.12.2012;"));
    EXPECT_EQ(Describe(date), L("24.12.2012 silver"));
    EXPECT_EQ(Describe(time), L("00:00:00 face"));
}

TEST_F(OrderFixture, ReplyFieldCountsNoFieldAfterTheTerminator)
{
    struct Case {
        const char *reply;
        int token;
        bool found;
        const char *field;
    } cases[] = {
        {"TSB;7;", 2, true, "7"}, {"TSB;7;", 3, false, ""}, {"TSB;;", 2, true, ""},
        {"TSB;", 2, false, ""},   {"TSB;7", 2, true, "7"},  {"TSB;7;", 0, false, ""},
    };
    for (const Case &c : cases) {
        QString field;
        EXPECT_EQ(BindingEngine::ReplyField(L(c.reply), c.token, field), c.found) << c.reply << " " << c.token;
        if (c.found) {
            EXPECT_EQ(field, L(c.field));
        }
    }
}

TEST_F(OrderFixture, ReadAllEndsWithItsMessageOnceTheQueueIsDrained)
{
    host.drained = false;
    engine.ReadAll({4, 2, 0});
    EXPECT_EQ(host.sentTexts(), (QStringList{L("GSB"), L("GSA;0"), L("GSS")}));
    EXPECT_EQ(status(), L("Konfiguration von KT350 wird ausgelesen"));
    engine.Tick();
    EXPECT_TRUE(engine.readAllRunning());
    // A row's error does not stop the end message.
    engine.HandleOrderReply(L("TXX;"), 4);
    host.drained = true;
    engine.Tick();
    EXPECT_FALSE(engine.readAllRunning());
    EXPECT_EQ(status(), L("Konfiguration von KT350 wurde ausgelesen"));
    const size_t messages = host.messages.size();
    engine.Tick();
    EXPECT_EQ(host.messages.size(), messages);

    host.drained = false;
    engine.WriteAll({1, 3});
    EXPECT_EQ(status(), L("Konfiguration wird in KT350 geschrieben"));
    host.drained = true;
    engine.Tick();
    EXPECT_EQ(status(), L("Konfiguration wurde in KT350 geschrieben"));
    EXPECT_EQ(host.messages.back().colour, colors::Black);
    EXPECT_TRUE(host.messages.back().quiet);
}

TEST_F(OrderFixture, EmptyStatusClearsWithoutAMessage)
{
    engine.ShowStatus(L("Fehler"), true);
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
    const auto onOff = [](const QString &f) { return f == QLatin1String("1") ? L("Ein") : L("Aus"); };
    engine.AddSysInfoRow(L("GIS"), L("TIS"), 2, L("Betriebszeit"), nullptr, InfoText);
    engine.AddSysInfoRow(L("GIS"), L("TIS"), 4, L("Alarm"), nullptr, InfoHex);
    engine.AddSysInfoRow(L("GIS"), L("TIS"), 5, L("Akkuspannung"), nullptr, InfoBattery);
    engine.AddSysInfoRow(L("GIS"), L("TIS"), 12, L("Akkukapazität"), nullptr, InfoPercent);
    engine.AddSysInfoRow(L("GSU;1"), L("TSU;1"), 3, L("TFTP-Server"), nullptr, InfoText);
    engine.AddSysInfoRow(L("GSU;0"), L("TSU;0"), 3, L("Firmwareupgrade-Freigabe"), onOff, InfoConverter);
    engine.AddSysInfoRow(L("GIS"), L("TIS"), 6, L("Akkustatus"), nullptr, InfoText);

    engine.RequestSysInfo();
    EXPECT_EQ(host.sentTexts(), (QStringList{L("GIS"), L("GSU;1"), L("GSU;0")}));
    for (const auto &s : host.sent)
        EXPECT_EQ(s.second, kSysInfoTag);

    engine.HandleSysInfoReply(L("TIS;0123:04:05;3;26;512; voll ;"));
    engine.HandleSysInfoReply(L("TSU;0;1;"));
    engine.HandleSysInfoReply(L("TSU;1;192.168.1.5;"));
    const std::vector<std::pair<QString, QString>> expected{
        {L("Betriebszeit"), L("0123:04:05")}, {L("Alarm"), L("0x1A")},
        {L("Akkuspannung"), L("8.00V")},      {L("Akkukapazität"), QString()}, // field 12 missing
        {L("Akkustatus"), L("voll")},         {L("Firmwareupgrade-Freigabe"), L("Ein")},
        {L("TFTP-Server"), L("192.168.1.5")},
    };
    EXPECT_EQ(engine.sysInfoLines(), expected);
    EXPECT_EQ(host.infoLines, expected);

    // Fields that are no numbers show "?", missing ones nothing; never another row's value.
    engine.HandleSysInfoReply(L("TIS;x;y;z;w;"));
    EXPECT_EQ(engine.sysInfoLines()[8], std::make_pair(L("Alarm"), L("?")));
    EXPECT_EQ(engine.sysInfoLines()[9], std::make_pair(L("Akkuspannung"), L("?")));
    EXPECT_EQ(engine.sysInfoLines()[11], std::make_pair(L("Akkustatus"), QString()));
    engine.RequestSysInfo();
    EXPECT_TRUE(engine.sysInfoLines().empty());
    EXPECT_EQ(host.infoClears, 2);
}

// ---- key filters and range checks -------------------------------------------------------

TEST(BindingEngineInput, KeyFiltersAcceptTheirCharactersOnly)
{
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
        engine.ShowStatus(L("alt"), false);
        FakeControl edit;
        QChar key = QLatin1Char(c.key);
        bool accepted = false;
        switch (c.filter) {
        case Ip: accepted = engine.OnlyIPAdresse(key); break;
        case Num: accepted = engine.Onlynumkeypress(edit, key); break;
        case Int: accepted = engine.OnlyIntNumKey(edit, key, false); break;
        case IntMinus: accepted = engine.OnlyIntNumKey(edit, key, true); break;
        }
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(key, QLatin1Char(c.becomes));
        EXPECT_EQ(engine.statusText(), L(c.error));
        EXPECT_EQ(engine.statusError(), !c.accepted);
        // The numeric filters flag the user's change; the address filter does not.
        EXPECT_EQ(edit.tag(), c.accepted && c.filter != Ip ? 1 : 0);
    }
}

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
        edit.textValue = L(c.text);
        bool passed = false;
        if (c.isFloat) {
            double v = -1;
            passed = engine.CheckFloatField(edit, L("%3.1f"), v, 0, 10);
            if (passed && !edit.textValue.isEmpty()) {
                EXPECT_DOUBLE_EQ(v, 7.0);
            }
        } else {
            int v = -1;
            passed = engine.CheckIntField(edit, 1, 40000, v, L("%d"));
            if (passed && !edit.textValue.isEmpty()) {
                EXPECT_EQ(v, 40000);
            }
        }
        EXPECT_EQ(passed, c.passes);
        EXPECT_EQ(edit.textValue, L(c.textAfter));
        EXPECT_EQ(engine.statusText(), L(c.status));
        EXPECT_EQ(edit.focused, c.focusBack);
    }
}

} // namespace
