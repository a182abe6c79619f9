#pragma once

#include "service/ServiceCountersView.h"

#include <QString>

#include <span>

namespace kt350 {

// The fields of the service counters window as data. The logic walks these rows to read, check,
// send and fill; the window builds its labels and edits from them. Texts are keys of UiText.

// What a single counter's set button checks before it sends.
enum class CounterCheck {
    AtLeastSixCharacters, // sent as typed
    NotEmpty,             // sent as typed
    Integer,              // sent as the integer in decimal
    PositiveInteger,      // sent as the integer in decimal
};

// An identity number or counter with its own read command and set button.
struct CounterRow {
    Svc field;
    Svc button;
    const char *label;
    const char *readCommand; // "GHx"; the reply is "THx"
    const char *setCommand;  // "SHx"
    CounterCheck check;
    const char *invalidMessage;
    int maxLength;
};

// A field of the adjustment counters, in the order of the THA reply (field 2 on).
struct AdjustRow {
    Svc field;
    const char *label;
    // The message when "Zählerstände setzen" finds no integer; empty for the fields that are
    // sent only when all of them hold integers.
    const char *invalidMessage;
    bool secondGeneration; // exists only on KT350V2 and pre-amplifier tester
};

// A calibration value, one per polarity and measuring-range end.
struct CalibrationRow {
    Svc field;
    int polarity; // 0 negative, 1 positive ions
    int range;    // 0 low, 1 high end
    const char *invalidMessage;
};

// EEPROM or RAM: the controls of its group and the formats of its log lines.
struct MemoryRow {
    Svc address;
    Svc readValue;
    Svc writeValue;
    Svc readButton;
    Svc writeButton;
    const char *title;
    QChar letter; // GHx / SHx / THx
    const char *writeLogFormat;
    const char *readLogFormat;
};

std::span<const CounterRow> CounterRows();
std::span<const AdjustRow> AdjustRows();
std::span<const CalibrationRow> CalibrationRows();
std::span<const MemoryRow> MemoryRows();

// The reply command of a read command: "GHS" -> "THS".
QString ReplyCommandOf(const char *readCommand);

// The longest text of every edit of the counters page except the operating hours.
constexpr int kCounterFieldMaxLength = 9;

} // namespace kt350
