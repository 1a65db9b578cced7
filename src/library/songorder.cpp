// Sorting songs with their comparison keys worked out once per song.
#include "songorder.h"

#include "folderlisting.h"
#include "librarysettings.h"
#include "prefs.h"
#include "song.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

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

// The units a lead holds, and the length it counts up to: a text this long or longer is not whole in its lead.
constexpr qsizetype kLeadUnits = 7;
constexpr quint64 kLeadLength = 8;
// UTF-16 units from here on (surrogates, private use, specials) end a lead: code units and code points order
// them differently, and the lead claims no order of its own there.
constexpr char16_t kLeadEnd = 0xd800;

// A unit from kLeadEnd on stands as kLeadEnd, with nothing after it, and the text is not whole in its lead.
SongOrder::Lead leadOf(const QString &text)
{
    std::array<quint64, kLeadUnits> units{};
    quint64 length = std::min(quint64(text.size()), kLeadLength);
    for (qsizetype at = 0; at < kLeadUnits && at < text.size(); ++at) {
        units[size_t(at)] = std::min(text.at(at).unicode(), kLeadEnd);
        if (units[size_t(at)] == kLeadEnd) {
            length = kLeadLength;
            break;
        }
    }
    return {units[0] << 48 | units[1] << 32 | units[2] << 16 | units[3],
            units[4] << 48 | units[5] << 32 | units[6] << 16 | length};
}

bool isWhole(const SongOrder::Lead &lead)
{
    return (lead.low & 0xffff) < kLeadLength;
}

SongOrder::SortRow::Text sortText(const SongOrder::FoldedKey &key)
{
    return {key.lead, &key.folded};
}

SongOrder::FoldedKey withLead(QString folded)
{
    const SongOrder::Lead lead = leadOf(folded);
    return {std::move(folded), lead};
}

int compareTexts(const SongOrder::SortRow::Text &a, const SongOrder::SortRow::Text &b)
{
    if (a.lead != b.lead)
        return a.lead < b.lead ? -1 : 1;
    if (isWhole(a.lead))
        return 0;
    return sign(a.text->compare(*b.text));
}

// As Song::compareNewerDateFirst.
int newerDateFirst(const SongOrder::SortRow &a, const SongOrder::SortRow &b)
{
    if (a.date == b.date)
        return 0;
    return a.date > b.date ? -1 : 1;
}

// The first key a comparison of Song looks at.
int compareFirstKey(const SongOrder::SortRow &a, const SongOrder::SortRow &b, SongOrder::Comparison comparison)
{
    switch (comparison) {
    case SongOrder::Comparison::Title:
        return compareTexts(a.title, b.title);
    case SongOrder::Comparison::Subtitle:
        return compareTexts(a.subtitle, b.subtitle);
    case SongOrder::Comparison::Key:
        return compareTexts(a.key, b.key);
    case SongOrder::Comparison::Date:
        return newerDateFirst(a, b);
    case SongOrder::Comparison::Time:
        if (a.playingTime != b.playingTime)
            return a.playingTime > b.playingTime ? -1 : 1;
        return 0;
    }
    return 0;
}

// As Song::compareTitle, compareSubtitle, compareKey, compareDate and compareTime, on the folded keys: the first
// key, then the title order (for the subtitle order, the title order with the subtitles equal).
int compare(const SongOrder::SortRow &a, const SongOrder::SortRow &b, SongOrder::Comparison comparison)
{
    if (const int order = compareFirstKey(a, b, comparison))
        return order;
    if (comparison != SongOrder::Comparison::Title)
        if (const int order = compareTexts(a.title, b.title))
            return order;
    if (comparison != SongOrder::Comparison::Subtitle)
        if (const int order = compareTexts(a.subtitle, b.subtitle))
            return order;
    return newerDateFirst(a, b);
}

// The first key of a comparison as a lead that orders as compareFirstKey does where two leads differ.
SongOrder::Lead firstKeyLead(const SongOrder::SortRow &row, SongOrder::Comparison comparison)
{
    constexpr quint64 last = std::numeric_limits<quint64>::max();
    switch (comparison) {
    case SongOrder::Comparison::Title:
        return row.title.lead;
    case SongOrder::Comparison::Subtitle:
        return row.subtitle.lead;
    case SongOrder::Comparison::Key:
        return row.key.lead;
    case SongOrder::Comparison::Date:
        // Newer first, songs without a date last.
        return {row.date ? last - (quint64(*row.date) ^ (quint64(1) << 63)) : last, 0};
    case SongOrder::Comparison::Time:
        // Longer first.
        return {quint64(qint64(std::numeric_limits<int>::max()) - row.playingTime), 0};
    }
    return {};
}

// A row being sorted: the lead of its first key, then the row itself.
struct SortHandle
{
    SongOrder::Lead lead;
    qsizetype row;
};

// The lead's bytes, the least significant first: 0 to 7 are those of low, 8 to 15 those of high.
constexpr int kLeadBytes = 16;

unsigned leadByte(const SongOrder::Lead &lead, int at)
{
    const quint64 word = at < 8 ? lead.low : lead.high;
    return unsigned(word >> (8 * (at % 8))) & 0xffu;
}

// Sorts the handles stably by their leads alone: a radix sort, a byte at a time from the least significant, that
// skips each byte all handles share (most of them, for short or Latin texts). Linear in the handles, where
// comparing would read each handle about log2(n) times, and a large list does not fit the cache.
void sortByLeads(std::vector<SortHandle> &handles)
{
    if (handles.size() < 2)
        return;
    std::vector<std::array<size_t, 256>> counts(kLeadBytes);
    for (const SortHandle &handle : handles)
        for (int at = 0; at < kLeadBytes; ++at)
            ++counts[size_t(at)][leadByte(handle.lead, at)];
    std::vector<SortHandle> sorted(handles.size());
    for (int at = 0; at < kLeadBytes; ++at) {
        std::array<size_t, 256> &places = counts[size_t(at)];
        if (places[leadByte(handles.front().lead, at)] == handles.size())
            continue;
        // Each byte's count becomes the first place of its handles.
        size_t place = 0;
        for (size_t &count : places)
            place += std::exchange(count, place);
        for (const SortHandle &handle : handles)
            sorted[places[leadByte(handle.lead, at)]++] = handle;
        handles.swap(sorted);
    }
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

// Whether the last two runs are merged next: while the one before the last is no more than twice as long as the
// last, and once every song of a whole list is in a run, until one run holds them all.
bool mergesLastRuns(const SongOrder::Growing &growing, bool wholeListInRuns)
{
    const std::vector<std::vector<SongOrder::SortRow>> &runs = growing.runs;
    if (growing.merge)
        return true;
    if (runs.size() < 2)
        return false;
    return wholeListInRuns || runs[runs.size() - 2].size() <= 2 * runs.back().size();
}

// The end of the stretch of rows from `from` on for which holds() holds, looked for no further than limit: holds()
// holds for the rows of a first stretch and for none after it. Found in steps that double, then by halving, so that
// a short stretch costs few comparisons and a long one about log2 of its length.
template <typename Holds>
size_t stretchEnd(const std::vector<SongOrder::SortRow> &rows, size_t from, size_t limit, Holds holds)
{
    size_t reach = 1;
    while (from + reach <= limit && holds(rows[from + reach - 1]))
        reach *= 2;
    // holds() holds for rows[from, from + reach / 2) and not for rows[from + reach - 1], if it is below limit.
    const auto low = rows.begin() + qsizetype(from + reach / 2);
    const auto high = rows.begin() + qsizetype(std::min(limit, from + reach - 1));
    return size_t(std::partition_point(low, high, holds) - rows.begin());
}

// Merges up to count more rows of the last two runs, which become one once all are merged. Of equal rows, those of
// the first run come first: its songs stand before the other's in the list. The songs of a folder come mostly in
// order, so the runs' rows come mostly in long stretches, each found by a few comparisons and copied whole.
void mergeLastRunsPart(SongOrder::Growing &growing, Before before, qsizetype count)
{
    using Rows = std::vector<SongOrder::SortRow>;
    std::vector<Rows> &runs = growing.runs;
    const Rows &first = runs[runs.size() - 2];
    const Rows &second = runs.back();
    const size_t rows = first.size() + second.size();
    if (!growing.merge) {
        growing.merge.emplace(SongOrder::RunsMerge{{}, 0, 0});
        growing.merge->rows.reserve(rows);
    }
    SongOrder::RunsMerge &merge = *growing.merge;
    const size_t end = std::min(rows, merge.rows.size() + size_t(count));
    const auto takeStretch = [&merge, end](const Rows &run, size_t &from, auto holds) {
        const size_t to = stretchEnd(run, from, std::min(run.size(), from + end - merge.rows.size()), holds);
        merge.rows.insert(merge.rows.end(), run.begin() + qsizetype(from), run.begin() + qsizetype(to));
        from = to;
    };
    while (merge.rows.size() < end) {
        takeStretch(first, merge.fromFirst, [&](const SongOrder::SortRow &row) {
            return merge.fromSecond == second.size() || !before(second[merge.fromSecond], row);
        });
        takeStretch(second, merge.fromSecond, [&](const SongOrder::SortRow &row) {
            return merge.fromFirst == first.size() || before(row, first[merge.fromFirst]);
        });
    }
    if (merge.rows.size() < rows)
        return;
    runs.pop_back();
    runs.back() = std::move(merge.rows);
    growing.merge.reset();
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

void SongOrder::setCurrent(Prefs &prefs, Comparison comparison)
{
    prefs.setSortbysubtitle(comparison == Comparison::Subtitle);
    prefs.setSortbykey(comparison == Comparison::Key);
    prefs.setSortbydate(comparison == Comparison::Date);
    prefs.setSortbytime(comparison == Comparison::Time);
}

SongOrder::Keys SongOrder::keysOf(const QString &title, const QString &subtitle, const QString &key, bool sortIPodStyle)
{
    Keys keys;
    keys.title.seed(title, withLead(Song::comparisonKey(title, sortIPodStyle)));
    keys.subtitle.seed(subtitle, withLead(Song::comparisonKey(subtitle, sortIPodStyle)));
    keys.key.seed(key, withLead(caseFoldedKey(key)));
    return keys;
}

void SongOrder::takePrepared(std::vector<std::pair<const Song *, Keys>> prepared, bool sortIPodStyle)
{
    // Keys made under a setting changed since are worked out again when asked: taking them would drop every key
    // kept, and the order merged so far with them, at each turn of a load.
    if (sortIPodStyle != LibrarySettings::prefs().sortIPodStyle())
        return;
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

std::vector<qsizetype> SongOrder::sortTitleOrdered(QList<SongPtr> &songs, Comparison comparison)
{
    TitleOrderedSort sort;
    while (!sortTitleOrderedPart(sort, songs, comparison, songs.size()))
        ;
    songs = std::move(sort.sorted);
    return std::move(*sort.from);
}

bool SongOrder::sortTitleOrderedPart(TitleOrderedSort &sort, const QList<SongPtr> &songs, Comparison comparison,
                                     qsizetype count)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    if (sort.comparison != comparison || sort.keysDropped != m_keysDropped || sort.rows.size() > size_t(songs.size()))
        sort = {comparison, m_keysDropped, {}, std::nullopt, {}};
    const qsizetype read = qsizetype(sort.rows.size());
    if (read < songs.size()) {
        // The title order decides between songs of equal first keys, as the comparison itself would.
        std::vector<SortRow> more = rowsOf(songs, read, std::min(songs.size(), read + count), comparison, true);
        sort.rows.insert(sort.rows.end(), more.begin(), more.end());
        return false;
    }
    if (!sort.from) {
        sort.from = placesInOrder(sort.rows, comparison, true);
        sort.sorted.reserve(songs.size());
        return false;
    }
    const qsizetype end = std::min(songs.size(), sort.sorted.size() + count);
    for (qsizetype place = sort.sorted.size(); place < end; ++place)
        sort.sorted.append(songs.at((*sort.from)[size_t(place)]));
    return sort.sorted.size() == songs.size();
}

std::vector<qsizetype> SongOrder::placesInOrder(const std::vector<SortRow> &rows, Comparison comparison,
                                                bool firstKeyOnly)
{
    const auto compareRows = firstKeyOnly ? compareFirstKey : compare;
    // Small handles are moved about, not the rows; the rows are read only where two leads are equal.
    std::vector<SortHandle> handles;
    handles.reserve(rows.size());
    for (const SortRow &row : rows)
        handles.push_back({firstKeyLead(row, comparison), row.index});
    const auto byRows = [&rows, comparison, compareRows](const SortHandle &a, const SortHandle &b) {
        return compareRows(rows[size_t(a.row)], rows[size_t(b.row)], comparison) < 0;
    };
    // A filtered list mostly comes in order already.
    const auto before = [&byRows](const SortHandle &a, const SortHandle &b) {
        return a.lead != b.lead ? a.lead < b.lead : byRows(a, b);
    };
    if (!std::is_sorted(handles.begin(), handles.end(), before)) {
        sortByLeads(handles);
        // Songs of equal leads are put in order by their rows, unless only the first key counts and the lead holds
        // all of it (a whole text, a date, a playing time).
        for (auto run = handles.begin(); run != handles.end();) {
            const auto runEnd =
                std::find_if(run, handles.end(), [&run](const SortHandle &handle) { return handle.lead != run->lead; });
            if (runEnd - run > 1 && !(firstKeyOnly && isWhole(run->lead)))
                std::stable_sort(run, runEnd, byRows);
            run = runEnd;
        }
    }
    std::vector<qsizetype> from(handles.size());
    for (size_t place = 0; place < handles.size(); ++place)
        from[place] = handles[place].row;
    return from;
}

void SongOrder::sort(QList<SongPtr> &songs, Comparison comparison)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    const std::vector<qsizetype> from = placesInOrder(rowsOf(songs, 0, songs.size(), comparison), comparison, false);
    if (std::is_sorted(from.begin(), from.end()))
        return;
    QList<SongPtr> sorted;
    sorted.reserve(songs.size());
    for (const qsizetype stood : from)
        sorted.append(songs.at(stood));
    songs = std::move(sorted);
}

bool SongOrder::sortGrowingPart(Growing &growing, const QList<SongPtr> &songs, bool whole, Comparison comparison,
                                qsizetype count)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    // A list that shrank is another list: sorted again from its start.
    if (growing.comparison != comparison || growing.keysDropped != m_keysDropped || growing.songsInRuns > songs.size())
        growing = {comparison, m_keysDropped, 0, {}, std::nullopt, {}};
    const Before before{comparison};
    const bool allInRuns = growing.songsInRuns == songs.size();
    if (mergesLastRuns(growing, whole && allInRuns)) {
        mergeLastRunsPart(growing, before, count);
        return false;
    }
    if (!allInRuns) {
        const qsizetype first = growing.songsInRuns;
        std::vector<SortRow> run = rowsOf(songs, first, first + std::min(count, songs.size() - first), comparison);
        // Songs the comparison finds equal keep their places in the list, as in a stable sort of all of it.
        std::stable_sort(run.begin(), run.end(), before);
        growing.songsInRuns += qsizetype(run.size());
        growing.runs.push_back(std::move(run));
        return false;
    }
    if (!whole)
        return true;
    // The list is in one run now (none, when it is empty).
    if (growing.sorted.isEmpty())
        growing.sorted.reserve(songs.size());
    const qsizetype end = std::min(songs.size(), growing.sorted.size() + count);
    for (qsizetype place = growing.sorted.size(); place < end; ++place)
        growing.sorted.append(songs.at(growing.runs.front()[size_t(place)].index));
    return growing.sorted.size() == songs.size();
}

bool SongOrder::mergeFoldersPart(FolderMerge &merge, const QList<SongPtr> &sorted, const QList<SongPtr> &songs,
                                 Comparison comparison, const QHash<QString, int> &folderRanks, qsizetype count)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    // Each song is placed by a binary search, so that of a long list only the few songs the searches look at are
    // read, where a merge would read them all.
    const auto before = [&](const SongPtr &a, const SortRow &aRow, const SongPtr &b, const SortRow &bRow) {
        if (const int order = compare(aRow, bRow, comparison))
            return order < 0;
        const int aRank = folderRanks.value(a->category());
        const int bRank = folderRanks.value(b->category());
        // In one folder, by name as the folder is listed: the paths differ in their names only.
        return aRank != bRank ? aRank < bRank : FolderListing::isListedBefore(a->path(), b->path());
    };
    if (merge.placed == 0 && merge.copied == 0)
        merge.merged.reserve(sorted.size() + songs.size());
    auto from = sorted.cbegin() + merge.copied;
    const qsizetype end = std::min(songs.size(), merge.placed + count);
    for (; merge.placed < end; ++merge.placed) {
        const SongPtr &song = songs.at(merge.placed);
        const SortRow row = rowOf(song, comparison, 0);
        const auto at = std::upper_bound(from, sorted.cend(), song, [&](const SongPtr &a, const SongPtr &b) {
            return before(a, row, b, rowOf(b, comparison, 0));
        });
        merge.merged.append(from, at);
        merge.merged.append(song);
        from = at;
    }
    merge.copied = from - sorted.cbegin();
    if (merge.placed < songs.size())
        return false;
    merge.merged.append(from, sorted.cend());
    merge.copied = sorted.size();
    return true;
}

SongOrder::SortRow SongOrder::rowOf(const SongPtr &song, Comparison comparison, qsizetype index, bool firstKeyOnly)
{
    const auto comparisonKey = [this](const QString &string) {
        return withLead(Song::comparisonKey(string, m_sortIPodStyle));
    };
    const auto keyFolded = [](const QString &string) { return withLead(caseFoldedKey(string)); };
    // The title and subtitle decide between equal first keys; the other keys are read only by their own order.
    const auto reads = [comparison, firstKeyOnly](Comparison key) {
        return key == comparison || (!firstKeyOnly && (key == Comparison::Title || key == Comparison::Subtitle));
    };
    SortRow row{index, song->dateMSecs(), {{}, nullptr}, {{}, nullptr}, {{}, nullptr}, 0};
    if (reads(Comparison::Title) || reads(Comparison::Subtitle) || reads(Comparison::Key)) {
        Keys &keys = m_keys[song.get()];
        if (reads(Comparison::Title))
            row.title = sortText(keys.title.from(song->title(), comparisonKey));
        if (reads(Comparison::Subtitle))
            row.subtitle = sortText(keys.subtitle.from(song->subtitle(), comparisonKey));
        if (reads(Comparison::Key))
            row.key = sortText(keys.key.from(song->key(), keyFolded));
    }
    // The song keeps its playing time, read with its file.
    if (reads(Comparison::Time))
        row.playingTime = song->playingTime();
    return row;
}

std::vector<SongOrder::SortRow> SongOrder::rowsOf(const QList<SongPtr> &songs, qsizetype first, qsizetype end,
                                                  Comparison comparison, bool firstKeyOnly)
{
    std::vector<SortRow> rows;
    rows.reserve(size_t(end - first));
    for (qsizetype index = first; index < end; ++index)
        rows.push_back(rowOf(songs.at(index), comparison, index, firstKeyOnly));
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
