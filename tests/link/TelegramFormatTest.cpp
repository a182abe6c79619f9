/*
 * Tests the text helpers of the link layer against values worked out by hand. They cover framing
 * telegrams with a decimal byte-sum checksum, classifying received lines and splitting them into
 * fields. They also cover IPv4 and MAC text, hex reading, host resolving and reading the program
 * version.
 */
#include "core/ProgramVersion.h"
#include "link/NetAddress.h"
#include "link/Telegram.h"

#include <cstdlib>

#include <QStringList>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

TEST(TelegramFormat, FramesCommandsWithChecksum)
{
    // The checksum is the plain byte sum: G 71 + I 73 + D 68 + ";" 59 = 271. An empty text sums to
    // 0.
    EXPECT_EQ(TelegramChecksum(QStringLiteral("GID;")), 271);
    EXPECT_EQ(TelegramChecksum(QString()), 0);
    // Framing adds the ";" if it is missing, so "GID" and "GID;" give the same frame. It then
    // appends the sum as five zero-padded digits and CR LF.
    EXPECT_EQ(FrameTelegram(QStringLiteral("GID")), QByteArray("GID;00271\r\n"));
    EXPECT_EQ(FrameTelegram(QStringLiteral("GID;")), QByteArray("GID;00271\r\n"));
    // "SAM;4;" sums to 83 + 65 + 77 + 59 + 52 + 59 = 395.
    EXPECT_EQ(FrameTelegram(QStringLiteral("SAM;4")), QByteArray("SAM;4;00395\r\n"));
    // bytes above 127 count unsigned, in the wire's code page
    EXPECT_EQ(TelegramChecksum(QStringLiteral("ü")), 0xFC);
    // a byte sum above 99999 simply gets more digits
    const QString longText = QString(400, QLatin1Char('z')); // 400 * 122 = 48800
    const QString longer = longText + longText + longText;   // 146400
    const QByteArray framed = FrameTelegram(longer);
    EXPECT_TRUE(framed.endsWith("146459\r\n")) << framed.right(10).constData(); // + 59 for ";"
}

TEST(TelegramFormat, ChecksReceivedLines)
{
    struct Case {
        const char *line;
        LineKind kind;
        const char *body;
    } cases[] = {
        {"TID;1;00392", LineKind::Reply, "TID;1;"},
        {"TID;1;00393", LineKind::ChecksumError, "TID;1;"},
        {"TID;1;0039x", LineKind::ChecksumNotNumeric, ""},
        {"TIM;Hallo;12345", LineKind::DeviceMessage, ""},
        {"Hello world", LineKind::DeviceMessage, ""},
        {"TID;", LineKind::Ignored, ""},
        {"ab;d", LineKind::Ignored, ""},
    };
    // The last field is the checksum of everything before it, ";" included. "TID;1;" sums to 392,
    // so 00392 is a Reply and 00393 a ChecksumError. TIM lines and lines without ";" are device
    // messages whatever their tail.
    for (const auto &c : cases) {
        const LineCheck r = CheckReceivedLine(QString::fromLatin1(c.line));
        EXPECT_EQ(r.kind, c.kind) << c.line;
        if (c.kind == LineKind::Reply || c.kind == LineKind::ChecksumError) {
            EXPECT_EQ(r.body, QString::fromLatin1(c.body)) << c.line;
        }
    }
    const LineCheck bad = CheckReceivedLine(QStringLiteral("TID;1;00393"));
    // received is the number read from the line; computed is the sum of its body.
    EXPECT_EQ(bad.received, 393);
    EXPECT_EQ(bad.computed, 392);
    EXPECT_EQ(DeviceMessageText(QStringLiteral("TIM;Hallo;12345")), QStringLiteral("KT350: Hallo;12345"));
    const QString longMsg = QStringLiteral("TIM;") + QString(100, QLatin1Char('x'));
    // DeviceMessageText puts "KT350: " (7 characters) in front and keeps at most 80 characters of
    // the message, so 100 x give 87.
    EXPECT_EQ(DeviceMessageText(longMsg).size(), 7 + 80);
}

TEST(TelegramFormat, ExtractTokenModes)
{
    // Unlike ReplyFields, the trailing ";" opens a field here. The string has five fields, the
    // last two empty, so field 6 fails.
    const QString s = QStringLiteral("TID;4711;1.2.3;;");
    const QString sep = QStringLiteral(";");
    struct Case {
        int n;
        bool ok;
        const char *token;
    } cases[] = {
        {1, true, "TID"}, {2, true, "4711"}, {3, true, "1.2.3"}, {4, true, ""}, {5, true, ""}, {6, false, "unchanged"},
        {-2, true, "4711;1.2.3;;"}, {-6, false, "unchanged"},
    };
    // A failing call leaves the token as it was. A negative number returns everything from that
    // field on, so -2 gives "4711;1.2.3;;".
    for (const auto &c : cases) {
        QString token = QStringLiteral("unchanged");
        int n = c.n;
        EXPECT_EQ(ExtractToken(s, sep, token, n), c.ok) << c.n;
        EXPECT_EQ(token, QString::fromLatin1(c.token)) << c.n;
        EXPECT_EQ(n, std::abs(c.n)) << "a negative field number comes back as its absolute value";
    }
    int count = 0;
    QString token;
    // Field number 0 asks for the count of fields, which is written back into the same variable.
    EXPECT_TRUE(ExtractToken(s, sep, token, count));
    EXPECT_EQ(count, 5);
    int n = 1;
    token = QStringLiteral("keep");
    EXPECT_FALSE(ExtractToken(QString(), sep, token, n));
    EXPECT_FALSE(ExtractToken(s, QString(), token, n));
    EXPECT_EQ(token, QStringLiteral("keep"));
    // every character of the set separates
    n = 3;
    EXPECT_TRUE(ExtractToken(QStringLiteral("12:30.45"), QStringLiteral(":."), token, n));
    EXPECT_EQ(token, QStringLiteral("45"));
    EXPECT_EQ(TokenAt(s, 2), QStringLiteral("4711"));
    // TokenAt returns the given default when the field does not exist.
    EXPECT_EQ(TokenAt(s, 9, sep, QStringLiteral("-")), QStringLiteral("-"));
}

TEST(TelegramFormat, AddressAndHexHelpers)
{
    const struct {
        const char *text;
        bool ip;
        bool mac;
    } cases[] = {
        {"192.168.0.1", true, false},
        {"256.1.1.1", true, false},
        {"1.2.3.4.x", true, false},
        {"1.2.3", false, false},
        {"1.2.x.4", false, false},
        {"00:1A:2b:FF:00:01", false, true},
        {"00:1A:2b:FF:00:100", false, false},
        {"00:1A::FF:00:01", false, false},
        {"00:1A:2b:FF:00", false, false},
        {"00:1G:2b:FF:00:01", false, false},
    };
    // MAC text needs exactly six colon-separated groups of two hex digits, in either case. Five
    // groups, an empty group, three digits or a G each fail.
    for (const auto &c : cases) {
        EXPECT_EQ(IsValidIPv4(QString::fromLatin1(c.text)), c.ip) << c.text;
        EXPECT_EQ(IsValidMAC(QString::fromLatin1(c.text)), c.mac) << c.text;
    }
    EXPECT_EQ(HexToInt(QStringLiteral("1F")), 31);
    EXPECT_EQ(HexToInt(QStringLiteral("ff")), 255);
    // 1x2 reads as 1*256 + 0*16 + 2 = 0x102.
    EXPECT_EQ(HexToInt(QStringLiteral("1x2")), 0x102); // other characters count as 0
    EXPECT_EQ(HexToInt(QString()), 0);
}

TEST(TelegramFormat, ResolvesLoopbackAndProgramVersion)
{
    QString address;
    QString host = QStringLiteral("127.0.0.1");
    // The returned value has 127 in its lowest byte, and the address's text form goes into
    // address.
    EXPECT_EQ(ResolveHost(address, host), 0x0100007F);
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
    host = QStringLiteral("localhost");
    EXPECT_EQ(ResolveHost(address, host), 0x0100007F);
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(host.isEmpty());
    host = QStringLiteral(" ");
    EXPECT_EQ(ResolveHost(address, host), 0);
    EXPECT_TRUE(address.isEmpty());

    QString version;
    // Given an empty string, GetFileVersion fills in a version of four dot-separated parts. A path
    // that does not exist fails and stays as given.
    EXPECT_TRUE(GetFileVersion(version));
    EXPECT_EQ(version.split(QLatin1Char('.')).size(), 4);
    QString other = QStringLiteral("/nonexistent/file.exe");
    EXPECT_FALSE(GetFileVersion(other));
    EXPECT_EQ(other, QStringLiteral("/nonexistent/file.exe"));
}

} // namespace
