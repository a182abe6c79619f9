#pragma once

#include "widgets/LedAnimator.h"
#include "widgets/TRahmen.h"

#include <QString>

namespace kt350 {

// A button that carries an LED. Down is the pressed state; in tsPushPull a press toggles it.
// Pressing a member of a group (GroupIndex > 0) releases the other TLedButton of that group in
// the same parent; unless AllowAllUp is set, a click on the pressed member is ignored.
class TLedButton : public TRahmen {
    Q_OBJECT
public:
    explicit TLedButton(QWidget *parent, WidgetTimer *timer);

    bool Down() const { return isPressed(); }
    // Only honoured in tsPushPull; setting it down releases the rest of the group. No event.
    void setDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool v) { allowAllUp_ = v; }
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int v); // clamped to 0..255
    TColor ColLed() const { return colLed_; }
    void setColLed(TColor v);
    bool LedOn() const { return ledOn_; }
    void setLedOn(bool v);
    bool LedBlink() const { return ledBlink_; }
    void setLedBlink(bool v);
    TLedShape LedShape() const { return ledShape_; }
    void setLedShape(TLedShape v);
    bool LedFlash() const { return anim_.flashing(); }
    void setLedFlash(bool v);
    int LedFlashTime() const { return ledFlashTime_; }
    void setLedFlashTime(int v); // at least 100 ms
    TCaptType CaptType() const { return captType_; }
    void setCaptType(TCaptType v);
    QString Caption() const { return caption_; }
    void setCaption(const QString &v);
    QString Caption1() const { return caption1_; }
    void setCaption1(const QString &v);
    TColor ColCaption() const { return colCaption_; }
    void setColCaption(TColor v);
    TColor ColCaption1() const { return colCaption1_; }
    void setColCaption1(TColor v);
    TBevelCut CaptBevel() const { return captBevel_; }
    void setCaptBevel(TBevelCut v);

    bool ledLit() const;
    QString shownCaption() const;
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
    void stateChanged();

    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    TColor colLed_ = colors::Green;
    bool ledOn_ = false;
    bool ledBlink_ = false;
    TLedShape ledShape_ = ledCircle;
    int ledFlashTime_ = 300;
    TCaptType captType_ = ctBevel;
    QString caption_;
    QString caption1_;
    TColor colCaption_ = colors::WindowText;
    TColor colCaption1_ = colors::WindowText;
    TBevelCut captBevel_ = bvLowered;
    bool ignoredPress_ = false;
    LedAnimator anim_;
};

} // namespace kt350
