/*
 * Sends a single ICMP echo request to an IPv4 host and polls, without blocking, for the answer to
 * it; it also finds the local address traffic to a host would leave from. StartEcho closes any
 * earlier socket and then opens a new one. It tries an unprivileged ping socket first, with error
 * reporting, and falls back to a raw socket. It then sends an 80-byte request and returns pending,
 * impossible or unreachable. PollEcho is then called repeatedly: it returns EchoPending until a
 * matching reply or error arrives, and any final answer closes the socket held in fd_.
 */
#include "link/SystemNetworkProbe.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kt350 {

namespace {

// Eight header bytes followed by 72 data bytes.
constexpr int kPacketSize = 80; // ICMP header and data
constexpr int kIcmpHeader = 8;
constexpr quint8 kEchoReply = 0;
constexpr quint8 kUnreachable = 3;
constexpr quint8 kEchoRequest = 8;

bool ParseIPv4(const QString &host, in_addr &out)
{
    return inet_pton(AF_INET, host.trimmed().toLatin1().constData(), &out) == 1;
}

// Internet checksum: big-endian 16-bit words are summed, a trailing odd byte counts as a high
// byte, carries are folded back in and the result is complemented. For example, 0x0800 + 0xFFFF
// gives 0x107FF, which folds to 0x0800 and complements to 0xF7FF.
quint16 Checksum(const unsigned char *data, int size)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += quint32(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

quint16 Word(const unsigned char *p) { return quint16(p[0] << 8 | p[1]); }

// A send or receive error that is the network's answer "unreachable".
bool IsUnreachable(int error)
{
    return error == ENETUNREACH || error == EHOSTUNREACH || error == ECONNREFUSED || error == EHOSTDOWN;
}

// Returns the first IPv4 address of an interface that is up and whose loopback flag equals
// `loopback`, or empty when there is none.
QString FirstInterfaceAddress(bool loopback)
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack) != loopback)
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return {};
}

} // namespace

SystemNetworkProbe::~SystemNetworkProbe() { StopEcho(); }

QString SystemNetworkProbe::OwnAddressTowards(const QString &host)
{
    in_addr target{};
    if (ParseIPv4(host, target) && target.s_addr != INADDR_ANY) {
        // Connecting a UDP socket sends nothing; it only asks the routing table which local
        // address a datagram to the host would leave from.
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(9);
            to.sin_addr = target;
            sockaddr_in local{};
            socklen_t length = sizeof local;
            const bool routed = ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0
                                && getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0
                                && local.sin_addr.s_addr != INADDR_ANY;
            ::close(fd);
            if (routed) {
                char text[INET_ADDRSTRLEN] = {};
                if (inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
                    return QString::fromLatin1(text);
            }
        }
    }
    // Without a routed answer, the first non-loopback address is used, then a loopback one; the
    // result is empty when neither exists.
    const QString outside = FirstInterfaceAddress(false);
    return outside.isEmpty() ? FirstInterfaceAddress(true) : outside;
}

int SystemNetworkProbe::StartEcho(const QString &host)
{
    StopEcho();
    in_addr target{};
    if (!ParseIPv4(host, target))
        return EchoImpossible;
    target_ = target.s_addr;
    raw_ = false;
    // When the ping socket cannot be created, a raw socket is tried; if that fails too, the result
    // is EchoImpossible.
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ >= 0) {
        // ICMP errors for this socket come through its error queue.
        const int on = 1;
        setsockopt(fd_, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    } else {
        fd_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw_ = true;
    }
    if (fd_ < 0)
        return EchoImpossible;

    id_ = quint16(::getpid() ^ quintptr(this));
    // Each start uses a new sequence number, so a late reply to an earlier request does not match
    // the current one.
    ++sequence_;
    unsigned char packet[kPacketSize] = {};
    packet[0] = kEchoRequest;
    packet[4] = quint8(id_ >> 8);
    packet[5] = quint8(id_);
    packet[6] = quint8(sequence_ >> 8);
    packet[7] = quint8(sequence_);
    for (int i = kIcmpHeader; i < kPacketSize; ++i)
        packet[i] = quint8(i);
    // The sum is taken while bytes 2 and 3 are still zero, as the checksum field requires.
    const quint16 sum = Checksum(packet, kPacketSize);
    packet[2] = quint8(sum >> 8);
    packet[3] = quint8(sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    if (::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0) {
        const int error = errno;
        StopEcho();
        return IsUnreachable(error) ? EchoUnreachable : EchoImpossible;
    }
    return EchoPending;
}

int SystemNetworkProbe::PollEcho()
{
    // With no open socket (never started, or already answered), the poll only reports pending.
    if (fd_ < 0)
        return EchoPending;
    const int code = raw_ ? pollRawSocket() : pollPingSocket();
    // A final answer closes the socket, so every later poll gives EchoPending until the next
    // StartEcho.
    if (code != EchoPending)
        StopEcho();
    return code;
}

int SystemNetworkProbe::pollPingSocket()
{
    // An ICMP error about our request waits in the error queue.
    unsigned char data[256];
    alignas(cmsghdr) unsigned char control[512];
    iovec part{data, sizeof data};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The error queue is read before ordinary data, so an ICMP error about the request is seen
    // even when replies are queued too.
    if (::recvmsg(fd_, &message, MSG_ERRQUEUE | MSG_DONTWAIT) >= 0) {
        for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            // Destination unreachable (type 3) maps to EchoUnreachable; any other ICMP error
            // counts as another answer. Errors of local origin are classed by their errno.
            if (error.ee_origin == SO_EE_ORIGIN_ICMP)
                return error.ee_type == kUnreachable ? EchoUnreachable : EchoOtherAnswer;
            return IsUnreachable(int(error.ee_errno)) ? EchoUnreachable : EchoOtherAnswer;
        }
    }
    for (;;) {
        // Queued packets are read until one matches or the queue is empty; non-matching replies
        // are skipped and an interrupted call is retried.
        const ssize_t n = ::recv(fd_, data, sizeof data, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return EchoPending;
            if (errno == EINTR)
                continue;
            return IsUnreachable(errno) ? EchoUnreachable : EchoOtherAnswer;
        }
        // The kernel matches replies to this socket by its identifier; ours carries our number.
        if (n >= kIcmpHeader && data[0] == kEchoReply && Word(data + 6) == sequence_)
            return n > kIcmpHeader ? EchoReceived : EchoOtherAnswer;
    }
}

int SystemNetworkProbe::pollRawSocket()
{
    unsigned char data[1500];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(fd_, data, sizeof data, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from), &length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? EchoPending : EchoOtherAnswer;
        }
        // A raw socket gets every ICMP packet with its IP header: keep those about our request.
        if (n < 20)
            continue;
        // The low nibble gives the IP header length in 32-bit words; 0x45 gives 20 bytes.
        const int header = (data[0] & 0x0F) * 4;
        if (n < header + kIcmpHeader)
            continue;
        const unsigned char *icmp = data + header;
        const int icmpSize = int(n) - header;
        if (icmp[0] == kEchoReply) {
            // A reply counts only when its source, identifier and sequence all match the request;
            // one carrying no data is reported as another answer.
            if (from.sin_addr.s_addr == target_ && Word(icmp + 4) == id_ && Word(icmp + 6) == sequence_)
                return icmpSize > kIcmpHeader ? EchoReceived : EchoOtherAnswer;
            continue;
        }
        if (icmp[0] == kEchoRequest)
            continue; // our own request seen on loopback, or someone else's
        // An error answer quotes the IP header and the first 8 bytes of the packet it is about.
        if (icmpSize < kIcmpHeader + 20 + kIcmpHeader)
            continue;
        const unsigned char *quoted = icmp + kIcmpHeader;
        const int quotedHeader = (quoted[0] & 0x0F) * 4;
        if (icmpSize < kIcmpHeader + quotedHeader + kIcmpHeader)
            continue;
        const unsigned char *ours = quoted + quotedHeader;
        quint32 quotedTarget = 0;
        // Bytes 16 to 19 of the quoted IP header are its destination, in network order like
        // target_; byte 9 is its protocol.
        std::memcpy(&quotedTarget, quoted + 16, sizeof quotedTarget);
        if (quoted[9] != IPPROTO_ICMP || quotedTarget != target_ || ours[0] != kEchoRequest || Word(ours + 4) != id_
            || Word(ours + 6) != sequence_)
            continue;
        // An error quoting this request is unreachable for type 3 and another answer for any other
        // type.
        return icmp[0] == kUnreachable ? EchoUnreachable : EchoOtherAnswer;
    }
}

void SystemNetworkProbe::StopEcho()
{
    if (fd_ >= 0)
        ::close(fd_);
    // fd_ is reset, so StopEcho may be called again, as the destructor and StartEcho do.
    fd_ = -1;
}

} // namespace kt350
