#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace kt350 {

// The input rules of the windows' entry fields, as data: which characters a field takes and
// which range its number must lie in, with the messages the status line shows when a rule is
// broken. A window lists its fields with their rules; the logic applies them through the
// control's key and exit handlers.

// Which characters a field takes. Backspace ('\b') and Enter ('\r') always pass.
enum class KeyFilter {
    Any,          // every character
    Digits,       // 0-9
    SignedDigits, // 0-9 and "-"
    Decimal,      // 0-9, "." and ","; either separator is entered as "."
    IpAddress,    // 0-9 and "."
    Time,         // 0-9 and ":" (a time or duration typed as it is shown)
    MacAddress,   // 0-9, A-F (a-f taken as typed) and ":"
};

// One typed character: taken (possibly replaced by `key`) or refused with `error`.
struct KeyVerdict {
    bool accepted = true;
    QChar key;
    QString error;
};

KeyVerdict FilterKey(KeyFilter filter, QChar key);

// The range of a number field, checked when the field is left.
struct RangeRule {
    bool decimal = false;     // a decimal number, else an integer (decimal, or hexadecimal after "0x"/"$")
    double min = 0;
    std::optional<double> max; // none: no upper bound
    const char *format = "%d"; // how an accepted value is written back into the field
    bool emptyPasses = false;  // an empty field is left alone; else it is no valid number
    bool commaIsPoint = false; // a "," counts as the decimal point
    // A text that is no integer is reported with the digit filter's message instead of
    // "Keine gültige Zahl".
    bool noNumberAsRefusedKeys = false;
    // The value is kept in single precision: beyond it is no valid number, and the text
    // written back shows the value as kept.
    bool singlePrecision = false;
};

struct RangeCheck {
    enum Outcome { Empty, Refused, Accepted };
    Outcome outcome = Refused;
    double value = 0;
    QString text;  // the accepted value as written back
    QString error; // the reason of a refusal
};

RangeCheck CheckRange(const RangeRule &rule, const QString &text);

// A typed time or duration ("hh:mm:ss", "hhhh:mm"): with ":" its fields are hours, minutes
// and seconds ("1:30" is one and a half hours); without ":" at most two digits are hours
// ("5" is 05:00:00). A text without ":" of more than two digits ("000015", "130") may mean
// anything and is refused: the message why, or an empty text when the time can be read.
// A duration field shows hours and minutes only: a text with seconds ("00:00:15") would lose
// them and is refused as well.
QString TimeTextError(const QString &text, bool duration = false);

// The rules of one input field.
struct FieldRule {
    KeyFilter keys = KeyFilter::Any;
    std::optional<RangeRule> range;
};

} // namespace kt350
