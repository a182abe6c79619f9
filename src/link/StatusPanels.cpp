#include "link/StatusPanels.h"
#include "core/UiText.h"

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

struct PanelRow {
    const char *text;
    TColor back0, font0, back1, font1;
    int zeit;
    int width;
};

// Initial look of the four panels.
constexpr PanelRow kPanelRows[kPanelCount] = {
    {"", colors::BtnFace, colors::WindowText, colors::White, colors::Red, 0, 40},
    {UiTextKey("Offline"), colors::Red, colors::White, colors::Lime, colors::WindowText, 200, 40},
    {UiTextKey("Data"), Rgb(128, 128, 0), colors::WindowText, colors::Yellow, colors::WindowText, 100, 30},
    {"", colors::BtnFace, colors::WindowText, colors::White, colors::Red, 200, 2000},
};

// Whole milliseconds from `from` to `to`.
qint64 MsBetween(TDateTime from, TDateTime to)
{
    return std::llround((to - from) / kMillisecond);
}

} // namespace

StatusPanels::StatusPanels(const Clock *clock)
    : clock_(clock)
{
    for (int i = 0; i < kPanelCount; ++i) {
        const PanelRow &row = kPanelRows[i];
        TPanel &p = at(i);
        p.Text = UiText(row.text);
        p.BackCol = {row.back0, row.back1};
        p.FontCol = {row.font0, row.font1};
        p.Zeit = row.zeit;
        p.Width = row.width;
    }
}

void StatusPanels::setPanelRect(int index, int left, int top, int right, int bottom)
{
    if (index < 0 || index >= kPanelCount)
        return;
    TPanel &p = at(index);
    p.Left = left;
    p.Top = top;
    p.Right = right;
    p.Bottom = bottom;
}

void StatusPanels::redraw(int index)
{
    if (view_)
        view_->redrawPanel(index);
}

void StatusPanels::beepOn(bool alarm)
{
    if (alarm && beep_ && view_)
        view_->beep();
}

void StatusPanels::change(int index, const QString &text, int art)
{
    // A panel is redrawn only when it changes: the port panel is set twice a second while
    // the port is tried again, and a redraw is the costliest part of such a try.
    TPanel &p = at(index);
    if (p.Text == text && p.Art == art)
        return;
    p.Text = text;
    p.Art = art;
    redraw(index);
}

void StatusPanels::SetPortPanel(const QString &text, bool alarm)
{
    beepOn(alarm);
    change(PanelPort, text, alarm ? 1 : 0);
}

void StatusPanels::SetPortText(const QString &text)
{
    change(PanelPort, text, at(PanelPort).Art);
}

void StatusPanels::SetPortError(bool on)
{
    change(PanelPort, at(PanelPort).Text, on ? 1 : 0);
}

void StatusPanels::SetOnlinePanel(bool online)
{
    change(PanelOnline, online ? UiText("Online") : UiText("Offline"), online ? 1 : 0);
}

void StatusPanels::InitTexts()
{
    // the port panel shows the port's name or its error, which are set anew with every try
    SetOnlinePanel(at(PanelOnline).Art == 1);
    change(PanelData, UiText(kPanelRows[PanelData].text), at(PanelData).Art);
}

void StatusPanels::FlashDataPanel()
{
    TPanel &p = at(PanelData);
    const bool lit = p.Art == 1;
    p.Art = 1;
    p.Zaehler = p.Zeit;
    flashedSinceTick_ = true;
    flashedAt_ = clock_ ? clock_->now() : 0;
    if (!lit) // a telegram while the panel is lit only makes it stay lit longer
        redraw(PanelData);
}

void StatusPanels::countDownData(int ticks)
{
    TPanel &p = at(PanelData);
    if (p.Zaehler <= 0 || ticks <= 0)
        return;
    p.Zaehler = static_cast<int>(std::max<qint64>(p.Zaehler - qint64(tickInterval_) * ticks, -1000000));
    if (p.Zaehler <= 0) {
        p.Zaehler -= 1;
        p.Art = 0;
        redraw(PanelData);
    }
}

void StatusPanels::TickPanels()
{
    flashedSinceTick_ = false;
    countDownData(1);
}

int StatusPanels::ticksBeforeFlash(TDateTime lastTick) const
{
    if (!flashedSinceTick_)
        return 0;
    // A flash at the very time of the last tick came after it. Grid ticks strictly before
    // the flash have passed; one at the flash's own time has not (it would be the last tick).
    const qint64 ms = MsBetween(lastTick, flashedAt_);
    return ms <= 0 ? 0 : static_cast<int>((ms - 1) / tickInterval_);
}

void StatusPanels::TickPanels(TDateTime lastTick, TDateTime now)
{
    // After a very long sleep (or a clock set forward) any number of ticks beyond the
    // longest display time does the same.
    const qint64 ms = MsBetween(lastTick, now);
    const int ticks = static_cast<int>(std::clamp<qint64>(ms / tickInterval_, 1, 1 << 20));
    const int before = std::min(ticks, ticksBeforeFlash(lastTick));
    flashedSinceTick_ = false;
    countDownData(ticks - before);
}

int StatusPanels::TicksUntilDataOff(TDateTime lastTick) const
{
    const TPanel &p = panel(PanelData);
    if (p.Zaehler <= 0)
        return -1;
    return ticksBeforeFlash(lastTick) + (p.Zaehler + tickInterval_ - 1) / tickInterval_;
}

void StatusPanels::ShowPanelMessage(const QString &text, bool alarm)
{
    beepOn(alarm);
    change(PanelMessage, text, alarm ? 1 : 0);
}

void StatusPanels::ClearPanelMessage()
{
    change(PanelMessage, QString(), 0);
}

} // namespace kt350
