// Which greeting peers are let in, declined, asked about or dropped: one question at a time, a few per minute.
#include "fakemonotonicclock.h"
#include "peeradmission.h"

#include <gtest/gtest.h>

namespace {
using Decision = PeerAdmission::Decision;
}

TEST(PeerAdmission, UnknownKeysAreAskedAboutOneAtATimeAndAFewAMinute)
{
    FakeMonotonicClock clock;
    PeerAdmission admission(clock, {3, std::chrono::seconds(20)});
    // Each step: the key that greets, what is decided, and whether the question then closes.
    const struct
    {
        const char *key;
        Decision decision;
        bool closes;
        double later;
    } steps[] = {
        {"k1", Decision::Ask, false, 0},
        {"k2", Decision::Drop, false, 0}, // k1's question is open
        {"k1", Decision::Drop, true, 0},  // so is a second greeting from k1
        {"k2", Decision::Ask, true, 0},
        {"k3", Decision::Ask, true, 0},
        {"k4", Decision::Drop, false, 20}, // three questions in a row use up the burst
        {"k4", Decision::Ask, true, 0},    // 20 s later one more may come
        {"k5", Decision::Drop, false, 60},
        {"k5", Decision::Ask, true, 0}, // however long the pause, the burst is three again
        {"k6", Decision::Ask, true, 0},
        {"k7", Decision::Ask, true, 0},
        {"k8", Decision::Drop, false, 0},
    };
    int index = 0;
    for (const auto &step : steps) {
        EXPECT_EQ(admission.decide(QString::fromLatin1(step.key)), step.decision) << "step " << index;
        if (step.closes)
            admission.questionClosed();
        clock.advance(step.later);
        ++index;
    }
}

TEST(PeerAdmission, DeclinedKeysAreNotAskedAgainAndKnownNamesWithAnotherKeyAreTold)
{
    FakeMonotonicClock clock;
    PeerAdmission admission(clock, {1, std::chrono::seconds(20)});
    ASSERT_EQ(admission.decide(QStringLiteral("k1")), Decision::Ask);
    admission.questionClosed();
    admission.declined(QStringLiteral("k1"));
    admission.accepted(QStringLiteral("k2"), QStringLiteral("Keys"));
    // Neither takes a question, though the single one is used up.
    EXPECT_EQ(admission.decide(QStringLiteral("k1")), Decision::Decline);
    EXPECT_EQ(admission.decide(QStringLiteral("k2")), Decision::Admit);
    EXPECT_EQ(admission.decide(QStringLiteral("k3")), Decision::Drop);
    EXPECT_EQ(admission.knownPeers(), QSet<QString>{QStringLiteral("k2")});

    EXPECT_TRUE(admission.isNameKnownWithAnotherKey(QStringLiteral("Keys"), QStringLiteral("k3")));
    EXPECT_FALSE(admission.isNameKnownWithAnotherKey(QStringLiteral("Keys"), QStringLiteral("k2")));
    EXPECT_FALSE(admission.isNameKnownWithAnotherKey(QStringLiteral("Stage Left"), QStringLiteral("k3")));

    // A key the user lets in after all (through the other side's question) is known from then on.
    admission.accepted(QStringLiteral("k1"), QStringLiteral("Stage Left"));
    EXPECT_EQ(admission.decide(QStringLiteral("k1")), Decision::Admit);
}
