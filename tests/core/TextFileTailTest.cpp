#include "core/TextFileTail.h"

#include "core/Cp1252.h"
#include "core/TextLines.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// The last `count` lines as reading the whole file gives them.
QStringList WholeFileTail(const QByteArray &bytes, int count)
{
    QStringList lines = SplitTextLines(DecodeTextFile(bytes));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

QStringList Tail(QByteArray bytes, int count, qint64 chunk)
{
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    return ReadTextFileTail(file, count, chunk);
}

} // namespace

// Every encoding, every line end, and reads that begin anywhere: inside a line, between CR and
// LF, inside a character of several bytes, right behind the mark, on bytes that look like a mark.
TEST(TextFileTail, SameLinesAsReadingTheWholeFile)
{
    QString lines;
    for (int i = 0; i < 40; ++i)
        // "ÿþ" in code page 1252 are the bytes of a UTF-16 mark, "ï»¿" those of a UTF-8 mark
        lines += QStringLiteral("%1;Zeile \u00e4\u20ac \u00ff\u00fe \u00ef\u00bb\u00bf;%2").arg(i).arg(QString(i % 7, QLatin1Char('x')))
                 + QStringList{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}.at(i % 3);
    const struct {
        const char *name;
        QString text;
    } texts[] = {
        {"lines", lines},
        {"without the last line end", lines.chopped(1)},
        {"empty lines at the end", lines + QStringLiteral("\r\n\r\n")},
        {"one line", QStringLiteral("nur eine Zeile")},
        {"empty", QString()},
    };
    for (const auto &t : texts) {
        for (TextBom bom : {TextBom::None, TextBom::Utf8, TextBom::Utf16LE, TextBom::Utf16BE}) {
            const QByteArray bytes = EncodeTextFile(t.text, bom);
            for (int count : {1, 5, 39, 100}) {
                const QStringList expected = WholeFileTail(bytes, count);
                for (qint64 chunk : {1, 2, 3, 17, 64, 100000}) {
                    SCOPED_TRACE(testing::Message() << t.name << ", mark " << int(bom) << ", " << count
                                                    << " lines, chunk " << chunk);
                    ASSERT_EQ(Tail(bytes, count, chunk), expected);
                }
            }
        }
    }
}

// A buffer that counts the bytes taken from it.
class CountingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    qint64 taken = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        taken += std::max<qint64>(n, 0);
        return n;
    }
};

// The tail of a campaign file of 12 MB (24 MB in UTF-16) takes one read of its end.
TEST(TextFileTail, ReadsOnlyTheEndOfALargeFile)
{
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QString::number(i) + QStringLiteral(";14.12.2026;01:02:03;681;705;746;852;915;978;36;21.5\r\n");
    for (TextBom bom : {TextBom::None, TextBom::Utf8, TextBom::Utf16LE, TextBom::Utf16BE}) {
        SCOPED_TRACE(testing::Message() << "mark " << int(bom));
        QByteArray bytes = EncodeTextFile(text, bom);
        CountingBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        // an odd length: the read begins inside a character of UTF-16
        const QStringList tail = ReadTextFileTail(file, 100, 64 * 1024 + 1);
        ASSERT_EQ(tail.size(), 100);
        EXPECT_EQ(tail.first(), QStringLiteral("199900;14.12.2026;01:02:03;681;705;746;852;915;978;36;21.5"));
        EXPECT_EQ(tail.last(), QStringLiteral("199999;14.12.2026;01:02:03;681;705;746;852;915;978;36;21.5"));
        EXPECT_LT(file.taken, 2 * 64 * 1024) << "of " << bytes.size() << " bytes";
    }
}
