/*
 * Parses the datagrams a TFTP client sends and builds the packets the server sends back, all with
 * 16-bit big-endian words. ParseRequest turns a read or write request into a Request, including
 * its options, or into a NotARequest that holds the error to answer with. ParseClientPacket
 * recognises only ACK and ERROR. The builders, DataPacket through OackPacket, lay out their
 * packets byte by byte, and SetDataHeader can rewrite a header in place. ToNetascii converts a
 * file's line ends before it is sent in netascii mode.
 */
#include "tftp/TftpPacket.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace kt350::tftp {

namespace {

// The callers check the datagram length first, so both bytes at `at` and `at + 1` exist.
quint16 Word(QByteArrayView d, qsizetype at)
{
    return quint16((quint8(d[at]) << 8) | quint8(d[at + 1]));
}

void AppendWord(QByteArray &p, quint16 value)
{
    p.append(char(value >> 8));
    p.append(char(value & 0xFF));
}

// The NUL-terminated string that starts at `at`; nothing when the datagram ends before its NUL.
std::optional<QByteArrayView> StringAt(QByteArrayView d, qsizetype &at)
{
    // When no NUL follows, `at` is left unchanged and the caller stops parsing.
    const qsizetype end = d.indexOf('\0', at);
    if (end < 0)
        return std::nullopt;
    const QByteArrayView s = d.sliced(at, end - at);
    at = end + 1;
    return s;
}

// A plain decimal number of at most `maxDigits` digits (no sign, no blanks).
std::optional<qint64> Decimal(QByteArrayView s, int maxDigits)
{
    // The digit limit bounds the length of the number string; the empty string and any sign or
    // blank are refused.
    if (s.isEmpty() || s.size() > maxDigits)
        return std::nullopt;
    qint64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

NotARequest Illegal(const char *message)
{
    return NotARequest{true, ErrIllegalOperation, QByteArray(message)};
}

void ReadOptions(QByteArrayView d, qsizetype at, RequestOptions &o)
{
    // Only the first occurrence of each option counts. A repeat is ignored even when the first
    // value was invalid.
    bool seenBlockSize = false, seenTimeout = false, seenSize = false;
    while (at < d.size()) {
        const auto name = StringAt(d, at);
        if (!name)
            return; // a last string without its NUL is left out
        const auto value = StringAt(d, at);
        if (!value)
            return; // an option without a value is left out
        if (name->compare("blksize", Qt::CaseInsensitive) == 0 && !seenBlockSize) {
            seenBlockSize = true;
            // A value below kMinBlockSize leaves the default in place, and a value above
            // kMaxBlockSize is clipped to the largest size.
            if (const auto v = Decimal(*value, 10); v && *v >= kMinBlockSize)
                o.blockSize = int(std::min<qint64>(*v, kMaxBlockSize)); // a larger wish gets the largest size
        } else if (name->compare("timeout", Qt::CaseInsensitive) == 0 && !seenTimeout) {
            seenTimeout = true;
            if (const auto v = Decimal(*value, 3); v && *v >= kMinTimeoutSeconds && *v <= kMaxTimeoutSeconds)
                o.timeoutSeconds = int(*v);
        } else if (name->compare("tsize", Qt::CaseInsensitive) == 0 && !seenSize) {
            seenSize = true;
            // Only the validity of the number is kept, not the number itself.
            o.transferSize = Decimal(*value, 20).has_value();
        }
        // unknown options are not answered
    }
}

} // namespace

std::variant<Request, NotARequest> ParseRequest(QByteArrayView d)
{
    // Fewer than two bytes cannot even hold an opcode.
    if (d.size() < 2)
        return Illegal("Illegal TFTP operation");
    const quint16 opcode = Word(d, 0);
    // An ERROR from the client is reported with false in the first field and no message, unlike
    // the illegal cases.
    if (opcode == OpError)
        return NotARequest{false, ErrNotDefined, {}};
    if (opcode != OpRrq && opcode != OpWrq)
        return Illegal("Illegal TFTP operation");
    // The length limit applies only to requests, after the opcode has shown that the datagram is
    // one.
    if (d.size() > kMaxRequestSize)
        return Illegal("Request too long");
    qsizetype at = 2;
    const auto name = StringAt(d, at);
    if (!name)
        return Illegal("Malformed request");
    if (name->size() > kMaxNameLength)
        return Illegal("File name too long");
    const auto mode = StringAt(d, at);
    if (!mode)
        return Illegal("Malformed request");
    Request r;
    r.write = opcode == OpWrq;
    r.fileName = name->toByteArray();
    // Mode names are matched without regard to case; any other mode, for example "mail", is
    // refused.
    if (mode->compare("octet", Qt::CaseInsensitive) == 0)
        r.mode = Mode::Octet;
    else if (mode->compare("netascii", Qt::CaseInsensitive) == 0)
        r.mode = Mode::Netascii;
    else
        return Illegal("Unknown transfer mode");
    // Options start right after the NUL that ends the mode.
    ReadOptions(d, at, r.options);
    return r;
}

ClientPacket ParseClientPacket(QByteArrayView d)
{
    ClientPacket p;
    // ACK and ERROR both need the opcode and a second word; a shorter datagram keeps the default
    // kind. For an ERROR, the number is the error code.
    if (d.size() < 4)
        return p;
    const quint16 opcode = Word(d, 0);
    if (opcode == OpAck)
        p.kind = ClientPacket::Ack;
    else if (opcode == OpError)
        p.kind = ClientPacket::Error;
    else
        return p;
    p.number = Word(d, 2);
    return p;
}

QByteArray DataPacket(quint16 block, QByteArrayView payload)
{
    QByteArray p;
    SetDataHeader(p, block);
    p.append(payload);
    return p;
}

// resize(4) truncates any longer content and keeps only the four header bytes, so a reused header
// must be refilled with payload afterwards.
void SetDataHeader(QByteArray &header, quint16 block)
{
    header.resize(4);
    char *p = header.data();
    p[0] = char(OpData >> 8);
    p[1] = char(OpData & 0xFF);
    p[2] = char(block >> 8);
    p[3] = char(block & 0xFF);
}

QByteArray AckPacket(quint16 block)
{
    QByteArray p;
    AppendWord(p, OpAck);
    AppendWord(p, block);
    return p;
}

QByteArray ErrorPacket(ErrorCode code, QByteArrayView message)
{
    QByteArray p;
    AppendWord(p, OpError);
    AppendWord(p, code);
    // The message ends with a NUL, as an ERROR packet requires.
    p.append(message);
    p.append('\0');
    return p;
}

QByteArray OackPacket(const std::vector<std::pair<QByteArray, QByteArray>> &options)
{
    QByteArray p;
    AppendWord(p, OpOack);
    // Each name and each value ends with a NUL, and the pairs are written in the order given.
    for (const auto &[name, value] : options) {
        p.append(name);
        p.append('\0');
        p.append(value);
        p.append('\0');
    }
    return p;
}

QByteArray ToNetascii(const QByteArray &bytes)
{
    QByteArray out;
    // The reserve is exact, because each LF and each CR grows by one byte: "a\nb" becomes
    // "a\r\nb", four bytes.
    out.reserve(bytes.size() + bytes.count('\n') + bytes.count('\r'));
    for (char c : bytes) {
        if (c == '\n') {
            out.append('\r');
            out.append('\n');
        } else if (c == '\r') {
            // A bare CR is sent as CR NUL, so the receiver does not read it as the start of a line
            // end.
            out.append('\r');
            out.append('\0');
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace kt350::tftp
