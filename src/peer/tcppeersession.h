// Nearby sharing over TLS: our listener, the devices discovery finds, and the handshake that lets them in.
#pragma once

#include "dialogs.h"
#include "peeradmission.h"
#include "peerdiscovery.h"
#include "peeridentity.h"
#include "peersession.h"
#include "repeatedlogline.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <memory>

class MonotonicClock;
class PeerConnection;
class PeerServer;
class QHostAddress;
struct PeerHandshake;

// One connection per pair of devices. Against crossing calls the device with the smaller id calls; the other
// calls only when nothing has come from the peer a while after finding it. Should both connections be
// accepted anyway, both devices keep the one the smaller id made.
//
// An id is the hash of a device's key, which the connection's TLS handshake proves the peer holds. Both users
// agree before a first connection: the called side's when the caller's HELLO comes, the caller's when the
// called side's ACCEPT comes. PeerAdmission decides whom to let in, decline, ask about or drop: the user is
// asked even when the display name is a known peer's (anyone can take a name), and then told that a device of
// that name came with another key.
//
// Called connections wait in a few slots until they are accepted: until TLS stands (a short time), then until
// their greeting, then until the user decides, then until the caller agrees in turn, each within its time. When
// every slot is taken, a caller takes the place of the oldest connection that has not finished TLS, or else of
// the oldest that has not greeted; of two that came in the same second, the one whose address holds more slots
// gives way. A device that completes TLS and greets at once therefore gets in however many idle connections
// come; only greeted ones, whose number the questions bound, are never closed for a newcomer.
//
// A call that ends without the peer's answer (refused, timed out, cut off) is made again, ever later up to a
// limit, for as long as discovery lists the device and nobody declined; after a few such failures the device
// is reported unreachable until a call succeeds. Main thread only.
class TcpPeerSession : public PeerSession
{
    Q_OBJECT

public:
    struct Timing
    {
        std::chrono::milliseconds tls{3000};       // TLS must stand within this, on either side
        std::chrono::milliseconds greeting{10000}; // a called connection must greet within this
        std::chrono::milliseconds answer{60000};   // a person may be answering, on either side
        std::chrono::milliseconds crossing{5000};  // the larger id waits this long for the smaller to call
        std::chrono::milliseconds retry{1000};     // after a failed start of advertising or browsing
        std::chrono::milliseconds callAgain{1000}; // after a first failed call; doubled after each further one
        std::chrono::milliseconds callAgainAtMost{16000};
        PeerAdmission::Rate questions;         // about unknown keys
        const MonotonicClock *clock = nullptr; // the system's when not given
    };

    // Called connections held before they are accepted.
    static constexpr int maxWaitingConnections = 4;
    // Failed calls in a row after which a device is reported unreachable.
    static constexpr int unreachableAfterFailures = 3;

    // Listens, advertises and browses at once (nothing, logged, without the TLS library). The dialogs ask the
    // user about unknown peers.
    TcpPeerSession(const PeerIdentity &identity, std::unique_ptr<PeerDiscovery> discovery, Dialogs &dialogs,
                   const Timing &timing, QObject *parent = nullptr);
    ~TcpPeerSession() override;

    // Makes the sessions of the application: this process's identity, the discovery the environment asks for
    // (see PeerDiscovery::fromEnvironment()) and the real timing. Empty when there is no discovery to use. A
    // session is not made, and the user is told why, while this device has no usable key.
    static Maker maker(Dialogs &dialogs);

    QStringList connectedPeerNames() const override;
    bool send(const QByteArray &message, QString &error) override;

    // The port we listen on; 0 when listening failed.
    quint16 port() const;
    QStringList unreachablePeerNames() const override;
    // The ids of the peers let in without a question.
    QSet<QString> knownPeers() const { return m_admission.knownPeers(); }

private:
    // A device discovery lists, which we call.
    struct Call
    {
        FoundPeer peer;
        QString provedId;                     // the id of the key the device showed when last called
        PeerConnection *connection = nullptr; // the call under way
        int failures = 0;                     // in a row
        quint64 callAgainTicket = 0;          // of the one pending call again; 0 when none is
    };

    void listen();
    void startAdvertising();
    void startBrowsing();
    void startFailed(QTimer &retry, QString &lastLine, const QString &line);
    void takeIncoming();
    // Closes a waiting connection to make room for a caller; false when none may give way.
    bool makeRoom();
    void found(const FoundPeer &peer);
    void call(const FoundPeer &peer);
    // A call ended: made again later unless a side declined, or the device is connected or no longer listed.
    void callEnded(PeerConnection *connection);
    // A side declined the call: it is not made again while the session lasts.
    void stopCalling(const PeerConnection *connection);
    void callAgainLater(const QString &callKey);
    // The call the connection makes; m_calls.end() when it is none.
    QHash<QString, Call>::iterator callOf(const PeerConnection *connection);
    // A connection with the peer was accepted: calls to it have not failed.
    void reached(const PeerConnection *connection);
    // Reports the device unreachable, or reachable again, when the failures cross the limit.
    void setFailures(Call &call, int failures);
    void lost(const QString &name);
    void adopt(PeerConnection *connection);
    void handshakeReceived(PeerConnection *connection, const PeerHandshake &handshake);
    void invited(PeerConnection *connection);
    // Our call was answered with ACCEPT: the peer agreed, and now it is our side's turn.
    void answered(PeerConnection *connection);
    void acceptKnownOrAsk(PeerConnection *connection);
    void ask(PeerConnection *connection);
    // Asks the user about the peer, showing its key's fingerprint beside this device's, and its name.
    Dialogs::Answer askUser(const QString &peerId, const QString &name);
    void decided(PeerConnection *connection, const QString &peerId, const QString &name, Dialogs::Answer answer);
    void accept(PeerConnection *connection);
    void decline(PeerConnection *connection);
    void connected(PeerConnection *connection);
    void keepOneOf(const QString &peerId);
    void closed(PeerConnection *connection);

    bool isConnected(const QString &peerId) const;
    bool hasConnectionFor(const FoundPeer &peer) const;
    static bool isWaiting(const PeerConnection *connection);
    // Which waiting connections give way first: lower ranks, then earlier arrivals, then crowded addresses.
    static int evictionRank(const PeerConnection *connection);
    int waitingCount() const;
    int waitingCountFrom(const QHostAddress &address) const;
    // Another greeted call from the peer already waits for our decision.
    bool isAskedAbout(const QString &peerId, const PeerConnection *except) const;
    PeerConnection *pendingCall(const QString &peerId) const;

    PeerIdentity m_identity;
    std::unique_ptr<PeerDiscovery> m_discovery;
    Dialogs &m_dialogs;
    Timing m_timing;
    PeerServer *m_server;
    QList<PeerConnection *> m_connections;                 // every open connection
    QList<PeerConnection *> m_accepted;                    // the accepted ones, in the order they were
    QHash<const PeerConnection *, qint64> m_arrivalSecond; // of the called ones, on the clock
    const MonotonicClock &m_clock;
    PeerAdmission m_admission;
    bool m_dropLogged = false;
    QHash<QString, Call> m_calls;      // by call key: the id discovery gave, else the address and port
    quint64 m_lastCallAgainTicket = 0; // over the session: a timer that outlives its call matches no later one
    RepeatedLogLine m_crowdedLog;      // a flood of callers would otherwise write a line each
    QTimer m_advertisingRetry;
    QTimer m_browsingRetry;
    QString m_lastAdvertisingFailure;
    QString m_lastBrowsingFailure;
};
