#pragma once

#include <QString>

namespace kt350 {

// A failure that repeats on every retry (a port that cannot be opened, a log folder that
// cannot be written) is reported once; it is reported again only after it went away
// (Clear, at the next success) or when a different failure takes its place.
class RepeatedFailure {
public:
    // True when `failure` is to be reported now.
    bool ShouldReport(const QString &failure)
    {
        if (active_ && failure == last_)
            return false;
        active_ = true;
        last_ = failure;
        return true;
    }
    void Clear()
    {
        active_ = false;
        last_.clear();
    }
    bool Active() const { return active_; }

private:
    bool active_ = false;
    QString last_;
};

} // namespace kt350
