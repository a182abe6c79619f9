// Service counters, memory cells, manual mode and the firmware upgrade of the model.
#include "SimTestSupport.h"

namespace kt350::sim::test {
namespace {

// One telegram sent to a fresh model, with the whole reply body expected for it.
struct ExchangeCase {
    DeviceKind kind;
    const char *send;
    const char *reply; // expected reply body
};

TEST(SimService, CountersMemoryAndManualModeTelegrams)
{
    // Notes on the rows. A KT350V2 keeps 4711 when sent SHP;0. Spaces padding SHA values are
    // dropped in the reply, and a SHA with a non-numeric value leaves the stored defaults.
    // SHM;1;0;71 is answered with 49 and SMR;1;9 with 8. SHE;9;300 stores 300 - 256 = 44. Address
    // 4096 answers -1 for GHE and zeros for SMA. SMS;1 and SMS;0 answer 160 and 144.
    const ExchangeCase cases[] = {
        {DeviceKind::KT350, "SHS;350777", "THS;350777;"},
        {DeviceKind::KT350, "SHC;0", "THC;0;"},
        {DeviceKind::KT350, "SHP;0", "THP;0;"}, // refused: the first generation keeps its (absent) number
        {DeviceKind::KT350V2, "SHP;4712", "THP;4712;"},
        {DeviceKind::KT350V2, "SHP;0", "THP;4711;"},
        {DeviceKind::KT350, "SHO;2000", "THO;2000;"},
        {DeviceKind::KT350, "SHA;   0;   0;   0;   0;   0;   0", "THA;0;0;0;0;0;0;"},
        {DeviceKind::KT350V2, "SHA;1;2;3;4;5;6;7;8;9;10", "THA;1;2;3;4;5;6;7;8;9;10;"},
        {DeviceKind::KT350V2, "SHA;1;2;3;4;5;x", "THA;3;3;2;1;1;4;2;1;1;1;"},
        {DeviceKind::KT350, "SHM;1;0;40", "THM;1;0;40;"},
        {DeviceKind::KT350, "SHM;1;0;71", "THM;1;0;49;"},
        {DeviceKind::KT350, "SHE;9;39", "THE;9;39;"},
        {DeviceKind::KT350, "SHE;9;300", "THE;9;44;"}, // only the low byte is stored
        {DeviceKind::KT350, "GHE;4096", "THE;-1;"},
        {DeviceKind::KT350, "SHR;65535;255", "THR;65535;255;"},
        {DeviceKind::KT350, "GHR;-1", "THR;-1;"},
        {DeviceKind::KT350, "SMA;0807;4036", "TMA;0807;4036;"},
        {DeviceKind::KT350, "SMA;0807;4096", "TMA;0000;0000;"},
        {DeviceKind::KT350, "SMR;0;3", "TMR;0;3;"},
        {DeviceKind::KT350, "SMR;1;9", "TMR;1;8;"},
        {DeviceKind::KT350, "SMF;0", "TMF;0;0;"},
        {DeviceKind::KT350, "SMS;1", "TMS;160;"},
        {DeviceKind::KT350, "SMS;0", "TMS;144;"},
    };
    // Each row gets its own model, so no row sees a change made by another.
    for (const ExchangeCase &c : cases) {
        SCOPED_TRACE(c.send);
        InstrumentModel m(Options(c.kind), kStart);
        EXPECT_EQ(Ask(m, QLatin1String(c.send), kStart), QLatin1String(c.reply));
    }
}

TEST(SimService, CellsKeepWhatWasWrittenAndOffsetsHaveEightRanges)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    // EEPROM cell 9 must read back with its address and a byte value from 0 to 255.
    const QString eeprom = Ask(m, QStringLiteral("GHE;9"), kStart);
    EXPECT_EQ(Field(eeprom, 2), QStringLiteral("9"));
    const int value = Field(eeprom, 3).toInt();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 255);
    // Writes the next value, wrapping 255 to 0, and reads it back.
    Ask(m, QStringLiteral("SHE;9;%1").arg((value + 1) % 256), kStart);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GHE;9"), kStart), 3).toInt(), (value + 1) % 256);
    // RAM is read with GHR and answers with its own THR telegram.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GHR;9"), kStart), 1), QStringLiteral("THR")) << "RAM is separate";

    // Only the first 16 characters, the echo of the sent values, are compared.
    EXPECT_EQ(Ask(m, QStringLiteral("SHV;1;2000;1900"), kStart).left(16), QStringLiteral("THV;1;2000;1900;"));
    const QString thv = Ask(m, QStringLiteral("GHV;1"), kStart);
    EXPECT_EQ(FieldCount(thv), 12);
    // An offset of 5000 is refused, and field 3 then reports 2048.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SHV;0;5000;0"), kStart), 3), QStringLiteral("2048")) << "out of range";
    // The service GHM and the settings GCM read the same cell, so both show the same field 4.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GHM;0;1"), kStart), 4), Field(Ask(m, QStringLiteral("GCM;0;1"), kStart), 4))
        << "one set of correction cells";
}

TEST(SimService, FixedRangeChangesTheReportedRangeAndClipsTheValue)
{
    SimOptions o = Options(DeviceKind::KT350);
    o.warmUpSeconds = 0;
    InstrumentModel m(o, kStart);
    Ask(m, QStringLiteral("SAM;4"), kStart);
    // Samples every 97 s over one hour in measuring mode with automatic ranges.
    for (int s = 0; s < 3600; s += 97) {
        const TDateTime t = kStart + s * kSecond;
        const QString v = Ask(m, QStringLiteral("GMV"), t);
        // Fields 3 and 6 hold the two counts, and each is followed by its range. In auto mode that
        // range must equal LiveValues::autoRange of the count.
        for (int field : {3, 6}) {
            const int ions = Field(v, field).toInt();
            EXPECT_EQ(Field(v, field).size(), 8) << "eight digits with leading zeros";
            EXPECT_EQ(Field(v, field + 1).toInt(), LiveValues::autoRange(ions));
            EXPECT_GT(ions, 50);
        }
    }
    // SMR fixes range 7 for the first count and range 0 for the second, as fields 4 and 7 show
    // below.
    Ask(m, QStringLiteral("SMR;0;7"), kStart);
    Ask(m, QStringLiteral("SMR;1;0"), kStart);
    bool clipped = false;
    // Sampling every 13 s over two hours gives enough samples to meet a burst that reaches the
    // 1000 ceiling.
    for (int s = 0; s < 7200; s += 13) {
        const QString v = Ask(m, QStringLiteral("GMV"), kStart + s * kSecond);
        EXPECT_EQ(Field(v, 4), QStringLiteral("7"));
        EXPECT_EQ(Field(v, 7), QStringLiteral("0"));
        EXPECT_LE(Field(v, 3).toInt(), 1000);
        clipped = clipped || Field(v, 3).toInt() == 1000;
    }
    EXPECT_TRUE(clipped) << "bursts of ions saturate the 1k range";
    Ask(m, QStringLiteral("SAM;2"), kStart);
    const QString idle = Ask(m, QStringLiteral("GMV"), kStart);
    EXPECT_EQ(Field(idle, 3).toInt(), 0) << "nothing is measured in stand-by";
}

TEST(SimUpgrade, StartsOnlyWhenMarkerAndEnableAllowAndReportsTheNewVersion)
{
    SimOptions o = Options(DeviceKind::KT350V2);
    // The port option is passed through unchanged into the upgrade request.
    o.tftpPort = 16969;
    InstrumentModel m(o, kStart);
    // After the server is set, SMU;1 is accepted with 0 and leaves one request to collect.
    Ask(m, QStringLiteral("SSU;1;127.0.0.1"), kStart);
    EXPECT_EQ(Ask(m, QStringLiteral("SMU;1"), kStart), QStringLiteral("TMU;0;"));
    const auto request = m.takeUpgradeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(request->port, 16969);
    EXPECT_EQ(request->fileName, QStringLiteral("KT350V2.bin"));
    // takeUpgradeRequest hands the request out once, and a second call returns nothing.
    EXPECT_FALSE(m.takeUpgradeRequest().has_value());
    EXPECT_EQ(Ask(m, QStringLiteral("SMU;1"), kStart), QStringLiteral("TMU;4;")) << "already running";

    // The image text contains VERSION=2.2.0, which becomes the reported firmware.
    m.finishUpgrade(true, QByteArray("header VERSION=2.2.0 body"), QString(), kStart + kSecond);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GID"), kStart + kSecond), 3), QStringLiteral("2.2.0"));
    // The next tick yields exactly one announcement line for the finished upgrade.
    const auto lines = m.tick(kStart + kSecond);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].startsWith("TIM;Firmwareupgrade beendet"));
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GIS"), kStart + kSecond), 3), QStringLiteral("1")) << "restarts in warm-up";
    // After a successful upgrade, GSU;0 shows the marker set. SMU;1 then refuses with 1 until
    // SSU;0;0 clears the marker.
    EXPECT_EQ(Ask(m, QStringLiteral("GSU;0"), kStart), QStringLiteral("TSU;0;1;0;1;")) << "marker set after the upgrade";
    EXPECT_EQ(Ask(m, QStringLiteral("SMU;1"), kStart), QStringLiteral("TMU;1;")) << "marker blocks the next one";
    Ask(m, QStringLiteral("SSU;0;0"), kStart);
    EXPECT_EQ(Ask(m, QStringLiteral("SMU;1"), kStart), QStringLiteral("TMU;0;"));
    // A failed finish keeps the firmware at 2.2.0 and sets GSU field 4 to 1.
    m.finishUpgrade(false, QByteArray(), QStringLiteral("Zeitüberschreitung"), kStart);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GSU;0"), kStart), 4), QStringLiteral("1")) << "status of the last upgrade";
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GID"), kStart), 3), QStringLiteral("2.2.0"));

    // Without the upgrade jumper, SMU;1 answers 2 and no request is queued.
    o.upgradeJumper = false;
    InstrumentModel locked(o, kStart);
    EXPECT_EQ(Ask(locked, QStringLiteral("SMU;1"), kStart), QStringLiteral("TMU;2;"));
    EXPECT_FALSE(locked.takeUpgradeRequest().has_value());
}

TEST(SimUpgrade, ImageWithoutVersionRaisesTheLastDigit)
{
    // With no VERSION= text, the last digit of the current version is raised and carries like a
    // decimal number: 2.1.7 becomes 2.1.8, and 1.9.9 becomes 2.0.0.
    EXPECT_EQ(VersionOfImage(QByteArray(1000, 'x'), QStringLiteral("2.1.7")), QStringLiteral("2.1.8"));
    EXPECT_EQ(VersionOfImage(QByteArray(1000, 'x'), QStringLiteral("1.9.9")), QStringLiteral("2.0.0"));
}

} // namespace
} // namespace kt350::sim::test
