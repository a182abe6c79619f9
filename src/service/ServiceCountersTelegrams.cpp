/*
 * Builds the number texts of the service counters window: the SHA telegram of adjustment counters,
 * the memory value field and the memory log lines. All of them are formatted with
 * PointFormatSettings, not the program's own format.
 */
#include "service/ServiceCountersTelegrams.h"

#include "core/Format.h"

namespace kt350 {

QString HexDigits(int value, int digits)
{
    return QString::number(static_cast<quint32>(value), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString AdjustCountersTelegram(std::span<const int> values)
{
    QString telegram = QStringLiteral("SHA");
    // Each value follows a ';' after the command, so {5, 120} gives "SHA;   5; 120".
    for (int value : values)
        telegram += QLatin1Char(';') + Format(QStringLiteral("%4.0d"), {qint64(value)}, PointFormatSettings());
    return telegram;
}

QString MemoryValueText(int value)
{
    return Format(QStringLiteral("%d - 0x%s"), {qint64(value), HexDigits(value, 2)}, PointFormatSettings());
}

QString MemoryLogLine(const char *format, int address, int value)
{
    return Format(QString::fromLatin1(format), {qint64(address), HexDigits(address, 4), qint64(value), HexDigits(value, 2)},
                  PointFormatSettings());
}

} // namespace kt350
