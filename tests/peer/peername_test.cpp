// Names from other devices, cleaned where they arrive: one line, nothing invisible, at most 63 bytes of UTF-8.
#include "peername.h"

#include <gtest/gtest.h>

TEST(PeerName, AHostileNameIsCutToOneVisibleLineOfAtMost63Bytes)
{
    const QString fakeKey = QStringLiteral("Its key: 1a2b 3c4d 5e6f 7a8b");
    const struct
    {
        const char *what;
        QString received;
        QString shown;
    } cases[] = {
        {"a plain name", QStringLiteral("Stage Left"), QStringLiteral("Stage Left")},
        {"a false key below the name", QStringLiteral("vm?\n\n") + fakeKey + QString(60, u'\n'), QStringLiteral("vm?")},
        {"a carriage return", QStringLiteral("Keys\rThis device's key"), QStringLiteral("Keys")},
        {"a line separator", QStringLiteral("Keys") + QChar(0x2028) + fakeKey, QStringLiteral("Keys")},
        {"a next-line character", QStringLiteral("Keys") + QChar(0x85) + fakeKey, QStringLiteral("Keys")},
        {"nothing before the first line break", QStringLiteral("\n") + fakeKey, QString()},
        {"4 KiB", QString(4096, u'x'), QString(63, u'x')},
        {"two-byte letters are not split", QString(40, QChar(0xE9)), QString(31, QChar(0xE9))},
        {"four-byte characters are not split", QString::fromUtf8("🎹").repeated(20),
         QString::fromUtf8("🎹").repeated(15)},
        {"a right-to-left override", QStringLiteral("Keys") + QChar(0x202E) + QStringLiteral("exe.txt"),
         QStringLiteral("Keysexe.txt")},
        {"isolates and zero-width characters",
         QChar(0x2066) + QStringLiteral("Ke") + QChar(0x200B) + QStringLiteral("y") + QChar(0x200D) +
             QStringLiteral("s") + QChar(0xFEFF) + QChar(0x2069),
         QStringLiteral("Keys")},
        {"a soft hyphen", QStringLiteral("Key") + QChar(0xAD) + QStringLiteral("board"), QStringLiteral("Keyboard")},
        {"control characters", QStringLiteral("Ke\x01y\x1B[2Js\x7F"), QStringLiteral("Key[2Js")},
        {"a tab and runs of spaces", QStringLiteral("  Stage\t  Left  "), QStringLiteral("Stage Left")},
        {"a lone surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"),
         QStringLiteral("A") + QChar(0xFFFD) + QStringLiteral("B")},
        {"only invisible characters", QString(QChar(0x200B)) + QChar(0x202E), QString()},
        {"63 bytes padded with zero-width characters",
         QString(62, u'x') + QString(1000, QChar(0x200B)) + QStringLiteral("yz"), QString(62, u'x') + u'y'},
    };
    for (const auto &c : cases) {
        const QString shown = PeerName::clean(c.received);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(shown.toUtf8().size(), 63) << c.what;
    }
}
