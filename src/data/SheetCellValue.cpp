#include "data/SheetCellValue.h"

#include "core/Clock.h"

#include <QDate>
#include <QRegularExpression>

namespace kt350 {

namespace {

bool ReadDate(const QString &text, double &days)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return false;
    days = double(QDate(1899, 12, 30).daysTo(date));
    return true;
}

bool ReadTime(const QString &text, double &dayFraction)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), s = m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59)
        return false;
    dayFraction = (h * 3600 + n * 60 + s) * kSecond;
    return true;
}

bool ReadNumber(const QString &text, double &value)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = point.toDouble(&ok);
    return ok;
}

} // namespace

SheetCellValue ClassifyCellText(const QString &text)
{
    SheetCellValue cell;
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
