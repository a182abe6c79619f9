/*
 * Drives the text configuration transfer through TextConfigWorld, where the test stands in for the
 * dispatcher: StartClick reads the memo and starts a run, and each Tick looks at the next line and
 * queues it as an order. HandleReply then passes an order's status, reply text and tag back to the
 * logic. Each check reads the queued command texts, the message log without its stamps, and the
 * view's fake widgets: lock, start button, progress and line text. Every test builds a fresh
 * world, so no state carries over between cases.
 */
#include "TextConfigWorld.h"

#include "core/Format.h"
#include "core/Utf8Text.h"

#include <map>

namespace kt350::test {
namespace {

// A transfer played through: the test answers every queued order at once with the status the
// case gives for it (10 when the case names none).
struct TransferCase {
    const char *name;
    QStringList memo;
    // Orders missing from the map are answered with status 10, the only status for which the test
    // passes the reply text along.
    std::map<int, int> statusOfOrder; // order number (from 0) -> final status
    QStringList sent;
    QStringList logTail; // the last log lines
    // Counted loop passes of the test body until TransferRunning turned false, so it equals the
    // number of Tick calls.
    int ticks;           // ticks until the transfer ended
};

class TransferTable : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTable, SendsLineByLine)
{
    const TransferCase &c = GetParam();
    // The world's constructor marks the window open and the device online, so the transfer can
    // start at once.
    TextConfigWorld w;
    w.view.memo = c.memo;
    w.logic.StartClick();
    ASSERT_TRUE(w.logic.run().TransferRunning);
    int ticks = 0;
    size_t answered = 0;
    // The cap of 100 passes keeps a transfer that never ends from hanging the test; the tick count
    // check below then fails.
    while (w.logic.run().TransferRunning && ticks < 100) {
        w.clock.advanceMs(30);
        w.logic.Tick();
        ++ticks;
        // every tick looks at one line at most
        EXPECT_LE(w.logic.run().LineIndex, ticks);
        // The inner loop answers every order queued so far, so `answered` is the order number
        // counted from 0 that statusOfOrder is keyed by.
        while (answered < w.state.OrderQueue.size()) {
            const auto it = c.statusOfOrder.find(static_cast<int>(answered));
            // In SecondOfThreeUnanswered, order 0 is not in the map and gets 10, while order 1
            // maps to 14.
            const int status = it == c.statusOfOrder.end() ? 10 : it->second;
            const TOrder &o = w.state.OrderQueue[answered++];
            EXPECT_EQ(o.Sender, WinTextConfig);
            // the instrument answers with the request's reply command
            const QString reply = QLatin1Char('T') + QString::fromLatin1(o.TXData.mid(1, 2)) + QLatin1Char(';');
            w.logic.HandleReply(status, status == 10 ? reply : QString(), o.TXTag);
        }
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(w.queued(), c.sent);
    const QStringList log = w.log();
    ASSERT_GE(log.size(), c.logTail.size());
    // Only the last logTail.size() log lines are compared, so earlier lines such as per-line notes
    // don't matter.
    EXPECT_EQ(log.mid(log.size() - c.logTail.size()), c.logTail);
    EXPECT_FALSE(w.view.locked);
}

// Each case lists, in order, its name, memo, failing statuses, sent lines, log tail and ticks. One
// tick goes to each memo line, comments and blank lines included: three lines give 3 ticks. A
// failure stops the run before the next line, so SecondOfThreeUnanswered never sends SSC. A '#'
// after leading blanks marks a comment, but one inside a line doesn't. Sent lines are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferTable,
    ::testing::Values(
        // the empty last entry is the memo's final line end: no line of its own
        TransferCase{"CommentAndEmptyLineOnly", {Utf8Text("# nur ein Kommentar"), Utf8Text("")}, {}, {}, {Utf8Text("Übertragung beendet")}, 1},
        TransferCase{"CommentBlankLineAndComment", {Utf8Text("# Kopf"), Utf8Text(""), Utf8Text("# Ende")}, {}, {}, {Utf8Text("Übertragung beendet")}, 3},
        TransferCase{"BlankHashIsCommentHashInsideIsSent",
                     {Utf8Text("  #GID"), Utf8Text("GID #1"), Utf8Text("  SSA;0;1  ")},
                     {},
                     {Utf8Text("GID #1"), Utf8Text("SSA;0;1")},
                     {Utf8Text("Übertragung beendet")},
                     3},
        TransferCase{"SecondOfThreeUnanswered",
                     {Utf8Text("SSA;0;1"), Utf8Text("SSB;2"), Utf8Text("SSC;3")},
                     {{1, 14}},
                     {Utf8Text("SSA;0;1"), Utf8Text("SSB;2")},
                     {Utf8Text("Satz Nr. 1 (SSB;2) war nicht OK (RX:)!"), Utf8Text("Übertragung abgebrochen")},
                     3},
        TransferCase{"LinkLostOnFirstLine",
                     {Utf8Text("SSA;0;1"), Utf8Text("SSB;2")},
                     {{0, 11}},
                     {Utf8Text("SSA;0;1")},
                     {Utf8Text("Satz Nr. 0 (SSA;0;1) war nicht OK (RX:)!"), Utf8Text("Übertragung abgebrochen")},
                     2},
        // the end is logged when the last line is queued, before its reply; the failed
        // reply is still reported afterwards
        TransferCase{"LastLineFailsAfterTheEnd",
                     {Utf8Text("SSA;0;1"), Utf8Text("SSB;2")},
                     {{1, 14}},
                     {Utf8Text("SSA;0;1"), Utf8Text("SSB;2")},
                     {Utf8Text("Übertragung beendet"), Utf8Text("Satz Nr. 1 (SSB;2) war nicht OK (RX:)!")},
                     2}),
    [](const ::testing::TestParamInfo<TransferCase> &param) { return std::string(param.param.name); });

// A reply with another command than the request's is no acceptance: it is logged red and
// counted, and the transfer goes on. A line too long for the instrument is not sent.
TEST(TextConfigTransfer, RepliesWithAnotherCommandAreCountedAsRejected)
{
    TextConfigWorld w;
    // The command prefix plus kMaxConfigLine digits is longer than the limit, so this line is
    // logged and counted but never queued.
    const QString overlong = QStringLiteral("SSA;") + QString(kMaxConfigLine, QLatin1Char('1'));
    w.view.memo = QStringList{Utf8Text("SSA;0;1"), Utf8Text("SSB;2"), Utf8Text("GID"), overlong, Utf8Text("SSC;3")};
    // The replies match the four queued lines in order. TSA answers SSA and TID answers GID, which
    // is acceptance. TIM answering SSB and TXX answering SSC are rejections, and together with the
    // overlong line they give "3 abgelehnt".
    const QStringList replies{Utf8Text("TSA;0;1;"), Utf8Text("TIM;Befehl unbekannt;"), Utf8Text("TID;350123;"),
                              Utf8Text("TXX;")};
    w.logic.StartClick();
    size_t answered = 0;
    // Each pass answers at most the one order its tick queued, always with status 10, so
    // acceptance is judged only by the reply's command.
    for (int tick = 0; tick < 10 && w.logic.run().TransferRunning; ++tick) {
        w.logic.Tick();
        if (answered < w.state.OrderQueue.size()) {
            w.logic.HandleReply(10, replies.at(static_cast<qsizetype>(answered)), w.state.OrderQueue[answered].TXTag);
            ++answered;
        }
    }
    EXPECT_EQ(w.queued(), (QStringList{Utf8Text("SSA;0;1"), Utf8Text("SSB;2"), Utf8Text("GID"), Utf8Text("SSC;3")}));
    EXPECT_EQ(w.view.lineText, Utf8Text("5 von 5, 3 abgelehnt"));
    const QString rejected = Utf8Text("Satz Nr. 1 (SSB;2) abgelehnt (RX:TIM;Befehl unbekannt;)!");
    EXPECT_TRUE(w.log().contains(rejected)) << w.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.colourOf(rejected), colors::Red);
    EXPECT_TRUE(w.log().contains(Utf8Text("Satz Nr. 3 ist länger als 118 Zeichen und wird nicht gesendet!")));
    EXPECT_TRUE(w.log().contains(Utf8Text("Satz Nr. 4 (SSC;3) abgelehnt (RX:TXX;)!")));
    // Rejections are only counted and never set the abort flag.
    EXPECT_FALSE(w.logic.run().TransferAbort);
}

// The line end of the memo's last line adds no line; the memo is read once per transfer, not on
// every tick (a long list would stall the program).
TEST(TextConfigTransfer, MemoIsReadOnceAndItsLastLineEndAddsNoLine)
{
    TextConfigWorld w;
    TextConfigLogic &logic = w.logic;
    // The trailing empty entry is how a memo ending in a line break splits, so LineCount must stay
    // 2.
    w.view.memo = QStringList{Utf8Text("GID"), Utf8Text("GIS"), QString()}; // "GID\nGIS\n"
    logic.StartClick();
    EXPECT_EQ(logic.run().LineCount, 2);
    // The count is taken after StartClick, so it covers only the reads made by later ticks and the
    // end of the run.
    const int readsAtStart = w.view.memoReads;
    logic.Tick();
    EXPECT_EQ(w.view.lineText, Utf8Text("1 von 2"));
    logic.HandleReply(10, Utf8Text("TID;1;"), 0);
    logic.Tick();
    EXPECT_EQ(w.view.lineText, Utf8Text("2 von 2"));
    EXPECT_FALSE(logic.run().TransferRunning);
    EXPECT_EQ(w.view.memoReads, readsAtStart + 1) << "once more, when the end enables the start button";
}

TEST(TextConfigTransfer, PlaceholderTakesTheMomentOfSending)
{
    const struct {
        QString line;
        bool expanded;
    } rows[] = {
        {Utf8Text("vorher §DATETIME§ nachher"), true},
        {Utf8Text("§DATETIME§"), true},
        {Utf8Text("  SSD;§DATETIME§;x"), true},
        {Utf8Text("# §DATETIME§"), false}, // a comment stays a comment
        {Utf8Text("§DATUM§"), false},
    };
    for (const auto &row : rows) {
        TextConfigWorld w;
        w.view.memo = QStringList{row.line};
        w.logic.StartClick();
        // The clock is moved after StartClick and before the Tick that sends the line, so the
        // placeholder must take the time of sending.
        w.clock.set(EncodeDateTime(2024, 12, 31, 23, 59, 58));
        w.logic.Tick();
        // Rows that aren't expanded split into comment lines, which queue nothing, and other
        // lines, which go out unchanged, the unknown placeholder included.
        const QStringList expected = row.expanded                           ? QStringList{Utf8Text("SSD;31.12.2024;23:59:58")}
                                     : row.line.startsWith(QLatin1Char('#')) ? QStringList{}
                                                                             : QStringList{row.line};
        EXPECT_EQ(w.queued(), expected) << row.line.toStdString();
    }
}

TEST(TextConfigTransfer, LinkDownAfterFirstReplyWaitsAtTheLineAndContinues)
{
    TextConfigWorld w;
    w.view.memo = QStringList{Utf8Text("SSA;1"), Utf8Text("SSA;2"), Utf8Text("SSA;3")};
    w.logic.StartClick();
    w.logic.Tick();
    ASSERT_EQ(w.queued(), QStringList{Utf8Text("SSA;1")});
    EXPECT_EQ(w.view.lineText, Utf8Text("1 von 3"));
    EXPECT_EQ(w.view.position, 1);
    EXPECT_EQ(w.view.maximum, 3);
    w.logic.HandleReply(10, Utf8Text("TSA;1;"), 0);

    // Both the shared state and the logic are told the link went down, the same way the program
    // reports it.
    w.state.DeviceOnline = false;
    w.logic.SetOnOffLine(false);
    EXPECT_FALSE(w.view.startEnabled);
    // Twenty ticks while offline neither queue the next line nor move the progress, yet the run
    // stays active.
    for (int i = 0; i < 20; ++i)
        w.logic.Tick();
    EXPECT_EQ(w.queued().size(), 1);
    EXPECT_EQ(w.view.lineText, Utf8Text("1 von 3"));
    EXPECT_TRUE(w.logic.run().TransferRunning);

    w.state.DeviceOnline = true;
    w.logic.SetOnOffLine(true);
    EXPECT_FALSE(w.view.startEnabled) << "a running transfer cannot be started again";
    w.logic.Tick();
    EXPECT_EQ(w.queued(), (QStringList{Utf8Text("SSA;1"), Utf8Text("SSA;2")}));
    EXPECT_EQ(w.view.lineText, Utf8Text("2 von 3"));
}

TEST(TextConfigTransfer, NextLineWaitsForTheReplyWithItsTag)
{
    TextConfigWorld w;
    w.view.memo = QStringList{Utf8Text("# Kopf"), Utf8Text("SSA;1"), Utf8Text("SSA;2")};
    w.logic.StartClick();
    w.logic.Tick(); // comment
    // The comment at index 0 queued nothing, so the first order carries tag 1, the same as its
    // line's index.
    w.logic.Tick(); // line 1 queued with tag 1
    ASSERT_EQ(w.state.OrderQueue.back().TXTag, 1);
    for (int i = 0; i < 5; ++i)
        w.logic.Tick();
    EXPECT_EQ(w.queued().size(), 1);
    // The logic ignores both answers because neither carries tag 1; the failing status 14 with tag
    // 7 doesn't abort either.
    w.logic.HandleReply(10, Utf8Text("TSA;1;"), 0); // an answer with another tag changes nothing
    w.logic.HandleReply(14, QString(), 7);
    w.logic.Tick();
    EXPECT_EQ(w.queued().size(), 1);
    EXPECT_FALSE(w.logic.run().TransferAbort);
    w.logic.HandleReply(10, Utf8Text("TSA;1;"), 1);
    w.logic.Tick();
    EXPECT_EQ(w.queued(), (QStringList{Utf8Text("SSA;1"), Utf8Text("SSA;2")}));
    EXPECT_EQ(w.view.lineText, Utf8Text("3 von 3"));
}

TEST(TextConfigTransfer, ExpertModeLogsEachReplyInPurple)
{
    for (bool expert : {false, true}) {
        TextConfigWorld w;
        w.state.ExpertMode = expert;
        // The surrounding blanks are kept in the expert log line below, although the sent text is
        // trimmed.
        w.view.memo = QStringList{Utf8Text("  GID  ")};
        w.logic.StartClick();
        w.logic.Tick();
        w.logic.HandleReply(10, Utf8Text("TID;1234;1.2.3;"), 0);
        const QString line = Utf8Text("Nr.0 >  GID  < Antwort:>TID;1234;1.2.3;<)!");
        EXPECT_EQ(w.log().contains(line), expert);
        if (expert) {
            // Rgb(128, 0, 128) is the purple the test name refers to; without expert mode the line
            // must not appear at all.
            EXPECT_EQ(w.colourOf(line), Rgb(128, 0, 128));
        }
    }
}

TEST(TextConfigTransfer, EmptyMemoDoesNothing)
{
    TextConfigWorld w;
    w.logic.StartClick();
    // With an empty memo, StartClick doesn't start a run, so the later Tick queues nothing, logs
    // nothing and leaves the list unlocked.
    EXPECT_FALSE(w.logic.run().TransferRunning);
    w.logic.Tick();
    EXPECT_TRUE(w.state.OrderQueue.empty());
    EXPECT_TRUE(w.log().isEmpty());
    EXPECT_FALSE(w.view.locked);
}

TEST(TextConfigTransfer, ListIsLockedWhileRunning)
{
    TextConfigWorld w;
    w.view.memo = QStringList{Utf8Text("SSA;1"), Utf8Text("SSA;2")};
    // Shown enables start here because the memo has lines and the device is online.
    w.logic.Shown();
    EXPECT_TRUE(w.view.startEnabled);
    w.logic.StartClick();
    EXPECT_TRUE(w.view.locked);
    EXPECT_FALSE(w.view.startEnabled);
    EXPECT_TRUE(w.logic.NeedsTick());

    // neither clearing nor loading reaches the list meanwhile
    w.view.openAnswer = Utf8Text("/nicht/da.KTC");
    w.logic.ClearClick();
    w.logic.LoadClick();
    EXPECT_EQ(w.view.memo.size(), 2);
    EXPECT_TRUE(w.view.openDirectory.isEmpty()) << "no open dialog during a transfer";

    w.logic.Tick();
    w.logic.HandleReply(10, Utf8Text("TSA;1;"), 0);
    // Two lines need two ticks and one reply; the second tick sends the last line and ends the
    // run, which unlocks the list and stops needing ticks.
    w.logic.Tick();
    EXPECT_FALSE(w.logic.run().TransferRunning);
    EXPECT_FALSE(w.view.locked);
    EXPECT_TRUE(w.view.startEnabled);
    EXPECT_FALSE(w.logic.NeedsTick());
}

TEST(TextConfigTransfer, CancelAndCloseEndTheRunWithoutSendingMore)
{
    for (bool byClose : {false, true}) {
        TextConfigWorld w;
        w.view.memo = QStringList{Utf8Text("SSA;1"), Utf8Text("SSA;2"), Utf8Text("SSA;3")};
        w.logic.StartClick();
        w.logic.Tick();
        w.logic.HandleReply(10, Utf8Text("TSA;1;"), 0);
        if (byClose) {
            // Closing ends the run at once. CancelClick only sets TransferAbort, and the run ends
            // on the next Tick.
            w.logic.Closing();
        } else {
            w.logic.CancelClick();
            EXPECT_TRUE(w.logic.run().TransferAbort);
            w.logic.Tick();
        }
        EXPECT_FALSE(w.logic.run().TransferRunning);
        EXPECT_EQ(w.log().last(), Utf8Text("Übertragung abgebrochen"));
        w.logic.Tick();
        EXPECT_EQ(w.queued(), QStringList{Utf8Text("SSA;1")});
        EXPECT_EQ(w.log().count(Utf8Text("Übertragung abgebrochen")), 1);
    }
    // closing an idle window logs nothing
    TextConfigWorld idle;
    idle.logic.Closing();
    EXPECT_TRUE(idle.log().isEmpty());
}

TEST(TextConfigTransfer, StartButtonFollowsLinkAndList)
{
    TextConfigWorld w;
    w.state.DeviceOnline = false;
    w.logic.Shown();
    // Shown calls initTexts exactly once; it enables start only when the device is online and the
    // memo isn't empty.
    EXPECT_EQ(w.view.textInits, 1);
    EXPECT_FALSE(w.view.startEnabled);
    w.state.DeviceOnline = true;
    w.logic.SetOnOffLine(true);
    EXPECT_FALSE(w.view.startEnabled) << "empty list";
    w.view.memo = QStringList{Utf8Text("GID")};
    // MemoChanged makes the logic check the start button again after the memo was edited outside
    // it.
    w.logic.MemoChanged();
    EXPECT_TRUE(w.view.startEnabled);
    w.logic.ClearClick();
    EXPECT_TRUE(w.view.memo.isEmpty());
    EXPECT_FALSE(w.view.startEnabled);
}

} // namespace
} // namespace kt350::test
