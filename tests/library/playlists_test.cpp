// The collection of playlists: where they are found, their order, adding and deleting, keeping them in step.
#include "playlists.h"

#include "failingwrites.h"
#include "libraryfolder.h"
#include "logcapture.h"
#include "notesong.h"
#include "playlist.h"
#include "scopedenv.h"
#include "song.h"
#include "songs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Gathers the titles in the collection's current order, so each comparison below checks the order
// as well as which playlists are there.
QStringList titles(const PlayLists &playlists)
{
    QStringList result;
    for (const auto &playlist : playlists.playlists())
        result.append(playlist->title());
    return result;
}

class PlayListsTest : public LibraryFolder
{
protected:
    // Six playlist files are written, but the tests expect only "Alpha set", "beta set" and "Gig".
    // The file two folders deep, the one ending in upper-case ".LST" and the one in a hidden
    // folder are never listed. The numbers given with three files match the order Gig, Alpha set,
    // beta set that the sort by date gives.
    PlayListsTest()
    {
        write(QStringLiteral("b-set.lst"), "beta set\nAlpha - One\n", 30);
        write(QStringLiteral("Rock/Gig.lst"), "Gig\nAlpha - One [A]\n#Tune down\nBravo\n", 10);
        write(QStringLiteral("Rock/Old/Deep.lst"), "Deep\n");
        write(QStringLiteral("Upper.LST"), "Upper\n");
        write(QStringLiteral(".Hidden/Secret.lst"), "Secret\n");
        write(QStringLiteral("a-set.lst"), "Alpha set\nBravo\n", 20);
        write(QStringLiteral("a.pro"), songText("Alpha", "One", "{time: 3:00}\n"));
        write(QStringLiteral("b.pro"), songText("Bravo", QString(), "{time: 1:05}\n"));
        // The library goes into the shared context before it refreshes. The popup test's song
        // times and counts depend on the playlists finding these two songs.
        context.songsObject = &library;
        library.refresh();
    }

    // The song folder's playlists, as the application reads them at start.
    static PlayLists readPlaylists()
    {
        // An explicit refresh is needed, because a new collection reads nothing until asked.
        PlayLists playlists;
        playlists.refresh();
        return playlists;
    }

    Songs library;
};

} // namespace

TEST_F(PlayListsTest, FindsThePlaylistsOfTheRootAndTheCategoriesInOrder)
{
    // A new collection reads nothing: the start reads the playlists once, when the song folder is settled.
    PlayLists playlists;
    EXPECT_EQ(playlists.count(), 0);
    playlists.refresh();
    // The order ignores case. By plain character codes, "Gig" would sort before "beta set".
    EXPECT_EQ(titles(playlists), QStringList({"Alpha set", "beta set", "Gig"}));
    prefs.setSortPlaylistsByDate(true);
    // A changed preference takes effect only on the next refresh.
    playlists.refresh();
    EXPECT_EQ(titles(playlists), QStringList({"Gig", "Alpha set", "beta set"}));
    EXPECT_EQ(playlists.playlistWithTitle(QStringLiteral("Gig")), playlists.playListAtIndex(0));
    // Looking up by title is case-sensitive.
    EXPECT_EQ(playlists.playlistWithTitle(QStringLiteral("gig")), nullptr);
    // Index 3 is one past the last of three, so the answer is null rather than a failure.
    EXPECT_EQ(playlists.playListAtIndex(3), nullptr);
}

TEST_F(PlayListsTest, NoSongFolderNoPlaylists)
{
    prefs.setSongDirectoryPath(QString());
    EXPECT_EQ(readPlaylists().count(), 0);
}

TEST_F(PlayListsTest, AddingAnsweresAnExistingPlaylistAndSavesOnlyTitledOnes)
{
    PlayLists playlists = readPlaylists();
    const auto gig = playlists.playlistWithTitle(QStringLiteral("Gig"));
    // Adding a title that already exists gives back the same object and leaves the count at 3.
    EXPECT_EQ(playlists.addPlaylistWithTitle(QStringLiteral("Gig")), gig);
    EXPECT_EQ(playlists.count(), 3);

    const auto untitled = playlists.addPlaylistWithTitle(QString());
    // An untitled playlist gets no path, so nothing is written for it.
    EXPECT_TRUE(untitled->path().isEmpty());
    const auto added = playlists.addPlaylistWithTitle(QStringLiteral("Christmas"));
    // A titled one is saved in the song folder's root, named after its title, with the title as
    // its first line.
    EXPECT_EQ(added->path(), path(QStringLiteral("Christmas.lst")));
    EXPECT_EQ(read(added->path()), "Christmas\n");
    // The empty title sorts first.
    EXPECT_EQ(titles(playlists), QStringList({"", "Alpha set", "beta set", "Christmas", "Gig"}));

    // Index 3 is "Christmas" in the list above. Deleting it removes its file and brings the count
    // from 5 to 4.
    playlists.deletePlayListAtIndex(3);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Christmas.lst"))));
    EXPECT_EQ(playlists.count(), 4);
}

// A playlist whose file cannot go to the Trash stays in the list, as it stays on disk.
TEST_F(PlayListsTest, APlaylistWhoseFileCannotGoToTheTrashStaysListed)
{
    QTemporaryDir data;
    // The data home points into a temporary folder. A plain file named "Trash" there stops the
    // Trash folder from being made, so moving a file there fails.
    const ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QFile blocker(QDir(data.path()).filePath(QStringLiteral("Trash")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the Trash would be";
    PlayLists playlists = readPlaylists();
    const QString gig = playlists.playlistWithTitle(QStringLiteral("Gig"))->path();
    // Index 2 is "Gig". The failed delete answers false and records one failed trash.
    EXPECT_FALSE(playlists.deletePlayListAtIndex(2));
    EXPECT_EQ(titles(playlists), QStringList({"Alpha set", "beta set", "Gig"}));
    EXPECT_TRUE(QFileInfo::exists(gig));
    EXPECT_EQ(context.failedTrashes.size(), 1);
}

TEST_F(PlayListsTest, APlaylistWhoseFileCannotBeMadeIsNotAdded)
{
    PlayLists playlists = readPlaylists();
    // Writes fail at their commit step while this object lives.
    const FailingWrites failing(TextFile::WriteStep::Commit);
    EXPECT_EQ(playlists.addPlaylistWithTitle(QStringLiteral("Christmas")), nullptr);
    EXPECT_EQ(titles(playlists), QStringList({"Alpha set", "beta set", "Gig"}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Christmas.lst"))));
    ASSERT_EQ(context.failedWrites.size(), 1);
    // The failure is reported under the playlist's title, in curly quotes.
    EXPECT_EQ(context.failedWrites.constFirst().first, QStringLiteral("The playlist \u201cChristmas\u201d"));
}

TEST_F(PlayListsTest, ARenamedSongIsFollowedInExactlyThePlaylistsNamingIt)
{
    PlayLists playlists = readPlaylists();
    const QByteArray alphaSetBefore = read(path(QStringLiteral("a-set.lst")));
    const int pausesBefore = context.fsRefreshPauses;
    const SongPtr old = Song::fromTitleSubtitleReference(QStringLiteral("Alpha - One"));
    // Old and new share a title and subtitle, so no file is touched and no refresh pause is taken.
    playlists.updatePlaylistsForSong(*old, *old); // same title and subtitle: nothing happens
    EXPECT_EQ(context.fsRefreshPauses, pausesBefore);

    // Only "beta set" and "Gig" name "Alpha - One". Each rewrite takes one pause, giving two in
    // all, and Gig keeps the "[A]" after the reference.
    playlists.updatePlaylistsForSong(*old, *Song::fromTitleSubtitleReference(QStringLiteral("Alpha - Live")));
    EXPECT_EQ(read(path(QStringLiteral("b-set.lst"))), "beta set\nAlpha - Live\n");
    EXPECT_EQ(read(path(QStringLiteral("Rock/Gig.lst"))), "Gig\nAlpha - Live [A]\n#Tune down\nBravo\n");
    EXPECT_EQ(read(path(QStringLiteral("a-set.lst"))), alphaSetBefore);
    EXPECT_EQ(context.fsRefreshPauses, pausesBefore + 2);
}

TEST_F(PlayListsTest, AnEditedNoteSavesThePlaylistsHoldingIt)
{
    PlayLists playlists = readPlaylists();
    const auto gig = playlists.playlistWithTitle(QStringLiteral("Gig"));
    // Gig's second entry is the "#Tune down" line, read as a note.
    auto *note = dynamic_cast<NoteSong *>(gig->songs().at(1).get());
    ASSERT_NE(note, nullptr);
    note->setText(QStringLiteral("Tune down, 100%"));
    LogCapture log;
    playlists.updateNoteSong(note);
    // The percent sign is written as "%25" in the file.
    EXPECT_EQ(read(path(QStringLiteral("Rock/Gig.lst"))), "Gig\nAlpha - One [A]\n#Tune down, 100%25\nBravo\n");
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Updating playlist Gig with note ")));
    const auto equalText = NoteSong::fromLineString(QStringLiteral("#Tune down, 100%25"));
    const int pauses = context.fsRefreshPauses;
    // Notes are matched by object, not by text, so an equal text held elsewhere saves nothing.
    playlists.updateNoteSong(equalText.get()); // the same text in another object: no playlist holds it
    EXPECT_EQ(context.fsRefreshPauses, pauses);
}

TEST_F(PlayListsTest, PopupItemsWithCountsAndTimes)
{
    PlayLists playlists = readPlaylists();
    QList<PopupMenuItem> expected = {
        {"Alpha set (1, 1:05)", 0, {}}, {"beta set (1, 3:00)", 1, {}}, {"Gig (2, 4:05)", 2, {}}};
    EXPECT_EQ(playlists.popupMenuItems(true), expected);
    expected = {{"Alpha set", 0, {}}, {"beta set", 1, {}}, {"Gig", 2, {}}};
    EXPECT_EQ(playlists.popupMenuItems(false), expected);
    // A song without a time: only the count.
    playlists.playListAtIndex(2)->addSong(Song::fromTitleSubtitleReference(QStringLiteral("Blank")));
    write(QStringLiteral("Blank.pro"), songText("Blank"));
    library.refresh();
    // Once Gig holds a song with no time, its label drops the total time and keeps only the count.
    EXPECT_EQ(playlists.popupMenuItems(true).at(2).title, QStringLiteral("Gig (3)"));
}
