// The markup stripped by hand takes exactly what the text format's pattern takes.
#include "markupstripper.h"
#include "textpattern.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The pattern that defines what markup is, run the way the text format means it.
QString byPattern(const QString &text)
{
    // The alternatives, tried in order at each position: a chord in brackets, the opening "{c..."
    // of a comment directive up to its colon so that its value stays, any other braced directive,
    // a whole "#" line with its line break, and a stray "}". "." stops at a line break, so
    // brackets and braces on different lines do not pair, but "\s" crosses one, so "{c  \n :d}"
    // leaves "d".
    static const QRegularExpression markup = TextPattern::make(
        QStringLiteral(R"(\[.*?\]|\{c\S*\s*:|\{.*?\}|^#.*(?:\R|\z)|\})"), QRegularExpression::MultilineOption);
    // Copied because replace works in place and the argument is const.
    return QString(text).replace(markup, QString());
}

// The texts mix line separators of many kinds, characters of more than one UTF-16 unit and lone
// surrogates, so the stripper must end lines and step over units exactly where the pattern does.
TEST(MarkupStripper, TakesWhatThePatternTakes)
{
    const char16_t *cases[] = {
        u"",
        u"[C]La [Am7]la {c: Chorus} {title: x}",
        u"{c}{c:}{ci: a}{comment_italic:b}{cb :c}{c  \n :d}{c-joe:e}{c:f:g h}{c x:y}",
        u"[unclosed\n]{unclosed\n}{c unclosed\n:",
        u"#a\n #b\n#c\r\n#d\r\re\n#",
        u"a\u2028#x\u2029b\r\n#c\u000bd\u0085#e\u000cf",
        u"{c\u00a0:x}{c\u180e:y}{c\u3000\u2028:z}",
        u"[C\u2028]{x\u0085}{c:\U0001F3B8}[\U0001F3B8]",
        u"[C]a\xd800{x}",
        u"[C]a\xdc00b\xd83c",
        u"}}{{}}[[]]{c{c{c-{c:",
    };
    for (const char16_t *text : cases) {
        const QString song = QString::fromUtf16(text);
        EXPECT_EQ(MarkupStripper::plainTextOf(song), byPattern(song)) << song.toStdString();
    }
}

TEST(MarkupStripper, TakesWhatThePatternTakesFromTextsOfMarkupPieces)
{
    const char16_t *pieces[] = {u"[",      u"]",      u"{",          u"}",      u"#",    u"c",      u":",
                                u" ",      u"\t",     u"\n",         u"\r",     u"\r\n", u"\u000b", u"\u0085",
                                u"\u2028", u"\u00a0", u"\u180e",     u"Word ",  u"{c",   u"{c-",    u"{c:",
                                u"{ci ",   u"[Am]",   u"\U0001F3B8", u"\xd800", u"{x",   u"[x",     u"#x"};
    // A fixed seed and the common linear congruential constants give the same 3000 texts on every
    // run; the shift drops the low bits, whose periods are short.
    quint32 state = 4321;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int count = 0; count < 3000; ++count) {
        QString song;
        // Each text has 0 to 39 pieces.
        for (quint32 piece = next() % 40; piece > 0; --piece)
            song += QString::fromUtf16(pieces[next() % std::size(pieces)]);
        EXPECT_EQ(MarkupStripper::plainTextOf(song), byPattern(song)) << song.toStdString();
    }
}

// For "[" the pattern's first bracket takes everything up to " tail:]" and the stray "}" goes,
// leaving "\nnext"; the stripper must give the same after 200 openings on one line.
TEST(MarkupStripper, TakesWhatThePatternTakesFromLinesOfOpeningsNeverClosed)
{
    // The openings share what they search for: each finds what the first found, and stops where it stopped.
    for (const char *opening : {"{c", "{c-", "{c:", "[", "{x"}) {
        const QString line = QString::fromLatin1(opening).repeated(200) + QStringLiteral(" tail:]}\nnext");
        EXPECT_EQ(MarkupStripper::plainTextOf(line), byPattern(line)) << opening;
    }
}

} // namespace
