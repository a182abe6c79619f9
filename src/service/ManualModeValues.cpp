/*
 * Converts between the volts the operator types and the integers the instrument's telegrams carry,
 * and builds those telegrams. It also holds the measuring-range table behind the range spins and
 * the balance grid, where every range function finds a code by a linear search over kRangeItems.
 */
#include "service/ManualModeValues.h"

#include "core/Format.h"
#include "core/UiText.h"

#include <array>
#include <cmath>

namespace kt350 {

namespace {

struct RangeItem {
    const char *text;
    int code;
    int thousands;
};

// In the order of the spins: automatic first, then the most sensitive range.
constexpr std::array<RangeItem, 9> kRangeItems{{
    {UiTextKey("Auto"), 8, 0},
    {UiTextKey("1 k"), 7, 1},
    {UiTextKey("5k"), 6, 5},
    {UiTextKey("25k"), 5, 25},
    {UiTextKey("100k"), 4, 100},
    {UiTextKey("500k"), 3, 500},
    {UiTextKey("2,5M"), 2, 2500},
    {UiTextKey("10M"), 1, 10000},
    {UiTextKey("40M"), 0, 40000},
}};

// Rounds to the nearest integer, halves to the even neighbour.
int NearestInteger(double value)
{
    // 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3 with fraction 0.5 and an odd floor, so
    // the result is -2.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        rounded = lower + 1;
    return static_cast<int>(rounded);
}

FieldRule VoltsRule(double max)
{
    RangeRule range;
    range.decimal = true;
    range.min = 0;
    range.max = max;
    range.format = "%5.3f";
    range.emptyPasses = true;
    range.commaIsPoint = true;
    return {KeyFilter::Decimal, range};
}

} // namespace

int OutputCounts(double volts) { return NearestInteger(volts * kOutputCountsPerVolt); }

QString OutputVoltsText(int counts)
{
    // This divides by the same 403.6 counts per volt that OutputCounts multiplies by; for example,
    // 5 V is 2018 counts and shows again as "5.000".
    return Format(QStringLiteral("%4.3f"), {static_cast<double>(counts) * 10.0 / 4036.0}, PointFormatSettings());
}

int OffsetMillivolts(double volts) { return NearestInteger(volts * 1000.0); }

QString OffsetVoltsText(int millivolts)
{
    return Format(QStringLiteral("%1.3f"), {static_cast<double>(millivolts) / 1000.0}, PointFormatSettings());
}

QString OutputsTelegram(double negVolts, double posVolts)
{
    // For example, 1.5 V and 5 V become 605.4 and 2018, rounded to 605 and 2018, giving
    // "SMA;0605;2018".
    return Format(QStringLiteral("SMA;%.4d;%.4d"), {qint64(OutputCounts(negVolts)), qint64(OutputCounts(posVolts))});
}

QString OffsetsTelegram(int polarity, double relayOffVolts, double relayOnVolts)
{
    return QStringLiteral("SHV;%1;%2;%3").arg(polarity).arg(OffsetMillivolts(relayOffVolts)).arg(OffsetMillivolts(relayOnVolts));
}

QString RangeTelegram(int polarity, int code) { return QStringLiteral("SMR;%1;%2").arg(polarity).arg(code); }

std::optional<double> FieldNumber(const QString &text)
{
    QString entry = text.trimmed();
    // A comma counts as the decimal point, so " 1,5 " gives 1.5. Empty, unparsable, infinite or
    // NaN text gives no value.
    entry.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    if (entry.isEmpty() || !TryStrToFloat(entry, value, PointFormatSettings()) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QStringList RangeSpinItems()
{
    QStringList items;
    for (const RangeItem &item : kRangeItems)
        items << QStringLiteral("%1|%2|%3").arg(UiText(item.text)).arg(item.code).arg(item.thousands);
    return items;
}

int RangeItemIndex(int code)
{
    for (size_t i = 0; i < kRangeItems.size(); ++i)
        if (kRangeItems[i].code == code)
            return static_cast<int>(i);
    return -1;
}

QString RangeText(int code)
{
    const int index = RangeItemIndex(code);
    return index < 0 ? QString() : UiText(kRangeItems[static_cast<size_t>(index)].text);
}

QuickValue QuickValueOfTag(int tag)
{
    // Tags of 20 and above name the negative output: 25 is 5 V negative, and 3 is 3 V positive.
    if (tag >= 20)
        return {true, tag - 20};
    return {false, tag};
}

FieldRule OutputFieldRule() { return VoltsRule(10.1); }

FieldRule OffsetFieldRule() { return VoltsRule(4.095); }

FieldRule DwellFieldRule() { return {KeyFilter::Digits, std::nullopt}; }

} // namespace kt350
