// Where a song is shown or printed: at minus its capo, unless its set-list entry names a key of its own.
#include "showntransposition.h"

#include "fakeappcontext.h"
#include "prefs.h"
#include "song.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Song> songWithText(const char *text)
{
    auto song = std::make_unique<Song>();
    song->setText(QString::fromUtf8(text));
    return song;
}

class ShownTranspositionTest : public ::testing::Test
{
protected:
    void SetUp() override { context.prefsObject = &prefs; }

    FakeAppContext context;
    Prefs prefs;
};

} // namespace

TEST_F(ShownTranspositionTest, TheEntrysKeyElseMinusTheCapo)
{
    struct Case
    {
        const char *text;
        std::optional<QString> entryKey;
        int expected;
    };
    const Case cases[] = {
        {"{key: G}\n{capo: 2}\n[G]a [C]b\n", std::nullopt, -2},
        // An empty key, as a set list writes for an entry without one, is no key.
        {"{key: G}\n{capo: 2}\n[G]a [C]b\n", QString(), -2},
        // The entry's key replaces the capo; it does not add to it.
        {"{key: G}\n{capo: 2}\n[G]a [C]b\n", QStringLiteral("A"), 2},
        {"{key: G}\n{capo: 2}\n[G]a [C]b\n", QStringLiteral("G"), 0},
        {"{key: E}\n[E]a\n", QStringLiteral("G"), 3},
        {"{key: E}\n[E]a\n", std::nullopt, 0},
        // Without a key of the song's own (and no chords to take one from), an entry's key has nothing to move from.
        {"{capo: 3}\nwords only\n", QStringLiteral("G"), 0},
        {"{capo: 3}\nwords only\n", std::nullopt, -3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShownTransposition::of(*songWithText(c.text), c.entryKey), c.expected)
            << c.text << " / " << c.entryKey.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST_F(ShownTranspositionTest, AnEntryKeepsAKeyOnlyWhereItChangesWhatIsPlayed)
{
    struct Case
    {
        const char *text;
        const char *shownKey;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        // A capo-2 song in G reads F without an entry key: F needs no key, G (the song as written) does.
        {"{key: G}\n{capo: 2}\n[G]a\n", "F", std::nullopt},
        {"{key: G}\n{capo: 2}\n[G]a\n", "G", QStringLiteral("G")},
        {"{key: G}\n{capo: 2}\n[G]a\n", "A", QStringLiteral("A")},
        {"{key: G}\n[G]a\n", "G", std::nullopt},
        // Spelled the other way, or an octave away, it is still the key shown without an entry key.
        {"{key: G}\n{capo: 1}\n[G]a\n", "F#", std::nullopt},
        {"{key: G}\n[G]a\n", "A#", QStringLiteral("A#")},
        {"{key: G}\n{capo: 9}\n[G]a\n", "Bb", std::nullopt},
        {"words only\n", "", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShownTransposition::entryKeyFor(*songWithText(c.text), QString::fromUtf8(c.shownKey)), c.expected)
            << c.text << " / " << c.shownKey;
    }
}

TEST_F(ShownTranspositionTest, TheUsersChangeIsMeasuredFromMinusTheCapo)
{
    struct Case
    {
        const char *text;
        int shown;
        int expected;
    };
    const Case cases[] = {
        // A capo-2 song shown at its capo shapes was not transposed by the user: saving it would rewrite it.
        {"{key: G}\n{capo: 2}\n[G]a\n", -2, 0},
        {"{key: G}\n{capo: 2}\n[G]a\n", -1, 1},
        {"{key: G}\n{capo: 2}\n[G]a\n", 0, 2},
        {"{key: G}\n[G]a\n", 3, 3},
        {"{key: G}\n[G]a\n", 0, 0},
        // The pop-up's +3 is the same key as the capo-9 shapes an octave down.
        {"{key: G}\n{capo: 9}\n[G]a\n", 3, 0},
        {"{key: G}\n{capo: 9}\n[G]a\n", 4, 1},
        // A peer's 11 is one semitone down; a tritone either way is one key.
        {"{key: G}\n[G]a\n", 11, -1},
        {"{key: G}\n[G]a\n", 6, -6},
        {"words only\n", -6, -6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShownTransposition::userChange(*songWithText(c.text), c.shown), c.expected)
            << c.text << " / " << c.shown;
}
