#include "widgets/TInterSpinEdit.h"

#include "core/InputRules.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kt350 {

TInterSpinEdit::TInterSpinEdit(QWidget *parent, WidgetTimer *timer)
    : QLineEdit(parent), button_(new TSpinButton(this, timer))
{
    setText(QStringLiteral("00:00:00"));
    connect(this, &QLineEdit::textChanged, this, &TInterSpinEdit::OnChange);
    connect(button_, &TSpinButton::OnUpClick, this, &TInterSpinEdit::UpClick);
    connect(button_, &TSpinButton::OnDownClick, this, &TInterSpinEdit::DownClick);
    placeButton();
}

TDateTime TInterSpinEdit::Value() const { return IntervalValue(ParseIntervalText(text())); }

TDateTime TInterSpinEdit::clamped(TDateTime v) const
{
    if (minValue_ != maxValue_)
        v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return v;
}

void TInterSpinEdit::setValue(TDateTime v)
{
    const QString t = FormatIntervalText(FieldsFromValue(clamped(v), durationTyp_), durationTyp_);
    if (t != text())
        setText(t);
}

void TInterSpinEdit::normalize()
{
    IntervalFields f = LimitHours(ParseIntervalText(text()), durationTyp_);
    if (minValue_ != maxValue_)
        f = FieldsFromValue(clamped(IntervalValue(f)), durationTyp_);
    const QString t = FormatIntervalText(f, durationTyp_);
    if (t != text())
        setText(t);
}

void TInterSpinEdit::setStringValue(const QString &v)
{
    setText(v);
    normalize();
}

void TInterSpinEdit::setDurationTyp(bool v)
{
    if (v == durationTyp_)
        return;
    durationTyp_ = v;
    normalize();
    updateGeometry();
}

int TInterSpinEdit::currentField() const
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    return IntervalFieldAt(text(), caret, fieldCount());
}

void TInterSpinEdit::selectField(int field)
{
    field = std::clamp(field, 1, fieldCount());
    const TextSpan span = IntervalFieldSpan(text(), field);
    setSelection(span.start, span.length);
    if (span.length == 0)
        setCursorPosition(span.start);
}

void TInterSpinEdit::step(bool up)
{
    if (isReadOnly() && !inputLocked_) {
        QApplication::beep();
        return;
    }
    const int field = currentField();
    const IntervalFields f = StepIntervalField(ParseIntervalText(text()), field, increment_, up, durationTyp_);
    setText(FormatIntervalText(LimitHours(f, durationTyp_), durationTyp_));
    selectField(field);
}

void TInterSpinEdit::UpClick() { step(true); }
void TInterSpinEdit::DownClick() { step(false); }

bool TInterSpinEdit::acceptsKey(QKeyEvent *event) const
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return editorEnabled_;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return editorEnabled_;
    const QString t = event->text();
    if (t.isEmpty())
        return true; // navigation and modifier keys
    const QChar c = t.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return true; // control characters
    return editorEnabled_ && FilterKey(KeyFilter::Time, c).accepted;
}

namespace {

// The events through which the operator's input reaches the text of a line edit.
bool IsEditingInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TInterSpinEdit::event(QEvent *event)
{
    if (editorEnabled_ || inputLocked_ || isReadOnly() || !IsEditingInput(event->type()))
        return QLineEdit::event(event);
    // The line edit handles the event as a read-only one: its context menu is built without
    // the editing entries, paste, drop and the editing keys do nothing. The spin steps of the
    // up/down keys still run (step() knows the lock).
    inputLocked_ = true;
    setReadOnly(true);
    const bool handled = QLineEdit::event(event);
    setReadOnly(false);
    inputLocked_ = false;
    return handled;
}

void TInterSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (plain) {
            const int field = currentField() + (event->key() == Qt::Key_Right ? 1 : -1);
            selectField(std::clamp(field, 1, fieldCount()));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QLineEdit::keyPressEvent(event); // not inserted; the window may move on
        return;
    default:
        break;
    }
    if (!acceptsKey(event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TInterSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Entering with Tab selects the whole text with the caret at its end; the field is then
    // taken from the start of the selection (the hours), as for the up/down steps.
    selectField(currentField());
}

void TInterSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // A context menu or another application taking the focus does not leave the field: the
    // focus comes back here, so the text stays as typed and OnExit is not raised.
    const Qt::FocusReason reason = event->reason();
    const bool leaving = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::MenuBarFocusReason;
    // An ambiguous typed text is kept as typed: the window refuses it with its message.
    if (leaving && TimeTextError(text(), durationTyp_).isEmpty())
        normalize();
    QLineEdit::focusOutEvent(event);
    if (leaving)
        emit OnExit();
}

void TInterSpinEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (!hasSelectedText())
        selectField(IntervalFieldAt(text(), cursorPosition(), fieldCount()));
    emit OnClick();
}

void TInterSpinEdit::placeButton()
{
    const int h = height();
    const int w = std::max(10, h * 3 / 5);
    button_->setGeometry(width() - w - 1, 1, w, h - 2);
    setTextMargins(0, 0, w, 0);
}

void TInterSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TInterSpinEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        button_->setEnabled(isEnabled());
}

QSize TInterSpinEdit::sizeHint() const
{
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(durationTyp_ ? QStringLiteral("0000:00 ") : QStringLiteral("00:00:00 "));
    const QSize base = QLineEdit::sizeHint();
    return {textWidth + base.height() * 3 / 5 + 12, base.height()};
}

QSize TInterSpinEdit::minimumSizeHint() const { return sizeHint(); }

} // namespace kt350
