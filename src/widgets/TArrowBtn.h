#pragma once

#include "widgets/LedAnimator.h"
#include "widgets/TRahmen.h"

namespace kt350 {

// A button with an arrow, circle or square symbol.
//
// Press: the button goes down, the other TArrowBtn of its group in the same parent come up,
// onClick is raised, in tbmPush also OnDown; with RepSpeed >= 50 OnDown repeats after 500 ms
// and then every RepSpeed (mod 2001) ms while held. Release: tbmPush comes up, tbmPushPull
// toggles, tbmLocked toggles only when its group has at most one member in the parent; then
// OnDown (down) or OnUp (up).
class TArrowBtn : public TVeltisBase {
    Q_OBJECT
public:
    explicit TArrowBtn(QWidget *parent, WidgetTimer *timer);

    TArrBtnShape Shape() const { return shape_; }
    void setShape(TArrBtnShape v);
    TOrientType Orientation() const { return orientation_; }
    void setOrientation(TOrientType v);
    TColor ColorUp() const { return colorUp_; }
    void setColorUp(TColor v);
    TColor ColorDown() const { return colorDown_; }
    void setColorDown(TColor v);
    TColor ColorButton() const { return ColBgnd(); }
    void setColorButton(TColor v) { setColBgnd(v); }
    bool ShapeOn() const { return shapeOn_; }
    void setShapeOn(bool v);
    bool ShapeBlink() const { return shapeBlink_; }
    void setShapeBlink(bool v);
    TBtnMode ButtonMode() const { return buttonMode_; }
    void setButtonMode(TBtnMode v) { buttonMode_ = v; }
    bool Down() const { return isPressed(); }
    // Releases the other buttons of the group when set down. No event.
    void setDown(bool v);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int v); // clamped to 0..255
    int RepSpeed() const { return repSpeed_; }
    void setRepSpeed(int v) { repSpeed_ = v; }

    // Whether the symbol is drawn lit right now (blinking included).
    bool shapeLit() const;
    bool repeating() const { return repeat_.isActive(); }
    bool blinkClientActive() const { return anim_.blinkClientActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter &p, const QRect &content) override;
    void buttonPressed() override;
    void buttonReleased(bool inside) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void releaseGroup();
    void repeatStep();

    TArrBtnShape shape_ = taArrow;
    TOrientType orientation_ = orTop;
    TColor colorUp_ = colors::Green;
    TColor colorDown_ = colors::Red;
    bool shapeOn_ = true;
    bool shapeBlink_ = false;
    TBtnMode buttonMode_ = tbmPush;
    int groupIndex_ = 0;
    int repSpeed_ = 0;
    bool downBeforePress_ = false;
    LedAnimator anim_;
    TimerClient repeat_;
};

} // namespace kt350
