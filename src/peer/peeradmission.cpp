// Which greeting peers of one sharing session are let in, declined, asked about or dropped.
#include "peeradmission.h"

#include "monotonicclock.h"

#include <algorithm>

PeerAdmission::PeerAdmission(const MonotonicClock &clock, const Rate &rate)
    : m_clock(clock)
    , m_rate(rate)
    , m_questions(rate.burst)
    , m_refilledAt(clock.seconds())
{}

PeerAdmission::Decision PeerAdmission::decide(const QString &peerId)
{
    // Known keys are checked first, and accepted() also clears a key from the declined set, so a
    // key let in after a decline is admitted.
    if (m_known.contains(peerId))
        return Decision::Admit;
    if (m_declined.contains(peerId))
        return Decision::Decline;
    // A greeting dropped while a question is pending spends no question, because takeQuestion() is
    // not reached.
    if (m_questionPending || !takeQuestion())
        return Decision::Drop;
    m_questionPending = true;
    return Decision::Ask;
}

void PeerAdmission::questionClosed()
{
    m_questionPending = false;
}

void PeerAdmission::accepted(const QString &peerId, const QString &name)
{
    m_known.insert(peerId);
    m_declined.remove(peerId);
    m_keysOfName[name].insert(peerId);
}

void PeerAdmission::declined(const QString &peerId)
{
    // A known key is never marked declined.
    if (!m_known.contains(peerId))
        m_declined.insert(peerId);
}

bool PeerAdmission::isNameKnownWithAnotherKey(const QString &name, const QString &peerId) const
{
    const QSet<QString> keys = m_keysOfName.value(name);
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) { return key != peerId; });
}

bool PeerAdmission::takeQuestion()
{
    const double now = m_clock.seconds();
    const double interval = std::chrono::duration<double>(m_rate.interval).count();
    // Questions refill continuously. For example, with a burst of 3, an interval of 20 s, 0.5 left
    // and 30 s elapsed, min(3, 0.5 + 1.5) gives 2, and taking one leaves 1.
    if (interval > 0)
        m_questions = std::min<double>(m_rate.burst, m_questions + (now - m_refilledAt) / interval);
    else
        m_questions = m_rate.burst;
    m_refilledAt = now;
    if (m_questions < 1)
        return false;
    m_questions -= 1;
    return true;
}
