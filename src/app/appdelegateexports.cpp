// The export commands (the current song, or every selected song into a folder) and the songs selected in the
// list pane shown.
#include "vellorinappdelegate.h"

#include "dialogs.h"
#include "libraryloadgate.h"
#include "panelfolders.h"
#include "prefs.h"
#include "printitem.h"
#include "songs.h"

#include <QDir>
#include <QFileInfo>

// The selected set-list entries are looked up among the library's songs.
void VellorinAppDelegate::exportRTF()
{
    LibraryLoadGate::pass(LibraryLoadGate::PrintOrExport, this, [this] { exportSongs(ExportFormat::RTF); });
}

void VellorinAppDelegate::exportTab()
{
    LibraryLoadGate::pass(LibraryLoadGate::PrintOrExport, this, [this] { exportSongs(ExportFormat::Tab); });
}

void VellorinAppDelegate::exportSongs(ExportFormat format)
{
    const QString extension = format == ExportFormat::RTF ? QStringLiteral("rtf") : QStringLiteral("tab");
    const auto write = [format](const Song &song, const QString &path, QString *error) {
        return format == ExportFormat::RTF ? song.exportRTFtoURL(path, error) : song.exportTabtoURL(path, error);
    };
    const QList<SongPtr> songs = selectedSongs();
    if (songs.size() < 2) {
        const QString path =
            chooseExportFile(extension, format == ExportFormat::RTF
                                            ? QStringList{extension}
                                            : QStringList{extension, QStringLiteral("crd"), QStringLiteral("txt")});
        if (!path.isEmpty())
            exportOrTell({m_currentSong}, [&](const Song &song, QString *error) { return write(song, path, error); });
        return;
    }
    const QString folder = chooseExportFolder(tr("Select Folder for output"), extension);
    if (folder.isEmpty())
        return;
    // Each name is made unique against the files written before it, so songs of one name keep one another.
    exportOrTell(songs, [&](const Song &song, QString *error) {
        return write(song, QDir(folder).filePath(song.exportFileName(extension, folder)), error);
    });
}

void VellorinAppDelegate::exportHTML()
{
    LibraryLoadGate::pass(LibraryLoadGate::PrintOrExport, this, [this] {
        const QList<SongPtr> songs = selectedSongs();
        if (songs.isEmpty())
            return;
        const QString folder = chooseExportFolder(tr("Select Folder for HTML output"), QStringLiteral("html"));
        if (folder.isEmpty())
            return;
        exportOrTell(songs,
                     [&folder](const Song &song, QString *error) { return song.exportHTMLtoURL(folder, error); });
    });
}

void VellorinAppDelegate::exportTXT()
{
    const QString path = chooseExportFile(QStringLiteral("txt"), {QStringLiteral("txt")});
    if (!path.isEmpty())
        exportOrTell({m_currentSong},
                     [&path](const Song &song, QString *error) { return song.exportTXTtoURL(path, error); });
}

void VellorinAppDelegate::exportOrTell(const QList<SongPtr> &songs,
                                       const std::function<bool(const Song &, QString *)> &write)
{
    QStringList failed;
    QString why;
    for (const SongPtr &song : songs) {
        if (!write(*song, &why))
            failed.append(song->quotedTitle());
    }
    if (!failed.isEmpty())
        reportFailedWrite(tr("The export of %1").arg(failed.join(QStringLiteral(", "))), why,
                          failed.size() == 1 ? tr("A file it would have replaced is as it was.")
                                             : tr("Files they would have replaced are as they were."));
}

QString VellorinAppDelegate::chooseExportFile(const QString &extension, const QStringList &types)
{
    if (!m_currentSong)
        return QString();
    Dialogs::SavePanel panel;
    panel.directory = PanelFolders::start(extension);
    panel.fileName = m_currentSong->exportFileName(extension, panel.directory);
    panel.allowedTypes = types;
    const QString path = m_dialogs.runSavePanel(panel);
    if (path.isEmpty())
        return path;
    PanelFolders::remember(extension, QFileInfo(path).absolutePath());
    pauseWatchingForWriteTo(path);
    return path;
}

QString VellorinAppDelegate::chooseExportFolder(const QString &message, const QString &kind)
{
    Dialogs::FolderPanel panel;
    panel.directory = PanelFolders::start(kind);
    panel.message = message;
    panel.prompt = tr("Select Folder");
    const QString folder = m_dialogs.runFolderPanel(panel);
    if (folder.isEmpty())
        return folder;
    PanelFolders::remember(kind, folder);
    pauseWatchingForWriteTo(folder);
    return folder;
}

QList<SongPtr> VellorinAppDelegate::selectedSongs() const
{
    QList<SongPtr> songs;
    for (const PrintItem &item : selectedSongsInEntryKeys())
        songs.append(item.song);
    return songs;
}

QList<PrintItem> VellorinAppDelegate::selectedSongsInEntryKeys() const
{
    QList<PrintItem> items;
    if (m_prefs->showTags()) {
        for (const SongPtr &song : m_panes.tags ? m_panes.tags->selectedSongs() : QList<SongPtr>())
            items.append({song, std::nullopt});
        return items;
    }
    if (m_prefs->showPlaylists()) {
        // The key stays with its entry: two entries of one song in two keys share one library song.
        for (const SongPtr &entry : m_panes.playlists ? m_panes.playlists->selectedSongs() : QList<SongPtr>())
            if (const SongPtr song = m_songs->songForSong(entry))
                items.append({song, entry->playlistkey()});
        return items;
    }
    for (const SongPtr &song : m_panes.songList ? m_panes.songList->selectedSongs() : QList<SongPtr>())
        items.append({song, std::nullopt});
    return items;
}
