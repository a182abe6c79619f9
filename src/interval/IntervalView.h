#pragma once

#include "core/Clock.h"
#include "core/Color.h"
#include "interval/RunSettingsEditor.h"

#include <QString>

#include <optional>

namespace kt350 {

// The time fields of the interval window.
enum class IntervalTimeField { StartMeasure, NextData, StartStandBy, StartZeroAdjust, MeasureTime, StandByTime };
// Its two seconds fields.
enum class IntervalSecondsField { DataDelay, ZeroBeforeMeasure };

// What the interval logic needs of its window. The window implements it over its widgets and
// must not report its own changes back while it is being set (no change events from these
// calls); tests implement it with plain members.
// The phase LEDs of the window: which of "Bereitschaft", "Messen" and "Nullabgleich" is lit.
struct PhaseLeds {
    bool standBy = false;
    bool measuring = false;
    bool zeroAdjust = false;
    bool operator==(const PhaseLeds &) const = default;
};

class IntervalView {
public:
    virtual ~IntervalView() = default;
    virtual void initTexts() = 0; // captions and hints

    // The settings; an empty date or time clears its picker.
    virtual void showStartDate(std::optional<TDateTime> date) = 0;
    virtual void showStartTime(std::optional<TDateTime> time) = 0;
    virtual void showStopDate(std::optional<TDateTime> date) = 0;
    virtual void showStopTime(std::optional<TDateTime> time) = 0;
    virtual void showSpan(RunSettingsEditor::Span which, std::optional<TDateTime> span) = 0;
    virtual void showSeconds(IntervalSecondsField field, const QString &text) = 0;
    virtual void focusSeconds(IntervalSecondsField field) = 0;
    virtual void showZeroAdjust(bool on) = 0;
    virtual void showDurationFix(bool on) = 0;
    virtual void showFileName(const QString &name) = 0;

    // During a run the settings (except the stop) are locked, Start is off and Stop on.
    virtual void setRunning(bool running) = 0;
    // ledActive ("Aktiv").
    virtual void setActiveLed(bool checked, bool blink, TColor colour) = 0;
    // The phase LEDs.
    virtual void setPhaseLeds(PhaseLeds leds) = 0;
    // eDateTime: the current date and time.
    virtual void showClock(const QString &text) = 0;
    virtual void showTime(IntervalTimeField field, const QString &text) = 0;
    // The window's status line (error: red on white).
    virtual void showStatus(const QString &text, bool error) = 0;
    // A modal message box.
    virtual void showMessageBox(const QString &text) = 0;
};

} // namespace kt350
