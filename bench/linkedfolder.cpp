/*
 * The hard-linked copy is made once, on construction, and a failure is reported to the benchmark
 * that asks.
 */
#include "linkedfolder.h"

#include "corpus.h"

#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

LinkedFolder::LinkedFolder()
{
    m_path = m_dir.filePath(QStringLiteral("songs"));
    // Only exit status 0 counts as made.
    m_made = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), Corpus::folder(), m_path}) == 0;
}

bool LinkedFolder::madeFor(benchmark::State &state) const
{
    if (!m_made)
        state.SkipWithError("the linked copy of the corpus could not be made");
    return m_made;
}
