/*
 * Decides whether an argument list asks for a window-less command, and turns that list into a
 * CliRequest. Both public functions walk the list with one index. IsProgramSwitch skips the
 * program's own switches, and for a bare -c it also skips the file name that follows. The first
 * remaining word must be one of the names in kCommands. After it come options and positional
 * words, and once the loop ends their count and presence are checked against the command.
 */
#include "cli/CliArguments.h"

#include "core/UiText.h"

#include <array>

namespace kt350 {

namespace {

struct CommandName {
    const char *name;
    CliRequest::Command command;
};

// FindCommand matches these names exactly and case-sensitively.
constexpr std::array<CommandName, 4> kCommands = {{
    {"status", CliRequest::Command::Status},
    {"files", CliRequest::Command::Files},
    {"download", CliRequest::Command::Download},
    {"decode-traffic", CliRequest::Command::DecodeTraffic},
}};

// The arguments the program itself takes: the settings file and the user's folders.
bool IsProgramSwitch(const QStringList &arguments, int &i)
{
    const QString &arg = arguments.at(i);
    if (arg == QLatin1String("--per-user"))
        return true;
    // Both -c and -C count, but any word starting with "--" does not, so a long option is never
    // taken for the settings switch.
    if (arg.startsWith(QLatin1String("-c"), Qt::CaseInsensitive) && !arg.startsWith(QLatin1String("--"))) {
        // Example: "-c" has size 2, so i moves onto the file name that follows; "-cX.INI" carries
        // the file itself. If a bare -c comes last, i passes the end and the caller's loop stops.
        if (arg.size() < 3)
            ++i; // the file follows
        return true;
    }
    return false;
}

const CommandName *FindCommand(const QString &word)
{
    for (const CommandName &c : kCommands)
        if (word == QLatin1String(c.name))
            return &c;
    return nullptr;
}

} // namespace

bool IsCliCommand(const QStringList &arguments)
{
    // Only the first word that is not a switch decides, so "status --bogus" still counts as a
    // command here.
    for (int i = 0; i < arguments.size(); ++i) {
        if (IsProgramSwitch(arguments, i))
            continue;
        return FindCommand(arguments.at(i)) != nullptr;
    }
    return false;
}

bool ParseCliArguments(const QStringList &arguments, CliRequest &request, QString &error)
{
    // Resets to the defaults: Status, two retries, and no port, out or target.
    request = CliRequest();
    bool haveCommand = false;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (IsProgramSwitch(arguments, i))
            continue;
        // An option given before the command word is reported as an unknown command.
        if (!haveCommand) {
            const CommandName *c = FindCommand(arg);
            if (!c) {
                error = UiText("Unbekannter Befehl: %1").arg(arg);
                return false;
            }
            request.command = c->command;
            haveCommand = true;
            continue;
        }
        // Takes the next argument as the option's value by advancing the loop index, so that value
        // is never read as an option or positional.
        const auto value = [&](QString &into) {
            if (i + 1 >= arguments.size()) {
                error = UiText("Zu %1 fehlt der Wert").arg(arg);
                return false;
            }
            into = arguments.at(++i);
            return true;
        };
        if (arg == QLatin1String("--port")) {
            if (!value(request.port))
                return false;
        } else if (arg == QLatin1String("--out")) {
            if (!value(request.out))
                return false;
        } else if (arg == QLatin1String("--retries")) {
            QString text;
            if (!value(text))
                return false;
            bool ok = false;
            request.retries = text.toInt(&ok);
            // Example: "--retries 5" gives 5, while "abc", "-1" or "101" are refused.
            if (!ok || request.retries < 0 || request.retries > 100) {
                error = UiText("--retries erwartet eine Zahl von 0 bis 100");
                return false;
            }
        } else if (arg == QLatin1String("--json")) {
            request.json = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = UiText("Unbekannte Option: %1").arg(arg);
            return false;
        } else {
            positional << arg;
        }
    }
    using C = CliRequest::Command;
    const bool wantsTarget = request.command == C::Download || request.command == C::DecodeTraffic;
    // Download and decode-traffic take one positional word, status and files none. Example:
    // "download 3 4" fails and names "4".
    if (positional.size() > (wantsTarget ? 1 : 0)) {
        error = UiText("Überzähliges Argument: %1").arg(positional.last());
        return false;
    }
    if (wantsTarget && positional.isEmpty()) {
        error = request.command == C::Download ? UiText("download: Nummer oder Name der Messwertdatei fehlt")
                                               : UiText("decode-traffic: Protokolldatei fehlt");
        return false;
    }
    if (wantsTarget)
        request.target = positional.first();
    // Only download requires --out; the other commands accept --port, --out and --retries without
    // using them here.
    if (request.command == C::Download && request.out.isEmpty()) {
        error = UiText("download: --out DATEI fehlt");
        return false;
    }
    // --json is refused for download and decode-traffic.
    if (request.json && request.command != C::Status && request.command != C::Files) {
        error = UiText("--json gibt es nur bei status und files");
        return false;
    }
    return true;
}

} // namespace kt350
