#pragma once

#include "core/Cp1252.h"

#include <QFile>
#include <QStringList>

namespace kt350::test {

// Lines of a text file the program wrote (code page 1252, CR LF); a missing file gives none.
inline QStringList ReadLines(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = FromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace kt350::test
