/*
 * Answers TFTP read requests that arrive on one listening UDP socket and runs each granted
 * transfer as a TftpSession with a socket of its own. readRequests drains the listener and hands
 * each datagram to handleRequest, which either refuses it, ignores it, or builds a session Setup
 * from the config and the options the client asked for. Running sessions are kept in sessions_
 * together with their Transfer record. A session moves on through sessionReadable when its socket
 * has data, and through Tick when its deadline passes. finish takes an ended session out before
 * reporting it through the Events callbacks.
 */
#include "tftp/TftpServer.h"

#include "tftp/TftpFiles.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>

namespace kt350::tftp {

void SocketDeleter::operator()(QUdpSocket *socket) const
{
    // Disconnecting first means the readyRead lambda, which captures the server, cannot run again.
    // Deletion waits for the event loop because this may run inside that very handler.
    socket->disconnect();
    socket->close();
    socket->deleteLater();
}

TftpServer::TftpServer(const Clock &clock, std::function<QString()> directory, Events events, Config config)
    : clock_(clock)
    , directory_(std::move(directory))
    , events_(std::move(events))
    , config_(config)
{
}

TftpServer::~TftpServer()
{
    // Sessions go before the listener, and unlike Stop no callback is told about them.
    sessions_.clear();
    listener_.reset();
}

bool TftpServer::Start(const QHostAddress &address, quint16 port)
{
    // A second Start while listening keeps the current socket, even for another address or port.
    if (listener_)
        return true;
    SocketPtr socket(new QUdpSocket);
    // Not shared: no other socket may listen on the same port and take requests away.
    if (!socket->bind(address, port, QAbstractSocket::DontShareAddress)) {
        error_ = socket->error();
        errorText_ = socket->errorString();
        return false;
    }
    // A successful Start clears the error left by an earlier failed one.
    error_ = QAbstractSocket::UnknownSocketError;
    errorText_.clear();
    address_ = address;
    listener_ = std::move(socket);
    QObject::connect(listener_.get(), &QUdpSocket::readyRead, [this] { readRequests(); });
    return true;
}

void TftpServer::Stop()
{
    listener_.reset();
    // The swap empties sessions_ before any callback runs, so a handler sees no transfer running.
    std::vector<Running> ended;
    ended.swap(sessions_);
    const TDateTime now = clock_.now();
    for (Running &r : ended) {
        r.transfer.end = now;
        r.transfer.reason = QStringLiteral("Server beendet");
        if (events_.failed)
            events_.failed(r.transfer);
    }
}

quint16 TftpServer::port() const
{
    return listener_ ? listener_->localPort() : 0;
}

void TftpServer::readRequests()
{
    // The listener is checked on every pass because a granted or refused callback may call Stop.
    while (listener_ && listener_->hasPendingDatagrams()) {
        // One byte more than a request may have tells an over-long one.
        const QNetworkDatagram d = listener_->receiveDatagram(kMaxRequestSize + 1);
        // A read that yields no datagram ends the loop instead of spinning on it.
        if (!d.isValid())
            break;
        handleRequest(d.data(), d.senderAddress(), quint16(d.senderPort()), d.destinationAddress());
    }
}

void TftpServer::handleRequest(const QByteArray &datagram, const QHostAddress &from, quint16 port, const QHostAddress &to)
{
    const auto parsed = ParseRequest(datagram);
    // Requests that are not valid get only an error packet, or nothing at all, and no event.
    if (const auto *no = std::get_if<NotARequest>(&parsed)) {
        if (no->answer)
            listener_->writeDatagram(ErrorPacket(no->code, no->message), from, port);
        return;
    }
    const Request &request = std::get<Request>(parsed);
    const QString directory = directory_ ? directory_() : QString();
    Transfer t;
    t.path = RequestedPath(directory, request.fileName);
    t.peer = from;
    t.peerPort = port;
    t.start = clock_.now();
    if (request.write) {
        refuse(t, ErrAccessViolation, "Write requests are refused");
        return;
    }
    // A retransmitted request from the same address and port is dropped without reply or event.
    // TolerantConversion lets an IPv4-mapped IPv6 sender match its IPv4 form.
    for (const Running &r : sessions_)
        if (r.session->peerPort() == port && r.session->peer().isEqual(from, QHostAddress::TolerantConversion))
            return; // the client asks again for the transfer that runs: that one goes on
    // This runs after the duplicate check, so a client repeating its running request never gets
    // "busy".
    if (int(sessions_.size()) >= config_.maxTransfers) {
        refuse(t, ErrNotDefined, "Server busy, try again later");
        return;
    }
    auto file = ReadServedFile(directory, request.fileName, config_.maxFileSize);
    if (const auto *refusal = std::get_if<FileRefusal>(&file)) {
        refuse(t, refusal->code, refusal->message);
        return;
    }

    TftpSession::Setup setup;
    // Answer from the address the client spoke to (on a machine with several of them); when
    // that cannot be bound (a broadcast request), from the listening address.
    const bool wildcard = address_ == QHostAddress(QHostAddress::AnyIPv4) || address_ == QHostAddress(QHostAddress::Any);
    setup.local = (wildcard && !to.isNull()) ? to : address_;
    setup.peer = from;
    setup.peerPort = port;
    // Conversion happens before any size is taken, so tsize, t.size and the block count all follow
    // the converted bytes.
    setup.data = request.mode == Mode::Netascii ? ToNetascii(std::get<QByteArray>(file)) : std::get<QByteArray>(file);
    setup.timeoutMs = config_.timeoutMs;
    setup.retries = config_.retries;
    const RequestOptions &o = request.options;
    if (o.blockSize > 0) {
        setup.blockSize = o.blockSize;
        setup.acknowledgedOptions.emplace_back("blksize", QByteArray::number(o.blockSize));
    }
    if (o.timeoutSeconds > 0) {
        // The timeout option is in seconds and overrides the configured one; for example, 3 gives
        // 3000 ms.
        setup.timeoutMs = o.timeoutSeconds * 1000;
        setup.acknowledgedOptions.emplace_back("timeout", QByteArray::number(o.timeoutSeconds));
    }
    if (o.transferSize)
        setup.acknowledgedOptions.emplace_back("tsize", QByteArray::number(setup.data.size()));
    t.size = setup.data.size();

    auto session = std::make_unique<TftpSession>(setup);
    // If binding to the request's destination fails, the session is built again on the listening
    // address. The second Open's result is judged by the state check below.
    if (!session->Open(t.start) && setup.local != address_) {
        setup.local = address_;
        session = std::make_unique<TftpSession>(std::move(setup));
        session->Open(t.start);
    }
    if (session->state() == TftpSession::State::Failed) {
        refuse(t, ErrNotDefined, "No transfer socket");
        return;
    }
    // The raw pointer only serves as a lookup key, so a notification for a removed session finds
    // nothing.
    const TftpSession *key = session.get();
    session->OnReadable([this, key] { sessionReadable(key); });
    sessions_.push_back(Running{std::move(session), t});
    if (events_.granted)
        events_.granted(t);
}

void TftpServer::refuse(Transfer transfer, ErrorCode code, const QByteArray &message)
{
    // A refusal is sent from the listening socket, since no transfer socket exists.
    listener_->writeDatagram(ErrorPacket(code, message), transfer.peer, transfer.peerPort);
    // A refused transfer has no duration: it ends at its start.
    transfer.end = transfer.start;
    transfer.reason = QString::fromLatin1(message);
    if (events_.refused)
        events_.refused(transfer);
}

void TftpServer::sessionReadable(const TftpSession *session)
{
    // The session is looked up by pointer because indices shift whenever finish erases one.
    const auto it = std::find_if(sessions_.begin(), sessions_.end(), [session](const Running &r) { return r.session.get() == session; });
    if (it == sessions_.end())
        return;
    const TftpSession::State state = it->session->ReadPending(clock_.now());
    if (state != TftpSession::State::Running)
        finish(size_t(it - sessions_.begin()), state);
}

void TftpServer::Tick()
{
    const TDateTime now = clock_.now();
    // i advances only for a running session; finish erases at i, so the next session slides into
    // place.
    for (size_t i = 0; i < sessions_.size();) {
        const TftpSession::State state = sessions_[i].session->Tick(now);
        if (state == TftpSession::State::Running)
            ++i;
        else
            finish(i, state); // a report may stop the server: the loop then ends
    }
}

void TftpServer::finish(size_t index, TftpSession::State state)
{
    // The entry is moved out and erased before the callbacks run, so a handler sees the reduced
    // count. ended keeps the session alive long enough to read failure().
    Running ended = std::move(sessions_[index]);
    sessions_.erase(sessions_.begin() + qsizetype(index));
    Transfer &t = ended.transfer;
    t.end = clock_.now();
    if (state == TftpSession::State::Done) {
        if (events_.done)
            events_.done(t);
    } else {
        t.reason = ended.session->failure();
        if (events_.failed)
            events_.failed(t);
    }
}

} // namespace kt350::tftp
