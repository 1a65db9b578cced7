// The commands that create, open, save and step through songs, with recording panes, scripted dialogs and real
// song files; the current category is "Rock", which holds first.pro.
#include "launcheddelegate.h"

#include "filename.h"
#include "logcapture.h"
#include "panesplitview.h"
#include "pdfsong.h"
#include "rawfiles.h"
#include "samelibrary.h"
#include "songs.h"
#include "vellorinwindowlayout.h"

#include <QDirIterator>
#include <QFile>

#include <functional>

namespace {

class FileCommandsTest : public LaunchedDelegateTest
{
protected:
    void SetUp() override
    {
        LaunchedDelegateTest::SetUp();
        launchInRock();
    }

    // Every file under the song folder, relative to it, sorted.
    QStringList filesInSongFolder() const
    {
        QStringList files;
        QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(root()).relativeFilePath(it.next()));
        files.sort();
        return files;
    }
};

} // namespace

// Each case installs a template (or leaves the shipped one), hides the editor and clears the focus
// flag and call log, so that every expectation below reflects only this one newDocument call.
TEST_F(FileCommandsTest, ANewSongTakesTheTemplateTheCategoryAndTheEditorsFocusAfterItsTitle)
{
    // One template setup: a label for failure messages, the template bytes to install, and the
    // caret offset the editor should show afterwards.
    struct Case
    {
        const char *what;
        std::optional<QByteArray> templateBytes; // nothing: no template file
        // The expected caret offset in the editor once the new song is shown; for the
        // three-character template it is 3, its end, and for an empty template it is 0.
        qsizetype caret;
    };
    const Case cases[] = {
        {"the shipped template", std::nullopt, 7},
        {"a template of three characters", QByteArray("{t}"), 3},
        {"an empty template", QByteArray(), 0},
    };
    // The shipped template is read before any case overwrites it, which is why the shipped case
    // comes first in the table.
    const QByteArray shipped = TestFiles::read(Prefs::songTemplatePath());
    ASSERT_TRUE(shipped.startsWith("{title: New Song}"));
    for (const Case &c : cases) {
        // Only cases that carry bytes overwrite the template; for the shipped case,
        // value_or(shipped) below supplies the expected text.
        if (c.templateBytes)
            TestFiles::write(Prefs::songTemplatePath(), *c.templateBytes);
        // The editor is hidden first so that each case proves newDocument shows it again.
        if (delegate->isSongEditVisible())
            delegate->splitView()->toggleSongEdit();
        // The recording editor's focus flag and the call log are reset so that a leftover from the
        // previous case cannot satisfy this case's checks.
        songEdit.focused = false;
        calls.calls.clear();

        delegate->newDocument();
        const SongPtr song = delegate->currentSong();
        ASSERT_NE(song, nullptr) << c.what;
        EXPECT_EQ(song->text().toUtf8(), c.templateBytes.value_or(shipped)) << c.what;
        EXPECT_TRUE(song->path().isEmpty()) << c.what << ": no file before it is saved";
        EXPECT_EQ(song->category(), QStringLiteral("Rock")) << c.what;
        EXPECT_TRUE(delegate->isSongEditVisible()) << c.what;
        EXPECT_TRUE(songEdit.focused) << c.what;
        EXPECT_EQ(songEdit.caret, c.caret) << c.what;
        EXPECT_EQ(calls.count(QStringLiteral("songList.selectCurrentSong")), 1) << c.what << ": no row is the new song";
    }

    // With the template file removed altogether, the fallback is an empty song with the caret at
    // 0.
    ASSERT_TRUE(QFile::remove(Prefs::songTemplatePath()));
    delegate->newDocument();
    EXPECT_TRUE(delegate->currentSong()->text().isEmpty()) << "without a template the new song is empty";
    EXPECT_EQ(songEdit.caret, 0);
    // newDocument must not write anything to disk: only the song that was there at launch remains.
    EXPECT_EQ(filesInSongFolder(), QStringList{QStringLiteral("Rock/first.pro")}) << "nothing is written";
}

TEST_F(FileCommandsTest, CommandsThatShowAnotherSongStopWhenTheSaveQuestionIsCancelled)
{
    // Every command that would replace the shown song, paired with a name used in failure
    // messages.
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"new", [this] { delegate->newDocument(); }},   {"duplicate", [this] { delegate->duplicate(); }},
        {"open", [this] { delegate->openDocument(); }}, {"sample song", [this] { delegate->sampleSong(); }},
        {"next", [this] { delegate->nextSong(); }},     {"previous", [this] { delegate->prevSong(); }},
    };
    // The file holds the first text and the shown song holds the second, with unsaved edits; the
    // checks after the loop confirm that the file was never overwritten.
    const SongPtr edited = showEditedSong(QStringLiteral("Rock/first.pro"), QStringLiteral("{title: First}\n[G]la"),
                                          QStringLiteral("{title: First}\n[G]la la"));
    // Next and previous get a song to step to, so they would move if the save question did not
    // stop them.
    songList.next = songList.prev = std::make_shared<Song>(path(QStringLiteral("Rock/first.pro")));
    // Open likewise gets an outside file to pick.
    const QString other = outside(QStringLiteral("other.pro"), "{title: Other}\nla");
    for (const auto &[what, command] : commands) {
        // Each pass clears the question log and queues a single Other answer, which here cancels
        // the question; the command must then ask exactly once and leave everything as it was.
        dialogs.asked.clear();
        dialogs.answers = {Dialogs::Answer::Other};
        dialogs.openPanelAnswers = {{other}};
        command();
        EXPECT_EQ(dialogs.asked.size(), 1) << what;
        EXPECT_EQ(delegate->currentSong(), edited) << what;
        EXPECT_EQ(edited->text(), QStringLiteral("{title: First}\n[G]la la")) << what << ": the edits are kept";
        EXPECT_TRUE(songEdit.dirty) << what;
        // No save panel was shown, so no command went on to save the edits under a new name.
        EXPECT_TRUE(dialogs.savePanelsShown.isEmpty()) << what;
    }
    // After all six commands only the original file exists, still holding its saved text.
    EXPECT_EQ(filesInSongFolder(), QStringList{QStringLiteral("Rock/first.pro")});
    EXPECT_EQ(fileText(path(QStringLiteral("Rock/first.pro"))), QStringLiteral("{title: First}\n[G]la"));
}

TEST_F(FileCommandsTest, ADuplicateIsWrittenWhereTheUserSaysWithASongExtension)
{
    // The current song is the saved first.pro, with no edits.
    delegate->setCurrentSong(std::make_shared<Song>(path(QStringLiteral("Rock/first.pro"))));
    // An empty path as the save panel's answer cancels it; the duplicate is still shown, unsaved
    // and without a path.
    dialogs.savePanelAnswers = {QString()};
    delegate->duplicate();
    const SongPtr copy = delegate->currentSong();
    ASSERT_EQ(dialogs.savePanelsShown.size(), 1);
    const Dialogs::SavePanel &panel = dialogs.savePanelsShown[0];
    // The panel opens in the current category's folder, offers the four song extensions, and
    // proposes a .pro name.
    EXPECT_EQ(panel.directory, path(QStringLiteral("Rock")));
    EXPECT_EQ(panel.allowedTypes, (QStringList{"pro", "txt", "chopro", "chordpro"}));
    EXPECT_EQ(QFileInfo(panel.fileName).suffix(), QStringLiteral("pro"));
    // The comparison is lowercased, so a proposal that differed from first.pro only in letter case
    // would also fail.
    EXPECT_NE(panel.fileName.toLower(), QStringLiteral("first.pro")) << "the proposed name is free";
    EXPECT_EQ(copy->text(), QStringLiteral("{title: First}\n[G]la")) << "cancelled: the copy stays, unsaved";
    EXPECT_TRUE(copy->path().isEmpty());
    EXPECT_EQ(copy->title(), QStringLiteral("First"));

    // The path typed into the save panel, and the path the copy must end up at.
    struct Case
    {
        const char *chosen;
        const char *written;
    };
    // A known song extension is kept as typed, in any letter case. Any other name gets ".pro"
    // appended, even after an extension it already has, so "Notes.md" is written as
    // "Notes.md.pro".
    const Case cases[] = {
        {"Rock/Copy.chopro", "Rock/Copy.chopro"},
        {"Rock/Loud.TXT", "Rock/Loud.TXT"},
        // A name of no song type would never be read as a song again.
        {"Rock/Plain", "Rock/Plain.pro"},
        {"Rock/Notes.md", "Rock/Notes.md.pro"},
    };
    for (const Case &c : cases) {
        // A fresh Song is read from first.pro for each case, so every duplicate copies the file's
        // text and not the previous copy.
        delegate->setCurrentSong(std::make_shared<Song>(path(QStringLiteral("Rock/first.pro"))));
        dialogs.savePanelAnswers = {path(QString::fromLatin1(c.chosen))};
        delegate->duplicate();
        EXPECT_EQ(delegate->currentSong()->path(), path(QString::fromLatin1(c.written))) << c.chosen;
        EXPECT_EQ(fileText(path(QString::fromLatin1(c.written))), QStringLiteral("{title: First}\n[G]la")) << c.chosen;
    }
    // Finding Rock/Plain.pro in the library shows that the library took in the written copy.
    EXPECT_TRUE(delegate->songs()->containsPath(path(QStringLiteral("Rock/Plain.pro")))) << "the library was refreshed";
}

TEST_F(FileCommandsTest, OpenedSongsFromOutsideAreImportedIntoTheCurrentCategoryAndTheLastIsShown)
{
    // Three outside files with different song extensions. Each is imported under its title with
    // ".pro": for example, b.txt titled Beta becomes Rock/Beta.pro.
    const QStringList chosen = {outside(QStringLiteral("a.pro"), "{title: Alpha}\nla"),
                                outside(QStringLiteral("b.txt"), "{title: Beta}\nla"),
                                outside(QStringLiteral("c.chopro"), "{title: Gamma}\nla")};
    dialogs.openPanelAnswers = {chosen};
    // The log capture starts before openDocument so that any "Songs refresh" line the import
    // writes is caught.
    const LogCapture log;
    delegate->openDocument();
    ASSERT_EQ(dialogs.openPanelsShown.size(), 1);
    EXPECT_TRUE(dialogs.openPanelsShown[0].allowsMultipleSelection);
    EXPECT_TRUE(dialogs.openPanelsShown[0].allowsOtherFileTypes);
    // The list is sorted case-sensitively, so the capitalised imports come before first.pro.
    EXPECT_EQ(filesInSongFolder(),
              (QStringList{"Rock/Alpha.pro", "Rock/Beta.pro", "Rock/Gamma.pro", "Rock/first.pro"}));
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("Rock/Gamma.pro")));
    // The copies are taken in as written, reading nothing; the list shows them with the last one chosen.
    EXPECT_EQ(calls.count(QStringLiteral("songList.showLibrary")), 1);
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    // The library's entry for the shown song is that very object, not a second reading of the
    // file.
    EXPECT_EQ(delegate->songs()->songForSong(delegate->currentSong()), delegate->currentSong());
    expectLibraryAsRead(*delegate->songs());

    // A song among the shown ones is shown as it is: nothing is written.
    delegate->songs()->refresh();
    dialogs.openPanelAnswers = {{path(QStringLiteral("Rock/Alpha.pro"))}};
    delegate->openDocument();
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("Rock/Alpha.pro")));
    // Still four files and no question: opening a song that is already in the folder copies
    // nothing.
    EXPECT_EQ(filesInSongFolder().size(), 4);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(FileCommandsTest, OpeningAFileThatHoldsNoTextTellsTheUserAndWritesNothing)
{
    const SongPtr shown = std::make_shared<Song>(path(QStringLiteral("Rock/first.pro")));
    delegate->setCurrentSong(shown);
    // Binary bytes with a NUL byte appended, under a .png name; the open command must refuse the
    // file as holding no text.
    QByteArray image("\x89PNG\r\n\x1a\n", 8);
    image.append('\0').append("IHDR");
    dialogs.openPanelAnswers = {{outside(QStringLiteral("cover.png"), image)}};
    // One Default answer is queued to acknowledge the single message.
    dialogs.answers = {Dialogs::Answer::Default};
    delegate->openDocument();
    ASSERT_EQ(dialogs.asked.size(), 1);
    // The message names the file by its file name only, not its full path.
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The file cover.png is no song: it holds no text."));
    EXPECT_EQ(delegate->currentSong(), shown);
    EXPECT_EQ(filesInSongFolder(), QStringList{QStringLiteral("Rock/first.pro")});
}

TEST_F(FileCommandsTest, SettingsAndLayoutFilesAreAppliedWhateverTheCaseOfTheirExtension)
{
    // The size is exported as size + 11 and then restored, so only applying the file can bring
    // back + 11.
    const double size = delegate->prefs()->textfontprefs()->size();
    const QString fonts = QDir(elsewhere.path()).filePath(QStringLiteral("Big.VellorinFontSettings"));
    delegate->prefs()->textfontprefs()->setSize(size + 11);
    ASSERT_TRUE(delegate->prefs()->exportFontPrefs(fonts));
    delegate->prefs()->textfontprefs()->setSize(size);
    // The layout starts from the current pane widths with just the song list's first column
    // changed to 0.7, so titleShare shows whether the file was applied.
    VellorinWindowLayout layout;
    delegate->splitView()->savePaneWidths(layout);
    layout.setSonglistcol0(0.7);
    // Both extensions here are in mixed or upper case, yet both must still be recognised.
    const QString layoutFile = QDir(elsewhere.path()).filePath(QStringLiteral("X.VELLORINLAYOUT"));
    ASSERT_TRUE(layout.save(layoutFile));
    const QString song = outside(QStringLiteral("song.pro"), "{title: With Them}\nla");

    // The settings file, the layout file and a song come in one selection; all three must take
    // effect.
    dialogs.openPanelAnswers = {{fonts, layoutFile, song}};
    delegate->openDocument();
    EXPECT_EQ(delegate->prefs()->textfontprefs()->size(), size + 11);
    // Compared with a tolerance because the share is a floating-point value.
    EXPECT_NEAR(songList.titleShare, 0.7, 1e-6);
    EXPECT_EQ(filesInSongFolder(), (QStringList{"Rock/With Them.pro", "Rock/first.pro"}))
        << "each file is handled in turn; only the song is imported";
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("With Them"));
}

TEST_F(FileCommandsTest, AnOpenedPdfIsCopiedIntoTheSongFolderAndOneThatCannotBeIsNotShown)
{
    // The content is only a short header string, which lets the test check that the copy is byte
    // for byte.
    const QString pdf = outside(QStringLiteral("sheet.pdf"), "%PDF-1.4 opened");
    dialogs.openPanelAnswers = {{pdf}};
    delegate->openDocument();
    EXPECT_NE(dynamic_cast<PDFSong *>(delegate->currentSong().get()), nullptr);
    // A PDF is copied into the song folder's root, not into the current category.
    EXPECT_EQ(delegate->currentSong()->path(), path(QStringLiteral("sheet.pdf")));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("sheet.pdf"))), "%PDF-1.4 opened");

    const SongPtr shown = delegate->currentSong();
    const QString folderNamedPdf = QDir(elsewhere.path()).filePath(QStringLiteral("score.pdf"));
    // A folder with a .pdf name forces the copy to fail.
    ASSERT_TRUE(QDir().mkpath(folderNamedPdf)); // a folder cannot be copied as a file
    dialogs.openPanelAnswers = {{folderNamedPdf}};
    dialogs.answers = {Dialogs::Answer::Default};
    delegate->openDocument();
    // A failed copy keeps the previously shown PDF and leaves nothing named score.pdf in the song
    // folder.
    EXPECT_EQ(delegate->currentSong(), shown);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("score.pdf"))));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The PDF score.pdf could not be copied into the song folder."));
}

// A PDF whose name is not UTF-8 is copied in by its own bytes, and shown.
TEST_F(FileCommandsTest, AnOpenedPdfWhoseNameIsNotUtf8IsCopiedUnderItsOwnBytes)
{
    // The name is built as raw bytes rather than from a QString, so it reaches the file system
    // unchanged.
    const QByteArray source = QFile::encodeName(elsewhere.path()) + "/Bl\xe4tter.pdf";
    RawFiles::write(source, "%PDF-1.4 opened");
    // FileName::fromBytes turns the bytes into the path that the open panel hands back.
    dialogs.openPanelAnswers = {{FileName::fromBytes(source)}};
    delegate->openDocument();
    ASSERT_NE(dynamic_cast<PDFSong *>(delegate->currentSong().get()), nullptr);
    const QByteArray copied = QFile::encodeName(root()) + "/Bl\xe4tter.pdf";
    // The copy's path is compared as bytes: it keeps the exact name bytes, in the song folder's
    // root.
    EXPECT_EQ(FileName::toBytes(delegate->currentSong()->path()), copied);
    EXPECT_EQ(RawFiles::read(copied), "%PDF-1.4 opened");
    // The source stays in place: opening copies the file and never moves it.
    EXPECT_TRUE(RawFiles::exists(source));
    // Cleanup also goes through raw bytes, for both files.
    RawFiles::removeTree(copied);
    RawFiles::removeTree(source);
}

TEST_F(FileCommandsTest, SavingWritesTheEditsWithoutAskingAndRefreshesTheLists)
{
    // The edit changes the title from First to First Light.
    const SongPtr song = showEditedSong(QStringLiteral("Rock/first.pro"), QStringLiteral("{title: First}\n[G]la"),
                                        QStringLiteral("{title: First Light}\n[G]la"));
    const LogCapture log;
    delegate->saveDocument();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(fileText(song->path()), QStringLiteral("{title: First Light}\n[G]la"));
    // Each of the four panes is refreshed exactly once by the save.
    for (const char *pane : {"songList.showLibrary", "playlists.refresh", "tags.refresh", "songEdit.refresh"})
        EXPECT_EQ(calls.count(QString::fromLatin1(pane)), 1) << pane;
    // The library takes the song as written, reading nothing.
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    // A lookup by the new title finds the same object, so the library knows the song under its
    // edited title.
    EXPECT_EQ(delegate->songs()->songForSong(Song::fromTitleSubtitleReference(QStringLiteral("First Light"))), song);
}

TEST_F(FileCommandsTest, TheSampleSongIsShownAmongAllSongsAndNeverWrittenOverTheUsersCopy)
{
    const LogCapture log;
    delegate->sampleSong();
    // The sample song lives in the song folder's root.
    const QString sample = path(QStringLiteral("Greensleeves.pro"));
    ASSERT_NE(delegate->currentSong(), nullptr);
    EXPECT_EQ(delegate->currentSong()->path(), sample);
    // Both the library's and the preferences' current category are cleared, so all songs are
    // listed.
    EXPECT_EQ(delegate->songs()->currentCategory(), std::nullopt);
    EXPECT_EQ(delegate->prefs()->currentCategory(), std::nullopt);
    EXPECT_TRUE(delegate->songs()->containsPath(sample));
    EXPECT_EQ(delegate->songs()->songForSong(delegate->currentSong()), delegate->currentSong());
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    expectLibraryAsRead(*delegate->songs());

    // The user's copy is overwritten and the command run again; its text being unchanged shows
    // that sampleSong leaves an existing file alone.
    TestFiles::write(sample, "{title: Greensleeves}\nmy own arrangement");
    delegate->sampleSong();
    EXPECT_EQ(TestFiles::read(sample), "{title: Greensleeves}\nmy own arrangement");
}

TEST_F(FileCommandsTest, NextAndPreviousStepThroughThePlaylistWhileItIsShownElseTheSongList)
{
    // Only the song list's next and the playlist's previous are set, so the other two directions
    // have nothing to step to.
    const SongPtr inList = std::make_shared<Song>(path(QStringLiteral("Rock/first.pro")));
    const SongPtr inPlaylist = writeSong(QStringLiteral("set.pro"), QStringLiteral("{title: Set}\nla"));
    songList.next = inList;
    playlistsPane.prev = inPlaylist;
    struct Case
    {
        bool playlistShown;
        bool forward;
        SongPtr shown; // null: nothing at that end
        const char *selected;
    };
    const Case cases[] = {
        {false, true, inList, "songList.selectCurrentSong"},
        {false, false, nullptr, nullptr},
        {true, false, inPlaylist, "playlists.selectCurrentSong"},
        {true, true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        // The shown list is switched only when it differs from the one this case needs.
        const auto type = c.playlistShown ? PaneSplitView::PlaylistsType : PaneSplitView::SongListType;
        if (delegate->splitView()->selectedListType() != type)
            delegate->splitView()->showList(type);
        // Both list types show in the list pane, so that pane is visible in every case.
        ASSERT_TRUE(delegate->splitView()->isSongListVisible());
        // A fresh current song for each case, so a step that does not happen shows as currentSong
        // still being this object.
        const SongPtr before = std::make_shared<Song>(path(QStringLiteral("Rock/first.pro")));
        delegate->setCurrentSong(before);
        calls.calls.clear();
        c.forward ? delegate->nextSong() : delegate->prevSong();
        EXPECT_EQ(delegate->currentSong(), c.shown ? c.shown : before) << c.playlistShown << c.forward;
        // The step moves the selection; nothing is read again.
        EXPECT_EQ(calls.count(QStringLiteral("songList.refresh")) + calls.count(QStringLiteral("playlists.refresh")),
                  0);
        // Exactly one selection call when a step happened, and none at an end.
        EXPECT_EQ(calls.count(QStringLiteral("songList.selectCurrentSong")) +
                      calls.count(QStringLiteral("playlists.selectCurrentSong")),
                  c.selected ? 1 : 0);
        if (c.selected) {
            EXPECT_EQ(calls.count(QString::fromLatin1(c.selected)), 1);
        }
    }
}
