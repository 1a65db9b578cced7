#include "showntransposition.h"

#include "song.h"

int ShownTransposition::of(const Song &song, const std::optional<QString> &entryKey)
{
    if (entryKey && !entryKey->isEmpty())
        return song.deltaForTransposeKey(*entryKey);
    return int(-song.capo());
}

std::optional<QString> ShownTransposition::entryKeyFor(const Song &song, const QString &shownKey)
{
    // Keys a whole octave apart play the same chords: C is 5 semitones above G and 7 below it.
    if ((of(song, shownKey) - of(song)) % 12 == 0)
        return std::nullopt;
    return shownKey;
}
