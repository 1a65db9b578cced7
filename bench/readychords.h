// The chord library of the settings' current instrument, filled as at start-up before a benchmark measures.
#pragma once

class Prefs;

class ReadyChords
{
public:
    // Starts filling the library and waits (up to 30 s) until it is ready.
    static void prepare(Prefs &prefs);
};
