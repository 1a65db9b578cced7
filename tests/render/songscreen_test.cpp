// Drawing a laid-out song on screen: columns, clipping to the repainted part, centring and what comes out.
#include "columnflow.h"
#include "screenfixture.h"
#include "textmetrics.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace {

// Lines that begin with a word of their own ("w01", "w02", ...), followed by `filler`.
QString numberedLines(int count, const QString &filler = QString())
{
    QString text;
    // The number is padded to two digits, so the fifth line begins "w05"; filler follows the word
    // directly, so it must start with a space to stay apart.
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("w%1%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(filler);
    return text;
}

bool isNumberedWord(const QString &word)
{
    // Exactly three characters, a w and two digits, so filler words and chord names are never
    // taken for record words.
    return word.size() == 3 && word.startsWith(u'w') && word[1].isDigit() && word[2].isDigit();
}

} // namespace

class SongScreenTest : public ScreenFixture
{
protected:
    SongScreenTest()
    {
        prefs.textfontprefs()->setColor(Qt::black);
        prefs.textfontprefs()->setBackgroundColor(Qt::white);
    }

    float border() const { return view.outerborder(); }
    // A height whose column, less both borders, holds ten and a half lines of text.
    qreal heightForTenLines() { return 2 * border() + 10.5 * textHeight(); }
};

TEST_F(SongScreenTest, everyRecordIsDrawnOnceInTheColumnTheRuleGivesIt)
{
    show(QStringLiteral("w00\n"), {400, 100});
    // 25 lines at ten per column need three columns in the 400 width.
    show(numberedLines(25), {400, heightForTenLines()});
    ASSERT_EQ(view.numColumns(), 3);
    RecordingPaintDevice device;
    drawOn(device);

    // placeAll gives each record's expected column and y from the line heights and the column
    // height inside both borders.
    const QList<ColumnFlow::Place> places =
        ColumnFlow::placeAll(view.lineHeights(), view.frameSize().height() - 2 * border());
    std::map<QString, int> drawn;
    for (const RecordingPaintDevice::Text &word : device.texts) {
        ASSERT_TRUE(isNumberedWord(word.text)) << word.text.toStdString();
        // "w01" is record 0: the number less one is the index into places.
        const int record = word.text.mid(1).toInt() - 1;
        ++drawn[word.text];
        // Columns are 400 / 3 wide from the left border, and a record's top lies its place's y
        // below the top border.
        EXPECT_NEAR(word.baseline.x(), border() + places[record].column * 400.0 / 3, 0.01) << word.text.toStdString();
        EXPECT_NEAR(topOf(word), border() + places[record].y, 0.01) << word.text.toStdString();
    }
    // All 25 words are drawn, each once: none lost, none repeated across columns.
    EXPECT_EQ(drawn.size(), 25u);
    for (const auto &[word, times] : drawn)
        EXPECT_EQ(times, 1) << word.toStdString();
}

TEST_F(SongScreenTest, aRepaintDrawsOnlyTheRecordsItShowsAndKeepsTheWholeSongsClickAreas)
{
    // Lines too wide for two columns: one scrolling column.
    show(numberedLines(60, QStringLiteral(" [C]and some [G]words to make it wide")), {300, 300});
    ASSERT_EQ(view.numColumns(), 1);
    // Taken before the partial repaint, to compare with the names afterwards.
    const QStringList allChords = view.uniqueChordNamesFromPositionY(0);
    EXPECT_FALSE(view.isClickableAt(QPointF(-1, -1))); // finds the click areas
    const qsizetype clickAreas = view.chords().size();
    // 60 lines with two chords each give 120 click areas.
    ASSERT_EQ(clickAreas, 120);

    // A band 120 high from y 400, well inside the one long column.
    const QRectF dirty(0, 400, 300, 120);
    RecordingPaintDevice device;
    drawOn(device, dirty);
    QStringList expected;
    for (qsizetype i = 0; i < view.lines().size(); ++i) {
        const qreal top = border() + view.yForLine(i);
        const qreal bottom = top + view.lines()[i].height;
        // A record is expected when it comes within 4 of the band's top or bottom; only those may
        // be drawn, in order.
        if (bottom > dirty.top() - 4 && top < dirty.bottom() + 4)
            expected.append(QStringLiteral("w%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    QStringList numbered;
    for (const RecordingPaintDevice::Text &word : device.texts) {
        if (isNumberedWord(word.text))
            numbered.append(word.text);
    }
    EXPECT_EQ(numbered, expected);
    // The band covers only a handful of records, fewer than 15 of the 60.
    EXPECT_LT(numbered.size(), 15);

    // Drawing a part does not cut the click areas or the chord names down to that part.
    EXPECT_EQ(view.chords().size(), clickAreas);
    EXPECT_EQ(view.uniqueChordNamesFromPositionY(0), allChords);
}

TEST_F(SongScreenTest, aNarrowSongIsCentredInTheViewsWidth)
{
    const QString text = QStringLiteral("narrow\n");
    const auto firstX = [this](const QRectF &dirty) {
        RecordingPaintDevice device;
        drawOn(device, dirty);
        return device.texts.isEmpty() ? -1.0 : device.texts.first().baseline.x();
    };

    prefs.setCenterNarrowSongs(true);
    show(text, {400, 300});
    // The song's width is centred in the room between the two borders: the border plus half the
    // space left over.
    const qreal centred = border() + (400 - 2 * border() - view.maxwidth()) / 2;
    EXPECT_NEAR(firstX({}), centred, 0.01);
    // A repaint of a strip centres over the view's width all the same.
    EXPECT_NEAR(firstX(QRectF(150, 0, 100, 300)), centred, 0.01);

    // A printing view does not centre, so the text starts at the left border.
    view.setPrinting(true);
    show(text, {400, 300});
    EXPECT_NEAR(firstX({}), border(), 0.01);

    view.setPrinting(false);
    // With centring off it starts at the border too.
    prefs.setCenterNarrowSongs(false);
    show(text, {400, 300});
    EXPECT_NEAR(firstX({}), border(), 0.01);
}

TEST_F(SongScreenTest, columnsAreSeparatedByAFaintLine)
{
    show(QStringLiteral("w00\n"), {400, 100});
    const qreal height = heightForTenLines();
    // 15 lines at ten per column take two columns.
    show(numberedLines(15), {400, height});
    ASSERT_EQ(view.numColumns(), 2);
    RecordingPaintDevice device;
    drawOn(device);
    // The line stands 2 left of the second column, which starts at border + 200, and runs from 10%
    // to 90% of the height below the top border.
    const qreal x = border() + 200 - 2;
    const QLineF expected(x, border() + 0.1 * height, x, border() + 0.9 * height);
    // It is the only line drawn.
    ASSERT_EQ(device.lines.size(), 1);
    EXPECT_NEAR(device.lines[0].x1(), expected.x1(), 0.01);
    EXPECT_NEAR(device.lines[0].y1(), expected.y1(), 0.01);
    EXPECT_NEAR(device.lines[0].x2(), expected.x2(), 0.01);
    EXPECT_NEAR(device.lines[0].y2(), expected.y2(), 0.01);
}

TEST_F(SongScreenTest, aRenderedSongHasTextWhereItsRecordsAreAndBackgroundElsewhere)
{
    prefs.setCenterNarrowSongs(false);
    const auto render = [this](const QString &songText) {
        show(songText, {400, 200});
        // 72 dots per inch: one pixel is one point.
        QImage image(400, 200, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        // Red fill: any pixel the view does not paint stays red and fails onlyWhite, so the
        // background must cover the whole image.
        image.fill(Qt::red);
        QPainter painter(&image);
        view.drawRect(painter, QRectF(0, 0, 400, 200));
        return image;
    };
    const auto darkPixels = [](const QImage &image, const QRect &area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    const auto onlyWhite = [](const QImage &image, const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    };

    const QImage empty = render(QString());
    // An empty song still paints its background everywhere.
    EXPECT_TRUE(onlyWhite(empty, empty.rect()));

    const QImage image = render(QStringLiteral("Hello world\n\nSecond line\n"));
    ASSERT_EQ(view.lines().size(), 3);
    const auto recordArea = [this](int record) {
        const int top = int(border() + view.yForLine(record));
        return QRect(int(border()), top, int(view.maxwidth()), int(view.lines()[record].height));
    };
    EXPECT_GT(darkPixels(image, recordArea(0)), 20);
    // The empty middle line has no dark pixel.
    EXPECT_EQ(darkPixels(image, recordArea(1)), 0); // the blank line
    EXPECT_GT(darkPixels(image, recordArea(2)), 20);
    // Two pixels past the song's right edge, and below its last line, everything is background.
    const int songRight = int(border() + view.maxwidth()) + 2;
    EXPECT_TRUE(onlyWhite(image, QRect(songRight, 0, 400 - songRight, 200)));
    // yForLine(3), one past the last of the three records, stands for the song's bottom.
    const int songBottom = int(border() + view.yForLine(3)) + 2;
    EXPECT_TRUE(onlyWhite(image, QRect(0, songBottom, 400, 200 - songBottom)));
}

TEST_F(SongScreenTest, aRowOfChordsWiderThanTheViewDrawsTheChordsInSightAndFindsThemAll)
{
    // One line of 2000 chords and no words, far wider than 400.
    show(QStringLiteral("[C][G][Am][F]").repeated(500) + u'\n', {400, 300});
    ASSERT_EQ(view.lines().size(), 1);
    EXPECT_FALSE(view.isClickableAt(QPointF(-1, -1))); // finds the click areas
    EXPECT_EQ(view.chords().size(), 2000);

    RecordingPaintDevice inView;
    drawOn(inView);
    // Only chords in sight are drawn: more than ten but fewer than 100 of the 2000, each starting
    // left of 400.
    ASSERT_GT(inView.texts.size(), 10);
    EXPECT_LT(inView.texts.size(), 100);
    for (const RecordingPaintDevice::Text &chord : std::as_const(inView.texts))
        EXPECT_LT(chord.baseline.x(), 400) << chord.text.toStdString();

    // Drawn as far as it reaches, every chord shows, where clicking finds it.
    RecordingPaintDevice whole;
    // A dirty rectangle as wide as the song plus both borders draws all 2000.
    drawOn(whole, QRectF(0, 0, view.maxwidth() + 2 * border(), 300));
    ASSERT_EQ(whole.texts.size(), 2000);
    // Every 199th chord is sampled: its drawn name matches the click area, whose bounds hold the
    // middle of the drawn text.
    for (qsizetype i = 0; i < whole.texts.size(); i += 199) {
        EXPECT_EQ(whole.texts[i].text, view.chords()[i].title());
        EXPECT_TRUE(view.chords()[i].bounds().contains(middleOf(whole.texts[i]))) << i;
    }
    EXPECT_EQ(view.chords().size(), 2000);
}

// The delegate may hand over another song before the view is laid out again: drawing never reads past its text.
TEST_F(SongScreenTest, aSongShortenedBeforeTheNextLayoutIsDrawnSafely)
{
    show(numberedLines(20), {400, 300});
    // The song is swapped for a one-line text without calling show again, so the layout still
    // describes 20 lines; only w01 may come out.
    song = std::make_shared<Song>();
    song->setText(QStringLiteral("w01\n"));
    RecordingPaintDevice device;
    drawOn(device);
    EXPECT_EQ(device.joinedText(), QStringLiteral("w01"));
}
