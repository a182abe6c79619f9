/*
 * Runs the firmware upgrade as a state machine kept in the world's shared UpgradeRun: Start moves
 * it from idle (0) to 10, and each Step call runs the check of the current state, which moves on
 * by tens through the file check, TFTP server, upgrade enable, network echo, starting the transfer
 * and waiting for it. Every check selects its line in the view's step list and writes its result
 * there. Waiting steps return without changing state and are looked at again on the next call,
 * bounded by deadlines in UpgradeRun. Any failure ends in EndUpgrade(false), which resets the
 * state to 0 and releases the Start button.
 */
#include "settings/UpgradeProcedure.h"

#include "core/Control.h"
#include "core/UiText.h"
#include "link/NetworkProbe.h"
#include "settings/BindingEngine.h"
#include "settings/SystemConfigTables.h"
#include "settings/SystemConfigView.h"
#include "world/ChildLogic.h"
#include "world/ProgramWorld.h"

#include <QDir>
#include <QFileInfo>

namespace kt350 {

// DeviceUnknown yields an empty name, which checkFile treats like a missing file.
QString FirmwareFileName(DeviceTypeId type)
{
    switch (type) {
    case DeviceKT350:
        return QStringLiteral("KT350.bin");
    case DeviceKT350V2:
        return QStringLiteral("KT350V2.bin");
    case DevicePreampTester:
        return QStringLiteral("preamp.bin");
    case DeviceUnknown:
        break;
    }
    return {};
}

UpgradeProcedure::UpgradeProcedure(ChildLogic &window, SystemConfigView &view, BindingEngine &engine)
    : window_(window)
    , world_(window.world())
    , view_(view)
    , engine_(engine)
{
}

// The run's state lives in the world, not in this object, so every procedure built over the same
// world sees the same run.
UpgradeRun &UpgradeProcedure::run() const { return world_.upgrade; }

void UpgradeProcedure::Start()
{
    // Only an idle run is armed; pressing Start while a run is going changes nothing.
    if (run().state == 0)
        run().state = 10;
}

void UpgradeProcedure::Step()
{
    // State 0 and any value not listed do nothing, so calling Step while idle is harmless.
    switch (run().state) {
    case 10:
        checkFile();
        break;
    case 20:
        checkServer();
        break;
    case 30:
        checkEnable();
        break;
    case 40:
        checkNetwork();
        break;
    case 50:
        startTransfer();
        break;
    case 60:
        waitForTransfer();
        break;
    default:
        break;
    }
}

// The line is remembered so that result() writes into the step selected last.
void UpgradeProcedure::select(int line)
{
    line_ = line;
    view_.selectUpgradeStep(line);
}

void UpgradeProcedure::result(const QString &text) { view_.setUpgradeResult(line_, text); }
void UpgradeProcedure::error(const QString &text) { engine_.ShowStatus(text, true); }

void UpgradeProcedure::checkFile()
{
    engine_.ShowStatus(UiText("Firmwareupgrade-Prozedur gestartet"), false);
    view_.clearUpgradeResults();
    select(LineFile);
    view_.setUpgradeButtonDown(true);
    view_.control(Sc::bntUpgrade).setEnabled(false);

    const ProgramState &state = world_.state;
    const QString name = FirmwareFileName(state.DeviceType);
    const QFileInfo file(QDir(state.ProgPara.PUpdatePath).filePath(name));
    if (name.isEmpty() || !file.isFile() || !file.isReadable()) {
        result(UiText("Fehler"));
        error(UiText("Kein Zugriff auf Firmwaredatei!"));
        EndUpgrade(false);
        return;
    }
    // The instrument's address, upgrade marker and enable, and its TFTP server address, fresh.
    engine_.ReadAll({sysconf::GSN, sysconf::GSU0, sysconf::GSU1}, false);
    result(UiText("ok"));
    run().deadline = world_.now() + UpgradeProcedure::kReplyWaitSeconds * kSecond;
    run().state = 20;
}

void UpgradeProcedure::checkServer()
{
    // The deadline is tested before the read state, so a read that never finishes ends the upgrade
    // after kReplyWaitSeconds.
    if (world_.now() > run().deadline) {
        error(UiText("Keine Antwort vom KT350!"));
        EndUpgrade(false);
        return;
    }
    if (engine_.readAllRunning())
        return;
    select(LineServer);
    run().state = 30;
    // Only when the instrument's TFTP address equals run().ownAddress is this computer's server
    // checked.
    if (view_.control(Sc::eTFTPIP).text().trimmed() != run().ownAddress) {
        // The instrument fetches from another computer: nothing of ours to check.
        result(UiText("Nicht durchgeführt"));
        return;
    }
    UpgradeServer &server = world_.tftp;
    if (!server.IsActive())
        server.Activate();
    if (server.IsActive()) {
        result(UiText("ok"));
        return;
    }
    // After a failed start a second activation is tried; the bind hint is reported only if the
    // server is still inactive after it, and the upgrade ends either way.
    server.Activate();
    result(UiText("Fehler"));
    error(UiText("TFTP-Server ist nicht aktiviert!"));
    if (!server.IsActive())
        world_.messages.ReportColoured(server.BindFailureHint(), colors::Red);
    EndUpgrade(false);
}

void UpgradeProcedure::checkEnable()
{
    select(LineEnable);
    if (view_.control(Sc::cbUpgradeHW).checked()) {
        result(UiText("ok"));
        run().state = 40;
        return;
    }
    world_.tftp.Activate();
    result(UiText("Fehler"));
    error(UiText("Freigabe für Firmwareupgrade fehlt"));
    EndUpgrade(false);
}

void UpgradeProcedure::checkNetwork()
{
    NetworkProbe &probe = *world_.network;
    // First call sends the echo; later calls poll it until echoDeadline, kEchoTimeoutMs after the
    // start.
    if (!run().echoRunning) {
        select(LineNetwork);
        const int code = probe.StartEcho(view_.control(Sc::eKTIP).text());
        // An answer available at once is handled in the same call.
        if (code != EchoPending) {
            networkAnswer(code);
            return;
        }
        // The answer is looked for in the following ticks, so the window keeps working.
        run().echoRunning = true;
        run().echoDeadline = world_.now() + kEchoTimeoutMs * kMillisecond;
        return;
    }
    int code = probe.PollEcho();
    if (code == EchoPending) {
        if (world_.now() <= run().echoDeadline)
            return;
        probe.StopEcho();
        // A pending echo past its deadline is stopped and treated as timed out.
        code = EchoTimedOut;
    }
    networkAnswer(code);
}

void UpgradeProcedure::networkAnswer(int code)
{
    run().echoRunning = false;
    if (code == EchoReceived) {
        result(UiText("ok"));
        run().state = 50;
        return;
    }
    if (code == EchoImpossible) {
        result(UiText("Nicht durchgeführt"));
        error(UiText("Netzwerktest systembedingt nicht möglich, starten Sie das Programm als Administrator"));
        // An impossible test is reported as an error yet still moves on to the transfer.
        run().state = 50;
        return;
    }
    world_.tftp.Activate();
    result(UiText("Fehler"));
    error(UiText("Keine Netzwerkverbindung zu KT350!") + QStringLiteral(" RC: ") + QString::number(code));
    EndUpgrade(false);
}

void UpgradeProcedure::startTransfer()
{
    select(LineStart);
    // TransferDone is cleared before the order goes out so that an earlier transfer's completion
    // does not end this wait.
    run().deadline = world_.now() + kTransferWaitSeconds * kSecond;
    world_.tftp.TransferDone = false;
    window_.AddOrder(QStringLiteral("SMU;1"), 0);
    engine_.ShowStatus(UiText("Firmwareupgrade gestartet"), false);
    result(UiText("ok"));
    run().state = 60;
}

void UpgradeProcedure::waitForTransfer()
{
    // The timeout is tested before the completion flag.
    if (world_.now() > run().deadline) {
        error(UiText("Firmwareupgrade nicht (komplett) durchgeführt"));
        select(LineEnd);
        result(UiText("Fehler"));
        EndUpgrade(false);
        return;
    }
    if (!world_.tftp.TransferDone)
        return;
    select(LineEnd);
    result(UiText("ok"));
    EndUpgrade(true);
}

void UpgradeProcedure::EndUpgrade(bool success)
{
    // EndUpgrade may be called while an echo is still pending, so it is stopped here before the
    // flag is cleared.
    if (run().echoRunning)
        world_.network->StopEcho();
    run().echoRunning = false;
    run().state = 0;
    view_.setUpgradeButtonDown(false);
    // The Start button is enabled again only while the instrument is online.
    view_.control(Sc::bntUpgrade).setEnabled(world_.state.DeviceOnline);
    if (success)
        engine_.ShowStatus(UiText("Firmwareupgrade durchgeführt"), false);
    else
        engine_.ShowStatus(UiText("Firmwareupgrade nicht gestartet!"), true);
}

} // namespace kt350
