#pragma once

#include "cli/CliArguments.h"
#include "cli/CommandLine.h"
#include "core/Clock.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace kt350::test {

// What a command of the command line gave: its exit code and what it wrote.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs a command in this process, over `port`, with KT350.INI of `folder` as its settings.
// `onErr` sees every text for standard error as it is written (progress among them when
// `terminal`). The language modules are looked for beside `programPath`.
inline CliRun RunCli(const QStringList &arguments, SerialPort &port, const Clock &clock, const QString &folder,
                     const std::function<void(const QString &)> &onErr = {}, bool terminal = false,
                     const QString &programPath = QString())
{
    CliRun run;
    CliOutput output;
    output.out = [&run](const QString &text) { run.out += text; };
    output.err = [&run, &onErr](const QString &text) {
        run.err += text;
        if (onErr)
            onErr(text);
    };
    output.errIsTerminal = terminal;
    run.code = RunCommandLine(arguments, port, clock, programPath, folder, output);
    return run;
}

// KT350.INI in `folder`: the settings the program is tried with (scripts/kt350-sim.ini) on
// `port`, every "key=value" of `changes` replacing that key's line.
inline bool WriteTestSettings(const QString &folder, const QString &port, const QStringList &changes = {})
{
    QFile source(QStringLiteral(KT350_SOURCE_DIR "/scripts/kt350-sim.ini"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromLatin1(source.readAll()).split(QLatin1Char('\n'));
    const QStringList all = QStringList{QStringLiteral("SerialPort=") + port} + changes;
    for (QString &line : lines)
        for (const QString &change : all)
            if (line.startsWith(change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=')))
                line = change;
    QFile target(folder + QStringLiteral("/KT350.INI"));
    return target.open(QIODevice::WriteOnly) && target.write(lines.join(QLatin1Char('\n')).toLatin1()) > 0;
}

} // namespace kt350::test
