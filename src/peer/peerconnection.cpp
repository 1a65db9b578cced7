// One TLS connection with a peer: its byte stream cut into messages, the handshake stage and its deadline.
#include "peerconnection.h"

#include "log.h"
#include "peeridentity.h"
#include "peermessage.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>

// A called connection starts in Greeting, waiting for HELLO; a calling one starts in Answer, since
// its own HELLO goes out as soon as TLS stands.
PeerConnection::PeerConnection(QSslSocket *socket, Side side, const PeerIdentity &identity,
                               std::chrono::milliseconds deadline, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_side(side)
    , m_stage(side == Side::Called ? Stage::Greeting : Stage::Answer)
{
    // The socket becomes a child of this object and is deleted with it.
    m_socket->setParent(this);
    m_socket->setSslConfiguration(tlsConfiguration(identity.key()));
    // A socket takes options only once it has a connection: a called one has it now, a calling one later.
    const auto keepAlive = [this] { m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1); };
    keepAlive();
    connect(m_socket, &QSslSocket::connected, this, keepAlive);
    // On a calling connection the socket is not connected yet, so these hold no address and call()
    // replaces m_peer; until setPeer() the name is address:port, used in log lines.
    m_peer.address = m_socket->peerAddress();
    m_peer.port = m_socket->peerPort();
    m_peer.name = QStringLiteral("%1:%2").arg(m_peer.address.toString()).arg(m_peer.port);
    connect(m_socket, &QSslSocket::encrypted, this, &PeerConnection::checkPeerKey);
    connect(m_socket, &QSslSocket::readyRead, this, &PeerConnection::readAvailable);
    connect(m_socket, &QSslSocket::disconnected, this, &PeerConnection::finish);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A peer closing its end is not logged as a failure.
        if (error != QAbstractSocket::RemoteHostClosedError)
            Log::write(QStringLiteral("Connection with peer %1 failed: %2").arg(m_peer.name, m_socket->errorString()));
        // A failed TLS handshake may leave the socket standing; nothing more can come over it.
        if (m_socket->state() == QAbstractSocket::UnconnectedState || error == QAbstractSocket::SslHandshakeFailedError)
            QMetaObject::invokeMethod(this, &PeerConnection::abort, Qt::QueuedConnection);
    });
    // m_deadline runs from construction; m_tlsDeadline stays idle until limitTls() starts it.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &PeerConnection::expire);
    m_tlsDeadline.setSingleShot(true);
    connect(&m_tlsDeadline, &QTimer::timeout, this, [this] {
        Log::write(QStringLiteral("No TLS from %1 in time, connection closed").arg(m_peer.name));
        abort();
    });
    m_deadline.start(deadline);
    // A calling socket begins TLS later, through connectToHostEncrypted() in call().
    if (m_side == Side::Called)
        m_socket->startServerEncryption();
}

PeerConnection::~PeerConnection()
{
    // The socket goes with us; what it says while closing is not news to anyone.
    m_socket->disconnect(this);
}

PeerConnection *PeerConnection::call(const FoundPeer &peer, const PeerIdentity &identity,
                                     std::chrono::milliseconds deadline, QObject *parent)
{
    // The socket is unconnected here, so the constructor starts no TLS and reads no address; the
    // next line sets the peer discovery found.
    auto *connection = new PeerConnection(new QSslSocket, Side::Calling, identity, deadline, parent);
    connection->m_peer = peer;
    // Once the peer's key has been checked (that slot runs first): a peer that is not who discovery said hears
    // nothing from us.
    connect(connection->m_socket, &QSslSocket::encrypted, connection, [connection, identity] {
        // checkPeerKey() aborts on a wrong key, which marks the connection closed, so no HELLO
        // goes out.
        if (!connection->isClosed())
            connection->sendHandshake(PeerHandshake::Hello, identity);
    });
    connection->m_socket->connectToHostEncrypted(peer.address.toString(), peer.port);
    return connection;
}

QSslConfiguration PeerConnection::tlsConfiguration(const PeerKey &key)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    configuration.setLocalCertificate(key.certificate());
    configuration.setPrivateKey(key.privateKey());
    // The peer must show a certificate, but its chain, names and dates mean nothing (each device signs its own);
    // the key in it is checked against the id the peer names.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    // With no CA certificates no chain can verify; the certificate only carries the key checked in
    // checkPeerKey().
    configuration.setCaCertificates({});
    return configuration;
}

void PeerConnection::setPeer(const QString &id, const QString &name)
{
    m_peer.id = id;
    m_peer.name = name;
}

void PeerConnection::sendHandshake(PeerHandshake::Code code, const PeerIdentity &identity)
{
    QString error;
    if (!send(PeerHandshake::encode(code, identity), error))
        Log::write(QStringLiteral("Could not greet peer %1: %2").arg(m_peer.name, error));
}

void PeerConnection::limitTls(std::chrono::milliseconds deadline)
{
    // Once TLS stands or the connection has finished, the limit is ignored.
    if (!m_secured && !m_finished)
        m_tlsDeadline.start(deadline);
}

void PeerConnection::restartDeadline(std::chrono::milliseconds deadline)
{
    // start() on a running timer restarts it from now.
    m_deadline.start(deadline);
}

void PeerConnection::agree(const PeerIdentity &identity, std::chrono::milliseconds deadline)
{
    sendHandshake(PeerHandshake::Accept, identity);
    // A calling connection keeps its stage; accept() follows.
    if (m_side == Side::Called) {
        m_stage = Stage::Answer;
        m_deadline.start(deadline);
    }
}

void PeerConnection::accept()
{
    m_deadline.stop();
    m_stage = Stage::Accepted;
}

bool PeerConnection::send(const QByteArray &bytes, QString &error)
{
    // write() returns the count queued or -1; anything short of the whole message counts as a
    // failure.
    if (m_socket->write(bytes) == bytes.size())
        return true;
    error = m_socket->errorString();
    return false;
}

void PeerConnection::close()
{
    m_deadline.stop();
    // Only an encrypted, connected socket is closed gracefully; in any other state abort() drops
    // it and emits closed() at once, unless it was already closed.
    if (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->isEncrypted())
        m_socket->disconnectFromHost();
    else
        abort();
}

void PeerConnection::checkPeerKey()
{
    m_tlsDeadline.stop();
    m_keyId = PeerKey::idOf(m_socket->peerCertificate());
    // On a called connection no id is announced yet, so any proven key passes here and is compared
    // with the greeting's id later.
    if (m_keyId.isEmpty())
        refuse(QStringLiteral("Peer %1 showed no key, connection refused").arg(m_peer.name));
    else if (m_side == Side::Calling && !m_peer.id.isEmpty() && m_peer.id != m_keyId)
        refuse(
            QStringLiteral("Peer %1 announced id %2 without its key, connection refused").arg(m_peer.name, m_peer.id));
    else
        m_secured = true;
}

void PeerConnection::readAvailable()
{
    // The reader keeps an incomplete frame between calls, so a message split over several reads is
    // cut out once its last byte arrives.
    m_reader.append(m_socket->readAll());
    // A handler of a signal emitted below may delete this object; the guard is checked before each
    // further frame.
    const QPointer<PeerConnection> alive(this);
    QByteArray frame;
    for (;;) {
        switch (m_reader.next(frame)) {
        case PeerFrameReader::Result::NeedMore:
            return;
        case PeerFrameReader::Result::TooLong:
            Log::write(QStringLiteral("Peer %1 announced %2 bytes, more than %3, connection closed")
                           .arg(m_peer.name)
                           .arg(m_reader.announcedLength())
                           .arg(PeerFrameReader::maxPayloadBytes));
            // The partial frame is discarded so that finish() does not pass it on as a message.
            m_reader.takePartial();
            abort();
            return;
        case PeerFrameReader::Result::Frame:
            // A handler may close or end this connection.
            if (!take(frame) || !alive || m_finished)
                return;
        }
    }
}

bool PeerConnection::take(const QByteArray &frame)
{
    if (isAccepted()) {
        // After acceptance a handshake code is dropped and logged once, while the connection stays
        // open.
        if (PeerHandshake::isHandshakeCode(PeerMessage::codeOf(frame)))
            logDropped(QStringLiteral("Handshake from peer %1 after it was accepted, ignored").arg(m_peer.name));
        else
            Q_EMIT messageReceived(frame);
        return true;
    }
    return takeBeforeAcceptance(frame);
}

bool PeerConnection::takeBeforeAcceptance(const QByteArray &frame)
{
    const quint32 code = PeerMessage::codeOf(frame);
    // Only a called connection is ever in Greeting, so only there does a first message other than
    // HELLO close it.
    if (m_stage == Stage::Greeting && code != PeerHandshake::Hello) {
        refuse(QStringLiteral("First message from %1 is no greeting, connection closed").arg(m_peer.name));
        return false;
    }
    const bool answer = code == PeerHandshake::Accept || code == PeerHandshake::Decline;
    // For example, an ACCEPT arriving while our user decides is dropped, as is a song message
    // while we wait for the answer; neither closes the connection.
    if (m_stage == Stage::Deciding || (m_stage == Stage::Answer && !answer)) {
        logDropped(QStringLiteral("Message %1 from peer %2 before the connection was accepted, dropped")
                       .arg(code)
                       .arg(m_peer.name));
        return true;
    }
    const auto handshake = PeerHandshake::decode(frame);
    // A handshake that does not decode closes the connection without a log line of its own.
    if (!handshake) {
        abort();
        return false;
    }
    // TLS stood before any byte was read, so the key is known here.
    if (handshake->id != m_keyId) {
        refuse(QStringLiteral("Peer %1 greeted as %2 without its key, connection refused")
                   .arg(m_peer.name, handshake->id));
        return false;
    }
    // The deadline stops while our side decides; restartDeadline() limits that decision.
    m_deadline.stop();
    m_stage = Stage::Deciding;
    Q_EMIT handshakeReceived(*handshake);
    return true;
}

void PeerConnection::logDropped(const QString &line)
{
    // exchange() returns the old flag and sets it, so only the first call logs.
    if (!std::exchange(m_droppedLogged, true))
        Log::write(line);
}

void PeerConnection::refuse(const QString &line)
{
    Log::write(line);
    abort();
}

void PeerConnection::expire()
{
    switch (m_stage) {
    case Stage::Greeting:
        Log::write(QStringLiteral("No greeting from %1 in time, connection closed").arg(m_peer.name));
        break;
    case Stage::Answer:
        Log::write(QStringLiteral("No answer from peer %1 in time, connection closed").arg(m_peer.name));
        break;
    // These stages can expire only when restartDeadline() started the timer again after the
    // handshake.
    case Stage::Deciding:
    case Stage::Accepted:
        Log::write(QStringLiteral("No decision on peer %1 in time, connection closed").arg(m_peer.name));
        break;
    }
    abort();
}

void PeerConnection::abort()
{
    m_deadline.stop();
    m_tlsDeadline.stop();
    // Aborting the socket may emit disconnected(), which calls finish() too; the m_finished guard
    // keeps closed() to a single emission.
    m_socket->abort();
    finish();
}

void PeerConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    m_tlsDeadline.stop();
    // A message cut off by the closing goes through the same checks as a whole one, which log what is wrong.
    const QByteArray partial = m_reader.takePartial();
    // Before acceptance a leftover partial frame is dropped, never passed on.
    if (isAccepted() && !partial.isEmpty())
        Q_EMIT messageReceived(partial);
    Q_EMIT closed();
}
