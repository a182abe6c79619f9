/*
 * Edits the run settings texts in para_ and writes every picker change back in the text form that
 * ReadRunPlan parses. Changes to the start go through moveStart. With PiDurationFix set, it also
 * moves the stop so the run keeps its length, and it returns the new stop so the window can show
 * it. The seconds fields are checked key by key and then by range.
 */
#include "interval/RunSettingsEditor.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/Para.h"
#include "interval/IntervalTimes.h"

#include <cmath>

namespace kt350 {

namespace {

// Data, and any value outside the enum, falls through to PiDataInterval. The reference lets
// SpanChanged write into the field.
QString &SpanField(TPara &p, RunSettingsEditor::Span which)
{
    switch (which) {
    case RunSettingsEditor::Span::Measure:
        return p.PiMeasureInterval;
    case RunSettingsEditor::Span::StandBy:
        return p.PiStandByInterval;
    case RunSettingsEditor::Span::Data:
        break;
    }
    return p.PiDataInterval;
}

// Splits a moment, rounded to whole seconds, into day and time of day.
RunSettingsEditor::StopMove Split(TDateTime moment)
{
    // Rounding before the split carries across midnight: day 5 plus 86399.6 s rounds to day 6 at
    // 00:00:00.
    const double seconds = std::round(moment * 86400.0);
    const double day = std::floor(seconds / 86400.0);
    return {day, (seconds - day * 86400.0) * kSecond};
}

} // namespace

std::optional<TDateTime> RunSettingsEditor::StartDate() const { return ParseRunDate(para_.PiStartDate); }
std::optional<TDateTime> RunSettingsEditor::StartTime() const { return ParseRunTime(para_.PiStartTime); }
std::optional<TDateTime> RunSettingsEditor::StopDate() const { return ParseRunDate(para_.PiStopDate); }
std::optional<TDateTime> RunSettingsEditor::StopTime() const { return ParseRunTime(para_.PiStopTime); }

std::optional<TDateTime> RunSettingsEditor::SpanValue(Span which) const
{
    return ParseRunTime(SpanField(para_, which));
}

std::optional<RunSettingsEditor::StopMove> RunSettingsEditor::moveStart(TDateTime newStart)
{
    // The old texts are read before the start is overwritten, because they give the run's length.
    const auto startDate = StartDate(), startTime = StartTime(), stopDate = StopDate(), stopTime = StopTime();
    const StopMove start = Split(newStart);
    para_.PiStartDate = RunDateText(start.date);
    para_.PiStartTime = RunTimeText(start.time);
    // The start is always written. The stop moves only with PiDurationFix set and all four old
    // texts valid.
    if (!para_.PiDurationFix || !startDate || !startTime || !stopDate || !stopTime)
        return std::nullopt;
    // The old stop minus the old start is the length. A 2-hour run moved one day later keeps its 2
    // hours.
    const StopMove stop = Split(newStart + (*stopDate + *stopTime) - (*startDate + *startTime));
    para_.PiStopDate = RunDateText(stop.date);
    para_.PiStopTime = RunTimeText(stop.time);
    return stop;
}

std::optional<RunSettingsEditor::StopMove> RunSettingsEditor::StartDateChanged(TDateTime date)
{
    // Takes only the day from the picker and keeps the current start time, or 0 when that time is
    // invalid.
    return moveStart(std::floor(date) + StartTime().value_or(0));
}

std::optional<RunSettingsEditor::StopMove> RunSettingsEditor::StartTimeChanged(TDateTime time)
{
    const auto date = StartDate();
    // Takes only the time of day from the picker. An invalid start date counts as 0.
    return moveStart(date.value_or(0) + (time - std::floor(time)));
}

std::optional<RunSettingsEditor::StopMove> RunSettingsEditor::StartNow(TDateTime now)
{
    return moveStart(now);
}

void RunSettingsEditor::StopDateChanged(TDateTime date)
{
    // Only the day is kept, and the next two setters keep only the time of day.
    para_.PiStopDate = RunDateText(std::floor(date));
}

void RunSettingsEditor::StopTimeChanged(TDateTime time)
{
    para_.PiStopTime = RunTimeText(time - std::floor(time));
}

void RunSettingsEditor::SpanChanged(Span which, TDateTime span)
{
    SpanField(para_, which) = RunTimeText(span - std::floor(span));
}

bool RunSettingsEditor::AcceptsSecondsKey(QChar key)
{
    // Digits, backspace and Enter are the only keys let through.
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('\b') ||
           key == QLatin1Char('\r');
}

RunSettingsEditor::SecondsCheck RunSettingsEditor::CheckSeconds(const QString &text)
{
    int value = 0;
    // The checks run in order: a number first, then the minimum, then the maximum.
    if (!TryStrToInt(text, value))
        return {std::nullopt, UiText("Keine gültige Zahl")};
    if (value < kSecondsMin)
        return {std::nullopt, Format(UiText("Wert muss größer oder gleich %d sein"), {qint64(kSecondsMin)})};
    if (value > kSecondsMax)
        return {std::nullopt, Format(UiText("Wert muss kleiner oder gleich %d sein"), {qint64(kSecondsMax)})};
    return {value, {}};
}

QString RunSettingsEditor::SecondsText(int value)
{
    return Format(QStringLiteral("%3d"), {qint64(value)});
}

} // namespace kt350
