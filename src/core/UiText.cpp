/*
 * Both overloads look the German key up with QCoreApplication::translate.
 */
#include "core/UiText.h"

#include <QCoreApplication>

namespace kt350 {

QString UiText(const char *german)
{
    return QCoreApplication::translate("kt350", german);
}

QString UiText(const char *german, const char *meaning)
{
    return QCoreApplication::translate("kt350", german, meaning);
}

} // namespace kt350
