#include "data/StoredFilesLogic.h"

#include "core/Color.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "world/ProgramWorld.h"

#include <algorithm>

namespace kt350 {

namespace {

bool IsReplyTo(const QString &reply, const char *command)
{
    return reply.startsWith(QLatin1String(command));
}

} // namespace

StoredFilesLogic::StoredFilesLogic(ProgramWorld &world, StoredFilesView &view)
    : ChildLogic(world, WinStoredFiles), state_(world.state), view_(view)
{
}

void StoredFilesLogic::send(const QString &text, int tag)
{
    AddOrder(text, tag);
}

TDateTime StoredFilesLogic::now() const
{
    return world().now();
}

StoredRecordConsumer *StoredFilesLogic::exportWindow(int id) const
{
    return world().windows.find<StoredRecordConsumer>(WindowId(id));
}

void StoredFilesLogic::m(const QString &text, bool error)
{
    view_.setStatusText(text, error);
    if (!text.isEmpty())
        world().messages.AddSysMessage(text, error ? colors::Red : colors::Black, !error);
    for (int id : {WinSpreadsheetExport, WinTextExport})
        if (StoredRecordConsumer *window = exportWindow(id))
            window->ShowStatus(text, error);
}

// ---- lifecycle ----------------------------------------------------------------------------

void StoredFilesLogic::InitFormVC()
{
    const QStringList items = FieldSelectionItems(state_.DeviceType);
    view_.setFieldItems(items);
    for (int i = 0; i < int(items.size()) && i < kFieldSelCount; ++i)
        view_.setFieldChecked(i, state_.ProgPara.PFieldSel[std::size_t(i)]);
}

void StoredFilesLogic::Shown()
{
    InitFormVC();
    resetList();
    if (state_.DeviceOnline)
        LoadDirectory();
}

void StoredFilesLogic::Closing()
{
    world().windows.Close(WinTextExport);
    world().windows.Close(WinSpreadsheetExport);
    const int items = int(FieldSelectionItems(state_.DeviceType).size());
    for (int i = 0; i < items && i < kFieldSelCount; ++i)
        state_.ProgPara.PFieldSel[std::size_t(i)] = view_.isFieldChecked(i);
}

void StoredFilesLogic::resetList()
{
    dateShown_ = false;
    firstEntry_ = true;
    view_.resetList(false);
    view_.setFileButtonsEnabled(false);
}

// ---- directory ----------------------------------------------------------------------------

void StoredFilesLogic::LoadDirectory()
{
    ReloadTime = 0;
    resetList();
    DirState = DirLoading;
    EntryCount = 0;
    m(QStringLiteral("Messwertverzeichnis wird eingelesen..."), false);
    send(QStringLiteral("GDF;1"), 1);
    ReplyDeadline = now() + kReplyDeadlineS * kSecond;
}

void StoredFilesLogic::onDirectoryReply(const QString &reply)
{
    // A late entry after the load ended (deadline passed) would restart the walk unseen.
    if (DirState != DirLoading)
        return;
    const std::optional<int> number = DirectoryEntryNumber(reply);
    if (!number || *number < 0) {
        DirState = DirFailed;
        return;
    }
    if (*number == 0) {
        DirState = DirComplete;
        return;
    }
    if (firstEntry_) {
        firstEntry_ = false;
        dateShown_ = DirectoryHasDateColumn(reply);
        view_.resetList(dateShown_);
    }
    view_.addEntry(ParseDirectoryEntry(reply, dateShown_));
    send(QStringLiteral("GDF;0"));
    ++EntryCount;
    ReplyDeadline = now() + kReplyDeadlineS * kSecond;
}

void StoredFilesLogic::superviseDirectory(TDateTime t)
{
    const bool timedOut = DirState == DirLoading && t > ReplyDeadline;
    if (timedOut || DirState == DirFailed)
        m(QStringLiteral("Messwertverzeichnis konnte nicht gelesen werden!"), true);
    else if (DirState == DirComplete)
        m(EntryCount <= 0 ? QStringLiteral("Keine Messwertdateien vorhanden!")
                          : QStringLiteral("Messwertverzeichnis wurde eingelesen"),
          false);
    else
        return;
    DirState = DirIdle;
    if (EntryCount > 0) {
        view_.focusLastEntry();
        view_.setFileButtonsEnabled(true);
        if (EntryCount > kManyFiles)
            m(QStringLiteral("Bitte reduzieren Sie die Anzahl der Messwertdateien im KT350"), false);
    }
}

// ---- reading ------------------------------------------------------------------------------

void StoredFilesLogic::StartExport(ExportKind kind)
{
    // A running read keeps its consumer: a second start is refused before anything changes.
    if (ReadState != ReadIdle)
        return;
    ReadAbort = false;
    ReadForText = false;
    ReadForSheet = false;
    tokens_ = BuildTokenTable(state_.DeviceType);
    context_ = RecordContext{};

    const int items = int(FieldSelectionItems(state_.DeviceType).size());
    bool anyChecked = false;
    for (int i = 0; i < items; ++i)
        anyChecked = anyChecked || view_.isFieldChecked(i);
    if (!anyChecked) {
        m(QStringLiteral("Keine Felder ausgewählt - Auslesen nicht möglich."), true);
        return;
    }
    const std::vector<DirectoryEntry> selected = view_.selectedEntries();
    if (selected.size() >= 2) {
        m(QStringLiteral("Die Mehrfachselektion von Dateien zum Exportieren ist nicht möglich"), true);
        return;
    }
    if (selected.empty()) {
        m(QStringLiteral("Keine Datei zum Auslesen ausgewählt"), true);
        return;
    }
    const QString name = selected.front().name.trimmed();
    bool countOk = false;
    const int count = selected.front().count.trimmed().toInt(&countOk);
    if (!countOk || name.isEmpty())
        return;

    const int windowId = kind == ExportKind::Text ? WinTextExport : WinSpreadsheetExport;
    (kind == ExportKind::Text ? ReadForText : ReadForSheet) = true;
    world().windows.Open(WindowId(windowId));
    StoredRecordConsumer *window = exportWindow(windowId);
    if (!window) {
        if (kind == ExportKind::Sheet)
            m(QStringLiteral("EXCEL konnte nicht gestartet werden!"), true);
        return;
    }
    EntryCount = 0;
    DataRecords = 0;
    AnnouncedRecords = count;
    SkippedRecords.clear();
    lastRecordNumber_ = 0;
    const QStringList captions = OutputColumnCaptions(tokens_, FieldSelectionItems(state_.DeviceType),
                                                      [this](int item) { return view_.isFieldChecked(item); });
    if (!window->BeginExport(count, name, captions)) {
        if (kind == ExportKind::Sheet)
            m(QStringLiteral("EXCEL konnte nicht gestartet werden!"), true);
        return;
    }
    send(QStringLiteral("GDR;1;") + name, kind == ExportKind::Sheet ? 1 : 0);
    ReplyDeadline = now() + kReplyDeadlineS * kSecond;
    ReadState = ReadReading;
    m(QStringLiteral("Messwertdaten werden eingelesen..."), false);
}

void StoredFilesLogic::onRecordReply(const QString &reply)
{
    // Replies that arrive after the read ended (e.g. to a repeated request) start nothing.
    if (ReadState != ReadReading)
        return;
    bool ok = false;
    const int number = TokenAt(reply, 2).toInt(&ok);
    if (!ok)
        return;
    if (number == 0) {
        ReadState = ReadEndOfFile;
        return;
    }
    if (number < 0) {
        ReadState = ReadFailed;
        return;
    }
    context_.commaDecimal = state_.ProgPara.PDecSep > 0;
    const StoredRecordConsumer *sheet = exportWindow(WinSpreadsheetExport);
    context_.sheetAppOpen = sheet && sheet->HoldsSheetApp();
    const bool header = IsHeaderRecord(reply);
    const QString line = BuildRecordLine(
        reply, tokens_, [this](int item) { return view_.isFieldChecked(item); }, context_);
    if (!header) {
        ++DataRecords;
        for (int skipped = lastRecordNumber_ + 1; skipped < number && SkippedRecords.size() < kListedSkips; ++skipped)
            SkippedRecords << skipped;
        lastRecordNumber_ = number;
    }

    if (ReadForText) {
        ++EntryCount;
        if (StoredRecordConsumer *window = exportWindow(WinTextExport)) {
            window->TakeRecord(line, header);
            if (ReadAbort)
                ReadState = ReadFailed;
        } else {
            ReadState = ReadIdle; // the window was closed: the read stops without a message
        }
    }
    if (ReadForSheet) {
        if (StoredRecordConsumer *window = exportWindow(WinSpreadsheetExport)) {
            if (ReadAbort)
                ReadState = ReadFailed;
            window->TakeRecord(line, header);
        } else {
            ReadState = ReadFailed;
        }
    }
    if (ReadState == ReadReading) {
        send(QStringLiteral("GDR;0;g"));
        ReplyDeadline = now() + kReplyDeadlineS * kSecond;
    }
}

void StoredFilesLogic::superviseRead(TDateTime t)
{
    if (ReadState == ReadReading && t > ReplyDeadline && !asking_) {
        asking_ = true;
        const RetryAnswer answer = view_.askRetry(QStringLiteral("Das KT350 antwortet nicht\nNochmal Daten anfordern?"));
        asking_ = false;
        if (answer == RetryAnswer::Abort) {
            ReadState = ReadFailed;
        } else if (answer == RetryAnswer::Retry && ReadState == ReadReading) {
            for (int id : {WinSpreadsheetExport, WinTextExport})
                if (exportWindow(id))
                    m(QStringLiteral("Auslesen der Messwerte wird fortgesetzt"), false);
            send(QStringLiteral("GDR;0;g"));
            ReplyDeadline = now() + kReplyDeadlineS * kSecond;
        }
    }
    const auto open = [this](int id) { return exportWindow(id) != nullptr; };
    if (ReadState == ReadFailed) {
        if (open(WinSpreadsheetExport))
            m(QStringLiteral("Fehler oder Abbruch beim Lesen der Messwertdatei!"), true);
        if (open(WinTextExport))
            m(QStringLiteral("Exportfunktion abgebrochen"), true);
        endRead();
    } else if (ReadState == ReadEndOfFile) {
        StoredRecordConsumer *window = nullptr;
        if (ReadForSheet && open(WinSpreadsheetExport)) {
            m(QStringLiteral("Messwertdaten wurden eingelesen"), false);
            window = exportWindow(WinSpreadsheetExport);
        } else if (open(WinTextExport)) {
            m(EntryCount <= 0 ? QStringLiteral("Keine Messwerte vorhanden!")
                              : QStringLiteral("Messwertdaten wurden eingelesen"),
              false);
            window = ReadForText ? exportWindow(WinTextExport) : nullptr;
        }
        // The download is checked against the directory: every data record must have come.
        if (window && DataRecords != AnnouncedRecords) {
            QString text = Format(QStringLiteral("Unvollständige Übertragung? %d Datensätze empfangen, im Verzeichnis "
                                                 "angekündigt: %d"),
                                  {qint64(DataRecords), qint64(AnnouncedRecords)});
            if (!SkippedRecords.isEmpty()) {
                QStringList numbers;
                for (int n : SkippedRecords)
                    numbers << QString::number(n);
                text += QStringLiteral(" - es fehlen Nr. ") + numbers.join(QStringLiteral(", "));
            }
            m(text, true);
        }
        if (window)
            window->EndOfFile();
        endRead();
    }
}

void StoredFilesLogic::endRead()
{
    ReadState = ReadIdle;
}

// ---- deleting -----------------------------------------------------------------------------

void StoredFilesLogic::DeleteSelected()
{
    const std::vector<DirectoryEntry> selected = view_.selectedEntries();
    if (selected.empty())
        return;
    QStringList names;
    for (const DirectoryEntry &e : selected)
        names << e.name.trimmed();
    const QString question =
        names.size() == 1
            ? Format(QStringLiteral("Wollen Sie die Messwertdatei %s im KT350 wirklich löschen?"), {names.front()})
            : Format(QStringLiteral("Wollen Sie die Messwertdateien\n%s\nim KT350 wirklich löschen?"),
                     {names.join(QLatin1Char('\n'))});
    if (!view_.confirm(question, false))
        return;
    PendingDeletes = int(names.size());
    for (const QString &name : names) {
        m(Format(QStringLiteral("Datei %s wird gelöscht"), {name}), false);
        send(QStringLiteral("SDU;") + name);
    }
}

void StoredFilesLogic::DeleteAll()
{
    if (!view_.confirm(QStringLiteral("Wollen Sie wirklich alle Messwertdateien im KT350 löschen?"), true))
        return;
    PendingDeletes = 1;
    m(QStringLiteral("Alle Messwert Dateien im KT350 werden gelöscht"), false);
    send(QStringLiteral("SDA;255"));
}

void StoredFilesLogic::onDeleteReply(const QString &reply)
{
    bool ok = false;
    const int deleted = TokenAt(reply, 2).toInt(&ok);
    if (!ok)
        return;
    m(Format(QStringLiteral("%d Datei(en) wurden gelöscht"), {qint64(deleted)}), false);
    --PendingDeletes;
    ReloadTime = now() + (PendingDeletes > 0 ? kReloadWhileDeletingS : kReloadAfterLastDeleteS) * kSecond;
}

StoredFilesLogic::PopupState StoredFilesLogic::popupState() const
{
    const std::size_t selected = view_.selectedEntries().size();
    PopupState p;
    p.deleteCaption = selected < 2 ? QStringLiteral("Messwertdatei löschen") : QStringLiteral("Messwertdateien löschen");
    p.exportEnabled = selected == 1;
    p.deleteEnabled = selected >= 1;
    return p;
}

// ---- replies and tick ---------------------------------------------------------------------

void StoredFilesLogic::HandleReply(int status, const QString &reply, int)
{
    if (status != 10)
        return;
    if (IsReplyTo(reply, "TDF"))
        onDirectoryReply(reply);
    else if (IsReplyTo(reply, "TDR"))
        onRecordReply(reply);
    else if (IsReplyTo(reply, "TDU") || IsReplyTo(reply, "TDA"))
        onDeleteReply(reply);
}

bool StoredFilesLogic::NeedsTick() const
{
    return DirState != DirIdle || ReadState != ReadIdle || ReloadTime > 0;
}

void StoredFilesLogic::Tick()
{
    const TDateTime t = now();
    superviseDirectory(t);
    superviseRead(t);
    if (ReloadTime > 0 && t > ReloadTime)
        LoadDirectory();
}

} // namespace kt350
