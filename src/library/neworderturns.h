// Lists the library in a new order made a frame's worth a turn of the event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

class Songs;

// Every command that lists the library in another order passes here, so that the window keeps answering while a
// large library's order is made. Main thread only.
class NewOrderTurns
{
public:
    // Each turn makes a part of songsPerPart songs at least, then more parts while the turn has taken less than
    // budget.
    explicit NewOrderTurns(Songs &songs, qsizetype songsPerPart = 4096,
                           std::chrono::milliseconds budget = std::chrono::milliseconds(3));

    // Makes the order the settings name, from the next turn on when it takes several parts (else at once), then
    // relists the songs in it and runs whenListed (only while receiver still exists). Asked again before the order is
    // made, the order made is the one the settings name then, and every waiting whenListed runs once it is listed.
    void relist(const QObject *receiver, std::function<void()> whenListed);
    bool isMaking() const { return m_nextTurn.isActive(); }

private:
    void takeTurn();

    Songs &m_songs;
    const qsizetype m_songsPerPart;
    const std::chrono::milliseconds m_budget;
    QTimer m_nextTurn;
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> m_waiting;
};
