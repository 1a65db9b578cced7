/*
 * Shows, under a tag pop-up, a SongTableView whose rows are m_songsForTag, the library's songs for
 * the chosen tag or for no tag. refresh saves the current song, rebuilds the tag index, refills
 * the pop-up and lists the chosen tag's songs; selectTag does the same for a pop-up choice and
 * stores it in the settings. Choosing a row goes through the table's row rules: the veto asks the
 * save question, shouldSelectRow makes the song current, and setMenuSong points the context menu
 * at it. Removing a tag, a tag switch from the menu and a deletion all end in refresh, so counts
 * and rows follow the library.
 */
#include "tagsviewcontroller.h"

#include "appcontext.h"
#include "dialogs.h"
#include "libraryloadgate.h"
#include "librarysorting.h"
#include "panecontext.h"
#include "prefs.h"
#include "songcontextmenus.h"
#include "songs.h"
#include "songstablemodel.h"
#include "songtableview.h"
#include "songtrash.h"
#include "util.h"
#include "vellorinappdelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace {

Songs *library()
{
    return AppContext::instance()->songs();
}

} // namespace

TagsViewController::TagsViewController(Dialogs &dialogs, Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_veto(clock)
{
    setObjectName(QStringLiteral("tagsViewController"));
    buildPane();
    buildContextMenu();
}

TagsViewController::~TagsViewController() = default;

void TagsViewController::buildPane()
{
    m_tagsPopup = new QComboBox;
    m_tagsPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_tagsPopup->setToolTip(tr("Tag"));
    connect(m_tagsPopup, &QComboBox::activated, this, &TagsViewController::selectTag);

    m_songsTable = new SongTableView;
    // The model gets its rows from m_songsForTag by reference, so fillSongs must run before each
    // reloadRows for the table to show the new list.
    m_model = new SongsTableModel([this]() -> const QList<SongPtr> & { return m_songsForTag; }, this);
    m_songsTable->setModel(m_model);
    // holdsCurrentSong and rowAfterQuestion stay unset, so the table's defaults apply: a row holds
    // the current song when its song is current or has its file, and after the question the first
    // row of that file is chosen.
    m_songsTable->setRowRules({&m_veto, [this](int row) { return m_model->songForRow(row); },
                               [this](int row) { return shouldSelectRow(row); }, [this] { selectCurrentSong(); }});
    connect(m_songsTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &LibrarySorting::sortByClickedColumn);

    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(4, 4, 4, 0);
    controls->addWidget(m_tagsPopup, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(m_songsTable, 1);
}

void TagsViewController::buildContextMenu()
{
    // The menus read the selection through selectedSongs; a tag switch made from the menu calls
    // tagsChanged, and its arguments are ignored.
    m_menus = new SongContextMenus(
        m_dialogs,
        {[this] { return selectedSongs(); }, [this](const QString &, bool, const QList<SongPtr> &) { tagsChanged(); }},
        this);
    QMenu *menu = m_menus->contextMenu();
    menu->addSeparator();
    m_removeTagMenuItem = menu->addAction(tr("Remove Tag"), this, &TagsViewController::removeTag);
    // Starts disabled; refresh and selectTag enable it only while a real tag is chosen, since the
    // songs without tags carry no tag to take.
    m_removeTagMenuItem->setEnabled(false);
    menu->addAction(tr("Delete…"), this, &TagsViewController::deleteSelectedSong);
    m_songsTable->setContextMenu(menu);
}

void TagsViewController::refresh()
{
    Songs *songs = library();
    Prefs *prefs = PaneContext::settings();
    if (!songs || !prefs)
        return;
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance())
        delegate->saveCurrentSongInteractive(false);
    songs->refreshTags();
    m_songsTable->setTimeColumnShown(prefs->showTimeColumn());
    fillPopupMenu();
    // Read back from the pop-up rather than the settings: when the stored tag no longer exists the
    // first item, holding the empty tag, stays current, so the pane falls back to the songs
    // without tags.
    m_currentTag = m_tagsPopup->currentData().toString();
    listSongsOfTag();
    m_removeTagMenuItem->setEnabled(!m_currentTag.isEmpty());
}

void TagsViewController::fillPopupMenu()
{
    // Each item holds its tag; the first, the songs without tags, holds the empty tag.
    const QSignalBlocker quiet(m_tagsPopup);
    // Library and settings are dereferenced unchecked; the only caller shown, refresh, has checked
    // both first.
    const Songs &songs = *library();
    // A missing stored tag becomes the empty string, which equals no tag in the loop, so the first
    // item stays current.
    const QString stored = PaneContext::settings()->currentTag().value_or(QString());
    // With signals blocked, clearing and refilling emits nothing; selectTag is bound to activated,
    // which Qt emits only for the user's own choices.
    m_tagsPopup->clear();
    m_tagsPopup->addItem(tr("Songs w/o tags"), QString());
    for (const QString &tag : SongContextMenus::sortedTagNames(songs.songsByTag())) {
        // The label adds the tag's song count; the item data keeps the bare tag, which selectTag
        // and refresh read back.
        m_tagsPopup->addItem(Util::addCount(int(songs.songsByTag().value(tag).size()), tag), tag);
        if (tag == stored)
            m_tagsPopup->setCurrentIndex(m_tagsPopup->count() - 1);
    }
}

void TagsViewController::fillSongs()
{
    const Songs &songs = *library();
    // value() on a tag missing from the index answers an empty list, so the table shows no rows.
    m_songsForTag = m_currentTag.isEmpty() ? songs.songsWithoutTag() : songs.songsByTag().value(m_currentTag);
}

void TagsViewController::listSongsOfTag()
{
    fillSongs();
    reloadRows();
    // The current song's row is selected only while the settings say the tags list is shown.
    if (PaneContext::settings()->showTags())
        selectCurrentSong();
}

void TagsViewController::reloadRows()
{
    m_songsTable->reloadRows([this] { m_model->reload(); });
}

void TagsViewController::selectTag(int index)
{
    if (index < 0 || !library())
        return;
    m_currentTag = m_tagsPopup->itemData(index).toString();
    // Saved at once so the next fillPopupMenu finds this tag as the stored one and keeps it
    // chosen.
    PaneContext::settings()->setCurrentTag(m_currentTag);
    PaneContext::settings()->save();
    fillSongs();
    reloadRows();
    // Unlike listSongsOfTag, a choice made in the pop-up selects the current song's row whether or
    // not the tags list is shown.
    selectCurrentSong();
    m_removeTagMenuItem->setEnabled(!m_currentTag.isEmpty());
    m_menus->setTagsSong(PaneContext::currentSong());
}

void TagsViewController::selectCurrentSong()
{
    // A null answer means the list does not hold the current song; the menu then keeps the song it
    // had.
    if (const SongPtr song = m_songsTable->selectRowOfCurrentSong())
        setMenuSong(song);
}

bool TagsViewController::shouldSelectRow(int row)
{
    const SongPtr song = m_model->songForRow(row);
    // A row outside the list has no song; refusing it makes the table select the current song's
    // row again.
    if (!song)
        return false;
    // Without a delegate the song is not made current, yet the row is accepted and the menu still
    // follows it.
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance())
        delegate->setCurrentSong(song);
    setMenuSong(song);
    return true;
}

void TagsViewController::setMenuSong(const SongPtr &song)
{
    m_menus->setSong(song);
    m_menus->tagsMenuItem()->setEnabled(SongContextMenus::canCarryTags(*song));
}

QList<SongPtr> TagsViewController::selectedSongs() const
{
    return m_songsTable->selectedSongs();
}

SongPtr TagsViewController::nextSong() const
{
    // Offset 1: the row after the last selected one, or the first row when nothing is selected;
    // null past the last row.
    return m_songsTable->songNextToSelection(1);
}

SongPtr TagsViewController::prevSong() const
{
    return m_songsTable->songNextToSelection(-1);
}

void TagsViewController::showNewOrder()
{
    listSongsOfTag();
}

void TagsViewController::removeTag()
{
    VellorinAppDelegate *delegate = VellorinAppDelegate::instance();
    if (m_currentTag.isEmpty() || !delegate)
        return;
    delegate->saveOrUpdateCurrentSong();
    // false takes m_currentTag from every selected song, after the current song was brought up to
    // date.
    SongContextMenus::setTag(selectedSongs(), m_currentTag, false);
    tagsChanged();
}

void TagsViewController::tagsChanged()
{
    // The library took the songs as they were written.
    refresh();
}

void TagsViewController::deleteSelectedSong()
{
    // A load under way may list the file that goes now: the song shown when the command was given is deleted from
    // the library as read.
    const SongPtr shown = PaneContext::currentSong();
    // Deletes the current song rather than the selected rows; a song with no file has nothing to
    // move to the Trash.
    if (!shown || shown->path().isEmpty())
        return;
    LibraryLoadGate::passSongs(LibraryLoadGate::DeleteSongs, this, {shown}, [this](const QList<SongPtr> &songs) {
        // The gate passed no song, so nothing is asked.
        if (songs.isEmpty())
            return;
        const SongPtr &song = songs.first();
        Dialogs::Alert alert;
        alert.title = tr("Delete song?");
        alert.informativeText = song->description();
        alert.defaultButton = tr("Delete");
        alert.alternateButton = tr("Cancel");
        // Any answer but the default Delete button cancels.
        if (m_dialogs.runAlert(alert) != Dialogs::Answer::Default)
            return;
        SongTrash::moveToTrash({song});
        // Rebuilds this pane's index and rows without the trashed song.
        refresh();
        // The song list shows the library as it is now too.
        if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance(); delegate && delegate->panes().songList)
            delegate->panes().songList->showLibrary();
    });
}

void TagsViewController::saveLayout(VellorinWindowLayout &layout) const
{
    m_songsTable->saveColumnShares(layout);
}

void TagsViewController::loadLayout(const VellorinWindowLayout &layout)
{
    m_songsTable->loadColumnShares(layout);
}
