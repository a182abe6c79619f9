/*
 * Exposes the switch's state as plain fields behind getter/setter pairs. Every setter except
 * setPosition stores the value and calls update() even when the value is unchanged. setPosition
 * repaints only on a real change. paintContent reads all the fields on every repaint, and
 * buttonPressed is the only member that emits KeyChange.
 */
#pragma once

#include "widgets/TRahmen.h"

#include <QPixmap>
#include <QString>

namespace kt350 {

// A two-position slide switch. A mouse press (or the space key) flips Position and raises
// KeyChange; setting Position from code only redraws.
class TSlideButton : public TRahmen {
    Q_OBJECT
public:
    explicit TSlideButton(QWidget *parent, WidgetTimer *timer);

    swStatus Position() const { return position_; }
    void setPosition(swStatus v);
    QString TextPos1() const { return textPos1_; }
    void setTextPos1(const QString &v) { textPos1_ = v; update(); }
    QString TextPos2() const { return textPos2_; }
    void setTextPos2(const QString &v) { textPos2_ = v; update(); }
    TColor ColTextPos1() const { return colTextPos1_; }
    void setColTextPos1(TColor v) { colTextPos1_ = v; update(); }
    TColor ColTextPos2() const { return colTextPos2_; }
    void setColTextPos2(TColor v) { colTextPos2_ = v; update(); }
    TColor ColorPos1() const { return colorPos1_; }
    void setColorPos1(TColor v) { colorPos1_ = v; update(); }
    TColor ColorPos2() const { return colorPos2_; }
    void setColorPos2(TColor v) { colorPos2_ = v; update(); }
    TColor ColButton() const { return colButton_; }
    void setColButton(TColor v) { colButton_ = v; update(); }
    QPixmap BmpPos1() const { return bmpPos1_; }
    void setBmpPos1(const QPixmap &v) { bmpPos1_ = v; update(); }
    QPixmap BmpPos2() const { return bmpPos2_; }
    void setBmpPos2(const QPixmap &v) { bmpPos2_ = v; update(); }
    bool BmpEnable() const { return bmpEnable_; }
    void setBmpEnable(bool v) { bmpEnable_ = v; update(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void KeyChange();

protected:
    void paintContent(QPainter &p, const QRect &content) override;
    void buttonPressed() override;
    // Empty because the switch already flipped on the press; the release adds nothing.
    void buttonReleased(bool) override {}

private:
    // A new switch starts in position 2, showing textPos2_ on colorPos2_.
    swStatus position_ = swPos2;
    QString textPos1_ = QStringLiteral("ON");
    QString textPos2_ = QStringLiteral("OFF");
    // The colTextPos* pair colours the label text, while colorPos* below fills the label's half.
    TColor colTextPos1_ = colors::Green;
    TColor colTextPos2_ = colors::Yellow;
    TColor colorPos1_ = colors::Red;
    TColor colorPos2_ = colors::Blue;
    TColor colButton_ = colors::BtnFace;
    // Used only while bmpEnable_ is set. If the current position's pixmap is null, that position
    // falls back to its coloured label.
    QPixmap bmpPos1_;
    QPixmap bmpPos2_;
    bool bmpEnable_ = false;
};

} // namespace kt350
