/*
 * Checks that StatusLine keeps its window's minimum width unchanged by long texts and switches
 * colours between error and normal messages.
 */
#include "widgets/StatusLine.h"

#include "support/StatusPanel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// A 400-character text must leave the window's minimum size hint unchanged. The growth check with
// the window comes from the shared support helper.
TEST(StatusLine, PanelIsAtLeast200PixelsWideGrowsWithItsWindowAndALongTextNeverWidensIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Schließen")));
    auto *line = new StatusLine;
    layout->addWidget(line);
    const int before = window.minimumSizeHint().width();
    line->showText(QString(400, QLatin1Char('W')), true);
    EXPECT_EQ(window.minimumSizeHint().width(), before);
    ExpectStatusPanelGrowsWithTheWindow(window);
}

TEST(StatusLine, ErrorsRedOnWhiteOtherTextsBlackOnTheButtonFace)
{
    StatusLine line;
    line.showText(QStringLiteral("Keine gültige Zahl"), true);
    EXPECT_TRUE(line.isError());
    EXPECT_EQ(line.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(line.palette().color(QPalette::WindowText), QColor(Qt::red));
    line.showText(QStringLiteral("Daten gespeichert."), false);
    EXPECT_FALSE(line.isError());
    // The expected background is read from the application palette for this widget, so the check
    // holds under any style.
    EXPECT_EQ(line.palette().color(QPalette::Window), QApplication::palette(&line).color(QPalette::Button));
    EXPECT_EQ(line.palette().color(QPalette::WindowText), QColor(Qt::black));
}

} // namespace
} // namespace kt350::test
