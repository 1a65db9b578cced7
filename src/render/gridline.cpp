// Chord-grid rows.
#include "gridline.h"

#include "prefs.h"
#include "songview.h"
#include "textchars.h"

#include <QStringList>

namespace {

// Index of the first bar separator, or -1 when the row has none; cellsForLine calls it again after
// joining, because joins shift the indices.
qsizetype firstSeparator(const QList<GridCell> &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].isTaktSeparator())
            return i;
    }
    return -1;
}

qsizetype lastSeparator(const QList<GridCell> &cells)
{
    for (qsizetype i = cells.size() - 1; i >= 0; --i) {
        if (cells[i].isTaktSeparator())
            return i;
    }
    return -1;
}

// The line's parts between ASCII white space characters (other blanks, as the no-break space, stay in a cell); runs
// of them leave no empty parts, but for one at either end.
QStringList partsOf(const QString &line)
{
    // A line break is always the last "whitespace" seen: i runs to line.size() so the final part
    // is appended. An empty line gives one empty part.
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !TextChars::isAsciiWhiteSpace(line[i]))
            continue;
        // Skips the empty part between two adjacent whitespace characters, e.g. "a  b" gives "a",
        // "b".
        if (i > start || parts.isEmpty() || i == line.size())
            parts.append(line.sliced(start, i - start));
        start = i + 1;
    }
    return parts;
}

// Joins the cells from..to (inclusive) into the first of them.
void joinCells(QList<GridCell> &cells, qsizetype from, qsizetype to)
{
    for (qsizetype i = from + 1; i <= to; ++i)
        cells[from].text += u' ' + cells[i].text;
    // Removes to - from cells after the first; from == to changes nothing.
    cells.remove(from + 1, to - from);
}

} // namespace

GridLine::GridLine(SongView &view, QPainter *painter)
    : m_view(view)
    , m_texts(view, painter)
{}

QList<GridCell> GridLine::cellsForLine(const QString &trimmedLine)
{
    const QStringList parts = partsOf(trimmedLine);
    QList<GridCell> cells;
    for (const QString &part : std::as_const(parts))
        cells.append(GridCell(part == u"." ? QString() : part));

    const qsizetype first = firstSeparator(cells);
    // With one label before the first bar (first == 1) there is nothing to join; labels L1 L2 | C
    // gives "L1 L2" | C.
    if (first > 1)
        joinCells(cells, 0, first - 1);
    const qsizetype last = lastSeparator(cells);
    // Only two or more cells after the last bar are joined: | C | x y becomes | C | "x y".
    if (last >= 0 && last + 2 < cells.size())
        joinCells(cells, last + 1, cells.size() - 1);

    // Found again because the joins moved the separators.
    const qsizetype firstBar = firstSeparator(cells);
    const qsizetype lastBar = lastSeparator(cells);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        GridCell &cell = cells[i];
        if (cell.isTaktSeparator()) {
            // The first separator keeps its default alignment, the last is right-aligned and any
            // between are centred. With a single separator it is both first and last, so it keeps
            // the default.
            if (i == lastBar && i != firstBar)
                cell.textAlignment = Qt::AlignRight;
            else if (i != firstBar)
                cell.textAlignment = Qt::AlignHCenter;
        } else {
            // Labels before the first bar and text after the last are no chords; without bars all cells are.
            cell.isChord = firstBar < 0 || (i > firstBar && i < lastBar);
        }
    }
    return cells;
}

GridLine::Placement GridLine::place(const QList<GridCell> &cells, qreal width, qreal gap, qreal rowHeight)
{
    Placement placement;
    qreal x = 0;
    qreal y = 0;
    for (const GridCell &cell : cells) {
        // Room is checked without the gap, so a cell may end exactly at width. A cell wider than
        // the width, at the start of a row, stays there and passes the edge. Example: width 100,
        // gap 5, cells 60 and 50: the second would end at 115, so it moves to (0, rowHeight) and
        // the first row's width is 65.
        if (x > 0 && x + cell.width > width) {
            placement.width = std::max(placement.width, x);
            ++placement.wraps;
            x = 0;
            y += rowHeight;
        }
        placement.origins.append(QPointF(x, y));
        // Every cell adds a trailing gap, so the widths returned include the gap after the last
        // cell.
        x += cell.width + gap;
    }
    placement.width = std::max(placement.width, x);
    return placement;
}

qreal GridLine::rowHeight() const
{
    return m_view.m_textMetrics.height();
}

qreal GridLine::gap() const
{
    return m_view.m_textMetrics.width(QStringLiteral("-"));
}

QList<GridCell> GridLine::measure(const QString &text, TextRange range, float &y)
{
    QList<GridCell> cells = cellsForLine(text.mid(range.location, range.length).trimmed());
    // The unwrapped width of the row, gaps included; the column may later wrap it in draw.
    qreal rowWidth = 0;
    for (GridCell &cell : cells) {
        if (cell.isChord) {
            const QString name = m_view.transposedChordName(cell.text);
            cell.width = m_view.m_chordMetrics.width(m_view.displayChordName(name));
            // The chord is recorded while measuring, without bounds; drawChordCell records it
            // again with its rectangle.
            m_view.addChordHit(name, QRectF());
        } else {
            cell.width = m_view.m_textMetrics.width(cell.text);
        }
        rowWidth += cell.width + gap();
    }
    m_view.raiseMaxwidth(float(rowWidth));
    // Measuring counts one row whatever the wrapping; draw advances by all wrapped rows.
    y += float(rowHeight());
    return cells;
}

void GridLine::draw(const QList<GridCell> &cells, float width, float &y)
{
    const Placement placement = place(cells, width, gap(), rowHeight());
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QPointF origin = placement.origins[i] + QPointF(0, y);
        if (cells[i].isChord)
            drawChordCell(cells[i], origin);
        else
            drawTextCell(cells[i], origin);
    }
    y += float((placement.wraps + 1) * rowHeight());
}

void GridLine::drawChordCell(const GridCell &cell, QPointF origin)
{
    const QString name = m_view.transposedChordName(cell.text);
    const QString shown = m_view.displayChordName(name);
    const TextMetrics &metrics = m_view.m_chordMetrics;
    const FontPrefs &font = *m_view.prefs()->chordfontprefs();
    // The background fill covers the shown name at the chord font's full height.
    const QRectF rect(origin, QSizeF(metrics.width(shown), metrics.height()));
    m_texts->fill(rect, font.backgroundColor());
    m_texts->add(shown, origin, metrics, font.color());
    // The clickable rectangle is half a descent larger on every side than the drawn one, converted
    // to view coordinates.
    const qreal grow = 0.5 * metrics.descent();
    m_view.addChordHit(name, m_view.viewRect(rect.adjusted(-grow, -grow, grow, grow)));
}

void GridLine::drawTextCell(const GridCell &cell, QPointF origin)
{
    const qreal textWidth = m_view.m_textMetrics.width(cell.text);
    qreal x = origin.x();
    // Places the text within the cell's measured width; the offset is the width left over.
    if (cell.textAlignment & Qt::AlignRight)
        x += cell.width - textWidth;
    else if (cell.textAlignment & Qt::AlignHCenter)
        x += (cell.width - textWidth) * 0.5;
    m_texts->add(cell.text, QPointF(x, origin.y()), m_view.m_textMetrics, m_view.prefs()->textfontprefs()->color());
}
