// How many messages each peer may have handled: a burst, then a steady rate.
#pragma once

#include <QHash>
#include <QString>

class MonotonicClock;

// A token bucket per peer: a peer may send up to kBurst messages at once, then kPerSecond a second on average.
// People showing and transposing songs stay far below it; a peer that floods is held to it. Main thread only.
class PeerMessageBudget
{
public:
    static constexpr double kBurst = 64;
    static constexpr double kPerSecond = 16;

    explicit PeerMessageBudget(const MonotonicClock &clock);

    // Spends one message of the peer's budget; false, spending nothing, when none is left.
    bool spend(const QString &peer);

private:
    struct Bucket
    {
        double messages = kBurst; // may be spent now
        double at = 0;            // when messages was last brought up to date, in the clock's seconds
    };

    const MonotonicClock &m_clock;
    QHash<QString, Bucket> m_buckets;
};
