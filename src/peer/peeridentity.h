// Who this process is to its peers: one key, and so one id, and one display name for the whole run.
#pragma once

#include "peerkey.h"

#include <QString>

class PeerIdentity
{
public:
    // A DNS-SD instance name is one DNS label, at most 63 bytes.
    static constexpr int maxNameBytes = 63;

    // keyProblem: why there is no key to share with, when key is null.
    PeerIdentity(const PeerKey &key, const QString &displayName, const QString &keyProblem = QString());

    // The identity of this process, made on first use and kept until the process ends: the device's key from
    // the support folder (see PeerKeyFile) and the desktop's name for the computer. When the key file there
    // cannot be used the key is null for the whole run, and keyProblem() says why.
    static const PeerIdentity &process();
    // Where the device's key is kept.
    static QString keyFilePath();

    const PeerKey &key() const { return m_key; }
    // The key's id, as it travels in messages and TXT records.
    QString id() const { return m_key.id(); }
    QString displayName() const { return m_displayName; }
    QString keyProblem() const { return m_keyProblem; }

    // The name shown to peers: the desktop's pretty host name when set, else the host name; an empty
    // name becomes "Vellorin"; cut to fit one DNS label.
    static QString displayNameFrom(const QString &prettyHostName, const QString &hostName);
    // PRETTY_HOSTNAME of a machine-info file's text (shell-style KEY=VALUE lines, optionally quoted);
    // empty when it is not set.
    static QString prettyHostNameFrom(const QByteArray &machineInfo);
    // The longest start of the name whose UTF-8 form fits in maxBytes, never splitting a character.
    static QString cutToUtf8Bytes(const QString &name, int maxBytes);

private:
    PeerKey m_key;
    QString m_displayName;
    QString m_keyProblem;
};
