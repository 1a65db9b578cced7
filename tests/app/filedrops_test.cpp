// Files dropped on the main window: which drops the window takes where, and what each file becomes.
#include "launcheddelegate.h"

#include "filedrag.h"
#include "logcapture.h"
#include "panesplitview.h"
#include "pdfsong.h"
#include "samelibrary.h"
#include "songs.h"
#include "vellorinwindowlayout.h"

namespace {

// The three panes a drop can land on.
enum class Place { List, SongView, Editor };

class FileDropsTest : public LaunchedDelegateTest
{
protected:
    void SetUp() override
    {
        LaunchedDelegateTest::SetUp();
        launchInRock();
    }

    // Returns the centre of a pane in window coordinates, the coordinates that drags and
    // acceptsDrop take.
    QPoint at(Place place) const
    {
        // Any place other than List or SongView means the editor pane.
        const PaneSplitView::Pane pane = place == Place::List       ? PaneSplitView::ListPane
                                         : place == Place::SongView ? PaneSplitView::SongViewPane
                                                                    : PaneSplitView::SongEditPane;
        const QWidget *view = delegate->splitView()->paneView(pane);
        return view->mapTo(delegate->window(), view->rect().center());
    }

    // With drop false, the result tells whether the window accepts the files at that point; with
    // drop true, the drop is carried out, as the second test relies on.
    bool drag(const QStringList &paths, const QPoint &windowPos, bool drop = false)
    {
        return FileDrag::over(*delegate->window(), paths, windowPos, drop);
    }

    // Only the .pro files directly inside a category, sorted by name; imports into a category end
    // in .pro.
    QStringList songFiles(const QString &category) const
    {
        return QDir(path(category)).entryList({QStringLiteral("*.pro")}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(FileDropsTest, TheFirstFileAndThePlaceDecideWhetherTheWindowTakesTheDrop)
{
    // The settings and layout files hold just "{}"; for acceptance, their extensions are what the
    // test varies.
    const QString fonts = outside(QStringLiteral("stage.vellorinfontsettings"), "{}");
    const QString layout = outside(QStringLiteral("stage.vellorinlayout"), "{}");
    const QString song = outside(QStringLiteral("song.cho"));
    const QString pdf = outside(QStringLiteral("sheet.PDF"), "%PDF-1.4");
    const QString text = outside(QStringLiteral("notes.md"), "# notes");
    const QString image = outside(QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // Whether a drag is accepted over the list, the song view, the shown editor and the hidden
    // editor.
    struct Case
    {
        QString file;
        bool list, songView, editor, hiddenEditor;
    };
    // Settings and layout files are accepted everywhere; songs and PDFs only over the list or the
    // editor; other text and images only over the shown editor.
    const Case cases[] = {
        {fonts, true, true, true, true}, {layout, true, true, true, true},  {song, true, false, true, false},
        {pdf, true, false, true, false}, {text, false, false, true, false}, {image, false, false, true, false},
    };
    const QPoint list = at(Place::List), songView = at(Place::SongView), editor = at(Place::Editor);
    for (const Case &c : cases) {
        const QString name = QFileInfo(c.file).fileName();
        // Each file is dragged ahead of a song, and the result must follow the first file alone.
        EXPECT_EQ(drag({c.file, song}, list), c.list) << name.toStdString();
        EXPECT_EQ(drag({c.file, song}, songView), c.songView) << name.toStdString();
        EXPECT_EQ(drag({c.file, song}, editor), c.editor) << name.toStdString();
    }
    // The editor's point was taken while it showed; once it is hidden, only settings and layout
    // files are accepted there.
    delegate->splitView()->toggleSongEdit();
    ASSERT_FALSE(delegate->isSongEditVisible());
    for (const Case &c : cases)
        EXPECT_EQ(drag({c.file}, editor), c.hiddenEditor) << c.file.toStdString();
    // An empty list of files is not accepted.
    EXPECT_FALSE(delegate->acceptsDrop({}, list));
}

TEST_F(FileDropsTest, RealDragEventsReachTheDecisionsAndASongIsImportedIntoTheCurrentCategory)
{
    const QString song = outside(QStringLiteral("dropped.pro"));
    // Over the song pane, a dropped song is refused and nothing is written.
    EXPECT_FALSE(drag({song}, at(Place::SongView), true)) << "a song is refused over the song pane";
    EXPECT_EQ(songFiles(QStringLiteral("Rock")), QStringList{QStringLiteral("first.pro")});

    const LogCapture log;
    ASSERT_TRUE(drag({song}, at(Place::List), true));
    EXPECT_EQ(songFiles(QStringLiteral("Rock")),
              (QStringList{QStringLiteral("Dropped.pro"), QStringLiteral("first.pro")}));
    ASSERT_NE(delegate->currentSong(), nullptr);
    // The file named dropped.pro is imported as Rock/Dropped.pro.
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("Rock/Dropped.pro")));
    // The copy is taken in as written, reading nothing, and the list shows it chosen.
    EXPECT_EQ(calls.count(QStringLiteral("songList.showLibrary")), 1);
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    EXPECT_EQ(delegate->songs()->songForSong(delegate->currentSong()), delegate->currentSong());
    expectLibraryAsRead(*delegate->songs());
    // Right after the import, the watching is still paused, so the folder watcher does not react
    // to this write.
    EXPECT_TRUE(delegate->noFSRefresh()) << "the import is the program's own write";
}

TEST_F(FileDropsTest, EachFileOfADropIsHandledByItsKind)
{
    const QString one = outside(QStringLiteral("one.pro"), "{title: One}");
    const QString two = outside(QStringLiteral("two.txt"), "{title: Two}");
    const QString three = outside(QStringLiteral("three.chopro"), "{title: Three}");
    // Binary bytes under a .jpg name.
    const QString image = outside(QStringLiteral("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
    const QString wide = outside(QStringLiteral("wide.lyrics"), QByteArray("\xFF\xFE{\0t\0i\0t\0l\0e\0:\0W\0}\0", 20));

    // Three songs give three files, taken into the library at once; the last is shown.
    {
        // The capture is scoped to the first drop: one "took own changes" line covers all three
        // files.
        const LogCapture taken;
        ASSERT_TRUE(delegate->performDrop({one, two, three}, at(Place::List)));
        EXPECT_EQ(taken.lines().filter(QStringLiteral("Songs took own changes")),
                  QStringList{QStringLiteral("Songs took own changes to 3 files")});
    }
    // One original file plus three imports makes four.
    EXPECT_EQ(songFiles(QStringLiteral("Rock")).size(), 4);
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("Three"));
    expectLibraryAsRead(*delegate->songs());

    // A file that is not text, dropped with a song outside the editor, is skipped, never a junk song; a UTF-16
    // text of another extension is still read as a song.
    const LogCapture log;
    // The capture starts before this drop so that the skipped image's log line is caught.
    ASSERT_TRUE(delegate->performDrop({one, image, wide}, at(Place::List)));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Not importing %1").arg(image)));
    // Four plus two: the song dropped again and the wide text each add a file, while the image
    // adds none.
    EXPECT_EQ(songFiles(QStringLiteral("Rock")).size(), 6);
    // The UTF-16 text, dropped last, is the shown song, titled W.
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("W"));
    expectLibraryAsRead(*delegate->songs());

    // Over the editor an image becomes a file link, songs with it are passed over, and nothing else happens.
    const SongPtr shown = delegate->currentSong();
    // Over the editor the drop is accepted; only the image becomes a link, and the shown song does
    // not change.
    EXPECT_TRUE(delegate->performDrop({one, image}, at(Place::Editor)));
    EXPECT_EQ(songEdit.fileLinks, QStringList{image});
    EXPECT_EQ(delegate->currentSong(), shown);
    EXPECT_EQ(songFiles(QStringLiteral("Rock")).size(), 6);
}

TEST_F(FileDropsTest, APdfIsCopiedIntoTheSongFolderRootAndAnExistingOneIsShown)
{
    const QString pdf = outside(QStringLiteral("sheet.pdf"), "%PDF-1.4 dropped");
    ASSERT_TRUE(delegate->performDrop({pdf}, at(Place::List)));
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("sheet.pdf")));
    EXPECT_NE(dynamic_cast<PDFSong *>(delegate->currentSong().get()), nullptr);
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("sheet.pdf"))), "%PDF-1.4 dropped");
    expectLibraryAsRead(*delegate->songs());

    // The name is taken: the file there is shown, not written over.
    TestFiles::write(pdf, "%PDF-1.4 another");
    ASSERT_TRUE(delegate->performDrop({pdf}, at(Place::List)));
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("sheet.pdf")));
    // The file already in the song folder is still the first drop's content.
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("sheet.pdf"))), "%PDF-1.4 dropped");

    // A copy that fails with nothing of that name there shows nothing and says so.
    const SongPtr shown = delegate->currentSong();
    const QString other = QDir(elsewhere.path()).filePath(QStringLiteral("other.pdf"));
    // A folder with a .pdf name forces the copy to fail.
    ASSERT_TRUE(QDir().mkpath(other)); // a folder cannot be copied as a file
    // A failed copy makes the drop itself report false.
    EXPECT_FALSE(delegate->performDrop({other}, at(Place::List)));
    EXPECT_EQ(delegate->currentSong(), shown);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other.pdf"))));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The PDF other.pdf could not be copied into the song folder."));
}

TEST_F(FileDropsTest, SettingsAndLayoutFilesAreAppliedAndEndTheDrop)
{
    const QString song = outside(QStringLiteral("ignored.pro"));
    const double size = delegate->prefs()->textfontprefs()->size();
    const QString fonts = QDir(elsewhere.path()).filePath(QStringLiteral("big.vellorinfontsettings"));
    delegate->prefs()->textfontprefs()->setSize(size + 11);
    ASSERT_TRUE(delegate->prefs()->exportFontPrefs(fonts));
    delegate->prefs()->textfontprefs()->setSize(size);
    // The settings file comes first over the song view and is applied; the song dropped with it is
    // not imported.
    ASSERT_TRUE(delegate->performDrop({fonts, song}, at(Place::SongView)));
    EXPECT_EQ(delegate->prefs()->textfontprefs()->size(), size + 11);

    // Whatever the case of its extension, a layout file is applied, not imported as a song.
    VellorinWindowLayout layout;
    delegate->splitView()->savePaneWidths(layout);
    layout.setSonglistcol0(0.7);
    const QString layoutFile = QDir(elsewhere.path()).filePath(QStringLiteral("X.VELLORINLAYOUT"));
    ASSERT_TRUE(layout.save(layoutFile));
    // Over the song view the drop is accepted because its first file is a layout file.
    ASSERT_TRUE(delegate->acceptsDrop({layoutFile, song}, at(Place::SongView)));
    ASSERT_TRUE(delegate->performDrop({layoutFile, song}, at(Place::SongView)));
    EXPECT_NEAR(songList.titleShare, 0.7, 1e-6);
    EXPECT_EQ(songFiles(QStringLiteral("Rock")), QStringList{QStringLiteral("first.pro")})
        << "the songs with them are ignored";
}
