/*
 * Serves the firmware directory through a TFTP server and turns the server's transfer events into
 * operator messages. The constructor gives the server a callback that reads `PUpdatePath` through
 * `para_` when the server calls it, so the path is never copied here. `ApplySetting` switches the
 * server on or off through `Activate` and `Deactivate`. When binding fails, `BindFailureHint`
 * builds its advice from the server's last socket error. The granted and done events record
 * `TransferStart` and set `TransferDone` for the upgrade procedure to read.
 */
#include "tftp/UpgradeServer.h"
#include "core/UiText.h"

#include "core/Format.h"
#include "core/Para.h"
#include "link/SysMessageLog.h"

#include <QCoreApplication>

namespace kt350 {

// The lambdas capture `this` and use `para_` and `messages_` only when the server calls them.
// `server_` is declared last among the members, so both references are already initialised when it
// is built.
UpgradeServer::UpgradeServer(const Clock &clock, const TPara &para, SysMessageLog &messages)
    : para_(para)
    , messages_(messages)
    , server_(clock, [this] { return para_.PUpdatePath; },
              tftp::TftpServer::Events{
                  [this](const tftp::TftpServer::Transfer &t) { granted(t); },
                  [this](const tftp::TftpServer::Transfer &t) {
                      // This event reports that the requested file could not be accessed. Its path
                      // goes into the text, and the message is sent with the alarm flag set.
                      messages_.ReportEvent(Format(UiText("Fehler: Firmwaredatei %s nicht im Zugriff!"), {t.path}), true);
                  },
                  [this](const tftp::TftpServer::Transfer &t) { done(t); },
                  [this](const tftp::TftpServer::Transfer &) {
                      // This event reports a transfer that ended without completing. It is an
                      // alarm and names no file.
                      messages_.ReportEvent(UiText("Firmwareupgrade nicht (komplett) durchgeführt"), true);
                  },
              })
{
}

void UpgradeServer::granted(const tftp::TftpServer::Transfer &t)
{
    // Only the start time of the newest grant is kept, so a later grant overwrites an earlier one
    // that is still running.
    TransferStart = t.start;
    messages_.ReportEvent(UiText("Firmwareupgrade gestartet"), false);
    // The message window is shown after the start message is reported, so the window already
    // contains it.
    messages_.ShowWindow();
}

void UpgradeServer::done(const tftp::TftpServer::Transfer &t)
{
    // The time of this transfer: with two at once, the last granted one may be another.
    messages_.ReportEvent(Format(UiText("Firmwareupgrade beendet. Benötigte Zeit: %s Sekunden"),
                                 {TransferTimeText(MillisecondsBetween(t.start, t.end))}),
                          false);
    // Nothing in this class clears the flag. The upgrade procedure must reset it before waiting
    // for the next transfer.
    TransferDone = true;
}

bool UpgradeServer::Activate()
{
    // Binds with `address_` and `port_` as they are now. Calling `setPort` or `setAddress` while
    // the server runs only affects the next `Activate`.
    return server_.Start(address_, port_);
}

void UpgradeServer::Deactivate()
{
    server_.Stop();
}

void UpgradeServer::ApplySetting(bool on)
{
    if (on) {
        // `Activate` is tried only when the server is not running, so a running server is never
        // restarted by this call.
        if (!server_.IsActive() && !Activate()) {
            messages_.ReportEvent(UiText("TFTP-Server konnte nicht aktiviert werden!"), true);
            messages_.ReportColoured(BindFailureHint(), colors::Red);
        }
        // This checks `IsActive` again instead of keeping `Activate`'s result, so the "active"
        // message appears both when the server was already running and when it has just started.
        if (server_.IsActive())
            messages_.ReportEvent(UiText("TFTP-Server für Firmwareupgrade ist aktiv."), false);
    } else if (server_.IsActive()) {
        Deactivate();
        messages_.ReportEvent(UiText("TFTP-Server deaktiviert"), false);
    }
}

QString UpgradeServer::BindFailureHint() const
{
    // `applicationFilePath` needs a `QCoreApplication` instance. Without one, a fixed program name
    // goes into the setcap advice.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QStringLiteral("kt350");
    // The hint uses `port_`, the port that `Activate` tried to bind, together with the server's
    // last error code and text.
    return TftpBindFailureHint(port_, server_.error(), server_.errorText(), program);
}

QString TftpBindFailureHint(quint16 port, QAbstractSocket::SocketError error, const QString &errorText,
                            const QString &programFile)
{
    // On Linux, ports below 1024 need a privilege. Only an access error on such a port gets the
    // setcap/sysctl advice. For example, port 69 with `SocketAccessError` gets the advice, while
    // port 6969 with the same error falls through to the generic line.
    if (error == QAbstractSocket::SocketAccessError && port < 1024)
        return Format(UiText("UDP-Port %d ist unter Linux Programmen mit Sonderrecht vorbehalten; erlauben mit "
                             "\"sudo setcap cap_net_bind_service=+ep %s\" oder für alle Programme mit "
                             "\"sudo sysctl net.ipv4.ip_unprivileged_port_start=%d\"."),
                      {qint64(port), programFile, qint64(port)});
    // A port already bound by another program gets its own message; every other error shows the
    // socket's own error text.
    if (error == QAbstractSocket::AddressInUseError)
        return Format(UiText("UDP-Port %d ist schon belegt (läuft ein anderer TFTP-Server?)."), {qint64(port)});
    return Format(UiText("UDP-Port %d: %s"), {qint64(port), errorText});
}

QString TransferTimeText(qint64 milliseconds)
{
    // Seconds are padded to at least two digits and milliseconds to three. For example, 75500
    // gives " 75.500 ", 3007 gives " 03.007 ", and 123456 gives " 123.456 ".
    return QStringLiteral(" %1.%2 ")
        .arg(milliseconds / 1000, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace kt350
