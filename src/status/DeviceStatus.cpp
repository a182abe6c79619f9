/*
 * Keeps the main window's status panels in step with the instrument and drives the polling that
 * asks it for them. Tick(), called periodically, refreshes the interval LED. Once the poll time
 * has passed, it queues a GID probe while offline, or GID, GIS and GMH while cyclic polling is on.
 * DecodeReply dispatches TID, TIS and TMH replies by prefix into the shared program state and the
 * view. HandleReply follows the replies to the mode and recording orders that the button handlers
 * queue. SetOnlineState switches the panels, and SkipIdlePolls moves the poll time across an idle
 * gap as repeated Ticks would have.
 */
#include "status/DeviceStatus.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/StatusTables.h"
#include "link/Fields.h"
#include "link/Telegram.h"

#include <cmath>

namespace kt350 {

namespace {

const QString kSep = QStringLiteral(";");
// Value font colour while the instrument is offline.
constexpr TColor kOfflineGrey = Rgb(128, 128, 128);

bool fieldAt(const QString &reply, int n, QString &value)
{
    // A local copy goes to ExtractToken, so the caller's n is left as it was.
    int index = n;
    return ExtractToken(reply, kSep, value, index);
}

bool intFieldAt(const QString &reply, int n, int &value)
{
    QString text;
    // False when the field is missing or is not an integer.
    return fieldAt(reply, n, text) && TryStrToInt(text, value);
}

} // namespace

DeviceStatus::DeviceStatus(ProgramWorld &world, DeviceStatusView &view, Hooks hooks)
    : world_(world)
    , state_(world.state)
    , clock_(world.clock)
    , view_(view)
    , hooks_(std::move(hooks))
{
}

QString DeviceStatus::DeviceTypeLabel(int deviceType)
{
    switch (deviceType) {
    case 0:
        return QStringLiteral("KT350");
    case 1:
        return QStringLiteral("KT350V2");
    case 2:
        return QStringLiteral("KT3PAT");
    default:
        return QStringLiteral("---");
    }
}

QChar DeviceStatus::decimalSeparator() const
{
    // A positive PDecSep selects the comma.
    return state_.ProgPara.PDecSep > 0 ? QLatin1Char(',') : QLatin1Char('.');
}

void DeviceStatus::SetOnlineState(bool online)
{
    state_.DeviceOnline = online;
    world_.panels.SetOnlinePanel(online);
    view_.setDeviceButtonsEnabled(online);
    TColor font = colors::Black;
    if (online) {
        // Going online asks at once for identity and status, and pollTime_ 0 makes the next Tick
        // poll immediately.
        world_.AddOrder(WinMain, QStringLiteral("GID"), 0);
        world_.AddOrder(WinMain, QStringLiteral("GIS"), 0);
        pollTime_ = 0;
        world_.messages.ReportEvent(UiText("Verbindung zu KT350 erhalten"), false);
    } else {
        // Going offline resets state and fault to row 0, stops the recording display and drops the
        // climate module. The module is cleared before the visibility update below.
        ShowOperatingState(0);
        ShowFault(0);
        world_.messages.ReportEvent(UiText("Keine Verbindung zu KT350!"), true);
        SetRecording(false);
        state_.ClimateModule = false;
        font = kOfflineGrey;
    }
    view_.setValueFontColor(font);
    view_.setClimateVisible(state_.ClimateModule);
    if (hooks_.childrenOnOffLine)
        hooks_.childrenOnOffLine(online);
}

void DeviceStatus::DecodeReply(const QString &reply)
{
    if (reply.startsWith(QLatin1String("TID")))
        DecodeTID(reply);
    else if (reply.startsWith(QLatin1String("TIS")))
        DecodeTIS(reply);
    else if (reply.startsWith(QLatin1String("TMH")))
        DecodeTMH(reply);
}

void DeviceStatus::DecodeTID(const QString &reply)
{
    QString field;
    if (fieldAt(reply, 2, field)) {
        state_.DevSerialNo = field;
        view_.setPanelText(StatusPanel::SerNr, field);
    }
    if (fieldAt(reply, 3, field))
        state_.DevFirmware = field;
    if (fieldAt(reply, 4, field))
        state_.DevInfo4 = field;

    const int before = state_.DeviceType;
    // A missing or blank field 5 means KT350. An unrecognised text leaves the type unchanged.
    if (!fieldAt(reply, 5, field) || field.trimmed().isEmpty())
        state_.DeviceType = DeviceKT350;
    else if (field == QLatin1String("KT350V2"))
        state_.DeviceType = DeviceKT350V2;
    else if (field == QLatin1String("KT3PreAmpTester"))
        state_.DeviceType = DevicePreampTester;
    // Texts depending on the device type are reloaded only when the type actually changes.
    if (state_.DeviceType != before) {
        view_.setPanelText(StatusPanel::Geraetetyp, DeviceTypeLabel(state_.DeviceType));
        if (hooks_.reinitWindowTexts)
            hooks_.reinitWindowTexts();
    }

    int parts[3] = {0, 0, 0};
    bool ok = true;
    // Packs the dotted firmware text into one number: "1.2.3" gives 123. If any of the three parts
    // is missing or not numeric, the result is 0.
    for (int k = 0; k < 3 && ok; ++k) {
        QString part;
        int n = k + 1;
        ok = ExtractToken(state_.DevFirmware, QStringLiteral("."), part, n) && TryStrToInt(part, parts[k]);
    }
    state_.FirmwareNumber = ok ? parts[0] * 100 + parts[1] * 10 + parts[2] : 0;
}

void DeviceStatus::DecodeTIS(const QString &reply)
{
    QString field;
    int value = 0;
    if (fieldAt(reply, 2, field))
        view_.setPanelText(StatusPanel::Laufzeit, QLatin1Char(' ') + field + QStringLiteral(" hh:mm:ss"));
    if (intFieldAt(reply, 3, value))
        ShowOperatingState(value);
    if (intFieldAt(reply, 4, value))
        ShowFault(value);

    QString akku;
    bool akkuShown = false;
    if (intFieldAt(reply, 5, value)) {
        // round half to even, as the instrument's own display does
        const double volts = std::nearbyint(value * 16 / 102.4) / 10.0;
        akku = Format(QStringLiteral(" %3.1f V"), {volts}, PointFormatSettings());
        akkuShown = true;
    }
    if (intFieldAt(reply, 8, value))
        state_.ClimateValid = (value == 1);
    if (intFieldAt(reply, 9, value))
        state_.ClimateModule = (value == 1);
    // Device types 1 and 2 also send a module flag in field 10, which overrides field 9, and a
    // charge percentage in field 12.
    if (state_.DeviceType == 1 || state_.DeviceType == 2) {
        if (intFieldAt(reply, 10, value))
            state_.ClimateModule = (value == 1);
        if (intFieldAt(reply, 12, value)) {
            // A reply with a percentage but no voltage reuses the last voltage text, so the panel
            // keeps both parts.
            if (!akkuShown)
                akku = lastAkkuText_;
            akku += Format(QStringLiteral(" (%d%%)"), {qint64(value)});
            akkuShown = true;
        }
    }
    view_.setClimateVisible(state_.ClimateModule);
    if (akkuShown) {
        view_.setPanelText(StatusPanel::Akku, akku);
        lastAkkuText_ = akku;
    }
}

void DeviceStatus::DecodeTMH(const QString &reply)
{
    const QChar sep = decimalSeparator();
    QString field;
    // Temperature and humidity update only while the climate panels are shown. Invalid values on a
    // KT350 (type 0) blank them.
    if (view_.climateVisible()) {
        if (state_.ClimateValid || state_.DeviceType != 0) {
            if (fieldAt(reply, 2, field)) {
                QString unit = QStringLiteral("°C");
                state_.TempFahrenheit = false;
                int f = 0;
                // Only type 1 sends the unit flag in field 7; every other reply shows °C.
                if (state_.DeviceType == 1 && intFieldAt(reply, 7, f)) {
                    state_.TempFahrenheit = f > 0;
                    if (state_.TempFahrenheit)
                        unit = QStringLiteral("°F");
                }
                view_.setPanelText(StatusPanel::TempValue,
                                   QLatin1Char(' ') + TenthsText(field, sep, true) + QLatin1Char(' ') + unit);
            }
            if (fieldAt(reply, 3, field))
                view_.setPanelText(StatusPanel::HumiValue, QLatin1Char(' ') + TenthsText(field, sep, false) + QStringLiteral(" %"));
        } else {
            view_.setPanelText(StatusPanel::TempValue, QStringLiteral(" "));
            view_.setPanelText(StatusPanel::HumiValue, QStringLiteral(" "));
        }
    }
    // Pressure comes only from type 1, whether or not the climate panels are shown.
    if (state_.DeviceType == 1 && fieldAt(reply, 5, field))
        view_.setPanelText(StatusPanel::Druck, QLatin1Char(' ') + TenthsText(field, sep, false) + QStringLiteral(" mbar"));
}

void DeviceStatus::HandleReply(int status, const QString &reply, int /*tag*/)
{
    // Only completed orders count; failed or pending ones change nothing.
    if (status != OrderDone)
        return;
    int value = 0;
    if (reply.startsWith(QLatin1String("TAM")) && intFieldAt(reply, 2, value)) {
        ShowOperatingState(value);
    } else if (reply.startsWith(QLatin1String("TAR")) && intFieldAt(reply, 2, value)) {
        // The recording display is switched only on a change, to on for any positive value.
        if (value > 0 && !state_.RecordingActive)
            SetRecording(true);
        else if (value == 0 && state_.RecordingActive)
            SetRecording(false);
    }
}

void DeviceStatus::InitTexts()
{
    LoadStatusTexts(state_.StateTable, state_.FaultTable);
    // Row 0 is never re-shown here, and an index beyond the reloaded table is skipped.
    const auto rowShown = [](int row, size_t rows) { return row > 0 && static_cast<size_t>(row) < rows; };
    if (rowShown(state_.StateIndex, state_.StateTable.size()))
        view_.setPanelText(StatusPanel::Status, state_.StateTable[static_cast<size_t>(state_.StateIndex)].text);
    if (rowShown(state_.FaultIndex, state_.FaultTable.size()))
        view_.setPanelText(StatusPanel::Stoerung, state_.FaultTable[static_cast<size_t>(state_.FaultIndex)].text);
}

void DeviceStatus::ShowOperatingState(int word)
{
    const int row = StateRowForWord(state_.StateTable, word);
    state_.StateIndex = row;
    const TStatus &s = state_.StateTable[row];
    view_.setPanelColors(StatusPanel::Status, s.bcol, s.fcol);
    view_.setPanelText(StatusPanel::Status, s.text);
    // Value 32 in the state word drives the recording display, switched only on a change.
    const bool recording = (word & 32) != 0;
    if (recording && !state_.RecordingActive)
        SetRecording(true);
    else if (!recording && state_.RecordingActive)
        SetRecording(false);
}

void DeviceStatus::ShowFault(int word)
{
    // A zero word maps to row 0 without a table lookup. An unchanged row returns early, so
    // repeated status replies do not repaint the panel.
    const int row = word == 0 ? 0 : FaultRowForWord(word);
    if (row == state_.FaultIndex)
        return;
    state_.FaultIndex = row;
    const TStatus &s = state_.FaultTable[row];
    view_.setPanelColors(StatusPanel::Stoerung, s.bcol, s.fcol);
    view_.setPanelText(StatusPanel::Stoerung, s.text);
}

void DeviceStatus::SetRecording(bool on)
{
    state_.RecordingActive = on;
    view_.setRecordingDisplay(on);
}

void DeviceStatus::ModeButtonClicked(int tag)
{
    world_.AddOrder(WinMain, QStringLiteral("SAM;") + QString::number(tag), 0);
}

void DeviceStatus::RecordButtonClicked()
{
    world_.AddOrder(WinMain, state_.RecordingActive ? QStringLiteral("SAR;0") : QStringLiteral("SAR;1"), 0);
}

void DeviceStatus::PanelDoubleClicked(StatusPanel panel)
{
    world_.AddOrder(WinMain, panel == StatusPanel::SerNr ? QStringLiteral("GID") : QStringLiteral("GIS"), 0);
}

bool DeviceStatus::probeUnsent() const
{
    // The scan starts at the current queue position, a negative index counting as 0. It looks for
    // a main-window GID order that is still unsent and was never transmitted.
    const int first = state_.QueueIndex < 0 ? 0 : state_.QueueIndex;
    for (size_t i = static_cast<size_t>(first); i < state_.OrderQueue.size(); ++i) {
        const TOrder &o = state_.OrderQueue[i];
        if (o.Sender == WinMain && o.Status == OrderToSend && o.TXCount == 0 && o.TXData.startsWith("GID;"))
            return true;
    }
    return false;
}

DeviceStatus::LedState DeviceStatus::wantedIntervalLed() const
{
    const TPara &p = state_.ProgPara;
    // While the LED is hidden, blink and colour keep the last applied values, so a hidden LED is
    // not reported as outdated.
    LedState led{p.PiOnOff, ledBlink_, ledColour_};
    if (led.visible) {
        // Blinks for any positive set state. The colour comes from that state's table row only
        // when the index is inside the table.
        led.blink = p.PiSollStatus > 0;
        if (p.PiSollStatus >= 0 && p.PiSollStatus < static_cast<int>(state_.StateTable.size()))
            led.colour = state_.StateTable[p.PiSollStatus].ledCol;
    }
    return led;
}

bool DeviceStatus::IntervalLedOutdated() const
{
    const LedState led = wantedIntervalLed();
    // ledKnown_ makes the first check report outdated, so the view always gets one initial update.
    return !ledKnown_ || led.visible != ledVisible_ || led.blink != ledBlink_ || led.colour != ledColour_;
}

void DeviceStatus::updateIntervalLed()
{
    if (!IntervalLedOutdated())
        return;
    const LedState led = wantedIntervalLed();
    ledKnown_ = true;
    ledVisible_ = led.visible;
    ledBlink_ = led.blink;
    ledColour_ = led.colour;
    view_.setIntervalLed(led.visible, led.blink, led.colour);
}

bool DeviceStatus::PollsIdle() const
{
    // Online without cyclic polling, Tick only moves pollTime_ and queues nothing.
    return state_.DeviceOnline && !state_.ProgPara.PDateCycle;
}

void DeviceStatus::SkipIdlePolls(TDateTime lastTick, TDateTime from, TDateTime until, int tickMs)
{
    // The ticks are at lastTick + k * period for k ≥ 1.
    const TDateTime period = tickMs * kMillisecond;
    const auto tickAt = [&](qint64 k) { return lastTick + static_cast<double>(k) * period; };
    // the first tick strictly after x
    const auto firstTickAfter = [&](TDateTime x) {
        // Estimated with floor, then corrected both ways for rounding, so the result is the
        // smallest k ≥ 1 whose tick is strictly after x.
        qint64 k = std::max<qint64>(1, static_cast<qint64>(std::floor((x - lastTick) / period)) + 1);
        while (k > 1 && tickAt(k - 1) > x)
            --k;
        while (!(tickAt(k) > x))
            ++k;
        return k;
    };
    // A tick within half a millisecond of `from` or `until` counts as being at that moment:
    // the one at `from` came after the polls fell idle, the one at `until` is still to come.
    const TDateTime hair = 0.5 * kMillisecond;
    qint64 next = firstTickAfter(from - hair);
    for (;;) {
        // the first tick that finds the poll time passed, as Tick does
        const qint64 k = std::max(next, firstTickAfter(pollTime_));
        next = k + 1;
        if (tickAt(k) >= until - hair)
            return;
        pollTime_ = tickAt(k) + static_cast<double>(state_.ProgPara.PRefInter) * kSecond;
    }
}

void DeviceStatus::Tick()
{
    updateIntervalLed();

    const TDateTime now = clock_.now();
    // Strictly after, matching firstTickAfter in SkipIdlePolls.
    if (now > pollTime_) {
        pollTime_ = now + static_cast<double>(state_.ProgPara.PRefInter) * kSecond;
        if (!state_.DeviceOnline) {
            // A probe every period, unless the last one has not even gone out yet: while the
            // instrument is absent each probe takes about 2.7 s to be given up, and a probe added
            // behind an unsent one would only let the queue grow for as long as it stays away.
            if (!probeUnsent())
                world_.AddOrder(WinMain, QStringLiteral("GID"), 0);
        } else if (state_.ProgPara.PDateCycle && state_.OrderQueue.size() < 2) {
            world_.AddOrder(WinMain, QStringLiteral("GID"), 0);
            world_.AddOrder(WinMain, QStringLiteral("GIS"), 0);
            if (state_.ClimateModule || state_.DeviceType == 1)
                world_.AddOrder(WinMain, QStringLiteral("GMH"), 0);
        }
    }

    // Pending reopening happens once, on the first Tick that finds the instrument online.
    if (reopenPending_ && state_.DeviceOnline) {
        reopenPending_ = false;
        if (hooks_.reopenWindows)
            hooks_.reopenWindows();
    }
}

} // namespace kt350
