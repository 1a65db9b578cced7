// Taking the program's own changes to song files into the library without reading the song folder again.
#include "songs.h"

#include "appcontext.h"
#include "filestamp.h"
#include "folderlisting.h"
#include "librarysettings.h"
#include "log.h"
#include "prefs.h"
#include "song.h"
#include "songfolderreader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Songs by identity, sorted, so that a list of a large library is searched in a few steps for the few songs an own
// change touches, without hashing.
using Identities = std::vector<const Song *>;

Identities identitiesOf(const QList<SongPtr> &songs)
{
    Identities identities;
    identities.reserve(size_t(songs.size()));
    for (const SongPtr &song : songs)
        identities.push_back(song.get());
    std::sort(identities.begin(), identities.end());
    return identities;
}

bool holds(const Identities &identities, const SongPtr &song)
{
    return std::binary_search(identities.cbegin(), identities.cend(), song.get());
}

// The list, songs of ordered in its order, with the songs at the places of ordered (ascending) where it puts them.
QList<SongPtr> withSongsAt(const QList<SongPtr> &list, const QList<SongPtr> &ordered,
                           const std::vector<qsizetype> &places)
{
    QList<SongPtr> songs;
    songs.reserve(list.size() + qsizetype(places.size()));
    // The list's songs stand in ordered in the same order: those met before a place come before its song.
    qsizetype listed = 0;
    qsizetype place = 0;
    for (const qsizetype at : places) {
        const qsizetype copied = listed;
        for (; place < at; ++place)
            listed += listed < list.size() && ordered.at(place) == list.at(listed);
        songs.append(list.cbegin() + copied, list.cbegin() + listed);
        songs.append(ordered.at(at));
    }
    songs.append(list.cbegin() + listed, list.cend());
    return songs;
}

std::vector<qsizetype> sortedLengths(const QStringList &strings)
{
    std::vector<qsizetype> lengths;
    lengths.reserve(size_t(strings.size()));
    for (const QString &string : strings)
        lengths.push_back(string.size());
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

} // namespace

void Songs::removeSongs(const QStringList &paths)
{
    takeOwnChange(paths, {});
}

void Songs::replaceSongs(const QList<SongPtr> &songs)
{
    QStringList paths;
    for (const SongPtr &song : songs)
        paths.append(song->path());
    takeOwnChange(paths, songs);
}

void Songs::moveSongs(const QList<Move> &moves)
{
    QStringList paths;
    QList<SongPtr> songs;
    for (const Move &move : moves) {
        paths << move.from << move.song->path();
        songs.append(move.song);
    }
    takeOwnChange(paths, songs);
}

void Songs::takeOwnChange(const QStringList &gone, const QList<SongPtr> &written)
{
    const QString root = Prefs::songDirectory();
    if (root.isEmpty())
        return;
    // The last read's pass still holds these folders as they were: the next refresh of the changed folders must
    // list them again, whether or not the folder watcher tells of this change.
    for (const QString &path : gone) {
        // A file elsewhere changed none of the library's folders (noted, it would count for anything).
        const std::optional<QString> category = categoryOfFile(path);
        if (!category)
            continue;
        m_changedFolders.note(root, path);
        // A category folder made for the change changed the song folder's own listing too.
        if (!category->isEmpty() && !m_categories.existsCategory(*category))
            m_changedFolders.note(root, QFileInfo(path).absolutePath());
    }
    followLoad(root, Reread::Changes);
    if (!m_allSongsCache)
        return;
    const QList<SongPtr> coming = librarySongsOf(written);
    const bool dropped = dropSongs(gone, written);
    if (!dropped && coming.isEmpty())
        return;
    Log::write(QStringLiteral("Songs took own changes to %1 files").arg(gone.size()));
    m_referenceIndex.clear();
    // The places kept of the orders made from the title order no longer hold; the order of all songs does, once the
    // songs coming are merged into it.
    m_titleOrder.reset();
    if (!coming.isEmpty()) {
        // Before the ranks: a song may come into a category folder just made.
        QHash<QString, int> songCounts = songCountsOf(*m_allSongsCache);
        for (const SongPtr &song : coming)
            ++songCounts[song->category()];
        m_categories.recount(songCounts);
        const QHash<QString, int> ranks = categoryRanks();
        const auto inFolderOrder = [&ranks](const SongPtr &a, const SongPtr &b) {
            const int aRank = ranks.value(a->category());
            const int bRank = ranks.value(b->category());
            return aRank != bRank ? aRank < bRank : FolderListing::isListedBefore(a->path(), b->path());
        };
        for (const SongPtr &song : coming)
            m_allSongsCache->insert(
                std::upper_bound(m_allSongsCache->begin(), m_allSongsCache->end(), song, inFolderOrder), song);
        // The lists were made from the order of all songs, which no longer matches only by the stores counted since:
        // once the songs coming are merged into it, they are the only songs out of place in any list.
        const bool listsFollowOrder =
            m_ordered && m_songsOrder == m_orderedBy && m_orderedBy->sortsAs(currentListOrder());
        if (m_ordered) {
            QList<SongPtr> sorted = coming;
            m_order.sort(sorted, m_orderedBy->comparison);
            SongOrder::FolderMerge merge;
            m_order.mergeFoldersPart(merge, *m_ordered, sorted, m_orderedBy->comparison, ranks, sorted.size());
            *m_ordered = std::move(merge.merged);
        }
        if (listsFollowOrder) {
            m_orderedBy = currentListOrder();
            listComing(coming);
        } else {
            relist();
        }
        return;
    }
    m_categories.recount(songCountsOf(*m_allSongsCache));
    AppContext::instance()->indexSongsForMidi(m_songs);
}

bool Songs::dropSongs(const QStringList &gone, const QList<SongPtr> &written)
{
    // Found by their paths once, among few: every list then drops them by identity, reading no path.
    Identities leaving = identitiesOf(written);
    const QSet<QString> gonePaths(gone.cbegin(), gone.cend());
    // By length first: of a large library's songs, few have a path that long, and only theirs is hashed.
    const std::vector<qsizetype> goneLengths = sortedLengths(gone);
    for (const SongPtr &song : std::as_const(*m_allSongsCache)) {
        const QString &path = song->path();
        if (std::binary_search(goneLengths.cbegin(), goneLengths.cend(), path.size()) && gonePaths.contains(path))
            leaving.push_back(song.get());
    }
    std::sort(leaving.begin(), leaving.end());
    const auto leaves = [&leaving](const SongPtr &song) { return holds(leaving, song); };
    if (m_allSongsCache->removeIf(leaves) == 0)
        return false;
    // The songs left keep their order in every list.
    if (m_ordered)
        m_ordered->removeIf(leaves);
    m_songs.removeIf(leaves);
    if (m_filteredSongs)
        m_filteredSongs->removeIf(leaves);
    m_songsWithoutTag.removeIf(leaves);
    for (auto tag = m_songsByTag.begin(); tag != m_songsByTag.end();) {
        tag->removeIf(leaves);
        tag = tag->isEmpty() ? m_songsByTag.erase(tag) : std::next(tag);
    }
    return true;
}

void Songs::listComing(const QList<SongPtr> &coming)
{
    const QList<SongPtr> &ordered = *m_ordered;
    const Identities comingSongs = identitiesOf(coming);
    QMap<QString, std::vector<qsizetype>> placesByTag;
    std::vector<qsizetype> placesWithoutTag;
    for (qsizetype place = 0; place < ordered.size(); ++place) {
        if (!holds(comingSongs, ordered.at(place)))
            continue;
        const QStringList &tags = ordered.at(place)->tagList();
        if (tags.isEmpty())
            placesWithoutTag.push_back(place);
        for (const QString &tag : tags)
            placesByTag[tag].push_back(place);
    }
    Lists lists = emptyLists();
    lists.songsByTag = std::move(m_songsByTag);
    lists.songsWithoutTag = withSongsAt(m_songsWithoutTag, ordered, placesWithoutTag);
    for (auto tag = placesByTag.cbegin(); tag != placesByTag.cend(); ++tag) {
        QList<SongPtr> &songs = lists.songsByTag[tag.key()];
        songs = withSongsAt(songs, ordered, tag.value());
    }
    listRows(lists, ordered);
    takeLists(lists);
}

QList<SongPtr> Songs::librarySongsOf(const QList<SongPtr> &written)
{
    const bool supportPDF = LibrarySettings::prefs().supportPDF();
    QList<SongPtr> songs;
    for (const SongPtr &song : written) {
        const std::optional<QString> category = categoryOfFile(song->path());
        if (!category || !SongFolderReader::isSongFile(song->path(), supportPDF))
            continue;
        song->setCategory(*category);
        // Dated by its file, as a read of the folder dates it.
        song->updateDate(FileStamp::of(song->path()));
        songs.append(song);
    }
    return songs;
}

std::optional<QString> Songs::categoryOfFile(const QString &path)
{
    const QString root = Prefs::songDirectory();
    const QFileInfo file(path);
    if (root.isEmpty() || path.isEmpty() || file.fileName().startsWith(u'.'))
        return std::nullopt;
    const QFileInfo folder(file.absolutePath());
    const QString rootPath = QFileInfo(root).absoluteFilePath();
    if (folder.absoluteFilePath() == rootPath)
        return QString();
    if (folder.absolutePath() == rootPath && !folder.fileName().startsWith(u'.'))
        return folder.fileName();
    return std::nullopt;
}

QHash<QString, int> Songs::categoryRanks() const
{
    QHash<QString, int> ranks{{QString(), 0}};
    const QStringList &categories = m_categories.categories();
    for (qsizetype index = 0; index < categories.size(); ++index)
        ranks.insert(categories.at(index), int(index) + 1);
    return ranks;
}
