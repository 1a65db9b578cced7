// Sorting songs with their comparison keys worked out once per song.
#include "songorder.h"

#include "librarysettings.h"
#include "prefs.h"
#include "song.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

namespace {

// The key as QString::compare ignoring case sees it: each character case-folded on its own.
QString caseFoldedKey(const QString &key)
{
    QString folded;
    folded.reserve(key.size());
    for (qsizetype at = 0; at < key.size(); ++at) {
        const QChar unit = key.at(at);
        if (unit.isHighSurrogate() && at + 1 < key.size() && key.at(at + 1).isLowSurrogate()) {
            const char32_t folds = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, key.at(++at)));
            folded.append(QChar(QChar::highSurrogate(folds)));
            folded.append(QChar(QChar::lowSurrogate(folds)));
        } else {
            folded.append(unit.toCaseFolded());
        }
    }
    return folded;
}

// As Song::compareNewerDateFirst.
int newerDateFirst(const SongOrder::SortRow &a, const SongOrder::SortRow &b)
{
    if (a.date == b.date)
        return 0;
    return a.date > b.date ? -1 : 1;
}

// As Song::compareTitle and Song::compareSubtitle, on the folded keys.
int byTitle(const SongOrder::SortRow &a, const SongOrder::SortRow &b)
{
    if (const int order = sign(a.title->compare(*b.title)))
        return order;
    if (const int order = sign(a.subtitle->compare(*b.subtitle)))
        return order;
    return newerDateFirst(a, b);
}

int bySubtitle(const SongOrder::SortRow &a, const SongOrder::SortRow &b)
{
    if (const int order = sign(a.subtitle->compare(*b.subtitle)))
        return order;
    if (const int order = sign(a.title->compare(*b.title)))
        return order;
    return newerDateFirst(a, b);
}

int compare(const SongOrder::SortRow &a, const SongOrder::SortRow &b, SongOrder::Comparison comparison)
{
    switch (comparison) {
    case SongOrder::Comparison::Title:
        return byTitle(a, b);
    case SongOrder::Comparison::Subtitle:
        return bySubtitle(a, b);
    case SongOrder::Comparison::Key:
        if (const int order = sign(a.key->compare(*b.key)))
            return order;
        return byTitle(a, b);
    case SongOrder::Comparison::Date:
        if (const int order = newerDateFirst(a, b))
            return order;
        return byTitle(a, b);
    case SongOrder::Comparison::Time:
        if (a.playingTime != b.playingTime)
            return a.playingTime > b.playingTime ? -1 : 1;
        return byTitle(a, b);
    }
    return 0;
}

// Whether a comes before b in the comparison's order.
struct Before
{
    SongOrder::Comparison comparison;
    bool operator()(const SongOrder::SortRow &a, const SongOrder::SortRow &b) const
    {
        return compare(a, b, comparison) < 0;
    }
};

// The first place in rows[0, end) whose row comes after row, looked for from end back in steps that double, so
// that a place near the end costs few comparisons.
qsizetype placeAfter(const std::vector<SongOrder::SortRow> &rows, qsizetype end, const SongOrder::SortRow &row,
                     Before before)
{
    // rows[high, end) all come after row; the place lies in [low, high].
    qsizetype high = end;
    qsizetype low = 0;
    for (qsizetype step = 1; high > 0; step *= 2) {
        const qsizetype probe = std::max<qsizetype>(0, high - step);
        if (!before(row, rows[size_t(probe)])) {
            low = probe + 1;
            break;
        }
        high = probe;
    }
    return std::upper_bound(rows.begin() + low, rows.begin() + high, row, before) - rows.begin();
}

// Merges more, in order, into rows, in order, in place from the back: each row of rows moves once, and equal rows
// keep those of rows first.
void mergeBehind(std::vector<SongOrder::SortRow> &rows, const std::vector<SongOrder::SortRow> &more, Before before)
{
    qsizetype end = qsizetype(rows.size()); // rows[0, end) are still to be placed
    rows.resize(rows.size() + more.size());
    auto placed = rows.end(); // rows from here on are in their places
    for (auto row = more.rbegin(); row != more.rend(); ++row) {
        const qsizetype place = placeAfter(rows, end, *row, before);
        placed = std::move_backward(rows.begin() + place, rows.begin() + end, placed);
        *--placed = *row;
        end = place;
    }
}

} // namespace

SongOrder::Comparison SongOrder::current()
{
    const Prefs &prefs = LibrarySettings::prefs();
    if (prefs.sortbysubtitle())
        return Comparison::Subtitle;
    if (prefs.sortbykey())
        return Comparison::Key;
    if (prefs.sortbydate())
        return Comparison::Date;
    if (prefs.sortbytime())
        return Comparison::Time;
    return Comparison::Title;
}

SongOrder::Keys SongOrder::keysOf(const QString &title, const QString &subtitle, const QString &key, bool sortIPodStyle)
{
    Keys keys;
    keys.title.seed(title, Song::comparisonKey(title, sortIPodStyle));
    keys.subtitle.seed(subtitle, Song::comparisonKey(subtitle, sortIPodStyle));
    keys.key.seed(key, caseFoldedKey(key));
    return keys;
}

void SongOrder::takePrepared(std::vector<std::pair<const Song *, Keys>> prepared, bool sortIPodStyle)
{
    useSortIPodStyle(sortIPodStyle);
    for (auto &[song, keys] : prepared) {
        const auto [kept, added] = m_keys.try_emplace(song, std::move(keys));
        if (!added) {
            kept->second = std::move(keys);
            ++m_keysDropped;
        }
    }
}

void SongOrder::makeRoom(qsizetype keys)
{
    m_keys.reserve(m_keys.size() + size_t(keys));
}

void SongOrder::useSortIPodStyle(bool sortIPodStyle)
{
    if (sortIPodStyle != m_sortIPodStyle) {
        m_keys.clear();
        ++m_keysDropped;
    }
    m_sortIPodStyle = sortIPodStyle;
}

void SongOrder::sort(QList<SongPtr> &songs, Comparison comparison)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    std::vector<SortRow> rows = rowsOf(songs, 0, songs.size(), comparison);
    const Before before{comparison};
    // A filtered list mostly comes in order already.
    if (std::is_sorted(rows.begin(), rows.end(), before))
        return;
    std::stable_sort(rows.begin(), rows.end(), before);
    QList<SongPtr> sorted;
    sorted.reserve(songs.size());
    for (const SortRow &row : rows)
        sorted.append(songs.at(row.index));
    songs = std::move(sorted);
}

void SongOrder::mergeInto(Growing &growing, const QList<SongPtr> &songs, qsizetype count, Comparison comparison)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    if (growing.comparison != comparison || growing.keysDropped != m_keysDropped)
        growing = {{}, comparison, m_keysDropped};
    const qsizetype first = qsizetype(growing.rows.size());
    const qsizetype end = first + std::min(count, songs.size() - first);
    std::vector<SortRow> more = rowsOf(songs, first, end, comparison);
    const Before before{comparison};
    // Songs the comparison finds equal keep their places in the list, as in a stable sort of all of it.
    std::stable_sort(more.begin(), more.end(), before);
    mergeBehind(growing.rows, more, before);
}

QList<SongPtr> SongOrder::inOrder(const Growing &growing, const QList<SongPtr> &songs)
{
    QList<SongPtr> ordered;
    ordered.reserve(qsizetype(growing.rows.size()));
    for (const SortRow &row : growing.rows)
        ordered.append(songs.at(row.index));
    return ordered;
}

std::vector<SongOrder::SortRow> SongOrder::rowsOf(const QList<SongPtr> &songs, qsizetype first, qsizetype end,
                                                  Comparison comparison)
{
    const auto comparisonKey = [this](const QString &string) { return Song::comparisonKey(string, m_sortIPodStyle); };
    std::vector<SortRow> rows;
    rows.reserve(size_t(end - first));
    for (qsizetype index = first; index < end; ++index) {
        const SongPtr &song = songs.at(index);
        Keys &keys = m_keys[song.get()];
        SortRow row{index,
                    song->dateMSecs(),
                    &keys.title.from(song->title(), comparisonKey),
                    &keys.subtitle.from(song->subtitle(), comparisonKey),
                    nullptr,
                    0};
        if (comparison == Comparison::Key)
            row.key = &keys.key.from(song->key(), caseFoldedKey);
        // The song keeps its playing time, read with its file.
        if (comparison == Comparison::Time)
            row.playingTime = song->playingTime();
        rows.push_back(row);
    }
    return rows;
}

void SongOrder::keepOnly(const QList<SongPtr> &songs)
{
    // After a load every key is mostly that of a song it holds: then finding each is enough.
    const qsizetype found = std::count_if(songs.cbegin(), songs.cend(),
                                          [this](const SongPtr &song) { return m_keys.contains(song.get()); });
    if (size_t(found) == m_keys.size())
        return;
    QSet<const Song *> kept;
    for (const SongPtr &song : songs)
        kept.insert(song.get());
    if (std::erase_if(m_keys, [&kept](const auto &entry) { return !kept.contains(entry.first); }))
        ++m_keysDropped;
}
