// Text put together from its characters' glyphs must stand exactly as Qt shapes it.
#include "shapedtext.h"

#include "charadvances.h"
#include "textmetrics.h"

#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The glyph runs Qt shapes the text into, with their positions from the start of the baseline, and its advance.
struct QtShaping
{
    QList<QGlyphRun> runs;
    qreal width = 0;
};

QtShaping qtShaping(const QString &text, const QFont &font)
{
    QTextLayout layout(text, TextMetrics::shared(font).shapingFont(), TextMetrics::referenceDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QtShaping shaping{{}, line.horizontalAdvance() / TextMetrics::magnification};
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
        shaping.runs.append(run);
    }
    return shaping;
}

} // namespace

TEST(ShapedText, PlainLatinTextStandsWhereQtShapesIt)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11.5);
    TextMetrics::prepare(font);
    // Words, numbers, kerned pairs, blanks inside and at either end, ligatures, letters from another script.
    const QString texts[] = {
        QStringLiteral("Verse 12"),   QStringLiteral("Line 7301"), QStringLiteral("AVATAR"),   QStringLiteral("To."),
        QStringLiteral("Wave, wave"), QStringLiteral("trailing "), QStringLiteral(" leading"), QStringLiteral("office"),
        QStringLiteral("naïve"),      QStringLiteral("Am7"),       QStringLiteral("1234"),     QStringLiteral("Привет"),
        QStringLiteral("a日本"),
    };
    const TextMetrics metrics = TextMetrics::shared(font);
    int putTogether = 0;
    for (const QString &text : texts) {
        metrics.width(text);
        putTogether += metrics.advances()->glyphs(text).has_value();
        const ShapedText shaped(text, font);
        const QtShaping qt = qtShaping(text, font);
        EXPECT_EQ(shaped.width(), qt.width) << qPrintable(text);
        ASSERT_EQ(shaped.runs().size(), qt.runs.size()) << qPrintable(text);
        for (qsizetype i = 0; i < qt.runs.size(); ++i) {
            EXPECT_TRUE(shaped.runs()[i].rawFont() == qt.runs[i].rawFont()) << qPrintable(text);
            EXPECT_EQ(shaped.runs()[i].glyphIndexes(), qt.runs[i].glyphIndexes()) << qPrintable(text);
            EXPECT_EQ(shaped.runs()[i].positions(), qt.runs[i].positions()) << qPrintable(text);
        }
    }
    // The cases above take the short way, and the texts it cannot take are shaped by Qt.
    EXPECT_GE(putTogether, 8);
    EXPECT_TRUE(metrics.advances()->glyphs(QStringLiteral("7301")));
    EXPECT_TRUE(metrics.advances()->glyphs(QStringLiteral("Verse 12")));
    EXPECT_FALSE(metrics.advances()->glyphs(QStringLiteral("trailing ")));
    EXPECT_FALSE(metrics.advances()->glyphs(QStringLiteral("\u041F\u0440")));
}
