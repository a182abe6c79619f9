/*
 * Pins the program's own text formats: printf-like Format patterns with width, precision, argument
 * index and mismatches, FloatToStr's general form, strict number parsing and the date patterns,
 * all unaffected by the user's locale. The clock tests fix the day count, where day 0 is
 * 1899-12-30 and the fraction is the time of day; the code page tests cover the 1252 conversion,
 * unmappable characters and the byte order marks of text files.
 */
#include "core/Clock.h"
#include "core/Cp1252.h"
#include "core/Format.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace kt350;

namespace {

struct FormatCase {
    const char *pattern;
    FormatArg arg;
    const char *expected;
};

TEST(Format, IntegerFloatAndTextCases)
{
    // Floats round half away from zero on the decimal value as written: 2.675 gives 2.68, while C
    // printf gives 2.67 because the double lies just below 2.675. A precision on integers pads
    // with zeros but never cuts a wider value, on "%s" it cuts the text, and "%x" of -1 shows all
    // 32 bits; "%f" alone keeps two decimals and drops the sign of a value that rounds to zero.
    const FormatCase cases[] = {
        {"%0.5d", qint64(271), "00271"},
        {"%0.5d", qint64(123456), "123456"},
        {"%4.0d", qint64(0), "   0"},
        {"%7d", qint64(10239), "  10239"},
        {"%-5d|", qint64(42), "42   |"},
        {"%.3d", qint64(-7), "-007"},
        {"%x", qint64(255), "FF"},
        {"%.4x", qint64(-1), "FFFFFFFF"},
        {"%.1f", 1.25, "1.3"},
        {"%.1f", 0.15, "0.2"},
        {"%.2f", 2.675, "2.68"},
        {"%.1f", 99.96, "100.0"},
        {"%.0f", 0.4, "0"},
        {"%.0f", 0.5, "1"},
        {"%.3f", 0.0004, "0.000"},
        {"%.3f", 0.0005, "0.001"},
        {"%.1f", -12.5, "-12.5"},
        {"%.2f", 1234567.0, "1234567.00"},
        {"%.3f", 1.0, "1.000"},
        {"%f", -0.001, "0.00"},
        {"%7.1fk", 10.5, "   10.5k"},
        {"%.2s", QStringLiteral("abc"), "ab"},
        {"[%s]", QStringLiteral("x"), "[x]"},
        {"%e", 1000.0, "1.00000000000000E+003"},
        {"%n", 1234567.891, "1,234,567.89"},
        {"100%%", qint64(0), "100%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), {c.arg}), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(Format, SeveralArgumentsAndMismatches)
{
    EXPECT_EQ(Format(QStringLiteral("%d  %d"), {qint64(271), qint64(272)}), QStringLiteral("271  272"));
    // "%1:s" picks its argument by index, so the second argument comes first.
    EXPECT_EQ(Format(QStringLiteral("%1:s %0:s"), {QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("b a"));
    // a missing or mistyped argument leaves the rest as it is rather than throwing
    EXPECT_EQ(Format(QStringLiteral("a %d b %d"), {qint64(1)}), QStringLiteral("a 1 b %d"));
    // A text given for "%d" leaves the specifier as written.
    EXPECT_EQ(Format(QStringLiteral("x %d"), {QStringLiteral("t")}), QStringLiteral("x %d"));
}

TEST(Format, GeneralFloatFormat)
{
    // FloatToStr uses at most 15 significant digits: the float 0.1 widened to double shows its
    // binary error, the double 0.1 does not. Fifteen integer digits stay plain but 1e15 switches
    // to the exponent form, as does anything below 0.0001.
    const struct {
        double v;
        const char *text;
    } cases[] = {
        {2.0, "2"},
        {0.5, "0.5"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {-2.5, "-2.5"},
        {46000.25, "46000.25"},
        {0.0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text)) << c.text;
    FormatSettings comma;
    comma.decimalSeparator = QLatin1Char(',');
    EXPECT_EQ(FloatToStr(1.5, comma), QStringLiteral("1,5"));
}

TEST(Format, ParsesNumbers)
{
    double d = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 2.5 "), d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1E-5"), d));
    EXPECT_DOUBLE_EQ(d, 1e-5);
    // Only a whole plain decimal number is accepted, surrounding blanks apart: no comma decimals,
    // no trailing text, no infinity and no hex.
    for (const char *bad : {"abc", "", "1,5", "1.5x", "inf", "0x10", "."})
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(bad), d)) << bad;

    int i = 0;
    // Integers also take hex with "0x", "0X" or "$"; a value beyond 32 bits is refused, but
    // "0xFFFFFFFF" is taken as its 32-bit pattern and gives -1.
    const struct {
        const char *text;
        bool ok;
        int value;
    } ints[] = {{"42", true, 42},    {" -7 ", true, -7},  {"0x1", true, 1},       {"0X1f", true, 31},
                {"$FF", true, 255}, {"true", false, 0}, {"1.5", false, 0},      {"", false, 0},
                {"0x", false, 0},   {"99999999999", false, 0}, {"0xFFFFFFFF", true, -1}};
    for (const auto &c : ints) {
        const bool ok = TryStrToInt(QString::fromLatin1(c.text), i);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The value is compared only when both the expectation and the parse say success.
        if (c.ok && ok) {
            EXPECT_EQ(i, c.value) << c.text;
        }
    }
}

TEST(Format, DateTimePatterns)
{
    // 45 ms, so "zzz" must pad to three digits.
    const TDateTime t = EncodeDateTime(2026, 12, 9, 14, 3, 7, 45);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), t), QStringLiteral("20261209140307"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy \" um\"  hh:nn:ss \"Uhr\""), t),
              QStringLiteral("09.12.2026  um  14:03:07 Uhr"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss:zzz"), t), QStringLiteral("14:03:07:045"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy;hh:nn:ss,zzz  "), t), QStringLiteral("09.12.2026;14:03:07,045  "));
    // "ddddd" is the short date with a two-digit year, and in the next line "mm" right after "hh"
    // means minutes, not month.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), t), QStringLiteral("09.12.26"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:mm"), t), QStringLiteral("14:03")); // m after h = minutes
    // Text in single quotes is copied as it stands, and a single "d" gives the day without a
    // leading zero.
    EXPECT_EQ(FormatDateTime(QStringLiteral("'d'd"), t), QStringLiteral("d9"));
}

// The telegrams, files and controls rely on "." decimals and "dd.mm.yy" dates; a user's locale
// with "," decimals (C library and Qt alike) must change nothing.
TEST(Format, TheProgramsFormatsIgnoreTheUsersLocale)
{
    // Both locales are saved and put back at the end; only EXPECTs follow, so the restore is
    // always reached.
    const QLocale previousQt;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may not exist on the machine; Qt's default changes anyway

    const TDateTime t = EncodeDateTime(2026, 12, 9, 14, 3, 7, 0);
    double parsed = 0;
    EXPECT_EQ(FloatToStr(0.1), QStringLiteral("0.1"));
    // Even under a Swiss German default "%n" groups thousands with commas and "%.1f" keeps the
    // point.
    EXPECT_EQ(Format(QStringLiteral("%n|%.1f"), {1234.5, 2.26}), QStringLiteral("1,234.50|2.3"));
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("2.5"), parsed));
    EXPECT_EQ(parsed, 2.5);
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("2,5"), parsed));
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd tt"), t), QStringLiteral("09.12.26 14:03:07"));

    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previousQt);
}

TEST(Clock, DayCountRoundTrip)
{
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    // Two whole days after day 0, plus half a day for noon, give 2.5.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12), 2.5);
    const TDateTime t = EncodeDateTime(2026, 2, 28, 23, 59, 59, 999);
    EXPECT_EQ(ToQDateTime(t), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59, 999)));
    // The manual clock starts at day 10.0; advancing 10 ms must give exactly 10 ms between the
    // start and now.
    ManualClock clock(10.0);
    clock.advanceMs(10);
    EXPECT_EQ(MillisecondsBetween(10.0, clock.now()), 10);
}

TEST(Clock, SystemClockIsLocalTime)
{
    SystemClock clock;
    const TDateTime before = ToDateTime(QDateTime::currentDateTime());
    const TDateTime t = clock.now();
    const TDateTime after = ToDateTime(QDateTime::currentDateTime());
    // t must lie between the two system readings, with 1 ms allowed for rounding and at most one
    // second after.
    EXPECT_GE(MillisecondsBetween(before, t), -1);
    EXPECT_LE(MillisecondsBetween(t, after), 1000);
    EXPECT_GE(MillisecondsBetween(t, after), -1);
}

TEST(Cp1252, RoundTripAndUnmappable)
{
    const QString text = QStringLiteral("Prüfsumme € „zu“ ß");
    const QByteArray bytes = ToCp1252(text);
    EXPECT_EQ(bytes, QByteArray("Pr\xFC" "fsumme \x80 \x84zu\x93 \xDF"));
    EXPECT_EQ(FromCp1252(bytes), text);
    // A character outside the code page becomes "?".
    EXPECT_EQ(ToCp1252(QStringLiteral("Ω")), QByteArray("?"));

    TextBom bom = TextBom::None;
    // A leading UTF-8 mark selects UTF-8 and is reported through the out parameter.
    EXPECT_EQ(DecodeTextFile(QByteArray("\xEF\xBB\xBFK\xC3\xBC"), &bom), QStringLiteral("Kü"));
    EXPECT_EQ(bom, TextBom::Utf8);
    // UTF-16LE writes its mark and two bytes per character; the length is given because the bytes
    // contain zeros.
    EXPECT_EQ(EncodeTextFile(QStringLiteral("Kü"), TextBom::Utf16LE), QByteArray("\xFF\xFEK\0\xFC\0", 6));
    // Bytes that are no UTF-8 and carry no mark read as code page 1252, and the reported mark goes
    // back to None.
    EXPECT_EQ(DecodeTextFile(QByteArray("K\xFC"), &bom), QStringLiteral("Kü"));
    EXPECT_EQ(bom, TextBom::None);
}

} // namespace
