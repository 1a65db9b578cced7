// Whether two paths name one file on disk, however they are spelled.
#pragma once

#include <QString>
#include <QStringList>

struct FileStamp;

class FileIdentity
{
public:
    // True when both paths lead to the same existing file or folder: through "..", links, or a name whose case
    // differs where the file system ignores case ("set.lst" and "Set.lst"). False when either does not exist.
    static bool isSameFile(const QString &a, const QString &b);
    // The path, among the entries of the folders, of the file a stamp was taken of: the same inode, size and
    // modification time, none of which a rename changes. Empty when none is (the file was deleted, changed as
    // well, or moved elsewhere).
    static QString findAmong(const FileStamp &stamp, const QStringList &folders);
};
