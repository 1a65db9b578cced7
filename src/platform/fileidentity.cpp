// One file on disk under two paths.
#include "fileidentity.h"

#include "filename.h"
#include "filepath.h"
#include "filestamp.h"

#include <QDir>

#include <filesystem>

bool FileIdentity::isSameFile(const QString &a, const QString &b)
{
    // The file system compares what the paths lead to (device and inode), so no spelling of a name can
    // hide that it is the same file, as comparing canonical paths would where names ignore case.
    std::error_code error;
    return std::filesystem::equivalent(FileName::toBytes(a).toStdString(), FileName::toBytes(b).toStdString(), error);
}

QString FileIdentity::findAmong(const FileStamp &stamp, const QStringList &folders)
{
    if (!stamp.exists())
        return QString();
    for (const QString &folder : folders) {
        for (const QString &name : FilePath::entryNames(folder)) {
            const QString path = QDir(folder).filePath(name);
            const FileStamp candidate = FileStamp::of(path);
            if (candidate.inode == stamp.inode && candidate.sameSizeAndTime(stamp))
                return path;
        }
    }
    return QString();
}
