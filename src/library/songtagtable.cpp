// Tags by number, for tag lists in any order.
#include "songtagtable.h"

#include "song.h"

// Stores the text revision count at construction for holds() to compare against later. m_starts
// begins at 0, so song i's tag numbers are m_tags[m_starts[i]] up to m_starts[i+1].
SongTagTable::SongTagTable()
    : m_textRevisions(Song::textRevisionsOfAnySong())
    , m_starts{0}
{}

SongTagTable::SongTagTable(const QList<SongPtr> &songs, QMap<QString, QList<SongPtr>> &songsByTag,
                           QList<SongPtr> &songsWithoutTag)
    : SongTagTable()
{
    // One start for each song, plus the leading zero.
    m_starts.reserve(size_t(songs.size()) + 1);
    for (const SongPtr &song : songs)
        add(song);
    // The lists built while adding are moved out, while names, numbers and starts stay behind for
    // listsOf.
    takeLists(songsByTag, songsWithoutTag);
}

void SongTagTable::add(const SongPtr &song)
{
    const QStringList &tags = song->tagList();
    if (tags.isEmpty())
        m_withoutTag.append(song);
    for (const QString &tag : tags) {
        auto number = m_numbers.constFind(tag);
        // A tag seen for the first time gets the next number, its name and an empty list.
        if (number == m_numbers.cend()) {
            number = m_numbers.insert(tag, m_names.size());
            m_names.append(tag);
            m_lists.emplace_back();
        }
        m_tags.push_back(*number);
        m_lists[size_t(*number)].append(song);
    }
    // Example: A tagged x and y, B untagged and C tagged y give m_tags [0,1,1] and m_starts
    // [0,2,2,3].
    m_starts.push_back(qsizetype(m_tags.size()));
}

void SongTagTable::takeLists(QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag)
{
    takeByName(m_lists, songsByTag);
    songsWithoutTag = std::move(m_withoutTag);
    // Only the name lookup and the lists are emptied; m_names, m_tags and m_starts remain for
    // listsOf.
    m_numbers.clear();
    m_lists.clear();
    m_withoutTag.clear();
}

bool SongTagTable::holds() const
{
    return m_textRevisions == Song::textRevisionsOfAnySong();
}

void SongTagTable::listsOf(const QList<SongPtr> &ordered, const std::vector<qsizetype> &from,
                           QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag) const
{
    // Each list is made at its full size at once: grown song by song, a large library's lists would be copied
    // over and over.
    std::vector<QList<SongPtr>> lists(size_t(m_names.size()));
    std::vector<qsizetype> sizes(lists.size());
    for (const qsizetype tag : m_tags)
        ++sizes[size_t(tag)];
    for (size_t tag = 0; tag < lists.size(); ++tag)
        lists[tag].reserve(sizes[tag]);
    qsizetype untagged = 0;
    // A song whose two starts are equal has no tag, like B above, whose starts are both 2.
    for (size_t stood = 0; stood + 1 < m_starts.size(); ++stood)
        untagged += m_starts[stood] == m_starts[stood + 1];
    songsWithoutTag.reserve(songsWithoutTag.size() + untagged);
    for (qsizetype place = 0; place < ordered.size(); ++place) {
        // from gives, for each place in ordered, the index the song had when it was added, which
        // picks its slice of m_tags.
        const size_t stood = size_t(from[size_t(place)]);
        const qsizetype first = m_starts[stood];
        const qsizetype end = m_starts[stood + 1];
        if (first == end)
            songsWithoutTag.append(ordered.at(place));
        for (qsizetype tag = first; tag < end; ++tag)
            lists[size_t(m_tags[size_t(tag)])].append(ordered.at(place));
    }
    takeByName(lists, songsByTag);
}

void SongTagTable::takeByName(std::vector<QList<SongPtr>> &lists, QMap<QString, QList<SongPtr>> &songsByTag) const
{
    // A tag's number is its position in m_names, so lists[number] goes under that name, and insert
    // replaces any list already stored there.
    for (qsizetype number = 0; number < m_names.size(); ++number)
        songsByTag.insert(m_names.at(number), std::move(lists[size_t(number)]));
}
