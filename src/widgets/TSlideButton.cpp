/*
 * Paints and drives a two-position slide switch drawn inside the TRahmen frame. paintContent
 * splits the content rectangle into two halves along its longer side. The current position's
 * bitmap or coloured label goes in one half, and a raised knob with three grip lines goes in the
 * other. buttonPressed is called by the base class on a press; it toggles position_, repaints and
 * emits KeyChange. setPosition only repaints, and the size hints are worked out for two
 * label-sized halves.
 */
#include "widgets/TSlideButton.h"

#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kt350 {

TSlideButton::TSlideButton(QWidget *parent, WidgetTimer *timer) : TRahmen(parent, timer)
{
    // A lowered bevel with no border. StrongFocus lets the switch take focus by both tab and
    // click.
    setBevelOut(bvLowered);
    setBordWidth(0);
    setFocusPolicy(Qt::StrongFocus);
}

void TSlideButton::setPosition(swStatus v)
{
    // Assigning an unchanged value schedules no repaint.
    if (v != position_) {
        position_ = v;
        update();
    }
}

QSize TSlideButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // The widest of the two labels, but never less than the font height, so short or empty labels
    // still leave a roughly square half.
    const int text = std::max({fm.horizontalAdvance(textPos1_), fm.horizontalAdvance(textPos2_), fm.height()});
    const int frame = 2 * frameWidth();
    // Each half gets one text line plus 12 px. With a font height of 16 and a frame of 1, the
    // height is 2 + 2 * 28 = 58.
    return {frame + text + 10, frame + 2 * (fm.height() + 12)};
}

void TSlideButton::paintContent(QPainter &p, const QRect &content)
{
    const QPalette &pal = palette();
    // A square widget counts as vertical and splits top/bottom.
    const bool vertical = content.height() >= content.width();
    // Position 1: knob in the lower (right) half, the upper (left) half shows position 1.
    const bool pos1 = position_ == swPos1;
    QRect first = content;
    QRect second = content;
    if (vertical) {
        // For an odd size the extra row goes to the second half. With top 0 and height 11, first
        // is rows 0..4 and second is rows 5..10.
        first.setBottom(content.top() + content.height() / 2 - 1);
        second.setTop(first.bottom() + 1);
    } else {
        first.setRight(content.left() + content.width() / 2 - 1);
        second.setLeft(first.right() + 1);
    }
    // Position 1 shows its label in the first (upper or left) half with the knob in the second;
    // position 2 is the mirror image.
    const QRect free = pos1 ? first : second;
    const QRect knob = pos1 ? second : first;

    const bool enabled = isEnabled();
    const QString text = pos1 ? textPos1_ : textPos2_;
    const QPixmap &bmp = pos1 ? bmpPos1_ : bmpPos2_;
    // A bitmap is drawn as is even when disabled; only the coloured-label path greys out.
    if (bmpEnable_ && !bmp.isNull()) {
        const QPixmap scaled = bmp.scaled(free.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QRect target(QPoint(), scaled.size());
        target.moveCenter(free.center());
        p.drawPixmap(target, scaled);
    } else {
        p.fillRect(free, qcolor(enabled ? (pos1 ? colorPos1_ : colorPos2_) : colors::Silver));
        QFont f = font();
        // First sized to two thirds of the half's height, then shrunk until the text fits the half
        // less a 4 x 2 px margin.
        if (FontAutom())
            f = FitFontToRect(FitFontToHeight(f, free.height() * 2 / 3), text, free.size() - QSize(4, 2));
        p.setFont(f);
        p.setPen(qcolor(enabled ? (pos1 ? colTextPos1_ : colTextPos2_) : DisabledCaptionColor));
        p.drawText(free, Qt::AlignCenter, text);
    }
    // the knob: a raised button with grip lines
    p.fillRect(knob, qcolor(colButton_));
    // DrawBevel returns the area inside the 2 px bevel, and the grip lines stay within it.
    const QRect inner = DrawBevel(p, knob, bvRaised, 2, FrameSides{}, pal);
    p.setPen(pal.color(QPalette::Dark));
    const QPoint c = inner.center();
    // Three lines at -3, 0 and +3 px from the centre, across the slide direction, covering the
    // middle half of the knob.
    for (int i = -1; i <= 1; ++i) {
        if (vertical) {
            const int y = c.y() + 3 * i;
            p.drawLine(inner.left() + inner.width() / 4, y, inner.right() - inner.width() / 4, y);
        } else {
            const int x = c.x() + 3 * i;
            p.drawLine(x, inner.top() + inner.height() / 4, x, inner.bottom() - inner.height() / 4);
        }
    }
}

void TSlideButton::buttonPressed()
{
    // The repaint is queued before the emit, so slots connected to KeyChange already read the new
    // Position.
    position_ = position_ == swPos1 ? swPos2 : swPos1;
    update();
    emit KeyChange();
}

QSize TSlideButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Half the hint's width and two thirds of its height, but at least 12 px each way.
    return {std::max(12, hint.width() / 2), std::max(12, hint.height() * 2 / 3)};
}

} // namespace kt350
