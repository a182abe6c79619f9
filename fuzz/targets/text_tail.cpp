// The tail of a text file as the message window reads it, from the end of the file in pieces:
// any bytes as the file; the first byte chooses how many lines, the second how large the first
// piece is. The lines must be those that reading the whole file gives.
#include "FuzzSupport.h"

#include "core/TextFileTail.h"
#include "core/TextLines.h"

#include <QBuffer>

#include <algorithm>

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int count = data[0] % 128;
    const qint64 firstPiece = data[1] + 1;
    QByteArray bytes(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const QStringList tail = ReadTextFileTail(file, count, firstPiece);

    QStringList lines = SplitTextLines(DecodeTextFile(bytes));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    fuzz::Require(tail == lines.mid(std::max<qsizetype>(0, lines.size() - count)));
    return 0;
}
