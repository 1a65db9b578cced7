// A refresh of the folders that changed: which folders a changed path names, and a library refreshed so that is the
// library a read of every folder gives, for files and category folders added, changed, removed and renamed.
#include "changedfolders.h"

#include "libraryfolder.h"
#include "libraryload.h"
#include "logcapture.h"
#include "samelibrary.h"
#include "song.h"
#include "songs.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace {

struct PathCase
{
    const char *path; // under the root "/music", or absolute when it begins with "!"
    bool all;
    bool songFolder;
    QStringList categories;
};

TEST(ChangedFoldersTest, APathNamesTheFoldersToListAgain)
{
    const PathCase cases[] = {
        {"Song.pro", false, true, {"Song.pro"}},        // a song, or a category, of the song folder
        {"Rock", false, true, {"Rock"}},                // a category made, removed or renamed
        {"Rock/Song.pro", false, false, {"Rock"}},      // a song of a category
        {"Rock/Deep/Song.pro", false, false, {"Rock"}}, // too deep to be read: its category at most
        {".hidden.pro", false, false, {}},              // hidden entries are no songs
        {".Hidden/Song.pro", false, false, {}},         // nor categories
        {"", true, false, {}},                          // the song folder itself: anything
        {"!/elsewhere/Song.pro", true, false, {}},      // outside it: anything
        {"!/music/../music/Rock/x.pro", false, false, {"Rock"}},
    };
    for (const PathCase &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        ChangedFolders changed;
        changed.note(QStringLiteral("/music/"), path.startsWith(u'!') ? path.mid(1) : QStringLiteral("/music/") + path);
        EXPECT_EQ(changed.all(), c.all) << c.path;
        EXPECT_EQ(changed.songFolder(), c.songFolder) << c.path;
        EXPECT_EQ(changed.categories(), QSet<QString>(c.categories.cbegin(), c.categories.cend())) << c.path;
    }
}

class ChangedRefreshTest : public LibraryFolder
{
public:
    ChangedRefreshTest() { context.songsObject = &songs; }
    using LibraryFolder::path;
    using LibraryFolder::write;

    // Songs in several folders whose titles, subtitles and dates are equal, so that only the folders' order places
    // them, beside enough others that the order is worth keeping.
    void writeFolder()
    {
        writeSampleFolder();
        for (const QString &folder : {QString(), QStringLiteral("Rock/"), QStringLiteral("Ballads/")})
            addTwin(folder + QStringLiteral("Twin.pro"));
        for (int number = 0; number < 300; ++number)
            write((number % 3 ? QStringLiteral("Folk/") : QStringLiteral("Rock/")) +
                      QStringLiteral("Tune %1.pro").arg(number),
                  songText(QStringLiteral("Tune %1").arg(number), QString(),
                           QStringLiteral("{tag: t%1}\n").arg(number % 4)));
    }

    void rename(const QString &from, const QString &to)
    {
        ASSERT_TRUE(QDir().rename(path(from), path(to))) << from.toStdString();
        songs.noteChange(path(from));
        songs.noteChange(path(to));
    }
    void remove(const QString &relativePath)
    {
        const QFileInfo info(path(relativePath));
        ASSERT_TRUE(info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath()));
        songs.noteChange(path(relativePath));
    }
    void add(const QString &relativePath, const QByteArray &text)
    {
        write(relativePath, text);
        songs.noteChange(path(relativePath));
    }
    // A song that only its folder's place tells from the other twins: the same title, subtitle and date.
    void addTwin(const QString &relativePath)
    {
        add(relativePath, songText(QStringLiteral("Twin"), QStringLiteral("Same")));
        QFile file(path(relativePath));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    }

    Songs songs;
};

struct ChangeCase
{
    const char *name;
    std::function<void(ChangedRefreshTest &)> change;
    // A folder the refresh must not list again.
    const char *untouched;
};

TEST_F(ChangedRefreshTest, ARefreshOfTheChangedFoldersGivesWhatAFullReadGives)
{
    using T = ChangedRefreshTest;
    const ChangeCase cases[] = {
        {"file added", [](T &t) { t.add(QStringLiteral("Rock/Added.pro"), songText(QStringLiteral("Aaa"))); }, "Folk"},
        {"file changed",
         [](T &t) {
             t.write(QStringLiteral("Folk/Tune 1.pro"), songText(QStringLiteral("Zzz"), QString(), "{tag: new}\n"));
             t.songs.noteChange(t.path(QStringLiteral("Folk/Tune 1.pro")));
         },
         "Rock"},
        {"file removed", [](T &t) { t.remove(QStringLiteral("Rock/Highway.pro")); }, "Folk"},
        {"file renamed", [](T &t) { t.rename(QStringLiteral("Rock/Tune 0.pro"), QStringLiteral("Rock/Renamed.pro")); },
         "Folk"},
        {"song of the song folder added", [](T &t) { t.addTwin(QStringLiteral("Added.pro")); }, "Folk"},
        {"category added, its songs tied with others",
         [](T &t) {
             // As the watcher names them: the new category folder, then its files.
             t.songs.noteChange(t.path(QStringLiteral("Arrivals")));
             t.addTwin(QStringLiteral("Arrivals/Twin.pro"));
             t.add(QStringLiteral("Arrivals/New.pro"), songText(QStringLiteral("New"), QString(), "{tag: t1}\n"));
         },
         "Folk"},
        {"many songs arriving, merged among the others over several turns",
         [](T &t) {
             t.songs.noteChange(t.path(QStringLiteral("Arrivals")));
             for (int number = 0; number < 900; ++number)
                 t.add(QStringLiteral("Arrivals/Tune %1 b.pro").arg(number),
                       songText(QStringLiteral("Tune %1 b").arg(number)));
         },
         "Folk"},
        {"category removed", [](T &t) { t.remove(QStringLiteral("Ballads")); }, "Folk"},
        {"category renamed", [](T &t) { t.rename(QStringLiteral("Rock"), QStringLiteral("Stone")); }, "Folk"},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeFolder();
        songs.refresh();
        ASSERT_TRUE(waitForLibrary(songs));
        const QString untouched = QString::fromUtf8(c.untouched);
        const SongPtr kept = *std::find_if(songs.allSongs().cbegin(), songs.allSongs().cend(),
                                           [&untouched](const SongPtr &song) { return song->category() == untouched; });
        c.change(*this);
        LogCapture log;
        songs.refreshChangesInBackground();
        ASSERT_TRUE(waitForLibrary(songs));
        // Its folder was not listed again, and its songs are the very objects held before.
        EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("read songs in %1 ").arg(path(untouched))));
        EXPECT_TRUE(songs.allSongs().contains(kept));
        expectLibraryAsRead(songs);
    }
}

TEST_F(ChangedRefreshTest, ChangesNotedDuringALoadAreReadByTheLoadThatFollows)
{
    writeFolder();
    songs.refresh();
    songs.refreshChangesInBackground(); // nothing noted: everything is read
    EXPECT_TRUE(songs.isLoading());
    write(QStringLiteral("Folk/Late.pro"), songText(QStringLiteral("Late")));
    songs.noteChange(path(QStringLiteral("Folk/Late.pro")));
    songs.refreshChangesInBackground();
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_TRUE(songs.containsPath(path(QStringLiteral("Folk/Late.pro"))));
    expectLibraryAsRead(songs);
}

TEST_F(ChangedRefreshTest, TheOrderOfAnotherColumnIsKeptExactlyToo)
{
    writeFolder();
    prefs.setSortbykey(true);
    songs.refresh();
    add(QStringLiteral("Folk/Keyed.pro"), songText(QStringLiteral("Keyed"), QString(), "{key: A}\n"));
    songs.refreshChangesInBackground();
    ASSERT_TRUE(waitForLibrary(songs));
    expectLibraryAsRead(songs);
}

} // namespace
