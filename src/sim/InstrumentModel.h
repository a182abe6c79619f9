#pragma once

#include "core/Clock.h"
#include "sim/ErrorMemory.h"
#include "sim/Identity.h"
#include "sim/LiveValues.h"
#include "sim/OperatingState.h"
#include "sim/ServiceState.h"
#include "sim/SettingsStore.h"
#include "sim/SimOptions.h"
#include "sim/SimText.h"
#include "sim/StoredFiles.h"
#include "sim/Upgrade.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace kt350::sim {

// The simulated instrument itself: a pure function of its state, the received line and
// the time. No I/O, no timers, no wall clock; the caller hands in `now` and sends what comes
// back. Replies are complete telegrams (checksum and CR LF included).
class InstrumentModel {
public:
    using Lines = std::vector<QByteArray>;

    InstrumentModel(const SimOptions &options, TDateTime start);

    // One received line (CR/LF may be present or not). Lines that are not a valid
    // telegram (wrong checksum, too short, a reply) are ignored as the instrument does.
    Lines handleLine(const QByteArray &line, TDateTime now);
    // Spontaneous output due by `now`: device text messages and state announcements.
    Lines tick(TDateTime now);

    // A device text message sent at the next tick ("TIM;" + text).
    void postTextMessage(const QString &text);

    // The firmware fetch the instrument started, taken once by the I/O adapter.
    std::optional<UpgradeRequest> takeUpgradeRequest();
    // The outcome of the fetch: the new image, or a failure text.
    void finishUpgrade(bool ok, const QByteArray &image, const QString &failure, TDateTime now);

    const Identity &identity() const { return identity_; }
    int stateWord(TDateTime now);
    int faultWord(TDateTime now) const;
    bool recording() const { return files_.recording(); }
    TDateTime deviceClock(TDateTime now) const { return now + clockOffset_; }
    const StoredFiles &files() const { return files_; }
    const SettingsStore &settings() const { return settings_; }
    const ErrorMemory &errorMemory() const { return errors_; }

    // One row of the command table (the vocabulary beyond the settings rows).
    using Handler = QString (InstrumentModel::*)(const Request &);
    struct Command {
        const char *name;
        Handler handler;
        unsigned devices;
    };

private:
    static std::span<const Command> commands();
    QString dispatch(const Request &request);
    void advanceState(TDateTime now);
    void advance(TDateTime now);
    void setRecording(bool on, TDateTime now);
    qint64 operatingSeconds(TDateTime now) const;
    int batteryRaw(TDateTime now) const;
    int batteryPercent(TDateTime now) const;
    Climate climateNow(TDateTime now) const;
    bool hasBarometer() const { return HasBarometer(options_.kind); }
    bool fahrenheit() const;
    DeriveContext deriveContext(TDateTime now) const;

    // Identity and state (ModelStatus.cpp).
    QString onGID(const Request &r);
    QString onGIS(const Request &r);
    QString onGMH(const Request &r);
    QString onSAM(const Request &r);
    QString onSAR(const Request &r);
    QString onGSD(const Request &r);
    QString onSSD(const Request &r);
    QString onGMV(const Request &r);
    QString onMacGet(const Request &r);
    QString onMacSet(const Request &r);
    // Stored files and error memory (ModelFiles.cpp).
    QString onGDF(const Request &r);
    QString onGDR(const Request &r);
    QString onSDU(const Request &r);
    QString onSDA(const Request &r);
    QString onGIN(const Request &r);
    QString onGIE(const Request &r);
    QString onOYB(const Request &r);
    QString onSMU(const Request &r);
    // Service and manual mode (ModelService.cpp).
    QString onCounter(const Request &r);
    QString onAdjustCounters(const Request &r);
    QString onCalibration(const Request &r);
    QString onMemory(const Request &r);
    QString onOffsets(const Request &r);
    QString onOutputs(const Request &r);
    QString onRange(const Request &r);
    QString onFan(const Request &r);
    QString onShutter(const Request &r);

    SimOptions options_;
    Identity identity_;
    OperatingState opState_;
    LiveValues live_;
    SettingsStore settings_;
    StoredFiles files_;
    ErrorMemory errors_;
    ServiceState service_;
    QString mac_;

    TDateTime start_;
    TDateTime clockOffset_ = 0;
    qint64 operatingBase_ = 0; // operating seconds at start_
    TDateTime lastAdvance_;
    TDateTime autoStopAt_ = 0; // end of a recording started by the schedule
    bool upgradeRunning_ = false;
    std::optional<UpgradeRequest> upgradeRequest_;
    QStringList pendingBodies_; // spontaneous telegrams
    QStringList pendingTexts_;  // spontaneous device text messages
};

} // namespace kt350::sim
