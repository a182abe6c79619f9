/*
 * Runs the program's world and the main window's device status logic without a main window, so
 * command-line commands can talk to the instrument. The constructor routes every decoded reply
 * into the status logic and keeps the last TIS and TMH replies. LoadSettings reads a temporary
 * copy of the settings file, Connect opens the port, starts the link driver and waits for identity
 * and status, and RunUntil spins a local event loop that ticks the open windows. Frames for
 * registered window logic are owned here until CloseWindows; the destructor closes windows before
 * stopping the driver and the port.
 */
#include "cli/HeadlessSession.h"

#include "core/UiText.h"
#include "link/LinkDriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace kt350 {

HeadlessSession::HeadlessSession(SerialPort &port, const Clock &clock)
    : world_(port, clock), status_(world_, statusView_, {})
{
    // The main window counts as open although nothing is shown.
    world_.state.WindowOpen[WinMain] = true;
    // Each reply goes through the status logic first; TIS and TMH replies are also kept because
    // Connect and the status command wait for them to become non-empty.
    world_.dispatcher.setDecoder([this](const QString &reply) {
        status_.DecodeReply(reply);
        if (reply.startsWith(QLatin1String("TIS")))
            lastTis_ = reply;
        else if (reply.startsWith(QLatin1String("TMH")))
            lastTmh_ = reply;
    });
    world_.dispatcher.setOnlineStateHandler([this](bool online) {
        status_.SetOnlineState(online);
        world_.windows.SetOnOffLine(online);
    });
    world_.dispatcher.setReplyHandler(WinMain, [this](int status, const QString &reply, int tag) {
        status_.HandleReply(status, reply, tag);
    });
}

HeadlessSession::~HeadlessSession()
{
    // Window logic is closed while the driver still exists; then the driver is disabled and
    // destroyed, and the traffic log and the port are closed last.
    CloseWindows();
    if (driver_)
        driver_->setEnabled(false);
    driver_.reset();
    world_.traffic.CloseTrafficLog();
    world_.transport.OpenPort(QString()); // closes the port
}

bool HeadlessSession::LoadSettings(const QString &settingsFile, const QString &port, QString &error)
{
    const QFileInfo file(settingsFile);
    if (file.exists()) {
        // Loading completes a file that lacks keys: the command line reads a copy instead.
        settingsCopy_ = std::make_unique<QTemporaryDir>();
        const QString copy = settingsCopy_->filePath(QStringLiteral("KT350.INI"));
        // Fails when the temporary directory could not be made or the copy fails.
        if (!settingsCopy_->isValid() || !QFile::copy(file.absoluteFilePath(), copy)) {
            error = UiText("Einstellungsdatei %1 konnte nicht gelesen werden").arg(settingsFile);
            return false;
        }
        world_.settings.SettingsFilePath = copy;
        world_.settings.LoadSettings();
        // A file that loads but holds no settings counts as an error.
        if (world_.settings.ForeignFile) {
            error = UiText("Einstellungsdatei %1 enthält keine Einstellungen").arg(settingsFile);
            return false;
        }
    }
    // A port from the command line, blanks trimmed, overrides the file's port; an empty or blank
    // one keeps it.
    if (!port.trimmed().isEmpty())
        world_.state.ProgPara.PComPort = port.trimmed();
    return true;
}

bool HeadlessSession::Connect(QString &error)
{
    if (!world_.transport.ConnectPort()) {
        error = world_.transport.LastPortError;
        // A generic message naming the configured port is used when the transport gave no text.
        if (error.isEmpty())
            error = UiText("COM-Port %1 konnte nicht geöffnet werden").arg(world_.state.ProgPara.PComPort);
        return false;
    }
    // The driver is only created once the port is open.
    driver_ = std::make_unique<LinkDriver>(world_.transport, world_.dispatcher);
    driver_->setEnabled(true);
    world_.AddOrder(WinMain, QStringLiteral("GID"), 0);
    // online, the status logic asks for the identity and the status itself
    const bool answered = RunUntil([this] { return world_.state.DeviceOnline && !lastTis_.isEmpty(); }, kConnectTimeoutMs);
    if (!answered) {
        error = UiText("Keine Verbindung zu KT350 an Port %1: Das Gerät antwortet nicht.").arg(world_.state.ProgPara.PComPort);
        return false;
    }
    return true;
}

bool HeadlessSession::RunUntil(const std::function<bool()> &done, int timeoutMs)
{
    // A condition that already holds returns without entering the loop.
    if (done())
        return true;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kTickMs);
    bool finished = false;
    // Every 30 ms the windows tick and the condition is checked; the loop quits as soon as it
    // holds.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        world_.windows.Tick();
        if (done()) {
            finished = true;
            loop.quit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    // A negative timeout starts no limit timer, so the loop then ends only through done.
    if (timeoutMs >= 0) {
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
    }
    tick.start();
    loop.exec();
    // Checked once more so a condition that became true just as the limit fired still counts.
    return finished || done();
}

void HeadlessSession::CloseWindows()
{
    world_.windows.CloseAll();
    // frames_ is cleared only after the window set has let go of them, since its factories hand
    // out raw pointers into it.
    world_.windows.Reset();
    frames_.clear();
}

void HeadlessSession::Register(ChildLogic &logic)
{
    // The frame is owned by frames_ while the window set gets a factory returning its raw pointer;
    // the logic itself stays with the caller.
    auto frame = std::make_unique<HeadlessFrame>(world_.windows, logic);
    HeadlessFrame *raw = frame.get();
    frames_.push_back(std::move(frame));
    world_.windows.Register(logic.id(), [raw](WindowId) -> ClientFrame * { return raw; });
}

} // namespace kt350
