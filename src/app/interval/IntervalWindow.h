/*
 * Declares the interval window as both a ChildView, for the frame, and an IntervalView, the
 * interface its IntervalLogic renders through. The window owns the logic and keeps raw pointers to
 * its controls, which Qt's parent ownership deletes; every pointer is null until buildControls
 * runs in the constructor.
 */
#pragma once

#include "interval/IntervalLogic.h"
#include "interval/IntervalView.h"
#include "app/frame/ChildView.h"

#include <array>
#include <memory>

class QDateEdit;
class QTimeEdit;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QLabel;

namespace kt350 {

class Control;
class StatusLine;

class TLedCheck;
class TInterSpinEdit;
class WidgetTimer;

// The interval measurement window "Intervallbetrieb" (form TfInter, window id 12): a thin view
// over IntervalLogic.
class IntervalWindow : public ChildView, public IntervalView {
    Q_OBJECT
public:
    explicit IntervalWindow(const ChildContext &context);
    ~IntervalWindow() override;

    // Both accessors return the same logic object; it exists from the constructor on, so they are
    // valid for the window's whole life.
    ChildLogic &logic() override { return *logic_; }
    IntervalLogic &intervalLogic() { return *logic_; }

    // IntervalView
    void initTexts() override;
    void showStartDate(std::optional<TDateTime> date) override;
    void showStartTime(std::optional<TDateTime> time) override;
    void showStopDate(std::optional<TDateTime> date) override;
    void showStopTime(std::optional<TDateTime> time) override;
    void showSpan(RunSettingsEditor::Span which, std::optional<TDateTime> span) override;
    void showSeconds(IntervalSecondsField field, const QString &text) override;
    void focusSeconds(IntervalSecondsField field) override;
    void showZeroAdjust(bool on) override;
    void showDurationFix(bool on) override;
    void showFileName(const QString &name) override;
    void setRunning(bool running) override;
    void setActiveLed(bool checked, bool blink, TColor colour) override;
    void setPhaseLeds(PhaseLeds leds) override;
    void showClock(const QString &text) override;
    void showTime(IntervalTimeField field, const QString &text) override;
    void showStatus(const QString &text, bool error) override;
    void showMessageBox(const QString &text) override;

private:
    // Builds and lays out every control and sets its object name; the timer goes to the four LEDs.
    void buildControls(WidgetTimer *timer);
    void connectControls();
    QLineEdit *secondsEdit(IntervalSecondsField field) const;
    QTimeEdit *spanEdit(RunSettingsEditor::Span which) const;

    // Owned by the window and created in the constructor after the controls, before the signals
    // are connected.
    std::unique_ptr<IntervalLogic> logic_;
    QDateEdit *dtStartDate_ = nullptr;
    QTimeEdit *dtStartTime_ = nullptr;
    QDateEdit *dtStopDate_ = nullptr;
    QTimeEdit *dtStopTime_ = nullptr;
    QPushButton *btnNow_ = nullptr;
    QTimeEdit *dtMeasureInterval_ = nullptr;
    QTimeEdit *dtStandByInterval_ = nullptr;
    QTimeEdit *dtDataInterval_ = nullptr;
    QLineEdit *eDataDelay_ = nullptr;
    QLineEdit *eZeroBeforeMeasure_ = nullptr;
    // the two seconds fields behind the control interface: their key filter and range check
    std::array<std::unique_ptr<Control>, 2> secondsControls_;
    QCheckBox *cbZeroAdjust_ = nullptr;
    QCheckBox *cbDurationfix_ = nullptr;
    QLineEdit *eFilename_ = nullptr;
    TLedCheck *ledActive_ = nullptr;
    TLedCheck *ledStandBy_ = nullptr;
    TLedCheck *ledMeasure_ = nullptr;
    TLedCheck *ledZeroAdjust_ = nullptr;
    QLineEdit *eDateTime_ = nullptr;
    // Six read-only time fields and their captions, indexed by IntervalTimeField in showTime;
    // buildControls puts index i into run-grid row i + 2.
    std::array<QLineEdit *, 6> times_{};
    std::array<QLabel *, 6> timeLabels_{};
    QPushButton *btnStart_ = nullptr;
    QPushButton *btnStop_ = nullptr;
    QPushButton *btnLog_ = nullptr;
    QPushButton *btnData_ = nullptr;
    StatusLine *stb1_ = nullptr;
    // Controls that setRunning disables while a run is active; the Stop button is switched the
    // opposite way.
    QList<QWidget *> lockedDuringRun_;
};

} // namespace kt350
