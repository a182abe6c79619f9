/*
 * Puts an arbitrary widget behind the Control interface by keeping its state partly in the widget
 * and partly in fields. Text, font colour and tag are only stored, while colour, focus,
 * visibility, enabled state and hint go to the widget. widget_ is a QPointer, so once the widget
 * is deleted each call returns the stored value, returns empty or false, or does nothing.
 */
#include "app/settings/PartControl.h"

#include "widgets/WidgetColors.h"

#include <QPalette>

namespace kt350 {

PartControl::PartControl(QWidget *widget, ShowPart show, PartShown shown)
    : widget_(widget)
    , show_(std::move(show))
    , shown_(std::move(shown))
    , color_(colors::BtnFace)
    , fontColor_(colors::WindowText)
{
}

void PartControl::setColor(TColor color)
{
    // The colour is stored before the widget check, so color() reports it even when there is no
    // widget.
    color_ = color;
    if (!widget_)
        return;
    // The marking of a group: its background; the button face is the group's own look.
    if (color == colors::BtnFace) {
        // Switching autofill off and restoring the default palette removes an earlier background
        // instead of painting the button face.
        widget_->setAutoFillBackground(false);
        widget_->setPalette(QPalette());
        return;
    }
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color, palette));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void PartControl::setFocus()
{
    if (widget_)
        widget_->setFocus();
}

bool PartControl::hasFocus() const { return widget_ && widget_->hasFocus(); }

bool PartControl::visible() const
{
    // isHidden is true only for a widget hidden explicitly, so a part on a hidden page still
    // counts as visible unless a shown function decides otherwise.
    if (shown_)
        return shown_();
    return widget_ && !widget_->isHidden();
}

void PartControl::setVisible(bool visible)
{
    if (show_)
        show_(visible);
    else if (widget_)
        widget_->setVisible(visible);
}

bool PartControl::enabled() const { return widget_ && widget_->isEnabled(); }

void PartControl::setEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}

QString PartControl::hint() const { return widget_ ? widget_->toolTip() : QString(); }

void PartControl::setHint(const QString &hint)
{
    if (widget_)
        widget_->setToolTip(hint);
}

} // namespace kt350
