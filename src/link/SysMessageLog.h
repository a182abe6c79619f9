#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QString>

#include <deque>
#include <functional>

namespace kt350 {

class StatusPanels;

// One line of the message list: time stamp and text (or a loaded file line), in one colour.
struct SysMessageLine {
    QString text;
    TColor colour = colors::Black;
};

// What the message window does for the log. The window keeps its own rich-text list in step
// with the model through these calls.
class SysMessageView {
public:
    virtual ~SysMessageView() = default;
    virtual void appendLine(const QString &line, TColor colour) = 0;
    virtual void removeOldestLine() = 0;
    virtual void clearLines() = 0;
    virtual void scrollToBottom() = 0;
    virtual bool isShown() const = 0;
    // Shows the window and brings it to the front.
    virtual void bringToFront() = 0;
};

// The operator's message log: time-stamped coloured lines, the newest also in the message
// panel of the status bar; alarms pop the window up.
class SysMessageLog {
public:
    static constexpr int kMaxLines = 1001;
    static constexpr int kLoadedTail = 100;

    SysMessageLog(const Clock &clock, StatusPanels &panels);

    void setView(SysMessageView *view) { view_ = view; }

    void AddSysMessage(const QString &text, TColor colour, bool quiet);
    void ReportEvent(const QString &text, bool alarm);
    void ReportColoured(const QString &text, TColor colour);
    void ReportInfo(const QString &text);
    void LoadSysMessages(const QString &fileName, TColor colour);
    // Shows the message window (when it is not shown yet).
    void ShowWindow();
    // The clear button of the window.
    void Clear();

    // The save button of the window: proposes "KT350_" + time stamp + ".RTF" in `directory`
    // ("." when empty), lets the operator choose (`chooseFile` gives the chosen name, empty when
    // cancelled), writes the lines as rich text and reports the outcome. False when nothing was saved.
    bool SaveAsRtf(const QString &directory, const std::function<QString(const QString &proposed)> &chooseFile);

    const std::deque<SysMessageLine> &lines() const { return lines_; }
    // "dd.mm. hh:nn:ss:zzz " of the given moment.
    static QString TimeStamp(TDateTime t);

private:
    void append(const QString &line, TColor colour);

    const Clock &clock_;
    StatusPanels &panels_;
    SysMessageView *view_ = nullptr;
    std::deque<SysMessageLine> lines_;
};

} // namespace kt350
