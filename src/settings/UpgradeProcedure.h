#pragma once

#include "core/Clock.h"
#include "core/DeviceType.h"
#include "core/UpgradeRun.h"

#include <QString>

namespace kt350 {

class BindingEngine;
class ChildLogic;
class ProgramWorld;
class SystemConfigView;

// The firmware file of a device type: "KT350.bin", "KT350V2.bin", "preamp.bin"; empty for a
// type not (yet) known.
QString FirmwareFileName(DeviceTypeId type);

// The lines of the step list ("Schritt"), 1-based.
enum UpgradeLine : int {
    LineFile = 1, LineServer = 2, LineEnable = 3, LineNetwork = 4, LineStart = 5, LineEnd = 6,
};

// The guided upgrade of the system configuration window: checks the firmware file, the
// program's TFTP server, the instrument's upgrade enable and its network reachability, starts
// the instrument's upgrade ("SMU;1") and waits up to 20 s for the transfer to finish.
class UpgradeProcedure {
public:
    static constexpr int kReplyWaitSeconds = 5;
    static constexpr int kTransferWaitSeconds = 20;
    static constexpr int kEchoTimeoutMs = 3000;

    UpgradeProcedure(ChildLogic &window, SystemConfigView &view, BindingEngine &engine);

    // "Start": begins when idle; a click during a run is ignored.
    void Start();
    bool Running() const { return run().state > 0; }
    // One step; the window's tick calls it while Running().
    void Step();
    void EndUpgrade(bool success);

private:
    UpgradeRun &run() const;
    void select(int line);
    void result(const QString &text);
    void error(const QString &text);
    void checkFile();
    void checkServer();
    void checkEnable();
    void checkNetwork();
    void networkAnswer(int code);
    void startTransfer();
    void waitForTransfer();

    ChildLogic &window_;
    ProgramWorld &world_;
    SystemConfigView &view_;
    BindingEngine &engine_;
    int line_ = 0;
};

} // namespace kt350
