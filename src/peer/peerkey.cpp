// A device's key pair, and the self-signed certificate that carries its public half into a TLS handshake.
#include "peerkey.h"

#include "log.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// One deleter with an overload per OpenSSL type, so each unique_ptr alias below frees its object
// with the matching free function.
struct Free
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(X509 *certificate) const { X509_free(certificate); }
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using EvpKey = std::unique_ptr<EVP_PKEY, Free>;
using X509Ptr = std::unique_ptr<X509, Free>;
using Bio = std::unique_ptr<BIO, Free>;

constexpr const char *curve = "P-256";
constexpr long certificateYears = 30;

// The crypto library's reason for the last failure.
QString lastError()
{
    // ERR_get_error takes the oldest error in the thread's queue; the rest are cleared so that a
    // later call does not report a stale failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray bytesOf(BIO *bio)
{
    char *data = nullptr;
    // The data points into the BIO's own buffer; the QByteArray copies those bytes, so the result
    // outlives the BIO.
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

// A certificate for the key, signed by it. Its names and dates serve only the TLS library's formalities.
X509Ptr selfSigned(EVP_PKEY *key)
{
    X509Ptr certificate(X509_new());
    if (!certificate)
        return nullptr;
    const auto commonName = reinterpret_cast<const unsigned char *>("Vellorin");
    X509_NAME *name = X509_get_subject_name(certificate.get());
    // Version value 2 means an X.509 v3 certificate. The random serial is shifted right one bit so
    // that it stays non-negative as a qint64. Validity starts a day before now and lasts 30 × 365
    // days, 946,080,000 seconds. Subject and issuer are the same name, and the key signs its own
    // certificate. A failing step makes the whole result null.
    const bool made = X509_set_version(certificate.get(), 2) &&
                      ASN1_INTEGER_set_int64(X509_get_serialNumber(certificate.get()),
                                             qint64(QRandomGenerator::system()->generate64() >> 1)) &&
                      X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 60 * 60) &&
                      X509_gmtime_adj(X509_getm_notAfter(certificate.get()), certificateYears * 365 * 24 * 60 * 60) &&
                      X509_set_pubkey(certificate.get(), key) &&
                      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) &&
                      X509_set_issuer_name(certificate.get(), name) &&
                      X509_sign(certificate.get(), key, EVP_sha256()) > 0;
    if (!made)
        return nullptr;
    return certificate;
}

bool isOnOurCurve(EVP_PKEY *key)
{
    char group[32] = {};
    // Only EC keys whose group OpenSSL names prime256v1, its name for P-256, pass; an RSA key or
    // one on another curve is refused.
    return EVP_PKEY_get_base_id(key) == EVP_PKEY_EC && EVP_PKEY_get_group_name(key, group, sizeof group, nullptr) &&
           qstrcmp(group, "prime256v1") == 0;
}

} // namespace

PeerKey PeerKey::generate()
{
    EvpKey key(EVP_EC_gen(curve));
    if (!key) {
        Log::write(QStringLiteral("Could not make a key for sharing: %1").arg(lastError()));
        return {};
    }
    // fromEvp also comes out null when Qt cannot read the key back or no id can be taken from the
    // certificate.
    PeerKey made = fromEvp(key.get());
    if (made.isNull())
        Log::write(QStringLiteral("Could not make a certificate for sharing: %1").arg(lastError()));
    return made;
}

PeerKey PeerKey::fromPem(const QByteArray &pem)
{
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    // An empty pass phrase, so that an encrypted key fails here instead of asking on the terminal.
    char noPassPhrase[] = "";
    EvpKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, noPassPhrase) : nullptr);
    // Clears whatever a failed parse left queued, so a later lastError() reports its own failure.
    ERR_clear_error();
    if (!key || !isOnOurCurve(key.get()))
        return {};
    return fromEvp(key.get());
}

PeerKey PeerKey::fromEvp(evp_pkey_st *key)
{
    const Bio keyPem(BIO_new(BIO_s_mem()));
    const Bio certificatePem(BIO_new(BIO_s_mem()));
    const X509Ptr certificate = selfSigned(key);
    if (!keyPem || !certificatePem || !certificate ||
        !PEM_write_bio_PrivateKey(keyPem.get(), key, nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(certificatePem.get(), certificate.get()))
        return {};
    PeerKey made;
    made.m_pem = bytesOf(keyPem.get());
    // The key is read back through Qt from the PEM just written, and the id taken from the
    // certificate, so a key Qt cannot use makes the result null.
    made.m_privateKey = QSslKey(made.m_pem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    made.m_certificate = QSslCertificate(bytesOf(certificatePem.get()), QSsl::Pem);
    made.m_id = idOf(made.m_certificate);
    if (made.m_privateKey.isNull() || made.m_id.isEmpty())
        return {};
    return made;
}

QString PeerKey::idOf(const QSslCertificate &certificate)
{
    const QByteArray der = certificate.toDer();
    const auto *bytes = reinterpret_cast<const unsigned char *>(der.constData());
    const X509Ptr x509(der.isEmpty() ? nullptr : d2i_X509(nullptr, &bytes, long(der.size())));
    X509_PUBKEY *publicKey = x509 ? X509_get_X509_PUBKEY(x509.get()) : nullptr;
    unsigned char *info = nullptr;
    // With a null output pointer i2d_X509_PUBKEY allocates the DER bytes itself, released by
    // OPENSSL_free below; a size of 0 or less covers an empty certificate, one OpenSSL cannot
    // parse and a failed encoding.
    const int size = publicKey ? i2d_X509_PUBKEY(publicKey, &info) : -1;
    if (size <= 0) {
        ERR_clear_error();
        return {};
    }
    // SHA-256 gives 32 bytes, so an id is 64 lower-case hex characters.
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(info, size), QCryptographicHash::Sha256).toHex();
    OPENSSL_free(info);
    return QString::fromLatin1(hash);
}

QString PeerKey::fingerprintOf(const QString &id)
{
    QStringList groups;
    // At most the first 16 characters are used; a shorter id gives fewer groups, "abcdef" becoming
    // "abcd ef", and an empty id an empty string.
    for (qsizetype at = 0; at < 16 && at < id.size(); at += 4)
        groups.append(id.mid(at, 4));
    return groups.join(u' ');
}
