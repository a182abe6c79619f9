#pragma once

#include "widgets/SpinItems.h"
#include "widgets/TRahmen.h"

#include <QStringList>

namespace kt350 {

// A value selector: a text field and two stacked arrow buttons that step through PosText.
//
// The upper button (or the up key) selects the next item, the lower one the previous item;
// without Limiter the list wraps round, with it a step beyond an end does nothing. After every
// change the position is kept within LimitDown..LimitUp. Each user step raises onChanging;
// releasing the mouse button (or the key) raises onChanged once when at least one step
// happened. Setting Position or a Pos* property from code raises nothing.
class TTextSpin : public TRahmen {
    Q_OBJECT
public:
    explicit TTextSpin(QWidget *parent, WidgetTimer *timer);

    QStringList PosText() const { return posText_; }
    void setPosText(const QStringList &items);
    int Count() const { return static_cast<int>(items_.size()); }
    int Position() const { return position_; }
    void setPosition(int v);
    QString PosString() const;
    void setPosString(const QString &v);
    int PosInteger() const;
    void setPosInteger(int v);
    TColor PosColor() const;
    void setPosColor(TColor v);
    double PosFloat() const;
    void setPosFloat(double v);
    bool Limiter() const { return limiter_; }
    void setLimiter(bool v) { limiter_ = v; }
    int LimitUp() const { return limitUp_; }
    void setLimitUp(int v);
    int LimitDown() const { return limitDown_; }
    void setLimitDown(int v);
    int RepSpeed() const { return repSpeed_; }
    void setRepSpeed(int v) { repSpeed_ = v; }
    bool SolidArrow() const { return solidArrow_; }
    void setSolidArrow(bool v) { solidArrow_ = v; update(); }
    TTextStyle TextAdjust() const { return textAdjust_; }
    void setTextAdjust(TTextStyle v) { textAdjust_ = v; update(); }
    TColor ColTxtBack() const { return colTxtBack_; }
    void setColTxtBack(TColor v) { colTxtBack_ = v; update(); }
    TColor ColDisabled() const { return colDisabled_; }
    void setColDisabled(TColor v) { colDisabled_ = v; update(); }
    // Colour of the item text (the font colour).
    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor v) { fontColor_ = v; update(); }

    // Geometry of the two arrow buttons (for tests and the layout).
    QRect upButtonRect() const;
    QRect downButtonRect() const;
    bool repeating() const { return repeat_.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void onChanging();
    void onChanged();

protected:
    void paintContent(QPainter &p, const QRect &content) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void buttonReleased(bool inside) override;

private:
    const SpinItem *current() const;
    int clampPosition(int p) const;
    template <typename Pred>
    void selectFirst(Pred pred);
    void userStep(int direction);
    void endPress();

    QStringList posText_;
    std::vector<SpinItem> items_;
    int position_ = 0;
    bool limiter_ = false;
    int limitUp_ = 1000;
    int limitDown_ = -1;
    int repSpeed_ = 0;
    bool solidArrow_ = false;
    TTextStyle textAdjust_ = ttCenter;
    TColor colTxtBack_ = colors::Black;
    TColor colDisabled_ = colors::Gray;
    TColor fontColor_ = colors::Yellow;
    int heldDirection_ = 0; // +1 up, -1 down, 0 none
    bool keyPress_ = false;
    int steps_ = 0;        // user steps since the press
    TimerClient repeat_;
};

} // namespace kt350
