// The stored-files and text export windows against the simulated instrument on port SIM,
// through the whole device link: load the directory, export one file to text, save it and
// compare the file with the records the instrument holds.
#include "SimExpectation.h"

#include "app/ProgramCore.h"
#include "app/data/StoredFilesWidgets.h"
#include "app/data/TextExportWidgets.h"
#include "core/Cp1252.h"
#include "data/StoredFilesLogic.h"
#include "data/TextExportLogic.h"
#include "link/LinkDriver.h"
#include "sim/SimulatedPort.h"
#include "support/SteadyClock.h"

#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// Runs the event loop until the condition holds (checked every few milliseconds) or the time
// is up. Unlike QTest::qWaitFor it does not sleep between turns, so the link runs at its pace.
bool RunUntil(const std::function<bool()> &condition, int limitMs)
{
    // The poll timer checks the condition every 5 ms and ends the loop as soon as it holds, and
    // the single shot ends it at the limit whatever happens. The loop is entered only if the
    // condition is not already true. The result is checked once more after the loop, so a timeout
    // returns false and a success returns true.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

// Members are built in the order they are declared, so the clock comes before core, core before
// the driver, and the text panel before the text logic that draws on it. They are destroyed in
// reverse order, so the tick timer, declared last, stops before the logic it calls goes away.
struct SimWindows {
    QTemporaryDir dir;
    SteadyClock clock;
    ProgramCore core{clock};
    std::shared_ptr<sim::SimInstrument> instrument;
    LinkDriver driver{core.transport, core.dispatcher};
    StoredFilesPanel filesPanel;
    TextExportPanel textPanel;
    TextExportLogic text{core.state, textPanel};
    // This is a pointer because the logic can only be built in the constructor body, once its
    // hooks exist.
    std::unique_ptr<StoredFilesLogic> files;
    QTimer tick;

    SimWindows()
    {
        sim::SimOptions o;
        o.kind = sim::DeviceKind::KT350V2;
        o.warmUpSeconds = 0;
        instrument = sim::RegisterSimulatedPort(core.ports, o, &clock);
        // This is the name under which the simulated instrument is expected to be found, so the
        // transport opens it instead of a real port.
        core.state.ProgPara.PComPort = QStringLiteral("SIM");
        core.state.ProgPara.PMPath = dir.path();
        core.state.WindowOpen[WinMain] = true;
        core.state.WindowOpen[WinStoredFiles] = true;
        core.state.DeviceType = 1;
        // The serial number and the version are passed again to ExpectedV2Export, so the exported
        // header lines must carry exactly these values.
        core.state.DevSerialNo = QStringLiteral("350V2-0815");
        core.state.ProgVersion = QStringLiteral("1.0.0.1");
        StoredFilesLogic::Hooks hooks;
        hooks.addOrder = [this](const QString &t, int tag) { core.addOrder(WinStoredFiles, t, tag); };
        // Only the text export id gives a consumer. Asking for it marks the window open and shows
        // the panel; any other id gets nullptr.
        hooks.openExportWindow = [this](int id) -> StoredRecordConsumer * {
            if (id != WinTextExport)
                return nullptr;
            core.state.WindowOpen[WinTextExport] = true;
            textPanel.show();
            return &text;
        };
        // Unlike openExportWindow, this hook opens nothing. It returns the consumer only while the
        // text export window is marked open.
        hooks.exportWindow = [this](int id) -> StoredRecordConsumer * {
            return id == WinTextExport && core.state.WindowOpen[WinTextExport] ? &text : nullptr;
        };
        files = std::make_unique<StoredFilesLogic>(core.state, clock, core.messages, filesPanel, hooks);
        filesPanel.attach(*files);
        textPanel.attach(text);
        // The cancel button of the text panel reaches the read through the stored-files logic.
        text.setAbortHandler([this] { files->RequestAbort(); });
        core.dispatcher.setReplyHandler(WinStoredFiles, [this](int s, const QString &r, int t) { files->HandleReply(s, r, t); });
        // Each queued order wakes the driver, so requests go out without waiting for its next
        // turn.
        core.state.OrderAdded = [this] { driver.wake(); };
        core.transport.ConnectPort();
        driver.setEnabled(true);
        tick.setInterval(30);
        // Every 30 ms both windows get a turn. The text logic moves its lines and progress into
        // the view only on its Tick, and only while its window is open.
        QObject::connect(&tick, &QTimer::timeout, [this] {
            files->Tick();
            if (core.state.WindowOpen[WinTextExport])
                text.Tick();
        });
        tick.start();
        filesPanel.show();
        core.state.DeviceOnline = true;
        // This is called last, once the port, the driver and the online flag are in place. The
        // test then waits for the directory load that follows.
        files->Shown();
    }
};

TEST(StoredFilesSim, LoadExportSaveAndCompareWithTheInstrument)
{
    SimWindows w;
    // Both parts are needed: the reader must be idle and the list must hold rows, because an idle
    // state alone could come before any row arrives.
    const bool loaded = RunUntil([&] { return w.files->DirState == StoredFilesLogic::DirIdle && w.filesPanel.list()->topLevelItemCount() > 0; }, 20000);
    ASSERT_TRUE(loaded);
    const auto &held = w.instrument->model().files().files();
    ASSERT_EQ(w.filesPanel.list()->topLevelItemCount(), int(held.size()));
    EXPECT_FALSE(w.filesPanel.list()->isColumnHidden(ColDate)) << "the KT350V2 sends the file date";
    EXPECT_TRUE(w.filesPanel.textButton()->isEnabled());

    // The file whose climate sensor failed half-way: both kinds of record.
    const auto faulty = std::find_if(held.begin(), held.end(), [](const sim::StoredFile &f) { return f.climateFaultFrom > 0; });
    ASSERT_NE(faulty, held.end());
    const QString name = faulty->name;
    const auto found = w.filesPanel.list()->findItems(name, Qt::MatchExactly, ColName);
    ASSERT_EQ(found.size(), 1);
    w.filesPanel.list()->clearSelection();
    found.front()->setSelected(true);
    QTest::mouseClick(w.filesPanel.textButton(), Qt::LeftButton);
    ASSERT_TRUE(w.core.state.WindowOpen[WinTextExport]);
    // A read of a whole file through the link may take long, hence the 60 s limit.
    ASSERT_TRUE(RunUntil([&] { return w.files->ReadState == StoredFilesLogic::ReadIdle; }, 60000));
    EXPECT_EQ(w.filesPanel.statusLine()->text().trimmed(), QStringLiteral("Messwertdaten wurden eingelesen"));
    EXPECT_EQ(w.files->DataRecords, faulty->fixedRecords);
    // The view's progress follows only at the next text Tick, so this waits for it. The result is
    // ignored because the next line reports it.
    RunUntil([&] { return w.textPanel.progressBar()->value() == 100; }, 1000);
    EXPECT_EQ(w.textPanel.progressBar()->value(), 100);

    QString proposed;
    // The override records the name the window proposes and answers as the dialog would, with a
    // path inside the folder it was given.
    w.textPanel.saveDialogOverride = [&](const QString &folder, const QString &p) {
        proposed = p;
        return folder + QStringLiteral("/export.csv");
    };
    QTest::mouseClick(w.textPanel.saveButton(), Qt::LeftButton);
    EXPECT_EQ(proposed, name);
    EXPECT_EQ(w.textPanel.statusLine()->text().trimmed(), QStringLiteral("Daten gespeichert."));

    QFile saved(w.dir.filePath(QStringLiteral("export.csv")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The last CR LF is cut off first, so the split does not leave an empty string at the end.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = FromCp1252(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    const QStringList expected = ExpectedV2Export(w.instrument->model(), name, QStringLiteral("1.0.0.1"),
                                                  QStringLiteral("350V2-0815"), w.clock.now());
    ASSERT_EQ(lines.size(), expected.size());
    // The export holds three lines besides the data records.
    ASSERT_EQ(lines.size(), faulty->fixedRecords + 3);
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    // The records taken after the climate fault have empty climate fields, so the last line ends
    // in a run of separators.
    EXPECT_TRUE(lines.last().contains(QStringLiteral(";;;;"))) << "the last records have no climate values";
    EXPECT_EQ(w.textPanel.textArea()->blockCount(), lines.size());
}

} // namespace
} // namespace kt350::test
