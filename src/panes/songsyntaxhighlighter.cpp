#include "songsyntaxhighlighter.h"

#include "chordpro.h"
#include "editortext.h"
#include "songs.h"
#include "syntaxcolors.h"

#include <QDeadlineTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

SongSyntaxHighlighter::SongSyntaxHighlighter(QTextDocument *document)
    : QObject(document)
    , m_document(document)
{
    // A document without a layout reports its edits only as contentsChanged.
    connect(document, &QTextDocument::contentsChange, this, &SongSyntaxHighlighter::textChanged);
    connect(document, &QTextDocument::contentsChanged, this, [this] { m_textMayHaveChanged = true; });
    m_nextPart.setSingleShot(true);
    m_nextPart.setInterval(0);
    connect(&m_nextPart, &QTimer::timeout, this, &SongSyntaxHighlighter::colourNextParts);
    makeFormats();
}

void SongSyntaxHighlighter::setColoring(bool on)
{
    if (m_coloring == on)
        return;
    m_coloring = on;
    recolour();
}

void SongSyntaxHighlighter::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    makeFormats();
    recolour();
}

void SongSyntaxHighlighter::setTabFont(const QFont &font)
{
    m_tabFont = font;
    makeFormats();
}

void SongSyntaxHighlighter::rehighlight()
{
    m_uncolouredFrom.reset();
    m_nextPart.stop();
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next())
        colourBlock(block);
}

void SongSyntaxHighlighter::recolour()
{
    m_uncolouredFrom.reset();
    m_nextPart.stop();
    colourFrom(m_document->firstBlock(), m_document->characterCount());
}

void SongSyntaxHighlighter::textChanged(int from, int charsRemoved, int charsAdded)
{
    m_textMayHaveChanged = true;
    // The blocks before the edit keep their colours; those after it wait, where they went.
    if (m_uncolouredFrom && from < *m_uncolouredFrom)
        m_uncolouredFrom = from + charsAdded + std::max<qsizetype>(0, *m_uncolouredFrom - (from + charsRemoved));
    const QTextBlock last = m_document->findBlock(from + charsAdded + (charsRemoved > 0 ? 1 : 0));
    colourFrom(m_document->findBlock(from),
               last.isValid() ? last.position() + last.length() : m_document->characterCount());
}

void SongSyntaxHighlighter::colourFrom(QTextBlock block, qsizetype end)
{
    qsizetype coloured = 0;
    bool stateChanged = false;
    while (block.isValid() && (block.position() < end || stateChanged)) {
        if (m_uncolouredFrom && block.position() >= *m_uncolouredFrom)
            return;
        if (coloured >= partLength) {
            leaveUncolouredFrom(block.position());
            return;
        }
        const int before = block.userState();
        colourBlock(block);
        stateChanged = block.userState() != before;
        coloured += block.length();
        block = block.next();
    }
}

void SongSyntaxHighlighter::colourNextParts()
{
    const QDeadlineTimer turnEnd = Songs::turnEndFromNow();
    // Each part that leaves blocks waiting asks for the next turn again.
    while (m_uncolouredFrom) {
        colourFrom(m_document->findBlock(int(*std::exchange(m_uncolouredFrom, std::nullopt))),
                   m_document->characterCount());
        if (turnEnd.hasExpired())
            break;
    }
}

void SongSyntaxHighlighter::leaveUncolouredFrom(qsizetype position)
{
    m_uncolouredFrom = m_uncolouredFrom ? std::min(*m_uncolouredFrom, position) : position;
    m_nextPart.start();
}

void SongSyntaxHighlighter::colourBlock(QTextBlock block)
{
    // A text shown without colours (a tab song) is not tokenized at every key.
    if (m_coloring)
        takeTokensOfDocument();
    const qsizetype blockStart = block.position();
    // The block's line break is the character at blockEnd.
    const qsizetype blockEnd = blockStart + block.length() - 1;
    QList<QTextLayout::FormatRange> colours;
    // A long line is shown without colours: a coloured line is shaped run by run, and a line of a million runs
    // would take seconds to lay out each time it changes.
    if (m_coloring && blockEnd - blockStart <= EditorText::longLineLength)
        colours = formatsBetween(blockStart, blockEnd);
    block.setUserState(m_coloring ? stateAfter(blockEnd) : -1);
    QTextLayout *layout = block.layout();
    colours = withComposedText(*layout, std::move(colours));
    if (layout->formats() == colours)
        return;
    layout->setFormats(colours);
    m_document->markContentsDirty(int(blockStart), block.length());
}

QList<QTextLayout::FormatRange> SongSyntaxHighlighter::formatsBetween(qsizetype blockStart, qsizetype blockEnd) const
{
    QList<QTextLayout::FormatRange> ranges;
    int lastType = ChordproToken::Text;
    // The empty line after the last line break holds no token.
    const qsizetype first = tokenIndexAt(blockStart);
    if (first < 0)
        return ranges;
    for (qsizetype i = first; i < m_tokens.size(); ++i) {
        const ChordproToken &token = m_tokens.at(i);
        if (token.location() >= blockEnd)
            break;
        if (token.type() == ChordproToken::Text)
            continue;
        const int from = int(std::max(token.location(), blockStart) - blockStart);
        const int to = int(std::min(token.location() + token.length(), blockEnd) - blockStart);
        // Neighbouring tokens of one kind make one run.
        if (!ranges.isEmpty() && lastType == token.type() && ranges.last().start + ranges.last().length == from) {
            ranges.last().length = to - ranges.last().start;
            continue;
        }
        ranges.append({from, to - from, m_formats.at(token.type())});
        lastType = token.type();
    }
    return ranges;
}

QList<QTextLayout::FormatRange> SongSyntaxHighlighter::withComposedText(const QTextLayout &layout,
                                                                        QList<QTextLayout::FormatRange> colours)
{
    // The text an input method is composing is shown inside the block's text, with runs of its own.
    const int composedStart = layout.preeditAreaPosition();
    const int composedLength = int(layout.preeditAreaText().size());
    if (composedLength == 0)
        return colours;
    QList<QTextLayout::FormatRange> ranges;
    for (const QTextLayout::FormatRange &range : layout.formats()) {
        if (range.start >= composedStart && range.start + range.length <= composedStart + composedLength)
            ranges.append(range);
    }
    for (QTextLayout::FormatRange range : colours) {
        if (range.start >= composedStart)
            range.start += composedLength;
        else if (range.start + range.length >= composedStart)
            range.length += composedLength;
        ranges.append(range);
    }
    return ranges;
}

void SongSyntaxHighlighter::takeTokensOfDocument()
{
    if (!std::exchange(m_textMayHaveChanged, false))
        return;
    // A change reported may leave the text as it was (a format changed): comparing is cheap next to tokenizing.
    QString text = EditorText::toRawText(*m_document);
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_tokens = ChordPro(m_text).tokens();
    m_tabSwitches.clear();
    for (const ChordproToken &token : std::as_const(m_tokens)) {
        if (token.type() != ChordproToken::Control || !token.valid())
            continue;
        if (const std::optional<bool> opens =
                ChordPro::tabModeAfterDirective(QStringView(m_text).mid(token.location(), token.length())))
            m_tabSwitches.append({token.location() + token.length(), *opens});
    }
}

qsizetype SongSyntaxHighlighter::tokenIndexAt(qsizetype position) const
{
    // The tokens cover the text without gaps, in order.
    const auto after = std::upper_bound(m_tokens.cbegin(), m_tokens.cend(), position,
                                        [](qsizetype p, const ChordproToken &t) { return p < t.location(); });
    if (after == m_tokens.cbegin())
        return -1;
    const auto holding = after - 1;
    return position < holding->location() + holding->length() ? holding - m_tokens.cbegin() : -1;
}

bool SongSyntaxHighlighter::tabModeAfter(qsizetype position) const
{
    const auto after = std::upper_bound(m_tabSwitches.cbegin(), m_tabSwitches.cend(), position,
                                        [](qsizetype p, const std::pair<qsizetype, bool> &s) { return p < s.first; });
    return after != m_tabSwitches.cbegin() && (after - 1)->second;
}

int SongSyntaxHighlighter::stateAfter(qsizetype position) const
{
    // What the next block inherits: the kind of token its line break belongs to (a chord, directive or
    // comment may still be open) and whether a tab section is open.
    const qsizetype index = tokenIndexAt(position);
    const int openType = index < 0 ? ChordproToken::Text : m_tokens.at(index).type();
    return openType * 2 + (tabModeAfter(position) ? 1 : 0);
}

void SongSyntaxHighlighter::makeFormats()
{
    for (int type = 0; type < int(m_formats.size()); ++type) {
        QTextCharFormat format;
        if (const std::optional<QColor> color = SyntaxColors::colorForTokenType(type, m_dark))
            format.setForeground(*color);
        if (type == ChordproToken::Tab)
            format.setFont(m_tabFont);
        m_formats.at(type) = format;
    }
}
