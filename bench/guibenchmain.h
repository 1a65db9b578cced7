// The main of a benchmark program that lays out, prints or exports: the heap as in the application, settings in a
// support folder of its own, a GUI application without a display, and the log's diagnostics kept out of the output.
#pragma once

#include <functional>

class GuiBenchMain
{
public:
    // Runs the benchmarks named on the command line; beforeRun (if any) runs once the application exists.
    static int run(int argc, char **argv, const std::function<void()> &beforeRun = {});
};
