// The application's settings and chord library for a benchmark, made as at start-up.
#include "benchcontext.h"

#include "prefs.h"
#include "readychords.h"

BenchContext::BenchContext(const QString &songFolder)
    : m_prefs(Prefs::initFromFileSystem())
{
    if (!songFolder.isEmpty())
        m_prefs->setSongDirectoryPath(songFolder);
    AppContext::install(this);
    ReadyChords::prepare(*m_prefs);
}

BenchContext::~BenchContext()
{
    AppContext::install(nullptr);
}

Prefs *BenchContext::prefs()
{
    return m_prefs.get();
}

Chords *BenchContext::chords()
{
    return m_prefs->chords();
}
