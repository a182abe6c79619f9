// The request parser looks at the bytes of one datagram and never past them: every cut of a
// request is parsed from a buffer of exactly its size (the address sanitizer sees a read past
// it), and the bytes that would complete it are never taken.
#include "tftp/TftpPacket.h"
#include "tftp/TftpWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

namespace kt350 {
namespace {

using namespace kt350::test;
using namespace kt350::tftp;

std::variant<Request, NotARequest> ParseExactly(const QByteArray &bytes, qsizetype length)
{
    const auto copy = std::make_unique<char[]>(size_t(std::max<qsizetype>(length, 1)));
    std::copy_n(bytes.constData(), length, copy.get());
    return ParseRequest(QByteArrayView(copy.get(), length));
}

TEST(TftpPacket, EveryCutOfARequestIsReadWithinItsBytes)
{
    const QByteArray full = Rrq({"KT350V2.bin", "octet", "blksize", "1468", "tsize", "0"});
    const qsizetype modeEnd = full.indexOf("octet") + 6; // just past the NUL of the mode
    const qsizetype blockSizeEnd = full.indexOf("1468") + 5;
    for (qsizetype n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(n);
        const auto parsed = ParseExactly(full, n);
        if (n < modeEnd) {
            ASSERT_TRUE(std::holds_alternative<NotARequest>(parsed));
            EXPECT_TRUE(std::get<NotARequest>(parsed).answer);
            EXPECT_EQ(std::get<NotARequest>(parsed).code, ErrIllegalOperation);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Request>(parsed));
        const Request &r = std::get<Request>(parsed);
        EXPECT_EQ(r.fileName, QByteArray("KT350V2.bin"));
        EXPECT_FALSE(r.write);
        // an option counts only when its value is complete with its NUL
        EXPECT_EQ(r.options.blockSize, n >= blockSizeEnd ? 1468 : 0);
        EXPECT_EQ(r.options.transferSize, n == full.size());
    }
}

TEST(TftpPacket, OptionNumbersAtTheEdgeOfTheirDigitsAreReadWithoutOverflow)
{
    const struct {
        const char *name;
        const char *value;
        int blockSize;
        bool transferSize;
    } cases[] = {
        {"tsize", "99999999999999999999", 0, true}, // 20 digits: beyond 64 bits, still a size
        {"tsize", "9223372036854775807", 0, true},
        {"tsize", "999999999999999999999", 0, false}, // 21 digits: refused
        {"blksize", "9999999999", kMaxBlockSize, false},
        {"blksize", "99999999999", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const auto parsed = ParseRequest(Rrq({"KT350.bin", "octet", c.name, c.value}));
        ASSERT_TRUE(std::holds_alternative<Request>(parsed));
        EXPECT_EQ(std::get<Request>(parsed).options.blockSize, c.blockSize);
        EXPECT_EQ(std::get<Request>(parsed).options.transferSize, c.transferSize);
    }
}

TEST(TftpPacket, ClientPacketsShorterThanFourBytesAreNeitherAckNorError)
{
    const QByteArray ack = Ack(0x1234);
    for (qsizetype n = 0; n < 4; ++n) {
        const auto copy = std::make_unique<char[]>(size_t(std::max<qsizetype>(n, 1)));
        std::copy_n(ack.constData(), n, copy.get());
        EXPECT_EQ(ParseClientPacket(QByteArrayView(copy.get(), n)).kind, ClientPacket::Other) << n;
    }
    const ClientPacket p = ParseClientPacket(ack);
    EXPECT_EQ(p.kind, ClientPacket::Ack);
    EXPECT_EQ(p.number, 0x1234);
}

} // namespace
} // namespace kt350
