#pragma once

#include "widgets/WidgetTimer.h"
#include "widgets/WidgetTypes.h"

#include <QWidget>

namespace kt350 {

// A small button with an arrow. With tbAllowTimer in TimeBtnState, holding it repeats onClick:
// first after 400 ms, then every 100 ms (on the widget timer's 55 ms grid); a release inside
// raises onClick once more, as for any button. While the held pointer is outside the button it
// shows up and does not repeat; coming back inside starts the repeat delay again.
class TTimerSpeedButton : public QWidget {
    Q_OBJECT
public:
    TTimerSpeedButton(TOrientType direction, QWidget *parent, WidgetTimer *timer);

    int TimeBtnState() const { return state_; }
    void setTimeBtnState(int flags) { state_ = flags; }
    bool isDown() const { return down_; }
    bool repeating() const { return repeat_.isActive(); }

    static constexpr int InitRepeatPause = 400;
    static constexpr int RepeatPause = 100;

signals:
    void onClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void cancel();
    void setPointerInside(bool inside);

    TOrientType direction_;
    int state_ = tbAllowTimer;
    bool held_ = false; // the left button was pressed here and is not yet released
    bool down_ = false; // held with the pointer inside
    TimerClient repeat_;
};

// Two stacked timer speed buttons, up and down.
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget *parent, WidgetTimer *timer);

    TTimerSpeedButton *UpButton() const { return up_; }
    TTimerSpeedButton *DownButton() const { return down_; }

signals:
    void OnUpClick();
    void OnDownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TTimerSpeedButton *up_;
    TTimerSpeedButton *down_;
};

} // namespace kt350
