// The song's file moving: into another category's folder by this program, or elsewhere in the song folder by
// another program, which the song follows.
#include "song.h"

#include "fileidentity.h"
#include "filepath.h"
#include "filestamp.h"
#include "log.h"
#include "songsettings.h"

#include <QDir>
#include <QFileInfo>

bool Song::changeCategory(const QString &category)
{
    if (category == m_category)
        return true;
    setSaveFailure(QString());
    if (m_path.isEmpty()) { // its first save makes its file there
        m_category = category;
        return true;
    }
    const QString songFolder = SongSettings::songDirectory();
    const QString folder = category.isEmpty() ? songFolder : QDir(songFolder).filePath(category);
    QString destination = folder;
    QString error;
    QStringList made;
    if (songFolder.isEmpty()) {
        error = QStringLiteral("no song folder is set");
    } else if (FilePath::makeFolders(folder, &error, &made)) {
        destination = QDir(folder).filePath(fileNameInFolder(folder));
        // Moved as it is on disk, never written from memory: a version another program wrote since the song read
        // it moves along, and still counts as changed.
        const FileStamp before = FileStamp::of(m_path);
        if (FilePath::move(m_path, destination, &error)) {
            takeMovedFile(destination, before);
            m_category = category;
            return true;
        }
    }
    if (!FilePath::removeEmptyFolders(made))
        error += QStringLiteral("; the folder \u201c%1\u201d was made and stays").arg(folder);
    Log::write(QStringLiteral("Could not move %1 to %2: %3").arg(description(), destination, error));
    setSaveFailure(error);
    return false;
}

QString Song::fileNameInFolder(const QString &folder) const
{
    return uniqueNameForFile(fileBaseName() + QStringLiteral(".pro"), folder);
}

void Song::followFile(const QString &path)
{
    takeMovedFile(path, FileStamp::of(path));
}

void Song::takeMovedFile(const QString &path, const FileStamp &before)
{
    m_path = path;
    // The file that was read, moved: its stamp is taken anew (a rename changes the change time, a move across
    // file systems the inode), so that only another program's change shows at the next save.
    if (m_stamp.exists() && before.sameSizeAndTime(m_stamp))
        m_stamp = FileStamp::of(path);
}

bool Song::findMovedFile()
{
    if (m_path.isEmpty() || !m_stamp.exists() || FileStamp::of(m_path).exists())
        return false;
    const QString songFolder = SongSettings::songDirectory();
    QStringList folders{QFileInfo(m_path).absolutePath()};
    if (!songFolder.isEmpty()) {
        folders.append(songFolder);
        // Entries that are no folders list nothing.
        for (const QString &name : FilePath::entryNames(songFolder))
            if (!name.startsWith(u'.'))
                folders.append(QDir(songFolder).filePath(name));
    }
    for (QString &folder : folders)
        folder = QDir::cleanPath(folder);
    folders.removeDuplicates();
    const QString found = FileIdentity::findAmong(m_stamp, folders);
    if (found.isEmpty())
        return false;
    Log::write(QStringLiteral("Following %1 to %2: another program moved it").arg(m_path, found));
    const QString foundFolder = QFileInfo(found).absolutePath();
    if (!songFolder.isEmpty() && foundFolder == QDir::cleanPath(songFolder))
        m_category.clear();
    else if (!songFolder.isEmpty() && QFileInfo(foundFolder).absolutePath() == QDir::cleanPath(songFolder))
        m_category = QFileInfo(foundFolder).fileName();
    followFile(found);
    return true;
}
