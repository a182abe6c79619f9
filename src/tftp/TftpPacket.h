#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <variant>
#include <vector>

namespace kt350::tftp {

// The packets of the trivial file transfer protocol (RFC 1350) with the option extension
// (RFC 2347: blksize of RFC 2348, timeout and tsize of RFC 2349). Parsing is pure: it looks
// at the bytes of one datagram only and never past them.

enum Opcode : quint16 { OpRrq = 1, OpWrq = 2, OpData = 3, OpAck = 4, OpError = 5, OpOack = 6 };

enum ErrorCode : quint16 {
    ErrNotDefined = 0,
    ErrFileNotFound = 1,
    ErrAccessViolation = 2,
    ErrDiskFull = 3,
    ErrIllegalOperation = 4,
    ErrUnknownTid = 5,
    ErrFileExists = 6,
    ErrNoSuchUser = 7,
    ErrOptionRefused = 8,
};

enum class Mode { Octet, Netascii };

constexpr int kDefaultBlockSize = 512;
constexpr int kMinBlockSize = 8;
constexpr int kMaxBlockSize = 65464;
constexpr int kMinTimeoutSeconds = 1;
constexpr int kMaxTimeoutSeconds = 255;
// A request never needs more (RFC 2347 keeps it within 512 octets); longer ones are refused.
constexpr int kMaxRequestSize = 512;
constexpr int kMaxNameLength = 255;

// The options of a request that were asked for and well formed; the others are left out.
struct RequestOptions {
    int blockSize = 0;      // 0: not asked
    int timeoutSeconds = 0; // 0: not asked
    bool transferSize = false;
    bool any() const { return blockSize > 0 || timeoutSeconds > 0 || transferSize; }
};

struct Request {
    bool write = false; // a write request (always refused by this server)
    QByteArray fileName;
    Mode mode = Mode::Octet;
    RequestOptions options;
};

// Why a datagram to the server's port is not a request, and what to answer (no answer at all
// for an error packet: errors are never answered).
struct NotARequest {
    bool answer = true;
    ErrorCode code = ErrIllegalOperation;
    QByteArray message;
};

std::variant<Request, NotARequest> ParseRequest(QByteArrayView datagram);

// A datagram from the client during a transfer.
struct ClientPacket {
    enum Kind { Ack, Error, Other } kind = Other;
    quint16 number = 0; // block number of an ACK, error code of an ERROR
};

ClientPacket ParseClientPacket(QByteArrayView datagram);

QByteArray DataPacket(quint16 block, QByteArrayView payload);
// The four bytes before the payload of a DATA packet, written into `header` (sent with the
// payload from where it lies, without copying it into a packet).
void SetDataHeader(QByteArray &header, quint16 block);
QByteArray AckPacket(quint16 block);
QByteArray ErrorPacket(ErrorCode code, QByteArrayView message);
QByteArray OackPacket(const std::vector<std::pair<QByteArray, QByteArray>> &options);

// Netascii as sent: every line feed of the file becomes CR LF, every carriage return CR NUL.
QByteArray ToNetascii(const QByteArray &bytes);

} // namespace kt350::tftp
