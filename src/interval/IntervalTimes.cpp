/*
 * Parses the settings file's date and time texts into day counts and day fractions, and formats
 * moments and spans with fixed patterns and PointFormatSettings, so the texts do not follow the
 * locale. Parsing accepts only digit parts, and invalid texts give an empty optional.
 */
#include "interval/IntervalTimes.h"

#include "core/Format.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace kt350 {

namespace {

// All parts must be decimal digits (one or two of them, or four for a year).
std::optional<int> Number(const QString &part, int maxDigits)
{
    // Sign characters are rejected here too, so toInt never sees "+" or "-".
    if (part.isEmpty() || part.size() > maxDigits)
        return std::nullopt;
    for (QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return part.toInt();
}

} // namespace

std::optional<TDateTime> ParseRunDate(const QString &text)
{
    // One-digit parts are allowed, so "1.2.24" parses.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = Number(parts[0], 2);
    const auto month = Number(parts[1], 2);
    auto year = Number(parts[2], 4);
    // Number allows up to four digits, but a three-digit year is refused here.
    if (!day || !month || !year || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    // "24" becomes 2024.
    if (parts[2].size() == 2)
        *year += 2000;
    // Rejects days beyond the month's length, such as 31.04.
    if (!QDate::isValid(*year, *month, *day))
        return std::nullopt;
    return EncodeDateTime(*year, *month, *day);
}

std::optional<TDateTime> ParseRunTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto h = Number(parts[0], 2);
    const auto n = Number(parts[1], 2);
    const auto s = parts.size() == 3 ? Number(parts[2], 2) : std::optional<int>(0);
    if (!h || !n || !s || *h > 23 || *n > 59 || *s > 59)
        return std::nullopt;
    // "06:30" gives (6*60+30)*60 = 23400 s, which is 23400*kSecond, about 0.2708 of a day.
    return ((*h * 60.0 + *n) * 60.0 + *s) * kSecond;
}

QString RunDateText(TDateTime date)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), date, PointFormatSettings());
}

QString RunTimeText(TDateTime time)
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), time, PointFormatSettings());
}

QString MomentText(TDateTime t)
{
    return FileDateText(t) + QStringLiteral(" - ") + FileTimeText(t);
}

QString SpanText(TDateTime span)
{
    // whole seconds, rounded, so that 9:59.9996 left does not show as 00:09:59
    qint64 s = std::llround(span * 86400.0);
    // Hours do not wrap at 24: a span of 3725 s shows "01:02:05", and a span of 30 hours shows
    // "30:00:00".
    if (s < 0)
        s = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString FileDateText(TDateTime t)
{
    // Two-digit year, unlike RunDateText.
    return FormatDateTime(QStringLiteral("dd.mm.yy"), t, PointFormatSettings());
}

QString FileTimeText(TDateTime t)
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), t, PointFormatSettings());
}

} // namespace kt350
