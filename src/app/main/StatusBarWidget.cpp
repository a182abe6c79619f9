#include "app/main/StatusBarWidget.h"

#include "widgets/WidgetColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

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
    // Wide enough for every text the panel shows (a device path such as /dev/ttyUSB0 in the
    // port panel, "Offline" as well as "Online"), with room at both ends; the widths stay put
    // when the link state changes.
    static const QStringList kFixedTexts[kPanelCount] = {
        {}, {QStringLiteral("Online"), QStringLiteral("Offline")}, {QStringLiteral("Data")}, {}};
    int text = fontMetrics().horizontalAdvance(panels_.panel(index).Text);
    for (const QString &t : kFixedTexts[index])
        text = std::max(text, fontMetrics().horizontalAdvance(t));
    int width = scaled(panels_.panel(index).Width);
    if (index != kPanelCount - 1)
        width = std::max(width, text + 2 * kTextPadding);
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
    return QSize(scaled(600), fontMetrics().height() + 2 * kTextPadding);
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
        painter.drawText(r.adjusted(kTextPadding, 0, -kTextPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         panels_.panel(i).Text);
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
