#pragma once

#include "link/StatusPanels.h"

#include <QHash>
#include <QWidget>

#include <array>

#include <functional>

namespace kt350 {

// The main window's status bar: four owner-drawn panels (port, link state, data activity,
// last message) painted from the panel model.
class StatusBarWidget : public QWidget, public StatusPanelView {
    Q_OBJECT
public:
    // Room between a panel's edges and its text.
    static constexpr int kTextPadding = 4;

    explicit StatusBarWidget(StatusPanels &panels, QWidget *parent = nullptr);

    void redrawPanel(int index) override;
    void beep() override;

    // Where panel `index` is drawn (widths scale with the font).
    QRect panelRect(int index) const;
    QSize sizeHint() const override;

signals:
    void doubleClicked();
    // a mouse press with its position and whether Ctrl was held
    void pressed(QPoint position, bool ctrl);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int scaled(int pixels) const;
    std::array<QRect, kPanelCount> panelRects() const;
    int textWidth(const QString &text) const;
    StatusPanels &panels_;
    mutable QHash<QString, int> textWidths_;
    mutable int averageCharWidth_ = 0;
};

} // namespace kt350
