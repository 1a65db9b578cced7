// The application's current song: how a song becomes current, and how the edited current song is saved.
#include "vellorinappdelegate.h"

#include "dialogs.h"
#include "filename.h"
#include "filestamp.h"
#include "midi.h"
#include "prefs.h"
#include "songviewviewcontroller.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

void VellorinAppDelegate::setCurrentSong(const SongPtr &song, SongDrawing drawing)
{
    showSong(song, true, drawing);
    if (song && m_midi)
        m_midi->sendMidiEvents(song->midiEventsToSend());
}

void VellorinAppDelegate::showMissingEntry(const Song &entry)
{
    // The song shown before is not the one chosen.
    setCurrentSong(nullptr);
    if (m_songViewViewController)
        m_songViewViewController->showMissingSong(entry.description());
}

void VellorinAppDelegate::showSong(const SongPtr &song, bool notifyPeers, SongDrawing drawing)
{
    m_currentSong = song;
    m_currentSongText = Song::TextHold(song);
    // Every way of showing a song updates this, so a PDF song or a note is never treated as a text song. Without a
    // song there is nothing to transpose either.
    m_isNormalSong = song && isTextSong(*song);
    // Whatever waits for typing to pause is done for the song made current last. An editor in sight always holds
    // the current song, so that no edit ever goes into another.
    const bool waits = drawing == SongDrawing::WhenTypingPauses;
    m_drawSongTimer.start(waits ? m_typingPause : std::chrono::milliseconds(0));
    m_prefs->setCurrentSong(song ? std::optional<QString>(song->titleSubtitleReference()) : std::nullopt);
    m_settingsAwaitSong = waits;
    if (!waits)
        m_prefs->save();
    rememberCurrentSongPath(song);
    if (m_songViewViewController) {
        // Without a song too: no transposition is left over for the next song, nor shown with none.
        showUntransposed(song);
        m_songViewViewController->showMissingSong(QString());
    }
    // A hidden editor takes the song only after the song pane drew it, in a turn of its own.
    m_editorAwaitsSong = !isSongEditVisible();
    if (m_panes.songEdit && !m_editorAwaitsSong)
        m_panes.songEdit->refresh();
    m_secondDisplayAwaitsSong = waits;
    if (!waits)
        refreshSecondDisplay();
    // No song is no news for the peers: they keep showing theirs.
    if (notifyPeers && song)
        notifyPeersOfSong(*song);
    updateCommandStates();
}

void VellorinAppDelegate::drawCurrentSong()
{
    if (std::exchange(m_settingsAwaitSong, false))
        m_prefs->save();
    // A hidden editor takes the song in a turn of its own: with the song pane's layout, a long song's text would keep
    // the loop for two frames. Nothing acts on its text meanwhile: hidden, it holds no edits, and shown again it
    // takes the song at once.
    if (m_editorAwaitsSong)
        QMetaObject::invokeMethod(this, &VellorinAppDelegate::giveEditorAwaitedSong, Qt::QueuedConnection);
    if (std::exchange(m_secondDisplayAwaitsSong, false))
        refreshSecondDisplay();
    if (m_songViewViewController && isSongViewVisible()) {
        m_songViewViewController->refresh();
        // The chord items follow the chords of the song as laid out.
        updateCommandStates();
    }
}

void VellorinAppDelegate::giveEditorAwaitedSong()
{
    if (std::exchange(m_editorAwaitsSong, false) && m_panes.songEdit)
        m_panes.songEdit->refresh();
}

bool VellorinAppDelegate::canSave() const
{
    return m_currentSong && isSongEditVisible() && m_panes.songEdit->isDirty();
}

void VellorinAppDelegate::saveOrUpdateCurrentSong()
{
    updateEditorAfterModelChange(canSave());
}

void VellorinAppDelegate::updateEditorAfterModelChange(bool couldSave)
{
    if (couldSave) {
        m_panes.songEdit->updateFromCurrentSong();
        return;
    }
    saveCurrentSongInteractive(false);
    if (isSongEditVisible())
        m_panes.songEdit->refresh();
}

void VellorinAppDelegate::saveAutoScrollTime(int seconds)
{
    if (const SongPtr song = m_songViewViewController ? m_songViewViewController->song() : SongPtr())
        writeSongChange(song, [seconds](Song &shown) { return shown.setPlayingTime(seconds); });
}

void VellorinAppDelegate::saveMetronomeTempo(int tempo)
{
    const SongPtr song = m_songViewViewController ? m_songViewViewController->song() : SongPtr();
    if (m_isNormalSong && song)
        writeSongChange(song, [tempo](Song &shown) { return shown.setTempoMetronome(tempo); });
}

bool VellorinAppDelegate::writeSongChange(const SongPtr &song, const std::function<bool(Song &)> &change)
{
    // The user asked for this write: a version another program wrote since is neither written over nor read over
    // the edits unasked.
    if (m_outsideChanges.settle(*song) == OutsideChangeSettler::Outcome::Cancelled)
        return false;
    const bool isCurrent = song == m_currentSong;
    const bool couldSave = isCurrent && canSave();
    const bool written = change(*song);
    if (!written)
        reportSaveFailure(*song);
    // The editor first: the lists shown again must not find it holding the text from before.
    if (isCurrent)
        updateEditorAfterModelChange(couldSave);
    if (!written)
        return true;
    // The library takes the song as written, without a read: the folder watcher is left to take in only what other
    // programs change. Only the list is shown again: the other panes would save the editor's edits unasked.
    m_songs->replaceSongs({song});
    if (m_panes.songList)
        m_panes.songList->showLibrary();
    return true;
}

bool VellorinAppDelegate::saveCurrentSongInteractive(bool ask)
{
    if (!m_currentSong)
        return true;
    m_currentSong->refreshTitleSubtitle();
    if (!canSave())
        return true;
    if (m_currentSong->isNote()) {
        // A note lives in its playlists' files: they are written again, and the playlist's entry is shown.
        updatePlaylistsForNote(*m_currentSong);
        m_currentSong->countStore();
        m_panes.songEdit->refresh();
        if (m_panes.playlists) {
            m_panes.playlists->refresh();
            if (const SongPtr entry = m_panes.playlists->selectedEntry())
                setCurrentSong(entry);
        }
        m_panes.songEdit->refresh();
        return true;
    }
    if (m_midi)
        m_midi->updateSong(*m_currentSong);
    if (ask) {
        Dialogs::Alert alert;
        alert.title = tr("Song %1 has been changed. Save changes?").arg(m_currentSong->title());
        alert.defaultButton = tr("OK");
        alert.alternateButton = tr("Discard");
        alert.otherButton = tr("Cancel");
        switch (m_dialogs.runAlert(alert)) {
        case Dialogs::Answer::Default:
            break;
        case Dialogs::Answer::Alternate:
            m_currentSong->reloadFromDisk();
            if (m_midi)
                m_midi->updateSong(*m_currentSong);
            return true;
        case Dialogs::Answer::Other:
        case Dialogs::Answer::Closed:
            return false;
        }
    }
    if (m_currentSong->path().isEmpty() && !chooseFileForNewSong(*m_currentSong))
        return false;
    if (const std::optional<bool> settled = settleBeforeSavingEdits())
        return *settled;
    if (!saveCurrentSong()) {
        reportSaveFailure(*m_currentSong);
        return false;
    }
    refreshAfterSave();
    return true;
}

bool VellorinAppDelegate::chooseFileForNewSong(Song &song)
{
    const QString path =
        chooseSongFile(song, {QStringLiteral("pro"), QStringLiteral("txt"), QStringLiteral("chopro"),
                              QStringLiteral("chordpro"), QStringLiteral("cpm"), QStringLiteral("cho")});
    if (path.isEmpty())
        return false;
    song.setPath(path);
    return true;
}

QString VellorinAppDelegate::chooseSongFile(const Song &song, const QStringList &types)
{
    QString folder = m_prefs->songDirectoryPath();
    if (const std::optional<QString> category = libraryCategory(); category && !category->isEmpty())
        folder = QDir(folder).filePath(*category);
    Dialogs::SavePanel panel;
    panel.directory = folder;
    panel.fileName = QFileInfo(song.defaultPath()).fileName();
    panel.allowedTypes = types;
    const QString path = m_dialogs.runSavePanel(panel);
    const QFileInfo chosen(path);
    if (path.isEmpty() || types.contains(chosen.suffix(), Qt::CaseInsensitive))
        return path;
    // A file of another type would never be read as a song again: the song would vanish from the list. The
    // panel asked about replacing the name chosen, not this one, so no file is replaced.
    const QString name = chosen.fileName() + QStringLiteral(".pro");
    const QDir chosenFolder(chosen.path());
    return chosenFolder.filePath(chosenFolder.exists(name) ? Song::uniqueNameForFile(name, chosen.path()) : name);
}

bool VellorinAppDelegate::saveCurrentSong()
{
    // Playlist entries follow a changed title: compared with the file as it is before this save.
    if (FileStamp::of(m_currentSong->path()).exists()) {
        const Song onDisk(m_currentSong->path());
        updatePlaylistsForSong(onDisk, *m_currentSong);
    }
    return m_currentSong->save();
}

std::optional<bool> VellorinAppDelegate::settleBeforeSavingEdits()
{
    switch (m_outsideChanges.settle(*m_currentSong)) {
    case OutsideChangeSettler::Outcome::Write:
        return std::nullopt;
    case OutsideChangeSettler::Outcome::TakenIn:
        return true;
    case OutsideChangeSettler::Outcome::Cancelled:
        break;
    }
    return false;
}

void VellorinAppDelegate::showTakenIn(const Song &song)
{
    if (&song != m_currentSong.get())
        return;
    refreshAfterSave();
    if (m_songViewViewController && isSongViewVisible())
        m_songViewViewController->refresh();
}

void VellorinAppDelegate::reportSaveFailure(const Song &song)
{
    // The reason says what the file on disk holds; the editor's edits, when there are any, stay.
    reportFailure(tr("The song %1 could not be saved.").arg(song.title()), song.saveFailure(),
                  canSave() ? tr("Your changes are still in the editor.") : QString());
}

void VellorinAppDelegate::reportFailedWrite(const QString &what, const QString &why, const QString &onDisk)
{
    reportFailure(tr("%1 could not be saved.").arg(what), why,
                  onDisk.isEmpty() ? tr("Nothing on disk was changed.") : onDisk);
}

void VellorinAppDelegate::reportFailedTrash(const QString &what, const QString &why)
{
    reportFailure(tr("%1 could not be moved to the Trash.").arg(what), why,
                  tr("What could not be moved stays where it was."));
}

void VellorinAppDelegate::reportFailure(const QString &title, const QString &why, const QString &outcome)
{
    Dialogs::Alert alert;
    alert.title = title;
    const QString reason = why.isEmpty() ? QString() : why.at(0).toUpper() + why.mid(1) + QStringLiteral(". ");
    alert.informativeText = (reason + outcome).trimmed();
    alert.defaultButton = tr("OK");
    m_dialogs.runAlert(alert);
}

void VellorinAppDelegate::refreshAfterSave()
{
    // The library takes the song as written: nothing is read again.
    m_songs->replaceSongs({m_currentSong});
    if (m_panes.songEdit)
        m_panes.songEdit->refresh();
    if (m_panes.songList)
        m_panes.songList->showLibrary();
    if (m_panes.playlists)
        m_panes.playlists->refresh();
    if (m_panes.tags)
        m_panes.tags->refresh();
}
