// Lists the library in a new order or category made a frame's worth a turn of the event loop.
#pragma once

#include "songs.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

// Every command that lists the library in another order or category passes here, so that the window keeps answering
// while a large library's list is made. Main thread only.
class RelistTurns
{
public:
    // Each turn makes a part of songsPerPart songs at least, then more parts while the turn has taken less than
    // budget.
    explicit RelistTurns(Songs &songs, qsizetype songsPerPart = 4096,
                         std::chrono::milliseconds budget = Songs::defaultTurnBudget);

    // Makes the order the settings name and picks the current category's songs in it, from the next turn on when it
    // takes several parts (else at once), then relists the songs and runs whenListed (only while receiver still
    // exists). Asked again before the list is made, the list made is the one of the order and category current then,
    // and every waiting whenListed runs once it is listed.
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
