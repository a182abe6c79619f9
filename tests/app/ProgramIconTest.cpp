#include "app/main/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

using namespace kt350;

// The icon is built into the program and drawn by Qt's SVG plug-in: a missing resource or
// plug-in leaves an empty picture, and every window the default icon.
TEST(ProgramIcon, DrawsAtWindowIconSizes)
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 32, 64}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        // the instrument's body covers well over half of the square, its margins stay clear
        EXPECT_GT(opaque, size * size / 2) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    }
}
