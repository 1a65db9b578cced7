// Waiting for the chord library, which fills itself on a worker thread.
#include "readychords.h"

#include "chords.h"
#include "prefs.h"

#include <QEventLoop>
#include <QTimer>

void ReadyChords::prepare(Prefs &prefs)
{
    prefs.initChordsForCurrentInstrument();
    if (Chords *library = prefs.chords(); library && !library->isReady()) {
        QEventLoop loop;
        QObject::connect(library, &Chords::ready, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
