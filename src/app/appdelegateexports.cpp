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

namespace {

// Drops each item's playlist key and keeps the songs in order, for writers that need only the
// songs.
QList<SongPtr> songsOf(const QList<PrintItem> &items)
{
    QList<SongPtr> songs;
    songs.reserve(items.size());
    for (const PrintItem &item : items)
        songs.append(item.song);
    return songs;
}

} // namespace

void VellorinAppDelegate::exportRTF()
{
    // The song shown is captured when the command is given, so exportSongs still has it to fall
    // back on if no song is chosen.
    passChosenSongs(
        [this, shown = m_currentSong](const QList<PrintItem> &items) { exportSongs(ExportFormat::RTF, items, shown); });
}

void VellorinAppDelegate::exportTab()
{
    passChosenSongs(
        [this, shown = m_currentSong](const QList<PrintItem> &items) { exportSongs(ExportFormat::Tab, items, shown); });
}

void VellorinAppDelegate::exportSongs(ExportFormat format, const QList<PrintItem> &items, const SongPtr &shown)
{
    const QString extension = format == ExportFormat::RTF ? QStringLiteral("rtf") : QStringLiteral("tab");
    // Picks the exporter once per command, so the single-file and folder paths below share the
    // same writer.
    const auto write = [format](const Song &song, const QString &path, QString *error, bool *replaced) {
        return format == ExportFormat::RTF ? song.exportRTFtoURL(path, error, replaced)
                                           : song.exportTabtoURL(path, error, replaced);
    };
    // Zero or one chosen item exports to one file picked in a save panel, and two or more go into
    // a folder. With nothing chosen the captured song is used; if that is null too,
    // chooseExportFile returns an empty path and nothing is written.
    if (items.size() < 2) {
        // The one song chosen, which need not be the one shown.
        const SongPtr song = items.isEmpty() ? shown : items.first().song;
        // A Tab export may also be saved as crd or txt, while RTF accepts only its own extension.
        const QString path = chooseExportFile(
            song, extension,
            format == ExportFormat::RTF ? QStringList{extension}
                                        : QStringList{extension, QStringLiteral("crd"), QStringLiteral("txt")});
        if (!path.isEmpty())
            exportOrTell({song}, [&](const Song &chosen, QString *error, bool *replaced) {
                return write(chosen, path, error, replaced);
            });
        return;
    }
    const QString folder = chooseExportFolder(tr("Select Folder for output"), extension);
    if (folder.isEmpty())
        return;
    // Each name is made unique against the files written before it, so songs of one name keep one another.
    exportOrTell(songsOf(items), [&](const Song &song, QString *error, bool *replaced) {
        return write(song, QDir(folder).filePath(song.exportFileName(extension, folder)), error, replaced);
    });
}

void VellorinAppDelegate::exportHTML()
{
    // Unlike RTF and Tab, an empty selection here does nothing, with no fallback to the shown
    // song. The exporter gets the folder and names the file itself.
    passChosenSongs([this](const QList<PrintItem> &items) {
        if (items.isEmpty())
            return;
        const QString folder = chooseExportFolder(tr("Select Folder for HTML output"), QStringLiteral("html"));
        if (folder.isEmpty())
            return;
        exportOrTell(songsOf(items), [&folder](const Song &song, QString *error, bool *replaced) {
            return song.exportHTMLtoURL(folder, error, replaced);
        });
    });
}

void VellorinAppDelegate::exportTXT()
{
    // Only the current song is exported, whatever the list pane has selected.
    const QString path = chooseExportFile(m_currentSong, QStringLiteral("txt"), {QStringLiteral("txt")});
    if (!path.isEmpty())
        exportOrTell({m_currentSong}, [&path](const Song &song, QString *error, bool *replaced) {
            return song.exportTXTtoURL(path, error, replaced);
        });
}

// Every song is tried even after one fails, and all failing titles are joined into one report. The
// single why string is shared by all writes, so the reason shown is whatever the writers left in
// it.
void VellorinAppDelegate::exportOrTell(const QList<SongPtr> &songs, const ExportWriter &write)
{
    QStringList failed;
    QString why;
    bool replacedAFile = false;
    for (const SongPtr &song : songs) {
        bool replaced = false;
        if (!write(*song, &why, &replaced))
            failed.append(song->quotedTitle());
        // Collects the replaced flag from every write, successful or not.
        replacedAFile = replacedAFile || replaced;
    }
    if (failed.isEmpty())
        return;
    // Only the check after the write fails once the new file is in place: then any old one is gone.
    const bool one = failed.size() == 1;
    // For example, two failures where no write replaced a file give "Files they would have
    // replaced are as they were."
    const QString onDisk = replacedAFile ? (one ? tr("Its file on disk may be incomplete.")
                                                : tr("Some of their files on disk may be incomplete."))
                                         : (one ? tr("A file it would have replaced is as it was.")
                                                : tr("Files they would have replaced are as they were."));
    reportFailedWrite(tr("The export of %1").arg(failed.join(QStringLiteral(", "))), why, onDisk);
}

QString VellorinAppDelegate::chooseExportFile(const SongPtr &song, const QString &extension, const QStringList &types)
{
    // An empty path is what every caller reads as a cancel, so a missing song exports nothing.
    if (!song)
        return QString();
    Dialogs::SavePanel panel;
    panel.directory = PanelFolders::start(extension);
    panel.fileName = song->exportFileName(extension, panel.directory);
    panel.allowedTypes = types;
    const QString path = m_dialogs.runSavePanel(panel);
    if (path.isEmpty())
        return path;
    // The folder is remembered per extension, so the next panel for that kind opens there.
    // Watching is paused only after a path is chosen, before anything is written.
    PanelFolders::remember(extension, QFileInfo(path).absolutePath());
    pauseWatchingForWriteTo(path);
    return path;
}

QString VellorinAppDelegate::chooseExportFolder(const QString &message, const QString &kind)
{
    // Like chooseExportFile, a cancelled panel returns empty and neither remembers the folder nor
    // pauses watching.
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

void VellorinAppDelegate::passChosenSongs(std::function<void(const QList<PrintItem> &)> action)
{
    // The set-list entries are looked up among the library's songs once it is read.
    const ChosenSongs chosen = chosenSongs();
    LibraryLoadGate::passSongs(
        LibraryLoadGate::PrintOrExport, this, chosen.songs,
        [this, entries = chosen.entries, action = std::move(action)](const QList<SongPtr> &songs) {
            action(printItems({songs, entries}));
        });
}

VellorinAppDelegate::ChosenSongs VellorinAppDelegate::chosenSongs() const
{
    // Tags take precedence over playlists when both preferences are on. Only the playlists pane
    // yields entries, which carry keys; the other panes yield plain songs.
    if (m_prefs->showTags())
        return {m_panes.tags ? m_panes.tags->selectedSongs() : QList<SongPtr>(), {}};
    if (m_prefs->showPlaylists())
        return {{}, m_panes.playlists ? m_panes.playlists->selectedSongs() : QList<SongPtr>()};
    return {m_panes.songList ? m_panes.songList->selectedSongs() : QList<SongPtr>(), {}};
}

QList<PrintItem> VellorinAppDelegate::printItems(const ChosenSongs &chosen) const
{
    QList<PrintItem> items;
    for (const SongPtr &song : chosen.songs)
        items.append({song, std::nullopt});
    // The key stays with its entry: two entries of one song in two keys share one library song.
    for (const SongPtr &entry : chosen.entries)
        if (const SongPtr song = m_songs->songForSong(entry))
            items.append({song, entry->playlistkey()});
    return items;
}
