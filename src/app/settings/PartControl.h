#pragma once

#include "core/Control.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kt350 {

// A part of a window that the control adapters do not cover (a group box, a page, a picture,
// the program's LED button) behind the core's Control interface: visibility, enabled state,
// background colour and, for a button, its click as change event. A part whose visibility is
// not its widget's own (a page of a tab control) gets a function that shows or hides it.
class PartControl final : public Control {
public:
    using ShowPart = std::function<void(bool visible)>;
    using PartShown = std::function<bool()>;

    explicit PartControl(QWidget *widget, ShowPart show = {}, PartShown shown = {});

    ControlKind kind() const override { return ControlKind::Label; }
    QString name() const override { return widget_ ? widget_->objectName() : QString(); }
    QString text() const override { return text_; }
    void setText(const QString &text) override { text_ = text; }
    TColor color() const override { return color_; }
    void setColor(TColor color) override;
    TColor fontColor() const override { return fontColor_; }
    void setFontColor(TColor color) override { fontColor_ = color; }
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

private:
    QPointer<QWidget> widget_;
    ShowPart show_;
    PartShown shown_;
    QString text_;
    TColor color_;
    TColor fontColor_;
    int tag_ = 0;
};

} // namespace kt350
