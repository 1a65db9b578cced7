// The generated song folder as hard links in a throw-away folder of its own, so that a benchmark may add, delete or
// write files (written files are replaced whole, never written through a link) and leave the corpus alone.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace benchmark {
class State;
}

class LinkedFolder
{
public:
    LinkedFolder();
    // Empty when the copy could not be made.
    QString path() const { return m_made ? m_path : QString(); }
    // Whether the copy was made; when not, the benchmark is skipped with the reason.
    bool madeFor(benchmark::State &state) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_made = false;
};
