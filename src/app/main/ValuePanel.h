#pragma once

#include "core/Color.h"

#include <QLabel>

namespace kt350 {

// A sunken text panel of the device status area; reports double clicks.
class ValuePanel : public QLabel {
    Q_OBJECT
public:
    explicit ValuePanel(const QString &name, QWidget *parent = nullptr);
    void setColours(TColor background, TColor font);
    void setFontColour(TColor font);
    TColor backgroundColour() const { return background_; }
    TColor fontColour() const { return font_; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyPalette();
    TColor background_;
    TColor font_;
};

} // namespace kt350
