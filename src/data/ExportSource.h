#pragma once

namespace kt350 {

// What an export window asks of the window whose read loop feeds it (the stored measurement
// files, id 4), found through the world's window set.
class ExportSource {
public:
    virtual ~ExportSource() = default;
    // The export window's "Abbrechen": the read stops after the next record.
    virtual void RequestAbort() = 0;
    // Whether the read loop still reads: what the export window holds is not yet complete.
    virtual bool ReadRunning() const = 0;
};

} // namespace kt350
