#pragma once

#include "core/Clock.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <variant>

namespace kt350 {

// The number and date settings that formatting routines use. The program's own are fixed:
// decimal separator ".", short date format "dd.mm.yy", whatever the user's locale says.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd.mm.yy");
    QString longDateFormat = QStringLiteral("dd.mm.yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The program's settings (what the controls and the message texts use). They never change
// while the program runs, so they serve as the default argument of the routines below.
const FormatSettings &ProgramFormat();

// Settings for telegram fields and fixed-format texts: "." decimal, "." date, ":" time separator.
const FormatSettings &PointFormatSettings();

// One argument of Format: an integer, a floating-point number or a text.
using FormatArg = std::variant<qint64, double, QString>;

// printf-like formatting with these conventions:
//   %[index:][-][width][.precision]type with type d, u, x, f, e, g, n, s, and %% for "%".
//   For d, u and x the precision is the minimum number of digits ("%0.5d" of 271 is "00271").
//   For f, e, g and n it is the number of decimals (f, n; default 2) or significant digits
//   (e, g; default 15). For s it is the maximum number of characters.
// A mismatch between type and argument, or a missing argument, yields the rest of the
// pattern unformatted instead of throwing.
QString Format(const QString &pattern, std::initializer_list<FormatArg> args,
               const FormatSettings &fs = ProgramFormat());

// General float format with at most `precision` significant digits, trailing zeros dropped,
// scientific notation only for very small or very large values ("1E-5", "1.5E20").
QString FloatToStr(double value, const FormatSettings &fs = ProgramFormat(), int precision = 15);

// Parses a float written with the given decimal separator (surrounding blanks allowed,
// exponent allowed). Returns false for anything else.
bool TryStrToFloat(const QString &text, double &value, const FormatSettings &fs = ProgramFormat());

// Parses a decimal integer; a leading "0x", "0X" or "$" selects hexadecimal. Surrounding blanks allowed.
bool TryStrToInt(const QString &text, int &value);

// Formats a point in time with the patterns d, dd, ddd, dddd, ddddd (short date), m, mm, mmm,
// mmmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz, c, t, tt, "/" and ":" (the separators of fs), and
// literal parts in single or double quotes. "m" right after an hour pattern means minutes.
QString FormatDateTime(const QString &pattern, TDateTime t, const FormatSettings &fs = ProgramFormat());

} // namespace kt350
