#pragma once

namespace kt350 {

// State of a transfer of the memo's lines to the instrument.
struct TextConfigRun {
    bool TransferRunning = false;
    bool TransferAbort = false; // set by a failed reply or by "Abbrechen"
    bool LineReady = false;     // the previous line was answered
    int LineIndex = 0;          // next memo line to look at
    int LineCount = 0;          // memo lines when the transfer started (or the file was loaded)
    int SentLineIndex = -1;     // line whose order is outstanding; -1 before the first
};

} // namespace kt350
