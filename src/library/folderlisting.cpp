// Listing a folder with the entry types the listing itself carries, looking an entry up on its own only when
// it is a link or its file system gives no type.
#include "folderlisting.h"

#include "filename.h"

#include <algorithm>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Whether a listed entry is a folder; nothing for an entry the library never lists: a broken link, and
// anything that is neither file, folder nor link (pipes, sockets, devices). A link counts as what it points
// to.
std::optional<bool> listedAsFolder(int folderFd, const dirent &entry)
{
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status;
        if (::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        type = IFTODT(status.st_mode);
    }
    if (type == DT_REG || type == DT_DIR)
        return type == DT_DIR;
    if (type != DT_LNK)
        return std::nullopt;
    struct stat target;
    if (::fstatat(folderFd, entry.d_name, &target, 0) != 0 || !(S_ISREG(target.st_mode) || S_ISDIR(target.st_mode)))
        return std::nullopt;
    return S_ISDIR(target.st_mode);
}

// An entry's name, which leads back to its own bytes whatever they are. Most names are ASCII, which decode
// without the general decoder's cost for each of thousands of names.
QString decodedName(const char *name)
{
    const QByteArrayView bytes(name);
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : FileName::fromBytes(bytes);
}

// QString::compare ignoring case, its sign: ASCII is compared here, the rest from the first character beyond it on
// by Qt. Every load sorts each folder's names, which are mostly ASCII.
int compareIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        const char16_t lowerX = x >= u'A' && x <= u'Z' ? x + (u'a' - u'A') : x;
        const char16_t lowerY = y >= u'A' && y <= u'Z' ? y + (u'a' - u'A') : y;
        if (lowerX != lowerY)
            return lowerX < lowerY ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

QList<FolderListing::Entry> FolderListing::sortedEntries(const QString &folder, Stamps stamps)
{
    QList<Entry> entries;
    DIR *listing = ::opendir(FileName::toBytes(folder).constData());
    if (!listing)
        return entries;
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and the folder itself and its parent
        if (entry->d_name[0] == '~' && entry->d_name[1] == '$')
            continue; // an office editor's lock file beside the file it has open
        const std::optional<bool> isDir = listedAsFolder(::dirfd(listing), *entry);
        if (!isDir)
            continue;
        const QString name = decodedName(entry->d_name);
        const bool withStamp = stamps == Stamps::With && !*isDir;
        entries.append({name, *isDir, withStamp ? FileStamp::at(::dirfd(listing), entry->d_name) : FileStamp()});
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return isListedBefore(a.name, b.name); });
    return entries;
}

bool FolderListing::isListedBefore(const QString &a, const QString &b)
{
    const int order = compareIgnoringCase(a, b);
    return order != 0 ? order < 0 : a < b;
}
