// The plain text a song is searched by, made in one pass, is exactly the markup stripper's plain text folded.
#include "searchableplaintext.h"

#include "searchtext.h"
#include "song.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QByteArray byStripper(const QString &text)
{
    return SearchText::folded(Song::plainTextOf(text)).toUtf8();
}

// Each piece after every number of plain characters below places, with more text after it: the pass gives the
// stripper's answer, and folding the whole text the fold's.
void expectTheStrippersAnswerAtEveryPlace(std::initializer_list<const char16_t *> pieces, int places)
{
    for (const char16_t *piece : pieces) {
        for (int before = 0; before < places; ++before) {
            const QString text = QString(before, QLatin1Char('w')) + QString::fromUtf16(piece) +
                                 QStringLiteral(" After the PIECE, [G]m\u00f6re [D7]words");
            EXPECT_EQ(SearchablePlainText::of(text), byStripper(text)) << text.toStdString();
            EXPECT_EQ(SearchablePlainText::folded(text), SearchText::folded(text).toUtf8()) << text.toStdString();
        }
    }
}

} // namespace

TEST(SearchablePlainText, IsTheStrippersPlainTextFolded)
{
    // Each text is one way markup can stand; the stripper's answer is the one to give.
    const char16_t *texts[] = {
        u"",
        u"Plain Words ONLY",
        // chords in brackets, closed and not, across lines, nested, empty
        u"[Em]Walking down the [G]road\n[Am]",
        u"an [open chord\nthen] more",
        u"[[C]] and []x[",
        u"[C\r]x] and [D]y",
        // directives: kept text of {c...: } openings, dropped others, stray braces
        u"{title: Heart of Gold}\n{c: Caf\u00e9 au lait}\n{comment_italic:Slow}",
        u"{c:a:b} {c  : spaced} {c\tx :y} {cx} {c}",
        u"{c:no close\n{ci: x}}",
        u"{C: upper is no c}{start_of_chorus}\n}stray{",
        u"{key: Am}{time: 3:4}{c:x}y:z} {c}:after",
        u"{open directive\nclosed}",
        u"{c x: a} {c x y: b} {cx:y z:w}",
        // comment lines at the start of a line only, with every line ending
        u"# a comment\nkept # not a comment\n#another\r\nlast\r#mac\rend",
        u"#only",
        u"line\n#\n#\n",
        u"x\r\n# after crlf\r\ny",
        // tabs, accents, case and scripts beyond ASCII
        u"\tTabbed\tline\t\n[C]\u00c9t\u00e9 \u00e0 PARIS",
        u"e\u0301 [C]\u0301a\u0300 \u00df \u0130stanbul \u03a3\u039f\u03a3",
        u"\u65e5\u672c\u8a9e [Am]\u6b4c\u8a5e {c: \u00dcber}",
        u"caf[C]\u00e9 Stra\u00dfe \ufb01ne \u212b",
        // marks that reorder across characters: spacing ones, and characters decomposing to marks alone
        u"\u1100\u302f\u0301\u302e x\u302f\u0f73\u302e \u0f73\u0f71\u0300",
        u"\ud55c\uad6d\uc5b4 \u0410\u0411\u0412 \u0391\u0390\u1f88 \u0130\u0131 \u01c5\u1e9e",
        // line breaks, spaces and rare characters, which the pass leaves to the stripper
        u"[C\u2028]x {c\u00a0: y} {c:z\u0085w}",
        u"#note\u2029kept\u000bthen\u000c# more",
        u"emoji \U0001F3B8 [C]guitar",
        u"{c\u3000:wide space}",
    };
    QStringList songTexts;
    for (const char16_t *text : texts)
        songTexts.append(QString::fromUtf16(text));
    songTexts.append(QStringLiteral("a lone half ") + QChar(0xd800) + QStringLiteral("[C]of a character"));
    for (const QString &songText : std::as_const(songTexts)) {
        EXPECT_EQ(SearchablePlainText::of(songText), byStripper(songText)) << songText.toStdString();
    }
}

TEST(SearchablePlainText, FoldsAsTheSearchDoes)
{
    const char16_t *texts[] = {
        u"",
        u"Heart of GOLD",
        u"Caf\u00e9 \u00c5ngstr\u00f6m Stra\u00dfe na\u00efve",
        u"e\u0301 A\u030a \u0130\u0131 \u03a3\u039f\u03a3 \u1f88\u0390 \ufb01",
        u"\u1100\u302f\u0301\u302e\u0f73\u302e \ud55c\uad6d \u65e5\u672c",
        u"F#m Bb/D {c: x} [C] \t\u00a0\u2028",
        u"\U0001F3B8 \U0001D400",
    };
    for (const char16_t *text : texts) {
        const QString field = QString::fromUtf16(text);
        EXPECT_EQ(SearchablePlainText::folded(field), SearchText::folded(field).toUtf8()) << field.toStdString();
    }
    // Texts folded one after the other, each closed by its byte, fold as each does alone: marks at the start of
    // one never move into the one before.
    for (size_t first = 0; first < std::size(texts); ++first) {
        const QString a = QString::fromUtf16(texts[first]);
        const QString b = QString::fromUtf16(texts[(first + 4) % std::size(texts)]);
        const QString c = QStringLiteral("\u0301") + a;
        EXPECT_EQ(SearchablePlainText::foldedEach({a, b, c}, '|'), SearchText::folded(a).toUtf8() + '|' +
                                                                       SearchText::folded(b).toUtf8() + '|' +
                                                                       SearchText::folded(c).toUtf8() + '|')
            << a.toStdString();
    }
}

TEST(SearchablePlainText, GivesTheStrippersAnswerForEverySampleSong)
{
    // A longer text mixing every kind of markup, read with each line ending.
    const QString song =
        QStringLiteral("{title: Ångström Blues}\n{subtitle: The Band}\n{key: F#m}\n# arranged for two guitars\n"
                       "{start_of_verse}\n[F#m]Über den [D]Wolken, [A/C#]naïve\t[E7]heart\n{c: Chorus x2}\n"
                       "{comment_box:Slow down}\n[N.C.]Señor [Bb]{ci:quiet}words}\n{end_of_verse}\n#end\n");
    for (const QString &lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        const QString text = QString(song).replace(QLatin1Char('\n'), lineEnd);
        EXPECT_EQ(SearchablePlainText::of(text), byStripper(text)) << text.toStdString();
    }
}

TEST(SearchablePlainText, GivesTheStrippersAnswerForTextsMadeOfMarkupPieces)
{
    // The pieces the pass takes its decisions on, joined in many orders: runs of plain ASCII longer and shorter
    // than the eight characters looked at together, markup starting and ending anywhere within them.
    const char16_t *pieces[] = {
        u"[",
        u"]",
        u"{",
        u"}",
        u"#",
        u"c",
        u"C",
        u":",
        u" ",
        u"\t",
        u"\n",
        u"\r",
        u"\r\n",
        u"Word ",
        u"\u00e9",
        u"e\u0301",
        u"\u0301",
        u"{c:",
        u"{c",
        u"{c-",
        u"{x",
        u"[x",
        u"{ci ",
        u"{title: ",
        u"[Am]",
        u"\u00df",
        u"A LONGER PLAIN LINE, OF TEXT! ",
        u"x7~@`Z",
        u"[Cmaj7sus4/G#]",
        u"{define: D base-fret 2 frets 2 2 0 1 2 3}",
        u"# a comment line longer than sixteen characters",
    };
    quint32 state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    // Rare characters, which the pass leaves to the stripper, one of them put anywhere: within markup, plain text or
    // other characters, the whole text is the stripper's.
    const char16_t *rare[] = {u"\u000b", u"\u000c", u"\u00a0", u"\u2028", u"\u3000", u"\U0001F3B8"};
    for (int count = 0; count < 1000; ++count) {
        QString songText;
        for (quint32 piece = next() % 48; piece > 0; --piece)
            songText += QString::fromUtf16(pieces[next() % std::size(pieces)]);
        EXPECT_EQ(SearchablePlainText::of(songText), byStripper(songText)) << songText.toStdString();
        songText.insert(qsizetype(next() % quint32(songText.size() + 1)),
                        QString::fromUtf16(rare[next() % std::size(rare)]));
        EXPECT_EQ(SearchablePlainText::of(songText), byStripper(songText)) << songText.toStdString();
    }
}

TEST(SearchablePlainText, GivesTheStrippersAnswerWhereverMarkupStandsAmongSixteenCharacters)
{
    // Chords, directives and comments longer or shorter than the sixteen characters looked at together, starting
    // at every place among them, some holding a character the pass must look at: outside ASCII, a tab, a line
    // break or a rare one.
    expectTheStrippersAnswerAtEveryPlace(
        {
            u"[C]",
            u"[Cmaj7sus4/G#]",
            u"[Cmaj7sus4/G#add9]",
            u"[Am7\u00e9]",
            u"[Am\tx]",
            u"[Am7sus2\nx]",
            u"[Am7sus2\u000bx]",
            u"{define: D base-fret 2 frets 2 2 0 1 2 3}",
            u"{title: Caf\u00e9 au lait on a long line}",
            u"{title: a line broken\r\nin two}",
            u"{comment: a long comment\u00a0with a wide space}",
            u"\n# a comment longer than sixteen\tcharacters\n",
            u"\n# a comment ending the text",
        },
        34);
}

TEST(SearchablePlainText, GivesTheStrippersAnswerWhereFoldsOutgrowTheirCharacters)
{
    // Characters outside ASCII amid plain text whose folds take up to three bytes for one character: the folded
    // text outgrows the byte a character the pass makes room for at first.
    for (const char16_t *piece :
         {u"ab\u65e5", u"x\u00e9y\u2019z", u"\ufb01ne \u0130 [C]\u00df", u"\u65e5\u672c\u8a9e"}) {
        QString text;
        for (int repeat = 0; repeat < 300; ++repeat)
            text += QString::fromUtf16(piece) + QString(repeat % 19, QLatin1Char('w'));
        EXPECT_EQ(SearchablePlainText::of(text), byStripper(text)) << text.left(40).toStdString();
        EXPECT_EQ(SearchablePlainText::folded(text), SearchText::folded(text).toUtf8()) << text.left(40).toStdString();
    }
}

TEST(SearchablePlainText, GivesTheStrippersAnswerForWhatItStepsOverAmongSixteenCharacters)
{
    // What the pass steps over or folds without leaving the sixteen characters it looks at together, next to one
    // another and to what it leaves to the markup steps or the stripper, at every place among the sixteen and across
    // their end.
    expectTheStrippersAnswerAtEveryPlace(
        {
            // several chords among the same sixteen, and chords right after characters that fold alone
            u"[C][G]x[Am]y[D]z",
            u"\u00e9[C]\u2019[G]",
            // such characters alone and in runs, and folds of other lengths than a byte
            u"\u2019",
            u"[C]\u00e9\u00e8 \u03b1\u03b2\u03b3\u03b4\u03b5\u03b6 x",
            u"\u65e5\u672c\u8a9e\ufb01\u0130\u00df",
            // marks, which fold only within their run
            u"e\u0301\u00e9\u0300x",
            // short directives and a stray closing brace; "c" directives, whose text stays; closings of the other kind
            u"{key: C}{sob}x}y",
            u"{c:x}{ci:y}[C]",
            u"[C}]{x]y}",
            // a number sign outside a comment, and a comment; markup holding a character outside ASCII or a line break
            u"x#y\n#z\n[F#]",
            u"[C\u00e9]{t\u00e9}[Am\n]",
            // rare line breaks and spaces among all these, where the stripper takes them as such
            u"\u00e9\u2028# comment\n",
            u"[C]\u0085#[G]\u00e9\u00a0[C]",
            u"x\u000b#y",
        },
        18);
}
