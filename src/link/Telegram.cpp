/*
 * Builds outgoing telegrams and checks incoming lines. A command gets its ";" terminator, then the
 * byte sum of its code page 1252 text and CR LF. A received line is sorted by shape; when it looks
 * like a reply, its last five characters are compared with the sum of the rest.
 */
#include "link/Telegram.h"

#include "core/Cp1252.h"
#include "core/Format.h"

namespace kt350 {

int TelegramChecksum(const QByteArray &bytes)
{
    int sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    return sum;
}

int TelegramChecksum(const QString &text)
{
    return TelegramChecksum(ToCp1252(text));
}

QString TerminateCommand(const QString &text)
{
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
        return text + QLatin1Char(';');
    return text;
}

QByteArray FrameTelegram(const QString &commandText)
{
    const QString text = TerminateCommand(commandText);
    // The checksum covers the terminated text, so "GID" sums G, I, D and ";" to 71+73+68+59 = 271
    // and is framed as "GID;00271\r\n".
    const QString framed = text + Format(QStringLiteral("%0.5d%s"), {qint64(TelegramChecksum(text)), QStringLiteral("\r\n")});
    return ToCp1252(framed);
}

LineCheck CheckReceivedLine(const QString &line)
{
    LineCheck r;
    const int n = line.size();
    if (n <= 4) {
        r.kind = LineKind::Ignored;
        return r;
    }
    if (line.at(3) != QLatin1Char(';') || line.startsWith(QLatin1String("TIM"))) {
        r.kind = LineKind::DeviceMessage;
        return r;
    }
    // For "GID;00271" the body "GID;" sums back to 271, so the line is a Reply.
    r.checksumText = line.right(5);
    int received = 0;
    if (!TryStrToInt(r.checksumText, received)) {
        r.kind = LineKind::ChecksumNotNumeric;
        return r;
    }
    r.received = received;
    r.body = line.left(n - 5);
    r.computed = TelegramChecksum(r.body);
    r.kind = (r.computed == received) ? LineKind::Reply : LineKind::ChecksumError;
    return r;
}

QString DeviceMessageText(const QString &line)
{
    return QStringLiteral("KT350: ") + line.mid(4, 80);
}

} // namespace kt350
