// The device key: its id, its PEM form and its certificate, and the texts that are no key of ours.
#include "peerkey.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Keys that are no device key: one on another curve, one that would need a pass phrase.
const QByteArray p384Key = "-----BEGIN PRIVATE KEY-----\n"
                           "MIG2AgEAMBAGByqGSM49AgEGBSuBBAAiBIGeMIGbAgEBBDDUoDUlun5EQP2Qk3lu\n"
                           "Zp/BEv/bSB0pobcad68HYiQix5lVrDyOAZoBctSoPvwTu4ehZANiAASIS4Gl9Hdy\n"
                           "ok03/dcFLgaHGrjGZJUbDEQAkQa1bxGOdJvmHhEJJj9TzJbGAQMSjxoDpZtcrSEN\n"
                           "CEuPRScyUWiq8z9q7g/Fok6+6gqVfTGsAgRLIucVrQZQtNLeoGYz2JA=\n"
                           "-----END PRIVATE KEY-----\n";
const QByteArray encryptedKey = "-----BEGIN ENCRYPTED PRIVATE KEY-----\n"
                                "MIHsMFcGCSqGSIb3DQEFDTBKMCkGCSqGSIb3DQEFDDAcBAhJiJghVY7XmQICCAAw\n"
                                "DAYIKoZIhvcNAgkFADAdBglghkgBZQMEAQIEEIsjWjQmOd+Aw6DH6AqTj6sEgZBo\n"
                                "zPRQlUHA4ndYJ4VZ5Be3oC4JhQuvQrVJRQfvm8uSeE3OpHW+FKija7uYnVI/nUAP\n"
                                "y/MPxVPeshdIKvPoqZg0mahq8HcRG3c7tJuHK0ahJ6aSubMzFMaR73otYRLgFvvr\n"
                                "xjLnjS824SenIELrxzcSs7hO9LWoZA3TaUkgJhSrz2W5y7/HHhs1othmF4mrhWA=\n"
                                "-----END ENCRYPTED PRIVATE KEY-----\n";

} // namespace

TEST(PeerKey, AKeyIsKnownByTheHashOfItsPublicHalfWhereverItComesFrom)
{
    const PeerKey key = PeerKey::generate();
    ASSERT_FALSE(key.isNull());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(key.id()).hasMatch())
        << key.id().toStdString();
    EXPECT_EQ(key.privateKey().algorithm(), QSsl::Ec);
    EXPECT_EQ(PeerKey::idOf(key.certificate()), key.id());
    EXPECT_TRUE(key.toPem().startsWith("-----BEGIN PRIVATE KEY-----\n"));

    const PeerKey reread = PeerKey::fromPem(key.toPem());
    EXPECT_EQ(reread.id(), key.id());
    EXPECT_EQ(reread.privateKey(), key.privateKey());
    // A certificate made afresh for the same key has the same id.
    EXPECT_EQ(PeerKey::idOf(reread.certificate()), key.id());

    EXPECT_NE(PeerKey::generate().id(), key.id());
}

TEST(PeerKey, TextsThatHoldNoDeviceKeyGiveANullKey)
{
    const QByteArray pem = PeerKey::generate().toPem();
    const struct
    {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"nothing", QByteArray()},
        {"not PEM", "Amazing grace, how sweet the sound"},
        {"cut off", pem.left(pem.size() / 2)},
        {"a certificate", PeerKey::generate().certificate().toPem()},
        {"a key on another curve", p384Key},
        {"a key that needs a pass phrase", encryptedKey},
    };
    for (const auto &c : cases) {
        const PeerKey key = PeerKey::fromPem(c.text);
        EXPECT_TRUE(key.isNull()) << c.what;
        EXPECT_TRUE(key.id().isEmpty()) << c.what;
    }
    EXPECT_TRUE(PeerKey::idOf(QSslCertificate()).isEmpty());
}

TEST(PeerKey, TheFingerprintIsTheIdsStartInGroupsOfFour)
{
    EXPECT_EQ(PeerKey::fingerprintOf(QStringLiteral("0123456789abcdef0123456789abcdef")),
              QStringLiteral("0123 4567 89ab cdef"));
    EXPECT_EQ(PeerKey::fingerprintOf(QStringLiteral("0123456")), QStringLiteral("0123 456"));
}
