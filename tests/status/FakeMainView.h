/*
 * Stands in for the main window. Message boxes, questions, text setup, placement and quit requests
 * become tagged lines in journal, and both questions return the preset answer. Timers and the
 * system-message window are kept as flags, and storeGeometry writes 77 into WinPosTop, so tests
 * can see what the logic asked for.
 */
#pragma once

#include "status/MainWindowView.h"

#include <QStringList>

namespace kt350 {

// The main window itself, as a journal of what the logic asked of it.
struct FakeMainView : MainWindowView {
    QStringList journal;
    QStringList messages; // the texts of the message boxes
    bool timers = false;
    // Returned by both askYesNo and askOkCancel; true unless a test changes it.
    bool answer = true;
    bool sysMessages = false;
    void setTimersEnabled(bool on) override { timers = on; }
    void showMessage(const QString &text) override
    {
        messages << text;
        journal << QStringLiteral("message ") + text;
    }
    bool askYesNo(const QString &text) override { journal << QStringLiteral("ask ") + text; return answer; }
    bool askOkCancel(const QString &text) override { journal << QStringLiteral("ask ") + text; return answer; }
    void applyLanguage(int) override {}
    void initTexts() override { journal << QStringLiteral("texts 0"); }
    void initToolWindowTexts() override {}
    void setSysConfEnabled(bool) override {}
    void placeWindow(const TClientPos &) override { journal << QStringLiteral("place"); }
    void storeGeometry(TClientPos &into) override { into.WinPosTop = 77; }
    void openSysMessages() override { sysMessages = true; }
    void closeSysMessages() override { sysMessages = false; }
    void quitSoon() override { journal << QStringLiteral("quit"); }
};

} // namespace kt350
