// Reads song folders into Song objects, reusing the object of every file that has not changed since.
#pragma once

#include "deferredrelease.h"
#include "filestamp.h"
#include "folderlisting.h"
#include "songfilecontent.h"
#include "songfilter.h"
#include "songorder.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class ChangedFolders;
class Song;
using SongPtr = std::shared_ptr<Song>;

// A file counts as unchanged while its path and stamp (size, modification time, inode) are those it was read with; the
// result is then the same as reading every file afresh. A read has two steps: scan() lists the folders and reads the
// files on any thread (worker threads of its own), touching nothing but the files and their texts, and hands them
// over a piece at a time; songsOf() makes or reuses the songs of the pieces handed over on the main thread, while the
// scan reads the next ones. Everything else is main thread only. A refresh of the folders that changed lists those
// alone and keeps the last pass's songs of every other folder, which gives the same songs as listing them all.
class SongFolderReader
{
public:
    // A song file of a folder being read: its content once read, unless the last pass's song still held it.
    struct SongFile
    {
        QString path;
        FileStamp stamp;
        bool isText = false;
        // Counted among its folder's songs: a song text file or a PDF song, not a tab file.
        bool isCounted = false;
        std::optional<SongFileContent> content;
        SongFilter::SongTexts searched; // what the song made from the content is searched by, once read
        SongOrder::Keys sortKeys;       // and sorted by
    };
    // A piece of one folder as scan() hands it over: a batch of its files, read.
    struct FolderScan
    {
        QString folder;
        QString category;
        QList<SongFile> files;
        // Its song files as Categories counts them.
        int songCount = 0;
        // The folder's one-line diagnostics, in its last piece; written by songsOf() on the main thread.
        QStringList log;
        // In a scan's first piece: the song files of the whole scan, kept folders' songs included, and how many of
        // them it reads, so that room for their songs is made once.
        qsizetype scanFiles = 0;
        qsizetype scanReadFiles = 0;
        // Not listed again, unchanged since the last pass: its songs are that pass's, songCount their count.
        bool kept = false;
        // In a folder's first piece: the song files of the whole folder, so that room for them is made once; of a kept
        // folder, the last pass's songs it takes.
        qsizetype folderFiles = 0;
        // The files whose songs songsOf() makes or takes for the piece.
        qsizetype filesToTake() const { return kept ? folderFiles : files.size(); }
    };
    // Takes each piece as soon as it is read.
    using Sink = std::function<void(FolderScan piece)>;
    // What a refresh of the changed folders takes from the last pass instead of listing it again.
    struct Unchanged
    {
        // The song folder's listing, while it is unchanged.
        std::optional<QList<FolderListing::Entry>> rootEntries;
        // A folder kept: its song files as Categories counts them, and the last pass's songs of it.
        struct Folder
        {
            int songCount = 0;
            qsizetype songs = 0;
        };
        // The folders kept, by category ("" = the song folder itself).
        QHash<QString, Folder> folders;
    };

private:
    // The last pass's files whose stamps a request is still to list.
    struct KnownFiles;

public:
    // What a scan needs, taken on the main thread: the song folder, the settings that decide what is a song, and
    // the files the last pass read with their stamps (unchanged files are not read again).
    struct Request
    {
        QString root;
        bool supportPDF = false;
        bool sortIPodStyle = false;
        // The setting the titles of the files read are worked out with.
        bool supportTabs = true;
        QHash<QString, FileStamp> known;
        // The categories ("" = the song folder itself) known holds files of: only their listings take the stamps
        // of the files, which tell whether each is still the one known. Every other song file is read and takes
        // the stamp of the file as read; a PDF song, which is not read, takes a look of its own.
        QSet<QString> knownCategories;
        // Set for a refresh of the changed folders only.
        std::optional<Unchanged> unchanged;
        // The last pass's files whose stamps are still to go into known (see listKnownStamps()); none once all are.
        std::shared_ptr<KnownFiles> unlisted;
    };
    // The song folder's own songs, then each category's, as scan() handed them over so far.
    struct Scan
    {
        Scan() = default;
        explicit Scan(const Request &request)
            : root(request.root)
            , sortIPodStyle(request.sortIPodStyle)
            , supportTabs(request.supportTabs)
            , supportPDF(request.supportPDF)
            , changesOnly(request.unchanged.has_value())
        {}
        // Adds a piece handed over.
        void add(FolderScan piece)
        {
            if (folders.isEmpty()) {
                files = piece.scanFiles;
                readFiles = piece.scanReadFiles;
            }
            folders.append(std::move(piece));
        }
        // Every piece is in: what scan() answers goes here.
        void finish(QList<FolderListing::Entry> entries)
        {
            rootEntries = std::move(entries);
            complete = true;
        }

        QString root;
        // The setting the sort keys of the files read were worked out with.
        bool sortIPodStyle = false;
        bool supportTabs = true;
        bool supportPDF = false;
        // A refresh of the changed folders: the songs of kept pieces are the last pass's.
        bool changesOnly = false;
        QList<FolderListing::Entry> rootEntries;
        QList<FolderScan> folders;
        bool complete = false;
        // Of the whole scan, as its first piece tells.
        qsizetype files = 0;
        qsizetype readFiles = 0;
    };

    // Whether the library makes a song of the file: a song text or tab file, or a PDF file while PDF songs are on.
    static bool isSongFile(const QString &path, bool supportPDF);
    // What a scan of the song folder at root needs, from the settings and the last pass; the known files' stamps
    // are listed into it by listKnownStamps().
    Request request(const QString &root);
    // What a refresh of the changed folders needs: the last pass's song folder listing unless it changed, the folders
    // to keep, and the stamps of the files of those listed again. nullopt when the last pass cannot be built on (there
    // was none of root, or the PDF setting changed since) or the changes do not say which folders to list: anything
    // may have changed, or nothing was noted.
    std::optional<Request> changesRequest(const QString &root, const ChangedFolders &changed);
    // Lists the stamps of up to count more of the last pass's files into the request, which its scan needs first: a
    // library of many files is listed over several turns of the event loop. True once every file is listed.
    static bool listKnownStamps(Request &request, qsizetype count);
    // Lists the song folder and its categories and reads the files that are new or changed since the request's
    // pass, handing them to sink in order, a batch of files at a time as soon as they are read: every folder in one
    // piece at least. Answers the song folder's entries. Any thread (sink is called on it); stops early once
    // cancelled is set.
    static QList<FolderListing::Entry> scan(const Request &request, const std::atomic<bool> &cancelled,
                                            const Sink &sink);
    // How far songsOf() has gone through a scan.
    struct Progress
    {
        bool started = false;
        bool finished = false;
        qsizetype folder = 0;
        qsizetype file = 0;
        QList<SongPtr> songs; // so far
        // Of a refresh of the changed folders, once finished: the songs it made anew (of the folders listed again, in
        // their order), and the last pass's songs it dropped (of those folders, or of folders gone).
        QList<SongPtr> madeAnew;
        QSet<const Song *> dropped;
    };
    // The songs the scan found, in its order, a slice at a time: the last pass's song for every file it still holds,
    // else one made from what was read. The songs of up to files more files handed over (a kept folder's songs count
    // as files) go to progress.songs; true once the last file of a complete scan is done, which ends the pass: what
    // the scan did not find is forgotten. Nothing else may read the folder until then; a pass left unfinished
    // changes nothing but the files read on its behalf.
    bool songsOf(Scan &scan, Progress &progress, qsizetype files);

    // The song of the file read on its own, taken as the last pass's song for it: the next pass keeps this
    // object while the file stays unchanged. category is that of the folder holding it ("" = the song folder
    // itself). Null when the file is no song file or cannot be read.
    SongPtr readAhead(const QString &path, const QString &category, bool supportPDF);

    // The searched texts of the songs made from files read since the last take, prepared on the reading
    // threads.
    std::vector<SongFilter::SongTexts> takeSearchableTexts() { return std::exchange(m_searchableTexts, {}); }
    // Their sort keys likewise, worked out with the setting sortIPodStyle of their scan.
    using PreparedKeys = std::vector<std::pair<const Song *, SongOrder::Keys>>;
    PreparedKeys takeSortKeys() { return std::exchange(m_sortKeys, {}); }

private:
    struct ReadFile
    {
        SongPtr song;
        FileStamp stamp;
        // The song's store generation when the stamp was taken.
        int generation = 0;
    };
    // What a pass found in one folder.
    struct FolderPass
    {
        QHash<QString, ReadFile> files; // by path, and those read ahead
        QList<SongPtr> songs;           // in the folder's order
        int songCount = 0;              // as Categories counts them
        bool listed = false;            // by a pass, not only read ahead
    };

    // A folder of a scan, listed before any file is read.
    struct ListedFolder
    {
        QString folder;
        QString category;
        QList<FolderListing::Entry> entries;
        qint64 listingNs = 0;
        bool kept = false;       // not listed: FolderScan::kept
        qsizetype songFiles = 0; // counted before any is read
    };
    // Hands the songs of one folder by name, ignoring case, to sink: song text files and tab files, PDF files while
    // PDF songs are on; hidden entries are skipped. A folder that cannot be listed gives no songs and is logged.
    static void scanFolder(const ListedFolder &listed, const Request &request, const std::atomic<bool> &cancelled,
                           const Sink &sink);
    // Whether the scan reads the file, which the request does not know unchanged.
    static bool isRead(const SongFile &file, const Request &request);
    // The file at path, with the stamp the listing took (empty when it took none), when it is a song file.
    static std::optional<SongFile> songFile(const QString &path, const FileStamp &stamp, bool supportPDF);
    // Reads the text files the request does not know unchanged, several at once; none once cancelled.
    static void readNewTexts(std::span<SongFile> files, const Request &request, const std::atomic<bool> &cancelled);
    // Reads the file's content and what it is searched and sorted by; a file listed without a stamp takes the one
    // of the file read.
    static void readContent(SongFile &file, bool sortIPodStyle, bool supportTabs);
    // Forgets the last pass's songs when the tab support setting changed since they were made.
    void followTabSupport();
    // The last pass's folders that the listing of a scan may find unchanged, whose files' stamps are to go into the
    // request's known files and categories.
    void noteKnownFolders(Request &request, const std::function<bool(const QString &category)> &listedAgain) const;
    // How the folder of category is listed for the request.
    static FolderListing::Stamps stampsListed(const Request &request, const QString &category);
    // The folders listed before any file is read: each listed again, or kept for an unchanged folder; those listed
    // before the scan was cancelled.
    static QList<ListedFolder> listedFolders(const Request &request, const QList<FolderListing::Entry> &rootEntries,
                                             const std::atomic<bool> &cancelled);
    // Takes up to files more of a kept piece's songs from the last pass, counting them off files; true once all are.
    bool keepFolder(const FolderScan &folder, Progress &progress, qsizetype &files);
    // The pass is done: it becomes the last pass, which the next one reuses.
    void finishPass(const Scan &scan);
    // What a refresh of the changed folders made anew and dropped, against the basis.
    void compareWithBasis(const Scan &scan, Progress &progress) const;
    // Forgets the current pass's songs and makes room for the scan's.
    void startPass(const Scan &scan, Progress &progress);
    // The song of a file of the scan in the folder of the last pass (previous); null for a file that holds no text.
    SongPtr songOf(SongFile &file, const FolderPass &previous, FolderPass &current, const Scan &scan);
    // The song of the file: the last pass's (known), else one made from what was read.
    SongPtr songFor(SongFile &file, SongPtr known, FolderPass &current);
    // The song of the last pass for the file, when the file is still the one it holds: unchanged since, or
    // written (or read again) by the song itself since. Null when the file must be read anew.
    SongPtr knownSong(const ReadFile &known, const FileStamp &stamp) const;

    // By category ("" = the song folder itself).
    QHash<QString, FolderPass> m_previous;
    QHash<QString, FolderPass> m_current;
    // The last pass's folders as a refresh of the changed folders was asked with: it keeps them even when the
    // last pass is forgotten meanwhile.
    QHash<QString, FolderPass> m_basis;
    // What the last pass read: its song folder, listing and PDF setting.
    QString m_passRoot;
    QList<FolderListing::Entry> m_passRootEntries;
    bool m_passSupportPDF = false;
    // Titles of tab songs depend on this setting, so a change of it means reading every file again.
    bool m_supportTabs = true;
    std::vector<SongFilter::SongTexts> m_searchableTexts;
    PreparedKeys m_sortKeys;
    // The folders of the pass a finished one replaces, freed a folder a turn.
    DeferredRelease m_replacedFolders;
};
