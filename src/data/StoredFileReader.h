#pragma once

#include "core/Clock.h"
#include "data/StoredFilesTokens.h"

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
class StoredFileReader {
public:
    static constexpr double kReplyDeadlineS = 8.0;
    static constexpr int kListedSkips = 10; // skipped record numbers named at most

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
    // A "TDR" reply.
    void OnRecordReply(const QString &reply);
    // The deadline, the end of the file and the end of a failed read, at every tick.
    void Supervise(TDateTime t);
    // The export window's cancel: the read stops after the next record.
    void RequestAbort() { ReadAbort = true; }
    bool running() const { return ReadState != ReadIdle; }

    int ReadState = ReadIdle;
    bool ReadForText = false;
    bool ReadForSheet = false;
    bool ReadAbort = false;
    // Output lines handed to the text export by the current or last read.
    int RecordCount = 0;
    TDateTime ReplyDeadline = 0;
    // Data records (not the header) received by the current or last read, and the count the
    // directory announced for the file.
    int DataRecords = 0;
    int AnnouncedRecords = 0;
    // Record numbers skipped by the data records of the current or last read (the instrument
    // numbers its records 1, 2, 3, ...; a lost reply whose request was repeated skips one).
    QList<int> SkippedRecords;
    const RecordContext &recordContext() const { return context_; }

private:
    StoredRecordConsumer *exportWindow(int id) const;
    void requestNext();
    void endOfFile();
    QString incompleteDownload() const;

    ChildLogic &owner_;
    ProgramState &state_;
    StoredFilesView &view_;
    StatusText status_;
    std::vector<TToken> tokens_;
    RecordContext context_;
    bool asking_ = false; // the retry question is on the screen
    int lastRecordNumber_ = 0;
};

} // namespace kt350
