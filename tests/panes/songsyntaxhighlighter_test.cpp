#include "songsyntaxhighlighter.h"

#include "editortext.h"
#include "songs.h"
#include "syntaxcolors.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// The coloured runs of a document as "text:#rrggbb", block by block, so a mismatch shows the whole picture.
QStringList colouredRuns(const QTextDocument &document)
{
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.hasProperty(QTextFormat::ForegroundBrush))
                runs << block.text().mid(range.start, range.length) + u':' + range.format.foreground().color().name();
        }
    }
    return runs;
}

QString colorName(int type, bool dark = false)
{
    return SyntaxColors::colorForTokenType(type, dark)->name();
}

// A song of coloured lines, about this many parts of colouring long; the mark ends its title.
QString longSong(qsizetype parts, const QString &mark)
{
    QString text = QStringLiteral("{title: Long ") + mark + QStringLiteral("}\n");
    for (int line = 0; text.size() < parts * SongSyntaxHighlighter::partLength; ++line)
        text += QStringLiteral("[C]la %1 [G]lo\n# note %1\n").arg(line);
    return text;
}

// Turns of the event loop until every block has its colours; -1 when they never get them all.
int turnsUntilColoured(const SongSyntaxHighlighter &highlighter)
{
    for (int turns = 0; turns < 1000; ++turns) {
        if (!highlighter.uncolouredFrom())
            return turns;
        QCoreApplication::processEvents();
    }
    return -1;
}

// The editor's layout, which lays out only the blocks it shows.
void layOutAsTheEditor(QTextDocument &document)
{
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
}

// A turn works on a single part, so that a test sees the parts.
class OnePartATurn
{
public:
    OnePartATurn() { Songs::setTurnBudget(std::chrono::milliseconds(0)); }
    ~OnePartATurn() { Songs::setTurnBudget(Songs::defaultTurnBudget); }
};

} // namespace

TEST(SongSyntaxHighlighter, ColoursDirectivesCommentsChordsAndTabSections)
{
    QTextDocument document;
    SongSyntaxHighlighter highlighter(&document);
    // The empty line after the last line break holds no run.
    document.setPlainText(QStringLiteral("{title: X}\n# note\n[Am]la [C]lo\n{sot}\nE|--|\n{eot}\nend\n"));
    highlighter.rehighlight();
    const QStringList expected = {
        "{title: X}:" + colorName(ChordproToken::Control), "# note:" + colorName(ChordproToken::Comment),
        "[Am]:" + colorName(ChordproToken::Chord),         "[C]:" + colorName(ChordproToken::Chord),
        "{sot}:" + colorName(ChordproToken::Control),      "E|--|:" + colorName(ChordproToken::Tab),
        "{eot}:" + colorName(ChordproToken::Control),
    };
    EXPECT_EQ(colouredRuns(document), expected);
}

TEST(SongSyntaxHighlighter, OpeningASectionRecoloursTheLinesAfterIt)
{
    QTextDocument document;
    // A document reports its changes once it has a layout, as it has in an editor.
    document.documentLayout();
    SongSyntaxHighlighter highlighter(&document);
    document.setPlainText(QStringLiteral("x\nE|--|\nB|--|\n{eot}\ny"));
    highlighter.rehighlight();
    EXPECT_EQ(colouredRuns(document), QStringList{"{eot}:" + colorName(ChordproToken::Control)});

    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("{sot}\n"));
    const QStringList expected = {
        "{sot}:" + colorName(ChordproToken::Control), "x:" + colorName(ChordproToken::Tab),
        "E|--|:" + colorName(ChordproToken::Tab),     "B|--|:" + colorName(ChordproToken::Tab),
        "{eot}:" + colorName(ChordproToken::Control),
    };
    EXPECT_EQ(colouredRuns(document), expected);

    // An open chord bracket reaches over the line break until it closes.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n[G\nz]"));
    EXPECT_EQ(colouredRuns(document).mid(5),
              (QStringList{"[G:" + colorName(ChordproToken::Chord), "z]:" + colorName(ChordproToken::Chord)}));
}

TEST(SongSyntaxHighlighter, TabSongsAreNotColouredAndDarkColoursDiffer)
{
    QTextDocument document;
    SongSyntaxHighlighter highlighter(&document);
    document.setPlainText(QStringLiteral("[C]la"));
    highlighter.rehighlight();
    EXPECT_EQ(colouredRuns(document), QStringList{"[C]:" + colorName(ChordproToken::Chord)});

    highlighter.setDark(true);
    EXPECT_EQ(colouredRuns(document), QStringList{"[C]:" + colorName(ChordproToken::Chord, true)});

    highlighter.setColoring(false);
    EXPECT_TRUE(colouredRuns(document).isEmpty());
}

TEST(SyntaxColors, EveryKindButPlainTextHasAColourInBothAppearances)
{
    for (const bool dark : {false, true}) {
        EXPECT_FALSE(SyntaxColors::colorForTokenType(ChordproToken::Text, dark));
        for (const int type :
             {ChordproToken::Control, ChordproToken::Comment, ChordproToken::Chord, ChordproToken::Tab})
            EXPECT_TRUE(SyntaxColors::colorForTokenType(type, dark).has_value()) << type;
    }
    EXPECT_EQ(*SyntaxColors::colorForTokenType(ChordproToken::Comment, false), QColor::fromRgbF(0.2f, 0.7f, 0.2f));
}

TEST(SongSyntaxHighlighter, ColoursTheTextAsItIsAfterEveryKindOfChange)
{
    // The tokens are made once per change of the text: a change reported with or without a layout, or a text of
    // the same length, must never leave the colours of the text before.
    for (const bool withLayout : {false, true}) {
        QTextDocument document;
        if (withLayout)
            document.documentLayout();
        SongSyntaxHighlighter highlighter(&document);
        document.setPlainText(QStringLiteral("[C]la\nlo"));
        highlighter.rehighlight();
        document.setPlainText(QStringLiteral("la\n[C]lo"));
        highlighter.rehighlight();
        EXPECT_EQ(colouredRuns(document), QStringList{"[C]:" + colorName(ChordproToken::Chord)}) << withLayout;
        EXPECT_EQ(document.lastBlock().layout()->formats().size(), 1) << withLayout;
        EXPECT_TRUE(document.firstBlock().layout()->formats().isEmpty()) << withLayout;
    }
}

TEST(SongSyntaxHighlighter, ALineLongerThanAnyScreenIsLeftUncolouredAndTheLinesAroundItAreColoured)
{
    QTextDocument document;
    SongSyntaxHighlighter highlighter(&document);
    const QString longLine = QStringLiteral("[G]") + QString(EditorText::longLineLength - 3, u'x');
    document.setPlainText(QStringLiteral("[C]la\n") + longLine + QStringLiteral("\n[D]lo\n") + longLine + u'x' +
                          QStringLiteral("\n[E]li"));
    highlighter.rehighlight();
    const QString chord = colorName(ChordproToken::Chord);
    const QStringList expected = {"[C]:" + chord, "[G]:" + chord, "[D]:" + chord, "[E]:" + chord};
    EXPECT_EQ(colouredRuns(document), expected);
}

TEST(SongSyntaxHighlighter, ALongTextGetsItsFirstPartAtOnceAndTheRestAPartATurnAsAWholeColouringGivesIt)
{
    const OnePartATurn onePart;
    QTextDocument document;
    layOutAsTheEditor(document);
    SongSyntaxHighlighter highlighter(&document);
    document.setPlainText(longSong(5, QStringLiteral("A")));
    ASSERT_TRUE(highlighter.uncolouredFrom());
    EXPECT_GE(*highlighter.uncolouredFrom(), SongSyntaxHighlighter::partLength);
    EXPECT_LT(*highlighter.uncolouredFrom(), 2 * SongSyntaxHighlighter::partLength);
    EXPECT_FALSE(document.firstBlock().layout()->formats().isEmpty());
    EXPECT_TRUE(document.lastBlock().previous().layout()->formats().isEmpty());

    // Colours are no change of the text: nothing that follows the text hears of them.
    QSignalSpy changes(&document, &QTextDocument::contentsChanged);
    QSignalSpy changesAt(&document, &QTextDocument::contentsChange);
    EXPECT_GE(turnsUntilColoured(highlighter), 4);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(changesAt.count(), 0);
    EXPECT_FALSE(document.isUndoAvailable());
    const QStringList inParts = colouredRuns(document);
    highlighter.rehighlight();
    EXPECT_EQ(colouredRuns(document), inParts);
}

TEST(SongSyntaxHighlighter, ChangesWhileColouringInPartsEndInTheColoursOfTheTextAsItIsThen)
{
    // Songs switched quickly (the last one's colours, none of the one before), and edits above, in and below the
    // part coloured so far, including one that opens a tab section reaching over the blocks still waiting.
    struct Case
    {
        const char *name;
        std::function<void(QTextDocument &)> change;
    };
    const auto insertAt = [](qsizetype position, const QString &text) {
        return [position, text](QTextDocument &document) {
            QTextCursor cursor(&document);
            cursor.setPosition(int(position));
            cursor.insertText(text);
        };
    };
    // A negative end counts from the end of the text.
    const auto removeBetween = [](qsizetype start, qsizetype end) {
        return [start, end](QTextDocument &document) {
            QTextCursor cursor(&document);
            cursor.setPosition(int(start));
            cursor.setPosition(int(end < 0 ? document.characterCount() + end : end), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        };
    };
    const Case cases[] = {
        {"another song", [](QTextDocument &document) { document.setPlainText(longSong(3, QStringLiteral("B"))); }},
        {"a line above", insertAt(0, QStringLiteral("{c: new}\n"))},
        {"a tab section opened above", insertAt(0, QStringLiteral("{sot}\n"))},
        {"a line below", insertAt(4 * SongSyntaxHighlighter::partLength, QStringLiteral("[D]new\n"))},
        {"lines above removed", removeBetween(20, SongSyntaxHighlighter::partLength / 3)},
        {"the text before the last blocks removed", removeBetween(10, -40)},
    };
    const OnePartATurn onePart;
    for (const Case &c : cases) {
        QTextDocument document;
        layOutAsTheEditor(document);
        SongSyntaxHighlighter highlighter(&document);
        document.setPlainText(longSong(5, QStringLiteral("A")));
        QCoreApplication::processEvents();
        ASSERT_TRUE(highlighter.uncolouredFrom()) << c.name;
        c.change(document);
        EXPECT_GE(turnsUntilColoured(highlighter), 0) << c.name;
        const QStringList inParts = colouredRuns(document);
        highlighter.rehighlight();
        EXPECT_EQ(colouredRuns(document), inParts) << c.name;
    }
}

TEST(SongSyntaxHighlighter, TextAnInputMethodIsComposingKeepsItsRunsBesideTheColours)
{
    QTextDocument document;
    layOutAsTheEditor(document);
    SongSyntaxHighlighter highlighter(&document);
    document.setPlainText(QStringLiteral("[C]la"));
    QTextLayout *layout = document.firstBlock().layout();
    // "xy" composed after "[C]": the layout's text is "[C]xyla".
    QTextCharFormat composing;
    composing.setFontUnderline(true);
    layout->setPreeditArea(3, QStringLiteral("xy"));
    layout->setFormats({{3, 2, composing}});
    highlighter.rehighlight();
    QStringList runs;
    for (const QTextLayout::FormatRange &range : layout->formats())
        runs << QStringLiteral("%1+%2 %3")
                    .arg(range.start)
                    .arg(range.length)
                    .arg(range.format.fontUnderline() ? QStringLiteral("underlined")
                                                      : range.format.foreground().color().name());
    // The chord's run reaches over the composed text at its end, as the text it is typed into.
    EXPECT_EQ(runs, (QStringList{"3+2 underlined", "0+5 " + colorName(ChordproToken::Chord)}));
}
