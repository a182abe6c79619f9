#pragma once

#include "core/Color.h"
#include "widgets/FramePaint.h"
#include "widgets/WidgetTimer.h"
#include "widgets/WidgetTypes.h"

#include <QWidget>

namespace kt350 {

// Common behaviour of the two frame classes: outer bevel, flat border, inner bevel on the
// chosen sides, a one-pixel outer frame, the inner background, and the three button styles.
//
// Button styles (mouse or the space key while focused):
//   tsNone     a click (release inside) raises onClick;
//   tsPush     press: pressed look, OnDown; release: released look, OnUp, then onClick;
//   tsPushPull press toggles (up -> down raises OnDown, down -> up raises OnUp); release raises onClick.
// onClick needs the release inside the control. Nothing is raised when properties are set from code.
class FrameControl : public QWidget {
    Q_OBJECT
public:
    // timer: the widget timer service the program created at start (WidgetLibrary); with
    // nullptr, blinking, flashing and auto-repeat stay still.
    explicit FrameControl(QWidget *parent, WidgetTimer *timer);
    ~FrameControl() override;

    TBevelCut BevelOut() const { return bevelOut_; }
    void setBevelOut(TBevelCut v);
    TBevelCut BevelIn() const { return bevelIn_; }
    void setBevelIn(TBevelCut v);
    int BevWidth() const { return bevWidth_; }
    void setBevWidth(int v); // clamped to 0..5
    int BordWidth() const { return bordWidth_; }
    void setBordWidth(int v); // clamped to 0..5
    bool BordLeft() const { return sides_.left; }
    void setBordLeft(bool v);
    bool BordTop() const { return sides_.top; }
    void setBordTop(bool v);
    bool BordRight() const { return sides_.right; }
    void setBordRight(bool v);
    bool BordBottom() const { return sides_.bottom; }
    void setBordBottom(bool v);
    TColor ColBgnd() const { return colBgnd_; }
    void setColBgnd(TColor v);
    TColor ColBtnBord() const { return colBtnBord_; }
    void setColBtnBord(TColor v);
    bool Framed() const { return framed_; }
    void setFramed(bool v);
    TTastStyle ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(TTastStyle v);
    bool FontAutom() const { return fontAutom_; }
    void setFontAutom(bool v);

    // Pressed state of the button styles (shown by an inverted outer bevel).
    bool isPressed() const { return pressed_; }

    WidgetTimer *widgetTimer() const { return timer_; }
    // True once the control has been painted (blink callbacks repaint only such a control).
    bool wasPainted() const { return painted_; }
    // Width of the frame (outer frame, bevels, border) on one side that has it.
    int frameWidth() const;
    // The area inside the frame.
    QRect contentRect() const;
    QColor qcolor(TColor c) const;

signals:
    void onClick();
    void OnDown();
    void OnUp();
    void OnRepaint();

protected:
    // Sets the pressed state from code; only honoured in tsPushPull (no event).
    void setPressedFromCode(bool down);
    void setPressedState(bool down);

    // Paints the control's content inside the frame.
    virtual void paintContent(QPainter &p, const QRect &content) = 0;
    // Button-style hooks; the defaults do what the class comment says.
    virtual void buttonPressed();
    virtual void buttonReleased(bool inside);
    // The frame's outer bevel as currently drawn (descendants may show a pressed state).
    virtual bool showsPressed() const { return pressed_; }
    virtual void frameChanged();

    void setBuffered(bool buffered) { buffered_ = buffered; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Ends a press that can no longer be released by the user (disabled, hidden).
    void cancelPress();

    bool mouseHeld_ = false;

private:
    void paintAll(QPainter &p);

    WidgetTimer *timer_;
    TBevelCut bevelOut_ = bvRaised;
    TBevelCut bevelIn_ = bvNone;
    int bevWidth_ = 2;
    int bordWidth_ = 2;
    FrameSides sides_;
    TColor colBgnd_ = colors::BtnFace;
    TColor colBtnBord_ = colors::Black;
    bool framed_ = false;
    TTastStyle buttonStyle_ = tsNone;
    bool fontAutom_ = true;
    bool pressed_ = false;
    bool painted_ = false;
    bool buffered_ = false;
    bool keyHeld_ = false;
};

// Frame class that paints directly.
class TRahmen : public FrameControl {
    Q_OBJECT
public:
    explicit TRahmen(QWidget *parent, WidgetTimer *timer);

protected:
    void paintContent(QPainter &, const QRect &) override {}
};

// Frame class that paints through an off-screen bitmap first.
class TVeltisBase : public FrameControl {
    Q_OBJECT
public:
    explicit TVeltisBase(QWidget *parent, WidgetTimer *timer);

protected:
    void paintContent(QPainter &, const QRect &) override {}
};

// Keeps v within lo..hi.
constexpr int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace kt350
