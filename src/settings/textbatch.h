// Texts drawn together: a record of a song queues its words and draws them at once, each run of one font and
// colour as one glyph run, so that a PDF gets one text object per run rather than a drawing state per word.
#pragma once

#include "charadvances.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <QTransform>

#include <array>
#include <optional>
#include <vector>

class QPainter;
class ShapedText;
class TextMetrics;

// Texts are placed by their top-left corner in points, as TextMetrics::drawAtPoint places them, and drawn
// from their shaped glyphs (ShapedText) under a scale that undoes the magnification they were shaped at: the
// font sizes are never rounded, and the painter's state changes once per batch (on a PDF, once per zoomed
// font's baseline), not once per word. Glyphs far beyond the painter's device are left out: a line without a
// blank is one word, which may reach hundreds of pages past the paper.
// Everything is drawn above what the painter drew before draw(), which the destructor calls.
class TextBatch
{
public:
    // A null painter draws nothing (a layout measuring).
    explicit TextBatch(QPainter *painter);
    ~TextBatch();
    TextBatch(const TextBatch &) = delete;
    TextBatch &operator=(const TextBatch &) = delete;

    // Queues the text with its top-left corner at the point. An invalid colour draws in black.
    void add(QStringView text, QPointF topLeft, const QFont &font, const QColor &color);
    // Queues the text in the metrics' font. A PDF keeps the font's outlines, which scale exactly, so there the
    // text is drawn from its shaping in the font its widths come from, scaled: a zoomed font needs no font engine
    // and no shaping of its own. Other devices draw the font's own glyphs, fitted to its size.
    void add(QStringView text, QPointF topLeft, const TextMetrics &metrics, const QColor &color);
    // Fills the rectangle (points) in the colour, below the texts. On a PDF, where every fill costs two changes of
    // the painter's state, fills are queued and those of one colour drawn together; elsewhere the rectangle is filled
    // at once. A colour that is invalid or fully transparent fills nothing.
    void fill(const QRectF &rect, const QColor &color);
    // Draws the fills queued so far, for drawing that must stand above them.
    void drawFills();
    // Draws what is queued, fills first, and empties the queue.
    void draw();

private:
    // Glyphs of one font in one colour drawn at one scale, in magnified units divided by the scale, from the
    // baseline's origin at (0, baseline) points.
    struct Run
    {
        QColor color;
        QRawFont font;
        qreal scale;
        qreal baseline;
        // On a PDF, the font's glyph of a blank, which is left out: it has no ink, and readers take its gap for
        // a blank, as they do between the words of a lyric line, which are drawn one by one. 0 (none) elsewhere.
        quint32 blank;
        // Standard vectors: a page appends thousands of glyphs, which QList does at several times the cost.
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };
    struct Boxes
    {
        QColor color;
        QPainterPath outlines;
        qreal penWidth;
    };
    // Rectangles filled in one colour, in the order they were queued in.
    struct Fills
    {
        QColor color;
        QList<QRectF> rects;
    };
    // A text for a paint engine that keeps characters (a picture, a recording device), which glyphs lack.
    struct Text
    {
        QString text;
        QPointF baselineStart;
        QFont font;
        QColor color;
    };

    // Queues the shaped text's glyphs scaled by the factor from the start of its baseline, in points.
    void addGlyphs(const ShapedText &shaped, QPointF baselineStart, qreal scale, const QColor &color);
    // The same for glyphs of one font, placed in magnified units from the start of the baseline.
    void addGlyphs(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions,
                   QPointF baselineStart, qreal scale, const QColor &color);
    Run &runFor(const QColor &color, const QRawFont &font, qreal scale, qreal baseline);
    // Where the run stands in m_runs, made when there is none.
    qsizetype placeOfRun(const QColor &color, const QRawFont &font, qreal scale, qreal baseline);
    // The painter's device in the painter's coordinates (points), with room for a printer's margins: glyphs
    // placed beyond it cannot show.
    QRectF deviceArea();
    void drawGlyphs();
    void drawTexts();

    QPainter *m_painter;
    bool m_drawsGlyphs;
    // On a PDF glyphs are drawn scaled and fills are queued below the texts.
    bool m_onPdf;
    QList<Run> m_runs;
    // The runs glyphs were added to last, the latest first.
    std::array<qsizetype, 2> m_recentRuns = {0, 0};
    QList<Boxes> m_boxes;
    QList<Fills> m_fills;
    QList<Text> m_texts;
    // The glyphs of the plain text queued last, kept for their lists' room.
    CharAdvances::Glyphs m_plainGlyphs;
    std::optional<QRectF> m_deviceArea;
    QTransform m_deviceAreaTransform;
};
