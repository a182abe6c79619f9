#include "data/StoredFileReader.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "data/StoredFilesView.h"
#include "data/StoredRecordConsumer.h"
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

void StoredFileReader::requestNext()
{
    owner_.AddOrder(QStringLiteral("GDR;0;g"));
    ReplyDeadline = owner_.world().now() + kReplyDeadlineS * kSecond;
}

void StoredFileReader::Start(ExportKind kind, const QString &fileName, int recordCount)
{
    // A running read keeps its consumer: a second start is refused before anything changes.
    if (ReadState != ReadIdle)
        return;
    ReadAbort = false;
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
    AnnouncedRecords = recordCount;
    SkippedRecords.clear();
    lastRecordNumber_ = 0;
    const QStringList captions = OutputColumnCaptions(tokens_, FieldSelectionItems(state_.DeviceType),
                                                      [this](int item) { return view_.isFieldChecked(item); });
    if (!window->BeginExport(recordCount, fileName, captions)) {
        cannotStart();
        return;
    }
    owner_.AddOrder(QStringLiteral("GDR;1;") + fileName, kind == ExportKind::Sheet ? 1 : 0);
    ReplyDeadline = owner_.world().now() + kReplyDeadlineS * kSecond;
    ReadState = ReadReading;
    status_(UiText("Messwertdaten werden eingelesen..."), false);
}

void StoredFileReader::OnRecordReply(const QString &reply)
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
        ++RecordCount;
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
    if (ReadState == ReadReading)
        requestNext();
}

void StoredFileReader::Supervise(TDateTime t)
{
    if (ReadState == ReadReading && t > ReplyDeadline && !asking_) {
        asking_ = true;
        const RetryAnswer answer = view_.askRetry(UiText("Das KT350 antwortet nicht\nNochmal Daten anfordern?"));
        asking_ = false;
        if (answer == RetryAnswer::Abort) {
            ReadState = ReadFailed;
        } else if (answer == RetryAnswer::Retry && ReadState == ReadReading) {
            for (int id : {WinSpreadsheetExport, WinTextExport})
                if (exportWindow(id))
                    status_(UiText("Auslesen der Messwerte wird fortgesetzt"), false);
            requestNext();
        }
    }
    if (ReadState == ReadFailed) {
        if (exportWindow(WinSpreadsheetExport))
            status_(UiText("Fehler oder Abbruch beim Lesen der Messwertdatei!"), true);
        if (exportWindow(WinTextExport))
            status_(UiText("Exportfunktion abgebrochen"), true);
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
    // The download is checked against the directory: every data record must have come.
    if (window && DataRecords != AnnouncedRecords)
        status_(incompleteDownload(), true);
    if (window)
        window->EndOfFile();
}

QString StoredFileReader::incompleteDownload() const
{
    QString text = Format(UiText("Unvollständige Übertragung? %d Datensätze empfangen, im Verzeichnis "
                                 "angekündigt: %d"),
                          {qint64(DataRecords), qint64(AnnouncedRecords)});
    if (!SkippedRecords.isEmpty()) {
        QStringList numbers;
        for (int n : SkippedRecords)
            numbers << QString::number(n);
        text += UiText(" - es fehlen Nr. ") + numbers.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace kt350
