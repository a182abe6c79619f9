#pragma once

#include "core/Clock.h"
#include "data/ExportSource.h"
#include "data/MeasurementDirectory.h"
#include "data/StoredFilesTokens.h"
#include "data/StoredFilesView.h"
#include "data/StoredRecordConsumer.h"
#include "world/ChildLogic.h"

#include <QList>
#include <QString>

#include <vector>

namespace kt350 {

struct ProgramState;

// The logic of the stored measurement files window (id 4): the directory of the files in the
// instrument, deleting files, and the read loop that fetches the records of one file one
// telegram at a time and hands each output line to an export window (text or spreadsheet).
// It opens, finds and closes its export windows through the world's window set.
class StoredFilesLogic : public ChildLogic, public ExportSource {
public:
    static constexpr double kReplyDeadlineS = 8.0;
    static constexpr double kReloadAfterLastDeleteS = 0.6;
    static constexpr double kReloadWhileDeletingS = 2.0;
    static constexpr int kManyFiles = 30;
    static constexpr int kListedSkips = 10; // skipped record numbers named at most

    enum DirStates { DirIdle = 0, DirLoading = 1, DirComplete = 2, DirFailed = 3 };
    enum ReadStates { ReadIdle = 0, ReadReading = 1, ReadEndOfFile = 2, ReadFailed = 3 };
    enum class ExportKind { Text, Sheet };

    StoredFilesLogic(ProgramWorld &world, StoredFilesView &view);

    // Window lifecycle.
    void Shown() override;
    void Closing() override;
    void InitFormVC() override;
    void Tick() override;
    bool NeedsTick() const override;
    void HandleReply(int status, const QString &reply, int tag) override;

    // Operator actions.
    void LoadDirectory();
    void StartExport(ExportKind kind);
    void DeleteSelected();
    void DeleteAll();
    // Set by the cancel buttons of the export windows.
    void RequestAbort() override { ReadAbort = true; }

    // Status line: shown here, copied into the message log, forwarded to the export windows.
    void m(const QString &text, bool error);
    void CLS() { view_.setStatusText(QString(), false); }

    // Pop-up menu of the list, decided when it opens.
    struct PopupState {
        QString deleteCaption;
        bool exportEnabled = false;
        bool deleteEnabled = false;
    };
    PopupState popupState() const;

    int DirState = DirIdle;
    int ReadState = ReadIdle;
    bool ReadForText = false;
    bool ReadForSheet = false;
    bool ReadAbort = false;
    int EntryCount = 0;
    TDateTime ReplyDeadline = 0;
    TDateTime ReloadTime = 0;
    int PendingDeletes = 0;
    // Data records (not the header) received by the current or last read, and the count the
    // directory announced for the file.
    int DataRecords = 0;
    int AnnouncedRecords = 0;
    // Record numbers skipped by the data records of the current or last read (the instrument
    // numbers its records 1, 2, 3, ...; a lost reply whose request was repeated skips one).
    QList<int> SkippedRecords;
    bool dateShown() const { return dateShown_; }
    const RecordContext &recordContext() const { return context_; }

private:
    void resetList();
    void onDirectoryReply(const QString &reply);
    void onRecordReply(const QString &reply);
    void onDeleteReply(const QString &reply);
    void superviseDirectory(TDateTime t);
    void superviseRead(TDateTime t);
    void endRead();
    // The export window of an id while it is open, else null.
    StoredRecordConsumer *exportWindow(int id) const;
    void send(const QString &text, int tag = 0);
    TDateTime now() const;

    ProgramState &state_;
    StoredFilesView &view_;
    std::vector<TToken> tokens_;
    RecordContext context_;
    bool dateShown_ = false;
    bool firstEntry_ = true;
    bool asking_ = false; // the retry question is on the screen
    int lastRecordNumber_ = 0;
};

} // namespace kt350
