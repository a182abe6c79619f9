#pragma once

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "data/GraphGeometry.h"
#include "data/LiveDisplaySamples.h"
#include "data/LiveDisplayView.h"
#include "world/ChildLogic.h"

#include <QString>

#include <functional>
#include <optional>

namespace kt350 {

// The live measured-value display (window id 5): polls GMV while the instrument measures,
// shows the newest figures, keeps the last 100 samples and lays out their graph, mirrors the
// main window's state panel and takes the poll interval from the operator.
class LiveDisplayLogic : public ChildLogic {
public:
    // `mainStatus` gives the main window's state panel; without it the row of the state table
    // in force, which is what that panel shows while the link is up.
    LiveDisplayLogic(ProgramWorld &world, LiveDisplayView &view, std::function<PanelLook()> mainStatus = {});

    // Lifecycle: the switch from Tag1, the interval, an empty graph, poll at once.
    void Shown() override;
    void Closing() override; // Tag1 from the switch
    void InitFormVC() override;

    void Tick() override;
    void HandleReply(int status, const QString &reply, int tag) override;

    // Operator actions.
    void InfoSwitchChanged(bool on); // on clears the graph; off only stops the polling
    void ClearGraph();               // "Graph leeren"
    // Enter in the interval entry; true when the value was taken (the key is swallowed).
    bool IntervalEntered(const QString &text);
    // The graph image now has W × H pixels (the canvas exists from the first call on).
    void GraphResized(int width, int height);

    // The status bar's one panel; its texts also go to the message log.
    StatusLineModel &statusLine() { return status_; }

    bool InfoOn() const { return infoOn_; }
    TDateTime NextPollTime() const { return nextPoll_; }
    const LiveDisplaySamples &Samples() const { return samples_; }
    const GraphMetrics &Metrics() const { return metrics_; }

    // The name proposed when the graph is saved: "Messwerte_<yyyymmdd_hhnnss>.png" of this
    // moment, in the measurement folder (PMPath; the working folder when it is empty).
    QString ProposedGraphFile() const;

    static QString StatisticsText(const QString &caption, const ChannelStatistics &s);

    // What a saved graph shows around the plot, as the window shows it: the series in their
    // curve colours, the unit, the moment of the newest sample and the statistics line.
    struct GraphLegend {
        QString negative;
        QString positive;
        TColor negativeColour = colors::Blue;
        TColor positiveColour = colors::Red;
        QString unit;
        QString newest; // empty without samples
        QString negativeStatistics;
        QString positiveStatistics;
    };
    GraphLegend SavedGraphLegend() const;

private:
    void redraw();
    void colourValueRows();
    void mirrorMainStatus();
    PanelLook mainStatus() const;

    ProgramState &state_;
    const Clock &clock_;
    LiveDisplayView &view_;
    std::function<PanelLook()> mainStatusSource_;
    LiveDisplaySamples samples_;
    GraphMetrics metrics_;
    bool canvas_ = false;
    bool infoOn_ = false;
    TDateTime nextPoll_ = 0;
    PanelLook panel_;
    std::optional<TColor> positiveColour_; // colour of the positive row as last set
    StatusLineModel status_;
};

} // namespace kt350
