// The delegate's calls on the song library and the playlists.
#include "vellorinappdelegate.h"

#include "mainwindow.h"
#include "notesong.h"
#include "playlists.h"
#include "songs.h"

#include <QStatusBar>

void VellorinAppDelegate::refreshLibrary()
{
    m_songs->refresh();
}

void VellorinAppDelegate::takeIntoLibrary(const QList<SongPtr> &songs)
{
    // A song written is the song a read of its file gives: the folder is not read again. Songs the rows hold
    // already are the library's own and stay as they are.
    QList<SongPtr> written;
    for (const SongPtr &song : songs)
        if (!libraryContainsPath(song->path()))
            written.append(song);
    if (!written.isEmpty())
        m_songs->replaceSongs(written);
}

void VellorinAppDelegate::loadLibrary()
{
    m_songs->refreshInBackground();
}

void VellorinAppDelegate::showStatus(const QString &message)
{
    if (!m_window)
        return;
    if (message.isEmpty())
        m_window->statusBar()->clearMessage();
    else
        m_window->statusBar()->showMessage(message);
}

void VellorinAppDelegate::refreshPlaylists()
{
    m_playlists->refresh();
}

void VellorinAppDelegate::setLibraryCategory(const std::optional<QString> &category)
{
    m_songs->setCurrentCategory(category);
}

std::optional<QString> VellorinAppDelegate::libraryCategory() const
{
    return m_songs->currentCategory();
}

SongPtr VellorinAppDelegate::librarySongForReference(const QString &reference)
{
    return m_songs->songForSong(Song::fromTitleSubtitleReference(reference));
}

bool VellorinAppDelegate::libraryContainsPath(const QString &path) const
{
    return m_songs->containsPath(path);
}

void VellorinAppDelegate::updatePlaylistsForSong(const Song &onDisk, const Song &edited)
{
    m_playlists->updatePlaylistsForSong(onDisk, edited);
}

void VellorinAppDelegate::updatePlaylistsForNote(const Song &note)
{
    m_playlists->updateNoteSong(dynamic_cast<const NoteSong *>(&note));
}
