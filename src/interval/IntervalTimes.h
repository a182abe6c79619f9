#pragma once

#include "core/Clock.h"

#include <QString>

#include <optional>

namespace kt350 {

// Texts of the interval run's dates, times and time spans. The settings file keeps the
// planned start and stop as "dd.mm.yyyy" and "hh:nn:ss", the phase lengths as "hh:nn:ss";
// the window shows moments as "dd.mm.yy - hh:nn:ss" (24 hours, independent of the locale).

// "dd.mm.yyyy" or "dd.mm.yy" (years 00..99 are 2000..2099) as a day count; empty when invalid.
std::optional<TDateTime> ParseRunDate(const QString &text);
// "hh:nn:ss" or "hh:nn" as a fraction of a day (0 <= t < 1); empty when invalid.
std::optional<TDateTime> ParseRunTime(const QString &text);

QString RunDateText(TDateTime date); // "dd.mm.yyyy" of the day
QString RunTimeText(TDateTime time); // "hh:nn:ss" of the time of day

// A moment as the window shows it: "dd.mm.yy - hh:nn:ss".
QString MomentText(TDateTime t);
// A time span as "hh:nn:ss"; negative spans show as "00:00:00".
QString SpanText(TDateTime span);
// The date part of a moment as the data file writes it: "dd.mm.yy"; the time part: "hh:nn:ss".
QString FileDateText(TDateTime t);
QString FileTimeText(TDateTime t);

} // namespace kt350
