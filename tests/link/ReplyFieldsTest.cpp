#include "link/Fields.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// The one reader of reply fields: the ";" that ends a reply opens no further field.
TEST(ReplyFields, CountsNoFieldAfterTheTerminatorAndReadsDecimalIntegers)
{
    const struct {
        const char *reply;
        int n;
        bool present;
        const char *text;
        std::optional<int> integer;
    } cases[] = {
        {"TSB;7;", 2, true, "7", 7},
        {"TSB;7;", 3, false, "", std::nullopt},
        {"TSB;;", 2, true, "", std::nullopt}, // an empty field is there, but no number
        {"TSB;", 2, false, "", std::nullopt},
        {"TSB;7", 2, true, "7", 7}, // without terminator the last field still counts
        {"TSB;7;", 0, false, "", std::nullopt},
        {"TSB;7;", -1, false, "", std::nullopt},
        {"TSB;7;", 1, true, "TSB", std::nullopt},
        {"TMV;1; 00420;2;", 3, true, " 00420", 420}, // blanks and leading zeros
        {"TMV;1;-12;", 3, true, "-12", -12},
        {"TMV;1;0x1F;", 3, true, "0x1F", std::nullopt}, // decimal only
        {"TMV;1;4 2;", 3, true, "4 2", std::nullopt},
        {"", 1, false, "", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " field " + std::to_string(c.n));
        const ReplyFields fields{QString::fromLatin1(c.reply)};
        EXPECT_EQ(fields.has(c.n), c.present);
        EXPECT_EQ(fields.text(c.n), QString::fromLatin1(c.text));
        EXPECT_EQ(fields.integer(c.n), c.integer);
    }
    EXPECT_EQ(ReplyFields(QStringLiteral("TIS;4;0;")).count(), 3);
}

} // namespace
} // namespace kt350::test
