// The texts of a column of records drawn together, as one glyph run per font rather than one per record.
#pragma once

#include "textbatch.h"

class QPainter;
class SongView;

// While it lives, the records the view draws on the painter queue their texts in one batch (RecordTexts): on a
// PDF every glyph run is a text object with a graphics state of its own, which cost printing a long song more
// than its glyphs did. Records do not overlap, and each draws its texts above its own backgrounds, so texts
// drawn after the column's other drawing look the same. The batch is drawn in the painter's coordinates at the
// time: draw() before the painter moves to another column, and let it end before the painter does.
class ColumnTexts
{
public:
    ColumnTexts(SongView &view, QPainter &painter);
    ~ColumnTexts();
    ColumnTexts(const ColumnTexts &) = delete;
    ColumnTexts &operator=(const ColumnTexts &) = delete;

    // Draws the texts queued so far.
    void draw() { m_batch.draw(); }
    // The batch for texts drawn on the painter; none for another painter.
    TextBatch *batchFor(const QPainter *painter) { return painter == m_painter ? &m_batch : nullptr; }

private:
    SongView &m_view;
    const QPainter *m_painter;
    TextBatch m_batch;
};
