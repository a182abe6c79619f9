// The stored-files window logic: directory load and supervision, the record read loop with its
// deadline, cancelling, deletes with the reload, and the check of the download's record count.
#include "StoredFilesFixture.h"

namespace kt350::test {
namespace {

// Builds one directory reply of the form "TDF;n;MESSnnnn.CSV;10;700;01.12.26 09:00:00;0;" and
// keeps only its first `fields` fields. For example, Entry(3, 5) gives
// "TDF;3;MESS0003.CSV;10;700;", and Entry(12, 7) names the file MESS0012.CSV because the number is
// zero-padded to four digits.
QString Entry(int n, int fields)
{
    // fields: number of real fields including the command
    QStringList f{QStringLiteral("TDF"), QString::number(n), QStringLiteral("MESS%1.CSV").arg(n, 4, 10, QLatin1Char('0')),
                  QStringLiteral("10"), QStringLiteral("700"), QStringLiteral("01.12.26 09:00:00"), QStringLiteral("0")};
    // mid(0, fields) cuts the list after `fields` items, so any value above seven keeps all seven.
    // The trailing ';' is always appended, matching the replies the fixture hands in.
    return f.mid(0, fields).join(QLatin1Char(';')) + QLatin1Char(';');
}

// Each case loads a directory of `files` entries with `fieldsPerEntry` fields, ends it with
// "TDF;0;", and then checks the status text, the entry count, the date column, the buttons and the
// log.
TEST(StoredFilesDirectory, LoadCases)
{
    const struct {
        const char *what;
        int files;
        int fieldsPerEntry;
        bool dateShown;
        const char *status;
        bool hint;
    } cases[] = {
        {"empty directory", 0, 7, false, "Keine Messwertdateien vorhanden!", false},
        {"instrument without date field", 3, 5, false, "Messwertverzeichnis wurde eingelesen", false},
        {"six fields: still no date column", 3, 6, false, "Messwertverzeichnis wurde eingelesen", false},
        {"seven fields: date column", 3, 7, true, "Messwertverzeichnis wurde eingelesen", false},
        {"30 files: no hint", 30, 7, true, "Messwertverzeichnis wurde eingelesen", false},
        {"31 files and the hint", 31, 7, true, "Bitte reduzieren Sie die Anzahl der Messwertdateien im KT350", true},
    };
    // A fresh StoredFilesWorld per case keeps the clock, the order queue and the view of one case
    // out of the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        w.logic.LoadDirectory();
        // LoadDirectory queues exactly one order: the first request "GDF;1" with tag 1. Every
        // later request is "GDF;0" with tag 0, sent once per entry reply.
        ASSERT_EQ(w.sentOrders().size(), 1u);
        EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("GDF;1"));
        EXPECT_EQ(w.sentOrders()[0].tag, 1);
        EXPECT_EQ(w.view.status, QStringLiteral("Messwertverzeichnis wird eingelesen..."));
        for (int n = 1; n <= c.files; ++n) {
            // With 31 files the loop runs 31 × 7 = 217 s, far past 8 s. The load surviving this
            // shows the deadline is measured from the last reply, not from the start.
            w.clock.advanceSeconds(7); // each reply renews the 8 s deadline
            w.reply(Entry(n, c.fieldsPerEntry));
            EXPECT_EQ(w.lastSent(), QStringLiteral("GDF;0"));
            EXPECT_EQ(w.sentOrders().back().tag, 0);
            // A tick after each reply lets the deadline check run between entries, while the load
            // must still be going.
            w.logic.Tick();
        }
        EXPECT_FALSE(w.view.buttonsEnabled) << "buttons stay off while loading";
        // "TDF;0;" ends the directory. The view is checked only after the following 30 ms tick.
        w.reply(QStringLiteral("TDF;0;"));
        w.runMs(30);
        EXPECT_EQ(w.view.status.toStdString(), c.status);
        EXPECT_FALSE(w.view.statusError);
        EXPECT_EQ(int(w.view.entries.size()), c.files);
        // The date column needs seven fields. With six, the date string is present in field six,
        // yet the column stays off, and the first entry's date is empty (see below).
        EXPECT_EQ(w.view.dateShown, c.dateShown);
        // Buttons, focus on the last entry and the log line all depend on at least one entry. An
        // empty directory gets its own status text and no log line.
        EXPECT_EQ(w.view.buttonsEnabled, c.files > 0);
        EXPECT_EQ(w.view.focusedLast, c.files > 0);
        EXPECT_EQ(w.logged(QStringLiteral("Messwertverzeichnis wurde eingelesen")), c.files > 0);
        EXPECT_EQ(w.logic.DirState, StoredFilesLogic::DirIdle);
        if (c.files > 0) {
            EXPECT_EQ(w.view.entries.front().date.isEmpty(), !c.dateShown);
        }
    }
}

// A load that stops early, by silence or by a bad count, reports an error but keeps the two
// entries already received.
TEST(StoredFilesDirectory, SilenceOrErrorEndsTheLoadKeepingTheEntries)
{
    // Three endings: no reply at all, a count of -1, and a count that is not a number.
    for (const char *end : {"silence", "TDF;-1;", "TDF;x;"}) {
        SCOPED_TRACE(end);
        StoredFilesWorld w;
        w.logic.LoadDirectory();
        w.reply(Entry(1, 7));
        w.reply(Entry(2, 7));
        if (QByteArray(end) == "silence") {
            // 7950 ms is 265 ticks, counted from the last entry at clock 0, still below 8000. The
            // next 90 ms (three ticks) reach 8040 and pass the deadline.
            w.runMs(7950);
            EXPECT_EQ(w.logic.DirState, StoredFilesLogic::DirLoading) << "not yet past the deadline";
            w.runMs(90);
        } else {
            w.reply(QString::fromLatin1(end));
            w.runMs(30);
        }
        EXPECT_EQ(w.view.status, QStringLiteral("Messwertverzeichnis konnte nicht gelesen werden!"));
        EXPECT_TRUE(w.view.statusError);
        EXPECT_EQ(w.view.entries.size(), 2u);
        // The buttons go on even though the status is an error, because two usable entries came
        // in.
        EXPECT_TRUE(w.view.buttonsEnabled) << "the entries received can be used";
        // A late entry after the load ended starts nothing.
        const auto sent = w.sentOrders().size();
        // An entry arriving after the load ended must not trigger another "GDF;0" request.
        w.reply(Entry(3, 7));
        EXPECT_EQ(w.sentOrders().size(), sent);
    }
}

// Only replies with status 10 (the fixture's default) are processed. Status 14 and 11 are ignored,
// even when the body is the end marker, so the load stays in DirLoading.
TEST(StoredFilesDirectory, OnlyReplyOrdersCount)
{
    StoredFilesWorld w;
    w.logic.LoadDirectory();
    w.reply(QString(), 14);
    w.reply(QStringLiteral("TDF;0;"), 11);
    w.runMs(30);
    EXPECT_EQ(w.logic.DirState, StoredFilesLogic::DirLoading);
}

// A read of a small KT350V2 file: the lines the text window gets.
TEST(StoredFilesRead, TextExportOfAFile)
{
    // A text export of a file announced with two records, traced from the first request to the
    // lines in the text window.
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("MESS0007.CSV"), 2}});
    // Clearing the directory orders lets the export's orders be counted from zero.
    w.clearSent();
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    ASSERT_TRUE(w.textOpen());
    ASSERT_EQ(w.sentOrders().size(), 1u);
    EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("GDR;1;MESS0007.CSV"));
    EXPECT_EQ(w.sentOrders()[0].tag, 0);
    EXPECT_EQ(w.view.status, QStringLiteral("Messwertdaten werden eingelesen..."));
    EXPECT_EQ(w.textView.status, w.view.status) << "status forwarded to the text window";
    // The header record also carries number 1. Its ClimaOK and PressOK columns are dropped from
    // the exported header line.
    w.reply(QStringLiteral("TDR;1;Date;Time;a;b;c;d;e;f;State;ClimaOK;Temp;TempUnit;Hum;PressOK;Pressure;"));
    w.reply(QStringLiteral("TDR;1;12.12.26;10:00:10;1;2;3;4;5;6;12;1;235;0;456;1;10132;"));
    w.reply(QStringLiteral("TDR;2;12.12.26;10:00:20;1;2;3;4;5;6;12;0;0;0;0;1;10131;"));
    // Every record received, the header included, is answered with the next "GDR;0;g".
    EXPECT_EQ(w.lastSent(), QStringLiteral("GDR;0;g"));
    w.reply(QStringLiteral("TDR;0;"));
    // Four orders in total: the opening "GDR;1" plus three "GDR;0;g" (after the header and each of
    // the two records). The end marker asks for nothing.
    EXPECT_EQ(w.sentOrders().size(), 4u) << "no request after the end of the file";
    w.runMs(30);
    EXPECT_EQ(w.view.status, QStringLiteral("Messwertdaten wurden eingelesen"));
    EXPECT_EQ(w.logic.reader().ReadState, StoredFileReader::ReadIdle);
    // The first two lines come from state.ProgVersion and state.DevSerialNo, set in the fixture
    // constructor.
    const QStringList expected{
        QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. 1.2.3.4"),
        QStringLiteral("KT350 Serien-Nr.: 4711"),
        QStringLiteral("1;Date;Time;a;b;c;d;e;f;State;Temp;TempUnit;Hum;Pressure"),
        QStringLiteral("1;12.12.26;10:00:10;1;2;3;4;5;6;12;23.5;°C;45.6;1013.2"),
        QStringLiteral("2;12.12.26;10:00:20;1;2;3;4;5;6;12;;;;1013.1"),
    };
    EXPECT_EQ(w.text.lines(), expected);
    EXPECT_EQ(w.textView.shown, expected);
    // Two records of two announced gives 100 percent.
    EXPECT_EQ(w.textView.progress, 100);
    // The record-count check logs nothing here, since the two records match the two announced.
    EXPECT_FALSE(w.logged(QStringLiteral("Datensätze empfangen")));
}

// Each start that is refused queues no order and leaves the reader idle. Three of the refusals
// show an error status; a count that is not a number is refused with no status text.
TEST(StoredFilesRead, RefusedStarts)
{
    const struct {
        const char *what;
        std::vector<int> selection;
        bool anyChecked;
        const char *count;
        const char *error; // empty: nothing happens
    } cases[] = {
        {"no field checked", {0}, false, "5", "Keine Felder ausgewählt - Auslesen nicht möglich."},
        {"two files selected", {0, 1}, true, "5", "Die Mehrfachselektion von Dateien zum Exportieren ist nicht möglich"},
        {"no file selected", {}, true, "5", "Keine Datei zum Auslesen ausgewählt"},
        {"count not a number", {0}, true, "?", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        // Entries are set directly, without loading. The second field is the announced record
        // count, which for A.CSV is the case's `count`.
        w.view.entries = {{QStringLiteral("A.CSV"), QString::fromLatin1(c.count), {}, {}}, {QStringLiteral("B.CSV"), QStringLiteral("3"), {}, {}}};
        w.view.selection = c.selection;
        // The fixture's InitFormVC set the field checks; clearing them all leaves no field
        // checked.
        if (!c.anyChecked)
            std::fill(w.view.checks.begin(), w.view.checks.end(), false);
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        EXPECT_TRUE(w.sentOrders().empty());
        EXPECT_EQ(w.logic.reader().ReadState, StoredFileReader::ReadIdle);
        EXPECT_EQ(w.view.status.toStdString(), c.error);
        // `*c.error != 0` is true only for a non-empty error text, which is exactly when the
        // status must be flagged as an error.
        EXPECT_EQ(w.view.statusError, *c.error != 0);
    }
}

// A second StartExport while a read runs sends nothing and keeps the text read. It only reports
// which file is being exported, as a plain status without the error flag.
TEST(StoredFilesRead, SecondStartDuringAReadChangesNothing)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 3}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(QStringLiteral("TDR;1;Date;Time;"));
    const auto sent = w.sentOrders().size();
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    EXPECT_EQ(w.sentOrders().size(), sent);
    EXPECT_TRUE(w.logic.reader().ReadForText);
    EXPECT_EQ(w.view.status.toStdString(),
              "Es läuft bereits ein Export der Messwertdatei A.CSV - bitte das Ende abwarten oder im Exportfenster abbrechen");
    EXPECT_FALSE(w.view.statusError);
    w.reply(QStringLiteral("TDR;1;12.12.26;"));
    // Four lines: version, serial number, the column header, and the record that came after the
    // refused start.
    EXPECT_EQ(w.text.lines().size(), 4);
}

// When no record arrives 8 s after the last request, the user is asked. Retry resends the request,
// Abort ends the read, and any other answer asks again on the next tick.
TEST(StoredFilesRead, DeadlineAskAndRetryOrAbort)
{
    const struct {
        const char *what;
        std::vector<RetryAnswer> answers;
        int questions;
        bool resent;
        int finalState;
    } cases[] = {
        {"retry", {RetryAnswer::Retry}, 1, true, StoredFileReader::ReadReading},
        {"abort", {RetryAnswer::Abort}, 1, false, StoredFileReader::ReadIdle},
        {"dialog closed otherwise: asked again on the next tick", {RetryAnswer::Other, RetryAnswer::Retry}, 2, true,
         StoredFileReader::ReadReading},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        w.loadDirectory({{QStringLiteral("A.CSV"), 3}});
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        // The 5 s before the header reply must not count, since the deadline restarts with the
        // request sent after that reply.
        w.clock.advanceSeconds(5);
        w.reply(QStringLiteral("TDR;1;Date;Time;"));
        const auto sent = w.sentOrders().size();
        // Answers are handed out in order. Once the queue is empty the fake answers Other.
        w.view.retryAnswers.assign(c.answers.begin(), c.answers.end());
        // 7980 ms is 266 ticks, just short of the deadline. One more tick per queued answer plus
        // one passes it: 60 ms for one answer, 90 ms for two.
        w.runMs(7980);
        EXPECT_EQ(w.view.retryQuestions, 0) << "the deadline counts from the last request";
        w.runMs(30 * int(c.answers.size()) + 30);
        EXPECT_EQ(w.view.retryQuestions, c.questions);
        // Only Retry adds a request; Abort and a pending Other add none.
        EXPECT_EQ(w.sentOrders().size(), sent + (c.resent ? 1 : 0));
        EXPECT_EQ(w.logic.reader().ReadState, c.finalState);
        if (c.resent) {
            EXPECT_EQ(w.lastSent(), QStringLiteral("GDR;0;g"));
            EXPECT_TRUE(w.logged(QStringLiteral("Auslesen der Messwerte wird fortgesetzt")));
            w.reply(QStringLiteral("TDR;1;12.12.26;"));
            EXPECT_EQ(w.text.lines().last(), QStringLiteral("1;12.12.26"));
            // The record reply at the line above also sent a request. 7000 ms after it stays
            // inside 8 s, so no further question comes.
            w.runMs(7000);
            EXPECT_EQ(w.view.retryQuestions, c.questions) << "the new deadline is 8 s after the renewed request";
        } else {
            EXPECT_EQ(w.view.status.toStdString(),
                      "Exportfunktion abgebrochen - das KT350 antwortet nicht, Abbruch durch den Bediener");
            EXPECT_TRUE(w.view.statusError);
        }
    }
}

// The link gives a request up (three sends unanswered), or drops it from its queue unanswered
// when another window's order took the link down, and goes offline: the request goes out again
// as soon as the link is back, without asking; an instrument that stays away is asked about at
// the deadline as before.
// Starts the text export of a file of three records; its header has come, and the question
// after a silence is left open.
void StartReadPastItsHeader(StoredFilesWorld &w)
{
    // The header is answered, so the reader waits for the first data record of a three-record
    // file.
    w.loadDirectory({{QStringLiteral("A.CSV"), 3}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(QStringLiteral("TDR;1;Date;Time;"));
    // The answer Later leaves the question open, so the deadline's question shows up only in the
    // retryQuestions count.
    w.view.retryAnswers.assign(1, RetryAnswer::Later);
}

TEST(StoredFilesRead, RequestGivenUpByTheLinkIsSentAgainWhenItIsBack)
{
    const struct {
        const char *what;
        bool dropped; // the order left the queue without a reply handler call
        bool back;
    } cases[] = {
        {"given up, the link back after 3 s", false, true},
        {"dropped, the link back after 3 s", true, true},
        {"given up, the instrument stays away", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        StartReadPastItsHeader(w);
        // DeviceOnline false stands for the link being down. Each case loses the request either
        // with an OrderLinkLost reply or by emptying the queue without any reply.
        w.state.DeviceOnline = false;
        if (c.dropped)
            w.clearSent();
        else
            w.reply(QString(), OrderLinkLost);
        const auto sent = w.sentOrders().size();
        // Three seconds offline send nothing, whichever way the request was lost.
        w.runMs(3000);
        EXPECT_EQ(w.sentOrders().size(), sent) << "nothing is sent while the link is down";
        w.state.DeviceOnline = c.back;
        // Two ticks after the link is back are enough to resend once.
        w.runMs(60);
        EXPECT_EQ(w.sentOrders().size(), sent + (c.back ? 1 : 0));
        // Since the header reply, 3000 + 60 + 5000 = 8060 ms have passed. A resent request
        // restarts the deadline, so no question comes; an instrument that stays away passes it and
        // is asked once.
        w.runMs(5000);
        EXPECT_EQ(w.view.retryQuestions, c.back ? 0 : 1);
        if (c.back) {
            EXPECT_EQ(w.lastSent(), QStringLiteral("GDR;0;g"));
            w.reply(QStringLiteral("TDR;1;12.12.26;"));
            EXPECT_EQ(w.text.lines().last(), QStringLiteral("1;12.12.26"));
        }
    }
}

// The question stays on the screen while the program runs on: it is asked once, the ticks go
// on, and the answer that comes later retries, aborts, or sends nothing when a record came
// meanwhile.
TEST(StoredFilesRead, QuestionAnsweredLaterLetsTheProgramRunOn)
{
    const struct {
        const char *what;
        bool recordMeanwhile;
        RetryAnswer answer;
        int requestsAfterAnswer;
        int finalState;
    } cases[] = {
        {"retry", false, RetryAnswer::Retry, 1, StoredFileReader::ReadReading},
        {"retry after a late record", true, RetryAnswer::Retry, 0, StoredFileReader::ReadReading},
        {"abort", false, RetryAnswer::Abort, 0, StoredFileReader::ReadIdle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        StartReadPastItsHeader(w);
        // 8100 ms passes the deadline, so the question is asked. The queued Later leaves it open,
        // which asking() reports.
        w.runMs(8100);
        ASSERT_EQ(w.view.retryQuestions, 1);
        EXPECT_TRUE(w.logic.reader().asking());
        // Thirty more seconds of ticks must not stack a second question on the open one.
        w.runMs(30000);
        EXPECT_EQ(w.view.retryQuestions, 1) << "one question on the screen at a time";
        // A record that comes while the question is open already sends its own request before
        // `sent` is taken. A Retry afterwards then adds nothing.
        if (c.recordMeanwhile)
            w.reply(QStringLiteral("TDR;1;12.12.26;"));
        const auto sent = w.sentOrders().size();
        // AnswerRetry delivers the delayed answer and closes the question; a tick later the reader
        // acts on it.
        w.logic.reader().AnswerRetry(c.answer);
        w.runMs(60);
        EXPECT_FALSE(w.logic.reader().asking());
        EXPECT_EQ(int(w.sentOrders().size() - sent), c.requestsAfterAnswer);
        EXPECT_EQ(w.logic.reader().ReadState, c.finalState);
        // Once the question is closed, another AnswerRetry is ignored and sends nothing.
        w.logic.reader().AnswerRetry(RetryAnswer::Retry);
        EXPECT_EQ(int(w.sentOrders().size() - sent), c.requestsAfterAnswer) << "a second answer is no answer";
    }
}

// Cancelling only sets ReadAbort. The read ends at the next record, which is still kept.
TEST(StoredFilesRead, CancelEndsTheReadAfterTheNextRecord)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 100}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(QStringLiteral("TDR;1;Date;Time;"));
    w.reply(QStringLiteral("TDR;1;12.12.26;"));
    w.text.CancelClicked();
    EXPECT_TRUE(w.logic.reader().ReadAbort);
    const auto sent = w.sentOrders().size();
    // Record 2 is stored but not followed by a "GDR;0;g".
    w.reply(QStringLiteral("TDR;2;12.12.26;"));
    EXPECT_EQ(w.sentOrders().size(), sent) << "no request after the cancelled record";
    EXPECT_EQ(w.text.lines().last(), QStringLiteral("2;12.12.26")) << "the record that came is kept";
    // The following tick ends the read with the cancel status, which is mirrored to the text
    // window.
    w.runMs(30);
    EXPECT_EQ(w.view.status.toStdString(), "Exportfunktion abgebrochen - Abbruch durch den Bediener");
    EXPECT_EQ(w.textView.status, w.view.status);
    EXPECT_EQ(w.logic.reader().ReadState, StoredFileReader::ReadIdle);
    EXPECT_FALSE(w.logged(QStringLiteral("Datensätze empfangen"))) << "an aborted read is not checked";

    // What was read is half a file: saving says so and asks first.
    QTemporaryDir dir;
    // Two records of 100 announced makes the data incomplete. Save asks first, and with the answer
    // yes it writes and reports the count in the status.
    w.textView.saveName = dir.filePath(QStringLiteral("part.csv"));
    w.textView.saveIncomplete = true;
    EXPECT_TRUE(w.text.Save());
    ASSERT_EQ(w.textView.questions.size(), 1);
    EXPECT_EQ(w.textView.questions[0].toStdString(),
              "Die Messwertdaten sind unvollständig (Auslesen abgebrochen nach 2 von 100 Datensätzen).\n"
              "Unvollständige Datei trotzdem speichern?");
    EXPECT_EQ(w.textView.status.toStdString(),
              "Unvollständige Daten gespeichert: Auslesen abgebrochen nach 2 von 100 Datensätzen");
}

// Save during a read is refused before any dialog opens, no file is created, and the read goes on.
// After the end marker, a complete 3-of-3 file saves without a question.
TEST(StoredFilesRead, SavingDuringTheReadIsRefused)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 3}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(QStringLiteral("TDR;1;Date;Time;"));
    w.reply(QStringLiteral("TDR;1;12.12.26;"));
    QTemporaryDir dir;
    w.textView.saveName = dir.filePath(QStringLiteral("early.csv"));
    EXPECT_FALSE(w.text.Save());
    EXPECT_EQ(w.textView.saveDialogs, 0);
    EXPECT_FALSE(QFile::exists(w.textView.saveName));
    EXPECT_EQ(w.textView.status.toStdString(),
              "Die Messwertdatei wird noch eingelesen - Speichern ist erst nach dem Ende des Auslesens möglich.");
    EXPECT_TRUE(w.textView.statusError);
    EXPECT_TRUE(w.logic.reader().running()) << "the read goes on";

    w.reply(QStringLiteral("TDR;2;12.12.26;"));
    w.reply(QStringLiteral("TDR;3;12.12.26;"));
    w.reply(QStringLiteral("TDR;0;"));
    w.runMs(30);
    EXPECT_TRUE(w.text.Save());
    EXPECT_TRUE(w.textView.questions.isEmpty()) << "a complete file is saved without a question";
    EXPECT_EQ(w.textView.status.toStdString(), "Daten gespeichert.");
}

TEST(StoredFilesRead, ClosingTheTextWindowStopsTheReadSilently)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 100}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(QStringLiteral("TDR;1;Date;Time;"));
    // Closing the text window stops the read at once: the next record sends nothing and the reader
    // goes idle.
    w.world.windows.Close(WinTextExport);
    const auto sent = w.sentOrders().size();
    w.reply(QStringLiteral("TDR;1;12.12.26;"));
    EXPECT_EQ(w.sentOrders().size(), sent);
    EXPECT_EQ(w.logic.reader().ReadState, StoredFileReader::ReadIdle);
    const QString status = w.view.status;
    // 9000 ms passes any 8 s deadline, yet neither the status changes nor a question appears,
    // since no read is left to supervise.
    w.runMs(9000);
    EXPECT_EQ(w.view.status, status);
    EXPECT_EQ(w.view.retryQuestions, 0);
}

TEST(StoredFilesRead, InstrumentErrorOrEmptyFile)
{
    {
        StoredFilesWorld w;
        w.loadDirectory({{QStringLiteral("A.CSV"), 3}});
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        // The instrument's negative count ends the export, and the number appears in the status
        // text.
        w.reply(QStringLiteral("TDR;-1;"));
        w.runMs(30);
        EXPECT_EQ(w.view.status.toStdString(), "Exportfunktion abgebrochen - das KT350 meldet Fehler -1 beim Lesen der Datei");
    }
    {
        StoredFilesWorld w;
        // A file announced with zero records shows progress 0 at the start and 100 at its end. Its
        // three lines are version, serial number and header.
        w.loadDirectory({{QStringLiteral("A.CSV"), 0}});
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        EXPECT_EQ(w.textView.progress, 0);
        w.reply(QStringLiteral("TDR;1;Date;Time;"));
        w.reply(QStringLiteral("TDR;0;"));
        w.runMs(30);
        EXPECT_EQ(w.view.status, QStringLiteral("Messwertdaten wurden eingelesen"));
        EXPECT_EQ(w.textView.progress, 100) << "a file announced with 0 records is complete at its end";
        EXPECT_EQ(w.text.lines().size(), 3);
    }
}

// One confirmation lists all selected names separated by line breaks, then one "SDU;<name>" order
// is queued per file.
TEST(StoredFilesDelete, ThreeDeletesReloadAfterTheLastReply)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 1}, {QStringLiteral("B.CSV"), 2}, {QStringLiteral("C.CSV"), 3}});
    w.view.selection = {0, 1, 2};
    w.clearSent();
    w.logic.DeleteSelected();
    ASSERT_EQ(w.view.questions.size(), 1);
    EXPECT_EQ(w.view.questions[0],
              QStringLiteral("Wollen Sie die Messwertdateien\nA.CSV\nB.CSV\nC.CSV\nim KT350 wirklich löschen?"));
    ASSERT_EQ(w.sentOrders().size(), 3u);
    EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("SDU;A.CSV"));
    EXPECT_EQ(w.sentOrders()[2].text, QStringLiteral("SDU;C.CSV"));
    EXPECT_TRUE(w.logged(QStringLiteral("Datei B.CSV wird gelöscht")));
    // The delete orders are cleared so that the reload's "GDF;1" is the only order to look for.
    w.clearSent();
    w.reply(QStringLiteral("TDU;1;"));
    EXPECT_EQ(w.view.status, QStringLiteral("1 Datei(en) wurden gelöscht"));
    // The delete replies come at 0, 1500 and 3000 ms. The reload waits for all three.
    w.runMs(1500);
    w.reply(QStringLiteral("TDU;1;"));
    w.runMs(1500);
    EXPECT_TRUE(w.sentOrders().empty()) << "no reload while deletions are pending";
    w.reply(QStringLiteral("TDU;1;"));
    // After the last reply, 570 ms (19 ticks) is not yet enough, while 630 ms (21 ticks) brings
    // the reload, and ReloadTime is back to 0.
    w.runMs(570);
    EXPECT_TRUE(w.sentOrders().empty());
    w.runMs(60);
    ASSERT_EQ(w.sentOrders().size(), 1u);
    EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("GDF;1"));
    EXPECT_EQ(w.logic.ReloadTime, 0);
}

TEST(StoredFilesDelete, LostReplyStillReloadsAfterTwoSeconds)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 1}, {QStringLiteral("B.CSV"), 2}});
    w.view.selection = {0, 1};
    w.logic.DeleteSelected();
    w.clearSent();
    w.reply(QStringLiteral("TDU;1;"));
    // The second delete's answer arrives with status 14, which is not processed as a reply. The
    // reload still comes within 2040 ms (68 ticks) of the last real reply.
    w.reply(QString(), 14);
    w.runMs(2040);
    ASSERT_EQ(w.sentOrders().size(), 1u);
    EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("GDF;1"));
}

// While A.CSV is being read, any delete that includes it is refused before the confirmation is
// asked. Deleting only B.CSV goes ahead, and the read keeps running in every case.
TEST(StoredFilesDelete, FileBeingReadIsNotDeleted)
{
    const struct {
        const char *what;
        std::vector<int> selection; // of A.CSV (being read) and B.CSV
        bool all;
        const char *sent; // empty: nothing
    } cases[] = {
        {"the file being read", {0}, false, ""},
        {"it among others", {0, 1}, false, ""},
        {"all files", {}, true, ""},
        {"another file", {1}, false, "SDU;B.CSV"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        w.loadDirectory({{QStringLiteral("A.CSV"), 30}, {QStringLiteral("B.CSV"), 3}});
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        w.reply(QStringLiteral("TDR;1;Date;Time;"));
        w.clearSent();
        w.view.selection = c.selection;
        if (c.all)
            w.logic.DeleteAll();
        else
            w.logic.DeleteSelected();
        EXPECT_EQ(w.lastSent().toStdString(), c.sent);
        const bool refused = *c.sent == 0;
        EXPECT_EQ(w.view.questions.isEmpty(), refused) << "no question about a delete that cannot happen";
        if (refused) {
            EXPECT_EQ(w.view.status.toStdString(), "Die Messwertdatei A.CSV wird gerade ausgelesen und kann nicht gelöscht werden!");
            EXPECT_TRUE(w.view.statusError);
        }
        EXPECT_TRUE(w.logic.reader().running());
    }
}

// Declined confirmations send nothing. One file gets the singular question, and DeleteAll gets its
// own question and the order "SDA;255".
TEST(StoredFilesDelete, ConfirmationsAndDeleteAll)
{
    StoredFilesWorld w;
    w.loadDirectory({{QStringLiteral("A.CSV"), 1}});
    w.clearSent();
    w.view.confirmAnswer = false;
    w.logic.DeleteSelected();
    w.logic.DeleteAll();
    EXPECT_TRUE(w.sentOrders().empty());
    EXPECT_EQ(w.view.questions, (QStringList{QStringLiteral("Wollen Sie die Messwertdatei A.CSV im KT350 wirklich löschen?"),
                                             QStringLiteral("Wollen Sie wirklich alle Messwertdateien im KT350 löschen?")}));
    w.view.confirmAnswer = true;
    w.logic.DeleteAll();
    ASSERT_EQ(w.sentOrders().size(), 1u);
    EXPECT_EQ(w.sentOrders()[0].text, QStringLiteral("SDA;255"));
    // The count in "TDA;4;" goes into the status text, and the reload follows within 630 ms.
    w.reply(QStringLiteral("TDA;4;"));
    EXPECT_EQ(w.view.status, QStringLiteral("4 Datei(en) wurden gelöscht"));
    w.runMs(630);
    EXPECT_EQ(w.lastSent(), QStringLiteral("GDF;1"));
}

TEST(StoredFilesWindow, PopupFieldSelectionAndClose)
{
    StoredFilesWorld w;
    w.view.entries = {{QStringLiteral("A"), {}, {}, {}}, {QStringLiteral("B"), {}, {}, {}}};
    const struct {
        std::vector<int> sel;
        const char *caption;
        bool exp, del;
    } popups[] = {{{}, "Messwertdatei löschen", false, false},
                  {{0}, "Messwertdatei löschen", true, true},
                  {{0, 1}, "Messwertdateien löschen", false, true}};
    // Export is enabled only for exactly one selected file, delete for one or more, and the
    // caption turns plural with two files.
    for (const auto &p : popups) {
        w.view.selection = p.sel;
        const auto s = w.logic.popupState();
        EXPECT_EQ(s.deleteCaption.toStdString(), p.caption);
        EXPECT_EQ(s.exportEnabled, p.exp);
        EXPECT_EQ(s.deleteEnabled, p.del);
    }

    // The items follow the device type; the checks come from PFieldSel and go back on close.
    w.state.DeviceType = DeviceKT350;
    w.state.ProgPara.PFieldSel.fill(true);
    w.state.ProgPara.PFieldSel[3] = false;
    w.logic.InitFormVC();
    EXPECT_EQ(w.view.items.size(), 12);
    EXPECT_FALSE(w.view.isFieldChecked(3));
    EXPECT_TRUE(w.view.isFieldChecked(11));
    w.view.setFieldChecked(11, false);
    w.view.setFieldChecked(3, true);
    w.world.windows.Open(WinTextExport);
    // Closing writes the checks back into PFieldSel (index 3 on, 11 off) and also closes the text
    // window. Index 12, beyond the 12 items, keeps its true from fill.
    w.logic.Closing();
    EXPECT_FALSE(w.textOpen()) << "the text window closes with the stored-files window";
    EXPECT_TRUE(w.state.ProgPara.PFieldSel[3]);
    EXPECT_FALSE(w.state.ProgPara.PFieldSel[11]);
    EXPECT_TRUE(w.state.ProgPara.PFieldSel[12]) << "items the device type does not have stay";
}

TEST(StoredFilesWindow, ShownLoadsOnlyWhenOnline)
{
    // Shown queues "GDF;1" only when the instrument is online. The buttons stay off in both cases:
    // offline because nothing was loaded, online because the load has only started.
    for (bool online : {false, true}) {
        StoredFilesWorld w;
        w.state.DeviceOnline = online;
        w.logic.Shown();
        EXPECT_EQ(w.sentOrders().size(), online ? 1u : 0u);
        EXPECT_FALSE(w.view.buttonsEnabled);
    }
}

} // namespace
} // namespace kt350::test
