/*
 * Drives the device settings window: the constructor attaches every control's event handlers once,
 * Shown fills the texts, tables and spin items, and button clicks and field edits become order
 * rows that the BindingEngine sends. Replies come back through HandleReply into the engine, and
 * the BindingHost overrides here turn them into status text, duration colours and
 * system-information lines. A control's tag is its user-change flag: entering a field sets it to
 * 0, a user edit to 1, and leaving a field sends its row only when the tag marks a change and
 * PPromptly is set. StoragePeriod keeps start, end and duration consistent whenever one of them
 * changes.
 */
#include "settings/DeviceSettingsLogic.h"
#include "core/UiText.h"

#include "core/Clock.h"
#include "core/Control.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "settings/DeviceSettingsTables.h"
#include "world/ProgramWorld.h"
#include "core/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kt350 {

using namespace einstell;

namespace {

// Number of pages the window has; Shown opens page 0 for any stored page outside 0 to 3.
constexpr int kPageCount = 4;

// Eleven items, "0" to "10", so spin position n shows the text n.
QStringList DisplayItems()
{
    QStringList items;
    for (int i = 0; i <= 10; ++i)
        items << QString::number(i);
    return items;
}

// Replaces the items of a text spin and keeps its position where it still exists.
void SetSpinItems(Control &spin, const QStringList &items)
{
    const int position = spin.position();
    spin.setItems(items);
    // A negative position (nothing chosen) is tried as 0. If the new list has no item at the old
    // position, for example position 5 in a two-item list, setPosition fails and the first item is
    // chosen.
    if (!spin.setPosition(std::max(position, 0)))
        spin.setPosition(0);
}

// A moment as the date and time controls show it: the day and the time of day to the whole
// second that has begun (never rounded up, so 23:59:59.7 stays on its day).
struct ShownMoment {
    TDateTime day;
    TDateTime time;
};

ShownMoment WholeSecond(TDateTime t)
{
    constexpr qint64 kDaySeconds = 86400;
    // Clamps before the cast: values at or below zero, and NaN (which fails the comparison),
    // become day 0. Anything beyond a million days is cut so the product fits in qint64.
    const double days = t > 0.0 ? std::min(t, 1e6) : 0.0; // also NaN
    // The millisecond nudge lets a value a hair below a whole second, such as 43199.9999999 s,
    // count as 43200 s. Example: 2.5 days gives 216000 s, which splits into day 2 and time 0.5.
    const auto seconds = static_cast<qint64>(std::floor(days * kDaySeconds + 1e-3));
    return {static_cast<double>(seconds / kDaySeconds), static_cast<double>(seconds % kDaySeconds) / kDaySeconds};
}

} // namespace

// The handlers attached by wireControls capture references to the view's controls, so the view
// must outlive this object.
DeviceSettingsLogic::DeviceSettingsLogic(ProgramWorld &world, DeviceSettingsView &view)
    : ChildLogic(world, kWindowId)
    , state_(world.state)
    , view_(view)
    , engine_(*this)
    , period_(std::make_unique<StoragePeriod>(c(Dc::dtpStartDate), c(Dc::iseStartTime), c(Dc::dtpStopDate),
                                              c(Dc::iseStopTime), c(Dc::iseDuration)))
{
    wireControls();
}

DeviceSettingsLogic::~DeviceSettingsLogic() = default;

// ---- lifecycle ---------------------------------------------------------------------------

void DeviceSettingsLogic::Shown()
{
    InitFormVC();
    // The bindings must exist before the loop below colours their controls and before ReadAll
    // sends any row.
    BuildDeviceBindings(engine_, view_);
    BuildDeviceOrderRows(engine_);
    // Not read yet: every bound control shows the button face.
    for (const TVComp &row : engine_.bindings())
        if (row.CVC && row.CCalcType != CalcVisibleFlag)
            row.CVC->setTextBackground(colors::BtnFace);
    // Tag1 holds the page of the last close; a value that names no page (the layout defaults
    // fill Tag1 from the width) opens the first page.
    const int page = state_.ProgPara.Client[kWindowId].Tag1;
    // Example: a stored Tag1 of 7 names no page, so the first page opens.
    view_.setCurrentPage(page >= 0 && page < kPageCount ? page : 0);
    SetOnOffLine(state_.DeviceOnline);
    // Without a connection nothing is read, and the bound fields keep the button face set above.
    if (state_.DeviceOnline)
        ReadAll();
}

// Stores the page that Shown will reopen.
void DeviceSettingsLogic::Closing() { state_.ProgPara.Client[kWindowId].Tag1 = view_.currentPage(); }

void DeviceSettingsLogic::InitFormVC()
{
    view_.initTexts();
    SetSpinItems(c(Dc::tsDisplay), DisplayItems());
    SetSpinItems(c(Dc::tsKTLanguage), {UiText("Deutsch|0|0"), UiText("English|1|1")});
    SetSpinItems(c(Dc::tsKTTempUnit), {UiText("Celsius|0|0"), UiText("Fahrenheit|1|1")});
    SetSpinItems(c(Dc::tsStartMode), {UiText("Manuell|0|0"), UiText("Uhrzeit|1|1"), UiText("Uhrzeit, vorher Nullabgleich|2|2")});
    // Only these two device types change visibility; for any other type the three controls keep
    // the visibility they had.
    if (state_.DeviceType == DeviceKT350V2 || state_.DeviceType == DeviceKT350) {
        const bool second = state_.DeviceType == DeviceKT350V2;
        view_.setTempUnitGroupVisible(second);
        c(Dc::cbAutoOff).setVisible(second);
        c(Dc::cbZeroAtStart).setVisible(!second);
    }
    // Rows are filtered by DeviceType, so the list matches the current device each time the window
    // is shown.
    BuildDeviceSysInfoRows(engine_, converters_, state_.DeviceType);
}

void DeviceSettingsLogic::SetOnOffLine(bool online)
{
    // The clock read and system-information export buttons are not in this list, so they keep
    // their state offline.
    for (const Dc b : {Dc::btnDownload, Dc::btnUpload, Dc::btn5Minute, Dc::btnUhrSet, Dc::btnUhrSync, Dc::btnAbrufen})
        c(b).setEnabled(online);
}

void DeviceSettingsLogic::HandleReply(int /*status*/, const QString &reply, int tag)
{
    // System-information replies fill the info list, not bindings, so they skip the order-row
    // handling and the end check below.
    if (tag == kSysInfoTag) {
        engine_.HandleSysInfoReply(reply);
        return;
    }
    // durationRead_ keeps its value from the last duration shown, so a later TSS reply recomputes
    // the end against the new start.
    engine_.HandleOrderReply(reply, tag);
    // The end follows start and duration in whichever order their replies arrive.
    if (durationRead_ && reply.startsWith(QLatin1String("TSS")))
        DurationShown(0, true, colors::Silver);
}

void DeviceSettingsLogic::Tick() { engine_.Tick(); }

std::vector<int> DeviceSettingsLogic::readList() const { return DeviceReadList(state_.DeviceType); }
std::vector<int> DeviceSettingsLogic::writeList() const { return DeviceWriteList(state_.DeviceType); }

// ---- binding host ------------------------------------------------------------------------

void DeviceSettingsLogic::SendOrder(const QString &text, int tag) { AddOrder(text, tag); }
bool DeviceSettingsLogic::QueueDrained() const { return state_.QueueDrained(); }

void DeviceSettingsLogic::AddSysMessage(const QString &text, TColor colour, bool quiet)
{
    world().messages.AddSysMessage(text, colour, quiet);
}

void DeviceSettingsLogic::ShowProgramError(const QString &text) { view_.showProgramError(text); }
void DeviceSettingsLogic::StatusChanged() { view_.showStatus(engine_.statusText(), engine_.statusError()); }

void DeviceSettingsLogic::DurationShown(int /*index*/, bool valid, TColor colour)
{
    // Read by HandleReply to decide whether a start reply must move the end.
    durationRead_ = valid;
    if (valid) {
        // The end is recomputed first and the tags cleared afterwards, so neither the reply nor
        // the recomputed end counts as a user change.
        period_->UpdateStorageEnd(StoragePeriod::DurationChanged);
        // What was read is no change of the user's: leaving a field later does not write it.
        for (const Dc d : {Dc::iseDuration, Dc::dtpStopDate, Dc::iseStopTime})
            c(d).setTag(0);
    }
    // The stop fields take the given colour whether the duration was valid or not.
    c(Dc::dtpStopDate).setColor(colour);
    c(Dc::iseStopTime).setColor(colour);
}

void DeviceSettingsLogic::SysInfoCleared() { view_.clearSysInfo(); }
void DeviceSettingsLogic::SysInfoLineAdded(const QString &name, const QString &value) { view_.addSysInfoLine(name, value); }

// ---- actions -----------------------------------------------------------------------------

bool DeviceSettingsLogic::promptly() const { return state_.ProgPara.PPromptly; }

// Without PPromptly nothing is sent now; the field only stays marked as changed.
void DeviceSettingsLogic::sendIfPromptly(int row)
{
    if (promptly())
        engine_.SendOrderRow(row);
}

void DeviceSettingsLogic::ReadAll() { engine_.ReadAll(readList()); }
void DeviceSettingsLogic::WriteAll()
{
    std::vector<int> rows = writeList();
    const bool refused = storageIntervalZero();
    // With a zero interval the SSI row is dropped from the batch but every other row is still
    // written, and the refusal message follows the start of the batch.
    if (refused)
        rows.erase(std::remove(rows.begin(), rows.end(), int(SSI)), rows.end());
    engine_.WriteAll(rows);
    if (refused)
        refuseStorageInterval();
}

// Anything below half of kSecond counts as zero.
bool DeviceSettingsLogic::storageIntervalZero() { return c(Dc::iseMeasInt).intervalValue() < 0.5 * kSecond; }

void DeviceSettingsLogic::refuseStorageInterval()
{
    engine_.ShowStatus(UiText("Speicherintervall muss größer als 00:00:00 sein"), true);
}
void DeviceSettingsLogic::ClockRead() { engine_.SendOrderRow(GSD); }

void DeviceSettingsLogic::ClockSet()
{
    // Clears the previous status so an old message does not stay beside the new clock order.
    engine_.ShowStatus(QString(), false);
    engine_.SendOrderRow(SSD);
}

void DeviceSettingsLogic::ClockSync()
{
    // Whole seconds only, so the date and time fields show exactly the values that ClockSet then
    // sends.
    const ShownMoment now = WholeSecond(world().now());
    c(Dc::dtpKTDate).setDate(now.day);
    c(Dc::iseKTTime).setIntervalValue(now.time);
    ClockSet();
}

void DeviceSettingsLogic::StartInThreeMinutes()
{
    // 3.0 / 1440.0 is three minutes as a fraction of a day; for example, now at 23:58:30 gives the
    // next day at 00:01:30.
    const ShownMoment start = WholeSecond(world().now() + 3.0 / 1440.0);
    Control &date = c(Dc::dtpStartDate);
    Control &time = c(Dc::iseStartTime);
    date.setDate(start.day);
    time.setIntervalValue(start.time);
    // Both fields are marked changed and the end recomputed. One startLeft is enough because the
    // start row sends date and time together.
    startChanged(date);
    startChanged(time);
    startLeft(date);
    Control &mode = c(Dc::tsStartMode);
    // A start mode still at position 0 is moved to position 1 and handled like a user choice:
    // marked, status cleared and SSR sent under PPromptly.
    if (mode.position() == 0) {
        mode.setPosition(1);
        spinChanged(Dc::tsStartMode, SSR, true);
    }
}

void DeviceSettingsLogic::RequestSysInfo()
{
    engine_.RequestSysInfo();
    // Focus moves to the list so the lines arriving from the replies are visible.
    view_.focusSysInfoList();
}

void DeviceSettingsLogic::ExportSysInfo()
{
    // Each line goes through the status line, which also writes to the message log. The log window
    // is then shown so the exported block can be seen.
    engine_.ShowStatus(UiText("----- Beginn Systeminfo -----"), false);
    engine_.ShowStatus(UiText("Eigenschaft; Wert"), false);
    for (const auto &[name, value] : engine_.sysInfoLines())
        engine_.ShowStatus(name + Utf8Text("; ") + value, false);
    engine_.ShowStatus(UiText("----- Ende Systeminfo -----"), false);
    engine_.ShowStatus(UiText("Systeminfo exportiert"), false);
    world().ShowMessageWindow();
}

// ---- control events ----------------------------------------------------------------------

void DeviceSettingsLogic::wireControls()
{
    // Entering an input field clears its user-change flag.
    for (const Dc d : {Dc::dtpKTDate, Dc::iseKTTime, Dc::iseAutNullInter, Dc::dtpStartDate, Dc::iseStartTime,
                       Dc::dtpStopDate, Dc::iseStopTime, Dc::iseDuration, Dc::iseMeasInt, Dc::eAnaSpannungMax,
                       Dc::eAnaStromMax, Dc::eIonenMax, Dc::eAnaSpannungMin, Dc::eAnaStromMin, Dc::eIonenMin}) {
        Control &field = c(d);
        // The lambda holds a reference to the view's control, valid as long as the view lives.
        field.setOnEnter([&field] { field.setTag(0); });
    }
    // Clock and intervals: a change flags and marks the field; the clock is sent by its buttons.
    for (const Dc d : {Dc::dtpKTDate, Dc::iseKTTime, Dc::iseAutNullInter, Dc::iseMeasInt}) {
        Control &field = c(d);
        // A change only flags and marks these fields; the clock goes out through its buttons, the
        // intervals through their exit handlers.
        field.setOnChange([&field] {
            field.setTag(1);
            MarkUserChange(field);
        });
    }
    // Leaving an interval writes it only when the user changed it: a field merely passed
    // through (perhaps never read from the device) must not overwrite the device's value.
    c(Dc::iseAutNullInter).setOnExit([this] {
        // When TimeFieldLeft reports false, the handler ends without writing.
        if (!engine_.TimeFieldLeft(c(Dc::iseAutNullInter)))
            return;
        if (c(Dc::iseAutNullInter).tag() == 1)
            sendIfPromptly(SSZ);
    });
    c(Dc::iseMeasInt).setOnExit([this] {
        if (!engine_.TimeFieldLeft(c(Dc::iseMeasInt)) || c(Dc::iseMeasInt).tag() != 1)
            return;
        // A zero interval is refused and the focus returned, so the value is never written until
        // the user corrects it.
        if (storageIntervalZero()) {
            refuseStorageInterval();
            c(Dc::iseMeasInt).setFocus();
            return;
        }
        sendIfPromptly(SSI);
    });

    // The third argument clears the status before sending; only the start mode does so.
    wireSpin(Dc::tsDisplay, SSB, false);
    wireSpin(Dc::tsKTLanguage, SSL, false);
    wireSpin(Dc::tsKTTempUnit, SST, false);
    wireSpin(Dc::tsStartMode, SSR, true);
    wireCheckBox(Dc::cbZeroAtStart, SSG);
    wireCheckBox(Dc::cbNullIntervall, SSY);
    wireCheckBox(Dc::cbKeyBeep, SSK);
    wireCheckBox(Dc::cbEventBeep, SSE);
    wireCheckBox(Dc::cbAutoOff, SSO);

    wireStart(Dc::dtpStartDate);
    wireStart(Dc::iseStartTime);
    wireEnd(Dc::dtpStopDate);
    wireEnd(Dc::iseStopTime);
    Control &duration = c(Dc::iseDuration);
    // The end is recomputed only while the user edits the field (it has focus); a duration set
    // from a reply has its end recomputed in DurationShown instead, which also clears the tag set
    // here.
    duration.setOnChange([this, &duration] {
        if (duration.hasFocus())
            period_->UpdateStorageEnd(StoragePeriod::DurationChanged);
        duration.setTag(1);
        MarkUserChange(duration);
    });
    duration.setOnExit([this, &duration] { endLeft(duration, StoragePeriod::DurationChanged); });

    // Volts allow up to 10.0 and milliamperes up to 20.0, coupled by factor 2 and 0.5, so 7.5 V
    // gives 15.0 mA and 15.0 mA gives 7.5 V.
    wireVoltsAndAmps(Dc::eAnaSpannungMax, Dc::eAnaStromMax, SSA1);
    wireVoltsAndAmps(Dc::eAnaSpannungMin, Dc::eAnaStromMin, SSA0);
    // The lower ion limit allows 0 to 39999 and the upper 1 to 40000; their order is checked
    // separately by limitsInOrder.
    wireIons(Dc::eIonenMax, 1, 40000, SSA3);
    wireIons(Dc::eIonenMin, 0, 39999, SSA2);

    // The buttons report clicks through their change events.
    c(Dc::btnDownload).setOnChange([this] { ReadAll(); });
    c(Dc::btnUpload).setOnChange([this] { WriteAll(); });
    c(Dc::btnUhrRead).setOnChange([this] { ClockRead(); });
    c(Dc::btnUhrSet).setOnChange([this] { ClockSet(); });
    c(Dc::btnUhrSync).setOnChange([this] { ClockSync(); });
    c(Dc::btn5Minute).setOnChange([this] { StartInThreeMinutes(); });
    c(Dc::btnAbrufen).setOnChange([this] { RequestSysInfo(); });
    c(Dc::btnExportInfo).setOnChange([this] { ExportSysInfo(); });
}

void DeviceSettingsLogic::wireSpin(Dc spin, int row, bool clearStatus)
{
    // spin, row and clearStatus are copied into the lambda, so each spin keeps its own row.
    c(spin).setOnChange([this, spin, row, clearStatus] { spinChanged(spin, row, clearStatus); });
}

void DeviceSettingsLogic::spinChanged(Dc spin, int row, bool clearStatus)
{
    // The change is marked even when PPromptly is off and nothing is sent.
    MarkUserChange(c(spin));
    if (!promptly())
        return;
    if (clearStatus)
        engine_.ShowStatus(QString(), false);
    engine_.SendOrderRow(row);
}

void DeviceSettingsLogic::wireCheckBox(Dc box, int row)
{
    // The change event of a box is the user's click only (setting it from a reply raises none).
    c(box).setOnChange([this, box, row] {
        MarkUserChange(c(box));
        sendIfPromptly(row);
    });
}

void DeviceSettingsLogic::wireStart(Dc which)
{
    Control &field = c(which);
    field.setOnChange([this, &field] { startChanged(field); });
    field.setOnExit([this, &field] { startLeft(field); });
}

void DeviceSettingsLogic::startChanged(Control &changed)
{
    // Every edit recomputes the end with StartChanged, and tag 1 lets startLeft send SSS later.
    period_->UpdateStorageEnd(StoragePeriod::StartChanged);
    changed.setTag(1);
    MarkUserChange(changed);
}

void DeviceSettingsLogic::startLeft(Control &left)
{
    // Only interval spin edits go through TimeFieldLeft; a refused time ends the exit handler
    // without sending.
    if (left.kind() == ControlKind::IntervalSpinEdit && !engine_.TimeFieldLeft(left))
        return;
    if (left.tag() != 1 || !promptly())
        return;
    engine_.ShowStatus(QString(), false);
    // SSS sends the start date and time together, so leaving either field writes both.
    engine_.SendOrderRow(SSS);
}

void DeviceSettingsLogic::wireEnd(Dc which)
{
    Control &field = c(which);
    field.setOnChange([this, &field] {
        MarkUserChange(field);
        // The user's end is a new duration: it is written when the field is left.
        c(Dc::iseDuration).setTag(1);
        // As with the duration, only a focused edit moves the period; the focus check keeps
        // changes made from code from recomputing it.
        if (field.hasFocus())
            period_->UpdateStorageEnd(StoragePeriod::EndChanged);
    });
    field.setOnExit([this, &field] { endLeft(field, StoragePeriod::EndChanged); });
}

void DeviceSettingsLogic::endLeft(Control &left, StoragePeriod::Change kind)
{
    if (left.kind() == ControlKind::IntervalSpinEdit && !engine_.TimeFieldLeft(left))
        return;
    // The period is recomputed on every accepted exit, even when nothing is sent.
    period_->UpdateStorageEnd(kind);
    Control &duration = c(Dc::iseDuration);
    // Only the duration's tag decides: the end fields and the duration field each set it to 1.
    if (duration.tag() != 1 || !promptly())
        return;
    engine_.ShowStatus(QString(), false);
    engine_.SendOrderRow(SSM);
    // The tag is cleared after sending, so leaving another end field does not send the row again.
    duration.setTag(0);
}

void DeviceSettingsLogic::wireVoltsAndAmps(Dc volts, Dc amps, int row)
{
    Control &v = c(volts);
    Control &a = c(amps);
    for (Control *field : {&v, &a}) {
        // The engine's KeyTyped decides what becomes of the key, with decimals allowed.
        field->setOnKeyPress([this, field](QChar &key) { return engine_.KeyTyped(*field, KeyFilter::Decimal, key); });
        field->setOnChange([field] {
            // Text set from a reply or by the coupled field arrives without focus, so it is not
            // marked as a user change.
            if (field->hasFocus())
                MarkUserChange(*field);
        });
    }
    v.setOnExit([this, &v, &a, row] { analogueLeft(v, a, 10.0, 2.0, row); });
    a.setOnExit([this, &v, &a, row] { analogueLeft(a, v, 20.0, 0.5, row); });
}

void DeviceSettingsLogic::analogueLeft(Control &field, Control &coupled, double max, double factor, int row)
{
    // An empty field is neither checked nor coupled nor written (it would be sent as 0).
    if (field.text().trimmed().isEmpty())
        return;
    // Example: with max 10.0, a typed 12 in the volts field makes FieldLeft refuse it, and neither
    // the coupled field nor the device changes.
    RangeRule rule; // volts or milliamperes, one decimal
    rule.decimal = true;
    rule.max = max;
    rule.format = "%3.1f";
    rule.emptyPasses = true;
    double value = 0;
    if (!engine_.FieldLeft(field, rule, value) || !limitsInOrder(field))
        return;
    // The coupled field is set with point formatting, one decimal.
    coupled.setText(Format(Utf8Text("%3.1f"), {value * factor}, PointFormatSettings()));
    // Sends only when the field's tag is not zero; a field merely passed through writes nothing.
    if (field.tag() != 0)
        sendIfPromptly(row);
}

void DeviceSettingsLogic::wireIons(Dc ions, int min, int max, int row)
{
    Control &field = c(ions);
    field.setOnKeyPress([this, &field](QChar &key) { return engine_.KeyTyped(field, KeyFilter::Digits, key); });
    field.setOnChange([&field] {
        if (field.hasFocus())
            MarkUserChange(field);
    });
    field.setOnExit([this, &field, min, max, row] { ionsLeft(field, min, max, row); });
}

void DeviceSettingsLogic::ionsLeft(Control &field, int min, int max, int row)
{
    // An empty field is left alone, as in analogueLeft.
    if (field.text().trimmed().isEmpty())
        return;
    RangeRule rule; // ions per cm³
    rule.min = min;
    rule.max = max;
    rule.emptyPasses = true;
    rule.noNumberAsRefusedKeys = true;
    double value = 0;
    if (!engine_.FieldLeft(field, rule, value) || !limitsInOrder(field))
        return;
    // Clears any earlier range or order message once the ion value passes.
    engine_.ShowStatus(QString(), false);
    if (field.tag() != 0)
        sendIfPromptly(row);
}

bool DeviceSettingsLogic::limitsInOrder(Control &left)
{
    // lower and upper limit of the analogue output, in volts, milliamperes and ions
    static constexpr std::pair<Dc, Dc> kLimits[] = {
        {Dc::eAnaSpannungMin, Dc::eAnaSpannungMax}, {Dc::eAnaStromMin, Dc::eAnaStromMax}, {Dc::eIonenMin, Dc::eIonenMax}};
    for (const auto &[lowerName, upperName] : kLimits) {
        Control &lower = c(lowerName);
        Control &upper = c(upperName);
        // Only the pair that contains the field just left is checked.
        if (&left != &lower && &left != &upper)
            continue;
        double low = 0, high = 0;
        // Example: lower 5.0 and upper 3.0 is refused; equal limits pass, as does a pair with a
        // non-numeric side.
        if (!TryStrToFloat(lower.text().trimmed(), low, PointFormatSettings())
            || !TryStrToFloat(upper.text().trimmed(), high, PointFormatSettings()) || low <= high)
            return true; // a missing limit orders nothing
        engine_.ShowStatus(UiText("Die untere Grenze darf nicht über der oberen liegen"), true);
        // The focus stays on the field just left, whichever side of the pair it is.
        left.setFocus();
        return false;
    }
    // A field outside every pair has no order to keep.
    return true;
}

} // namespace kt350
