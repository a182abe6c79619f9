#pragma once

#include "core/Color.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kt350 {

// One coloured line of a message list.
struct ColouredLine {
    QString text;
    TColor colour = 0;
};

// Writes coloured lines as a rich-text (RTF) document: a colour table with every colour used,
// text escaped for RTF ("\", "{", "}" and characters outside ASCII), one paragraph per line.
QByteArray WriteRtf(const std::vector<ColouredLine> &lines);

} // namespace kt350
