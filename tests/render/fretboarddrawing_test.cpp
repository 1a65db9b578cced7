/*
 * Checks where FretboardDrawing puts a chord diagram's grid, dots, markers, nut, barre, base-fret
 * label, corner mark and title inside a rectangle, both by reading its computed geometry and by
 * counting ink in images painted through it. Two builders make the diagrams: a C chord at the nut
 * and a barre shape that moves up the neck. Each test builds a drawing from a diagram, a
 * rectangle, the value 6 and a DiagramStyle, then asks for positions or paints it and probes
 * regions with inkIn.
 */
#include "fretboarddrawing.h"
#include "rendertesthelpers.h"
#include "systemlook.h"
#include "textmetrics.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// x 3 2 0 1 0 with all six strings: a C chord at the nut.
FretDiagram cChord()
{
    FretDiagram diagram;
    diagram.title = QStringLiteral("C");
    // A negative fret marks the string muted and is stored as fret 0, so muted and open strings
    // differ only in that flag; the third field is left false on every string.
    for (int fret : {-1, 3, 2, 0, 1, 0})
        diagram.columns.append({fret < 0, std::max(fret, 0), false});
    return diagram;
}

FretDiagram barreChord(int baseFret)
{
    FretDiagram diagram;
    diagram.title = QStringLiteral("X");
    // The shape is shifted up by baseFret: for baseFret 4 the frets are 5 7 7 6 5 5, the label
    // reads "5" and the barre covers columns 0 to 5 at fret 5, as the later tests check.
    for (int fret : {1, 3, 3, 2, 1, 1})
        diagram.columns.append({false, fret + baseFret, false});
    diagram.baseFret = baseFret;
    diagram.baseFretLabel = QString::number(baseFret + 1);
    diagram.barre = FretDiagram::Barre{0, 5, baseFret + 1};
    return diagram;
}

// The default size covers each rectangle the tests use, leaving canvas just past its edges where
// stray ink or fill can be probed.
QImage paint(const FretboardDrawing &drawing, int width = 100, int height = 130)
{
    QImage image = pointCanvas(width, height);
    QPainter painter(&image);
    drawing.paint(painter);
    return image;
}

} // namespace

TEST(FretboardDrawing, PlacesGridDotsAndMarkers)
{
    DiagramStyle style;
    style.showTitle = true;
    const FretboardDrawing drawing(cChord(), QRectF(0, 0, 96, 116), 6, style);
    // With the title shown the label font is 116 * 5 / 6 / 4, about 24.17; the title band takes
    // that height, the marker row a sixth of what is left, and four fret gaps fill the rest.
    const qreal s = 116.0 * 5 / 6 / 4;
    EXPECT_DOUBLE_EQ(drawing.labelFontSize(), s);
    const qreal h = 116 - s;
    EXPECT_DOUBLE_EQ(drawing.gridTop(), s + h / 6);
    const qreal fretGap = (h - h / 6) / 4;
    EXPECT_DOUBLE_EQ(drawing.gridBottom(), drawing.gridTop() + 4 * fretGap);
    const qreal stringGap = drawing.gridWidth() / 6;
    // Strings sit in the middle of six equal columns, so the first is half a gap from the left.
    EXPECT_DOUBLE_EQ(drawing.stringX(0), stringGap / 2);
    EXPECT_FALSE(drawing.dotCenter(0)) << "muted";
    EXPECT_FALSE(drawing.dotCenter(3)) << "open";
    ASSERT_TRUE(drawing.dotCenter(1));
    EXPECT_DOUBLE_EQ(drawing.dotCenter(1)->y(), drawing.gridTop() + 2.5 * fretGap);
    EXPECT_DOUBLE_EQ(drawing.dotCenter(1)->x(), drawing.stringX(1));
    EXPECT_FALSE(drawing.barreLine());
    EXPECT_LT(drawing.markerRect(0).bottom(), drawing.gridTop());
}

TEST(FretboardDrawing, LeavesRoomForTheBaseFretLabel)
{
    // The font size follows the rule above for a rectangle 100 high.
    const TextMetrics metrics(SystemLook::systemFont(100.0 * 5 / 6 / 4));
    const qreal nine = metrics.width(QStringLiteral("9"));
    const qreal ten = metrics.width(QStringLiteral("10"));
    struct Case
    {
        int baseFret;
        qreal expectedGridWidth;
    };
    // Base frets 0 and 9 take room for one "9" from the width of 80; 10 and 12 also take room for
    // a "10".
    const Case cases[] = {{0, 80 - nine}, {9, 80 - nine}, {10, 80 - nine - ten}, {12, 80 - nine - ten}};
    for (const Case &c : cases) {
        const FretboardDrawing drawing(barreChord(c.baseFret), QRectF(0, 0, 80, 100), 6, DiagramStyle());
        EXPECT_DOUBLE_EQ(drawing.gridWidth(), c.expectedGridWidth) << c.baseFret;
    }
}

TEST(FretboardDrawing, DrawsMarkersNutAndBaseFretLabel)
{
    DiagramStyle style;
    const FretboardDrawing atNut(cChord(), QRectF(0, 0, 96, 126), 6, style);
    const QImage nutImage = paint(atNut);
    EXPECT_GT(inkIn(nutImage, atNut.markerRect(0)), 3) << "muted cross";
    EXPECT_GT(inkIn(nutImage, atNut.markerRect(3)), 3) << "open circle";
    EXPECT_EQ(inkIn(nutImage, atNut.markerRect(1)), 0) << "fretted strings have no marker";
    // Just above the grid top lies the nut, which is drawn only when the diagram starts at the
    // nut.
    EXPECT_GT(inkIn(nutImage, QRectF(atNut.stringX(2), atNut.gridTop() - 2.5, 4, 2)), 3) << "the nut";
    EXPECT_EQ(inkIn(nutImage, QRectF(atNut.baseFretLabelOrigin(), QSizeF(10, 15))), 0) << "no label at the nut";

    const FretboardDrawing higher(barreChord(4), QRectF(0, 0, 96, 126), 6, style);
    const QImage higherImage = paint(higher);
    EXPECT_GT(inkIn(higherImage, QRectF(higher.baseFretLabelOrigin(), QSizeF(10, 15))), 5) << "label 5";
    EXPECT_EQ(inkIn(higherImage, QRectF(higher.stringX(2), higher.gridTop() - 2.5, 4, 1.5)), 0) << "no nut";
    ASSERT_TRUE(higher.barreLine());
    // barreChord(4) puts the barre at fret 5, so it lies on that fret's line.
    EXPECT_DOUBLE_EQ(higher.barreLine()->y1(), higher.fretY(5));
    EXPECT_GT(inkIn(higherImage, QRectF(higher.barreLine()->center() - QPointF(1, 1), QSizeF(2, 2))), 0);
}

TEST(FretboardDrawing, MarksSongChordsButFillsNothingOnPaper)
{
    FretDiagram diagram = cChord();
    diagram.temp = true;
    diagram.favorite = true;
    DiagramStyle style;
    style.markFavoriteChords = true;
    const QRectF rect(10, 10, 80, 100);
    const FretboardDrawing onScreen(diagram, rect, 6, style);
    EXPECT_EQ(onScreen.cornerMark(), QStringLiteral("D")) << "a song's chord shows D, not the heart";
    const QImage screen = paint(onScreen);
    // Pixel (9, 9) lies just outside the rectangle at (10, 10), so it shows whether the cell's
    // fill reaches past the diagram's corner.
    EXPECT_NE(screen.pixelColor(9, 9), QColor(Qt::white)) << "pale yellow cell";

    style.printing = true;
    const FretboardDrawing onPaper(diagram, rect, 6, style);
    const QImage paper = paint(onPaper);
    EXPECT_EQ(paper.pixelColor(9, 9), QColor(Qt::white));
    // The corner mark sits just right of the grid's top edge, within 8 by 8 points.
    EXPECT_GT(inkIn(paper, QRectF(QPointF(10 + onPaper.gridWidth(), 10), QSizeF(8, 8))), 0) << "D still marked";
}

TEST(FretboardDrawing, DrawsTheRootAsARing)
{
    FretDiagram diagram = barreChord(0);
    // Without the barre each column gets its own dot, so column 1 shows as a ring and column 2 as
    // a plain dot.
    diagram.barre.reset();
    diagram.columns[1].root = true;
    // The large rectangle makes the dot big enough for a 2 by 2 probe to fit inside the ring's
    // hole.
    const FretboardDrawing drawing(diagram, QRectF(0, 0, 200, 260), 6, DiagramStyle());
    const QImage image = paint(drawing, 200, 260);
    // Beside the string line that runs through every dot.
    const QPointF inside(drawing.dotRadius() / 2, 0);
    EXPECT_EQ(inkIn(image, QRectF(*drawing.dotCenter(1) + inside - QPointF(1, 1), QSizeF(2, 2))), 0) << "hollow ring";
    EXPECT_GT(inkIn(image, QRectF(*drawing.dotCenter(2) + inside - QPointF(1, 1), QSizeF(2, 2))), 0) << "filled dot";
}

// A name wider than its diagram in the label font (an exported "F#m7b5" image) was cut at both sides.
TEST(FretboardDrawing, ShrinksANameWiderThanTheDiagram)
{
    DiagramStyle style;
    style.showTitle = true;
    FretDiagram diagram = cChord();
    const QRectF rect(1, 1, 98, 128);
    // The titles grow longer, up to one far wider than the diagram in the label font.
    for (const char *title : {"C", "F#m7b5", "Cmaj7#11b13"}) {
        diagram.title = QString::fromLatin1(title);
        const FretboardDrawing drawing(diagram, rect, 6, style);
        EXPECT_GE(drawing.titleOrigin().x(), rect.x()) << title;
        const QImage image = paint(drawing);
        const QRectF band(0, 0, 100, drawing.labelFontSize());
        EXPECT_GT(inkIn(image, band), 10) << title;
        // Canvas columns 0 and 99 lie outside the rectangle, so ink there would mean the title ran
        // past the diagram.
        EXPECT_EQ(inkIn(image, QRectF(0, 0, 1, drawing.labelFontSize())), 0) << title << ": nothing at the left edge";
        EXPECT_EQ(inkIn(image, QRectF(99, 0, 1, drawing.labelFontSize())), 0) << title << ": nor at the right";
    }
}
