#include "link/Telegram.h"

#include "core/Cp1252.h"
#include "core/Format.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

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

bool ExtractToken(const QString &s, const QString &separators, QString &token, int &n)
{
    if (s.isEmpty() || separators.isEmpty())
        return false;
    const QString text = s + separators.at(0);
    auto isSep = [&](QChar c) { return separators.contains(c); };
    if (n == 0) {
        int count = 0;
        for (QChar c : text)
            if (isSep(c))
                ++count;
        n = count;
        return true;
    }
    const bool withRest = n < 0;
    if (withRest)
        n = -n;
    // find the start of field n: after the (n-1)-th separator
    int start = 0;
    int field = 1;
    int i = 0;
    for (; i < text.size() && field < n; ++i) {
        if (isSep(text.at(i))) {
            ++field;
            start = i + 1;
        }
    }
    if (field < n || start >= text.size())
        return false;
    if (withRest) {
        token = s.mid(start);
        return true;
    }
    int end = start;
    while (end < text.size() && !isSep(text.at(end)))
        ++end;
    token = text.mid(start, end - start);
    return true;
}

QString TokenAt(const QString &s, int n, const QString &separators, const QString &fallback)
{
    QString token = fallback;
    int index = n;
    if (!ExtractToken(s, separators, token, index))
        return fallback;
    return token;
}

bool IsValidIPv4(const QString &s)
{
    for (int k = 1; k <= 4; ++k) {
        QString token;
        int n = k;
        int value = 0;
        if (!ExtractToken(s, QStringLiteral("."), token, n) || !TryStrToInt(token, value))
            return false;
    }
    return true;
}

bool IsValidMAC(const QString &s)
{
    for (int k = 1; k <= 6; ++k) {
        QString token;
        int n = k;
        int value = 0;
        if (!ExtractToken(s, QStringLiteral(":"), token, n))
            return false;
        const QString t = token.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))
            || !TryStrToInt(QLatin1Char('$') + t, value) || value < 0 || value > 255)
            return false;
    }
    return true;
}

int HexToInt(const QString &s)
{
    quint32 result = 0;
    for (QChar c : s) {
        int digit = 0;
        const char16_t u = c.unicode();
        if (u >= '1' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        result = result * 16u + static_cast<quint32>(digit); // wraps like a 32-bit register
    }
    return static_cast<qint32>(result);
}

int ResolveHost(QString &address, QString &host)
{
    // the system's resolver with the canonical name; an address literal is taken as it is,
    // without a reverse look-up
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *found = nullptr;
    const QByteArray name = host.trimmed().toLocal8Bit();
    if (name.isEmpty() || getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found) {
        address.clear();
        return 0;
    }
    const auto *in = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    const quint32 v = ntohl(in->sin_addr.s_addr);
    address = QHostAddress(v).toString();
    if (found->ai_canonname && *found->ai_canonname)
        host = QString::fromLocal8Bit(found->ai_canonname);
    freeaddrinfo(found);
    // first byte of the dotted form in the lowest bits
    const quint32 swapped = ((v >> 24) & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | ((v << 24) & 0xFF000000u);
    return static_cast<qint32>(swapped);
}

bool GetFileVersion(QString &s)
{
    const QString name = s.trimmed();
    if (!name.isEmpty()) {
        const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
        if (self.isEmpty() || QFileInfo(name).canonicalFilePath() != QFileInfo(self).canonicalFilePath())
            return false;
    }
    s = QStringLiteral(KT350_VERSION_STRING);
    return true;
}

} // namespace kt350
