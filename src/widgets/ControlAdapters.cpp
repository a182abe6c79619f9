// The typed control adapters, one per widget kind.

#include "widgets/ControlAdapters.h"

#include "core/Clock.h"
#include "widgets/SpinItems.h"
#include "widgets/TInterSpinEdit.h"
#include "widgets/TLedCheck.h"
#include "widgets/TTextSpin.h"
#include "widgets/WidgetColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace kt350 {

namespace {

// Paints `role` of the widget's palette in `color`; system colours come from the default
// palette of the widget's class (the widget's own palette may already be changed).
void SetPaletteColor(QWidget *w, QPalette::ColorRole role, TColor color)
{
    // Starts from the widget's current palette, so roles set earlier are kept and only `role` is
    // replaced.
    QPalette p = w->palette();
    // `ToQColor` resolves system colours against `QApplication::palette(w)`, the default for the
    // widget's class. A system colour therefore keeps the style's value even after this widget's
    // own palette was changed.
    p.setColor(role, ToQColor(color, QApplication::palette(w)));
    w->setPalette(p);
}

// The day 30 Dec 1899 is day 0 of a TDateTime.
const QDate kDayZero(1899, 12, 30);

} // namespace

// ---- edit ------------------------------------------------------------------------------

EditControl::EditControl(QLineEdit *edit)
    : WidgetControl(edit, ControlKind::Edit, colors::Window, colors::WindowText)
    , edit_(edit)
{
    // `true` means keys are watched as well as focus, so `onKeyPress` works for edit fields.
    watchFocus(true);
    // `textEdited` is emitted only for user edits, not for `setText`, so `setWidgetText` raises no
    // `onChange`. `context()` scopes the connection to the adapter.
    QObject::connect(edit, &QLineEdit::textEdited, context(), [this] { userChanged(); });
}

void EditControl::applyColor(TColor color) { SetPaletteColor(edit_, QPalette::Base, color); }
void EditControl::applyFontColor(TColor color) { SetPaletteColor(edit_, QPalette::Text, color); }
QString EditControl::widgetText() const { return edit_->text(); }
void EditControl::setWidgetText(const QString &text) { edit_->setText(text); }

// ---- label / panel ----------------------------------------------------------------------

LabelControl::LabelControl(QLabel *label)
    : WidgetControl(label, ControlKind::Label, colors::BtnFace, colors::WindowText)
    , label_(label)
{
}

void LabelControl::applyColor(TColor color)
{
    // A `QLabel` paints its Window role only when auto-fill is on; without this the colour would
    // not show.
    label_->setAutoFillBackground(true);
    SetPaletteColor(label_, QPalette::Window, color);
}

void LabelControl::applyFontColor(TColor color) { SetPaletteColor(label_, QPalette::WindowText, color); }
QString LabelControl::widgetText() const { return label_->text(); }
void LabelControl::setWidgetText(const QString &text) { label_->setText(text); }

// ---- date picker ------------------------------------------------------------------------

DateControl::DateControl(QDateEdit *edit)
    : WidgetControl(edit, ControlKind::DatePicker, colors::Window, colors::WindowText)
    , edit_(edit)
{
    // A `QDateEdit` passes its focus to inner child widgets, so every child is watched as well.
    // Keys are not filtered for date pickers.
    watchFocus(false);
    for (QWidget *inner : edit->findChildren<QWidget *>())
        watchFocusOf(inner);
    // `dateChanged` is emitted for programmatic changes too. `userChanged` drops it while
    // `fromCode` is running.
    QObject::connect(edit, &QDateEdit::dateChanged, context(), [this] { userChanged(); });
}

TDateTime DateControl::date() const
{
    // Counts whole days from 30 Dec 1899; for example, 1 Jan 1900 gives 2. A destroyed widget
    // gives 0.
    return edit_ ? static_cast<TDateTime>(kDayZero.daysTo(edit_->date())) : 0;
}

bool DateControl::setDate(TDateTime date)
{
    if (!edit_ || !std::isfinite(date))
        return false;
    // `floor` drops the time of day and rounds negative values down. For example, 2.75 becomes day
    // 2 (1 Jan 1900) and -0.5 becomes day -1 (29 Dec 1899).
    const QDate d = kDayZero.addDays(static_cast<qint64>(std::floor(date)));
    // A date outside the widget's range is refused instead of being passed to `QDateEdit`, so
    // `false` means the widget was left unchanged.
    if (!d.isValid() || d < edit_->minimumDate() || d > edit_->maximumDate())
        return false;
    // Runs inside `fromCode`, so the `dateChanged` that follows is not reported as a user change.
    fromCode([&] { edit_->setDate(d); });
    return true;
}

void DateControl::applyColor(TColor color) { SetPaletteColor(edit_, QPalette::Base, color); }
void DateControl::applyFontColor(TColor color) { SetPaletteColor(edit_, QPalette::Text, color); }
QString DateControl::widgetText() const { return edit_->text(); }
void DateControl::setWidgetText(const QString &text)
{
    // Parses with the widget's own display format. Text that does not match that format is ignored
    // without any report.
    const QDate d = QDate::fromString(text, edit_->displayFormat());
    if (d.isValid())
        edit_->setDate(d);
}

// ---- check box --------------------------------------------------------------------------

CheckBoxControl::CheckBoxControl(QCheckBox *box)
    : WidgetControl(box, ControlKind::CheckBox, colors::BtnFace, colors::WindowText)
    , box_(box)
{
    // `clicked` is not emitted by `setChecked`, so only the user's clicks (or `click()`) reach
    // `onChange`.
    watchFocus(false);
    QObject::connect(box, &QCheckBox::clicked, context(), [this] { userChanged(); });
}

// A destroyed box reads as unchecked.
bool CheckBoxControl::checked() const { return box_ && box_->isChecked(); }

bool CheckBoxControl::setChecked(bool checked)
{
    if (!box_)
        return false;
    fromCode([&] { box_->setChecked(checked); });
    return true;
}

void CheckBoxControl::applyColor(TColor color)
{
    // As with the label, auto-fill must be on for the Window colour to be painted behind the check
    // box.
    box_->setAutoFillBackground(true);
    SetPaletteColor(box_, QPalette::Window, color);
}

void CheckBoxControl::applyFontColor(TColor color) { SetPaletteColor(box_, QPalette::WindowText, color); }
QString CheckBoxControl::widgetText() const { return box_->text(); }
void CheckBoxControl::setWidgetText(const QString &text) { box_->setText(text); }

// ---- LED check box ----------------------------------------------------------------------

LedCheckControl::LedCheckControl(TLedCheck *box)
    : WidgetControl(box, ControlKind::CheckBox, box->ColBgnd(), box->CaptionCol())
    , box_(box)
{
    watchFocus(false);
    // The LED box's own `onClick` signal drives `onChange`. `setChecked` below runs inside
    // `fromCode`, so any change signal it raises is not taken for a user change.
    QObject::connect(box, &TLedCheck::onClick, context(), [this] { userChanged(); });
}

bool LedCheckControl::checked() const { return box_ && box_->Checked(); }

bool LedCheckControl::setChecked(bool checked)
{
    if (!box_)
        return false;
    fromCode([&] { box_->setChecked(checked); });
    return true;
}

// The LED check box paints its own background and caption, so colours go to its properties rather
// than to the palette.
void LedCheckControl::applyColor(TColor color) { box_->setColBgnd(color); }
void LedCheckControl::applyFontColor(TColor color) { box_->setCaptionCol(color); }
QString LedCheckControl::widgetText() const { return box_->Caption(); }
void LedCheckControl::setWidgetText(const QString &text) { box_->setCaption(text); }

// ---- text spin --------------------------------------------------------------------------

TextSpinControl::TextSpinControl(TTextSpin *spin)
    : WidgetControl(spin, ControlKind::TextSpin, spin->ColBgnd(), spin->FontColor())
    , spin_(spin)
{
    watchFocus(false);
    QObject::connect(spin, &TTextSpin::onChanged, context(), [this] { userChanged(); });
}

// Gives an empty list once the widget is destroyed.
QStringList TextSpinControl::items() const { return spin_ ? spin_->PosText() : QStringList(); }

bool TextSpinControl::setItems(const QStringList &items)
{
    if (!spin_)
        return false;
    fromCode([&] { spin_->setPosText(items); });
    return true;
}

int TextSpinControl::position() const
{
    // Returns -1 both for a destroyed widget and for an empty item list, so callers can tell "no
    // selection" apart from position 0.
    return spin_ && spin_->Count() > 0 ? spin_->Position() : -1;
}

bool TextSpinControl::setPosition(int position)
{
    // The range is checked before changing anything. For example, with `Count` 3 only positions 0
    // to 2 are accepted.
    if (!spin_ || position < 0 || position >= spin_->Count())
        return false;
    fromCode([&] { spin_->setPosition(position); });
    // Reads the position back, so the result says whether the widget actually took it.
    return spin_->Position() == position;
}

QString TextSpinControl::selectedText() const
{
    return spin_ && spin_->Count() > 0 ? spin_->PosString() : QString();
}

bool TextSpinControl::selectText(const QString &text)
{
    if (!spin_)
        return false;
    const QStringList list = spin_->PosText();
    for (int i = 0; i < list.size(); ++i) {
        // Compares with each item's text as parsed by `ParseSpinItem`, not with the raw item
        // string, and selects the first match. If nothing matches, the position is left unchanged
        // and `false` is returned.
        if (ParseSpinItem(list.at(i)).text == text)
            return setPosition(i);
    }
    return false;
}

// Gives the integer value of the selected item as the spin reports it, or 0 when the widget is
// gone.
int TextSpinControl::positionValue() const { return spin_ ? spin_->PosInteger() : 0; }

// Black is returned when the widget is gone.
TColor TextSpinControl::textBackground() const { return spin_ ? spin_->ColTxtBack() : colors::Black; }

void TextSpinControl::setTextBackground(TColor color)
{
    if (spin_)
        spin_->setColTxtBack(color);
}

void TextSpinControl::applyColor(TColor color) { spin_->setColBgnd(color); }
void TextSpinControl::applyFontColor(TColor color) { spin_->setFontColor(color); }
// Goes through `selectedText`, so an empty or destroyed spin gives an empty string.
QString TextSpinControl::widgetText() const { return selectedText(); }
void TextSpinControl::setWidgetText(const QString &text) { spin_->setPosString(text); }

// ---- interval spin edit -----------------------------------------------------------------

IntervalControl::IntervalControl(TInterSpinEdit *edit)
    : WidgetControl(edit, ControlKind::IntervalSpinEdit, colors::Window, colors::WindowText)
    , edit_(edit)
{
    watchFocus(true);
    // This edit reports leaving through its own `OnExit` signal, which per the header comes after
    // the edit rewrote its text. The focus watcher is told not to raise `onExit` itself.
    setExitFromWidget();
    QObject::connect(edit, &TInterSpinEdit::OnChange, context(), [this] { userChanged(); });
    QObject::connect(edit, &TInterSpinEdit::OnExit, context(), [this] { raiseExit(); });
}

TDateTime IntervalControl::intervalValue() const { return edit_ ? edit_->Value() : 0; }

bool IntervalControl::setIntervalValue(TDateTime value)
{
    // Non-finite values (NaN, infinity) are refused before they reach the widget.
    if (!edit_ || !std::isfinite(value))
        return false;
    fromCode([&] { edit_->setValue(value); });
    return true;
}

QString IntervalControl::stringValue() const { return edit_ ? edit_->StringValue() : QString(); }

bool IntervalControl::setStringValue(const QString &value)
{
    if (!edit_)
        return false;
    fromCode([&] { edit_->setStringValue(value); });
    return true;
}

// Returns `false` when the widget is gone.
bool IntervalControl::durationMode() const { return edit_ && edit_->DurationTyp(); }

void IntervalControl::applyColor(TColor color) { SetPaletteColor(edit_, QPalette::Base, color); }
void IntervalControl::applyFontColor(TColor color) { SetPaletteColor(edit_, QPalette::Text, color); }
QString IntervalControl::widgetText() const { return edit_->StringValue(); }
void IntervalControl::setWidgetText(const QString &text) { edit_->setStringValue(text); }

// ---- button -----------------------------------------------------------------------------

ButtonControl::ButtonControl(QAbstractButton *button)
    : WidgetControl(button, ControlKind::Button, colors::BtnFace, colors::WindowText)
    , button_(button)
{
    watchFocus(false);
    // For a button, `onChange` is simply its click.
    QObject::connect(button, &QAbstractButton::clicked, context(), [this] { userChanged(); });
}

void ButtonControl::applyColor(TColor color) { SetPaletteColor(button_, QPalette::Button, color); }
void ButtonControl::applyFontColor(TColor color) { SetPaletteColor(button_, QPalette::ButtonText, color); }
QString ButtonControl::widgetText() const { return button_->text(); }
void ButtonControl::setWidgetText(const QString &text) { button_->setText(text); }

// ---- factories --------------------------------------------------------------------------

std::unique_ptr<Control> MakeControl(QLineEdit *edit) { return std::make_unique<EditControl>(edit); }
// Overload resolution picks the adapter by the pointer's static type. A `QCheckBox*` matches its
// exact overload and gets `CheckBoxControl` rather than `ButtonControl`, while a `QPushButton*`
// goes to the `QAbstractButton` overload.
std::unique_ptr<Control> MakeControl(QLabel *label) { return std::make_unique<LabelControl>(label); }
std::unique_ptr<Control> MakeControl(QDateEdit *edit) { return std::make_unique<DateControl>(edit); }
std::unique_ptr<Control> MakeControl(QCheckBox *box) { return std::make_unique<CheckBoxControl>(box); }
std::unique_ptr<Control> MakeControl(TLedCheck *box) { return std::make_unique<LedCheckControl>(box); }
std::unique_ptr<Control> MakeControl(TTextSpin *spin) { return std::make_unique<TextSpinControl>(spin); }
std::unique_ptr<Control> MakeControl(TInterSpinEdit *edit) { return std::make_unique<IntervalControl>(edit); }
std::unique_ptr<Control> MakeControl(QAbstractButton *button) { return std::make_unique<ButtonControl>(button); }

} // namespace kt350
