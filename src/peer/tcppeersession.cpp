// Nearby sharing over TLS: our listener, the devices discovery finds, and the handshake that lets them in.
#include "tcppeersession.h"

#include "log.h"
#include "modalgate.h"
#include "monotonicclock.h"
#include "peerconnection.h"
#include "peerdiscovery.h"
#include "peerhandshake.h"
#include "peerserver.h"

#include <QPointer>
#include <QSslSocket>

namespace {

// Both devices of a pair agree on which connection stays: the one the smaller id made.
PeerConnection::Side keptSide(const QString &ownId, const QString &peerId)
{
    return ownId < peerId ? PeerConnection::Side::Calling : PeerConnection::Side::Called;
}

// A fingerprint as the question shows it: its groups held on one line, so that both read alike on both screens.
QString unbrokenFingerprintOf(const QString &id)
{
    return PeerKey::fingerprintOf(id).replace(u' ', QChar(QChar::Nbsp));
}

// What a call is known by while it is tried again: the id discovery gave, else where it was found.
QString callKeyOf(const FoundPeer &peer)
{
    return peer.id.isEmpty() ? QStringLiteral("%1:%2").arg(peer.address.toString()).arg(peer.port) : peer.id;
}

// Tells the user that sharing cannot start this run, and why.
void tellSharingStaysOff(Dialogs &dialogs, const QString &keyProblem)
{
    Dialogs::Alert alert;
    alert.title = TcpPeerSession::tr("Nearby sharing stays off");
    alert.informativeText =
        TcpPeerSession::tr("This device's sharing key cannot be used: %1\n\nNearby sharing stays off until the "
                           "program starts again.")
            .arg(keyProblem.isEmpty() ? TcpPeerSession::tr("no key could be made") : keyProblem);
    alert.defaultButton = TcpPeerSession::tr("OK");
    dialogs.runAlert(alert);
}

} // namespace

TcpPeerSession::TcpPeerSession(const PeerIdentity &identity, std::unique_ptr<PeerDiscovery> discovery, Dialogs &dialogs,
                               const Timing &timing, QObject *parent)
    : PeerSession(parent)
    , m_identity(identity)
    , m_discovery(std::move(discovery))
    , m_dialogs(dialogs)
    , m_timing(timing)
    , m_server(new PeerServer(this))
    , m_clock(timing.clock ? *timing.clock : MonotonicClock::system())
    , m_admission(m_clock, timing.questions)
{
    for (QTimer *retry : {&m_advertisingRetry, &m_browsingRetry}) {
        retry->setSingleShot(true);
        retry->setInterval(m_timing.retry);
    }
    connect(&m_advertisingRetry, &QTimer::timeout, this, &TcpPeerSession::startAdvertising);
    connect(&m_browsingRetry, &QTimer::timeout, this, &TcpPeerSession::startBrowsing);
    connect(m_discovery.get(), &PeerDiscovery::advertisingFailed, this, [this](const QString &error) {
        startFailed(m_advertisingRetry, m_lastAdvertisingFailure,
                    QStringLiteral("Could not start advertising for peers: %1").arg(error));
    });
    connect(m_discovery.get(), &PeerDiscovery::browsingFailed, this, [this](const QString &error) {
        startFailed(m_browsingRetry, m_lastBrowsingFailure,
                    QStringLiteral("Could not start browsing for peers: %1").arg(error));
    });
    connect(m_discovery.get(), &PeerDiscovery::peerFound, this, &TcpPeerSession::found);
    connect(m_discovery.get(), &PeerDiscovery::peerLost, this, &TcpPeerSession::lost);
    connect(m_server, &PeerServer::newConnection, this, &TcpPeerSession::takeIncoming);
    // Asked here rather than when the application starts, where loading the TLS library would cost time: Qt's
    // network library needs it anyway, so it is missing only from a broken installation.
    if (!QSslSocket::supportsSsl()) {
        Log::write(QStringLiteral("Could not start sharing: TLS is not available"));
        return;
    }
    listen();
    startBrowsing();
}

TcpPeerSession::~TcpPeerSession()
{
    // Ending the session tells nobody: the connections go before this object stops being a session.
    m_discovery.reset();
    for (PeerConnection *connection : std::as_const(m_connections)) {
        connection->disconnect(this);
        delete connection;
    }
}

PeerSession::Maker TcpPeerSession::maker(Dialogs &dialogs)
{
    if (!PeerDiscovery::isAvailable())
        return {};
    return [&dialogs]() -> std::unique_ptr<PeerSession> {
        const PeerIdentity &identity = PeerIdentity::process();
        if (identity.key().isNull()) {
            tellSharingStaysOff(dialogs, identity.keyProblem());
            return nullptr;
        }
        return std::make_unique<TcpPeerSession>(identity, PeerDiscovery::fromEnvironment(), dialogs, Timing());
    };
}

QStringList TcpPeerSession::connectedPeerNames() const
{
    QStringList names;
    QSet<QString> ids;
    for (const PeerConnection *connection : m_accepted) {
        if (!ids.contains(connection->peer().id)) {
            ids.insert(connection->peer().id);
            names.append(connection->peer().name);
        }
    }
    return names;
}

bool TcpPeerSession::send(const QByteArray &message, QString &error)
{
    bool sent = true;
    for (PeerConnection *connection : std::as_const(m_accepted))
        sent = connection->send(message, error) && sent;
    return sent;
}

QStringList TcpPeerSession::unreachablePeerNames() const
{
    QStringList names;
    for (const Call &call : m_calls) {
        if (call.failures >= unreachableAfterFailures)
            names.append(call.peer.name);
    }
    names.sort();
    return names;
}

quint16 TcpPeerSession::port() const
{
    return m_server->serverPort();
}

void TcpPeerSession::listen()
{
    if (!m_server->listen(m_discovery->listenAddress(), m_discovery->listenPort())) {
        Log::write(QStringLiteral("Could not listen for peers: %1").arg(m_server->errorString()));
        return;
    }
    Log::write(QStringLiteral("Listening for peers on %1:%2").arg(m_server->serverAddress().toString()).arg(port()));
    startAdvertising();
}

void TcpPeerSession::startAdvertising()
{
    m_discovery->startAdvertising(m_identity, port());
}

void TcpPeerSession::startBrowsing()
{
    m_discovery->startBrowsing();
}

void TcpPeerSession::startFailed(QTimer &retry, QString &lastLine, const QString &line)
{
    // Without the daemon this repeats every retry; the same line again says nothing new.
    if (line != lastLine)
        Log::write(line);
    lastLine = line;
    retry.start();
}

void TcpPeerSession::takeIncoming()
{
    while (QSslSocket *socket = m_server->nextCaller()) {
        const QString from = socket->peerAddress().toString();
        if (waitingCount() >= maxWaitingConnections && !makeRoom()) {
            m_crowdedLog.write(QStringLiteral("Refused connection from %1, %2 greeted connections wait already")
                                   .arg(from)
                                   .arg(maxWaitingConnections));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection =
            new PeerConnection(socket, PeerConnection::Side::Called, m_identity, m_timing.greeting, this);
        m_arrivalSecond.insert(connection, qint64(m_clock.seconds()));
        adopt(connection);
    }
}

bool TcpPeerSession::makeRoom()
{
    const auto givesWayBefore = [this](const PeerConnection *a, const PeerConnection *b) {
        if (evictionRank(a) != evictionRank(b))
            return evictionRank(a) < evictionRank(b);
        // The connections are in the order they came, so among equals the first found is the oldest.
        const qint64 arrivedA = m_arrivalSecond.value(a);
        const qint64 arrivedB = m_arrivalSecond.value(b);
        if (arrivedA != arrivedB)
            return arrivedA < arrivedB;
        return waitingCountFrom(a->peer().address) > waitingCountFrom(b->peer().address);
    };
    PeerConnection *leaving = nullptr;
    for (PeerConnection *connection : std::as_const(m_connections)) {
        if (isWaiting(connection) && !connection->isGreeted() && (!leaving || givesWayBefore(connection, leaving)))
            leaving = connection;
    }
    if (!leaving)
        return false;
    m_crowdedLog.write(
        QStringLiteral("Closed the waiting connection from %1 to make room for a caller").arg(leaving->peer().name));
    // At once, so that its slot is free before the caller is taken.
    leaving->abort();
    return true;
}

void TcpPeerSession::found(const FoundPeer &peer)
{
    if (peer.id == m_identity.id() || hasConnectionFor(peer))
        return;
    Log::write(QStringLiteral("Found peer %1").arg(peer.name));
    if (peer.id.isEmpty() || m_identity.id() < peer.id) {
        call(peer);
        return;
    }
    QTimer::singleShot(m_timing.crossing, this, [this, peer] {
        if (!hasConnectionFor(peer))
            call(peer);
    });
}

void TcpPeerSession::call(const FoundPeer &peer)
{
    PeerConnection *connection = PeerConnection::call(peer, m_identity, m_timing.answer, this);
    Call &call = m_calls[callKeyOf(peer)];
    call.peer = peer;
    call.connection = connection;
    call.callAgainTicket = 0;
    adopt(connection);
}

void TcpPeerSession::callEnded(PeerConnection *connection)
{
    const auto it = callOf(connection);
    if (it == m_calls.end())
        return;
    it->connection = nullptr;
    // The id the peer proved, so that a connection it makes to us counts as one with this device.
    if (!connection->peer().id.isEmpty())
        it->provedId = connection->peer().id;
    // A connection that was accepted and ended is tried again as well: the device may come back.
    setFailures(*it, connection->isAccepted() ? 1 : it->failures + 1);
    callAgainLater(it.key());
}

void TcpPeerSession::stopCalling(const PeerConnection *connection)
{
    const auto it = callOf(connection);
    if (it == m_calls.end())
        return;
    setFailures(*it, 0);
    m_calls.erase(it);
}

QHash<QString, TcpPeerSession::Call>::iterator TcpPeerSession::callOf(const PeerConnection *connection)
{
    return std::find_if(m_calls.begin(), m_calls.end(),
                        [&](const Call &call) { return call.connection == connection; });
}

void TcpPeerSession::reached(const PeerConnection *connection)
{
    const FoundPeer &peer = connection->peer();
    for (Call &call : m_calls) {
        // A listed address without an id is taken for the device at that address.
        const bool same = call.connection == connection || call.provedId == peer.id ||
                          (call.peer.id.isEmpty() ? call.peer.address == peer.address : call.peer.id == peer.id);
        if (same)
            setFailures(call, 0);
    }
}

void TcpPeerSession::setFailures(Call &call, int failures)
{
    const bool wasUnreachable = call.failures >= unreachableAfterFailures;
    call.failures = failures;
    const bool unreachable = call.failures >= unreachableAfterFailures;
    if (unreachable && !wasUnreachable)
        Log::write(QStringLiteral("Cannot reach peer %1, trying again").arg(call.peer.name));
    if (unreachable != wasUnreachable)
        Q_EMIT reachabilityChanged();
}

void TcpPeerSession::callAgainLater(const QString &callKey)
{
    Call &again = m_calls[callKey];
    const int doublings = std::clamp(again.failures - 1, 0, 16);
    const std::chrono::milliseconds delay =
        std::min<std::chrono::milliseconds>(m_timing.callAgain * (qint64(1) << doublings), m_timing.callAgainAtMost);
    // Only the latest call again runs: one scheduled before a later failure would cut that one's wait short.
    const quint64 ticket = ++m_lastCallAgainTicket;
    again.callAgainTicket = ticket;
    QTimer::singleShot(delay, this, [this, callKey, ticket] {
        const auto it = m_calls.find(callKey);
        // Lost, called meanwhile, superseded, or the peer called us.
        if (it == m_calls.end() || it->callAgainTicket != ticket || it->connection)
            return;
        it->callAgainTicket = 0;
        if (!hasConnectionFor(it->peer) && !(!it->provedId.isEmpty() && isConnected(it->provedId)))
            call(it->peer);
    });
}

void TcpPeerSession::lost(const QString &name)
{
    Log::write(QStringLiteral("Browser lost peer %1").arg(name));
    const bool wasUnreachable = unreachablePeerNames().contains(name);
    for (auto it = m_calls.begin(); it != m_calls.end();)
        it = it->peer.name == name && !it->connection ? m_calls.erase(it) : std::next(it);
    if (wasUnreachable)
        Q_EMIT reachabilityChanged();
}

void TcpPeerSession::adopt(PeerConnection *connection)
{
    connection->limitTls(m_timing.tls);
    m_connections.append(connection);
    connect(connection, &PeerConnection::handshakeReceived, this,
            [this, connection](const PeerHandshake &handshake) { handshakeReceived(connection, handshake); });
    connect(connection, &PeerConnection::messageReceived, this, [this, connection](const QByteArray &message) {
        Q_EMIT messageReceived(message, connection->peer().name);
    });
    connect(connection, &PeerConnection::closed, this, [this, connection] { closed(connection); });
}

void TcpPeerSession::handshakeReceived(PeerConnection *connection, const PeerHandshake &handshake)
{
    connection->setPeer(handshake.id, handshake.name);
    switch (handshake.code) {
    case PeerHandshake::Hello:
        invited(connection);
        break;
    case PeerHandshake::Accept:
        // On a called connection it is the caller agreeing in turn, after our own ACCEPT.
        if (connection->side() == PeerConnection::Side::Called)
            connected(connection);
        else
            answered(connection);
        break;
    case PeerHandshake::Decline:
        Log::write(QStringLiteral("Peer %1 declined the connection").arg(handshake.name));
        stopCalling(connection);
        connection->close();
        break;
    }
}

void TcpPeerSession::invited(PeerConnection *connection)
{
    const FoundPeer &peer = connection->peer();
    Log::write(QStringLiteral("didReceiveInvitationFromPeer %1").arg(peer.name));
    if (peer.id == m_identity.id() || isConnected(peer.id)) {
        decline(connection);
        return;
    }
    if (isAskedAbout(peer.id, connection)) {
        decline(connection);
        return;
    }
    if (PeerConnection *ours = pendingCall(peer.id)) {
        // Calls crossed: only the smaller id's call goes on.
        if (keptSide(m_identity.id(), peer.id) == PeerConnection::Side::Calling) {
            decline(connection);
            return;
        }
        ours->close();
    }
    acceptKnownOrAsk(connection);
}

void TcpPeerSession::answered(PeerConnection *connection)
{
    // An answer in our own name is an echo, not a peer.
    if (connection->peer().id == m_identity.id())
        connection->close();
    else
        acceptKnownOrAsk(connection);
}

void TcpPeerSession::acceptKnownOrAsk(PeerConnection *connection)
{
    const FoundPeer &peer = connection->peer();
    switch (m_admission.decide(peer.id)) {
    case PeerAdmission::Decision::Admit:
        accept(connection);
        break;
    case PeerAdmission::Decision::Decline:
        decline(connection);
        break;
    case PeerAdmission::Decision::Ask:
        m_dropLogged = false;
        ask(connection);
        break;
    case PeerAdmission::Decision::Drop:
        // Without an answer: a device that means it calls again later, when the user may be asked.
        if (!std::exchange(m_dropLogged, true))
            Log::write(
                QStringLiteral("Greeting from unknown peer %1 dropped, as are more until the next question: a question "
                               "is open or too many came")
                    .arg(peer.name));
        connection->abort();
        break;
    }
}

void TcpPeerSession::ask(PeerConnection *connection)
{
    // The peer has greeted or answered; now the user has a while to decide before the connection is given up.
    connection->restartDeadline(m_timing.answer);
    // Asked from the event loop, after any question already open, so the peer's socket and every other
    // peer are served meanwhile. The session is the context: however the connection ends, the question closes.
    const QPointer<PeerConnection> guarded(connection);
    const QString id = connection->peer().id;
    const QString name = connection->peer().name;
    QTimer::singleShot(0, this, [this, guarded, id, name] {
        ModalGate::whenNoQuestion(this, [this, guarded, id, name] {
            if (!guarded || guarded->isClosed()) {
                m_admission.questionClosed();
                return; // the peer gave up while another question was open
            }
            // The question waits in an event loop of its own, in which anything may end. The user may have let
            // the peer in through another connection meanwhile.
            const QPointer<TcpPeerSession> alive(this);
            const Dialogs::Answer answer = m_admission.isKnown(id) ? Dialogs::Answer::Default : askUser(id, name);
            if (alive)
                decided(guarded, id, name, answer);
        });
    });
}

Dialogs::Answer TcpPeerSession::askUser(const QString &peerId, const QString &name)
{
    Dialogs::Alert alert;
    alert.title = tr("Riro Riroduva");
    // The fingerprints tell apart two devices of one name, and let both users check that each sees the other.
    // They come first, where a name (one line, cleaned where it arrived) cannot move them.
    QStringList lines{tr("Its key: %1\nThis device's key: %2")
                          .arg(unbrokenFingerprintOf(peerId), unbrokenFingerprintOf(m_identity.id())),
                      QString(), tr("Accept connection from %1?").arg(name)};
    if (m_admission.isNameKnownWithAnotherKey(name, peerId))
        lines.append(tr("A device named %1 was accepted with another key while sharing was on.").arg(name));
    alert.informativeText = lines.join(u'\n');
    alert.defaultButton = tr("OK");
    alert.alternateButton = tr("Cancel");
    // The sharing switch is behind the question, so the question offers it too.
    alert.otherButton = tr("Stop Sharing");
    alert.returnAnswer = Dialogs::Answer::Alternate;
    return m_dialogs.runAlert(alert);
}

void TcpPeerSession::decided(PeerConnection *connection, const QString &peerId, const QString &name,
                             Dialogs::Answer answer)
{
    m_admission.questionClosed();
    const bool ok = answer == Dialogs::Answer::Default;
    if (ok)
        m_admission.accepted(peerId, name);
    else if (answer != Dialogs::Answer::Closed)
        m_admission.declined(peerId);
    if (answer == Dialogs::Answer::Other)
        Q_EMIT stopSharingRequested();
    if (!connection || connection->isClosed())
        return;
    if (isConnected(peerId)) {
        decline(connection);
    } else if (ok) {
        accept(connection);
    } else {
        Log::write(QStringLiteral("User declined connection with %1").arg(name));
        decline(connection);
    }
}

void TcpPeerSession::accept(PeerConnection *connection)
{
    connection->agree(m_identity, m_timing.answer);
    // A caller has the peer's ACCEPT already; a called side waits for the caller's.
    if (connection->side() == PeerConnection::Side::Calling)
        connected(connection);
}

void TcpPeerSession::decline(PeerConnection *connection)
{
    stopCalling(connection);
    connection->sendHandshake(PeerHandshake::Decline, m_identity);
    connection->close();
}

void TcpPeerSession::connected(PeerConnection *connection)
{
    const FoundPeer peer = connection->peer();
    const bool first = !isConnected(peer.id);
    connection->accept();
    m_accepted.append(connection);
    m_admission.accepted(peer.id, peer.name);
    reached(connection);
    if (first) {
        Log::write(QStringLiteral("peer session state changed %1").arg(2));
        Q_EMIT peerConnected(peer.name);
    }
    keepOneOf(peer.id);
}

void TcpPeerSession::keepOneOf(const QString &peerId)
{
    const PeerConnection::Side kept = keptSide(m_identity.id(), peerId);
    const QList<PeerConnection *> accepted = m_accepted;
    const auto toPeer = std::count_if(accepted.cbegin(), accepted.cend(), [&](const PeerConnection *connection) {
        return connection->peer().id == peerId;
    });
    if (toPeer < 2)
        return;
    for (PeerConnection *connection : accepted) {
        if (connection->peer().id == peerId && connection->side() != kept) {
            // Out of the accepted ones at once, so no message goes out twice while it closes.
            m_accepted.removeOne(connection);
            connection->close();
        }
    }
}

void TcpPeerSession::closed(PeerConnection *connection)
{
    m_connections.removeOne(connection);
    m_arrivalSecond.remove(connection);
    if (connection->side() == PeerConnection::Side::Calling)
        callEnded(connection);
    const bool wasConnected = m_accepted.removeOne(connection);
    connection->deleteLater();
    const FoundPeer &peer = connection->peer();
    if (wasConnected && !isConnected(peer.id)) {
        Log::write(QStringLiteral("peer session state changed %1").arg(0));
        Q_EMIT peerDisconnected(peer.name);
    }
}

bool TcpPeerSession::isConnected(const QString &peerId) const
{
    return std::any_of(m_accepted.cbegin(), m_accepted.cend(),
                       [&](const PeerConnection *connection) { return connection->peer().id == peerId; });
}

bool TcpPeerSession::hasConnectionFor(const FoundPeer &peer) const
{
    return std::any_of(m_connections.cbegin(), m_connections.cend(), [&](const PeerConnection *connection) {
        if (!peer.id.isEmpty())
            return connection->peer().id == peer.id;
        // A listed address without an id: our own call to it.
        return connection->side() == PeerConnection::Side::Calling && connection->peer().address == peer.address &&
               connection->peer().port == peer.port;
    });
}

bool TcpPeerSession::isWaiting(const PeerConnection *connection)
{
    return connection->side() == PeerConnection::Side::Called && !connection->isAccepted() && !connection->isClosed();
}

int TcpPeerSession::evictionRank(const PeerConnection *connection)
{
    return connection->isSecured() ? 1 : 0;
}

int TcpPeerSession::waitingCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(), &isWaiting));
}

int TcpPeerSession::waitingCountFrom(const QHostAddress &address) const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(), [&](const PeerConnection *connection) {
        return isWaiting(connection) && connection->peer().address == address;
    }));
}

bool TcpPeerSession::isAskedAbout(const QString &peerId, const PeerConnection *except) const
{
    return std::any_of(m_connections.cbegin(), m_connections.cend(), [&](const PeerConnection *connection) {
        return connection != except && connection->side() == PeerConnection::Side::Called && connection->isGreeted() &&
               connection->peer().id == peerId;
    });
}

PeerConnection *TcpPeerSession::pendingCall(const QString &peerId) const
{
    for (PeerConnection *connection : m_connections) {
        if (connection->side() == PeerConnection::Side::Calling && !connection->isAccepted() &&
            connection->peer().id == peerId)
            return connection;
    }
    return nullptr;
}
