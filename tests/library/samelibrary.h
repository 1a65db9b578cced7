// Whether two libraries hold the same, as the panes and look-ups see them.
#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class Song;
class Songs;
using SongPtr = std::shared_ptr<Song>;

QStringList songPaths(const QList<SongPtr> &songs);
// All songs, rows, categories with their counts, and tag lists equal, song by song (reference, category, key, date).
void expectSameLibrary(Songs &taken, Songs &read);
// The library compared with one read afresh from the song folder, showing the same category.
void expectLibraryAsRead(Songs &taken);
