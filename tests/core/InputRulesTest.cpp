/*
 * Checks the input rules of entry fields through three free functions. FilterKey judges one typed
 * key for a KeyFilter and may hand on a different character. TimeTextError refuses time texts that
 * can be read in more than one way. CheckRange parses a whole field against a RangeRule and
 * returns an outcome with either the text to write back or an error. Each test walks a table of
 * rows, and SCOPED_TRACE names the failing row. The error texts are compared character for
 * character, so a changed message must be changed in these tables as well.
 */
#include "core/InputRules.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// A filter's refusal message lists the characters that filter is about. Digits and SignedDigits
// share this text, so it shows '-' even where Digits refuses the minus, and the ions rule below
// reuses it for a non-number.
const char *const kDigitsOnly = "Nur Zeichen \"0123456789-\" möglich!";
const char *const kDecimalOnly = "Nur Zeichen \"0123456789.,\" möglich!";
// IpAddress refuses the comma that Decimal accepts, so an address field gets the error instead of
// a '.' in its place.
const char *const kAddressOnly = "Nur Zeichen \"0123456789.\" möglich!";
const char *const kTimeOnly = "Nur Zeichen \"0123456789:\" möglich!";

TEST(InputRules, KeyFiltersTakeTheirCharactersAndReplaceTheDecimalComma)
{
    // A refused row sets entered to 0. That value is not compared, because the loop reads v.key
    // only for accepted keys.
    const struct {
        KeyFilter filter;
        char16_t key;
        bool accepted;
        char16_t entered; // the character that reaches the field
        const char *error;
    } cases[] = {
        {KeyFilter::Digits, u'7', true, u'7', ""},
        {KeyFilter::Digits, u'-', false, 0, kDigitsOnly},
        {KeyFilter::Digits, u'.', false, 0, kDigitsOnly},
        {KeyFilter::Digits, u'\b', true, u'\b', ""},
        {KeyFilter::Digits, u'\r', true, u'\r', ""},
        {KeyFilter::SignedDigits, u'-', true, u'-', ""},
        {KeyFilter::SignedDigits, u'a', false, 0, kDigitsOnly},
        {KeyFilter::Decimal, u'0', true, u'0', ""},
        {KeyFilter::Decimal, u'.', true, u'.', ""},
        {KeyFilter::Decimal, u',', true, u'.', ""},
        {KeyFilter::Decimal, u'-', false, 0, kDecimalOnly},
        {KeyFilter::Decimal, u' ', false, 0, kDecimalOnly},
        {KeyFilter::Decimal, u'\r', true, u'\r', ""},
        {KeyFilter::IpAddress, u'.', true, u'.', ""},
        {KeyFilter::IpAddress, u',', false, 0, kAddressOnly},
        {KeyFilter::IpAddress, u':', false, 0, kAddressOnly},
        {KeyFilter::Time, u':', true, u':', ""},
        {KeyFilter::Time, u'5', true, u'5', ""},
        {KeyFilter::Time, u'.', false, 0, kTimeOnly},
        {KeyFilter::Any, u'x', true, u'x', ""},
    };
    // Backspace and carriage return pass the Digits and Decimal filters just as the allowed
    // characters do. Decimal turns ',' into '.', the only row whose entered character differs from
    // its key.
    for (const auto &c : cases) {
        // The trace prints the filter as its enum value and the key as its character code, so a
        // comma prints as key 44.
        SCOPED_TRACE(std::to_string(int(c.filter)) + " key " + std::to_string(int(c.key)));
        const KeyVerdict v = FilterKey(c.filter, QChar(c.key));
        EXPECT_EQ(v.accepted, c.accepted);
        // The error is compared for every row, so an accepted key must come with an empty error.
        EXPECT_EQ(v.error, QString::fromUtf8(c.error));
        if (c.accepted) {
            EXPECT_EQ(v.key, QChar(c.entered));
        }
    }
}

// A time is read as it is typed: with ":" by its fields, without ":" at most two digits as
// hours; longer digit runs without ":" are ambiguous and never taken as hours.
TEST(InputRules, TimeTextsWithoutColonOfMoreThanTwoDigitsAreRefused)
{
    // Texts that pass include fields of any width split by ':' ("0001:30"), one or two digits
    // alone, the empty text and a trailing colon ("12:"); each gives an empty error.
    for (const char *readable : {"00:00:15", "0:0:15", "1:30", "0001:30", "5", "12", "", "12:"})
        EXPECT_TRUE(TimeTextError(QString::fromLatin1(readable)).isEmpty()) << readable;
    const QString ambiguous = QString::fromUtf8("Zeit ohne \":\" ist mehrdeutig: bitte z. B. 00:00:15 oder 1:30 eingeben");
    // Blanks are no separator: " 1 3 0 " gets the same message as "130".
    for (const char *text : {"000015", "130", " 1 3 0 "})
        EXPECT_EQ(TimeTextError(QString::fromLatin1(text)), ambiguous) << text;
    // a duration shows hours and minutes: seconds typed into it would be dropped unseen
    const QString withSeconds = QString::fromUtf8("Eine Dauer hat nur Stunden und Minuten: bitte z. B. 1:30 eingeben");
    // With the second argument true the text is a duration. "12:" still passes, but a second colon
    // counts as a seconds field even with nothing after it, as "1:30:" shows.
    for (const char *readable : {"1:30", "0001:30", "12", "12:"})
        EXPECT_TRUE(TimeTextError(QString::fromLatin1(readable), true).isEmpty()) << readable;
    for (const char *text : {"00:00:15", "0:0:15", "1:30:"})
        EXPECT_EQ(TimeTextError(QString::fromLatin1(text), true), withSeconds) << text;
    // A duration without a colon is judged ambiguous too, and gets that message rather than the
    // seconds one.
    EXPECT_EQ(TimeTextError(QStringLiteral("130"), true), ambiguous);
}

TEST(InputRules, RangeChecksRefuseWithTheirMessagesAndWriteBackAcceptedValues)
{
    // Fields left unset keep the RangeRule defaults. The rows show a lower bound of 0 when min is
    // not set (volts and seconds refuse "-1" against 0) and no upper bound when max is not set
    // (interval accepts 86400).
    RangeRule volts; // analogue output of the device settings
    volts.decimal = true;
    volts.max = 10.0;
    volts.format = "%3.1f";
    // emptyPasses lets a blank field end as Empty. Seconds lacks it and refuses "" as no number.
    volts.emptyPasses = true;
    RangeRule ions; // ion limits of the device settings
    ions.min = 100;
    ions.max = 2000000;
    ions.emptyPasses = true;
    // noNumberAsRefusedKeys reports a non-number with the digit filter's message, as for a refused
    // key, instead of the general no-number text.
    ions.noNumberAsRefusedKeys = true;
    RangeRule seconds; // seconds fields of the interval window
    seconds.max = 9999;
    seconds.format = "%3d";
    RangeRule interval; // poll interval of the live display
    interval.decimal = true;
    interval.min = 0.5;
    interval.format = "%.3f";
    // commaIsPoint reads "1,5" as 1.5. Volts, without it, refuses "7,5" as no number.
    interval.commaIsPoint = true;
    // singlePrecision keeps the value as a float. "1e39" lies beyond the float range and is
    // refused as no number, and "0.7" is kept as the float nearest to it.
    interval.singlePrecision = true;

    const struct {
        const char *what;
        const RangeRule &rule;
        const char *text;
        RangeCheck::Outcome outcome;
        const char *shown; // written back, or the error
    } cases[] = {
        {"empty device field passes", volts, "  ", RangeCheck::Empty, ""},
        {"empty seconds field is no number", seconds, "", RangeCheck::Refused, "Keine gültige Zahl"},
        {"volts in range", volts, "7.26", RangeCheck::Accepted, "7.3"},
        {"volts at the top", volts, "10", RangeCheck::Accepted, "10.0"},
        {"volts above", volts, "10.01", RangeCheck::Refused, "Wert muss kleiner oder gleich 10.00 sein"},
        {"volts below", volts, "-1", RangeCheck::Refused, "Wert muss größer oder gleich 0.00 sein"},
        {"volts with comma is no number", volts, "7,5", RangeCheck::Refused, "Keine gültige Zahl"},
        {"ions below", ions, "99", RangeCheck::Refused, "Wert muss größer oder gleich 100 sein"},
        {"ions above", ions, "2000001", RangeCheck::Refused, "Wert muss kleiner oder gleich 2000000 sein"},
        {"ions no number", ions, "12a", RangeCheck::Refused, kDigitsOnly},
        {"ions hexadecimal", ions, "0x100", RangeCheck::Accepted, "256"},
        {"seconds padded", seconds, " 5 ", RangeCheck::Accepted, "  5"},
        {"seconds above", seconds, "10000", RangeCheck::Refused, "Wert muss kleiner oder gleich 9999 sein"},
        {"seconds negative", seconds, "-1", RangeCheck::Refused, "Wert muss größer oder gleich 0 sein"},
        {"interval with comma", interval, "1,5", RangeCheck::Accepted, "1.500"},
        {"interval below", interval, "0.4", RangeCheck::Refused, "Wert muss größer oder gleich 0.50 sein"},
        {"interval without upper bound", interval, "86400", RangeCheck::Accepted, "86400.000"},
        {"interval beyond single precision", interval, "1e39", RangeCheck::Refused, "Keine gültige Zahl"},
        {"interval as kept in single precision", interval, "0.7", RangeCheck::Accepted, "0.700"},
    };
    // Bounds in errors are printed with two decimals for decimal rules (10.00, 0.50) and as whole
    // numbers otherwise (100, 9999). Accepted text is rewritten with the rule's printf-style
    // format: "7.26" with %3.1f gives "7.3", "10" gives "10.0", and " 5 " with %3d gives "  5".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Integer rules also read a 0x prefix, so ions accepts "0x100" and writes back 256.
        const RangeCheck check = CheckRange(c.rule, QString::fromUtf8(c.text));
        EXPECT_EQ(check.outcome, c.outcome);
        if (c.outcome == RangeCheck::Refused) {
            EXPECT_EQ(check.error, QString::fromUtf8(c.shown));
        } else {
            // Empty and Accepted both come without an error. An Empty outcome writes back the
            // empty text, as the first row expects.
            EXPECT_TRUE(check.error.isEmpty());
            EXPECT_EQ(check.text, QString::fromUtf8(c.shown));
        }
    }
    // the value is the one kept: a float's nearest value, not the typed decimal
    EXPECT_EQ(CheckRange(interval, QStringLiteral("0.7")).value, double(0.7f));
}

} // namespace
} // namespace kt350::test
