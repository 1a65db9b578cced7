// The search made ready a part at a time, as a library load does over turns of the event loop: it finds what the
// search made ready at once finds, whatever is searched or forgotten between two parts.
#include "songfilter.h"

#include "song.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Songs held by no file; the odd ones sing of a river.
QList<SongPtr> numberedSongs(int count)
{
    QList<SongPtr> songs;
    for (int number = 0; number < count; ++number) {
        auto song = std::make_shared<Song>();
        song->setText(
            QStringLiteral("{title: Song %1}\n%2\n").arg(number).arg(number % 2 ? "by the river" : "on the hill"));
        song->refreshTitleSubtitle();
        songs.append(song);
    }
    return songs;
}

QList<SongPtr> oddOf(const QList<SongPtr> &songs)
{
    QList<SongPtr> odd;
    for (qsizetype index = 1; index < songs.size(); index += 2)
        odd.append(songs.at(index));
    return odd;
}

// Another list of the same songs: the search keeps its answers for one list, told by its data.
QList<SongPtr> copyOf(const QList<SongPtr> &songs)
{
    return QList<SongPtr>(songs.cbegin(), songs.cend());
}

TEST(SongFilterTest, AListPreparedInPartsIsReadyOnceEverySongIsChecked)
{
    const QList<SongPtr> songs = numberedSongs(10);
    SongFilter filter;
    EXPECT_FALSE(filter.prepareInParts(songs, false, 4));
    EXPECT_FALSE(filter.prepareInParts(songs, false, 4));
    EXPECT_TRUE(filter.prepareInParts(songs, false, 4));
    EXPECT_TRUE(filter.prepareInParts(songs, false, 1)) << "ready until something changes";
    EXPECT_EQ(filter.matching(songs, QStringLiteral("river"), false), oddOf(songs));
    EXPECT_FALSE(filter.prepareInParts(copyOf(songs), false, 4)) << "another list is checked anew";
}

// Forgetting texts moves those kept: a check in parts starts again rather than point at another song's texts.
TEST(SongFilterTest, TextsForgottenBetweenTwoPartsAreCheckedAgain)
{
    const QList<SongPtr> songs = numberedSongs(10);
    SongFilter filter;
    ASSERT_FALSE(filter.prepareInParts(songs, false, 5));
    filter.keepOnly(songs.sliced(5));
    int calls = 1;
    while (!filter.prepareInParts(songs, false, 5))
        ++calls;
    EXPECT_EQ(calls, 2) << "the whole list is checked after the texts were forgotten";
    EXPECT_EQ(filter.matching(songs, QStringLiteral("river"), false), oddOf(songs));
    EXPECT_EQ(filter.matching(songs, QStringLiteral("hill"), false).size(), 5);
}

// A check in parts takes the new revision of a text it finds stale: whatever comes between two parts (a search of
// another list, a check of another list, texts forgotten), that text is searched as it is now.
TEST(SongFilterTest, TextsACheckFoundStaleAreSearchedWhateverComesBetweenTwoParts)
{
    const auto riverSongs = [](const QList<SongPtr> &songs) { return QList<SongPtr>{songs.first()} + oddOf(songs); };
    const std::pair<const char *, std::function<void(SongFilter &, const QList<SongPtr> &)>> endings[] = {
        {"a search of another list",
         [&](SongFilter &filter, const QList<SongPtr> &songs) {
             EXPECT_EQ(filter.matching(copyOf(songs), QStringLiteral("river"), false), riverSongs(songs));
         }},
        {"another list",
         [](SongFilter &filter, const QList<SongPtr> &songs) { filter.prepareInParts(copyOf(songs), false, 1); }},
        {"texts forgotten",
         [](SongFilter &filter, const QList<SongPtr> &songs) { filter.keepOnly(songs.sliced(0, 9)); }},
    };
    for (const auto &[name, ending] : endings) {
        const QList<SongPtr> songs = numberedSongs(10);
        SongFilter filter;
        filter.prepare(songs, false);
        songs.first()->setText(QStringLiteral("{title: Song 0}\nby the river\n"));
        const QList<SongPtr> rows = copyOf(songs);
        ASSERT_FALSE(filter.prepareInParts(rows, false, 5));
        ending(filter, songs);
        while (!filter.prepareInParts(rows, false, 5)) {
        }
        EXPECT_EQ(filter.matching(rows, QStringLiteral("river"), false), riverSongs(songs)) << name;
    }
}

} // namespace
