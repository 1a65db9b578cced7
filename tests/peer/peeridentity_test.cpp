// The identity shown to peers: where its name comes from and how it is cut to fit one DNS label.
#include "peeridentity.h"
#include "peerkeyfile.h"

#include <gtest/gtest.h>

// A blank or whitespace-only pretty name falls back to the host name. With both empty, the fixed
// name Vellorin is used.
TEST(PeerIdentity, DisplayNameFallsBackFromPrettyNameToHostNameToVellorin)
{
    const struct
    {
        const char *pretty;
        const char *host;
        const char *expected;
    } cases[] = {
        {"Stage Left", "stage-left", "Stage Left"},
        {"", "stage-left", "stage-left"},
        {"  ", "stage-left", "stage-left"},
        {"", "", "Vellorin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PeerIdentity::displayNameFrom(QString::fromUtf8(c.pretty), QString::fromUtf8(c.host)),
                  QString::fromUtf8(c.expected))
            << c.pretty << " / " << c.host;
}

// With a leading a, 1 + 15 × 4 = 61 bytes fit, and a sixteenth pair would reach 65, so the count
// stays 15.
TEST(PeerIdentity, LongNamesAreCutToWholeCharactersWithin63Bytes)
{
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {QString(70, u'a'), QString(63, u'a')},
        {QString(63, u'a'), QString(63, u'a')},
        // Two bytes each: 31 characters fill 62 bytes; a 32nd would need 64.
        {QString(40, QChar(0x00E9)), QString(31, QChar(0x00E9))},
        // Three bytes each: exactly 21 characters.
        {QString(30, QChar(0x266B)), QString(21, QChar(0x266B))},
        // Four bytes each (surrogate pairs in UTF-16): 15 characters, the pair never split.
        {QString::fromUtf8("\xF0\x9F\x8E\xB8").repeated(20), QString::fromUtf8("\xF0\x9F\x8E\xB8").repeated(15)},
        {QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x8E\xB8").repeated(20),
         QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x8E\xB8").repeated(15)},
    };
    // Each result must equal the expected cut, stay within maxNameBytes and survive a UTF-8 round
    // trip unchanged, so no character is split.
    for (const auto &c : cases) {
        // The host name is empty, so any result comes from the long name itself.
        const QString name = PeerIdentity::displayNameFrom(c.name, QString());
        EXPECT_EQ(name, c.expected) << c.name.toStdString();
        EXPECT_LE(name.toUtf8().size(), PeerIdentity::maxNameBytes);
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << "valid UTF-8";
    }
}

TEST(PeerIdentity, PrettyHostNameIsReadFromMachineInfo)
{
    // Machine info lines are KEY=value and only PRETTY_HOSTNAME is read. Double or single quotes
    // and backslash escapes are removed, and an absent key or empty input gives an empty name.
    const struct
    {
        const char *info;
        const char *expected;
    } cases[] = {
        {"PRETTY_HOSTNAME=Stage\n", "Stage"},
        {"CHASSIS=laptop\nPRETTY_HOSTNAME=\"Lena's Laptop\"\nDEPLOYMENT=production\n", "Lena's Laptop"},
        {"PRETTY_HOSTNAME='Keys \\\"2\\\"'\n", "Keys \"2\""},
        {"PRETTY_HOSTNAME=\"B\xC3\xBChne\"", "B\xC3\xBChne"},
        {"CHASSIS=desktop\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PeerIdentity::prettyHostNameFrom(QByteArray(c.info)), QString::fromUtf8(c.expected)) << c.info;
}

TEST(PeerIdentity, OneIdentityForTheWholeProcessWithTheKeyOfTheSupportFolder)
{
    // Two calls return the same object, so the identity is made once for the process.
    const PeerIdentity &first = PeerIdentity::process();
    EXPECT_EQ(&first, &PeerIdentity::process());
    EXPECT_FALSE(first.displayName().isEmpty());
    // The name keeps the same byte bound as any cut name.
    EXPECT_LE(first.displayName().toUtf8().size(), PeerIdentity::maxNameBytes);
    // The id is the key's id, and loading the key file from keyFilePath gives that same id.
    EXPECT_EQ(first.id(), first.key().id());
    EXPECT_EQ(PeerKeyFile::load(PeerIdentity::keyFilePath()).key.id(), first.id());
}
