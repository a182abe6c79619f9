#pragma once

#include "core/Clock.h"
#include "data/DownloadCheck.h"
#include "data/StoredFilesTokens.h"
#include "data/StoredFilesView.h"

#include <QList>
#include <QString>

#include <functional>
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
// is lost on the line, comes too late or is repeated by the link. The loop therefore holds
// every record in order and notices when a record number skips: it opens the file again,
// reads forward over what it already holds to the first missing record and goes on from
// there, before any later record reaches the export window. The same repair follows an
// instrument that lost its open file (it answers with an error number) and an end of the file
// that comes while announced records are missing. Only a gap that stays after several
// attempts is given up: the read goes on and the export is marked incomplete.
class StoredFileReader {
public:
    static constexpr double kReplyDeadlineS = 8.0;
    // Re-openings at one place before its gap is given up.
    static constexpr int kRepairAttempts = 4;
    // Late replies taken for the answer to opening the file, between two records held.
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
    // The deadline, the end of the file and the end of a failed read, at every tick.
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
    StoredRecordConsumer *exportWindow(int id) const;
    StoredRecordConsumer *consumer() const;
    void requestNext();
    void reopen();
    void repairGap(int first, int last);
    void giveUpGap();
    void accept(const QString &reply, bool header, int position, bool repeatedRequest);
    void endOfFileReply();
    bool tailMayBeMissing() const;
    void fail(const QString &reason);
    void endOfFile();
    QString gapText() const;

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
    // Position of the last record held: -1 none, 0 the header, n data record n.
    int position_ = -1;
    // The gap being repaired (last 0: open-ended, at the end of the file) and the
    // re-openings spent on it.
    bool repairing_ = false;
    int gapFirst_ = 0;
    int gapLast_ = 0;
    int attempts_ = 0;
    int lateReplies_ = 0;
    bool lastRequestOpened_ = false;
    // A request may have moved the instrument on without its record reaching the loop.
    bool mayHaveMovedOn_ = false;
    bool tailChecked_ = false;
};

} // namespace kt350
