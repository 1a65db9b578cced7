// The size N of the hostile songs the benchmarks make at N and 2N.
#pragma once

#include <QtGlobal>

namespace HostileSize {

// VELLORIN_BENCH_HOSTILE_SIZE in UTF-16 units; 1,000,000 when it is not set.
qsizetype n();

} // namespace HostileSize
