// The application's settings and chord library for a benchmark, made as at start-up.
#include "benchcontext.h"

#include "prefs.h"
#include "readychords.h"

BenchContext::BenchContext()
    : m_prefs(Prefs::initFromFileSystem())
{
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
