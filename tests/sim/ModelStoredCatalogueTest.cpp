// The files the simulated instrument holds from the start: a large one read lazily and one
// whose climate values turn invalid half-way.
#include "SimTestSupport.h"

namespace kt350::sim::test {
namespace {

TEST(SimFileCatalogue, LargeFileIsCompleteAndItsSizeMatches)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    const auto &files = m.files().files();
    // Takes the first stored file with at least 10000 fixed records; the catalogue must hold one,
    // or the test stops here.
    const auto big = std::find_if(files.begin(), files.end(), [](const StoredFile &f) { return f.fixedRecords >= 10000; });
    ASSERT_NE(big, files.end());
    const QString name = big->name;
    const int count = big->fixedRecords;
    const qint64 size = m.files().fileSize(*big, kStart);
    // Opening the file answers with its header line, which must contain "Date"; each later
    // "GDR;0;g" fetches one data line.
    QString r = Ask(m, QStringLiteral("GDR;1;") + name, kStart);
    ASSERT_TRUE(r.contains(QStringLiteral("Date"))) << "the header comes first and is not counted";
    // A reply's share of the file size is its body without its leading four characters (as in
    // "TDR;") and its last character, plus 2 for CR LF; the sum is compared with fileSize.
    qint64 bytes = r.size() - 4 - 1 + 2;
    int data = 0;
    int last = 0;
    // Field 2 is the record number. The end reply "TDR;0;" gives 0, and so does the empty body of
    // a failed Ask, so the loop cannot run on.
    for (r = Ask(m, QStringLiteral("GDR;0;g"), kStart); Field(r, 2).toInt() > 0; r = Ask(m, QStringLiteral("GDR;0;g"), kStart)) {
        ++data;
        last = Field(r, 2).toInt();
        bytes += r.size() - 4 - 1 + 2;
    }
    EXPECT_EQ(r, QStringLiteral("TDR;0;"));
    // Each record came once as a line, and the last line carries the number fixedRecords.
    EXPECT_EQ(data, count);
    EXPECT_EQ(last, count);
    EXPECT_EQ(bytes, size);
}

TEST(SimFileCatalogue, ClimateValuesTurnInvalidHalfWay)
{
    struct Case {
        DeviceKind kind;
        int climateField;    // KT350V2: the flag; KT350: the temperature itself
        const char *invalid; // its text once the sensor has failed
    };
    for (const Case c : {Case{DeviceKind::KT350V2, 12, "0"}, Case{DeviceKind::KT350, 12, ""}}) {
        SCOPED_TRACE(int(c.kind));
        InstrumentModel m(Options(c.kind), kStart);
        const auto &files = m.files().files();
        const auto faulty = std::find_if(files.begin(), files.end(), [](const StoredFile &f) { return f.climateFaultFrom > 0; });
        ASSERT_NE(faulty, files.end());
        const int from = faulty->climateFaultFrom;
        Ask(m, QStringLiteral("GDR;1;") + faulty->name, kStart);
        int valid = 0, invalid = 0;
        for (QString r = Ask(m, QStringLiteral("GDR;0;g"), kStart); Field(r, 2).toInt() > 0;
             r = Ask(m, QStringLiteral("GDR;0;g"), kStart)) {
            const bool bad = Field(r, c.climateField) == QLatin1String(c.invalid);
            // A record is invalid exactly when its number is at least climateFaultFrom: with from
            // = 40, record 39 must show a value and record 40 the invalid text.
            EXPECT_EQ(bad, Field(r, 2).toInt() >= from) << r.toStdString();
            (bad ? invalid : valid) += 1;
        }
        // Both kinds must occur, so the fault starts inside the file, after its first record.
        EXPECT_GT(valid, 0);
        EXPECT_GT(invalid, 0);
    }
}

} // namespace
} // namespace kt350::sim::test
