#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace kt350 {

// What kind of control a Control stands for; the binding tables choose the typed accessor by it.
enum class ControlKind {
    Edit,             // single-line edit field
    Label,            // static text
    DatePicker,       // date picker (dtp...)
    IntervalSpinEdit, // time/duration spin edit (ise...)
    TextSpin,         // text spin: a list of items, one selected (ts...)
    CheckBox,         // check box, also the LED check box (cb...)
    Button,           // button; its text is the caption (btn...)
};

// A control of a window as the core logic sees it. Windows implement it over their widgets
// (src/widgets/ControlAdapters.h), tests over plain structs (tests/support/FakeControl.h).
// The common part (text, colours, focus, tag, visibility, enabled state, hint, name) belongs to
// every kind; the typed accessors below belong to one kind each and default to "not
// supported": getters give a neutral value, setters return false.
//
// Events. A control reports what the user does to it through four handlers that the logic
// sets (each may be empty):
//   onChange  the user changed the value: typed into an edit, picked a date, spun a text spin
//             (once, when the button is released), clicked a check box or a button. Setting a
//             value through this interface never raises it, so reading a device value never
//             looks like a user change.
//   onEnter   the control got the focus.
//   onExit    the focus moved from the control to another control of the window (not to a menu
//             or another window); an interval spin edit has rewritten its text before.
//   onKeyPress a character key was typed: the handler gets the character ('\r' for Enter,
//             '\b' for Backspace), may replace it, and returns false to swallow it.
class Control {
public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<bool(QChar &key)>;

    virtual ~Control();

    virtual ControlKind kind() const = 0;

    // The control's name for messages and logs (e.g. "eIonenMax"); may be empty.
    virtual QString name() const { return {}; }

    // Text of an edit field or label, caption of a button or check box, display text of the
    // selected item of a text spin, "hh:nn:ss" text of an interval spin edit.
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;

    virtual TColor color() const = 0; // background
    virtual void setColor(TColor color) = 0;
    virtual TColor fontColor() const = 0;
    virtual void setFontColor(TColor color) = 0;

    virtual void setFocus() = 0;
    virtual bool hasFocus() const = 0;

    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual QString hint() const = 0;
    virtual void setHint(const QString &hint) = 0;

    // Button and label: the caption is the text.
    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    // Check box.
    virtual bool checked() const { return false; }
    virtual bool setChecked(bool /*checked*/) { return false; }

    // Text spin. The position is the index of the selected item, -1 for none.
    virtual QStringList items() const { return {}; }
    virtual bool setItems(const QStringList & /*items*/) { return false; }
    virtual int position() const { return -1; }
    // False (selection unchanged) when the position lies outside the item list.
    virtual bool setPosition(int /*position*/) { return false; }
    virtual QString selectedText() const { return {}; }
    // Selects the first item whose display text equals `text` exactly; false and the
    // selection unchanged when no item matches.
    virtual bool selectText(const QString & /*text*/) { return false; }

    // Text spin: the integer value of the selected item (the middle part of an item written
    // "text|value|colour"); 0 when nothing is selected or the part is no integer.
    virtual int positionValue() const { return 0; }
    // Text spin: the background of its text, which carries the colour marking of a text spin.
    // Other kinds have no separate text background and use the control colour.
    virtual TColor textBackground() const { return color(); }
    virtual void setTextBackground(TColor color) { setColor(color); }

    // Interval spin edit: a time span as a fraction of a day.
    virtual TDateTime intervalValue() const { return 0; }
    virtual bool setIntervalValue(TDateTime /*value*/) { return false; }
    // Interval spin edit: the text "hh:mm:ss" (two-digit fields), in duration mode "hhhh:mm".
    // Setting it parses hours, minutes and optional seconds and rewrites the text.
    virtual QString stringValue() const { return {}; }
    virtual bool setStringValue(const QString & /*value*/) { return false; }
    virtual bool durationMode() const { return false; }

    // Date picker: the date (whole days; a time part is kept as given).
    virtual TDateTime date() const { return 0; }
    virtual bool setDate(TDateTime /*date*/) { return false; }

    // The event handlers (see the class comment). Setting one replaces the previous one.
    void setOnChange(Handler handler) { onChange_ = std::move(handler); }
    void setOnEnter(Handler handler) { onEnter_ = std::move(handler); }
    void setOnExit(Handler handler) { onExit_ = std::move(handler); }
    void setOnKeyPress(KeyHandler handler) { onKeyPress_ = std::move(handler); }

    // Raised by the implementations (and by tests that play the user).
    void raiseChange() const
    {
        if (onChange_)
            onChange_();
    }
    void raiseEnter() const
    {
        if (onEnter_)
            onEnter_();
    }
    void raiseExit() const
    {
        if (onExit_)
            onExit_();
    }
    // True when the key is to be processed (possibly replaced), false when it is swallowed.
    bool raiseKeyPress(QChar &key) const { return onKeyPress_ ? onKeyPress_(key) : true; }

private:
    Handler onChange_;
    Handler onEnter_;
    Handler onExit_;
    KeyHandler onKeyPress_;
};

} // namespace kt350
