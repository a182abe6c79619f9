#pragma once

#include "core/Control.h"

namespace kt350::test {

// A control made of plain fields, for tests of logic that works through the control interface.
// The typed accessors act only for the matching kind, as a real control of that kind would.
// The user* functions play the user: they change the state as the real control would and raise
// the control's events.
struct FakeControl final : Control {
    explicit FakeControl(ControlKind k = ControlKind::Edit, QString name = {});

    ControlKind controlKind;
    QString controlName;
    QString textValue;
    TColor colorValue = colors::Window;
    TColor fontColorValue = colors::WindowText;
    bool focused = false;
    int tagValue = 0;
    bool visibleValue = true;
    bool enabledValue = true;
    QString hintValue;
    bool checkedValue = false;
    QStringList itemList;
    int pos = -1;
    TColor textBackgroundValue = colors::Black; // text spin only
    // interval spin edit: the value as day fraction, set as the real edit holds it (whole
    // seconds, hours up to 24 for a time of day, up to 9999 without seconds for a duration)
    TDateTime interval = 0;
    bool duration = false;                      // interval spin edit: duration mode
    QString rawString; // interval spin edit: when not empty, the string value as is (a text being typed)
    TDateTime dateValue = 0;

    ControlKind kind() const override { return controlKind; }
    QString name() const override { return controlName; }
    QString text() const override;
    void setText(const QString &text) override;
    TColor color() const override { return colorValue; }
    void setColor(TColor c) override { colorValue = c; }
    TColor fontColor() const override { return fontColorValue; }
    void setFontColor(TColor c) override { fontColorValue = c; }
    void setFocus() override { focused = true; }
    bool hasFocus() const override { return focused; }
    int tag() const override { return tagValue; }
    void setTag(int t) override { tagValue = t; }
    bool visible() const override { return visibleValue; }
    void setVisible(bool v) override { visibleValue = v; }
    bool enabled() const override { return enabledValue; }
    void setEnabled(bool e) override { enabledValue = e; }
    QString hint() const override { return hintValue; }
    void setHint(const QString &h) override { hintValue = h; }

    bool checked() const override;
    bool setChecked(bool c) override;
    QStringList items() const override;
    bool setItems(const QStringList &list) override;
    int position() const override;
    bool setPosition(int p) override;
    QString selectedText() const override;
    bool selectText(const QString &t) override;
    int positionValue() const override;
    TColor textBackground() const override;
    void setTextBackground(TColor c) override;
    TDateTime intervalValue() const override;
    bool setIntervalValue(TDateTime v) override;
    QString stringValue() const override;
    bool setStringValue(const QString &v) override;
    bool durationMode() const override { return controlKind == ControlKind::IntervalSpinEdit && duration; }
    TDateTime date() const override;
    bool setDate(TDateTime d) override;

    // The user puts the focus here (the previous owner of the focus is not told).
    void userEnter();
    // The user moves the focus to another control.
    void userLeave();
    // The user types a character: the key handler may replace or swallow it; an accepted
    // printable character is appended to an edit's text ('\b' removes the last one) and
    // raises the change event. Returns false when the key was swallowed.
    bool userKey(QChar key);
    // The user types a whole text into an edit or interval spin edit (one change event).
    void userSetText(const QString &t);
    // The user clicks a check box (toggles it) or a button.
    void userClick();
    // The user spins a text spin to the given position (one change event, as on release).
    void userSpin(int position);
    // The user picks a date or sets an interval value.
    void userSetDate(TDateTime d);
    void userSetInterval(TDateTime v);
};

} // namespace kt350::test
