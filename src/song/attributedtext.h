// Text in runs that each carry a font and a colour, in left-aligned or centred paragraphs: what the RTF
// export builds, measures and hands to the RTF writer.
#pragma once

#include "textmetrics.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTypeInfo>

#include <optional>

class AttributedText
{
public:
    // How a run's text is shown.
    struct Attributes
    {
        // None: text without attributes, in defaultFont().
        std::optional<QFont> font;
        // Invalid: the reader's default colour.
        QColor color;
        // A paragraph takes the alignment of the run that starts it.
        bool centred = false;

        bool operator==(const Attributes &other) const = default;
    };
    struct Run
    {
        QString text;
        // Where the run's attributes are in attributes(): a text keeps each set once, as a row of a million runs
        // takes turns among two or three.
        qsizetype attributes = 0;
    };

    // Text without attributes is shown in this font (Helvetica at 12 points, as rich text readers default to).
    static QFont defaultFont();

    void append(const QString &text, const QFont &font, const QColor &color = QColor(), bool centred = false);
    // Text without attributes.
    void appendPlain(const QString &text);
    // Moves the other's runs here, leaving it empty as clear() does: a row of a million runs is taken without
    // copying each run's text and font.
    void append(AttributedText &&other);
    // Empties the text; the metrics of the fonts it was measured in stay for what comes next.
    void clear();

    // Adjacent runs of equal attributes are merged.
    const QList<Run> &runs() const { return m_runs; }
    const Attributes &attributesOf(const Run &run) const { return m_attributes.at(run.attributes); }
    QString string() const;
    bool isEmpty() const { return m_runs.isEmpty(); }
    // The width in points of the widest line, each run measured in its own font. What was measured is kept, so
    // that asking again as the text grows costs only what was added (an export asks after every chord of a line).
    qreal width() const;
    // From now on width() measures only what is appended after the text as it stands, as if a line began at its
    // end: a row built at the end of a long text measures alone, without a copy of its own.
    void measureFromEnd();

private:
    // Two characters where the pieces of a long line join, and their kerning in the font of the run.
    struct Joint
    {
        QChar left;
        QChar right;
        qreal kerning = 0;
    };
    // How far width() has measured: the run it reached and how much of that run's text, where the run's last line
    // starts in it, the widest line ended, and the last line's width before that run and within it; and the last
    // joint in that run (a line of pads joins the same two characters at every piece).
    struct Measured
    {
        qsizetype run = 0;
        qsizetype length = 0;
        qsizetype lineStart = 0;
        qreal widest = 0;
        qreal lineBefore = 0;
        qreal line = 0;
        std::optional<Joint> joint;
    };

    void appendRun(QString text, qsizetype attributes);
    // Where the attributes are in m_attributes, added when new.
    qsizetype indexOf(const Attributes &attributes);
    // Measures what the run holds beyond what was measured of it.
    void measureRun(const Run &run) const;
    // The width of a line's piece of a run whose first `measured` units were `width` wide.
    qreal grownWidth(const TextMetrics &metrics, QStringView piece, qsizetype measured, qreal width) const;
    // The kerning where the two characters of the joint meet, in the run's font.
    qreal kerningOf(const TextMetrics &metrics, QStringView joint) const;
    // The shared metrics of the font of the attributes at that index, kept here: a row of chords alternates between
    // two or three fonts, and asks for them after every chord.
    const TextMetrics &metricsOf(qsizetype attributes) const;

    QList<Run> m_runs;
    QList<Attributes> m_attributes;
    mutable Measured m_measured;
    mutable QList<TextMetrics> m_metrics;
    // Where the metrics of each of m_attributes are in m_metrics; -1 until asked.
    mutable QList<qsizetype> m_metricsOfAttributes;
};

// A run's text holds its data behind a pointer: moved in memory it stays whole, so a long text's list of runs grows
// by moving its memory rather than copying every run one by one.
Q_DECLARE_TYPEINFO(AttributedText::Run, Q_RELOCATABLE_TYPE);
