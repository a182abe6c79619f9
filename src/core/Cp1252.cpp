#include "core/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace kt350 {

namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes the page leaves undefined
// (they are mapped to the C1 control of the same value, as most decoders do).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t mapped = kHigh[b - 0x80];
        return mapped != 0 ? mapped : static_cast<char16_t>(b);
    }
    return static_cast<char16_t>(b);
}

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray ToCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the page, one replacement
        out.append(encodeChar(c.unicode()));
    }
    return out;
}

bool FitsCp1252(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('?') && encodeChar(c.unicode()) == '?')
            return false;
    }
    return true;
}

bool IsUtf8BeyondAscii(const QByteArray &bytes)
{
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) > 0x7F; });
    if (!beyondAscii)
        return false;
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = dec(bytes);
    return !dec.hasError() && !decoded.isEmpty();
}

QString FromCp1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (int i = 0; i < bytes.size(); ++i)
        d[i] = QChar(decodeByte(static_cast<unsigned char>(bytes.at(i))));
    return out;
}

QString DecodeTextFile(const QByteArray &bytes, TextBom *bom)
{
    TextBom found = TextBom::None;
    QString text;
    // The mark is taken off here; a second one right behind it is text (a decoder left to its
    // defaults would drop it too, and the text would lose a character at every save).
    const auto decode = [](QStringDecoder::Encoding encoding, const QByteArray &body) {
        QStringDecoder dec(encoding, QStringDecoder::Flag::ConvertInitialBom);
        return QString(dec(body));
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = TextBom::Utf8;
        text = decode(QStringDecoder::Utf8, bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        found = TextBom::Utf16LE;
        text = decode(QStringDecoder::Utf16LE, bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        found = TextBom::Utf16BE;
        text = decode(QStringDecoder::Utf16BE, bytes.mid(2));
    } else {
        text = FromCp1252(bytes);
    }
    if (bom)
        *bom = found;
    return text;
}

QByteArray EncodeTextFile(const QString &text, TextBom bom)
{
    switch (bom) {
    case TextBom::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextBom::Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case TextBom::Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    case TextBom::None:
        break;
    }
    return ToCp1252(text);
}

} // namespace kt350
