// The text export window's logic: progress, batches for the view, saving in Windows-1252 with CR LF.
#include "StoredFilesFixture.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>

namespace kt350::test {
namespace {

// Each case gives expected records, inserted lines and the wanted percentage. Zero or negative
// expected gives 100, 2 of 3 gives 67, 1 of 200 gives 1, and more lines than expected stays at
// 100.
TEST(TextExport, ProgressIsDefinedForEveryCount)
{
    const struct {
        int expected;
        int inserted;
        int progress;
    } cases[] = {{0, 0, 100}, {0, 5, 100}, {-1, 1, 100}, {200, 0, 0}, {200, 1, 1}, {200, 100, 50}, {3, 2, 67},
                 {3, 5, 100}};
    for (const auto &c : cases) {
        // Each case starts from a new world, so no count carries over.
        StoredFilesWorld w;
        w.text.ExpStart(c.expected, QStringLiteral("X.CSV"));
        for (int i = 0; i < c.inserted; ++i)
            w.text.InsertSatz(QStringLiteral("l"));
        EXPECT_EQ(w.text.progress(), c.progress) << c.expected << " " << c.inserted;
        // Only Tick passes the progress to the view, and the bar is shown even when nothing was
        // expected.
        w.text.Tick();
        EXPECT_EQ(w.textView.progress, c.progress);
        EXPECT_TRUE(w.textView.progressVisible);
    }
}

TEST(TextExport, LinesReachTheViewInBatchesAtTheTick)
{
    StoredFilesWorld w;
    w.text.ExpStart(1000, QStringLiteral("X.CSV"));
    for (int i = 0; i < 1000; ++i)
        w.text.InsertSatz(QString::number(i));
    EXPECT_EQ(w.textView.batches, 0);
    // The first Tick hands all 1000 lines to the view as one batch. The second finds nothing new
    // and adds no batch.
    w.text.Tick();
    w.text.Tick();
    EXPECT_EQ(w.textView.batches, 1);
    EXPECT_EQ(w.textView.shown.size(), 1000);
    w.text.InsertSatz(QStringLiteral("more"));
    w.text.Tick();
    EXPECT_EQ(w.textView.batches, 2);
    EXPECT_EQ(w.textView.shown.last(), QStringLiteral("more"));
    // Clear empties both the lines held by the logic and the view.
    w.text.Clear();
    EXPECT_TRUE(w.textView.shown.isEmpty());
    EXPECT_TRUE(w.text.lines().isEmpty());
}

TEST(TextExport, SavesEveryLineInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    StoredFilesWorld w;
    w.text.BeginExport(100000, QStringLiteral("MESS0001.CSV"), {});
    // The true flag marks the column heading record that comes before the data records.
    w.text.TakeRecord(QStringLiteral("1;Date;Temp;TempUnit"), true);
    // Far more than the 256000 characters a plain memo would take.
    for (int i = 1; i <= 100000; ++i)
        w.text.TakeRecord(QStringLiteral("%1;12.12.26;23.5;°C").arg(i), false);
    w.textView.saveName = dir.filePath(QStringLiteral("out.csv"));
    EXPECT_TRUE(w.text.Save());
    EXPECT_EQ(w.textView.status, QStringLiteral("Daten gespeichert."));
    QFile f(w.textView.saveName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_GT(bytes.size(), 256000 * 5);
    const QList<QByteArray> lines = bytes.split('\n');
    // There are 100003 lines: two heading lines, the column heading and 100000 records.
    ASSERT_EQ(lines.size(), 100003 + 1); // the last CR LF leaves an empty rest
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], QByteArray("KT350-Messdatenprogramm KT350.EXE Vers. 1.2.3.4\r"));
    EXPECT_EQ(lines[1], QByteArray("KT350 Serien-Nr.: 4711\r"));
    EXPECT_EQ(lines[3], QByteArray("1;12.12.26;23.5;\xB0" "C\r")) << "degree sign in Windows-1252";
    EXPECT_EQ(lines[100002], QByteArray("100000;12.12.26;23.5;\xB0" "C\r"));
    EXPECT_EQ(FromCp1252(lines[100002]), QStringLiteral("100000;12.12.26;23.5;°C\r"));
}

TEST(TextExport, SaveCancelledOrFailing)
{
    StoredFilesWorld w;
    w.text.InsertSatz(QStringLiteral("x"));
    // An empty save name is treated as a cancelled dialog. The unwritable path that follows is the
    // failing case.
    w.textView.saveName.clear();
    EXPECT_FALSE(w.text.Save());
    EXPECT_EQ(w.textView.status, QStringLiteral("Funktion \"Messwerte in Datei schreiben\" abgebrochen."));
    EXPECT_TRUE(w.textView.statusError);
    w.textView.saveName = QStringLiteral("/nonexistent-folder-of-kt350/x.csv");
    EXPECT_FALSE(w.text.Save());
    EXPECT_EQ(w.textView.status, QStringLiteral("Daten konnten nicht gespeichert werden!"));
    EXPECT_TRUE(w.textView.statusError);
}

} // namespace
} // namespace kt350::test
