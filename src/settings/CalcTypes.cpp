// The conversions of the binding rows, one pair per calculation type.

#include "settings/CalcTypes.h"

#include "core/Clock.h"
#include "core/Control.h"
#include "core/Format.h"
#include "link/Fields.h"
#include "link/NetAddress.h"
#include "settings/BindingEngine.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kt350 {

namespace {

// Scaled numbers and dates are parsed and formatted with these settings.
const FormatSettings &Point() { return PointFormatSettings(); }

// Field k (1-based) of `text` split at `sep`, or an empty text when there is none.
QString Part(const QString &text, int k, const char *sep)
{
    // ExtractToken takes the field number by reference, hence the local copy.
    QString token;
    int n = k;
    return ExtractToken(text, QString::fromLatin1(sep), token, n) ? token : QString();
}

bool IsInt(const QString &text, int &value) { return TryStrToInt(text, value); }

// A field read as integer where a missing or non-numeric one counts 0 (and cannot be valid
// as a date or time part unless 0 is allowed there).
int IntOrZero(const QString &text)
{
    int v = 0;
    return IsInt(text, v) ? v : 0;
}

// Counts per unit and display format of the scaled number types.
struct Scale {
    int type;
    double countsPerUnit;
    const char *format;
};

constexpr Scale kScales[] = {
    {CalcVolts, 400.0, "%5.1f"},     {CalcMilliamps, 200.0, "%4.1f"}, {CalcBattery, 64.0, "%3.1f"},
    {CalcTenths, 10.0, "%4.1f"},     {CalcHundredths, 100.0, "%4.2f"},
};

// Types not in kScales yield null, which ShowDeviceValue turns into Unmarked and DeviceText into
// known = false.
const Scale *ScaleOf(int type)
{
    for (const Scale &s : kScales)
        if (s.type == type)
            return &s;
    return nullptr;
}

// Up to eight hex digits; values above the int maximum are refused, e.g. "FFFFFFFF" fails while
// "0A" gives 10.
bool IsHexField(const QString &text, int &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 8)
        return false;
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok || v > static_cast<uint>(std::numeric_limits<int>::max()))
        return false;
    value = static_cast<int>(v);
    return true;
}

ShowResult ShowDate(Control &c, const QString &text)
{
    if (c.hasFocus())
        return ShowResult::Untouched;
    const int day = IntOrZero(Part(text, 1, "."));
    const int month = IntOrZero(Part(text, 2, "."));
    const int year = IntOrZero(Part(text, 3, "."));
    // QDate refuses day 31 in a 30-day month and missing parts counted 0; the year check also
    // refuses negative years that QDate accepts.
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1)
        return ShowResult::Failed;
    return c.setDate(EncodeDateTime(year, month, day)) ? ShowResult::Shown : ShowResult::Failed;
}

ShowResult ShowTimeOfDay(Control &c, const QString &text)
{
    if (c.hasFocus())
        return ShowResult::Untouched;
    int h = 0, m = 0, s = 0;
    const QString hs = Part(text, 1, ":"), ms = Part(text, 2, ":"), ss = Part(text, 3, ":");
    // A missing field counts 0; a present one must be an integer of its range.
    const bool ok = (hs.isEmpty() || IsInt(hs, h)) && (ms.isEmpty() || IsInt(ms, m)) && (ss.isEmpty() || IsInt(ss, s))
        && !text.trimmed().isEmpty();
    if (!ok || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return ShowResult::Failed;
    // Stored as a day fraction, e.g. "12:30" gives 12/24 + 30/1440 ≈ 0.5208; "24:00" fails the
    // hour check.
    return c.setIntervalValue(h / 24.0 + m / 1440.0 + s / 86400.0) ? ShowResult::Shown : ShowResult::Failed;
}

ShowResult ShowSpinPosition(Control &c, const QString &text)
{
    int p = 0;
    // A non-number resets the spin to position 0, while an out-of-range number leaves the position
    // unchanged.
    if (!IsInt(text, p)) {
        c.setPosition(0);
        return ShowResult::Failed;
    }
    if (p < 0 || p >= static_cast<int>(c.items().size()))
        return ShowResult::Failed;
    return c.setPosition(p) ? ShowResult::Shown : ShowResult::Failed;
}

ShowResult ShowSpinValue(Control &c, const QString &text)
{
    int value = 0;
    const bool number = IsInt(text, value);
    const int previous = c.position();
    const int count = static_cast<int>(c.items().size());
    // Positions are tried in turn until the item's value matches; a non-number counts as 0, so an
    // item of value 0 is selected yet reported Failed. Without a match the previous position is
    // restored.
    for (int p = 0; p < count; ++p) {
        if (c.setPosition(p) && c.positionValue() == value)
            return number ? ShowResult::Shown : ShowResult::Failed;
    }
    c.setPosition(previous);
    return ShowResult::Failed;
}

ShowResult ShowCheck(Control &c, const QString &text)
{
    int v = 0;
    // Any integer other than 0 checks the box, e.g. "-1".
    if (!IsInt(text, v))
        return ShowResult::Failed;
    c.setChecked(v != 0);
    return ShowResult::Shown;
}

ShowResult ShowInterval(Control &c, const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(':'));
    // hours up to 24, minutes and seconds up to 59: beyond 24:59:59 the value is shown as
    // received but marked red, never taken as another
    const int limits[] = {24, 59, 59};
    bool inRange = true;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        int v = 0;
        if (!IsInt(fields.at(i), v))
            return ShowResult::Failed;
        inRange = inRange && v >= 0 && (i >= 3 || v <= limits[i]);
    }
    // The text is always set before inRange is looked at, so "25:00:00" is shown as received but
    // reported Failed; fields past the third only need to be non-negative.
    return c.setStringValue(text) && inRange ? ShowResult::Shown : ShowResult::Failed;
}

ShowResult ShowScaled(Control &c, const Scale &scale, const QString &text)
{
    int count = 0;
    // A non-number clears the field instead of leaving an old value.
    if (!IsInt(text, count)) {
        c.setText(QString());
        return ShowResult::Failed;
    }
    c.setText(Format(QString::fromLatin1(scale.format), {count / scale.countsPerUnit}, Point()));
    return ShowResult::Shown;
}

QString ScaledText(const Control &c, const Scale &scale)
{
    double v = 0;
    int count = 0;
    // The inverse of ShowScaled: "2.5" volts gives 2.5 * 400 = 1000, sent "1000"; hundredths
    // "0.125" give 12.5, rounded to 12. Unparsable text sends "0".
    if (!TryStrToFloat(c.text(), v, Point()) || !RoundHalfEven(v * scale.countsPerUnit, count))
        return QStringLiteral("0");
    return Format(QStringLiteral("%d"), {qint64(count)});
}

QString MacText(const QString &text)
{
    QStringList parts;
    for (int k = 1; k <= 6; ++k) {
        QString token;
        int n = k;
        int value = 0;
        // Stops at the first bad field; fields 4 to 6 give the decimals, e.g. ":0A:0B:0C" endings
        // give "10;11;12", and fewer than four good fields give an empty text.
        if (!ExtractToken(text, QStringLiteral(":"), token, n) || !IsHexField(token, value))
            break;
        if (k >= 4)
            parts << QString::number(value);
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace

bool RoundHalfEven(double value, int &result)
{
    if (!std::isfinite(value))
        return false;
    // Example: 2.5 gives 2 and 3.5 gives 4; values outside int range are refused.
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return false;
    result = static_cast<int>(r);
    return true;
}

void InstantTexts(const Control &date, const Control &time, QString &dateText, QString &timeText)
{
    constexpr qint64 kDaySeconds = 86400;
    // A time edit holds at most a day and an hour; anything beyond is cut, no number is 0.
    double t = time.intervalValue();
    // Example: 0.5 days gives 43200 seconds, "12:00:00" on the same day; 1.0 gives 86400, the next
    // day at "00:00:00"; negative values give midnight.
    t = t > 0.0 ? std::min(t, 2.0) : 0.0;
    // A whole second held as a day fraction may lie a hair below it: a millisecond of leeway.
    const qint64 seconds = static_cast<qint64>(std::floor(t * kDaySeconds + 1e-3));
    const TDateTime day = std::floor(date.date()) + static_cast<double>(seconds / kDaySeconds);
    const qint64 rest = seconds % kDaySeconds;
    dateText = FormatDateTime(QStringLiteral("dd.mm.yyyy"), day, Point());
    timeText = Format(QStringLiteral("%0.2d:%0.2d:%0.2d"), {rest / 3600, rest / 60 % 60, rest % 60});
}

// Examples: "0012:30" and "12" pass, "12:75" and "10000:00" fail; only hours and minutes are
// checked.
bool IsValidDuration(const QString &text)
{
    QString hours;
    int n = 1;
    int h = 0;
    if (!ExtractToken(text, QStringLiteral(":"), hours, n) || !IsInt(hours, h) || h < 0 || h > 9999)
        return false;
    QString minutes;
    n = 2;
    if (ExtractToken(text, QStringLiteral(":"), minutes, n) && !minutes.isEmpty()) {
        int m = 0;
        if (!IsInt(minutes, m) || m < 0 || m > 59)
            return false;
    }
    return true;
}

ShowResult ShowDeviceValue(Control &c, int calcType, const QString &text)
{
    switch (calcType) {
    case CalcText:
        // Only a focused edit is protected; labels and panels are always overwritten.
        if (c.kind() == ControlKind::Edit && c.hasFocus())
            return ShowResult::Untouched;
        c.setText(text);
        return ShowResult::Shown;
    case CalcIPv4:
        // The text is shown even when invalid, so the user sees what arrived, marked red.
        c.setText(text);
        return IsValidIPv4(text) ? ShowResult::Shown : ShowResult::Failed;
    case CalcMAC:
        c.setText(text);
        return IsValidMAC(text) ? ShowResult::Shown : ShowResult::Failed;
    case CalcDate:
        return ShowDate(c, text);
    case CalcTimeOfDay:
        return ShowTimeOfDay(c, text);
    case CalcSpinPosition:
        return ShowSpinPosition(c, text);
    case CalcSpinValue:
        return ShowSpinValue(c, text);
    case CalcCheck:
        return ShowCheck(c, text);
    case CalcDuration:
        // An invalid duration is not shown at all, the control keeps its old text.
        if (!IsValidDuration(text))
            return ShowResult::Failed;
        return c.setStringValue(text) ? ShowResult::Shown : ShowResult::Failed;
    case CalcInterval:
        return ShowInterval(c, text);
    case CalcVisibleFlag: {
        int v = 0;
        // A non-integer text leaves visibility as it was.
        if (IsInt(text, v))
            c.setVisible(v != c.tag());
        return ShowResult::Unmarked;
    }
    default:
        if (const Scale *s = ScaleOf(calcType))
            return ShowScaled(c, *s, text);
        return ShowResult::Unmarked;
    }
}

QString DeviceText(const Control &c, int calcType, bool &known)
{
    known = true;
    switch (calcType) {
    // Control kinds other than edit and label send an empty field.
    case CalcText: {
        const ControlKind k = c.kind();
        return k == ControlKind::Edit || k == ControlKind::Label ? c.text() : QString();
    }
    case CalcIPv4:
        return c.text();
    case CalcMAC:
        return MacText(c.text());
    case CalcDate:
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), c.date(), Point());
    case CalcTimeOfDay: {
        const TDateTime v = c.intervalValue();
        // Whole days are dropped, e.g. 1.25 sends "06:00:00".
        return FormatDateTime(QStringLiteral("hh:nn:ss"), v - std::floor(v), Point());
    }
    case CalcSpinPosition:
        return QString::number(c.position());
    case CalcSpinValue:
        return QString::number(c.positionValue());
    case CalcCheck:
        return c.checked() ? QStringLiteral("1") : QStringLiteral("0");
    case CalcDuration: {
        const QString s = c.stringValue().trimmed();
        // Seconds are appended, e.g. "0012:30" sends "0012:30:00"; an invalid text sends
        // "0000:00:00".
        return IsValidDuration(s) ? s + QStringLiteral(":00") : QStringLiteral("0000:00:00");
    }
    case CalcInterval:
        return c.stringValue();
    case CalcVisibleFlag:
        // Sends the tag, not the visibility.
        return QString::number(c.tag());
    default:
        if (const Scale *s = ScaleOf(calcType))
            return ScaledText(c, *s);
        known = false;
        return {};
    }
}

} // namespace kt350
