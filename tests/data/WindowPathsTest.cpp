// The stored-files window and its text export find each other through the world's window set,
// as the program's windows do: each window is made when it opens and destroyed when it closes.
#include "StoredFilesFixture.h"

#include "support/FakeFrames.h"

namespace kt350::test {
namespace {

// A window's logic together with the fake view it draws on, made and destroyed as one.
struct StoredFilesFrame : FakeStoredFilesView, StoredFilesLogic {
    // The view base is listed first, so it is built before the logic base that is handed a
    // reference to it. The cast picks out that base.
    explicit StoredFilesFrame(ProgramWorld &world) : StoredFilesLogic(world, static_cast<FakeStoredFilesView &>(*this)) {}
};
struct TextExportFrame : FakeTextExportView, TextExportLogic {
    explicit TextExportFrame(ProgramWorld &world) : TextExportLogic(world, static_cast<FakeTextExportView &>(*this)) {}
};

// Each test starts with the stored-files window open, with one entry, A.CSV, selected, and with a
// factory registered for each of the two windows.
struct WindowPaths : ::testing::Test {
    WindowPaths()
    {
        state.DeviceType = DeviceKT350V2;
        frames.Register(WinStoredFiles, [this] { return std::make_unique<StoredFilesFrame>(world); });
        frames.Register(WinTextExport, [this] { return std::make_unique<TextExportFrame>(world); });
        EXPECT_TRUE(world.windows.Open(WinStoredFiles));
        files().entries = {{QStringLiteral("A.CSV"), QStringLiteral("1"), {}, {}}};
        files().selection = {0};
    }

    StoredFilesFrame &files() { return *world.windows.find<StoredFilesFrame>(WinStoredFiles); }
    TextExportFrame *text() { return world.windows.find<TextExportFrame>(WinTextExport); }
    // Each reply goes to the stored-files logic with the first value 10 and the tag 0.
    void reply(const QString &body) { files().HandleReply(10, body, 0); }
    void tick()
    {
        // The manual clock is moved forward by one tick interval before all open windows get their
        // turn.
        clock.advanceMs(30);
        world.windows.Tick();
    }
    QString lastSent() const
    {
        if (state.OrderQueue.empty())
            return QString();
        // The order's bytes end in 8 characters that are not part of the request text; cutting
        // them leaves text such as GDR;1;A.CSV.
        QString t = QString::fromLatin1(state.OrderQueue.back().TXData);
        t.chop(5 + 2 + 1); // checksum, CR LF, terminator
        return t;
    }

    ManualClock clock;
    FakeSerialPort port;
    // The world needs the port and the clock, which are declared before it. The state reference
    // and the frames need the world, so they follow it.
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    FakeFrames frames{world.windows};
};

TEST_F(WindowPaths, StoredFilesOpenAndFeedTheTextExportAndCloseItWhenTheyClose)
{
    EXPECT_EQ(text(), nullptr);
    files().StartExport(StoredFilesLogic::ExportKind::Text);
    ASSERT_NE(text(), nullptr) << "the export starts by opening the text export window";
    EXPECT_TRUE(state.WindowOpen[WinTextExport]);
    EXPECT_EQ(text()->status, QStringLiteral("Messwertdaten werden eingelesen...")) << "status forwarded";
    // The TDR prefix and the trailing separator are gone from the line the text export receives.
    reply(QStringLiteral("TDR;1;Date;Time;"));
    reply(QStringLiteral("TDR;1;12.12.26;10:00:10;"));
    EXPECT_EQ(text()->lines().last(), QStringLiteral("1;12.12.26;10:00:10"));

    // a second export raises the open window instead of making another
    reply(QStringLiteral("TDR;0;"));
    tick();
    files().StartExport(StoredFilesLogic::ExportKind::Text);
    EXPECT_EQ(frames.made(WinTextExport), 1);
    EXPECT_EQ(frames.frame(WinTextExport)->raises, 1);

    // Closing the stored-files window also closes the text export it opened, and both open flags
    // are cleared.
    world.windows.Close(WinStoredFiles);
    EXPECT_EQ(text(), nullptr) << "the text export closes with the stored-files window";
    EXPECT_FALSE(state.WindowOpen[WinTextExport]);
    EXPECT_FALSE(state.WindowOpen[WinStoredFiles]);
}

TEST_F(WindowPaths, CancelInTheTextExportStopsTheReadOfTheStoredFilesWindow)
{
    files().StartExport(StoredFilesLogic::ExportKind::Text);
    reply(QStringLiteral("TDR;1;Date;Time;"));
    ASSERT_NE(text(), nullptr);
    text()->CancelClicked();
    const auto sent = state.OrderQueue.size();
    // This record comes after the cancel, so the queue must not grow.
    reply(QStringLiteral("TDR;1;12.12.26;"));
    EXPECT_EQ(state.OrderQueue.size(), sent) << "no request after the cancelled record";
    tick();
    EXPECT_EQ(files().reader().ReadState, StoredFileReader::ReadIdle);
    EXPECT_EQ(text()->status.toStdString(), "Exportfunktion abgebrochen - Abbruch durch den Bediener");
    EXPECT_TRUE(text()->statusError);

    // without the stored-files window the cancel button finds no read and changes nothing
    world.windows.Close(WinStoredFiles);
    // The text export is opened alone here, and this part only checks that the cancel runs without
    // a stored-files window.
    world.windows.Open(WinTextExport);
    ASSERT_NE(text(), nullptr);
    text()->CancelClicked();
}

TEST_F(WindowPaths, TextExportClosedDuringAReadEndsItAndTheNextExportOpensANewOne)
{
    files().StartExport(StoredFilesLogic::ExportKind::Text);
    reply(QStringLiteral("TDR;1;Date;Time;"));
    world.windows.Close(WinTextExport); // the operator closes it; its logic is gone
    ASSERT_EQ(text(), nullptr);
    const auto sent = state.OrderQueue.size();
    reply(QStringLiteral("TDR;1;12.12.26;"));
    EXPECT_EQ(state.OrderQueue.size(), sent);
    EXPECT_EQ(files().reader().ReadState, StoredFileReader::ReadIdle) << "the read stops without a message";

    files().StartExport(StoredFilesLogic::ExportKind::Text);
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(frames.made(WinTextExport), 2);
    // The new export asks the instrument again for the selected file from its first record.
    EXPECT_EQ(lastSent(), QStringLiteral("GDR;1;A.CSV"));
    reply(QStringLiteral("TDR;1;Date;Time;"));
    // After only the heading reply the window holds three lines, so nothing from the ended read
    // carried over.
    EXPECT_EQ(text()->lines().size(), 3) << "the new window gets the new read from its start";
}

TEST_F(WindowPaths, WindowsAreFoundOnlyOpenAndAsTheInterfaceTheyOffer)
{
    // find returns an open window only if it offers the interface asked for.
    EXPECT_NE(world.windows.find<ExportSource>(WinStoredFiles), nullptr);
    EXPECT_EQ(world.windows.find<StoredRecordConsumer>(WinStoredFiles), nullptr) << "not an export window";
    EXPECT_EQ(world.windows.find<StoredRecordConsumer>(WinTextExport), nullptr) << "not open";
    EXPECT_FALSE(world.windows.Open(WinSpreadsheetExport)) << "no window registered for the id";
    world.windows.Close(WinSpreadsheetExport); // closing a window that is not open does nothing
    // With no window registered for the spreadsheet export, the export fails with a status message
    // and no read starts.
    files().StartExport(StoredFilesLogic::ExportKind::Sheet);
    EXPECT_EQ(files().status, QStringLiteral("EXCEL konnte nicht gestartet werden!"));
    EXPECT_EQ(files().reader().ReadState, StoredFileReader::ReadIdle);
}

} // namespace
} // namespace kt350::test
