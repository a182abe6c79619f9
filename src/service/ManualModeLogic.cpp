/*
 * Drives the manual mode window. The constructor tags and fills its controls and hooks each
 * button, key and exit event to a method that checks field text, colours the fields and queues a
 * telegram with AddOrder. Answers come back through HandleReply, which picks a handler by the
 * reply's first three letters and writes the decoded values into the fields, LEDs and range spins.
 * The amplifier balance lives in balance_, which calls back through the host methods and is
 * advanced by Tick only while the instrument is online. Field colours show the state of a value:
 * requested, sent, received, invalid or edited.
 */
#include "service/ManualModeLogic.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/InputRules.h"
#include "core/ProgramState.h"
#include "core/Records.h"
#include "core/UiText.h"
#include "data/MeasuredValueReply.h"
#include "link/Fields.h"
#include "service/ManualModeValues.h"
#include "world/ProgramWorld.h"

namespace kt350 {

namespace {

// Element n shows field 5+n of a THV reply for the positive polarity, and the negative list does
// the same for polarity 0.
constexpr Mc kPositiveSteps[] = {Mc::eInkPOff0, Mc::eInkPOff1, Mc::eInkPOff2, Mc::eInkPOff3,
                                 Mc::eInkPOff4, Mc::eInkPOff5, Mc::eInkPOff6, Mc::eInkPOff7};
constexpr Mc kNegativeSteps[] = {Mc::eInkNOff0, Mc::eInkNOff1, Mc::eInkNOff2, Mc::eInkNOff3,
                                 Mc::eInkNOff4, Mc::eInkNOff5, Mc::eInkNOff6, Mc::eInkNOff7};

// The buttons that talk to the instrument: enabled exactly while it is online ("Start" also
// waits for a running balance to end).
constexpr Mc kOnlineButtons[] = {Mc::btnReadLuefter,  Mc::btnLuefterAus,   Mc::btnLuefterEin,   Mc::btnNegOut,
                                 Mc::btnGetOutPos,    Mc::btnGetOffsetNeg, Mc::btnNegOffset,    Mc::btnGetOffsetPos,
                                 Mc::btnPosOffset,    Mc::btnGetMBNeg,     Mc::btnGetMBPos,     Mc::btnElektrodeZu,
                                 Mc::btnElektrodeAuf, Mc::btnGetElektrode};

struct OffsetFields {
    Mc relayOff;
    Mc relayOn;
};

// Any non-zero polarity selects the positive pair of fields, and 0 selects the negative pair.
OffsetFields OffsetsOf(int polarity)
{
    return polarity != 0 ? OffsetFields{Mc::eDACPosAus, Mc::eDACPosEin} : OffsetFields{Mc::eDACNegAus, Mc::eDACNegEin};
}

bool IsReply(const QString &reply, const char *command) { return reply.startsWith(QLatin1String(command)); }

} // namespace

ManualModeLogic::ManualModeLogic(ProgramWorld &world, ManualModeView &view)
    : ChildLogic(world, WinManualMode)
    , state_(world.state)
    , view_(view)
    , status_([this](const QString &text, bool error) { view_.showStatus(text, error); }, messageLogWriter())
    , balance_(world.amplifierScan, *this)
{
    // The tags carry the polarity (0 negative, 1 positive), so one handler serves both spins and
    // both read buttons.
    c(Mc::tsMBNeg).setTag(0);
    c(Mc::tsMBPos).setTag(1);
    c(Mc::btnGetMBNeg).setTag(0);
    c(Mc::btnGetMBPos).setTag(1);
    for (Mc spin : {Mc::tsMBNeg, Mc::tsMBPos}) {
        c(spin).setItems(RangeSpinItems());
        // Both spins start on the automatic range, which is item 0 of the list.
        c(spin).setPosition(RangeItemIndex(kAutoRangeCode));
    }
    // (the items are loaded again with the texts of the language in InitFormVC)
    c(Mc::eOutPos).setText(QStringLiteral("0"));
    c(Mc::eOutNeg).setText(QStringLiteral("0"));
    c(Mc::eWartezeit).setText(QString::number(AmplifierBalance::kDefaultDwellSeconds));
    c(Mc::btnStop).setEnabled(false);
    wireControls();
}

ManualModeLogic::~ManualModeLogic() = default;

// ---- controls ---------------------------------------------------------------------------

void ManualModeLogic::wireControls()
{
    wireNumberField(Mc::eOutPos, OutputFieldRule(), false);
    wireNumberField(Mc::eOutNeg, OutputFieldRule(), false);
    for (Mc field : {Mc::eDACPosAus, Mc::eDACPosEin, Mc::eDACNegAus, Mc::eDACNegEin})
        wireNumberField(field, OffsetFieldRule(), true);
    Control &dwell = c(Mc::eWartezeit);
    // The dwell field is only filtered to digits and has no exit check, so DwellText hands its
    // text to the balance as it stands.
    dwell.setOnKeyPress([this](QChar &key) {
        const KeyVerdict verdict = FilterKey(DwellFieldRule().keys, key);
        if (!verdict.accepted) {
            status_.ShowQuietError(verdict.error); // the next keys must reach the field
            return false;
        }
        if (key == QLatin1Char('\r'))
            status_.Clear();
        return true;
    });

    wireButton(Mc::btnNegOut, &ManualModeLogic::SendOutputs);
    wireButton(Mc::btnGetOutPos, &ManualModeLogic::ReadOutputs);
    c(Mc::btnPosOffset).setOnChange([this] { SendOffsets(1); });
    c(Mc::btnNegOffset).setOnChange([this] { SendOffsets(0); });
    c(Mc::btnGetOffsetPos).setOnChange([this] { ReadOffsets(1); });
    c(Mc::btnGetOffsetNeg).setOnChange([this] { ReadOffsets(0); });
    c(Mc::btnGetMBNeg).setOnChange([this] { ReadRange(c(Mc::btnGetMBNeg).tag()); });
    c(Mc::btnGetMBPos).setOnChange([this] { ReadRange(c(Mc::btnGetMBPos).tag()); });
    c(Mc::tsMBNeg).setOnChange([this] { RangeSpinChanged(c(Mc::tsMBNeg).tag()); });
    c(Mc::tsMBPos).setOnChange([this] { RangeSpinChanged(c(Mc::tsMBPos).tag()); });
    c(Mc::btnLuefterEin).setOnChange([this] { SetFan(true); });
    c(Mc::btnLuefterAus).setOnChange([this] { SetFan(false); });
    wireButton(Mc::btnReadLuefter, &ManualModeLogic::ReadFan);
    c(Mc::btnElektrodeZu).setOnChange([this] { SetShutter(false); });
    c(Mc::btnElektrodeAuf).setOnChange([this] { SetShutter(true); });
    wireButton(Mc::btnGetElektrode, &ManualModeLogic::ReadShutter);
    wireButton(Mc::btnStart, &ManualModeLogic::StartClick);
    wireButton(Mc::btnStop, &ManualModeLogic::StopClick);
}

void ManualModeLogic::wireButton(Mc button, void (ManualModeLogic::*action)())
{
    c(button).setOnChange([this, action] { (this->*action)(); });
}

void ManualModeLogic::wireNumberField(Mc which, const FieldRule &rule, bool offset)
{
    Control &field = c(which);
    const KeyFilter keys = rule.keys;
    field.setOnKeyPress([this, keys](QChar &key) {
        const KeyVerdict verdict = FilterKey(keys, key);
        if (!verdict.accepted) {
            status_.ShowQuietError(verdict.error); // the next keys must reach the field
            return false;
        }
        // The field receives the key that the filter returned, which may differ from the one
        // typed.
        key = verdict.key;
        if (key == QLatin1Char('\r'))
            status_.Clear();
        return true;
    });
    if (offset) {
        // Only a change made while the field has focus, that is typing, marks it as edited. Text
        // that a reply handler writes while the focus is elsewhere keeps its received colour.
        field.setOnChange([&field] {
            if (field.hasFocus())
                field.setColor(kEdited);
        });
    }
    field.setOnExit([this, which] { validate(which); });
}

bool ManualModeLogic::validate(Mc which)
{
    const bool offset = which == Mc::eDACPosAus || which == Mc::eDACPosEin || which == Mc::eDACNegAus || which == Mc::eDACNegEin;
    // Offset fields are checked against the 0…4.095 V rule, and the two output fields against
    // 0…10.1 V.
    const RangeRule rule = *(offset ? OffsetFieldRule() : OutputFieldRule()).range;
    Control &field = c(which);
    const RangeCheck check = CheckRange(rule, field.text());
    switch (check.outcome) {
    // An empty field passes, but lastValid_ keeps its earlier value.
    case RangeCheck::Empty:
        return true;
    case RangeCheck::Refused:
        // A refused value stays in the field, the focus returns to it, and lastValid_ is not
        // changed.
        showError(check.error);
        field.setFocus();
        return false;
    case RangeCheck::Accepted:
        break;
    }
    // Only accepted values are remembered, and the field is rewritten with the text that
    // CheckRange formatted by the rule.
    lastValid_[static_cast<size_t>(which)] = check.value;
    field.setText(check.text);
    return true;
}

double ManualModeLogic::lastValid(Mc field) const { return lastValid_[static_cast<size_t>(field)]; }

void ManualModeLogic::showError(const QString &text) { status_.Show(text, true); }

// ---- analogue outputs -------------------------------------------------------------------

void ManualModeLogic::SendOutputs()
{
    // Here the fields are parsed straight from their text, negative first, so when both are empty
    // the error names the negative output.
    const auto neg = FieldNumber(c(Mc::eOutNeg).text());
    if (!neg) {
        showError(UiText("Kein Wert in \"Negativer Ausgang\""));
        c(Mc::eOutNeg).setFocus();
        return;
    }
    const auto pos = FieldNumber(c(Mc::eOutPos).text());
    if (!pos) {
        showError(UiText("Kein Wert in \"Positiver Ausgang\""));
        c(Mc::eOutPos).setFocus();
        return;
    }
    // Both fields take the sent colour before the telegram is queued, and a later TMA reply
    // recolours them.
    c(Mc::eOutNeg).setColor(kSent);
    c(Mc::eOutPos).setColor(kSent);
    AddOrder(OutputsTelegram(*neg, *pos));
}

void ManualModeLogic::QuickValueClick(int tag)
{
    const QuickValue quick = QuickValueOfTag(tag);
    // The quick value replaces the chosen output's text, then both outputs are sent, with the
    // other one taken from its field as it stands.
    c(quick.negative ? Mc::eOutNeg : Mc::eOutPos).setText(QString::number(quick.volts));
    SendOutputs();
}

void ManualModeLogic::ReadOutputs()
{
    status_.Clear();
    c(Mc::eOutNeg).setColor(kRequested);
    c(Mc::eOutPos).setColor(kRequested);
    AddOrder(QStringLiteral("GMA"));
}

// ---- offsets ----------------------------------------------------------------------------

void ManualModeLogic::SendOffsets(int polarity)
{
    const OffsetFields fields = OffsetsOf(polarity);
    // Each field is checked as leaving it would; a refused or empty one sends its last valid value.
    validate(fields.relayOff);
    validate(fields.relayOn);
    c(fields.relayOff).setColor(kSent);
    c(fields.relayOn).setColor(kSent);
    // Values are in volts here and become millivolts in OffsetsTelegram; for example, polarity 1
    // with 0.5 V and 2.5 V gives "SHV;1;500;2500".
    AddOrder(OffsetsTelegram(polarity, lastValid(fields.relayOff), lastValid(fields.relayOn)));
}

void ManualModeLogic::ReadOffsets(int polarity)
{
    status_.Clear();
    const OffsetFields fields = OffsetsOf(polarity);
    c(fields.relayOff).setColor(kRequested);
    c(fields.relayOn).setColor(kRequested);
    // "GHV;1" asks for the positive pair and "GHV;0" for the negative one; handleOffsets deals
    // with the THV reply.
    AddOrder(QStringLiteral("GHV;%1").arg(polarity));
}

// ---- ranges, fan, shutter, live values --------------------------------------------------

void ManualModeLogic::ReadRange(int polarity)
{
    status_.Clear();
    AddOrder(QStringLiteral("GMR;%1").arg(polarity));
}

void ManualModeLogic::RangeSpinChanged(int polarity)
{
    status_.Clear();
    const Control &spin = c(polarity != 0 ? Mc::tsMBPos : Mc::tsMBNeg);
    // The spin's position value is sent as the range code for that polarity.
    AddOrder(RangeTelegram(polarity, spin.positionValue()));
}

void ManualModeLogic::setRangeSpin(int polarity, int code)
{
    const int index = RangeItemIndex(code);
    // Codes outside 0…8 are ignored, so an unknown range in a reply leaves the spin as it was.
    if (index >= 0)
        c(polarity != 0 ? Mc::tsMBPos : Mc::tsMBNeg).setPosition(index);
}

void ManualModeLogic::SetFan(bool on) { AddOrder(on ? QStringLiteral("SMF;1") : QStringLiteral("SMF;0")); }
void ManualModeLogic::ReadFan() { AddOrder(QStringLiteral("GMF")); }
void ManualModeLogic::SetShutter(bool open) { AddOrder(open ? QStringLiteral("SMS;1") : QStringLiteral("SMS;0")); }
void ManualModeLogic::ReadShutter() { AddOrder(QStringLiteral("GMS")); }

void ManualModeLogic::ReadLiveValues()
{
    // A double click on a reading is not among the online-only controls, so the link is checked
    // here instead.
    if (!state_.DeviceOnline) {
        showError(UiText("Nur online möglich"));
        return;
    }
    AddOrder(MeasuredValueRequest());
}

// ---- amplifier balance ------------------------------------------------------------------

void ManualModeLogic::StartClick()
{
    balance_.Start();
    updateScanButtons();
}

void ManualModeLogic::StopClick() { balance_.Stop(); }

void ManualModeLogic::Tick()
{
    // While offline the balance is not advanced at all.
    if (state_.DeviceOnline)
        balance_.Tick(world().now());
}

void ManualModeLogic::updateScanButtons()
{
    const bool running = balance_.scan().running();
    // Start needs the link and an idle scan. Stop follows the running state alone, so a running
    // scan can still be stopped while offline.
    c(Mc::btnStart).setEnabled(state_.DeviceOnline && !running);
    c(Mc::btnStop).setEnabled(running);
}

void ManualModeLogic::ClearBalanceResults()
{
    // Only the result cells are cleared, because row 0 holds the headings and column 0 the range
    // names.
    for (int row = 1; row <= kFixedRangeCount; ++row)
        for (int column = 1; column <= 2; ++column)
            view_.setGridCell(row, column, QString());
}

void ManualModeLogic::ShowAutomaticRanges()
{
    setRangeSpin(0, kAutoRangeCode);
    setRangeSpin(1, kAutoRangeCode);
}

QString ManualModeLogic::NegReadingText() const { return c(Mc::labIonNeg).text(); }
QString ManualModeLogic::PosReadingText() const { return c(Mc::labIonPos).text(); }
QString ManualModeLogic::DwellText() const { return c(Mc::eWartezeit).text(); }
void ManualModeLogic::SetDwellText(const QString &text) { c(Mc::eWartezeit).setText(text); }

// ---- lifecycle --------------------------------------------------------------------------

void ManualModeLogic::Shown()
{
    // Texts are loaded first. The result cells are then emptied before Resume, and SetOnOffLine
    // comes last so the buttons reflect the link and whatever running state Resume left.
    InitFormVC();
    ClearBalanceResults();
    // A balance that went on without a window measures its interrupted range again.
    balance_.Resume();
    SetOnOffLine(state_.DeviceOnline);
}

void ManualModeLogic::InitFormVC()
{
    view_.initTexts();
    view_.setGridCell(0, 0, UiText("Messbereich"));
    view_.setGridCell(0, 1, UiText("Neg. Messw."));
    view_.setGridCell(0, 2, UiText("Pos. Messw."));
    for (int row = 1; row <= kFixedRangeCount; ++row)
        view_.setGridCell(row, 0, RangeText(kFixedRangeCount - row));
    for (Mc spin : {Mc::tsMBNeg, Mc::tsMBPos}) {
        // The position is read before and restored after the items are reloaded, so the chosen
        // range survives a language change.
        const int position = c(spin).position();
        c(spin).setItems(RangeSpinItems());
        c(spin).setPosition(position);
    }
    setRangeSpin(0, kAutoRangeCode);
}

void ManualModeLogic::SetOnOffLine(bool online)
{
    // Start is not in this list; updateScanButtons decides it together with the scan state.
    for (Mc button : kOnlineButtons)
        c(button).setEnabled(online);
    updateScanButtons();
}

// ---- replies ----------------------------------------------------------------------------

void ManualModeLogic::HandleReply(int status, const QString &reply, int /*tag*/)
{
    // Replies are told apart by their first three letters. The reply tag is not used, and any
    // other reply is ignored.
    if (IsReply(reply, "TMS"))
        handleShutter(status, reply);
    else if (IsReply(reply, "TMF"))
        handleFan(status, reply);
    else if (IsReply(reply, "THV"))
        handleOffsets(status, reply);
    else if (IsReply(reply, "TMA"))
        handleOutputs(status, reply);
    else if (IsReply(reply, "TMR"))
        handleRange(status, reply);
    else if (IsReply(reply, "TMV"))
        handleLiveValues(status, reply);
    // Without an answer the requested fields keep their colour; the queue reports the lost link.
}

void ManualModeLogic::handleShutter(int status, const QString &reply)
{
    const auto v = ReplyFields(reply).integer(2);
    // A failed order or an unreadable value lights both LEDs red.
    if (status != OrderDone || !v) {
        view_.setLed(ManualLed::ElektrodeZu, true, colors::Red);
        view_.setLed(ManualLed::ElektrodeAuf, true, colors::Red);
        return;
    }
    // Value 144 lights the closed LED and 160 the open one; any other value leaves both dark.
    view_.setLed(ManualLed::ElektrodeZu, *v == 144, colors::Yellow);
    view_.setLed(ManualLed::ElektrodeAuf, *v == 160, colors::Yellow);
}

void ManualModeLogic::handleFan(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const auto on = fields.integer(2);
    if (status != OrderDone || !on) {
        // Without a usable answer the fan LED is lit yellow, whatever fanColour_ holds.
        view_.setLed(ManualLed::Luefter, true, colors::Yellow);
        return;
    }
    // Field 3 sets the colour (1 lime, anything else red) and is remembered, so a reply without it
    // keeps the last colour. Field 2 being non-zero lights the LED.
    if (const auto ok = fields.integer(3))
        fanColour_ = *ok == 1 ? colors::Lime : colors::Red;
    view_.setLed(ManualLed::Luefter, *on != 0, fanColour_);
}

void ManualModeLogic::handleOffsets(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const auto polarity = fields.integer(2);
    // On failure nothing is changed, so the fields keep their requested colour.
    if (status != OrderDone || !polarity)
        return;
    const OffsetFields target = OffsetsOf(*polarity);
    const Mc values[] = {target.relayOff, target.relayOn};
    for (int i = 0; i < 2; ++i) {
        // Fields 3 and 4 are the relay-off and relay-on millivolts, shown in volts; for example,
        // 2500 becomes "2.500".
        if (const auto raw = fields.integer(3 + i)) {
            c(values[i]).setText(OffsetVoltsText(*raw));
            c(values[i]).setColor(kReceived);
        }
    }
    // Fields 5…12 fill the eight step labels of that polarity, range 0 first, and a missing field
    // shows "?".
    const Mc *steps = *polarity != 0 ? kPositiveSteps : kNegativeSteps;
    for (int range = 0; range < kFixedRangeCount; ++range) {
        const auto step = fields.integer(5 + range);
        c(steps[range]).setText(step ? Format(QStringLiteral("%3d"), {qint64(*step)}) : QStringLiteral("?"));
    }
}

void ManualModeLogic::handleOutputs(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const Mc outputs[] = {Mc::eOutNeg, Mc::eOutPos};
    for (int i = 0; i < 2; ++i) {
        Control &field = c(outputs[i]);
        const auto raw = fields.integer(2 + i);
        // Fields 2 and 3 are the negative and positive output. A failed order only recolours, an
        // unreadable value also shows "?", and 2018 counts shows as "5.000".
        if (status != OrderDone) {
            field.setColor(kInvalid);
        } else if (!raw) {
            field.setText(QStringLiteral("?"));
            field.setColor(kInvalid);
        } else {
            field.setText(OutputVoltsText(*raw));
            field.setColor(kReceived);
        }
    }
}

void ManualModeLogic::handleRange(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const auto polarity = fields.integer(2);
    const auto code = fields.integer(3);
    // Both polarity and code must parse, and setRangeSpin then ignores a code outside 0…8.
    if (status == OrderDone && polarity && code)
        setRangeSpin(*polarity, *code);
}

void ManualModeLogic::handleLiveValues(int status, const QString &reply)
{
    if (status != OrderDone)
        return;
    // Every successful TMV reply counts as a reading for the balance, whatever its values decode
    // to.
    balance_.ReadingArrived();
    const MeasuredValueReply values = DecodeMeasuredValueReply(reply);
    // Each value is optional, and a missing one leaves its label or spin as it was.
    if (values.negIons)
        c(Mc::labIonNeg).setText(Format(QStringLiteral("%8d"), {qint64(*values.negIons)}));
    if (values.negRange)
        setRangeSpin(0, *values.negRange);
    if (values.posIons)
        c(Mc::labIonPos).setText(Format(QStringLiteral("%8d"), {qint64(*values.posIons)}));
    if (values.posRange)
        setRangeSpin(1, *values.posRange);
}

} // namespace kt350
