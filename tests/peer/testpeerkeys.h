// Device keys for tests, made once per test program and ordered by id, so that a test knows which device calls.
#pragma once

#include "peeridentity.h"

namespace TestPeerKeys {

constexpr int count = 4;

// The key of that index (0 to count - 1); a smaller index has the smaller id.
const PeerKey &key(int index);
// A device of that key and name.
PeerIdentity identity(int index, const QString &name);

} // namespace TestPeerKeys
