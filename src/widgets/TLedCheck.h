#pragma once

#include "widgets/LedAnimator.h"
#include "widgets/TRahmen.h"

#include <QString>

namespace kt350 {

// An LED with a caption: indicator, push button, check box or radio button (CheckMode).
// Events (onClick, OnDown, OnUp) come only from the mouse or the space key, never from
// setting properties.
class TLedCheck : public TRahmen {
    Q_OBJECT
public:
    explicit TLedCheck(QWidget *parent, WidgetTimer *timer);

    bool Checked() const { return checked_; }
    // Redraws; in radio mode unchecks the rest of the group. Raises no event.
    void setChecked(bool v);
    TCheckMode CheckMode() const { return checkMode_; }
    void setCheckMode(TCheckMode v);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int v); // negative values become 0
    TColor LedCol() const { return ledCol_; }
    void setLedCol(TColor v);
    TLedShape LedShape() const { return ledShape_; }
    void setLedShape(TLedShape v);
    int LedSize() const { return ledSize_; }
    void setLedSize(int v); // radius, clamped to 6..30
    TBevelCut LedBevel() const { return ledBevel_; }
    void setLedBevel(TBevelCut v);
    bool LedBlink() const { return ledBlink_; }
    void setLedBlink(bool v);
    bool LedFlash() const { return anim_.flashing(); }
    void setLedFlash(bool v);
    int LedFlashTime() const { return ledFlashTime_; }
    void setLedFlashTime(int v); // at least 100 ms
    QString Caption() const { return caption_; }
    void setCaption(const QString &v);
    QString Caption1() const { return caption1_; }
    void setCaption1(const QString &v);
    TColor CaptionCol() const { return captionCol_; }
    void setCaptionCol(TColor v);
    TColor CaptionCol1() const { return captionCol1_; }
    void setCaptionCol1(TColor v);
    TOrientType CaptPos() const { return captPos_; }
    void setCaptPos(TOrientType v);
    bool CaptFrame() const { return captFrame_; }
    void setCaptFrame(bool v);
    bool CaptAutoFrm() const { return captAutoFrm_; }
    void setCaptAutoFrm(bool v);
    TColor CaptFrmCol() const { return captFrmCol_; }
    void setCaptFrmCol(TColor v);

    // What the LED shows right now (lit or dark), blinking and flashing included.
    bool ledLit() const;
    // The caption currently shown (Caption1 while checked, if not empty).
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
    void frameChanged() override;

private:
    void setCheckedState(bool v);
    void uncheckGroup();
    void stateChanged();
    int minimumExtent() const;

    bool checked_ = false;
    TCheckMode checkMode_ = lcNone;
    int groupIndex_ = 0;
    TColor ledCol_ = colors::Red;
    TLedShape ledShape_ = ledCircle;
    int ledSize_ = 8;
    TBevelCut ledBevel_ = bvRaised;
    bool ledBlink_ = false;
    int ledFlashTime_ = 300;
    QString caption_;
    QString caption1_;
    TColor captionCol_ = colors::WindowText;
    TColor captionCol1_ = colors::WindowText;
    TOrientType captPos_ = orRight;
    bool captFrame_ = false;
    bool captAutoFrm_ = false;
    TColor captFrmCol_ = colors::Black;
    LedAnimator anim_;
};

} // namespace kt350
