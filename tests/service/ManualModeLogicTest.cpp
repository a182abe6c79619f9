// The manual mode window's logic with fake controls: the telegrams of its controls, the checks
// of its fields and the reading of the instrument's replies.
#include "ManualModeWorld.h"
#include "support/FakeMessageView.h"

#include "core/Utf8Text.h"
#include "service/ManualModeValues.h"

namespace kt350::test {
namespace {

TEST(ManualModeValues, ConversionsOfOutputsAndOffsets)
{
    // The expected counts fit 403.6 counts per volt, rounded: 2 V gives 807.2, so 807, and 0.5 V
    // gives 201.8, so 202. Each count is written with four digits.
    EXPECT_EQ(OutputsTelegram(2, 10), QStringLiteral("SMA;0807;4036"));
    EXPECT_EQ(OutputsTelegram(0, 0.5), QStringLiteral("SMA;0000;0202"));
    EXPECT_EQ(OutputVoltsText(807), QStringLiteral("2.000"));
    EXPECT_EQ(OutputVoltsText(4036), QStringLiteral("10.000"));
    EXPECT_EQ(OutputVoltsText(0), QStringLiteral("0.000"));
    // Offsets go out as whole millivolts after the electrode number, which is 1 in this telegram;
    // OffsetVoltsText turns 2048 back into "2.048".
    EXPECT_EQ(OffsetsTelegram(1, 2.048, 1.985), QStringLiteral("SHV;1;2048;1985"));
    EXPECT_EQ(OffsetVoltsText(2048), QStringLiteral("2.048"));
    // halves go to the even neighbour
    EXPECT_EQ(OffsetMillivolts(0.0005), 0);
    EXPECT_EQ(OffsetMillivolts(0.0025), 2);
    EXPECT_EQ(OffsetMillivolts(0.0035), 4);
    // the spins: "Auto" first, then "1 k" (code 7) down to "40M" (code 0)
    EXPECT_EQ(RangeSpinItems().first(), QStringLiteral("Auto|8|0"));
    EXPECT_EQ(RangeSpinItems().last(), QStringLiteral("40M|0|40000"));
    EXPECT_EQ(RangeItemIndex(7), 1);
    EXPECT_EQ(RangeItemIndex(9), -1);
    EXPECT_EQ(RangeText(2), QStringLiteral("2,5M"));
}

TEST(ManualModeLogic, ControlsSendTheirTelegrams)
{
    // Each case runs in a fresh world. The first take() drops whatever the window's opening
    // queued, so only the case's own telegrams are compared. take() also empties the queue, which
    // the final check relies on.
    struct Case {
        const char *what;
        std::function<void(ManualModeWorld &)> act;
        QStringList sent;
    };
    const Case cases[] = {
        {"outputs 2 and 10",
         [](ManualModeWorld &w) {
             w.c(Mc::eOutNeg).textValue = QStringLiteral("2");
             w.c(Mc::eOutPos).textValue = QStringLiteral("10");
             w.c(Mc::btnNegOut).userClick();
         },
         {QStringLiteral("SMA;0807;4036")}},
        {"quick value 7 V negative, then 3 V positive",
         [](ManualModeWorld &w) {
             // 27 is expected to set 7 V on the negative output and 3 to set 3 V on the positive
             // one. The second telegram keeps the 2825 from the first click, so a quick value
             // changes only its own output.
             w.logic->QuickValueClick(27);
             w.logic->QuickValueClick(3);
         },
         {QStringLiteral("SMA;2825;0000"), QStringLiteral("SMA;2825;1211")}},
        {"outputs are not range-checked when sent",
         [](ManualModeWorld &w) {
             // 12,5 goes out as 12.5 × 403.6 = 5045 counts; the comma is read as a decimal point.
             w.c(Mc::eOutNeg).textValue = QStringLiteral("12,5");
             w.c(Mc::btnNegOut).userClick();
         },
         {QStringLiteral("SMA;5045;0000")}},
        {"read outputs and offsets",
         [](ManualModeWorld &w) {
             w.c(Mc::btnGetOutPos).userClick();
             w.c(Mc::btnGetOffsetPos).userClick();
             w.c(Mc::btnGetOffsetNeg).userClick();
         },
         {QStringLiteral("GMA"), QStringLiteral("GHV;1"), QStringLiteral("GHV;0")}},
        {"offset pair of the negative electrode",
         [](ManualModeWorld &w) {
             w.c(Mc::eDACNegAus).textValue = QStringLiteral("2.048");
             // 1,9856 V is rounded to the nearest millivolt, 1986.
             w.c(Mc::eDACNegEin).textValue = QStringLiteral("1,9856");
             w.c(Mc::btnNegOffset).userClick();
         },
         {QStringLiteral("SHV;0;2048;1986")}},
        {"ranges read and spun",
         [](ManualModeWorld &w) {
             w.c(Mc::btnGetMBNeg).userClick();
             w.c(Mc::btnGetMBPos).userClick();
             // The spins send the code of the chosen item, not its index: SMR;1;3 for the positive
             // electrode and SMR;0;8 for "Auto".
             w.c(Mc::tsMBPos).userSpin(RangeItemIndex(3));
             w.c(Mc::tsMBNeg).userSpin(RangeItemIndex(8));
         },
         {QStringLiteral("GMR;0"), QStringLiteral("GMR;1"), QStringLiteral("SMR;1;3"), QStringLiteral("SMR;0;8")}},
        {"fan and shutter",
         [](ManualModeWorld &w) {
             for (Mc b : {Mc::btnLuefterAus, Mc::btnLuefterEin, Mc::btnReadLuefter, Mc::btnElektrodeZu, Mc::btnElektrodeAuf,
                          Mc::btnGetElektrode})
                 w.c(b).userClick();
         },
         {QStringLiteral("SMF;0"), QStringLiteral("SMF;1"), QStringLiteral("GMF"), QStringLiteral("SMS;0"), QStringLiteral("SMS;1"),
          QStringLiteral("GMS")}},
        {"live values by double click",
         [](ManualModeWorld &w) { w.logic->ReadLiveValues(); },
         {QStringLiteral("GMV")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ManualModeWorld w;
        w.take();
        c.act(w);
        EXPECT_EQ(w.take(), c.sent);
        EXPECT_TRUE(w.state.OrderQueue.empty());
    }
}

TEST(ManualModeLogic, RequestedAndSentFieldsChangeColour)
{
    ManualModeWorld w;
    // Requesting the positive offsets marks both of its fields sky blue, while the negative fields
    // keep their colour. Typing then marks a field as edited, and sending marks it as sent.
    w.c(Mc::btnGetOffsetPos).userClick();
    EXPECT_EQ(w.c(Mc::eDACPosAus).colorValue, colors::SkyBlue);
    EXPECT_EQ(w.c(Mc::eDACPosEin).colorValue, colors::SkyBlue);
    EXPECT_NE(w.c(Mc::eDACNegAus).colorValue, colors::SkyBlue);
    w.c(Mc::eDACPosAus).userEnter();
    w.c(Mc::eDACPosAus).userKey(QLatin1Char('1'));
    EXPECT_EQ(w.c(Mc::eDACPosAus).colorValue, ManualModeLogic::kEdited);
    w.c(Mc::btnPosOffset).userClick();
    EXPECT_EQ(w.c(Mc::eDACPosAus).colorValue, ManualModeLogic::kSent);
    // Sending the outputs colours the output field the same way.
    w.c(Mc::btnNegOut).userClick();
    EXPECT_EQ(w.c(Mc::eOutNeg).colorValue, ManualModeLogic::kSent);
}

TEST(ManualModeLogic, OffsetBeyondItsRangeIsRefusedAndThePreviousValueSent)
{
    ManualModeWorld w;
    FakeControl &relayOff = w.c(Mc::eDACPosAus);
    relayOff.userEnter();
    // A valid value is reformatted with three decimals on leaving and remembered as the last valid
    // one, which the send below falls back to.
    relayOff.userSetText(QStringLiteral("1,5"));
    relayOff.userLeave();
    EXPECT_EQ(relayOff.textValue, QStringLiteral("1.500"));
    EXPECT_DOUBLE_EQ(w.logic->lastValid(Mc::eDACPosAus), 1.5);
    EXPECT_TRUE(w.view.statusText.isEmpty());

    relayOff.userEnter();
    // 5 V is above the 4.10 limit: the error goes to the status line, and the field keeps both its
    // focus and the typed text.
    relayOff.userSetText(QStringLiteral("5"));
    relayOff.userLeave();
    const QString upperBound = Utf8Text("Wert muss kleiner oder gleich 4.10 sein");
    EXPECT_EQ(w.view.statusText, upperBound);
    EXPECT_TRUE(w.view.statusError);
    EXPECT_TRUE(relayOff.focused) << "the field keeps the focus";
    EXPECT_EQ(relayOff.textValue, QStringLiteral("5"));

    w.view.statusText.clear();
    relayOff.focused = false;
    w.take();
    // Sending checks the field again, shows the same error and focuses it once more. It still
    // queues a telegram, built from the last valid 1.5 V.
    w.c(Mc::btnPosOffset).userClick();
    EXPECT_EQ(w.view.statusText, upperBound);
    EXPECT_TRUE(relayOff.focused);
    EXPECT_EQ(w.take(), QStringList{QStringLiteral("SHV;1;1500;0")}) << "the last valid value, 0 for the empty field";
}

TEST(ManualModeLogic, FieldChecksAndKeyFilters)
{
    struct Case {
        Mc field;
        const char *text;
        const char *shown; // after leaving
        const char *error;
    };
    // Each row gives the field, the text typed, the text shown after leaving and the expected
    // error. A field keeps the focus exactly when an error is expected. An empty output field
    // passes on leaving, and 4.095 stays as typed because it already has three decimals.
    const Case cases[] = {
        {Mc::eOutPos, "10.1", "10.100", ""},
        {Mc::eOutPos, "10.2", "10.2", "Wert muss kleiner oder gleich 10.10 sein"},
        {Mc::eOutNeg, "1.2.3", "1.2.3", "Keine gültige Zahl"},
        {Mc::eOutNeg, "", "", ""},
        {Mc::eDACNegEin, "4.095", "4.095", ""},
        {Mc::eDACNegEin, "0", "0.000", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ManualModeWorld w;
        FakeControl &field = w.c(c.field);
        field.userEnter();
        field.userSetText(Utf8Text(c.text));
        field.userLeave();
        EXPECT_EQ(field.textValue, Utf8Text(c.shown));
        EXPECT_EQ(w.view.statusText, Utf8Text(c.error));
        EXPECT_EQ(field.focused, *c.error != 0);
    }

    ManualModeWorld w;
    FakeMessageView messageWindow; // a refused key is logged, but does not bring the window up
    w.world.messages.setView(&messageWindow);
    FakeControl &output = w.c(Mc::eOutPos);
    output.textValue.clear();
    // A comma typed into an output field goes in as a point. A minus is refused with a status
    // message naming the allowed characters.
    EXPECT_TRUE(output.userKey(QLatin1Char(',')));
    EXPECT_EQ(output.textValue, QStringLiteral("."));
    EXPECT_FALSE(output.userKey(QLatin1Char('-')));
    EXPECT_EQ(w.view.statusText, Utf8Text("Nur Zeichen \"0123456789.,\" möglich!"));
    EXPECT_TRUE(output.userKey(QLatin1Char('\r')));
    EXPECT_TRUE(w.view.statusText.isEmpty()) << "Enter clears the status line";
    FakeControl &dwell = w.c(Mc::eWartezeit);
    // The waiting time field allows digits and a minus but no point.
    EXPECT_FALSE(dwell.userKey(QLatin1Char('.')));
    EXPECT_EQ(w.view.statusText, Utf8Text("Nur Zeichen \"0123456789-\" möglich!"));
    EXPECT_TRUE(dwell.userKey(QLatin1Char('5')));
    EXPECT_EQ(messageWindow.broughtToFront, 0);
    // Each of the two refused keys leaves one entry in the message view.
    EXPECT_EQ(messageWindow.shown.size(), 2u);

    // sending needs a number in both output fields
    w.c(Mc::eOutNeg).textValue.clear();
    // Both outputs go in one telegram, so sending either one needs a number in both fields. An
    // empty negative field, and then a non-number in the positive one, are each named in the
    // status line, and nothing is queued.
    w.c(Mc::btnNegOut).userClick();
    EXPECT_EQ(w.view.statusText, Utf8Text("Kein Wert in \"Negativer Ausgang\""));
    EXPECT_TRUE(w.c(Mc::eOutNeg).focused);
    w.c(Mc::eOutNeg).textValue = QStringLiteral("1");
    w.c(Mc::eOutPos).textValue = QStringLiteral("x");
    w.c(Mc::btnNegOut).userClick();
    EXPECT_EQ(w.view.statusText, Utf8Text("Kein Wert in \"Positiver Ausgang\""));
    w.take();
    EXPECT_TRUE(w.take().isEmpty());
}

TEST(ManualModeLogic, ShutterAndFanReplies)
{
    struct Case {
        int status;
        const char *reply;
        bool zu, auf;
        TColor colour;
    };
    // A state of 144 lights the closed LED, 160 the open one and 150 neither, all in yellow. A
    // missing or non-numeric state, or a status other than 10, lights both LEDs red.
    const Case shutter[] = {
        {10, "TMS;144;", true, false, colors::Yellow},
        {10, "TMS;160;", false, true, colors::Yellow},
        {10, "TMS;150;", false, false, colors::Yellow},
        {10, "TMS;", true, true, colors::Red},
        {10, "TMS;x;", true, true, colors::Red},
        {11, "TMS;144;", true, true, colors::Red},
    };
    for (const Case &c : shutter) {
        SCOPED_TRACE(c.reply);
        ManualModeWorld w;
        w.logic->HandleReply(c.status, QString::fromLatin1(c.reply), 0);
        const auto &zu = w.view.leds[static_cast<size_t>(ManualLed::ElektrodeZu)];
        const auto &auf = w.view.leds[static_cast<size_t>(ManualLed::ElektrodeAuf)];
        EXPECT_EQ(zu.lit, c.zu);
        EXPECT_EQ(auf.lit, c.auf);
        EXPECT_EQ(zu.colour, c.colour);
        EXPECT_EQ(auf.colour, c.colour);
    }

    ManualModeWorld w;
    const auto &fan = w.view.leds[static_cast<size_t>(ManualLed::Luefter)];
    // In a fan reply, a second field of 1 shows lime, 0 shows red and an empty one yellow; with an
    // empty first field the LED stays lit from the reply before.
    w.logic->HandleReply(10, QStringLiteral("TMF;1;1;"), 0);
    EXPECT_TRUE(fan.lit);
    EXPECT_EQ(fan.colour, colors::Lime);
    w.logic->HandleReply(10, QStringLiteral("TMF;0;"), 0);
    EXPECT_FALSE(fan.lit);
    EXPECT_EQ(fan.colour, colors::Lime) << "no fault field: colour unchanged";
    w.logic->HandleReply(10, QStringLiteral("TMF;1;0;"), 0);
    EXPECT_TRUE(fan.lit);
    EXPECT_EQ(fan.colour, colors::Red);
    w.logic->HandleReply(10, QStringLiteral("TMF;;"), 0);
    EXPECT_TRUE(fan.lit);
    EXPECT_EQ(fan.colour, colors::Yellow);
}

TEST(ManualModeLogic, OutputOffsetRangeAndLiveValueReplies)
{
    ManualModeWorld w;
    // 807 and 4036 counts read back as 2.000 and 10.000 V. A reply without the second value shows
    // "?" in red for it. A status of 14 marks the field red and keeps its last text.
    w.logic->HandleReply(10, QStringLiteral("TMA;807;4036;"), 0);
    EXPECT_EQ(w.c(Mc::eOutNeg).textValue, QStringLiteral("2.000"));
    EXPECT_EQ(w.c(Mc::eOutPos).textValue, QStringLiteral("10.000"));
    EXPECT_EQ(w.c(Mc::eOutPos).colorValue, colors::MoneyGreen);
    w.logic->HandleReply(10, QStringLiteral("TMA;0202;"), 0);
    EXPECT_EQ(w.c(Mc::eOutNeg).textValue, QStringLiteral("0.500"));
    EXPECT_EQ(w.c(Mc::eOutPos).textValue, QStringLiteral("?"));
    EXPECT_EQ(w.c(Mc::eOutPos).colorValue, colors::Red);
    EXPECT_EQ(w.c(Mc::eOutNeg).colorValue, colors::MoneyGreen);
    w.logic->HandleReply(14, QStringLiteral("TMA;807;4036;"), 0);
    EXPECT_EQ(w.c(Mc::eOutNeg).colorValue, colors::Red);
    EXPECT_EQ(w.c(Mc::eOutNeg).textValue, QStringLiteral("0.500"));

    // After the electrode number and the two offsets come eight step values, each shown three
    // characters wide. Empty, non-numeric and missing fields all show "?", here the fifth, sixth
    // and eighth.
    w.logic->HandleReply(10, QStringLiteral("THV;1;2000;1900;5;-3;0;12;;x;7;"), 0);
    EXPECT_EQ(w.c(Mc::eDACPosAus).textValue, QStringLiteral("2.000"));
    EXPECT_EQ(w.c(Mc::eDACPosEin).textValue, QStringLiteral("1.900"));
    EXPECT_EQ(w.c(Mc::eDACPosEin).colorValue, colors::MoneyGreen);
    const char *steps[] = {"  5", " -3", "  0", " 12", "?", "?", "  7", "?"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.c(static_cast<Mc>(static_cast<int>(Mc::eInkPOff0) + i)).textValue, QLatin1String(steps[i])) << i;
    EXPECT_TRUE(w.c(Mc::eDACNegAus).textValue.isEmpty()) << "the other electrode is untouched";
    // A non-numeric first offset leaves its field untouched rather than marking it.
    w.logic->HandleReply(10, QStringLiteral("THV;0;x;1985;"), 0);
    EXPECT_TRUE(w.c(Mc::eDACNegAus).textValue.isEmpty());
    EXPECT_EQ(w.c(Mc::eDACNegEin).textValue, QStringLiteral("1.985"));

    // positionValue is compared with range codes: the negative spin still shows "Auto", whose item
    // carries code 8.
    w.logic->HandleReply(10, QStringLiteral("TMR;1;3;"), 0);
    EXPECT_EQ(w.c(Mc::tsMBPos).positionValue(), 3);
    EXPECT_EQ(w.c(Mc::tsMBNeg).positionValue(), 8);
    w.take();
    EXPECT_TRUE(w.take().isEmpty()) << "showing a read range sends nothing";

    // For each electrode the reply carries a leading field, the count and the range code. Counts
    // lose their leading zeros and are shown right-aligned, eight characters wide, and the range
    // codes move the spins.
    w.logic->HandleReply(10, QStringLiteral("TMV;1;00001234;5;0;00056789;2;"), 0);
    EXPECT_EQ(w.c(Mc::labIonNeg).textValue, QStringLiteral("    1234"));
    EXPECT_EQ(w.c(Mc::labIonPos).textValue, QStringLiteral("   56789"));
    EXPECT_EQ(w.c(Mc::tsMBNeg).positionValue(), 5);
    EXPECT_EQ(w.c(Mc::tsMBPos).positionValue(), 2);
    w.logic->HandleReply(10, QStringLiteral("TMV;1;;;0;77;"), 0);
    EXPECT_EQ(w.c(Mc::labIonNeg).textValue, QStringLiteral("    1234")) << "missing fields are skipped";
    EXPECT_EQ(w.c(Mc::labIonPos).textValue, QStringLiteral("      77"));
}

TEST(ManualModeLogic, ButtonsFollowTheLinkAndLiveValuesNeedIt)
{
    ManualModeWorld w(false);
    for (Mc b : {Mc::btnNegOut, Mc::btnGetOffsetPos, Mc::btnLuefterEin, Mc::btnGetElektrode, Mc::btnStart, Mc::btnGetMBPos})
        EXPECT_FALSE(w.c(b).enabledValue);
    EXPECT_FALSE(w.c(Mc::btnStop).enabledValue);
    w.logic->ReadLiveValues();
    EXPECT_EQ(w.view.statusText, Utf8Text("Nur online möglich"));
    EXPECT_TRUE(w.take().isEmpty());
    // The test sets the program's online flag and also calls SetOnOffLine. Afterwards every listed
    // button is enabled, but Stop stays disabled.
    w.state.DeviceOnline = true;
    w.logic->SetOnOffLine(true);
    for (Mc b : {Mc::btnNegOut, Mc::btnGetOffsetPos, Mc::btnLuefterEin, Mc::btnGetElektrode, Mc::btnStart, Mc::btnGetMBPos})
        EXPECT_TRUE(w.c(b).enabledValue);
    EXPECT_FALSE(w.c(Mc::btnStop).enabledValue);
}

TEST(ManualModeLogic, TextsOfTheGrid)
{
    ManualModeWorld w;
    // Row 0 holds the headings, and rows 1 to 8 hold the range names from "1 k" to "40M", in the
    // same order as the spin items after "Auto".
    EXPECT_EQ(w.view.grid[0][0], QStringLiteral("Messbereich"));
    EXPECT_EQ(w.view.grid[0][1], QStringLiteral("Neg. Messw."));
    EXPECT_EQ(w.view.grid[0][2], QStringLiteral("Pos. Messw."));
    EXPECT_EQ(w.view.grid[1][0], QStringLiteral("1 k"));
    EXPECT_EQ(w.view.grid[8][0], QStringLiteral("40M"));
    // The range spins start on "Auto", the waiting time starts at 20 and the outputs at 0.
    EXPECT_EQ(w.c(Mc::tsMBNeg).items().first(), QStringLiteral("Auto|8|0"));
    EXPECT_EQ(w.c(Mc::tsMBNeg).position(), 0);
    EXPECT_EQ(w.c(Mc::eWartezeit).textValue, QStringLiteral("20"));
    EXPECT_EQ(w.c(Mc::eOutPos).textValue, QStringLiteral("0"));
}

} // namespace
} // namespace kt350::test
