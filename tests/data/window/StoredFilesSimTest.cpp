// The stored-files and text export windows of the program against the simulated instrument on
// port SIM, through the whole device link: load the directory, export one file to text, save it
// and compare the saved file line by line with the records the instrument holds.
#include "../SimExpectation.h"

#include "StoredFilesSimFixture.h"
#include "widgets/StatusLine.h"
#include "app/data/TextExportWindow.h"
#include "core/Cp1252.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

namespace kt350::testing {
namespace {

using StoredFilesSim = StoredFilesSimFixture;

TEST_F(StoredFilesSim, LoadExportSaveAndCompareWithTheInstrument)
{
    StoredFilesWindow *files = openStoredFilesOnline();
    ASSERT_NE(files, nullptr) << "the window loads the directory when it opens online";
    // The saved file is read back from dir, so the folder handed to the save dialog override must
    // come from this setting.
    state().ProgPara.PMPath = dir.path();
    StoredFilesLogic &logic = files->filesLogic();
    QTreeWidget *list = files->panel().list();
    const auto &held = instrument->model().files().files();
    // The list has one row per file the simulated instrument holds.
    ASSERT_EQ(list->topLevelItemCount(), int(held.size()));
    EXPECT_FALSE(list->isColumnHidden(ColDate)) << "the KT350V2 sends the file date";
    EXPECT_TRUE(files->panel().textButton()->isEnabled());
    EXPECT_EQ(files->panel().statusLine()->text().trimmed(), QStringLiteral("Messwertverzeichnis wurde eingelesen"));

    // The file whose climate sensor failed half-way: records with and without climate values.
    const auto faulty = std::find_if(held.begin(), held.end(), [](const sim::StoredFile &f) { return f.climateFaultFrom > 0; });
    ASSERT_NE(faulty, held.end());
    const QString name = faulty->name;
    const auto found = list->findItems(name, Qt::MatchExactly, ColName);
    ASSERT_EQ(found.size(), 1);
    // Clearing the selection first makes this file the only one exported.
    list->clearSelection();
    found.front()->setSelected(true);
    QTest::mouseClick(files->panel().textButton(), Qt::LeftButton);
    ASSERT_TRUE(state().WindowOpen[WinTextExport]) << "the export opens the text window";
    TextExportWindow *text = view<TextExportWindow>();
    ASSERT_NE(text, nullptr);
    // The reader can take up to 60 s. Afterwards both windows show the same completion message.
    ASSERT_TRUE(RunUntil([&] { return logic.reader().ReadState == StoredFileReader::ReadIdle; }, 60000));
    EXPECT_EQ(files->panel().statusLine()->text().trimmed(), QStringLiteral("Messwertdaten wurden eingelesen"));
    EXPECT_EQ(text->panel().statusLine()->text().trimmed(), QStringLiteral("Messwertdaten wurden eingelesen"));
    EXPECT_EQ(logic.reader().DataRecords, faulty->fixedRecords);
    EXPECT_TRUE(RunUntil([&] { return text->panel().progressBar()->value() == 100; }, 1000));

    QString proposed;
    // The override records the proposed name and returns export.csv in the folder it was given,
    // without showing a dialog.
    text->panel().saveDialogOverride = [&](const QString &folder, const QString &p) {
        proposed = p;
        return folder + QStringLiteral("/export.csv");
    };
    QTest::mouseClick(text->panel().saveButton(), Qt::LeftButton);
    EXPECT_EQ(proposed, name);
    EXPECT_EQ(text->panel().statusLine()->text().trimmed(), QStringLiteral("Daten gespeichert."));

    QFile saved(dir.filePath(QStringLiteral("export.csv")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file ends in CRLF. Chopping the last two bytes before splitting avoids an empty final
    // entry, and the bytes are decoded as CP1252.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = FromCp1252(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    const QStringList expected = test::ExpectedV2Export(instrument->model(), name, state().ProgVersion,
                                                        state().DevSerialNo, clock.now());
    // The file holds three more lines than records; for example, 40 records give 43 lines.
    ASSERT_EQ(lines.size(), faulty->fixedRecords + 3);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    // This makes sure the serial number field compared above really carried a value.
    EXPECT_FALSE(state().DevSerialNo.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral(";;;;"))) << "the last records have no climate values";
    EXPECT_EQ(text->panel().textArea()->blockCount(), lines.size());

    // Closing the stored-files window closes the text window too and keeps the field selection.
    files->panel().setFieldChecked(2, false);
    files->closeWindow();
    EXPECT_FALSE(state().WindowOpen[WinStoredFiles]);
    EXPECT_FALSE(state().WindowOpen[WinTextExport]);
    EXPECT_FALSE(state().ProgPara.PFieldSel[2]);
}

// A line that loses and corrupts replies: the export shows the repair while it runs and ends
// with every record in order, without asking the operator anything.
TEST_F(StoredFilesSim, LossyLineEndsInTheWholeFileAndShowsTheRepair)
{
    // With the lossy option, the fixture drops 5% of replies and corrupts 2% with a fixed seed of
    // 3, so every run loses the same replies.
    StoredFilesWindow *files = openStoredFilesOnline(true);
    ASSERT_NE(files, nullptr);
    StoredFilesLogic &logic = files->filesLogic();
    QTreeWidget *list = files->panel().list();
    const auto &held = instrument->model().files().files();
    // The file with exactly 120 records is the one read over the lossy line.
    const auto lossy = std::find_if(held.begin(), held.end(), [](const sim::StoredFile &f) { return f.fixedRecords == 120; });
    ASSERT_NE(lossy, held.end());
    const auto found = list->findItems(lossy->name, Qt::MatchExactly, ColName);
    ASSERT_EQ(found.size(), 1);
    list->clearSelection();
    found.front()->setSelected(true);
    QTest::mouseClick(files->panel().textButton(), Qt::LeftButton);
    TextExportWindow *text = view<TextExportWindow>();
    ASSERT_NE(text, nullptr);
    const auto status = [&] { return files->panel().statusLine()->text().trimmed(); };
    // The wait ends at the first repair message or when the reader stops. If it stopped without
    // showing a repair, the next check fails and prints the status.
    ASSERT_TRUE(RunUntil([&] { return status().contains(QStringLiteral("erneut gelesen")) || !logic.reader().running(); }, 120000));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Übertragungslücke Nr. "))) << status().toStdString();
    if (const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/lossy-repair.png"));
    // After the repair, the reader has to finish with the normal completion message in both
    // windows.
    ASSERT_TRUE(RunUntil([&] { return !logic.reader().running(); }, 120000));
    EXPECT_EQ(status().toStdString(), "Messwertdaten wurden eingelesen");
    EXPECT_EQ(files->panel().statusLine()->text().trimmed(), text->panel().statusLine()->text().trimmed());
    EXPECT_EQ(logic.reader().DataRecords, lossy->fixedRecords);
    // At least one gap was repaired, and none remain missing.
    EXPECT_GE(logic.reader().RepairedGaps, 1);
    EXPECT_TRUE(logic.reader().MissingRecords.isEmpty());
    EXPECT_FALSE(logic.reader().asking()) << "no question: the instrument kept answering";
    // The text area is split on newlines and has to match the expected export line by line.
    const QStringList shown = text->panel().textArea()->toPlainText().split(QLatin1Char('\n'));
    const QStringList expected = test::ExpectedV2Export(instrument->model(), lossy->name, state().ProgVersion,
                                                        state().DevSerialNo, clock.now());
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

// The instrument falls silent during a download: the question "Nochmal Daten anfordern?" stays
// on the screen while the link runs on, so the program finds the instrument again before the
// operator answers, and "Wiederholen" finishes the file.
TEST_F(StoredFilesSim, SilenceQuestionLeavesTheLinkRunning)
{
    StoredFilesWindow *files = openStoredFilesOnline();
    ASSERT_NE(files, nullptr);
    StoredFilesLogic &logic = files->filesLogic();
    QTreeWidget *list = files->panel().list();
    const auto &held = instrument->model().files().files();
    // the shortest file of at least 20 records: long enough to fall silent in it
    const auto silentIn = std::min_element(held.begin(), held.end(), [](const sim::StoredFile &a, const sim::StoredFile &b) {
        return (a.fixedRecords < 20 ? INT_MAX : a.fixedRecords) < (b.fixedRecords < 20 ? INT_MAX : b.fixedRecords);
    });
    ASSERT_GE(silentIn->fixedRecords, 20);
    const auto found = list->findItems(silentIn->name, Qt::MatchExactly, ColName);
    ASSERT_EQ(found.size(), 1);
    list->clearSelection();
    found.front()->setSelected(true);
    QTest::mouseClick(files->panel().textButton(), Qt::LeftButton);
    // Silencing only after two records have arrived makes the silence fall in the middle of the
    // download.
    ASSERT_TRUE(RunUntil([&] { return logic.reader().DataRecords >= 2; }, 20000));
    instrument->setSilent(true);

    // Finds a visible message box among the top-level widgets. The cast gives both return
    // statements the same type.
    const auto question = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        return static_cast<QMessageBox *>(nullptr);
    };
    ASSERT_TRUE(RunUntil([&] { return question() != nullptr; }, 30000)) << "asked after the reply deadline";
    EXPECT_TRUE(question()->text().contains(QStringLiteral("Nochmal Daten anfordern?")));
    // With KT350_SCREENSHOTS=<folder>, the main window and the question are saved there.
    if (const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS"); !folder.isEmpty()) {
        window->grab().save(folder + QStringLiteral("/silence-main.png"));
        question()->grab().save(folder + QStringLiteral("/silence-question.png"));
    }
    // While the question is still open, the link is expected to notice the silence and mark the
    // device offline.
    ASSERT_TRUE(RunUntil([&] { return !state().DeviceOnline; }, 20000)) << "the link noticed the silence";
    instrument->setSilent(false);
    // The device comes back online while the question stays open and the reader is still asking.
    EXPECT_TRUE(RunUntil([&] { return state().DeviceOnline; }, 30000)) << "the link found the instrument again";
    ASSERT_NE(question(), nullptr) << "while the question is still open";
    EXPECT_TRUE(logic.reader().asking());

    // Retry resumes the download, which has to end with every record and no missing ones.
    QTest::mouseClick(question()->button(QMessageBox::Retry), Qt::LeftButton);
    const bool ended = RunUntil([&] { return logic.reader().ReadState == StoredFileReader::ReadIdle; }, 60000);
    ASSERT_TRUE(ended) << logic.reader().DataRecords << " of " << silentIn->fixedRecords << " records";
    EXPECT_EQ(logic.reader().DataRecords, silentIn->fixedRecords);
    EXPECT_TRUE(logic.reader().MissingRecords.isEmpty());
}

} // namespace
} // namespace kt350::testing
