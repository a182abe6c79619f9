#pragma once

#include "core/Cp1252.h"

#include <QString>
#include <QStringList>

namespace kt350 {

// A configuration text file (".KTC"): one telegram, comment or empty line per line.
//
// Reading: the byte-order mark (UTF-8, UTF-16 LE/BE) names the encoding, without one the
// file is code page 1252. Lines end in CR LF, LF or CR; a line end after the last line does
// not add an empty line.
// Writing: every line followed by CR LF, in the given encoding with its byte-order mark
// (none for code page 1252).
struct KtcText {
    QStringList lines;
    TextBom bom = TextBom::None;
};

KtcText ParseKtc(const QByteArray &bytes);
QByteArray BuildKtc(const QStringList &lines, TextBom bom);

// File access; false and a message in `error` when the file cannot be read or written.
// A failed save leaves an existing file as it was.
bool LoadKtcFile(const QString &path, KtcText &text, QString &error);
bool SaveKtcFile(const QString &path, const QStringList &lines, TextBom bom, QString &error);

} // namespace kt350
