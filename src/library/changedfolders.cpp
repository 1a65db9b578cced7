// Mapping the changed paths to the folders the library lists again.
#include "changedfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

void ChangedFolders::note(const QString &root, const QString &path)
{
    const auto clean = [](const QString &file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); };
    const QString folder = clean(root);
    const QString changed = clean(path);
    if (!changed.startsWith(folder + u'/')) {
        m_all = true; // the song folder itself: removed, made again, or events lost
        return;
    }
    const QStringList parts = changed.sliced(folder.size() + 1).split(u'/');
    const QString &entry = parts.first();
    if (entry.startsWith(u'.'))
        return;
    // An entry of the song folder may be a song or a category folder made, removed or renamed: both are listed.
    if (parts.size() == 1)
        m_songFolder = true;
    m_categories.insert(entry);
}
