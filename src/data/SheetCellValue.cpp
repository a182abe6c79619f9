/*
 * Decides how a cell text is stored in the worksheet: as a date or time serial, a plain number or
 * text, tried in that order. The readers check the exact shapes character by character. They
 * report success and pass the value back through an out-parameter, so a failed reader leaves the
 * cell's kind to the next one.
 */
#include "data/SheetCellValue.h"

#include "core/Clock.h"

#include <QDate>

namespace kt350 {

namespace {

// Hand-written readers: a workbook of a hundred thousand records has more than a million cells.

bool Digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// `count` digits from `at`.
bool Digits(const QString &text, qsizetype at, int count, int &value)
{
    // The caller must make sure at + count lies within the text; ReadDate and ReadTime check the
    // length first.
    value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(at + i);
        if (!Digit(c))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

bool ReadDate(const QString &text, double &days)
{
    int d = 0, m = 0, y = 0;
    // The length and separator tests come before Digits, so text.at never reads past the end.
    if (text.size() != 10 || text.at(2) != QLatin1Char('.') || text.at(5) != QLatin1Char('.') || !Digits(text, 0, 2, d) ||
        !Digits(text, 3, 2, m) || !Digits(text, 6, 4, y))
        return false;
    // QDate rejects impossible days such as 31.02.2020, which then fall through to the other
    // readers.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    // Days since 30 Dec 1899: 01.01.1900 gives 2.
    days = double(QDate(1899, 12, 30).daysTo(date));
    return true;
}

bool ReadTime(const QString &text, double &dayFraction)
{
    int h = 0, n = 0, s = 0;
    if (text.size() != 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':') || !Digits(text, 0, 2, h) ||
        !Digits(text, 3, 2, n) || !Digits(text, 6, 2, s) || h > 23 || n > 59 || s > 59)
        return false;
    // A time gives only the fraction of a day, with no whole days: "12:00:00" is 43200 seconds
    // times kSecond.
    dayFraction = (h * 3600 + n * 60 + s) * kSecond;
    return true;
}

// [+-]digits[(.|,)digits]
bool ReadNumber(const QString &text, double &value)
{
    qsizetype i = 0;
    // text.at(0) needs a non-empty text; ClassifyCellText returns before this when the text is
    // empty. A lone sign fails the digit check below.
    if (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-'))
        ++i;
    const qsizetype integerStart = i;
    while (i < text.size() && Digit(text.at(i)))
        ++i;
    if (i == integerStart)
        return false;
    qsizetype separator = -1;
    // Only one separator is allowed: "1,5" is accepted, "1." is rejected, and "1.5.2" fails the
    // end check.
    if (i < text.size() && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(','))) {
        separator = i++;
        const qsizetype fractionStart = i;
        while (i < text.size() && Digit(text.at(i)))
            ++i;
        if (i == fractionStart)
            return false;
    }
    if (i != text.size())
        return false;
    QByteArray latin = text.toLatin1();
    if (separator >= 0)
        latin[separator] = '.';
    bool ok = false;
    value = latin.toDouble(&ok);
    return ok;
}

} // namespace

SheetCellValue ClassifyCellText(const QString &text)
{
    SheetCellValue cell;
    // Empty text gives an Empty cell, which the workbook skips.
    if (text.isEmpty())
        return cell;
    if (ReadDate(text, cell.number))
        cell.kind = SheetCellValue::Date;
    else if (ReadTime(text, cell.number))
        cell.kind = SheetCellValue::Time;
    else if (ReadNumber(text, cell.number))
        cell.kind = SheetCellValue::Number;
    else {
        cell.kind = SheetCellValue::Text;
        cell.text = text;
    }
    return cell;
}

} // namespace kt350
