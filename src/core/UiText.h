#pragma once

#include <QString>

namespace kt350 {

// A text the operator sees, in the program language in use. The German text is the key: it is
// what the program shows when no language module is loaded, and it is looked up in the loaded
// module (context "kt350").
QString UiText(const char *german);
// The same for a German text that stands for different things: `meaning` tells them apart.
QString UiText(const char *german, const char *meaning);

// Marks a German text in a table for the translation source without translating it; the code
// that shows the table row passes the text through UiText.
constexpr const char *UiTextKey(const char *german)
{
    return german;
}

} // namespace kt350
