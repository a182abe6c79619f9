/*
 * Checks dotted IPv4 texts and colon-separated MAC texts field by field with ExtractToken.
 * Resolves a host name to its first IPv4 address through the system resolver, returning both the
 * dotted text and a packed integer.
 */
#include "link/NetAddress.h"

#include "link/Fields.h"
#include "core/Format.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace kt350 {

bool IsValidIPv4(const QString &s)
{
    // Each of the fields 1 to 4 must exist and read as an integer through TryStrToInt.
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
        // A sign is refused before "$" is put in front of the field, and the value must lie in
        // 0..255.
        if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))
            || !TryStrToInt(QLatin1Char('$') + t, value) || value < 0 || value > 255)
            return false;
    }
    return true;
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
    // An empty or blank name fails without calling the resolver.
    if (name.isEmpty() || getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found) {
        address.clear();
        return 0;
    }
    const auto *in = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    // ntohl puts the first dotted byte in the top bits, which is the order QHostAddress(quint32)
    // expects.
    const quint32 v = ntohl(in->sin_addr.s_addr);
    address = QHostAddress(v).toString();
    if (found->ai_canonname && *found->ai_canonname)
        host = QString::fromLocal8Bit(found->ai_canonname);
    freeaddrinfo(found);
    // first byte of the dotted form in the lowest bits
    const quint32 swapped = ((v >> 24) & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | ((v << 24) & 0xFF000000u);
    return static_cast<qint32>(swapped);
}

} // namespace kt350
