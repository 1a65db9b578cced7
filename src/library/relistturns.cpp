// Lists the library in a new order or category made a frame's worth a turn of the event loop.
#include "relistturns.h"

RelistTurns::RelistTurns(Songs &songs, qsizetype songsPerPart, std::chrono::milliseconds budget)
    : m_songs(songs)
    , m_songsPerPart(songsPerPart)
    , m_budget(budget)
{
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    QObject::connect(&m_nextTurn, &QTimer::timeout, &m_nextTurn, [this] { takeTurn(); });
}

void RelistTurns::relist(const QObject *receiver, std::function<void()> whenListed)
{
    m_waiting.emplace_back(receiver, std::move(whenListed));
    // The turn that asks has work of its own (the command's, and whatever else it takes): a large library's list
    // starts in the next one.
    if (m_songs.listsInParts(m_songsPerPart))
        m_nextTurn.start();
    else
        takeTurn();
}

void RelistTurns::takeTurn()
{
    if (!m_songs.prepareList(m_songsPerPart, m_budget)) {
        m_nextTurn.start();
        return;
    }
    m_nextTurn.stop();
    m_songs.relist();
    // A caller may ask for another order from its whenListed: that one waits for a list of its own.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &[receiver, whenListed] : waiting)
        if (receiver)
            whenListed();
}
