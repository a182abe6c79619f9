#include "link/QtSerialPort.h"
#include "core/UiText.h"

#include "link/PortErrors.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace kt350 {

QString DevicePathForPortName(const QString &name)
{
    const QString trimmed = name.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM(\\d{1,3})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(trimmed);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return trimmed;
}

namespace {

QSerialPort::Parity ToQtParity(char parity)
{
    switch (parity) {
    case 'E':
    case 'e':
        return QSerialPort::EvenParity;
    case 'O':
    case 'o':
        return QSerialPort::OddParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>())
{
    port_->setFlowControl(QSerialPort::NoFlowControl);
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(), [this] {
        if (!quiet_)
            notifyBytesArrived();
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(),
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort()
{
    if (port_->isOpen())
        port_->close();
}

bool QtSerialPort::applySettings()
{
    bool ok = port_->setBaudRate(settings_.baudRate);
    ok = port_->setParity(ToQtParity(settings_.parity)) && ok;
    ok = port_->setDataBits(settings_.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8) && ok;
    ok = port_->setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
    return ok;
}

void QtSerialPort::setLineSettings(const LineSettings &settings)
{
    settings_ = settings;
    applySettings();
}

void QtSerialPort::takePendingInput()
{
    if (!port_->isOpen() || faulted_)
        return;
    // A look without waiting: reads what the device holds into the port's buffer. Finding
    // nothing counts as a time-out error of the port, which is no error here.
    quiet_ = true;
    port_->waitForReadyRead(0);
    quiet_ = false;
    if (port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    // A lost device shows up as a read error (a hung-up line reads nothing), a resource error
    // (the device is gone) or a write error; Qt keeps such a port open and, for a hung-up
    // line, keeps reporting the error on every pass of the event loop.
    const bool deviceFailed = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                              error == QSerialPort::WriteError;
    if (!deviceFailed || faulted_ || !port_->isOpen())
        return;
    faulted_ = true;
    faultText_ = errorText(error);
    // Not from inside Qt's own notification: the port's notifiers are deleted by close().
    QMetaObject::invokeMethod(port_.get(), [this] { releaseFaultyDevice(); }, Qt::QueuedConnection);
}

void QtSerialPort::releaseFaultyDevice()
{
    if (!faulted_ || !port_->isOpen())
        return;
    port_->close(); // frees the device name for a re-plugged adapter
    port_->clearError();
    notifyFailed(faultText_);
}

QString QtSerialPort::errorText(QSerialPort::SerialPortError error) const
{
    const QString device = DevicePathForPortName(name_);
    const bool refused = error == QSerialPort::PermissionError;
    const QString group = refused ? DeviceGroupOf(device) : QString();
    // with read and write access to the device, a refusal means another program holds it
    const QFileInfo file(device);
    const bool accessible = refused && file.exists() && file.isReadable() && file.isWritable();
    return PortErrorText(error, name_, device, port_->errorString(), group, accessible);
}

bool QtSerialPort::open(const QString &name, QString &error)
{
    faulted_ = false;
    faultText_.clear();
    if (port_->isOpen())
        port_->close();
    name_ = name.trimmed();
    const QString device = DevicePathForPortName(name);
    // A missing device is known from one look at its name: the port is tried twice a second
    // while the instrument is away, and the serial port's own attempt (lock file and all)
    // would cost far more.
    if (device.contains(QLatin1Char('/')) && !QFileInfo::exists(device)) {
        error = errorText(QSerialPort::DeviceNotFoundError);
        return false;
    }
    port_->setPortName(device);
    port_->clearError();
    if (!port_->open(QIODevice::ReadWrite)) {
        error = errorText(port_->error());
        port_->clearError();
        return false;
    }
    if (!applySettings()) {
        error = errorText(port_->error());
        port_->close();
        port_->clearError();
        return false;
    }
    // DTR and RTS stay inactive; pseudo-terminals do not support them, which is harmless.
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
    port_->clearError();
    return true;
}

bool QtSerialPort::close(QString &error)
{
    // A device that already failed has nothing to add when it is closed.
    const bool faulted = std::exchange(faulted_, false);
    faultText_.clear();
    if (!port_->isOpen()) {
        port_->clearError();
        return true;
    }
    port_->clearError();
    port_->close();
    const bool failed = !faulted && port_->error() != QSerialPort::NoError;
    if (failed)
        error = errorText(port_->error());
    port_->clearError();
    return !failed;
}

bool QtSerialPort::isOpen() const
{
    return faulted_ || port_->isOpen();
}

qint64 QtSerialPort::write(const QByteArray &bytes, QString &error)
{
    if (faulted_) {
        error = faultText_;
        return -1;
    }
    if (!port_->isOpen()) {
        error = errorText(QSerialPort::NotOpenError);
        return -1;
    }
    port_->clearError();
    const qint64 written = port_->write(bytes);
    if (written >= 0) {
        // write() only queues the bytes; the device is written here, and here it fails.
        port_->flush();
    }
    if (written < 0 || port_->error() != QSerialPort::NoError) {
        error = errorText(port_->error() == QSerialPort::NoError ? QSerialPort::WriteError : port_->error());
        port_->clearError();
        return -1;
    }
    return written;
}

qint64 QtSerialPort::bytesAvailable() const
{
    return port_->isOpen() ? port_->bytesAvailable() : 0;
}

QByteArray QtSerialPort::read(qint64 maxBytes)
{
    return port_->isOpen() ? port_->read(maxBytes) : QByteArray();
}

bool QtSerialPort::clear()
{
    return port_->isOpen() && port_->clear(QSerialPort::AllDirections);
}

// ---------------------------------------------------------------------------

SelectingSerialPort::SelectingSerialPort(const PortRegistry &registry) : registry_(registry) {}

void SelectingSerialPort::setLineSettings(const LineSettings &settings)
{
    settings_ = settings;
    if (current_)
        current_->setLineSettings(settings);
}

bool SelectingSerialPort::open(const QString &name, QString &error)
{
    const QString kind = registry_.contains(name) ? name.trimmed().toUpper() : QString();
    if (!current_ || kind != currentKind_) {
        if (current_) {
            QString ignored;
            current_->close(ignored);
        }
        current_ = kind.isEmpty() ? std::make_unique<QtSerialPort>() : registry_.create(kind);
        currentKind_ = kind;
        if (!current_) {
            error = UiText("Port %1 kann nicht erzeugt werden").arg(name.trimmed());
            return false;
        }
        current_->setBytesArrivedHandler([this] { notifyBytesArrived(); });
        current_->setFailedHandler([this](const QString &text) { notifyFailed(text); });
    }
    current_->setLineSettings(settings_);
    return current_->open(name, error);
}

bool SelectingSerialPort::close(QString &error)
{
    return !current_ || current_->close(error);
}

bool SelectingSerialPort::isOpen() const
{
    return current_ && current_->isOpen();
}

qint64 SelectingSerialPort::write(const QByteArray &bytes, QString &error)
{
    if (!current_) {
        error = UiText("COM-Port ist nicht geöffnet.");
        return -1;
    }
    return current_->write(bytes, error);
}

void SelectingSerialPort::takePendingInput()
{
    if (current_)
        current_->takePendingInput();
}

qint64 SelectingSerialPort::bytesAvailable() const
{
    return current_ ? current_->bytesAvailable() : 0;
}

QByteArray SelectingSerialPort::read(qint64 maxBytes)
{
    return current_ ? current_->read(maxBytes) : QByteArray();
}

bool SelectingSerialPort::clear()
{
    return current_ && current_->clear();
}

} // namespace kt350
