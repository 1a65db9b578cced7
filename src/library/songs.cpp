// Reading the library, the current category, the filter, the tag index and the look-up of songs.
#include "songs.h"

#include "appcontext.h"
#include "librarysettings.h"
#include "log.h"
#include "prefs.h"
#include "relistturns.h"
#include "scanqueue.h"
#include "song.h"
#include "songorder.h"
#include "textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <numeric>

namespace {

const QString kSampleSongName = QStringLiteral("Greensleeves.pro");

// The files a background load takes from its scan in one turn of the event loop: their songs are made a part at a
// time while the turn's budget lasts, so a keystroke never waits long for the library to be taken.
constexpr qsizetype kFilesPerTurn = 2000;
// The files of the last pass whose stamps a background load lists in one part, in the turns before its scan starts:
// each is a hash insert and a look at its song, scattered in memory.
constexpr qsizetype kKnownFilesPerPart = 1000;
// The pieces a background scan reads ahead of the songs made: enough that the main thread rarely waits for one.
constexpr qsizetype kPiecesAhead = 4;
// The songs looked at for a category in one step of prepareList(): each is read scattered in memory, which a busy
// machine now and then makes microseconds a song, so the turn's budget is checked that often.
constexpr qsizetype kSongsPickedPerStep = 512;

std::atomic<bool> s_loadsHeld = false;
std::chrono::milliseconds s_turnBudget = Songs::defaultTurnBudget;

// The song folder with its missing parents; a failure is logged and the refresh goes on.
void createFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    AppContext::instance()->temporaryStopFSRefresh();
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        Log::write(QStringLiteral("Cannot create %1: %2").arg(folder, QString::fromStdString(error.message())));
}

} // namespace

Songs::Songs()
    : m_relistTurns(std::make_unique<RelistTurns>(*this))
{}

Songs::~Songs()
{
    cancelLoad();
    for (ScanFuture &scan : m_cancelledScans)
        scan.waitForFinished();
}

void Songs::refresh()
{
    const QString folder = Prefs::songDirectory();
    if (followLoad(folder, Reread::Everything))
        return;
    // A load of another folder is left to the background, which cancels it.
    if (m_load) {
        refreshInBackground();
        return;
    }
    Log::write(QStringLiteral("Songs refresh"));
    QElapsedTimer timer;
    timer.start();
    if (folder.isEmpty())
        return;
    createFolder(folder);
    m_changedFolders.clear();
    adopt(folder, timer);
}

void Songs::refreshInBackground()
{
    Log::write(QStringLiteral("Songs refresh"));
    const QString folder = Prefs::songDirectory();
    if (followLoad(folder, Reread::Everything))
        return;
    cancelLoad();
    if (folder.isEmpty())
        return;
    createFolder(folder);
    // Every folder is listed after this: the changes noted so far are in.
    m_changedFolders.clear();
    startLoad(folder, m_reader.request(folder));
}

bool Songs::followLoad(const QString &folder, Reread reread)
{
    // A load of the folder under way goes on: it may have listed a folder before it changed, so another follows.
    if (!m_load || m_load->root != folder)
        return false;
    m_rereadAfterLoad = std::max(m_rereadAfterLoad, reread);
    return true;
}

void Songs::noteChange(const QString &path)
{
    m_changedFolders.note(Prefs::songDirectory(), path);
}

void Songs::refreshChangesInBackground()
{
    const QString folder = Prefs::songDirectory();
    if (followLoad(folder, Reread::Changes))
        return;
    std::optional<SongFolderReader::Request> request;
    if (!m_load && m_allSongsCache && !folder.isEmpty())
        request = m_reader.changesRequest(folder, m_changedFolders);
    if (!request) {
        refreshInBackground();
        return;
    }
    Log::write(QStringLiteral("Songs refresh of the changed folders"));
    m_changedFolders.clear();
    startLoad(folder, *request);
}

void Songs::startLoad(const QString &folder, const SongFolderReader::Request &request)
{
    QElapsedTimer timer;
    timer.start();
    // Made whole and moved in: Clang does not count a nested struct with member initializers as default
    // constructible for std::optional::emplace().
    m_load.emplace(Load{});
    Load &load = *m_load;
    load.root = folder;
    load.adoption.emplace(SongFolderReader::Scan(request), timer, kFilesPerTurn);
    load.nextTurn = std::make_unique<QTimer>();
    load.nextTurn->setSingleShot(true);
    QObject::connect(load.nextTurn.get(), &QTimer::timeout, load.nextTurn.get(), [this] { adoptionTurn(); });
    load.queue = std::make_shared<ScanQueue>(kPiecesAhead, load.nextTurn.get());
    // The scan starts once the request knows the files the last pass read, listed in the turns before.
    load.request = request;
    load.nextTurn->start(0);
}

void Songs::startScan(Load &load)
{
    load.watcher = std::make_unique<QFutureWatcher<QList<FolderListing::Entry>>>();
    QObject::connect(load.watcher.get(), &QFutureWatcherBase::finished, load.watcher.get(), [this] { loadFinished(); });
    // A pool of its own: the scan waits on the reading threads, which must never wait for it in turn.
    static QThreadPool loader;
    load.watcher->setFuture(
        QtConcurrent::run(&loader, [request = *std::exchange(load.request, std::nullopt), queue = load.queue] {
            while (s_loadsHeld && !queue->cancelled())
                QThread::msleep(1);
            return SongFolderReader::scan(request, queue->cancelled(), [&queue](SongFolderReader::FolderScan piece) {
                queue->push(std::move(piece));
            });
        }));
}

Songs::LoadProgress Songs::loadProgress() const
{
    if (!m_load || !m_load->adoption)
        return {};
    const Adoption &adoption = *m_load->adoption;
    const qsizetype made = adoption.made.songs.size();
    // A refresh of the changed folders lists only those, but counts the songs of the others it takes too.
    return {made, std::max(made, adoption.scan.files)};
}

void Songs::cancelLoad()
{
    if (!m_load)
        return;
    m_load->queue->cancel();
    if (m_load->watcher)
        m_cancelledScans.append(m_load->watcher->future());
    m_load.reset();
    m_cancelledScans.removeIf([](const ScanFuture &scan) { return scan.isFinished(); });
}

void Songs::loadFinished()
{
    Load &load = *m_load;
    load.rootEntries = load.watcher->future().takeResult();
    // The watcher is emitting the signal that called this: it goes once that is done.
    load.watcher.release()->deleteLater();
    load.nextTurn->start(0);
}

void Songs::adoptionTurn()
{
    if (m_load->request) {
        const auto listKnown = [this] {
            return SongFolderReader::listKnownStamps(*m_load->request, kKnownFilesPerPart);
        };
        if (workInParts(turnEndFromNow(), listKnown))
            startScan(*m_load);
        else
            m_load->nextTurn->start(0);
        return;
    }
    // Else the next piece handed over, or the end of the scan, starts the next turn.
    if (!takeHandedOver(*m_load))
        return;
    if (!adoptSlice(*m_load->adoption)) {
        m_load->nextTurn->start(0);
        return;
    }
    // The timer is emitting the signal that called this: it goes once that is done.
    m_load->nextTurn.release()->deleteLater();
    const auto waiting = std::exchange(m_load->waiting, {});
    // A scan dropped before it is done (the song folder changed) is stopped.
    cancelLoad();
    if (m_loadedHandler)
        m_loadedHandler();
    for (const auto &[context, action] : waiting)
        if (context)
            action();
    const Reread reread = std::exchange(m_rereadAfterLoad, Reread::Nothing);
    if (m_load)
        return;
    if (reread == Reread::Everything)
        refreshInBackground();
    else if (reread == Reread::Changes)
        refreshChangesInBackground();
}

bool Songs::takeHandedOver(Load &load)
{
    Adoption &adoption = *load.adoption;
    if (adoption.scan.complete)
        return true;
    // No more than a turn's worth: what the main thread has not made yet waits in the queue, whose bound holds the
    // scan back.
    qsizetype toMake = adoption.filesToMake();
    bool drained = false;
    while (toMake < adoption.filesPerTurn && !drained) {
        std::optional<SongFolderReader::FolderScan> piece = load.queue->take();
        drained = !piece;
        if (piece) {
            toMake += piece->filesToTake();
            adoption.scan.add(std::move(*piece));
        }
    }
    if (drained && load.rootEntries) {
        adoption.scan.finish(*std::move(load.rootEntries));
        offerSampleSong(adoption);
        return true;
    }
    // A turn's worth at least, so that a small library is taken in one turn once its scan is done.
    return toMake >= adoption.filesPerTurn;
}

qsizetype Songs::Adoption::filesToMake() const
{
    qsizetype files = -made.file;
    for (qsizetype folder = made.folder; folder < scan.folders.size(); ++folder)
        files += scan.folders[folder].filesToTake();
    return files;
}

void Songs::whenLoaded(QObject *context, std::function<void()> action)
{
    if (m_load)
        m_load->waiting.emplace_back(context, std::move(action));
    else
        action();
}

void Songs::setTurnBudget(std::chrono::milliseconds budget)
{
    s_turnBudget = budget;
}

QDeadlineTimer Songs::turnEndFromNow()
{
    return QDeadlineTimer(s_turnBudget);
}

void Songs::holdLoads(bool held)
{
    s_loadsHeld = held;
}

void Songs::scanNow(const QString &root, SongFolderReader::Scan &scan, const std::function<void()> &whenRead)
{
    const std::atomic<bool> carryOn{false};
    SongFolderReader::Request request = m_reader.request(root);
    SongFolderReader::listKnownStamps(request, std::numeric_limits<qsizetype>::max());
    scan = SongFolderReader::Scan(request);
    scan.finish(SongFolderReader::scan(request, carryOn, [&scan, &whenRead](SongFolderReader::FolderScan piece) {
        scan.add(std::move(piece));
        if (whenRead)
            whenRead();
    }));
}

Songs::Lists Songs::listsOf(const QList<SongPtr> &ordered)
{
    Lists lists = emptyLists();
    tagListsOf(lists.songsByTag, lists.songsWithoutTag);
    listRows(lists, ordered);
    return lists;
}

Songs::Lists Songs::emptyLists()
{
    return {{}, {}, currentListOrder(), std::nullopt, 0, {}};
}

bool Songs::listTags(Lists &lists, const QList<SongPtr> &ordered, qsizetype count)
{
    const qsizetype end = std::min(ordered.size(), lists.tagged + count);
    for (; lists.tagged < end; ++lists.tagged)
        lists.tagTable.add(ordered.at(lists.tagged));
    if (lists.tagged < ordered.size())
        return false;
    lists.tagTable.takeLists(lists.songsByTag, lists.songsWithoutTag);
    return true;
}

void Songs::listRows(Lists &lists, const QList<SongPtr> &ordered)
{
    const bool sameCategory = lists.rows && lists.rows->category == m_currentCategory;
    Rows &rows = sameCategory ? *lists.rows : lists.rows.emplace();
    rows.category = m_currentCategory;
    rows.filter = m_filter;
    rows.searchPDFs = LibrarySettings::prefs().searchPDFs();
    // The songs of all songs that lie in the category folder: the same objects, never a second read.
    if (!sameCategory) {
        // What prepareList() has picked, and the rest; for all songs, it lets go of a list it held.
        stepTowardCategory(ordered, ordered.size());
        rows.songs = m_currentCategory ? m_categoryInTheMaking->songs : ordered;
    }
    // The rows always come from the songs just read: a sort, a new category or a changed file never leaves
    // the rows of an earlier list or an earlier search behind.
    rows.filteredSongs.reset();
    if (m_filter)
        rows.filteredSongs = m_songFilter.matching(rows.songs, *m_filter, rows.searchPDFs);
}

bool Songs::Rows::holdFor(const Songs &library) const
{
    return category == library.m_currentCategory && filter == library.m_filter &&
           searchPDFs == LibrarySettings::prefs().searchPDFs();
}

void Songs::takeLists(Lists &lists)
{
    m_songsByTag = std::move(lists.songsByTag);
    m_songsWithoutTag = std::move(lists.songsWithoutTag);
    m_songs = std::move(lists.rows->songs);
    m_filteredSongs = std::move(lists.rows->filteredSongs);
    m_songsOrder = lists.order;
    AppContext::instance()->indexSongsForMidi(m_songs);
}

void Songs::relist()
{
    if (!m_allSongsCache && m_load)
        return; // nothing held yet: the load lists its songs once it is taken
    Lists lists = listsOf(allSongsInOrder());
    takeLists(lists);
}

bool Songs::prepareList(qsizetype songsPerPart, std::chrono::milliseconds budget)
{
    // Nothing read yet, or being read: relist() reads or waits as it always does.
    if (!m_allSongsCache || m_load)
        return true;
    const ListOrder order = currentListOrder();
    keepTitleOrder();
    // A library of one part is listed at once, however long that takes.
    const bool inParts = listsInParts(songsPerPart);
    return workInParts(inParts ? QDeadlineTimer(budget) : QDeadlineTimer(QDeadlineTimer::Forever), [&] {
        return stepTowardOrder(order, songsPerPart) &&
               stepTowardCategory(allSongsInOrder(), std::min(songsPerPart, kSongsPickedPerStep));
    });
}

bool Songs::listsInParts(qsizetype songsPerPart) const
{
    return m_allSongsCache && !m_load && m_allSongsCache->size() > songsPerPart;
}

bool Songs::stepTowardOrder(const ListOrder &order, qsizetype songsPerPart)
{
    ListOrder titleOrder = order;
    titleOrder.comparison = SongOrder::Comparison::Title;
    if ((m_ordered && m_orderedBy == order) || !m_titleOrder || m_titleOrder->byTitle().order != titleOrder) {
        m_orderInTheMaking.reset();
        return true;
    }
    if (TitleOrder::Placed *placed = m_titleOrder->placed(order)) {
        if (hasTagLists(*placed))
            return true;
        makeTagLists(*placed);
        return false;
    }
    const QList<SongPtr> &byTitle = m_titleOrder->byTitle().songs;
    const bool sameSongs = m_orderInTheMaking && isSameData(m_orderInTheMaking->byTitle, byTitle);
    if (!sameSongs || m_orderInTheMaking->order != order)
        m_orderInTheMaking = OrderInTheMaking{order, byTitle, {}};
    SongOrder::TitleOrderedSort &sort = m_orderInTheMaking->sort;
    if (m_order.sortTitleOrderedPart(sort, byTitle, order.comparison, songsPerPart)) {
        m_titleOrder->orders.push_back({order, std::move(sort.sorted), std::move(*sort.from), std::nullopt});
        m_orderInTheMaking.reset();
    }
    return false;
}

bool Songs::stepTowardCategory(const QList<SongPtr> &ordered, qsizetype count)
{
    if (!m_currentCategory) {
        m_categoryInTheMaking.reset();
        return true;
    }
    const QString &category = *m_currentCategory;
    const bool sameList = m_categoryInTheMaking && m_categoryInTheMaking->category == category &&
                          isSameData(m_categoryInTheMaking->ordered, ordered);
    if (!sameList)
        m_categoryInTheMaking = CategoryInTheMaking{category, ordered, 0, {}};
    CategoryInTheMaking &making = *m_categoryInTheMaking;
    const qsizetype end = std::min(ordered.size(), making.lookedAt + count);
    for (; making.lookedAt < end; ++making.lookedAt) {
        const SongPtr &song = ordered.at(making.lookedAt);
        if (song->category() == category)
            making.songs.append(song);
    }
    return making.lookedAt == ordered.size();
}

void Songs::relistInTurns(const QObject *receiver, std::function<void()> whenListed)
{
    m_relistTurns->relist(receiver, std::move(whenListed));
}

const QList<SongPtr> &Songs::allSongsInOrder()
{
    const QList<SongPtr> &all = allSongs();
    const ListOrder order = currentListOrder();
    keepTitleOrder();
    if (m_ordered && m_orderedBy == order)
        return *m_ordered;
    ListOrder titleOrder = order;
    titleOrder.comparison = SongOrder::Comparison::Title;
    if (m_titleOrder && m_titleOrder->byTitle().order == titleOrder) {
        if (!m_titleOrder->placed(order)) {
            QList<SongPtr> ordered = m_titleOrder->byTitle().songs;
            std::vector<qsizetype> from = m_order.sortTitleOrdered(ordered, order.comparison);
            m_titleOrder->orders.push_back({order, std::move(ordered), std::move(from), std::nullopt});
        }
        m_ordered = m_titleOrder->placed(order)->songs;
    } else {
        // From the folder's order, so that songs the comparison finds equal stand as a refresh would put them.
        QList<SongPtr> ordered = all;
        m_order.sort(ordered, order.comparison);
        m_ordered = std::move(ordered);
    }
    m_orderedBy = order;
    return *m_ordered;
}

void Songs::keepTitleOrder()
{
    if (!m_ordered || m_orderedBy->comparison != SongOrder::Comparison::Title)
        return;
    if (m_titleOrder && m_titleOrder->byTitle().order == *m_orderedBy)
        return;
    std::vector<qsizetype> from(static_cast<size_t>(m_ordered->size()));
    std::iota(from.begin(), from.end(), 0);
    m_titleOrder = TitleOrder{{{*m_orderedBy, *m_ordered, std::move(from), std::nullopt}}, std::nullopt};
}

Songs::TitleOrder::Placed *Songs::TitleOrder::placed(const ListOrder &order)
{
    const auto found =
        std::find_if(orders.begin(), orders.end(), [&order](const Placed &each) { return each.order == order; });
    return found == orders.end() ? nullptr : &*found;
}

const QList<SongPtr> &Songs::allSongs()
{
    if (!m_allSongsCache) {
        static const QList<SongPtr> none;
        if (m_load)
            return none; // never read twice: the load under way brings them
        const QString root = Prefs::songDirectory();
        if (root.isEmpty())
            return none;
        m_allSongsCache = readAllSongs(root);
        m_ordered.reset();
        m_titleOrder.reset();
    }
    return *m_allSongsCache;
}

QList<SongPtr> Songs::readAllSongs(const QString &root)
{
    Adoption reading(SongFolderReader::Scan(), QElapsedTimer(), std::numeric_limits<qsizetype>::max());
    scanNow(root, reading.scan, [this, &reading] { makeSongs(reading); });
    makeSongs(reading);
    return std::move(reading.made.songs);
}

void Songs::setCurrentCategory(const std::optional<QString> &category)
{
    m_currentCategory = category;
    if (Prefs *prefs = AppContext::instance()->prefs()) {
        prefs->setCurrentCategory(category);
        prefs->save();
    }
}

void Songs::setFilter(const QString &filter)
{
    if (filter.isEmpty()) {
        m_filter.reset();
        m_filteredSongs.reset();
        return;
    }
    m_filter = filter;
    // Nothing held to search (the start's load runs): searching no songs would drop the answers the search keeps
    // for the rows the load lists, within which a longer search typed meanwhile looks.
    if (m_songs.isEmpty()) {
        m_filteredSongs.emplace();
        return;
    }
    QList<SongPtr> matching = m_songFilter.matching(m_songs, filter, LibrarySettings::prefs().searchPDFs());
    if (m_songsOrder != currentListOrder())
        m_order.sort(matching, SongOrder::current());
    m_filteredSongs = matching;
}

Songs::ListOrder Songs::currentListOrder()
{
    return {SongOrder::current(), LibrarySettings::prefs().sortIPodStyle(), Song::storesOfAnySong()};
}

SongPtr Songs::songForRow(int row) const
{
    return rows().value(row);
}

bool Songs::containsPath(const QString &path) const
{
    return std::any_of(m_songs.begin(), m_songs.end(), [&path](const SongPtr &song) { return song->path() == path; });
}

SongPtr Songs::songForSong(const SongPtr &entry)
{
    if (!entry || entry->isNote())
        return entry;
    return m_referenceIndex.find(*entry, m_songs, allSongs());
}

QString Songs::createSampleSong()
{
    const QString folder = Prefs::songDirectory();
    if (folder.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(kSampleSongName);
    if (QFileInfo::exists(path))
        return path; // never over the user's own edits of it
    const std::optional<QString> text =
        TextFile::read(QStringLiteral(":/Greensleeves.pro"), TextFile::LastResort::None);
    AppContext::instance()->temporaryStopFSRefresh();
    QString error;
    if (!text || !TextFile::write(path, *text, &error)) {
        Log::write(QStringLiteral("Error writing %1: %2").arg(path, error));
        return QString();
    }
    return path;
}

SongPtr Songs::readSongAhead(const QString &path)
{
    const std::optional<QString> category = categoryOfFile(path);
    if (!category)
        return nullptr;
    return m_reader.readAhead(QFileInfo(path).absoluteFilePath(), *category, LibrarySettings::prefs().supportPDF());
}

void Songs::refreshTags()
{
    m_songsByTag.clear();
    m_songsWithoutTag.clear();
    tagListsOf(m_songsByTag, m_songsWithoutTag);
}

void Songs::tagListsOf(QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag)
{
    const QList<SongPtr> &ordered = allSongsInOrder();
    // All songs in an order made from the title order: their tags are looked at once for every order, and the tag
    // lists of each order are made once.
    TitleOrder::Placed *placed = m_titleOrder ? m_titleOrder->placed(*m_orderedBy) : nullptr;
    if (placed) {
        makeTagLists(*placed);
        songsByTag = placed->tagLists->songsByTag;
        songsWithoutTag = placed->tagLists->songsWithoutTag;
        return;
    }
    SongTagTable(ordered, songsByTag, songsWithoutTag);
}

bool Songs::hasTagLists(const TitleOrder::Placed &placed) const
{
    return placed.tagLists && m_titleOrder->tags && m_titleOrder->tags->holds();
}

void Songs::makeTagLists(TitleOrder::Placed &placed)
{
    if (!m_titleOrder->tags || !m_titleOrder->tags->holds()) {
        for (TitleOrder::Placed &each : m_titleOrder->orders)
            each.tagLists.reset();
        TitleOrder::Placed &byTitle = m_titleOrder->byTitle();
        byTitle.tagLists.emplace();
        m_titleOrder->tags.emplace(byTitle.songs, byTitle.tagLists->songsByTag, byTitle.tagLists->songsWithoutTag);
    }
    if (!placed.tagLists) {
        placed.tagLists.emplace();
        m_titleOrder->tags->listsOf(placed.songs, placed.from, placed.tagLists->songsByTag,
                                    placed.tagLists->songsWithoutTag);
    }
}

void Songs::addTag(const QString &tag, const SongPtr &song)
{
    const auto sameSong = [&song](const SongPtr &each) {
        return each == song || (!song->path().isEmpty() && each->path() == song->path());
    };
    m_songsWithoutTag.removeIf(sameSong);
    QList<SongPtr> &songs = m_songsByTag[tag];
    if (std::none_of(songs.cbegin(), songs.cend(), sameSong))
        songs.append(song);
}
