// Freeing what the library let go of, a piece a turn.
#include "deferredrelease.h"

DeferredRelease::DeferredRelease()
{
    m_nextTurn.setSingleShot(true);
    QObject::connect(&m_nextTurn, &QTimer::timeout, &m_nextTurn, [this] { releaseOne(); });
}

void DeferredRelease::releaseOne()
{
    if (m_held.empty())
        return;
    m_held.erase(m_held.begin());
    if (!m_held.empty())
        m_nextTurn.start(0);
}
