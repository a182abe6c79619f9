// The fault soak's driver (bench/soak.sh starts it): the program as build/src/kt350 builds it -
// the world and the main window with all its child windows, offscreen - on the settings file
// given with -c, against kt350-sim with injected faults on a pseudo-terminal. The settings file
// opens the live display and holds a running interval campaign; the driver adds what an
// operator would do: every few minutes it opens the stored measurement files window, selects
// one file, exports it to text and saves the text, then closes both windows again; a question
// the program asks meanwhile (e.g. whether to retry a read) it answers, and prints it.
//
// Meanwhile it watches: the program's resident memory and what its allocator has handed out
// (printed every 5 minutes), the length of the message list, every telegram written to the port
// and every line read from it, and every measured-value reply that reaches the campaign. At the
// end it closes the program as a signal does and prints one line per check:
//   - memory: the resident memory is flat over the last 20 minutes, counted from when the
//     message list reached its limit of 1000 lines;
//   - downloads: every saved text export equals what the instrument holds (computed from the
//     simulated instrument's own file model with the same seed);
//   - campaign: exactly one data line per measured-value reply the campaign received, every
//     data line whole (the same number of fields, ended by CR LF);
//   - traffic log: every telegram written and every line read has its entry, and every line of
//     the log has the form of an entry (or is its head or end).
// Exit 0 when all checks hold, 1 when one fails, 2 when the run itself could not be set up.
//
// Usage: bench_soak_driver -c KT350.INI --minutes M [--download-every S] [--rss-every S]
//                          [--out DIR] [--sim-seed N]
#include "app/main/MainWindow.h"
#include "app/main/TerminationSignals.h"
#include "core/ProgramState.h"
#include "data/MeasuredValueReply.h"
#include "data/StoredFilesLogic.h"
#include "data/StoredFilesTokens.h"
#include "data/TextExportLogic.h"
#include "link/QtSerialPort.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"
#include "sim/SimText.h"
#include "sim/StoredFiles.h"
#include "widgets/WidgetLibrary.h"
#include "world/ProgramWorld.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kt350;

// The file exported again and again: 120 records. A reply lost or garbled on the line opens a
// gap that the read repairs by opening the file again and reading over what it holds, so at
// one reply in seven lost the time of a read grows with the square of the file's length: a
// file of 240 records took longer than the 5 minutes between two exports.
constexpr int kExportedRecords = 120;
constexpr double kDownloadLimitS = 290;  // one export must be done by then, before the next
constexpr double kRssWindowS = 20 * 60;   // memory must be flat over the last 20 minutes
constexpr double kRssGrowthLimitMiB = 2.0; // "flat": at most this much more at the end
constexpr int kMessageLimit = 1000;

// The port as the program uses it, counting what goes through: telegrams written and the
// line ends of what is read.
class CountingPort final : public SerialPort {
public:
    explicit CountingPort(SerialPort &inner) : inner_(inner)
    {
        inner_.setBytesArrivedHandler([this] { notifyBytesArrived(); });
        inner_.setFailedHandler([this](const QString &e) { notifyFailed(e); });
    }
    void setLineSettings(const LineSettings &s) override { inner_.setLineSettings(s); }
    LineSettings lineSettings() const override { return inner_.lineSettings(); }
    bool open(const QString &name, QString &error) override { return inner_.open(name, error); }
    bool close(QString &error) override { return inner_.close(error); }
    bool isOpen() const override { return inner_.isOpen(); }
    qint64 write(const QByteArray &bytes, QString &error) override
    {
        const qint64 n = inner_.write(bytes, error);
        if (n == bytes.size())
            ++telegramsWritten;
        return n;
    }
    qint64 bytesAvailable() const override { return inner_.bytesAvailable(); }
    QByteArray read(qint64 maxBytes) override
    {
        const QByteArray bytes = inner_.read(maxBytes);
        lineEndsRead += bytes.count('\n');
        return bytes;
    }
    bool clear() override
    {
        // what the system still holds for the program is thrown away unread
        ++clears;
        return inner_.clear();
    }
    void takePendingInput() override { inner_.takePendingInput(); }

    qint64 telegramsWritten = 0;
    qint64 lineEndsRead = 0;
    qint64 clears = 0;

private:
    SerialPort &inner_;
};

double ResidentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not got back. A resident figure that grows while this
// stays flat is the allocator's fragmentation, not memory the program holds.
double HeapInUseMiB()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

struct RssSample {
    double at; // seconds since the start
    double mib;
    double heapMib;
};

struct Options {
    QString settings;
    double minutes = 60;
    double downloadEveryS = 300;
    double firstDownloadS = 30;
    double rssEveryS = 300;
    QString out = QStringLiteral(".");
    std::uint32_t simSeed = 1;
};

bool ParseOptions(const QStringList &args, Options &o)
{
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &k = args.at(i);
        const QString &v = args.at(i + 1);
        bool ok = true;
        if (k == QLatin1String("-c"))
            o.settings = v;
        else if (k == QLatin1String("--minutes"))
            o.minutes = v.toDouble(&ok);
        else if (k == QLatin1String("--download-every"))
            o.downloadEveryS = v.toDouble(&ok);
        else if (k == QLatin1String("--rss-every"))
            o.rssEveryS = v.toDouble(&ok);
        else if (k == QLatin1String("--out"))
            o.out = v;
        else if (k == QLatin1String("--sim-seed"))
            o.simSeed = v.toUInt(&ok);
        else
            return false;
        if (!ok)
            return false;
    }
    return !o.settings.isEmpty() && o.minutes > 0 && o.downloadEveryS > 0 && o.rssEveryS > 0;
}

// One export of the stored file into the text export, run by the soak's tick.
class DownloadRun {
public:
    enum class Step { Idle, Opening, Directory, Reading };

    DownloadRun(ProgramWorld &world, MainWindow &window, const Options &options)
        : world_(world), window_(window), options_(options), model_(sim::DeviceKind::KT350V2, true, options.simSeed)
    {
        model_.preload(world.clock.now());
        for (const sim::StoredFile &f : model_.files())
            if (f.fixedRecords == kExportedRecords && !f.growing)
                file_ = &f;
    }

    bool haveFile() const { return file_ != nullptr; }
    QString fileName() const { return file_ ? file_->name : QString(); }
    bool busy() const { return step_ != Step::Idle; }

    void start(double at)
    {
        step_ = Step::Opening;
        startedAt_ = at;
        directoryLoads_ = 0;
        window_.OpenClient(WinStoredFiles);
    }

    // Returns a finished export's outcome line (empty while it runs).
    QString tick(double at)
    {
        if (step_ == Step::Idle)
            return {};
        if (at - startedAt_ > kDownloadLimitS)
            return finish(false, QStringLiteral("not done within %1 s (step %2)").arg(kDownloadLimitS).arg(int(step_)));
        StoredFilesLogic *files = filesLogic();
        if (!files)
            return step_ == Step::Opening ? QString() : finish(false, QStringLiteral("the stored files window closed"));
        switch (step_) {
        case Step::Opening:
            step_ = Step::Directory; // its opening loads the directory when online
            if (files->DirState != StoredFilesLogic::DirLoading)
                loadDirectory(*files);
            return {};
        case Step::Directory: {
            if (files->DirState != StoredFilesLogic::DirIdle)
                return {};
            if (!selectFile()) {
                if (directoryLoads_ >= 5)
                    return finish(false, QStringLiteral("%1 not in the directory after 5 loads").arg(fileName()));
                loadDirectory(*files);
                return {};
            }
            files->StartExport(StoredFilesLogic::ExportKind::Text);
            step_ = Step::Reading;
            return {};
        }
        case Step::Reading: {
            if (files->ReadRunning())
                return {};
            TextExportLogic *text = textLogic();
            if (!text)
                return finish(false, QStringLiteral("no text export window"));
            return compareAndSave(*text);
        }
        case Step::Idle:
            break;
        }
        return {};
    }

    int done = 0;
    int identical = 0;

private:
    void loadDirectory(StoredFilesLogic &files)
    {
        ++directoryLoads_;
        files.LoadDirectory();
    }

    StoredFilesLogic *filesLogic() const
    {
        ClientFrame *f = world_.windows.frame(WinStoredFiles);
        return f ? dynamic_cast<StoredFilesLogic *>(&f->logic()) : nullptr;
    }
    TextExportLogic *textLogic() const
    {
        ClientFrame *f = world_.windows.frame(WinTextExport);
        return f ? dynamic_cast<TextExportLogic *>(&f->logic()) : nullptr;
    }

    // Selects the exported file in the window's list as the operator's click does.
    bool selectFile()
    {
        auto *frame = dynamic_cast<QWidget *>(world_.windows.frame(WinStoredFiles));
        if (!frame)
            return false;
        bool found = false;
        for (QTreeWidget *tree : frame->findChildren<QTreeWidget *>()) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = tree->topLevelItem(i);
                bool match = false;
                for (int c = 0; c < item->columnCount(); ++c)
                    match = match || item->text(c).trimmed().compare(fileName(), Qt::CaseInsensitive) == 0;
                item->setSelected(match);
                found = found || match;
            }
        }
        return found;
    }

    // The lines the export must hold: the two title lines, then the header record and every
    // data record as the instrument holds them, converted with every field selected.
    QStringList expectedRecordLines() const
    {
        const ProgramState &st = world_.state;
        const std::vector<TToken> tokens = BuildTokenTable(st.DeviceType);
        RecordContext context;
        context.commaDecimal = st.ProgPara.PDecSep > 0;
        context.sheetAppOpen = st.SheetAppOpen;
        QStringList lines;
        for (int i = 0; i <= file_->fixedRecords; ++i)
            lines << BuildRecordLine(sim::ReplyBody(QStringLiteral("TDR"), model_.recordFields(*file_, i)), tokens,
                                     [](int) { return true; }, context);
        return lines;
    }

    QString compareAndSave(TextExportLogic &text)
    {
        const QString saved = QDir(options_.out).filePath(QStringLiteral("export_%1.txt").arg(done + 1, 2, 10, QLatin1Char('0')));
        QString error;
        if (!text.WriteFile(saved, error))
            return finish(false, QStringLiteral("could not save %1: %2").arg(saved, error));
        const QStringList expected = expectedRecordLines();
        const QStringList got = text.lines().mid(2);
        if (!text.incomplete().isEmpty())
            return finish(false, QStringLiteral("incomplete (%1), saved %2").arg(text.incomplete(), saved));
        if (got != expected) {
            qsizetype first = 0;
            while (first < got.size() && first < expected.size() && got.at(first) == expected.at(first))
                ++first;
            return finish(false, QStringLiteral("%1 lines, %2 expected, first difference at record line %3; saved %4")
                                     .arg(got.size())
                                     .arg(expected.size())
                                     .arg(first)
                                     .arg(saved));
        }
        // what was saved is what was compared
        QFile f(saved);
        QStringList onDisk;
        if (f.open(QIODevice::ReadOnly))
            onDisk = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (onDisk.size() != text.lines().size() + 1 || !onDisk.last().isEmpty())
            return finish(false, QStringLiteral("saved file %1 has %2 lines, the export %3").arg(saved).arg(onDisk.size() - 1).arg(text.lines().size()));
        ++identical;
        return finish(true, QStringLiteral("identical, %1 records, %2").arg(expected.size() - 1).arg(saved));
    }

    QString finish(bool ok, const QString &what)
    {
        ++done;
        step_ = Step::Idle;
        world_.windows.Close(WinStoredFiles); // closes its text export with it
        return QStringLiteral("%1 %2").arg(ok ? QStringLiteral("download ok:") : QStringLiteral("download FAILED:"), what);
    }

    ProgramWorld &world_;
    MainWindow &window_;
    const Options &options_;
    sim::StoredFiles model_;
    const sim::StoredFile *file_ = nullptr;
    Step step_ = Step::Idle;
    double startedAt_ = 0;
    int directoryLoads_ = 0;
};

struct TrafficCounts {
    qint64 sent = 0;     // "PC" entries
    qint64 received = 0; // "KT350:" entries: complete lines
    qint64 malformed = 0;
    QString firstMalformed;
    int files = 0;
};

// Reads every traffic log of the run: head, entries "source TAB hh:nn:ss:zzz TAB data", end.
TrafficCounts ReadTrafficLogs(const QString &folder)
{
    TrafficCounts c;
    static const QRegularExpression entry(QStringLiteral("^([^\\t]+)\\t\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\t"));
    const QStringList names = QDir(folder).entryList({QStringLiteral("KT3_*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++c.files;
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        const bool ended = !lines.isEmpty() && lines.last().isEmpty();
        if (ended)
            lines.removeLast();
        const auto bad = [&](int i) {
            ++c.malformed;
            if (c.firstMalformed.isEmpty())
                c.firstMalformed = QStringLiteral("%1 line %2: %3").arg(name).arg(i + 1).arg(lines.value(i).left(80));
        };
        if (!ended)
            bad(int(lines.size()) - 1);
        if (lines.size() < 7 || lines.at(0) != TrafficLog::kMakerLine || !lines.last().startsWith(QLatin1String("Ende Protokoll am "))) {
            bad(0);
            continue;
        }
        for (int i = 6; i < lines.size() - 1; ++i) {
            const QRegularExpressionMatch m = entry.match(lines.at(i));
            if (!m.hasMatch()) {
                bad(i);
                continue;
            }
            const QString source = m.captured(1);
            if (source == QLatin1String("PC"))
                ++c.sent;
            else if (source == QLatin1String("KT350:"))
                ++c.received;
        }
    }
    return c;
}

struct CampaignFile {
    qint64 dataLines = 0;
    qint64 torn = 0;
    QString firstTorn;
};

// The data lines of the campaign's file: "dd.mm.yy;..." each with the field count of the first.
CampaignFile ReadCampaignFile(const QString &name)
{
    CampaignFile c;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        c.firstTorn = QStringLiteral("cannot read %1").arg(name);
        ++c.torn;
        return c;
    }
    const QByteArray bytes = f.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) {
        ++c.torn;
        c.firstTorn = QStringLiteral("the file does not end with CR LF");
    }
    static const QRegularExpression data(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d;"));
    qsizetype fields = -1;
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            ++c.torn;
            if (c.firstTorn.isEmpty())
                c.firstTorn = line.left(80);
            continue;
        }
        if (!data.match(line).hasMatch())
            continue;
        ++c.dataLines;
        const qsizetype n = line.count(QLatin1Char(';'));
        if (fields < 0)
            fields = n;
        if (n != fields) {
            ++c.torn;
            if (c.firstTorn.isEmpty())
                c.firstTorn = line.left(80);
        }
    }
    return c;
}

void Print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A question the program asks stands in the way of everything that runs (its reply handler
// waits for the answer): the operator answers it - "retry" where offered, else OK or yes.
// Returns what was asked and answered, empty when no question is open.
QString AnswerOpenQuestion()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return {};
    QAbstractButton *answer = nullptr;
    for (QMessageBox::StandardButton b : {QMessageBox::Retry, QMessageBox::Ok, QMessageBox::Yes})
        if (!answer)
            answer = box->button(b);
    if (!answer && !box->buttons().isEmpty())
        answer = box->buttons().first();
    const QString what = QStringLiteral("question \"%1\" answered \"%2\"")
                             .arg(box->text().simplified(), answer ? answer->text() : QStringLiteral("(none)"));
    if (answer)
        answer->click();
    else
        box->reject();
    return what;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KT350"));
    Options options;
    if (!ParseOptions(QApplication::arguments(), options)) {
        std::fprintf(stderr, "usage: bench_soak_driver -c KT350.INI --minutes M [--download-every S] [--rss-every S] "
                             "[--out DIR] [--sim-seed N]\n");
        return 2;
    }

    WidgetLibrary widgets;
    SystemClock clock;
    PortRegistry ports;
    SelectingSerialPort selecting(ports);
    CountingPort port(selecting);
    ProgramWorld world(port, clock);
    MainWindow::Options windowOptions;
    windowOptions.arguments = {QStringLiteral("-c"), options.settings};
    windowOptions.widgetTimer = &widgets.timer();
    windowOptions.lockDirectory = options.out;
    MainWindow window(world, windowOptions);
    bool signalled = false;
    TerminationSignals signals_([&](int) {
        signalled = true;
        QApplication::exit(0);
    });
    window.show();
    if (window.isClosing() || window.isSecondInstance()) {
        std::fprintf(stderr, "soak: the program did not start\n");
        return 2;
    }

    DownloadRun download(world, window, options);
    if (!download.haveFile()) {
        std::fprintf(stderr, "soak: the instrument model holds no file of %d records\n", kExportedRecords);
        return 2;
    }
    Print(QStringLiteral("soak: %1 min, export of %2 every %3 s, memory every %4 s")
              .arg(options.minutes)
              .arg(download.fileName())
              .arg(options.downloadEveryS)
              .arg(options.rssEveryS));

    // Every measured-value reply that reaches the campaign while it has a data file.
    qint64 campaignReplies = 0;
    ClientFrame *wrappedInterval = nullptr;
    const auto wrapInterval = [&] {
        ClientFrame *f = world.windows.frame(WinInterval);
        if (!f || f == wrappedInterval)
            return;
        wrappedInterval = f;
        ChildLogic *logic = &f->logic();
        world.dispatcher.setReplyHandler(WinInterval, [&, logic](int status, const QString &reply, int tag) {
            if (status == OrderDone && !world.state.ProgPara.PiMessdat.isEmpty() && DecodeMeasuredValueReply(reply).isTmv)
                ++campaignReplies;
            logic->HandleReply(status, reply, tag);
        });
    };

    QElapsedTimer elapsed;
    elapsed.start();
    const double endS = options.minutes * 60;
    double nextDownload = options.firstDownloadS;
    double nextRss = 0;
    double nextPrint = 0;
    double limitReachedAt = -1;
    std::vector<RssSample> rss;
    std::vector<QString> downloadLines;
    int questions = 0;
    QTimer tick;
    tick.setInterval(200);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double at = double(elapsed.elapsed()) / 1000.0;
        wrapInterval();
        const QString question = AnswerOpenQuestion();
        if (!question.isEmpty()) {
            ++questions;
            Print(QStringLiteral("[%1 min] %2").arg(at / 60, 0, 'f', 1).arg(question));
        }
        if (limitReachedAt < 0 && world.messages.lines().size() >= std::size_t(kMessageLimit)) {
            limitReachedAt = at;
            Print(QStringLiteral("[%1 s] the message list reached %2 lines").arg(at, 0, 'f', 0).arg(kMessageLimit));
        }
        if (at >= nextRss) {
            rss.push_back({at, ResidentMiB(), HeapInUseMiB()});
            nextRss += 60;
        }
        if (at >= nextPrint) {
            Print(QStringLiteral("[%1 min] RSS %2 MiB (heap in use %7 MiB), messages %3, downloads %4, campaign replies %5, telegrams %6")
                      .arg(at / 60, 0, 'f', 1)
                      .arg(ResidentMiB(), 0, 'f', 1)
                      .arg(world.messages.lines().size())
                      .arg(download.done)
                      .arg(campaignReplies)
                      .arg(port.telegramsWritten)
                      .arg(HeapInUseMiB(), 0, 'f', 1));
            nextPrint += options.rssEveryS;
        }
        if (!download.busy() && at >= nextDownload && at < endS) {
            nextDownload += options.downloadEveryS;
            download.start(at);
        }
        const QString outcome = download.tick(at);
        if (!outcome.isEmpty()) {
            downloadLines.push_back(outcome);
            Print(QStringLiteral("[%1 min] %2").arg(at / 60, 0, 'f', 1).arg(outcome));
        }
        if (at >= endS && !download.busy())
            QApplication::exit(0);
    });
    tick.start();
    QApplication::exec();
    tick.stop();
    const double ranS = double(elapsed.elapsed()) / 1000.0;
    rss.push_back({ranS, ResidentMiB(), HeapInUseMiB()});
    const QString campaignFile = world.state.ProgPara.PiMessdat;
    const QString trafficFolder = world.state.ProgPara.PDebugPath;
    {
        QFile f(QDir(options.out).filePath(QStringLiteral("messages.txt")));
        if (f.open(QIODevice::WriteOnly))
            for (const SysMessageLine &l : world.messages.lines())
                f.write(l.text.toUtf8() + '\n');
    }
    window.CloseWithoutQuestion(); // saves the settings as the program's end does
    world.traffic.CloseTrafficLog(); // its end line, as when the world goes
    if (signalled) {
        Print(QStringLiteral("soak: ended by a signal after %1 min, no checks").arg(ranS / 60, 0, 'f', 1));
        return 2;
    }

    int failed = 0;
    const auto check = [&](bool ok, const QString &what) {
        Print(QStringLiteral("CHECK %1 %2").arg(ok ? QStringLiteral("ok    ") : QStringLiteral("FAILED"), what));
        failed += ok ? 0 : 1;
    };

    // memory after the message list is full, over the last 20 minutes
    {
        std::vector<RssSample> last;
        for (const RssSample &s : rss)
            if (limitReachedAt >= 0 && s.at >= limitReachedAt && s.at >= ranS - kRssWindowS)
                last.push_back(s);
        if (limitReachedAt < 0) {
            check(false, QStringLiteral("RSS flat: the message list never reached %1 lines (%2 at the end)")
                             .arg(kMessageLimit)
                             .arg(world.messages.lines().size()));
        } else if (last.size() < 2) {
            check(false, QStringLiteral("RSS flat: too few samples after the message list was full"));
        } else {
            const double span = last.back().at - last.front().at;
            double lo = last.front().mib, hi = lo;
            for (const RssSample &s : last) {
                lo = std::min(lo, s.mib);
                hi = std::max(hi, s.mib);
            }
            const double growth = last.back().mib - last.front().mib;
            check(growth <= kRssGrowthLimitMiB && span >= kRssWindowS - 61,
                  QStringLiteral("RSS flat: %1 -> %2 MiB (range %3..%4) over the last %5 min after the message list was full "
                                 "(limit +%6 MiB over %7 min; heap in use %8 -> %9 MiB)")
                      .arg(last.front().mib, 0, 'f', 1)
                      .arg(last.back().mib, 0, 'f', 1)
                      .arg(lo, 0, 'f', 1)
                      .arg(hi, 0, 'f', 1)
                      .arg(span / 60, 0, 'f', 1)
                      .arg(kRssGrowthLimitMiB, 0, 'f', 1)
                      .arg(kRssWindowS / 60, 0, 'f', 0)
                      .arg(last.front().heapMib, 0, 'f', 1)
                      .arg(last.back().heapMib, 0, 'f', 1));
        }
    }
    check(download.done > 0 && download.identical == download.done,
          QStringLiteral("downloads: %1 of %2 identical to the instrument's file %3")
              .arg(download.identical)
              .arg(download.done)
              .arg(download.fileName()));
    {
        const CampaignFile c = ReadCampaignFile(campaignFile);
        check(c.dataLines > 0 && c.dataLines == campaignReplies && c.torn == 0,
              QStringLiteral("campaign: %1 data lines for %2 measured-value replies, %3 torn%4 (%5)")
                  .arg(c.dataLines)
                  .arg(campaignReplies)
                  .arg(c.torn)
                  .arg(c.firstTorn.isEmpty() ? QString() : QStringLiteral(": ") + c.firstTorn)
                  .arg(campaignFile));
    }
    {
        const TrafficCounts t = ReadTrafficLogs(trafficFolder);
        check(t.files > 0 && t.malformed == 0 && t.sent == port.telegramsWritten && t.received == port.lineEndsRead,
              QStringLiteral("traffic log: %1 file(s), %2 telegrams logged of %3 written, %4 lines logged of %5 read, "
                             "%6 malformed%7")
                  .arg(t.files)
                  .arg(t.sent)
                  .arg(port.telegramsWritten)
                  .arg(t.received)
                  .arg(port.lineEndsRead)
                  .arg(t.malformed)
                  .arg(t.firstMalformed.isEmpty() ? QString() : QStringLiteral(" (") + t.firstMalformed + QLatin1Char(')')));
    }
    Print(QStringLiteral("soak: %1 min run, %2 question(s) answered, %3 check(s) failed")
              .arg(ranS / 60, 0, 'f', 1)
              .arg(questions)
              .arg(failed));
    return failed ? 1 : 0;
}
