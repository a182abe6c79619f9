#pragma once

#include "cli/CliArguments.h"
#include "cli/CliOutput.h"

namespace kt350 {

class HeadlessSession;

// The commands, each over a session whose settings are loaded; they connect when they need
// the instrument. Each returns its exit code (CliExit).
int RunStatusCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output);
int RunFilesCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output);
int RunDownloadCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output);
int RunDecodeTrafficCommand(const CliRequest &request, const CliOutput &output);

} // namespace kt350
