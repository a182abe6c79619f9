// Stored measurement files and the error memory.
#include "SimTestSupport.h"

namespace kt350::sim::test {
namespace {

// One row of the directory listing as this test reads it: the file name, the record count and the
// stored size in bytes.
struct Entry {
    QString name;
    int records;
    qint64 size;
};

// Walks the listing. GDF;1 answers with the first entry and each GDF;0 with the next, until an
// answer whose field 2 is not positive. Field 2 must count 1, 2, 3 in order, and fieldCount
// receives the field count of the first answer.
std::vector<Entry> Directory(InstrumentModel &m, TDateTime t, int &fieldCount)
{
    std::vector<Entry> out;
    QString r = Ask(m, QStringLiteral("GDF;1"), t);
    fieldCount = FieldCount(r);
    while (Field(r, 2).toInt() > 0) {
        EXPECT_EQ(Field(r, 2).toInt(), int(out.size()) + 1);
        out.push_back({Field(r, 3), Field(r, 4).toInt(), Field(r, 5).toLongLong()});
        r = Ask(m, QStringLiteral("GDF;0"), t);
        // Stopping after 101 entries makes a listing that never ends fail the final check instead
        // of hanging the test.
        if (out.size() > 100)
            break;
    }
    // After the last entry the listing must close with exactly "TDF;0;".
    EXPECT_EQ(r, QStringLiteral("TDF;0;"));
    return out;
}

// Reads a whole file. GDR;1;name returns the first record and each GDR;0;g the next. Every reply
// with a positive field 2 is kept, so the result starts with the header line.
std::vector<QString> ReadFile(InstrumentModel &m, const QString &name, TDateTime t)
{
    std::vector<QString> out;
    QString r = Ask(m, QStringLiteral("GDR;1;") + name, t);
    // The cap of 10000 lines ends the loop if the end marker never comes.
    while (Field(r, 2).toInt() > 0 && out.size() < 10000) {
        out.push_back(r);
        r = Ask(m, QStringLiteral("GDR;0;g"), t);
    }
    EXPECT_EQ(r, QStringLiteral("TDR;0;"));
    return out;
}

struct FileTypeCase {
    DeviceKind kind;
    int tdfFields;   // with the date field the program shows the date column (> 7 with the empty one)
    int tdrFields;   // real fields of a record, command included
    QStringList columns;
};

TEST(SimFiles, DirectoryAndRecordsMatchTheDeviceType)
{
    const FileTypeCase cases[] = {
        {DeviceKind::KT350, 5, 13, {QStringLiteral("Temp"), QStringLiteral("Hum")}},
        {DeviceKind::KT350V2, 7, 17,
         {QStringLiteral("Temp"), QStringLiteral("TempUnit"), QStringLiteral("Hum"), QStringLiteral("Pressure")}},
        {DeviceKind::PreAmpTester, 7, 17, {QStringLiteral("Temp")}},
    };
    for (const FileTypeCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        InstrumentModel m(Options(c.kind), kStart);
        int fields = 0;
        const auto dir = Directory(m, kStart, fields);
        // The model starts with its preloaded files, so at least three entries are expected.
        ASSERT_GE(dir.size(), 3u);
        for (const Entry &e : dir) {
            EXPECT_GT(e.records, 0);
            // Each record must average more than 40 stored bytes.
            EXPECT_GT(e.size, e.records * 40) << "plausible bytes per record";
        }
        // A fresh GDF;1 restarts the listing, so its field count can be checked on its own against
        // the table.
        EXPECT_EQ(FieldCount(Ask(m, QStringLiteral("GDF;1"), kStart)), c.tdfFields);
        const auto records = ReadFile(m, dir.front().name, kStart);
        // A directory entry of 5 records, for example, must yield 6 lines.
        ASSERT_EQ(int(records.size()), dir.front().records + 1) << "header plus the data records";
        const QString header = records.front();
        EXPECT_TRUE(header.contains(QStringLiteral("Date")));
        for (const char *col : {"Time", "State", "NegMin", "NegAvg", "NegMax", "PosMin", "PosAvg", "PosMax"})
            EXPECT_TRUE(header.split(QLatin1Char(';')).contains(QLatin1String(col))) << col;
        for (const QString &col : c.columns)
            EXPECT_TRUE(header.split(QLatin1Char(';')).contains(col)) << col.toStdString();
        qint64 bytes = 0;
        for (const QString &r : records) {
            EXPECT_EQ(FieldCount(r), c.tdrFields) << r.toStdString();
            // Example: "TDR;a;b;" has 8 characters, and 8 - 4 - 1 + 2 = 5, the length of "a;b"
            // plus CR LF.
            bytes += r.size() - 4 - 1 + 2; // without "TDR;" and the last ";", with CR LF
        }
        // The sum over the header and data lines must equal the size in the directory entry.
        EXPECT_EQ(bytes, dir.front().size) << "the size is that of the stored text";
        const QString data = records[1];
        EXPECT_FALSE(data.contains(QStringLiteral("Date")));
        // Field 3 of a data line holds the date that the header's Date column names.
        EXPECT_TRUE(ParseDate(Field(data, 3)).has_value());
        // Fields 5 to 7 of a data line must be ordered as minimum, average and maximum.
        const int negMin = Field(data, 5).toInt(), negAvg = Field(data, 6).toInt(), negMax = Field(data, 7).toInt();
        EXPECT_LE(negMin, negAvg);
        EXPECT_LE(negAvg, negMax);
    }
}

TEST(SimFiles, ReadingErrorsAndDeleting)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    // Reading before any file is open answers -2, and naming a file that does not exist answers
    // -1.
    EXPECT_EQ(Ask(m, QStringLiteral("GDR;0;g"), kStart), QStringLiteral("TDR;-2;")) << "no file open";
    EXPECT_EQ(Ask(m, QStringLiteral("GDR;1;NOFILE.CSV"), kStart), QStringLiteral("TDR;-1;"));
    int fields = 0;
    const auto dir = Directory(m, kStart, fields);
    // The lower-case name is accepted and answered with 1. Repeating the request with the exact
    // name then answers 0, because the file is already gone.
    EXPECT_EQ(Ask(m, QStringLiteral("SDU;") + dir[1].name.toLower(), kStart), QStringLiteral("TDU;1;"));
    EXPECT_EQ(Ask(m, QStringLiteral("SDU;") + dir[1].name, kStart), QStringLiteral("TDU;0;"));
    // The listing is one entry shorter after the delete.
    EXPECT_EQ(Directory(m, kStart, fields).size(), dir.size() - 1);
    // SDA;254 is answered with 0. SDA;255 answers with the number of files that remained, and
    // after it the listing is empty.
    EXPECT_EQ(Ask(m, QStringLiteral("SDA;254"), kStart), QStringLiteral("TDA;0;"));
    EXPECT_EQ(Ask(m, QStringLiteral("SDA;255"), kStart), QStringLiteral("TDA;%1;").arg(dir.size() - 1));
    EXPECT_EQ(Ask(m, QStringLiteral("GDF;1"), kStart), QStringLiteral("TDF;0;"));
}

TEST(SimFiles, TheRecordingFileGrowsWhileItIsRead)
{
    SimOptions o = Options(DeviceKind::KT350);
    // With no preloaded files and no warm-up, the only entry is the file started here.
    o.preloadFiles = false;
    o.warmUpSeconds = 0;
    InstrumentModel m(o, kStart);
    Ask(m, QStringLiteral("SAM;4"), kStart);
    Ask(m, QStringLiteral("SAR;1"), kStart);
    int fields = 0;
    // Twenty-five seconds into recording the file has 2 records, and at 60 s it has 6. The count
    // follows the elapsed time, not the number of questions asked.
    auto dir = Directory(m, kStart + 25 * kSecond, fields);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].records, 2);
    // Deleting the file that is being recorded is answered with 0.
    EXPECT_EQ(Ask(m, QStringLiteral("SDU;") + dir[0].name, kStart), QStringLiteral("TDU;0;")) << "not while recording";
    dir = Directory(m, kStart + 60 * kSecond, fields);
    EXPECT_EQ(dir[0].records, 6);
    // The expected 7 lines are the header plus the 6 data records.
    EXPECT_EQ(ReadFile(m, dir[0].name, kStart + 60 * kSecond).size(), 7u);
}

TEST(SimErrorMemory, EntriesAreReadNewestFirstAndClearingLeavesOneEntry)
{
    InstrumentModel m(Options(DeviceKind::KT350V2), kStart);
    // Field 2 of TIN is the number of stored entries.
    const int n = Field(Ask(m, QStringLiteral("GIN"), kStart), 2).toInt();
    ASSERT_GT(n, 5);
    // Index n is one past the last entry, and it returns 65535 in field 3.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GIE;%1").arg(n), kStart), 3), QStringLiteral("65535")) << "beyond the end";
    // The start value lies far above any date used here, so the first comparison passes.
    TDateTime previous = 1e9;
    // Walking from the highest index down, each entry's date and time must be no later than the
    // one before it, so higher numbers are newer.
    for (int i = n - 1; i >= 0; --i) {
        const QString e = Ask(m, QStringLiteral("GIE;%1").arg(i), kStart);
        ASSERT_EQ(FieldCount(e), 9) << e.toStdString();
        EXPECT_EQ(Field(e, 3).toInt(), i);
        const auto when = *ParseDate(Field(e, 4)) + *ParseTimeOfDay(Field(e, 5));
        EXPECT_LE(when, previous) << "older entries have lower numbers";
        previous = when;
        for (int f : {6, 7, 8, 9})
            EXPECT_TRUE(ParseInteger(Field(e, f)).has_value());
    }
    // OYB;802;264 is answered with 1 and leaves the count at n. OYB;802;263 answers 0 and leaves a
    // single entry, whose field 7 is 2050.
    EXPECT_EQ(Ask(m, QStringLiteral("OYB;802;264"), kStart), QStringLiteral("THD;1;"));
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GIN"), kStart), 2).toInt(), n);
    EXPECT_EQ(Ask(m, QStringLiteral("OYB;802;263"), kStart), QStringLiteral("THD;0;"));
    EXPECT_EQ(Ask(m, QStringLiteral("GIN"), kStart), QStringLiteral("TIN;1;"));
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GIE;0"), kStart), 7), QStringLiteral("2050"));
}

} // namespace
} // namespace kt350::sim::test
