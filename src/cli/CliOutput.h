#pragma once

#include <QString>

#include <functional>

namespace kt350 {

// Where a command writes: its results to standard output, messages and progress to standard
// error. The program writes to the process's streams, tests collect the texts.
struct CliOutput {
    std::function<void(const QString &text)> out;
    std::function<void(const QString &text)> err;
    // Standard error is a terminal: progress is shown there.
    bool errIsTerminal = false;

    void line(const QString &text) const { out(text + QLatin1Char('\n')); }
    // A message for people, named as coming from the program.
    void message(const QString &text) const { err(QStringLiteral("kt350: ") + text + QLatin1Char('\n')); }
};

} // namespace kt350
