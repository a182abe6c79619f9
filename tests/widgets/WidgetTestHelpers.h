#pragma once

#include "widgets/WidgetTimer.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace kt350::test {

// A shown parent window and a timer service that the test drives by hand.
struct WidgetWorld {
    WidgetTimer timer;
    QWidget parent;

    WidgetWorld() { parent.resize(400, 300); }
    void show() { parent.show(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            timer.tick();
    }
};

inline void Press(QWidget *w, QPoint pos = {}) { QTest::mousePress(w, Qt::LeftButton, {}, pos.isNull() ? w->rect().center() : pos); }
inline void Release(QWidget *w, QPoint pos = {}) { QTest::mouseRelease(w, Qt::LeftButton, {}, pos.isNull() ? w->rect().center() : pos); }
inline void Click(QWidget *w, QPoint pos = {})
{
    Press(w, pos);
    Release(w, pos);
}

} // namespace kt350::test
