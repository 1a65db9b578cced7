// One TLS connection with a peer: its byte stream cut into messages, the handshake stage and its deadline.
#pragma once

#include "peerdiscovery.h"
#include "peerframereader.h"
#include "peerhandshake.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class PeerIdentity;
class PeerKey;
class QSslConfiguration;
class QSslSocket;

// Every byte travels inside TLS, both sides showing a certificate for their device key: a peer whose key does
// not hash to the id it names (in its greeting, or in discovery's record of whom we call) is refused, as is one
// that shows no key or speaks no TLS.
//
// Until the connection is accepted it carries only the handshake: on a called connection the first message
// must be HELLO (anything else closes it); later, only the peer's ACCEPT or DECLINE counts while we wait for
// it, and everything else is dropped, as it is while our user decides. Song messages pass once accepted.
// Dropped messages are logged once per connection, however many a peer sends. When the deadline passes before
// the handshake is done the connection is closed. closed() is emitted once, from the event loop or from
// close() and abort().
class PeerConnection : public QObject
{
    Q_OBJECT

public:
    enum class Side { Calling, Called };

    // Takes the socket, and begins TLS on a called one. The deadline runs from now until the greeting (called)
    // or the answer (calling).
    PeerConnection(QSslSocket *socket, Side side, const PeerIdentity &identity, std::chrono::milliseconds deadline,
                   QObject *parent = nullptr);
    ~PeerConnection() override;

    // Calls the peer and greets it with HELLO once TLS stands and the peer's key is the one announced.
    static PeerConnection *call(const FoundPeer &peer, const PeerIdentity &identity, std::chrono::milliseconds deadline,
                                QObject *parent);

    // What both sides of a connection speak: TLS 1.3, each showing the certificate of its device key.
    static QSslConfiguration tlsConfiguration(const PeerKey &key);

    Side side() const { return m_side; }
    // Who is at the other end: as discovery found it until the handshake tells.
    const FoundPeer &peer() const { return m_peer; }
    void setPeer(const QString &id, const QString &name);
    bool isAccepted() const { return m_stage == Stage::Accepted; }
    // TLS stands, and the peer proved a key (the one discovery announced, on a calling connection).
    bool isSecured() const { return m_secured; }
    // A called connection that has been greeted.
    bool isGreeted() const { return m_side == Side::Called && m_stage != Stage::Greeting; }
    // Closed for good: closed() has been emitted.
    bool isClosed() const { return m_finished; }

    // TLS must stand within this from now, or the connection is closed: a device that means to talk completes it
    // at once, so an idle caller holds nothing for long.
    void limitTls(std::chrono::milliseconds deadline);
    void sendHandshake(PeerHandshake::Code code, const PeerIdentity &identity);
    // Our user decides about the peer, at most this long from now.
    void restartDeadline(std::chrono::milliseconds deadline);
    // Our side agrees: sends ACCEPT. A called connection then waits, at most the deadline, for the caller to
    // agree in turn; a calling one has the peer's ACCEPT already and is accepted next.
    void agree(const PeerIdentity &identity, std::chrono::milliseconds deadline);
    // From now on song messages pass.
    void accept();
    // False, with the socket's error, when the bytes could not be handed to the connection.
    bool send(const QByteArray &bytes, QString &error);
    // Closes after what was written has gone out.
    void close();
    // Closes at once, dropping whatever was not sent yet.
    void abort();

Q_SIGNALS:
    void handshakeReceived(const PeerHandshake &handshake);
    void messageReceived(const QByteArray &message);
    void closed();

private:
    enum class Stage {
        Greeting, // a called connection waits for HELLO
        Answer,   // we wait for the peer's ACCEPT or DECLINE
        Deciding, // our side decides about the peer
        Accepted, // both sides agreed
    };

    // The key the peer proved in the TLS handshake; a connection without one, or with another than the one
    // discovery announced, is refused.
    void checkPeerKey();
    void readAvailable();
    // False when the frame ended the connection.
    bool take(const QByteArray &frame);
    bool takeBeforeAcceptance(const QByteArray &frame);
    // Logs a dropped message only for the first one: a peer may send any number of them.
    void logDropped(const QString &line);
    void refuse(const QString &line);
    void expire();
    void finish();

    QSslSocket *m_socket;
    Side m_side;
    Stage m_stage;
    FoundPeer m_peer;
    // The id of the key the peer proved; empty until TLS stands.
    QString m_keyId;
    PeerFrameReader m_reader;
    QTimer m_deadline;
    QTimer m_tlsDeadline;
    bool m_secured = false;
    bool m_finished = false;
    bool m_droppedLogged = false;
};
