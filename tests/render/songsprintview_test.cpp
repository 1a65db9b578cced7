// Print jobs: the key of each song, the margins, and whole jobs printed to a PDF file and read back.
#include "songsprintview.h"

#include "filesizelimit.h"
#include "logcapture.h"
#include "pdffixture.h"
#include "pdfsong.h"
#include "prefs.h"
#include "printmargins.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

SongPtr songWithText(const QString &text)
{
    auto song = std::make_shared<Song>();
    song->setText(text);
    return song;
}

// Points the printer at a PDF file on A4 paper, so each job below writes a file that can be loaded
// back and counted, or thrown away when the path is /dev/null.
void setUpPdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

TEST(SongsPrintView, EachSongPrintsInItsOwnKey)
{
    const SongPtr capo3 = songWithText("{title: A}\n{capo: 3}\n{key: C}\n[C]la\n");
    const SongPtr capo2InE = songWithText("{title: B}\n{capo: 2}\n{key: E}\n[E]la\n");
    const SongPtr noKey = songWithText("{title: C}\n{capo: 1}\nla\n");
    // A key that none of the capo or playlist rules can yield, so a case that expects it proves
    // printKey took the shown song's key rather than working out its own.
    const PrintKey shownKey{5, true, false};
    const ShownSong shown{capo3, shownKey};
    // count is the number of songs in the job; the shown song's key can only apply when it is the
    // single song printed.
    struct Case
    {
        const char *what;
        PrintItem item;
        qsizetype count;
        PrintKey expected;
    };
    // Traced: capo 3 gives -3; E to a playlist G is three semitones up, giving 3, and E to D is
    // two down, giving -2; an empty playlist key falls back to minus capo 2; a song with no key
    // cannot be moved to G and gets 0.
    const Case cases[] = {
        {"several songs print at minus their capo", {capo3, {}}, 2, {-3}},
        {"a playlist key replaces the capo", {capo2InE, QStringLiteral("G")}, 2, {3}},
        {"the same song in another key", {capo2InE, QStringLiteral("D")}, 2, {-2}},
        {"an empty playlist key names none", {capo2InE, QString()}, 2, {-2}},
        {"a playlist key on a song without a key", {noKey, QStringLiteral("G")}, 2, {0}},
        {"the shown song alone prints as shown", {capo3, {}}, 1, shownKey},
        {"another song alone never borrows the pane's key", {capo2InE, {}}, 1, {-2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SongsPrintView::printKey(c.item, c.count, shown), c.expected) << c.what;
    // With no shown song, a single song falls back to minus its capo, just as in a longer job.
    EXPECT_EQ(SongsPrintView::printKey({capo3, {}}, 1, std::nullopt), PrintKey{-3}) << "nothing shown";
}

// With the default 5 % left and 2 % elsewhere on 595 by 842 points, left is 29.75, right 11.9, and
// top and bottom 16.84.
TEST(PrintMargins, ComeFromTheSettingsAndNeverLeaveNoPaper)
{
    const QSizeF a4(595, 842);
    Prefs prefs; // 5 % left, 2 % right, top and bottom
    struct Case
    {
        const char *what;
        QMarginsF minimum;
        bool odd;
        double left;
        QMarginsF expected;
    };
    // Even pages swap left and right. A printer minimum of 20 raises the three smaller sides but
    // leaves 29.75. A 99 % left margin plus 11.9 on the right is wider than the page, so all four
    // sides fall back to the minimum.
    const Case cases[] = {
        {"odd page", {}, true, 5, {29.75, 16.84, 11.9, 16.84}},
        {"even page: left and right exchanged", {}, false, 5, {11.9, 16.84, 29.75, 16.84}},
        {"raised to the printer's minimum", {20, 20, 20, 20}, true, 5, {29.75, 20, 20, 20}},
        {"no printable area: the minimum", {10, 12, 14, 16}, true, 99, {10, 12, 14, 16}},
    };
    for (const Case &c : cases) {
        // One Prefs object serves every case, so the left margin is set again each time.
        prefs.setLeftPrintMargin(c.left);
        const QMarginsF margins = PrintMargins::marginsFor(a4, c.minimum, prefs, c.odd);
        EXPECT_NEAR(margins.left(), c.expected.left(), 0.001) << c.what;
        EXPECT_NEAR(margins.top(), c.expected.top(), 0.001) << c.what;
        EXPECT_NEAR(margins.right(), c.expected.right(), 0.001) << c.what;
        EXPECT_NEAR(margins.bottom(), c.expected.bottom(), 0.001) << c.what;
    }
}

// Sets a 10 % top margin on an odd page, then reads back the area the printer was given.
TEST(PrintMargins, AreWrittenIntoThePrinter)
{
    Prefs prefs;
    prefs.setTopPrintMargin(10);
    QPrinter printer;
    setUpPdfPrinter(printer, QStringLiteral("/dev/null"));
    PrintMargins::setPrintMarginsForOddPage(printer, prefs, true);
    const QRectF area = PrintMargins::printArea(printer);
    // The real area runs from 29.75 to 583.1 across and from 84.2 (10 % of 842) to 825.16 down.
    // The expected rect is the smallest integral one that encloses it: 29 and 84 are floored, 584
    // and 826 are ceiled, giving width 555 and height 742.
    EXPECT_EQ(area, QRectF(29, 84, 555, 742)) << "integral: (29.75, 84.2) to (583.1, 825.16)";
}

TEST(SongsPrintView, PrintsAPdfSongOnePagePerPage)
{
    QTemporaryDir folder;
    const QString songPath = folder.filePath(QStringLiteral("Song.pdf"));
    // Three pages with a landscape one in the middle, so the count shows that a page of another
    // shape is still printed as exactly one page.
    ASSERT_TRUE(writeBlackPdf(songPath, {{595, 842}, {842, 595}, {595, 842}}));
    Prefs live;
    // The job has one item with no playlist key, and no song is shown in the pane.
    SongsPrintView job({{std::make_shared<PDFSong>(songPath), {}}}, std::nullopt, live);

    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfPrinter(printer, output);
    ASSERT_TRUE(job.print(printer));
    QPdfDocument printed;
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 3);

    // A page range prints those pages only.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(job.print(printer));
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 2);
}

TEST(SongsPrintView, ReportsAJobWithNothingToPrintNowhereToWriteOrAFileCutOff)
{
    QTemporaryDir folder;
    const QString songPath = folder.filePath(QStringLiteral("Song.pdf"));
    ASSERT_TRUE(writeBlackPdf(songPath, {{595, 842}, {595, 842}, {595, 842}}));
    Prefs live;
    LogCapture log;
    QPrinter printer;
    QString why;

    // A song whose file does not exist contributes no pages, so the job fails before anything is
    // written and logs the reason.
    SongsPrintView unreadable({{std::make_shared<PDFSong>(folder.filePath(QStringLiteral("gone.pdf"))), {}}},
                              std::nullopt, live);
    setUpPdfPrinter(printer, folder.filePath(QStringLiteral("out.pdf")));
    EXPECT_FALSE(unreadable.print(printer, &why));
    EXPECT_EQ(why, QStringLiteral("there is nothing to print"));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Could not print to")));

    SongsPrintView job({{std::make_shared<PDFSong>(songPath), {}}}, std::nullopt, live);
    // The output folder does not exist, so the printer fails to open even though the song has
    // pages.
    setUpPdfPrinter(printer, folder.filePath(QStringLiteral("no folder/out.pdf")));
    EXPECT_FALSE(job.print(printer, &why));
    EXPECT_EQ(why, QStringLiteral("the printer cannot be opened"));

    // The printer says nothing of a write that failed midway: it used to answer true for a 4 KB stump.
    const QString cutOff = folder.filePath(QStringLiteral("cut.pdf"));
    setUpPdfPrinter(printer, cutOff);
    {
        const FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(job.print(printer, &why));
    }
    EXPECT_EQ(why, QStringLiteral("the printed file was cut off; the disk may be full"));
    // The partial file stays on disk, no larger than the limit.
    EXPECT_LE(QFileInfo(cutOff).size(), 4096);
}

// The job works on its own copy of the settings: white text is turned black for paper,
// showlyricsonly is carried across, and the live object keeps its white.
TEST(SongsPrintView, PrintsWithAPaperCopyOfTheLiveSettings)
{
    Prefs live;
    live.textfontprefs()->setColor(Qt::white);
    live.setShowlyricsonly(true);
    SongsPrintView job({}, std::nullopt, live);
    EXPECT_EQ(job.prefs().textfontprefs()->color(), QColor(Qt::black));
    EXPECT_TRUE(job.prefs().showlyricsonly());
    EXPECT_EQ(live.textfontprefs()->color(), QColor(Qt::white));
}
