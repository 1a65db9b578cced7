// The owner of a song view in a benchmark: it shows one song.
#include "benchdelegate.h"

BenchDelegate::BenchDelegate(SongPtr song)
    : m_song(std::move(song))
{}

BenchDelegate::BenchDelegate(const QString &text)
    : m_song(std::make_shared<Song>())
{
    m_song->setText(text);
}
