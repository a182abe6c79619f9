#pragma once

#include "link/NetworkProbe.h"

#include <QtGlobal>

namespace kt350 {

// The computer's network on Linux. The echo test uses an unprivileged ICMP socket (allowed when
// net.ipv4.ping_group_range holds the user's group), else a raw ICMP socket (needs CAP_NET_RAW),
// else it is impossible (EchoImpossible). Both sockets are non-blocking: PollEcho reads what has
// arrived and returns at once.
class SystemNetworkProbe final : public NetworkProbe {
public:
    SystemNetworkProbe() = default;
    ~SystemNetworkProbe() override;
    SystemNetworkProbe(const SystemNetworkProbe &) = delete;
    SystemNetworkProbe &operator=(const SystemNetworkProbe &) = delete;

    QString OwnAddressTowards(const QString &host) override;
    int StartEcho(const QString &host) override;
    int PollEcho() override;
    void StopEcho() override;

private:
    int pollPingSocket();
    int pollRawSocket();

    int fd_ = -1;
    bool raw_ = false;
    quint16 id_ = 0;
    quint16 sequence_ = 0;
    quint32 target_ = 0; // network byte order
};

} // namespace kt350
