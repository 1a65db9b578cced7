// Text in runs with a font and a colour each.
#include "attributedtext.h"

#include "textmetrics.h"

#include <algorithm>
#include <utility>

namespace {

// A line's piece of a run up to this long is measured whole, as Qt shapes it; a longer one (a line of chords or
// lyrics that goes on and on) is measured in pieces of this length, each with the kerning where it joins the one
// before. Qt adds advances in 1/64 pixel in 32 bits: at the magnified size text is measured at, a text wider than
// about half a million points comes out as nonsense, even negative, and the rows padded after it would grow
// without end.
constexpr qsizetype kMeasuredWhole = 256;

// The end of the piece that starts at `from`; never between the two halves of a surrogate pair.
qsizetype pieceEnd(QStringView text, qsizetype from)
{
    qsizetype end = std::min(from + kMeasuredWhole, text.size());
    if (end < text.size() && text[end - 1].isHighSurrogate())
        ++end;
    return end;
}

} // namespace

QFont AttributedText::defaultFont()
{
    // Made once: looking the family up costs more than measuring a chord name, and every run without attributes asks.
    static const QFont font = [] {
        QFont helvetica(QStringLiteral("Helvetica"));
        helvetica.setPointSizeF(12);
        return helvetica;
    }();
    return font;
}

void AttributedText::append(const QString &text, const QFont &font, const QColor &color, bool centred)
{
    appendRun(text, indexOf({font, color, centred}));
}

void AttributedText::appendPlain(const QString &text)
{
    appendRun(text, indexOf({}));
}

void AttributedText::append(AttributedText &&other)
{
    QList<qsizetype> indexes;
    for (const Attributes &attributes : std::as_const(other.m_attributes))
        indexes.append(indexOf(attributes));
    for (Run &run : other.m_runs)
        appendRun(std::move(run.text), indexes.at(run.attributes));
    other.clear();
}

void AttributedText::clear()
{
    m_runs.clear();
    m_measured = Measured();
}

void AttributedText::appendRun(QString text, qsizetype attributes)
{
    if (text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.back().attributes == attributes)
        m_runs.back().text += text;
    else
        m_runs.append({std::move(text), attributes});
}

qsizetype AttributedText::indexOf(const Attributes &attributes)
{
    const qsizetype index = m_attributes.indexOf(attributes);
    if (index >= 0)
        return index;
    m_attributes.append(attributes);
    return m_attributes.size() - 1;
}

QString AttributedText::string() const
{
    QString text;
    for (const Run &run : m_runs)
        text += run.text;
    return text;
}

qreal AttributedText::grownWidth(const TextMetrics &metrics, QStringView piece, qsizetype measured, qreal width) const
{
    if (measured == piece.size())
        return width;
    if (piece.size() <= kMeasuredWhole)
        return metrics.width(piece);
    if (measured == 0) {
        measured = pieceEnd(piece, 0);
        width = metrics.width(piece.first(measured));
    }
    while (measured < piece.size()) {
        const qsizetype end = pieceEnd(piece, measured);
        width +=
            metrics.width(piece.sliced(measured, end - measured)) + kerningOf(metrics, piece.sliced(measured - 1, 2));
        measured = end;
    }
    return width;
}

qreal AttributedText::kerningOf(const TextMetrics &metrics, QStringView joint) const
{
    std::optional<Joint> &known = m_measured.joint;
    if (!known || known->left != joint[0] || known->right != joint[1])
        known = Joint{joint[0], joint[1],
                      metrics.width(joint) - metrics.width(joint.first(1)) - metrics.width(joint.last(1))};
    return known->kerning;
}

qreal AttributedText::width() const
{
    Measured &measured = m_measured;
    for (; measured.run < m_runs.size(); ++measured.run) {
        measureRun(m_runs[measured.run]);
        // The last run may still grow: it is measured on from where it ends now.
        if (measured.run + 1 == m_runs.size())
            break;
        measured.lineBefore += measured.line;
        measured.line = 0;
        measured.length = 0;
        measured.lineStart = 0;
        measured.joint.reset();
    }
    return std::max(measured.widest, measured.lineBefore + measured.line);
}

void AttributedText::measureFromEnd()
{
    m_measured = Measured();
    if (m_runs.isEmpty())
        return;
    // Text appended may still join the last run: it is measured from the run's end on.
    m_measured.run = m_runs.size() - 1;
    m_measured.length = m_measured.lineStart = m_runs.back().text.size();
}

const TextMetrics &AttributedText::metricsOf(qsizetype attributes) const
{
    if (m_metricsOfAttributes.size() <= attributes)
        m_metricsOfAttributes.resize(m_attributes.size(), -1);
    qsizetype &index = m_metricsOfAttributes[attributes];
    if (index < 0) {
        const std::optional<QFont> &font = m_attributes.at(attributes).font;
        const QFont &measured = font ? *font : defaultFont();
        index = std::find_if(m_metrics.cbegin(), m_metrics.cend(),
                             [&](const TextMetrics &metrics) { return metrics.font() == measured; }) -
                m_metrics.cbegin();
        // The font's shared metrics keep the widths of the chord names and pads a song repeats on every line.
        if (index == m_metrics.size())
            m_metrics.append(TextMetrics::shared(measured));
    }
    return m_metrics.at(index);
}

void AttributedText::measureRun(const Run &run) const
{
    Measured &measured = m_measured;
    const QString &text = run.text;
    if (measured.length == text.size())
        return;
    const TextMetrics &metrics = metricsOf(run.attributes);
    qsizetype from = measured.length;
    for (;;) {
        const qsizetype lineBreak = text.indexOf(u'\n', from);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        measured.line = grownWidth(metrics, QStringView(text).mid(measured.lineStart, end - measured.lineStart),
                                   from - measured.lineStart, measured.line);
        if (lineBreak < 0)
            break;
        measured.widest = std::max(measured.widest, measured.lineBefore + measured.line);
        measured.lineBefore = 0;
        measured.line = 0;
        measured.lineStart = from = lineBreak + 1;
    }
    measured.length = text.size();
}
