// Lists the library in the order a sort command chooses.
#include "librarysorting.h"

#include "libraryloadgate.h"
#include "panecontrollers.h"
#include "prefs.h"
#include "songcolumns.h"
#include "songs.h"
#include "vellorinappdelegate.h"

LibrarySorting::LibrarySorting(QObject &receiver, Prefs &prefs, Songs &songs, const PaneControllers &panes)
    : m_receiver(receiver)
    , m_prefs(prefs)
    , m_songs(songs)
    , m_panes(panes)
{}

void LibrarySorting::sortBy(SongOrder::Comparison comparison)
{
    SongOrder::setCurrent(m_prefs, comparison);
    // Saved here: the settings are not written at quit, and a chosen order must not be lost.
    m_prefs.save();
    // Taken at once, also while the library loads, whose rows are listed in it when they come.
    if (m_panes.songList)
        m_panes.songList->showSortColumn();
    LibraryLoadGate::pass(LibraryLoadGate::Sort, &m_receiver,
                          [this] { m_songs.relistInTurns(&m_receiver, [this] { showNewOrder(); }); });
}

void LibrarySorting::sortByClickedColumn(int column)
{
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance())
        delegate->librarySorting().sortBy(SongColumns::comparisonOf(column));
}

void LibrarySorting::showNewOrder()
{
    if (m_panes.songList)
        m_panes.songList->showNewOrder();
    if (m_panes.tags)
        m_panes.tags->showNewOrder();
}
