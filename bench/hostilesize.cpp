/*
 * N from the environment; unset, unparsable or non-positive gives 1,000,000.
 */
#include "hostilesize.h"

qsizetype HostileSize::n()
{
    const qsizetype size = qEnvironmentVariableIntValue("VELLORIN_BENCH_HOSTILE_SIZE");
    return size > 0 ? size : 1'000'000;
}
