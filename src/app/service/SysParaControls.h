/*
 * Declares the adapters that present the settings dialog's Qt widgets as Control objects.
 * WidgetControl holds the state every kind shares: a colour, a font colour and a tag. Each final
 * subclass adds a pointer to the same widget with its concrete type and reports its ControlKind.
 * The adapters hold plain pointers and never delete the widgets.
 */
#pragma once

#include "core/Control.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kt350 {

class TTextSpin;

// Minimal controls of the program settings dialog over its Qt widgets, for the settings
// binding and the dialog's logic.
class WidgetControl : public Control {
public:
    explicit WidgetControl(QWidget *widget) : widget_(widget) {}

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

protected:
    void applyColors();

    // The widget that every inherited call acts on; the adapter does not delete it.
    QWidget *widget_;
    // These defaults reach the widget's palette only after setColor or setFontColor runs; the
    // constructor applies nothing.
    TColor color_ = colors::Window;
    TColor fontColor_ = colors::WindowText;
    // Only stored and returned; it has no effect on the widget.
    int tag_ = 0;
};

class EditControl final : public WidgetControl {
public:
    explicit EditControl(QLineEdit *edit);
    ControlKind kind() const override { return ControlKind::Edit; }
    QString text() const override;
    void setText(const QString &text) override;

private:
    // The same widget as widget_, typed for the line edit calls.
    QLineEdit *edit_;
};

class LabelControl final : public WidgetControl {
public:
    explicit LabelControl(QLabel *label);
    ControlKind kind() const override { return ControlKind::Label; }
    QString text() const override;
    void setText(const QString &text) override;

private:
    QLabel *label_;
};

class CheckControl final : public WidgetControl {
public:
    explicit CheckControl(QCheckBox *box);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    QString text() const override;
    void setText(const QString &text) override;
    bool checked() const override;
    bool setChecked(bool checked) override;

private:
    QCheckBox *box_;
};

class SpinControl final : public WidgetControl {
public:
    explicit SpinControl(TTextSpin *spin);
    ControlKind kind() const override { return ControlKind::TextSpin; }
    // A spin's text is its selected item; setText drops selectText's result.
    QString text() const override { return selectedText(); }
    void setText(const QString &text) override { selectText(text); }
    QStringList items() const override;
    bool setItems(const QStringList &items) override;
    int position() const override;
    bool setPosition(int position) override;
    QString selectedText() const override;
    bool selectText(const QString &text) override;

private:
    TTextSpin *spin_;
};

} // namespace kt350
