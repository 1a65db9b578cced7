/*
 * Builds and runs the context menu of a song list: an "Add to Playlist" submenu, a "Tags" submenu,
 * copying the songs as text and showing the current song's folder. The two submenus are rebuilt
 * each time the menu is about to open, from the songs last given to setSong, so they list the
 * playlists and tags that exist at that moment. Commands act on the songs the hooks report:
 * selectedSongs, or songsToTag when that hook is set. Every tag change goes through setTag, which
 * writes each file, updates the library and the editor, and reports the writes that failed.
 */
#include "songcontextmenus.h"

#include "appcontext.h"
#include "dialogs.h"
#include "filename.h"
#include "panecontext.h"
#include "pdfsong.h"
#include "playlist.h"
#include "playlists.h"
#include "prefs.h"
#include "songcolumns.h"
#include "songs.h"
#include "urlopener.h"
#include "vellorinappdelegate.h"

#include <QClipboard>
#include <QCollator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QUrl>

#include <algorithm>

SongContextMenus::SongContextMenus(Dialogs &dialogs, Hooks hooks, QWidget *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
{
    m_contextMenu = new QMenu(parent);
    m_addToPlaylistMenu = m_contextMenu->addMenu(tr("Add to Playlist"));
    m_tagsMenu = new QMenu(tr("Tags"), m_contextMenu);
    m_tagsMenuItem = m_contextMenu->addMenu(m_tagsMenu);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(tr("Copy as Text"), this, &SongContextMenus::copyAsText);
    m_contextMenu->addAction(tr("Show in File Manager"), this, &SongContextMenus::showInFinder);
    // Filling on aboutToShow picks up playlists and tags made since the last showing, and sets the
    // checks from the songs' state at that moment.
    connect(m_contextMenu, &QMenu::aboutToShow, this, &SongContextMenus::fillSubmenus);
}

void SongContextMenus::setSong(const SongPtr &song)
{
    setPlaylistSong(song);
    setTagsSong(song);
}

void SongContextMenus::fillSubmenus()
{
    fillPlaylistPopupMenuForSong(m_playlistSong.get());
    fillTagsPopupMenuForSong(m_tagsSong.get());
}

void SongContextMenus::fillPlaylistPopupMenuForSong(const Song *song)
{
    // Cleared first, so the items of the previous showing do not pile up.
    m_addToPlaylistMenu->clear();
    if (const PlayLists *playlists = AppContext::instance()->playlists()) {
        for (const PopupMenuItem &item : playlists->popupMenuItems(false)) {
            QAction *action = m_addToPlaylistMenu->addAction(item.title);
            const std::shared_ptr<PlayList> playlist = playlists->playListAtIndex(item.tag);
            action->setCheckable(true);
            // Checked only when both the song and the playlist exist and the playlist holds the
            // song; with no song, nothing is checked.
            action->setChecked(song && playlist && playlist->containsSong(*song));
            // Only the index is captured: the playlist is looked up again when the item is chosen.
            connect(action, &QAction::triggered, this, [this, index = item.tag] { playlistSelected(index); });
        }
    }
    m_addToPlaylistMenu->addSeparator();
    QAction *newPlaylist = m_addToPlaylistMenu->addAction(tr("New Playlist…"), this, &SongContextMenus::newPlaylist);
    // Shown in the menu and taken while it is open; the window's own command keeps the key everywhere else.
    newPlaylist->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    newPlaylist->setShortcutContext(Qt::WidgetShortcut);
}

void SongContextMenus::fillTagsPopupMenuForSong(const Song *song)
{
    m_tagsMenu->clear();
    // Without a song the set is empty, so no tag is checked.
    const QSet<QString> songTags = song ? song->tags() : QSet<QString>();
    if (const Songs *songs = AppContext::instance()->songs()) {
        // Every tag that some song in the library carries is offered, not only this song's tags.
        for (const QString &tag : sortedTagNames(songs->songsByTag())) {
            QAction *action = m_tagsMenu->addAction(tag);
            action->setCheckable(true);
            action->setChecked(songTags.contains(tag));
            connect(action, &QAction::triggered, this, [this, tag] { tagSelected(tag); });
        }
    }
    m_tagsMenu->addSeparator();
    m_tagsMenu->addAction(tr("New Tag…"), this, &SongContextMenus::newTag);
}

// Names are compared by locale and ignoring case. The stable sort keeps the map's own order among
// names the collator finds equal, so "Rock" stays before "rock".
QStringList SongContextMenus::sortedTagNames(const QMap<QString, QList<SongPtr>> &songsByTag)
{
    QStringList tags = songsByTag.keys();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(tags.begin(), tags.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return tags;
}

void SongContextMenus::newPlaylist()
{
    PlayLists *playlists = AppContext::instance()->playlists();
    if (!playlists)
        return;
    const std::optional<QString> typed = askForName(tr("New Playlist"));
    // A cancelled prompt, or a title of only spaces, makes no playlist.
    const QString title = typed ? typed->trimmed() : QString();
    if (title.isEmpty())
        return;
    const std::shared_ptr<PlayList> playlist = playlists->addPlaylistWithTitle(title);
    // The new playlist's position in the list is passed on, so the selected songs are added to it
    // at once.
    playlistSelected(int(playlists->playlists().indexOf(playlist)));
}

void SongContextMenus::playlistSelected(int index)
{
    const PlayLists *playlists = AppContext::instance()->playlists();
    const std::shared_ptr<PlayList> playlist = playlists ? playlists->playListAtIndex(index) : nullptr;
    if (!playlist)
        return;
    const QList<SongPtr> songs = m_hooks.selectedSongs();
    for (const SongPtr &song : songs)
        playlist->addSong(song);
    // The playlist is saved even when no song is selected.
    playlist->save();
    // The next showing then checks the playlists that hold the first selected song.
    if (!songs.isEmpty())
        setPlaylistSong(songs.first());
}

void SongContextMenus::tagSelected(const QString &tag)
{
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    if (!delegate)
        return;
    delegate->saveOrUpdateCurrentSong();
    const SongPtr current = delegate->currentSong();
    // The current song decides the direction for all songs. If it carries the tag, every song
    // loses it; otherwise, and when there is no current song, every song gains it.
    const bool switchOn = !(current && current->tags().contains(tag));
    const QList<SongPtr> songs = songsToTag();
    setTag(songs, tag, switchOn);
    m_hooks.tagSwitched(tag, switchOn, songs);
    // The current song may have changed in setTag, so its tags are read again for the next
    // showing.
    setTagsSong(delegate->currentSong());
}

void SongContextMenus::newTag()
{
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    // Without a delegate the list stays empty and no prompt is shown.
    const QList<SongPtr> songs = delegate ? songsForNewTag() : QList<SongPtr>();
    if (songs.isEmpty())
        return;
    const std::optional<QString> typed = askForName(tr("New Tag"));
    const std::optional<QString> tag = typed ? tagFromTypedName(*typed) : std::nullopt;
    if (!tag)
        return;
    setTag(songs, *tag, true);
    // Only songs whose file now carries the tag join it in the library; a song whose write failed
    // is left out.
    if (Songs *library = AppContext::instance()->songs()) {
        for (const SongPtr &song : songs)
            if (song->tags().contains(*tag))
                library->addTag(*tag, song);
    }
    setTagsSong(delegate->currentSong());
    // The new tag becomes the current tag in the settings, which are saved at once.
    if (Prefs *prefs = AppContext::instance()->prefs()) {
        prefs->setCurrentTag(*tag);
        prefs->save();
    }
}

QList<SongPtr> SongContextMenus::songsToTag() const
{
    return m_hooks.songsToTag ? m_hooks.songsToTag() : m_hooks.selectedSongs();
}

QList<SongPtr> SongContextMenus::songsForNewTag() const
{
    // A note would take the tag into its playlist's file, and a song without a file has none to carry it.
    QList<SongPtr> songs;
    // Without a songsToTag hook, a new tag goes only to the current song, not to the selection.
    if (m_hooks.songsToTag)
        songs = m_hooks.songsToTag();
    else if (const SongPtr current = PaneContext::currentSong())
        songs = {current};
    songs.removeIf([](const SongPtr &song) { return !canCarryTags(*song); });
    return songs;
}

void SongContextMenus::setTag(const QList<SongPtr> &songs, const QString &tag, bool on)
{
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    const SongPtr current = PaneContext::currentSong();
    QList<SongPtr> changing;
    for (const SongPtr &listed : songs) {
        // The current song's file changes only through the application's own object, which the editor holds:
        // a change made through another object for the file would be lost at the editor's next save.
        const bool isCurrent = current && !current->path().isEmpty() && listed->path() == current->path();
        const SongPtr &song = isCurrent ? current : listed;
        if (!canCarryTags(*song))
            continue;
        // Whether the song carries the tag is asked of its file as another program may have left it.
        if (delegate && delegate->outsideChanges().settle(*song) == OutsideChangeSettler::Outcome::Cancelled)
            continue;
        // Only songs whose state differs from the one asked for are written.
        if (song->tags().contains(tag) != on)
            changing.append(song);
    }
    // Read before any file is written, then handed to the editor update below.
    const bool couldSave = PaneContext::editorHoldsEdits();
    AppContext::instance()->temporaryStopFSRefresh();
    QStringList notTagged;
    QString why;
    QList<SongPtr> tagged;
    for (const SongPtr &song : std::as_const(changing)) {
        // addTag and deleteTag report success. When several writes fail, the message keeps only
        // the reason of the last failure.
        if (on ? song->addTag(tag) : song->deleteTag(tag)) {
            tagged.append(song);
            continue;
        }
        notTagged.append(song->quotedTitle());
        why = song->saveFailure();
    }
    // Only the songs written successfully replace their entries in the library.
    if (Songs *library = AppContext::instance()->songs())
        library->replaceSongs(tagged);
    // The editor takes the text that now carries the tag (or lacks it); else its next save would undo that.
    if (delegate && current && changing.contains(current))
        delegate->updateEditorAfterModelChange(couldSave);
    // For example, if "live" fails for two songs, the message reads: The tag "live" of "A", "B",
    // followed by the reason.
    if (!notTagged.isEmpty())
        AppContext::instance()->reportFailedWrite(
            tr("The tag \u201c%1\u201d of %2").arg(tag, notTagged.join(QStringLiteral(", "))), why);
}

std::optional<QString> SongContextMenus::askForName(const QString &title)
{
    Dialogs::TextPrompt prompt;
    prompt.title = title;
    prompt.defaultButton = tr("OK");
    prompt.alternateButton = tr("Cancel");
    return m_dialogs.runTextPrompt(prompt);
}

std::optional<QString> SongContextMenus::tagFromTypedName(const QString &typed)
{
    // Trimmed after sanitising: text of only spaces gives no tag.
    const QString tag = Song::sanitizedDirectiveValue(typed).trimmed();
    return tag.isEmpty() ? std::nullopt : std::optional<QString>(tag);
}

bool SongContextMenus::canCarryTags(const Song &song)
{
    // Notes, songs without a file and PDF songs cannot carry tags.
    return !song.isNote() && !song.path().isEmpty() && !dynamic_cast<const PDFSong *>(&song);
}

void SongContextMenus::copyAsText()
{
    const Prefs *prefs = AppContext::instance()->prefs();
    // The time is added only when the settings exist and show the time column.
    const bool withTime = prefs && prefs->showTimeColumn();
    // A selectionText hook supplies its own text; without one, the selected songs are listed.
    QGuiApplication::clipboard()->setText(m_hooks.selectionText ? m_hooks.selectionText(withTime)
                                                                : textForSongs(m_hooks.selectedSongs(), withTime));
}

// Writes one line per song: its reference, " [key]" when it has a key, and a space with the
// formatted time when withTime is set and the time is not 0.
QString SongContextMenus::textForSongs(const QList<SongPtr> &songs, bool withTime)
{
    QString text;
    for (const SongPtr &song : songs) {
        text += song->titleSubtitleReference();
        if (const QString key = song->key(); !key.isEmpty())
            text += QStringLiteral(" [%1]").arg(key);
        if (withTime && song->playingTime() != 0)
            text += u' ' + SongColumns::playingTime(song->playingTime());
        text += u'\n';
    }
    return text;
}

void SongContextMenus::showInFinder()
{
    // The desktop offers no common way to point at one file: the file manager opens the folder holding it.
    const SongPtr song = PaneContext::currentSong();
    if (!song || song->path().isEmpty())
        return;
    // Uses the current song, not the selection; nothing opens when there is none or it has no
    // file.
    UrlOpener::open(FileName::toUrl(QFileInfo(song->path()).absolutePath()));
}
