// How many messages each peer may have handled: a burst, then a steady rate.
#include "peermessagebudget.h"

#include "monotonicclock.h"

#include <algorithm>

PeerMessageBudget::PeerMessageBudget(const MonotonicClock &clock)
    : m_clock(clock)
{}

bool PeerMessageBudget::spend(const QString &peer)
{
    const double now = m_clock.seconds();
    auto bucket = m_buckets.find(peer);
    if (bucket == m_buckets.end())
        bucket = m_buckets.insert(peer, Bucket{kBurst, now});
    bucket->messages = std::min(kBurst, bucket->messages + (now - bucket->at) * kPerSecond);
    bucket->at = now;
    if (bucket->messages < 1)
        return false;
    bucket->messages -= 1;
    return true;
}
