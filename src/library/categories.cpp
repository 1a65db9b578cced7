// Listing the category folders and counting their songs.
#include "categories.h"

#include "filename.h"
#include "folderlisting.h"
#include "librarysettings.h"
#include "log.h"
#include "prefs.h"
#include "songfolderreader.h"
#include "util.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

namespace {

QString songFolder(const QString &category)
{
    const QString root = Prefs::songDirectory();
    return category.isEmpty() ? root : QDir(root).filePath(category);
}

QString titled(const QString &title, int count, bool withCount)
{
    return withCount ? Util::addCount(count, title) : title;
}

} // namespace

Categories::Categories() = default;

// Lists the song directory once and reuses that listing for both the category names and the root's
// count. Root songs go under the empty key and each subfolder under its own name, so every count
// lookup uses the same key as the category it belongs to.
void Categories::refresh()
{
    const QList<FolderListing::Entry> rootEntries = FolderListing::sortedEntries(Prefs::songDirectory());
    QHash<QString, int> songCounts{{QString(), numberOfSongs(Prefs::songDirectory(), rootEntries)}};
    for (const FolderListing::Entry &entry : rootEntries)
        if (entry.isDir)
            songCounts.insert(entry.name, numberOfSongsInCategory(entry.name));
    refresh(rootEntries, songCounts);
}

void Categories::refresh(const QList<FolderListing::Entry> &rootEntries, const QHash<QString, int> &songCounts)
{
    loadCategories(rootEntries);
    setSongCounts(songCounts);
}

void Categories::recount(const QHash<QString, int> &songCounts)
{
    // Adds any category that appears only in the new counts, at its sorted place, using the same
    // order FolderListing uses, so the list stays ordered without listing the folder again. The
    // empty key stands for the root and is never a category.
    for (auto count = songCounts.cbegin(); count != songCounts.cend(); ++count) {
        const QString &category = count.key();
        if (!category.isEmpty() && !m_categories.contains(category))
            m_categories.insert(
                std::upper_bound(m_categories.cbegin(), m_categories.cend(), category, FolderListing::isListedBefore),
                category);
    }
    setSongCounts(songCounts);
}

void Categories::setSongCounts(const QHash<QString, int> &songCounts)
{
    m_songCounts = songCounts;
    // The "Unfiled" item appears only when there are categories and the root itself holds songs.
    // With no categories, every song is in the root, and "All Songs" alone covers them.
    m_hasUnfiled = !m_categories.isEmpty() && m_songCounts.value(QString()) != 0;
}

void Categories::loadCategories(const QList<FolderListing::Entry> &rootEntries)
{
    QElapsedTimer timer;
    timer.start();
    m_categories.clear();
    const QString root = Prefs::songDirectory();
    const QDir folder(root);
    // A missing song directory leaves the category list empty, so the setSongCounts call that
    // follows in refresh also clears m_hasUnfiled.
    if (!folder.exists()) {
        Log::write(QStringLiteral("Error reading %1: %2").arg(root, QStringLiteral("no such folder")));
        return;
    }
    for (const FolderListing::Entry &entry : rootEntries)
        if (entry.isDir)
            m_categories.append(entry.name);
    // Dividing nanoseconds by 1e6 gives milliseconds with a fractional part.
    Log::write(QStringLiteral("load categories for %1 %2 ms").arg(root).arg(timer.nsecsElapsed() / 1e6));
}

int Categories::numberOfSongsInCategory(const QString &name)
{
    const QString folder = songFolder(name);
    return numberOfSongs(folder, FolderListing::sortedEntries(folder));
}

// Counts only the folder's direct files, so songs in a category's own subfolders are not included
// in its count.
int Categories::numberOfSongs(const QString &folder, const QList<FolderListing::Entry> &entries)
{
    const bool supportPDF = LibrarySettings::prefs().supportPDF();
    const QDir dir(folder);
    return int(std::count_if(entries.begin(), entries.end(), [&](const FolderListing::Entry &entry) {
        // The files the library makes songs of, tab files included: a category counts what choosing it lists.
        return !entry.isDir && SongFolderReader::isSongFile(dir.filePath(entry.name), supportPDF);
    }));
}

QList<PopupMenuItem> Categories::popupMenuItems(bool withCount) const
{
    QList<PopupMenuItem> items;
    // The root is counted even without the "Unfiled" item, so "All Songs" counts every song file.
    int total = m_songCounts.value(QString());
    if (m_hasUnfiled)
        items.append(
            {titled(QCoreApplication::translate("Categories", "- Unfiled -"), total, withCount), UnfiledTag, {}});
    for (const QString &category : m_categories) {
        const int count = m_songCounts.value(category);
        items.append({titled(FileName::displayName(category), count, withCount), CategoryTag, category});
        total += count;
    }
    // Example: with 3 root songs and categories A with 5 and B with 2, the menu reads All Songs
    // (10), Unfiled (3), A (5), B (2). The All Songs item is prepended last because its total is
    // only known after the loop.
    items.prepend(
        {titled(QCoreApplication::translate("Categories", "- All Songs -"), total, withCount), AllSongsTag, {}});
    return items;
}
