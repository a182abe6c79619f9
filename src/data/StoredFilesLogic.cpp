/*
 * Drives the stored-files window: it reads the instrument's directory entry by entry, deletes
 * files on request and starts the export of one file through the StoredFileReader it owns. Replies
 * arrive in HandleReply, which routes them by their leading command name to the directory walk,
 * the record reader or the delete handler. Tick then checks the directory deadline, lets the
 * reader supervise its own, and reloads the directory once a delete's reload time has passed.
 * Every status text goes through m, which shows it here, logs it when it is not empty and forwards
 * it to the export windows.
 */
#include "data/StoredFilesLogic.h"
#include "core/UiText.h"

#include "core/Color.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "data/StoredRecordConsumer.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "world/ProgramWorld.h"

#include <algorithm>

namespace kt350 {

namespace {

// Only the start of the reply is compared, so a reply is classed by its command name whatever
// fields follow.
bool IsReplyTo(const QString &reply, const char *command)
{
    return reply.startsWith(QLatin1String(command));
}

} // namespace

// The reader gets this logic as the sender of its requests and a status callback that goes through
// m, so its texts reach the window, the log and the export windows like this class's own.
StoredFilesLogic::StoredFilesLogic(ProgramWorld &world, StoredFilesView &view)
    : ChildLogic(world, WinStoredFiles)
    , state_(world.state)
    , view_(view)
    , reader_(*this, view, [this](const QString &text, bool error) { m(text, error); })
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

void StoredFilesLogic::m(const QString &text, bool error)
{
    // An empty text clears the status line here and in the export windows but adds nothing to the
    // message log.
    view_.setStatusText(text, error);
    if (!text.isEmpty())
        world().messages.AddSysMessage(text, error ? colors::Red : colors::Black, !error);
    // Each export window that find returns gets the text; one it does not return is skipped.
    for (int id : {WinSpreadsheetExport, WinTextExport})
        if (StoredRecordConsumer *window = world().windows.find<StoredRecordConsumer>(WindowId(id)))
            window->ShowStatus(text, error);
}

// ---- lifecycle ----------------------------------------------------------------------------

void StoredFilesLogic::InitFormVC()
{
    view_.initTexts();
    const QStringList items = FieldSelectionItems(state_.DeviceType, FieldNames::Shown);
    view_.setFieldItems(items);
    // Only the first kFieldSelCount items take a stored check state.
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
    // Closing this window also closes both export windows it feeds.
    world().windows.Close(WinTextExport);
    world().windows.Close(WinSpreadsheetExport);
    // Only the count of the items matters here, and the same device type gives the same count as
    // in InitFormVC, so the saved PFieldSel entries line up with the check boxes.
    const int items = int(FieldSelectionItems(state_.DeviceType).size());
    for (int i = 0; i < items && i < kFieldSelCount; ++i)
        state_.ProgPara.PFieldSel[std::size_t(i)] = view_.isFieldChecked(i);
}

void StoredFilesLogic::resetList()
{
    dateShown_ = false;
    // With firstEntry_ set, the next directory entry decides again whether the list has a date
    // column.
    firstEntry_ = true;
    view_.resetList(false);
    view_.setFileButtonsEnabled(false);
}

// ---- directory ----------------------------------------------------------------------------

void StoredFilesLogic::LoadDirectory()
{
    // Tick reloads only while ReloadTime is positive, so clearing it stops a second reload.
    ReloadTime = 0;
    resetList();
    DirState = DirLoading;
    EntryCount = 0;
    m(UiText("Messwertverzeichnis wird eingelesen..."), false);
    send(QStringLiteral("GDF;1"), 1);
    // Every entry moves this deadline on; if no reply comes within kReplyDeadlineS (8 s),
    // superviseDirectory reports the load as failed.
    ReplyDeadline = now() + kReplyDeadlineS * kSecond;
}

void StoredFilesLogic::onDirectoryReply(const QString &reply)
{
    // A late entry after the load ended (deadline passed) would restart the walk unseen.
    if (DirState != DirLoading)
        return;
    const std::optional<int> number = DirectoryEntryNumber(reply);
    // No number or a negative one fails the load; 0 ends the directory; any other number is an
    // entry and asks for the next.
    if (!number || *number < 0) {
        DirState = DirFailed;
        return;
    }
    if (*number == 0) {
        DirState = DirComplete;
        return;
    }
    // Only the first entry decides the date column, and the list is reset with that layout before
    // the entry is added.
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
    // A failed or timed-out load reports an error and a complete one reports its count; a load
    // still inside its deadline returns without changing anything. DirIdle afterwards makes each
    // outcome report only once.
    if (timedOut || DirState == DirFailed)
        m(UiText("Messwertverzeichnis konnte nicht gelesen werden!"), true);
    else if (DirState == DirComplete)
        m(EntryCount <= 0 ? UiText("Keine Messwertdateien vorhanden!")
                          : UiText("Messwertverzeichnis wurde eingelesen"),
          false);
    else
        return;
    DirState = DirIdle;
    // Entries received before a failure stay in the list, so the buttons are enabled whenever any
    // arrived. More than kManyFiles entries, e.g. 31, adds a hint to reduce the files.
    if (EntryCount > 0) {
        view_.focusLastEntry();
        view_.setFileButtonsEnabled(true);
        if (EntryCount > kManyFiles)
            m(UiText("Bitte reduzieren Sie die Anzahl der Messwertdateien im KT350"), false);
    }
}

// ---- reading ------------------------------------------------------------------------------

void StoredFilesLogic::StartExport(ExportKind kind)
{
    // A running read keeps its consumer: a second start is refused before anything changes.
    if (reader_.running()) {
        m(Format(UiText("Es läuft bereits ein Export der Messwertdatei %s - bitte das Ende abwarten oder "
                        "im Exportfenster abbrechen"),
                 {reader_.fileName()}),
          false);
        return;
    }
    const int items = int(FieldSelectionItems(state_.DeviceType).size());
    bool anyChecked = false;
    // At least one field of the device's items must be checked, or no column would be output.
    for (int i = 0; i < items; ++i)
        anyChecked = anyChecked || view_.isFieldChecked(i);
    if (!anyChecked) {
        m(UiText("Keine Felder ausgewählt - Auslesen nicht möglich."), true);
        return;
    }
    const std::vector<DirectoryEntry> selected = view_.selectedEntries();
    // Two or more selected files and none are refused, each with its own message.
    if (selected.size() >= 2) {
        m(UiText("Die Mehrfachselektion von Dateien zum Exportieren ist nicht möglich"), true);
        return;
    }
    if (selected.empty()) {
        m(UiText("Keine Datei zum Auslesen ausgewählt"), true);
        return;
    }
    const QString name = selected.front().name.trimmed();
    bool countOk = false;
    // The directory's count column is the announced record count; a count that is not a number or
    // an empty name starts nothing and shows nothing.
    const int count = selected.front().count.trimmed().toInt(&countOk);
    if (!countOk || name.isEmpty())
        return;
    reader_.Start(kind, name, count);
}

// ---- deleting -----------------------------------------------------------------------------

void StoredFilesLogic::DeleteSelected()
{
    const std::vector<DirectoryEntry> selected = view_.selectedEntries();
    if (selected.empty())
        return;
    QStringList names;
    // Names are trimmed so that they compare with the reader's file name in
    // refuseDeleteDuringRead.
    for (const DirectoryEntry &e : selected)
        names << e.name.trimmed();
    if (refuseDeleteDuringRead(names))
        return;
    const QString question =
        names.size() == 1
            ? Format(UiText("Wollen Sie die Messwertdatei %s im KT350 wirklich löschen?"), {names.front()})
            : Format(UiText("Wollen Sie die Messwertdateien\n%s\nim KT350 wirklich löschen?"),
                     {names.join(QLatin1Char('\n'))});
    if (!view_.confirm(question, false))
        return;
    // One SDU request goes out per file; onDeleteReply counts PendingDeletes down to choose the
    // reload delay.
    PendingDeletes = int(names.size());
    for (const QString &name : names) {
        m(Format(UiText("Datei %s wird gelöscht"), {name}), false);
        send(QStringLiteral("SDU;") + name);
    }
}

bool StoredFilesLogic::refuseDeleteDuringRead(const QStringList &names)
{
    // The file being read stays until its read has ended: the instrument would answer the
    // next request with an error, and the export would hold half a file.
    if (!reader_.running() || !names.contains(reader_.fileName(), Qt::CaseInsensitive))
        return false;
    m(Format(UiText("Die Messwertdatei %s wird gerade ausgelesen und kann nicht gelöscht werden!"),
             {reader_.fileName()}),
      true);
    return true;
}

void StoredFilesLogic::DeleteAll()
{
    // The reader's own name always matches, so deleting everything is refused while any read runs.
    if (reader_.running() && refuseDeleteDuringRead({reader_.fileName()}))
        return;
    if (!view_.confirm(UiText("Wollen Sie wirklich alle Messwertdateien im KT350 löschen?"), true))
        return;
    // A single SDA request covers all files, so one reply ends the pending count.
    PendingDeletes = 1;
    m(UiText("Alle Messwert Dateien im KT350 werden gelöscht"), false);
    send(QStringLiteral("SDA;255"));
}

void StoredFilesLogic::onDeleteReply(const QString &reply)
{
    bool ok = false;
    // A reply whose third token is not a number is ignored and leaves PendingDeletes as it is.
    const int deleted = TokenAt(reply, 2).toInt(&ok);
    if (!ok)
        return;
    m(Format(UiText("%d Datei(en) wurden gelöscht"), {qint64(deleted)}), false);
    --PendingDeletes;
    // Each reply moves the reload time: kReloadWhileDeletingS (2 s) while deletes are pending,
    // kReloadAfterLastDeleteS (0.6 s) after the last, e.g. three files reload 0.6 s after the
    // third reply.
    ReloadTime = now() + (PendingDeletes > 0 ? kReloadWhileDeletingS : kReloadAfterLastDeleteS) * kSecond;
}

StoredFilesLogic::PopupState StoredFilesLogic::popupState() const
{
    const std::size_t selected = view_.selectedEntries().size();
    PopupState p;
    // The caption is plural from two selected files; export needs exactly one, delete at least
    // one.
    p.deleteCaption = selected < 2 ? UiText("Messwertdatei löschen") : UiText("Messwertdateien löschen");
    p.exportEnabled = selected == 1;
    p.deleteEnabled = selected >= 1;
    return p;
}

// ---- replies and tick ---------------------------------------------------------------------

void StoredFilesLogic::HandleReply(int status, const QString &reply, int)
{
    // Any status other than 10 goes to the reader as an order that ended without a record.
    if (status != 10) {
        reader_.OnLostReply(false);
        return;
    }
    if (IsReplyTo(reply, "TDF"))
        onDirectoryReply(reply);
    else if (IsReplyTo(reply, "TDR"))
        reader_.OnRecordReply(reply, finishedOrderWasRepeated());
    else if (IsReplyTo(reply, "TDU") || IsReplyTo(reply, "TDA"))
        onDeleteReply(reply);
    else
        reader_.OnLostReply(true); // the reply to a record request went to another order
}

bool StoredFilesLogic::finishedOrderWasRepeated() const
{
    // The dispatcher calls the handler while the finished order is its current one.
    const int index = state_.QueueIndex;
    // An index outside the queue gives false: the reply counts as answered to a single request.
    if (index < 0 || index >= int(state_.OrderQueue.size()))
        return false;
    const TOrder &order = state_.OrderQueue[std::size_t(index)];
    // Only an order of this window counts, and only when it was transmitted more than once.
    return order.Sender == WinStoredFiles && order.TXCount > 1;
}

bool StoredFilesLogic::NeedsTick() const
{
    // Ticks are needed while the directory loads or waits to be reported, while a read runs, and
    // while a reload is scheduled.
    return DirState != DirIdle || reader_.running() || ReloadTime > 0;
}

void StoredFilesLogic::Tick()
{
    const TDateTime t = now();
    superviseDirectory(t);
    reader_.Supervise(t);
    // The reload comes after both supervisions, so a load started here is first supervised on the
    // next tick.
    if (ReloadTime > 0 && t > ReloadTime)
        LoadDirectory();
}

} // namespace kt350
