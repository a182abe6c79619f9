#include "core/RtfWriter.h"

#include <gtest/gtest.h>

using namespace kt350;

TEST(RtfWriter, ColourTableAndEscapes)
{
    const QByteArray rtf = WriteRtf({{QStringLiteral("a {b} c\\d"), colors::Red},
                                     {QStringLiteral("Prüfsumme Ω"), colors::Black},
                                     {QStringLiteral("again red"), colors::Red},
                                     {QStringLiteral("system"), colors::BtnFace}});
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // two distinct printable colours: red first, black second; a system colour prints as black
    EXPECT_NE(rtf.indexOf("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"), -1) << rtf.constData();
    EXPECT_NE(rtf.indexOf("\\cf1 a \\{b\\} c\\\\d\\par"), -1);
    EXPECT_NE(rtf.indexOf("\\cf2 Pr\\'fcfsumme \\u937?\\par"), -1);
    EXPECT_NE(rtf.indexOf("\\cf1 again red\\par"), -1);
    EXPECT_NE(rtf.indexOf("\\cf2 system\\par"), -1);
    // braces stay balanced
    int depth = 0;
    // The scan skips the character after every backslash, so escaped braces and doubled
    // backslashes do not count. Depth must never drop below zero and must end at zero.
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}
