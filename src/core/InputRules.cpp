/*
 * Applies the field rules declared beside it. FilterKey screens each typed character against the
 * field's key filter, and CheckRange parses, bounds-checks and reformats the text when the field
 * is left. TimeTextError separately refuses typed times whose meaning is unclear. Refusals come
 * back as UiText messages for the status line, not as exceptions.
 */
#include "core/InputRules.h"

#include "core/Format.h"
#include "core/UiText.h"

#include <cmath>

namespace kt350 {

namespace {

QString RefusedKeysMessage(KeyFilter filter)
{
    // Any, Digits and SignedDigits share the fallback message that includes "-"; CheckRange also
    // uses it, through Digits, for a text that is no integer.
    switch (filter) {
    case KeyFilter::Decimal:
        return UiText("Nur Zeichen \"0123456789.,\" möglich!");
    case KeyFilter::IpAddress:
        return UiText("Nur Zeichen \"0123456789.\" möglich!");
    case KeyFilter::Time:
        return UiText("Nur Zeichen \"0123456789:\" möglich!");
    case KeyFilter::MacAddress:
        return UiText("Nur Zeichen \"0123456789ABCDEF:\" möglich!");
    case KeyFilter::Any:
    case KeyFilter::Digits:
    case KeyFilter::SignedDigits:
        break;
    }
    return UiText("Nur Zeichen \"0123456789-\" möglich!");
}

bool Takes(KeyFilter filter, QChar key)
{
    // Backspace and Enter pass for every filter, and digits pass for all the rest, so the switch
    // only decides the extra characters.
    if (key == QLatin1Char('\b') || key == QLatin1Char('\r') || filter == KeyFilter::Any)
        return true;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return true;
    switch (filter) {
    case KeyFilter::SignedDigits:
        return key == QLatin1Char('-');
    case KeyFilter::Decimal:
        return key == QLatin1Char('.') || key == QLatin1Char(',');
    case KeyFilter::IpAddress:
        return key == QLatin1Char('.');
    case KeyFilter::Time:
        return key == QLatin1Char(':');
    case KeyFilter::MacAddress:
        // Lower-case hex letters are taken but not upper-cased, since FilterKey returns the key
        // unchanged.
        return key == QLatin1Char(':') || (key >= QLatin1Char('A') && key <= QLatin1Char('F'))
               || (key >= QLatin1Char('a') && key <= QLatin1Char('f'));
    case KeyFilter::Any:
    case KeyFilter::Digits:
        break;
    }
    return false;
}

// The message of a value below (or above) the range, with the bound.
QString BelowMessage(const RangeRule &rule)
{
    if (rule.decimal)
        return Format(UiText("Wert muss größer oder gleich %f sein"), {rule.min}, PointFormatSettings());
    return Format(UiText("Wert muss größer oder gleich %d sein"), {static_cast<qint64>(rule.min)}, PointFormatSettings());
}

QString AboveMessage(const RangeRule &rule, double max)
{
    if (rule.decimal)
        return Format(UiText("Wert muss kleiner oder gleich %f sein"), {max}, PointFormatSettings());
    return Format(UiText("Wert muss kleiner oder gleich %d sein"), {static_cast<qint64>(max)}, PointFormatSettings());
}

} // namespace

KeyVerdict FilterKey(KeyFilter filter, QChar key)
{
    if (!Takes(filter, key))
        return {false, key, RefusedKeysMessage(filter)};
    // Only the Decimal filter rewrites a key: "," becomes "." so the field holds one kind of
    // separator.
    if (filter == KeyFilter::Decimal && key == QLatin1Char(','))
        return {true, QLatin1Char('.'), {}};
    return {true, key, {}};
}

QString TimeTextError(const QString &text, bool duration)
{
    // Example: "00:00:15" in a duration has two colons and is refused, while "1:30" passes.
    if (duration && text.count(QLatin1Char(':')) > 1)
        return UiText("Eine Dauer hat nur Stunden und Minuten: bitte z. B. 1:30 eingeben");
    if (text.contains(QLatin1Char(':')))
        return {};
    qsizetype digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    if (digits <= 2)
        return {};
    return UiText("Zeit ohne \":\" ist mehrdeutig: bitte z. B. 00:00:15 oder 1:30 eingeben");
}

RangeCheck CheckRange(const RangeRule &rule, const QString &text)
{
    RangeCheck check;
    QString entry = text.trimmed();
    // An empty text without emptyPasses goes on to parsing and is reported as no valid number.
    if (entry.isEmpty() && rule.emptyPasses) {
        check.outcome = RangeCheck::Empty;
        return check;
    }
    if (rule.commaIsPoint)
        entry.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    bool number = false;
    if (rule.decimal) {
        number = TryStrToFloat(entry, value, PointFormatSettings());
        if (number && rule.singlePrecision) {
            // A value beyond float range becomes infinite and is refused; a value within range is
            // rounded, so 0.1 is kept and written back as the nearest float.
            const float single = static_cast<float>(value);
            number = std::isfinite(single);
            value = single;
        }
    } else {
        int integer = 0;
        number = TryStrToInt(entry, integer);
        // Integers are parsed into an int and then compared as double against min and max.
        value = integer;
    }
    if (!number) {
        check.error = !rule.decimal && rule.noNumberAsRefusedKeys ? RefusedKeysMessage(KeyFilter::Digits)
                                                                  : UiText("Keine gültige Zahl");
        return check;
    }
    if (value < rule.min) {
        check.error = BelowMessage(rule);
        return check;
    }
    // An empty optional means no upper bound; both bounds are inclusive.
    if (rule.max && value > *rule.max) {
        check.error = AboveMessage(rule, *rule.max);
        return check;
    }
    check.outcome = RangeCheck::Accepted;
    check.value = value;
    const QString format = QString::fromLatin1(rule.format);
    // The value goes to Format as a double for decimal rules and as a qint64 for integer ones, so
    // the format's type must suit it; for example "%0.3d" of 7 gives "007".
    check.text = rule.decimal ? Format(format, {value}, PointFormatSettings())
                              : Format(format, {static_cast<qint64>(value)}, PointFormatSettings());
    return check;
}

} // namespace kt350
