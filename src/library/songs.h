// The song library: the song folder read into songs, by category, filtered, sorted and indexed by tag.
#pragma once

#include "categories.h"
#include "changedfolders.h"
#include "deferredrelease.h"
#include "songfilter.h"
#include "songfolderreader.h"
#include "songorder.h"
#include "songreferenceindex.h"
#include "songtagtable.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class RelistTurns;
class QTimer;
class ScanQueue;
class Song;
using SongPtr = std::shared_ptr<Song>;

// Songs directly in the song folder belong to no category (""); each direct, non-hidden sub-folder is a
// category holding its songs; deeper folders are not read. One library exists (AppContext::songs()).
// Main thread only; a background load reads the files on threads of its own and hands them back to the main
// thread's event loop as they are read.
class Songs
{
public:
    // Empty; reads nothing until refresh().
    Songs();
    // Cancels a load under way and waits for its threads, which skip the files they have not read yet.
    ~Songs();

    // Reads the library again: creates the song folder when missing, puts the sample song into an empty
    // one, reads every song (reusing the Song of each unchanged file), rebuilds the categories and the tag
    // index, takes the current category's songs in the settings' order, and hands them to the MIDI song
    // selection. Keeps the filter and filters the songs just read by it, so the rows are never those of an
    // earlier list. Nothing happens without a song folder.
    // While a background load runs, nothing is read at once: a load of the same folder is followed by another
    // (a file may have changed after it listed its folder), a load of another folder is dropped for one of the
    // folder now set.
    void refresh();
    // The same read on worker threads: returns at once, and the main thread takes the result in turns of the event
    // loop, as refresh() would, once the event loop delivers it; then the loaded handler runs. Until then the
    // library holds what it held before (nothing, at the start). A load of the same folder under way is followed
    // by another, a load of another folder is dropped.
    void refreshInBackground();
    // A path in the song folder that another program changed, as a folder watcher names it: the next
    // refreshChangesInBackground() lists its folder again. Noted even while nothing is to be refreshed yet, so that
    // a later refresh misses no change.
    void noteChange(const QString &path);
    // refreshInBackground() for the changes noted since the library was last read: only the folders that changed are
    // listed and their new or changed files read, every other folder's songs kept as the library holds them, which
    // gives what reading every folder gives. Reads everything when nothing can be built on (no library held yet,
    // another song folder or PDF setting) or the changes name no folder (anything may have changed, or none was
    // noted). A load of the same folder under way is followed by another.
    void refreshChangesInBackground();
    bool isLoading() const { return bool(m_load); }
    // How far a background load is: the songs made so far, of the song files its scan listed (0 until the scan has
    // listed the folders). Both 0 while no load runs.
    struct LoadProgress
    {
        qsizetype made = 0;
        qsizetype files = 0;
    };
    LoadProgress loadProgress() const;
    // Called on the main thread after each background load has been taken.
    void setLoadedHandler(std::function<void()> handler) { m_loadedHandler = std::move(handler); }
    // For tests: while held, a background load reads nothing until it is let go or cancelled, so that commands meet
    // a load under way for as long as a test needs.
    static void holdLoads(bool held);
    // How long a turn of a background load, or of a list made in turns, works on the steps it takes a part at a time,
    // so that a part that runs slow on a busy machine still leaves the turn within a frame.
    static constexpr std::chrono::milliseconds defaultTurnBudget{4};
    // For tests: another budget; one of 0 ends every turn after a single part.
    static void setTurnBudget(std::chrono::milliseconds budget);
    // The end of a turn of work done in parts (a background load, a list, the editor's colours) that starts now.
    static QDeadlineTimer turnEndFromNow();
    // Every song of the folder and its categories: the folder's own songs first, then each category's, by
    // name ignoring case. Read on first use after a refresh, then kept; none while the first load runs.
    const QList<SongPtr> &allSongs();

    // nullopt = all songs, "" = the songs outside any category, else a category name. Also stored in the
    // settings, which are saved at once; the songs are listed for it by the next relist() or refresh().
    const std::optional<QString> &currentCategory() const { return m_currentCategory; }
    void setCurrentCategory(const std::optional<QString> &category);
    // Lists the songs the library holds again for the current category, order and filter, reading no file: what
    // a new order or category needs (each song's sort keys, its category) is kept. While a load runs, the rows are
    // those of the library held until then; the load lists its songs as the settings are when it is taken.
    void relist();
    // Works for about budget (at least one step) on what relist() lists: all songs in the current order, then the
    // current category's songs among them; true once they are at hand, with their tag lists, so that relist() sorts
    // nothing and looks at no song. In a library of more than songsPerPart songs that is done over several calls, one
    // per turn of the event loop: a new order made from the title order by its first key a part of songsPerPart songs
    // at a time (any other order is sorted at once), the category's songs picked a few hundred at a time.
    bool prepareList(qsizetype songsPerPart, std::chrono::milliseconds budget);
    // Whether prepareList() works over several calls.
    bool listsInParts(qsizetype songsPerPart) const;
    // relist() for the current order and category, made a frame's worth a turn of the event loop, then whenListed
    // (while receiver exists); see RelistTurns.
    void relistInTurns(const QObject *receiver, std::function<void()> whenListed);

    // Keeps the songs whose title, subtitle or key, or else whose plain text, holds the text, ignoring case and
    // diacritics (PDF songs by their text only with the setting searchPDFs). An empty text removes the filter.
    void setFilter(const QString &filter);
    const std::optional<QString> &filter() const { return m_filter; }
    // The filtered subset of songs(); nullopt while no filter is set.
    const std::optional<QList<SongPtr>> &filteredSongs() const { return m_filteredSongs; }

    // The rows of the song list: the filtered songs while a filter is set, else songs().
    const QList<SongPtr> &rows() const { return m_filteredSongs ? *m_filteredSongs : m_songs; }
    int numberOfRows() const { return int(rows().size()); }
    // nullptr outside the rows.
    SongPtr songForRow(int row) const;
    // True when a song of songs() has exactly this path.
    bool containsPath(const QString &path) const;
    // The library's song that an entry names (a playlist entry, a remembered reference, a library song):
    // by reference among the current songs, then among all songs, then by title or condensed reference,
    // then by a file name beginning with the title. A note is its own song. nullptr when none matches.
    SongPtr songForSong(const SongPtr &entry);

    // Writes the sample song "Greensleeves.pro" into the song folder, unless a file of that name is there
    // already (the user may have edited it). Answers its path; empty when there is no song folder or the write fails.
    QString createSampleSong();

    // Rebuilds the tag index over all songs, each list in the current order.
    void refreshTags();
    // Appends the song to the tag's list unless it holds the song's file already, and takes it off the list of
    // songs without tags (the caller has written the tag into the song).
    void addTag(const QString &tag, const SongPtr &song);
    const QMap<QString, QList<SongPtr>> &songsByTag() const { return m_songsByTag; }
    const QList<SongPtr> &songsWithoutTag() const { return m_songsWithoutTag; }

    // The song of a file directly in the song folder or in a category folder, read on its own before the library
    // is: the next read of the library keeps this very object for the file while it stays unchanged. Null when
    // path names no such song file.
    SongPtr readSongAhead(const QString &path);

    // The program's own changes to song files, taken in without reading the song folder: the library then holds
    // what a read of the folder would give (songs, categories, rows, tag lists, search answers, and so the songs
    // playlist entries resolve to). The folders touched are noted as changed, so that a later refresh of the
    // changed folders lists them again; a load under way is followed by one. Nothing is taken while the library
    // holds no songs yet: the read under way brings them.
    // The songs of these files are gone (moved to the Trash, deleted).
    void removeSongs(const QStringList &paths);
    // The songs were written to their files: each becomes the library's song of its file, in place of the one the
    // library held (a song written outside the song folder or its categories is none of the library's).
    void replaceSongs(const QList<SongPtr> &songs);
    // A song whose file this program moved, from the path it had, to where the song now says.
    struct Move
    {
        QString from;
        SongPtr song;
    };
    void moveSongs(const QList<Move> &moves);

    // The current category's songs (all songs without one) in the current order.
    const QList<SongPtr> &songs() const { return m_songs; }
    const Categories &categories() const { return m_categories; }
    const std::optional<QList<SongPtr>> &allSongsCache() const { return m_allSongsCache; }

private:
    // Commands wait for a load only through the gate, which decides whether they wait at all.
    friend class LibraryLoadGate;
    // Runs the action at once when no load is under way, else once the load has been taken (and only while
    // context still exists), after the loaded handler and without waiting for a load that follows it. A load that
    // is cancelled (the song folder changed or emptied) drops its waiting actions.
    void whenLoaded(QObject *context, std::function<void()> action);
    // How a list was sorted: the songs found in it keep its order while this stays the same.
    struct ListOrder
    {
        SongOrder::Comparison comparison;
        bool sortIPodStyle;
        quint64 storesOfAnySong;
        bool operator==(const ListOrder &) const = default;
        // The same order of the same strings, whatever was stored since.
        bool sortsAs(const ListOrder &other) const
        {
            return comparison == other.comparison && sortIPodStyle == other.sortIPodStyle;
        }
    };
    static ListOrder currentListOrder();
    // All songs in the title order, kept with the orders made from it until the songs are read again: every other
    // order is the title order sorted by its first key alone.
    struct TitleOrder
    {
        struct TagLists
        {
            QMap<QString, QList<SongPtr>> songsByTag;
            QList<SongPtr> songsWithoutTag;
        };
        // All songs in an order, with where each of them stood in the title order.
        struct Placed
        {
            ListOrder order;
            QList<SongPtr> songs;
            std::vector<qsizetype> from;
            // Its tag lists, once made.
            std::optional<TagLists> tagLists;
        };
        // The title order first.
        std::vector<Placed> orders;
        // The tags of songs, numbered when first listed and again once a song's text changed.
        std::optional<SongTagTable> tags;
        Placed *placed(const ListOrder &order);
        Placed &byTitle() { return orders.front(); }
    };

    // An order of all songs made from the title order over several calls of prepareList(): for the order and the
    // title order's songs it was started with.
    struct OrderInTheMaking
    {
        ListOrder order;
        QList<SongPtr> byTitle;
        SongOrder::TitleOrderedSort sort;
    };
    // Takes the next step of the current order, made from the title order; true once nothing is left to do.
    bool stepTowardOrder(const ListOrder &order, qsizetype songsPerPart);
    // The songs of a category picked from all songs in order over several calls of prepareList(), for the list of all
    // songs they are picked from (held, so that a list changed since is told apart); kept once listed, for the next
    // list of the same songs.
    struct CategoryInTheMaking
    {
        QString category;
        QList<SongPtr> ordered;
        qsizetype lookedAt = 0;
        QList<SongPtr> songs;
    };
    // Picks the current category's songs among up to count more songs of ordered, begun again for another category
    // or list; true once every song was looked at. Nothing to pick for all songs.
    bool stepTowardCategory(const QList<SongPtr> &ordered, qsizetype count);

    // The rows of the song list, listed from all songs in order for a category and a search.
    struct Rows
    {
        QList<SongPtr> songs;
        std::optional<QList<SongPtr>> filteredSongs;
        std::optional<QString> category;
        std::optional<QString> filter;
        bool searchPDFs;
        // Still what the library would list now from songs in the same order.
        bool holdFor(const Songs &library) const;
    };
    // The lists the library takes from its songs in order, with the order they were worked out for. A load works them
    // out in turns of their own before it takes them.
    struct Lists
    {
        QMap<QString, QList<SongPtr>> songsByTag;
        QList<SongPtr> songsWithoutTag;
        ListOrder order;
        // None until listed.
        std::optional<Rows> rows;
        // A load lists the tags a slice of the order at a time: the songs whose tags are numbered so far, and their
        // numbers, which serve the tag lists of other orders of the same songs.
        qsizetype tagged = 0;
        SongTagTable tagTable;
    };
    // A refresh of the changed folders' order, over turns: the songs listed again are sorted, then merged a part at a
    // time into the library's order of the songs kept.
    struct ChangedOrder
    {
        QList<SongPtr> kept;
        QList<SongPtr> listed;
        QHash<QString, int> folderRanks;
        bool listedSorted = false;
        SongOrder::FolderMerge merge;
    };
    // A scan being taken as the library: its songs are made and sorted a slice at a time, as the scan hands its files
    // over, then listed, then everything is taken at once, so that nothing ever sees a library taken in part.
    struct Adoption
    {
        Adoption(SongFolderReader::Scan scan, const QElapsedTimer &timer, qsizetype filesPerTurn)
            : scan(std::move(scan))
            , timer(timer)
            , filesPerTurn(filesPerTurn)
        {}
        SongFolderReader::Scan scan;
        QElapsedTimer timer;
        // The files a turn takes from the scan.
        qsizetype filesPerTurn;
        // When the steps worked on a part at a time stop for the turn: never in a turn that takes it all.
        QDeadlineTimer turnEnd{QDeadlineTimer::Forever};
        SongFolderReader::Progress made;
        // The order of the songs made, sorted a part at a time.
        SongOrder::Growing order;
        std::optional<ListOrder> orderedBy;
        // Every song in that order, once all are made and sorted.
        std::optional<QList<SongPtr>> ordered;
        // A refresh of the changed folders' order under way.
        std::optional<ChangedOrder> changedOrder;
        // The songs made of each category, of the first categoryCounted songs made.
        QHash<QString, int> songCounts;
        qsizetype categoryCounted = 0;
        std::optional<Lists> lists;
        int turns = 0;
        // The stores of songs (Song::storesOfAnySong()) that making this adoption's songs counted.
        quint64 storesMade = 0;
        // The order has forgotten the keys of songs not taken; the search of all songs in order is ready.
        bool keysKept = false;
        bool searchPrepared = false;
        // Of the files handed over, those whose songs are still to be made.
        qsizetype filesToMake() const;
        // Made on this thread in one go, not over turns of the event loop.
        bool inOneTurn() const { return filesPerTurn == std::numeric_limits<qsizetype>::max(); }
    };
    // What a scan answers once it is done: the song folder's entries.
    using ScanFuture = QFuture<QList<FolderListing::Entry>>;
    // A background load: its scan runs on a worker thread until cancelled, handing what it reads to the main thread,
    // which takes it in turns of the event loop; the library holds what it held before until the last turn.
    struct Load
    {
        // Until the scan starts: the request, whose known files are listed in turns first.
        std::optional<SongFolderReader::Request> request;
        std::unique_ptr<QTimer> nextTurn;
        std::shared_ptr<ScanQueue> queue;
        std::unique_ptr<QFutureWatcher<QList<FolderListing::Entry>>> watcher;
        // What the scan answered once it is done: what the queue still holds is the last of it.
        std::optional<QList<FolderListing::Entry>> rootEntries;
        QString root;
        std::optional<Adoption> adoption;
        // Actions waiting for the load to be taken: they go with it when it is cancelled.
        std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
    };

    // Works on a step part() by part() until part() answers that the step is done, or the turn's time is up after a
    // part; true once the step is done.
    static bool workInParts(const QDeadlineTimer &turnEnd, const std::function<bool()> &part);

    // What a read asked while a load of the same folder runs reads once the load is taken.
    enum class Reread { Nothing, Changes, Everything };

    // Has the load of folder under way followed by at least reread; false when no load of folder is under way.
    bool followLoad(const QString &folder, Reread reread);
    // Starts the background load of the song folder for the request: the request's known files are listed in turns of
    // the event loop, then its scan runs.
    void startLoad(const QString &folder, const SongFolderReader::Request &request);
    // Starts the load's scan on a worker thread, its request complete.
    void startScan(Load &load);
    // The scan of the song folder, on this thread, into scan; whenRead is called after each piece handed over.
    void scanNow(const QString &root, SongFolderReader::Scan &scan, const std::function<void()> &whenRead = {});
    // Reads the song folder on this thread and takes it as the library: categories, the sample song in an empty
    // library, songs, orders, tags, rows and the MIDI index.
    void adopt(const QString &root, const QElapsedTimer &timer);
    // Once the adoption's scan is complete: an empty song folder gets the sample song, read at once.
    void offerSampleSong(Adoption &adoption);
    // One turn's part of that: a slice of the songs made and merged into the order; then all songs in order; then
    // the tag lists; then the songs of each category counted; then the sort keys and the search made ready; then the
    // rows; then all of it taken as the library. True once the adoption is done (or dropped).
    bool adoptSlice(Adoption &adoption);
    // Makes the next slice of songs and merges a slice into the order; true once every song is made and merged.
    bool makeSlice(Adoption &adoption);
    // The same without the merge; true once the last song is made.
    bool makeSongs(Adoption &adoption);
    // makeSlice() for a refresh of the changed folders: the songs of those listed again are sorted and merged, once
    // all are made, into the library's order of the songs kept, in turns of their own.
    bool makeChangedSlice(Adoption &adoption);
    // The next turn's part of that merge once the songs are made; true once all songs are in order.
    bool mergeChangedSlice(Adoption &adoption);
    // The library's songs but those the adoption's songs replace, in the current order; nullopt when the library's
    // order no longer holds, or they are not the songs the adoption keeps.
    std::optional<QList<SongPtr>> keptInOrder(const Adoption &adoption, qsizetype keptSongs);
    // Each folder's rank in the scan, by category.
    static QHash<QString, int> folderRanks(const SongFolderReader::Scan &scan);
    // The tag lists and rows of all songs in the current order, which are ordered.
    Lists listsOf(const QList<SongPtr> &ordered);
    // Lists without a song, for the current order.
    static Lists emptyLists();
    // Lists the tags of up to count more songs of the order; once every song's are, the lists take them (and true).
    static bool listTags(Lists &lists, const QList<SongPtr> &ordered, qsizetype count);
    // Lists the rows of all songs in order for the current category and search. Rows listed before for the same
    // category keep their songs, so that a new search over them may start from the answers the search kept.
    void listRows(Lists &lists, const QList<SongPtr> &ordered);
    void takeAdoption(Adoption &adoption);
    // Makes the lists the library's own.
    void takeLists(Lists &lists);
    // A song folder without categories nor songs.
    static bool holdsNoSong(const SongFolderReader::Scan &scan);
    // The background load's scan is done.
    void loadFinished();
    // Lists a part of the background load's known files, or takes the next slice of its scan; once it is all taken,
    // tells the loaded handler and whoever waits.
    void adoptionTurn();
    // Moves the pieces the background load's scan has handed over to its adoption, a turn's worth; false while
    // there is less than that and the scan goes on.
    bool takeHandedOver(Load &load);
    // Stops the load under way; its threads are waited for when the library goes.
    void cancelLoad();
    // Counts the songs of each category among up to count more of the adoption's songs; true once all are counted.
    static bool countCategories(Adoption &adoption, qsizetype count);
    // The songs of each category ("" = the song folder itself).
    static QHash<QString, int> songCountsOf(const QList<SongPtr> &songs);
    // The one way an own change is taken: the songs of the paths gone leave, the songs written come in.
    void takeOwnChange(const QStringList &gone, const QList<SongPtr> &written);
    // The songs of gone paths, or written, leave every list; true when one did.
    bool dropSongs(const QStringList &gone, const QList<SongPtr> &written);
    // Adds the songs coming, just merged into the order of all songs, to the tag lists and the rows, which hold every
    // other song in that order already.
    void listComing(const QList<SongPtr> &coming);
    // The written songs that belong to the library, each with its category and date set from its file.
    static QList<SongPtr> librarySongsOf(const QList<SongPtr> &written);
    // The category of a file directly in the song folder ("") or in a category folder; nullopt for any other path.
    static std::optional<QString> categoryOfFile(const QString &path);
    // Each folder's rank in the song folder's order, by category: the song folder itself first.
    QHash<QString, int> categoryRanks() const;
    // The songs of the song folder and its categories read on this thread, with their searched texts.
    QList<SongPtr> readAllSongs(const QString &root);
    // All songs in the current order, sorted only when the order or a song's strings changed since.
    const QList<SongPtr> &allSongsInOrder();
    // Keeps the order of all songs while it is the title order.
    void keepTitleOrder();
    // The tag lists of all songs in the current order.
    void tagListsOf(QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag);
    // Makes the tag lists of an order made from the title order, numbering the songs' tags again when a song's text
    // changed since they were numbered.
    void makeTagLists(TitleOrder::Placed &placed);
    // The order's tag lists are made and still hold.
    bool hasTagLists(const TitleOrder::Placed &placed) const;

    QList<SongPtr> m_songs;
    std::optional<ListOrder> m_songsOrder;
    // All songs in the order m_orderedBy, which each list is filtered from; none until first needed after a read.
    std::optional<QList<SongPtr>> m_ordered;
    std::optional<ListOrder> m_orderedBy;
    std::optional<TitleOrder> m_titleOrder;
    std::optional<OrderInTheMaking> m_orderInTheMaking;
    std::optional<CategoryInTheMaking> m_categoryInTheMaking;
    std::unique_ptr<RelistTurns> m_relistTurns;
    Categories m_categories;
    std::optional<QString> m_currentCategory;
    std::optional<QString> m_filter;
    std::optional<QList<SongPtr>> m_filteredSongs;
    QMap<QString, QList<SongPtr>> m_songsByTag;
    QList<SongPtr> m_songsWithoutTag;
    std::optional<QList<SongPtr>> m_allSongsCache;

    std::optional<Load> m_load;
    // A refresh was asked while the load ran: another follows it.
    Reread m_rereadAfterLoad = Reread::Nothing;
    // Since the library was last read.
    ChangedFolders m_changedFolders;
    std::function<void()> m_loadedHandler;
    // Scans cancelled but maybe still running: waited for when the library goes.
    QList<ScanFuture> m_cancelledScans;

    SongFolderReader m_reader;
    SongReferenceIndex m_referenceIndex;
    // The lists a load's library replaced.
    DeferredRelease m_replaced;
    SongFilter m_songFilter;
    SongOrder m_order;
};
