#include "libraryloadgate.h"

#include "appcontext.h"
#include "filepath.h"
#include "song.h"
#include "songs.h"

#include <QCoreApplication>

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

bool LibraryLoadGate::actsAtOnce(Command command)
{
    const Songs *songs = AppContext::instance()->songs();
    return !songs || !songs->isLoading() || decision(command) == Decision::ActOnLoaded;
}

void LibraryLoadGate::pass(Command command, QObject *context, std::function<void()> action)
{
    if (actsAtOnce(command)) {
        action();
        return;
    }
    Songs *songs = AppContext::instance()->songs();
    const QString waiting = waitingMessage(command);
    if (waiting.isEmpty()) {
        songs->whenLoaded(context, std::move(action));
        return;
    }
    AppContext::instance()->showStatus(waiting);
    songs->whenLoaded(context, [action = std::move(action)] {
        AppContext::instance()->showStatus(QString());
        action();
    });
}

void LibraryLoadGate::passSongs(Command command, QObject *context, const QList<SongPtr> &chosen,
                                std::function<void(const QList<SongPtr> &)> action)
{
    if (actsAtOnce(command)) {
        action(chosen);
        return;
    }
    QStringList paths;
    for (const SongPtr &song : chosen)
        paths.append(song->path());
    pass(command, context, [chosen, paths, action = std::move(action)] { action(songsStillThere(chosen, paths)); });
}

QList<SongPtr> LibraryLoadGate::songsStillThere(const QList<SongPtr> &chosen, const QStringList &paths)
{
    // The very songs chosen: a file the load found unchanged keeps its song, and the song shown holds its edits. A
    // song deleted or moved meanwhile has lost the file it had.
    QList<SongPtr> songs;
    for (qsizetype index = 0; index < chosen.size(); ++index) {
        const QString &path = paths.at(index);
        if (path.isEmpty() || (chosen.at(index)->path() == path && FilePath::isFile(path)))
            songs.append(chosen.at(index));
    }
    return songs;
}

QString LibraryLoadGate::waitingMessage(Command command)
{
    const auto waits = [](const char *what) {
        return QCoreApplication::translate("LibraryLoadGate", "%1 runs once the song library is read.")
            .arg(QCoreApplication::translate("LibraryLoadGate", what));
    };
    switch (command) {
    case OpenSongs:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Opening the songs"));
    case StepSong:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Stepping to another song"));
    case PrintOrExport:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Printing or exporting the songs chosen"));
    case DeleteSongs:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Deleting the songs chosen"));
    case ChangeCategory:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Changing the category of the songs chosen"));
    case ChooseCategory:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "Showing the category chosen"));
    case CreateSampleSong:
        return waits(QT_TRANSLATE_NOOP("LibraryLoadGate", "The sample song"));
    // The program's own, or what the user sees happen anyway.
    case ShowPlaylistEntry:
    case SongFromOutside:
    case CheckCategory:
    case Search:
    case Sort:
    case RereadShownSong:
        break;
    }
    return QString();
}
