// Which greeting peers of one sharing session are let in, declined, asked about or dropped.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>

class MonotonicClock;

// A peer's key decides, never its name: anyone can take a name, and anyone can make keys, as many as it likes.
// So the user is asked about one unknown key at a time, and about a few per minute at most: a greeting from an
// unknown key while a question is pending, or beyond that rate, is dropped. A key the user declined is declined
// again without a question, a known one (let in by the user, or connected once) is let in, for as long as the
// session lasts. Main thread only.
class PeerAdmission
{
public:
    enum class Decision {
        Admit,   // a known key
        Decline, // a key the user declined
        Ask,     // an unknown key: the question is pending from now until questionClosed()
        Drop,    // an unknown key while a question is pending or beyond the rate of questions
    };

    // Up to burst questions at once, then one more per interval.
    struct Rate
    {
        int burst = 3;
        std::chrono::milliseconds interval{20000};
    };

    PeerAdmission(const MonotonicClock &clock, const Rate &rate);

    Decision decide(const QString &peerId);
    // The question decide() asked for has been answered, or will never be.
    void questionClosed();
    // The user let the peer in, or it connected.
    void accepted(const QString &peerId, const QString &name);
    void declined(const QString &peerId);

    bool isKnown(const QString &peerId) const { return m_known.contains(peerId); }
    QSet<QString> knownPeers() const { return m_known; }
    // A device of this name was let in with another key in this session.
    bool isNameKnownWithAnotherKey(const QString &name, const QString &peerId) const;

private:
    bool takeQuestion();

    const MonotonicClock &m_clock;
    Rate m_rate;
    QSet<QString> m_known;
    QSet<QString> m_declined;
    QHash<QString, QSet<QString>> m_keysOfName;
    bool m_questionPending = false;
    // Questions that may be asked now, refilled with time up to the burst.
    double m_questions;
    double m_refilledAt;
};
