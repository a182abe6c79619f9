/*
 * Turns Return and keypad Enter in chosen widgets into a call of the window's handler and swallows
 * the key. The constructor installs this one filter object on every control it is given.
 * `InputControls` collects the usual list, the focusable children of a window that are not
 * buttons, and `eventFilter` does the interception.
 */
#include "widgets/EnterMovesOn.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace kt350 {

EnterMovesOn::EnterMovesOn(const QList<QWidget *> &controls, Handler onEnter, QObject *parent)
    : QObject(parent), onEnter_(std::move(onEnter))
{
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

QList<QWidget *> EnterMovesOn::InputControls(const QWidget &window)
{
    QList<QWidget *> inputs;
    // `findChildren` searches recursively, so controls nested inside group boxes or panels are
    // included too.
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton *>(w))
            inputs << w;
    return inputs;
}

bool EnterMovesOn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            onEnter_(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kt350
