#include "songsyntaxhighlighter.h"

#include "chordpro.h"
#include "editortext.h"
#include "syntaxcolors.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

SongSyntaxHighlighter::SongSyntaxHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(document))
{
    // Connected before the colouring's own reaction to a change, so that the blocks it recolours see the text
    // changed; between two changes every block takes the tokens made once instead of reading the whole text
    // again. A document without a layout reports its edits only as contentsChanged.
    const auto textMayHaveChanged = [this] { m_textMayHaveChanged = true; };
    connect(document, &QTextDocument::contentsChange, this, textMayHaveChanged);
    connect(document, &QTextDocument::contentsChanged, this, textMayHaveChanged);
    makeFormats();
    setDocument(document);
}

void SongSyntaxHighlighter::setColoring(bool on)
{
    if (m_coloring == on)
        return;
    m_coloring = on;
    rehighlight();
}

void SongSyntaxHighlighter::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    makeFormats();
    rehighlight();
}

void SongSyntaxHighlighter::setTabFont(const QFont &font)
{
    m_tabFont = font;
    makeFormats();
}

void SongSyntaxHighlighter::highlightBlock(const QString &text)
{
    if (!m_coloring) {
        setCurrentBlockState(-1);
        return;
    }
    takeTokensOfDocument();
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();
    // A long line is shown without colours: a coloured line is shaped run by run, and a line of a million runs
    // would take seconds to lay out each time it changes.
    if (text.size() <= EditorText::longLineLength)
        colourTokens(blockStart, blockEnd);
    // The block's line break is the character at blockEnd.
    setCurrentBlockState(stateAfter(blockEnd));
}

void SongSyntaxHighlighter::colourTokens(qsizetype blockStart, qsizetype blockEnd)
{
    for (qsizetype i = std::max<qsizetype>(0, tokenIndexAt(blockStart)); i < m_tokens.size(); ++i) {
        const ChordproToken &token = m_tokens.at(i);
        if (token.location() >= blockEnd)
            break;
        if (token.type() == ChordproToken::Text)
            continue;
        const qsizetype from = std::max(token.location(), blockStart);
        const qsizetype to = std::min(token.location() + token.length(), blockEnd);
        setFormat(int(from - blockStart), int(to - from), m_formats.at(token.type()));
    }
}

void SongSyntaxHighlighter::takeTokensOfDocument()
{
    if (!std::exchange(m_textMayHaveChanged, false))
        return;
    // A change reported may leave the text as it was (a format changed): comparing is cheap next to tokenizing.
    QString text = EditorText::toRawText(*document());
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
