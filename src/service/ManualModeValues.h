#pragma once

#include "core/InputRules.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kt350 {

// The values of the manual mode window as the instrument takes and gives them: the analogue
// outputs in counts of the output converter (403.6 per volt), the offset converters of the
// pre-amplifiers in millivolts, the measuring ranges by their code (0 "40M" … 7 "1 k", 8
// automatic).

constexpr double kOutputCountsPerVolt = 403.6;
constexpr int kAutoRangeCode = 8;
constexpr int kFixedRangeCount = 8;

// Volts of an analogue output as the converter's counts, rounded to the nearest integer
// (halves to even).
int OutputCounts(double volts);
// A raw output value of a reply shown in volts ("%4.3f").
QString OutputVoltsText(int counts);
// Volts of an offset converter in millivolts, rounded to the nearest integer (halves to even).
int OffsetMillivolts(double volts);
// A raw offset value of a reply shown in volts ("%1.3f").
QString OffsetVoltsText(int millivolts);

// "SMA;nnnn;pppp": the negative output first, each with four digits.
QString OutputsTelegram(double negVolts, double posVolts);
// "SHV;polarity;relay off;relay on" (millivolts); polarity 1 positive, 0 negative.
QString OffsetsTelegram(int polarity, double relayOffVolts, double relayOnVolts);
// "SMR;polarity;code".
QString RangeTelegram(int polarity, int code);

// A field's text as a number with the decimal point; empty when it is none.
std::optional<double> FieldNumber(const QString &text);

// The items of the measuring-range spins ("text|code|thousands") in the program language,
// "Auto" first, then "1 k" down to "40M".
QStringList RangeSpinItems();
// The item of a range code in RangeSpinItems; -1 for a code outside 0…8.
int RangeItemIndex(int code);
// The display text of a range code ("1 k", …, "40M", "Auto"); empty outside 0…8.
QString RangeText(int code);

// The quick-value buttons: their tag names the output (20 and more: negative) and the volts.
struct QuickValue {
    bool negative = false;
    int volts = 0;
};
QuickValue QuickValueOfTag(int tag);

// The input rules of the fields: outputs 0…10.1 V, offsets 0…4.095 V, both written back
// "%5.3f"; the dwell time takes digits only.
FieldRule OutputFieldRule();
FieldRule OffsetFieldRule();
FieldRule DwellFieldRule();

} // namespace kt350
