/*
 * Checks that a WidgetLibrary, while it lives, sets the program's decimal separator and short date
 * format, leaves the other separators as found and provides the default widget timer, and that its
 * destruction puts the earlier format back and clears the default timer.
 */
#include "widgets/WidgetLibrary.h"

#include <gtest/gtest.h>

using namespace kt350;

TEST(WidgetLibrary, SetsShortDateAndDecimalSeparatorKeepsTheRestAndPutsThemBackAtTheEnd)
{
    FormatSettings workstation = ProgramFormat();
    workstation.decimalSeparator = QLatin1Char(',');
    workstation.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    workstation.thousandSeparator = QLatin1Char('\'');
    workstation.timeSeparator = QLatin1Char('.');
    // Makes the workstation settings the format in effect when the library is built.
    const ScopedProgramFormat atStart(workstation);
    {
        WidgetLibrary lib;
        const FormatSettings now = ProgramFormat();
        EXPECT_EQ(lib.previousFormat().decimalSeparator, QLatin1Char(','));
        EXPECT_EQ(now.decimalSeparator, QLatin1Char('.'));
        EXPECT_EQ(now.shortDateFormat, QStringLiteral("dd.mm.yy"));
        EXPECT_EQ(now.thousandSeparator, QLatin1Char('\''));
        EXPECT_EQ(now.timeSeparator, QLatin1Char('.'));
    }
    EXPECT_EQ(ProgramFormat().decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(ProgramFormat().shortDateFormat, QStringLiteral("yyyy-mm-dd"));
}

TEST(WidgetLibrary, ProvidesTheDefaultTimerOnlyWhileItLives)
{
    {
        WidgetLibrary lib;
        EXPECT_EQ(WidgetTimer::defaultInstance(), &lib.timer());
        // Building the library does not start its timer driver by itself.
        EXPECT_FALSE(lib.driver().isRunning());
    }
    EXPECT_EQ(WidgetTimer::defaultInstance(), nullptr);
}
