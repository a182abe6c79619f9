#pragma once

#include "core/InputRules.h"

#include <QString>

namespace kt350 {

// The poll interval the operator types into the live display, checked on Enter.
struct IntervalEntry {
    bool accepted = false;
    float seconds = 0;   // the new interval when accepted
    QString shownText;   // the interval as the entry shows it back ("1.000")
    QString error;       // the status-bar error when refused
};

constexpr double kMinimumInterval = 0.5; // seconds

// The rule of the entry: a decimal number of at least 0.5 s, shown with three decimals.
RangeRule IntervalRule();

// "," counts as the decimal point; anything that is not a finite number is refused as
// "Keine gültige Zahl", below 0.5 s with "Wert muss größer oder gleich 0.50 sein".
IntervalEntry CheckIntervalEntry(const QString &text);

// The interval as the entry shows it: three decimals with a point.
QString IntervalText(double seconds);

} // namespace kt350
