#pragma once

#include <QString>

namespace kt350 {

// A text written in the source as UTF-8 (the German texts with umlauts, "°C", "cm³").
inline QString Utf8Text(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace kt350
