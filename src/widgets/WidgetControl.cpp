// The common part of the control adapters: focus, keys, colours, visibility, tag.

#include "widgets/ControlAdapters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace kt350 {

namespace {

// Focus moves that stay within the window's controls (not a popup, a menu or another window).
bool MovesBetweenControls(Qt::FocusReason reason)
{
    // Focus changes caused by popups, window activation or the menu bar neither enter nor leave
    // the control.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::MenuBarFocusReason;
}

// The character a key event stands for in the key handlers; a null character for keys that
// are no characters (arrows, function keys, ...).
QChar KeyChar(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Backspace:
        return QLatin1Char('\b');
    default:
        break;
    }
    const QString t = event->text();
    // Other keys, Tab and Escape among them, give a null character, so filterKey lets their events
    // through unchanged.
    if (t.size() == 1 && t.at(0).isPrint())
        return t.at(0);
    return {};
}

} // namespace

// Installed on the widget and its inner editors. It turns focus events into a single enter/exit
// pair and routes character keys through raiseKeyPress.
class WidgetControl::Filter final : public QObject {
public:
    explicit Filter(WidgetControl &owner)
        : owner_(owner)
    {
    }

    // Set by watchFocus; key presses are filtered only when it is true.
    bool keys = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // inside_ makes a move from the widget into its inner editor raise Enter only once.
            if (MovesBetweenControls(static_cast<QFocusEvent *>(event)->reason()) && !inside_) {
                inside_ = true;
                owner_.raiseEnter();
            }
            break;
        case QEvent::FocusOut:
            // The focus may move between the widget and its inner editor; only a move away from
            // both leaves the control.
            if (MovesBetweenControls(static_cast<QFocusEvent *>(event)->reason()) && inside_) {
                if (!owner_.hasFocus()) {
                    inside_ = false;
                    // With exitFromWidget_ set, the control is still marked as left but no Exit is
                    // raised.
                    if (!owner_.exitFromWidget_)
                        owner_.raiseExit();
                }
            }
            break;
        case QEvent::KeyPress:
            // resending_ stops the replacement event from passing through the handler again.
            if (keys && !resending_)
                return filterKey(watched, static_cast<QKeyEvent *>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool filterKey(QObject *watched, QKeyEvent *event)
    {
        const QChar original = KeyChar(event);
        if (original.isNull())
            return false;
        QChar key = original;
        // The handler may swallow the key by returning false, or rewrite it in place.
        if (!owner_.raiseKeyPress(key))
            return true; // swallowed
        if (key == original)
            return false;
        // Typed as the handler replaced it.
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), QString(key));
        resending_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        resending_ = false;
        return true;
    }

    WidgetControl &owner_;
    bool inside_ = false;
    bool resending_ = false;
};

WidgetControl::WidgetControl(QWidget *widget, ControlKind kind, TColor color, TColor fontColor)
    : widget_(widget)
    , kind_(kind)
    , color_(color)
    , fontColor_(fontColor)
    , filter_(std::make_unique<Filter>(*this))
{
}

WidgetControl::~WidgetControl() = default;

// Connections that use the filter as their context end when this adapter is destroyed, because the
// adapter owns the filter.
QObject *WidgetControl::context() const { return filter_.get(); }

void WidgetControl::watchFocus(bool keys)
{
    filter_->keys = keys;
    if (widget_)
        widget_->installEventFilter(filter_.get());
}

// Inner editors need the filter too, so focus moves into them count as staying inside the control.
void WidgetControl::watchFocusOf(QWidget *inner)
{
    if (inner)
        inner->installEventFilter(filter_.get());
}

void WidgetControl::userChanged() const
{
    // Change is raised only while settingFromCode_ is clear.
    if (!settingFromCode_)
        raiseChange();
}

QString WidgetControl::name() const { return widget_ ? widget_->objectName() : QString(); }

QString WidgetControl::text() const { return widget_ ? widgetText() : QString(); }

void WidgetControl::setText(const QString &text)
{
    if (widget_)
        fromCode([&] { setWidgetText(text); });
}

void WidgetControl::setColor(TColor color)
{
    // The colour is kept even without a widget.
    color_ = color;
    if (widget_)
        applyColor(color);
}

void WidgetControl::setFontColor(TColor color)
{
    fontColor_ = color;
    if (widget_)
        applyFontColor(color);
}

void WidgetControl::setFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool WidgetControl::hasFocus() const
{
    if (!widget_)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // Focus on any descendant, such as an inner editor, counts as focus on the control.
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

// isHidden reads the widget's own hidden flag, so a control inside a hidden parent still reports
// visible.
bool WidgetControl::visible() const { return widget_ && !widget_->isHidden(); }

void WidgetControl::setVisible(bool visible)
{
    if (widget_)
        widget_->setVisible(visible);
}

bool WidgetControl::enabled() const { return widget_ && widget_->isEnabled(); }

void WidgetControl::setEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}

QString WidgetControl::hint() const { return widget_ ? widget_->toolTip() : QString(); }

void WidgetControl::setHint(const QString &hint)
{
    if (widget_)
        widget_->setToolTip(hint);
}

} // namespace kt350
