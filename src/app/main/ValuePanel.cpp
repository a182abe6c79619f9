/*
 * A framed label that paints its own text, elided on the right, in colours kept as TColor values
 * and applied through the palette. sizeHint comes from widestText_, the widest text shown since
 * the last font change, plus the indent on both sides and the frame.
 */
#include "app/main/ValuePanel.h"

#include "widgets/WidgetColors.h"

#include <QEvent>
#include <QPainter>

namespace kt350 {

ValuePanel::ValuePanel(const QString &name, QWidget *parent)
    : QFrame(parent)
    , background_(colors::BtnFace)
    , font_(colors::Black)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Never narrower than twelve digit widths, whatever the layout offers.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    applyPalette();
}

int ValuePanel::indent() const
{
    // the room a framed label leaves before its text
    return fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
}

int ValuePanel::textWidth(const QString &text) const
{
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text);
}

void ValuePanel::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    const int width = textWidth(text_);
    // The wanted size only grows: a shorter text keeps the width of the widest one, and only a
    // wider one makes the layout run again.
    if (width > widestText_) {
        widestText_ = width;
        updateGeometry();
    }
    update(contentsRect());
}

QSize ValuePanel::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {widestText_ + 2 * indent() + frame, fontMetrics().height() + frame};
}

QSize ValuePanel::minimumSizeHint() const
{
    // The minimum leaves no room for text; a panel squeezed below its text has it cut with an
    // ellipsis by paintEvent.
    return {2 * indent() + 2 * frameWidth(), sizeHint().height()};
}

void ValuePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect().adjusted(indent(), 0, -indent(), 0);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideRight, r.width()));
}

void ValuePanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font measures only the current text, so the width kept from older, wider texts is
        // dropped.
        widestText_ = textWidth(text_);
        updateGeometry();
    }
    QFrame::changeEvent(event);
}

void ValuePanel::setColours(TColor background, TColor font)
{
    background_ = background;
    font_ = font;
    applyPalette();
}

void ValuePanel::setFontColour(TColor font)
{
    font_ = font;
    applyPalette();
}

void ValuePanel::applyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(background_, QPalette()));
    pal.setColor(QPalette::WindowText, ToQColor(font_, QPalette()));
    // Only a changed palette is set, so setting the same colours again causes no palette change.
    if (pal != palette())
        setPalette(pal);
}

void ValuePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace kt350
