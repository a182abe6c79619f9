#include "data/LiveDisplayInterval.h"
#include "core/UiText.h"

#include "core/Format.h"

#include <cmath>

namespace kt350 {

QString IntervalText(double seconds)
{
    return Format(QStringLiteral("%.3f"), {seconds}, PointFormatSettings());
}

IntervalEntry CheckIntervalEntry(const QString &text)
{
    IntervalEntry e;
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    // the interval is kept as a single-precision number; a value beyond it is no number either
    if (!TryStrToFloat(point, value, ProgramFormat()) || !std::isfinite(static_cast<float>(value))) {
        e.error = UiText("Keine gültige Zahl");
        return e;
    }
    if (value < kMinimumInterval) {
        e.error = Format(UiText("Wert muss größer oder gleich %f sein"), {kMinimumInterval});
        return e;
    }
    e.accepted = true;
    e.seconds = static_cast<float>(value);
    e.shownText = IntervalText(e.seconds);
    return e;
}

} // namespace kt350
