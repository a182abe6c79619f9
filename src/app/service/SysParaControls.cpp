/*
 * Implements the control adapters over Qt widgets. WidgetControl keeps colours and tag in its own
 * fields and forwards focus, visibility, enabling and hint to the widget. The subclasses forward
 * text, check state and spin items to their typed widget.
 */
#include "app/service/SysParaControls.h"

#include "widgets/TTextSpin.h"
#include "widgets/WidgetColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace kt350 {

// Both colours are written on every call. System colour values resolve against the application
// palette for this widget, because the widget's own palette may already hold colours set here.
// Only the Base and Text roles change.
void WidgetControl::applyColors()
{
    // system colours come from the application's palette, not from the one set here
    const QPalette system = QApplication::palette(widget_);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Base, ToQColor(color_, system));
    palette.setColor(QPalette::Text, ToQColor(fontColor_, system));
    widget_->setPalette(palette);
}

void WidgetControl::setColor(TColor color)
{
    color_ = color;
    applyColors();
}

void WidgetControl::setFontColor(TColor color)
{
    fontColor_ = color;
    applyColors();
}

void WidgetControl::setFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

bool WidgetControl::hasFocus() const
{
    return widget_->hasFocus();
}

bool WidgetControl::visible() const
{
    // Uses isHidden rather than isVisible: a widget that was not hidden itself counts as visible
    // even while its window is not shown.
    return !widget_->isHidden();
}

void WidgetControl::setVisible(bool visible)
{
    widget_->setVisible(visible);
}

bool WidgetControl::enabled() const
{
    return widget_->isEnabled();
}

void WidgetControl::setEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

QString WidgetControl::hint() const
{
    return widget_->toolTip();
}

void WidgetControl::setHint(const QString &hint)
{
    widget_->setToolTip(hint);
}

EditControl::EditControl(QLineEdit *edit) : WidgetControl(edit), edit_(edit) {}
QString EditControl::text() const { return edit_->text(); }
void EditControl::setText(const QString &text) { edit_->setText(text); }

LabelControl::LabelControl(QLabel *label) : WidgetControl(label), label_(label) {}
QString LabelControl::text() const { return label_->text(); }
void LabelControl::setText(const QString &text) { label_->setText(text); }

CheckControl::CheckControl(QCheckBox *box) : WidgetControl(box), box_(box) {}
QString CheckControl::text() const { return box_->text(); }
void CheckControl::setText(const QString &text) { box_->setText(text); }
bool CheckControl::checked() const { return box_->isChecked(); }
bool CheckControl::setChecked(bool checked)
{
    box_->setChecked(checked);
    // Always reports success.
    return true;
}

SpinControl::SpinControl(TTextSpin *spin) : WidgetControl(spin), spin_(spin) {}
QStringList SpinControl::items() const { return spin_->PosText(); }
bool SpinControl::setItems(const QStringList &items)
{
    spin_->setPosText(items);
    return true;
}
// Returns -1 when the spin has no items.
int SpinControl::position() const { return spin_->Count() > 0 ? spin_->Position() : -1; }
bool SpinControl::setPosition(int position)
{
    // Out-of-range positions are refused: with three items, position 3 returns false and leaves
    // the spin as it is.
    if (position < 0 || position >= spin_->Count())
        return false;
    spin_->setPosition(position);
    return true;
}
QString SpinControl::selectedText() const { return spin_->PosString(); }
bool SpinControl::selectText(const QString &text)
{
    spin_->setPosString(text);
    // Success means the spin reads back the requested text after setPosString.
    return spin_->PosString() == text;
}

} // namespace kt350
