// Comparing two libraries song by song.
#include "samelibrary.h"

#include "song.h"
#include "songs.h"

#include <gtest/gtest.h>

// Order is kept, so comparing the lists also compares the order of the songs.
QStringList songPaths(const QList<SongPtr> &songs)
{
    QStringList result;
    for (const SongPtr &song : songs)
        result.append(song->path());
    return result;
}

namespace {

// Asks for the titles with counts, so the counts per category are compared too.
QStringList popupTitles(const Categories &categories)
{
    QStringList titles;
    for (const PopupMenuItem &item : categories.popupMenuItems(true))
        titles.append(item.title);
    return titles;
}

} // namespace

void expectSameLibrary(Songs &taken, Songs &read)
{
    EXPECT_EQ(songPaths(taken.allSongs()), songPaths(read.allSongs()));
    EXPECT_EQ(songPaths(taken.songs()), songPaths(read.songs()));
    EXPECT_EQ(songPaths(taken.rows()), songPaths(read.rows()));
    EXPECT_EQ(taken.categories().categories(), read.categories().categories());
    EXPECT_EQ(taken.categories().hasUnfiled(), read.categories().hasUnfiled());
    EXPECT_EQ(popupTitles(taken.categories()), popupTitles(read.categories()));
    EXPECT_EQ(taken.songsByTag().keys(), read.songsByTag().keys());
    // The tag lists are compared one by one, and a failure names its tag.
    for (const QString &tag : read.songsByTag().keys())
        EXPECT_EQ(songPaths(taken.songsByTag().value(tag)), songPaths(read.songsByTag().value(tag)))
            << tag.toStdString();
    EXPECT_EQ(songPaths(taken.songsWithoutTag()), songPaths(read.songsWithoutTag()));
    // Stops here if the sizes differ, so the loop below never reads past the end of the kept list.
    ASSERT_EQ(taken.allSongs().size(), read.allSongs().size());
    for (qsizetype index = 0; index < read.allSongs().size(); ++index) {
        const Song &kept = *taken.allSongs().at(index);
        const Song &fresh = *read.allSongs().at(index);
        EXPECT_EQ(kept.titleSubtitleReference(), fresh.titleSubtitleReference());
        EXPECT_EQ(kept.category(), fresh.category());
        EXPECT_EQ(kept.key(), fresh.key());
        EXPECT_EQ(kept.date(), fresh.date());
    }
}

void expectLibraryAsRead(Songs &taken)
{
    Songs read;
    // The fresh library shows the same category before it reads, so its rows can be compared with
    // the kept ones.
    read.setCurrentCategory(taken.currentCategory());
    read.refresh();
    expectSameLibrary(taken, read);
}
