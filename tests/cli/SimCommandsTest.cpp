// The commands against the simulated instrument in this process (port SIM): status, the
// directory, verified downloads into the text and spreadsheet export, and the traffic log of a
// run explained.
#include "data/WorkbookParts.h"
#include "link/QtSerialPort.h"
#include "sim/SimArguments.h"
#include "sim/SimulatedPort.h"
#include "support/CliRunner.h"
#include "support/SteadyClock.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// The program's ports with "SIM" registered as KT350_SIM would choose it, and a folder with
// the settings file.
struct SimBench {
    // Parses the simulator switches as they would come from KT350_SIM, then forces the warm-up to
    // 0 whatever they say, so the simulated instrument answers at once. Registers it as port "SIM"
    // in ports, driven by the bench's clock, and writes a settings file naming SIM plus any extra
    // setting lines. EXPECT is used, so a failure marks the test but construction goes on.
    explicit SimBench(const QString &simSwitches = QString(), const QStringList &settings = {})
    {
        sim::SimOptions options;
        QString error;
        EXPECT_TRUE(sim::ParseSimSwitchText(simSwitches, options, error)) << error.toStdString();
        options.warmUpSeconds = 0;
        sim::RegisterSimulatedPort(ports, options, &clock);
        EXPECT_TRUE(WriteTestSettings(dir.path(), QStringLiteral("SIM"), settings));
    }
    // The arguments, separated by blanks; "@" stands for the folder.
    CliRun run(const QString &arguments)
    {
        // Every "@" becomes the folder before the text is split at blanks, so a folder path with a
        // blank would break into several arguments; the folder is also handed to RunCli.
        return RunCli(QString(arguments).replace(QLatin1Char('@'), dir.path()).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                      port, clock, dir.path());
    }
    CliRun run(const char *arguments) { return run(QString::fromUtf8(arguments)); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    SteadyClock clock;
    PortRegistry ports;
    // Built from ports, so ports must stay declared above it: members are initialised in
    // declaration order, and the constructor body needs clock, ports and dir ready too.
    SelectingSerialPort port{ports};
    QTemporaryDir dir;
};

// Reads the bytes as Latin-1 and splits at CR LF, dropping empty pieces; a file that cannot be
// opened gives an empty list, which the callers' size checks then report. A file with LF-only line
// ends would come back as a single line.
QStringList FileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Files other than the settings file in the folder: a download leaves nothing half-written.
QStringList Written(const QString &folder)
{
    // Hidden files are listed too, so a hidden temporary left by a broken write would show; only
    // the exact name KT350.INI is taken out.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("KT350.INI"));
    return names;
}

// For each simulator type the JSON "type" must name it, and the text for people must carry it and
// the same serial as the JSON, each on a line that ends right after the value.
TEST(SimCommands, StatusNamesTheInstrumentForPeopleAndForScripts)
{
    const struct {
        const char *sim;
        const char *type;
    } cases[] = {{"--type kt350v2", "KT350V2"}, {"--type kt350 --serial 4711", "KT350"}, {"--type preamp", "KT3PAT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sim);
        SimBench bench(QString::fromLatin1(c.sim));
        const CliRun human = bench.run("status");
        ASSERT_EQ(human.code, 0) << human.err.toStdString();
        const CliRun json = bench.run("status --json");
        ASSERT_EQ(json.code, 0) << json.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(o.value(QStringLiteral("port")).toString(), QStringLiteral("SIM"));
        // toInt(-1) makes a missing or non-numeric stateWord fail the check against 0.
        EXPECT_GE(o.value(QStringLiteral("stateWord")).toInt(-1), 0);
        const QString serial = o.value(QStringLiteral("serial")).toString();
        ASSERT_FALSE(serial.isEmpty());
        EXPECT_TRUE(human.out.contains(QRegularExpression(QStringLiteral("Seriennummer: +") + serial + QLatin1Char('\n'))))
            << human.out.toStdString();
        EXPECT_TRUE(human.out.contains(QRegularExpression(QStringLiteral("Gerätetyp: +") + QLatin1String(c.type) + QLatin1Char('\n'))))
            << human.out.toStdString();
    }
}

// The texts for people follow the program language of the settings file; the JSON keys stay.
TEST(SimCommands, StatusSpeaksTheLanguageOfTheSettings)
{
    // Runs the built program from KT350_TEST_BIN_DIR instead of the default, and skips when the
    // English module beside it is absent.
    const QString program = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
    if (!QFile::exists(qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350.ENU")))
        GTEST_SKIP() << "the English language module is not built";
    SimBench bench;
    // Rewrites the settings with ProgLanguage=1; from this setting the test expects English texts,
    // while the JSON keys stay the same.
    ASSERT_TRUE(WriteTestSettings(bench.dir.path(), QStringLiteral("SIM"), {QStringLiteral("ProgLanguage=1")}));
    const auto run = [&](const char *args) {
        return RunCli(QString::fromLatin1(args).split(QLatin1Char(' ')), bench.port, bench.clock, bench.dir.path(), {}, false, program);
    };
    const CliRun human = run("status");
    ASSERT_EQ(human.code, 0) << human.err.toStdString();
    EXPECT_TRUE(human.out.contains(QStringLiteral("Serial number:"))) << human.out.toStdString();
    EXPECT_TRUE(human.out.contains(QRegularExpression(QStringLiteral("State: +Stand-by\\n")))) << human.out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(run("status --json").out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("state")).toString(), QStringLiteral("Stand-by"));
    // The refusal of a target that is not in the directory must be in English too, so error texts
    // follow the language as well.
    const CliRun wrong = run("download 99 --out /nonexistent/x.txt");
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("is not in the directory"))) << wrong.err.toStdString();
}

TEST(SimCommands, FilesListsTheDirectoryInBothForms)
{
    SimBench bench;
    const CliRun json = bench.run("files --json");
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // The simulated directory holds eight files here; the second has 120 records.
    ASSERT_EQ(list.size(), 8) << json.out.toStdString();
    EXPECT_EQ(list.at(1).toObject().value(QStringLiteral("records")).toInt(), 120);
    const CliRun human = bench.run("files");
    ASSERT_EQ(human.code, 0);
    const QStringList lines = human.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9) << human.out.toStdString(); // the column names, then one line per file
    for (int i = 0; i < 8; ++i) {
        const QJsonObject e = list.at(i).toObject();
        EXPECT_TRUE(lines[i + 1].contains(e.value(QStringLiteral("name")).toString())) << lines[i + 1].toStdString();
    }
}

// Lost replies are repaired by the read loop (it opens the file again: a second "GDR;1;" in the
// traffic log): the file written equals that of a clean line.
TEST(SimCommands, DownloadWritesTheCompleteTextExportAlsoOverALossyLine)
{
    // Both benches use seed 5; the clean run gives the reference file, 17 lines for 14 records.
    SimBench clean(QStringLiteral("--seed 5"));
    const CliRun a = clean.run("download 1 --out @/a.txt");
    ASSERT_EQ(a.code, 0) << a.err.toStdString();
    const QStringList lines = FileLines(clean.path("a.txt"));
    ASSERT_EQ(lines.size(), 14 + 3) << "two title lines, the column names, 14 records";

    // Drops a tenth of the replies; Debug=1 with DebugPath puts the traffic log into the bench
    // folder, so the repair can be proved from it.
    SimBench lossy(QStringLiteral("--seed 5 --drop 0.1"));
    ASSERT_TRUE(WriteTestSettings(lossy.dir.path(), QStringLiteral("SIM"),
                                  {QStringLiteral("Debug=1"), QStringLiteral("DebugPath=") + lossy.dir.path()}));
    const CliRun b = lossy.run("download 1 --out @/b.csv");
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    const QStringList got = FileLines(lossy.path("b.csv"));
    // The ".csv" name must give the same lines as the ".txt" export of the clean run, line for
    // line.
    ASSERT_EQ(got.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(got[i], lines[i]) << "line " << i;
    QStringList written = Written(lossy.dir.path());
    const QStringList logs = written.filter(QRegularExpression(QStringLiteral("^KT3_.*\\.txt$")));
    ASSERT_EQ(logs.size(), 1);
    QFile log(lossy.path(qPrintable(logs.first())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // At least two file openings in the log prove that a reply really was lost and repaired with
    // this seed; without that, the equal files would prove nothing.
    EXPECT_GE(log.readAll().count("\tGDR;1;"), 2) << "no reply was lost: nothing was repaired";
    written.removeAll(logs.first());
    // Once the log is taken out, only the exported file may remain, so nothing half-written is
    // left.
    EXPECT_EQ(written, QStringList{QStringLiteral("b.csv")});
}

TEST(SimCommands, DownloadWritesTheWorkbookOfTheSpreadsheetExport)
{
    SimBench bench;
    const CliRun run = bench.run("files --json");
    const QString name = QJsonDocument::fromJson(run.out.toUtf8()).array().at(0).toObject().value(QStringLiteral("name")).toString();
    ASSERT_FALSE(name.isEmpty());
    // The name is lowercased, so the target must be found without regard to case.
    const CliRun sheet = bench.run(QStringLiteral("download %1 --out @/m.xlsx").arg(name.toLower()));
    ASSERT_EQ(sheet.code, 0) << sheet.err.toStdString();
    EXPECT_EQ(Written(bench.dir.path()), QStringList{QStringLiteral("m.xlsx")});
    // 14 records: one row each below the title block and the column names
    const QMap<QString, SheetCell> cells = ReadSheetCells(bench.path("m.xlsx"));
    int lastRow = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        lastRow = std::max(lastRow, it.key().mid(it.key().indexOf(QRegularExpression(QStringLiteral("[0-9]")))).toInt());
    // Each of the 14 records has its own row below at least one header row, so the last row is 15
    // or more.
    EXPECT_GE(lastRow, 14 + 1);
    EXPECT_FALSE(ReadPackagePart(bench.path("m.xlsx"), "xl/charts/chart1.xml").isEmpty()) << "the chart is missing";
}

TEST(SimCommands, RefusedDownloadsWriteNothing)
{
    SimBench bench;
    const struct {
        const char *args;
        int code;
    } cases[] = {
        {"download 99 --out @/x.txt", CliUsage},
        {"download NOSUCH.DAT --out @/x.txt", CliUsage},
        {"download 1 --out @/x.doc", CliUsage},
        {"download 1 --out @/x.txt --port /dev/kt350-nowhere", CliNoDevice},
    };
    // The cases give a target not in the directory, an unknown name, an unsupported extension and
    // a port that does not exist; each must return its code and say why.
    for (const auto &c : cases) {
        const CliRun run = bench.run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.args;
    }
    // After all four refusals the folder must hold no file besides the settings.
    EXPECT_TRUE(Written(bench.dir.path()).isEmpty()) << Written(bench.dir.path()).join(QLatin1Char(' ')).toStdString();
}

// The traffic log that a command writes (Debug=1) is read back with every telegram explained.
TEST(SimCommands, DecodeTrafficExplainsTheLogOfARun)
{
    SimBench bench;
    ASSERT_TRUE(WriteTestSettings(bench.dir.path(), QStringLiteral("SIM"),
                                  {QStringLiteral("Debug=1"), QStringLiteral("DebugPath=") + bench.dir.path()}));
    ASSERT_EQ(bench.run("status").code, 0);
    // A single status run must leave exactly one traffic log.
    const QStringList logs = QDir(bench.dir.path()).entryList({QStringLiteral("KT3_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const CliRun decoded = bench.run(QStringLiteral("decode-traffic @/") + logs.first());
    ASSERT_EQ(decoded.code, 0) << decoded.err.toStdString();
    EXPECT_TRUE(decoded.out.contains(QStringLiteral("    Gerätekennung: Seriennummer="))) << decoded.out.toStdString();
    EXPECT_TRUE(decoded.out.contains(QRegularExpression(QStringLiteral("    Gerätestatus: Betriebszeit=.* - Antwort auf GIS\n"))))
        << decoded.out.toStdString();
    // A log file that does not exist is a usage error, not a device error.
    EXPECT_EQ(bench.run("decode-traffic /nonexistent/KT3.txt").code, CliUsage);
}

} // namespace
} // namespace kt350::test
