// Lists the library in the order a sort command chooses.
#pragma once

#include "songorder.h"

class Prefs;
class QObject;
class Songs;
struct PaneControllers;

// Every sort of the library passes here, whether a column's header in the song list or the tags pane or a sort
// command of the menu bar gives it: the settings' flags take the order and are kept at once, the song list's
// header shows it, the library is listed in it over turns of the event loop (once the load is taken, when one
// runs), and then the song list and the tags pane list their rows in it, keeping the rows chosen. Main thread only.
class LibrarySorting
{
public:
    // Waiting sorts go with receiver; the panes are looked at when the order is listed.
    LibrarySorting(QObject &receiver, Prefs &prefs, Songs &songs, const PaneControllers &panes);

    void sortBy(SongOrder::Comparison comparison);
    // A click on a column's header in a list pane: the library sorted by that column.
    static void sortByClickedColumn(int column);

private:
    void showNewOrder();

    QObject &m_receiver;
    Prefs &m_prefs;
    Songs &m_songs;
    const PaneControllers &m_panes;
};
