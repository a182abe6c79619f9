#include "data/LiveDisplayInterval.h"
#include "core/UiText.h"

#include "core/Format.h"

namespace kt350 {

QString IntervalText(double seconds)
{
    return Format(QStringLiteral("%.3f"), {seconds}, PointFormatSettings());
}

RangeRule IntervalRule()
{
    RangeRule rule;
    rule.decimal = true;
    rule.min = kMinimumInterval;
    rule.format = "%.3f";
    rule.commaIsPoint = true;
    rule.singlePrecision = true; // the interval is kept as a single-precision number
    return rule;
}

IntervalEntry CheckIntervalEntry(const QString &text)
{
    IntervalEntry e;
    const RangeCheck check = CheckRange(IntervalRule(), text);
    if (check.outcome != RangeCheck::Accepted) {
        e.error = check.error;
        return e;
    }
    e.accepted = true;
    e.seconds = static_cast<float>(check.value);
    e.shownText = check.text;
    return e;
}

} // namespace kt350
