// Fault switches and output timing of the instrument's connector.
#include "SimTestSupport.h"

#include "sim/SimArguments.h"
#include "sim/SimInstrument.h"

namespace kt350::sim::test {
namespace {

// Sends `count` GID telegrams and returns every line the instrument let out.
std::vector<QByteArray> SendGids(const SimOptions &o, int count)
{
    // A single instrument takes every telegram at kStart, and its output is collected after each
    // one. The output is split at '\n' and trimmed to drop the '\r', and blank pieces are skipped.
    // The same options and seed therefore give the same list.
    SimInstrument sim(o, kStart);
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        sim.receive(FrameTelegram(QStringLiteral("GID")), kStart);
        all += sim.takeOutput(kStart);
    }
    std::vector<QByteArray> lines;
    for (const QByteArray &l : all.split('\n'))
        if (!l.isEmpty())
            lines.push_back(l.trimmed());
    return lines;
}

// Each line is classified by CheckReceivedLine, and the lines of the given kind are counted.
int CountKind(const std::vector<QByteArray> &lines, LineKind kind)
{
    int n = 0;
    for (const QByteArray &l : lines)
        n += CheckReceivedLine(QString::fromLatin1(l)).kind == kind ? 1 : 0;
    return n;
}

// Even with a device message due every second, a silent instrument has no output after 5 s and no
// next output time scheduled.
TEST(SimFaults, SilentAnswersNothing)
{
    SimOptions o = Options(DeviceKind::KT350);
    o.silent = true;
    o.messageEverySeconds = 1;
    SimInstrument sim(o, kStart);
    sim.receive(FrameTelegram(QStringLiteral("GID")), kStart);
    sim.tick(kStart + 5 * kSecond);
    EXPECT_TRUE(sim.takeOutput(kStart + 5 * kSecond).isEmpty());
    EXPECT_FALSE(sim.nextOutputTime().has_value());
}

// With 0.3 of 400 replies corrupted, about 120 are expected, so the checks allow 80 to 160. Every
// line is either a checksum error or a reply, so none is lost.
TEST(SimFaults, CorruptAndDropFractionsAreRepeatableWithTheSeed)
{
    SimOptions o = Options(DeviceKind::KT350);
    o.corruptFraction = 0.3;
    o.seed = 42;
    const auto a = SendGids(o, 400);
    const auto b = SendGids(o, 400);
    EXPECT_EQ(a, b) << "same seed, same faults";
    ASSERT_EQ(a.size(), 400u);
    const int bad = CountKind(a, LineKind::ChecksumError);
    EXPECT_EQ(bad + CountKind(a, LineKind::Reply), 400);
    EXPECT_GT(bad, 80);
    EXPECT_LT(bad, 160);
    // Only the seed changes here; the faults must then land on other lines.
    o.seed = 43;
    EXPECT_NE(SendGids(o, 400), a) << "another seed, other faults";

    o.corruptFraction = 0;
    // Dropping half of 400 leaves about 200 lines, checked between 150 and 250. Every line that
    // survives is a valid reply.
    o.dropFraction = 0.5;
    const auto dropped = SendGids(o, 400);
    EXPECT_GT(dropped.size(), 150u);
    EXPECT_LT(dropped.size(), 250u);
    EXPECT_EQ(CountKind(dropped, LineKind::Reply), int(dropped.size()));
}

// With a message every 2 s, there is nothing at 1.9 s, and by 4.1 s there are two TIM messages,
// due at 2 s and 4 s, each classed as a device message.
TEST(SimFaults, PeriodicDeviceMessages)
{
    SimOptions o = Options(DeviceKind::KT350V2);
    o.messageEverySeconds = 2;
    SimInstrument sim(o, kStart);
    sim.tick(kStart + 1.9 * kSecond);
    EXPECT_TRUE(sim.takeOutput(kStart + 1.9 * kSecond).isEmpty());
    sim.tick(kStart + 4.1 * kSecond);
    const QByteArray out = sim.takeOutput(kStart + 4.1 * kSecond);
    EXPECT_EQ(out.count("TIM;"), 2);
    for (const QByteArray &l : out.split('\n')) {
        if (!l.isEmpty()) {
            EXPECT_EQ(CheckReceivedLine(QString::fromLatin1(l.trimmed())).kind, LineKind::DeviceMessage);
        }
    }
}

// One byte takes 11000 / 9600 ≈ 1.146 ms. The first byte is therefore due at about 101.146 ms, and
// 10 bytes have gone out by about 111.46 ms.
TEST(SimFaults, DelayAndLineRatePacing)
{
    SimOptions o = Options(DeviceKind::KT350);
    o.replyDelayMs = 100;
    o.paceBaudRate = 9600; // 11 bits per byte: 872.7 bytes per second
    SimInstrument sim(o, kStart);
    sim.receive(FrameTelegram(QStringLiteral("GID")) + FrameTelegram(QStringLiteral("GID")), kStart);
    // The length of this framed reply stands for the length of each GID reply in the timing below.
    const int lineLength = FrameTelegram(QStringLiteral("TID;350123;1.1.4;4.8.7;")).size();
    EXPECT_TRUE(sim.takeOutput(kStart + 99 * kMillisecond).isEmpty());
    ASSERT_TRUE(sim.nextOutputTime().has_value());
    EXPECT_NEAR(*sim.nextOutputTime(), kStart + (100 + 11000.0 / 9600) * kMillisecond, 0.01 * kMillisecond);
    // After 10 byte times, 10 bytes.
    EXPECT_EQ(sim.takeOutput(kStart + (100 + 10 * 11000.0 / 9600 + 0.01) * kMillisecond).size(), 10);
    // The second line follows the first without a gap and without a second delay.
    const double end = 100 + 2 * lineLength * 11000.0 / 9600;
    // At 0.5 ms before the end, everything but the last byte has gone out, since one byte time
    // (≈1.146 ms) is longer than 0.5 ms. The 10 bytes already taken are subtracted.
    EXPECT_EQ(sim.takeOutput(kStart + (end - 0.5) * kMillisecond).size(), 2 * lineLength - 10 - 1);
    EXPECT_EQ(sim.takeOutput(kStart + (end + 0.01) * kMillisecond).size(), 1);
    EXPECT_FALSE(sim.nextOutputTime().has_value());
}

// Fed one byte at a time, with an extra '\n' between the telegrams, the input still gives two
// replies, each ending in "\r\n".
TEST(SimFaults, BytesAreAssembledIntoLinesWhateverTheChunks)
{
    SimInstrument sim(Options(DeviceKind::KT350), kStart);
    const QByteArray t = FrameTelegram(QStringLiteral("GID")) + "\n" + FrameTelegram(QStringLiteral("GIS"));
    for (char c : t)
        sim.receive(QByteArray(1, c), kStart);
    const QByteArray out = sim.takeOutput(kStart);
    EXPECT_EQ(out.count("\r\n"), 2);
    EXPECT_TRUE(out.startsWith("TID;"));
}

TEST(SimArgumentsTest, SwitchesFillTheOptions)
{
    SimCommandLine c;
    QString error;
    ASSERT_TRUE(ParseSimArguments({QStringLiteral("--type"), QStringLiteral("preamp"), QStringLiteral("--corrupt=0.25"),
                                   QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--link"),
                                   QStringLiteral("/tmp/x"), QStringLiteral("--silent"), QStringLiteral("--baud"),
                                   QStringLiteral("9600"), QStringLiteral("--firmware"), QStringLiteral("1.2.3")},
                                  c, error))
        << error.toStdString();
    EXPECT_EQ(c.options.kind, DeviceKind::PreAmpTester);
    EXPECT_DOUBLE_EQ(c.options.corruptFraction, 0.25);
    EXPECT_EQ(c.options.seed, 7u);
    EXPECT_EQ(c.linkPath, QStringLiteral("/tmp/x"));
    EXPECT_TRUE(c.options.silent);
    EXPECT_EQ(c.options.paceBaudRate, 9600);
    EXPECT_EQ(c.options.firmware, QStringLiteral("1.2.3"));
    // Each of these is refused: an unknown type, a drop fraction above 1, a delay without a value,
    // an unknown switch, and a firmware version with only two parts.
    for (const QStringList &bad : {QStringList{QStringLiteral("--type"), QStringLiteral("kt999")},
                                   QStringList{QStringLiteral("--drop"), QStringLiteral("1.5")},
                                   QStringList{QStringLiteral("--delay")}, QStringList{QStringLiteral("--bogus")},
                                   QStringList{QStringLiteral("--firmware"), QStringLiteral("1.2")}}) {
        SimCommandLine d;
        EXPECT_FALSE(ParseSimArguments(bad, d, error)) << bad.join(QLatin1Char(' ')).toStdString();
    }
    for (const char *sw : {"--type", "--link", "--serial", "--firmware", "--silent", "--drop", "--corrupt",
                           "--message-every", "--delay", "--baud", "--seed", "--help"})
        EXPECT_TRUE(SimUsageText().contains(QLatin1String(sw))) << sw;
}

// The switch line the operator program reads from its environment for the port SIM.
TEST(SimArgumentsTest, SwitchTextForTheInProcessPort)
{
    SimOptions o;
    QString error;
    // Leading blanks, tab separators, the "=" form and a quoted value with a blank are all
    // accepted.
    const QString line = QStringLiteral("  --type kt350 --drop 0.1\t--tftp-port=6969 --tftp-fail --serial \"35 001\" --no-climate ");
    ASSERT_TRUE(ParseSimSwitchText(line, o, error)) << error.toStdString();
    EXPECT_EQ(o.kind, DeviceKind::KT350);
    EXPECT_DOUBLE_EQ(o.dropFraction, 0.1);
    EXPECT_EQ(o.tftpPort, 6969);
    EXPECT_TRUE(o.failFetch);
    EXPECT_EQ(o.serial, QStringLiteral("35 001")) << "quotes keep a value with a blank together";
    EXPECT_FALSE(o.climateModule);

    // A blank line is accepted and leaves the options at their defaults.
    SimOptions untouched;
    ASSERT_TRUE(ParseSimSwitchText(QStringLiteral("   "), untouched, error)) << "blank: the defaults";
    EXPECT_EQ(untouched.kind, SimOptions{}.kind);
    EXPECT_EQ(untouched.tftpPort, SimOptions{}.tftpPort);
    EXPECT_FALSE(untouched.failFetch);

    // Every bad line starts with "--seed 5". A seed still at 99 afterwards shows that a refused
    // line applies none of its switches. --link, --help and -h are refused in this text, even
    // though the command-line parser lists them.
    for (const char *bad : {"--drop 2", "--type kt999", "--tftp-port", "kt350", "--type kt350 --bogus",
                            "--link /tmp/kt350", "--help", "-h"}) {
        SCOPED_TRACE(bad);
        SimOptions d;
        d.seed = 99;
        error.clear();
        EXPECT_FALSE(ParseSimSwitchText(QStringLiteral("--seed 5 ") + QLatin1String(bad), d, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(d.seed, 99u) << "a refused line changes nothing";
        EXPECT_EQ(d.kind, SimOptions{}.kind);
    }
}

} // namespace
} // namespace kt350::sim::test
