/*
 * Turns a TMV reply into its ion and range fields and prepares the display texts of the two ion
 * figures, with their leading zeros blanked.
 */
#include "data/MeasuredValueReply.h"

namespace kt350 {

QString BlankLeadingZeros(const QString &digits)
{
    QString out = digits;
    // Stopping one short of the end keeps the last character: "00120" becomes "  120", and "0"
    // stays "0".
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
    // Any other reply returns with every optional empty, so SampleFromReply rejects it.
    if (!r.isTmv)
        return r;
    r.fields = ReplyFields(reply);
    r.negIons = r.intField(3);
    r.negRange = r.intField(4);
    r.posIons = r.intField(6);
    r.posRange = r.intField(7);
    // The text is only set when the field parses as an integer; otherwise it stays empty.
    if (r.negIons)
        r.negText = BlankLeadingZeros(r.field(3));
    if (r.posIons)
        r.posText = BlankLeadingZeros(r.field(6));
    return r;
}

} // namespace kt350
