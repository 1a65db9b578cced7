// Text songs printed to a PDF file and read back: pages, columns, page breaks, auto-zoom, chord rows, keys.
#include "songprint.h"

#include "logcapture.h"
#include "pdffixture.h"
#include "pdfsong.h"
#include "rendertesthelpers.h"
#include "songfixture.h"
#include "songsprintview.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>

namespace {

// A song of numbered lines "Line 001 ..." under a title, with a chord on every line.
QString numberedSong(const QString &title, int lines, const QString &chord = QStringLiteral("Am"))
{
    // The title line holds no label, so labelsIn counts only the numbered lines that follow it.
    QString text = QStringLiteral("{title: %1}\n").arg(title);
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("[%1]Line %2 of %3\n").arg(chord).arg(i, 3, 10, QChar(u'0')).arg(title);
    return text;
}

// Finds every label in page or song text, in the order it stands there; the tests compare these
// ordered lists, so a line printed out of place fails even when the counts agree.
QStringList labelsIn(const QString &text)
{
    // The number must be exactly three digits followed by " of", and \w+ takes a single word of
    // the title, so a label keeps its whole title only when the title is one word.
    static const QRegularExpression label(QStringLiteral("Line \\d{3} of \\w+"));
    QStringList labels;
    for (auto it = label.globalMatch(text); it.hasNext();)
        labels.append(it.next().captured());
    return labels;
}

} // namespace

class SongPrintTest : public SongFixture
{
protected:
    // Each test starts from one column and no chord diagrams, and turns on only what it checks.
    SongPrintTest()
    {
        prefs.setPrintMultiColumns(false);
        prefs.setPrintChords(false);
    }

    static SongPtr songOf(const QString &text)
    {
        auto song = std::make_shared<Song>();
        song->setText(text);
        return song;
    }

    // Prints the job to an A4 PDF file and loads it into the document.
    void print(SongsPrintView &job, QPdfDocument &document)
    {
        // Every print in a test writes the same file inside the temporary directory, so a later
        // print replaces the earlier one after it has been loaded.
        const QString path = output.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // A failed print or load is recorded without stopping the test.
        EXPECT_TRUE(job.print(printer));
        EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
    }

    // Prints the job to a PDF file and answers the text of each page.
    QStringList printed(SongsPrintView &job)
    {
        QPdfDocument document;
        print(job, document);
        QStringList pages;
        // One string per PDF page, in page order, so a test's page index is the printed page.
        for (int page = 0; page < document.pageCount(); ++page)
            pages.append(document.getAllText(page).text());
        return pages;
    }

    // The labels of the lines the walk put on each page of item index.
    static QList<QStringList> labelsPerPage(SongsPrintView &job, qsizetype index)
    {
        // A reference dynamic_cast throws std::bad_cast when the item is not laid out as a
        // SongPrint, so this helper suits text songs only.
        auto &song = dynamic_cast<SongPrint &>(job.songView(index));
        // One label list per page the pagination counted, so an empty page still has its entry and
        // the sizes can be compared with the PDF's page count.
        QList<QStringList> pages(song.pageCount());
        const QString &text = job.items().at(index).song->text();
        // joinedLines and places run in parallel: place i tells where joined line i went, and its
        // range locates that line in the song's text.
        for (qsizetype i = 0; i < song.joinedLines().size(); ++i) {
            const PrintWalk::Place &place = song.places().at(i);
            const TextRange range = song.joinedLines().at(i).range;
            // A line whose place has a negative page stands on no page and adds no labels.
            if (place.page >= 0)
                pages[place.page] += labelsIn(text.mid(range.location, range.length));
        }
        return pages;
    }

    QTemporaryDir output;
};

TEST_F(SongPrintTest, EachPageHoldsExactlyTheLinesPaginationPutThere)
{
    SongsPrintView job({{songOf(numberedSong(QStringLiteral("Long"), 120)), {}}}, std::nullopt, prefs);
    const QStringList pages = printed(job);
    const QList<QStringList> expected = labelsPerPage(job, 0);
    // One column of 120 numbered lines on A4 must run to at least three pages for the comparison
    // to test page breaks at all.
    ASSERT_GE(pages.size(), 3);
    ASSERT_EQ(pages.size(), expected.size());
    QStringList all;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // The same labels in the same order on each page: the drawn pages follow the walk's
        // places, not a pagination of their own.
        EXPECT_EQ(labelsIn(pages[page]), expected[page]) << "page " << page;
        all += labelsIn(pages[page]);
    }
    // Across all pages each of the 120 lines shows; removeDuplicates answers how many entries it
    // removed, so 0 means none came twice.
    EXPECT_EQ(all.size(), 120);
    EXPECT_EQ(all.removeDuplicates(), 0) << "no line is printed twice";
}

TEST_F(SongPrintTest, EverySongStartsOnANewPage)
{
    SongsPrintView job({{songOf(numberedSong(QStringLiteral("First"), 3)), {}},
                        {songOf(numberedSong(QStringLiteral("Second"), 3)), {}}},
                       std::nullopt, prefs);
    const QStringList pages = printed(job);
    // Three short lines each would fit on one page, so a second page can only come from each song
    // beginning a new one.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(labelsIn(pages[0]).size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("First")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Second")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Line 001 of Second")));
}

TEST_F(SongPrintTest, APageBreakEndsTheColumnOrThePage)
{
    // One break between two lines: in one column it must start page two, in several columns only
    // the next column.
    const QString text = QStringLiteral("{title: Break}\n[C]Line 001 of Break\n{new_page}\n[G]Line 002 of Break\n");
    {
        SongsPrintView job({{songOf(text), {}}}, std::nullopt, prefs);
        const QStringList pages = printed(job);
        ASSERT_EQ(pages.size(), 2) << "one column: the break opens a page";
        EXPECT_EQ(labelsIn(pages[1]), QStringList{"Line 002 of Break"});
    }
    prefs.setPrintMultiColumns(true);
    SongsPrintView job({{songOf(text), {}}}, std::nullopt, prefs);
    const QStringList pages = printed(job);
    auto &song = dynamic_cast<SongPrint &>(job.songView(0));
    ASSERT_GE(song.view().numColumns(), 2);
    ASSERT_EQ(pages.size(), 1) << "several columns: the break opens the second column";
    // Columns count from zero, so the last line's column 1 is the second column, on the single
    // page.
    EXPECT_EQ(song.places().last().column, 1);
}

TEST_F(SongPrintTest, PageBreaksAtTheEdgesOfASongMakeNoBlankPage)
{
    // A break before the title and two in a row after the last line would each open an empty page
    // if taken as they stand; one page for one line shows that none of them does.
    const QString text = QStringLiteral("{new_page}\n{title: Edges}\nLine 001 of Edges\n{new_page}\n{new_page}\n");
    SongsPrintView job({{songOf(text), {}}}, std::nullopt, prefs);
    EXPECT_EQ(printed(job).size(), 1);
}

TEST_F(SongPrintTest, AutoZoomPutsALongSongOnOnePage)
{
    prefs.setPrintAutoZoom(true);
    // Run once in one column and once in several, with the same prefs changed between the runs.
    for (bool columns : {false, true}) {
        prefs.setPrintMultiColumns(columns);
        // Too long for one page even in four columns at full size; the page break is ignored.
        SongsPrintView job(
            {{songOf(numberedSong(QStringLiteral("Long"), 200) + QStringLiteral("{new_page}\nend\n")), {}}},
            std::nullopt, prefs);
        const QStringList pages = printed(job);
        ASSERT_EQ(pages.size(), 1) << "columns " << columns;
        // All 200 labels on the single page mean the zoom shrank the text instead of dropping
        // lines, and the {new_page} before "end" opened no second page.
        EXPECT_EQ(labelsIn(pages[0]).size(), 200) << "columns " << columns;
        auto &song = dynamic_cast<SongPrint &>(job.songView(0));
        EXPECT_LT(song.view().zoomScale(), 1.0f);
        // Several columns appear exactly when the multi-column setting is on.
        EXPECT_EQ(song.view().numColumns() > 1, columns);
    }
}

TEST_F(SongPrintTest, AutoZoomNeverEnlargesAShortSong)
{
    prefs.setPrintAutoZoom(true);
    SongsPrintView job({{songOf(numberedSong(QStringLiteral("Short"), 2)), {}}}, std::nullopt, prefs);
    EXPECT_EQ(printed(job).size(), 1);
    // Two lines fit at full size, so the scale stays exactly 1.0 rather than growing to fill the
    // page.
    EXPECT_EQ(dynamic_cast<SongPrint &>(job.songView(0)).view().zoomScale(), 1.0f);
}

TEST_F(SongPrintTest, ASongWithNothingToPrintTakesNoPageInCountingOrDrawing)
{
    for (bool autoZoom : {false, true}) {
        prefs.setPrintAutoZoom(autoZoom);
        // The middle song holds only a key directive and no printable line; two pages, with After
        // on the second, mean it took no page in the count nor when drawn, with or without
        // auto-zoom.
        SongsPrintView job({{songOf(numberedSong(QStringLiteral("Before"), 2)), {}},
                            {songOf(QStringLiteral("{key: C}\n")), {}},
                            {songOf(numberedSong(QStringLiteral("After"), 2)), {}}},
                           std::nullopt, prefs);
        const QStringList pages = printed(job);
        ASSERT_EQ(pages.size(), 2) << "auto-zoom " << autoZoom;
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Line 001 of After"))) << "auto-zoom " << autoZoom;
    }
}

TEST_F(SongPrintTest, TextAndPdfSongsShareOnePageSequence)
{
    const QString pdf = output.filePath(QStringLiteral("Sheet.pdf"));
    // A three-page PDF of 595 by 842 points, A4 size, sits between two one-page text songs: 1 + 3
    // + 1 gives the five pages, and the last text song's second line must be on the fifth.
    ASSERT_TRUE(writeBlackPdf(pdf, {{595, 842}, {595, 842}, {595, 842}}));
    SongsPrintView job({{songOf(numberedSong(QStringLiteral("Before"), 2)), {}},
                        {std::make_shared<PDFSong>(pdf), {}},
                        {songOf(numberedSong(QStringLiteral("After"), 2)), {}}},
                       std::nullopt, prefs);
    const QStringList pages = printed(job);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Before")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Line 002 of After")));
}

TEST_F(SongPrintTest, ChordsPrintInTheItemsKeyUnlessLyricsOnly)
{
    const SongPtr song = songOf(QStringLiteral("{title: Keys}\n{key: C}\n[Am]Line 001 of Keys\n"));
    {
        // The same song object is listed twice, once with key D and once with none: C to D raises
        // Am to Bm on the first page, while the second keeps the song's own Am, so an item's key
        // does not stick to the shared song.
        SongsPrintView job({{song, QStringLiteral("D")}, {song, {}}}, std::nullopt, prefs);
        const QStringList pages = printed(job);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Bm"))) << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Am"))) << "the same song again, in its own key";
    }
    prefs.setShowlyricsonly(true); // never stored: the job must take it from the live settings
    SongsPrintView job({{song, {}}}, std::nullopt, prefs);
    const QStringList pages = printed(job);
    ASSERT_EQ(pages.size(), 1);
    // In lyrics-only mode no chord name prints, yet the words still do.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Am")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Line 001 of Keys")));
}

TEST_F(SongPrintTest, TheShownSongAlonePrintsAsShown)
{
    const SongPtr song = songOf(QStringLiteral("{title: Shown}\n{key: C}\n[Am]Line 001 of Shown\n"));
    // The expected Bm is the song's Am two semitones up, taken from the shown state and not from
    // the song's own key C.
    SongsPrintView job({{song, {}}}, ShownSong{song, {2, false, false}}, prefs);
    EXPECT_TRUE(printed(job).value(0).contains(QStringLiteral("Bm")));
}

TEST_F(SongPrintTest, ChordRowsHoldAWholeNumberOfDrawableChords)
{
    useChordLibrary();
    prefs.setPrintChords(true);
    prefs.setNumPrintChordsPerRow(4);
    prefs.setPrintChordsAtTop(true);
    // The log is captured before the job is built, so the warning for Bb, which the chord library
    // cannot draw, is caught.
    LogCapture log;
    const QString text =
        QStringLiteral("{title: Rows}\n{subtitle: Sub}\n[A]one [C]two [Bb]three [D]four [E]five [G]six\n");
    SongsPrintView job({{songOf(text), {}}}, std::nullopt, prefs);
    EXPECT_EQ(printed(job).size(), 1);
    auto &song = dynamic_cast<SongPrint &>(job.songView(0));
    const PrintChordRows &rows = song.chordRows();
    // songchordnames keeps every chord in the order of first use, Bb included, though it is not
    // drawn.
    EXPECT_EQ(rows.songchordnames(), (QStringList{"A", "C", "Bb", "D", "E", "G"}));
    ASSERT_EQ(rows.chordlines().size(), 2);
    // Four per row counts only drawable chords: A, C, D, E fill the first row, so its range over
    // the names, from 0 with length 5, also spans the skipped Bb, and G alone makes the second
    // row.
    EXPECT_EQ(rows.chordlines()[0].range, (TextRange{0, 5})) << "four chords and the unknown name among them";
    EXPECT_EQ(rows.chordlines()[1].range, (TextRange{5, 1}));
    // A row's height is 1.2 times a quarter of 555: 1.2 * 555 / 4 = 166.5, which std::round makes
    // 167.
    EXPECT_EQ(rows.chordlines()[0].height, std::round(1.2f * 555 / 4));
    // The rows stand right after the subtitle.
    EXPECT_TRUE(song.joinedLines()[2].chords);
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Cannot print unknown chord Bb (ignored)")));
}

TEST_F(SongPrintTest, MoreColumnsThanChordsPerRowStillPrintOneChordPerRow)
{
    useChordLibrary();
    prefs.setPrintChords(true);
    prefs.setNumPrintChordsPerRow(4);
    // The SongPrint is built and laid out directly, with no print job, so the six columns set here
    // hold when calcPrintInfosForText runs.
    SongPrint song(songOf(QStringLiteral("[A]a [C]c\n")), {}, prefs);
    song.view().setNumColumns(6);
    song.calcPrintInfosForText(QStringLiteral("[A]a [C]c\n"), QRectF(0, 0, 600, 800));
    // Six columns with four chords per row still leave one chord per row rather than none, so the
    // two chords take two rows.
    EXPECT_EQ(song.chordRows().chordsPerRow(), 1);
    EXPECT_EQ(song.chordRows().chordlines().size(), 2);
}

TEST(SongPrint, ColumnsOfTheWidestLine)
{
    // The first argument is the room and the second the widest line: 500 over 240 gives two whole
    // columns, while a line wider than the room and a width of 0 both give one, never zero.
    EXPECT_EQ(SongPrint::numPrintColumns(500, 240, 0), 2);
    EXPECT_EQ(SongPrint::numPrintColumns(500, 501, 0), 1);
    EXPECT_EQ(SongPrint::numPrintColumns(500, 0, 0), 1);
    // With the third argument 7, lines of 100 in 500 give four columns, not the five that 500 /
    // 100 would.
    EXPECT_EQ(SongPrint::numPrintColumns(500, 100, 7), 4);
}

TEST_F(SongPrintTest, ImageHeightsAreWholePointsWhilePrinting)
{
    // The image is written to a file because the image directive names a path; 1000 by 333 pixels
    // gives a height that is not whole once scaled to the width.
    QImage picture(1000, 333, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const QString path = output.filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(picture.save(path));
    // The song's own text stays empty: calcPrintInfosForText lays out the text passed to it.
    SongPrint song(songOf(QString()), {}, prefs);
    song.calcPrintInfosForText(QStringLiteral("{image: src=\"%1\"}\nline\n").arg(path), QRectF(0, 0, 555, 800));
    ASSERT_FALSE(song.view().lines().isEmpty());
    ASSERT_FALSE(song.view().lines()[0].image.isNull());
    EXPECT_EQ(song.view().lines()[0].height, 185.0f) << "555 / 1000 x 333 = 184.8, rounded";
}

TEST_F(SongPrintTest, TheLineThatNoLongerFitsTheFirstColumnTopsTheSecond)
{
    prefs.setPrintMultiColumns(true);
    SongPrint song(songOf(numberedSong(QStringLiteral("Cols"), 60)), {}, prefs);
    // paginate chooses the columns for a 600 by 400 page itself; sixty lines must need at least
    // two.
    song.paginate(QSizeF(600, 400));
    ASSERT_GE(song.view().numColumns(), 2);
    const double columnWidth = 600.0 / song.view().numColumns();
    QImage page = pointCanvas(600, 400);
    QPainter painter(&page);
    song.drawPage(painter, 0, QRectF(0, 0, 600, 400));
    painter.end();
    // Ink at the top of both columns: the second column begins at y 0, not below where the first
    // column ends.
    EXPECT_GT(inkIn(page, QRectF(0, 0, columnWidth, 40)), 0);
    EXPECT_GT(inkIn(page, QRectF(columnWidth, 0, columnWidth, 40)), 0) << "the second column starts at the top";
    // The strip is two points wide and ends one point left of the second column, running from y 50
    // to 350, and must hold over 250 marks of the separator.
    EXPECT_GT(inkIn(page, QRectF(columnWidth - 3, 50, 2, 300)), 250) << "a faint separator 2 points left of it";
}

// Columns as wide as the song's widest line keep the lines laid out in one column, measured again: the pages are
// those a layout in the columns makes.
TEST_F(SongPrintTest, ColumnsPaginateAsALayoutInThemWould)
{
    prefs.setPrintMultiColumns(true);
    // section(u'\n', 1) drops the "{title: Cols}" line of the numbered song, so the long title
    // above is the only one; a tab block ends the text.
    const QString text =
        QStringLiteral("{title: A Title Wider Than A Column Would Be}\n{st: Its subtitle}\n{c: A comment}\n") +
        numberedSong(QStringLiteral("Cols"), 90).section(u'\n', 1) + QStringLiteral("{sot}\ne|---0---|\n{eot}\n");
    const QSizeF area(560, 400);
    // One SongPrint chooses its columns by paginating; the other is given that count and laid out
    // once in the same area, and every measured result must agree.
    SongPrint paginated(songOf(text), {}, prefs);
    paginated.paginate(area);
    const int columns = paginated.view().numColumns();
    ASSERT_GE(columns, 2);
    SongPrint laidOut(songOf(text), {}, prefs);
    laidOut.view().setNumColumns(columns);
    laidOut.calcPrintInfosForText(text, QRectF(QPointF(), area));
    EXPECT_EQ(paginated.view().lineHeights(), laidOut.view().lineHeights());
    EXPECT_EQ(paginated.places(), laidOut.places());
    EXPECT_EQ(paginated.view().titlefontsize(), laidOut.view().titlefontsize());
    EXPECT_EQ(paginated.pageCount(), laidOut.pageCount());
}

// The texts of a printed column are drawn together, in the column's place: every line's words stand in its column.
TEST_F(SongPrintTest, PrintedWordsStandInTheColumnOfTheirLine)
{
    prefs.setPrintMultiColumns(true);
    SongsPrintView job({{songOf(numberedSong(QStringLiteral("Cols"), 150)), {}}}, std::nullopt, prefs);
    QPdfDocument document;
    print(job, document);
    const auto &song = dynamic_cast<const SongPrint &>(job.songView(0));
    const int columns = song.view().numColumns();
    ASSERT_GE(columns, 2);
    ASSERT_GE(document.pageCount(), 1);
    // Each column takes an equal share of the print area's width, counted from the area's left
    // edge.
    const double columnWidth = job.printArea().width() / columns;
    const QString &text = job.items().at(0).song->text();
    const QString pageText = document.getAllText(0).text();
    QSet<int> columnsSeen;
    for (qsizetype i = 0; i < song.joinedLines().size(); ++i) {
        const PrintWalk::Place &place = song.places().at(i);
        const TextRange range = song.joinedLines().at(i).range;
        const QStringList labels = labelsIn(text.mid(range.location, range.length));
        // Only labelled lines placed on the first page are checked, since only page 0's text is
        // read.
        if (place.page != 0 || labels.isEmpty())
            continue;
        // Each label occurs once in this song, so the first match in the page text belongs to this
        // line.
        const qsizetype at = pageText.indexOf(labels.first());
        ASSERT_GE(at, 0) << labels.first().toStdString();
        const QRectF words = document.getSelectionAtIndex(0, int(at), int(labels.first().size())).boundingRectangle();
        const double left = job.printArea().x() + place.column * columnWidth;
        // The words' left edge may lie up to one point before the column; their right edge must
        // not pass its end.
        EXPECT_GE(words.left(), left - 1) << labels.first().toStdString() << " in column " << place.column;
        EXPECT_LE(words.right(), left + columnWidth) << labels.first().toStdString() << " in column " << place.column;
        columnsSeen.insert(place.column);
    }
    // Every column index shows among first-page lines, so 150 lines fill all of the first page's
    // columns.
    EXPECT_EQ(columnsSeen.size(), columns) << "the first page fills every column";
}

// Printed records are drawn as the layout cut them: a word wider than the column fills row after row, each with
// the part its record holds, no character lost or printed twice.
TEST_F(SongPrintTest, AWordWiderThanTheColumnPrintsWholeOverItsRows)
{
    // 600 digits in one word, far wider than an A4 column.
    const QString word = QStringLiteral("0123456789").repeated(60);
    SongsPrintView job({{songOf(QStringLiteral("{title: Wide}\n[C]%1 and after\n").arg(word)), {}}}, std::nullopt,
                       prefs);
    const QStringList pages = printed(job);
    ASSERT_EQ(pages.size(), 1);
    const auto &song = dynamic_cast<const SongPrint &>(job.songView(0));
    // At least four layout rows mean the word was cut over rows of its own.
    ASSERT_GE(song.view().lines().size(), 4) << "the word takes rows of its own";
    QString digits;
    // Only the word holds digits, since title, chord and "and after" have none, so the digits in
    // page order must rebuild the word with no character lost, repeated or reordered.
    for (const QChar c : pages[0])
        if (c.isDigit())
            digits += c;
    EXPECT_EQ(digits, word);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("and after")));
}

// On paper the boxes behind comments are drawn together after the lines that hold them, and still below the words.
TEST_F(SongPrintTest, PrintedCommentsStandAboveTheirBoxes)
{
    const QColor box(255, 255, 0);
    prefs.commentfontprefs()->setBackgroundColor(box);
    prefs.commentfontprefs()->setColor(Qt::black);
    const QStringList comments = {QStringLiteral("Boxed words"), QStringLiteral("More boxed words")};
    // Three comments: two on lines of their own and one inline on the second line, repeating the
    // first text.
    const QString song =
        QStringLiteral("{title: Boxes}\n{c: %1}\n[C]Line 001 of Boxes\n{c: %2}\n[G]Line 002 of Boxes {c: %1}\n")
            .arg(comments[0], comments[1]);
    SongsPrintView job({{songOf(song), {}}}, std::nullopt, prefs);
    QPdfDocument document;
    print(job, document);
    ASSERT_EQ(document.pageCount(), 1);
    constexpr qreal kPixelsPerPoint = 2;
    // Rendered at two pixels per point, so PDF rectangles in points are scaled by kPixelsPerPoint
    // into pixels.
    const QImage page = document.render(0, (document.pagePointSize(0) * kPixelsPerPoint).toSize());
    const QString pageText = document.getAllText(0).text();
    int found = 0;
    // Searching for "oxed words" matches both "Boxed words" and "More boxed words" whatever the
    // case of the B; each match moves on by its 10 characters.
    for (qsizetype at = 0; (at = pageText.indexOf(QStringLiteral("oxed words"), at)) >= 0; at += 10, ++found) {
        const QRectF words = document.getSelectionAtIndex(0, int(at), 10).boundingRectangle();
        const QRect pixels =
            QRectF(words.topLeft() * kPixelsPerPoint, words.size() * kPixelsPerPoint).adjusted(0, 3, 0, -3).toRect();
        int boxPixels = 0;
        int inkPixels = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                // Only the exact box colour counts as box, and a gray value below 96 as ink; black
                // words over the yellow box give both.
                boxPixels += pixel == box.rgb();
                inkPixels += qGray(pixel) < 96;
            }
        // Over a quarter of the area in the box colour shows the box was drawn; over 40 dark
        // pixels show the words were drawn after it, not hidden under it.
        EXPECT_GT(boxPixels, pixels.width() * pixels.height() / 4) << "comment " << found << ": its box";
        EXPECT_GT(inkPixels, 40) << "comment " << found << ": its words, above the box";
    }
    EXPECT_EQ(found, 3);
}

TEST_F(SongPrintTest, DiagramRowsAreTitledAsTheChordsOverTheWords)
{
    // Printed four semitones down for the capo, in G# minor: the words show sharps while the library spells flats;
    // shown with all chords flat they show flats.
    useChordLibrary();
    prefs.setPrintChords(true);
    const SongPtr song = songOf(QStringLiteral("{title: Capo}\n{key: Cm}\n{capo: 4}\n[Cm]one [Eb/G]two [Cm]three\n"));
    struct Case
    {
        std::optional<ShownSong> shown;
        QStringList names;
        QStringList others;
    };
    // Cm four semitones down is G#m or Abm, and Eb/G is B/D# or B/Eb; others holds the spellings
    // each case must not show anywhere on the page.
    const Case cases[] = {
        {std::nullopt, {"G#m", "B/D#"}, {"Abm", "B/Eb"}},
        {ShownSong{song, {-4, true, false}}, {"Abm", "B/Eb"}, {"G#m", "B/D#"}},
    };
    for (const Case &c : cases) {
        SongsPrintView job({{song, {}}}, c.shown, prefs);
        const QStringList pages = printed(job);
        ASSERT_EQ(pages.size(), 1);
        const auto count = [&](const QString &name) { return int(pages[0].count(name)); };
        EXPECT_EQ(count(c.names[0]), 3) << "twice over the words, once over its diagram: " << pages[0].toStdString();
        EXPECT_EQ(count(c.names[1]), 2) << "once over the words, once over its diagram";
        EXPECT_EQ(count(c.others[0]) + count(c.others[1]), 0);
        // The diagram rows' names equal the names over the words, in order, so both follow the
        // same spelling.
        EXPECT_EQ(dynamic_cast<SongPrint &>(job.songView(0)).chordRows().songchordnames(), c.names);
    }
}

TEST_F(SongPrintTest, ATabSongsChordWordsGetDiagramRows)
{
    useChordLibrary();
    prefs.setPrintChords(true);
    prefs.setNumPrintChordsPerRow(4);
    // No bracketed chords: lines of chord names over words make the song a tab, and its chords
    // come from those name lines.
    const SongPtr song = songOf(QStringLiteral("Am      C     G\nWhen the night has come\nD   E\nand the land\n"));
    SongsPrintView job({{song, {}}}, std::nullopt, prefs);
    const QStringList pages = printed(job);
    ASSERT_EQ(pages.size(), 1);
    auto &printedSong = dynamic_cast<SongPrint &>(job.songView(0));
    ASSERT_TRUE(printedSong.view().isTab());
    const PrintChordRows &rows = printedSong.chordRows();
    // Names in order of first use, Am, C, G from the first chord line and D, E from the second;
    // four per row makes two rows.
    EXPECT_EQ(rows.songchordnames(), (QStringList{"Am", "C", "G", "D", "E"}));
    ASSERT_EQ(rows.chordlines().size(), 2);
    EXPECT_TRUE(printedSong.joinedLines().last().chords) << "the rows follow the song";
    EXPECT_EQ(pages[0].count(QStringLiteral("Am")), 2) << "over the words and over its diagram";
}
