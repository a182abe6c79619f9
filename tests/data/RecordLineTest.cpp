// Output lines of stored records: token tables, conversions, validity flags, header records.
#include "core/Format.h"
#include "data/MeasurementDirectory.h"
#include "data/StoredFilesTokens.h"

#include <gtest/gtest.h>

namespace kt350 {
namespace {

// One case of the table: the replies pass in order through a single context, so earlier records
// set the validity flags a later one may inherit, and only the line of the last reply is compared.
struct LineCase {
    const char *what;
    DeviceTypeId deviceType;
    std::vector<QString> replies; // earlier replies carry the flags over; the last one is checked
    std::vector<int> checked;     // empty: every item
    // Any value above zero selects a comma as the decimal separator.
    int decSep;
    // With the spreadsheet open, a KT350V2 pressure gets a second column: the raw value over 100
    // beside the one over 10, so 10132 gives 1013.2;101.32.
    bool sheetOpen;
    QString expected;
};

// The TDR tag is dropped from each line, and the output items leave out the two validity flags
// ClimaOK and PressOK, so item 10 is Temp and item 13 is Pressure.
const QString kV2Header = QStringLiteral(
    "TDR;1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;ClimaOK;Temp;TempUnit;Hum;PressOK;Pressure;");
// Values are in tenths: temperature 235 becomes 23.5, humidity 456 becomes 45.6 and pressure 10132
// becomes 1013.2; unit 0 is shown as °C.
const QString kV2Valid = QStringLiteral("TDR;7;12.12.26;10:00:10;100;200;300;400;500;600;12;1;235;0;456;1;10132;");
const QString kV2NoClimate = QStringLiteral("TDR;8;12.12.26;10:00:20;100;200;300;400;500;600;12;0;0;0;0;1;10132;");
// Both flags are 0, so temperature, unit, humidity and pressure all come out empty.
const QString kV2NothingValid = QStringLiteral("TDR;9;12.12.26;10:00:30;1;2;3;4;5;6;12;0;0;1;0;0;0;");
// Unit 1 is shown as °F, and -5 tenths keeps its sign as -0.5.
const QString kV2Fahrenheit = QStringLiteral("TDR;7;12.12.26;10:00:10;1;2;3;4;5;6;12;1;-5;1;456;1;9876;");
const QString kKtHeader = QStringLiteral("TDR;1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;Hum;");
const QString kKtData = QStringLiteral("TDR;3;12.12.26;10:00:10;10;20;30;40;50;60;4;235;456;");
const QString kKtNoClimate = QStringLiteral("TDR;3;12.12.26;10:00:10;10;20;30;40;50;60;4;;;");

TEST(RecordLine, ConversionsFlagsAndHeaders)
{
    const LineCase cases[] = {
        {"KT350 data, point", DeviceKT350, {kKtData}, {}, 0, false,
         QStringLiteral("3;12.12.26;10:00:10;10;20;30;40;50;60;4;23.5;45.6")},
        {"KT350 data, comma", DeviceKT350, {kKtData}, {}, 1, false,
         QStringLiteral("3;12.12.26;10:00:10;10;20;30;40;50;60;4;23,5;45,6")},
        {"KT350 without climate module: empty columns stay", DeviceKT350, {kKtNoClimate}, {}, 0, false,
         QStringLiteral("3;12.12.26;10:00:10;10;20;30;40;50;60;4;;")},
        {"KT350 header copied unchanged", DeviceKT350, {kKtHeader}, {}, 1, false,
         QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;Hum")},
        {"KT350V2 all valid", DeviceKT350V2, {kV2Valid}, {}, 0, false,
         QStringLiteral("7;12.12.26;10:00:10;100;200;300;400;500;600;12;23.5;°C;45.6;1013.2")},
        {"KT350V2 pressure with comma", DeviceKT350V2, {kV2Valid}, {13}, 1, false, QStringLiteral("1013,2")},
        {"KT350V2 pressure while the spreadsheet is open", DeviceKT350V2, {kV2Valid}, {13}, 0, true,
         QStringLiteral("1013.2;101.32")},
        {"KT350V2 pressure, comma and spreadsheet", DeviceKT350V2, {kV2Valid}, {13}, 1, true, QStringLiteral("1013,2;101,32")},
        {"KT350V2 climate flag 0: columns empty but separated", DeviceKT350V2, {kV2NoClimate}, {}, 0, false,
         QStringLiteral("8;12.12.26;10:00:20;100;200;300;400;500;600;12;;;;1013.2")},
        {"KT350V2 only climate columns checked and invalid: separators kept", DeviceKT350V2, {kV2NothingValid},
         {10, 11, 12, 13}, 0, false, QStringLiteral(";;;")},
        {"KT350V2 Fahrenheit and negative temperature", DeviceKT350V2, {kV2Fahrenheit}, {10, 11}, 0, false,
         QStringLiteral("-0.5;°F")},
        {"KT350V2 header: names unchanged, flags unchanged", DeviceKT350V2, {kV2NoClimate, kV2Header}, {}, 0, true,
         QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;TempUnit;Hum;Pressure")},
        {"KT350V2 selection of a few columns", DeviceKT350V2, {kV2Valid}, {0, 2, 4, 12}, 0, false,
         QStringLiteral("7;10:00:10;200;45.6")},
        {"pre-amplifier tester: the ten common columns", DevicePreampTester,
         {QStringLiteral("TDR;2;12.12.26;10:00:10;1;2;3;4;5;6;3;99;")}, {}, 0, false,
         QStringLiteral("2;12.12.26;10:00:10;1;2;3;4;5;6;3")},
        {"short reply: the missing columns are left out", DeviceKT350V2, {QStringLiteral("TDR;5;12.12.26;")}, {}, 0, false,
         QStringLiteral("5;12.12.26")},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh table and context, so no flag leaks from one case into the next.
        const auto table = BuildTokenTable(c.deviceType);
        RecordContext context;
        context.commaDecimal = c.decSep > 0;
        context.sheetAppOpen = c.sheetOpen;
        const auto checked = [&](int item) {
            return c.checked.empty() || std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end();
        };
        QString line;
        // Holds the flags as they stood before the last reply, which a header record must leave as
        // they were.
        bool flagsBefore[2] = {};
        for (const QString &reply : c.replies) {
            flagsBefore[0] = context.climateValid;
            flagsBefore[1] = context.pressureValid;
            line = BuildRecordLine(reply, table, checked, context);
        }
        EXPECT_EQ(line.toStdString(), c.expected.toStdString());
        if (IsHeaderRecord(c.replies.back())) {
            EXPECT_EQ(context.climateValid, flagsBefore[0]);
            EXPECT_EQ(context.pressureValid, flagsBefore[1]);
        }
    }
}

TEST(RecordLine, FlagsCarryOverToRecordsWithoutTheirOwnFlag)
{
    // The KT350V2 table reads the flag before the values, so a flag is never stale within a
    // record; a record that ends before the flag keeps the previous one.
    const auto table = BuildTokenTable(DeviceKT350V2);
    RecordContext context;
    const auto all = [](int) { return true; };
    // This record clears the climate flag but leaves the pressure flag set.
    BuildRecordLine(kV2NoClimate, table, all, context);
    EXPECT_FALSE(context.climateValid);
    EXPECT_TRUE(context.pressureValid);
    // A record that carries its own flags overwrites the carried ones, so the climate flag turns
    // back on.
    BuildRecordLine(kV2Valid, table, all, context);
    EXPECT_TRUE(context.climateValid);
}

TEST(RecordLine, FieldSelectionItemsPerDeviceType)
{
    // Selects items 0, 10 and 13; the KT350 list has only twelve items, so item 13 yields no
    // caption there.
    const auto some = [](int item) { return item == 0 || item == 10 || item == 13; };
    EXPECT_EQ(OutputColumnCaptions(BuildTokenTable(DeviceKT350V2), FieldSelectionItems(DeviceKT350V2), some),
              (QStringList{QStringLiteral("Lfd.Nr."), QStringLiteral("Temperatur"), QStringLiteral("Luftdruck")}));
    EXPECT_EQ(OutputColumnCaptions(BuildTokenTable(DeviceKT350), FieldSelectionItems(DeviceKT350), some),
              (QStringList{QStringLiteral("Lfd.Nr."), QStringLiteral("Temperatur")}));

    // KT350 lists the common columns plus temperature and humidity, KT350V2 adds the temperature
    // unit and the pressure, and the unknown and pre-amplifier types both get 11 items.
    EXPECT_EQ(FieldSelectionItems(DeviceKT350).size(), 12);
    EXPECT_EQ(FieldSelectionItems(DeviceKT350).last(), QStringLiteral("Feuchte"));
    EXPECT_EQ(FieldSelectionItems(DeviceKT350V2).size(), 14);
    EXPECT_EQ(FieldSelectionItems(DeviceKT350V2).mid(11), (QStringList{QStringLiteral("Temp.einheit"), QStringLiteral("Feuchte"),
                                                           QStringLiteral("Luftdruck")}));
    for (DeviceTypeId type : {DeviceUnknown, DevicePreampTester})
        EXPECT_EQ(FieldSelectionItems(type).size(), 11);
    EXPECT_EQ(FieldSelectionItems(DevicePreampTester).first(), QStringLiteral("Lfd.Nr."));
}

// Below 10240 bytes the size is a right-aligned count in seven places; from there on it is
// kibibytes with one decimal and a k, e.g. 1536000 / 1024 = 1500.0k, while 123456789 / 1024 ≈
// 120563.3 runs past the width.
TEST(DirectoryEntries, SizeColumnAndDateColumn)
{
    const struct {
        qint64 bytes;
        const char *shown;
    } sizes[] = {{0, "      0"}, {10239, "  10239"}, {10240, "   10.0k"}, {1536000, " 1500.0k"}, {123456789, "120563.3k"}};
    for (const auto &s : sizes)
        EXPECT_EQ(FormatFileSize(s.bytes).toStdString(), s.shown) << s.bytes;

    // A reply counts as having a date column only when another field follows the date; a size that
    // is no number leaves the size column empty.
    const struct {
        const char *reply;
        bool date;
        DirectoryEntry entry;
    } replies[] = {
        {"TDF;1;MESS0001.CSV;14;10239;", false, {"MESS0001.CSV", "14", "  10239", ""}},
        {"TDF;1;MESS0001.CSV;14;10240;01.12.26 09:00:00;", false, {"MESS0001.CSV", "14", "   10.0k", ""}},
        {"TDF;1;MESS0001.CSV;14;10240;01.12.26 09:00:00;0;", true,
         {"MESS0001.CSV", "14", "   10.0k", "01.12.26 09:00:00"}},
        {"TDF;1;MESS0001.CSV;14;viel;01.12.26;0;", true, {"MESS0001.CSV", "14", "", "01.12.26"}},
    };
    for (const auto &r : replies) {
        SCOPED_TRACE(r.reply);
        const QString reply = QString::fromUtf8(r.reply);
        EXPECT_EQ(DirectoryHasDateColumn(reply), r.date);
        const DirectoryEntry e = ParseDirectoryEntry(reply, DirectoryHasDateColumn(reply));
        EXPECT_EQ(e.name, r.entry.name);
        EXPECT_EQ(e.count, r.entry.count);
        EXPECT_EQ(e.size, r.entry.size);
        EXPECT_EQ(e.date, r.entry.date);
    }
    // The list width is the sum of fixed column widths, the last one being 122 with a date column
    // and 2 without.
    EXPECT_EQ(DirectoryListWidth(true), 20 + 142 + 74 + 74 + 122);
    EXPECT_EQ(DirectoryListWidth(false), 20 + 142 + 74 + 74 + 2);
}

} // namespace
} // namespace kt350
