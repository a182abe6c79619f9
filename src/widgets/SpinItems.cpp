/*
 * Splits a text-spin item at "|" into three trimmed fields, and reads the second or third field as
 * an integer, colour or number. Each reader falls back to 0 or black when the text does not parse.
 */
#include "widgets/SpinItems.h"

#include "core/Format.h"
#include "widgets/WidgetColors.h"

namespace kt350 {

SpinItem ParseSpinItem(const QString &item)
{
    const QStringList parts = item.split(QLatin1Char('|'));
    SpinItem result;
    result.text = parts.value(0).trimmed();
    result.second = parts.value(1).trimmed();
    result.third = parts.value(2).trimmed();
    return result;
}

int SpinItemInteger(const SpinItem &item)
{
    int value = 0;
    return TryStrToInt(item.second, value) ? value : 0;
}

TColor SpinItemColor(const SpinItem &item)
{
    TColor color = colors::Black;
    return ColorFromName(item.second, color) ? color : colors::Black;
}

double SpinItemFloat(const SpinItem &item)
{
    QString text = item.third;
    // Both "1,5" and "1.5" become "1.5", which the point format settings then read as 1.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0.0;
    return TryStrToFloat(text, value, PointFormatSettings()) ? value : 0.0;
}

} // namespace kt350
