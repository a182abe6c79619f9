#pragma once

#include <QString>

namespace kt350 {

// What a text written into a worksheet cell becomes: the record's date and time fields become
// date and time cells, numeric texts (with "." or "," as decimal separator) numbers, anything
// else stays text.
struct SheetCellValue {
    enum Kind { Empty, Text, Number, Date, Time };
    Kind kind = Empty;
    double number = 0; // Number; Date and Time as a day count since 30 Dec 1899 (the fraction is the time)
    QString text;      // Text
};

// "dd.mm.yyyy" → Date, "hh:mm:ss" → Time, "[+-]digits[.,digits]" → Number.
SheetCellValue ClassifyCellText(const QString &text);

} // namespace kt350
