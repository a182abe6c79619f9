#pragma once

#include "core/Clock.h"

#include <QString>

namespace kt350 {

// The text of a time or duration edit: hours, minutes and seconds separated by ":".
struct IntervalFields {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const IntervalFields &) const = default;
};

// Highest hour the up step reaches in a time of day (24:mm:ss is allowed) and in a duration.
constexpr int MaxTimeHours = 24;
constexpr int MaxDurationHours = 9999;
// Where the hours of a text or value stop growing (no overflow); far beyond any real value.
constexpr int MaxParsedHours = 100000000;

// Splits at ":" into hours, minutes, seconds; only the digits of a field count, other
// characters are ignored; 60 or more seconds carry into the minutes, 60 or more minutes into
// the hours.
IntervalFields ParseIntervalText(const QString &text);

// "%0.2d:%0.2d:%0.2d" for a time, "%0.4d:%0.2d" for a duration (the seconds are dropped).
QString FormatIntervalText(const IntervalFields &f, bool duration);

// hours / 24 + minutes / 1440 + seconds / 86400.
TDateTime IntervalValue(const IntervalFields &f);

// Whole hours, minutes and seconds of a day count, the seconds rounded (a rounding to 60
// carries over). Negative values give 0. A time of day keeps hours beyond 24 (1.5 gives
// 36:00:00; only an edit's MinValue/MaxValue bound it); a duration stops at 9999:59.
IntervalFields FieldsFromValue(TDateTime value, bool duration);

// A duration: hours at or below 9999 (with 59 minutes beyond it) and no seconds. A time of day
// is returned as it is.
IntervalFields LimitHours(IntervalFields f, bool duration);

// One up or down step of a field (1 hours, 2 minutes, 3 seconds) without carry:
// up: hours + inc, 0 above 24 (time) or 9999 (duration); minutes/seconds + inc, 0 from 60.
// down: hours - inc, 24 (time) or 0 (duration) below 0; minutes/seconds - inc, 59 below 0.
IntervalFields StepIntervalField(IntervalFields f, int field, int increment, bool up, bool duration);

// The field under a caret position: 1 + the number of ":" before it, at most `fieldCount`.
int IntervalFieldAt(const QString &text, int caret, int fieldCount);

// Start and length of a field in the text (the length may be 0).
struct TextSpan {
    int start = 0;
    int length = 0;
};
TextSpan IntervalFieldSpan(const QString &text, int field);

} // namespace kt350
