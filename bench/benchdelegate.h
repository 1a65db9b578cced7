// The owner of a song view in a benchmark: it shows one song.
#pragma once

#include "songviewdelegate.h"

class BenchDelegate : public SongViewDelegate
{
public:
    explicit BenchDelegate(SongPtr song);
    // A song of the text, nothing else of it read.
    explicit BenchDelegate(const QString &text);

    SongPtr songForSongView(const SongView &) override { return m_song; }

private:
    SongPtr m_song;
};
