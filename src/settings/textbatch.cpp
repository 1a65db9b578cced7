// Texts queued and drawn together from their glyphs.
#include "textbatch.h"

#include "shapedtext.h"
#include "textmetrics.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>

#include <optional>
#include <utility>

namespace {

// Paint engines that draw glyphs as they come: the screen and images (raster) and PDF, which printing goes
// through. Others keep the characters of the text.
bool drawsGlyphs(QPainter *painter)
{
    const QPaintEngine::Type type = painter->paintEngine()->type();
    return type == QPaintEngine::Raster || type == QPaintEngine::Pdf;
}

bool isPdf(QPainter *painter)
{
    return painter && painter->paintEngine()->type() == QPaintEngine::Pdf;
}

QColor shownColor(const QColor &color)
{
    return color.isValid() ? color : QColor(Qt::black);
}

} // namespace

TextBatch::TextBatch(QPainter *painter)
    : m_painter(painter)
    , m_drawsGlyphs(painter && drawsGlyphs(painter))
    , m_onPdf(isPdf(painter))
{}

TextBatch::~TextBatch()
{
    draw();
}

void TextBatch::add(QStringView text, QPointF topLeft, const QFont &font, const QColor &color)
{
    if (!m_painter)
        return;
    const QColor shown = shownColor(color);
    const ShapedText &shaped = ShapedText::cached(text, font);
    const QPointF baselineStart(topLeft.x(), topLeft.y() + shaped.ascent());
    // Boxes for characters no font has are drawn on every device: as characters they would show as nothing.
    if (!m_drawsGlyphs && shaped.boxes().isEmpty()) {
        m_texts.append({text.toString(), baselineStart, font, shown});
        return;
    }
    addGlyphs(shaped, baselineStart, 1, shown);
}

void TextBatch::add(QStringView text, QPointF topLeft, const TextMetrics &metrics, const QColor &color)
{
    if (!m_onPdf) {
        add(text, topLeft, metrics.font(), color);
        return;
    }
    const QPointF baselineStart(topLeft.x(), metrics.baseline(topLeft.y()));
    // Plain Latin text is put together from its characters' glyphs each time it is drawn, as ShapedText puts it
    // together once: for the thousands of words a printed page draws, that costs less than looking each up, and
    // far less than keeping the many met only once. Other text, and text with a pair not yet learnt, is shaped
    // once and kept.
    CharAdvances *advances = metrics.advances();
    if (advances && advances->knownGlyphs(text, m_plainGlyphs)) {
        addGlyphs(m_plainGlyphs.font, m_plainGlyphs.indexes, m_plainGlyphs.positions, baselineStart,
                  metrics.widthScale(), shownColor(color));
        return;
    }
    addGlyphs(ShapedText::cached(text, metrics.widthFont()), baselineStart, metrics.widthScale(), shownColor(color));
}

void TextBatch::addGlyphs(const ShapedText &shaped, QPointF baselineStart, qreal scale, const QColor &color)
{
    for (const QGlyphRun &glyphs : shaped.runs())
        addGlyphs(glyphs.rawFont(), glyphs.glyphIndexes(), glyphs.positions(), baselineStart, scale, color);
    if (!shaped.boxes().isEmpty()) {
        const QPainterPath boxes = QTransform::fromScale(scale, scale).map(shaped.boxes());
        m_boxes.append(
            {color, boxes.translated(baselineStart * TextMetrics::magnification), shaped.boxPenWidth() * scale});
    }
}

void TextBatch::addGlyphs(const QRawFont &font, const QList<quint32> &indexes, const QList<QPointF> &positions,
                          QPointF baselineStart, qreal scale, const QColor &color)
{
    // Scaled glyphs stand on a baseline of their run's, placed by the painter: rounded in the run's units, their
    // place would move by a ten-thousandth of a point, enough for a reader that puts baselines on whole pixels to
    // draw a line a pixel off. Glyphs at their own size are placed in magnified units, exactly.
    const qreal baseline = scale == 1 ? 0 : baselineStart.y();
    const qreal unitsPerPoint = TextMetrics::magnification / scale;
    const QPointF originInRun = QPointF(baselineStart.x(), baselineStart.y() - baseline) * unitsPerPoint;
    const QRectF shown = deviceArea();
    Run &run = runFor(color, font, scale, baseline);
    // A glyph's ink reaches at most a few of its font's sizes from its origin. Tested for every glyph a page draws:
    // the bounds are compared by hand.
    const qreal reach = 4 * font.pixelSize();
    const qreal left = shown.left() * unitsPerPoint - reach;
    const qreal right = shown.right() * unitsPerPoint + reach;
    const qreal top = (shown.top() - baseline) * unitsPerPoint - reach;
    const qreal bottom = (shown.bottom() - baseline) * unitsPerPoint + reach;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const QPointF position = originInRun + positions[i];
        if (position.x() < left || position.x() > right || position.y() < top || position.y() > bottom ||
            (run.blank != 0 && indexes[i] == run.blank))
            continue;
        run.glyphs.push_back(indexes[i]);
        run.positions.push_back(position);
    }
}

QRectF TextBatch::deviceArea()
{
    const QTransform toDevice = m_painter->deviceTransform();
    if (m_deviceArea && toDevice == m_deviceAreaTransform)
        return *m_deviceArea;
    m_deviceAreaTransform = toDevice;
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    const QPaintDevice *device = m_painter->device();
    const QRectF onDevice(0, 0, device->width(), device->height());
    // A printer's device is its page inside the margins, which are narrower than the page: the paper lies within
    // the page grown by its own size on every side.
    const QRectF paper = onDevice.adjusted(-onDevice.width(), -onDevice.height(), onDevice.width(), onDevice.height());
    constexpr qreal kEverywhere = 1e12;
    m_deviceArea =
        invertible ? fromDevice.mapRect(paper) : QRectF(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere);
    return *m_deviceArea;
}

void TextBatch::fill(const QRectF &rect, const QColor &color)
{
    if (!m_painter || !color.isValid() || color.alpha() == 0)
        return;
    if (!m_onPdf) {
        m_painter->fillRect(rect, color);
        return;
    }
    if (m_fills.isEmpty() || m_fills.last().color != color)
        m_fills.append({color, {}});
    m_fills.last().rects.append(rect);
}

void TextBatch::drawFills()
{
    if (m_fills.isEmpty())
        return;
    // What QPainter::fillRect does for each rectangle, with the painter's state set once for each colour. Each
    // rectangle is a fill of its own, as fillRect makes it: readers smooth the edges of one path of them all
    // otherwise. Under a transform a PDF wraps each fill in a matrix of its own, so rectangles that stay upright
    // are mapped to the device here.
    const QPen pen = m_painter->pen();
    const QBrush brush = m_painter->brush();
    const QTransform transform = m_painter->transform();
    const bool mapped = transform.type() <= QTransform::TxScale;
    if (mapped)
        m_painter->resetTransform();
    m_painter->setPen(Qt::NoPen);
    for (const Fills &fills : std::as_const(m_fills)) {
        m_painter->setBrush(fills.color);
        for (const QRectF &rect : fills.rects)
            m_painter->drawRect(mapped ? transform.mapRect(rect) : rect);
    }
    m_painter->setTransform(transform);
    m_painter->setBrush(brush);
    m_painter->setPen(pen);
    m_fills.clear();
}

void TextBatch::draw()
{
    drawFills();
    if (!m_runs.isEmpty() || !m_boxes.isEmpty())
        drawGlyphs();
    if (!m_texts.isEmpty())
        drawTexts();
}

TextBatch::Run &TextBatch::runFor(const QColor &color, const QRawFont &font, qreal scale, qreal baseline)
{
    // A line's words come one after the other in one font and colour, or take turns with its chords: the two runs
    // added to last are tried first. A run made since may have moved them; they are only taken when they match.
    for (qsizetype i = 0; i < qsizetype(m_recentRuns.size()); ++i) {
        const qsizetype at = m_recentRuns[i];
        if (at >= m_runs.size())
            continue;
        Run &run = m_runs[at];
        if (run.baseline == baseline && run.scale == scale && run.font == font && run.color == color) {
            std::swap(m_recentRuns[i], m_recentRuns[0]);
            return run;
        }
    }
    m_recentRuns = {placeOfRun(color, font, scale, baseline), m_recentRuns[0]};
    return m_runs[m_recentRuns[0]];
}

qsizetype TextBatch::placeOfRun(const QColor &color, const QRawFont &font, qreal scale, qreal baseline)
{
    // A font's runs on other baselines follow each other, so that the glyphs come in the order of their font
    // whatever their baseline: readers of a PDF take its text in the order it is drawn.
    qsizetype at = m_runs.size();
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        Run &run = m_runs[i];
        if (run.color != color || run.font != font || run.scale != scale)
            continue;
        if (run.baseline == baseline)
            return i;
        at = i + 1;
    }
    m_runs.insert(at, {color, font, scale, baseline, 0, {}, {}});
    if (m_onPdf)
        m_runs[at].blank = font.glyphIndexesForString(QStringLiteral(" ")).value(0);
    return at;
}

void TextBatch::drawGlyphs()
{
    // What drawing changes is put back by hand: saving and restoring the whole painter cost as much as drawing a
    // printed line's glyphs.
    const QTransform base = m_painter->transform();
    const QPen pen = m_painter->pen();
    const bool antialiased = m_painter->testRenderHint(QPainter::Antialiasing);
    // The painter's state changes only where the scale or the baseline does.
    std::optional<std::pair<qreal, qreal>> placed;
    auto place = [&](qreal scale, qreal baseline) {
        if (placed == std::pair(scale, baseline))
            return;
        placed = std::pair(scale, baseline);
        m_painter->setTransform(base);
        if (baseline != 0)
            m_painter->translate(0, baseline);
        m_painter->scale(scale / TextMetrics::magnification, scale / TextMetrics::magnification);
    };
    for (const Run &run : std::as_const(m_runs)) {
        place(run.scale, run.baseline);
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(QList<quint32>(run.glyphs.begin(), run.glyphs.end()));
        glyphs.setPositions(QList<QPointF>(run.positions.begin(), run.positions.end()));
        m_painter->setPen(run.color);
        m_painter->drawGlyphRun(QPointF(), glyphs);
    }
    if (!m_boxes.isEmpty()) {
        place(1, 0);
        m_painter->setRenderHint(QPainter::Antialiasing);
        for (const Boxes &boxes : std::as_const(m_boxes))
            m_painter->strokePath(boxes.outlines, QPen(boxes.color, boxes.penWidth));
        m_painter->setRenderHint(QPainter::Antialiasing, antialiased);
    }
    m_painter->setPen(pen);
    m_painter->setTransform(base);
    m_runs.clear();
    m_boxes.clear();
}

void TextBatch::drawTexts()
{
    for (const Text &text : std::as_const(m_texts)) {
        // The painter turns points into device pixels already, so the font must not do it a second time: on
        // this device its size in points is the wanted size divided by the device's points-to-pixel scale. It
        // is drawn magnified under a scale that undoes the magnification, so its size is not rounded.
        QFont deviceFont = TextMetrics::measuredFont(text.font);
        deviceFont.setPointSizeF(deviceFont.pointSizeF() * TextMetrics::magnification /
                                 TextMetrics::pointScale(m_painter->device()));
        m_painter->save();
        m_painter->translate(text.baselineStart);
        m_painter->scale(1 / TextMetrics::magnification, 1 / TextMetrics::magnification);
        m_painter->setFont(deviceFont);
        m_painter->setPen(text.color);
        m_painter->drawText(QPointF(0, 0), text.text);
        m_painter->restore();
    }
    m_texts.clear();
}
