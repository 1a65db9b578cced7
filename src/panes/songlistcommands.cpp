// The song list's commands on songs and folders: deleting and re-filing the selected songs, and choosing the
// song folder.
#include "songlistviewcontroller.h"

#include "appcontext.h"
#include "categoryname.h"
#include "dialogs.h"
#include "filename.h"
#include "filepath.h"
#include "libraryloadgate.h"
#include "midi.h"
#include "panecontrollers.h"
#include "prefs.h"
#include "songfolderchoice.h"
#include "songs.h"
#include "songtableview.h"
#include "songtrash.h"
#include "urlopener.h"
#include "vellorinappdelegate.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>

void SongListViewController::deleteSelectedSongs()
{
    // The rows a load under way lists may hold files that go now: the songs chosen are deleted as the library read
    // them.
    passSelectedSongs(LibraryLoadGate::DeleteSongs, tr("Choose the songs to delete in the song list first."),
                      [this](const QList<SongPtr> &songs) { askAndDeleteSongs(songs); });
}

void SongListViewController::askAndDeleteSongs(const QList<SongPtr> &songs)
{
    // The question names exactly the songs that go: the ones chosen that are still there after a wait.
    if (songs.isEmpty())
        return;
    QStringList descriptions;
    for (const SongPtr &song : songs)
        descriptions.append(song->description());
    Dialogs::Alert alert;
    alert.title = songs.size() > 1 ? tr("Delete %1 songs?").arg(songs.size()) : tr("Delete song?");
    alert.informativeText = descriptions.join(u'\n');
    alert.defaultButton = tr("Delete");
    alert.alternateButton = tr("Cancel");
    if (m_dialogs.runAlert(alert) != Dialogs::Answer::Default)
        return;

    const int firstRow = std::max(0, m_songsTable->rowOfPath(songs.first()->path()));
    const bool deletesShown = SongTrash::moveToTrash(songs);
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    if (Midi *midi = delegate ? delegate->midi() : nullptr) {
        for (const SongPtr &song : songs)
            if (song->path().isEmpty() || !FilePath::isFile(song->path())) // a song left where it was keeps it
                midi->deleteSong(*song);
    }
    showLibrary();
    if (deletesShown)
        showRowInPlaceOfDeleted(firstRow);
}

void SongListViewController::passSelectedSongs(LibraryLoadGate::Command command, const QString &whenNoneSelected,
                                               std::function<void(const QList<SongPtr> &)> action)
{
    const QList<SongPtr> chosen = selectedSongs();
    if (chosen.isEmpty())
        tellNothingSelected(whenNoneSelected);
    else
        LibraryLoadGate::passSongs(command, this, chosen, std::move(action));
}

void SongListViewController::tellNothingSelected(const QString &what)
{
    // A command on the selection that silently does nothing looks broken (after a category switch that left the
    // shown song out, no row is selected).
    Dialogs::Alert alert;
    alert.title = tr("No song is selected.");
    alert.informativeText = what;
    alert.defaultButton = tr("OK");
    m_dialogs.runAlert(alert);
}

void SongListViewController::showRowInPlaceOfDeleted(int row)
{
    const int rows = library()->numberOfRows();
    if (rows == 0)
        return;
    row = std::min(row, rows - 1);
    m_songsTable->selectRowAlone(row);
    shouldSelectRow(row);
}

void SongListViewController::changeCategoryOfSelectedSongs()
{
    // A load under way would hand back the moved songs as it read them, in their old category; the category is
    // asked for once the categories on disk are known.
    passSelectedSongs(LibraryLoadGate::ChangeCategory,
                      tr("Choose the songs to file into another category in the song list first."),
                      [this](const QList<SongPtr> &songs) { askAndChangeCategory(songs); });
}

void SongListViewController::askAndChangeCategory(const QList<SongPtr> &songs)
{
    Songs *songLibrary = library();
    if (songs.isEmpty() || !songLibrary)
        return;
    Dialogs::TextPrompt prompt;
    prompt.title = tr("Change Category");
    const QStringList categories = songLibrary->categories().categories();
    prompt.text = FileName::displayName(songLibrary->currentCategory().value_or(QString()));
    for (const QString &category : categories)
        prompt.choices.append(FileName::displayName(category));
    prompt.defaultButton = tr("OK");
    prompt.alternateButton = tr("Cancel");
    const std::optional<QString> typed = m_dialogs.runTextPrompt(prompt);
    if (!typed)
        return;
    const std::optional<QString> category = CategoryName::fromTypedText(CategoryName::realName(*typed, categories));
    if (!category) {
        Dialogs::Alert alert;
        alert.title = tr("\"%1\" cannot be a category.").arg(*typed);
        alert.informativeText = tr("A category is a folder inside the song folder; its name cannot begin with \".\".");
        alert.defaultButton = tr("OK");
        m_dialogs.runAlert(alert);
        return;
    }
    // The edits of the song shown go into its file before the file moves.
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    if (delegate && !delegate->saveCurrentSongInteractive(false))
        return;
    const SongPtr shown = delegate ? delegate->currentSong() : nullptr;
    AppContext::instance()->temporaryStopFSRefresh();
    QStringList notMoved;
    QString why;
    QList<Songs::Move> moves;
    for (const SongPtr &song : songs) {
        if (song->category() == *category)
            continue;
        // The file moves as it is on disk; the song takes another program's change in first (or asks, when the
        // editor holds edits), so that it holds what it moves.
        if (delegate && delegate->outsideChanges().settle(*song) == OutsideChangeSettler::Outcome::Cancelled)
            continue;
        const QString oldPath = song->path();
        if (!song->changeCategory(*category)) {
            notMoved.append(song->quotedTitle());
            why = song->saveFailure();
            continue;
        }
        moves.append({oldPath, song});
        // The song shown may be another object for the same file: it follows the file.
        if (shown && shown != song && shown->path() == oldPath) {
            shown->followFile(song->path());
            shown->setCategory(song->category());
        }
    }
    if (!notMoved.isEmpty())
        AppContext::instance()->reportFailedWrite(
            tr("The category \u201c%1\u201d for %2")
                .arg(FileName::displayName(*category), notMoved.join(QStringLiteral(", "))),
            why, notMoved.size() == 1 ? tr("The song stays where it was.") : tr("These songs stay where they were."));
    songLibrary->moveSongs(moves);
    showLibrary();
}

void SongListViewController::selectSongDir()
{
    Prefs *prefs = settings();
    if (!prefs)
        return;
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) {
        UrlOpener::open(QUrl::fromLocalFile(prefs->songDirectoryPath()));
        return;
    }
    Dialogs::FolderPanel panel;
    panel.message = tr("Select Song Folder");
    panel.directory = SongFolderChoice::startFolder(prefs->songDirectoryPath(), Prefs::defaultSongDirectory(),
                                                    Prefs::docDirectory(), QDir::homePath());
    const QString chosen = m_dialogs.runFolderPanel(panel);
    if (chosen.isEmpty()) {
        if (prefs->songDirectoryPath().isEmpty())
            m_quitWithoutSongFolder();
        return;
    }
    useSongFolder(SongFolderChoice::songFolderForChoice(chosen, Prefs::docDirectory()));
}

void SongListViewController::useSongFolder(const QString &songFolder)
{
    Prefs *prefs = settings();
    prefs->setSongDirectoryPath(songFolder);
    prefs->save();
    // The library's refresh makes the folder when it is missing.
    if (Songs *songs = library())
        songs->refresh();
    prefs->initChordsForCurrentInstrument();
    refresh();
    SongFolderChoice::store(songFolder);
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance()) {
        delegate->startWatchingSongFolder();
        delegate->openFilesWaitingForSongFolder();
    }
}
