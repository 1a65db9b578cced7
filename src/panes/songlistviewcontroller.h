// The song list pane: the songs of the current category, searched and sorted, whose selected row is the
// current song; with the category pop-up, the song-folder button and the commands on the selected songs.
#pragma once

#include "libraryloadgate.h"
#include "panecontrollers.h"
#include "selectionveto.h"
#include "song.h"

#include <QList>
#include <QWidget>

#include <functional>

class Clock;
class Dialogs;
class QAction;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QToolButton;
class Prefs;
class SongContextMenus;
class SongTableView;
class Songs;
class SongsTableModel;
class VellorinWindowLayout;

class SongListViewController : public QWidget, public SongListPane
{
    Q_OBJECT

public:
    // Questions go through dialogs; the clock times the pause after a refused selection.
    explicit SongListViewController(Dialogs &dialogs, Clock &clock, QWidget *parent = nullptr);
    ~SongListViewController() override;

    // --- SongListPane ---
    // Reads the library again and shows it: categories, rows, the current song selected.
    void refresh() override;
    // Shows the library as it stands: categories, rows, the current song selected.
    void showLibrary() override;
    // The header marks the column the list is sorted by (none for the date order, which has no column).
    void showSortColumn() override;
    // The search is made again in the new order; several chosen rows stay chosen, else the current song is.
    void showNewOrder() override;
    // Asks for the song folder and switches the library to it.
    void selectSongDir() override;
    QWidget *widget() override { return this; }
    // Column widths as fractions of the table's width (Time 0 while hidden); nothing for a table of no width.
    void saveLayout(VellorinWindowLayout &layout) const override;
    // Applies the column widths; a Time width of 0 hides the Time column.
    void loadLayout(const VellorinWindowLayout &layout) override;

    // Selects the row of the current song alone, or no row when the list does not hold it.
    void selectCurrentSong() override;
    // The songs of the selected rows, in row order.
    QList<SongPtr> selectedSongs() const override;
    // At least one selected song can carry tags (none is, without a selection). Logged whenever it is read.
    bool enableTags() const;
    // The song of the row after the last selected row / before the first; null at the ends or with none selected.
    SongPtr nextSong() const override;
    SongPtr prevSong() const override;
    void focusSearchField() override;

    // --- Actions ---
    // The search field changed: the rows are filtered, and the current song stays selected when it is among
    // them; else the first row is selected and becomes current in the next turn, unless the editor holds unsaved
    // changes.
    void search();
    void toggleIncludePDFSearch();
    // The category pop-up's item at index was chosen.
    void selectCategory(int index);
    // The row whose sorted field begins with the typed text, from startRow to endRow with wrap-around, made
    // the current song; -1 when none matches (always with the date order, which has no text to type).
    int typeSelect(int startRow, int endRow, const QString &typed);
    // Moves the selected songs to the trash, after asking.
    void deleteSelectedSongs() override;
    // Files the selected songs into a category the user types or picks.
    void changeCategoryOfSelectedSongs() override;

    // At the first launch, cancelling the song-folder question leaves nothing to show: the program ends.
    // Tests replace what ends it.
    void setQuitWithoutSongFolder(std::function<void()> quit) { m_quitWithoutSongFolder = std::move(quit); }

    SongTableView *songsTable() const { return m_songsTable; }
    // The line under the list that tells how far a load of the library is; hidden while none runs.
    QWidget *loadProgressLine() const { return m_loadProgressLine; }
    QString loadProgressText() const;
    SongContextMenus &menus() const { return *m_menus; }
    // The context menu's item showing the file date of the song chosen last.
    QAction *dateMenuItem() const { return m_dateMenuItem; }
    QLineEdit *searchField() const { return m_searchField; }
    QComboBox *categoryPopupButton() const { return m_categoryPopupButton; }
    QToolButton *dirButton() const { return m_dirButton; }
    QAction *searchMenuIncludePDFs() const { return m_searchMenuIncludePDFs; }

Q_SIGNALS:
    // enableTags() may answer otherwise: after every change of the table's selection.
    void enableTagsChanged();

private:
    void buildPane();
    void buildContextMenu();
    void setupColumns();
    void fillCategoryPopup();
    void dropVanishedCategory();
    // Shows the songs of the category (nullopt: all songs, "": those outside any category), listed as a new order
    // is: a large library's over turns of the event loop, the rows of the category shown before staying until then.
    void showCategory(const std::optional<QString> &category);
    // The rows of the category just listed, the current song chosen among them.
    void showCategoryRows();
    void setCategoryPopupTitle();
    void reloadRows();
    // While the library loads, the line under the list tells how far it is; gone once the load is taken.
    void followLoad();
    void showLoadProgress();
    // Lists the rows again; several chosen rows stay chosen by their files, else the current song is selected.
    void reloadRowsKeepingSelection();

    // Makes the row's song the current song; one found by a search being typed is drawn once typing pauses.
    bool shouldSelectRow(int row, bool foundWhileTyping = false);
    // The search's first match becomes the current song in a turn of its own, after the turn that listed the rows,
    // unless the selection or the editor's edits have changed since; a later key replaces the match still waiting.
    void takeTypedMatch();
    // The context menu follows the song chosen: its submenus and its file date, written when the menu is about to
    // show.
    void setMenuSong(const SongPtr &song);
    void showDateOfMenuSong();
    // After a tag was switched for these songs.
    void tagSwitched(const QString &tag, bool switchedOn, const QList<SongPtr> &songs);

    // The songs selected now, handed to the action through the library's gate; without any, the user is told
    // whenNoneSelected.
    void passSelectedSongs(LibraryLoadGate::Command command, const QString &whenNoneSelected,
                           std::function<void(const QList<SongPtr> &)> action);
    // Song commands, once the library is read.
    void askAndDeleteSongs(const QList<SongPtr> &songs);
    void askAndChangeCategory(const QList<SongPtr> &songs);
    void showRowInPlaceOfDeleted(int row);
    // Says that a command on the selected songs found none, and what to do.
    void tellNothingSelected(const QString &what);
    void useSongFolder(const QString &songFolder);

    // The shared objects; nullptr while they do not exist.
    static Prefs *settings();
    static Songs *library();
    // A library with a song folder to show; logged when there is none.
    static bool hasSongFolder();

    Dialogs &m_dialogs;
    SelectionVeto m_veto;
    QToolButton *m_dirButton = nullptr;
    QComboBox *m_categoryPopupButton = nullptr;
    QLineEdit *m_searchField = nullptr;
    QAction *m_searchMenuIncludePDFs = nullptr;
    SongTableView *m_songsTable = nullptr;
    SongsTableModel *m_model = nullptr;
    SongContextMenus *m_menus = nullptr;
    QAction *m_dateMenuItem = nullptr;
    SongPtr m_menuSong;
    QWidget *m_loadProgressLine = nullptr;
    QLabel *m_loadProgressLabel = nullptr;
    QProgressBar *m_loadProgressBar = nullptr;
    QTimer *m_loadProgressTimer = nullptr;
    // The song a search found, not yet the current song.
    SongPtr m_typedMatch;
    bool m_typedMatchPosted = false;
    std::function<void()> m_quitWithoutSongFolder;
};
