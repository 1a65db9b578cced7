// A peer played by the test: it writes exactly the bytes a test gives it and keeps every whole message it
// receives, so a session can be fed what a real device never sends. It speaks TLS with a key of its own, as
// a device does, or plain TCP, as no device does.
#pragma once

#include "peerframereader.h"
#include "peerhandshake.h"
#include "peerkey.h"

#include <QList>
#include <QObject>
#include <QSslSocket>

class ScriptedPeer : public QObject
{
    Q_OBJECT

public:
    // A peer with the key that calls the session on its port, from the loopback address given (any other than
    // 127.0.0.1 stands for another device); back once TLS stands or the session has closed the connection.
    static std::unique_ptr<ScriptedPeer> calling(quint16 port, const PeerKey &key,
                                                 const QHostAddress &from = QHostAddress());
    // A peer that calls over plain TCP, from the loopback address given; back once the connection stands.
    static std::unique_ptr<ScriptedPeer> callingInPlainText(quint16 port, const QHostAddress &from = QHostAddress());
    // A peer with the key on a connection the session made to the test's listener (a PeerServer).
    ScriptedPeer(QSslSocket *socket, const PeerKey &key);

    void write(const QByteArray &bytes);
    // Closes once what was written has gone out.
    void close();
    // The handshake frame with this name and the id of the peer's own key, or the id given.
    void handshake(PeerHandshake::Code code, const QString &name, const QString &id = QString());

    // Waits (with a generous limit) for the messages received to reach count, or for the connection to close.
    bool waitForFrames(int count);
    bool waitForClosed();
    bool isClosed() const;
    // The codes of the messages received, in order.
    QList<quint32> codes() const;

private:
    explicit ScriptedPeer(QSslSocket *socket);

    std::unique_ptr<QSslSocket> m_owned;
    QSslSocket *m_socket;
    QString m_keyId;
    PeerFrameReader m_reader;
    QList<QByteArray> m_frames;
    bool m_closed = false;
};
