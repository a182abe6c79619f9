/*
 * Text helpers for the simulated instrument: splitting telegram bodies and building replies,
 * strict integer, date and hh:nn:ss parsing and formatting, and a deterministic hash used in place
 * of randomness, so that a fixed seed reproduces every variation.
 */
#include "sim/SimText.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace kt350::sim {

bool ParseRequest(const QString &body, Request &request)
{
    // The fourth character must be ";", so a bare "GSA" without a separator is refused.
    if (body.size() < 4 || body[3] != QLatin1Char(';'))
        return false;
    for (int i = 0; i < 3; ++i)
        if (body[i] < QLatin1Char('A') || body[i] > QLatin1Char('Z'))
            return false;
    request.command = body.left(3);
    QString rest = body.mid(4);
    // Only one trailing ";" is removed. Example: "GSA;0;" leaves "0" and gives the fields {"0"};
    // "GSA;" gives no fields; "GSA;;" keeps one empty field, because the text after the command
    // starts with ";".
    if (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    request.fields = rest.isEmpty() && !body.mid(4).startsWith(QLatin1Char(';'))
                         ? QStringList()
                         : rest.split(QLatin1Char(';'));
    return true;
}

QString ReplyBody(const QString &command, const QStringList &fields)
{
    QString s = command + QLatin1Char(';');
    for (const QString &f : fields)
        s += f + QLatin1Char(';');
    return s;
}

std::optional<qint64> ParseInteger(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int start = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    // A lone sign is refused, and at most 12 digits are allowed, which keeps toLongLong well
    // inside qint64.
    if (start == t.size() || t.size() - start > 12)
        return std::nullopt;
    for (int i = start; i < t.size(); ++i)
        if (!t[i].isDigit())
            return std::nullopt;
    return t.toLongLong();
}

QString FormatDate(TDateTime t)
{
    return ToQDateTime(t).date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString FormatTime(TDateTime t)
{
    return ToQDateTime(t).time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<TDateTime> ParseDate(const QString &text)
{
    const QStringList p = text.trimmed().split(QLatin1Char('.'));
    if (p.size() != 3)
        return std::nullopt;
    const auto d = ParseInteger(p[0]), m = ParseInteger(p[1]), y = ParseInteger(p[2]);
    // QDate::isValid refuses days that do not exist, such as 31.02.2025; years before 1900 are
    // refused as well.
    if (!d || !m || !y || !QDate::isValid(int(*y), int(*m), int(*d)) || *y < 1900)
        return std::nullopt;
    return EncodeDateTime(int(*y), int(*m), int(*d));
}

std::optional<TDateTime> ParseTimeOfDay(const QString &text)
{
    const auto s = ParseHms(text, 23);
    if (!s)
        return std::nullopt;
    // The seconds are scaled by kSecond into TDateTime units; hours above 23 were already refused
    // by ParseHms.
    return double(*s) * kSecond;
}

std::optional<qint64> ParseHms(const QString &text, qint64 maxHours)
{
    const QStringList p = text.trimmed().split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 3)
        return std::nullopt;
    const auto h = ParseInteger(p[0]), m = ParseInteger(p[1]);
    // Missing seconds count as zero, so "08:30" gives 30600 seconds.
    const auto s = p.size() == 3 ? ParseInteger(p[2]) : std::optional<qint64>(0);
    if (!h || !m || !s || *h < 0 || *h > maxHours || *m < 0 || *m > 59 || *s < 0 || *s > 59)
        return std::nullopt;
    // Example with maxHours 9999: "0024:00:00" gives 86400.
    return *h * 3600 + *m * 60 + *s;
}

QString FormatHms(qint64 seconds, int hourDigits)
{
    // Negative counts print as zero. Hours are padded to hourDigits but never cut; for example,
    // FormatHms(90061, 2) gives "25:01:01".
    if (seconds < 0)
        seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, hourDigits, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Noise(std::uint64_t seed, std::uint64_t a, std::uint64_t b)
{
    // The seed and both arguments pass through Mix one after another, so the same triple always
    // gives the same value. The hash is shifted down to 53 bits before it is scaled into [0, 1).
    const std::uint64_t h = Mix(Mix(Mix(seed) ^ a) ^ (b * 0x632BE59BD9B4E019ull));
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace kt350::sim
