// Tags by number, for tag lists in any order.
#include "songtagtable.h"

#include "song.h"

SongTagTable::SongTagTable(const QList<SongPtr> &songs)
    : m_textRevisions(Song::textRevisionsOfAnySong())
{
    // A few tags, each looked up many times: a small map finds one in fewer steps than hashing its name takes.
    QMap<QString, qsizetype> numbers;
    m_starts.reserve(size_t(songs.size()) + 1);
    for (const SongPtr &song : songs) {
        m_starts.push_back(qsizetype(m_tags.size()));
        for (const QString &tag : song->tagList()) {
            auto number = numbers.constFind(tag);
            if (number == numbers.cend()) {
                number = numbers.insert(tag, m_names.size());
                m_names.append(tag);
            }
            m_tags.push_back(*number);
        }
    }
    m_starts.push_back(qsizetype(m_tags.size()));
}

bool SongTagTable::holds() const
{
    return m_textRevisions == Song::textRevisionsOfAnySong();
}

void SongTagTable::listsOf(const QList<SongPtr> &ordered, const std::vector<qsizetype> &from,
                           QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag) const
{
    std::vector<QList<SongPtr>> lists(size_t(m_names.size()));
    for (qsizetype place = 0; place < ordered.size(); ++place) {
        const size_t stood = size_t(from[size_t(place)]);
        const qsizetype first = m_starts[stood];
        const qsizetype end = m_starts[stood + 1];
        if (first == end)
            songsWithoutTag.append(ordered.at(place));
        for (qsizetype tag = first; tag < end; ++tag)
            lists[size_t(m_tags[size_t(tag)])].append(ordered.at(place));
    }
    for (qsizetype number = 0; number < m_names.size(); ++number)
        songsByTag.insert(m_names.at(number), std::move(lists[size_t(number)]));
}
