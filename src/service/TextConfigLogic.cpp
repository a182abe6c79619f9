/*
 * Holds configuration telegrams in a memo, loads and saves them as .KTC files, and sends them one
 * line at a time. StartClick copies the memo into lines_ and locks the window. After that, each
 * Tick looks at one line: it skips empty and comment lines, refuses overlong ones and queues the
 * rest with AddOrder, tagged with the line index. After a send, LineReady stays false until
 * HandleReply gets the answer with that tag, so only one order is ever outstanding. A failed
 * order, CancelClick or Closing sets TransferAbort, and finish then reports the end and unlocks
 * the window.
 */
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

#include <cmath>

namespace kt350 {

namespace {

constexpr TColor kExpertColour = Rgb(128, 0, 128);
// A transfer longer than this is loaded only when the operator confirms it.
constexpr double kLongTransferMinutes = 3;
// Line numbers named in a refusal; more are left out.
constexpr qsizetype kNamedLines = 10;

// Any control character other than tab, or DEL, in any line makes the file count as no text.
bool IsText(const QStringList &lines)
{
    for (const QString &line : lines)
        for (const QChar c : line)
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
                return false;
    return true;
}

// At most kNamedLines numbers are named: {3, 7} gives "3, 7", and twelve numbers give the first
// ten followed by "...".
QString LineNumbers(const QList<int> &numbers)
{
    QStringList texts;
    for (qsizetype i = 0; i < numbers.size() && i < kNamedLines; ++i)
        texts << QString::number(numbers.at(i));
    if (numbers.size() > kNamedLines)
        texts << QStringLiteral("...");
    return texts.join(QStringLiteral(", "));
}

// The directory of a file, with a trailing separator.
QString DirectoryOf(const QString &path)
{
    // absolutePath has no trailing separator, so one is appended and PKTPath always ends in '/'.
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

QString ConfigLineTelegram(const QString &memoLine, TDateTime now)
{
    const QString line = memoLine.trimmed();
    // Trimming comes first, so an indented "#" line is still a comment.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return {};
    // The whole line is replaced, not just the placeholder; any other text on that line is
    // dropped.
    if (line.contains(Utf8Text("§DATETIME§")))
        return QStringLiteral("SSD;") + FormatDateTime(QStringLiteral("dd.mm.yyyy;hh:nn:ss"), now, PointFormatSettings());
    return line;
}

QList<int> OverlongConfigLines(const QStringList &lines)
{
    QList<int> numbers;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).trimmed().size() > kMaxConfigLine)
            numbers << static_cast<int>(i + 1);
    return numbers;
}

QString ExpectedReplyCommand(const QString &telegram)
{
    // The command is the text before the first ';'. For "SHA;1" that is "SHA", which gives "THA".
    // A command shorter than three letters gives empty text, and HandleReply then makes no check.
    const QString command = telegram.section(QLatin1Char(';'), 0, 0).trimmed();
    if (command.size() < 3)
        return {};
    return QLatin1Char('T') + command.mid(1, 2);
}

// For example, 8000 lines take 240000 ms, which is 4 minutes. That is above kLongTransferMinutes,
// so mayLoad asks the operator first.
TDateTime ShortestTransferTime(int lines) { return lines * 30 * kMillisecond; }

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
    view_.setStartEnabled(state_.DeviceOnline && !run_.TransferRunning && !memoLines().isEmpty());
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
    // All checks run before anything changes, so a refused file leaves the memo, bom_ and PKTPath
    // as they were.
    if (!mayLoad(path, text.lines))
        return;
    bom_ = text.bom;
    view_.setMemoLines(text.lines);
    state_.ProgPara.PKTPath = DirectoryOf(path);
    messages_.ReportInfo(UiText("Konfigurationsdaten aus Datei %1 geladen").arg(QDir::toNativeSeparators(path)));
    // The count comes from the file's lines, so the progress shows 0 of that many until a transfer
    // starts.
    run_.LineCount = static_cast<int>(text.lines.size());
    // a new list: the last transfer's progress is no longer its own
    rejected_ = 0;
    view_.setLineText(QString());
    setProgress(0, run_.LineCount);
    updateStart();
}

bool TextConfigLogic::mayLoad(const QString &path, const QStringList &lines)
{
    const QString name = QDir::toNativeSeparators(path);
    const QList<int> overlong = OverlongConfigLines(lines);
    if (!overlong.isEmpty()) {
        messages_.ReportEvent(Format(UiText("Konfigurationsdatei %s nicht geladen: Zeilen länger als %d Zeichen (Zeile %s)"),
                                     {name, qint64(kMaxConfigLine), LineNumbers(overlong)}),
                              true);
        return false;
    }
    // Because of the short-circuit, the operator is asked only when the file is not text.
    if (!IsText(lines) && !view_.confirm(Format(UiText("Die Datei %s ist keine Textdatei.\nTrotzdem laden?"), {name})))
        return false;
    const double minutes = ShortestTransferTime(static_cast<int>(lines.size())) / (60000 * kMillisecond);
    if (minutes > kLongTransferMinutes
        && !view_.confirm(Format(UiText("Die Übertragung der %d Zeilen dauert mindestens %d Minuten.\nTrotzdem laden?"),
                                 {qint64(lines.size()), qint64(std::ceil(minutes))})))
        return false;
    return true;
}

QStringList TextConfigLogic::memoLines() const
{
    QStringList lines = view_.memoLines();
    // A memo ending in a line break gives one trailing empty entry; dropping it keeps the count to
    // real lines. Only one entry is ever dropped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TextConfigLogic::showLineText(int line)
{
    QString text = Format(UiText("%d von %d"), {qint64(line), qint64(run_.LineCount)});
    if (rejected_ > 0)
        text += Format(UiText(", %d abgelehnt"), {qint64(rejected_)});
    view_.setLineText(text);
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
    // The memo is saved as the view holds it, with the BOM of the last file read, so a reload and
    // save keeps that encoding.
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
    // While a transfer runs, the start button is left as the transfer set it.
    if (!run_.TransferRunning)
        updateStart();
}

void TextConfigLogic::StartClick()
{
    if (run_.TransferRunning)
        return;
    run_.LineIndex = 0;
    lines_ = memoLines();
    run_.LineCount = static_cast<int>(lines_.size());
    // The maximum follows the new line count while the old position stays. An empty memo returns
    // here without starting anything.
    setProgress(progressPos_, run_.LineCount);
    if (run_.LineCount < 1)
        return;
    run_.TransferRunning = true;
    run_.TransferAbort = false;
    run_.LineReady = true;
    rejected_ = 0;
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
    // Sending pauses while offline or waiting for a reply, and the index does not move then. Once
    // ready, each Tick moves past one line, including skipped and refused ones, which is the basis
    // of ShortestTransferTime.
    if (run_.LineReady && state_.DeviceOnline && !run_.TransferAbort) {
        if (run_.LineIndex < lines_.size()) {
            const QString telegram = ConfigLineTelegram(lines_.at(run_.LineIndex), clock_.now());
            if (telegram.size() > kMaxConfigLine) {
                // typed into the memo: it would overflow the instrument's receiver
                ++rejected_;
                // The refused line is named by its index from 0, while the progress text counts
                // from 1: index 4 is reported as "Satz Nr. 4" and shown as 5.
                messages_.ReportColoured(Format(UiText("Satz Nr. %d ist länger als %d Zeichen und wird nicht gesendet!"),
                                                {qint64(run_.LineIndex), qint64(kMaxConfigLine)}),
                                         colors::Red);
                showLineText(run_.LineIndex + 1);
            } else if (!telegram.isEmpty()) {
                AddOrder(telegram, run_.LineIndex);
                // HandleReply compares each reply's tag with SentLineIndex; sentTelegram_ supplies
                // the reply command it expects.
                run_.SentLineIndex = run_.LineIndex;
                sentTelegram_ = telegram;
                showLineText(run_.LineIndex + 1);
                setProgress(run_.LineIndex + 1, progressMax_);
                run_.LineReady = false;
            }
        }
        ++run_.LineIndex;
    }
    // The transfer ends as soon as the index passes the last line. An answer to the last order
    // that arrives later is still matched through SentLineIndex.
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
    // Replies whose tag is not the outstanding line are dropped.
    if (tag != run_.SentLineIndex)
        return;
    const QString memoLine = tag >= 0 && tag < lines_.size() ? lines_.at(tag) : QString();
    // On OrderDone the next line may go even if the reply names another command; such a reply is
    // only counted as rejected.
    if (status == OrderDone) {
        run_.LineReady = true;
        if (state_.ExpertMode)
            messages_.ReportColoured(Format(UiText("Nr.%d >%s< Antwort:>%s<)!"), {qint64(tag), memoLine, reply}), kExpertColour);
        const QString expected = ExpectedReplyCommand(sentTelegram_);
        if (!expected.isEmpty() && !reply.startsWith(expected)) {
            ++rejected_;
            messages_.ReportColoured(Format(UiText("Satz Nr. %d (%s) abgelehnt (RX:%s)!"), {qint64(tag), memoLine, reply}),
                                     colors::Red);
            showLineText(tag + 1);
        }
        return;
    }
    // Any other status stops sending; the next Tick sees TransferAbort and calls finish.
    run_.TransferAbort = true;
    messages_.ReportEvent(Format(UiText("Satz Nr. %d (%s) war nicht OK (RX:%s)!"), {qint64(tag), memoLine, reply}), true);
}

void TextConfigLogic::SetOnOffLine(bool /*online*/)
{
    // The online state is read from state_.DeviceOnline inside updateStart, so the parameter is
    // not needed.
    updateStart();
}

void TextConfigLogic::InitFormVC()
{
    view_.initTexts();
}

void TextConfigLogic::Shown()
{
    InitFormVC();
    // A window shown again while a transfer runs comes back locked.
    view_.setTransferLocked(run_.TransferRunning);
    updateStart();
}

void TextConfigLogic::Closing()
{
    if (!run_.TransferRunning)
        return;
    // The transfer ends here rather than at a later Tick, as NeedsTick turns false once finish
    // clears TransferRunning.
    run_.TransferAbort = true;
    finish();
}

} // namespace kt350
