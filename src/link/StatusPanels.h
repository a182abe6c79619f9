#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QString>

#include <array>

namespace kt350 {

// One panel of the main window's status bar.
struct TPanel {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // where the panel was last drawn
    QString Text;
    std::array<TColor, 2> BackCol{};
    std::array<TColor, 2> FontCol{};
    int Art = 0;     // current mode (0 or 1), selects the colours
    int Zeit = 0;    // display time of mode 1 (data panel), ms
    int Zaehler = 0; // remaining display time, ms
    int Width = 0;   // pixels
};

enum PanelIndex : int { PanelPort = 0, PanelOnline = 1, PanelData = 2, PanelMessage = 3 };
constexpr int kPanelCount = 4;

// What the status bar widget does for the panel model.
class StatusPanelView {
public:
    virtual ~StatusPanelView() = default;
    virtual void redrawPanel(int index) = 0;
    virtual void beep() = 0;
};

// The four panels of the status bar: serial port, link state, data activity, last message.
// The main window draws them (see panel()) and counts the data panel down from its 30 ms
// timer. That timer sleeps while nothing is due, so a tick may stand for several: the ticks
// lie on a grid from the previous one, and a flash in between counts only the ticks after it
// (the flash's time comes from the clock).
class StatusPanels {
public:
    explicit StatusPanels(const Clock *clock = nullptr);

    void setView(StatusPanelView *view) { view_ = view; }
    // Interval (ms) of the timer that calls TickPanels.
    void setTickInterval(int ms) { tickInterval_ = ms; }
    void setBeep(bool on) { beep_ = on; }

    const TPanel &panel(int index) const { return panels_.at(static_cast<size_t>(index)); }
    TColor backColour(int index) const { return panel(index).BackCol[static_cast<size_t>(panel(index).Art)]; }
    TColor fontColour(int index) const { return panel(index).FontCol[static_cast<size_t>(panel(index).Art)]; }
    // Remembers where the panel was drawn; an index beyond the panels is ignored.
    void setPanelRect(int index, int left, int top, int right, int bottom);

    void SetPortPanel(const QString &text, bool alarm);
    void SetPortError(bool on);
    // The port name alone, in the panel's current colours.
    void SetPortText(const QString &text);
    // Reloads the texts of the online and data panels in the program language in use.
    void InitTexts();
    void SetOnlinePanel(bool online);
    void FlashDataPanel();
    // One tick of the timer.
    void TickPanels();
    // The tick at `now`, the previous one having been at `lastTick`: counts down every tick
    // of the grid from `lastTick` up to `now`.
    void TickPanels(TDateTime lastTick, TDateTime now);
    // Ticks of the grid from `lastTick` until the tick that switches the data panel off;
    // -1 when it is off.
    int TicksUntilDataOff(TDateTime lastTick) const;
    void ShowPanelMessage(const QString &text, bool alarm);
    void ClearPanelMessage();

private:
    TPanel &at(int index) { return panels_[static_cast<size_t>(index)]; }
    void redraw(int index);
    void change(int index, const QString &text, int art);
    void beepOn(bool alarm);
    void countDownData(int ticks);
    // Ticks of the grid from `lastTick` that fall before the last flash.
    int ticksBeforeFlash(TDateTime lastTick) const;

    std::array<TPanel, kPanelCount> panels_;
    StatusPanelView *view_ = nullptr;
    int tickInterval_ = 30;
    const Clock *clock_ = nullptr;
    bool flashedSinceTick_ = false;
    TDateTime flashedAt_ = 0;
    bool beep_ = false;
};

} // namespace kt350
