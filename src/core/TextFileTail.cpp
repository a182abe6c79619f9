#include "core/TextFileTail.h"

#include "core/Cp1252.h"
#include "core/TextLines.h"

#include <QIODevice>

#include <algorithm>

namespace kt350 {

namespace {

// The byte-order mark the file begins with, as DecodeTextFile knows them.
QByteArray LeadingMark(QIODevice &file)
{
    if (!file.seek(0))
        return {};
    const QByteArray head = file.read(3);
    for (const char *mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (head.startsWith(mark))
            return QByteArray(mark);
    return {};
}

// A piece of the file decoded as the whole file is: after a mark with the mark's encoding (a
// second mark at the start of the piece is text), without one as code page 1252 even when the
// piece happens to begin with the bytes of a mark ("ÿþ", "ï»¿").
QString DecodePiece(const QByteArray &mark, const QByteArray &piece)
{
    return mark.isEmpty() ? FromCp1252(piece) : DecodeTextFile(mark + piece);
}

} // namespace

QStringList ReadTextFileTail(QIODevice &file, int count, qint64 chunkBytes)
{
    const qint64 size = file.size();
    const QByteArray mark = LeadingMark(file);
    const qint64 body = mark.size();
    // two bytes per code unit after a UTF-16 mark: a read starts on a code unit
    const qint64 unit = mark.size() == 2 ? 2 : 1;
    for (qint64 chunk = std::max<qint64>(chunkBytes, 1);; chunk *= 4) {
        qint64 start = std::max(body, size - chunk);
        start -= (start - body) % unit;
        if (!file.seek(start))
            return {};
        QStringList lines = SplitTextLines(DecodePiece(mark, file.read(size - start)));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast(); // the terminator of the last line
        const bool whole = start == body;
        if (!whole && !lines.isEmpty())
            lines.removeFirst(); // begun in the middle of a line (or at its start: not known)
        if (whole || lines.size() >= count)
            return lines.mid(std::max<qsizetype>(0, lines.size() - count));
    }
}

} // namespace kt350
