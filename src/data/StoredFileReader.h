#pragma once

#include "core/Clock.h"
#include "data/DownloadCheck.h"
#include "data/StoredFilesTokens.h"
#include "data/StoredFilesView.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace kt350 {

class ChildLogic;
class StoredFilesView;
class StoredRecordConsumer;
struct DirectoryEntry;
struct ProgramState;

// The read loop of one stored measurement file: requests its records one telegram at a time
// ("GDR;1;<name>", then "GDR;0;g" after every record), turns each record into an output line and
// hands it to the export window it reads for (text export, id 9, or spreadsheet export, id 8),
// found through the world's window set. It supervises the reply deadline (asking whether to
// retry), stops on the export window's cancel or when that window closes, and checks the
// download against the record count the directory announced. The stored-files window runs it
// and shows its status texts.
//
// "GDR;0;g" moves the instrument on by one record whenever it is answered, also when the answer
// is lost on the line, comes too late or is repeated by the link. Every record carries its
// number, so the loop keeps reading forward over a number that skips and holds the records
// behind such a gap back; no later record reaches the export window before the missing ones.
// At the end of the file it opens the file again and reads forward once more for all gaps, so
// that a lossy line costs a few passes over the file and not one pass per gap. The
// same repair follows an instrument that lost its open file (it answers with an error number)
// and an end of the file that comes while announced records are missing. Gaps that stay after
// several passes that brought nothing new are given up: the records behind them go out and
// the export is marked incomplete.
class StoredFileReader {
public:
    static constexpr double kReplyDeadlineS = 8.0;
    // Passes over the file in a row that bring no record not held before, before the gaps
    // that are left are given up.
    static constexpr int kRepairAttempts = 4;
    // Late replies taken for the answer to opening the file, within one pass.
    static constexpr int kLateRepliesLimit = 20;

    enum ReadStates { ReadIdle = 0, ReadReading = 1, ReadEndOfFile = 2, ReadFailed = 3 };
    enum class ExportKind { Text, Sheet };
    // Status line of the window that runs the loop (error: red on white).
    using StatusText = std::function<void(const QString &text, bool error)>;

    // `owner` sends the requests and receives the replies; `view` answers which fields are
    // checked and the retry question.
    StoredFileReader(ChildLogic &owner, StoredFilesView &view, StatusText status);

    // Starts the read of `entry` for the export window of `kind`, which is opened (or raised)
    // first. Nothing starts while a read runs, or when the window cannot take the export.
    void Start(ExportKind kind, const QString &fileName, int recordCount);
    // A "TDR" reply; `repeatedRequest` when the link had to send the request more than once
    // (the instrument may then have moved on further than the reply shows).
    void OnRecordReply(const QString &reply, bool repeatedRequest = false);
    // An order of the window ended without a record while the loop reads: the link was lost
    // or gave the order up (the instrument may still have moved on), or another reply came
    // in its place (`answeredOtherwise`: the record reply went elsewhere, so the next record
    // is asked for at once instead of waiting for the deadline).
    void OnLostReply(bool answeredOtherwise);
    // The deadline, the end of the file and the end of a failed read, at every tick. A request
    // that the link gave up goes out again once the link is back before the deadline, without a
    // question: a flaky line costs the operator nothing while the instrument keeps answering.
    void Supervise(TDateTime t);
    // The operator's answer to the question the deadline asked. A "Retry" after a record came
    // meanwhile sends nothing more: the read is going again.
    void AnswerRetry(RetryAnswer answer);
    bool asking() const { return asking_; }
    // The export window's cancel: the read stops after the next record.
    void RequestAbort() { ReadAbort = true; }
    bool running() const { return ReadState != ReadIdle; }
    // The file of the current or last read.
    const QString &fileName() const { return fileName_; }
    bool repairing() const { return repairing_; }
    // Records received behind a gap that wait for it to be filled.
    int heldBack() const { return int(heldBack_.size()); }

    int ReadState = ReadIdle;
    bool ReadForText = false;
    bool ReadForSheet = false;
    bool ReadAbort = false;
    // Output lines handed to the text export by the current or last read.
    int RecordCount = 0;
    TDateTime ReplyDeadline = 0;
    // Data records (not the header) held by the current or last read, the highest record
    // number among them, and the count the directory announced for the file.
    int DataRecords = 0;
    int LastRecordNumber = 0;
    int AnnouncedRecords = 0;
    // Gaps that were repaired, and those given up (their numbers are missing in the export).
    int RepairedGaps = 0;
    QList<RecordRange> MissingRecords;
    const RecordContext &recordContext() const { return context_; }

private:
    // A record held back behind a gap, as it was received.
    struct HeldRecord {
        QString reply;
        bool header = false;
    };

    StoredRecordConsumer *exportWindow(int id) const;
    StoredRecordConsumer *consumer() const;
    void requestNext();
    void reopen();
    // The last request once more.
    void resend();
    void readOn();
    void startPass();
    void startRepairPass();
    // Holds a record received, unless it is held already.
    void hold(int position, const QString &reply, bool header);
    void deliver(int position, const QString &reply, bool header);
    // Hands the records held back to the export in order: those that follow on without a gap,
    // or (`overGaps`) all of them, the gaps before them given up.
    void deliverHeldBack(bool overGaps);
    void reportRepaired();
    void giveUpGaps();
    void endOfPass();
    int highestHeld() const;
    QList<RecordRange> gaps() const;
    bool tailMayBeMissing() const;
    void fail(const QString &reason);
    void endOfFile();

    ChildLogic &owner_;
    ProgramState &state_;
    StoredFilesView &view_;
    StatusText status_;
    std::vector<TToken> tokens_;
    RecordContext context_;
    QString fileName_;
    QString failReason_;
    bool asking_ = false; // the retry question is on the screen
    // Requests sent by the read, and their number when the question was asked.
    int requests_ = 0;
    int requestsAtQuestion_ = 0;
    // Position of the last record handed to the export window: -1 none, 0 the header, n data
    // record n; the records received behind a gap, by position; and whether the current pass
    // over the file has had its header.
    int delivered_ = -1;
    std::map<int, HeldRecord> heldBack_;
    bool passOpened_ = false;
    // A repair pass runs, and the gaps it was started for that are not yet repaired (last 0:
    // open-ended, the records after the last one held).
    bool repairing_ = false;
    QList<RecordRange> passGaps_;
    // The current pass brought a record not held before; passes in a row that did not.
    bool passGained_ = false;
    int fruitlessPasses_ = 0;
    // The end of the last pass may have come too early: the records after the last one held
    // may exist.
    bool tailOpen_ = true;
    int lateReplies_ = 0;
    bool lastRequestOpened_ = false;
    // A request may have moved the instrument on past the last record received without its
    // record reaching the loop.
    bool mayHaveMovedOn_ = false;
    // The link gave the last request up: it is sent again as soon as the link is back.
    bool resendWhenOnline_ = false;
};

} // namespace kt350
