// The orders of song lists: the comparisons of Song, applied to whole lists without folding a title twice.
#pragma once

#include "derived.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class Prefs;
class Song;
using SongPtr = std::shared_ptr<Song>;

// Sorting folds each title, subtitle and key once (Song::comparisonKey) and keeps them for the next sort while the
// song's strings stay the same (see Derived) and the article setting stays as it was; the order is always that of
// Song's comparisons. A list already in order is left as it is.
class SongOrder
{
public:
    // Song::compareTitle, compareSubtitle, compareKey, compareDate and compareTime.
    enum class Comparison { Title, Subtitle, Key, Date, Time };

    // The first seven UTF-16 units of a folded text and its length up to eight, as two numbers that order as the
    // text does (QString::compare) wherever two leads differ; equal leads of texts shorter than eight units are
    // equal texts. Most comparisons of a sort never read the text itself.
    struct Lead
    {
        quint64 high = 0; // units 0 to 3
        quint64 low = 0;  // units 4 to 6, then the length
        auto operator<=>(const Lead &) const = default;
    };
    // A folded title, subtitle or key with its lead.
    struct FoldedKey
    {
        QString folded;
        Lead lead;
    };
    // What sorting reads of a song that takes more than a glance, worked out once and kept.
    struct Keys
    {
        Derived<FoldedKey> title;
        Derived<FoldedKey> subtitle;
        Derived<FoldedKey> key; // case-folded
    };

    // The first order the settings turn on: subtitle, key, date, time; else title.
    static Comparison current();
    // The settings' sort flags turn on the comparison's order alone (none for the title's).
    static void setCurrent(Prefs &prefs, Comparison comparison);
    // The keys of a song holding these strings, as a sort with the setting sortIPodStyle works them out. Any thread.
    static Keys keysOf(const QString &title, const QString &subtitle, const QString &key, bool sortIPodStyle);
    // Keeps keys made elsewhere (while a library loads, on its threads) with the setting sortIPodStyle, so the next
    // sort works out only what has changed since.
    void takePrepared(std::vector<std::pair<const Song *, Keys>> prepared, bool sortIPodStyle);
    // Room for this many more prepared keys, made at once.
    void makeRoom(qsizetype keys);
    // Sorts as the comparison orders; songs the comparison finds equal keep their order.
    void sort(QList<SongPtr> &songs, Comparison comparison);
    // The same for songs in the title order that sort() leaves: sorted by the comparison's first key alone, since
    // every comparison falls back on the title order (the subtitle order on the title order of equal subtitles).
    // Answers where each song of the result stood before.
    std::vector<qsizetype> sortTitleOrdered(QList<SongPtr> &songs, Comparison comparison);
    // Forgets what it keeps of songs not in the list, which holds each song once.
    void keepOnly(const QList<SongPtr> &songs);

    // A song of a list being sorted, with what the comparisons read: index is its place in the list, and the
    // texts are keys kept here.
    struct SortRow
    {
        // A folded title, subtitle or key as a sort reads it: its lead decides most comparisons alone, so that the
        // characters are read only when two leads are equal. Empty where the sort does not read it.
        struct Text
        {
            Lead lead;
            const QString *text = nullptr;
        };
        qsizetype index;
        std::optional<qint64> date;
        Text title;
        Text subtitle;
        Text key;
        int playingTime = 0;
    };
    // The order of a list that grows at its end, sorted a part at a time as it grows (see sortGrowingPart()).
    // The merge of two sorted runs under way: the rows merged so far, and how many of them came from each run. No
    // member initializers: clang finds a nested class with them not default-constructible inside its enclosing class.
    struct RunsMerge
    {
        std::vector<SortRow> rows;
        size_t fromFirst;
        size_t fromSecond;
    };
    struct Growing
    {
        Comparison comparison = Comparison::Title;
        // The rows point at kept keys: they hold while no key was dropped since they were made.
        quint64 keysDropped = 0;
        // The first songsInRuns songs of the list as sorted runs, each of songs that stand together in the list, the
        // run of the first songs first. Each run is more than twice as long as the next, so that there are few runs
        // and a row is merged a few times, as in a merge sort, not once for every part that comes after it.
        qsizetype songsInRuns = 0;
        std::vector<std::vector<SortRow>> runs;
        // The merge of the last two runs under way.
        std::optional<RunsMerge> merge;
        // Once the list is whole and in one run: its songs in that order, made a part at a time.
        QList<SongPtr> sorted;
    };
    // Takes the next part of the order of songs, a list that only grows at its end: sorts up to count more songs
    // into a run, or merges up to count rows of two runs, or, once the list is whole (it gets no more songs), puts up
    // to count more songs into growing.sorted. True once nothing is left to do with the songs so far: then, for a
    // whole list, growing.sorted holds the order sort() gives it. Each part costs about count songs whatever the
    // list's length. Starts again from the list's first song when growing was sorted by another comparison or its
    // keys were dropped since.
    bool sortGrowingPart(Growing &growing, const QList<SongPtr> &songs, bool whole, Comparison comparison,
                         qsizetype count);

    // sortTitleOrdered() made a part at a time, so that the keys of a large list are read over several turns of the
    // event loop.
    struct TitleOrderedSort
    {
        Comparison comparison = Comparison::Title;
        // The rows read so far point at kept keys: they hold while no key was dropped since they were read.
        quint64 keysDropped = 0;
        std::vector<SortRow> rows;
        // Once every row is read and sorted: where each song of the result stood in the list.
        std::optional<std::vector<qsizetype>> from;
        // The result, made a part at a time once sorted.
        QList<SongPtr> sorted;
    };
    // Takes the next part of the sort of songs, the same list at every part: the rows of up to count more songs, or
    // the sort of all rows, or up to count more songs of the result. True once sort.sorted holds them all. Starts
    // again when the sort was for another comparison or its keys were dropped since.
    bool sortTitleOrderedPart(TitleOrderedSort &sort, const QList<SongPtr> &songs, Comparison comparison,
                              qsizetype count);

    // Songs merged into a sorted list a part at a time, the same lists at every part.
    struct FolderMerge
    {
        // The sorted songs and the songs placed so far, in order.
        QList<SongPtr> merged;
        qsizetype placed = 0;
        // The sorted songs copied into merged so far.
        qsizetype copied = 0;
    };
    // Merges up to count more of songs into sorted, both in the comparison's order already: songs the comparison
    // finds equal stand by their folders' ranks (by category), then by name as their folder is listed, as a sort of
    // all songs in the folders' order puts them. True once merge.merged holds them all.
    bool mergeFoldersPart(FolderMerge &merge, const QList<SongPtr> &sorted, const QList<SongPtr> &songs,
                          Comparison comparison, const QHash<QString, int> &folderRanks, qsizetype count);

private:
    // Forgets every key when the articles come or go with the setting.
    void useSortIPodStyle(bool sortIPodStyle);
    // Where the song of each place of the rows' order stood (rows[i].index is i): stable, as the comparison orders
    // or by its first key alone.
    static std::vector<qsizetype> placesInOrder(const std::vector<SortRow> &rows, Comparison comparison,
                                                bool firstKeyOnly);
    // The song with its keys (only the comparison's first key, firstKeyOnly), numbered index.
    SortRow rowOf(const SongPtr &song, Comparison comparison, qsizetype index, bool firstKeyOnly = false);
    // The songs of the list from first to end with their keys likewise.
    std::vector<SortRow> rowsOf(const QList<SongPtr> &songs, qsizetype first, qsizetype end, Comparison comparison,
                                bool firstKeyOnly = false);

    // A node map: the keys stay where they are while others are added.
    std::unordered_map<const Song *, Keys> m_keys;
    // Counts the times kept keys were dropped or replaced, which rows pointing at them must see.
    quint64 m_keysDropped = 0;
    bool m_sortIPodStyle = false;
};
