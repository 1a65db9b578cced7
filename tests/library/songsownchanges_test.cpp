// The program's own deletes, saves and category moves taken into the library without reading the song folder:
// the library then equals one read afresh, and a later refresh of the changed folders keeps it so.
#include "songs.h"

#include "heldloads.h"
#include "libraryfolder.h"
#include "libraryload.h"
#include "logcapture.h"
#include "samelibrary.h"
#include "song.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace {

class SongsOwnChangesTest : public LibraryFolder
{
protected:
    // The context must name the library the test changes; newLibrary repeats this for each new
    // library it makes.
    SongsOwnChangesTest() { context.songsObject = songs.get(); }

    // The sample folder, with songs that tie in title across folders and a few more tags.
    void writeFolder()
    {
        // Each case starts from the same folder, since earlier cases deleted, saved or moved files
        // in it.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeSampleFolder();
        write(QStringLiteral("Ballads/Highway.pro"), songText(QStringLiteral("Highway"), QStringLiteral("Band")));
        // Rock/Amazing Grace.pro shares its title with Amazing Grace.pro at the top of the folder,
        // so deleting or moving either leaves a namesake behind.
        write(
            QStringLiteral("Rock/Amazing Grace.pro"),
            songText(QStringLiteral("Amazing Grace"), QStringLiteral("Traditional"), QStringLiteral("{tag: live}\n")));
        // A song with no subtitle whose title sorts after the others in its folder.
        write(QStringLiteral("Rock/Zydeco.pro"), songText(QStringLiteral("Zydeco"), QString(), "{tag: live}\n"));
    }

    // The library's song of the file.
    SongPtr held(const QString &relativePath)
    {
        // Finds the song by its full path. On a miss the test is marked failed and an empty Song
        // is returned, so the caller goes on without a null pointer.
        for (const SongPtr &song : songs->allSongs())
            if (song->path() == path(relativePath))
                return song;
        ADD_FAILURE() << "no song " << relativePath.toStdString();
        return std::make_shared<Song>();
    }

    void deleteFiles(const QStringList &relativePaths)
    {
        // Each file is removed from disk first, then the whole list goes to removeSongs in one
        // call, so deleting several files is taken as one change.
        QStringList gone;
        for (const QString &relativePath : relativePaths) {
            QFile::remove(path(relativePath));
            gone.append(path(relativePath));
        }
        songs->removeSongs(gone);
    }

    void retitle(const QString &relativePath, const QString &title)
    {
        // The new text gives a new title, the subtitle Renamed and the tag new, so a case tests a
        // title, a subtitle and a tag changing at once.
        const SongPtr song = held(relativePath);
        song->setText(QString::fromUtf8(songText(title, QStringLiteral("Renamed"), QStringLiteral("{tag: new}\n"))));
        song->refreshTitleSubtitle();
        // ASSERT_TRUE returns from this helper on a failed save, so the library is never told of a
        // save that did not reach the disk.
        ASSERT_TRUE(song->save());
        songs->replaceSongs({song});
    }

    void saveNew(const QString &file, const QString &title)
    {
        // A song not yet in the library. It is given its full path before the save, and callers
        // pass paths both inside and outside the song folder.
        auto song = std::make_shared<Song>();
        song->setText(QString::fromUtf8(songText(title, QStringLiteral("Traditional"))));
        song->refreshTitleSubtitle();
        song->setPath(file);
        ASSERT_TRUE(song->save());
        songs->replaceSongs({song});
    }

    void tagSong(const QString &relativePath, const QString &name, bool on)
    {
        const SongPtr song = held(relativePath);
        // The tag must actually be added or removed before the same song object is handed to
        // replaceSongs.
        ASSERT_TRUE(on ? song->addTag(name) : song->deleteTag(name));
        songs->replaceSongs({song});
    }

    void move(const QStringList &relativePaths, const QString &category)
    {
        // Each Songs::Move pairs the path the song had before changeCategory with the song itself.
        // All the moves go to moveSongs in one call.
        QList<Songs::Move> moves;
        for (const QString &relativePath : relativePaths) {
            const SongPtr song = held(relativePath);
            ASSERT_TRUE(song->changeCategory(category));
            moves.append({path(relativePath), song});
        }
        songs->moveSongs(moves);
    }

    // The references of every song, as playlist entries name them.
    QStringList references()
    {
        // Taken both before and after a change, so that entries naming a song that is now gone, or
        // one that is new, are both checked.
        QStringList all;
        for (const SongPtr &song : songs->allSongs())
            all.append(song->titleSubtitleReference());
        return all;
    }

    // For each reference, this builds a playlist entry and compares the file that each library
    // finds for it. An empty path stands for no song, so two libraries that both find nothing
    // agree.
    static void expectSameEntries(Songs &taken, Songs &read, const QStringList &references)
    {
        for (const QString &reference : references) {
            const SongPtr entry = Song::fromTitleSubtitleReference(reference);
            const SongPtr kept = taken.songForSong(entry);
            const SongPtr fresh = read.songForSong(entry);
            EXPECT_EQ(kept ? kept->path() : QString(), fresh ? fresh->path() : QString()) << reference.toStdString();
        }
    }

    // Made anew for each case.
    void newLibrary()
    {
        // The library is replaced so that nothing from the last case's read carries over, and the
        // context is pointed at the new one.
        songs = std::make_unique<Songs>();
        context.songsObject = songs.get();
    }

    std::unique_ptr<Songs> songs = std::make_unique<Songs>();
};

// One change to take, together with the view the library shows while taking it.
struct Case
{
    const char *what;
    std::optional<QString> category; // listed while the change is taken
    // The filter set after the first read, so that the change is taken while the rows are
    // searched.
    QString search;
    std::function<void()> change;
};

} // namespace

TEST_F(SongsOwnChangesTest, AnOwnChangeGivesWhatAReadOfTheFolderGivesWithoutReadingIt)
{
    // A file in a folder below Rock/Deep. It is captured by reference, which is sound because the
    // list of cases lives until the loop ends.
    const QString elsewhere = QDir(folder.path()).filePath(QStringLiteral("Rock/Deep/Kept out.pro"));
    const QList<Case> cases = {
        {"delete a song of the song folder", std::nullopt, {}, [this] { deleteFiles({"Amazing Grace.pro"}); }},
        {"delete the last song of a tag", std::nullopt, {}, [this] { deleteFiles({"Rock/Highway.pro"}); }},
        {"delete every unfiled song",
         std::nullopt,
         {},
         [this] {
             // All three files at the top of the song folder, one of each kind.
             deleteFiles({"Amazing Grace.pro", "Blues.tab", "Hallelujah.pdf"});
         }},
        {"delete in a category, searched", QStringLiteral("Rock"), QStringLiteral("a"),
         [this] {
             deleteFiles({"Rock/Amazing Grace.pro", "Rock/Highway.pro"});
         }},
        {"delete a song named twice", std::nullopt, {}, [this] { deleteFiles({"Ballads/Highway.pro"}); }},
        {"save a new title and tag", std::nullopt, QStringLiteral("ren"),
         [this] { retitle("Amazing Grace.pro", "Zebra Crossing"); }},
        {"save a new title in the category listed",
         QStringLiteral("Ballads"),
         {},
         [this] { retitle("Ballads/Café Song.pro", "Highway"); }},
        {"save a new song into a category",
         std::nullopt,
         {},
         [this] { saveNew(path("Rock/Amazing Grace again.pro"), "Amazing Grace"); }},
        {"save a new song outside the library",
         std::nullopt,
         {},
         [this, &elsewhere] { saveNew(elsewhere, "Kept out"); }},
        {"tag a song", std::nullopt, {}, [this] { tagSong("acoustic/Yesterday.cho", "hymn", true); }},
        {"untag the last song of a tag",
         QStringLiteral("Rock"),
         {},
         [this] { tagSong("Rock/Highway.pro", "rock", false); }},
        {"move into another category", std::nullopt, {}, [this] { move({"Rock/Highway.pro"}, "acoustic"); }},
        {"move into a category made for it", std::nullopt, QStringLiteral("e"),
         [this] {
             // No category named New Songs exists until this move makes it.
             move({"acoustic/Yesterday.cho", "Rock/Zydeco.pro"}, "New Songs");
         }},
        {"move into the song folder itself",
         QStringLiteral("Ballads"),
         {},
         [this] { move({"Ballads/Café Song.pro"}, ""); }},
        {"move a song of the song folder into a category",
         std::nullopt,
         {},
         [this] { move({"Amazing Grace.pro"}, "Ballads"); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        writeFolder();
        newLibrary();
        // The category is set before the read and the filter after it. The fresh library below is
        // built in the same order, so both list the same rows.
        songs->setCurrentCategory(each.category);
        songs->refresh();
        songs->setFilter(each.search);
        const QStringList referencesBefore = references();
        {
            // The capture is scoped to the change alone. If neither refresh line appears, the
            // change was taken without reading the folder.
            const LogCapture log;
            each.change();
            EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
            EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("refresh songs in")));
        }
        // The context's list must follow the library's songs after the change, with no read in
        // between.
        EXPECT_EQ(context.midiIndexedSongs, songs->songs());

        Songs read;
        read.setCurrentCategory(each.category);
        read.refresh();
        read.setFilter(each.search);
        // A library read afresh from the changed folder, with the same category and filter, is the
        // reference that the taken library must equal.
        expectSameLibrary(*songs, read);
        expectSameEntries(*songs, read, referencesBefore + references());
        // A new search run after the change must give the same rows as the same search over the
        // fresh read.
        songs->setFilter(QStringLiteral("gr"));
        read.setFilter(QStringLiteral("gr"));
        EXPECT_EQ(songPaths(songs->rows()), songPaths(read.rows()));

        // The folders the change touched are listed again by the next refresh of the changed folders, here one for
        // another program's change elsewhere: nothing the last read held of them comes back.
        songs->noteChange(path(QStringLiteral("Ballads/Elsewhere.pro")));
        songs->refreshChangesInBackground();
        // The background refresh must finish before the libraries are compared again.
        ASSERT_TRUE(waitForLibrary(*songs));
        expectSameLibrary(*songs, read);
    }
}

TEST_F(SongsOwnChangesTest, InEveryOrderTheSongsWrittenStandInEachListWhereAReadPutsThem)
{
    // Each sort order is turned on by its own Prefs setter.
    const QList<std::pair<const char *, void (Prefs::*)(bool)>> orders = {
        {"subtitle", &Prefs::setSortbysubtitle}, {"key", &Prefs::setSortbykey}, {"date", &Prefs::setSortbydate}};
    for (const auto &[what, sortBy] : orders) {
        SCOPED_TRACE(what);
        writeFolder();
        newLibrary();
        (prefs.*sortBy)(true);
        songs->refresh();
        // Into the middle of a tag's list, out of one, and into the list of a tag new to the library.
        tagSong("Rock/Zydeco.pro", "hymn", true);
        tagSong("Amazing Grace.pro", "hymn", false);
        retitle("acoustic/Yesterday.cho", "Africa");
        // The three changes must leave every list in the order a fresh read gives.
        expectLibraryAsRead(*songs);
        (prefs.*sortBy)(false);
    }
}

TEST_F(SongsOwnChangesTest, AnOwnChangeDuringALoadIsFollowedByAReadOfTheChangedFolders)
{
    writeFolder();
    songs->refresh();
    // Holds the background load until release, so that the changes below are taken while it is
    // still running.
    const HeldLoads holding;
    songs->refreshInBackground();
    // The load may list the folder before the file goes.
    deleteFiles({"Rock/Highway.pro"});
    move({"Amazing Grace.pro"}, QStringLiteral("Ballads"));
    // Made after the changes, so only the lines logged once the load ends are checked.
    const LogCapture log;
    HeldLoads::release();
    ASSERT_TRUE(waitForLibrary(*songs));
    // The load's own listing may predate the delete and the move, so a refresh of the changed
    // folders must follow it.
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Songs refresh of the changed folders")));
    Songs read;
    read.refresh();
    expectSameLibrary(*songs, read);
}

TEST_F(SongsOwnChangesTest, NothingIsTakenBeforeTheFirstReadAndTheReadBringsTheChange)
{
    writeFolder();
    const HeldLoads holding;
    // No read has finished yet, so the library is still empty when the delete is taken.
    songs->refreshInBackground();
    deleteFiles({"Rock/Highway.pro"});
    // There is nothing to remove, and removeSongs adds nothing either.
    EXPECT_TRUE(songs->allSongs().isEmpty());
    HeldLoads::release();
    ASSERT_TRUE(waitForLibrary(*songs));
    // The first read lists the folder after the file has gone, so it never holds the deleted song.
    EXPECT_FALSE(songPaths(songs->allSongs()).contains(path(QStringLiteral("Rock/Highway.pro"))));
}
