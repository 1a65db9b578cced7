// Sorting whole lists gives the order of the song comparisons themselves.
#include "songorder.h"

#include "fakeappcontext.h"
#include "prefs.h"
#include "song.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SongPtr song(const char *title, const char *subtitle, const char *more, int daysAgo)
{
    auto song = std::make_shared<Song>();
    song->setText(QStringLiteral("{title: %1}\n{subtitle: %2}\n%3")
                      .arg(QString::fromUtf8(title), QString::fromUtf8(subtitle), QString::fromUtf8(more)));
    song->refreshTitleSubtitle();
    song->setDate(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).addDays(-daysAgo));
    return song;
}

// Each order with the comparison of Song it must agree with.
using Compare = int (Song::*)(const Song &) const;
const std::pair<SongOrder::Comparison, Compare> comparisons[] = {
    {SongOrder::Comparison::Title, &Song::compareTitle}, {SongOrder::Comparison::Subtitle, &Song::compareSubtitle},
    {SongOrder::Comparison::Key, &Song::compareKey},     {SongOrder::Comparison::Date, &Song::compareDate},
    {SongOrder::Comparison::Time, &Song::compareTime},
};

// The songs as Song's own comparison orders them, ties as they stand.
QList<SongPtr> stablySorted(QList<SongPtr> songs, Compare compare)
{
    std::stable_sort(songs.begin(), songs.end(),
                     [compare](const SongPtr &a, const SongPtr &b) { return ((*a).*compare)(*b) < 0; });
    return songs;
}

// The settings every order reads.
class SongOrderTest : public ::testing::Test
{
protected:
    SongOrderTest() { context.prefsObject = &prefs; }

    FakeAppContext context;
    Prefs prefs;
};

} // namespace

TEST_F(SongOrderTest, AgreesWithTheSongComparisons)
{
    const QList<SongPtr> songs = {
        song("The Boxer", "Simon", "{key: C}\n{time: 3:00}", 3),
        song("Boxer", "simon", "{key: c}", 3),
        song("A Day", "", "[Dm]day", 1),
        song("\u00c9t\u00e9", "Abba", "{time: 3:00}", 2),
        song("ete", "abba", "{key: Em}", 5),
        song("Rock \u2019n roll", "", "{time: 1:00}", 4),
        song("Rock 'n Roll", "", "{time: 1:00}", 4),
        song("the boxer", "Simon", "", 3),
        song("\uff21\uff22", "Wide", "{key: A}", 6),
        song("AB", "Wide", "{key: a}", 6),
        song("Sigma", "", "{key: \u03a3b}", 7), // keys ignoring case beyond ASCII, and beyond 16 bits
        song("sigma", "", "{key: \u03c3B}", 7),
        song("Deseret", "", "{key: \U00010400}", 8),
        song("deseret", "", "{key: \U00010428m}", 8),
    };
    SongOrder order; // one object throughout: its kept folded names must not change the order
    for (const bool iPodStyle : {true, false, true}) {
        prefs.setSortIPodStyle(iPodStyle);
        for (const auto &[comparison, compare] : comparisons) {
            const QList<SongPtr> expected = stablySorted(songs, compare);
            QList<SongPtr> sorted = songs;
            order.sort(sorted, comparison);
            EXPECT_EQ(sorted, expected) << int(comparison) << " " << iPodStyle;
        }
    }
}

// Every order but the title's is the title order sorted by its first key alone: each song's first key, with titles
// that share their first units, run out or hold units a short comparison could misplace (beyond 16 bits, private
// use, a control character).
TEST_F(SongOrderTest, TheTitleOrderSortedByTheFirstKeyIsTheWholeOrder)
{
    const QList<SongPtr> songs = {
        song("Abcd", "Zed", "{key: Am}\n{time: 3:00}", 3),
        song("Abc", "zed", "{key: am}", 3),
        song("Ab", "Abba", "{key: C}\n{time: 3:00}", 1),
        song("Abce", "", "{key: Am}\n{time: 1:00}", 2),
        song("Ab\uE000", "Zed", "{key: C#m7}", 5),
        song("Ab\U0001F600", "Zed", "{key: C#m7b5}\n{time: 1:00}", 5),
        song("Ab\u0001", "", "{key: c}", 1),
        song("Abd", "zed", "{time: 3:00}", 4),
        song("Abcd", "Zed", "{key: Am}\n{time: 3:00}", 3),
        song("\uff21b", "Abba", "{key: \U00010400}", 6),
        song("A", "Abba", "{key: C}", 6),
    };
    SongOrder order;
    for (const bool iPodStyle : {false, true}) {
        prefs.setSortIPodStyle(iPodStyle);
        QList<SongPtr> byTitle = songs;
        order.sort(byTitle, SongOrder::Comparison::Title);
        for (const auto &[comparison, compare] : comparisons) {
            const QList<SongPtr> expected = stablySorted(songs, compare);
            QList<SongPtr> sorted = byTitle;
            const std::vector<qsizetype> from = order.sortTitleOrdered(sorted, comparison);
            EXPECT_EQ(sorted, expected) << int(comparison) << " " << iPodStyle;
            ASSERT_EQ(from.size(), size_t(sorted.size()));
            for (qsizetype place = 0; place < sorted.size(); ++place)
                EXPECT_EQ(sorted.at(place), byTitle.at(from[size_t(place)])) << int(comparison) << " " << place;
        }
    }
}

TEST_F(SongOrderTest, TheFirstSortSettingThatIsOnWins)
{
    EXPECT_EQ(SongOrder::current(), SongOrder::Comparison::Title);
    prefs.setSortbytime(true);
    EXPECT_EQ(SongOrder::current(), SongOrder::Comparison::Time);
    prefs.setSortbydate(true);
    EXPECT_EQ(SongOrder::current(), SongOrder::Comparison::Date);
    prefs.setSortbykey(true);
    EXPECT_EQ(SongOrder::current(), SongOrder::Comparison::Key);
    prefs.setSortbysubtitle(true);
    EXPECT_EQ(SongOrder::current(), SongOrder::Comparison::Subtitle);
}

// A list sorted a part at a time as it grows has the order of one stable sort of the whole list, however its songs
// arrive and whatever the parts, also when the keys its rows point at are dropped or the comparison changes between
// two turns.
TEST_F(SongOrderTest, AGrowingListSortedInPartsHasTheOrderOfOneSort)
{
    // Few titles, subtitles, keys and dates, so that many songs are equal and their places in the list decide.
    const char *titles[] = {"Boxer", "the Boxer", "\u00c9t\u00e9", "ete", "A Day"};
    const char *subtitles[] = {"", "Simon", "simon"};
    const char *keys[] = {"{key: C}", "{key: c}\n{time: 3:00}", "{time: 1:00}", ""};
    QList<SongPtr> songs;
    for (int number = 0; number < 150; ++number)
        songs.append(song(titles[number % 5], subtitles[number % 3], keys[number % 4], number % 2));
    struct Case
    {
        // The songs the list grows by in a turn, the count of each part, and the parts a turn takes at most (0: as
        // many as there is work for).
        qsizetype arrive;
        qsizetype part;
        int partsPerTurn;
        // Before the turn of this number: -1 never, else the comparison becomes Key, or the keys are dropped.
        int changeAt;
        bool dropKeys;
    };
    const Case cases[] = {
        {150, 150, 0, -1, false},
        {150, 1000, 0, -1, false},
        {150, 7, 0, -1, false},
        {7, 3, 0, -1, false},
        {16, 1000, 0, -1, false},
        {7, 3, 0, 3, false},
        {7, 3, 0, 3, true},
        {16, 5, 0, 1, false},
        // Many small turns, a part each: the merges of long runs go on over turns in which more songs arrive.
        {1, 1, 1, -1, false},
        {3, 2, 1, -1, false},
        {5, 4, 2, 40, true},
        {2, 3, 1, 60, false},
    };
    for (const SongOrder::Comparison first : {SongOrder::Comparison::Title, SongOrder::Comparison::Date}) {
        for (const Case &c : cases) {
            SongOrder order;
            SongOrder::Growing growing;
            SongOrder::Comparison comparison = first;
            bool done = false;
            for (int turn = 0; !done && turn < 2000; ++turn) {
                if (turn == c.changeAt && c.dropKeys)
                    order.keepOnly({});
                else if (turn == c.changeAt)
                    comparison = SongOrder::Comparison::Key;
                const QList<SongPtr> list = songs.first(std::min(songs.size(), (turn + 1) * c.arrive));
                const bool whole = list.size() == songs.size();
                bool rest = false;
                for (int part = 0; !rest && (c.partsPerTurn == 0 || part < c.partsPerTurn); ++part)
                    rest = order.sortGrowingPart(growing, list, whole, comparison, c.part);
                done = whole && rest;
            }
            QList<SongPtr> sorted = songs;
            SongOrder().sort(sorted, comparison);
            EXPECT_EQ(growing.sorted, sorted)
                << "arrive " << c.arrive << " part " << c.part << " parts a turn " << c.partsPerTurn << " change at "
                << c.changeAt << " first " << int(first);
        }
    }
}

// Many songs whose first keys share their leads (long titles and subtitles alike in their first units, keys
// beyond 16 bits) or are equal: every order, sorted at once or a part at a time from the title order, is the
// order of Song's comparisons, also when the kept keys are dropped between two parts.
TEST_F(SongOrderTest, LargeListsSortedAtOnceOrInPartsAgreeWithTheSongComparisons)
{
    const char *titles[] = {"Blue Moon of Kentucky", "Blue Moon of", "Blue Mo",       "blue moon",
                            "\u00c9t\u00e9 Indien",  "Ab\U0001F600", "The Blue Moon", "Zed"};
    const char *subtitles[] = {"The Rolling Band One", "The Rolling Band Two", "", "Simon", "simon"};
    const char *more[] = {"{key: C#m7b5}\n{time: 3:00}",
                          "{key: c#m7B5}",
                          "{key: \U00010400}",
                          "{time: 1:00}",
                          "{key: Am}",
                          "{key: C#m7b6}\n{time: 3:00}",
                          ""};
    QList<SongPtr> songs;
    for (int number = 0; number < 280; ++number)
        songs.append(song(titles[number % 8], subtitles[(number / 8) % 5], more[(number / 3) % 7], number % 9));
    SongOrder order;
    QList<SongPtr> byTitle = songs;
    order.sort(byTitle, SongOrder::Comparison::Title);
    for (const auto &[comparison, compare] : comparisons) {
        const QList<SongPtr> expected = stablySorted(songs, compare);
        QList<SongPtr> sorted = songs;
        order.sort(sorted, comparison);
        EXPECT_EQ(sorted, expected) << int(comparison);
        for (const qsizetype part : {1, 7, 1000}) {
            SongOrder::TitleOrderedSort sort;
            int calls = 0;
            while (!order.sortTitleOrderedPart(sort, byTitle, comparison, part))
                if (++calls == 20)
                    order.keepOnly({});
            EXPECT_EQ(sort.sorted, expected) << int(comparison) << " part " << part;
            ASSERT_TRUE(sort.from);
            for (qsizetype place = 0; place < sort.sorted.size(); ++place)
                EXPECT_EQ(sort.sorted.at(place), byTitle.at((*sort.from)[size_t(place)])) << place;
        }
    }
}
