/*
 * Converts the colon-separated text of a time or duration edit into hours, minutes and seconds,
 * and back into text or a day-fraction value. It also steps one field and finds the field under
 * the caret for caret-based editing. Parsing caps long digit runs and carries overflow upward.
 * FieldsFromValue caps the total seconds before splitting them and then applies LimitHours.
 */
#include "widgets/IntervalText.h"

#include "core/Format.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

// Digits of a field as a number; absurdly long digit runs stop growing instead of overflowing.
int FieldNumber(const QString &field)
{
    // The value is capped at MaxParsedHours after every digit, so value * 10 + 9 always fits in 64
    // bits. Only ASCII digits count: "1a2" gives 12, and an empty field gives 0.
    qint64 value = 0;
    for (QChar c : field) {
        if (c.isDigit() && c.unicode() < 128)
            value = std::min<qint64>(value * 10 + (c.unicode() - '0'), MaxParsedHours);
    }
    return static_cast<int>(value);
}

} // namespace

IntervalFields ParseIntervalText(const QString &text)
{
    // A missing part reads as an empty string and so as 0: "5" gives 5:00:00. Parts after the
    // third are ignored.
    const QStringList parts = text.split(QLatin1Char(':'));
    qint64 h = FieldNumber(parts.value(0));
    qint64 m = FieldNumber(parts.value(1));
    qint64 s = FieldNumber(parts.value(2));
    // Carry example: "0:90:75" has 75 s, giving 91 min and 15 s, then 1 h and 31 min.
    m += s / 60;
    s %= 60;
    h += m / 60;
    m %= 60;
    IntervalFields f;
    // The hours are capped again after the carry, because carried minutes can push them past the
    // cap.
    f.hours = static_cast<int>(std::min<qint64>(h, MaxParsedHours));
    f.minutes = static_cast<int>(m);
    f.seconds = static_cast<int>(s);
    return f;
}

QString FormatIntervalText(const IntervalFields &f, bool duration)
{
    if (duration)
        return Format(QStringLiteral("%0.4d:%0.2d"), {qint64(f.hours), qint64(f.minutes)});
    return Format(QStringLiteral("%0.2d:%0.2d:%0.2d"), {qint64(f.hours), qint64(f.minutes), qint64(f.seconds)});
}

TDateTime IntervalValue(const IntervalFields &f)
{
    // Example: 1:30:00 gives 1/24 + 30/1440 = 0.0625 of a day.
    return f.hours / 24.0 + f.minutes / 1440.0 + f.seconds / 86400.0;
}

IntervalFields LimitHours(IntervalFields f, bool duration)
{
    if (!duration)
        return f;
    // A duration with more than 9999 hours becomes 9999:59. Its seconds are always cleared,
    // because the duration format drops them.
    if (f.hours > MaxDurationHours) {
        f.hours = MaxDurationHours;
        f.minutes = 59;
    }
    f.seconds = 0;
    return f;
}

IntervalFields FieldsFromValue(TDateTime value, bool duration)
{
    // Zero, negative values and NaN all give 00:00:00.
    if (!(value > 0.0)) // also NaN
        return {};
    // maxSeconds is the last second of the highest allowed hour. Capping at one second past it
    // keeps the cast in range even for huge values. For a duration that gives 10000 hours, which
    // LimitHours turns into 9999:59.
    const double maxSeconds = (duration ? MaxDurationHours : MaxParsedHours) * 3600.0 + 3599.0;
    const auto total = static_cast<qint64>(std::min(std::round(value * 86400.0), maxSeconds + 1));
    IntervalFields f;
    f.hours = static_cast<int>(total / 3600);
    // Example: 0.5 day is 43200 s, which splits into 12:00:00.
    f.minutes = static_cast<int>(total / 60 % 60);
    f.seconds = static_cast<int>(total % 60);
    return LimitHours(f, duration);
}

IntervalFields StepIntervalField(IntervalFields f, int field, int increment, bool up, bool duration)
{
    const int maxHours = duration ? MaxDurationHours : MaxTimeHours;
    // Field 1 is the hours. Field 2 steps the minutes, and any other field number steps the
    // seconds.
    if (field == 1) {
        if (up) {
            f.hours += increment;
            // Example for a time: 23 + 2 = 25 is above 24, so the hours wrap to 0.
            if (f.hours > maxHours)
                f.hours = 0;
        } else {
            f.hours -= increment;
            if (f.hours < 0)
                f.hours = duration ? 0 : MaxTimeHours;
        }
        return f;
    }
    int &v = field == 2 ? f.minutes : f.seconds;
    if (up) {
        v += increment;
        // Minutes and seconds wrap without carrying: 58 + 5 gives 0, not 3, and 2 - 5 gives 59.
        if (v >= 60)
            v = 0;
    } else {
        v -= increment;
        if (v < 0)
            v = 59;
    }
    return f;
}

int IntervalFieldAt(const QString &text, int caret, int fieldCount)
{
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    // Example: in "12:34:56" a caret at 4 has one colon before it, so it is in field 2. fieldCount
    // caps the result, for instance at 2 for a duration.
    const int colons = static_cast<int>(text.left(caret).count(QLatin1Char(':')));
    return std::clamp(colons + 1, 1, std::max(1, fieldCount));
}

TextSpan IntervalFieldSpan(const QString &text, int field)
{
    int start = 0;
    // Skips field - 1 colons. If the text has fewer colons, the span is empty at the text's end.
    for (int i = 1; i < field; ++i) {
        const int colon = static_cast<int>(text.indexOf(QLatin1Char(':'), start));
        if (colon < 0)
            return {static_cast<int>(text.size()), 0};
        start = colon + 1;
    }
    int end = static_cast<int>(text.indexOf(QLatin1Char(':'), start));
    if (end < 0)
        end = static_cast<int>(text.size());
    // Example: field 2 of "12:34:56" starts at 3 and ends at the colon at 5, giving {3, 2}.
    return {start, end - start};
}

} // namespace kt350
