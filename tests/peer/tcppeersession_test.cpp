// Sessions over real TLS on the loopback interface: finding, the handshake and the questions on both sides,
// crossing calls, and callers that break the rules, played by a scripted peer.
#include "fakemonotonicclock.h"
#include "inprocessdiscovery.h"
#include "inprocessdiscoveryhub.h"
#include "logcapture.h"
#include "peermessage.h"
#include "peerserver.h"
#include "scripteddialogs.h"
#include "scriptedpeer.h"
#include "staticdiscovery.h"
#include "tcppeersession.h"
#include "testpeerkeys.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Keys ordered by id: the smaller id calls. Stage Left calls Keys; scripted peers take the others.
constexpr int stageKey = 0;
constexpr int keysKey = 1;
constexpr int middleKey = 2;
constexpr int scriptKey = 3;

QString idOf(int key)
{
    return TestPeerKeys::key(key).id();
}

bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10000);
}

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

bool loopbackTakesOtherAddresses()
{
    QTcpSocket probe;
    return probe.bind(loopback(2));
}

QByteArray songMessage(const QString &reference)
{
    PeerMessage message;
    message.payload = reference;
    return message.encode();
}

// The question about a first connection, as the device of key `own` asks it about the peer of key `peer`: the
// fingerprints first, where no name can move them, each kept on one line.
QString question(const QString &peerName, const QString &peerId, int own)
{
    const auto fingerprint = [](const QString &id) {
        return PeerKey::fingerprintOf(id).replace(u' ', QChar(QChar::Nbsp));
    };
    return QStringLiteral("Its key: %1\nThis device's key: %2\n\nAccept connection from %3?")
        .arg(fingerprint(peerId), fingerprint(idOf(own)), peerName);
}

QString question(const QString &peerName, int peer, int own)
{
    return question(peerName, idOf(peer), own);
}

// One device: its session, the answers its user gives, and what the session reported.
struct Device
{
    ScriptedDialogs dialogs;
    std::unique_ptr<TcpPeerSession> session;
    QList<std::pair<QByteArray, QString>> received;
    QStringList connected;
    QStringList disconnected;

    void start(int key, const QString &name, std::unique_ptr<PeerDiscovery> discovery,
               const TcpPeerSession::Timing &timing)
    {
        session =
            std::make_unique<TcpPeerSession>(TestPeerKeys::identity(key, name), std::move(discovery), dialogs, timing);
        QObject::connect(session.get(), &PeerSession::messageReceived,
                         [this](const QByteArray &bytes, const QString &peer) {
                             received.append({bytes, peer});
                         });
        QObject::connect(session.get(), &PeerSession::peerConnected,
                         [this](const QString &peer) { connected.append(peer); });
        QObject::connect(session.get(), &PeerSession::peerDisconnected,
                         [this](const QString &peer) { disconnected.append(peer); });
    }
};

// Passes one connection on to a port and keeps every byte the caller sent, to send it again later.
class RecordingRelay
{
public:
    explicit RecordingRelay(quint16 target)
    {
        m_server.listen(QHostAddress(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, target] {
            QTcpSocket *caller = m_server.nextPendingConnection();
            auto *called = new QTcpSocket(caller);
            called->connectToHost(QHostAddress(QHostAddress::LocalHost), target);
            QObject::connect(caller, &QTcpSocket::readyRead, called, [this, caller, called] {
                const QByteArray bytes = caller->readAll();
                recorded += bytes;
                called->write(bytes);
            });
            QObject::connect(called, &QTcpSocket::readyRead, caller,
                             [caller, called] { caller->write(called->readAll()); });
            QObject::connect(caller, &QTcpSocket::disconnected, called, &QTcpSocket::disconnectFromHost);
            QObject::connect(called, &QTcpSocket::disconnected, caller, &QTcpSocket::disconnectFromHost);
        });
    }

    quint16 port() const { return m_server.serverPort(); }

    QByteArray recorded;

private:
    QTcpServer m_server;
};

class TcpSessions : public ::testing::Test
{
protected:
    std::unique_ptr<Device> device(int key, const QString &name, const TcpPeerSession::Timing &timing = {})
    {
        auto device = std::make_unique<Device>();
        device->start(key, name, std::make_unique<InProcessDiscovery>(&hub), timing);
        return device;
    }

    // A device that finds only the given port, as a fixed list would name it, with the id a record may carry.
    std::unique_ptr<Device> listing(int key, const QString &name, quint16 port, const QString &announcedId = QString(),
                                    const TcpPeerSession::Timing &timing = {})
    {
        auto device = std::make_unique<Device>();
        const FoundPeer peer{QStringLiteral("127.0.0.1:%1").arg(port), announcedId,
                             QHostAddress(QHostAddress::LocalHost), port};
        device->start(key, name, std::make_unique<StaticDiscovery>(QList<FoundPeer>{peer}, 0), timing);
        return device;
    }

    // A device that finds nobody and listens on the port.
    std::unique_ptr<Device> listeningOn(int key, const QString &name, quint16 port)
    {
        auto device = std::make_unique<Device>();
        device->start(key, name, std::make_unique<StaticDiscovery>(QList<FoundPeer>{}, port), TcpPeerSession::Timing());
        return device;
    }

    // Two devices, "Stage Left" (the smaller id, which calls) and "Keys", connected with both users' consent.
    void connectPair()
    {
        keys = device(keysKey, QStringLiteral("Keys"));
        keys->dialogs.answers = {Dialogs::Answer::Default};
        stage = device(stageKey, QStringLiteral("Stage Left"));
        stage->dialogs.answers = {Dialogs::Answer::Default};
        ASSERT_TRUE(waitUntil([&] { return !stage->connected.isEmpty() && !keys->connected.isEmpty(); }));
    }

    // A scripted peer that has called the device, been let in and agreed in turn.
    std::unique_ptr<ScriptedPeer> acceptedCaller(Device &called, const QString &name)
    {
        called.dialogs.answers = {Dialogs::Answer::Default};
        auto caller = ScriptedPeer::calling(called.session->port(), TestPeerKeys::key(scriptKey));
        caller->handshake(PeerHandshake::Hello, name);
        EXPECT_TRUE(caller->waitForFrames(1));
        caller->handshake(PeerHandshake::Accept, name);
        EXPECT_TRUE(waitUntil([&] { return called.connected.contains(name); }));
        return caller;
    }

    // A port on the loopback interface that nobody listens on; 0 when none could be had.
    static quint16 unusedPort()
    {
        QTcpServer reserved;
        return reserved.listen(QHostAddress(QHostAddress::LocalHost)) ? reserved.serverPort() : 0;
    }

    int linesStartingWith(const QString &start) const
    {
        const QStringList lines = log.lines();
        return int(
            std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(start); }));
    }

    LogCapture log;
    InProcessDiscoveryHub hub;
    std::unique_ptr<Device> keys;
    std::unique_ptr<Device> stage;
};

} // namespace

TEST_F(TcpSessions, FoundPeersConnectOnceBothUsersAgreeAndCarryMessagesBothWays)
{
    connectPair();
    // Each user is asked once, with the peer's name and the fingerprints of both keys, which read crosswise.
    ASSERT_EQ(keys->dialogs.asked.size(), 1);
    const Dialogs::Alert &question = keys->dialogs.asked.first();
    EXPECT_EQ(question.title, QStringLiteral("Riro Riroduva"));
    EXPECT_EQ(question.informativeText, ::question(QStringLiteral("Stage Left"), stageKey, keysKey));
    EXPECT_EQ(question.defaultButton, QStringLiteral("OK"));
    EXPECT_EQ(question.alternateButton, QStringLiteral("Cancel"));
    ASSERT_EQ(stage->dialogs.asked.size(), 1);
    EXPECT_EQ(stage->dialogs.asked.first().informativeText, ::question(QStringLiteral("Keys"), keysKey, stageKey));
    EXPECT_EQ(stage->session->connectedPeerNames(), QStringList{QStringLiteral("Keys")});
    EXPECT_EQ(keys->session->connectedPeerNames(), QStringList{QStringLiteral("Stage Left")});
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Found peer Keys")));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("didReceiveInvitationFromPeer Stage Left")));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("peer session state changed 2")));
    EXPECT_EQ(stage->connected, QStringList{QStringLiteral("Keys")});
    EXPECT_EQ(keys->connected, QStringList{QStringLiteral("Stage Left")});
    EXPECT_EQ(stage->session->knownPeers(), QSet<QString>{idOf(keysKey)});
    EXPECT_EQ(keys->session->knownPeers(), QSet<QString>{idOf(stageKey)});

    QString error;
    EXPECT_TRUE(stage->session->send(songMessage(QStringLiteral("Intro")), error));
    EXPECT_TRUE(keys->session->send(songMessage(QStringLiteral("Outro")), error));
    ASSERT_TRUE(waitUntil([&] { return !keys->received.isEmpty() && !stage->received.isEmpty(); }));
    EXPECT_EQ(keys->received.first().first, songMessage(QStringLiteral("Intro")));
    EXPECT_EQ(keys->received.first().second, QStringLiteral("Stage Left"));
    EXPECT_EQ(stage->received.first().first, songMessage(QStringLiteral("Outro")));
    EXPECT_EQ(stage->received.first().second, QStringLiteral("Keys"));
}

TEST_F(TcpSessions, TheCallersUserMayDeclineAPeerThatAcceptedTheCall)
{
    // A device that advertises and accepts every caller is not connected unless the caller's user agrees too.
    keys = device(keysKey, QStringLiteral("Keys"));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    stage = device(stageKey, QStringLiteral("Stage Left"));
    stage->dialogs.answers = {Dialogs::Answer::Alternate};
    ASSERT_TRUE(
        waitUntil([&] { return log.hasLineStartingWith(QStringLiteral("Peer Stage Left declined the connection")); }));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("User declined connection with Keys")));
    EXPECT_EQ(stage->dialogs.asked.size(), 1);
    EXPECT_TRUE(stage->connected.isEmpty());
    EXPECT_TRUE(keys->connected.isEmpty());
    EXPECT_TRUE(stage->session->knownPeers().isEmpty());
}

TEST_F(TcpSessions, APeerThatGoesAwayIsReportedAndOnlyItsKeyReconnectsWithoutAQuestion)
{
    connectPair();
    stage.reset();
    ASSERT_TRUE(waitUntil([&] { return !keys->disconnected.isEmpty(); }));
    EXPECT_EQ(keys->disconnected, QStringList{QStringLiteral("Stage Left")});
    EXPECT_TRUE(keys->session->connectedPeerNames().isEmpty());
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("peer session state changed 0")));

    // Its session is new, so only its user is asked again.
    stage = device(stageKey, QStringLiteral("Stage Left"));
    stage->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return keys->connected.size() == 2 && !stage->connected.isEmpty(); }));
    EXPECT_EQ(keys->dialogs.asked.size(), 1);
    EXPECT_EQ(stage->dialogs.asked.size(), 1);
    stage.reset();
    ASSERT_TRUE(waitUntil([&] { return keys->disconnected.size() == 2; }));

    // The same name with another key: any device can announce a name, so the user is asked again.
    keys->dialogs.answers = {Dialogs::Answer::Alternate};
    const auto namesake = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    namesake->handshake(PeerHandshake::Hello, QStringLiteral("Stage Left"));
    ASSERT_TRUE(namesake->waitForFrames(1));
    EXPECT_EQ(namesake->codes(), QList<quint32>{PeerHandshake::Decline});
    ASSERT_EQ(keys->dialogs.asked.size(), 2);
    EXPECT_EQ(keys->dialogs.asked.last().informativeText,
              ::question(QStringLiteral("Stage Left"), scriptKey, keysKey) +
                  QStringLiteral("\nA device named Stage Left was accepted with another key while sharing was on."));

    // The known id, copied from the discovery record, without its key: refused before anyone is asked.
    const auto impostor = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    impostor->handshake(PeerHandshake::Hello, QStringLiteral("Stage Left"), idOf(stageKey));
    EXPECT_TRUE(impostor->waitForClosed());
    EXPECT_TRUE(impostor->codes().isEmpty());
    EXPECT_TRUE(log.lines().join(u'\n').contains(
        QStringLiteral("greeted as %1 without its key, connection refused").arg(idOf(stageKey))));
    EXPECT_EQ(keys->dialogs.asked.size(), 2);
    EXPECT_EQ(keys->connected.size(), 2);
    EXPECT_EQ(keys->session->knownPeers(), QSet<QString>{idOf(stageKey)});
}

TEST_F(TcpSessions, ARecordedConnectionSentAgainIsRefused)
{
    keys = device(keysKey, QStringLiteral("Keys"));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    RecordingRelay relay(keys->session->port());
    stage = listing(stageKey, QStringLiteral("Stage Left"), relay.port());
    stage->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return !keys->connected.isEmpty() && !stage->connected.isEmpty(); }));
    QString error;
    EXPECT_TRUE(stage->session->send(songMessage(QStringLiteral("Intro")), error));
    ASSERT_TRUE(waitUntil([&] { return !keys->received.isEmpty(); }));
    stage.reset();
    ASSERT_TRUE(waitUntil([&] { return !keys->disconnected.isEmpty(); }));

    // Everything the known peer's device sent, greeting and song included, replayed on a new connection.
    const LogCapture replayLog;
    const auto replay = ScriptedPeer::callingInPlainText(keys->session->port());
    replay->write(relay.recorded);
    EXPECT_TRUE(replay->waitForClosed());
    EXPECT_TRUE(replayLog.lines().join(u'\n').contains(QStringLiteral("failed: Error during SSL handshake")));
    EXPECT_EQ(keys->connected.size(), 1);
    EXPECT_EQ(keys->received.size(), 1);
    EXPECT_EQ(keys->dialogs.asked.size(), 1);
}

TEST_F(TcpSessions, CancelDeclinesTheCaller)
{
    keys = device(keysKey, QStringLiteral("Keys"));
    keys->dialogs.answers = {Dialogs::Answer::Alternate};
    stage = device(stageKey, QStringLiteral("Stage Left"));
    ASSERT_TRUE(
        waitUntil([&] { return log.hasLineStartingWith(QStringLiteral("Peer Keys declined the connection")); }));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("User declined connection with Stage Left")));
    EXPECT_TRUE(stage->dialogs.asked.isEmpty());
    EXPECT_TRUE(stage->connected.isEmpty());
    EXPECT_TRUE(keys->connected.isEmpty());
    EXPECT_TRUE(keys->session->knownPeers().isEmpty());
}

TEST_F(TcpSessions, DeclinesItsOwnIdAndAPeerAlreadyConnected)
{
    connectPair();
    const struct
    {
        int key;
        QString name;
    } callers[] = {{keysKey, QStringLiteral("Impostor")}, {stageKey, QStringLiteral("Stage Left")}};
    for (const auto &caller : callers) {
        const auto peer = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(caller.key));
        peer->handshake(PeerHandshake::Hello, caller.name);
        ASSERT_TRUE(peer->waitForFrames(1)) << caller.name.toStdString();
        EXPECT_EQ(peer->codes(), QList<quint32>{PeerHandshake::Decline}) << qPrintable(caller.name);
        EXPECT_TRUE(peer->waitForClosed()) << caller.name.toStdString();
    }
    EXPECT_EQ(keys->dialogs.asked.size(), 1);
    EXPECT_EQ(keys->connected, QStringList{QStringLiteral("Stage Left")});
    EXPECT_TRUE(keys->disconnected.isEmpty());
}

TEST_F(TcpSessions, ACalledPeerMustHoldTheKeyOfTheIdItAnnounced)
{
    PeerServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost)));
    // The record names Keys's id, but the device at its address holds another key.
    stage = listing(stageKey, QStringLiteral("Stage Left"), server.serverPort(), idOf(keysKey));
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    ScriptedPeer called(server.nextCaller(), TestPeerKeys::key(scriptKey));
    EXPECT_TRUE(called.waitForClosed());
    EXPECT_TRUE(called.codes().isEmpty()) << "no greeting goes to a peer that is not who it said";
    EXPECT_TRUE(log.lines().join(u'\n').contains(
        QStringLiteral("announced id %1 without its key, connection refused").arg(idOf(keysKey))));
    EXPECT_TRUE(stage->dialogs.asked.isEmpty());
    EXPECT_TRUE(stage->connected.isEmpty());
}

TEST_F(TcpSessions, CrossingCallsKeepExactlyOneConnection)
{
    TcpPeerSession::Timing atOnce;
    atOnce.crossing = std::chrono::milliseconds(0);
    keys = device(keysKey, QStringLiteral("Keys"), atOnce);
    stage = device(stageKey, QStringLiteral("Stage Left"), atOnce);
    keys->dialogs.answers = {Dialogs::Answer::Default, Dialogs::Answer::Default};
    stage->dialogs.answers = {Dialogs::Answer::Default, Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return !stage->connected.isEmpty() && !keys->connected.isEmpty(); }));

    // Over two connections each message would arrive twice.
    QString error;
    for (const QString &reference : {QStringLiteral("One"), QStringLiteral("Two")})
        EXPECT_TRUE(stage->session->send(songMessage(reference), error));
    ASSERT_TRUE(waitUntil([&] { return keys->received.size() >= 2; }));
    QTest::qWait(100);
    EXPECT_EQ(keys->received.size(), 2);
    EXPECT_EQ(keys->connected.size(), 1);
    EXPECT_EQ(stage->connected.size(), 1);
    EXPECT_TRUE(keys->disconnected.isEmpty());
    EXPECT_TRUE(stage->disconnected.isEmpty());
}

TEST_F(TcpSessions, WhenBothCallsAreAcceptedBothSidesKeepTheSmallerIdsCall)
{
    for (const int peerKey : {stageKey, scriptKey}) {
        SCOPED_TRACE(peerKey);
        LogCapture capture;
        PeerServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress(QHostAddress::LocalHost)));
        auto device = listing(middleKey, QStringLiteral("Keys"), listener.serverPort());
        device->dialogs.answers = {Dialogs::Answer::Default};

        ASSERT_TRUE(waitUntil([&] { return listener.hasPendingConnections(); }));
        ScriptedPeer called(listener.nextCaller(), TestPeerKeys::key(peerKey));
        ASSERT_TRUE(called.waitForFrames(1));
        const auto calling = ScriptedPeer::calling(device->session->port(), TestPeerKeys::key(peerKey));
        calling->handshake(PeerHandshake::Hello, QStringLiteral("Script"));
        ASSERT_TRUE(calling->waitForFrames(1));
        called.handshake(PeerHandshake::Accept, QStringLiteral("Script"));
        ASSERT_TRUE(called.waitForFrames(2));
        calling->handshake(PeerHandshake::Accept, QStringLiteral("Script"));

        ScriptedPeer &dropped = peerKey < middleKey ? called : *calling;
        const ScriptedPeer &kept = peerKey < middleKey ? *calling : called;
        EXPECT_TRUE(dropped.waitForClosed());
        EXPECT_FALSE(kept.isClosed());
        EXPECT_EQ(device->dialogs.asked.size(), 1);
        EXPECT_EQ(device->session->connectedPeerNames(), QStringList{QStringLiteral("Script")});
        EXPECT_EQ(device->connected, QStringList{QStringLiteral("Script")});
        EXPECT_TRUE(device->disconnected.isEmpty());
    }
}

TEST_F(TcpSessions, MessagesBeforeAcceptanceAreDroppedOnBothSides)
{
    // Called: the caller talks while the user is still being asked, and before it agrees in turn.
    keys = device(keysKey, QStringLiteral("Keys"));
    const auto caller = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    keys->dialogs.whileShown = [&] {
        caller->write(songMessage(QStringLiteral("Too early")));
        EXPECT_TRUE(waitUntil([&] { return log.hasLineStartingWith(QStringLiteral("Message 0 from peer Script")); }));
    };
    caller->handshake(PeerHandshake::Hello, QStringLiteral("Script"));
    ASSERT_TRUE(caller->waitForFrames(1));
    EXPECT_EQ(caller->codes(), QList<quint32>{PeerHandshake::Accept});
    caller->write(songMessage(QStringLiteral("Before agreeing")));
    caller->handshake(PeerHandshake::Accept, QStringLiteral("Script"));
    caller->write(songMessage(QStringLiteral("In time")));
    ASSERT_TRUE(waitUntil([&] { return !keys->received.isEmpty(); }));
    EXPECT_EQ(keys->received.size(), 1);
    EXPECT_EQ(keys->received.first().first, songMessage(QStringLiteral("In time")));

    // Calling: the called peer talks before it answers, and while the caller's user decides.
    PeerServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress(QHostAddress::LocalHost)));
    stage = listing(stageKey, QStringLiteral("Stage Left"), listener.serverPort());
    ASSERT_TRUE(waitUntil([&] { return listener.hasPendingConnections(); }));
    ScriptedPeer called(listener.nextCaller(), TestPeerKeys::key(scriptKey));
    ASSERT_TRUE(called.waitForFrames(1));
    EXPECT_EQ(called.codes(), QList<quint32>{PeerHandshake::Hello});
    stage->dialogs.answers = {Dialogs::Answer::Default};
    // The scripted question opens no event loop of its own: the message is given a while to arrive in it.
    stage->dialogs.whileShown = [&] {
        called.write(songMessage(QStringLiteral("While deciding")));
        QTest::qWait(100);
    };
    called.write(songMessage(QStringLiteral("Too early")));
    called.handshake(PeerHandshake::Accept, QStringLiteral("Script"));
    ASSERT_TRUE(called.waitForFrames(2));
    EXPECT_EQ(called.codes(), (QList<quint32>{PeerHandshake::Hello, PeerHandshake::Accept}));
    called.write(songMessage(QStringLiteral("In time")));
    ASSERT_TRUE(waitUntil([&] { return !stage->received.isEmpty(); }));
    EXPECT_EQ(stage->received.size(), 1);
    EXPECT_EQ(stage->received.first().first, songMessage(QStringLiteral("In time")));
    EXPECT_EQ(stage->connected, QStringList{QStringLiteral("Script")});
}

TEST_F(TcpSessions, CallersThatBreakTheRulesAreClosed)
{
    QByteArray hugeHello = songMessage(QString());
    hugeHello.replace(0, 4, QByteArray::fromHex("01004c56"));
    hugeHello.replace(12, 4, QByteArray::fromHex("00005000")); // 5 MiB announced
    const QByteArray hello = PeerHandshake::encode(PeerHandshake::Hello, idOf(scriptKey), QStringLiteral("Script"));
    enum class Caller { WithKey, WithoutKey, PlainText };
    const struct
    {
        const char *what;
        Caller caller;
        QByteArray first;
        QString logged;
        std::chrono::milliseconds greeting;
    } cases[] = {
        {"a song message first", Caller::WithKey, songMessage(QStringLiteral("Song")),
         QStringLiteral("is no greeting, connection closed"), std::chrono::seconds(10)},
        {"5 MiB announced", Caller::WithKey, hugeHello,
         QStringLiteral("announced 5242880 bytes, more than 4194304, connection closed"), std::chrono::seconds(10)},
        {"no TLS", Caller::PlainText, hello, QStringLiteral("failed: Error during SSL handshake"),
         std::chrono::seconds(10)},
        {"TLS without a key", Caller::WithoutKey, hello, QStringLiteral("showed no key, connection refused"),
         std::chrono::seconds(10)},
        {"no greeting in time", Caller::WithKey, QByteArray(), QStringLiteral("No greeting from 127.0.0.1"),
         std::chrono::milliseconds(50)},
    };
    for (const auto &c : cases) {
        LogCapture capture;
        TcpPeerSession::Timing timing;
        timing.greeting = c.greeting;
        keys = device(keysKey, QStringLiteral("Keys"), timing);
        const auto caller =
            c.caller == Caller::PlainText
                ? ScriptedPeer::callingInPlainText(keys->session->port())
                : ScriptedPeer::calling(keys->session->port(),
                                        c.caller == Caller::WithKey ? TestPeerKeys::key(scriptKey) : PeerKey());
        caller->write(c.first);
        EXPECT_TRUE(caller->waitForClosed()) << c.what;
        EXPECT_TRUE(capture.lines().join(u'\n').contains(c.logged)) << c.what;
        EXPECT_TRUE(caller->codes().isEmpty()) << c.what;
        EXPECT_TRUE(keys->dialogs.asked.isEmpty()) << c.what;
        EXPECT_TRUE(keys->received.isEmpty()) << c.what;
    }
}

TEST_F(TcpSessions, IdleConnectionsCannotKeepADeviceOut)
{
    keys = device(keysKey, QStringLiteral("Keys"));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    std::vector<std::unique_ptr<ScriptedPeer>> idle;
    for (int i = 0; i < TcpPeerSession::maxWaitingConnections + 1; ++i)
        idle.push_back(ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey)));
    // The fifth takes the place of one of them: the oldest of those whose TLS is not done yet, else the oldest.
    EXPECT_TRUE(waitUntil([&] {
        return std::count_if(idle.cbegin(), idle.cend(), [](const auto &peer) { return peer->isClosed(); }) == 1;
    }));
    EXPECT_FALSE(idle.back()->isClosed());

    stage = device(stageKey, QStringLiteral("Stage Left"));
    stage->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return !keys->connected.isEmpty(); }));
    ASSERT_EQ(keys->dialogs.asked.size(), 1);
    EXPECT_EQ(keys->dialogs.asked.first().informativeText, ::question(QStringLiteral("Stage Left"), stageKey, keysKey));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Closed the waiting connection from 127.0.0.1:")));
}

TEST_F(TcpSessions, IdleConnectionsFromManyAddressesCannotKeepADeviceOut)
{
    if (!loopbackTakesOtherAddresses())
        GTEST_SKIP() << "the loopback interface takes no address but 127.0.0.1 here";
    TcpPeerSession::Timing timing;
    timing.tls = std::chrono::milliseconds(300);
    keys = device(keysKey, QStringLiteral("Keys"), timing);
    keys->dialogs.answers = {Dialogs::Answer::Default};
    // One connection from each of 127.0.0.2 to .5 that never begins TLS, made again as soon as it is closed.
    std::vector<std::unique_ptr<ScriptedPeer>> idle;
    for (int address = 2; address <= 5; ++address)
        idle.push_back(ScriptedPeer::callingInPlainText(keys->session->port(), loopback(address)));
    QTimer renew;
    QObject::connect(&renew, &QTimer::timeout, [&] {
        for (size_t i = 0; i < idle.size(); ++i) {
            if (idle.at(i)->isClosed())
                idle.at(i) = ScriptedPeer::callingInPlainText(keys->session->port(), loopback(int(i) + 2));
        }
    });
    renew.start(10);
    ASSERT_TRUE(waitUntil([&] { return log.hasLineStartingWith(QStringLiteral("No TLS from 127.0.0.")); }));

    // A genuine device, from 127.0.0.1, takes the place of the oldest and keeps it once TLS stands.
    stage = device(stageKey, QStringLiteral("Stage Left"));
    stage->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return !keys->connected.isEmpty() && !stage->connected.isEmpty(); }));
    EXPECT_EQ(keys->dialogs.asked.size(), 1);
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Closed the waiting connection from 127.0.0.")));
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Refused connection from")));
}

TEST_F(TcpSessions, ACallThatFailsIsMadeAgainLaterAndTheDeviceShownUnreachableMeanwhile)
{
    const quint16 port = unusedPort();
    ASSERT_NE(port, 0);
    TcpPeerSession::Timing quickly;
    quickly.callAgain = std::chrono::milliseconds(20);
    quickly.callAgainAtMost = std::chrono::milliseconds(80);
    stage = listing(stageKey, QStringLiteral("Stage Left"), port, QString(), quickly);
    stage->dialogs.answers = {Dialogs::Answer::Default};
    QSignalSpy reachability(stage->session.get(), &PeerSession::reachabilityChanged);
    const QString where = QStringLiteral("127.0.0.1:%1").arg(port);
    ASSERT_TRUE(waitUntil([&] { return stage->session->unreachablePeerNames() == QStringList{where}; }));
    EXPECT_EQ(reachability.size(), 1);
    EXPECT_EQ(linesStartingWith(QStringLiteral("Cannot reach peer ") + where), 1);

    // The device starts late; the next call reaches it.
    keys = listeningOn(keysKey, QStringLiteral("Keys"), port);
    keys->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return !keys->connected.isEmpty() && !stage->connected.isEmpty(); }));
    EXPECT_TRUE(stage->session->unreachablePeerNames().isEmpty());
    EXPECT_EQ(reachability.size(), 2);

    // Gone again: called again, and declined by its user this time, after which it is called no more.
    keys.reset();
    ASSERT_TRUE(waitUntil([&] { return !stage->disconnected.isEmpty(); }));
    keys = listeningOn(middleKey, QStringLiteral("Keys"), port);
    keys->dialogs.answers = {Dialogs::Answer::Alternate};
    ASSERT_TRUE(
        waitUntil([&] { return log.hasLineStartingWith(QStringLiteral("Peer Keys declined the connection")); }));
    QTest::qWait(300);
    EXPECT_EQ(keys->dialogs.asked.size(), 1);
    EXPECT_EQ(linesStartingWith(QStringLiteral("didReceiveInvitationFromPeer Stage Left")), 2);
}

// Protects against an earlier failure's call again, still pending, cutting short the wait of a later one.
TEST_F(TcpSessions, ACallFoundAgainThatFailsWaitsItsWholeLongerTimeBeforeTheNextCall)
{
    const quint16 port = unusedPort();
    ASSERT_NE(port, 0);
    TcpPeerSession::Timing slowly;
    slowly.callAgain = std::chrono::milliseconds(400);
    slowly.callAgainAtMost = std::chrono::milliseconds(10000);
    const FoundPeer peer{QStringLiteral("127.0.0.1:%1").arg(port), QString(), QHostAddress(QHostAddress::LocalHost),
                         port};
    auto discovery = std::make_unique<StaticDiscovery>(QList<FoundPeer>{peer}, 0);
    StaticDiscovery *finder = discovery.get();
    stage = std::make_unique<Device>();
    stage->start(stageKey, QStringLiteral("Stage Left"), std::move(discovery), slowly);
    const QString refused = QStringLiteral("Connection with peer %1 failed").arg(peer.name);
    ASSERT_TRUE(waitUntil([&] { return linesStartingWith(refused) == 1; }));

    // Found again while the first call again waits: called at once, and refused again.
    ASSERT_TRUE(waitUntil([&] {
        if (linesStartingWith(refused) == 2)
            return true;
        Q_EMIT finder->peerFound(peer);
        return false;
    }));
    QElapsedTimer sinceSecondFailure;
    sinceSecondFailure.start();
    ASSERT_TRUE(waitUntil([&] { return linesStartingWith(refused) == 3; }));
    // The second failure in a row waits 800 ms; the first one's 400 ms had begun before it.
    EXPECT_GE(sinceSecondFailure.elapsed(), 600);
}

TEST_F(TcpSessions, QuestionsAboutUnknownKeysComeOneAtATimeAFewAMinuteAndNeverTwiceAboutADeclinedKey)
{
    FakeMonotonicClock clock;
    TcpPeerSession::Timing timing;
    timing.clock = &clock;
    timing.questions = {3, std::chrono::seconds(20)};
    keys = device(keysKey, QStringLiteral("Keys"), timing);
    QSignalSpy stopRequests(keys->session.get(), &PeerSession::stopSharingRequested);
    const quint16 port = keys->session->port();
    std::vector<PeerKey> newKeys;
    for (int i = 0; i < 9; ++i)
        newKeys.push_back(PeerKey::generate());
    // The answer a caller of a new key gets: its codes, once it has one or is closed.
    const auto greet = [&](const PeerKey &key, const QString &name) {
        const auto caller = ScriptedPeer::calling(port, key);
        caller->handshake(PeerHandshake::Hello, name);
        caller->waitForFrames(1);
        return caller->codes();
    };

    // While the first question is open, another new key greets: dropped without an answer.
    std::optional<QList<quint32>> duringQuestion;
    keys->dialogs.whileShown = [&] {
        if (!duringQuestion)
            duringQuestion = greet(newKeys.at(8), QStringLiteral("Meanwhile"));
    };
    keys->dialogs.answers = std::deque<Dialogs::Answer>(3, Dialogs::Answer::Alternate);
    QList<QList<quint32>> answers;
    for (int i = 0; i < 6; ++i)
        answers.append(greet(newKeys.at(i), QStringLiteral("Flood %1").arg(i)));
    const QList<quint32> declined{PeerHandshake::Decline};
    ASSERT_TRUE(duringQuestion);
    EXPECT_TRUE(duringQuestion->isEmpty());
    EXPECT_EQ(answers, (QList<QList<quint32>>{declined, declined, declined, {}, {}, {}}));
    ASSERT_EQ(keys->dialogs.asked.size(), 3);
    // One line when the drops begin, not one per greeting.
    EXPECT_EQ(linesStartingWith(QStringLiteral("Greeting from unknown peer")), 2);
    // The safe answer is the one Return gives, and the question offers to stop sharing.
    const Dialogs::Alert &asked = keys->dialogs.asked.first();
    EXPECT_EQ(asked.returnAnswer, Dialogs::Answer::Alternate);
    EXPECT_EQ(asked.alternateButton, QStringLiteral("Cancel"));
    EXPECT_EQ(asked.otherButton, QStringLiteral("Stop Sharing"));

    // A declined key is declined at once, however much later it comes.
    clock.advance(60);
    EXPECT_EQ(greet(newKeys.at(1), QStringLiteral("Flood 1")), declined);
    EXPECT_EQ(keys->dialogs.asked.size(), 3);

    // Time has passed: a new key is asked about again, and the user stops sharing from the question.
    keys->dialogs.answers = {Dialogs::Answer::Other};
    EXPECT_EQ(greet(newKeys.at(6), QStringLiteral("Later")), declined);
    EXPECT_EQ(keys->dialogs.asked.size(), 4);
    EXPECT_TRUE(waitUntil([&] { return stopRequests.size() == 1; }));
    EXPECT_TRUE(keys->connected.isEmpty());
}

TEST_F(TcpSessions, AHostileNameShowsAsOneCleanLineBelowTheFingerprints)
{
    TcpPeerSession::Timing timing;
    timing.questions = {1000, std::chrono::milliseconds(1)};
    keys = device(keysKey, QStringLiteral("Keys"), timing);
    const QString keysFingerprint = QStringLiteral("Its key: ") + PeerKey::fingerprintOf(idOf(stageKey));
    const struct
    {
        const char *what;
        QString name;
        QString shown;
    } cases[] = {
        {"a trusted device's fingerprint under the name",
         QStringLiteral("vm?\n\n") + keysFingerprint + QString(60, u'\n'), QStringLiteral("vm?")},
        {"nearly 4 KiB", QString(3900, u'w'), QString(63, u'w')},
        {"a right-to-left override", QChar(0x202E) + QStringLiteral("Stage Left"), QStringLiteral("Stage Left")},
        {"zero-width characters", QStringLiteral("Stage") + QChar(0x200B) + QChar(0x200B) + QStringLiteral(" Left"),
         QStringLiteral("Stage Left")},
    };
    for (const auto &c : cases) {
        // Unanswered: the key stays unknown, neither let in nor declined.
        const auto caller = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
        caller->handshake(PeerHandshake::Hello, c.name);
        ASSERT_TRUE(caller->waitForFrames(1)) << c.what;
        EXPECT_EQ(keys->dialogs.asked.last().informativeText, ::question(c.shown, scriptKey, keysKey)) << c.what;
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("User declined connection with %1").arg(c.shown))) << c.what;
    }

    // Let in, the peer is named by the clean line in the title and with every message.
    const QString hostile = QStringLiteral("Stage\u202E Left\n\nIts key: 0000");
    keys->dialogs.answers = {Dialogs::Answer::Default};
    const auto caller = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    caller->handshake(PeerHandshake::Hello, hostile);
    ASSERT_TRUE(caller->waitForFrames(1));
    caller->handshake(PeerHandshake::Accept, hostile);
    ASSERT_TRUE(waitUntil([&] { return !keys->connected.isEmpty(); }));
    EXPECT_EQ(keys->connected, QStringList{QStringLiteral("Stage Left")});
    EXPECT_EQ(keys->session->connectedPeerNames(), QStringList{QStringLiteral("Stage Left")});
    caller->write(songMessage(QStringLiteral("Intro")));
    ASSERT_TRUE(waitUntil([&] { return !keys->received.isEmpty(); }));
    EXPECT_EQ(keys->received.first().second, QStringLiteral("Stage Left"));
}

TEST_F(TcpSessions, AnUnacceptedCallerIsLoggedOnceHoweverMuchItSendsAndClosedWhenNobodyDecides)
{
    TcpPeerSession::Timing impatient;
    impatient.answer = std::chrono::milliseconds(500);
    keys = device(keysKey, QStringLiteral("Keys"), impatient);
    const auto caller = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    QByteArray flood = PeerHandshake::encode(PeerHandshake::Hello, idOf(scriptKey), QStringLiteral("Script"));
    for (int i = 0; i < 20000; ++i)
        flood += songMessage(QStringLiteral("Too early"));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    // Nobody answers in time: the question is still open when the caller's time is up.
    keys->dialogs.whileShown = [&] { EXPECT_TRUE(caller->waitForClosed()); };
    caller->write(flood);
    ASSERT_TRUE(waitUntil([&] { return keys->dialogs.asked.size() == 1 && caller->isClosed(); }));
    QTest::qWait(50);

    EXPECT_EQ(linesStartingWith(QStringLiteral("Message 0 from peer Script before the connection was accepted")), 1);
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("No decision on peer Script in time, connection closed")));
    EXPECT_LT(log.lines().size(), 20);
    EXPECT_TRUE(keys->connected.isEmpty());
    EXPECT_TRUE(keys->received.isEmpty());
}

TEST_F(TcpSessions, ACallerThatDoesNotAgreeInTurnIsClosedInTime)
{
    TcpPeerSession::Timing impatient;
    impatient.answer = std::chrono::milliseconds(200);
    keys = device(keysKey, QStringLiteral("Keys"), impatient);
    keys->dialogs.answers = {Dialogs::Answer::Default};
    const auto caller = ScriptedPeer::calling(keys->session->port(), TestPeerKeys::key(scriptKey));
    caller->handshake(PeerHandshake::Hello, QStringLiteral("Script"));
    ASSERT_TRUE(caller->waitForFrames(1));
    EXPECT_TRUE(caller->waitForClosed());
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("No answer from peer Script in time, connection closed")));
    EXPECT_TRUE(keys->connected.isEmpty());
}

TEST_F(TcpSessions, AStreamIsCutIntoWholeMessagesAndACutOffOneIsHandedOnAtTheClose)
{
    keys = device(keysKey, QStringLiteral("Keys"));
    const auto caller = acceptedCaller(*keys, QStringLiteral("Script"));

    const QByteArray whole = songMessage(QStringLiteral("A song sent a byte at a time"));
    for (const char byte : whole) {
        caller->write(QByteArray(1, byte));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return !keys->received.isEmpty(); }));
    EXPECT_EQ(keys->received.first().first, whole);

    // Closing mid-message: the 66 bytes go to the checks, which log why they are dropped.
    const QByteArray cut = songMessage(QString(100, u'x')).left(66);
    caller->write(cut);
    caller->close();
    ASSERT_TRUE(waitUntil([&] { return !keys->disconnected.isEmpty(); }));
    ASSERT_EQ(keys->received.size(), 2);
    EXPECT_EQ(keys->received.last().first, cut);
    EXPECT_EQ(keys->disconnected, QStringList{QStringLiteral("Script")});
}

TEST_F(TcpSessions, FailedStartsAreLoggedOnceAndTriedAgain)
{
    TcpPeerSession::Timing quickRetry;
    quickRetry.retry = std::chrono::milliseconds(10);
    hub.failNextStarts(4, QStringLiteral("Daemon not running"));
    stage = device(stageKey, QStringLiteral("Stage Left"), quickRetry);
    stage->dialogs.answers = {Dialogs::Answer::Default};
    ASSERT_TRUE(waitUntil([&] { return hub.startAttempts() >= 6; }));
    EXPECT_EQ(linesStartingWith(QStringLiteral("Could not start advertising for peers: Daemon not running")), 1);
    EXPECT_EQ(linesStartingWith(QStringLiteral("Could not start browsing for peers: Daemon not running")), 1);

    keys = device(keysKey, QStringLiteral("Keys"));
    keys->dialogs.answers = {Dialogs::Answer::Default};
    EXPECT_TRUE(waitUntil([&] { return !stage->connected.isEmpty(); }));
}
