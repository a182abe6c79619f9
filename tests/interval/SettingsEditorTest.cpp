// The operator's entries of the interval window as they reach the settings record.
#include "core/Para.h"
#include "interval/IntervalTimes.h"
#include "interval/RunSettingsEditor.h"
#include "IntervalWorld.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// Each row edits the start on a fresh record starting 10.09.2012 12:00 and stopping a day later.
// With a fixed duration the stop moves by the same amount, and the returned move matches the stop
// that was written. Without it, nothing is returned and the stop stays put.
TEST(RunSettingsEditor, DurationFixedMovesTheStop)
{
    struct Row {
        const char *name;
        bool fixed;
        std::function<std::optional<RunSettingsEditor::StopMove>(RunSettingsEditor &)> change;
        const char *startDate, *startTime, *stopDate, *stopTime;
    } rows[] = {
        {"start date one day later", true, [](RunSettingsEditor &e) { return e.StartDateChanged(EncodeDateTime(2012, 9, 11)); },
         "11.09.2012", "12:00:00", "12.09.2012", "12:00:00"},
        {"start date without fixed duration", false,
         [](RunSettingsEditor &e) { return e.StartDateChanged(EncodeDateTime(2012, 9, 11)); },
         "11.09.2012", "12:00:00", "11.09.2012", "12:00:00"},
        {"start time past the stop's midnight", true,
         [](RunSettingsEditor &e) { return e.StartTimeChanged(EncodeDateTime(1899, 12, 30, 13, 30)); },
         "10.09.2012", "13:30:00", "11.09.2012", "13:30:00"},
        {"Jetzt", true, [](RunSettingsEditor &e) { return e.StartNow(At(10, 15, 42, 600)); },
         "07.12.2026", "10:15:43", "08.12.2026", "10:15:43"},
        {"Jetzt without fixed duration", false, [](RunSettingsEditor &e) { return e.StartNow(At(10, 15, 42)); },
         "07.12.2026", "10:15:42", "11.09.2012", "12:00:00"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TPara p; // start 10.09.2012 12:00, stop 11.09.2012 12:00
        p.PiDurationFix = r.fixed;
        RunSettingsEditor editor(p);
        // Only the editor is called here, so every change seen on p below is made by the editor
        // itself.
        const auto moved = r.change(editor);
        EXPECT_EQ(p.PiStartDate, QString::fromLatin1(r.startDate));
        EXPECT_EQ(p.PiStartTime, QString::fromLatin1(r.startTime));
        EXPECT_EQ(p.PiStopDate, QString::fromLatin1(r.stopDate));
        EXPECT_EQ(p.PiStopTime, QString::fromLatin1(r.stopTime));
        // A move is reported exactly when the duration is fixed.
        EXPECT_EQ(moved.has_value(), r.fixed);
        if (moved) {
            EXPECT_EQ(RunDateText(moved->date), p.PiStopDate);
            EXPECT_EQ(RunTimeText(moved->time), p.PiStopTime);
        }
    }
    // a stop time that crosses midnight carries into the stop date
    TPara p;
    p.PiStopDate = QStringLiteral("10.09.2012");
    p.PiStopTime = QStringLiteral("23:00:00");
    RunSettingsEditor editor(p);
    // The start moves from 12:00 to 14:00, two hours later, so the 23:00 stop becomes 01:00 on the
    // next day.
    editor.StartTimeChanged(EncodeDateTime(1899, 12, 30, 14, 0));
    EXPECT_EQ(p.PiStopDate, QStringLiteral("11.09.2012"));
    EXPECT_EQ(p.PiStopTime, QStringLiteral("01:00:00"));
}

TEST(RunSettingsEditor, SecondsFields)
{
    const FieldRule rule = RunSettingsEditor::SecondsRule();
    // Digits, backspace and carriage return pass the key filter.
    for (QChar c : QStringLiteral("0123456789\b\r"))
        EXPECT_TRUE(FilterKey(rule.keys, c).accepted) << int(c.unicode());
    // Signs, decimal separators, letters and space are refused.
    for (QChar c : QStringLiteral("-+.,a x"))
        EXPECT_FALSE(FilterKey(rule.keys, c).accepted) << int(c.unicode());

    struct Row {
        const char *text;
        int value; // -1: refused
        const char *error;
    } rows[] = {
        {"180", 180, ""},
        {" 10", 10, ""},
        {"0", 0, ""},
        {"9999", 9999, ""},
        {"10000", -1, "Wert muss kleiner oder gleich 9999 sein"},
        {"-1", -1, "Wert muss größer oder gleich 0 sein"},
        {"", -1, "Keine gültige Zahl"},
        {"1a", -1, "Keine gültige Zahl"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        // The range check reports three things: accepted or refused, the value and the error text.
        const RangeCheck check = CheckRange(*rule.range, QString::fromLatin1(r.text));
        // Every refused outcome maps to -1, so one column covers both results; " 10" shows that a
        // leading space still reads as 10.
        EXPECT_EQ(check.outcome == RangeCheck::Accepted ? int(check.value) : -1, r.value);
        EXPECT_EQ(check.error, QString::fromUtf8(r.error));
    }
    // SecondsText pads to three characters, so 5 becomes "  5".
    EXPECT_EQ(RunSettingsEditor::SecondsText(5), QStringLiteral("  5"));
}

TEST(RunTimes, ParseAndShow)
{
    // A two-digit year reads the same as its four-digit form.
    EXPECT_EQ(ParseRunDate(QStringLiteral("07.12.26")), ParseRunDate(QStringLiteral("07.12.2026")));
    for (const char *bad : {"31.02.2026", "7.12", "07.12.202", "aa.bb.cccc", ""})
        EXPECT_FALSE(ParseRunDate(QString::fromLatin1(bad)).has_value()) << bad;
    // ParseRunTime returns a fraction of a day, so multiplying by 86400 gives seconds: 1 h 5 s is
    // 3605.
    EXPECT_NEAR(ParseRunTime(QStringLiteral("01:00:05")).value_or(-1) * 86400, 3605, 1e-6);
    for (const char *bad : {"24:00:00", "12:60:00", "12-00-00", "x"})
        EXPECT_FALSE(ParseRunTime(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(MomentText(At(10, 3, 10)), QStringLiteral("07.12.26 - 10:03:10"));
    // 599.9996 s rounds to 600 s, which shows as 00:10:00.
    EXPECT_EQ(SpanText(599.9996 * kSecond), QStringLiteral("00:10:00"));
    // A negative span is shown as zero.
    EXPECT_EQ(SpanText(-3 * kSecond), QStringLiteral("00:00:00"));
}

} // namespace
} // namespace kt350::test
