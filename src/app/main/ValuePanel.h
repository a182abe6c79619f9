#pragma once

#include "core/Color.h"

#include <QFrame>
#include <QString>

namespace kt350 {

// A sunken text panel of the device status area; reports double clicks. Its text changes with
// every status reply, so a new text only repaints the panel: the size it asks of its layout
// grows to fit the widest text it has shown and never changes otherwise, which spares the
// window a new layout at each reply.
class ValuePanel : public QFrame {
    Q_OBJECT
public:
    explicit ValuePanel(const QString &name, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return text_; }
    void setColours(TColor background, TColor font);
    void setFontColour(TColor font);
    TColor backgroundColour() const { return background_; }
    TColor fontColour() const { return font_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();
    int indent() const;
    int textWidth(const QString &text) const;
    QString text_;
    int widestText_ = 0; // pixels
    TColor background_;
    TColor font_;
};

} // namespace kt350
