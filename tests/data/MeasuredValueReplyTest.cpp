/*
 * Checks how measured-value replies are decoded. Leading zeros of a shown count are blanked. A
 * semicolon reply tagged TMV yields ion counts, their display texts and their ranges. A short,
 * malformed or differently tagged reply leaves those members empty or zero.
 */
#include "data/MeasuredValueReply.h"

#include <gtest/gtest.h>

using namespace kt350;

TEST(MeasuredValueReply, BlanksLeadingZerosButNeverTheLastCharacter)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"00012345", "   12345"}, {"00000000", "       0"}, {"0", "0"},       {"12000", "12000"},
        {"0-05", " - 5"},         {"", ""},                 {"00x01", "  x 1"},
    };
    // A new run of blanked zeros begins after any non-digit, so "0-05" becomes " - 5", and a text
    // of only zeros keeps its last one.
    for (const auto &c : cases)
        EXPECT_EQ(BlankLeadingZeros(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(MeasuredValueReply, DecodesTheIonFieldsAndKeepsTheRest)
{
    const MeasuredValueReply r = DecodeMeasuredValueReply(QStringLiteral("TMV;x;00012345;3;y;00000000;5;1;235;456;z;1;10132;"));
    ASSERT_TRUE(r.isTmv);
    EXPECT_EQ(r.negIons, 12345);
    EXPECT_EQ(r.negText, QStringLiteral("   12345"));
    EXPECT_EQ(r.negRange, 3);
    EXPECT_EQ(r.posIons, 0);
    EXPECT_EQ(r.posText, QStringLiteral("       0"));
    EXPECT_EQ(r.posRange, 5);
    // Fields count from 1 with the tag as field 1, so the negative count is field 3, 235 is field
    // 9 and 10132 is field 13; index 0 is no field.
    EXPECT_EQ(r.field(13), QStringLiteral("10132"));
    EXPECT_EQ(r.intField(9), 235);
    EXPECT_EQ(r.field(14), QString()); // the empty tail before the checksum is no field
    EXPECT_FALSE(r.intField(0));
}

TEST(MeasuredValueReply, MissingOrMalformedFieldsStayEmpty)
{
    // "12a" is no number, so neither the count nor its text is set.
    const MeasuredValueReply shortReply = DecodeMeasuredValueReply(QStringLiteral("TMV;x;12a;;"));
    EXPECT_TRUE(shortReply.isTmv);
    EXPECT_FALSE(shortReply.negIons);
    EXPECT_TRUE(shortReply.negText.isEmpty());
    EXPECT_FALSE(shortReply.negRange);
    EXPECT_FALSE(shortReply.posIons);
    EXPECT_FALSE(shortReply.posRange);

    const MeasuredValueReply other = DecodeMeasuredValueReply(QStringLiteral("TSA;0;1;"));
    EXPECT_FALSE(other.isTmv);
    EXPECT_FALSE(other.negIons);
}
