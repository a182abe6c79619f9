#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// The lines of a text: ended by CR LF, a lone CR or a lone LF (files written on any system). A
// text that ends with a line end gives an empty last line, as an empty text gives one empty line.
QStringList SplitTextLines(const QString &text);

} // namespace kt350
