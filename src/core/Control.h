#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QString>
#include <QStringList>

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

// A control of a window as the core logic sees it. Windows implement it over their widgets,
// tests over plain structs. The common part (text, colours, focus, tag, visibility, enabled
// state, hint) belongs to every kind; the typed accessors below belong to one kind each and
// default to "not supported": getters give a neutral value, setters return false.
class Control {
public:
    virtual ~Control();

    virtual ControlKind kind() const = 0;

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

    // Interval spin edit: a time span as a fraction of a day.
    virtual TDateTime intervalValue() const { return 0; }
    virtual bool setIntervalValue(TDateTime /*value*/) { return false; }

    // Date picker: the date (whole days; a time part is kept as given).
    virtual TDateTime date() const { return 0; }
    virtual bool setDate(TDateTime /*date*/) { return false; }
};

} // namespace kt350
