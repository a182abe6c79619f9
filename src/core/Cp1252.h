#pragma once

#include <QByteArray>
#include <QString>

namespace kt350 {

// The 8-bit code page of the instrument's telegrams and of the program's text files.
// Characters without a code in the page become "?".
QByteArray ToCp1252(const QString &text);
QString FromCp1252(const QByteArray &bytes);
// Whether every character of `text` has a code in the page (nothing would become "?").
bool FitsCp1252(const QString &text);
// Whether `bytes` hold at least one byte above 127 and are valid UTF-8 throughout: such bytes
// are text written as UTF-8 (a run of code page 1252 letters hardly ever forms valid UTF-8).
bool IsUtf8BeyondAscii(const QByteArray &bytes);

// Text files: when the bytes begin with a byte-order mark (UTF-8, UTF-16 LE/BE), they are decoded
// as that mark says and `bom` tells which; otherwise they are read as code page 1252.
enum class TextBom { None, Utf8, Utf16LE, Utf16BE };
QString DecodeTextFile(const QByteArray &bytes, TextBom *bom = nullptr);
QByteArray EncodeTextFile(const QString &text, TextBom bom);

} // namespace kt350
