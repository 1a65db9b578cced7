// The export commands through scripted panels, and the songs selected in the list pane shown.
#include "launcheddelegate.h"

#include "failingwrites.h"
#include "heldloads.h"
#include "libraryload.h"
#include "panelfolders.h"
#include "paths.h"
#include "printitem.h"
#include "songs.h"

namespace {

// Launches the delegate on a song folder and looks up the library song titled First. Exports go
// into out, a temporary folder removed with the fixture.
class ExportsTest : public LaunchedDelegateTest
{
protected:
    void SetUp() override
    {
        LaunchedDelegateTest::SetUp();
        launchOnFolder();
        // songForSong maps a title-only reference to the library's own song; the ASSERT stops the
        // test if the folder has no such song.
        first = delegate->songs()->songForSong(Song::fromTitleSubtitleReference(QStringLiteral("First")));
        ASSERT_NE(first, nullptr);
    }

    // Lists only files, sorted by name, so expectations can be written as fixed ordered lists.
    QStringList exported() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

    SongPtr first;
    QTemporaryDir out;
};

} // namespace

// With no current song and no selection, none of the four commands opens a save panel or a folder
// panel.
TEST_F(ExportsTest, WithoutACurrentSongOrASelectionNothingHappens)
{
    delegate->exportRTF();
    delegate->exportTab();
    delegate->exportHTML();
    delegate->exportTXT();
    EXPECT_TRUE(dialogs.savePanelsShown.isEmpty());
    EXPECT_TRUE(dialogs.folderPanelsShown.isEmpty());
}

// HTML is left out of these cases because it asks for a folder even for one song. The tab export
// offers three file types, while the others offer one.
TEST_F(ExportsTest, OneSelectedSongGivesASavePanelForTheCurrentSong)
{
    delegate->setCurrentSong(first);
    songList.selection = {first};
    struct Case
    {
        void (VellorinAppDelegate::*command)();
        const char *name;
        QStringList types;
    };
    const Case cases[] = {
        {&VellorinAppDelegate::exportRTF, "First.rtf", {QStringLiteral("rtf")}},
        {&VellorinAppDelegate::exportTab,
         "First.tab",
         {QStringLiteral("tab"), QStringLiteral("crd"), QStringLiteral("txt")}},
        {&VellorinAppDelegate::exportTXT, "First.txt", {QStringLiteral("txt")}},
    };
    for (const Case &c : cases) {
        const QString target = QDir(out.path()).filePath(QString::fromUtf8(c.name));
        // The scripted panel answers with target, and the export must then leave a non-empty file
        // there.
        dialogs.savePanelAnswers = {target};
        (delegate.get()->*c.command)();
        ASSERT_FALSE(dialogs.savePanelsShown.isEmpty());
        // The song's name with the export's extension.
        EXPECT_EQ(dialogs.savePanelsShown.last().fileName, QString::fromUtf8(c.name));
        EXPECT_EQ(dialogs.savePanelsShown.last().allowedTypes, c.types) << c.name;
        EXPECT_TRUE(QFileInfo(target).size() > 0) << c.name;
    }
    // A single selected song never leads to a folder panel.
    EXPECT_TRUE(dialogs.folderPanelsShown.isEmpty());
}

// Two songs with one title go into one folder. The first selected keeps the plain name and the
// second takes a numeric suffix, Same.rtf then Same1.rtf, as the content checks below confirm.
TEST_F(ExportsTest, SeveralSongsGoIntoAFolderWithoutOverwritingOneAnother)
{
    // One title in two categories: both are named "Same".
    const SongPtr rock = writeSong(QStringLiteral("Rock/same.pro"), "{title: Same}\nrock");
    const SongPtr folk = writeSong(QStringLiteral("Folk/same.pro"), "{title: Same}\nfolk");
    // The categories are set on the song objects themselves, next to the folders their files sit
    // in.
    rock->setCategory(QStringLiteral("Rock"));
    folk->setCategory(QStringLiteral("Folk"));
    songList.selection = {rock, folk};
    dialogs.folderPanelAnswers = {out.path()};
    delegate->exportRTF();
    ASSERT_EQ(dialogs.folderPanelsShown.size(), 1);
    EXPECT_EQ(dialogs.folderPanelsShown[0].message, QStringLiteral("Select Folder for output"));
    EXPECT_EQ(dialogs.folderPanelsShown[0].prompt, QStringLiteral("Select Folder"));
    EXPECT_TRUE(dialogs.savePanelsShown.isEmpty());
    // Selection order decides which song gets the plain name: rock is first in the selection, so
    // it writes Same.rtf.
    ASSERT_EQ(exported(), (QStringList{QStringLiteral("Same.rtf"), QStringLiteral("Same1.rtf")}));
    EXPECT_TRUE(
        TestFiles::readText(QDir(out.path()).filePath(QStringLiteral("Same.rtf"))).contains(QStringLiteral("rock")));
    EXPECT_TRUE(
        TestFiles::readText(QDir(out.path()).filePath(QStringLiteral("Same1.rtf"))).contains(QStringLiteral("folk")));

    // Cancelled: nothing written.
    const QTemporaryDir empty;
    delegate->exportTab();
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::Files), QStringList());
}

// The proposed name is made unique only against a file with the same name and the same extension.
// A .pro or .rtf file in the folder leaves a .tab proposal unchanged, while an existing .tab turns
// the proposal into "Harbor Wind - Me1.tab".
TEST_F(ExportsTest, AnExportIsNamedAsTheSongAndMadeUniqueOnlyByAnExportOfThatName)
{
    // Named by title and subtitle, in a category whose folder holds the song's own file.
    const SongPtr song = writeSong(QStringLiteral("Rock/Harbor Wind - Me.pro"), "{title: Harbor Wind}\n{subtitle: Me}");
    song->setCategory(QStringLiteral("Rock"));
    delegate->setCurrentSong(song);
    songList.selection = {song};
    struct Case
    {
        const char *what;
        const char *inFolder; // a file already in the destination, or nullptr
        void (VellorinAppDelegate::*command)();
        const char *proposed;
    };
    const Case cases[] = {
        {"the song's own folder", "Harbor Wind - Me.pro", &VellorinAppDelegate::exportRTF, "Harbor Wind - Me.rtf"},
        {"an empty folder", nullptr, &VellorinAppDelegate::exportTXT, "Harbor Wind - Me.txt"},
        {"an older export", "Harbor Wind - Me.tab", &VellorinAppDelegate::exportTab, "Harbor Wind - Me1.tab"},
        {"an export of another kind", "Harbor Wind - Me.rtf", &VellorinAppDelegate::exportTab, "Harbor Wind - Me.tab"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh destination, so files from one case cannot change the proposal in
        // the next.
        const QTemporaryDir destination;
        if (c.inFolder)
            TestFiles::write(QDir(destination.path()).filePath(QString::fromUtf8(c.inFolder)), "older");
        // The panel opens where the last export of its kind went.
        const QString extension = QString::fromUtf8(c.proposed).section(u'.', -1);
        // The kind is the proposal's extension. For example, "Harbor Wind - Me1.tab".section('.',
        // -1) gives "tab", the key the panel's start folder is remembered under.
        PanelFolders::remember(extension, destination.path());
        // The answer is an empty path; only the directory and the name the panel proposed are
        // checked.
        dialogs.savePanelAnswers = {QString()};
        (delegate.get()->*c.command)();
        ASSERT_FALSE(dialogs.savePanelsShown.isEmpty());
        EXPECT_EQ(dialogs.savePanelsShown.last().directory, destination.path()) << c.what;
        EXPECT_EQ(dialogs.savePanelsShown.last().fileName, QString::fromUtf8(c.proposed)) << c.what;
    }

    // Into a folder: an older export there is kept, the new one takes a free name.
    const SongPtr other = writeSong(QStringLiteral("Other.pro"), "{title: Other}");
    // Two selected songs turn the same command into a folder export.
    songList.selection = {song, other};
    TestFiles::write(QDir(out.path()).filePath(QStringLiteral("Harbor Wind - Me.rtf")), "older");
    dialogs.folderPanelAnswers = {out.path()};
    delegate->exportRTF();
    // The older file keeps its name, the song's new export becomes "Harbor Wind - Me1.rtf", and
    // Other has no clash.
    EXPECT_EQ(exported(), (QStringList{QStringLiteral("Harbor Wind - Me.rtf"), QStringLiteral("Harbor Wind - Me1.rtf"),
                                       QStringLiteral("Other.rtf")}));
    EXPECT_EQ(TestFiles::read(QDir(out.path()).filePath(QStringLiteral("Harbor Wind - Me.rtf"))), "older");
}

// Traced in order: RTF opens at fresh and saves into rtfFolder; HTML opens at fresh and picks
// htmlFolder; RTF opens at rtfFolder and is answered empty; TXT opens at fresh; HTML opens at
// htmlFolder and is answered empty.
TEST_F(ExportsTest, EachKindOfPanelOpensWhereTheLastOfItsKindWasChosen)
{
    delegate->setCurrentSong(first);
    songList.selection = {first};
    // Nothing chosen yet: the documents folder when there is one, else home; never the working folder.
    const QString documents = Paths::documentsDirectory();
    // The expected starting folder is worked out the same way the comment above describes, so the
    // test holds on machines without a documents folder.
    const QString fresh = QFileInfo(documents).isDir() ? documents : Paths::homeDirectory();
    const QTemporaryDir rtfFolder, htmlFolder;
    // The two trailing empty answers make the second RTF and the TXT panels choose nothing, so
    // they remember no new folder.
    dialogs.savePanelAnswers = {QDir(rtfFolder.path()).filePath(QStringLiteral("a.rtf")), QString(), QString()};
    dialogs.folderPanelAnswers = {htmlFolder.path(), QString()};
    delegate->exportRTF();
    delegate->exportHTML();
    delegate->exportRTF();
    delegate->exportTXT();
    delegate->exportHTML();
    QStringList savePanels, folderPanels;
    for (const Dialogs::SavePanel &panel : dialogs.savePanelsShown)
        savePanels.append(panel.directory);
    for (const Dialogs::FolderPanel &panel : dialogs.folderPanelsShown)
        folderPanels.append(panel.directory);
    EXPECT_EQ(savePanels, (QStringList{fresh, rtfFolder.path(), fresh})) << "plain text is a kind of its own";
    EXPECT_EQ(folderPanels, (QStringList{fresh, htmlFolder.path()}));
    EXPECT_NE(fresh, QDir::currentPath());

    // A remembered folder that is gone no longer counts.
    const QString gone = QDir(htmlFolder.path()).filePath(QStringLiteral("gone"));
    // htmlFolder is remembered first and then replaced by gone. Once gone is deleted, start falls
    // back to fresh rather than to the earlier htmlFolder.
    PanelFolders::remember(QStringLiteral("html"), htmlFolder.path());
    ASSERT_TRUE(QDir().mkdir(gone));
    PanelFolders::remember(QStringLiteral("html"), gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(PanelFolders::start(QStringLiteral("html")), fresh);
}

// The folder export also writes the stylesheet vellorin.css beside the page.
TEST_F(ExportsTest, HtmlAsksForAFolderEvenForOneSong)
{
    songList.selection = {first};
    dialogs.folderPanelAnswers = {out.path()};
    delegate->exportHTML();
    ASSERT_EQ(dialogs.folderPanelsShown.size(), 1);
    EXPECT_EQ(dialogs.folderPanelsShown[0].message, QStringLiteral("Select Folder for HTML output"));
    EXPECT_TRUE(exported().contains(QStringLiteral("First.html")));
    EXPECT_TRUE(exported().contains(QStringLiteral("vellorin.css")));
}

// A failed export used to be only logged: the user took the old file for the new one.
TEST_F(ExportsTest, AFailedExportIsToldAndLeavesTheFileItWouldReplace)
{
    delegate->setCurrentSong(first);
    songList.selection = {first};
    struct Case
    {
        void (VellorinAppDelegate::*command)();
        const char *name;
    };
    const Case cases[] = {
        {&VellorinAppDelegate::exportRTF, "First.rtf"},
        {&VellorinAppDelegate::exportTab, "First.tab"},
        {&VellorinAppDelegate::exportTXT, "First.txt"},
        {&VellorinAppDelegate::exportHTML, "First.html"},
    };
    for (const Case &c : cases) {
        // Each target already holds an earlier export, so a failed write can be told apart from a
        // missing one.
        const QString target = QDir(out.path()).filePath(QString::fromUtf8(c.name));
        TestFiles::write(target, "the export before");
        dialogs.savePanelAnswers = {target};
        dialogs.folderPanelAnswers = {out.path()};
        // The message list is cleared so each command is checked for exactly one message of its
        // own.
        dialogs.asked.clear();
        {
            // The failure is injected only while this object lives; the braces end it before the
            // checks run.
            const FailingWrites fullDisk(TextFile::WriteStep::Flush);
            (delegate.get()->*c.command)();
        }
        // Even though the flush failed, the target still holds its earlier bytes.
        EXPECT_EQ(TestFiles::read(target), QByteArray("the export before")) << c.name;
        ASSERT_EQ(dialogs.asked.size(), 1) << c.name;
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The export of \u201cFirst\u201d could not be saved."));
        EXPECT_TRUE(dialogs.asked[0].informativeText.startsWith(QStringLiteral("Flush failed: ")))
            << dialogs.asked[0].informativeText.toStdString();
        // For the HTML case this also means the stylesheet was not written.
        EXPECT_EQ(exported(), QStringList{QString::fromUtf8(c.name)}) << "nothing else written, nothing left over";
        EXPECT_TRUE(
            dialogs.asked[0].informativeText.endsWith(QStringLiteral("A file it would have replaced is as it was.")));

        // Only the check once the export is in place fails: the message must not say the old file is kept.
        dialogs.savePanelAnswers = {target};
        dialogs.folderPanelAnswers = {out.path()};
        dialogs.asked.clear();
        {
            // Only the check after the export is in place fails, so the file on disk is the new
            // one and the message must word that differently.
            const FailingWrites fileCutShort(TextFile::WriteStep::Check);
            (delegate.get()->*c.command)();
        }
        ASSERT_EQ(dialogs.asked.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.asked[0].informativeText.endsWith(QStringLiteral("Its file on disk may be incomplete.")))
            << dialogs.asked[0].informativeText.toStdString();
        // The folder is emptied so the next case's exported() sees only its own files.
        for (const QString &name : exported())
            QFile::remove(QDir(out.path()).filePath(name));
    }

    // Several songs failing into one folder: one message names them all.
    const SongPtr second = writeSong(QStringLiteral("second.pro"), "{title: Second}\nla");
    songList.selection = {first, second};
    dialogs.folderPanelAnswers = {out.path()};
    dialogs.asked.clear();
    {
        // Failing at the write step for both songs gives one message, and no file at all is left
        // in the folder.
        const FailingWrites fullDisk(TextFile::WriteStep::Write);
        delegate->exportRTF();
    }
    ASSERT_EQ(dialogs.asked.size(), 1);
    // The titles are listed in selection order, each in curly quotes, separated by a comma.
    EXPECT_EQ(dialogs.asked[0].title,
              QStringLiteral("The export of \u201cFirst\u201d, \u201cSecond\u201d could not be saved."));
    EXPECT_TRUE(exported().isEmpty());
}

// An export that lands inside the song folder sets noFSRefresh, so the program's own file is not
// taken for an outside change; an export elsewhere leaves refresh on.
TEST_F(ExportsTest, AnExportIntoTheSongFolderIsTheProgramsOwnWrite)
{
    delegate->setCurrentSong(first);
    delegate->enableFSRefresh();
    dialogs.savePanelAnswers = {QDir(out.path()).filePath(QStringLiteral("away.txt"))};
    delegate->exportTXT();
    EXPECT_FALSE(delegate->noFSRefresh()) << "outside the song folder";
    // path() resolves inside the library folder, so this target sits among the songs.
    dialogs.savePanelAnswers = {path(QStringLiteral("Rock/first.txt"))};
    delegate->exportTXT();
    EXPECT_TRUE(delegate->noFSRefresh());
}

// The song list is used by default, the playlists pane when showPlaylists is set, and the tags
// pane when showTags is set even with playlists on.
TEST_F(ExportsTest, TheSelectedSongsComeFromTheListPaneShown)
{
    const SongPtr second = writeSong(QStringLiteral("second.pro"), "{title: Second}");
    // The refresh lets the library know Second before playlist entries are matched to it.
    delegate->songs()->refresh();
    songList.selection = {first};
    tags.selection = {second, first};
    // Playlist entries name songs by reference and carry their keys; an entry without a library song is skipped.
    const SongPtr entry = Song::fromTitleSubtitleReference(QStringLiteral("Second"));
    entry->setPlaylistkey(QStringLiteral("A"));
    playlistsPane.selection = {Song::fromTitleSubtitleReference(QStringLiteral("Missing")), entry};

    // Maps the print items back to their songs, so the test can compare which songs were chosen.
    const auto chosenSongs = [this] {
        QList<SongPtr> songs;
        for (const PrintItem &item : delegate->printItems(delegate->chosenSongs()))
            songs.append(item.song);
        return songs;
    };
    EXPECT_EQ(chosenSongs(), QList<SongPtr>{first});
    delegate->prefs()->setShowPlaylists(true);
    const QList<SongPtr> fromPlaylist = chosenSongs();
    ASSERT_EQ(fromPlaylist.size(), 1);
    EXPECT_EQ(fromPlaylist[0]->title(), QStringLiteral("Second"));
    // The playlist entry resolves to the library's own song object, not to the entry.
    EXPECT_NE(fromPlaylist[0], entry) << "the library's song";
    EXPECT_EQ(fromPlaylist[0]->playlistkey(), std::nullopt) << "the entry's key is not written into the song";
    const QList<PrintItem> inKeys = delegate->printItems(delegate->chosenSongs());
    ASSERT_EQ(inKeys.size(), 1);
    EXPECT_EQ(inKeys[0].song, fromPlaylist[0]);
    // The entry's key travels in the print item instead of in the song.
    EXPECT_EQ(inKeys[0].playlistKey, std::optional<QString>(QStringLiteral("A")));
    delegate->prefs()->setShowTags(true);
    // The tags pane's selection order is kept as given.
    EXPECT_EQ(chosenSongs(), (QList<SongPtr>{second, first})) << "tags come before playlists";
}

// Set-list entries are found among the library's songs: printed or exported while the library loads, they wait for
// it (print once fell back to the shown song, RTF and tab export to its one-song panel, and HTML did nothing).
TEST_F(ExportsTest, SetListEntriesPrintedOrExportedWhileTheLibraryLoadsWaitForIt)
{
    writeSong(QStringLiteral("second.pro"), "{title: Second}\n[D]Other words");
    delegate->songs()->refresh();
    delegate->setCurrentSong(first);
    delegate->prefs()->setShowPlaylists(true);
    playlistsPane.selection = {Song::fromTitleSubtitleReference(QStringLiteral("First")),
                               Song::fromTitleSubtitleReference(QStringLiteral("Second"))};
    // Print and folder exports each open one panel of these two kinds, so one count covers all
    // four commands.
    const auto panels = [this] { return dialogs.printPanelsShown.size() + dialogs.folderPanelsShown.size(); };
    const struct
    {
        void (VellorinAppDelegate::*command)();
        const char *name;
    } commands[] = {
        {&VellorinAppDelegate::printDocument, "print"},
        {&VellorinAppDelegate::exportRTF, "RTF"},
        {&VellorinAppDelegate::exportTab, "tab"},
        {&VellorinAppDelegate::exportHTML, "HTML"},
    };
    for (const auto &each : commands) {
        dialogs.printPanelAnswers = {QDir(out.path()).filePath(QStringLiteral("set.pdf"))};
        dialogs.folderPanelAnswers = {out.path()};
        const qsizetype before = panels();
        // HeldLoads keeps the background load from finishing until release(), so each command runs
        // while the library is still loading.
        HeldLoads held;
        delegate->songs()->refreshInBackground();
        (delegate.get()->*each.command)();
        // While the load is held, the command must not open its panel.
        EXPECT_EQ(panels(), before) << each.name << " waits";
        held.release();
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
        // Exactly one panel appears once the load completes, so the waiting command ran exactly
        // once.
        EXPECT_EQ(panels(), before + 1) << each.name;
    }
    EXPECT_TRUE(dialogs.savePanelsShown.isEmpty()) << "no one-song panel";
    EXPECT_EQ(dialogs.printPanelsShown, QStringList{QString()}) << "two songs make a job of no one title";
    for (const char *name : {"First.rtf", "Second.rtf", "First.tab", "Second.tab", "First.html", "Second.html"})
        EXPECT_TRUE(exported().contains(QString::fromLatin1(name))) << name;
}

// A row chosen that is not the song shown: Export once wrote and named the shown song.
TEST_F(ExportsTest, OneSelectedSongThatIsNotTheShownSongIsTheOneExported)
{
    const SongPtr chosen = writeSong(QStringLiteral("chosen.pro"), "{title: Chosen}\n[D]chosen words");
    delegate->songs()->refresh();
    delegate->setCurrentSong(first);
    songList.selection = {chosen};
    for (void (VellorinAppDelegate::*command)() : {&VellorinAppDelegate::exportRTF, &VellorinAppDelegate::exportTab}) {
        // The answer has no extension, so the file written is read back under the name "out".
        dialogs.savePanelAnswers = {QDir(out.path()).filePath(QStringLiteral("out"))};
        (delegate.get()->*command)();
        ASSERT_FALSE(dialogs.savePanelsShown.isEmpty());
        EXPECT_TRUE(dialogs.savePanelsShown.last().fileName.startsWith(QStringLiteral("Chosen.")));
        const QString written = QString::fromUtf8(TestFiles::read(QDir(out.path()).filePath(QStringLiteral("out"))));
        // "hosen" matches both "Chosen" and "chosen", so either the title or the words prove it is
        // the selected song.
        EXPECT_TRUE(written.contains(QStringLiteral("hosen"))) << written.toStdString();
        EXPECT_FALSE(written.contains(QStringLiteral("First"))) << written.toStdString();
    }
}

// Print and export given while the library loads act on the songs chosen then, though the rows and their selection
// are rebuilt before they run.
TEST_F(ExportsTest, SongsChosenWhileTheLibraryLoadsAreTheOnesPrintedOrExported)
{
    const SongPtr second = writeSong(QStringLiteral("second.pro"), "{title: Second}\n[D]second words");
    const SongPtr third = writeSong(QStringLiteral("third.pro"), "{title: Third}\n[E]third words");
    delegate->songs()->refresh();
    delegate->setCurrentSong(first);
    const struct
    {
        QList<SongPtr> chosen;
        QStringList exported; // HTML
    } cases[] = {
        {{second, third}, {"Second.html", "Third.html"}},
        {{third}, {"Third.html"}},
    };
    for (const auto &c : cases) {
        QTemporaryDir into;
        // The selection at the moment the command is given is what must be exported.
        songList.selection = c.chosen;
        dialogs.folderPanelAnswers = {into.path()};
        HeldLoads held;
        delegate->songs()->refreshInBackground();
        delegate->exportHTML();
        EXPECT_TRUE(QDir(into.path()).entryList(QDir::Files).isEmpty()) << "waits";
        // The load's rows select the shown song alone.
        songList.selection = {first};
        held.release();
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
        // Only .html files are compared, which leaves the stylesheet out, and they are sorted by
        // name to match the expected list.
        EXPECT_EQ(QDir(into.path()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name), c.exported);
    }
}
