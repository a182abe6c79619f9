#pragma once

#include "core/Color.h"

#include <QString>

namespace kt350 {

// One item of a text spin: "display text | second field | third field", each part trimmed.
struct SpinItem {
    QString text;
    QString second;
    QString third;
};

SpinItem ParseSpinItem(const QString &item);

// The second field as integer (0 when it is not one).
int SpinItemInteger(const SpinItem &item);
// The second field as colour name (black when it is not one).
TColor SpinItemColor(const SpinItem &item);
// The third field as number, "." and "," both accepted (0 when it is not one).
double SpinItemFloat(const SpinItem &item);

} // namespace kt350
