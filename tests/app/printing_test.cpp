// Printing from the application: which songs a job prints, its title, and the printer the page set-up shares;
// every job is printed to a PDF file and read back.
#include "launcheddelegate.h"

#include "failingwrites.h"
#include "filesizelimit.h"

#include <QPageLayout>
#include <QPdfDocument>
#include <QPrinter>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// The fixture writes two songs into the folder before the launch, then makes its own Song objects
// for them. Each test chooses whether a song is shown, selected in the list, or both.
class PrintingTest : public LaunchedDelegateTest
{
protected:
    void SetUp() override
    {
        LaunchedDelegateTest::SetUp();
        TestFiles::write(path(QStringLiteral("shown.pro")), "{title: Shown Song}\n[C]Words on the stage");
        TestFiles::write(path(QStringLiteral("picked.pro")), "{title: Picked Song}\n[G]Lines from the list");
        launchOnFolder();
        shown = std::make_shared<Song>(path(QStringLiteral("shown.pro")));
        picked = std::make_shared<Song>(path(QStringLiteral("picked.pro")));
    }

    // Prints with the print panel answered to write this PDF file.
    void print()
    {
        // The print panel answer is the path of the PDF to write; an empty answer, as used below,
        // cancels.
        dialogs.printPanelAnswers = {pdf()};
        delegate->printDocument();
    }
    // The name is fixed, so each print in a test writes over the file from the one before.
    QString pdf() const { return QDir(output.path()).filePath(QStringLiteral("printed.pdf")); }

    // The printed document's text, all pages.
    QString printedText(QPdfDocument &document)
    {
        QString text;
        // Page texts are joined with nothing between them; the tests only look for phrases within
        // a page.
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text();
        return text;
    }

    SongPtr shown;
    SongPtr picked;
    QTemporaryDir output;
};

} // namespace

TEST_F(PrintingTest, OneSelectedSongPrintsUnderItsOwnTitleThoughAnotherIsShown)
{
    // The shown song is set only to prove that a selection outranks it.
    delegate->setCurrentSong(shown);
    songList.selection = {picked};
    print();
    // `printPanelsShown` records the title each print panel was given, one entry per panel.
    EXPECT_EQ(dialogs.printPanelsShown, QStringList{QStringLiteral("Picked Song")});
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    EXPECT_EQ(document.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Picked Song"));
    const QString text = printedText(document);
    EXPECT_TRUE(text.contains(QStringLiteral("Lines from the list"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Words on the stage"))) << text.toStdString();
}

TEST_F(PrintingTest, WithoutASelectionTheCurrentSongPrintsAndWithoutASongNothing)
{
    // At this point there is no current song and no selection.
    delegate->printDocument();
    EXPECT_TRUE(dialogs.printPanelsShown.isEmpty()) << "no song: no print panel";

    delegate->setCurrentSong(shown);
    // An empty answer cancels the panel, so no file may appear.
    dialogs.printPanelAnswers = {QString()};
    delegate->printDocument();
    EXPECT_FALSE(QFileInfo::exists(pdf())) << "the print panel was cancelled";

    // The third print uses the current song, because nothing is selected.
    print();
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    EXPECT_TRUE(printedText(document).contains(QStringLiteral("Words on the stage")));
}

TEST_F(PrintingTest, SeveralSongsPrintAsOneJobWithNoSingleTitle)
{
    delegate->setCurrentSong(picked);
    print(); // a job of one song names the printer after it
    // The second job has two songs, and its recorded title is empty rather than the first job's
    // "Picked Song".
    songList.selection = {shown, picked};
    print();
    ASSERT_EQ(dialogs.printPanelsShown.size(), 2);
    EXPECT_TRUE(dialogs.printPanelsShown[1].isEmpty()) << "the last job's title is not kept";
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    // Each of the two short songs fills one page.
    EXPECT_EQ(document.pageCount(), 2) << "each song from a new page";
    const QString text = printedText(document);
    EXPECT_TRUE(text.contains(QStringLiteral("Words on the stage")) && text.contains(QStringLiteral("Lines from")));
}

TEST_F(PrintingTest, ThePageSetUpChosenIsTheOnePrintedWith)
{
    delegate->setCurrentSong(shown);
    // A5 in landscape with 20-point margins is the page set-up answer.
    const QPageLayout landscape(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    dialogs.pageSetupAnswers = {landscape};
    delegate->runPageLayout();
    EXPECT_EQ(dialogs.pageSetupsShown, 1);
    print();
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    const QSizeF page = document.pagePointSize(0);
    // In landscape, the printed page's width is A5's portrait height, and its height is A5's
    // width, each within one point.
    EXPECT_NEAR(page.width(), QPageSize(QPageSize::A5).sizePoints().height(), 1.0);
    EXPECT_NEAR(page.height(), QPageSize(QPageSize::A5).sizePoints().width(), 1.0);

    // A nullopt answer cancels the page set-up, and the printer keeps the landscape layout from
    // before.
    dialogs.pageSetupAnswers = {std::nullopt};
    delegate->runPageLayout();
    EXPECT_EQ(delegate->printer().pageLayout().orientation(), QPageLayout::Landscape) << "cancelled: kept";
}

// Two entries of one song share its library song: each prints in its own entry's key, and an entry without a key
// prints the song at minus its capo.
TEST_F(PrintingTest, EachSetListEntryPrintsInItsOwnKey)
{
    TestFiles::write(path(QStringLiteral("twice.pro")), "{title: Twice}\n{key: C}\n{capo: 2}\n[C]Once [F]more");
    delegate->songs()->refresh();
    // Each entry is a new reference to the library song titled Twice. It gets a key only when one
    // is given.
    const auto entry = [](const char *key) {
        const SongPtr song = Song::fromTitleSubtitleReference(QStringLiteral("Twice"));
        if (key)
            song->setPlaylistkey(QString::fromLatin1(key));
        return song;
    };
    playlistsPane.selection = {entry("C"), entry("D"), entry(nullptr)};
    // With set lists shown, the selection in the set list pane is what gets printed, not the song
    // list's.
    delegate->prefs()->setShowPlaylists(true);
    print();
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 3);
    // Expected chords for each page. Key C prints the chords as written. Key D raises C and F by
    // two semitones to D and G. The entry without a key takes the capo of 2 off, so C becomes Bb
    // and F becomes Eb.
    const char *const chords[][2] = {{"C", "F"}, {"D", "G"}, {"Bb", "Eb"}};
    for (int page = 0; page < 3; ++page) {
        // Splitting on whitespace makes each chord match only as a whole word, so "C" is not found
        // inside "Once".
        const QStringList words = document.getAllText(page).text().split(QRegularExpression(QStringLiteral("\\s+")));
        for (const char *chord : chords[page])
            EXPECT_TRUE(words.contains(QString::fromLatin1(chord)))
                << page << " " << chord << ": " << words.join(u' ').toStdString();
    }
}

// Printing over a PDF on a full disk used to leave a cut-off 4 KB file in its place and say nothing.
TEST_F(PrintingTest, APrintThatFailsLeavesTheFileItWouldReplaceAndSaysWhy)
{
    // 400 lines make the song span several pages; this is checked by the page count at the end.
    QString song = QStringLiteral("{title: Long Song}\n");
    for (int line = 0; line < 400; ++line)
        song += QStringLiteral("[C]Line %1 of a song that fills [G]several pages\n").arg(line);
    TestFiles::write(path(QStringLiteral("long.pro")), song.toUtf8());
    delegate->setCurrentSong(std::make_shared<Song>(path(QStringLiteral("long.pro"))));
    struct Case
    {
        const char *what;
        // Each case returns a guard object typed as `shared_ptr<void>`. The disk stays full while
        // the guard is held.
        std::function<std::shared_ptr<void>()> fullDisk;
        const char *reason;
    };
    const Case cases[] = {
        {"the disk fills while the printer writes", [] { return std::make_shared<FileSizeLimit>(4096); },
         "Write failed: the printed file was cut off; the disk may be full."},
        {"the disk is full when the file is flushed",
         [] { return std::make_shared<FailingWrites>(TextFile::WriteStep::Flush); }, "Flush failed: "},
    };
    for (const Case &c : cases) {
        // A previous PDF is in place before each case, and it must be left byte for byte.
        TestFiles::write(pdf(), "the PDF printed before");
        dialogs.asked.clear();
        {
            // The guard lives only for this block, so only `print()` runs on the full disk.
            const std::shared_ptr<void> full = c.fullDisk();
            print();
        }
        EXPECT_EQ(TestFiles::read(pdf()), QByteArray("the PDF printed before")) << c.what;
        // Hidden files are listed too, so a hidden temporary file left beside the PDF would fail
        // the check.
        EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("printed.pdf")})
            << c.what << ": no temporary file is left";
        ASSERT_EQ(dialogs.asked.size(), 1) << c.what;
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The songs could not be printed."));
        // Only the start of the reason is fixed; in the flush case, text after "Flush failed: "
        // may vary.
        EXPECT_TRUE(dialogs.asked[0].informativeText.startsWith(QString::fromUtf8(c.reason)))
            << dialogs.asked[0].informativeText.toStdString();
        EXPECT_TRUE(dialogs.asked[0].informativeText.endsWith(QStringLiteral("Nothing on disk was changed.")));
    }

    // With room on the disk the new file takes the old one's place.
    dialogs.asked.clear();
    // The guards are gone, so this print succeeds, shows no message, and replaces the old file.
    print();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf()), QPdfDocument::Error::None);
    EXPECT_GT(document.pageCount(), 1);
}
