#pragma once

namespace kt350 {

// The program for a command without a window (kt350 status, files, download, decode-traffic):
// no display is needed. Returns the exit code.
int RunHeadless(int argc, char **argv);

} // namespace kt350
