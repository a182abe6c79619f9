/*
 * Carries SIGTERM, SIGINT and SIGHUP from a signal handler to the Qt event loop through a
 * connected socket pair. The handler writes the signal number as one byte into one end, a socket
 * notifier on the other end wakes the user-interface thread, and readSignal hands that byte to the
 * callback.
 */
#include "app/main/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kt350 {

namespace {

int g_signalFds[2] = {-1, -1}; // written only by the signal handler, read by the notifier

void handleSignal(int sig)
{
    const unsigned char byte = static_cast<unsigned char>(sig);
    // The writing end is non-blocking, so with a full socket the byte is dropped instead of the
    // handler hanging.
    const ssize_t written = ::write(g_signalFds[0], &byte, 1);
    (void)written;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject *parent)
    : QObject(parent)
    , onSignal_(std::move(onSignal))
{
    // Only the first instance installs the handlers; a second one, or a failed socketpair, leaves
    // notifier_ null, so its destructor touches nothing.
    if (g_signalFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFds) != 0)
        return;
    ::fcntl(g_signalFds[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction sa = {};
    sa.sa_handler = handleSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    ::close(g_signalFds[0]);
    ::close(g_signalFds[1]);
    g_signalFds[0] = g_signalFds[1] = -1;
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_signalFds[1], &byte, 1) == 1 && onSignal_)
        onSignal_(byte);
}

} // namespace kt350
