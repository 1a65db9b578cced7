#include "editortext.h"

#include <QTextDocument>

#include <gtest/gtest.h>

TEST(EditorText, RawTextKeepsTheSongsCharacters)
{
    struct Case
    {
        QString shown;
        QString raw;
    };
    const Case cases[] = {
        // toPlainText() would make the no-break space a blank.
        {QStringLiteral("a\u00a0b\n"), QStringLiteral("a\u00a0b\n")},
        {QStringLiteral("one\u2028two"), QStringLiteral("one\u2028two")},
        // Line ends as the document stores them: one line feed each.
        {QStringLiteral("x\r\ny\rz"), QStringLiteral("x\ny\nz")},
        {QStringLiteral("\u2029"), QStringLiteral("\n")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        document.setPlainText(c.shown);
        EXPECT_EQ(EditorText::toRawText(document), c.raw) << c.shown.toStdString();
        EXPECT_EQ(EditorText::toRawText(document).size(), document.characterCount() - 1);
    }
}

TEST(EditorText, DoubleClickSelectsChordsWithBracketsAndGluedWords)
{
    struct Case
    {
        const char *text;
        qsizetype start, end;
        const char *selected;
    };
    const Case cases[] = {
        {"la [Am] da", 4, 6, "[Am]"},
        {"la [Am]day da", 7, 10, "[Am]day"},
        // A word ending in a chord takes the chord with it; the walk stops after the "]".
        {"sun[G] x", 0, 3, "sun[G]"},
        {"edge", 1, 3, "edge"},
        {"two\nlines", 4, 9, "lines"},
        // A no-break space is white space too.
        {"a\u00a0b c", 0, 1, "a"},
        {"", 0, 0, ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const EditorText::Range range = EditorText::doubleClickRange(text, {c.start, c.end});
        EXPECT_EQ(text.mid(range.start, range.end - range.start), QString::fromUtf8(c.selected)) << c.text;
    }
}

TEST(EditorText, ALongWordIsARunOfMoreThanTheLimitWithoutBlanksOrLineEnds)
{
    const qsizetype limit = EditorText::longWordLength;
    const QString word(limit, u'x');
    struct Case
    {
        QString text;
        bool hasLongWord;
    };
    const Case cases[] = {
        {word, false},
        {word + u'x', true},
        {word + u' ' + word, false},
        {word + u'\n' + word, false},
        {word + QChar::LineSeparator + word, false},
        // Unfinished directives, one after the other, make one word.
        {QStringLiteral("{c").repeated(limit / 2 + 1), true},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditorText::hasLongWord(c.text), c.hasLongWord) << c.text.left(20).toStdString() << c.text.size();
}

TEST(EditorText, ALongLineRunsOverTheLimitBetweenParagraphBreaks)
{
    const qsizetype limit = EditorText::longLineLength;
    const QString line(limit, u'x');
    struct Case
    {
        QString text;
        bool hasLongLine;
    };
    const Case cases[] = {
        {line, false},
        {line + u'x', true},
        {line + u'\n' + line, false},
        {line + u'\r' + line, false},
        {line + QChar::ParagraphSeparator + line, false},
        // A line separator breaks a row, not the paragraph the editor lays out whole.
        {line + QChar::LineSeparator + line, true},
        // Blanks end words, not lines.
        {QStringLiteral("la ").repeated(limit / 3 + 1), true},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditorText::hasLongLine(c.text), c.hasLongLine) << c.text.left(20).toStdString() << c.text.size();
}
