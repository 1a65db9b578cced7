// Ending the process at once.
#include "processend.h"

#include <cstdio>
#include <cstdlib>

void ProcessEnd::now(int exitCode)
{
    std::fflush(nullptr);
    // Unlike exit(), runs no destructors of static objects (a thread pool's would wait for its running work) and
    // leaves the threads to the system.
    std::_Exit(exitCode);
}
