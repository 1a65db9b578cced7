// The orders of song lists: the comparisons of Song, applied to whole lists without folding a title twice.
#pragma once

#include "derived.h"

#include <QList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // What sorting reads of a song that takes more than a glance, worked out once and kept.
    struct Keys
    {
        DerivedString title;
        DerivedString subtitle;
        DerivedString key; // case-folded
    };

    // The first order the settings turn on: subtitle, key, date, time; else title.
    static Comparison current();
    // The keys of a song holding these strings, as a sort with the setting sortIPodStyle works them out. Any thread.
    static Keys keysOf(const QString &title, const QString &subtitle, const QString &key, bool sortIPodStyle);
    // Keeps keys made elsewhere (while a library loads, on its threads) with the setting sortIPodStyle, so the next
    // sort works out only what has changed since.
    void takePrepared(std::vector<std::pair<const Song *, Keys>> prepared, bool sortIPodStyle);
    // Room for this many more prepared keys, made at once.
    void makeRoom(qsizetype keys);
    // Sorts as the comparison orders; songs the comparison finds equal keep their order.
    void sort(QList<SongPtr> &songs, Comparison comparison);
    // Forgets what it keeps of songs not in the list, which holds each song once.
    void keepOnly(const QList<SongPtr> &songs);

    // A song of a list being sorted, with what the comparisons read: index is its place in the list, and the
    // strings are keys kept here.
    struct SortRow
    {
        qsizetype index;
        std::optional<qint64> date;
        const QString *title;
        const QString *subtitle;
        const QString *key; // only for Comparison::Key
        int playingTime = 0;
    };
    // The order of a list that grows at its end, sorted as it grows (see mergeInto()).
    struct Growing
    {
        // The first rows.size() songs of the list, in order.
        std::vector<SortRow> rows;
        Comparison comparison = Comparison::Title;
        // The rows point at kept keys: they hold while no key was dropped since they were made.
        quint64 keysDropped = 0;
    };
    // Sorts up to count songs of the list beyond those growing holds and merges them into it: growing then holds
    // the order sort() gives the list so far, at a cost of about the songs added rather than the whole list. Starts
    // again from the list's first song when growing was sorted by another comparison or its keys were dropped since.
    void mergeInto(Growing &growing, const QList<SongPtr> &songs, qsizetype count, Comparison comparison);
    // The songs growing holds, in its order.
    static QList<SongPtr> inOrder(const Growing &growing, const QList<SongPtr> &songs);

private:
    // Forgets every key when the articles come or go with the setting.
    void useSortIPodStyle(bool sortIPodStyle);
    // The songs of the list from first to end with their keys.
    std::vector<SortRow> rowsOf(const QList<SongPtr> &songs, qsizetype first, qsizetype end, Comparison comparison);

    // A node map: the keys stay where they are while others are added.
    std::unordered_map<const Song *, Keys> m_keys;
    // Counts the times kept keys were dropped or replaced, which rows pointing at them must see.
    quint64 m_keysDropped = 0;
    bool m_sortIPodStyle = false;
};
