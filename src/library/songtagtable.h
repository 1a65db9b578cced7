// The tags of a list of songs by number, so that the tag lists of the same songs in any order are made without
// reading a tag name again.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Song;
using SongPtr = std::shared_ptr<Song>;

class SongTagTable
{
public:
    // No song yet; holds while no song's text changes.
    SongTagTable();
    // Each song's tags as it holds them now, with the tag lists of the songs in their own order, made in the same
    // pass: each tag's list and the list without tags hold the songs in that order.
    SongTagTable(const QList<SongPtr> &songs, QMap<QString, QList<SongPtr>> &songsByTag,
                 QList<SongPtr> &songsWithoutTag);
    // Numbers the song's tags as it holds them now, after the songs added before, and adds it to its tag lists.
    void add(const SongPtr &song);
    // Hands over the tag lists of the songs added, in the order added: each song listed while it was at hand, as
    // reading its tags brought it into the cache.
    void takeLists(QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag);
    // False once a song's text may have changed since the table was made.
    bool holds() const;

    // The tag lists of the songs the table was made from, in another order: the song at each place of ordered
    // stood at that place of from in the table's list. Each tag's list and the list without tags hold the songs
    // in that order.
    void listsOf(const QList<SongPtr> &ordered, const std::vector<qsizetype> &from,
                 QMap<QString, QList<SongPtr>> &songsByTag, QList<SongPtr> &songsWithoutTag) const;

private:
    // Each tag's list, by number, into the map by tag name.
    void takeByName(std::vector<QList<SongPtr>> &lists, QMap<QString, QList<SongPtr>> &songsByTag) const;

    quint64 m_textRevisions;
    QStringList m_names;
    // While songs are added: each tag's number, and its list by number.
    QHash<QString, qsizetype> m_numbers;
    std::vector<QList<SongPtr>> m_lists;
    QList<SongPtr> m_withoutTag;
    // The tags of the song at place i are m_tags from m_starts[i] up to m_starts[i + 1], by index in m_names.
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_tags;
};
