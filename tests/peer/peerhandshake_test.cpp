// The handshake frames: their bytes, and which frames count as a greeting or an answer.
#include "logcapture.h"
#include "peerhandshake.h"
#include "peeridentity.h"
#include "peermessage.h"
#include "testpeerkeys.h"

#include <QCoreApplication>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Builds a raw frame with the song-message encoder, so each case can put any code, line or payload
// into the handshake layout.
QByteArray frame(quint32 code, quint32 line, const QByteArray &payload)
{
    PeerMessage message;
    message.code = code;
    message.line = line;
    message.payload = QString::fromUtf8(payload);
    return message.encode();
}

} // namespace

TEST(PeerHandshake, FramesCarryTheCodeTheProtocolVersionAndTheIdentity)
{
    // Set first, because the encoded identity carries the application version.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    const PeerIdentity stage = TestPeerKeys::identity(0, QStringLiteral("Stage Left"));
    const QByteArray bytes = PeerHandshake::encode(PeerHandshake::Accept, stage);
    // The expected JSON, in this key order and without spaces, since the bytes are compared
    // exactly.
    const QByteArray payload = R"({"id":")" + stage.id().toLatin1() + R"(","name":"Stage Left","version":"1.2"})";
    const auto field = [&](int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); };
    EXPECT_EQ(field(0), 0x564C0002u);
    // The line word holds the protocol version: 2, the only one the cases below accept.
    EXPECT_EQ(field(4), 2u);
    // The checksum word stays 0.
    EXPECT_EQ(field(8), 0u);
    // Then comes the payload's length and, from byte 16, the payload itself.
    EXPECT_EQ(field(12), quint32(payload.size()));
    EXPECT_EQ(bytes.mid(16), payload);

    // Decoding the encoded bytes gives back every field.
    const auto handshake = PeerHandshake::decode(bytes);
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->code, PeerHandshake::Accept);
    EXPECT_EQ(handshake->id, stage.id());
    EXPECT_EQ(handshake->name, QStringLiteral("Stage Left"));
    EXPECT_EQ(handshake->version, QStringLiteral("1.2"));
}

TEST(PeerHandshake, FramesThatAreNoHandshakeOfOursAreRefused)
{
    const QByteArray identity = R"({"id":"x1","name":"Keys"})";
    // Each case pairs a frame with whether decode must accept it.
    const struct
    {
        const char *what;
        QByteArray frame;
        bool accepted;
    } cases[] = {
        {"a greeting", frame(PeerHandshake::Hello, 2, identity), true},
        {"a decline", frame(PeerHandshake::Decline, 2, identity), true},
        {"the version before the agreement in turn", frame(PeerHandshake::Hello, 1, identity), false},
        {"a later protocol version", frame(PeerHandshake::Hello, 3, identity), false},
        {"a song message", frame(0, 2, identity), false},
        {"not JSON", frame(PeerHandshake::Hello, 2, "Keys"), false},
        {"no id", frame(PeerHandshake::Hello, 2, R"({"name":"Keys"})"), false},
        {"an empty name", frame(PeerHandshake::Hello, 2, R"({"id":"x1","name":""})"), false},
        {"a number for a name", frame(PeerHandshake::Hello, 2, R"({"id":"x1","name":7})"), false},
        {"more than 4 KiB",
         frame(PeerHandshake::Hello, 2, R"({"id":"x1","name":"Keys","pad":")" + QByteArray(4096, 'p') + "\"}"), false},
        {"cut off", frame(PeerHandshake::Hello, 2, identity).chopped(3), false},
    };
    // A capture for each case, so one case's log cannot mark another.
    for (const auto &c : cases) {
        const LogCapture log;
        EXPECT_EQ(PeerHandshake::decode(c.frame).has_value(), c.accepted) << c.what;
        // Accepted frames log nothing; every refusal logs at least one line.
        EXPECT_EQ(log.lines().isEmpty(), c.accepted) << c.what << ": refusals say why";
    }
}
