#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace kt350 {

// Enter (Return or the keypad's Enter) in the input controls of a window: the windows move the
// focus on to the next control there, as Tab does. The key does not reach the control; the
// window's `onEnter` gets the control it was pressed in. One filter object per window, a child
// of the window.
class EnterMovesOn : public QObject {
public:
    using Handler = std::function<void(QWidget *control)>;

    EnterMovesOn(const QList<QWidget *> &controls, Handler onEnter, QObject *parent);

    // The controls of a window that take the focus and are no buttons, in creation order.
    static QList<QWidget *> InputControls(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler onEnter_;
};

} // namespace kt350
