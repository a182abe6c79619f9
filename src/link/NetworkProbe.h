#pragma once

#include <QString>

namespace kt350 {

// The result codes of one echo test.
enum EchoCode : int {
    EchoPending = 0,      // no answer yet
    EchoReceived = 1,     // an echo reply came back
    EchoTimedOut = -1,    // nothing came back in time (decided by the caller's clock)
    EchoOtherAnswer = -2, // an ICMP answer that is neither an echo reply nor "unreachable"
    EchoUnreachable = -3, // the destination was reported unreachable
    EchoImpossible = -4,  // the test itself could not be made (no ICMP socket, no valid address)
};

// What the firmware upgrade needs of the computer's network: its own address towards the
// instrument, and an ICMP echo test that never blocks (the caller polls it from its tick and
// keeps the deadline on its own clock). The program uses SystemNetworkProbe; tests use fakes.
class NetworkProbe {
public:
    virtual ~NetworkProbe() = default;

    // The IPv4 address (dotted) of this computer's interface that routes to `host`; when `host`
    // is no address or has no route, the first address of an interface that is up and not
    // loopback; loopback only when nothing else exists; empty when there is no address at all.
    virtual QString OwnAddressTowards(const QString &host) = 0;

    // Sends one echo request of 80 bytes to `host` (an IPv4 address); an earlier test still
    // running is dropped. Returns EchoPending, or at once the final code when the request could
    // not be sent (EchoImpossible, EchoUnreachable).
    virtual int StartEcho(const QString &host) = 0;
    // The answer so far: EchoPending while nothing came, else the final code (once).
    virtual int PollEcho() = 0;
    // Drops a running test (timeout or window gone).
    virtual void StopEcho() = 0;
};

} // namespace kt350
