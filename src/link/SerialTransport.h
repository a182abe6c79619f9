#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "link/RepeatedFailure.h"

#include <functional>
#include <optional>
#include <utility>

namespace kt350 {

class SerialPort;
struct TPara;
class TrafficLog;
class SysMessageLog;
class StatusPanels;
class ReceivedTextGate;

// The one serial link to the instrument: configures and opens the port, writes telegrams and
// assembles received characters into lines that wait in RxList until the dispatcher takes
// them. Owns no timer: TickRxTimeout is called every kRxTickMs while a partial line waits.
// At most kMaxUnreadLines lines wait: a line that floods the program with garbage costs a
// bounded amount of memory and of work afterwards. When another line comes, the oldest unread
// one is dropped (a reply follows the garbage, not the other way round) and counted at the
// gate, which also lets only a share of the overflow reports through.
class SerialTransport {
public:
    static constexpr int kRxTickMs = 10;     // interval of the inter-character timeout tick
    static constexpr int kRxReload = 5;      // loaded into RxIdleCountdown on every receive event
    static constexpr int kMinLine = 5;       // shorter fragments are joined to the next line
    static constexpr int kOverflowAt = 125;  // a line this long without terminator is discarded
    static constexpr int kMaxUnreadLines = 64;

    SerialTransport(SerialPort &port, TPara &para, TrafficLog &traffic, SysMessageLog &messages, ReceivedTextGate &gate,
                    StatusPanels &panels);
    ~SerialTransport();
    SerialTransport(const SerialTransport &) = delete;
    SerialTransport &operator=(const SerialTransport &) = delete;

    bool ConfigurePort(int baud, QChar parity, int dataBits, int stopBits);
    bool OpenPort(const QString &name);
    bool PortIsOpen() const;
    bool WritePort(const QByteArray &telegram);
    bool ReadTelegram(QByteArray &line);
    void FlushPort();
    // Applies the program settings (port name, baud rate; no parity, 8 data bits, 2 stop bits)
    // and opens the port. A failure that repeats on every attempt (unsupported line settings,
    // a missing or busy port) is reported once, again only after a success or when another
    // failure takes its place. A baud rate that is no number gives the default rate (said
    // once). When the port was open before and is not afterwards, the link is lost as by
    // PortFailed (TakePortLoss).
    bool ConnectPort();

    // The open device failed (unplugged adapter, hung-up terminal): the port is closed at
    // once, the failure reported and the port panel shows its error colours. The link is down
    // from now on; TakePortLoss tells the dispatcher so.
    void PortFailed(const QString &error);
    // True once after every PortFailed.
    bool TakePortLoss() { return std::exchange(portLost_, false); }
    bool PortLossPending() const { return portLost_; }

    // Received-character event: takes every waiting byte from the port.
    void Receive();
    // Inter-character timeout, every kRxTickMs.
    void TickRxTimeout();

    // Called at the end of every receive event with whether a line was completed in it.
    void setReceiveObserver(std::function<void(bool lineCompleted)> observer) { observer_ = std::move(observer); }
    // Called after PortFailed has closed the port.
    void setPortLostObserver(std::function<void()> observer) { lostObserver_ = std::move(observer); }

    bool hasUnreadLine() const { return RxReadPos + 1 < RxList.size(); }
    qsizetype unreadLines() const { return RxList.size() - (RxReadPos + 1); }
    bool hasPartialLine() const { return !RxBuffer.isEmpty(); }

    bool PortOpenFlag = false;
    QString LastPortError;
    QByteArray RxBuffer;
    QList<QByteArray> RxList;
    qsizetype RxReadPos = -1;
    int RxIdleCountdown = 0;
    bool PortOpenFailReported = false; // a connection failure was reported and has not gone away

private:
    void reportConnectFailure();
    // The baud rate of the settings; the default rate for a text that is no number.
    int baudRate();
    void linkLostBy(bool portWasOpen);

    void takeChunk(const char *data, qsizetype size, bool &lineCompleted);
    void completeLine(bool &lineCompleted);
    void overflow();

    SerialPort &port_;
    TPara &para_;
    TrafficLog &traffic_;
    SysMessageLog &messages_;
    ReceivedTextGate &gate_;
    StatusPanels &panels_;
    std::function<void(bool)> observer_;
    std::function<void()> lostObserver_;
    RepeatedFailure connectFailure_;
    bool portLost_ = false;
    int droppedInEvent_ = 0; // unread lines dropped during the current receive event
    std::optional<QString> badBaudText_; // the baud rate text last reported as no number
};

} // namespace kt350
