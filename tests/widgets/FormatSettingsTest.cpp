#include "widgets/WidgetLibrary.h"

#include <gtest/gtest.h>

using namespace kt350;

TEST(WidgetLibrary, SetsShortDateAndDecimalSeparatorAndKeepsTheRest)
{
    const FormatSettings saved = ProgramFormat();
    FormatSettings workstation = saved;
    workstation.decimalSeparator = QLatin1Char(',');
    workstation.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    workstation.thousandSeparator = QLatin1Char('\'');
    workstation.timeSeparator = QLatin1Char('.');
    SetProgramFormat(workstation);

    const FormatSettings previous = ApplyProgramFormatSettings();
    const FormatSettings now = ProgramFormat();
    SetProgramFormat(saved);

    EXPECT_EQ(previous.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(previous.shortDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(now.decimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(now.shortDateFormat, QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(now.thousandSeparator, QLatin1Char('\''));
    EXPECT_EQ(now.timeSeparator, QLatin1Char('.'));
}

TEST(WidgetLibrary, ProvidesTheDefaultTimerOnlyWhileItLives)
{
    const FormatSettings saved = ProgramFormat();
    {
        WidgetLibrary lib;
        EXPECT_EQ(WidgetTimer::defaultInstance(), &lib.timer());
        EXPECT_FALSE(lib.driver().isRunning());
    }
    EXPECT_EQ(WidgetTimer::defaultInstance(), nullptr);
    SetProgramFormat(saved);
}
