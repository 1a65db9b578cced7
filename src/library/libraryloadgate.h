// The one rule for commands while the song library loads: whether a kind of command waits for the load or acts on
// what the library holds.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class Song;
using SongPtr = std::shared_ptr<Song>;

// Every command that needs the library passes here; none checks the library's state on its own. A command that
// waits runs once the load under way has been taken (after the panes show it), in the order the commands came; a
// load that is cancelled (the song folder changed or emptied) drops the commands that waited for it, so that none
// runs later against another folder. A command the user gave that waits is told at once in the window's status
// line. A command keeps what it was given: the songs chosen are taken when it is given, never read again from a
// selection that the load's rows may have rebuilt in between. Main thread only.
class LibraryLoadGate
{
public:
    enum Command {
        OpenSongs,         // files handed over, dropped or chosen: the library's own songs or imported into it
        StepSong,          // Next and Previous Song
        ShowPlaylistEntry, // a set-list row chosen: its entry is looked up among the library's songs
        SongFromOutside,   // a song chosen by MIDI or named by a peer
        PrintOrExport,     // the selected songs printed or exported
        DeleteSongs,       // the selected songs moved to the Trash
        ChangeCategory,    // the selected songs moved into another category folder
        ChooseCategory,    // another category chosen from the pop-up
        CheckCategory,     // the current category checked against the category folders on disk
        CreateSampleSong,  // the sample song written and shown
        Search,            // the search field's text
        Sort,              // a sort order chosen
        RereadShownSong,   // the song shown read again after other programs changed the song folder
    };
    enum class Decision {
        Wait,        // runs once the load has been taken
        ActOnLoaded, // runs at once on what the library holds; the load keeps what it changed
    };

    static Decision decision(Command command);
    // Runs the action at once when no load is under way or the command acts on what is loaded; else once the load
    // has been taken, and only while context still exists.
    static void pass(Command command, QObject *context, std::function<void()> action);
    // The same for a command on songs: the songs chosen when it was given, known by their files. When it waited, the
    // songs whose file is gone meanwhile are left out (a Delete given twice finds the songs the first one deleted
    // gone); a song without a file (a new song, a note) stays.
    static void passSongs(Command command, QObject *context, const QList<SongPtr> &chosen,
                          std::function<void(const QList<SongPtr> &)> action);

private:
    // Whether a command of this kind runs now: no library, none loading, or one that acts on what is there.
    static bool actsAtOnce(Command command);
    // The chosen songs that still have the files they had when chosen (paths, in the same order).
    static QList<SongPtr> songsStillThere(const QList<SongPtr> &chosen, const QStringList &paths);
    // What the status line says while a command the user gave waits; empty for the program's own commands.
    static QString waitingMessage(Command command);
};
