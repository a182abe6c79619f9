/*
 * Backs the test control with plain fields. The check, spin, interval and date accessors first
 * check the control kind and otherwise answer with an empty value, -1, 0 or false. text and
 * setText route to a text spin's selection or an interval edit's string form. Every interval set
 * goes through AsTheEditHoldsIt, so reading back gives the rounded, capped value, and the user*
 * methods change state through the setters before raising events.
 */
#include "support/FakeControl.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kt350::test {

namespace {

// What a value becomes in the real interval spin edit: whole seconds (rounded); a time of day
// keeps hours beyond 24 (only its range bounds it, and a guard against absurd values), a
// duration stops at 9999:59 and drops the seconds.
TDateTime AsTheEditHoldsIt(TDateTime v, bool duration)
{
    // Zero, negatives and NaN all become 0.
    if (!(v > 0.0)) // also NaN
        return 0;
    const qint64 maxHours = duration ? 9999 : 100000000;
    // Capping at one hour past the limit keeps the product within qint64 yet lets the check below
    // see an overflow: a 500-day duration is 43,200,000 s, capped at 36,000,000 s, so h is 10000
    // and the value becomes 9999:59 once the seconds go.
    const auto total = static_cast<qint64>(std::round(std::min(v * 86400.0, maxHours * 3600.0 + 3600.0)));
    qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > maxHours) {
        h = maxHours;
        m = 59;
        s = 59;
    }
    // Seconds are dropped, not rounded into the minutes: 0:01:59 becomes 0:01.
    if (duration)
        s = 0;
    return h / 24.0 + m / 1440.0 + s / 86400.0;
}

} // namespace

FakeControl::FakeControl(ControlKind k, QString n)
    : controlKind(k)
    , controlName(std::move(n))
{
}

QString FakeControl::text() const
{
    if (controlKind == ControlKind::TextSpin)
        return selectedText();
    if (controlKind == ControlKind::IntervalSpinEdit)
        return stringValue();
    return textValue;
}

void FakeControl::setText(const QString &t)
{
    if (controlKind == ControlKind::TextSpin)
        selectText(t);
    else if (controlKind == ControlKind::IntervalSpinEdit)
        setStringValue(t);
    else
        textValue = t;
}

bool FakeControl::checked() const
{
    return controlKind == ControlKind::CheckBox && checkedValue;
}

bool FakeControl::setChecked(bool c)
{
    if (controlKind != ControlKind::CheckBox)
        return false;
    checkedValue = c;
    return true;
}

QStringList FakeControl::items() const
{
    return controlKind == ControlKind::TextSpin ? itemList : QStringList();
}

bool FakeControl::setItems(const QStringList &list)
{
    if (controlKind != ControlKind::TextSpin)
        return false;
    itemList = list;
    // A position past the new end falls back to 0, or to -1 for an empty list: position 3 and a
    // new list of two items give 0.
    if (pos >= itemList.size())
        pos = itemList.isEmpty() ? -1 : 0;
    return true;
}

int FakeControl::position() const
{
    return controlKind == ControlKind::TextSpin ? pos : -1;
}

bool FakeControl::setPosition(int p)
{
    if (controlKind != ControlKind::TextSpin || p < 0 || p >= itemList.size())
        return false;
    pos = p;
    return true;
}

QString FakeControl::selectedText() const
{
    if (controlKind != ControlKind::TextSpin || pos < 0 || pos >= itemList.size())
        return {};
    return itemList.at(pos);
}

bool FakeControl::selectText(const QString &t)
{
    if (controlKind != ControlKind::TextSpin)
        return false;
    const int found = static_cast<int>(itemList.indexOf(t));
    if (found < 0)
        return false;
    pos = found;
    return true;
}

int FakeControl::positionValue() const
{
    // The number after the first '|' counts: "Fast | 12" gives 12, "a|5|7" gives 5, and "Fast" or
    // "Fast|x" give 0.
    const QStringList parts = selectedText().split(QLatin1Char('|'));
    bool ok = false;
    const int v = parts.size() > 1 ? parts.at(1).trimmed().toInt(&ok) : 0;
    return ok ? v : 0;
}

TColor FakeControl::textBackground() const
{
    // Other kinds share color(), so setTextBackground on an edit changes its color.
    return controlKind == ControlKind::TextSpin ? textBackgroundValue : colorValue;
}

void FakeControl::setTextBackground(TColor c)
{
    if (controlKind == ControlKind::TextSpin)
        textBackgroundValue = c;
    else
        colorValue = c;
}

QString FakeControl::stringValue() const
{
    if (controlKind != ControlKind::IntervalSpinEdit)
        return {};
    // A test sets rawString directly for text still being typed; while it is not empty it wins
    // over the interval.
    if (!rawString.isEmpty())
        return rawString;
    const qint64 totalSeconds = std::llround(std::max(0.0, interval) * 86400.0);
    const qint64 h = totalSeconds / 3600;
    const qint64 m = totalSeconds / 60 % 60;
    const qint64 s = totalSeconds % 60;
    // Hours have a minimum width only: 0.0625 days gives "0001:30" as a duration and "01:30:00" as
    // a time of day.
    if (duration)
        return QStringLiteral("%1:%2").arg(h, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

bool FakeControl::setStringValue(const QString &v)
{
    if (controlKind != ControlKind::IntervalSpinEdit)
        return false;
    rawString.clear();
    // As the real control: only the digits of each field count.
    const QStringList parts = v.split(QLatin1Char(':'));
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        QString digits = parts.at(i);
        // Only digits count ("1a2" is 12, "-5" is 5); missing fields stay 0, so "12" is 12 hours.
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        fields[i] = digits.left(5).toInt();
    }
    // Fields carry over: "0:90" becomes 1:30.
    interval = AsTheEditHoldsIt(fields[0] / 24.0 + fields[1] / 1440.0 + fields[2] / 86400.0, duration);
    return true;
}

TDateTime FakeControl::intervalValue() const
{
    return controlKind == ControlKind::IntervalSpinEdit ? interval : 0;
}

bool FakeControl::setIntervalValue(TDateTime v)
{
    if (controlKind != ControlKind::IntervalSpinEdit)
        return false;
    rawString.clear();
    interval = AsTheEditHoldsIt(v, duration);
    return true;
}

TDateTime FakeControl::date() const
{
    return controlKind == ControlKind::DatePicker ? dateValue : 0;
}

bool FakeControl::setDate(TDateTime d)
{
    if (controlKind != ControlKind::DatePicker)
        return false;
    dateValue = d;
    return true;
}

void FakeControl::userEnter()
{
    // The flag changes before the event, so a handler already sees the new hasFocus().
    focused = true;
    raiseEnter();
}

void FakeControl::userLeave()
{
    focused = false;
    raiseExit();
}

bool FakeControl::userKey(QChar key)
{
    if (!raiseKeyPress(key))
        return false;
    // Only an edit changes its text; '\b' on an empty edit still raises the change event, while
    // other non-printable keys raise none.
    if (controlKind == ControlKind::Edit) {
        if (key == QLatin1Char('\b'))
            textValue.chop(1);
        else if (key.isPrint())
            textValue.append(key);
        else
            return true;
        raiseChange();
    }
    return true;
}

void FakeControl::userSetText(const QString &t)
{
    setText(t);
    raiseChange();
}

void FakeControl::userClick()
{
    if (controlKind == ControlKind::CheckBox)
        checkedValue = !checkedValue;
    raiseChange();
}

void FakeControl::userSpin(int position)
{
    // Spinning to the current position still raises the event.
    if (setPosition(position))
        raiseChange();
}

void FakeControl::userSetDate(TDateTime d)
{
    if (setDate(d))
        raiseChange();
}

void FakeControl::userSetInterval(TDateTime v)
{
    if (setIntervalValue(v))
        raiseChange();
}

} // namespace kt350::test
