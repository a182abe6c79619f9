// Identity and status telegrams of the three device types.
#include "SimTestSupport.h"

#include <QRegularExpression>

#include <cmath>

namespace kt350::sim::test {
namespace {

// The expected identity shape for one device type. Each count includes the command field.
struct TypeCase {
    DeviceKind kind;
    const char *typeText;      // TID field 5
    int tidFields;             // real fields of TID including the command
    int tisFields;
    int tmvFields;
};

// The first generation sends an empty type text and fewer fields in each telegram.
const TypeCase kTypes[] = {
    {DeviceKind::KT350, "", 4, 9, 9},
    {DeviceKind::KT350V2, "KT350V2", 7, 12, 13},
    {DeviceKind::PreAmpTester, "KT3PreAmpTester", 7, 12, 13},
};

TEST(SimIdentity, EachTypeIdentifiesItselfWithItsFields)
{
    for (const TypeCase &c : kTypes) {
        SCOPED_TRACE(c.typeText);
        InstrumentModel m(Options(c.kind), kStart);
        // TID as checked below: field 2 is the serial, field 3 the firmware as a.b.c, field 4 is
        // non-empty and field 5 is the type text. The later types add a boot loader version in
        // field 6 and a positive number in field 7.
        const QString tid = Ask(m, QStringLiteral("GID"), kStart);
        EXPECT_EQ(Field(tid, 1), QStringLiteral("TID"));
        EXPECT_EQ(FieldCount(tid), c.tidFields);
        EXPECT_EQ(Field(tid, 2), m.identity().serial);
        EXPECT_GT(FirmwareNumberOf(Field(tid, 3)), 102) << "service pages need firmware above 1.0.2";
        EXPECT_FALSE(Field(tid, 4).isEmpty());
        EXPECT_EQ(Field(tid, 5), QLatin1String(c.typeText));
        if (c.kind != DeviceKind::KT350) {
            EXPECT_EQ(FirmwareNumberOf(Field(tid, 6)) > 0, true) << "boot loader a.b.c";
            EXPECT_GT(Field(tid, 7).toInt(), 0) << "pre-amplifier number";
        }
        EXPECT_EQ(FieldCount(Ask(m, QStringLiteral("GIS"), kStart)), c.tisFields);
        // Measuring mode is set through handleLine and the reply is dropped, so the GMV below is
        // answered in measuring mode.
        m.handleLine(FrameTelegram(QStringLiteral("SAM;4")), kStart);
        EXPECT_EQ(FieldCount(Ask(m, QStringLiteral("GMV"), kStart)), c.tmvFields);
    }
}

TEST(SimIdentity, OptionsOverrideSerialAndFirmware)
{
    SimOptions o = Options(DeviceKind::KT350);
    o.serial = QStringLiteral("350999");
    o.firmware = QStringLiteral("1.0.2");
    InstrumentModel m(o, kStart);
    const QString tid = Ask(m, QStringLiteral("GID"), kStart);
    EXPECT_EQ(Field(tid, 2), QStringLiteral("350999"));
    EXPECT_EQ(Field(tid, 3), QStringLiteral("1.0.2"));
    // A firmware option that is not in a.b.c form is not used, and the model reports 1.1.4
    // instead.
    o.firmware = QStringLiteral("2.x");
    InstrumentModel fallback(o, kStart);
    EXPECT_EQ(Field(Ask(fallback, QStringLiteral("GID"), kStart), 3), QStringLiteral("1.1.4"));
}

TEST(SimIdentity, StatusCarriesBatteryClimateAndCharge)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    const QString tis = Ask(m, QStringLiteral("GIS"), kStart + 10 * kSecond);
    // Field 2 is a time of the form h:mm:ss with at least two hour digits.
    EXPECT_TRUE(Field(tis, 2).contains(QRegularExpression(QStringLiteral("^\\d{2,}:\\d{2}:\\d{2}$"))));
    const int raw = Field(tis, 5).toInt();
    // Converts the raw reading to volts rounded to tenths. For example, raw 800 gives 800 * 16 /
    // 102.4 = 125, which rounds to 125, and dividing by 10 gives 12.5 V.
    const double volts = std::round(raw * 16 / 102.4) / 10;
    EXPECT_GE(volts, 11.0);
    EXPECT_LE(volts, 13.0);
    EXPECT_EQ(Field(tis, 8), QStringLiteral("1")) << "climate valid after warm-up";
    EXPECT_EQ(Field(tis, 10), QStringLiteral("1")) << "climate module present";
    // Field 12 is a charge percentage between 1 and 100.
    const int charge = Field(tis, 12).toInt();
    EXPECT_GT(charge, 0);
    EXPECT_LE(charge, 100);

    InstrumentModel tester(Options(DeviceKind::PreAmpTester), kStart);
    EXPECT_NE(Field(Ask(tester, QStringLiteral("GIS"), kStart), 10), QStringLiteral("1")) << "the tester has no climate module";
}

// The barometer is part of a KT350V2 whether or not the climate module is fitted: its status
// (TIS 11), pressure (TMH 5), pressure flag and value (TMV 12, 13) and the stored records agree.
TEST(SimIdentity, BarometerIsReportedIndependentlyOfTheClimateModule)
{
    // A device type, whether the climate module is fitted, and whether a barometer is expected.
    struct BaroCase {
        DeviceKind kind;
        bool climate;
        bool barometer;
    };
    const BaroCase cases[] = {
        {DeviceKind::KT350V2, true, true},
        {DeviceKind::KT350V2, false, true},
        {DeviceKind::PreAmpTester, false, false},
    };
    for (const BaroCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " climate " << c.climate);
        SimOptions o = Options(c.kind);
        o.climateModule = c.climate;
        // With no warm-up, the readings below are taken as soon as the model exists.
        o.warmUpSeconds = 0;
        InstrumentModel m(o, kStart);
        const QString tis = Ask(m, QStringLiteral("GIS"), kStart);
        // TIS field 10 follows the climate module and field 11 the barometer, each independently
        // of the other.
        EXPECT_EQ(Field(tis, 10) == QLatin1String("1"), c.climate);
        EXPECT_EQ(Field(tis, 11), c.barometer ? QStringLiteral("1") : QStringLiteral("0"));

        const int pressure = Field(Ask(m, QStringLiteral("GMH"), kStart), 5).toInt();
        const QString tmv = Ask(m, QStringLiteral("GMV"), kStart);
        EXPECT_EQ(Field(tmv, 8), c.climate ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(Field(tmv, 12), c.barometer ? QStringLiteral("1") : QStringLiteral("0"));
        // The pressure in GMV field 13 must equal GMH field 5 at the same time. Without a
        // barometer both are 0.
        EXPECT_EQ(Field(tmv, 13).toInt(), pressure);
        if (c.barometer) {
            EXPECT_GT(pressure, 9900);
            EXPECT_LT(pressure, 10400);
        } else {
            EXPECT_EQ(pressure, 0);
        }

        ASSERT_FALSE(m.files().files().empty());
        // recordFields gives the stored fields without the command, 16 here. That is one fewer
        // than the 17 counted in a TDR telegram of these types.
        const QStringList record = m.files().recordFields(m.files().files().front(), 1);
        ASSERT_EQ(record.size(), 16);
        EXPECT_EQ(record[14], c.barometer ? QStringLiteral("1") : QStringLiteral("0")) << "pressure flag";
        if (c.barometer) {
            EXPECT_GT(record[15].toInt(), 9900);
            EXPECT_LT(record[15].toInt(), 10400);
        }
    }
}

TEST(SimIdentity, ClimateDriftsSlowlyAndFollowsTheTemperatureUnit)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    const QString a = Ask(m, QStringLiteral("GMH"), kStart);
    const QString b = Ask(m, QStringLiteral("GMH"), kStart + 60 * kSecond);
    // One minute later the temperature may move by at most 5, while three hours later the telegram
    // must differ.
    const QString later = Ask(m, QStringLiteral("GMH"), kStart + 3 * 3600 * kSecond);
    for (const QString &r : {a, b, later}) {
        EXPECT_GT(Field(r, 2).toInt(), 150);
        EXPECT_LT(Field(r, 2).toInt(), 300);
        EXPECT_GT(Field(r, 3).toInt(), 250);
        EXPECT_LT(Field(r, 3).toInt(), 700);
        EXPECT_GT(Field(r, 5).toInt(), 9900);
        EXPECT_LT(Field(r, 5).toInt(), 10400);
        // Field 7 is the temperature unit flag: 0 before SST;1 and 1 after it.
        EXPECT_EQ(Field(r, 7), QStringLiteral("0"));
    }
    EXPECT_LE(std::abs(Field(a, 2).toInt() - Field(b, 2).toInt()), 5) << "a minute changes the temperature little";
    EXPECT_NE(a, later) << "but hours do";

    Ask(m, QStringLiteral("SST;1"), kStart);
    const QString f = Ask(m, QStringLiteral("GMH"), kStart);
    EXPECT_EQ(Field(f, 7), QStringLiteral("1"));
    // The telegram is asked at the same kStart as reading a, so its field 2 must equal
    // ToFahrenheitTenths of field 2 of a.
    EXPECT_EQ(Field(f, 2).toInt(), ToFahrenheitTenths(Field(a, 2).toInt()));
}

} // namespace
} // namespace kt350::sim::test
