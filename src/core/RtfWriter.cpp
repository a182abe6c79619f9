/*
 * Turns coloured text lines into an RTF document in Courier New. First the distinct printable
 * colours are gathered into a colour table in order of first use. Then each line is written with
 * its \cf index and its escaped text, ending in \par.
 */
#include "core/RtfWriter.h"

#include "core/Cp1252.h"

#include <algorithm>

namespace kt350 {

namespace {

// System colours have no RGB of their own here; they are written as black.
TColor printable(TColor c)
{
    return IsSystemColor(c) ? colors::Black : c;
}

void appendEscaped(QByteArray &out, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append('\\');
            out.append(static_cast<char>(u));
        } else if (u == '\t') {
            out.append("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < 0x20) {
            // other control characters are left out
        } else {
            const QByteArray b = ToCp1252(QString(ch));
            // Characters below 0x80, "?" among them, are handled above, so "?" here can only mean
            // the character has no code-page byte.
            if (b != "?") {
                out.append(QStringLiteral("\\'%1").arg(static_cast<unsigned char>(b.at(0)), 2, 16, QLatin1Char('0')).toLatin1());
            } else {
                // outside the code page: Unicode escape with "?" for readers that lack it
                out.append("\\u");
                out.append(QByteArray::number(static_cast<qint16>(u)));
                out.append('?');
            }
        }
    }
}

} // namespace

QByteArray WriteRtf(const std::vector<ColouredLine> &lines)
{
    std::vector<TColor> table;
    for (const auto &l : lines) {
        const TColor c = printable(l.colour);
        if (std::find(table.begin(), table.end(), c) == table.end())
            table.push_back(c);
    }
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n{\\colortbl ;");
    for (TColor c : table)
        out.append(QStringLiteral("\\red%1\\green%2\\blue%3;").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c)).toLatin1());
    out.append("}\r\n\\viewkind4\\uc1\\pard\\f0\\fs18\r\n");
    for (const auto &l : lines) {
        // Colour table entry 0 is the empty auto entry written by the leading ";", so the first
        // collected colour is \cf1.
        const auto index = std::find(table.begin(), table.end(), printable(l.colour)) - table.begin() + 1;
        out.append("\\cf");
        out.append(QByteArray::number(static_cast<qint64>(index)));
        out.append(' ');
        appendEscaped(out, l.text);
        out.append("\\par\r\n");
    }
    out.append("}\r\n");
    return out;
}

} // namespace kt350
