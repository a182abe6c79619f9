#include "data/MeasuredValueReply.h"

namespace kt350 {

namespace {

std::optional<int> ParseInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

QString MeasuredValueReply::field(int n) const
{
    if (n < 1 || n > fields.size())
        return {};
    return fields.at(n - 1);
}

std::optional<int> MeasuredValueReply::intField(int n) const
{
    if (n < 1 || n > fields.size())
        return std::nullopt;
    return ParseInteger(fields.at(n - 1));
}

QString BlankLeadingZeros(const QString &digits)
{
    QString out = digits;
    for (qsizetype i = 0; i + 1 < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            break;
        if (c == QLatin1Char('0'))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

MeasuredValueReply DecodeMeasuredValueReply(const QString &reply)
{
    MeasuredValueReply r;
    r.isTmv = reply.startsWith(QLatin1String("TMV"));
    if (!r.isTmv)
        return r;
    r.fields = reply.split(QLatin1Char(';'));
    // a reply ends with ";" before its checksum; the empty tail is no field
    if (!r.fields.isEmpty() && r.fields.constLast().isEmpty())
        r.fields.removeLast();
    r.negIons = r.intField(3);
    r.negRange = r.intField(4);
    r.posIons = r.intField(6);
    r.posRange = r.intField(7);
    if (r.negIons)
        r.negText = BlankLeadingZeros(r.field(3));
    if (r.posIons)
        r.posText = BlankLeadingZeros(r.field(6));
    return r;
}

} // namespace kt350
