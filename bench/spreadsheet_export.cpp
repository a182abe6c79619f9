// Spreadsheet export of a large stored file: hands 100 000 records (KT350V2 columns, the
// pressure doubled) to the spreadsheet export window's logic as the read loop would, builds the
// workbook with its chart at the end of the file, and prints the time and the peak memory
// above the program's memory before the export. The workbook is read back: a missing record,
// cell or chart part ends the run with exit code 2.
//
//   bench_spreadsheet_export [--records N] [--keep FOLDER]   (--keep copies the workbook there)
#include "core/Clock.h"
#include "core/ProgramState.h"
#include "data/SpreadsheetExportLogic.h"
#include "link/SerialPort.h"
#include "world/ProgramWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cstdio>

#include <sys/resource.h>

using namespace kt350;

namespace {

// The export talks to no instrument.
class NoPort final : public SerialPort {
public:
    // The settings are stored so that lineSettings hands back whatever was last set, although no
    // port ever opens.
    void setLineSettings(const LineSettings &s) override { settings_ = s; }
    LineSettings lineSettings() const override { return settings_; }
    // Opening always fails and fills the error with "no port", so any attempt by the export to
    // reach an instrument ends there.
    bool open(const QString &, QString &error) override
    {
        error = QStringLiteral("no port");
        return false;
    }
    bool close(QString &) override { return true; }
    bool isOpen() const override { return false; }
    // Writing always fails: -1 is returned with the same error text.
    qint64 write(const QByteArray &, QString &error) override
    {
        error = QStringLiteral("no port");
        return -1;
    }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    bool clear() override { return true; }

private:
    LineSettings settings_;
};

// The view keeps only the chart title, the file it was asked to open and the last status text.
// Every question gets a fixed answer: askSave says No and askSaveFileName returns an empty name.
struct BenchView final : SpreadsheetExportView {
    QString title;
    QString opened;
    QString status;
    void setProgressVisible(bool) override {}
    void setProgress(int) override {}
    void setStatusText(const QString &t, bool) override { status = t; }
    void setRecordNumber(int) override {}
    void setRecordTotal(int) override {}
    void setChartTitle(const QString &t) override { title = t; }
    QString chartTitle() const override { return title; }
    void focusChartTitle() override {}
    // The path is recorded and success reported. main later compares it with workbookFile() to
    // tell whether the export got as far as opening its workbook.
    bool openWorkbook(const QString &file) override
    {
        opened = file;
        return true;
    }
    void showMessage(const QString &) override {}
    SaveAnswer askSave(const QString &) override { return SaveAnswer::No; }
    QString askSaveFileName(const QString &, const QString &) override { return {}; }
};

// kB from /proc/self/status ("VmRSS", "VmHWM").
long StatusKb(const char *field)
{
    // Reads the whole status file and takes the first line that starts with the field, colon
    // included. It skips the field and one more character, trims, and keeps the first
    // space-separated token. For "VmRSS:   12345 kB" that gives 12345. It returns -1 when the file
    // cannot be opened or the field is absent.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Lowers the high-water mark to the present memory (Linux: writing 5 to clear_refs).
void ResetPeak()
{
    // If the file cannot be opened nothing is written, and the later peak may then include memory
    // used before the export.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Returns the bytes of the named archive entry. The result is empty when the archive will not
// open, the entry is missing, or fewer bytes are read than its size. zip_discard closes the
// archive without writing anything back.
QByteArray Part(const QString &workbook, const char *name)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(workbook).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0)
        if (zip_file_t *file = zip_fopen(archive, name, 0)) {
            // The buffer is sized from the entry's uncompressed size so that zip_fread can fill it
            // in one call.
            data.resize(qsizetype(st.size));
            if (zip_fread(file, data.data(), st.size) != zip_int64_t(st.size))
                data.clear();
            zip_fclose(file);
        }
    zip_discard(archive);
    return data;
}

// User and system time of the process so far, in seconds: on a busy machine it tells the
// work done apart from the waiting for a core.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Prints the reason to stderr and returns 2, which main returns as the exit code.
int Fail(const char *what)
{
    std::fprintf(stderr, "INCOMPLETE: %s\n", what);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int records = 100000;
    QString keep;
    const QStringList args = app.arguments();
    // The bound i + 1 < size means an option always has a value after it. A trailing option
    // without a value is ignored, and a non-numeric --records value becomes 0.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--records"))
            records = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep"))
            keep = args[++i];
    }

    NoPort port;
    ManualClock clock;
    ProgramWorld world(port, clock);
    world.state.DeviceType = DeviceKT350V2;
    world.state.DevSerialNo = QStringLiteral("351042");
    world.state.DevFirmware = QStringLiteral("2.1.0");
    world.state.ProgVersion = QStringLiteral("1.0.0.1");
    BenchView view;
    const QStringList captions{"Lfd.Nr.",      "Datum",        "Zeit",       "Negativ Min.", "Negativ Avg.",
                               "Negativ Max.", "Positiv Min.", "Positiv Avg.", "Positiv Max.", "Status",
                               "Temperatur",   "Temp.einheit", "Feuchte",    "Luftdruck"};
    const QString header = QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;TempUnit;Hum;Pressure");

    // The resident size is taken before the peak is reset, so the printed peak is the export's
    // growth above this figure.
    const long idleKb = StatusKb("VmRSS:");
    ResetPeak();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    QString workbook;
    {
        SpreadsheetExportLogic logic(world, view);
        if (!logic.BeginExport(records, QStringLiteral("MESS0100.CSV"), captions))
            return Fail("the export did not start");
        // The header line goes in first with the flag set, then the numbered records with it
        // cleared.
        logic.TakeRecord(header, true);
        for (int i = 1; i <= records; ++i) {
            // s is the second of the day. For i = 3725 it is 3725, giving 01:02:05, and that
            // record's NegMin is 800 + 3725 % 97 = 839. Each value column uses a different
            // modulus, so its values vary from record to record.
            const int s = i % 86400;
            const QString line = QStringLiteral("%1;13.12.2026;%2:%3:%4;%5;%6;%7;%8;%9;%10;72;21,%11;°C;45,%12;1013,%13;101,3%14")
                                     .arg(i)
                                     .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(s % 60, 2, 10, QLatin1Char('0'))
                                     .arg(800 + i % 97)
                                     .arg(1000 + i % 89)
                                     .arg(1200 + i % 83)
                                     .arg(700 + i % 79)
                                     .arg(900 + i % 73)
                                     .arg(1100 + i % 71)
                                     .arg(i % 10)
                                     .arg(i % 7)
                                     .arg(i % 5)
                                     .arg(i % 10);
            logic.TakeRecord(line, false);
        }
        // The clock stops here for the records-in figure. Only EndOfFile runs between this point
        // and the total, so the difference is the workbook time.
        logic.Tick();
        const double spooled = double(timer.nsecsElapsed()) / 1e9;
        logic.EndOfFile();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double cpu = CpuSeconds() - cpuBefore;
        // The high-water mark is read after EndOfFile, so it covers spooling and writing the
        // workbook.
        const long peakKb = StatusKb("VmHWM:");
        workbook = logic.workbookFile();
        std::printf("records             %d\n", records);
        std::printf("export time         %.2f s (records in, workbook with chart written)\n", seconds);
        std::printf("  cpu time          %.2f s (user + system)\n", cpu);
        std::printf("  records in        %.2f s (lines made and spooled)\n", spooled);
        std::printf("  workbook          %.2f s (written from the spool, chart, secondary axis)\n", seconds - spooled);
        std::printf("memory before       %.1f MB\n", double(idleKb) / 1024);
        std::printf("peak above it       %.1f MB\n", double(peakKb - idleKb) / 1024);
        // A missing workbook name, or a view never asked to open that file, counts as failure. The
        // message joins the view's status with the logic's last error.
        if (workbook.isEmpty() || view.opened != workbook)
            return Fail(qPrintable(QStringLiteral("no workbook: ") + view.status + QStringLiteral(" ") + logic.lastError()));
        std::printf("workbook            %.1f MB\n", double(QFileInfo(workbook).size()) / (1024 * 1024));
        if (!keep.isEmpty()) {
            // The old copy is removed first because QFile::copy will not overwrite an existing
            // file.
            const QString copy = QDir(keep).filePath(QStringLiteral("spreadsheet_export.xlsx"));
            QFile::remove(copy);
            QFile::copy(workbook, copy);
            std::printf("kept                %s\n", qPrintable(copy));
        }

        // The workbook holds every record and the chart with both value axes.
        const QByteArray sheet = Part(workbook, "xl/worksheets/sheet1.xml");
        // The last record must sit in row 6 + records, with no row after it. For 100 000 records
        // that means row 100006 exists and row 100007 does not.
        const QByteArray lastRow = "<row r=\"" + QByteArray::number(6 + records) + "\"";
        if (!sheet.contains(lastRow) || sheet.contains("<row r=\"" + QByteArray::number(7 + records) + "\""))
            return Fail("the worksheet does not end with the last record");
        const qsizetype rowAt = sheet.indexOf(lastRow);
        // Only the first 400 bytes from the start of that row are searched, which is enough to
        // reach its first cells holding the running number.
        if (!sheet.mid(rowAt, 400).contains("<v>" + QByteArray::number(records) + "</v>"))
            return Fail("the last record's number is missing");
        const QByteArray chart = Part(workbook, "xl/charts/chart1.xml");
        // The chart must have exactly two line charts and two value axes, and must refer to column
        // O down to the last record's row, e.g. $O$100006.
        if (chart.count("<c:lineChart>") != 2 || chart.count("<c:valAx>") != 2 ||
            !chart.contains("$O$" + QByteArray::number(6 + records)))
            return Fail("the chart is not complete");
    }
    world.sheetSession.release(); // the workbook is not kept open for a desktop program
    // This point is reached only when every check on the sheet and the chart has passed.
    std::printf("check               worksheet and chart complete\n");
    return 0;
}
