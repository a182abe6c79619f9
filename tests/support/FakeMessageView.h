#pragma once

#include "link/SysMessageLog.h"

#include <vector>

namespace kt350::test {

// The message window as the log sees it: the lines it shows, and how often it was brought to
// the front.
struct FakeMessageView final : SysMessageView {
    std::vector<SysMessageLine> shown;
    bool visible = false;
    int broughtToFront = 0;
    void appendLine(const QString &line, TColor colour) override { shown.push_back({line, colour}); }
    void removeOldestLine() override { shown.erase(shown.begin()); }
    void clearLines() override { shown.clear(); }
    void scrollToBottom() override {}
    bool isShown() const override { return visible; }
    void bringToFront() override
    {
        visible = true;
        ++broughtToFront;
    }
};

} // namespace kt350::test
