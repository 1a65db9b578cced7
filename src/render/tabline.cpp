// Tab lines.
#include "tabline.h"

#include "prefs.h"
#include "songview.h"

#include <QPainter>

#include <cmath>

// Keeps the view and painter and builds the record's text batch on the same painter; a null
// painter only measures.
TabLine::TabLine(SongView &view, QPainter *painter)
    : m_view(view)
    , m_painter(painter)
    , m_texts(view, painter)
{}

// Trailing blanks and the line break are left out only to decide whether the line fits; when it
// does, the whole range is consumed. For example, with width 100, a dash 8 wide and 20 characters
// needing 160, floor(100 / 8) = 12 characters are shown and consumed, and the rest is left for the
// next line.
TextRange TabLine::draw(const QString &text, TextRange range, float width, float &y)
{
    const TextMetrics &metrics = m_view.m_tabMetrics;
    const qreal charWidth = metrics.width(QStringLiteral("-"));
    // Leading blanks place the tab's columns; only what ends the line is not drawn.
    qsizetype length = range.length;
    while (length > 0 && text[range.location + length - 1].isSpace())
        --length;
    qsizetype shown = length;
    TextRange consumed = range;
    if (width > 0 && width < length * charWidth) {
        shown = qsizetype(std::floor(width / charWidth));
        consumed.length = shown;
    }
    // A range outside the text is consumed without drawing, without widening the view and without
    // moving y.
    if (range.location < 0 || range.location + shown > text.size())
        return consumed;
    if (m_painter) {
        const FontPrefs &font = *m_view.prefs()->tabfontprefs();
        m_texts->fill(QRectF(0, y, width, metrics.height()), font.backgroundColor());
        m_texts->add(text.mid(range.location, shown), QPointF(0, y), metrics, font.color());
    }
    // This runs when measuring as well, so the view's widest line takes tab lines into account.
    m_view.raiseMaxwidth(float(shown * charWidth));
    y += height(m_view);
    return consumed;
}

float TabLine::height(const SongView &view)
{
    return float(view.m_tabMetrics.height());
}
