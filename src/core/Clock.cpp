#include "core/Clock.h"

#include <cmath>

namespace kt350 {

namespace {
const QDate kEpoch(1899, 12, 30);
}

TDateTime SystemClock::now() const
{
    constexpr double kUnixEpochDay = 25569.0; // 1 Jan 1970 as a day count
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    if (utcMs >= offsetValidUntilMs_ || utcMs < offsetValidUntilMs_ - 60000) {
        offsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
        offsetValidUntilMs_ = utcMs + 60000;
    }
    return kUnixEpochDay + double(utcMs + offsetMs_) / 86400000.0;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const double days = static_cast<double>(kEpoch.daysTo(QDate(year, month, day)));
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec;
    return days + ms / 86400000.0;
}

TDateTime ToDateTime(const QDateTime &dt)
{
    const QTime t = dt.time();
    return EncodeDateTime(dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(),
                          t.second(), t.msec());
}

QDateTime ToQDateTime(TDateTime t)
{
    // Split into whole days and milliseconds of the day, rounding to the nearest millisecond
    // so that values like 0.5 + 10 ms do not come back one millisecond short.
    qint64 totalMs = static_cast<qint64>(std::llround(t * 86400000.0));
    qint64 days = totalMs / 86400000;
    qint64 msOfDay = totalMs % 86400000;
    if (msOfDay < 0) {
        msOfDay += 86400000;
        --days;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay)));
}

qint64 MillisecondsBetween(TDateTime from, TDateTime to)
{
    return std::llround((to - from) * 86400000.0);
}

} // namespace kt350
