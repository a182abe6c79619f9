#include "link/SerialTransport.h"
#include "core/UiText.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/Para.h"
#include "link/ReceivedTextGate.h"
#include "link/SerialPort.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"

#include <algorithm>
#include <array>

namespace kt350 {

namespace {
constexpr std::array<int, 10> kBaudRates{300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr char kCR = '\r';
constexpr char kLF = '\n';
} // namespace

SerialTransport::SerialTransport(SerialPort &port, TPara &para, TrafficLog &traffic, SysMessageLog &messages,
                                 ReceivedTextGate &gate, StatusPanels &panels)
    : port_(port), para_(para), traffic_(traffic), messages_(messages), gate_(gate), panels_(panels)
{
    port_.setBytesArrivedHandler([this] { Receive(); });
    port_.setFailedHandler([this](const QString &error) { PortFailed(error); });
}

SerialTransport::~SerialTransport()
{
    port_.setBytesArrivedHandler({});
    port_.setFailedHandler({});
}

bool SerialTransport::ConfigurePort(int baud, QChar parity, int dataBits, int stopBits)
{
    LastPortError.clear();
    LineSettings s = port_.lineSettings();
    if (std::find(kBaudRates.begin(), kBaudRates.end(), baud) == kBaudRates.end()) {
        LastPortError = Format(UiText("COM-Port: Baudrate %d wird nicht unterstützt!"), {qint64(baud)});
        return false;
    }
    s.baudRate = baud;
    port_.setLineSettings(s);

    const char p = parity.toUpper().toLatin1();
    if (p != 'E' && p != 'N' && p != 'O') {
        LastPortError = Format(UiText("COM-Port: Parität %s wird nicht unterstützt!"), {QString(parity)});
        return false;
    }
    s.parity = p;
    port_.setLineSettings(s);

    if (dataBits != 7 && dataBits != 8) {
        LastPortError = Format(UiText("COM-Port: Anzahl Datenbits %d wird nicht unterstützt!"), {qint64(dataBits)});
        return false;
    }
    s.dataBits = dataBits;
    port_.setLineSettings(s);

    if (stopBits != 1 && stopBits != 2) {
        LastPortError = Format(UiText("COM Port: Anzahl Stopbits %d wird nicht unterstützt!"), {qint64(stopBits)});
        return false;
    }
    s.stopBits = stopBits;
    port_.setLineSettings(s);
    return true;
}

bool SerialTransport::OpenPort(const QString &name)
{
    LastPortError.clear();
    bool result = true;
    if (port_.isOpen()) {
        QString error;
        if (!port_.close(error)) {
            LastPortError = error;
            PortOpenFlag = false;
            return false;
        }
    }
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) {
        QString error;
        result = port_.open(trimmed, error);
        if (!result)
            LastPortError = error;
    }
    // Closing only leaves no open port behind.
    PortOpenFlag = result && !trimmed.isEmpty();
    return result;
}

bool SerialTransport::PortIsOpen() const
{
    return PortOpenFlag && port_.isOpen();
}

bool SerialTransport::WritePort(const QByteArray &telegram)
{
    if (!PortIsOpen())
        return false;
    panels_.FlashDataPanel();
    QString error;
    const qint64 written = port_.write(telegram, error);
    if (written < 0)
        LastPortError = error;
    // a partial line received before a new telegram is discarded; the traffic log keeps it
    if (!RxBuffer.isEmpty() && para_.PDebug)
        traffic_.LogTraffic(QStringLiteral("KT350 Flush:"), FromCp1252(RxBuffer));
    RxBuffer.clear();
    return written > 0;
}

bool SerialTransport::ReadTelegram(QByteArray &line)
{
    if (!hasUnreadLine())
        return false;
    ++RxReadPos;
    line = RxList.at(RxReadPos);
    if (RxReadPos + 1 >= RxList.size()) {
        RxList.clear();
        RxReadPos = -1;
    }
    return true;
}

void SerialTransport::FlushPort()
{
    if (!PortOpenFlag)
        return;
    if (!RxBuffer.isEmpty())
        traffic_.LogTraffic(QStringLiteral("KT350 Flush:"), FromCp1252(RxBuffer));
    port_.clear();
}

int SerialTransport::baudRate()
{
    int baud = 0;
    if (TryStrToInt(para_.PBaudrate, baud)) {
        badBaudText_.reset();
        return baud;
    }
    // Not a number at all (a settings file edited by hand): the default rate, said once.
    const QString fallback = TPara{}.PBaudrate;
    if (badBaudText_ != para_.PBaudrate) {
        badBaudText_ = para_.PBaudrate;
        messages_.ReportEvent(Format(UiText("COM-Port: Baudrate \"%s\" ist keine Zahl, es wird %s verwendet!"),
                                     {para_.PBaudrate, fallback}),
                              true);
    }
    TryStrToInt(fallback, baud);
    return baud;
}

bool SerialTransport::ConnectPort()
{
    const bool wasOpen = PortIsOpen();
    OpenPort(QString());
    if (!ConfigurePort(baudRate(), QLatin1Char('N'), 8, 2)) {
        reportConnectFailure();
        panels_.SetPortError(false);
        linkLostBy(wasOpen);
        return false;
    }
    // the port panel is set once with the outcome, so that a retry that fails like the last
    // one leaves it as it is
    if (OpenPort(para_.PComPort.trimmed())) {
        panels_.SetPortPanel(para_.PComPort, false);
        panels_.ClearPanelMessage();
        connectFailure_.Clear();
        PortOpenFailReported = false;
        return true;
    }
    reportConnectFailure();
    panels_.SetPortText(para_.PComPort);
    panels_.SetPortError(true);
    linkLostBy(wasOpen);
    return false;
}

void SerialTransport::linkLostBy(bool portWasOpen)
{
    // The port that carried the link is closed and no other took its place (another port
    // or line setting chosen in the program settings): the link is down as with a pulled
    // cable, not only when the next order finds no port.
    if (!portWasOpen)
        return;
    portLost_ = true;
    if (lostObserver_)
        lostObserver_();
}

void SerialTransport::reportConnectFailure()
{
    if (connectFailure_.ShouldReport(LastPortError))
        messages_.ReportEvent(LastPortError, true);
    PortOpenFailReported = true;
}

void SerialTransport::PortFailed(const QString &failure)
{
    if (!PortOpenFlag)
        return; // closed meanwhile by the program itself
    const QString error = failure; // the port forgets its text when it is closed
    OpenPort(QString());
    LastPortError = error;
    RxBuffer.clear();
    // the loss is its own failure: the first failed reopening after it is reported as well
    connectFailure_.Clear();
    if (connectFailure_.ShouldReport(error))
        messages_.ReportEvent(error, true);
    panels_.SetPortError(true);
    portLost_ = true;
    if (lostObserver_)
        lostObserver_();
}

void SerialTransport::completeLine(bool &lineCompleted)
{
    if (unreadLines() >= kMaxUnreadLines) {
        if (RxReadPos >= 0) { // the lines already read go first
            RxList.remove(0, RxReadPos + 1);
            RxReadPos = -1;
        }
        RxList.removeFirst();
        ++droppedInEvent_;
    }
    RxList.append(RxBuffer);
    lineCompleted = true;
    if (para_.PDebug)
        traffic_.LogTraffic(QStringLiteral("KT350:"), FromCp1252(RxBuffer));
    RxBuffer.clear();
}

void SerialTransport::overflow()
{
    const QString text = FromCp1252(RxBuffer);
    if (para_.PDebug)
        traffic_.LogTraffic(QStringLiteral("KT350 Overflow:"), text);
    gate_.ReportEvent((para_.PDebug ? QString() : QStringLiteral("KT350 Overflow: ")) + text, true);
    RxBuffer.clear();
}

void SerialTransport::takeChunk(const char *data, qsizetype size, bool &lineCompleted)
{
    // Runs of printable characters are appended at once; only terminators and control
    // characters are looked at one by one.
    qsizetype i = 0;
    while (i < size) {
        qsizetype run = i;
        while (run < size && static_cast<unsigned char>(data[run]) >= 32)
            ++run;
        while (i < run) {
            const qsizetype room = kOverflowAt - RxBuffer.size();
            const qsizetype n = std::min(room, run - i);
            RxBuffer.append(data + i, n);
            i += n;
            if (RxBuffer.size() >= kOverflowAt)
                overflow();
        }
        if (i >= size)
            break;
        const char c = data[i++];
        if ((c == kCR || c == kLF) && RxBuffer.size() >= kMinLine)
            completeLine(lineCompleted);
        // other control characters, and a CR/LF after a short fragment, are dropped
    }
}

void SerialTransport::Receive()
{
    RxIdleCountdown = kRxReload;
    bool lineCompleted = false;
    droppedInEvent_ = 0;
    while (port_.bytesAvailable() > 0) {
        const QByteArray chunk = port_.read(port_.bytesAvailable());
        if (chunk.isEmpty())
            break;
        takeChunk(chunk.constData(), chunk.size(), lineCompleted);
    }
    gate_.Discarded(std::exchange(droppedInEvent_, 0));
    if (observer_)
        observer_(lineCompleted);
}

void SerialTransport::TickRxTimeout()
{
    if (RxIdleCountdown > 0) {
        RxIdleCountdown -= kRxTickMs;
        return;
    }
    if (RxBuffer.isEmpty())
        return;
    // Bytes that reached the system in time count even if the program was too busy to take
    // them before this tick: under load the timer and the port's announcement fall due together.
    port_.takePendingInput();
    if (port_.bytesAvailable() > 0) {
        Receive();
        return; // the timeout starts again from these bytes
    }
    if (para_.PDebug)
        traffic_.LogTraffic(QStringLiteral("KT350 TimeOut:"), FromCp1252(RxBuffer));
    RxBuffer.clear();
}

} // namespace kt350
