// The directive operations of the song text: lookup, variants, all values, replacing and adding.
#include "song.h"

#include "fakeappcontext.h"
#include "logcapture.h"
#include "prefs.h"

#include <gtest/gtest.h>

namespace {
// A title and a subtitle line ahead of one lyrics line; the tests that add a directive expect it
// between the subtitle line and "la la".
const QString kHeader = QStringLiteral("{title: A}\n{subtitle: B}\nla la");
}

// Each case looks up one control with Song::valueInText. The name must be followed directly by a
// colon, so "{capo-Lead: 2}" is no value of "capo" and the search goes on to "{capo: 3}". The
// first match in the text wins even inside a "#" line, and a missing "}" lets the value run to the
// end of the text.
TEST(SongDirectives, ValueInText)
{
    struct Case
    {
        const char *text;
        const char *control;
        const char *expected;
    };
    const Case cases[] = {
        {"{KEY: g}", "key", "g"},                                     // the name ignores case
        {"la la", "key", ""},                                         // absent: "", never null
        {"{capo-Lead: 2}\n{capo: 3}", "capo", "3"},                   // the colon must follow the name
        {"{capo-Lead: 2}", "capo-Lead", "2"},                         //
        {"{title: \t Song \t}", "title", "Song"},                     // blanks and tabs trimmed
        {"{title: Song\n}", "title", "Song\n"},                       // line breaks are not
        {"{title: open\nnext", "title", "open\nnext"},                // no "}": up to the end of the text
        {"# {key: D}\n{key: E}", "key", "D"},                         // found inside a comment line too
        {"{c: \xF0\x9F\x8E\xB8 solo}", "c", "\xF0\x9F\x8E\xB8 solo"}, // UTF-16 offsets
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::valueInText(QString::fromUtf8(c.text), QString::fromUtf8(c.control)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

// With a list of names, the names are tried in list order and the first non-empty value wins:
// "{title: }" is empty, so "t" gives "Short"; in the second text "title" is tried first and gives
// "Long" though "{t: Short}" comes earlier. With no match the result equals an empty QString.
TEST(SongDirectives, FirstNonEmptyOfSeveralControls)
{
    const QStringList names = {QStringLiteral("title"), QStringLiteral("t")};
    EXPECT_EQ(Song::valueInText(QStringLiteral("{title: }\n{t: Short}"), names), QStringLiteral("Short"));
    EXPECT_EQ(Song::valueInText(QStringLiteral("{t: Short}\n{title: Long}"), names), QStringLiteral("Long"));
    EXPECT_EQ(Song::valueInText(QStringLiteral("none"), names), QString());
}

// Names are tried in the order of the list, so in the first case "subtitle" finds "{SubTitle:
// Sub}" though "artist" and "st" stand earlier. Only the first directive of a name is read: in the
// third case "subtitle" yields its empty value and is given up, "st" finds nothing and "artist"
// gives "A", so "{subtitle: Late}" is never reached.
TEST(SongDirectives, SeveralControlsLookedUpTogether)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const QStringList names = {QStringLiteral("subtitle"), QStringLiteral("st"), QStringLiteral("artist")};
    const Case cases[] = {
        {"{artist: A}\n{st: S}\n{SubTitle: Sub}", "Sub"},     // the order of the controls, not of the text
        {"{artist: A}\n{st: S}", "S"},                        //
        {"{subtitle: }\n{artist: A}\n{subtitle: Late}", "A"}, // a control's first directive counts, even empty
        {"{subtitle: }\n{st:}\n{artist: }", ""},              // all empty
        {"{st\n{artist {artist: A", "A"},                     // braces that open no directive are passed
        {"{", ""},                                            //
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::valueInText(QString::fromUtf8(c.text), names), QString::fromUtf8(c.expected)) << c.text;
}

// The lookup prefers "capo-<user>", then "capo-<instrument>", then plain "capo", passing over a
// variant whose value is empty. Without a user "{capo-Lead: 0}" is just another name, and the
// instrument is matched ignoring case, so "Ukulele" finds "CAPO-ukulele".
TEST(SongDirectives, VariantsForTheUserAndTheInstrument)
{
    struct Case
    {
        const char *what;
        std::optional<QString> user;
        const char *instrument;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"the instrument's before the plain", QStringLiteral("Lead"), "Guitar", "{capo: 3}\n{capo-Guitar: 2}", "2"},
        {"the user's before the instrument's", QStringLiteral("Lead"), "Guitar",
         "{capo: 3}\n{capo-Guitar: 2}\n{capo-Lead: 0}", "0"},
        {"an empty variant is passed over", QStringLiteral("Lead"), "Guitar",
         "{capo: 3}\n{capo-Guitar: 2}\n{capo-Lead: }", "2"},
        {"no user", std::nullopt, "Guitar", "{capo-Lead: 0}\n{capo: 3}", "3"},
        {"another instrument", std::nullopt, "Ukulele", "{capo-Guitar: 2}\n{CAPO-ukulele: 1}", "1"},
    };
    for (const Case &c : cases) {
        // The lookup takes no prefs argument, so each case hands its user and instrument over only
        // through the context's prefsObject, set before the call.
        FakeAppContext context;
        Prefs prefs;
        prefs.setCurrentUser(c.user);
        prefs.setCurrentInstrumentTitle(QString::fromUtf8(c.instrument));
        context.prefsObject = &prefs;
        EXPECT_EQ(Song::valueInTextForUserControl(QString::fromUtf8(c.text), QStringLiteral("capo")),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}

// The overload with an index both reads and moves it: after "{tag: a}" is found the index is 5,
// just past its colon, and the next call starts there; the second directive begins at 9, so just
// past its colon is 14.
TEST(SongDirectives, ValueFromAPosition)
{
    const QString text = QStringLiteral("{tag: a}\n{tag: b}");
    qsizetype index = 0;
    EXPECT_EQ(Song::valueInText(text, QStringLiteral("tag"), index), QStringLiteral("a"));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(Song::valueInText(text, QStringLiteral("tag"), index), QStringLiteral("b"));
    EXPECT_EQ(index, 14);
    EXPECT_EQ(Song::valueInText(text, QStringLiteral("tag"), index), QString());
    EXPECT_EQ(index, 14); // not found: unchanged
}

// valuesInText returns every colon-form value in text order, then only the blank-form values that
// come after the last colon form: in "{time:1:00}{time 2:00}{time:" the last colon form is at the
// very end, so "2:00" is dropped and its empty value is kept. An open value stops before its
// "\r\n", and "{timex:" is another name.
TEST(SongDirectives, AllValuesColonFormsFirstThenBlankForms)
{
    struct Case
    {
        const char *text;
        QStringList expected;
    };
    const Case cases[] = {
        {"{time: 3/4}\n{time: 2:30}", {"3/4", "2:30"}},
        {"{time 1:00}\n{time: 3/4}\n{time 2:00}", {"3/4", "2:00"}}, // blank forms only behind the last colon form
        {"{time: }\n{TIME: 1:00}", {"", "1:00"}},                   // empty values count
        {"{time: 2:30\r\n{key: G}", {"2:30"}},                      // an open value ends with its line
        {"no time", {}},
        {"{TIME 1:00}{Time: 3/4}{tIMe 2:00}\n{time 3:00}", {"3/4", "2:00", "3:00"}}, // case is ignored throughout
        {"{time:1:00}{time 2:00}{time:", {"1:00", ""}},                              // a key at the very end
        {"{ti{time: 1:00}{timex: 3/4}", {"1:00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::valuesInText(QString::fromUtf8(c.text), QStringLiteral("time")), c.expected) << c.text;
    // A character beyond ASCII whose case folds to the name's letter names it too.
    EXPECT_EQ(Song::valuesInText(QStringLiteral("{\u212Aey: A}"), QStringLiteral("key")), QStringList({"A"}));
}

// When the control exists its value is replaced and written with no blank after the colon,
// "{key:A}"; when absent a line "{key: C}" is added after the subtitle or st line, else after the
// title or t line, else after the text and a line break. An open value is replaced to the end of
// its line, keeping the "\r\n", and gets its "}". In a value "}" becomes ")", "{" becomes "(" and
// a line break a blank, so "A}\n{title: X" is written "A) (title: X".
TEST(SongDirectives, ReplaceAndAdd)
{
    struct Case
    {
        const char *what;
        QString text;
        const char *control;
        const char *value;
        QString expected;
    };
    const Case cases[] = {
        {"replaced without a blank", QStringLiteral("{key: G}"), "key", "A", QStringLiteral("{key:A}")},
        {"added behind the subtitle", kHeader, "key", "C",
         QStringLiteral("{title: A}\n{subtitle: B}\n{key: C}\nla la")},
        {"added behind st", QStringLiteral("{st: B}\n{title: A}"), "key", "C",
         QStringLiteral("{st: B}\n{key: C}\n{title: A}")},
        {"added behind the title", QStringLiteral("{t: A}\nla"), "key", "C", QStringLiteral("{t: A}\n{key: C}\nla")},
        {"added at the end", QStringLiteral("la"), "key", "C", QStringLiteral("la\n{key: C}")},
        {"a subtitle left open is no anchor", QStringLiteral("{title: A}\n{subtitle: B\nla"), "key", "C",
         QStringLiteral("{title: A}\n{key: C}\n{subtitle: B\nla")},
        {"open value: to the end of its line, and closed", QStringLiteral("{key: G\n{capo: 2}\nla"), "key", "A",
         QStringLiteral("{key:A}\n{capo: 2}\nla")},
        {"open value on a CRLF line", QStringLiteral("{key: G\r\nla"), "key", "A", QStringLiteral("{key:A}\r\nla")},
        {"open value at the end of the text", QStringLiteral("la\n{key: G"), "key", "A", QStringLiteral("la\n{key:A}")},
        {"braces and line breaks cannot make directives", QStringLiteral("{key: G}"), "key", "A}\n{title: X",
         QStringLiteral("{key:A) (title: X}")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::replaceValueInText(c.text, QString::fromUtf8(c.control), QString::fromUtf8(c.value)),
                  c.expected)
            << c.what;
}

// Replacing a value with no "}" still succeeds, as the cases above show, and logs exactly one line
// naming the control.
TEST(SongDirectives, ReplaceLogsAnOpenValue)
{
    LogCapture log;
    Song::replaceValueInText(QStringLiteral("{key: G"), QStringLiteral("key"), QStringLiteral("A"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("no end tag for key")});
}

// The four-argument form replaces only the directive whose value equals the old value exactly:
// "ab" is not "AB", so the text keeps it and gains a new "{time: 3:20}" line at its end, there
// being no title to follow. Even an empty text gets the added line behind a line break.
TEST(SongDirectives, ReplaceAGivenValue)
{
    struct Case
    {
        const char *what;
        QString text;
        const char *oldValue;
        QString expected;
    };
    const Case cases[] = {
        {"the matching one", QStringLiteral("{time: 3/4}\n{time: 2:30}"), "2:30",
         QStringLiteral("{time: 3/4}\n{time:3:20}")},
        {"compared exactly", QStringLiteral("{time: ab}"), "AB", QStringLiteral("{time: ab}\n{time: 3:20}")},
        {"none matches: added", kHeader, "2:30", QStringLiteral("{title: A}\n{subtitle: B}\n{time: 3:20}\nla la")},
        {"empty text: added", QString(), "", QStringLiteral("\n{time: 3:20}")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::replaceValueInText(c.text, QStringLiteral("time"), QStringLiteral("3:20"),
                                           QString::fromUtf8(c.oldValue)),
                  c.expected)
            << c.what;
}

// "{SUBTITLE: x}" is 13 characters, so the position after a subtitle that ends the text is the
// text's length; the name is matched ignoring case.
TEST(SongDirectives, AddValue)
{
    EXPECT_EQ(Song::addValueInText(kHeader, QStringLiteral("tag"), QStringLiteral("rock")),
              QStringLiteral("{title: A}\n{subtitle: B}\n{tag: rock}\nla la"));
    EXPECT_EQ(Song::posAfterTitleSubtitle(QStringLiteral("{SUBTITLE: x}")), 13);
}

// A file counts by its extension, in any case, unless its path holds ".chords.txt" in lower case:
// "a.Chords.txt" passes because that check keeps case, and "/s/pro" fails for lack of a dot.
TEST(SongDirectives, ChordProFiles)
{
    struct Case
    {
        const char *path;
        bool expected;
    };
    const Case cases[] = {
        {"/s/a.pro", true},
        {"/s/a.CHORDPRO", true},
        {"/s/a.txt", true},
        {"/s/a.cpm", true},
        {"/s/a.chopro", true},
        {"/s/a.onsong", true},
        {"/s/a.cho", true},
        {"/s/song.chords.txt", false},
        {"/s/a.pdf", false},
        {"/s/pro", false},
        // the user chord file's name anywhere in the path, after any other dot, and only as written
        {"/s/x.chords.txt/a.pro", false},
        {"/s/a..chords.txt", false},
        {"/s.d/my.chords.txt.pro", false},
        {"/s/a.Chords.txt", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Song::isChordProFile(QString::fromUtf8(c.path)), c.expected) << c.path;
}
