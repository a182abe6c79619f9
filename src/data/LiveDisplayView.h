#pragma once

#include "core/Color.h"
#include "data/GraphGeometry.h"

#include <QString>

namespace kt350 {

// Text and colours of a status panel.
struct PanelLook {
    QString text;
    TColor background = colors::BtnFace;
    TColor font = colors::Black;
};

// What the live display's logic needs of its window. The window implements it over its
// controls; tests implement it with plain members.
class LiveDisplayView {
public:
    virtual ~LiveDisplayView() = default;
    // caption and control texts (again after a change of language)
    virtual void loadTexts() = 0;
    // panStatus, mirrored from the main window
    virtual void setStatusPanel(const PanelLook &look) = 0;
    // font colour of the positive row (caption, figure, unit) and of the negative row
    virtual void setValueColours(TColor positive, TColor negative) = 0;
    virtual void setNegativeText(const QString &text) = 0;
    virtual void setPositiveText(const QString &text) = 0;
    // the status bar's one panel; error texts red on white
    virtual void setStatusText(const QString &text, bool error) = 0;
    virtual void setIntervalText(const QString &text) = 0;
    virtual void setInfoSwitch(bool on) = 0;
    virtual void drawGraph(const GraphScene &scene) = 0;
    // minimum, mean and maximum of each channel, shown small under the graph
    virtual void setStatistics(const QString &negative, const QString &positive) = 0;
    // measures texts in the graph font of the given size
    virtual const GraphTextMeasure &graphTextMeasure(int fontSize) = 0;
};

} // namespace kt350
