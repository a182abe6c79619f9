// The interval run's data and log files: names, headings, line shapes, write failures.
#include "data/MeasuredValueReply.h"
#include "interval/IntervalFiles.h"
#include "IntervalWorld.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// Each row decodes its reply and builds the data line for 10:03:10.40, whose milliseconds do not
// appear in the line. Scaled values take the row's separator: "235" becomes "23.5" or "23,5", "-5"
// becomes "-0.5", "10132" becomes "1013.2". A reply that lacks fields, a device type without a
// data line, or a reply of another kind yields no line at all.
TEST(IntervalFiles, DataLineShapes)
{
    // A null `line` means IntervalDataLine must return no value. The V2 rows show that a
    // temperature or humidity that is flagged not valid, or is not a number, becomes a single
    // space, while such a pressure leaves its field empty.
    struct Row {
        const char *name;
        DeviceTypeId deviceType;
        bool climateModule;
        char separator;
        const char *reply;
        const char *line; // nullptr: no line
    } rows[] = {
        {"KT350 with climate module", DeviceKT350, true, '.', "TMV;4;00001234;3;0;00000567;4;235;456;",
         "07.12.26;10:03:10;00001234;00000567;23.5;45.6"},
        {"KT350 with climate module, comma", DeviceKT350, true, ',', "TMV;4;00001234;3;0;00000567;4;235;456;",
         "07.12.26;10:03:10;00001234;00000567;23,5;45,6"},
        {"KT350 lone digits", DeviceKT350, true, '.', "TMV;4;1;3;0;2;4;-5;7;", "07.12.26;10:03:10;1;2;-0.5;0.7"},
        {"KT350 without climate module", DeviceKT350, false, '.', "TMV;4;00001234;3;0;00000567;4;235;456;",
         "07.12.26;10:03:10;00001234;00000567;;"},
        {"KT350 climate fields missing", DeviceKT350, true, '.', "TMV;4;00001234;3;0;00000567;4;235;", nullptr},
        {"KT350V2 climate and pressure valid", DeviceKT350V2, true, ',', "TMV;4;00001234;3;0;00000567;4;1;235;456;0;1;10132;",
         "07.12.26;10:03:10;00001234;00000567;23,5;45,6;1013,2"},
        {"KT350V2 with the point", DeviceKT350V2, false, '.', "TMV;4;00001234;3;0;00000567;4;1;-52;456;0;1;9876;",
         "07.12.26;10:03:10;00001234;00000567;-5.2;45.6;987.6"},
        {"KT350V2 neither valid", DeviceKT350V2, true, '.', "TMV;4;00001234;3;0;00000567;4;0;235;456;0;0;10132;",
         "07.12.26;10:03:10;00001234;00000567; ; ;"},
        {"KT350V2 temperature not a number", DeviceKT350V2, true, '.', "TMV;4;00001234;3;0;00000567;4;1;x;456;0;0;;",
         "07.12.26;10:03:10;00001234;00000567; ;45.6;"},
        {"pre-amplifier tester", DevicePreampTester, false, '.', "TMV;4;00001234;3;0;00000567;4;", nullptr},
        {"device type unknown", DeviceUnknown, false, '.', "TMV;4;00001234;3;0;00000567;4;", nullptr},
        {"positive ions missing", DeviceKT350V2, false, '.', "TMV;4;00001234;3;0;", nullptr},
        {"not a measured-value reply", DeviceKT350V2, false, '.', "TAM;4;00001234;3;0;00000567;4;", nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const DataLineContext context{r.deviceType, r.climateModule, QLatin1Char(r.separator)};
        const auto line =
            IntervalDataLine(DecodeMeasuredValueReply(QString::fromLatin1(r.reply)), context, At(10, 3, 10, 40));
        // The streamed text dereferences `line`, but it is evaluated only when the expectation
        // fails, that is, only when a line was made. The value_or below turns a missing line into
        // readable failure output.
        if (!r.line)
            EXPECT_FALSE(line.has_value()) << line->toStdString();
        else
            EXPECT_EQ(line.value_or(QStringLiteral("(none)")), QString::fromLatin1(r.line));
    }
}

// A name without an extension gets ".CSV" for the data file and ".txt" for the log. A name that
// has one, like "Lauf.dat", is used as it stands for both. A trailing slash is not doubled, and an
// empty folder gives "./".
TEST(IntervalFiles, Names)
{
    struct Row {
        const char *measures, *debug, *name, *data, *log;
    } rows[] = {
        {"/m", "/d", "MyData", "/m/MyData.CSV", "/d/MyData.txt"},
        {"/m/", "/d", "Lauf.dat", "/m/Lauf.dat", "/d/Lauf.dat"},
        {"", "", "MyData", "./MyData.CSV", "./MyData.txt"},
    };
    for (const Row &r : rows) {
        TPara p;
        p.PMPath = QString::fromLatin1(r.measures);
        p.PDebugPath = QString::fromLatin1(r.debug);
        p.PiFilename = QString::fromLatin1(r.name);
        EXPECT_EQ(IntervalDataFileName(p), QString::fromLatin1(r.data));
        EXPECT_EQ(IntervalLogFileName(p), QString::fromLatin1(r.log));
    }
}

// Code page 1252 and CR LF on disk; the heading only for a new file; a second run appends its
// start line to both files.
TEST(IntervalFiles, StartLinesHeadingAndBytesOnDisk)
{
    IntervalWorld w;
    w.state.DeviceType = DeviceKT350;
    ASSERT_TRUE(w.run->Start().started);
    QFile f(w.state.ProgPara.PiMessdat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A new file gets the start line and the two heading lines with CR LF ends. The ³ and ° are
    // written as the single code page 1252 bytes 0xB3 and 0xB0.
    EXPECT_EQ(f.readAll(), QByteArray("Start Intervallmessung KT350, Seriennr. 2041\r\n"
                                      "Datum;Zeit;Negative Ionen;Positive Ionen;Temperatur;Feuchte\r\n"
                                      "  ; ;Ionen/cm\xB3;Ionen/cm\xB3;\xB0" "C;%relF\r\n"));
    f.close();
    // The first run is ended before the second starts, so the second Start finds the data file
    // already there.
    w.run->End(IntervalScheduler::OperatorEndText());

    w.clock.set(At(11, 0));
    w.state.TempFahrenheit = true; // no new heading even though it would differ
    ASSERT_TRUE(w.run->Start().started);
    const QStringList data = w.data();
    // The file holds the three lines of the first run plus the second start line. There is no new
    // heading, and without ticks there are no data lines.
    ASSERT_EQ(data.size(), 4);
    EXPECT_EQ(data[3], QStringLiteral("Start Intervallmessung KT350, Seriennr. 2041"));
    const auto log = w.log();
    // The log holds the first start, the end and the second start, and the last is stamped with
    // the manual clock's 11:00.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].text, QStringLiteral("Start Intervallmessung KT350, Seriennr. 2041"));
    EXPECT_EQ(log[2].time, At(11, 0));
}

TEST(IntervalFiles, HeadingByDeviceType)
{
    // For KT350V2 a pressure column in mbar is added, and the second argument, true here, gives °F
    // in the unit line. A pre-amplifier tester gets one empty heading line.
    EXPECT_EQ(IntervalDataHeading(DeviceKT350V2, true),
              (QStringList{QStringLiteral("Datum;Zeit;Negative Ionen;Positive Ionen;Temperatur;Feuchte;Luftdruck"),
                           QStringLiteral("  ; ;Ionen/cm³;Ionen/cm³;°F;%relF;mbar")}));
    EXPECT_EQ(IntervalDataHeading(DevicePreampTester, false), QStringList{QString()});
}

// A data file that cannot be written any more is reported once, and once more when writing
// works again; the run goes on meanwhile.
TEST(IntervalFiles, FailingFileReportedOnceAndWhenItWorksAgain)
{
    IntervalWorld w;
    // Without zero adjustment, measuring and so data lines begin sooner. More than the three start
    // and heading lines must exist by 10:01.
    w.state.ProgPara.PiZeroAdjust = false;
    const QString folder = w.dir.filePath(QStringLiteral("daten"));
    const QString away = w.dir.filePath(QStringLiteral("weg"));
    ASSERT_TRUE(QDir().mkpath(folder));
    w.state.ProgPara.PMPath = folder;
    ASSERT_TRUE(w.run->Start().started);
    w.runUntil(At(10, 1));
    const qsizetype linesBefore = w.data().size();
    ASSERT_GT(linesBefore, 3);

    ASSERT_TRUE(QDir().rename(folder, away)); // the folder is gone (a pulled USB stick)
    // With data lines due every 5 s, about a dozen fail between 10:01 and 10:02. Yet the failure
    // is reported once and raised as an alarm, and PiOnOff shows the run still on.
    w.runUntil(At(10, 2));
    const QString failed = IntervalFileWriter::WriteFailedText(w.state.ProgPara.PiMessdat);
    EXPECT_EQ(w.messageCount(failed), 1);
    EXPECT_TRUE(w.alarmed(failed));
    EXPECT_TRUE(w.run->files().dataFailing());
    EXPECT_TRUE(w.state.ProgPara.PiOnOff);

    ASSERT_TRUE(QDir().rename(away, folder));
    w.runUntil(At(10, 3));
    // After the folder returns, the failure text is still counted once and the recovery text once.
    // More than five new lines, ending with one from 10:02:5x, show that writing resumed within
    // the minute.
    EXPECT_EQ(w.messageCount(failed), 1);
    EXPECT_EQ(w.messageCount(IntervalFileWriter::WriteWorksAgainText(w.state.ProgPara.PiMessdat)), 1);
    EXPECT_FALSE(w.run->files().dataFailing());
    const QStringList data = w.data();
    ASSERT_GT(data.size(), linesBefore + 5);
    EXPECT_TRUE(data.last().startsWith(QLatin1String("07.12.26;10:02:5"))) << data.last().toStdString();
}

TEST(IntervalFiles, FailingLogReportedOnce)
{
    IntervalWorld w;
    // The log folder disappears right after the start, so every later log write fails.
    const QString folder = w.dir.filePath(QStringLiteral("log"));
    ASSERT_TRUE(QDir().mkpath(folder));
    w.state.ProgPara.PDebugPath = folder;
    ASSERT_TRUE(w.run->Start().started);
    ASSERT_TRUE(QDir().rename(folder, w.dir.filePath(QStringLiteral("weg"))));
    w.runUntil(At(10, 14)); // three phase changes, none of them written
    // By 10:14 PiSollStatus is stand-by, so the schedule went on without its log, and the failure
    // is still reported only once.
    EXPECT_EQ(w.state.ProgPara.PiSollStatus, StateStandBy);
    EXPECT_EQ(w.messageCount(IntervalFileWriter::WriteFailedText(w.state.ProgPara.PiLogdat)), 1);
    EXPECT_TRUE(w.run->files().logFailing());
}

} // namespace
} // namespace kt350::test
