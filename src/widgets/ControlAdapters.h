#pragma once

// The control interface of the core (core/Control.h) over the widgets the windows use.
//
// A window's view makes one adapter per widget that its logic needs and keeps it as long as
// the logic uses it:
//
//     std::unique_ptr<Control> ionMax = MakeControl(eIonenMax);        // QLineEdit
//     ionMax->setOnKeyPress([&](QChar &key) { return logic.IntKey(*ionMax, key); });
//     ionMax->setOnExit([&] { logic.IonenMaxExit(); });
//     logic.bind(ionMax.get());
//
// MakeControl is overloaded for every widget kind below; the adapter's ControlKind follows the
// widget. The name for messages is the widget's objectName. Adapters tolerate a widget that is
// destroyed before them (they then do nothing and give neutral values).
//
// What each adapter does with the common part of the interface:
//   colour        the background: Base of an edit, interval spin edit or date picker, the filled
//                 Window background of a label/panel or check box, the button face of a button,
//                 ColBgnd of the program's own controls. The colour last set is returned as set
//                 (system colours stay system colours). A text spin's text background is its
//                 ColTxtBack.
//   font colour   Text / WindowText / ButtonText of the palette, FontColor or CaptionCol.
//   hint          the tool tip.
//   tag           kept by the adapter.
//   visible       the widget's own visibility (not whether its window is shown).
// Events (see core/Control.h): onChange is raised only by the user's actions (typing, picking,
// spinning, clicking), never by a setter of the adapter; onEnter/onExit when the focus moves in
// from / out to another control of the window (not to a popup, a menu or another window);
// onKeyPress for character keys, Enter ('\r') and Backspace ('\b') of edits and interval spin
// edits; a replaced character is typed instead of the original one.

#include "core/Control.h"

#include <QPointer>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace kt350 {

class TInterSpinEdit;
class TLedCheck;
class TTextSpin;

// The common part over any widget. The typed parts are in the subclasses below.
class WidgetControl : public Control {
public:
    ~WidgetControl() override;

    ControlKind kind() const override { return kind_; }
    QString name() const override;

    QString text() const override;
    void setText(const QString &text) override;
    TColor color() const override { return color_; }
    void setColor(TColor color) override;
    TColor fontColor() const override { return fontColor_; }
    void setFontColor(TColor color) override;
    void setFocus() override;
    bool hasFocus() const override;
    int tag() const override { return tag_; }
    void setTag(int tag) override { tag_ = tag; }
    bool visible() const override;
    void setVisible(bool visible) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    QString hint() const override;
    void setHint(const QString &hint) override;

    QWidget *widget() const { return widget_; }

protected:
    // `color` and `fontColor` are what the widget shows at creation; they are not applied.
    WidgetControl(QWidget *widget, ControlKind kind, TColor color, TColor fontColor);

    // How the widget shows a colour / font colour, and its text.
    virtual void applyColor(TColor color) = 0;
    virtual void applyFontColor(TColor color) = 0;
    virtual QString widgetText() const = 0;
    virtual void setWidgetText(const QString &text) = 0;

    // Watches focus and keys of the widget (and of the widgets that take its focus).
    void watchFocus(bool keys);
    void watchFocusOf(QWidget *inner);
    // Leaving is reported by the widget itself (the interval spin edit).
    void setExitFromWidget() { exitFromWidget_ = true; }
    // The QObject that scopes the adapter's signal connections.
    QObject *context() const;

    // A user change: raised unless the adapter itself is changing the widget.
    void userChanged() const;
    // Runs a change of the widget made through the adapter (no change event).
    template <typename F>
    void fromCode(F &&change)
    {
        const bool before = settingFromCode_;
        settingFromCode_ = true;
        change();
        settingFromCode_ = before;
    }

private:
    class Filter;
    friend class Filter;

    QPointer<QWidget> widget_;
    ControlKind kind_;
    TColor color_;
    TColor fontColor_;
    int tag_ = 0;
    bool settingFromCode_ = false;
    bool exitFromWidget_ = false;
    std::unique_ptr<Filter> filter_;
};

// Edit field (QLineEdit): text, Base colour, onChange on typing, key filter.
class EditControl final : public WidgetControl {
public:
    explicit EditControl(QLineEdit *edit);

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<QLineEdit> edit_;
};

// Label or panel (QLabel, a panel being a framed label): text, filled background.
class LabelControl final : public WidgetControl {
public:
    explicit LabelControl(QLabel *label);

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<QLabel> label_;
};

// Date picker (QDateEdit): date as whole days, onChange when the user picks or types a date.
class DateControl final : public WidgetControl {
public:
    explicit DateControl(QDateEdit *edit);

    TDateTime date() const override;
    bool setDate(TDateTime date) override;

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<QDateEdit> edit_;
};

// Check box (QCheckBox): checked state, onChange when the user clicks it; the text is its caption.
class CheckBoxControl final : public WidgetControl {
public:
    explicit CheckBoxControl(QCheckBox *box);

    bool checked() const override;
    bool setChecked(bool checked) override;

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<QCheckBox> box_;
};

// The program's LED check box (TLedCheck): as a check box; the colour is ColBgnd.
class LedCheckControl final : public WidgetControl {
public:
    explicit LedCheckControl(TLedCheck *box);

    bool checked() const override;
    bool setChecked(bool checked) override;

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<TLedCheck> box_;
};

// The program's text spin (TTextSpin): items, position, item value, text background;
// onChange once per user spin (on release). The text is the display text of the selection.
class TextSpinControl final : public WidgetControl {
public:
    explicit TextSpinControl(TTextSpin *spin);

    QStringList items() const override;
    bool setItems(const QStringList &items) override;
    int position() const override;
    bool setPosition(int position) override;
    QString selectedText() const override;
    bool selectText(const QString &text) override;
    int positionValue() const override;
    TColor textBackground() const override;
    void setTextBackground(TColor color) override;

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<TTextSpin> spin_;
};

// The program's time/duration spin edit (TInterSpinEdit): value, string value, duration
// mode; onChange when the user types or steps; onExit after the edit rewrote its text.
class IntervalControl final : public WidgetControl {
public:
    explicit IntervalControl(TInterSpinEdit *edit);

    TDateTime intervalValue() const override;
    bool setIntervalValue(TDateTime value) override;
    QString stringValue() const override;
    bool setStringValue(const QString &value) override;
    bool durationMode() const override;

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<TInterSpinEdit> edit_;
};

// Button (QPushButton, QToolButton, ...): caption, onChange when clicked.
class ButtonControl final : public WidgetControl {
public:
    explicit ButtonControl(QAbstractButton *button);

protected:
    void applyColor(TColor color) override;
    void applyFontColor(TColor color) override;
    QString widgetText() const override;
    void setWidgetText(const QString &text) override;

private:
    QPointer<QAbstractButton> button_;
};

std::unique_ptr<Control> MakeControl(QLineEdit *edit);
std::unique_ptr<Control> MakeControl(QLabel *label);
std::unique_ptr<Control> MakeControl(QDateEdit *edit);
std::unique_ptr<Control> MakeControl(QCheckBox *box);
std::unique_ptr<Control> MakeControl(TLedCheck *box);
std::unique_ptr<Control> MakeControl(TTextSpin *spin);
std::unique_ptr<Control> MakeControl(TInterSpinEdit *edit);
std::unique_ptr<Control> MakeControl(QAbstractButton *button);

} // namespace kt350
