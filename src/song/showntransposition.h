// How far a song is transposed where it is shown or printed: minus its capo, so that the chords read are the
// shapes played, unless the set-list entry it is reached through names a key of its own.
#pragma once

#include <QString>

#include <optional>

class Song;

class ShownTransposition
{
public:
    // Semitones for the song reached through an entry with this key; no key, or an empty one, means minus the
    // capo. An entry's key on a song without a key of its own leaves the song as written.
    static int of(const Song &song, const std::optional<QString> &entryKey = std::nullopt);
    // Semitones by which the transposition shown moves the song away from where it shows by itself (minus its
    // capo), within -6..+5: 0 when it shows so, a whole octave away included. What saving the transposition
    // writes into the song's chords, so that a song with a capo is never rewritten by the capo's own shift.
    static int userChange(const Song &song, int shownTranspose);
    // The key an entry keeps for the song shown in shownKey: none when the song shows so without a key, so that
    // an entry holds a key only where it changes what is played.
    static std::optional<QString> entryKeyFor(const Song &song, const QString &shownKey);
};
