#include "app/data/LiveStatusLine.h"

#include "widgets/WidgetColors.h"

namespace kt350 {

LiveStatusLine::LiveStatusLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("stb1"));
    // the one panel is 200 pixels wide; as the last panel of the bar it runs on to its end
    setMinimumWidth(200);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setContentsMargins(2, 0, 2, 0);
    setTextFormat(Qt::PlainText);
    showText(QString(), false);
}

void LiveStatusLine::showText(const QString &text, bool error)
{
    error_ = error;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(error ? colors::White : colors::BtnFace, pal));
    pal.setColor(QPalette::WindowText, ToQColor(error ? colors::Red : colors::Black, pal));
    setPalette(pal);
    setText(text);
    setToolTip(text);
}

void LiveStatusLine::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

} // namespace kt350
