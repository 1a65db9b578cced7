// Holding the library's background loads before they read anything, so that a test meets a load under way for as
// long as it needs, whatever the machine's speed.
#pragma once

#include "songs.h"

class HeldLoads
{
public:
    HeldLoads() { Songs::holdLoads(true); }
    ~HeldLoads() { release(); }
    HeldLoads(const HeldLoads &) = delete;
    HeldLoads &operator=(const HeldLoads &) = delete;
    // Lets the loads read; the event loop then takes them (see waitForLibrary()).
    static void release() { Songs::holdLoads(false); }
};
