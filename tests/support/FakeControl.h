#pragma once

#include "core/Control.h"

namespace kt350::test {

// A control made of plain fields, for tests of logic that works through the control interface.
// The typed accessors act only for the matching kind, as a real control of that kind would.
struct FakeControl final : Control {
    explicit FakeControl(ControlKind k = ControlKind::Edit, QString name = {});

    ControlKind controlKind;
    QString name;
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
    TDateTime interval = 0;
    TDateTime dateValue = 0;

    ControlKind kind() const override { return controlKind; }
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
    TDateTime intervalValue() const override;
    bool setIntervalValue(TDateTime v) override;
    TDateTime date() const override;
    bool setDate(TDateTime d) override;
};

} // namespace kt350::test
