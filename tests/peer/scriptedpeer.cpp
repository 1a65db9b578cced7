// A peer played by the test, over TLS with a key of its own or over plain TCP.
#include "scriptedpeer.h"

#include "peerconnection.h"
#include "peermessage.h"

#include <QHostAddress>
#include <QTest>

namespace {
constexpr int waitLimitMs = 10000;
}

std::unique_ptr<ScriptedPeer> ScriptedPeer::calling(quint16 port, const PeerKey &key, const QHostAddress &from)
{
    auto *socket = new QSslSocket;
    std::unique_ptr<ScriptedPeer> peer(new ScriptedPeer(socket));
    peer->m_owned.reset(socket);
    peer->m_keyId = key.id();
    socket->setSslConfiguration(PeerConnection::tlsConfiguration(key));
    if (!from.isNull())
        socket->bind(from);
    socket->connectToHostEncrypted(QHostAddress(QHostAddress::LocalHost).toString(), port);
    // The session answers the handshake from the event loop; whether TLS stood or not, the test looks at the peer.
    [[maybe_unused]] const bool settled =
        QTest::qWaitFor([&] { return socket->isEncrypted() || peer->m_closed; }, waitLimitMs);
    return peer;
}

std::unique_ptr<ScriptedPeer> ScriptedPeer::callingInPlainText(quint16 port, const QHostAddress &from)
{
    auto *socket = new QSslSocket;
    std::unique_ptr<ScriptedPeer> peer(new ScriptedPeer(socket));
    peer->m_owned.reset(socket);
    if (!from.isNull())
        socket->bind(from);
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // The system completes the connection before the session takes it, so this needs no event loop.
    socket->waitForConnected(waitLimitMs);
    return peer;
}

ScriptedPeer::ScriptedPeer(QSslSocket *socket, const PeerKey &key)
    : ScriptedPeer(socket)
{
    m_keyId = key.id();
    socket->setSslConfiguration(PeerConnection::tlsConfiguration(key));
    socket->startServerEncryption();
}

ScriptedPeer::ScriptedPeer(QSslSocket *socket)
    : m_socket(socket)
{
    connect(m_socket, &QSslSocket::readyRead, this, [this] {
        m_reader.append(m_socket->readAll());
        QByteArray frame;
        while (m_reader.next(frame) == PeerFrameReader::Result::Frame)
            m_frames.append(frame);
    });
    connect(m_socket, &QSslSocket::disconnected, this, [this] { m_closed = true; });
    // A refused TLS handshake may end the connection without a disconnection to report.
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            m_closed = true;
    });
}

void ScriptedPeer::write(const QByteArray &bytes)
{
    m_socket->write(bytes);
    m_socket->flush();
}

void ScriptedPeer::close()
{
    m_socket->disconnectFromHost();
}

void ScriptedPeer::handshake(PeerHandshake::Code code, const QString &name, const QString &id)
{
    write(PeerHandshake::encode(code, id.isEmpty() ? m_keyId : id, name));
}

bool ScriptedPeer::waitForFrames(int count)
{
    return QTest::qWaitFor([&] { return m_frames.size() >= count || m_closed; }, waitLimitMs) &&
           m_frames.size() >= count;
}

bool ScriptedPeer::waitForClosed()
{
    return QTest::qWaitFor([&] { return m_closed; }, waitLimitMs);
}

bool ScriptedPeer::isClosed() const
{
    return m_closed;
}

QList<quint32> ScriptedPeer::codes() const
{
    QList<quint32> codes;
    for (const QByteArray &frame : m_frames)
        codes.append(PeerMessage::codeOf(frame));
    return codes;
}
