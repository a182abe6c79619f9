#pragma once

#include "core/Color.h"

#include <QFrame>

class QLabel;

namespace kt350 {

// One value row of the live display: caption, figure and unit, laid out in twentieths of the
// row and each in the largest font that fits (the figure fitted to eight digits).
class LiveValueRow : public QFrame {
    Q_OBJECT
public:
    LiveValueRow(const QString &objectPrefix, QWidget *parent = nullptr);
    void setCaption(const QString &text);
    void setUnit(const QString &text);
    void setValue(const QString &text);
    void setFontColour(TColor colour);

    QLabel *caption() const { return caption_; }
    QLabel *value() const { return value_; }
    QLabel *unit() const { return unit_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();
    static void fitFont(QLabel *label, const QString &text, int floor);

    QLabel *caption_;
    QLabel *value_;
    QLabel *unit_;
};

} // namespace kt350
