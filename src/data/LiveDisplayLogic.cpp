/*
 * Runs the live display. Tick mirrors the main window's state panel and, while the switch is on
 * and the instrument measures, queues a measured-value request every PRefMeas seconds. HandleReply
 * shows the figures, appends a sample and redraws. redraw always refreshes the statistics line but
 * draws the graph only once GraphResized has given it a canvas. The switch and the interval live
 * in the shared program state: Shown reads them and Closing writes the switch back.
 */
#include "data/LiveDisplayLogic.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/StatusTables.h"
#include "core/WindowIds.h"
#include "data/LiveDisplayInterval.h"
#include "data/MeasuredValueReply.h"
#include "world/ProgramWorld.h"

#include <QDir>

#include <cmath>

namespace kt350 {

namespace {

constexpr TColor kPositiveColour = colors::Red;
constexpr TColor kNegativeColour = colors::Navy;
constexpr TColor kIdleColour = colors::Gray;

} // namespace

// The status line writes through view_, which is declared before status_ and so is built first;
// its texts also go to the message log writer.
LiveDisplayLogic::LiveDisplayLogic(ProgramWorld &world, LiveDisplayView &view, std::function<PanelLook()> mainStatus)
    : ChildLogic(world, WinLiveDisplay)
    , state_(world.state)
    , clock_(world.clock)
    , view_(view)
    , mainStatusSource_(std::move(mainStatus))
    , status_([this](const QString &text, bool error) { view_.setStatusText(text, error); }, messageLogWriter())
{
}

PanelLook LiveDisplayLogic::mainStatus() const
{
    // An injected source wins; otherwise the state table row at StateIndex is used, and an
    // out-of-range index gives an empty look.
    if (mainStatusSource_)
        return mainStatusSource_();
    const int row = state_.StateIndex;
    if (row < 0 || row >= static_cast<int>(state_.StateTable.size()))
        return {};
    const TStatus &s = state_.StateTable[static_cast<size_t>(row)];
    return {s.text, s.bcol, s.fcol};
}

void LiveDisplayLogic::Shown()
{
    // 1 on, 0 off; a fresh settings file holds the width-derived default (300), taken as on
    infoOn_ = state_.ProgPara.Client[WinLiveDisplay].Tag1 != 0;
    view_.setInfoSwitch(infoOn_);
    InitFormVC();
    view_.setIntervalText(IntervalText(state_.ProgPara.PRefMeas));
    // Resetting the remembered colour makes the next Tick repaint the value rows, and nextPoll_ 0
    // lets the first Tick poll at once.
    samples_.Clear();
    positiveColour_.reset();
    nextPoll_ = 0;
    redraw();
}

void LiveDisplayLogic::Closing()
{
    state_.ProgPara.Client[WinLiveDisplay].Tag1 = infoOn_ ? 1 : 0;
}

void LiveDisplayLogic::InitFormVC()
{
    view_.loadTexts();
    // the main window has taken the new language first: its state text is shown at once here too
    if (state_.DeviceOnline)
        mirrorMainStatus();
}

void LiveDisplayLogic::mirrorMainStatus()
{
    const PanelLook main = mainStatus();
    // Only a change of text re-sends the panel, so the view is not updated on every tick.
    if (main.text != panel_.text) {
        panel_ = main;
        view_.setStatusPanel(panel_);
    }
}

void LiveDisplayLogic::Tick()
{
    if (state_.DeviceOnline) {
        mirrorMainStatus();
        // The next poll counts from now, so a late tick pushes later polls back rather than
        // catching up. PRefMeas 1.5 puts the next poll 1.5 seconds after this one.
        if (infoOn_ && clock_.now() >= nextPoll_ && state_.StateIndex == StateMeasuring) {
            AddOrder(MeasuredValueRequest(), 0);
            nextPoll_ = clock_.now() + static_cast<double>(state_.ProgPara.PRefMeas) * kSecond;
        }
    } else if (!panel_.text.isEmpty() || panel_.background != colors::BtnFace) {
        panel_ = PanelLook{QString(), colors::BtnFace, panel_.font};
        view_.setStatusPanel(panel_);
    }
    colourValueRows();
}

void LiveDisplayLogic::colourValueRows()
{
    const bool measuring = state_.StateIndex == StateMeasuring;
    const TColor positive = measuring ? kPositiveColour : kIdleColour;
    // The optional starts empty, so the first call always sets the colours; after that only a
    // switch into or out of measuring repaints.
    if (positiveColour_ == positive)
        return;
    positiveColour_ = positive;
    view_.setValueColours(positive, measuring ? kNegativeColour : kIdleColour);
}

void LiveDisplayLogic::HandleReply(int status, const QString &reply, int /*tag*/)
{
    if (!reply.startsWith(QLatin1String("TMV")) || status != OrderDone)
        return;
    const MeasuredValueReply r = DecodeMeasuredValueReply(reply);
    // Each figure is updated only when the reply carried it. A sample is added only when
    // SampleFromReply yields one, and it is stamped with the local clock.
    if (r.negIons)
        view_.setNegativeText(r.negText);
    if (r.posIons)
        view_.setPositiveText(r.posText);
    if (std::optional<TMesswert> sample = SampleFromReply(r)) {
        sample->dtTime = clock_.now();
        samples_.Append(*sample);
        redraw();
    }
}

void LiveDisplayLogic::InfoSwitchChanged(bool on)
{
    infoOn_ = on;
    // Turning on clears the graph and sets nextPoll_ to now, so polling starts at the next tick;
    // turning off keeps the graph.
    if (on)
        ClearGraph();
}

void LiveDisplayLogic::ClearGraph()
{
    samples_.Clear();
    nextPoll_ = clock_.now();
    redraw();
}

bool LiveDisplayLogic::IntervalEntered(const QString &text)
{
    const IntervalEntry entry = CheckIntervalEntry(text);
    if (!entry.accepted) {
        status_.Show(entry.error, true);
        return false;
    }
    // Example: "0,75" becomes 0.75 and is shown back as "0.750".
    state_.ProgPara.PRefMeas = entry.seconds;
    view_.setIntervalText(entry.shownText);
    // Only an error is cleared; any other message stays.
    if (status_.isError())
        status_.Clear(); // the refusal of an earlier entry no longer holds
    // The time labels are computed with the current interval, so samples taken at the old spacing
    // would be labelled wrongly.
    ClearGraph();
    return true;
}

void LiveDisplayLogic::GraphResized(int width, int height)
{
    // The measure must use the font size GraphMetricsFor will pick for this height, because the
    // margins come from text sizes; the height is clamped to 1 just as it is there.
    const GraphTextMeasure &measure = view_.graphTextMeasure(GraphFontSize(std::max(1, height)));
    metrics_ = GraphMetricsFor(width, height, measure);
    canvas_ = true;
    redraw();
}

void LiveDisplayLogic::redraw()
{
    const std::vector<TMesswert> &samples = samples_.samples();
    view_.setStatistics(StatisticsText(UiText("Negativ"), NegativeStatistics(samples)),
                        StatisticsText(UiText("Positiv"), PositiveStatistics(samples)));
    if (!canvas_)
        return;
    const GraphTextMeasure &measure = view_.graphTextMeasure(metrics_.fontSize);
    view_.drawGraph(BuildGraphScene(metrics_, samples, state_.RangeTable, state_.ProgPara.PRefMeas, measure));
}

QString LiveDisplayLogic::StatisticsText(const QString &caption, const ChannelStatistics &s)
{
    if (!s.valid)
        return QString();
    // The mean is rounded half away from zero, so 12.5 shows as 13.
    return Format(UiText("%s  Min %d  Mittel %d  Max %d"),
                  {caption, qint64(s.minimum), qint64(std::llround(s.mean)), qint64(s.maximum)});
}


LiveDisplayLogic::GraphLegend LiveDisplayLogic::SavedGraphLegend() const
{
    const std::vector<TMesswert> &samples = samples_.samples();
    GraphLegend legend;
    legend.negative = UiText("Negativ");
    legend.positive = UiText("Positiv");
    legend.negativeColour = kNegativeCurveColour;
    legend.positiveColour = kPositiveCurveColour;
    legend.unit = UiText("Ionen/cm³");
    // Without samples the newest-sample text stays empty.
    if (!samples.empty())
        legend.newest = UiText("Letzter Messwert: ") + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), samples.back().dtTime);
    legend.negativeStatistics = StatisticsText(legend.negative, NegativeStatistics(samples));
    legend.positiveStatistics = StatisticsText(legend.positive, PositiveStatistics(samples));
    return legend;
}

QString LiveDisplayLogic::ProposedGraphFile() const
{
    // A blank folder falls back to "." (the working folder). The quoted underscore in the time
    // pattern keeps a literal "_" between date and time.
    QString dir = state_.ProgPara.PMPath.trimmed();
    if (dir.isEmpty())
        dir = QStringLiteral(".");
    return QDir(dir).filePath(
        QStringLiteral("Messwerte_%1.png").arg(FormatDateTime(QStringLiteral("yyyymmdd\"_\"hhnnss"), clock_.now())));
}

} // namespace kt350
