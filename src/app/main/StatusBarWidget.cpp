#include "app/main/StatusBarWidget.h"

#include "widgets/WidgetColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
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
    if (averageCharWidth_ <= 0)
        averageCharWidth_ = std::max(1, fontMetrics().averageCharWidth());
    return pixels * averageCharWidth_ / 6;
}

std::array<QRect, kPanelCount> StatusBarWidget::panelRects() const
{
    // Each panel is wide enough for every text it shows (a device path such as /dev/ttyUSB0 in
    // the port panel, "Offline" as well as "Online"), with room at both ends; the widths stay
    // put when the link state changes. The last panel takes the rest of the bar.
    static const QStringList kFixedTexts[kPanelCount] = {
        {}, {QStringLiteral("Online"), QStringLiteral("Offline")}, {QStringLiteral("Data")}, {}};
    std::array<QRect, kPanelCount> rects;
    int left = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        int width = scaled(panels_.panel(i).Width);
        if (i == kPanelCount - 1) {
            width = std::max(width, this->width() - left);
        } else {
            int text = textWidth(panels_.panel(i).Text);
            for (const QString &t : kFixedTexts[i])
                text = std::max(text, textWidth(t));
            width = std::max(width, text + 2 * kTextPadding);
        }
        rects[static_cast<size_t>(i)] = QRect(left, 0, width, height());
        left += width + 2;
    }
    return rects;
}

int StatusBarWidget::textWidth(const QString &text) const
{
    // Measuring a text shapes it anew each time, and the panels are measured at every change
    // of the data panel: the few texts they show are measured once.
    if (const auto it = textWidths_.constFind(text); it != textWidths_.cend())
        return *it;
    if (textWidths_.size() > 64)
        textWidths_.clear();
    const int width = fontMetrics().horizontalAdvance(text);
    textWidths_.insert(text, width);
    return width;
}

void StatusBarWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        textWidths_.clear();
        averageCharWidth_ = 0;
    }
    QWidget::changeEvent(event);
}

QRect StatusBarWidget::panelRect(int index) const
{
    return panelRects().at(static_cast<size_t>(index));
}

QSize StatusBarWidget::sizeHint() const
{
    return QSize(scaled(600), fontMetrics().height() + 2 * kTextPadding);
}

void StatusBarWidget::redrawPanel(int index)
{
    if (index < 0 || index >= kPanelCount)
        return;
    // A new text may move the panels after it: then the whole bar, else the panel alone.
    const TPanel &p = panels_.panel(index);
    const QRect drawn(QPoint(p.Left, p.Top), QPoint(p.Right, p.Bottom));
    const QRect now = panelRect(index);
    if (now == drawn && index != kPanelCount - 1)
        update(now);
    else
        update();
}

void StatusBarWidget::beep()
{
    QApplication::beep();
}

void StatusBarWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const auto rects = panelRects();
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect &r = rects[static_cast<size_t>(i)];
        panels_.setPanelRect(i, r.left(), r.top(), r.right(), r.bottom());
        if (!event->rect().intersects(r))
            continue; // only the panels that changed are drawn anew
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
