#include "showntransposition.h"

#include "song.h"

int ShownTransposition::of(const Song &song, const std::optional<QString> &entryKey)
{
    if (entryKey && !entryKey->isEmpty())
        return song.deltaForTransposeKey(*entryKey);
    return int(-song.capo());
}

int ShownTransposition::userChange(const Song &song, int shownTranspose)
{
    // Keys a whole octave apart play the same chords: C is 5 semitones above G and 7 below it.
    constexpr int octave = 12;
    constexpr int lowest = -6;
    return ((shownTranspose - of(song) - lowest) % octave + octave) % octave + lowest;
}

std::optional<QString> ShownTransposition::entryKeyFor(const Song &song, const QString &shownKey)
{
    if (userChange(song, of(song, shownKey)) == 0)
        return std::nullopt;
    return shownKey;
}
