// A count of the work done on song text, for tests that check it grows with a song's size and not its square.
#pragma once

#include <QtGlobal>

// The routines a long song could make slow (measuring text, reading a song's lines and chord definitions, laying
// out a line, rewriting its chords) add the UTF-16 units they go through. Unlike time, the count is the same on a
// busy machine. Per thread; counting is one addition.
class WorkCounter
{
public:
    static void add(qsizetype units) noexcept { s_units += quint64(units); }
    static quint64 units() noexcept { return s_units; }

private:
    static inline thread_local quint64 s_units = 0;
};
