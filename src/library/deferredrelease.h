// What the library lets go of when it takes a new one, freed in the turns of the event loop that follow.
#pragma once

#include <QTimer>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Freeing a large library's lists touches every song they hold, scattered in memory: a millisecond or more a list,
// which the turn that takes the new library cannot spare. Each turn after it frees one of them, in the order kept.
// Main thread only; whatever is still held when this goes is freed then.
class DeferredRelease
{
public:
    DeferredRelease();

    // Holds the value until a later turn of the event loop.
    template <typename T> void keep(T &&value)
    {
        m_held.push_back(std::make_shared<std::decay_t<T>>(std::forward<T>(value)));
        if (!m_nextTurn.isActive())
            m_nextTurn.start(0);
    }
    bool isEmpty() const { return m_held.empty(); }

private:
    void releaseOne();

    // Oldest first.
    std::vector<std::shared_ptr<void>> m_held;
    QTimer m_nextTurn;
};
