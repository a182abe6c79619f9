/*
 * Reads and writes KTC files as lists of text lines, keeping the byte order mark found on load so
 * a save can write it back. Saving goes through QSaveFile, so the target is replaced only after
 * every byte was written and committed.
 */
#include "service/KtcFile.h"

#include <QFile>
#include <QSaveFile>

namespace kt350 {

KtcText ParseKtc(const QByteArray &bytes)
{
    KtcText out;
    const QString text = DecodeTextFile(bytes, &out.bom);
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR, LF and CR LF each end one line, so "a\r\n\r\nb" gives "a", "" and "b".
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out.lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        line.append(c);
    }
    // A last line without an ending is kept; an empty remainder adds nothing.
    if (!line.isEmpty())
        out.lines << line;
    return out;
}

QByteArray BuildKtc(const QStringList &lines, TextBom bom)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return EncodeTextFile(text, bom);
}

bool LoadKtcFile(const QString &path, KtcText &text, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    text = ParseKtc(bytes);
    return true;
}

bool SaveKtcFile(const QString &path, const QStringList &lines, TextBom bom, QString &error)
{
    QSaveFile file(path);
    const QByteArray bytes = BuildKtc(lines, bom);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace kt350
