// The editor's colouring: maps the tokens of the song text to colours (and tab sections to the tab font).
#pragma once

#include "chordprotoken.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

#include <array>
#include <optional>

class QTextBlock;
class QTextDocument;

// The tokenizer reads the whole text (a tab section or an open chord bracket reaches over many lines), so the
// tokens are made once per text and each block takes its part of them. A block's state records what reaches into
// the next block, so a change that opens or closes a section recolours the blocks after it.
//
// A change colours at most a part's worth of blocks at once; the blocks after them take their colours a part at a
// time in later turns, while the turn's budget lasts. A new song's colours thus cost its first screen's worth in
// the turn that shows it, whatever its length. Colours are never part of the text: the song, its saving and the
// undo history never wait for them.
class SongSyntaxHighlighter : public QObject
{
    Q_OBJECT

public:
    // The units of text a change colours at once, and a later turn at least: more than a screen shows.
    static constexpr qsizetype partLength = 10'000;

    explicit SongSyntaxHighlighter(QTextDocument *document);

    // Tab songs are edited without colours. Recolours the text when the choice changes.
    void setColoring(bool on);
    bool coloring() const { return m_coloring; }
    // The colours of the dark appearance; recolours the text when the choice changes.
    void setDark(bool dark);
    bool dark() const { return m_dark; }
    // The font of the text inside tab and grid sections; takes effect at the next colouring.
    void setTabFont(const QFont &font);
    // Colours the whole text now.
    void rehighlight();
    // Where the blocks still waiting for their colours begin (a position in the text); none when every block has its
    // colours.
    std::optional<qsizetype> uncolouredFrom() const { return m_uncolouredFrom; }

private:
    // The document's text changed from `from` on: the blocks it touches take their colours, then the blocks after
    // them whose state changed.
    void textChanged(int from, int charsRemoved, int charsAdded);
    // Colours the whole text again: its first part now, the rest in later turns.
    void recolour();
    // Colours the blocks from block on that start before end, and the blocks after them as long as a block's state
    // changes, a part's worth at most; what is left waits for later turns.
    void colourFrom(QTextBlock block, qsizetype end);
    // Colours the blocks that wait, a part at a time while the turn's budget lasts.
    void colourNextParts();
    // The blocks from this position on wait for their colours.
    void leaveUncolouredFrom(qsizetype position);
    void colourBlock(QTextBlock block);
    // The coloured runs of the block from blockStart to blockEnd (positions in the text), relative to the block.
    QList<QTextLayout::FormatRange> formatsBetween(qsizetype blockStart, qsizetype blockEnd) const;
    // The colours beside the runs of the text an input method is composing in the block, which they keep.
    static QList<QTextLayout::FormatRange> withComposedText(const QTextLayout &layout,
                                                            QList<QTextLayout::FormatRange> colours);
    void takeTokensOfDocument();
    // The index of the token holding the character at position; -1 past the end.
    qsizetype tokenIndexAt(qsizetype position) const;
    // Inside a tab or grid section right after the character at position.
    bool tabModeAfter(qsizetype position) const;
    int stateAfter(qsizetype position) const;
    // Made once per colour choice and font: a text of a million tokens takes a format for each.
    void makeFormats();

    QTextDocument *m_document = nullptr;
    bool m_coloring = true;
    bool m_dark = false;
    QFont m_tabFont;
    // The format of each token type, by type.
    std::array<QTextCharFormat, ChordproToken::Tab + 1> m_formats;
    // The text the tokens were made of.
    QString m_text;
    // The document reported a change since the tokens were made.
    bool m_textMayHaveChanged = true;
    QList<ChordproToken> m_tokens;
    // End positions of the directives that open (true) or close (false) a tab or grid section, in text order.
    QList<std::pair<qsizetype, bool>> m_tabSwitches;
    std::optional<qsizetype> m_uncolouredFrom;
    QTimer m_nextPart;
};
