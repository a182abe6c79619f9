/*
 * Test doubles for the live display. FixedPitchMeasure makes text sizes computable by hand, so
 * tests can work out label positions. FakeLiveDisplayView keeps whatever the logic hands to the
 * window in public members that tests read back.
 */
#pragma once

#include "data/LiveDisplayView.h"

#include <optional>
#include <vector>

namespace kt350::test {

// Fixed-pitch text: 6 pixels per character, 10 pixels high (font size ignored).
class FixedPitchMeasure final : public GraphTextMeasure {
public:
    // For example, "1k" is 12 pixels wide and "200" is 18.
    int textWidth(const QString &text) const override { return 6 * static_cast<int>(text.size()); }
    int textHeight(const QString &) const override { return 10; }
};

// The live display's window as plain members; counts the colour changes.
class FakeLiveDisplayView final : public LiveDisplayView {
public:
    void loadTexts() override {}
    void setStatusPanel(const PanelLook &look) override { panel = look; }
    void setValueColours(TColor positive, TColor negative) override
    {
        positiveColour = positive;
        negativeColour = negative;
        // Counted on every call, so a test can tell whether the colours are set on every tick or
        // only when they change.
        ++colourChanges;
    }
    void setNegativeText(const QString &text) override { negativeText = text; }
    void setPositiveText(const QString &text) override { positiveText = text; }
    void setStatusText(const QString &text, bool error) override
    {
        statusText = text;
        statusError = error;
    }
    void setIntervalText(const QString &text) override { intervalText = text; }
    void setInfoSwitch(bool on) override { infoSwitch = on; }
    void drawGraph(const GraphScene &s) override
    {
        scene = s;
        ++draws;
    }
    void setStatistics(const QString &negative, const QString &positive) override
    {
        negativeStatistics = negative;
        positiveStatistics = positive;
    }
    const GraphTextMeasure &graphTextMeasure(int) override { return measure; }

    FixedPitchMeasure measure;
    PanelLook panel;
    // Empty until the logic sets a colour for the first time.
    std::optional<TColor> positiveColour;
    std::optional<TColor> negativeColour;
    int colourChanges = 0;
    // These start values are not figures any reply produces, so a test can see whether a text was
    // ever written.
    QString negativeText = QStringLiteral("old-");
    QString positiveText = QStringLiteral("old+");
    QString statusText;
    bool statusError = false;
    QString intervalText;
    bool infoSwitch = false;
    std::optional<GraphScene> scene;
    int draws = 0;
    QString negativeStatistics;
    QString positiveStatistics;
};

} // namespace kt350::test
