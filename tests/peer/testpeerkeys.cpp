// Device keys for tests, made once per test program and ordered by id.
#include "testpeerkeys.h"

#include <QList>

#include <algorithm>

const PeerKey &TestPeerKeys::key(int index)
{
    static const QList<PeerKey> keys = [] {
        QList<PeerKey> made;
        for (int i = 0; i < count; ++i)
            made.append(PeerKey::generate());
        std::sort(made.begin(), made.end(), [](const PeerKey &a, const PeerKey &b) { return a.id() < b.id(); });
        return made;
    }();
    return keys.at(index);
}

PeerIdentity TestPeerKeys::identity(int index, const QString &name)
{
    return PeerIdentity(key(index), name);
}
