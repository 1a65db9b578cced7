// A song's searched texts kept with each distinct line once: the plain text comes back as given, and every needle
// is found exactly where the heading or the plain text holds it.
#include "songhaystack.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kHeading = QByteArray("song\xffsinger\xff"
                                       "am\xff");

// Plain texts of the shapes a song gives: repeated choruses, blank lines, a closing break or none, CR-LF lines.
QList<QByteArray> plainTexts()
{
    QList<QByteArray> texts = {
        "",
        "\n",
        "\n\n\n",
        "one line",
        "verse one\nchorus\nla la\nverse two\nchorus\nla la\n",
        "chorus\nchorus\nchorus",
        "a\nb\na\nb\nb\na\n\n\na",
        "first\r\nchorus\r\nsecond\r\nchorus\r\n",
        "caf\xc3\xa9 au lait\n\ncaf\xc3\xa9 au lait\nend",
        // Long lines alike in length, start and end, told apart by their middles only.
        "the first line here, sung\nthe other line here, sung\nthe first line here, sung",
    };
    // More distinct lines than one byte numbers, repeated out of order.
    QByteArray many;
    for (int round = 0; round < 3; ++round)
        for (int line = 0; line < 300; ++line)
            many += QByteArray::number((line * 7 + round * 13) % 300) + '\n';
    texts.append(many);
    return texts;
}

// Every piece of the text up to a few bytes long.
QList<QByteArray> piecesOf(const QByteArray &text)
{
    QList<QByteArray> pieces;
    for (qsizetype from = 0; from < text.size(); ++from)
        for (qsizetype length = 1; length <= 4 && from + length <= text.size(); ++length)
            pieces.append(text.mid(from, length));
    return pieces;
}

} // namespace

TEST(SongHaystack, GivesBackItsHeadingAndPlainText)
{
    for (const QByteArray &plain : plainTexts()) {
        const SongHaystack haystack(kHeading, plain);
        EXPECT_EQ(haystack.view().heading().toByteArray(), kHeading);
        EXPECT_EQ(haystack.view().plain(), plain) << plain.left(40).toStdString();
        // A copy is a block of its own with the same texts.
        const SongHaystack copy = haystack;
        EXPECT_EQ(copy.view().plain(), plain);
        // So is the same text under another heading, found by its new heading alone.
        const SongHaystack renamed = haystack.withHeading("another\xff");
        EXPECT_EQ(renamed.view().heading().toByteArray(), QByteArray("another\xff"));
        EXPECT_EQ(renamed.view().plain(), plain);
        EXPECT_TRUE(renamed.view().holds(SongHaystack::Needle("anot"), false));
        EXPECT_FALSE(renamed.view().holds(SongHaystack::Needle("singer"), true));
    }
}

TEST(SongHaystack, HoldsWhatTheHeadingOrThePlainTextHolds)
{
    for (const QByteArray &plain : plainTexts()) {
        const SongHaystack haystack(kHeading, plain);
        // Pieces across the end of the heading and the start of the text, and across the lines, too.
        QList<QByteArray> needles = piecesOf(kHeading + plain);
        needles += {"", "chorus\nla", "la la\nverse", "chorus\nchorus\nchorus", "\n\n\na", "b\nb\na", "a\na"};
        for (const QByteArray &needle : std::as_const(needles)) {
            const bool inHeading = kHeading.contains(needle);
            EXPECT_EQ(haystack.view().holds(SongHaystack::Needle(needle), true), inHeading || plain.contains(needle))
                << plain.left(40).toStdString() << " / " << needle.toStdString();
            EXPECT_EQ(haystack.view().holds(SongHaystack::Needle(needle), false), inHeading) << needle.toStdString();
        }
    }
}

TEST(SongHaystack, AnEmptyOneHoldsOnlyTheEmptyNeedle)
{
    const SongHaystack empty;
    EXPECT_TRUE(empty.view().holds(SongHaystack::Needle(""), true));
    EXPECT_FALSE(empty.view().holds(SongHaystack::Needle("a"), true));
    EXPECT_FALSE(empty.view().holds(SongHaystack::Needle("\n"), true));
    EXPECT_EQ(empty.view().plain(), QByteArray());
}
