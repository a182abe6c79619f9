#pragma once

#include "link/Fields.h"

#include <QString>

#include <optional>

namespace kt350 {

// One decoded measured-value reply (TMV). The live display, the interval run and the manual
// mode read the same fields; each takes what it needs. Fields count from 1 with the command
// itself as field 1; a field that is missing or not an integer is empty in its optional.
struct MeasuredValueReply {
    bool isTmv = false;                 // the text begins with "TMV"
    ReplyFields fields;                 // raw fields, field 1 = "TMV"
    std::optional<int> negIons;         // field 3, ions/cm³
    std::optional<int> negRange;        // field 4, row of the range table
    std::optional<int> posIons;         // field 6
    std::optional<int> posRange;        // field 7
    QString negText;                    // field 3 with its leading zeros blanked (empty when not an integer)
    QString posText;                    // field 6 likewise

    // Raw field n (1-based); empty when the reply has no such field.
    QString field(int n) const { return fields.text(n); }
    // Field n as an integer; empty when missing or not an integer.
    std::optional<int> intField(int n) const { return fields.integer(n); }
};

// Decodes a reply text as the dispatcher hands it over (without checksum and line end).
MeasuredValueReply DecodeMeasuredValueReply(const QString &reply);

// Replaces each "0" before the first digit 1–9 by a blank; other characters neither stop the walk
// nor change, and the last character is never blanked ("00000000" gives seven blanks and "0").
QString BlankLeadingZeros(const QString &digits);

// The request that every window sends for the current measured values.
inline QString MeasuredValueRequest() { return QStringLiteral("GMV"); }

} // namespace kt350
