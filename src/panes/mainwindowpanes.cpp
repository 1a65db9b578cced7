/*
 * Builds the main window's panes and wires them to the running application without the panes
 * holding it. Each hook looks up VellorinAppDelegate::instance() when it fires; while there is
 * none, it does nothing or gives an empty value. maker() returns a factory that creates the song
 * list, editor, playlists and tags controllers. It connects the editor's text and scroll signals
 * and each song table's selection to the application, then hands the controllers back in
 * PaneControllers.
 */
#include "mainwindowpanes.h"

#include "mainmenus.h"
#include "mainwindow.h"
#include "midi.h"
#include "panecontext.h"
#include "playlistsviewcontroller.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "songtableview.h"
#include "songviewviewcontroller.h"
#include "tagsviewcontroller.h"
#include "vellorinappdelegate.h"

namespace {

template <typename Call> void onApplication(Call call)
{
    // Calls only when an application instance exists, so signals during start or shutdown are
    // dropped.
    if (VellorinAppDelegate *application = VellorinAppDelegate::instance())
        call(*application);
}

void connectEditor(SongEditViewController &editor)
{
    // The editor is the context object, so these connections end when the editor is destroyed.
    QObject::connect(&editor, &SongEditViewController::songTextChanged, &editor,
                     [] { onApplication([](VellorinAppDelegate &application) { application.songTextChanged(); }); });
    QObject::connect(&editor, &SongEditViewController::syncSongView, &editor, [](qsizetype characterIndex) {
        onApplication([=](VellorinAppDelegate &application) { application.scrollSongViewWithEditor(characterIndex); });
    });
}

// Next and Previous Song follow each list's selection at once, so their keys never find them stale.
void connectSelectionToCommandStates(SongTableView *table)
{
    QObject::connect(table, &SongTableView::selectionDidChange, table, [] {
        onApplication([](VellorinAppDelegate &application) { application.updateCommandStates(); });
    });
}

SongEditViewController::Sources editorSources(Dialogs &dialogs)
{
    SongEditViewController::Sources sources;
    sources.dialogs = &dialogs;
    // Each source is a function called at each use, so it follows whatever song view, MIDI
    // controller or menus the application has at that moment. A missing one gives a null QChar, an
    // empty list or nullptr.
    sources.transposeFavor = [] {
        const VellorinAppDelegate *application = VellorinAppDelegate::instance();
        return application && application->songViewViewController()
                   ? application->songViewViewController()->transposeFavorChar()
                   : QChar();
    };
    sources.lastMidiCommands = [] {
        const VellorinAppDelegate *application = VellorinAppDelegate::instance();
        return application && application->midi() ? application->midi()->lastMidiCommands() : QList<MidiEvent>();
    };
    sources.chordproMenu = []() -> QMenu * {
        const VellorinAppDelegate *application = VellorinAppDelegate::instance();
        return application && application->menus() ? application->menus()->menu(QStringLiteral("menuChordpro"))
                                                   : nullptr;
    };
    return sources;
}

} // namespace

PaneMaker MainWindowPanes::maker(Dialogs &dialogs, Clock &clock)
{
    // dialogs and clock are captured by reference and must outlive every call of the returned
    // function; the window argument is not used.
    return [&dialogs, &clock](MainWindow &) {
        auto *songList = new SongListViewController(dialogs, clock);
        // The editor receives PaneContext::currentSong as a function to ask, not a song fixed at
        // this moment.
        auto *editor = new SongEditViewController(&PaneContext::currentSong, editorSources(dialogs));
        connectEditor(*editor);
        auto *playlists = new PlaylistsViewController(dialogs, clock);
        auto *tags = new TagsViewController(dialogs, clock);
        // The three song tables are wired alike; the editor has no song table.
        for (SongTableView *table : {songList->songsTable(), playlists->songsTable(), tags->songsTable()})
            connectSelectionToCommandStates(table);
        PaneControllers panes;
        panes.songList = songList;
        panes.songEdit = editor;
        panes.playlists = playlists;
        panes.tags = tags;
        return panes;
    };
}
