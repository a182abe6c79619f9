/*
 * Keeps the operator's messages as a deque of coloured lines, capped at kMaxLines, and mirrors
 * every change into the view when one is set. ReportEvent is the usual entry: it puts the text
 * into the status bar's message panel, then AddSysMessage time-stamps the line, stores it and, for
 * alarms, raises the window. LoadSysMessages appends the tail of a file as it stands. SaveAsRtf
 * writes the stored lines to a file the operator chooses. The view may be absent; the model works
 * the same without it.
 */
#include "link/SysMessageLog.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/TextFileTail.h"
#include "link/StatusPanels.h"

#include "core/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace kt350 {

namespace {
// Both prefixes are eight characters wide, so alarm and plain texts start in the same column.
const QString kAlarmPrefix = QStringLiteral(" ALARM: ");
const QString kPlainPrefix = QStringLiteral("      : ");
} // namespace

SysMessageLog::SysMessageLog(const Clock &clock, StatusPanels &panels) : clock_(clock), panels_(panels) {}

QString SysMessageLog::TimeStamp(TDateTime t)
{
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss:zzz "), t, PointFormatSettings());
}

void SysMessageLog::append(const QString &line, TColor colour)
{
    lines_.push_back({line, colour});
    if (view_)
        view_->appendLine(line, colour);
}

void SysMessageLog::AddSysMessage(const QString &text, TColor colour, bool quiet)
{
    // Keep at most kMaxLines lines, the new one included (also after a long loaded file).
    while (lines_.size() >= static_cast<size_t>(kMaxLines)) {
        // The view's oldest line is dropped along with the model's, so the two lists stay in step
        // line for line.
        lines_.pop_front();
        if (view_)
            view_->removeOldestLine();
    }
    append(TimeStamp(clock_.now()) + text, colour);
    if (!view_)
        return;
    view_->scrollToBottom();
    // Quiet lines never raise the window; the others raise it only when it is hidden.
    if (!quiet && !view_->isShown())
        view_->bringToFront();
}

void SysMessageLog::ReportEvent(const QString &text, bool alarm)
{
    // The panel is set even for an empty text, which blanks the message panel (and beeps for an
    // alarm) without adding a log line.
    panels_.ShowPanelMessage(text, alarm);
    if (text.isEmpty())
        return;
    if (alarm)
        AddSysMessage(kAlarmPrefix + text, colors::Red, false);
    else
        AddSysMessage(kPlainPrefix + text, colors::Black, true);
}

void SysMessageLog::ReportColoured(const QString &text, TColor colour)
{
    if (!text.isEmpty())
        AddSysMessage(kPlainPrefix + text, colour, true);
}

void SysMessageLog::ReportInfo(const QString &text)
{
    ReportColoured(text, colors::Black);
}

void SysMessageLog::LoadSysMessages(const QString &fileName, TColor colour)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        AddSysMessage(Format(UiText("Kein Zugriff auf Datei %s"), {fileName}), colors::Red, false);
        return;
    }
    // Loaded lines carry no new time stamp and are not trimmed here; the next AddSysMessage trims
    // the list back to kMaxLines.
    for (const QString &line : ReadTextFileTail(file, kLoadedTail))
        append(line, colour);
    if (view_) {
        view_->scrollToBottom();
        view_->bringToFront();
    }
}

void SysMessageLog::ShowWindow()
{
    if (view_ && !view_->isShown())
        view_->bringToFront();
}

void SysMessageLog::Clear()
{
    lines_.clear();
    if (view_)
        view_->clearLines();
}

bool SysMessageLog::SaveAsRtf(const QString &directory, const std::function<QString(const QString &proposed)> &chooseFile)
{
    if (lines_.empty()) {
        ReportEvent(UiText("Keine Systemmeldungen vorhanden"), true);
        return false;
    }
    const QString dir = directory.isEmpty() ? QStringLiteral(".") : directory;
    // The proposed name uses the current time, so repeated saves propose different files.
    const QString proposed =
        QDir(dir).filePath(QStringLiteral("KT350_") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), clock_.now()) + QStringLiteral(".RTF"));
    const QString fileName = chooseFile ? chooseFile(proposed) : QString();
    if (fileName.isEmpty()) {
        ReportEvent(UiText("Systemmeldungen nicht gespeichert."), true);
        return false;
    }
    std::vector<ColouredLine> coloured;
    coloured.reserve(lines_.size());
    for (const auto &l : lines_)
        coloured.push_back({l.text, l.colour});
    QSaveFile file(fileName);
    // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteRtf(coloured)) < 0 || !file.commit()) {
        ReportEvent(Format(UiText("Datei >>%s<< konnte nicht geöffnet werden!"), {fileName}), true);
        return false;
    }
    ReportInfo(Format(UiText("Systemmeldungen in Datei %s gespeichert."), {fileName}));
    return true;
}

} // namespace kt350
