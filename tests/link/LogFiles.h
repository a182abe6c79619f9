#pragma once

#include "support/TextFileLines.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace kt350::test {

// The lines of the (only) traffic log file in dir, decoded from code page 1252 at CR LF.
inline QStringList TrafficLogLines(const QString &dir)
{
    const QStringList files = QDir(dir).entryList({QStringLiteral("KT3_*.txt")}, QDir::Files);
    if (files.size() != 1)
        return {};
    return ReadLines(QDir(dir).filePath(files.first()));
}

// The entry lines (after the header of six lines) as source + TAB + data, time dropped.
inline QStringList TrafficEntries(const QString &dir)
{
    QStringList out;
    const QStringList lines = TrafficLogLines(dir);
    for (qsizetype i = 6; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(QLatin1Char('\t'));
        if (parts.size() == 3)
            out << parts.at(0) + QLatin1Char('\t') + parts.at(2);
    }
    return out;
}

} // namespace kt350::test
