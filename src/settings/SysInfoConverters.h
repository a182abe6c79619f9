#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kt350 {

// The converters of the system-information lines that show a coded field as text. The
// operating-time converter remembers the operating time in seconds for the time-left
// converter, which therefore needs the operating time's line to be converted first.
class SysInfoConverters {
public:
    enum Kind { OperatingTime, Presence, SensorState, ErrorOk, StartMode, TempUnit, OffOn, TimeLeft };

    // The converter of that kind (it refers to this object).
    std::function<QString(const QString &)> converter(Kind kind);

    QString operatingTime(const QString &field);
    // "%d:%.2d:%.2d" of (field hours * 3600 - operating seconds); "?" without a remembered
    // operating time or when the field is no integer.
    QString timeLeft(const QString &field) const;
    // One of the code tables; a code none of its entries has is shown as received.
    static QString coded(Kind kind, const QString &field);

    std::optional<qint64> operatingSeconds() const { return operatingSeconds_; }

private:
    std::optional<qint64> operatingSeconds_;
};

} // namespace kt350
