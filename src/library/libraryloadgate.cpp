#include "libraryloadgate.h"

#include "appcontext.h"
#include "songs.h"

LibraryLoadGate::Decision LibraryLoadGate::decision(Command command)
{
    switch (command) {
    // The load keeps the search and the order it finds set when it takes its songs: the rows never mix the two.
    case Search:
    case Sort:
        return Decision::ActOnLoaded;
    // Each of these looks songs up, writes into the song folder or trusts the categories: what the library holds
    // while it loads is nothing at the start, and the songs of the folder before after a change of folder.
    case OpenSongs:
    case StepSong:
    case ShowPlaylistEntry:
    case SongFromOutside:
    case PrintOrExport:
    case DeleteSongs:
    case ChangeCategory:
    case ChooseCategory:
    case CheckCategory:
    case CreateSampleSong:
    case RereadShownSong:
        break;
    }
    return Decision::Wait;
}

void LibraryLoadGate::pass(Command command, QObject *context, std::function<void()> action)
{
    Songs *songs = AppContext::instance()->songs();
    if (songs && decision(command) == Decision::Wait)
        songs->whenLoaded(context, std::move(action));
    else
        action();
}
