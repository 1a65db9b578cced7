// Taking a scan of the song folder as the library: its songs made, ordered and listed a slice at a time, then all
// of it taken at once.
#include "songs.h"

#include "librarysettings.h"
#include "log.h"
#include "prefs.h"
#include "song.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The parts of the steps a background load takes over turns of its own, each part some half a millisecond's work on
// a quiet machine.
// The files whose songs a part makes, of those the scan has handed over.
constexpr qsizetype kFilesMadePerPart = 250;
// The songs whose tags a part lists.
constexpr qsizetype kSongsTaggedPerPart = 1000;
// The songs whose categories a part counts: each song is read, scattered in memory.
constexpr qsizetype kSongsCountedPerPart = 2000;
// The songs whose search texts a part checks: each song is read, scattered in memory.
constexpr qsizetype kSongsCheckedPerPart = 1000;
// The songs a part sorts into a run of the order of a load's songs, or the rows of two runs it merges: the sort reads
// each song's keys, scattered in memory, the merge mostly copies rows that lie side by side.
constexpr qsizetype kSongsOrderedPerPart = 1000;
// The songs of changed folders a part merges into the order of the songs kept: each is placed by a search that reads
// songs scattered in memory, some 15 µs a song in a library of 50,000.
constexpr qsizetype kSongsMergedPerPart = 40;

QString elapsedMs(const QElapsedTimer &timer)
{
    return QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
}

} // namespace

void Songs::adopt(const QString &root, const QElapsedTimer &timer)
{
    // The songs of each piece are made as soon as it is read, so that the files of a piece only are held at once;
    // then sorted all at once: nothing waits for a read that blocks anyway, and one sort is less work than merging
    // slices.
    Adoption adoption(SongFolderReader::Scan(), timer, std::numeric_limits<qsizetype>::max());
    scanNow(root, adoption.scan, [this, &adoption] { makeSongs(adoption); });
    offerSampleSong(adoption);
    while (!adoptSlice(adoption)) {
    }
}

void Songs::offerSampleSong(Adoption &adoption)
{
    const QString folder = Prefs::songDirectory();
    if (adoption.scan.root != folder || !holdsNoSong(adoption.scan))
        return;
    // Before the library is taken, so a new library shows the sample song at once.
    Log::write(QStringLiteral("No songs, creating sample Greensleeves"));
    createSampleSong();
    adoption.made = {};
    adoption.songCounts.clear();
    adoption.categoryCounted = 0;
    adoption.order = {};
    adoption.orderedBy.reset();
    scanNow(folder, adoption.scan);
}

bool Songs::adoptSlice(Adoption &adoption)
{
    SongFolderReader::Scan &scan = adoption.scan;
    const QString folder = Prefs::songDirectory();
    if (scan.root != folder)
        return true;
    // Each step below in a turn of its own, but for a library made in one turn, or small enough to be taken in its
    // first: that is taken in one turn. A large library's first turn keeps to the budget of the turns after it.
    const bool firstTurn = adoption.turns++ == 0;
    const bool inThisTurn = adoption.inOneTurn() || (firstTurn && scan.files <= adoption.filesPerTurn);
    adoption.turnEnd = inThisTurn ? QDeadlineTimer(QDeadlineTimer::Forever) : turnEndFromNow();
    // What was sorted in earlier turns no longer holds when the order or a stored song changed since.
    if (adoption.orderedBy && *adoption.orderedBy != currentListOrder()) {
        adoption.order = {};
        adoption.ordered.reset();
        adoption.changedOrder.reset();
        adoption.lists.reset();
        adoption.searchPrepared = false;
    }
    if (!adoption.ordered) {
        if (!makeSlice(adoption))
            return false;
        // The search keeps the texts of the songs the library takes, as the search of its rows needs.
        m_songFilter.keepOnly(adoption.made.songs);
        if (!inThisTurn)
            return false;
    }
    if (!adoption.lists)
        adoption.lists = emptyLists();
    // A large library's tags are listed over a few turns, since reading every song's tags takes tens of milliseconds,
    // and the rows in a turn after them.
    if (adoption.lists->tagged < adoption.ordered->size()) {
        workInParts(adoption.turnEnd,
                    [&adoption] { return listTags(*adoption.lists, *adoption.ordered, kSongsTaggedPerPart); });
        if (!inThisTurn)
            return false;
    }
    if (adoption.categoryCounted < adoption.made.songs.size()) {
        workInParts(adoption.turnEnd, [&adoption] { return countCategories(adoption, kSongsCountedPerPart); });
        if (!inThisTurn)
            return false;
    }
    // The sort keys of the songs the library lets go are forgotten, and every song's search texts checked, a part at a
    // time, in turns of their own: a search in the rows, listed next, and the first keystroke in the library taken
    // then only scan.
    if (!adoption.keysKept) {
        m_order.keepOnly(adoption.made.songs);
        adoption.keysKept = true;
        if (!inThisTurn)
            return false;
    }
    if (!adoption.searchPrepared) {
        const bool searchPDFs = LibrarySettings::prefs().searchPDFs();
        adoption.searchPrepared = workInParts(adoption.turnEnd, [this, &adoption, searchPDFs] {
            return m_songFilter.prepareInParts(*adoption.ordered, searchPDFs, kSongsCheckedPerPart);
        });
        if (!inThisTurn)
            return false;
    }
    if (!adoption.lists->rows) {
        listRows(*adoption.lists, *adoption.ordered);
        if (!inThisTurn)
            return false;
    }
    // Listed again when the category or the search changed since, but then taken at once: a search typed at every
    // turn would put the library off for ever.
    if (!adoption.lists->rows->holdFor(*this))
        listRows(*adoption.lists, *adoption.ordered);
    takeAdoption(adoption);
    return true;
}

bool Songs::makeSlice(Adoption &adoption)
{
    if (adoption.scan.changesOnly)
        return makeChangedSlice(adoption);
    const bool made = makeSongs(adoption);
    // Each list of the library is all songs in the current order, filtered: one order serves them all, sorted a part
    // at a time as the songs are made, or all at once for a library made in one turn.
    const qsizetype songsPerPart = adoption.inOneTurn() ? std::numeric_limits<qsizetype>::max() : kSongsOrderedPerPart;
    const bool ordered = workInParts(adoption.turnEnd, [&adoption, made, songsPerPart, this] {
        return m_order.sortGrowingPart(adoption.order, adoption.made.songs, made, SongOrder::current(), songsPerPart);
    });
    adoption.orderedBy = currentListOrder();
    if (!made || !ordered)
        return false;
    // The runs the order was made of are freed now rather than with the load.
    adoption.ordered = std::move(std::exchange(adoption.order, {}).sorted);
    return true;
}

bool Songs::makeSongs(Adoption &adoption)
{
    if (!adoption.made.started) {
        m_order.makeRoom(adoption.scan.readFiles);
        m_songFilter.makeRoom(adoption.scan.readFiles);
    }
    // A part makes no song once every file handed over is made, while the scan has more to hand over.
    bool made = false;
    workInParts(adoption.turnEnd, [&] {
        made = m_reader.songsOf(adoption.scan, adoption.made, kFilesMadePerPart);
        return made || adoption.filesToMake() == 0;
    });
    // Kept keys and texts change no order nor search the library shows, and those of songs that are never taken
    // are forgotten later.
    m_order.takePrepared(m_reader.takeSortKeys(), adoption.scan.sortIPodStyle);
    m_songFilter.takePrepared(m_reader.takeSearchableTexts());
    return made;
}

bool Songs::makeChangedSlice(Adoption &adoption)
{
    if (adoption.changedOrder)
        return mergeChangedSlice(adoption);
    if (!adoption.made.finished) {
        const quint64 storesBefore = Song::storesOfAnySong();
        const bool made = makeSongs(adoption);
        adoption.storesMade += Song::storesOfAnySong() - storesBefore;
        // The songs kept are put in order in the turn after the one that made the last songs.
        if (!made || !adoption.inOneTurn())
            return false;
    }
    QList<SongPtr> listed = std::exchange(adoption.made.madeAnew, {});
    std::optional<QList<SongPtr>> kept = keptInOrder(adoption, adoption.made.songs.size() - listed.size());
    adoption.orderedBy = currentListOrder();
    if (!kept) {
        // The order kept no longer holds: all songs are sorted at once, from the folders' order.
        QList<SongPtr> ordered = adoption.made.songs;
        m_order.sort(ordered, SongOrder::current());
        adoption.ordered = std::move(ordered);
        return true;
    }
    adoption.changedOrder = ChangedOrder{std::move(*kept), std::move(listed), folderRanks(adoption.scan), false, {}};
    // An adoption made in one turn takes it all in this one.
    return adoption.inOneTurn() && mergeChangedSlice(adoption);
}

bool Songs::mergeChangedSlice(Adoption &adoption)
{
    ChangedOrder &changed = *adoption.changedOrder;
    if (!changed.listedSorted) {
        m_order.sort(changed.listed, SongOrder::current());
        changed.listedSorted = true;
        if (!adoption.inOneTurn())
            return false;
    }
    const auto mergePart = [this, &changed] {
        return m_order.mergeFoldersPart(changed.merge, changed.kept, changed.listed, SongOrder::current(),
                                        changed.folderRanks, kSongsMergedPerPart);
    };
    if (!workInParts(adoption.turnEnd, mergePart))
        return false;
    adoption.ordered = std::move(changed.merge.merged);
    adoption.changedOrder.reset();
    return true;
}

std::optional<QList<SongPtr>> Songs::keptInOrder(const Adoption &adoption, qsizetype keptSongs)
{
    // The songs made count stores, but none of the songs kept: a store of another song may have moved it.
    if (!m_ordered || !m_orderedBy)
        return std::nullopt;
    ListOrder order = *m_orderedBy;
    order.storesOfAnySong += adoption.storesMade;
    if (order != currentListOrder())
        return std::nullopt;
    const QSet<const Song *> &dropped = adoption.made.dropped;
    QList<SongPtr> ordered;
    ordered.reserve(keptSongs);
    for (const SongPtr &song : *m_ordered)
        if (!dropped.contains(song.get()))
            ordered.append(song);
    // Else the library was not taken from the pass the scan builds on.
    if (ordered.size() != keptSongs)
        return std::nullopt;
    return ordered;
}

QHash<QString, int> Songs::folderRanks(const SongFolderReader::Scan &scan)
{
    QHash<QString, int> ranks;
    for (const SongFolderReader::FolderScan &folder : scan.folders)
        if (!ranks.contains(folder.category))
            ranks.insert(folder.category, int(ranks.size()));
    return ranks;
}

void Songs::takeAdoption(Adoption &adoption)
{
    m_referenceIndex.clear();
    // The lists held until now are freed in the turns after this one, a list a turn.
    m_replaced.keep(std::exchange(m_allSongsCache, std::move(adoption.made.songs)));
    m_categories.refresh(adoption.scan.rootEntries, adoption.songCounts);
    m_replaced.keep(std::exchange(m_ordered, std::move(adoption.ordered)));
    m_orderedBy = adoption.lists->order;
    m_replaced.keep(std::exchange(m_titleOrder, std::nullopt));
    m_replaced.keep(std::exchange(m_orderInTheMaking, std::nullopt));
    m_replaced.keep(std::move(m_songsByTag));
    m_replaced.keep(std::move(m_songsWithoutTag));
    m_replaced.keep(std::move(m_songs));
    m_replaced.keep(std::move(m_filteredSongs));
    takeLists(*adoption.lists);
    // A load in the title order numbered its songs' tags as it listed them: another order's tag lists need not read
    // every song's tags again.
    keepTitleOrder();
    if (m_titleOrder) {
        m_titleOrder->tags = std::move(adoption.lists->tagTable);
        m_titleOrder->byTitle().tagLists = TitleOrder::TagLists{m_songsByTag, m_songsWithoutTag};
    }
    // The first keystroke of a search in the library just taken then only scans.
    if (!m_filter)
        m_songFilter.prepare(m_songs, LibrarySettings::prefs().searchPDFs());
    Log::write(QStringLiteral("refresh songs in %1 ms").arg(elapsedMs(adoption.timer)));
}

bool Songs::workInParts(const QDeadlineTimer &turnEnd, const std::function<bool()> &part)
{
    while (!part())
        if (turnEnd.hasExpired())
            return false;
    return true;
}

bool Songs::holdsNoSong(const SongFolderReader::Scan &scan)
{
    const bool hasCategory = std::any_of(scan.rootEntries.cbegin(), scan.rootEntries.cend(),
                                         [](const FolderListing::Entry &entry) { return entry.isDir; });
    // Without categories, every piece is of the song folder itself.
    return !hasCategory &&
           std::all_of(scan.folders.cbegin(), scan.folders.cend(),
                       [](const SongFolderReader::FolderScan &folder) { return folder.songCount == 0; });
}

bool Songs::countCategories(Adoption &adoption, qsizetype count)
{
    // A category counts the songs that choosing it lists, tab songs included, so that its count in the pop-up's
    // list, once chosen, and summed into "All Songs" are one number.
    const QList<SongPtr> &songs = adoption.made.songs;
    const qsizetype end = std::min(songs.size(), adoption.categoryCounted + count);
    for (qsizetype index = adoption.categoryCounted; index < end; ++index)
        ++adoption.songCounts[songs.at(index)->category()];
    adoption.categoryCounted = end;
    return end == songs.size();
}

QHash<QString, int> Songs::songCountsOf(const QList<SongPtr> &songs)
{
    // Counted as a load counts them (countCategories). A category's songs stand together in the folders' order: its
    // count is looked up once for each run of them, not for each song.
    QHash<QString, int> songCounts;
    qsizetype runStart = 0;
    for (qsizetype index = 1; index <= songs.size(); ++index) {
        const QString &category = songs.at(runStart)->category();
        if (index < songs.size() && songs.at(index)->category() == category)
            continue;
        songCounts[category] += int(index - runStart);
        runStart = index;
    }
    return songCounts;
}
