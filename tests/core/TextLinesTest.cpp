#include "core/TextLines.h"

#include <gtest/gtest.h>

using namespace kt350;

// Every kind of line end, mixed as files copied between systems have them; a CR before a CR LF
// ends a line of its own.
TEST(TextLines, SplitAtCrLfLoneCrAndLoneLf)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\r\n\n", {"", "", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r", {"a", ""}},
        {"x;y\r\n\r\nz", {"x;y", "", "z"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(SplitTextLines(QString::fromLatin1(c.text)), c.lines);
    }
}
