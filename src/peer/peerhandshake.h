// The greeting two devices exchange before any song message: who is calling, and whether it is welcome.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class PeerIdentity;

// A handshake frame has the header of every peer message: its code, the protocol version in the line field,
// checksum 0, and as payload the sender's JSON object {"id", "name", "version"} of at most 4 KiB. It travels
// inside the TLS session, whose certificates show whether the id is the sender's own. The caller sends HELLO;
// the called device answers ACCEPT (with its own identity) or DECLINE; the caller then agrees with ACCEPT in
// turn or leaves with DECLINE. Song messages flow only once both have sent ACCEPT.
struct PeerHandshake
{
    enum Code : quint32 {
        Hello = 0x564C0001,
        Accept = 0x564C0002,
        Decline = 0x564C0003,
    };

    static constexpr quint32 protocolVersion = 2;
    static constexpr int maxPayloadBytes = 4096;

    Code code = Hello;
    QString id;
    QString name;
    QString version;

    // The frame with the identity and this program's version.
    static QByteArray encode(Code code, const PeerIdentity &identity);
    // The frame with any id and name, as the identity of a sender that may not be what it claims.
    static QByteArray encode(Code code, const QString &id, const QString &name);
    static bool isHandshakeCode(quint32 code);
    // The handshake in a whole frame, its name cleaned (PeerName::clean()); nothing, with the reason logged, when
    // the frame is no handshake of our protocol version or its payload is not an identity (an id and a name, as
    // text, of which cleaning leaves something).
    static std::optional<PeerHandshake> decode(const QByteArray &frame);
};
