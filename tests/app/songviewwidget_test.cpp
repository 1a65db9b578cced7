// The song view's widget in a scroll area: a fit that does not depend on the scroll bar, clicks and the pointer.
#include "songviewdelegate.h"
#include "songviewwidget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A delegate that serves one song to the view and records the name of each chord that is clicked.
class ShownSong : public SongViewDelegate
{
public:
    SongPtr songForSongView(const SongView &) override { return song; }
    void showChords(const QString &name, const QRectF &) override { chords.append(name); }

    void setText(const QString &text)
    {
        // A fresh Song is made for each text, so every fit lays out a new song.
        song = std::make_shared<Song>();
        song->setText(text);
    }

    SongPtr song;
    QStringList chords;
};

// 80 long lines are taller than the 400-pixel area, so the vertical scroll bar shows.
QString longSong()
{
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("[C]A line that is wide enough to keep the song in one column %1\n").arg(i);
    return text;
}

class SongViewWidgetTest : public ::testing::Test
{
protected:
    // Once setWidget is called, the area owns the widget. The area is shown at 500 × 400 so the
    // layout works with real sizes.
    SongViewWidgetTest()
    {
        widget = new SongViewWidget;
        widget->songView().setDelegate(&shown);
        area.setWidget(widget);
        area.resize(500, 400);
        area.show();
    }

    void fit(const QString &text)
    {
        shown.setText(text);
        widget->adjustFrameForView(&area, false);
        // Pending events are processed so the scroll bar's visibility reflects the new layout.
        QCoreApplication::processEvents();
    }

    ShownSong shown;
    QScrollArea area;
    SongViewWidget *widget; // owned by the area
};

} // namespace

TEST_F(SongViewWidgetTest, theLayoutWidthDoesNotDependOnTheScrollBar)
{
    // The widget's width is the area's width minus the scroll bar's width, whether or not the bar
    // is showing, so showing or hiding the bar never changes the layout.
    const int expected = area.contentsRect().width() - area.verticalScrollBar()->sizeHint().width();

    fit(longSong());
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(widget->width(), expected);
    const float width = widget->songView().widthForLines();
    const QSizeF frame = widget->songView().frameSize();
    // Fitting again, now that the scroll bar shows, changes nothing.
    widget->adjustFrameForView(&area, false);
    EXPECT_EQ(widget->songView().widthForLines(), width);
    EXPECT_EQ(widget->songView().frameSize(), frame);

    fit(QStringLiteral("[C]Short\n"));
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(widget->width(), expected);
    EXPECT_EQ(widget->songView().widthForLines(), width);
}

TEST_F(SongViewWidgetTest, aClickOnAChordReachesTheDelegateAndChordsShowAPointingHand)
{
    const QString text = QStringLiteral("[Am]Hello world\n");
    fit(text);
    ASSERT_FALSE(widget->grab().isNull());
    ASSERT_FALSE(widget->songView().isClickableAt(QPointF(-1, -1))); // finds the click areas
    const QList<Chord> &chords = widget->songView().chords();
    ASSERT_EQ(chords.size(), 1);
    // Chord bounds are in the view's frame coordinates. Scaling them by widget width over frame
    // width turns them into widget pixels.
    const qreal scale = widget->width() / widget->songView().frameSize().width();
    const QPoint onChord = (chords[0].bounds().center() * scale).toPoint();

    // Shown again: the click is the first to ask for the click areas of the new layout.
    fit(text);
    ASSERT_FALSE(widget->grab().isNull());
    QTest::mouseClick(widget, Qt::LeftButton, {}, onChord);
    EXPECT_EQ(shown.chords, QStringList{"Am"});
    QTest::mouseMove(widget, onChord);
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);

    // The bottom-right corner is far from the only chord, so the pointer goes back to an arrow.
    QTest::mouseMove(widget, QPoint(widget->width() - 2, widget->height() - 2));
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
}
