// Attributed text and the RTF written from it.
#include "attributedtext.h"
#include "rtfwriter.h"

#include <gtest/gtest.h>

namespace {

// True when every unescaped "{" has its "}" and no "}" comes first.
bool bracesBalance(const QByteArray &rtf)
{
    // Nesting depth of unescaped groups. Example: "}{" nets zero but fails at its first byte.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Letters are never braces, so skipping one after a backslash does no harm. It keeps
            // "\{", "\}" and "\\" from being counted: "a\\b\{c\}d" ends at depth 0.
            ++i; // an escaped character, or the first letter of a control word
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

QFont font(const QString &family, qreal points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

TEST(RtfWriter, EscapesTextSoEveryCharacterSurvives)
{
    struct Case
    {
        QString text;
        QByteArray expected;
    };
    const Case cases[] = {
        {QStringLiteral("plain text 1-2"), "plain text 1-2"},
        {QStringLiteral("a\\b{c}d"), "a\\\\b\\{c\\}d"},
        {QStringLiteral("x\ty"), "x\\tab y"},
        {QStringLiteral("caf\u00e9\u00a0"), "caf\\u233?\\u160?"},
        // Right-to-left letters and units above 32767 (written negative), a surrogate pair unit by unit.
        {QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), "\\u1513?\\u1500?\\u1493?\\u1501?"},
        {QStringLiteral("\uff21\U0001F3B8"), "\\u-223?\\u-10180?\\u-8264?"},
        {QStringLiteral("\x01"), "\\u1?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfWriter::escapedText(c.text), c.expected) << c.text.toStdString();
}

TEST(RtfWriter, WritesRunsAndParagraphsIntoOneDocument)
{
    AttributedText text;
    text.append(QStringLiteral("Title {1}\n"), font(QStringLiteral("DejaVu Sans"), 18, true), QColor(), true);
    text.append(QStringLiteral("Am"), font(QStringLiteral("DejaVu Serif"), 12), QColor(255, 0, 0));
    text.appendPlain(QStringLiteral("\u00a0\n"));
    text.append(QStringLiteral("la\u00a0la\n"), font(QStringLiteral("DejaVu Sans"), 12));

    const QByteArray rtf = RtfWriter::rtfFromAttributedText(text);
    // Helvetica is always font 0 and the default. Later fonts are numbered in order of first use.
    // The colour table opens with an empty entry, so cf0 is the automatic colour. An invalid
    // QColor maps to cf0 and red becomes cf1. \fs counts half-points: 18 pt gives 36. The centred
    // flag on the first run gives \qc; other paragraphs get \ql. A line break ends the paragraph
    // with \par.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fnil Helvetica;}{\\f1\\fnil DejaVu Sans;}{\\f2\\fnil DejaVu Serif;}}\n"
        "{\\colortbl;\\red255\\green0\\blue0;}\n"
        "\\pard\\qc {\\f1\\fs36\\b\\cf0 Title \\{1\\}}\\par\n"
        "\\pard\\ql {\\f2\\fs24\\cf1 Am}{\\f0\\fs24\\cf0 \\u160?}\\par\n"
        "\\pard\\ql {\\f1\\fs24\\cf0 la\\u160?la}\\par\n"
        "}\n";
    EXPECT_EQ(rtf, expected);
    EXPECT_TRUE(bracesBalance(rtf));
}

TEST(RtfWriter, ARunOfLineBreaksAloneBringsNoFontOrColourIntoTheTables)
{
    AttributedText text;
    text.append(QStringLiteral("a"), font(QStringLiteral("DejaVu Sans"), 12));
    text.append(QStringLiteral("\n\n"), font(QStringLiteral("DejaVu Sans Mono"), 10), QColor(0, 255, 0));
    text.append(QStringLiteral("b"), font(QStringLiteral("DejaVu Serif"), 12));

    // The second line break of the run makes a bare \par. The last paragraph has no closing \par
    // because no line break follows "b".
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fnil Helvetica;}{\\f1\\fnil DejaVu Sans;}{\\f2\\fnil DejaVu Serif;}}\n"
        "{\\colortbl;}\n"
        "\\pard\\ql {\\f1\\fs24\\cf0 a}\\par\n"
        "\\par\n"
        "\\pard\\ql {\\f2\\fs24\\cf0 b}"
        "}\n";
    EXPECT_EQ(RtfWriter::rtfFromAttributedText(text), expected);
}

TEST(RtfWriter, EmptyTextIsAnEmptyDocument)
{
    // Even with no runs, the writer emits the header and tables, so the braces still close.
    const QByteArray rtf = RtfWriter::rtfFromAttributedText(AttributedText());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(bracesBalance(rtf));
}

TEST(AttributedText, MergesEqualRunsAndMeasuresTheWidestLine)
{
    const QFont sans = font(QStringLiteral("DejaVu Sans"), 12);
    AttributedText text;
    text.append(QStringLiteral("ab"), sans);
    text.append(QStringLiteral("cd\nx"), sans);
    text.appendPlain(QString());
    // The second append has the same font and no colour, so it joins the first run. An empty plain
    // append adds no run.
    ASSERT_EQ(text.runs().size(), 1);
    EXPECT_EQ(text.string(), QStringLiteral("abcd\nx"));

    AttributedText line;
    line.append(QStringLiteral("abcd"), sans);
    EXPECT_GT(line.width(), 0);
    // Width is that of the widest line: "abcd" beats "x".
    EXPECT_DOUBLE_EQ(text.width(), line.width());
    EXPECT_EQ(AttributedText().width(), 0);
}

TEST(AttributedText, TakingAnotherTextsRunsMergesAtTheJointAndLeavesItEmptyForReuse)
{
    const QFont sans = font(QStringLiteral("DejaVu Sans"), 12);
    AttributedText row;
    row.appendPlain(QStringLiteral("y"));
    row.append(QStringLiteral("C"), sans, QColor(255, 0, 0));
    EXPECT_GT(row.width(), 0);
    AttributedText text;
    text.appendPlain(QStringLiteral("x"));
    // The row's leading plain "y" joins the text's trailing plain "x" at the joint. The red "C"
    // stays its own run, keeping its font.
    text.append(std::move(row));
    ASSERT_EQ(text.runs().size(), 2);
    EXPECT_EQ(text.runs()[0].text, QStringLiteral("xy"));
    EXPECT_EQ(text.runs()[1].text, QStringLiteral("C"));
    EXPECT_EQ(text.attributesOf(text.runs()[1]).font, sans);

    // The row measures what it holds from then on, not what it gave away.
    EXPECT_TRUE(row.isEmpty());
    row.append(QStringLiteral("D"), sans);
    AttributedText d;
    d.append(QStringLiteral("D"), sans);
    EXPECT_EQ(row.string(), QStringLiteral("D"));
    // The row was measured before it gave its runs away. Its width afterwards must come from "D"
    // alone, as a fresh text's would.
    EXPECT_DOUBLE_EQ(row.width(), d.width());
}

TEST(AttributedText, MeasuredFromItsEndATextMeasuresOnlyWhatFollows)
{
    const QFont sans = font(QStringLiteral("DejaVu Sans"), 12);
    const QFont serif = font(QStringLiteral("DejaVu Serif"), 14);
    AttributedText row;
    row.appendPlain(QStringLiteral("\u00a0\u00a0"));
    row.append(QStringLiteral("Am"), serif);

    // After a wider line, and a run of line breaks without attributes that the row's pads join.
    AttributedText text;
    text.append(QStringLiteral("A much wider title than the row\n"), sans);
    text.appendPlain(QStringLiteral("\n"));
    // From here on, width counts only what is appended after this call, so the wide title no
    // longer counts. The plain line break and the plain pads merge into one run, giving 3 runs.
    text.measureFromEnd();
    text.appendPlain(QStringLiteral("\u00a0\u00a0"));
    text.append(QStringLiteral("Am"), serif);
    EXPECT_EQ(text.runs().size(), 3);
    EXPECT_DOUBLE_EQ(text.width(), row.width());

    AttributedText empty;
    empty.measureFromEnd();
    empty.append(QStringLiteral("Am"), serif);
    AttributedText am;
    am.append(QStringLiteral("Am"), serif);
    // With nothing before the call, the text measures as an ordinary one.
    EXPECT_DOUBLE_EQ(empty.width(), am.width());
}

// Measured whole at the size text is measured at, a line wider than about half a million points overflowed Qt's
// advances and came out negative, and the rows padded to match it grew without end.
TEST(AttributedText, ALineOfAnyLengthMeasuresAsItsPiecesAddUp)
{
    const QFont sans = font(QStringLiteral("DejaVu Sans"), 12);
    AttributedText piece;
    // One piece is 128 characters. At 4000 pieces a line is 512000 characters.
    piece.append(QStringLiteral("m7").repeated(64), sans);
    const qreal pieceWidth = piece.width();
    ASSERT_GT(pieceWidth, 0);
    for (const qsizetype pieces : {qsizetype(5), qsizetype(1000), qsizetype(4000)}) {
        AttributedText whole;
        whole.append(QStringLiteral("m7").repeated(64 * pieces), sans);
        // The tolerance grows with the piece count to absorb rounding summed over the pieces.
        EXPECT_NEAR(whole.width(), pieces * pieceWidth, pieces * 1e-6) << pieces;
        // Grown a piece at a time, or at once: the same width.
        AttributedText grown;
        for (qsizetype i = 0; i < pieces; ++i) {
            grown.append(QStringLiteral("m7").repeated(64), sans);
            // Asking for the width after each append measures the line in steps. The final width
            // must match the one measured at once.
            grown.width();
        }
        EXPECT_NEAR(grown.width(), whole.width(), pieces * 1e-6) << pieces;
    }
}
