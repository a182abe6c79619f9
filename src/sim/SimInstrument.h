#pragma once

#include "sim/FaultInjector.h"
#include "sim/InstrumentModel.h"
#include "sim/OutputPacer.h"
#include "sim/SimOptions.h"

#include <QByteArray>

namespace kt350::sim {

// The instrument as seen from its serial connector: assembles received bytes into lines
// (CR or LF ends a line, control characters are dropped), lets the model answer, passes
// the answers through the fault switches and releases them when they are due. Still
// free of I/O: the port adapters feed it bytes and time and send what it releases.
class SimInstrument {
public:
    SimInstrument(const SimOptions &options, TDateTime start);

    void receive(const QByteArray &bytes, TDateTime now);
    // Spontaneous output and the periodic device text message of the fault switches.
    void tick(TDateTime now);
    QByteArray takeOutput(TDateTime now);
    std::optional<TDateTime> nextOutputTime() const { return pacer_.nextDue(); }
    void clearOutput() { pacer_.clear(); }
    // Stops or resumes every answer (the cable pulled or plugged in again).
    void setSilent(bool on) { faults_.setSilent(on); }

    InstrumentModel &model() { return model_; }
    const SimOptions &options() const { return options_; }

    static constexpr int kMaxLine = 255;

private:
    void send(const InstrumentModel::Lines &lines, TDateTime now);

    SimOptions options_;
    InstrumentModel model_;
    FaultInjector faults_;
    OutputPacer pacer_;
    QByteArray partial_;
    TDateTime nextMessage_ = 0;
    int messageCount_ = 0;
};

} // namespace kt350::sim
