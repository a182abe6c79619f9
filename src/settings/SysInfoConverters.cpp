/*
 * Maps raw system-information fields to display text. converter hands out one function per kind.
 * Operating time and time left are bound to this object because they share operatingSeconds_;
 * every other kind goes to the static table lookup in coded.
 */
#include "settings/SysInfoConverters.h"

#include "core/Format.h"
#include "core/Utf8Text.h"
#include "core/UiText.h"

#include <QStringList>

#include <array>

namespace kt350 {

namespace {

struct Code {
    SysInfoConverters::Kind kind;
    int value;
    const char *text;
};

// A value can mean different things in different kinds. For example, 0 is "Fehler" for ErrorOk but
// "Undefiniert" for SensorState.
constexpr std::array<Code, 15> kCodes{{
    {SysInfoConverters::Presence, 0, UiTextKey("Nicht vorhanden")},
    {SysInfoConverters::Presence, 1, UiTextKey("Vorhanden")},
    {SysInfoConverters::SensorState, 0, UiTextKey("Undefiniert")},
    {SysInfoConverters::SensorState, 1, UiTextKey("OK")},
    {SysInfoConverters::SensorState, 2, UiTextKey("Nicht verfügbar")},
    {SysInfoConverters::SensorState, 3, UiTextKey("Fehler")},
    {SysInfoConverters::ErrorOk, 0, UiTextKey("Fehler")},
    {SysInfoConverters::ErrorOk, 1, UiTextKey("OK")},
    {SysInfoConverters::StartMode, 0, UiTextKey("Manuell")},
    {SysInfoConverters::StartMode, 1, UiTextKey("Uhrzeit")},
    {SysInfoConverters::StartMode, 2, UiTextKey("Uhrzeit, vorher Nullen")},
    {SysInfoConverters::TempUnit, 0, UiTextKey("Celsius (°C)")},
    {SysInfoConverters::TempUnit, 1, UiTextKey("Fahrenheit (°F)")},
    {SysInfoConverters::OffOn, 0, UiTextKey("Aus")},
    {SysInfoConverters::OffOn, 1, UiTextKey("Ein")},
}};

} // namespace

std::function<QString(const QString &)> SysInfoConverters::converter(Kind kind)
{
    switch (kind) {
    case OperatingTime:
        return [this](const QString &f) { return operatingTime(f); };
    case TimeLeft:
        return [this](const QString &f) { return timeLeft(f); };
    default:
        return [kind](const QString &f) { return coded(kind, f); };
    }
}

QString SysInfoConverters::operatingTime(const QString &field)
{
    const QStringList parts = field.split(QLatin1Char(':'));
    // The stored value is reset first, so a field that is not h:m:s leaves nothing stale for
    // timeLeft. The field itself is shown unchanged. "12:30:05" stores 45005.
    operatingSeconds_.reset();
    if (parts.size() == 3) {
        int h = 0, m = 0, s = 0;
        if (TryStrToInt(parts[0], h) && TryStrToInt(parts[1], m) && TryStrToInt(parts[2], s))
            operatingSeconds_ = qint64(h) * 3600 + qint64(m) * 60 + s;
    }
    return field;
}

QString SysInfoConverters::timeLeft(const QString &field) const
{
    int hours = 0;
    if (!operatingSeconds_ || !TryStrToInt(field, hours))
        return QStringLiteral("?");
    // Example: field "20" with 45005 remembered gives 72000 - 45005 = 26995 seconds, shown as
    // "7:29:55".
    const qint64 left = qint64(hours) * 3600 - *operatingSeconds_;
    return Format(QStringLiteral("%d:%.2d:%.2d"), {left / 3600, left / 60 % 60, left % 60});
}

QString SysInfoConverters::coded(Kind kind, const QString &field)
{
    int value = 0;
    if (TryStrToInt(field, value)) {
        for (const Code &c : kCodes)
            if (c.kind == kind && c.value == value)
                return UiText(c.text);
    }
    // A field that is no integer, or has no entry for this kind, is shown trimmed.
    return field.trimmed();
}

} // namespace kt350
