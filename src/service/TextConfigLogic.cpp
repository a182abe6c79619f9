#include "service/TextConfigLogic.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/WindowIds.h"
#include "link/SysMessageLog.h"
#include "world/ProgramWorld.h"
#include "core/Utf8Text.h"

#include <QDir>
#include <QFileInfo>

namespace kt350 {

namespace {

constexpr int kReplyReceived = 10;
constexpr TColor kExpertColour = Rgb(128, 0, 128);

// The directory of a file, with a trailing separator.
QString DirectoryOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

QString ConfigLineTelegram(const QString &memoLine, TDateTime now)
{
    const QString line = memoLine.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return {};
    if (line.contains(Utf8Text("§DATETIME§")))
        return QStringLiteral("SSD;") + FormatDateTime(QStringLiteral("dd.mm.yyyy;hh:nn:ss"), now, ProgramFormat());
    return line;
}

TextConfigLogic::TextConfigLogic(ProgramWorld &world, TextConfigView &view)
    : ChildLogic(world, WinTextConfig)
    , state_(world.state)
    , messages_(world.messages)
    , clock_(world.clock)
    , view_(view)
{
}

void TextConfigLogic::setProgress(int position, int maximum)
{
    progressPos_ = position;
    progressMax_ = maximum;
    view_.setProgress(position, maximum);
}

void TextConfigLogic::updateStart()
{
    // "Übertragen" needs the link, a list, and no transfer already running.
    view_.setStartEnabled(state_.DeviceOnline && !run_.TransferRunning && !view_.memoLines().isEmpty());
}

void TextConfigLogic::LoadClick()
{
    if (run_.TransferRunning)
        return;
    const QString path = view_.chooseOpenFile(state_.ProgPara.PKTPath);
    if (path.isEmpty())
        return;
    KtcText text;
    QString error;
    if (!LoadKtcFile(path, text, error)) {
        messages_.ReportEvent(UiText("Konfigurationsdatei %1 kann nicht gelesen werden: %2").arg(QDir::toNativeSeparators(path), error), true);
        return;
    }
    bom_ = text.bom;
    view_.setMemoLines(text.lines);
    state_.ProgPara.PKTPath = DirectoryOf(path);
    messages_.ReportInfo(UiText("Konfigurationsdaten aus Datei %1 geladen").arg(QDir::toNativeSeparators(path)));
    run_.LineCount = static_cast<int>(text.lines.size());
    setProgress(progressPos_, run_.LineCount);
    updateStart();
}

void TextConfigLogic::SaveClick()
{
    const QString proposed = QStringLiteral("KT350Konfig_") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), clock_.now()) + QStringLiteral(".KTC");
    const QString path = view_.chooseSaveFile(state_.ProgPara.PKTPath, proposed);
    if (path.isEmpty()) {
        messages_.ReportEvent(UiText("Konfigurationsdaten nicht gespeichert!"), true);
        return;
    }
    QString error;
    if (!SaveKtcFile(path, view_.memoLines(), bom_, error)) {
        messages_.ReportEvent(UiText("Konfigurationsdaten nicht gespeichert! Datei %1: %2").arg(QDir::toNativeSeparators(path), error), true);
        return;
    }
    messages_.ReportInfo(UiText("Konfigurationsdaten in Datei %1 gespeichert.").arg(QDir::toNativeSeparators(path)));
    state_.ProgPara.PKTPath = DirectoryOf(path);
}

void TextConfigLogic::ClearClick()
{
    if (run_.TransferRunning)
        return;
    view_.setMemoLines({});
    updateStart();
}

void TextConfigLogic::MemoChanged()
{
    if (!run_.TransferRunning)
        updateStart();
}

void TextConfigLogic::StartClick()
{
    if (run_.TransferRunning)
        return;
    run_.LineIndex = 0;
    run_.LineCount = static_cast<int>(view_.memoLines().size());
    setProgress(progressPos_, run_.LineCount);
    if (run_.LineCount < 1)
        return;
    run_.TransferRunning = true;
    run_.TransferAbort = false;
    run_.LineReady = true;
    view_.setLineText(QString());
    view_.setTransferLocked(true);
    updateStart();
}

void TextConfigLogic::CancelClick()
{
    if (run_.TransferRunning)
        run_.TransferAbort = true;
}

void TextConfigLogic::Tick()
{
    if (!run_.TransferRunning)
        return;
    if (run_.LineReady && state_.DeviceOnline && !run_.TransferAbort) {
        const QStringList lines = view_.memoLines();
        if (run_.LineIndex < lines.size()) {
            const QString telegram = ConfigLineTelegram(lines.at(run_.LineIndex), clock_.now());
            if (!telegram.isEmpty()) {
                AddOrder(telegram, run_.LineIndex);
                run_.SentLineIndex = run_.LineIndex;
                view_.setLineText(Format(UiText("%d von %d"), {qint64(run_.LineIndex + 1), qint64(run_.LineCount)}));
                setProgress(run_.LineIndex + 1, progressMax_);
                run_.LineReady = false;
            }
        }
        ++run_.LineIndex;
    }
    if (run_.LineIndex >= run_.LineCount || run_.TransferAbort)
        finish();
}

void TextConfigLogic::finish()
{
    messages_.ReportInfo(run_.TransferAbort ? UiText("Übertragung abgebrochen") : UiText("Übertragung beendet"));
    run_.TransferRunning = false;
    view_.setTransferLocked(false);
    updateStart();
}

void TextConfigLogic::HandleReply(int status, const QString &reply, int tag)
{
    if (tag != run_.SentLineIndex)
        return;
    const QStringList lines = view_.memoLines();
    const QString memoLine = tag >= 0 && tag < lines.size() ? lines.at(tag) : QString();
    if (status == kReplyReceived) {
        run_.LineReady = true;
        if (state_.ExpertMode)
            messages_.ReportColoured(Format(UiText("Nr.%d >%s< Antwort:>%s<)!"), {qint64(tag), memoLine, reply}), kExpertColour);
        return;
    }
    run_.TransferAbort = true;
    messages_.ReportEvent(Format(UiText("Satz Nr. %d (%s) war nicht OK (RX:%s)!"), {qint64(tag), memoLine, reply}), true);
}

void TextConfigLogic::SetOnOffLine(bool /*online*/)
{
    updateStart();
}

void TextConfigLogic::InitFormVC()
{
    view_.initTexts();
}

void TextConfigLogic::Shown()
{
    InitFormVC();
    view_.setTransferLocked(run_.TransferRunning);
    updateStart();
}

void TextConfigLogic::Closing()
{
    if (!run_.TransferRunning)
        return;
    run_.TransferAbort = true;
    finish();
}

} // namespace kt350
