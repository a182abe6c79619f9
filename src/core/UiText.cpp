#include "core/UiText.h"

#include <QCoreApplication>

namespace kt350 {

QString UiText(const char *german)
{
    return QCoreApplication::translate("kt350", german);
}

} // namespace kt350
