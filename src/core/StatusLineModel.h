#pragma once

#include "core/Color.h"

#include <QString>

#include <functional>

namespace kt350 {

// The one-panel status line of a child window as its logic keeps it: the text and whether it
// is an error (drawn red on white, other texts black on the button face). A window whose texts
// also go to the message log gives a log writer: every non-empty text is written there, an
// error red and popping up the message window, any other text black and quietly. Clearing the
// line (a double click on it, or a new entry starting) is never written.
class StatusLineModel {
public:
    using Render = std::function<void(const QString &text, bool error)>;
    using LogWriter = std::function<void(const QString &text, TColor colour, bool quiet)>;

    explicit StatusLineModel(Render render, LogWriter log = {});

    void Show(const QString &text, bool error);
    // An error the operator caused and sees where he works (a refused key, his own cancel): red
    // on the line and in the log, but without popping up the message window.
    void ShowQuietError(const QString &text);
    void Clear();
    // The operator double-clicked the line.
    void DoubleClicked() { Clear(); }

    const QString &text() const { return text_; }
    bool isError() const { return error_; }
    bool writesToLog() const { return static_cast<bool>(log_); }

private:
    void show(const QString &text, bool error, bool quiet);

    Render render_;
    LogWriter log_;
    QString text_;
    bool error_ = false;
};

} // namespace kt350
