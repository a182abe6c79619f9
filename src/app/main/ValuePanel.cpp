#include "app/main/ValuePanel.h"

#include "widgets/WidgetColors.h"

namespace kt350 {

ValuePanel::ValuePanel(const QString &name, QWidget *parent)
    : QLabel(parent)
    , background_(colors::BtnFace)
    , font_(colors::Black)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    setTextInteractionFlags(Qt::NoTextInteraction);
    applyPalette();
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
    setPalette(pal);
}

void ValuePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace kt350
