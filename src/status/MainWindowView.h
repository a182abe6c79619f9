#pragma once

#include "core/Para.h"

#include <QString>

namespace kt350 {

// What the main window's logic asks of the window itself: its timers, message boxes, texts,
// placement and the message window. The program implements it over the Qt main window,
// tests over a recording fake.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // Timer1 (30 ms tick) and timerKomm (dispatcher).
    virtual void setTimersEnabled(bool on) = 0;
    virtual void showMessage(const QString &text) = 0;
    virtual bool askYesNo(const QString &text) = 0;
    virtual bool askOkCancel(const QString &text) = 0;
    // Loads the translation of the language with this index of the language list.
    virtual void applyLanguage(int index) = 0;
    // Reloads the main window's own texts.
    virtual void initTexts() = 0;
    // Reloads the texts of the message window and the program settings dialog when visible.
    virtual void initToolWindowTexts() = 0;
    virtual void setSysConfEnabled(bool enabled) = 0;
    // Places the main window as stored (position and size checked against the screen).
    virtual void placeWindow(const TClientPos &stored) = 0;
    // Stores the main window's position, size and maximised state.
    virtual void storeGeometry(TClientPos &into) = 0;
    virtual void openSysMessages() = 0;
    virtual void closeSysMessages() = 0;
    // The program ends as soon as the event loop runs (second instance).
    virtual void quitSoon() = 0;
};

} // namespace kt350
