#include "app/main/StatusBarWidget.h"

#include "widgets/WidgetColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kt350 {

StatusBarWidget::StatusBarWidget(StatusPanels &panels, QWidget *parent)
    : QWidget(parent)
    , panels_(panels)
{
    setObjectName(QStringLiteral("stb1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panels_.setView(this);
}

int StatusBarWidget::scaled(int pixels) const
{
    // the panel widths were made for an 8-point font about 6 pixels per average character
    const int avg = std::max(1, fontMetrics().averageCharWidth());
    return pixels * avg / 6;
}

int StatusBarWidget::panelWidth(int index) const
{
    int width = scaled(panels_.panel(index).Width);
    // the port panel must hold a device path such as /dev/ttyUSB0
    if (index == PanelPort)
        width = std::max(width, fontMetrics().horizontalAdvance(panels_.panel(index).Text) + 6);
    return width;
}

QRect StatusBarWidget::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panelWidth(i) + 2;
    int width = panelWidth(index);
    if (index == kPanelCount - 1)
        width = std::max(width, this->width() - left);
    return QRect(left, 0, width, height());
}

QSize StatusBarWidget::sizeHint() const
{
    return QSize(scaled(600), fontMetrics().height() + 6);
}

void StatusBarWidget::redrawPanel(int index)
{
    if (index >= 0 && index < kPanelCount)
        update();
}

void StatusBarWidget::beep()
{
    QApplication::beep();
}

void StatusBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect r = panelRect(i);
        panels_.setPanelRect(i, r.left(), r.top(), r.right(), r.bottom());
        painter.fillRect(r, ToQColor(panels_.backColour(i), palette()));
        painter.setPen(ToQColor(panels_.fontColour(i), palette()));
        painter.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, panels_.panel(i).Text);
    }
}

void StatusBarWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void StatusBarWidget::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint(), event->modifiers().testFlag(Qt::ControlModifier));
    QWidget::mousePressEvent(event);
}

} // namespace kt350
