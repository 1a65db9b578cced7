// Which folders of the song folder changed since the library read them, from the paths a folder watcher names.
#pragma once

#include <QSet>
#include <QString>

// A refresh that lists only these folders again gives what a read of every folder gives: a file that changed lies
// in the song folder itself or in one of its category folders, and a category that came or went changed the song
// folder's own listing. Hidden entries are no songs nor categories; deeper folders are not read.
class ChangedFolders
{
public:
    // A path another program changed: a file or folder in the song folder at root or in one of its category folders
    // (a deeper path counts for its category). The song folder itself, or a path outside it, may stand for anything.
    void note(const QString &root, const QString &path);
    // Everything may have changed: every folder is listed again.
    bool all() const { return m_all; }
    // The song folder's own listing: its songs, and which categories there are.
    bool songFolder() const { return m_songFolder; }
    // The categories whose folders changed, by name; some may be gone or be no folder by now.
    const QSet<QString> &categories() const { return m_categories; }
    bool isEmpty() const { return !m_all && !m_songFolder && m_categories.isEmpty(); }
    void clear() { *this = ChangedFolders(); }

private:
    bool m_all = false;
    bool m_songFolder = false;
    QSet<QString> m_categories;
};
