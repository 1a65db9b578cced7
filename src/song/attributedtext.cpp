// Text in runs with a font and a colour each.
#include "attributedtext.h"

#include "textmetrics.h"

#include <algorithm>

namespace {

// A line's piece of a run up to this long is measured whole, as Qt shapes it; a longer one (a line of chords or
// lyrics that goes on and on) grows by each piece added and the kerning where the piece joins it.
constexpr qsizetype kMeasuredWhole = 256;

// The width of a line's piece of a run whose first `measured` units were `width` wide.
qreal grownWidth(const TextMetrics &metrics, QStringView piece, qsizetype measured, qreal width)
{
    if (measured == piece.size())
        return width;
    if (measured == 0 || piece.size() <= kMeasuredWhole)
        return metrics.width(piece.toString());
    const QString joint = piece.mid(measured - 1, 2).toString();
    const qreal kerning = metrics.width(joint) - metrics.width(joint.left(1)) - metrics.width(joint.right(1));
    return width + metrics.width(piece.mid(measured).toString()) + kerning;
}

} // namespace

bool AttributedText::Run::sameAttributes(const Run &other) const
{
    return font == other.font && color == other.color && centred == other.centred;
}

QFont AttributedText::defaultFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return font;
}

void AttributedText::append(const QString &text, const QFont &font, const QColor &color, bool centred)
{
    appendRun({text, font, color, centred});
}

void AttributedText::appendPlain(const QString &text)
{
    appendRun({text, std::nullopt, QColor(), false});
}

void AttributedText::append(const AttributedText &other)
{
    for (const Run &run : other.m_runs)
        appendRun(run);
}

void AttributedText::appendRun(const Run &run)
{
    if (run.text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.back().sameAttributes(run))
        m_runs.back().text += run.text;
    else
        m_runs.append(run);
}

QString AttributedText::string() const
{
    QString text;
    for (const Run &run : m_runs)
        text += run.text;
    return text;
}

qreal AttributedText::width() const
{
    Measured &measured = m_measured;
    for (; measured.run < m_runs.size(); ++measured.run) {
        measureRun(m_runs[measured.run], measured);
        // The last run may still grow: it is measured on from where it ends now.
        if (measured.run + 1 == m_runs.size())
            break;
        measured.lineBefore += measured.line;
        measured.line = 0;
        measured.length = 0;
        measured.lineStart = 0;
    }
    return std::max(measured.widest, measured.lineBefore + measured.line);
}

void AttributedText::measureRun(const Run &run, Measured &measured)
{
    const QString &text = run.text;
    if (measured.length == text.size())
        return;
    const TextMetrics metrics(run.font.value_or(defaultFont()));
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
