// User and system settings: every row answers its get, takes a valid set and refuses a bad one.
#include "SimTestSupport.h"

namespace kt350::sim::test {
namespace {

// One settings row: a valid set, its reply, the matching get, and an invalid set.
struct SettingCase {
    DeviceKind kind;
    const char *set;   // a valid set telegram
    const char *reply; // the expected reply to it and to the get that follows
    const char *get;
    const char *bad;   // a set that must change nothing
};

// Replies show the normalized form. SSI;0:5:0 comes back as 00:05:00, SSM;0004:00 gains a seconds
// part, and SSS;1.4.2026 gets a two-digit day and month. SCE;0;800 is answered with 1250, not 800,
// and 1250 is what both the get and the bad set must then return.
const SettingCase kCases[] = {
    {DeviceKind::KT350, "SSB;3", "TSB;3;", "GSB", "SSB;11"},
    {DeviceKind::KT350, "SSE;0", "TSE;0;", "GSE", "SSE;2"},
    {DeviceKind::KT350, "SSG;1", "TSG;1;", "GSG", "SSG;x"},
    {DeviceKind::KT350, "SSI;0:5:0", "TSI;00:05:00;", "GSI", "SSI;00:61:00"},
    {DeviceKind::KT350, "SSK;0", "TSK;0;", "GSK", "SSK;-1"},
    {DeviceKind::KT350, "SSL;1", "TSL;1;", "GSL", "SSL;2"},
    {DeviceKind::KT350, "SSM;0004:00", "TSM;0004:00:00;", "GSM", "SSM;10000:00:00"},
    {DeviceKind::KT350, "SSR;2", "TSR;2;", "GSR", "SSR;3"},
    {DeviceKind::KT350, "SSS;1.4.2026;7:05:00", "TSS;01.04.2026;07:05:00;", "GSS", "SSS;30.02.2026;07:00:00"},
    {DeviceKind::KT350, "SSY;1", "TSY;1;", "GSY", "SSY;"},
    {DeviceKind::KT350, "SSZ;02:30:00", "TSZ;02:30:00;", "GSZ", "SSZ;02:30"},
    {DeviceKind::KT350, "SSA;0;400", "TSA;0;400;", "GSA;0", "SSA;0;4001"},
    {DeviceKind::KT350, "SSA;1;1400", "TSA;1;1400;", "GSA;1", "SSA;1;abc"},
    {DeviceKind::KT350, "SSA;2;39999", "TSA;2;39999;", "GSA;2", "SSA;2;40000"},
    {DeviceKind::KT350, "SSA;3;1", "TSA;3;1;", "GSA;3", "SSA;3;0"},
    {DeviceKind::KT350, "SSC;9600", "TSC;9600;", "GSC", "SSC;9601"},
    {DeviceKind::KT350, "SSH;labor-3", "TSH;labor-3;", "GSH", "SSH;"},
    {DeviceKind::KT350, "SSN;10.0.0.7;255.0.0.0;10.0.0.1", "TSN;10.0.0.7;255.0.0.0;10.0.0.1;", "GSN",
     "SSN;10.0.0.7;255.0.0;10.0.0.1"},
    {DeviceKind::KT350, "SSU;1;192.168.2.20", "TSU;1;192.168.2.20;", "GSU;1", "SSU;1;256.1.1.1"},
    {DeviceKind::KT350, "SSU;0;0", "TSU;0;0;0;1;", "GSU;0", "SSU;0;x"},
    {DeviceKind::KT350, "SCR;1", "TCR;1;", "GCR", "SCR;5"},
    {DeviceKind::KT350, "SCF;100", "TCF;100;", "GCF", "SCF;99"},
    {DeviceKind::KT350, "SCO;1999", "TCO;1999;", "GCO", "SCO;2000"},
    {DeviceKind::KT350, "SCC;10", "TCC;10;", "GCC", "SCC;9"},
    {DeviceKind::KT350, "SCD;01.09.2026;12:00:00;2500", "TCD;01.09.2026;12:00:00;2500;", "GCD", "SCD;01.09.2026"},
    {DeviceKind::KT350, "SCM;0;1;   45", "TCM;0;1;45;", "GCM;0;1", "SCM;0;1;71"},
    {DeviceKind::KT350, "SMD;5", "TMD;5;", "GMD;255", "SMD;256"},
    {DeviceKind::KT350V2, "SSC;19200", "TSC;19200;", "GSC", "SSC;abc"},
    {DeviceKind::KT350V2, "SST;1", "TST;1;", "GST", "SST;2"},
    {DeviceKind::KT350V2, "SSO;1", "TSO;1;", "GSO", "SSO;9"},
    {DeviceKind::KT350V2, "SCL;02.02.2026;08:15:00", "TCL;02.02.2026;08:15:00;", "GCL", "SCL;02.13.2026;08:15:00"},
    {DeviceKind::KT350V2, "SCE;1;1000", "TCE;1;1000;", "GCE;1", "SCE;1;0"},
    {DeviceKind::KT350V2, "SCE;0;800", "TCE;0;1250;", "GCE;0", "SCE;0;1501"},
    {DeviceKind::PreAmpTester, "SST;1", "TST;1;", "GST", "SST;x"},
    {DeviceKind::PreAmpTester, "SSC;1200", "TSC;1200;", "GSC", "SSC;0"},
};

TEST(SimSettings, EveryRowAnswersGetsAndSetsAndRefusesBadValues)
{
    // Each row uses a fresh model.
    for (const SettingCase &c : kCases) {
        SCOPED_TRACE(c.set);
        InstrumentModel m(Options(c.kind), kStart);
        const QString before = Ask(m, QLatin1String(c.get), kStart);
        // Before the set, only the command of the get's reply is checked, since the table holds no
        // starting value.
        EXPECT_EQ(Field(before, 1), QString::fromLatin1(c.reply).left(3));
        EXPECT_EQ(Ask(m, QLatin1String(c.set), kStart), QLatin1String(c.reply));
        // The get after the set must return the same text as the set's reply.
        EXPECT_EQ(Ask(m, QLatin1String(c.get), kStart), QLatin1String(c.reply));
        // The bad set must be answered with the unchanged setting, which is exactly the reply to
        // the valid set.
        EXPECT_EQ(Ask(m, QLatin1String(c.bad), kStart), QLatin1String(c.reply)) << c.bad;
    }
}

TEST(SimSettings, RowsOfTheOtherGenerationAreUnknown)
{
    InstrumentModel first(Options(DeviceKind::KT350), kStart);
    InstrumentModel second(Options(DeviceKind::KT350V2), kStart);
    // Each of these must get a TER reply from the first generation.
    for (const char *cmd : {"GST", "GSO", "GCA", "GCL", "GCE;0", "GIA", "GIN"})
        EXPECT_EQ(Field(Ask(first, QLatin1String(cmd), kStart), 1), QStringLiteral("TER")) << cmd;
    // The second generation answers the first generation's MAC telegrams with TER.
    for (const char *cmd : {"GCN", "SCN;1;2;3"})
        EXPECT_EQ(Field(Ask(second, QLatin1String(cmd), kStart), 1), QStringLiteral("TER")) << cmd;
}

TEST(SimSettings, AdjustmentsComputeTheirOffsetsFromTheMeasurement)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    // Field 5 of TIS is the raw voltage reading.
    const int raw = Field(Ask(m, QStringLiteral("GIS"), kStart), 5).toInt();
    // The operator measured 0.5 V more than the instrument reads.
    const QString tcb = Ask(m, QStringLiteral("SCB;%1").arg(raw + 32), kStart);
    EXPECT_EQ(Field(tcb, 2).toInt(), raw + 32);
    // The reply carries the sent value in field 2 and the offset, the sent value minus the
    // measured one, in field 3.
    EXPECT_EQ(Field(tcb, 3).toInt(), 32);
    // Later readings include the stored offset.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GIS"), kStart), 5).toInt(), raw + 32) << "the offset corrects the reading";

    const int pressure = Field(Ask(m, QStringLiteral("GMH"), kStart), 5).toInt();
    // Sending 15 below the pressure reading stores an offset of -15.
    const QString tca = Ask(m, QStringLiteral("SCA;%1").arg(pressure - 15), kStart);
    EXPECT_EQ(Field(tca, 3).toInt(), -15);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GMH"), kStart), 5).toInt(), pressure - 15);
}

TEST(SimSettings, MacAddressTelegramsByType)
{
    InstrumentModel first(Options(DeviceKind::KT350), kStart);
    // Field 2 of GCN is the MAC address text.
    const QString mac = Field(Ask(first, QStringLiteral("GCN"), kStart), 2);
    EXPECT_TRUE(IsValidMAC(mac)) << mac.toStdString();
    const QString set = Ask(first, QStringLiteral("SCN;10;255;16"), kStart);
    EXPECT_EQ(Field(set, 1), QStringLiteral("TCN"));
    // SCN sets the last three bytes from decimal values, shown in hex: 10, 255 and 16 become
    // 0A:FF:10 after the unchanged first nine characters.
    EXPECT_EQ(Field(set, 2), mac.left(9) + QStringLiteral("0A:FF:10"));
    // 256 does not fit a byte, so the address stays as it was set before.
    EXPECT_EQ(Field(Ask(first, QStringLiteral("SCN;10;256;16"), kStart), 2), mac.left(9) + QStringLiteral("0A:FF:10"));

    InstrumentModel second(Options(DeviceKind::KT350V2), kStart);
    // The second generation reads the MAC with GIA and sets it with SHN.
    EXPECT_EQ(Field(Ask(second, QStringLiteral("GIA"), kStart), 1), QStringLiteral("TIA"));
    EXPECT_EQ(Field(Ask(second, QStringLiteral("SHN;1;2;3"), kStart), 1), QStringLiteral("THN"));
    EXPECT_TRUE(Field(Ask(second, QStringLiteral("GIA"), kStart), 2).endsWith(QStringLiteral("01:02:03")));
}

} // namespace
} // namespace kt350::sim::test
