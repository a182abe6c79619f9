#pragma once

#include "core/Clock.h"
#include "data/ExportSource.h"
#include "data/MeasurementDirectory.h"
#include "data/StoredFileReader.h"
#include "data/StoredFilesView.h"
#include "world/ChildLogic.h"

#include <QString>

#include <vector>

namespace kt350 {

struct ProgramState;

// The logic of the stored measurement files window (id 4): the directory of the files in the
// instrument, deleting files, and starting the export of one file, whose read loop
// (StoredFileReader) feeds the export window. It opens, finds and closes its export windows
// through the world's window set; an export window's cancel reaches it as ExportSource.
class StoredFilesLogic : public ChildLogic, public ExportSource {
public:
    static constexpr double kReplyDeadlineS = StoredFileReader::kReplyDeadlineS;
    static constexpr double kReloadAfterLastDeleteS = 0.6;
    static constexpr double kReloadWhileDeletingS = 2.0;
    static constexpr int kManyFiles = 30;

    enum DirStates { DirIdle = 0, DirLoading = 1, DirComplete = 2, DirFailed = 3 };
    using ExportKind = StoredFileReader::ExportKind;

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
    void RequestAbort() override { reader_.RequestAbort(); }
    bool ReadRunning() const override { return reader_.running(); }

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
    int EntryCount = 0;
    TDateTime ReplyDeadline = 0;
    TDateTime ReloadTime = 0;
    int PendingDeletes = 0;
    bool dateShown() const { return dateShown_; }
    // The read loop of the export.
    StoredFileReader &reader() { return reader_; }
    const StoredFileReader &reader() const { return reader_; }

private:
    void resetList();
    void onDirectoryReply(const QString &reply);
    void onDeleteReply(const QString &reply);
    bool refuseDeleteDuringRead(const QStringList &names);
    bool finishedOrderWasRepeated() const;
    void superviseDirectory(TDateTime t);
    void send(const QString &text, int tag = 0);
    TDateTime now() const;

    ProgramState &state_;
    StoredFilesView &view_;
    StoredFileReader reader_;
    bool dateShown_ = false;
    bool firstEntry_ = true;
};

} // namespace kt350
