/*
 * Wraps a raw non-blocking POSIX UDP socket for one transfer. Open picks the address family from
 * the local address, converts both endpoints with ToSocketAddress, and binds to a port the kernel
 * chooses; the peer's socket address is kept for sends and for comparing senders. Receive records
 * each sender in sender_, which AnswerSender reuses, so an answer refers to the datagram received
 * last. SendToPeer joins a header and a payload into one datagram through sendmsg, and OnReadable
 * attaches a QSocketNotifier to the descriptor.
 */
#include "tftp/TransferSocket.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/uio.h>
#include <unistd.h>

namespace kt350::tftp {

namespace {

// The socket address of `address`:`port` for a socket of `family`; an IPv4 address on an IPv6
// socket is given in its mapped form. False when it does not fit.
bool ToSocketAddress(const QHostAddress &address, quint16 port, int family, sockaddr_storage &out, socklen_t &length)
{
    std::memset(&out, 0, sizeof out);
    bool isIPv4 = false;
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    // An AF_INET socket takes only IPv4 addresses; an IPv6 one makes Open report a mismatch.
    if (family == AF_INET) {
        if (!isIPv4)
            return false;
        auto *a = reinterpret_cast<sockaddr_in *>(&out);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        a->sin_addr.s_addr = htonl(v4);
        length = sizeof(sockaddr_in);
        return true;
    }
    auto *a = reinterpret_cast<sockaddr_in6 *>(&out);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(port);
    if (isIPv4) { // ::ffff:a.b.c.d
        a->sin6_addr.s6_addr[10] = 0xFF;
        a->sin6_addr.s6_addr[11] = 0xFF;
        const quint32 n = htonl(v4);
        std::memcpy(&a->sin6_addr.s6_addr[12], &n, sizeof n);
    } else {
        const Q_IPV6ADDR v6 = address.toIPv6Address();
        std::memcpy(&a->sin6_addr, &v6, sizeof v6);
    }
    length = sizeof(sockaddr_in6);
    return true;
}

bool SameEndpoint(const sockaddr_storage &a, const sockaddr_storage &b)
{
    // An IPv4 peer on an IPv6 socket still matches, because peer_ is stored in mapped form, just
    // as the kernel reports the sender.
    if (a.ss_family != b.ss_family)
        return false;
    if (a.ss_family == AF_INET) {
        const auto &x = reinterpret_cast<const sockaddr_in &>(a);
        const auto &y = reinterpret_cast<const sockaddr_in &>(b);
        // Both values stay in network byte order, so no conversion is needed to compare them.
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    const auto &x = reinterpret_cast<const sockaddr_in6 &>(a);
    const auto &y = reinterpret_cast<const sockaddr_in6 &>(b);
    // Scope id and flow info are not part of the comparison.
    return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
}

QString SystemError(const char *what)
{
    // errno must be read before any other call can change it, which is why Open calls this before
    // close.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

TransferSocket::~TransferSocket()
{
    // The notifier is silenced so that no activation reaches the lambda capturing this. It is
    // deleted later because the destructor may run from inside its own handler.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->disconnect();
        notifier_->deleteLater();
    }
    if (fd_ >= 0)
        ::close(fd_);
}

bool TransferSocket::Open(const QHostAddress &local, const QHostAddress &peer, quint16 peerPort, QString &error)
{
    bool localIsIPv4 = false;
    local.toIPv4Address(&localIsIPv4);
    // Only QHostAddress::Any gives a dual-stack IPv6 socket that can reach IPv4 peers too. AnyIPv6
    // and other IPv6 addresses get an IPv6-only socket, and IPv4 addresses get an AF_INET one.
    const bool dualStack = local == QHostAddress(QHostAddress::Any);
    const int family = (localIsIPv4 && !dualStack) ? AF_INET : AF_INET6;
    sockaddr_storage here{};
    socklen_t hereLength = 0;
    if (!ToSocketAddress(dualStack ? QHostAddress(QHostAddress::AnyIPv6) : local, 0, family, here, hereLength)
        || !ToSocketAddress(peer, peerPort, family, peer_, peerLength_)) {
        error = QStringLiteral("Adresse %1 passt nicht zu %2").arg(peer.toString(), local.toString());
        return false;
    }
    // QString::toUInt gives 0 for an empty or non-numeric scope.
    if (family == AF_INET6) // keep the scope of a link-local address
        reinterpret_cast<sockaddr_in6 &>(here).sin6_scope_id = local.scopeId().toUInt();
    // Non-blocking, so a read with nothing waiting returns at once instead of holding up the event
    // loop.
    fd_ = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = SystemError("socket");
        return false;
    }
    if (family == AF_INET6) {
        // IPV6_V6ONLY has to be set before bind to take effect.
        const int v6only = dualStack ? 0 : 1;
        ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
    }
    if (::bind(fd_, reinterpret_cast<const sockaddr *>(&here), hereLength) != 0) {
        error = SystemError("bind");
        ::close(fd_);
        // Resetting fd_ to -1 makes every later call a no-op.
        fd_ = -1;
        return false;
    }
    return true;
}

quint16 TransferSocket::localPort() const
{
    sockaddr_storage here{};
    socklen_t length = sizeof here;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr *>(&here), &length) != 0)
        return 0;
    // the port sits at the same place in both families
    return ntohs(reinterpret_cast<const sockaddr_in &>(here).sin_port);
}

void TransferSocket::OnReadable(std::function<void()> handler)
{
    readable_ = std::move(handler);
    // Before Open only the handler is stored; the notifier is created by a call made after Open.
    if (fd_ < 0 || notifier_)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
        if (readable_)
            readable_(); // may delete this
    });
}

qint64 TransferSocket::Receive(char *buffer, qint64 size, bool &fromPeer)
{
    if (fd_ < 0)
        return -1;
    // The length is reset on each call because recvfrom overwrites it with the sender's address
    // length.
    senderLength_ = sizeof sender_;
    ssize_t n;
    do
        n = ::recvfrom(fd_, buffer, size_t(size), MSG_TRUNC, reinterpret_cast<sockaddr *>(&sender_), &senderLength_);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        // With senderLength_ at zero, AnswerSender sends nothing after a failed read.
        senderLength_ = 0;
        return -1;
    }
    fromPeer = SameEndpoint(sender_, peer_);
    return std::min<qint64>(n, size);
}

void TransferSocket::SendToPeer(QByteArrayView head, QByteArrayView tail)
{
    if (fd_ < 0)
        return;
    iovec parts[2] = {{const_cast<char *>(head.data()), size_t(head.size())},
                      {const_cast<char *>(tail.data()), size_t(tail.size())}};
    msghdr message{};
    message.msg_name = &peer_;
    message.msg_namelen = peerLength_;
    message.msg_iov = parts;
    // An empty tail means one part, as for an OACK or an error; a DATA packet with an empty last
    // block goes out as its four-byte header alone.
    message.msg_iovlen = tail.isEmpty() ? 1 : 2;
    ::sendmsg(fd_, &message, 0);
}

void TransferSocket::AnswerSender(QByteArrayView datagram)
{
    // The answer goes out from the transfer's own socket, to the sender recorded by the last
    // Receive.
    if (fd_ >= 0 && senderLength_ > 0)
        ::sendto(fd_, datagram.data(), size_t(datagram.size()), 0, reinterpret_cast<const sockaddr *>(&sender_), senderLength_);
}

} // namespace kt350::tftp
