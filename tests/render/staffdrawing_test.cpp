/*
 * Checks the layout StaffDrawing computes in an 84 by 140 box with a 10-unit line gap: ledger line
 * heights, the sideways shift of the upper head of a second, where a sharp is placed, and the clef
 * and inverted colours. Layout is read through the rect and Y accessors first. Paint is then run
 * onto a canvas, and the ink inside those same rects shows that drawing follows the layout.
 */
#include "rendertesthelpers.h"
#include "staffdrawing.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Head = StaffDrawing::Head;

// Every drawing shares the same box and black-on-white colours, so the expected numbers below are
// absolute coordinates.
StaffDrawing staff(const QList<Head> &heads, bool treble = true, bool inverted = false)
{
    return StaffDrawing(heads, QRectF(0, 0, 84, 140), treble, Qt::black, Qt::white, inverted);
}

} // namespace

TEST(StaffDrawing, AddsLedgerLinesOnlyForNotesOffTheStaff)
{
    struct Case
    {
        double position;
        QList<qreal> expectedLedgers; // in line gaps from the top
    };
    // On the staff or on a half step just outside it, no ledger is needed; each whole step further
    // out adds one. So -1 gives a line at 10 gaps, -2 at 10 and 11, 5 at 4, and 6.5 at 3 and 4.
    const Case cases[] = {{-1, {10}}, {-0.5, {}}, {-2, {10, 11}}, {2, {}}, {5, {4}}, {6.5, {3, 4}}};
    for (const Case &c : cases) {
        const StaffDrawing drawing = staff({{c.position, false}});
        QList<qreal> expected;
        for (qreal k : c.expectedLedgers)
            expected.append(k * 10);
        EXPECT_EQ(drawing.ledgerLineYs(), expected) << c.position;
    }
}

TEST(StaffDrawing, MovesTheUpperHeadOfASecondAside)
{
    const StaffDrawing drawing = staff({{0, false}, {0.5, false}, {1.0, true}});
    ASSERT_EQ(drawing.headRects().size(), 3);
    // Column width is a quarter of 84, which is 21. Heads start at 42 + 4.2 = 46.2, and the upper
    // head of the second at positions 0 and 0.5 moves right by half a column, 10.5. The head at
    // 1.0 is a third above 0 and stays put.
    const qreal cw = 84.0 / 4;
    EXPECT_DOUBLE_EQ(drawing.headRects()[0].left(), 42 + 0.2 * cw);
    EXPECT_DOUBLE_EQ(drawing.headRects()[1].left(), 42 + 0.2 * cw + cw / 2);
    EXPECT_DOUBLE_EQ(drawing.headRects()[2].left(), 42 + 0.2 * cw);
    EXPECT_DOUBLE_EQ(drawing.headRects()[0].center().y(), drawing.lineY(0));
    EXPECT_DOUBLE_EQ(drawing.headRects()[2].center().y(), drawing.lineY(1));
    ASSERT_EQ(drawing.sharpRects().size(), 1);
    // The sign stands a few gaps high on its head's line: drawn at a fixed small size it was a few pixels high.
    const QRectF sharp = drawing.sharpRects()[0];
    // At a 10-unit gap the sharp is 22 high. It is centred on its head's line and ends left of
    // that head.
    EXPECT_NEAR(sharp.height(), 2.2 * drawing.lineGap(), 0.01);
    EXPECT_NEAR(sharp.center().y(), drawing.lineY(1), 0.01);
    EXPECT_LT(sharp.right(), drawing.headRects()[2].left());

    QImage image = pointCanvas(84, 140);
    QPainter painter(&image);
    drawing.paint(painter);
    painter.end();
    // At least a quarter of the sharp's box must be inked.
    EXPECT_GT(inkIn(image, sharp), sharp.width() * sharp.height() / 4) << "the sign is drawn where it was laid out";
}

TEST(StaffDrawing, DrawsItsClefUnlessInverted)
{
    const StaffDrawing treble = staff({});
    // The treble clef spans 30 to 110; the bass clef spans only 50 to 90.
    EXPECT_EQ(treble.clefRect().top(), 30);
    EXPECT_EQ(treble.clefRect().height(), 80);
    EXPECT_TRUE(treble.ledgerLineYs().isEmpty());
    QImage image = pointCanvas(84, 140);
    QPainter painter(&image);
    treble.paint(painter);
    painter.end();
    // A band 19 high starting at the treble clef's top; the bass clef's box never starts that
    // high.
    const QRectF aboveTheStaff(treble.clefRect().left(), 30, treble.clefRect().width(), 19);
    EXPECT_GT(inkIn(image, aboveTheStaff), 20) << "the treble clef reaches above the staff";

    const StaffDrawing bass = staff({}, false);
    EXPECT_EQ(bass.clefRect().top(), 50);
    EXPECT_EQ(bass.clefRect().height(), 40);

    const StaffDrawing inverted = staff({{2, false}}, true, true);
    EXPECT_TRUE(inverted.clefRect().isEmpty());
    QImage dark = pointCanvas(84, 140);
    QPainter darkPainter(&dark);
    inverted.paint(darkPainter);
    darkPainter.end();
    // Inverted, the whole canvas is filled with the foreground colour, and the staff lines are
    // measured against black, so they must be drawn in another colour.
    EXPECT_EQ(dark.pixelColor(5, 5), QColor(Qt::black)) << "the foreground is the ground";
    EXPECT_GT(inkIn(dark, QRectF(10, inverted.lineY(4) - 1, 20, 2), Qt::black), 10) << "lines in the background colour";
}
