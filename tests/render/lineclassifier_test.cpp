// Directive lines, their per-user and per-instrument variants, and link words.
#include "lineclassifier.h"
#include "logcapture.h"

#include <gtest/gtest.h>

namespace {

// The two owners share the instrument and differ in the user: with an empty user name, a variant
// naming "Vocals" is somebody else's line.
const DirectiveOwner vocalsOnGuitar{QStringLiteral("Vocals"), QStringLiteral("Guitar")};
const DirectiveOwner nobodyOnGuitar{QString(), QStringLiteral("Guitar")};

} // namespace

// A keyword line needs the brace right before the keyword, after optional blanks, and matches by
// prefix ignoring case. So "{sot-Vocals}" counts for "sot", but "{ sot}" and a bare "sot" do not.
TEST(LineClassifierTest, keywordLinesMatchTheStartIgnoringCase)
{
    struct Case
    {
        const char *line;
        const char *keyword;
        bool matches;
    };
    const Case cases[] = {
        {"{sot}", "sot", true},         {"{SOT}", "sot", true},
        {"{sot-Vocals}", "sot", true},  {"  {Title: Home}", "title:", true},
        {"\t{t: Song}\t", "t:", true},  {"{title Home}", "title:", false},
        {"{title: Song}", "t:", false}, {"{ sot}", "sot", false},
        {"sot", "sot", false},          {"", "sot", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineClassifier::isKeyWordLine(QString::fromUtf8(c.line), QString::fromUtf8(c.keyword)), c.matches)
            << c.line << " / " << c.keyword;
    // The list form matches when any keyword in the list matches, so an empty list matches
    // nothing.
    EXPECT_TRUE(LineClassifier::isKeyWordLine(QStringLiteral("{eoc}"), QStringList{"soc", "eoc"}));
    EXPECT_FALSE(LineClassifier::isKeyWordLine(QStringLiteral("{eoc}"), QStringList{}));
}

// user is true for the plain keyword and for a variant naming the current user or instrument in
// any case; somebodyElses is true for a variant naming anyone else.
TEST(LineClassifierTest, variantsForTheCurrentUserAndInstrument)
{
    struct Case
    {
        const char *line;
        const char *keyword;
        const DirectiveOwner &owner;
        bool user;
        bool somebodyElses;
    };
    // The capitalised keyword and the text after the brace make both answers false: such a line is
    // neither the user's nor somebody else's.
    const Case cases[] = {
        {"{c-vocals: hi}", "c:", vocalsOnGuitar, true, false},
        {"{c-Guitar: hi}", "c:", vocalsOnGuitar, true, false},
        {"{c-Drums: hi}", "c:", vocalsOnGuitar, false, true},
        {"{c-Vocals: hi}", "c:", vocalsOnGuitar, true, false},
        {"{C-Drums: hi}", "c:", vocalsOnGuitar, false, false},       // the pattern is case-sensitive
        {"{c-Drums: hi} [G]la", "c:", vocalsOnGuitar, false, false}, // text after the brace
        {"{c-Vocals: hi}", "c:", nobodyOnGuitar, false, true},
        {"{c: hi}", "c:", vocalsOnGuitar, true, false},
        {"{define-Guitar: A 0 0 2 2 2 0}", "define", nobodyOnGuitar, true, false},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const QString keyword = QString::fromUtf8(c.keyword);
        EXPECT_EQ(LineClassifier::isUserKeyWordLine(line, keyword, c.owner), c.user) << c.line;
        // Only keywords with a colon are checked for somebody else's line; without one the call
        // logs and returns false, as the last test but one shows.
        if (keyword.contains(u':')) {
            EXPECT_EQ(LineClassifier::isEmptyUserKeyWordLine(line, keyword, c.owner), c.somebodyElses) << c.line;
        }
    }
}

// The length runs from the start through the variant's name and, for keywords with a colon,
// through that colon. For example, "{c-Vocals:" gives 1 + 1 + 1 + 6 + 1 = 10 characters.
TEST(LineClassifierTest, variantLengthMeasuresTheVariantAtTheStart)
{
    struct Case
    {
        const char *text;
        const char *keyword;
        const char *name;
        qsizetype length;
    };
    // Keyword and name compare ignoring case. A missing colon, a shorter name or a missing dash
    // gives 0, and an empty name still measures "{c-:" as 4.
    const Case cases[] = {
        {"{c-Vocals: hi}", "{c:", "vocals", 10},
        {"{C-VOCALS:", "{c:", "Vocals", 10},
        {"define-Guitar A", "define", "Guitar", 13},
        {"{c-Vocals hi}", "{c:", "Vocals", 0},
        {"{c-Vocal: hi}", "{c:", "Vocals", 0},
        {"{cVocals: hi}", "{c:", "Vocals", 0},
        {"{c-: hi}", "{c:", "", 4},
        {"{c", "{c:", "Vocals", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineClassifier::variantLength(QString::fromUtf8(c.text), QString::fromUtf8(c.keyword),
                                                QString::fromUtf8(c.name)),
                  c.length)
            << c.text << " / " << c.name;
}

// Blanks around the directive and one final "\n" are allowed, and the value may hold "}" or "\r".
// A "\r" or a second "\n" at the end, or a "\n" inside the value, makes the line not one
// directive.
TEST(LineClassifierTest, somebodyElsesLineIsOneDirectiveWithAValue)
{
    struct Case
    {
        const char *line;
        bool somebodyElses;
    };
    const Case cases[] = {
        {"{c-Drums:}", true},         {"{c-Drums: a}b}", true},   {"  {c-Drums: hi}\t", true},
        {"{c-Drums: hi}\n", true},    {"{c-Drums: hi}\r", false}, {"{c-Drums: h\ni}", false},
        {"{c-Drums: hi}\n\n", false}, {"{c-Drums hi}", false},    {"{c-Drums}:", false},
        {"{c-Dr\rums: h\ri}", true},  {"{c-: hi}", true},         {"{comment-Drums: hi}", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            LineClassifier::isEmptyUserKeyWordLine(QString::fromUtf8(c.line), QStringLiteral("c:"), vocalsOnGuitar),
            c.somebodyElses)
            << c.line;
}

// If "+" and the parentheses were read as a pattern, "AAB (live)" could match the user's name and
// the line would wrongly count as the user's own.
TEST(LineClassifierTest, namesWithPatternCharactersAreTakenLiterally)
{
    const DirectiveOwner owner{QStringLiteral("A+B (live)"), QStringLiteral("Guitar")};
    EXPECT_TRUE(LineClassifier::isUserKeyWordLine(QStringLiteral("{c-A+B (live): hi}"), QStringLiteral("c:"), owner));
    EXPECT_FALSE(
        LineClassifier::isEmptyUserKeyWordLine(QStringLiteral("{c-A+B (live): hi}"), QStringLiteral("c:"), owner));
    EXPECT_TRUE(
        LineClassifier::isEmptyUserKeyWordLine(QStringLiteral("{c-AAB (live): hi}"), QStringLiteral("c:"), owner));
}

// The refused call leaves a log line as its only trace.
TEST(LineClassifierTest, keywordWithoutColonIsRefusedForSomebodyElsesLine)
{
    LogCapture log;
    EXPECT_FALSE(
        LineClassifier::isEmptyUserKeyWordLine(QStringLiteral("{c-X: hi}"), QStringLiteral("c"), vocalsOnGuitar));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("only works for keywords with colon")));
}

TEST(LineClassifierTest, linkWords)
{
    struct Case
    {
        const char *word;
        bool link;
    };
    const Case cases[] = {
        {"www.example.org", true}, {"https://x.org", true}, {"httpfoo", true},       {"example.com", true},
        {"shop.de/x", true},       {"a.comb", true},        {"file:///tmp/a", true}, {"WWW.example.org", false},
        {"HTTP://X", false},       {"awww.x", false},       {"hello", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineClassifier::isLinkWord(QString::fromUtf8(c.word)), c.link) << c.word;
}
