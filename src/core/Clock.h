#pragma once

#include <QDateTime>

namespace kt350 {

// A point in time as a count of days since 30 Dec 1899; the fraction is the time of day.
using TDateTime = double;

constexpr TDateTime kMillisecond = 1.0 / 86400000.0;
constexpr TDateTime kSecond = 1.0 / 86400.0;

// Source of the current time. The program uses the system clock; tests and the
// simulated instrument's unit tests use a clock they set by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime now() const = 0;
};

// Local time of the workstation. The offset from UTC is looked up at most once a minute
// (the look-up reads the time-zone file), so a change to or from summer time shows within
// a minute.
class SystemClock final : public Clock {
public:
    TDateTime now() const override;

private:
    mutable qint64 offsetValidUntilMs_ = 0;
    mutable qint64 offsetMs_ = 0;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(TDateTime start = 46000.5) : current_(start) {}
    TDateTime now() const override { return current_; }
    void set(TDateTime t) { current_ = t; }
    void advanceMs(double ms) { current_ += ms * kMillisecond; }
    void advanceSeconds(double s) { current_ += s * kSecond; }

private:
    TDateTime current_;
};

// Conversions between day counts and Qt's date/time (local time, no time zone arithmetic).
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
TDateTime ToDateTime(const QDateTime &dt);
QDateTime ToQDateTime(TDateTime t);

// Milliseconds between two moments, rounded to the nearest millisecond.
qint64 MillisecondsBetween(TDateTime from, TDateTime to);

} // namespace kt350
