// Sorting songs with their comparison keys worked out once per song.
#include "songorder.h"

#include "folderlisting.h"
#include "librarysettings.h"
#include "prefs.h"
#include "song.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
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

} // namespace

// A folded key (title, subtitle or key) as a sort reads it: its lead decides most comparisons alone, so that the
// characters are read only when two leads are equal.
struct SortText
{
    SongOrder::Lead lead;
    const QString *text;
};

// A song of the list being sorted, with what the comparisons of Song read.
struct SongOrder::SortRow
{
    qsizetype index;
    std::optional<qint64> date;
    SortText title;
    SortText subtitle;
    SortText key;
    int playingTime = 0;
};

namespace {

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

SortText sortText(const SongOrder::FoldedKey &key)
{
    return {key.lead, &key.folded};
}

SongOrder::FoldedKey withLead(QString folded)
{
    const SongOrder::Lead lead = leadOf(folded);
    return {std::move(folded), lead};
}

int compareTexts(const SortText &a, const SortText &b)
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
    keys.title.seed(title, withLead(Song::comparisonKey(title, sortIPodStyle)));
    keys.subtitle.seed(subtitle, withLead(Song::comparisonKey(subtitle, sortIPodStyle)));
    keys.key.seed(key, withLead(caseFoldedKey(key)));
    return keys;
}

void SongOrder::takePrepared(std::vector<std::pair<const Song *, Keys>> prepared, bool sortIPodStyle)
{
    useSortIPodStyle(sortIPodStyle);
    for (auto &[song, keys] : prepared)
        m_keys.insert_or_assign(song, std::move(keys));
}

void SongOrder::makeRoom(qsizetype keys)
{
    m_keys.reserve(m_keys.size() + size_t(keys));
}

void SongOrder::useSortIPodStyle(bool sortIPodStyle)
{
    if (sortIPodStyle != m_sortIPodStyle)
        m_keys.clear();
    m_sortIPodStyle = sortIPodStyle;
}

void SongOrder::sort(QList<SongPtr> &songs, Comparison comparison)
{
    sortBy(songs, comparison, false);
}

std::vector<qsizetype> SongOrder::sortTitleOrdered(QList<SongPtr> &songs, Comparison comparison)
{
    // The title order decides between songs of equal first keys, as the comparison itself would.
    return sortBy(songs, comparison, true);
}

std::vector<qsizetype> SongOrder::sortBy(QList<SongPtr> &songs, Comparison comparison, bool firstKeyOnly)
{
    useSortIPodStyle(LibrarySettings::prefs().sortIPodStyle());
    const std::vector<SortRow> rows = rowsOf(songs, comparison, 0, firstKeyOnly);
    const auto compareRows = firstKeyOnly ? compareFirstKey : compare;
    // Small handles are moved about, not the rows; the rows are read only where two leads are equal.
    std::vector<SortHandle> handles;
    handles.reserve(rows.size());
    for (const SortRow &row : rows)
        handles.push_back({firstKeyLead(row, comparison), row.index});
    const auto before = [&rows, comparison, compareRows](const SortHandle &a, const SortHandle &b) {
        if (a.lead != b.lead)
            return a.lead < b.lead;
        return compareRows(rows[size_t(a.row)], rows[size_t(b.row)], comparison) < 0;
    };
    std::vector<qsizetype> from(handles.size());
    // A filtered list mostly comes in order already.
    if (std::is_sorted(handles.begin(), handles.end(), before)) {
        std::iota(from.begin(), from.end(), 0);
        return from;
    }
    std::stable_sort(handles.begin(), handles.end(), before);
    QList<SongPtr> sorted;
    sorted.reserve(songs.size());
    for (size_t place = 0; place < handles.size(); ++place) {
        from[place] = handles[place].row;
        sorted.append(songs.at(handles[place].row));
    }
    songs = std::move(sorted);
    return from;
}

void SongOrder::mergeInto(QList<SongPtr> &sorted, QList<SongPtr> songs, Comparison comparison)
{
    sort(songs, comparison);
    const std::vector<SortRow> rows = rowsOf(sorted, comparison, 0);
    const std::vector<SortRow> more = rowsOf(songs, comparison, sorted.size());
    std::vector<SortRow> merged(rows.size() + more.size());
    // Equal songs keep sorted's first, as a stable sort of sorted followed by songs would.
    std::merge(rows.begin(), rows.end(), more.begin(), more.end(), merged.begin(),
               [comparison](const SongOrder::SortRow &a, const SongOrder::SortRow &b) {
                   return compare(a, b, comparison) < 0;
               });
    QList<SongPtr> result;
    result.reserve(qsizetype(merged.size()));
    for (const SortRow &row : merged)
        result.append(row.index < sorted.size() ? sorted.at(row.index) : songs.at(row.index - sorted.size()));
    sorted = std::move(result);
}

void SongOrder::mergeFolders(QList<SongPtr> &sorted, const QList<SongPtr> &songs, Comparison comparison,
                             const QHash<QString, int> &folderRanks)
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
    QList<SongPtr> result;
    result.reserve(sorted.size() + songs.size());
    auto from = sorted.cbegin();
    for (const SongPtr &song : songs) {
        const SortRow row = rowOf(song, comparison, 0);
        const auto at = std::upper_bound(from, sorted.cend(), song, [&](const SongPtr &a, const SongPtr &b) {
            return before(a, row, b, rowOf(b, comparison, 0));
        });
        result.append(QList<SongPtr>(from, at));
        result.append(song);
        from = at;
    }
    result.append(QList<SongPtr>(from, sorted.cend()));
    sorted = std::move(result);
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

std::vector<SongOrder::SortRow> SongOrder::rowsOf(const QList<SongPtr> &songs, Comparison comparison,
                                                  qsizetype firstIndex, bool firstKeyOnly)
{
    std::vector<SortRow> rows;
    rows.reserve(size_t(songs.size()));
    for (qsizetype index = 0; index < songs.size(); ++index)
        rows.push_back(rowOf(songs.at(index), comparison, firstIndex + index, firstKeyOnly));
    return rows;
}

void SongOrder::keepOnly(const QList<SongPtr> &songs)
{
    QSet<const Song *> kept;
    for (const SongPtr &song : songs)
        kept.insert(song.get());
    std::erase_if(m_keys, [&kept](const auto &entry) { return !kept.contains(entry.first); });
}
