#pragma once

#include <QString>

namespace kt350 {

class Control;

// What showing a device value did to its control.
enum class ShowResult {
    Shown,     // converted and shown: mark as read
    Failed,    // not convertible: mark red
    Untouched, // the control has the focus and keeps what the user is typing (no marking)
    Unmarked,  // done without colour marking (calculation type 15, unknown types)
};

// Shows the telegram text `text` in `control` by calculation type (the device-to-control
// direction of the binding; colours are left to the caller).
ShowResult ShowDeviceValue(Control &control, int calcType, const QString &text);

// The control's value as telegram text by calculation type (the control-to-device direction).
// `known` is false for a calculation type that has no conversion.
QString DeviceText(const Control &control, int calcType, bool &known);

// A date and a time of day that go out together (the clock, the storage start) as one instant:
// the whole seconds of the time (never rounded up past the second shown) are added to the
// date's day, so a time of 24:00:00 or later carries into the next day. Gives "dd.mm.yyyy"
// and "hh:nn:ss".
void InstantTexts(const Control &date, const Control &time, QString &dateText, QString &timeText);

// A duration field: hours 0..9999, then minutes 0..59 where present and not empty.
bool IsValidDuration(const QString &text);

// Rounds to the nearest integer, halves to the even neighbour; false for a value outside
// the 32-bit range or not finite.
bool RoundHalfEven(double value, int &result);

} // namespace kt350
