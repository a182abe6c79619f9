/*
 * Splits a text in one pass, copying each piece between line ends.
 */
#include "core/TextLines.h"

namespace kt350 {

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // A CR directly followed by LF is one line end, so "a\r\nb" gives two lines, not an empty
        // one between them.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

} // namespace kt350
