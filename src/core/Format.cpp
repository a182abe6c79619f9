/*
 * Turns numbers, strings and date-times into text under a FormatSettings, and parses numbers back.
 * Format walks a pattern of percent specifications and hands each argument to integerDigits or to
 * one of the float writers. generalFloat and fixedFloat share decompose, which splits a value into
 * significant digits and a decimal exponent. fixedFloat and scientificFloat let C formatting write
 * '.' and swap it through applyDecimal, while generalFloat inserts the settings' separator itself.
 * FormatDateTime expands letter runs against a TDateTime and calls itself for the named
 * sub-formats. The Try parsers write `value` only when they return true.
 */
#include "core/Format.h"

#include <QDateTime>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kt350 {

namespace {

// Day names are indexed by QDate::dayOfWeek() % 7, so Sunday (7) lands on index 0; month names are
// indexed by month() - 1.
const char *const kShortDayNames[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char *const kLongDayNames[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const char *const kShortMonthNames[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const kLongMonthNames[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                        "August", "September", "Oktober", "November", "Dezember"};

// Used on text that C formatting wrote with '.', so the point is the only character that needs
// replacing.
QString applyDecimal(QString text, const FormatSettings &fs)
{
    if (fs.decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), fs.decimalSeparator);
    return text;
}

// Significant digits and decimal exponent of |value| rounded to `precision` digits:
// value = 0.d1d2d3... * 10^exponent. Trailing zeros are removed from the digits.
void decompose(double value, int precision, QString &digits, int &exponent)
{
    char buf[64];
    // Rounding to `precision` significant digits happens in snprintf. Example: 1234.5 at 15 digits
    // prints "1.23450000000000e+03"; after the point and the trailing zeros are dropped, the
    // digits are "12345" and the exponent is 3 + 1 = 4, that is 0.12345 * 10^4.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    // buf looks like "d.dddde+XX"
    QString mantissa;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa.append(QLatin1Char(*p));
    // The +1 moves from C's d.ddd form to the 0.ddd form that the callers count with.
    exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    digits = mantissa;
}

QString generalFloat(double value, int precision, const FormatSettings &fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // A precision outside 1..18 falls back to 15.
    if (precision < 1 || precision > 18)
        precision = 15;
    // Zero is written "0" without a sign, and so is -0.0, since it compares equal to 0.0.
    if (value == 0.0)
        return QStringLiteral("0");
    QString digits;
    int exponent = 0;
    decompose(value, precision, digits, exponent);
    QString out;
    if (value < 0)
        out.append(QLatin1Char('-'));
    // Exponent form is used when the integer part would need more than `precision` digits, or when
    // the value is below 0.0001. At precision 15, 1e15 has exponent 16 and becomes "1E15". 0.00001
    // has exponent -4 and becomes "1E-5", while 0.00012 (exponent -3) stays plain.
    if (exponent > precision || exponent < -3) {
        out.append(digits.at(0));
        if (digits.size() > 1) {
            out.append(fs.decimalSeparator);
            out.append(digits.mid(1));
        }
        // `e` is the exponent of the d.ddd form; it gets no plus sign and no leading zeros.
        const int e = exponent - 1;
        out.append(QLatin1Char('E'));
        if (e < 0)
            out.append(QLatin1Char('-'));
        out.append(QString::number(std::abs(e)));
        return out;
    }
    // 0.00012 has digits "12" and exponent -3, giving "0", the separator, "000" and "12".
    if (exponent <= 0) {
        out.append(QLatin1Char('0'));
        out.append(fs.decimalSeparator);
        out.append(QString(-exponent, QLatin1Char('0')));
        out.append(digits);
        return out;
    }
    // A whole number: 1200 has digits "12" and exponent 4, and is padded with two zeros.
    if (digits.size() <= exponent) {
        out.append(digits);
        out.append(QString(exponent - digits.size(), QLatin1Char('0')));
        return out;
    }
    // 12.5 has digits "125" and exponent 2, so it splits into "12", the separator and "5".
    out.append(digits.left(exponent));
    out.append(fs.decimalSeparator);
    out.append(digits.mid(exponent));
    return out;
}

QString fixedFloat(double value, int decimals, const FormatSettings &fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Round as a person would: first to 15 significant digits (what a double holds
    // reliably), then half away from zero at the wanted decimal. So 1.25 gives 1.3 and
    // 0.15 gives 0.2, where the binary value alone would round down.
    decimals = qBound(0, decimals, 18);
    QString text;
    // Zero and magnitudes from 1e18 up go straight to snprintf. 400 bytes hold the widest double
    // (309 integer digits) plus sign, point and 18 decimals.
    if (value == 0.0 || std::fabs(value) >= 1e18) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        text = QString::fromLatin1(buf);
    } else {
        QString digits;
        int exponent = 0;
        decompose(value, 15, digits, exponent); // |value| = 0.digits * 10^exponent
        // integer part digits: exponent; keep exponent + decimals digits
        const int keep = exponent + decimals;
        QString kept;
        // A negative keep means the value lies wholly below the last decimal's place: 0.0004 at
        // two decimals has exponent -3 and keep -1. `kept` stays empty, and the padding below
        // turns it into "0.00".
        if (keep < 0) {
            kept = QString();
        } else {
            kept = digits.left(keep);
            // When the digits run out, zeros fill the gap: 2.5 at three decimals has digits "25"
            // and keep 4, giving "2500".
            if (kept.size() < keep)
                kept.append(QString(keep - kept.size(), QLatin1Char('0')));
            // Rounds half away from zero on the first dropped digit. For 1.25, kept "12" sees a
            // dropped '5' and becomes "13". For 9.96 to one decimal, "99" carries through both
            // nines and becomes "100".
            if (keep < digits.size() && digits.at(keep).digitValue() >= 5) {
                // carry
                int k = kept.size() - 1;
                while (k >= 0 && kept.at(k) == QLatin1Char('9')) {
                    kept[k] = QLatin1Char('0');
                    --k;
                }
                if (k >= 0)
                    kept[k] = QChar(kept.at(k).unicode() + 1);
                else
                    kept.prepend(QLatin1Char('1'));
            } else if (keep == 0 && !digits.isEmpty() && digits.at(0).digitValue() >= 5) {
                kept = QStringLiteral("1");
            }
        }
        // kept holds all digits down to the last decimal
        if (kept.size() < decimals + 1)
            kept.prepend(QString(decimals + 1 - kept.size(), QLatin1Char('0')));
        // After padding to at least decimals + 1 digits, the last `decimals` digits form the
        // fraction. "13" with one decimal splits into "1" and "3"; "000" with two decimals splits
        // into "0" and "00".
        text = kept.left(kept.size() - decimals);
        if (decimals > 0)
            text += QLatin1Char('.') + kept.right(decimals);
        if (value < 0)
            text.prepend(QLatin1Char('-'));
    }
    // "-0.00" is written "0.00"
    if (text.startsWith(QLatin1Char('-'))) {
        // A negative value that rounds to zero, such as -0.001 at two decimals, would otherwise
        // keep its minus sign.
        bool allZero = true;
        for (QChar c : text.mid(1))
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        if (allZero)
            text.remove(0, 1);
    }
    return applyDecimal(text, fs);
}

QString scientificFloat(double value, int precision, const FormatSettings &fs)
{
    if (precision < 1 || precision > 18)
        precision = 15;
    char buf[64];
    // "%.*E" with precision - 1 decimals gives `precision` significant digits: 1500 at precision 2
    // prints "1.5E+03".
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, value);
    QString text = QString::fromLatin1(buf);
    // C writes at least two exponent digits; the convention here is at least three.
    const int ePos = text.indexOf(QLatin1Char('E'));
    if (ePos >= 0) {
        const QString mant = text.left(ePos);
        const QChar sign = text.at(ePos + 1);
        // C always writes a sign after the E, so the sign is copied as it is and only the digits
        // are padded: "1.5E+03" becomes "1.5E+003".
        QString exp = text.mid(ePos + 2);
        while (exp.size() < 3)
            exp.prepend(QLatin1Char('0'));
        text = mant + QLatin1Char('E') + sign + exp;
    }
    return applyDecimal(text, fs);
}

QString withThousands(const QString &fixed, const FormatSettings &fs)
{
    // Works on fixedFloat output, which already carries the settings' decimal separator.
    int intEnd = fixed.indexOf(fs.decimalSeparator);
    if (intEnd < 0)
        intEnd = fixed.size();
    const int intStart = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString out = fixed;
    // Inserting from the right leaves the earlier positions valid. "1234567,89" gets a separator
    // at 4 and then at 1. The condition pos > intStart keeps a separator off the front and away
    // from the minus sign, so "-123" stays as it is.
    for (int pos = intEnd - 3; pos > intStart; pos -= 3)
        out.insert(pos, fs.thousandSeparator);
    return out;
}

QString integerDigits(qint64 value, int precision, bool hex, bool isUnsigned)
{
    QString digits;
    bool negative = false;
    if (hex || isUnsigned) {
        // negative 32-bit values are shown as their unsigned 32-bit word
        const quint64 u = (value < 0 && value >= INT32_MIN) ? static_cast<quint32>(value) : static_cast<quint64>(value);
        digits = QString::number(u, hex ? 16 : 10).toUpper();
    } else {
        negative = value < 0;
        // Computing -(value + 1) + 1 gets the magnitude without overflow, even for the most
        // negative qint64.
        digits = QString::number(negative ? static_cast<quint64>(-(value + 1)) + 1u : static_cast<quint64>(value));
    }
    // Precision is the minimum digit count, with zeros placed between the sign and the digits: -42
    // at precision 5 gives "-00042".
    if (digits.size() < precision)
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

} // namespace

// The object is built once, on first call, from FormatSettings' defaults. PointFormatSettings does
// the same with its own separate object.
const FormatSettings &ProgramFormat()
{
    static const FormatSettings program;
    return program;
}

const FormatSettings &PointFormatSettings()
{
    static const FormatSettings point;
    return point;
}

// Each "%[index:][-][width][.precision]type" in `pattern` is replaced by an argument. The types
// are d, u, x, f, n, e, g and s, in either case; "%%" writes a single percent sign.
QString Format(const QString &pattern, std::initializer_list<FormatArg> args, const FormatSettings &fs)
{
    QString out;
    const FormatArg *argv = args.begin();
    const int argc = static_cast<int>(args.size());
    int next = 0;
    const int n = pattern.size();
    int i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        const int specStart = i;
        ++i;
        if (i < n && pattern.at(i) == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        auto readNumber = [&](int &value) {
            bool any = false;
            value = 0;
            while (i < n && pattern.at(i).isDigit()) {
                value = value * 10 + pattern.at(i).digitValue();
                ++i;
                any = true;
            }
            return any;
        };
        int number = 0;
        // optional index "n:"
        const int save = i;
        // An index picks the argument and also sets where the following unindexed specs continue.
        // "%1:s %0:s %s" with "a", "b" gives "b a b".
        if (readNumber(number) && i < n && pattern.at(i) == QLatin1Char(':')) {
            next = number;
            ++i;
        } else {
            i = save;
        }
        bool leftAlign = false;
        if (i < n && pattern.at(i) == QLatin1Char('-')) {
            leftAlign = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (i < n && pattern.at(i) == QLatin1Char('.')) {
            ++i;
            readNumber(precision);
        }
        // A spec cut off by the pattern's end, or one with no argument left, is copied verbatim
        // together with the rest of the pattern. Formatting stops there.
        if (i >= n || next >= argc) {
            out.append(pattern.mid(specStart));
            break;
        }
        const QChar type = pattern.at(i).toLower();
        ++i;
        const FormatArg &arg = argv[next++];
        QString text;
        bool ok = true;
        switch (type.toLatin1()) {
        case 'd':
        case 'u':
        case 'x':
            // The integer types take only integer arguments; 'x' and 'u' print the unsigned word.
            if (const auto *iv = std::get_if<qint64>(&arg))
                text = integerDigits(*iv, precision, type == QLatin1Char('x'), type == QLatin1Char('u'));
            else
                ok = false;
            break;
        case 'f':
        case 'e':
        case 'g':
        case 'n': {
            double v = 0;
            // The float types also accept integer arguments, which are converted to double.
            if (const auto *dv = std::get_if<double>(&arg))
                v = *dv;
            else if (const auto *iv2 = std::get_if<qint64>(&arg))
                v = static_cast<double>(*iv2);
            else {
                ok = false;
                break;
            }
            // The default precision is 2 decimals for f and n, and 15 significant digits for e and
            // g.
            if (type == QLatin1Char('f'))
                text = fixedFloat(v, precision < 0 ? 2 : precision, fs);
            else if (type == QLatin1Char('n'))
                text = withThousands(fixedFloat(v, precision < 0 ? 2 : precision, fs), fs);
            else if (type == QLatin1Char('e'))
                text = scientificFloat(v, precision < 0 ? 15 : precision, fs);
            else
                text = generalFloat(v, precision < 0 ? 15 : precision, fs);
            break;
        }
        case 's':
            if (const auto *sv = std::get_if<QString>(&arg))
                text = precision >= 0 ? sv->left(precision) : *sv;
            else
                ok = false;
            break;
        default:
            ok = false;
        }
        // An unknown type letter, or one that does not match the argument's alternative, ends
        // formatting the same way, with the rest of the pattern copied as it is.
        if (!ok) {
            out.append(pattern.mid(specStart));
            break;
        }
        // Width pads with blanks, placed on the right when '-' was given: "%-6s|" of "ab" gives
        // "ab    |". Longer text is never cut.
        if (text.size() < width) {
            const QString pad(width - text.size(), QLatin1Char(' '));
            text = leftAlign ? text + pad : pad + text;
        }
        out.append(text);
    }
    return out;
}

QString FloatToStr(double value, const FormatSettings &fs, int precision)
{
    // A precision outside 1..18 becomes 15 inside generalFloat.
    return generalFloat(value, precision, fs);
}

bool TryStrToFloat(const QString &text, double &value, const FormatSettings &fs)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // When the separator is not '.', a point in the text is rejected rather than read as a decimal
    // point, so "1.5" fails under ',' settings.
    if (fs.decimalSeparator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(fs.decimalSeparator, QLatin1Char('.'));
    }
    // Only plain decimal notation with an optional exponent; no hexadecimal, no "inf"/"nan".
    int i = 0;
    const int n = t.size();
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    // `digits` counts mantissa digits on both sides of the point, and only ASCII digits count. At
    // least one is needed, so "5." and ".5" pass, while "." and "-" fail.
    int digits = 0;
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit after its optional sign, so "1e" fails.
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, as in "12abc", fails the parse.
    if (i != n)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool TryStrToInt(const QString &text, int &value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    // A single sign may come before a hex prefix: "-$10" gives -16.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return false;
    // Every remaining character must be an ASCII digit of the base, so inner blanks or a second
    // sign fail.
    for (QChar c : t) {
        const bool digit = c.unicode() < 128 && (base == 16 ? std::isxdigit(c.toLatin1()) : std::isdigit(c.toLatin1()));
        if (!digit)
            return false;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qint64 signedValue = negative ? -v : v;
    // Unsigned hexadecimal from 0x80000000 to 0xFFFFFFFF wraps, so "$FFFFFFFF" gives -1. A minus
    // sign turns the wrap off, so "-$FFFFFFFF" falls out of range.
    if (base == 16 && !negative && v <= 0xFFFFFFFFll && v > INT32_MAX) {
        value = static_cast<qint32>(static_cast<quint32>(v)); // hexadecimal wraps like a 32-bit word
        return true;
    }
    // Decimal values, and hex values not wrapped above, must fit in 32 bits.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

QString FormatDateTime(const QString &pattern, TDateTime t, const FormatSettings &fs)
{
    const QDateTime dt = ToQDateTime(t);
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    const int n = pattern.size();
    int i = 0;
    // Records that the last letter run was an hour, so a following m or mm means minutes. ':' and
    // blanks keep this state; any other character clears it.
    bool lastWasHour = false;
    // Measures the run of one letter, in either case, starting at i. Each case consumes its whole
    // run.
    auto countRun = [&](QChar ch) {
        int k = 0;
        while (i + k < n && pattern.at(i + k).toLower() == ch)
            ++k;
        return k;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < n) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        // Text in double or single quotes is copied without the quotes. An unterminated quote
        // copies the rest of the pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(c, i + 1);
            if (end < 0) {
                out.append(pattern.mid(i + 1));
                break;
            }
            out.append(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // '/' and ':' are replaced by the settings' separators instead of being copied.
        if (c == QLatin1Char('/')) {
            out.append(fs.dateSeparator);
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out.append(fs.timeSeparator);
            ++i;
            continue;
        }
        switch (lc.toLatin1()) {
        case 'd': {
            const int k = countRun(lc);
            i += k;
            // The run length chooses the form: d gives the day, dd two digits, ddd and dddd the
            // short and long day names, ddddd the short date format, and six or more the long date
            // format.
            if (k == 1)
                out.append(QString::number(date.day()));
            else if (k == 2)
                out.append(two(date.day()));
            else if (k == 3)
                out.append(QString::fromUtf8(kShortDayNames[date.dayOfWeek() % 7]));
            else if (k == 4)
                out.append(QString::fromUtf8(kLongDayNames[date.dayOfWeek() % 7]));
            else if (k == 5)
                out.append(FormatDateTime(fs.shortDateFormat, t, fs));
            else
                out.append(FormatDateTime(fs.longDateFormat, t, fs));
            lastWasHour = false;
            continue;
        }
        case 'm': {
            const int k = countRun(lc);
            i += k;
            // "hh:mm" gives minutes for mm, while "dd.mm" gives the month. A run of three or more
            // is always a month name.
            if (lastWasHour && k <= 2) {
                out.append(k == 1 ? QString::number(time.minute()) : two(time.minute()));
            } else if (k == 1) {
                out.append(QString::number(date.month()));
            } else if (k == 2) {
                out.append(two(date.month()));
            } else if (k == 3) {
                out.append(QString::fromUtf8(kShortMonthNames[date.month() - 1]));
            } else {
                out.append(QString::fromUtf8(kLongMonthNames[date.month() - 1]));
            }
            lastWasHour = false;
            continue;
        }
        case 'y': {
            const int k = countRun(lc);
            i += k;
            // y and yy give the last two digits of the year; three or more letters give the year
            // padded to four digits.
            if (k <= 2)
                out.append(two(date.year() % 100));
            else
                out.append(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
            lastWasHour = false;
            continue;
        }
        case 'h': {
            const int k = countRun(lc);
            i += k;
            out.append(k == 1 ? QString::number(time.hour()) : two(time.hour()));
            lastWasHour = true;
            continue;
        }
        case 'n': {
            const int k = countRun(lc);
            i += k;
            out.append(k == 1 ? QString::number(time.minute()) : two(time.minute()));
            lastWasHour = false;
            continue;
        }
        case 's': {
            const int k = countRun(lc);
            i += k;
            out.append(k == 1 ? QString::number(time.second()) : two(time.second()));
            lastWasHour = false;
            continue;
        }
        case 'z': {
            const int k = countRun(lc);
            i += k;
            // z and zz give unpadded milliseconds; three or more z give exactly three digits.
            out.append(k >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                              : QString::number(time.msec()));
            lastWasHour = false;
            continue;
        }
        // c writes the short date, and adds the long time only when the time of day is not exactly
        // midnight.
        case 'c':
            ++i;
            out.append(FormatDateTime(fs.shortDateFormat, t, fs));
            if (time.msecsSinceStartOfDay() != 0) {
                out.append(QLatin1Char(' '));
                out.append(FormatDateTime(fs.longTimeFormat, t, fs));
            }
            lastWasHour = false;
            continue;
        case 't': {
            const int k = countRun(lc);
            i += k;
            // t gives the short time format; tt or longer gives the long time format.
            out.append(FormatDateTime(k == 1 ? fs.shortTimeFormat : fs.longTimeFormat, t, fs));
            lastWasHour = false;
            continue;
        }
        default:
            // Any other character, letters included, is copied as it stands.
            out.append(c);
            ++i;
            // blanks and separators keep an hour pattern's influence on a following "m"
            if (!(c == QLatin1Char(' ')))
                lastWasHour = lastWasHour && (c == QLatin1Char(':'));
        }
    }
    return out;
}

} // namespace kt350
