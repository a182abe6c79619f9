#pragma once

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace kt350::test {

// The status line (the one StatusLine) of a window, or nullptr.
inline QWidget *StatusPanelOf(QWidget &window)
{
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->inherits("kt350::StatusLine"))
            return child;
    return nullptr;
}

// Checks that a window's status line is at least 200 pixels wide at the window's smallest
// width and grows by the width the window gains. The window is resized and laid out.
inline void ExpectStatusPanelGrowsWithTheWindow(QWidget &window)
{
    QWidget *panel = StatusPanelOf(window);
    ASSERT_NE(panel, nullptr) << "no status line";
    // a long text must not widen the window
    const int smallest = window.minimumSizeHint().width();
    const auto widthAt = [&](int width) {
        window.resize(width, window.height());
        if (window.layout())
            window.layout()->activate();
        QApplication::sendPostedEvents();
        return panel->width();
    };
    const int narrow = widthAt(std::max(smallest, window.minimumWidth()));
    EXPECT_GE(narrow, 200);
    const int wide = widthAt(window.width() + 300);
    EXPECT_GE(wide, narrow + 250) << "the panel does not grow with the window";
}

} // namespace kt350::test
