// A device's key pair, and the self-signed certificate that carries its public half into a TLS handshake.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct evp_pkey_st;

// A key's id is the SHA-256 of its public half (the DER SubjectPublicKeyInfo) in lower-case hex. Devices
// announce their ids; a TLS handshake then proves that the peer holds the private half of the id it names.
// Nobody checks the certificate's signature, names or dates: only the key in it counts.
class PeerKey
{
public:
    // A null key: no id, no certificate.
    PeerKey() = default;

    // A new key on the P-256 curve; null, with the reason logged, should the crypto library fail.
    static PeerKey generate();
    // The key of a PEM private key on the P-256 curve (as toPem() writes it); null when the text holds none.
    static PeerKey fromPem(const QByteArray &pem);

    bool isNull() const { return m_id.isEmpty(); }
    // The private key as PKCS #8 PEM, unencrypted.
    QByteArray toPem() const { return m_pem; }
    QSslKey privateKey() const { return m_privateKey; }
    QSslCertificate certificate() const { return m_certificate; }
    QString id() const { return m_id; }

    // The id of the key a certificate carries; empty when it carries none we can read.
    static QString idOf(const QSslCertificate &certificate);
    // The start of an id in groups of four, for people to compare by eye: "1a2b 3c4d 5e6f 7a8b".
    static QString fingerprintOf(const QString &id);

private:
    // The PEM, the certificate and the id of an OpenSSL key; null when one of them cannot be made.
    static PeerKey fromEvp(evp_pkey_st *key);

    QByteArray m_pem;
    QSslKey m_privateKey;
    QSslCertificate m_certificate;
    QString m_id;
};
