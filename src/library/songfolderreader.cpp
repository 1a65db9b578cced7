// Listing a song folder and making (or reusing) one Song per song file.
#include "songfolderreader.h"

#include "changedfolders.h"
#include "filepath.h"
#include "folderlisting.h"
#include "librarysettings.h"
#include "log.h"
#include "parallelfor.h"
#include "pdfsong.h"
#include "prefs.h"
#include "song.h"
#include "textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>

namespace {

// Enough files to keep every reading thread busy, few enough that their texts take little memory at once.
constexpr qsizetype kFilesPerBatch = 512;

} // namespace

SongFolderReader::Request SongFolderReader::request(const QString &root)
{
    followTabSupport();
    m_basis.clear();
    Request request{root,
                    LibrarySettings::prefs().supportPDF(),
                    LibrarySettings::prefs().sortIPodStyle(),
                    m_supportTabs,
                    {},
                    {},
                    {},
                    {}};
    noteKnownFolders(request, [](const QString &) { return true; });
    return request;
}

std::optional<SongFolderReader::Request> SongFolderReader::changesRequest(const QString &root,
                                                                          const ChangedFolders &changed)
{
    followTabSupport();
    const bool supportPDF = LibrarySettings::prefs().supportPDF();
    // Nothing noted names no folder: whoever asks knows of a change the notes do not tell.
    if (changed.all() || changed.isEmpty() || m_passRoot.isEmpty() || root != m_passRoot ||
        supportPDF != m_passSupportPDF)
        return std::nullopt;
    const auto listedAgain = [&changed](const QString &category) {
        return category.isEmpty() ? changed.songFolder() : changed.categories().contains(category);
    };
    Request request{root, supportPDF, LibrarySettings::prefs().sortIPodStyle(), m_supportTabs, {}, {}, Unchanged(), {}};
    noteKnownFolders(request, listedAgain);
    if (!changed.songFolder())
        request.unchanged->rootEntries = m_passRootEntries;
    for (auto folder = m_previous.cbegin(); folder != m_previous.cend(); ++folder)
        if (folder->listed && !listedAgain(folder.key()))
            request.unchanged->folders.insert(folder.key(), {folder->songCount, folder->songs.size()});
    m_basis = m_previous;
    return request;
}

// The last pass's folders whose files a request is to know, as they were when it was made, and how far their files
// are listed.
struct SongFolderReader::KnownFiles
{
    QList<FolderPass> folders;
    QStringList categories;
    qsizetype folder = 0;
    std::optional<QHash<QString, ReadFile>::const_iterator> file;
    // A file of the folder listed so far is known.
    bool folderKnown = false;
};

void SongFolderReader::noteKnownFolders(Request &request,
                                        const std::function<bool(const QString &category)> &listedAgain) const
{
    auto unlisted = std::make_shared<KnownFiles>();
    qsizetype files = 0;
    for (auto folder = m_previous.cbegin(); folder != m_previous.cend(); ++folder) {
        if (!listedAgain(folder.key()))
            continue;
        unlisted->folders.append(*folder);
        unlisted->categories.append(folder.key());
        files += folder->files.size();
    }
    // Room made once: a hash rehashes every entry it holds whenever room is made.
    request.known.reserve(files);
    request.unlisted = std::move(unlisted);
}

bool SongFolderReader::listKnownStamps(Request &request, qsizetype count)
{
    if (!request.unlisted)
        return true;
    KnownFiles &unlisted = *request.unlisted;
    // The folders are the request's own copies, which nothing changes: the position in their files holds.
    for (; unlisted.folder < unlisted.folders.size(); ++unlisted.folder, unlisted.file.reset()) {
        const QHash<QString, ReadFile> &files = unlisted.folders.at(unlisted.folder).files;
        if (!unlisted.file) {
            unlisted.file = files.cbegin();
            unlisted.folderKnown = false;
        }
        for (auto &file = *unlisted.file; file != files.cend(); ++file) {
            if (count-- == 0)
                return false;
            if (!file->song || file->song->loadFailed())
                continue;
            request.known.insert(file.key(), file->stamp);
            if (!std::exchange(unlisted.folderKnown, true))
                request.knownCategories.insert(unlisted.categories.at(unlisted.folder));
        }
    }
    request.unlisted.reset();
    return true;
}

FolderListing::Stamps SongFolderReader::stampsListed(const Request &request, const QString &category)
{
    return request.knownCategories.contains(category) ? FolderListing::Stamps::With : FolderListing::Stamps::Without;
}

QList<SongFolderReader::ListedFolder> SongFolderReader::listedFolders(const Request &request,
                                                                      const QList<FolderListing::Entry> &rootEntries,
                                                                      const std::atomic<bool> &cancelled)
{
    const auto kept = [&request](const QString &category) {
        return request.unchanged && request.unchanged->folders.contains(category);
    };
    QList<ListedFolder> folders{
        {request.root, QString(), kept(QString()) ? QList<FolderListing::Entry>() : rootEntries, 0, kept(QString())}};
    for (const FolderListing::Entry &entry : rootEntries) {
        if (cancelled)
            break;
        if (!entry.isDir)
            continue;
        const QString folder = QDir(request.root).filePath(entry.name);
        if (kept(entry.name)) {
            folders.append({folder, entry.name, {}, 0, true});
            continue;
        }
        QElapsedTimer timer;
        timer.start();
        QList<FolderListing::Entry> entries = FolderListing::sortedEntries(folder, stampsListed(request, entry.name));
        folders.append({folder, entry.name, std::move(entries), timer.nsecsElapsed(), false});
    }
    return folders;
}

QList<FolderListing::Entry> SongFolderReader::scan(const Request &request, const std::atomic<bool> &cancelled,
                                                   const Sink &sink)
{
    // Every folder is listed before a file is read, so that the first piece can tell how many songs are coming.
    const QList<FolderListing::Entry> rootEntries =
        request.unchanged && request.unchanged->rootEntries
            ? *request.unchanged->rootEntries
            : FolderListing::sortedEntries(request.root, stampsListed(request, QString()));
    if (cancelled)
        return rootEntries;
    QList<ListedFolder> folders = listedFolders(request, rootEntries, cancelled);
    qsizetype files = 0;
    qsizetype readFiles = 0;
    for (ListedFolder &listed : folders) {
        const QDir dir(listed.folder);
        for (const FolderListing::Entry &entry : listed.entries)
            if (!entry.isDir)
                if (const std::optional<SongFile> file =
                        songFile(dir.filePath(entry.name), entry.stamp, request.supportPDF)) {
                    ++listed.songFiles;
                    readFiles += isRead(*file, request);
                }
        // A kept folder's songs count too: they are taken a part at a time like the songs of files.
        files += listed.kept ? request.unchanged->folders.value(listed.category).songs : listed.songFiles;
    }
    const Sink handOver = [&sink, files, readFiles, first = true](FolderScan piece) mutable {
        if (std::exchange(first, false)) {
            piece.scanFiles = files;
            piece.scanReadFiles = readFiles;
        }
        sink(std::move(piece));
    };
    for (ListedFolder &listed : folders) {
        if (cancelled)
            break;
        if (listed.kept) {
            const Unchanged::Folder kept = request.unchanged->folders.value(listed.category);
            handOver({listed.folder, listed.category, {}, kept.songCount, {}, 0, 0, true, kept.songs});
        } else {
            scanFolder(listed, request, cancelled, handOver);
        }
        listed.entries = {};
    }
    return rootEntries;
}

void SongFolderReader::scanFolder(const ListedFolder &listed, const Request &request,
                                  const std::atomic<bool> &cancelled, const Sink &sink)
{
    QElapsedTimer timer;
    timer.start();
    const QString &folder = listed.folder;
    const QString &category = listed.category;
    const QList<FolderListing::Entry> &entries = listed.entries;
    FolderScan piece{folder, category, {}, 0, {}, 0, 0, false, listed.songFiles};
    const bool exists = FileStamp::of(folder).exists();
    if (!exists || !FilePath::isReadable(folder)) {
        piece.log.append(
            QStringLiteral("Error reading %1: %2")
                .arg(folder, exists ? QStringLiteral("permission denied") : QStringLiteral("no such folder")));
        sink(std::move(piece));
        return;
    }
    const QDir dir(folder);
    // A batch at a time: the records of a large folder never wait in memory all at once, as the songs of each
    // batch are made while the next is read; each text is dropped on its reading thread once what the song and the
    // search need is taken from it.
    qint64 handingOverNs = 0;
    const auto handOver = [&] {
        const qint64 start = timer.nsecsElapsed();
        sink(std::exchange(piece, FolderScan{folder, category, {}, 0, {}, 0, 0, false}));
        handingOverNs += timer.nsecsElapsed() - start;
    };
    for (qsizetype index = 0; index < entries.size() && !cancelled; ++index) {
        const FolderListing::Entry &entry = entries[index];
        if (entry.isDir)
            continue;
        if (std::optional<SongFile> file = songFile(dir.filePath(entry.name), entry.stamp, request.supportPDF)) {
            // A file the scan does not read takes its stamp from a look of its own.
            if (!file->isText && !file->stamp.exists())
                file->stamp = FileStamp::of(file->path);
            if (piece.files.isEmpty())
                piece.files.reserve(std::min(kFilesPerBatch, entries.size() - index));
            piece.songCount += file->isCounted;
            piece.files.append(std::move(*file));
            if (piece.files.size() == kFilesPerBatch) {
                readNewTexts(std::span<SongFile>(piece.files.data(), piece.files.size()), request, cancelled);
                handOver();
            }
        }
    }
    if (cancelled)
        return;
    readNewTexts(std::span<SongFile>(piece.files.data(), piece.files.size()), request, cancelled);
    piece.log.append(QStringLiteral("read songs in %1 in %2 ms")
                         .arg(folder)
                         .arg((listed.listingNs + timer.nsecsElapsed() - handingOverNs) / 1e6));
    handOver();
}

bool SongFolderReader::isSongFile(const QString &path, bool supportPDF)
{
    return Song::isChordProFile(path) || Song::isTabFile(path) || (supportPDF && PDFSong::isPDF(path));
}

std::optional<SongFolderReader::SongFile> SongFolderReader::songFile(const QString &path, const FileStamp &stamp,
                                                                     bool supportPDF)
{
    if (!isSongFile(path, supportPDF))
        return std::nullopt;
    const bool isChordPro = Song::isChordProFile(path);
    const bool isText = isChordPro || Song::isTabFile(path);
    return SongFile{path, stamp, isText, isChordPro || !isText, std::nullopt, {}, {}};
}

void SongFolderReader::readNewTexts(std::span<SongFile> files, const Request &request,
                                    const std::atomic<bool> &cancelled)
{
    QList<SongFile *> unread;
    for (SongFile &file : files)
        if (isRead(file, request))
            unread.append(&file);
    if (unread.isEmpty())
        return;
    // Most of a first load is decoding and the fresh memory the texts fill, which spread over the cores; a
    // pool of our own, since the global one may be busy with slow work of other kinds.
    static QThreadPool pool;
    // A cancelled scan is thrown away: the files left are skipped, so whoever waits for it waits little.
    ParallelFor::run(pool, unread.size(), [&](qsizetype index) {
        if (!cancelled)
            readContent(*unread[index], request.sortIPodStyle, request.supportTabs);
    });
}

bool SongFolderReader::isRead(const SongFile &file, const Request &request)
{
    if (!file.isText)
        return false;
    const auto known = request.known.constFind(file.path);
    return known == request.known.cend() || *known != file.stamp;
}

void SongFolderReader::readContent(SongFile &file, bool sortIPodStyle, bool supportTabs)
{
    // What the search and the sort read of each song is prepared here too, while the text is at hand: from the
    // strings the song takes from the content, so the first search and sort fold nothing.
    file.content = SongFileContent::read(file.path, file.stamp.size);
    // Listed without a look at the file: its stamp is the one the read took.
    if (!file.stamp.exists())
        file.stamp = file.content->stamp;
    if (const std::optional<QString> &text = file.content->text) {
        const SongMetadataScan &scan = file.content->metadata;
        const auto [title, subtitle] =
            Song::titleSubtitleOf(scan.title(), scan.subtitle(), *text, file.path, supportTabs);
        file.searched = SongFilter::textsOf(title, subtitle, file.content->key, *text);
        file.sortKeys = SongOrder::keysOf(title, subtitle, file.content->key, sortIPodStyle);
        file.content->leaveTextToFile();
    }
}

void SongFolderReader::followTabSupport()
{
    const bool supportTabs = LibrarySettings::prefs().supportTabs();
    if (supportTabs != m_supportTabs) {
        m_previous.clear();
        m_passRoot.clear();
    }
    m_supportTabs = supportTabs;
}

SongPtr SongFolderReader::readAhead(const QString &path, const QString &category, bool supportPDF)
{
    // Under the setting the load will read with, so that the load keeps this song rather than dropping it.
    followTabSupport();
    const FileStamp stamp = FileStamp::of(path);
    const std::optional<SongFile> file = stamp.exists() ? songFile(path, stamp, supportPDF) : std::nullopt;
    if (!file)
        return nullptr;
    FolderPass &folder = m_previous[category];
    if (SongPtr known = knownSong(folder.files.value(path), stamp))
        return known;
    SongPtr song = file->isText ? std::make_shared<Song>(path, stamp) : std::make_shared<PDFSong>(path, stamp);
    if (song->loadFailed())
        return nullptr;
    folder.files.insert(path, {song, stamp, song->storeGeneration()});
    return song;
}

bool SongFolderReader::songsOf(Scan &scan, Progress &progress, qsizetype files)
{
    if (progress.finished)
        return true;
    if (!std::exchange(progress.started, true))
        startPass(scan, progress);
    static const FolderPass none;
    for (; progress.folder < scan.folders.size(); ++progress.folder, progress.file = 0) {
        FolderScan &folder = scan.folders[progress.folder];
        if (folder.kept) {
            if (!keepFolder(folder, progress, files))
                return false;
            continue;
        }
        const auto previous = m_previous.constFind(folder.category);
        FolderPass &current = m_current[folder.category];
        current.listed = true;
        // Not for the later pieces, which tell no count: a hash reserved for none is squeezed.
        if (folder.folderFiles > 0) {
            current.files.reserve(folder.folderFiles);
            current.songs.reserve(folder.folderFiles);
        }
        for (; progress.file < folder.files.size(); ++progress.file) {
            if (files-- == 0)
                return false;
            if (SongPtr song = songOf(folder.files[progress.file], previous == m_previous.cend() ? none : *previous,
                                      current, scan)) {
                song->setCategory(folder.category);
                current.songs.append(song);
                progress.songs.append(std::move(song));
            }
        }
        current.songCount += folder.songCount;
        for (const QString &line : std::as_const(folder.log))
            Log::write(line);
        // What the folder's files still hold once their songs are made is freed now, so that the songs of the
        // next folders take its place instead of fresh memory.
        folder.files = {};
    }
    if (!scan.complete)
        return false;
    if (scan.changesOnly)
        compareWithBasis(scan, progress);
    finishPass(scan);
    progress.finished = true;
    return true;
}

bool SongFolderReader::keepFolder(const FolderScan &folder, Progress &progress, qsizetype &files)
{
    // The basis, not the last pass, which may have been forgotten since the refresh was asked. Its songs are taken a
    // part at a time, as files are made: each is a count taken on a song scattered in memory.
    const FolderPass kept = m_basis.value(folder.category);
    if (progress.file == 0)
        m_current.insert(folder.category, kept);
    const qsizetype end = progress.file + std::min(files, kept.songs.size() - progress.file);
    progress.songs.append(kept.songs.sliced(progress.file, end - progress.file));
    files -= end - progress.file;
    progress.file = end;
    return end == kept.songs.size();
}

void SongFolderReader::compareWithBasis(const Scan &scan, Progress &progress) const
{
    // A song the pass took from the basis for an unchanged file is neither: only its folder was listed again. One
    // whose file changed is both, since what it is sorted by (its date, say) may have changed.
    QSet<QString> kept;
    for (const FolderScan &folder : scan.folders)
        if (folder.kept)
            kept.insert(folder.category);
    QHash<const Song *, FileStamp> before;
    for (auto folder = m_basis.cbegin(); folder != m_basis.cend(); ++folder)
        if (!kept.contains(folder.key()))
            for (const SongPtr &song : folder->songs)
                before.insert(song.get(), folder->files.value(song->path()).stamp);
    QString lastCategory;
    for (qsizetype index = 0; index < scan.folders.size(); ++index) {
        const QString &category = scan.folders[index].category;
        if (kept.contains(category) || (index > 0 && category == lastCategory))
            continue;
        lastCategory = category;
        const FolderPass folder = m_current.value(category);
        for (const SongPtr &song : folder.songs) {
            const auto was = before.constFind(song.get());
            if (was != before.cend() && *was == folder.files.value(song->path()).stamp) {
                before.erase(was);
                continue;
            }
            progress.madeAnew.append(song);
        }
    }
    for (auto song = before.cbegin(); song != before.cend(); ++song)
        progress.dropped.insert(song.key());
}

void SongFolderReader::finishPass(const Scan &scan)
{
    m_basis.clear();
    // Freeing a large library's files all at once (a hash entry, a path and a song's count each) takes tens of
    // milliseconds: the turn that finishes the pass cannot spare that.
    for (FolderPass &folder : m_previous)
        m_replacedFolders.keep(std::move(folder));
    m_previous = std::move(m_current);
    m_current.clear();
    m_passRoot = scan.root;
    m_passRootEntries = scan.rootEntries;
    m_passSupportPDF = scan.supportPDF;
}

void SongFolderReader::startPass(const Scan &scan, Progress &progress)
{
    followTabSupport();
    // What a pass left unfinished made is dropped with its songs.
    m_current.clear();
    m_searchableTexts.clear();
    m_sortKeys.clear();
    progress.songs.reserve(scan.files);
}

SongPtr SongFolderReader::songOf(SongFile &file, const FolderPass &previous, FolderPass &current, const Scan &scan)
{
    const auto known = previous.files.constFind(file.path);
    SongPtr song = known == previous.files.cend() ? nullptr : knownSong(*known, file.stamp);
    // Not read by the scan, which took the file for unchanged: its song has failed or gone since.
    if (!song && file.isText && !file.content)
        readContent(file, scan.sortIPodStyle, scan.supportTabs);
    if (!song && file.content && file.content->error == TextFile::notTextReason()) {
        Log::write(QStringLiteral("Skipping %1: %2").arg(file.path, file.content->error));
        return nullptr; // an image or a program under a song's name is no song, and is never written
    }
    return songFor(file, std::move(song), current);
}

SongPtr SongFolderReader::songFor(SongFile &file, SongPtr known, FolderPass &current)
{
    SongPtr song = std::move(known);
    if (!song && file.isText) {
        const bool read = file.content->wasRead();
        song = std::make_shared<Song>(file.path, file.stamp, std::move(*file.content));
        if (read) {
            file.searched.song = song.get();
            file.searched.textRevision = song->textRevision();
            m_searchableTexts.push_back(std::move(file.searched));
            m_sortKeys.emplace_back(song.get(), std::move(file.sortKeys));
        }
    } else if (!song) {
        song = std::make_shared<PDFSong>(file.path, file.stamp);
    }
    current.files.insert(file.path, {song, file.stamp, song->storeGeneration()});
    return song;
}

SongPtr SongFolderReader::knownSong(const ReadFile &known, const FileStamp &stamp) const
{
    // A file listed without a look has no stamp until it is read, and nothing tells it unchanged.
    if (!known.song || known.song->loadFailed() || !stamp.exists())
        return nullptr;
    if (known.stamp == stamp)
        return known.song;
    // Saved by the application: the list, the editor and the song pane keep holding one object for the file,
    // so that nothing acts on a stale copy whose later save would drop what the current one holds.
    const bool storedSince = known.song->storeGeneration() != known.generation;
    if (storedSince && !known.song->fileChangedFrom(stamp)) {
        known.song->updateDate(stamp);
        return known.song;
    }
    return nullptr;
}
