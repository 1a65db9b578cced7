// The library read in the background: the same songs as a blocking read, refreshes and folder changes asked
// while it runs, actions waiting for it, and a library destroyed under it.
#include "songs.h"

#include "libraryfolder.h"
#include "libraryload.h"
#include "libraryloadgate.h"
#include "logcapture.h"
#include "samelibrary.h"
#include "song.h"
#include "songorder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class SongsLoadTest : public LibraryFolder
{
protected:
    SongsLoadTest() { context.songsObject = &songs; }

    // The sample folder and enough songs beside it that a load spans several batches of files and categories.
    void writeLargeFolder()
    {
        writeSampleFolder();
        for (int number = 0; number < 1200; ++number) {
            const QString title = QStringLiteral("Tune %1").arg(number, 4, 10, QLatin1Char('0'));
            const QString more =
                QStringLiteral("{key: %1}\n{tag: t%2}\n").arg(QChar(u'A' + number % 7)).arg(number % 5);
            write((number % 2 ? QStringLiteral("Folk/") : QString()) + title + QStringLiteral(".pro"),
                  songText(title, QStringLiteral("Band %1").arg(number % 9), more));
        }
    }

    Songs songs;
};

TEST_F(SongsLoadTest, ABackgroundLoadGivesExactlyTheSongsOfABlockingLoad)
{
    writeLargeFolder();
    songs.setFilter(QStringLiteral("band 3"));
    int loadedCalls = 0;
    songs.setLoadedHandler([&loadedCalls] { ++loadedCalls; });
    songs.refreshInBackground();
    EXPECT_TRUE(songs.isLoading());
    // Nothing is read on this thread while the load runs, not even for a look-up.
    EXPECT_TRUE(songs.allSongs().isEmpty());
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(context.midiIndexedSongs, songs.songs());

    Songs read;
    read.setFilter(QStringLiteral("band 3"));
    read.refresh();
    ASSERT_EQ(read.allSongs().size(), 1206);
    expectSameLibrary(songs, read);

    // A load after changes reuses the unchanged songs and still equals a blocking read.
    const SongPtr unchanged = songs.allSongs().first();
    write(QStringLiteral("Folk/Tune 0001.pro"), songText("Tune One", "Changed"));
    write(QStringLiteral("Rock/New.pro"), songText("New"));
    songs.refreshInBackground();
    ASSERT_TRUE(waitForLibrary(songs));
    read.refresh();
    expectSameLibrary(songs, read);
    EXPECT_EQ(songs.allSongs().first(), unchanged);
}

TEST_F(SongsLoadTest, ARefreshAskedDuringALoadIsFollowedByAnotherLoad)
{
    writeLargeFolder();
    songs.refreshInBackground();
    // A file written after the load may have listed its folder.
    write(QStringLiteral("Rock/Late.pro"), songText("Late"));
    songs.refresh();
    EXPECT_TRUE(songs.isLoading());
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_TRUE(songPaths(songs.allSongs()).contains(path(QStringLiteral("Rock/Late.pro"))));
}

TEST_F(SongsLoadTest, ChangingTheSongFolderDuringALoadGivesTheNewFoldersSongsOnly)
{
    writeLargeFolder();
    const QTemporaryDir other;
    const QString song = QDir(other.path()).filePath(QStringLiteral("Other.pro"));
    {
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(songText("Other"));
    }
    int loadedCalls = 0;
    songs.setLoadedHandler([&loadedCalls] { ++loadedCalls; });
    songs.refreshInBackground();
    prefs.setSongDirectoryPath(other.path());
    songs.refresh();
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(songPaths(songs.allSongs()), QStringList({song}));
    EXPECT_EQ(songPaths(songs.songs()), QStringList({song}));
    EXPECT_EQ(loadedCalls, 1);
    // The cancelled load never arrives later either.
    QCoreApplication::processEvents();
    EXPECT_EQ(songPaths(songs.allSongs()), QStringList({song}));
}

TEST_F(SongsLoadTest, ALibraryDestroyedDuringItsLoadStopsItSafely)
{
    writeLargeFolder();
    int loadedCalls = 0;
    {
        Songs leaving;
        context.songsObject = &leaving;
        leaving.setLoadedHandler([&loadedCalls] { ++loadedCalls; });
        leaving.refreshInBackground();
        ASSERT_TRUE(leaving.isLoading());
    }
    context.songsObject = &songs;
    QCoreApplication::processEvents();
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_EQ(context.midiIndexings, 0);
}

TEST_F(SongsLoadTest, ActionsWaitingForTheLoadRunOnceItIsTakenUnlessTheirContextWent)
{
    writeLargeFolder();
    QStringList ran;
    LibraryLoadGate::pass(LibraryLoadGate::OpenSongs, nullptr, [&ran] { ran.append(QStringLiteral("at once")); });
    EXPECT_EQ(ran, QStringList({"at once"}));
    songs.refreshInBackground();
    QObject stays;
    auto goes = std::make_unique<QObject>();
    qsizetype songsSeen = -1;
    LibraryLoadGate::pass(LibraryLoadGate::OpenSongs, &stays, [&] {
        ran.append(QStringLiteral("stays"));
        songsSeen = songs.allSongs().size();
    });
    LibraryLoadGate::pass(LibraryLoadGate::OpenSongs, goes.get(), [&ran] { ran.append(QStringLiteral("goes")); });
    goes.reset();
    EXPECT_EQ(ran.size(), 1);
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(ran, QStringList({"at once", "stays"}));
    EXPECT_EQ(songsSeen, 1206);
}

// What the panes and look-ups see of the library, in numbers: a library taken in part would mix two of them.
struct Shape
{
    qsizetype allSongs, songs, rows, categories, tags, songsWithoutTag;
    bool operator==(const Shape &) const = default;
};

Shape shapeOf(Songs &songs)
{
    return {songs.allSongs().size(),    songs.songs().size(),      songs.rows().size(),
            songs.categories().count(), songs.songsByTag().size(), songs.songsWithoutTag().size()};
}

TEST_F(SongsLoadTest, ALoadTakenOverSeveralTurnsIsNeverSeenInPart)
{
    writeLargeFolder();
    songs.setFilter(QStringLiteral("tune"));
    songs.refresh();
    const Shape before = shapeOf(songs);
    // Enough new songs, in a new category with a new tag, that the load is taken over several turns.
    for (int number = 0; number < 4000; ++number)
        write(QStringLiteral("Jazz/Standard %1.pro").arg(number),
              songText(QStringLiteral("Tune %1").arg(number), QString(), QStringLiteral("{tag: jazz}\n")));
    songs.refreshInBackground();
    std::vector<Shape> seen;
    const QDeadlineTimer deadline(20000);
    while (songs.isLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seen.push_back(shapeOf(songs));
    }
    ASSERT_FALSE(songs.isLoading());
    const Shape after = shapeOf(songs);
    EXPECT_EQ(after.allSongs, before.allSongs + 4000);
    EXPECT_EQ(after.categories, before.categories + 1);
    for (const Shape &shape : seen)
        EXPECT_TRUE(shape == before || shape == after);
    // The order, merged a slice at a time, is that of one sort.
    QList<SongPtr> sorted = songs.allSongs();
    SongOrder().sort(sorted, SongOrder::current());
    EXPECT_EQ(songPaths(songs.songs()), songPaths(sorted));
}

// Every step a load takes a part at a time picks up where its last part ended: cut after each part, a load and a
// refresh of the changed folders still take what a blocking read gives, in order, with the search and category set.
TEST_F(SongsLoadTest, ALoadCutAfterEveryPartGivesTheLibraryOfABlockingRead)
{
    writeLargeFolder();
    Songs::setTurnBudget(std::chrono::milliseconds(0));
    songs.setCurrentCategory(QStringLiteral("Folk"));
    songs.setFilter(QStringLiteral("band 3"));
    songs.refreshInBackground();
    const bool loaded = waitForLibrary(songs);
    // Songs arriving in a new category, as a sync tool brings them, and a song of an old one changed.
    songs.noteChange(path(QStringLiteral("Arrivals")));
    for (int number = 0; number < 700; ++number)
        write(QStringLiteral("Arrivals/Tune %1 b.pro").arg(number, 4, 10, QLatin1Char('0')),
              songText(QStringLiteral("Tune %1 b").arg(number), QStringLiteral("Band %1").arg(number % 9),
                       QStringLiteral("{tag: t%1}\n").arg(number % 3)));
    write(QStringLiteral("Folk/Tune 0001.pro"), songText("Tune One", "Band 3"));
    songs.noteChange(path(QStringLiteral("Folk/Tune 0001.pro")));
    songs.refreshChangesInBackground();
    const bool refreshed = waitForLibrary(songs);
    Songs::setTurnBudget(Songs::defaultTurnBudget);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(refreshed);

    Songs read;
    read.setCurrentCategory(QStringLiteral("Folk"));
    read.setFilter(QStringLiteral("band 3"));
    read.refresh();
    ASSERT_EQ(read.allSongs().size(), 1906);
    expectSameLibrary(songs, read);
}

// A refresh of the changed folders takes the songs of a large folder it keeps a part at a time too, not all in one
// turn: at a budget of nothing, no turn takes a kept folder's songs at once, and the library is still that of a
// blocking read.
TEST_F(SongsLoadTest, ALargeFolderKeptByARefreshIsTakenOverManyTurns)
{
    // More songs than the first turn of a load takes at once: 1600 in the song folder itself, 600 in Folk.
    writeLargeFolder();
    for (int number = 0; number < 1000; ++number)
        write(QStringLiteral("Standard %1.pro").arg(number), songText(QStringLiteral("Standard %1").arg(number)));
    songs.refresh();
    write(QStringLiteral("Rock/Highway.pro"), songText("Highway", "Changed"));
    songs.noteChange(path(QStringLiteral("Rock/Highway.pro")));
    Songs::setTurnBudget(std::chrono::milliseconds(0));
    songs.refreshChangesInBackground();
    qsizetype mostInATurn = 0;
    int turnsTaking = 0;
    const QDeadlineTimer deadline(20000);
    while (songs.isLoading() && !deadline.hasExpired()) {
        const qsizetype before = songs.loadProgress().made;
        QCoreApplication::processEvents();
        const qsizetype taken = (songs.isLoading() ? songs.loadProgress().made : songs.allSongs().size()) - before;
        mostInATurn = std::max(mostInATurn, taken);
        turnsTaking += taken > 0;
    }
    Songs::setTurnBudget(Songs::defaultTurnBudget);
    ASSERT_FALSE(songs.isLoading());
    EXPECT_LT(mostInATurn, 1000);
    EXPECT_GT(turnsTaking, 8);

    Songs read;
    read.refresh();
    ASSERT_EQ(read.allSongs().size(), 2206);
    expectSameLibrary(songs, read);
}

// A library of no more files than a turn takes is taken in the first turn of its load; a larger one's first turn
// keeps to the turn's budget like the turns after it: at a budget of nothing, a part of the files, not all of them.
TEST_F(SongsLoadTest, OnlyASmallLibraryIsTakenInTheFirstTurnOfItsLoad)
{
    writeLargeFolder();
    Songs::setTurnBudget(std::chrono::milliseconds(0));
    for (const int moreFiles : {0, 1000}) {
        for (int number = 0; number < moreFiles; ++number)
            write(QStringLiteral("Jazz/Standard %1.pro").arg(number),
                  songText(QStringLiteral("Standard %1").arg(number)));
        Songs loading;
        loading.refreshInBackground();
        const QDeadlineTimer deadline(20000);
        while (loading.loadProgress().made == 0 && loading.isLoading() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        // The turn that made the first songs took the library, or made some of them.
        const bool takenInThatTurn = !loading.isLoading();
        const qsizetype madeInThatTurn = loading.loadProgress().made;
        EXPECT_TRUE(waitForLibrary(loading));
        EXPECT_EQ(takenInThatTurn, moreFiles == 0) << moreFiles;
        if (!takenInThatTurn) {
            EXPECT_LT(madeInThatTurn, loading.allSongs().size() / 2);
        }
    }
    Songs::setTurnBudget(Songs::defaultTurnBudget);
}

TEST_F(SongsLoadTest, TheSongsALoadLetsGoAreFreedInTheTurnsAfterIt)
{
    writeLargeFolder();
    songs.refresh();
    const QString file = path(QStringLiteral("Folk/Tune 0001.pro"));
    std::weak_ptr<Song> gone;
    for (const SongPtr &song : songs.allSongs())
        if (song->path() == file)
            gone = song;
    ASSERT_FALSE(gone.expired());
    ASSERT_TRUE(QFile::remove(file));
    songs.refreshInBackground();
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_FALSE(songs.containsPath(file));
    const QDeadlineTimer deadline(5000);
    while (!gone.expired() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_TRUE(gone.expired());
}

// A search typed, another category and another order chosen while a load is taken: each step of the load works out
// again what no longer holds, so the library it takes is the one a blocking read gives with the settings at its end.
TEST_F(SongsLoadTest, SettingsChangedWhileALoadIsTakenGiveTheListsOfABlockingRead)
{
    writeLargeFolder();
    // Enough songs that the load is taken over several turns, many of them equal in the order of their keys.
    for (int number = 0; number < 5000; ++number)
        write(QStringLiteral("Jazz/Standard %1.pro").arg(number),
              songText(QStringLiteral("Tune %1").arg(number % 300), QStringLiteral("Band %1").arg(number % 7),
                       QStringLiteral("{key: %1}\n{tag: t%2}\n").arg(QChar(u'A' + number % 7)).arg(number % 3)));
    const QString filters[] = {QStringLiteral("tune"), QStringLiteral("tune 1"), QString(), QStringLiteral("band 3"),
                               QStringLiteral("tune 12")};
    const std::optional<QString> categories[] = {std::nullopt, QStringLiteral("Jazz"), QStringLiteral("Folk"),
                                                 QString()};
    songs.refreshInBackground();
    const QDeadlineTimer deadline(20000);
    for (int turn = 0; !deadline.hasExpired(); ++turn) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!songs.isLoading())
            break;
        songs.setFilter(filters[turn % 5]);
        if (turn % 3 == 0)
            songs.setCurrentCategory(categories[turn / 3 % 4]);
        if (turn == 5 || turn == 20 || turn == 40)
            prefs.setSortbykey(turn != 20);
    }
    ASSERT_FALSE(songs.isLoading());
    Songs read;
    read.setCurrentCategory(songs.currentCategory());
    read.refresh();
    read.setFilter(songs.filter().value_or(QString()));
    ASSERT_EQ(read.allSongs().size(), 6206);
    expectSameLibrary(songs, read);
}

TEST_F(SongsLoadTest, TheFolderIsReadOnceAndLoggedAsARefresh)
{
    writeSampleFolder();
    LogCapture log;
    songs.refreshInBackground();
    songs.setFilter(QStringLiteral("grace")); // a search typed while the load runs
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(log.lines().filter(QStringLiteral("read songs in ") + folder.path() + QStringLiteral(" in ")).size(), 1);
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("refresh songs in ")));
    ASSERT_EQ(songs.numberOfRows(), 1);
    EXPECT_EQ(songs.songForRow(0)->title(), QStringLiteral("Amazing Grace"));
}

} // namespace

// The song read ahead at launch for the song last shown stays the library's song under either tab setting: with tab
// support off, the load used to drop it and make a second object for the shown file.
TEST_F(SongsLoadTest, TheSongReadAheadIsTheLoadedLibrarysOwnSong)
{
    writeSampleFolder();
    for (const bool supportTabs : {true, false}) {
        prefs.setSupportTabs(supportTabs);
        Songs library;
        context.songsObject = &library;
        const SongPtr ahead = library.readSongAhead(path(QStringLiteral("Rock/Highway.pro")));
        ASSERT_TRUE(ahead) << supportTabs;
        library.refreshInBackground();
        ASSERT_TRUE(waitForLibrary(library));
        const QList<SongPtr> &loaded = library.allSongs();
        const auto found = std::find_if(loaded.cbegin(), loaded.cend(),
                                        [&](const SongPtr &song) { return song->path() == ahead->path(); });
        ASSERT_NE(found, loaded.cend()) << supportTabs;
        EXPECT_EQ(*found, ahead) << "tab support " << supportTabs;
    }
    context.songsObject = &songs;
}
