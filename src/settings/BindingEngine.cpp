/*
 * Moves values between a window's controls and instrument telegrams through tables the window
 * fills: bindings (control, calculation type, reply token, and the converted text in CKTBuffer),
 * order rows (command, expected reply prefix, bindings sent, bindings filled) and
 * system-information rows. SendOrderRow converts each sent binding with Form2Dat and queues the
 * joined telegram, tagged with the row index. HandleOrderReply uses that tag to find the row
 * again, copies each token into CKTBuffer and shows it with Dat2Form. ReadAll and WriteAll set
 * flags that Tick clears, with an end message, once the host reports the queue drained.
 */
#include "settings/BindingEngine.h"

#include "core/Control.h"
#include "core/Format.h"
#include "link/Fields.h"
#include "settings/CalcTypes.h"
#include "core/Utf8Text.h"
#include "core/UiText.h"

#include <algorithm>

namespace kt350 {

// The window colour is the "changed by the user" marking; the next shown reply replaces it with
// silver or red in Dat2Form.
void MarkUserChange(Control &control) { control.setTextBackground(colors::Window); }

// The status model gets two callbacks: the first ignores text and flag and only asks the host to
// repaint, the second forwards log entries unchanged.
BindingEngine::BindingEngine(BindingHost &host)
    : host_(host)
    , status_([this](const QString &, bool) { host_.StatusChanged(); },
              [this](const QString &text, TColor colour, bool quiet) { host_.AddSysMessage(text, colour, quiet); })
{
}

// The returned index is what order rows list in TXVC and RXVC; ClearBindings makes every such
// index stale.
int BindingEngine::AddBinding(Control *control, int calcType, const QString &iniKey, int rxToken)
{
    TVComp row;
    row.CVC = control;
    row.CCalcType = calcType;
    row.CIniKey = iniKey;
    row.CRXToken = rxToken;
    bindings_.push_back(row);
    return static_cast<int>(bindings_.size()) - 1;
}

// The row index is also the tag of the queued order, by which HandleOrderReply finds RX and RXVC
// again.
int BindingEngine::AddOrderRow(const QString &tx, const QString &rx, std::vector<int> txvc, std::vector<int> rxvc)
{
    orders_.push_back({tx, rx, std::move(txvc), std::move(rxvc)});
    return static_cast<int>(orders_.size()) - 1;
}

// Several rows may share one command: RequestSysInfo sends it once, and HandleSysInfoReply lets
// every row whose prefix matches read its own token.
void BindingEngine::AddSysInfoRow(const QString &tx, const QString &rx, int token, const QString &name,
                                  std::function<QString(const QString &)> converter, int calcType)
{
    sysInfo_.push_back({tx, rx, token, name, std::move(converter), calcType});
}

// An out-of-range index is reported modally with the routine's name, e.g. index 7 in a table of 5
// from Dat2Form gives "Programmfehler: Dat2Form() Index=7".
bool BindingEngine::validIndex(int index, const char *routine) const
{
    if (index >= 0 && index < static_cast<int>(bindings_.size()))
        return true;
    host_.ShowProgramError(UiText("Programmfehler: %1() Index=%2").arg(QString::fromLatin1(routine)).arg(index));
    return false;
}

void BindingEngine::SendOrderRow(int row)
{
    if (row < 0 || row >= static_cast<int>(orders_.size())) {
        host_.ShowProgramError(UiText("Programmfehler: SendOrderRow() Index=%1").arg(row));
        return;
    }
    const TOrderTab &order = orders_[static_cast<size_t>(row)];
    const std::vector<int> &txvc = order.TXVC;
    // Every time field is checked before anything is converted, so a refused entry stops the whole
    // telegram and leaves all CKTBuffers as they were; bad indexes are skipped here and reported
    // by Form2Dat below.
    for (const int index : txvc) {
        if (index < 0 || index >= static_cast<int>(bindings_.size()))
            continue;
        Control *control = bindings_[static_cast<size_t>(index)].CVC;
        if (control && control->kind() == ControlKind::IntervalSpinEdit && !TimeFieldLeft(*control))
            return;
    }
    QString text = order.TX;
    for (size_t i = 0; i < txvc.size(); ++i) {
        const int index = txvc[i];
        // Form2Dat runs before the pair check, but the following time binding is never passed
        // through it because i skips it; InstantTexts overwrites both buffers instead, e.g. a time
        // edit holding 24:00:00 sends the next day and "00:00:00".
        Form2Dat(index);
        // A date followed by a time of day is one instant (a time of 24:00 or later is the
        // next day): both fields are taken together.
        if (i + 1 < txvc.size() && isInstant(index, txvc[i + 1])) {
            TVComp &date = bindings_[static_cast<size_t>(index)];
            TVComp &time = bindings_[static_cast<size_t>(txvc[i + 1])];
            InstantTexts(*date.CVC, *time.CVC, date.CKTBuffer, time.CKTBuffer);
            text += QLatin1Char(';') + date.CKTBuffer + QLatin1Char(';') + time.CKTBuffer;
            ++i;
            continue;
        }
        text += QLatin1Char(';');
        // A bad index still adds its separator, so later values keep their field positions, e.g.
        // TX "X" with bindings {4, 99} where 4 holds "12" gives "X;12;".
        if (index >= 0 && index < static_cast<int>(bindings_.size()))
            text += bindings_[static_cast<size_t>(index)].CKTBuffer;
    }
    host_.SendOrder(text, row);
}

bool BindingEngine::isInstant(int dateIndex, int timeIndex) const
{
    const auto bound = [this](int index, int type) {
        return index >= 0 && index < static_cast<int>(bindings_.size()) && bindings_[static_cast<size_t>(index)].CVC
               && bindings_[static_cast<size_t>(index)].CCalcType == type;
    };
    return bound(dateIndex, CalcDate) && bound(timeIndex, CalcTimeOfDay);
}

// Untouched (focused control) and Unmarked (type 15, unknown types) leave colours alone; otherwise
// silver means converted, red not convertible.
void BindingEngine::Dat2Form(int index)
{
    if (!validIndex(index, "Dat2Form"))
        return;
    TVComp &row = bindings_[static_cast<size_t>(index)];
    if (!row.CVC)
        return;
    const ShowResult result = ShowDeviceValue(*row.CVC, row.CCalcType, row.CKTBuffer);
    if (result == ShowResult::Untouched || result == ShowResult::Unmarked)
        return;
    const TColor colour = result == ShowResult::Shown ? colors::Silver : colors::Red;
    row.CVC->setTextBackground(colour);
    // Only durations notify the host, passing validity and the same colour for dependent controls.
    if (row.CCalcType == CalcDuration)
        host_.DurationShown(index, result == ShowResult::Shown, colour);
}

// For a type without conversion known stays false and CKTBuffer keeps its previous text, e.g. the
// last reply, which then goes out unchanged.
void BindingEngine::Form2Dat(int index)
{
    if (!validIndex(index, "Form2Dat"))
        return;
    TVComp &row = bindings_[static_cast<size_t>(index)];
    if (!row.CVC)
        return;
    bool known = false;
    const QString text = DeviceText(*row.CVC, row.CCalcType, known);
    if (known)
        row.CKTBuffer = text;
}


void BindingEngine::HandleOrderReply(const QString &reply, int tag)
{
    if (tag < 0 || tag >= static_cast<int>(orders_.size()))
        return; // no row of this window sent it
    const TOrderTab &order = orders_[static_cast<size_t>(tag)];
    // The mismatch message quotes the first three characters of the reply next to the expected
    // prefix.
    if (!reply.startsWith(order.RX)) {
        ShowStatus(Format(UiText("Telegramm mit falschem Befehl %s (statt %s) erhalten."), {reply.left(3), order.RX}), true);
        return;
    }
    const std::vector<int> rxvc = order.RXVC; // Dat2Form may not change the table, but be safe
    const ReplyFields fields(reply);
    for (const int index : rxvc) {
        if (!validIndex(index, "Dat2Form"))
            continue;
        TVComp &row = bindings_[static_cast<size_t>(index)];
        // A binding with token 0 or less is only sent, never filled from a reply.
        if (row.CRXToken <= 0)
            continue;
        // A missing token stops the loop: bindings already handled keep their new values, later
        // ones keep their old text.
        if (!fields.has(row.CRXToken)) {
            ShowStatus(Format(UiText("Bearbeitungsfehler! Token-Nr.: %d  Telegramm: %s"), {qint64(row.CRXToken), reply}), true);
            return;
        }
        row.CKTBuffer = fields.text(row.CRXToken);
        Dat2Form(index);
    }
}

// The flag is set before sending, so even with announce false Tick still posts the end message.
void BindingEngine::ReadAll(const std::vector<int> &rows, bool announce)
{
    if (announce)
        ShowStatus(UiText("Konfiguration von KT350 wird ausgelesen"), false);
    readAll_ = true;
    for (const int row : rows)
        SendOrderRow(row);
}

void BindingEngine::WriteAll(const std::vector<int> &rows)
{
    ShowStatus(UiText("Konfiguration wird in KT350 geschrieben"), false);
    writeAll_ = true;
    for (const int row : rows)
        SendOrderRow(row);
}

// QueueDrained is true with fewer than two orders of any window queued, so an end message can
// appear while one order is still pending; both flags are checked independently.
void BindingEngine::Tick()
{
    if (readAll_ && host_.QueueDrained()) {
        readAll_ = false;
        ShowStatus(UiText("Konfiguration von KT350 wurde ausgelesen"), false);
    }
    if (writeAll_ && host_.QueueDrained()) {
        writeAll_ = false;
        ShowStatus(UiText("Konfiguration wurde in KT350 geschrieben"), false);
    }
}

void BindingEngine::RequestSysInfo()
{
    // The old list is cleared before any request goes out, so replies only ever add to an empty
    // list.
    sysInfoLines_.clear();
    host_.SysInfoCleared();
    QStringList sent;
    for (const TSysInfo &row : sysInfo_) {
        if (sent.contains(row.sTX))
            continue;
        sent << row.sTX;
        host_.SendOrder(row.sTX, kSysInfoTag);
    }
}

// Battery example: 512 counts give 512 * 16 / 1024 = 8.00, shown "8.00V"; hex 255 gives "0xFF",
// and a negative count is shown as its 32-bit pattern. A row without converter falls back to the
// trimmed field.
QString BindingEngine::SysInfoText(const TSysInfo &row, const QString &reply)
{
    const ReplyFields fields(reply);
    if (!fields.has(row.iTok))
        return {};
    const QString field = fields.text(row.iTok);
    int value = 0;
    switch (row.iCalcType) {
    case InfoText:
        return field.trimmed();
    case InfoBattery:
        if (!TryStrToInt(field, value))
            return QStringLiteral("?");
        return Format(QStringLiteral("%.2fV"), {value * 16.0 / 1024.0}, PointFormatSettings());
    case InfoConverter:
        return row.ptr ? row.ptr(field) : field.trimmed();
    case InfoHex:
        if (!TryStrToInt(field, value))
            return QStringLiteral("?");
        return QStringLiteral("0x") + QString::number(static_cast<quint32>(value), 16).toUpper();
    case InfoPercent:
        return field + QLatin1Char('%');
    default:
        return field;
    }
}

void BindingEngine::HandleSysInfoReply(const QString &reply)
{
    // Every matching row adds a line, even with an empty text when its token is missing from the
    // reply.
    for (const TSysInfo &row : sysInfo_) {
        if (!reply.startsWith(row.sRX))
            continue;
        const QString text = SysInfoText(row, reply);
        sysInfoLines_.emplace_back(row.sName, text);
        host_.SysInfoLineAdded(row.sName, text);
    }
}

void BindingEngine::ShowStatus(const QString &text, bool error)
{
    status_.Show(text, error);
}

// A refused key is shown quietly so the message window does not take the focus; an accepted key
// may come back replaced through `key`.
bool BindingEngine::KeyTyped(Control &control, KeyFilter filter, QChar &key)
{
    const KeyVerdict verdict = FilterKey(filter, key);
    if (!verdict.accepted) {
        status_.ShowQuietError(verdict.error); // the next keys must reach the field
        return false;
    }
    key = verdict.key;
    ShowStatus(QString(), false);
    // Tag 1 records a user change only for number filters; address and free-text fields keep their
    // tag.
    if (filter != KeyFilter::IpAddress && filter != KeyFilter::MacAddress && filter != KeyFilter::Any)
        control.setTag(1);
    return true;
}

bool BindingEngine::FieldLeft(Control &control, const RangeRule &rule, double &value)
{
    const RangeCheck check = CheckRange(rule, control.text());
    switch (check.outcome) {
    // An empty field returns true without setting `value`, so the caller's value stays as it was.
    case RangeCheck::Empty:
        return true;
    case RangeCheck::Refused:
        ShowStatus(check.error, true);
        control.setFocus();
        return false;
    case RangeCheck::Accepted:
        break;
    }
    value = check.value;
    // The accepted value is written back in the rule's normalised text.
    control.setText(check.text);
    return true;
}

bool BindingEngine::TimeFieldLeft(Control &control)
{
    const QString error = TimeTextError(control.stringValue(), control.durationMode());
    if (error.isEmpty()) {
        // The line is cleared only while it still shows this very refusal as an error, so a newer
        // message is not wiped.
        if (timeRefused_ && status_.isError() && status_.text() == timeRefusal_)
            ShowStatus(QString(), false); // the refusal of an earlier entry no longer holds
        timeRefused_ = false;
        return true;
    }
    timeRefused_ = true;
    timeRefusal_ = error;
    ShowStatus(error, true);
    control.setTextBackground(colors::Red);
    control.setFocus();
    return false;
}

} // namespace kt350
