// Tags, users, chord definitions, tuning, checksum and umlauts of a song text.
#include "songtextdata.h"

#include <gtest/gtest.h>

TEST(SongTextData, ReadsAddsAndDeletesTags)
{
    // The expected list shows three reading rules: blanks around a value are trimmed, so "   pop
    // " gives "pop"; a tag seen again is listed once, in first-seen order; and "{Tag: ...}" with a
    // capital letter is not read as a tag.
    EXPECT_EQ(SongTextData::tags("{tag:rock}\n{tag:   pop  }\n{Tag: jazz}\n{tag: rock}"), QStringList({"rock", "pop"}));
    EXPECT_TRUE(SongTextData::tags("").isEmpty());

    // A tag is added after one blank line, with a blank behind the colon and no line end after it:
    // "la\n" gives "la\n\n{tag: live}".
    const QString tagged = SongTextData::textWithTag("la\n", "live");
    EXPECT_EQ(tagged, "la\n\n{tag: live}");
    // Removing takes only the directive and leaves the blank lines before it, so the round trip
    // does not give back "la\n".
    EXPECT_EQ(SongTextData::textWithoutTag(tagged, "live"), "la\n\n");
    EXPECT_EQ(SongTextData::textWithoutTag("{tag:   rock  }x{tag:rock}", "rock"), "x{tag:rock}");
    EXPECT_EQ(SongTextData::textWithoutTag("{tag: rocks}", "rock"), std::nullopt);
    EXPECT_EQ(SongTextData::textWithoutTag("{Tag: rock}", "rock"), std::nullopt);
}

TEST(SongTextData, ListsUsers)
{
    // Both "c-" and "COMMENT-" name a user, as does "instrument-", but "capo-" does not; a user
    // named twice is listed twice.
    EXPECT_EQ(SongTextData::users("{c-Lead: x}\n{COMMENT-Lead: x}\n{instrument-Ukulele: y}\n{capo-Bass: 2}"),
              QStringList({"Lead", "Lead", "Ukulele"}));
    EXPECT_TRUE(SongTextData::users("").isEmpty());
}

TEST(SongTextData, FindsChordDefinitionsByTheirExactName)
{
    const QString text =
        "{define: Am7 base-fret 1 frets x 0 2 0 1 0}\n[Am]la\n{define: Am base-fret 1 frets x 0 2 2 1 0}";
    // The returned definition drops "define:" and the blanks after it, and "Am7", defined first,
    // does not match "Am".
    EXPECT_EQ(SongTextData::chordDefinition(text, "Am"), "Am base-fret 1 frets x 0 2 2 1 0");
    // A definition on the first line is found too.
    EXPECT_EQ(SongTextData::chordDefinition(text, "Am7"), "Am7 base-fret 1 frets x 0 2 0 1 0");
    // A name that is only a prefix of a defined name, or differs from it in case, is not found.
    EXPECT_EQ(SongTextData::chordDefinition(text, "A"), std::nullopt);
    EXPECT_EQ(SongTextData::chordDefinition(text, "am"), std::nullopt);
    EXPECT_EQ(SongTextData::chordDefinition("{define:C(add9) 0 x 3 2 0 3 0}", "C(add9)"), "C(add9) 0 x 3 2 0 3 0");
    // An unclosed definition ends with its line.
    EXPECT_EQ(SongTextData::chordDefinition("x\n{define: G 0 3 2 0 0 0 3\n[C]la}", "G"), "G 0 3 2 0 0 0 3");
    EXPECT_EQ(SongTextData::chordDefinition("[C] {define: G 0 3 2 0 0 0 3}", "G"), std::nullopt);
    // "define" in any case, after blanks at the start of any line; the first definition of a name counts.
    EXPECT_EQ(SongTextData::chordDefinition("x\r \t{DeFine:\tG 1}\r\n{define: G 2}", "G"), "G 1");
    // The form feed counts as a line break here, so the definition after it starts a line and is
    // the first one for "G".
    EXPECT_EQ(SongTextData::chordDefinition("x\f{define: G 2}\n{define: G 3}", "G"), "G 2");
    // A name may hold blanks, or start with some of those behind the colon.
    EXPECT_EQ(SongTextData::chordDefinition("{define: A m 1}\n{define: A 2}", "A m"), "A m 1");
    EXPECT_EQ(SongTextData::chordDefinition("{define:  Am 1}", " Am"), "Am 1");
    EXPECT_EQ(SongTextData::chordDefinition("{define: Am 1}", "  Am"), std::nullopt);
}

TEST(SongTextData, AddsAndRemovesChordDefinitions)
{
    const QString added = SongTextData::textWithChordDefinition("la\n", "Am 0 x 0 2 2 1 0");
    EXPECT_EQ(added, "la\n\n{define: Am 0 x 0 2 2 1 0}");
    // Removing also drops the blank line that adding put before the definition, and the line end
    // of "la", leaving "la".
    EXPECT_EQ(SongTextData::textWithoutChordDefinition(added, "Am"), "la");

    struct Case
    {
        QString text;
        QString name;
        std::optional<QString> expected;
    };
    // The third case shows "\r\n" handled like "\n": the blank line before the definition and the
    // definition's own line end both go.
    const Case cases[] = {
        // Only the exact name goes.
        {"a\n{define: Am7 0 x 0 2 0 1 0}\n{define: Am 0 x 0 2 2 1 0}\nb", "Am", "a\n{define: Am7 0 x 0 2 0 1 0}\nb"},
        {"{define: Am 0 x 0 2 2 1 0}\nb", "Am", "b"},
        {"a\r\n\r\n{define: Am 0 x 0 2 2 1 0}\r\nb", "Am", "a\r\nb"},
        // An unclosed definition never takes the lines after it.
        {"a\n{define: Am 0 x 0 2 2 1 0\n[C]b {c: x}", "Am", "a\n[C]b {c: x}"},
        {"a\n{define: Am7 0 x 0 2 0 1 0}", "Am", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SongTextData::textWithoutChordDefinition(c.text, c.name), c.expected) << c.text.toStdString();
}

TEST(SongTextData, AcceptsTuningsOfFourNotes)
{
    EXPECT_EQ(SongTextData::tuning("D A D G"), "D A D G");
    EXPECT_EQ(SongTextData::tuning("D A D"), std::nullopt);
    // "D A  D" with a doubled blank passes where "D A D" fails, and the text comes back as given.
    EXPECT_EQ(SongTextData::tuning("D A  D"), "D A  D");
    EXPECT_EQ(SongTextData::tuning(""), std::nullopt);
}

TEST(SongTextData, ChecksumFoldsTheSha1OfTheUtf8Text)
{
    EXPECT_EQ(SongTextData::checksum("abc"), 246367770u);
    EXPECT_EQ(SongTextData::checksum(""), 256046910u);
    EXPECT_NE(SongTextData::checksum("Grüße"), SongTextData::checksum("Grusse"));
}

TEST(SongTextData, ReplacesSpelledOutUmlauts)
{
    // A spelled-out umlaut is replaced only when its "e" is lowercase: "Qu" followed by "e"
    // becomes "Qü", while "AE" stays.
    EXPECT_EQ(SongTextData::replacedUmlauts("Maedchen Oel Queen Uebel AEx"), "Mädchen Öl Qüen Übel AEx");
}
