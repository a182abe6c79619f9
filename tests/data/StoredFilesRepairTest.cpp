// The read loop against an instrument whose "next record" request moves it on whenever it is
// answered: a reply lost on the line, a stall, a late reply that the link repeated, a reply
// taken by another order and a restarted instrument must all end in the complete file, in
// order; a gap that cannot be repaired is named and makes saving ask. Also the check of a
// finished download against the directory's count, under both readings of that count.
#include "StoredFilesFixture.h"

#include "data/DownloadCheck.h"

#include <deque>
#include <map>

namespace kt350::test {
namespace {

// The instrument's side of the record telegrams: one file of `records` data records behind its
// header, and the one file pointer that every answered request moves on.
struct RecordingInstrument {
    QString name = QStringLiteral("A.CSV");
    int records = 0;
    int pointer = -1; // next record to deliver (0: the header); -1: no file open

    QString answer(const QString &request)
    {
        if (request.startsWith(QLatin1String("GDR;1;"))) {
            pointer = request.mid(6) == name ? 0 : -1;
            if (pointer < 0)
                return QStringLiteral("TDR;-1;");
        } else if (request != QLatin1String("GDR;0;g")) {
            return QStringLiteral("TID;4711;");
        }
        if (pointer < 0)
            return QStringLiteral("TDR;-2;");
        if (pointer > records)
            return QStringLiteral("TDR;0;");
        const int i = pointer++;
        return i == 0 ? QStringLiteral("TDR;1;Date;Time;") : QStringLiteral("TDR;%1;12.12.26;").arg(i);
    }
};

// What happens to one request on its way.
enum class Fault {
    None,
    Lost,       // the reply is lost on the line; the link sends the request again
    LateRepeat, // the reply comes late, after the link sent the request again
    Stall,      // the instrument stops; the link gives up; later it works off the three sends
    Foreign,    // the record reply goes to another order; this one gets another reply
    Restart,    // the instrument restarted before the request and has no open file
    // the instrument works off this and five more requests left from a stall at once; the
    // reply of the first is lost, the others answer the following orders in turn, and the
    // answers to those orders' own requests are lost while late replies are still on their way
    Backlog,
};

// Works off the window's orders as link and instrument would, with the fault of each request
// (numbered from 0 in the order they were sent), ticking the window while nothing is queued
// and answering the question after a silence with "Wiederholen".
void Play(StoredFilesWorld &w, RecordingInstrument &kt, const std::map<int, Fault> &faults)
{
    w.view.retryAnswers.assign(20, RetryAnswer::Retry);
    std::size_t next = 0;
    std::deque<QString> late; // replies still on their way, oldest first
    for (int step = 0; step < 20000 && w.logic.reader().running(); ++step) {
        if (next >= w.state.OrderQueue.size()) {
            w.runMs(30);
            continue;
        }
        const std::size_t index = next++;
        const QString request = w.sentOrders()[index].text;
        const auto found = faults.find(int(index));
        const Fault fault = found == faults.end() ? Fault::None : found->second;
        TOrder &order = w.state.OrderQueue[index];
        order.TXCount = fault == Fault::Lost || fault == Fault::LateRepeat ? 2 : fault == Fault::Stall ? 3 : 1;
        w.state.QueueIndex = int(index); // the handler is called while its order is the current one
        switch (fault) {
        case Fault::None: {
            const QString own = kt.answer(request);
            if (late.empty()) {
                w.reply(own);
            } else {
                w.reply(late.front());
                late.pop_front();
            }
            break;
        }
        case Fault::Lost:
            kt.answer(request);
            w.reply(kt.answer(request));
            break;
        case Fault::LateRepeat:
            w.reply(kt.answer(request));
            kt.answer(request); // the answer to the repeat arrives when nothing waits for it
            break;
        case Fault::Stall:
            w.reply(QString(), 11);
            for (int send = 0; send < 3; ++send)
                kt.answer(request);
            break;
        case Fault::Foreign:
            kt.answer(request);
            w.reply(QStringLiteral("TIS;3;0;"));
            break;
        case Fault::Restart:
            kt.pointer = -1;
            w.reply(kt.answer(request));
            break;
        case Fault::Backlog:
            kt.answer(request);
            for (int i = 0; i < 5; ++i)
                late.push_back(kt.answer(QStringLiteral("GDR;0;g")));
            w.reply(late.front());
            late.pop_front();
            break;
        }
        w.state.QueueIndex = -1;
    }
}

QStringList ExpectedLines(int records)
{
    QStringList lines{QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. 1.2.3.4"), QStringLiteral("KT350 Serien-Nr.: 4711"),
                      QStringLiteral("1;Date;Time")};
    for (int i = 1; i <= records; ++i)
        lines << QStringLiteral("%1;12.12.26").arg(i);
    return lines;
}

// Starts the text export of the instrument's file of `records` data records, which the
// directory announces with `announced`.
void StartTextExport(StoredFilesWorld &w, RecordingInstrument &kt, int records, int announced)
{
    kt.records = records;
    w.loadDirectory({{kt.name, announced}});
    w.clearSent();
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
}

TEST(StoredFilesRepair, EveryFaultOfTheLineEndsInTheCompleteFileInOrder)
{
    constexpr int kRecords = 8;
    const struct {
        const char *what;
        std::map<int, Fault> faults; // request 0 opens the file, request n asks for record n
    } cases[] = {
        {"a reply lost on the line", {{5, Fault::Lost}}},
        {"a stall of the instrument, then Wiederholen", {{4, Fault::Stall}}},
        {"a late reply that the link repeated", {{3, Fault::LateRepeat}}},
        {"a record reply taken by another order", {{6, Fault::Foreign}}},
        {"the instrument restarted", {{5, Fault::Restart}}},
        {"late replies of a stall answer the re-openings of the file", {{2, Fault::Backlog}}},
        {"the reply of the last record lost", {{8, Fault::Lost}}},
        // the file's first pass: requests 0-8; each further pass opens the file and reads on
        {"the reply of the last record lost in two passes", {{8, Fault::Lost}, {17, Fault::Lost}}},
        {"the reply of the last record lost in the pass for a gap too",
         {{4, Fault::Lost}, {7, Fault::Lost}, {16, Fault::Lost}}},
        {"the late reply of the last but one record", {{7, Fault::LateRepeat}}},
        {"a reply lost again while the gap is read again", {{2, Fault::Lost}, {5, Fault::Lost}}},
        {"a second gap after the first was repaired", {{2, Fault::Lost}, {9, Fault::Lost}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        RecordingInstrument kt;
        StartTextExport(w, kt, kRecords, kRecords);
        Play(w, kt, c.faults);
        EXPECT_FALSE(w.logic.reader().running());
        EXPECT_EQ(w.text.lines().join(QLatin1Char('|')).toStdString(), ExpectedLines(kRecords).join(QLatin1Char('|')).toStdString());
        EXPECT_GE(w.logic.reader().RepairedGaps, 1);
        EXPECT_TRUE(w.logic.reader().MissingRecords.isEmpty());
        EXPECT_TRUE(w.logged(QStringLiteral("repariert"))) << "the message log says that a gap was repaired";
        EXPECT_FALSE(w.logged(QStringLiteral("Unvollständige Übertragung")));
        EXPECT_EQ(w.view.status.toStdString(), "Messwertdaten wurden eingelesen");
        EXPECT_FALSE(w.view.statusError);
        EXPECT_TRUE(w.text.incomplete().isEmpty());
        EXPECT_EQ(w.textView.progress, 100);
    }
}

TEST(StoredFilesRepair, GapsAreReadAgainInOnePassAfterTheEndAndShownWhileItRuns)
{
    StoredFilesWorld w;
    RecordingInstrument kt;
    kt.records = 8;
    w.loadDirectory({{kt.name, 8}});
    w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
    w.reply(kt.answer(QStringLiteral("GDR;1;A.CSV")));
    w.reply(kt.answer(QStringLiteral("GDR;0;g")));
    kt.answer(QStringLiteral("GDR;0;g")); // records 2 and 3 lost: the instrument stands at 4
    kt.answer(QStringLiteral("GDR;0;g"));
    w.reply(kt.answer(QStringLiteral("GDR;0;g")));
    EXPECT_EQ(w.lastSent().toStdString(), "GDR;0;g") << "the read goes on over the gap";
    EXPECT_EQ(w.view.status.toStdString(), "Übertragungslücke Nr. 2–3 - wird nach dem Ende der Datei erneut gelesen");
    w.reply(kt.answer(w.lastSent()));
    kt.answer(QStringLiteral("GDR;0;g")); // record 6 lost
    for (int i = 0; i < 3; ++i)           // 7, 8 and the end of the file
        w.reply(kt.answer(w.lastSent()));
    EXPECT_EQ(w.text.lines().size(), 4) << "the records behind the gap do not reach the export before 2 and 3";
    EXPECT_EQ(w.lastSent().toStdString(), "GDR;1;A.CSV") << "the end of the file opens it again";
    EXPECT_TRUE(w.logic.reader().repairing());
    EXPECT_EQ(w.view.status.toStdString(), "Übertragungslücke Nr. 2–3, 6 - Messwertdatei wird erneut gelesen");
    EXPECT_FALSE(w.view.statusError);
    for (int i = 0; i < 4; ++i) // header and record 1 again, then records 2 and 3
        w.reply(kt.answer(w.lastSent()));
    EXPECT_EQ(w.view.status.toStdString(), "Übertragungslücke Nr. 2–3 repariert");
    EXPECT_EQ(w.textView.status, w.view.status);
    EXPECT_EQ(w.text.lines().last().toStdString(), "5;12.12.26") << "held records follow the filled gap at once";
    for (int i = 0; i < 6 && w.logic.reader().running(); ++i) { // 4, 5 again, 6, 7, 8 again and the end
        w.reply(kt.answer(w.lastSent()));
        w.runMs(30);
    }
    EXPECT_FALSE(w.logic.reader().running());
    EXPECT_EQ(w.text.lines(), ExpectedLines(8));
    EXPECT_EQ(w.logic.reader().RepairedGaps, 2);
    EXPECT_TRUE(w.logged(QStringLiteral("Übertragungslücke Nr. 6 repariert")));
    EXPECT_EQ(w.view.status.toStdString(), "Messwertdaten wurden eingelesen");
}

// A long file over a line that loses every seventh reply and a few more: the gaps are repaired
// in a few passes over the file, not by one pass from its start per gap.
TEST(StoredFilesRepair, LossyLineCostsAFewPassesNotOnePerGap)
{
    constexpr int kRecords = 600;
    StoredFilesWorld w;
    RecordingInstrument kt;
    StartTextExport(w, kt, kRecords, kRecords);
    std::map<int, Fault> faults;
    for (int request = 3; request < 4 * kRecords; request += 7)
        faults[request] = request % 3 == 0 ? Fault::Lost : Fault::LateRepeat;
    Play(w, kt, faults);
    EXPECT_FALSE(w.logic.reader().running());
    EXPECT_EQ(w.text.lines(), ExpectedLines(kRecords));
    EXPECT_TRUE(w.logic.reader().MissingRecords.isEmpty());
    EXPECT_GE(w.logic.reader().RepairedGaps, 50);
    EXPECT_LT(w.sentOrders().size(), std::size_t(4 * kRecords)) << "requests for " << kRecords << " records";
}

// Record 3 never comes through: every reply that carries it is lost.
TEST(StoredFilesRepair, GapThatStaysIsGivenUpNamedAndSavedOnlyWhenConfirmed)
{
    StoredFilesWorld w;
    RecordingInstrument kt;
    StartTextExport(w, kt, 5, 5);
    w.view.retryAnswers.assign(5, RetryAnswer::Retry);
    for (int step = 0; step < 200 && w.logic.reader().running(); ++step) {
        if (w.state.OrderQueue.empty()) {
            w.runMs(30);
            continue;
        }
        const QString request = w.sentOrders().front().text;
        w.clearSent();
        QString answer = kt.answer(request);
        if (answer.startsWith(QLatin1String("TDR;3;")))
            answer = kt.answer(request);
        w.reply(answer);
    }
    EXPECT_EQ(w.logic.reader().MissingRecords, (QList<RecordRange>{{3, 3}}));
    EXPECT_TRUE(w.logged(QStringLiteral("Übertragungslücke Nr. 3 konnte nicht repariert werden - die Daten sind unvollständig")));
    QStringList expected = ExpectedLines(5);
    expected.removeAt(5);
    EXPECT_EQ(w.text.lines(), expected) << "the read went on after the gap";
    EXPECT_EQ(w.view.status.toStdString(),
              "Unvollständige Übertragung? 4 Datensätze empfangen, im Verzeichnis angekündigt: 5 - es fehlen Nr. 3");
    EXPECT_TRUE(w.view.statusError);
    EXPECT_EQ(w.text.incomplete().toStdString(), "es fehlen Nr. 3");

    QTemporaryDir dir;
    w.textView.saveName = dir.filePath(QStringLiteral("out.csv"));
    w.textView.saveIncomplete = false;
    EXPECT_FALSE(w.text.Save());
    ASSERT_EQ(w.textView.questions.size(), 1);
    EXPECT_TRUE(w.textView.questions[0].contains(QStringLiteral("es fehlen Nr. 3"))) << w.textView.questions[0].toStdString();
    EXPECT_EQ(w.textView.statusAtQuestion.toStdString(), "Unvollständige Messwertdaten: es fehlen Nr. 3")
        << "the gap in the status line";
    EXPECT_EQ(w.textView.saveDialogs, 0);
    EXPECT_FALSE(QFile::exists(w.textView.saveName));
    w.textView.saveIncomplete = true;
    EXPECT_TRUE(w.text.Save());
    EXPECT_TRUE(QFile::exists(w.textView.saveName));
    EXPECT_EQ(w.textView.status.toStdString(), "Unvollständige Daten gespeichert: es fehlen Nr. 3");
    EXPECT_FALSE(w.logged(QStringLiteral("Daten gespeichert.")));
}

TEST(DownloadCheck, GapsAndMissingTailUnderBothReadingsOfTheCount)
{
    using R = DownloadCheck::Result;
    const struct {
        const char *what;
        int announced;
        int lastNumber;
        QList<RecordRange> gaps;
        R result;
        QList<RecordRange> missing;
    } cases[] = {
        {"count of data records, all came", 3, 3, {}, R::Complete, {}},
        {"count includes the header, all came", 3, 2, {}, R::Complete, {}},
        {"file grew after the directory was read", 2, 3, {}, R::Grown, {}},
        {"empty file", 0, 0, {}, R::Complete, {}},
        {"only the header, counted", 1, 0, {}, R::Complete, {}},
        {"end of the file missing", 10, 6, {}, R::Incomplete, {{7, 9}}},
        {"a gap and the end missing", 10, 6, {{3, 4}}, R::Incomplete, {{3, 4}, {7, 9}}},
        {"a gap in a grown file", 5, 7, {{2, 2}}, R::Incomplete, {{2, 2}}},
        {"nothing came of a long file", 2000, 0, {}, R::Incomplete, {{1, 1999}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DownloadCheck check = CheckDownload(c.announced, c.lastNumber, c.gaps);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.missing, c.missing);
    }
    EXPECT_EQ(RangeList({{558, 560}, {812, 812}}).toStdString(), "558–560, 812");
    EXPECT_EQ(RangeList({{1, 1}, {3, 3}, {5, 5}}, 2).toStdString(), "1, 3, …");
}

// The whole read against instruments whose directory counts the header or not, and files that
// grew or lost their end: no complaint about a complete file, a neutral line for a grown one.
TEST(StoredFilesRead, DownloadCheckedAgainstTheDirectory)
{
    const struct {
        const char *what;
        int announced;
        int records;         // data records the instrument holds
        const char *message; // the last status text
        bool error;
    } cases[] = {
        {"count of data records", 3, 3, "Messwertdaten wurden eingelesen", false},
        {"count includes the header", 3, 2, "Messwertdaten wurden eingelesen", false},
        {"file still being recorded", 2, 3,
         "Die Datei ist seit dem Einlesen des Verzeichnisses gewachsen: 3 Datensätze empfangen, im Verzeichnis angekündigt: 2",
         false},
        {"end of the file missing", 5, 3,
         "Unvollständige Übertragung? 3 Datensätze empfangen, im Verzeichnis angekündigt: 5 - es fehlen Nr. 4", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StoredFilesWorld w;
        RecordingInstrument kt;
        StartTextExport(w, kt, c.records, c.announced);
        Play(w, kt, {});
        EXPECT_EQ(w.view.status.toStdString(), c.message);
        EXPECT_EQ(w.view.statusError, c.error);
        EXPECT_EQ(w.textView.status, w.view.status);
        EXPECT_EQ(w.logged(QStringLiteral("Unvollständige Übertragung")), c.error);
        EXPECT_TRUE(w.logged(QStringLiteral("Messwertdaten wurden eingelesen")));
        EXPECT_EQ(w.text.lines(), ExpectedLines(c.records)) << "the data stay usable";
        EXPECT_EQ(w.text.incomplete().isEmpty(), !c.error);
    }
}

} // namespace
} // namespace kt350::test
