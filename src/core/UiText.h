#pragma once

#include <QString>

namespace kt350 {

// A text the operator sees, in the program language in use. The German text is the key: it is
// what the program shows when no language module is loaded, and it is looked up in the loaded
// module (context "kt350").
QString UiText(const char *german);

} // namespace kt350
