/*
 * Splits texts into numbered fields and turns single fields into numbers or decimal texts.
 * ExtractToken scans character by character against a set of separators. TokenAt wraps it with a
 * fallback, and ReplyFields splits a reply at ";" once so its fields can be taken by number.
 * HexToInt and TenthsText each convert one field.
 */
#include "link/Fields.h"

#include "core/Format.h"

namespace kt350 {

bool ExtractToken(const QString &s, const QString &separators, QString &token, int &n)
{
    if (s.isEmpty() || separators.isEmpty())
        return false;
    // The appended separator closes the last field, so counting separators counts fields: "a;b"
    // becomes "a;b;" and has 2 fields, while "a;b;" has 3, the last one empty.
    const QString text = s + separators.at(0);
    auto isSep = [&](QChar c) { return separators.contains(c); };
    if (n == 0) {
        int count = 0;
        for (QChar c : text)
            if (isSep(c))
                ++count;
        n = count;
        return true;
    }
    const bool withRest = n < 0;
    if (withRest)
        n = -n;
    // find the start of field n: after the (n-1)-th separator
    int start = 0;
    int field = 1;
    int i = 0;
    for (; i < text.size() && field < n; ++i) {
        if (isSep(text.at(i))) {
            ++field;
            start = i + 1;
        }
    }
    // Field n exists only if it starts before the appended separator's end: "a;" has the fields
    // "a" and "", so n = 3 fails.
    if (field < n || start >= text.size())
        return false;
    if (withRest) {
        // The rest is taken from s, so it does not carry the appended separator.
        token = s.mid(start);
        return true;
    }
    int end = start;
    while (end < text.size() && !isSep(text.at(end)))
        ++end;
    token = text.mid(start, end - start);
    return true;
}

QString TokenAt(const QString &s, int n, const QString &separators, const QString &fallback)
{
    QString token = fallback;
    int index = n;
    // With n = 0 ExtractToken only counts and leaves token alone, so the fallback comes back.
    if (!ExtractToken(s, separators, token, index))
        return fallback;
    return token;
}

ReplyFields::ReplyFields(const QString &reply)
{
    if (reply.isEmpty())
        return;
    fields_ = reply.split(QLatin1Char(';'));
    // Splitting "TSB;" gives "TSB" and ""; dropping that trailing empty piece leaves one field.
    if (reply.endsWith(QLatin1Char(';')))
        fields_.removeLast();
}

std::optional<int> ReplyFields::integer(int n) const
{
    const QString field = text(n).trimmed();
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    if (!ok || field.isEmpty())
        return std::nullopt;
    return value;
}

int HexToInt(const QString &s)
{
    quint32 result = 0;
    for (QChar c : s) {
        int digit = 0;
        const char16_t u = c.unicode();
        // '0' and any non-hex character both leave digit at 0, so "1G" gives 16.
        if (u >= '1' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        result = result * 16u + static_cast<quint32>(digit); // wraps like a 32-bit register
    }
    return static_cast<qint32>(result);
}

QString TenthsText(const QString &field, QChar separator, bool padNegative)
{
    QString v = field.trimmed();
    if (v.isEmpty())
        return v;
    // "-5" becomes "-05" so that the separator lands between 0 and 5, giving "-0.5".
    if (padNegative && v.size() == 2 && v.startsWith(QLatin1Char('-')))
        v.insert(1, QLatin1Char('0'));
    // a single digit has no integer part of its own: "5" is 0.5, not ".5"
    if (v.size() == 1)
        v.prepend(QLatin1Char('0'));
    v.insert(v.size() - 1, separator);
    return v;
}

} // namespace kt350
