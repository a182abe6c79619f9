/*
 * Drives the service counters window: the handlers set in the constructor hand text commands to
 * AddOrder and colour the fields as requested, and HandleReply routes each reply by its first
 * three characters back to the field it fills. The tables CounterRows, AdjustRows, CalibrationRows
 * and MemoryRows supply the fields, buttons and command parts, so the same loops serve wiring,
 * requesting, sending and receiving. The device type and firmware number in the shared program
 * state decide which second-generation fields take part and whether calibration values and the
 * memory page exist.
 */
#include "service/ServiceCountersLogic.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/UiText.h"
#include "link/Fields.h"
#include "service/ServiceCountersTelegrams.h"
#include "world/ProgramWorld.h"

#include <optional>
#include <vector>

namespace kt350 {

namespace {

// The first firmware (1.0.3) that knows the calibration values and the memory monitor.
constexpr int kFirstMemoryFirmware = 103;

// Wraps TryStrToInt so that a text it does not accept gives an empty result instead of a value.
std::optional<int> IntegerOf(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        return std::nullopt;
    return value;
}

// The buttons that need the link; the pre-amplifier, zero and memory buttons stay enabled.
constexpr CounterControl kOnlineCounterButtons[] = {CounterControl::btnReadCounter, CounterControl::btnSetSerNr, CounterControl::btnSetBSZ, CounterControl::btnSetCounter,
                                 CounterControl::btnReadKalCounter, CounterControl::btnSetCalCounter};

} // namespace

// The status line reports through the view, and the handlers are set here so that they exist
// before the window is first shown.
ServiceCountersLogic::ServiceCountersLogic(ProgramWorld &world, ServiceCountersView &view)
    : ChildLogic(world, kWindowId)
    , state_(world.state)
    , view_(view)
    , status_([this](const QString &text, bool error) { view_.showStatus(text, error); })
{
    wireControls();
}

void ServiceCountersLogic::wireControls()
{
    // Every edit of the counters page shows "edited" as soon as the operator changes it.
    const auto editedColour = [this](CounterControl field) { c(field).setOnChange([this, field] { c(field).setColor(colors::Window); }); };
    for (const CounterRow &row : CounterRows()) {
        editedColour(row.field);
        // The row is captured by reference, so the entries returned by CounterRows() must stay in
        // place as long as the controls can fire.
        c(row.button).setOnChange([this, &row] { SetCounter(row); });
    }
    for (const AdjustRow &row : AdjustRows())
        editedColour(row.field);
    for (const CalibrationRow &row : CalibrationRows())
        editedColour(row.field);
    c(CounterControl::btnReadCounter).setOnChange([this] { ReadCounters(); });
    c(CounterControl::btnReadKalCounter).setOnChange([this] { ReadAdjustCounters(); });
    c(CounterControl::btnSetCalCounter).setOnChange([this] { SetAdjustCounters(); });
    c(CounterControl::btnSetZero).setOnChange([this] { ZeroAdjustCounters(); });
    for (const MemoryRow &memory : MemoryRows()) {
        c(memory.readButton).setOnChange([this, &memory] { MemoryRead(memory); });
        c(memory.writeButton).setOnChange([this, &memory] { MemoryWrite(memory); });
    }
}

// The same firmware test decides whether calibration values are requested, sent and whether the
// memory page is shown.
bool ServiceCountersLogic::calibrationAvailable() const { return state_.FirmwareNumber >= kFirstMemoryFirmware; }

void ServiceCountersLogic::refuse(CounterControl field, const QString &message)
{
    status_.Show(message, true);
    c(field).setFocus();
}

void ServiceCountersLogic::putText(CounterControl field, const QString &text)
{
    Control &control = c(field);
    // An unchanged text keeps its current colour, so a repeated reply does not mark the field as
    // edited.
    if (control.text() == text)
        return;
    control.setText(text);
    control.setColor(colors::Window);
}

void ServiceCountersLogic::received(CounterControl field, const QString &text)
{
    putText(field, text);
    // Set after putText, so a received value ends green even when putText just gave it the window
    // colour.
    c(field).setColor(colors::MoneyGreen);
}

// ---- reading

void ServiceCountersLogic::ReadCounters()
{
    for (const CounterRow &row : CounterRows()) {
        AddOrder(QString::fromLatin1(row.readCommand));
        c(row.field).setColor(colors::SkyBlue);
    }
}

void ServiceCountersLogic::ReadAdjustCounters()
{
    AddOrder(QStringLiteral("GHA"));
    for (const AdjustRow &row : AdjustRows())
        c(row.field).setColor(colors::SkyBlue);
    // Older firmware gets only the adjustment counter request; its calibration fields are neither
    // requested nor coloured.
    if (!calibrationAvailable())
        return;
    for (const CalibrationRow &row : CalibrationRows()) {
        AddOrder(QStringLiteral("GHM;%1;%2").arg(row.polarity).arg(row.range));
        c(row.field).setColor(colors::SkyBlue);
    }
}

// ---- setting

void ServiceCountersLogic::SetCounter(const CounterRow &row)
{
    const QString text = c(row.field).text();
    QString value = text;
    switch (row.check) {
    case CounterCheck::AtLeastSixCharacters:
        if (text.size() < 6)
            return refuse(row.field, UiText(row.invalidMessage));
        break;
    case CounterCheck::NotEmpty:
        if (text.isEmpty())
            return refuse(row.field, UiText(row.invalidMessage));
        break;
    case CounterCheck::Integer:
    // Integer checks also normalise the text: for a positive check "0" is refused, while "007" is
    // sent as the set command followed by ";7".
    case CounterCheck::PositiveInteger: {
        const auto number = IntegerOf(text);
        if (!number || (row.check == CounterCheck::PositiveInteger && *number <= 0))
            return refuse(row.field, UiText(row.invalidMessage));
        value = QString::number(*number);
        break;
    }
    }
    AddOrder(QString::fromLatin1(row.setCommand) + QLatin1Char(';') + value);
    c(row.field).setColor(colors::SkyBlue);
}

void ServiceCountersLogic::SetAdjustCounters()
{
    // The six counters of every instrument, and the four of the second generation when all
    // of them hold integers.
    std::vector<int> values;
    std::vector<CounterControl> sent;
    bool valid = true;
    // The first invalid first-generation counter stops the loop with its message and focus, and
    // then no counter telegram is sent at all.
    for (const AdjustRow &row : AdjustRows()) {
        if (row.secondGeneration)
            continue;
        const auto value = IntegerOf(c(row.field).text());
        if (!value) {
            refuse(row.field, UiText(row.invalidMessage));
            valid = false;
            break;
        }
        values.push_back(*value);
        sent.push_back(row.field);
    }
    if (valid) {
        if (state_.DeviceType == DeviceKT350V2) {
            std::vector<int> extension;
            for (const AdjustRow &row : AdjustRows())
                if (row.secondGeneration)
                    if (const auto value = IntegerOf(c(row.field).text()))
                        extension.push_back(*value);
            // The four extension values go only when all four parse; otherwise just the six
            // first-generation counters are sent, with no message.
            if (extension.size() == 4) {
                values.insert(values.end(), extension.begin(), extension.end());
                for (const AdjustRow &row : AdjustRows())
                    if (row.secondGeneration)
                        sent.push_back(row.field);
            }
        }
        for (CounterControl field : sent)
            c(field).setColor(colors::SkyBlue);
        AddOrder(AdjustCountersTelegram(values));
    }
    // The calibration values go whether or not the counters went.
    if (state_.FirmwareNumber < kFirstMemoryFirmware)
        return;
    for (const CalibrationRow &row : CalibrationRows()) {
        const auto value = IntegerOf(c(row.field).text());
        if (!value) {
            // Each invalid calibration value is refused on its own and the rest still go, so
            // status and focus end on the last invalid field.
            refuse(row.field, UiText(row.invalidMessage));
            continue;
        }
        // in decimal, as the instrument reads it (the field also takes "0x1F" and "$1F")
        AddOrder(QStringLiteral("SHM;%1;%2;%3").arg(row.polarity).arg(row.range).arg(*value));
        c(row.field).setColor(colors::SkyBlue);
    }
}

// Only fills the fields with "0"; nothing reaches the instrument until the set button sends them.
void ServiceCountersLogic::ZeroAdjustCounters()
{
    for (const AdjustRow &row : AdjustRows())
        putText(row.field, QStringLiteral("0"));
    for (const CalibrationRow &row : CalibrationRows())
        putText(row.field, QStringLiteral("0"));
}

// ---- memory

void ServiceCountersLogic::MemoryRead(const MemoryRow &memory)
{
    const auto address = IntegerOf(c(memory.address).text());
    if (!address) {
        status_.Show(UiText("Adresse ungültig!"), true);
        c(memory.address).setColor(colors::Red);
        return;
    }
    AddOrder(QStringLiteral("GH%1;%2").arg(memory.letter).arg(*address));
    c(memory.address).setColor(colors::SkyBlue);
    // The read value is emptied so that only the reply to this request fills it.
    c(memory.readValue).setText(QString());
}

void ServiceCountersLogic::MemoryWrite(const MemoryRow &memory)
{
    const auto address = IntegerOf(c(memory.address).text());
    if (!address) {
        status_.Show(UiText("Adresse ungültig!"), true);
        c(memory.address).setColor(colors::Red);
        return;
    }
    const auto value = IntegerOf(c(memory.writeValue).text());
    if (!value) {
        status_.Show(UiText("Wert ungültig!"), true);
        c(memory.writeValue).setColor(colors::Red);
        return;
    }
    AddOrder(QStringLiteral("SH%1;%2;%3").arg(memory.letter).arg(*address).arg(*value));
    c(memory.writeValue).setColor(colors::SkyBlue);
    c(memory.readValue).setText(QString());
    // The write is logged as soon as it is requested, before any reply confirms it.
    view_.appendLogLine(MemoryLogLine(memory.writeLogFormat, *address, *value));
}

void ServiceCountersLogic::LogHeadingDoubleClicked() { view_.clearLog(); }

void ServiceCountersLogic::EnterPressed() { status_.Clear(); }

// ---- replies

void ServiceCountersLogic::HandleReply(int status, const QString &reply, int /*tag*/)
{
    // Counter rows are matched first, then the adjustment and calibration replies, then the memory
    // letters; a reply matching none of them is ignored.
    const QString command = reply.left(3);
    for (const CounterRow &row : CounterRows())
        if (command == ReplyCommandOf(row.readCommand))
            return handleCounter(row, status, reply);
    if (command == QLatin1String("THA"))
        return handleAdjustCounters(status, reply);
    if (command == QLatin1String("THM"))
        return handleCalibration(status, reply);
    for (const MemoryRow &memory : MemoryRows())
        if (command == QStringLiteral("TH%1").arg(memory.letter))
            return handleMemory(memory, status, reply);
}

void ServiceCountersLogic::handleCounter(const CounterRow &row, int status, const QString &reply)
{
    const ReplyFields fields(reply);
    // The counter value is taken from field index 2; a failed order or a reply without that field
    // marks the field red.
    if (status == OrderDone && fields.has(2))
        received(row.field, fields.text(2));
    else
        c(row.field).setColor(colors::Red);
}

void ServiceCountersLogic::handleAdjustCounters(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    // The values start at field index 2 and take one index per row in table order.
    int n = 2;
    for (const AdjustRow &row : AdjustRows()) {
        if (status != OrderDone)
            c(row.field).setColor(colors::Red);
        else if (fields.has(n))
            received(row.field, fields.text(n));
        else if (!row.secondGeneration || c(row.field).enabled())
            c(row.field).setColor(colors::Red);
        ++n;
    }
}

void ServiceCountersLogic::handleCalibration(int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const auto polarity = fields.integer(2), range = fields.integer(3), value = fields.integer(4);
    // A failed or incomplete calibration reply is dropped without marking any field, since
    // polarity and range are needed to find it.
    if (status != OrderDone || !polarity || !range || !value)
        return;
    for (const CalibrationRow &row : CalibrationRows())
        if (row.polarity == *polarity && row.range == *range)
            received(row.field, QString::number(*value));
}

void ServiceCountersLogic::handleMemory(const MemoryRow &memory, int status, const QString &reply)
{
    const ReplyFields fields(reply);
    const auto address = fields.integer(2), value = fields.integer(3);
    // Any failed or unparsable memory reply marks the read value red and adds nothing to the log.
    if (status != OrderDone || !address || !value) {
        c(memory.readValue).setColor(colors::Red);
        return;
    }
    received(memory.readValue, MemoryValueText(*value));
    view_.appendLogLine(MemoryLogLine(memory.readLogFormat, *address, *value));
}

// ---- lifecycle

void ServiceCountersLogic::SetOnOffLine(bool online)
{
    // Set on every link change, so the memory page follows the firmware known at that moment.
    view_.setMemoryPageVisible(state_.FirmwareNumber >= kFirstMemoryFirmware);
    for (CounterControl button : kOnlineCounterButtons)
        c(button).setEnabled(online);
}

void ServiceCountersLogic::InitFormVC()
{
    view_.initTexts();
    // With the device type still unknown, the second-generation fields keep their current enabled
    // state.
    if (state_.DeviceType == DeviceUnknown)
        return;
    // The pre-amplifier tester counts as second generation here as well as the KT350 V2.
    const bool secondGeneration = state_.DeviceType == DeviceKT350V2 || state_.DeviceType == DevicePreampTester;
    for (const AdjustRow &row : AdjustRows())
        if (row.secondGeneration)
            c(row.field).setEnabled(secondGeneration);
}

void ServiceCountersLogic::Shown()
{
    // Reads are requested before the buttons are set for the link state, so an offline show sends
    // nothing and leaves the log as it was.
    if (state_.DeviceOnline) {
        ReadCounters();
        ReadAdjustCounters();
        view_.setMemoryPageVisible(state_.FirmwareNumber >= kFirstMemoryFirmware);
        view_.clearLog();
    }
    SetOnOffLine(state_.DeviceOnline);
    InitFormVC();
}

} // namespace kt350
