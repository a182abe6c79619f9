#include "data/StoredFileReader.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "data/StoredFilesView.h"
#include "data/StoredRecordConsumer.h"
#include "link/OrderQueue.h"
#include "link/Telegram.h"
#include "world/ChildLogic.h"
#include "world/ProgramWorld.h"

namespace kt350 {

StoredFileReader::StoredFileReader(ChildLogic &owner, StoredFilesView &view, StatusText status)
    : owner_(owner), state_(owner.world().state), view_(view), status_(std::move(status))
{
}

StoredRecordConsumer *StoredFileReader::exportWindow(int id) const
{
    return owner_.world().windows.find<StoredRecordConsumer>(WindowId(id));
}

StoredRecordConsumer *StoredFileReader::consumer() const
{
    if (ReadForSheet)
        return exportWindow(WinSpreadsheetExport);
    return ReadForText ? exportWindow(WinTextExport) : nullptr;
}

void StoredFileReader::resend()
{
    if (lastRequestOpened_)
        reopen();
    else
        requestNext();
}

void StoredFileReader::requestNext()
{
    owner_.AddOrder(QStringLiteral("GDR;0;g"));
    ReplyDeadline = owner_.world().now() + kReplyDeadlineS * kSecond;
    ++requests_;
    lastRequestOpened_ = false;
    resendWhenOnline_ = false;
}

void StoredFileReader::reopen()
{
    owner_.AddOrder(QStringLiteral("GDR;1;") + fileName_, ReadForSheet ? 1 : 0);
    ReplyDeadline = owner_.world().now() + kReplyDeadlineS * kSecond;
    ++requests_;
    lastRequestOpened_ = true;
    resendWhenOnline_ = false;
}

void StoredFileReader::Start(ExportKind kind, const QString &fileName, int recordCount)
{
    // A running read keeps its consumer: a second start is refused before anything changes.
    if (ReadState != ReadIdle)
        return;
    ReadAbort = false;
    asking_ = false; // a question of an earlier read left open answers nothing now
    ReadForText = kind == ExportKind::Text;
    ReadForSheet = kind == ExportKind::Sheet;
    tokens_ = BuildTokenTable(state_.DeviceType);
    context_ = RecordContext{};

    const int windowId = kind == ExportKind::Text ? WinTextExport : WinSpreadsheetExport;
    owner_.world().windows.Open(WindowId(windowId));
    StoredRecordConsumer *window = exportWindow(windowId);
    const auto cannotStart = [&] {
        if (kind == ExportKind::Sheet)
            status_(UiText("EXCEL konnte nicht gestartet werden!"), true);
    };
    if (!window) {
        cannotStart();
        return;
    }
    RecordCount = 0;
    DataRecords = 0;
    LastRecordNumber = 0;
    AnnouncedRecords = recordCount;
    RepairedGaps = 0;
    MissingRecords.clear();
    fileName_ = fileName;
    failReason_.clear();
    delivered_ = -1;
    heldBack_.clear();
    repairing_ = false;
    passGaps_.clear();
    fruitlessPasses_ = 0;
    tailOpen_ = true;
    mayHaveMovedOn_ = false;
    resendWhenOnline_ = false;
    const QStringList captions = OutputColumnCaptions(tokens_, FieldSelectionItems(state_.DeviceType),
                                                      [this](int item) { return view_.isFieldChecked(item); });
    if (!window->BeginExport(recordCount, fileName, captions)) {
        cannotStart();
        return;
    }
    startPass();
    ReadState = ReadReading;
    status_(UiText("Messwertdaten werden eingelesen..."), false);
}

namespace {

// Gaps named in a status line; further ones are "…".
constexpr int kGapsNamed = 3;

// "Nr. 2–3, 7" for gaps, "ab Nr. 9" for the records after the last one held.
QString GapText(const QList<RecordRange> &gaps)
{
    QList<RecordRange> closed;
    QStringList parts;
    for (const RecordRange &r : gaps) {
        if (r.last > 0 || r.first == 0)
            closed << r;
        else
            parts << Format(UiText("ab Nr. %d"), {qint64(r.first)});
    }
    if (!closed.isEmpty())
        parts.prepend(UiText("Nr. ") + RangeList(closed, kGapsNamed));
    return parts.join(QStringLiteral(", "));
}

} // namespace

int StoredFileReader::highestHeld() const
{
    return heldBack_.empty() ? delivered_ : heldBack_.rbegin()->first;
}

QList<RecordRange> StoredFileReader::gaps() const
{
    QList<RecordRange> result;
    int next = delivered_ + 1;
    for (const auto &[position, record] : heldBack_) {
        if (position > next)
            result << RecordRange{next, position - 1};
        next = position + 1;
    }
    return result;
}

void StoredFileReader::startPass()
{
    passOpened_ = false;
    passGained_ = false;
    lateReplies_ = 0;
    reopen();
}

void StoredFileReader::startRepairPass()
{
    passGaps_ = gaps();
    if (tailOpen_)
        passGaps_ << RecordRange{highestHeld() + 1, 0};
    repairing_ = true;
    status_(Format(UiText("Übertragungslücke %s - Messwertdatei wird erneut gelesen"), {GapText(passGaps_)}),
            false);
    startPass();
}

void StoredFileReader::readOn()
{
    if (ReadAbort)
        fail(UiText("Abbruch durch den Bediener"));
    else
        requestNext();
}

void StoredFileReader::OnRecordReply(const QString &reply, bool repeatedRequest)
{
    // Replies that arrive after the read ended (e.g. to a repeated request) start nothing.
    if (ReadState != ReadReading)
        return;
    bool ok = false;
    const int number = TokenAt(reply, 2).toInt(&ok);
    if (!ok)
        return;
    if (number < 0) {
        // An instrument that restarted has no open file: it is opened again, and the pass reads
        // over what is held to the end of the file.
        if (!lastRequestOpened_ && highestHeld() >= 0) {
            status_(Format(UiText("Das KT350 meldet Fehler %d beim Lesen - Messwertdatei wird erneut geöffnet"),
                           {qint64(number)}),
                    false);
            tailOpen_ = true;
            passGaps_ << RecordRange{highestHeld() + 1, 0};
            repairing_ = true;
            startPass();
            return;
        }
        fail(Format(UiText("das KT350 meldet Fehler %d beim Lesen der Datei"), {qint64(number)}));
        return;
    }
    if (number == 0) {
        mayHaveMovedOn_ = mayHaveMovedOn_ || repeatedRequest;
        endOfPass();
        return;
    }
    const bool header = IsHeaderRecord(reply);
    const int position = header ? 0 : number;
    if (!passOpened_ && !header && lateReplies_ < kLateRepliesLimit) {
        // Opening the file is answered with its header: a data record here is a late reply
        // of earlier requests (e.g. those sent while the instrument stood still, or of an
        // earlier read). The file is opened again.
        ++lateReplies_;
        reopen();
        return;
    }
    passOpened_ = true;
    // A record read over again, or a late repeat, adds nothing; but every reply tells where the
    // instrument stands: a reply to a repeated request may have been followed by one more
    // move, so the record after it may have been skipped.
    hold(position, reply, header);
    mayHaveMovedOn_ = repeatedRequest;
    if (ReadState != ReadReading)
        return;
    if (repairing_ && heldBack_.empty() && !tailOpen_ && highestHeld() >= AnnouncedRecords) {
        // Every gap is filled, and the end of the file came after every record the directory
        // announced: the pass need not read on. Below the count (which may include the header)
        // it reads on to the end, since replies lost behind a gap may have hidden the last
        // record as well.
        repairing_ = false;
        ReadState = ReadEndOfFile;
        return;
    }
    readOn();
}

void StoredFileReader::hold(int position, const QString &reply, bool header)
{
    if (position <= delivered_ || heldBack_.count(position))
        return;
    passGained_ = true;
    if (position != delivered_ + 1) {
        const int before = highestHeld();
        heldBack_[position] = HeldRecord{reply, header};
        if (position > before + 1)
            status_(Format(UiText("Übertragungslücke %s - wird nach dem Ende der Datei erneut gelesen"),
                           {GapText({RecordRange{before + 1, position - 1}})}),
                    false);
        return;
    }
    deliver(position, reply, header);
    deliverHeldBack(false);
    reportRepaired();
}

void StoredFileReader::deliverHeldBack(bool overGaps)
{
    while (ReadState == ReadReading && !heldBack_.empty() && (overGaps || heldBack_.begin()->first == delivered_ + 1)) {
        const auto first = heldBack_.begin();
        const HeldRecord record = std::move(first->second);
        const int at = first->first;
        heldBack_.erase(first);
        deliver(at, record.reply, record.header);
    }
}

void StoredFileReader::reportRepaired()
{
    while (!passGaps_.isEmpty()) {
        const RecordRange gap = passGaps_.front();
        const bool filled = gap.last > 0 ? delivered_ >= gap.last : delivered_ >= gap.first;
        if (!filled)
            break;
        passGaps_.removeFirst();
        ++RepairedGaps;
        status_(Format(UiText("Übertragungslücke %s repariert"), {GapText({gap})}), false);
    }
}

void StoredFileReader::giveUpGaps()
{
    const QList<RecordRange> lost = gaps();
    repairing_ = false;
    passGaps_.clear();
    if (lost.isEmpty())
        return;
    MissingRecords << lost;
    status_(Format(UiText("Übertragungslücke %s konnte nicht repariert werden - die Daten sind unvollständig"),
                   {GapText(lost)}),
            true);
    deliverHeldBack(true);
}

void StoredFileReader::deliver(int position, const QString &reply, bool header)
{
    delivered_ = position;
    context_.commaDecimal = state_.ProgPara.PDecSep > 0;
    context_.sheetAppOpen = state_.SheetAppOpen;
    const QString line = BuildRecordLine(
        reply, tokens_, [this](int item) { return view_.isFieldChecked(item); }, context_);
    if (!header) {
        ++DataRecords;
        LastRecordNumber = position;
    }

    if (ReadForText) {
        ++RecordCount;
        if (StoredRecordConsumer *window = exportWindow(WinTextExport)) {
            window->TakeRecord(line, header);
            if (ReadAbort)
                fail(UiText("Abbruch durch den Bediener"));
        } else {
            ReadState = ReadIdle; // the window was closed: the read stops without a message
        }
    }
    if (ReadForSheet) {
        if (StoredRecordConsumer *window = exportWindow(WinSpreadsheetExport)) {
            if (ReadAbort)
                fail(UiText("Abbruch durch den Bediener"));
            window->TakeRecord(line, header);
        } else {
            fail(UiText("das Exportfenster wurde geschlossen"));
        }
    }
}

bool StoredFileReader::tailMayBeMissing() const
{
    // Below the count every number is certainly announced; the count itself only when it
    // does not include the header, which is looked at only when a request may have gone astray.
    const int held = std::max(highestHeld(), 0);
    return held < AnnouncedRecords - 1 || (mayHaveMovedOn_ && held < AnnouncedRecords);
}

void StoredFileReader::endOfPass()
{
    // An end of the file may answer a request that went astray: a pass reads on from the
    // file's start to be sure the records after the last one held do not exist, again after
    // every end that came so, as long as passes bring something (a lost reply of the last
    // record may be lost again in the pass that reads it again).
    tailOpen_ = tailMayBeMissing();
    fruitlessPasses_ = passGained_ ? 0 : fruitlessPasses_ + 1;
    if (heldBack_.empty() && !tailOpen_) {
        repairing_ = false;
        passGaps_.clear();
        ReadState = ReadEndOfFile;
        return;
    }
    if (fruitlessPasses_ >= kRepairAttempts) {
        giveUpGaps();
        if (ReadState == ReadReading)
            ReadState = ReadEndOfFile;
        return;
    }
    startRepairPass();
}

void StoredFileReader::OnLostReply(bool answeredOtherwise)
{
    if (ReadState != ReadReading)
        return;
    mayHaveMovedOn_ = true;
    resendWhenOnline_ = !answeredOtherwise;
    if (answeredOtherwise)
        resend();
}

void StoredFileReader::fail(const QString &reason)
{
    ReadState = ReadFailed;
    failReason_ = reason;
}

void StoredFileReader::AnswerRetry(RetryAnswer answer)
{
    if (!asking_ || answer == RetryAnswer::Later)
        return;
    asking_ = false;
    if (ReadState != ReadReading)
        return;
    if (answer == RetryAnswer::Abort) {
        fail(UiText("das KT350 antwortet nicht, Abbruch durch den Bediener"));
        return;
    }
    // A request sent since the question: the read is going again.
    if (answer != RetryAnswer::Retry || requests_ != requestsAtQuestion_)
        return;
    for (int id : {WinSpreadsheetExport, WinTextExport})
        if (exportWindow(id))
            status_(UiText("Auslesen der Messwerte wird fortgesetzt"), false);
    // The unanswered requests may have moved the instrument on: a skip of the next record
    // number is repaired.
    mayHaveMovedOn_ = true;
    resend();
}

void StoredFileReader::Supervise(TDateTime t)
{
    // The request went astray in the link: given up, or dropped from the queue unanswered when
    // the link went down for another window's order. Either may have reached the instrument
    // and moved it on.
    if (ReadState == ReadReading && !asking_ && state_.DeviceOnline && t <= ReplyDeadline &&
        (resendWhenOnline_ || !HasPendingOrder(state_, owner_.id()))) {
        mayHaveMovedOn_ = true;
        resend();
    }
    if (ReadState == ReadReading && t > ReplyDeadline && !asking_) {
        asking_ = true;
        requestsAtQuestion_ = requests_;
        AnswerRetry(view_.askRetry(UiText("Das KT350 antwortet nicht\nNochmal Daten anfordern?")));
    }
    if (ReadState == ReadFailed) {
        const QString reason = failReason_.isEmpty() ? QString() : QStringLiteral(" - ") + failReason_;
        if (exportWindow(WinSpreadsheetExport))
            status_(UiText("Fehler oder Abbruch beim Lesen der Messwertdatei!") + reason, true);
        if (exportWindow(WinTextExport))
            status_(UiText("Exportfunktion abgebrochen") + reason, true);
        if (StoredRecordConsumer *window = consumer())
            window->MarkIncomplete(Format(UiText("Auslesen abgebrochen nach %d von %d Datensätzen"),
                                          {qint64(DataRecords), qint64(AnnouncedRecords)}));
        ReadState = ReadIdle;
    } else if (ReadState == ReadEndOfFile) {
        endOfFile();
        ReadState = ReadIdle;
    }
}

void StoredFileReader::endOfFile()
{
    StoredRecordConsumer *window = nullptr;
    if (ReadForSheet && exportWindow(WinSpreadsheetExport)) {
        status_(UiText("Messwertdaten wurden eingelesen"), false);
        window = exportWindow(WinSpreadsheetExport);
    } else if (exportWindow(WinTextExport)) {
        status_(RecordCount <= 0 ? UiText("Keine Messwerte vorhanden!") : UiText("Messwertdaten wurden eingelesen"),
                false);
        window = ReadForText ? exportWindow(WinTextExport) : nullptr;
    }
    if (window) {
        // The download is checked against the directory.
        const DownloadCheck check = CheckDownload(AnnouncedRecords, LastRecordNumber, MissingRecords);
        const QList<qint64> counts{qint64(DataRecords), qint64(AnnouncedRecords)};
        if (check.result == DownloadCheck::Incomplete) {
            const QString missing = UiText("es fehlen Nr. ") + RangeList(check.missing);
            status_(Format(UiText("Unvollständige Übertragung? %d Datensätze empfangen, im Verzeichnis "
                                  "angekündigt: %d"),
                           {counts[0], counts[1]}) +
                        QStringLiteral(" - ") + missing,
                    true);
            window->MarkIncomplete(missing);
        } else if (check.result == DownloadCheck::Grown) {
            status_(Format(UiText("Die Datei ist seit dem Einlesen des Verzeichnisses gewachsen: %d Datensätze "
                                  "empfangen, im Verzeichnis angekündigt: %d"),
                           {counts[0], counts[1]}),
                    false);
        }
        window->EndOfFile();
    }
}

} // namespace kt350
