// Searching songs by their folded texts.
#include "songfilter.h"

#include "derived.h"
#include "parallelfor.h"
#include "pdfsong.h"
#include "searchableplaintext.h"
#include "song.h"

#include <QThreadPool>

#include <algorithm>

#include <vector>

namespace {

// Each keystroke may scan every song; lists smaller than this are scanned on the main thread alone.
constexpr qsizetype kSongsWorthThreads = 2000;
// Enough answers for a word typed letter by letter and a few letters deleted again.
constexpr qsizetype kKeptAnswers = 32;

// Closes each text of a heading: UTF-8 never holds this byte, so neither does a folded search.
constexpr char kEndOfText = char(0xff);

// A string kept for what was folded from it, as now: true when the folded text stays the same, the string
// being the very one it was (see Derived) or holding the same characters. Then the one now is kept, so that
// next time the very string is recognised at a glance.
bool keeps(QString &kept, const QString &now)
{
    if (isSameData(kept, now))
        return true;
    const bool same = kept == now;
    kept = now;
    return same;
}

// Title, subtitle and key folded, in one array.
QByteArray headingOf(const QString &title, const QString &subtitle, const QString &key)
{
    return SearchablePlainText::foldedEach({title, subtitle, key}, kEndOfText);
}

bool isPDFSong(const Song &song)
{
    return dynamic_cast<const PDFSong *>(&song);
}

// Runs the work on every range of indexes below count, on the filter's threads when there is enough of it.
template <typename Work> void inRanges(size_t count, Work work)
{
    if (count < size_t(kSongsWorthThreads)) {
        work(std::pair<size_t, size_t>(0, count));
        return;
    }
    // A pool of its own: the global one may be busy with slow work of other kinds. Its threads stay, so that no
    // keystroke waits for threads to start, however long the user paused.
    static QThreadPool pool;
    pool.setExpiryTimeout(-1);
    std::vector<std::pair<size_t, size_t>> ranges;
    const size_t step = count / size_t(4 * std::max(1, pool.maxThreadCount())) + 1;
    for (size_t from = 0; from < count; from += step)
        ranges.emplace_back(from, std::min(count, from + step));
    ParallelFor::run(pool, qsizetype(ranges.size()), [&](qsizetype index) { work(ranges[size_t(index)]); });
}

} // namespace

SongFilter::SongTexts SongFilter::textsOf(const QString &title, const QString &subtitle, const QString &key,
                                          const QString &text)
{
    SongHaystack searched(headingOf(title, subtitle, key), SearchablePlainText::of(text));
    return {nullptr, false, title, subtitle, key, 0, std::move(searched)};
}

void SongFilter::prepare(const QList<SongPtr> &songs, bool searchPDFs)
{
    prepareInParts(songs, searchPDFs, songs.size());
}

bool SongFilter::prepareInParts(const QList<SongPtr> &songs, bool searchPDFs, qsizetype count)
{
    if (holdsAnswersFor(songs, searchPDFs))
        return true;
    const bool sameCheck = m_check && isSameData(m_check->songs, songs) && m_check->searchPDFs == searchPDFs &&
                           m_check->stores == Song::storesOfAnySong();
    if (!sameCheck) {
        dropCheck();
        m_check = Check{songs, searchPDFs, Song::storesOfAnySong(), {}, {}};
    }
    if (!checkPart(*m_check, count))
        return false;
    keepWholeList(*m_check);
    m_check.reset();
    return true;
}

bool SongFilter::holdsAnswersFor(const QList<SongPtr> &songs, bool searchPDFs) const
{
    return !m_answers.isEmpty() && isSameData(songs, m_answersSongs) && searchPDFs == m_answersSearchPDFs &&
           Song::storesOfAnySong() == m_answersStores;
}

void SongFilter::keepWholeList(Check &check)
{
    // The whole list is the answer to the empty search, which every search lies within; the answers kept before
    // were those of another list, or no longer hold.
    m_answers = {{QByteArray(), check.songs, upToDate(check)}};
    m_answersSongs = check.songs;
    m_answersSearchPDFs = check.searchPDFs;
    m_answersStores = Song::storesOfAnySong();
}

QList<SongPtr> SongFilter::matching(const QList<SongPtr> &songs, const QString &text, bool searchPDFs)
{
    const QByteArray needle = SearchablePlainText::folded(text);
    prepare(songs, searchPDFs);
    // The narrowest kept answer this search lies within: each song the search finds, it found.
    const Answer *within = nullptr;
    for (const Answer &answer : std::as_const(m_answers)) {
        if (answer.needle == needle)
            return answer.songs;
        if (needle.contains(answer.needle) && (!within || answer.needle.size() > within->needle.size()))
            within = &answer;
    }
    Answer found = scan(*within, needle);
    if (m_answers.size() == kKeptAnswers)
        m_answers.remove(1); // never the whole list
    m_answers.append(std::move(found));
    return m_answers.last().songs;
}

bool SongFilter::checkPart(Check &check, qsizetype count)
{
    // Songs are read here, on the main thread; the threads fold the strings kept from them alone.
    const size_t end = size_t(std::min(check.songs.size(), qsizetype(check.indexes.size()) + count));
    check.indexes.reserve(size_t(check.songs.size()));
    for (size_t index = check.indexes.size(); index < end; ++index) {
        Refold refold = checked(*check.songs.at(qsizetype(index)), check.searchPDFs);
        check.indexes.push_back(refold.texts);
        if (refold.heading || refold.plain)
            check.refolds.push_back(std::move(refold));
    }
    return check.indexes.size() == size_t(check.songs.size());
}

void SongFilter::dropCheck()
{
    // The check has taken the strings and revisions of the stale texts it found: dropped unfolded, they would pass
    // as up to date and be searched as they were.
    if (m_check)
        fold(m_check->refolds);
    m_check.reset();
}

void SongFilter::fold(std::vector<Refold> &refolds)
{
    inRanges(refolds.size(), [this, &refolds](std::pair<size_t, size_t> range) {
        for (size_t index = range.first; index < range.second; ++index) {
            const Refold &refold = refolds[index];
            SongTexts &texts = m_texts[size_t(refold.texts)];
            const QByteArray heading = refold.heading ? headingOf(texts.title, texts.subtitle, texts.key)
                                                      : texts.searched.view().heading().toByteArray();
            if (!refold.plain) {
                texts.searched = texts.searched.withHeading(heading);
                continue;
            }
            const QByteArray plain =
                texts.isPDF ? SearchablePlainText::folded(refold.text) : SearchablePlainText::of(refold.text);
            texts.searched = SongHaystack(heading, plain);
        }
    });
    refolds.clear();
}

std::vector<SongFilter::Haystacks> SongFilter::upToDate(Check &check)
{
    fold(check.refolds);
    // Once everything is folded: a song listed twice is folded once, and both point at the result.
    std::vector<Haystacks> searched;
    searched.reserve(check.indexes.size());
    for (const qsizetype index : check.indexes) {
        const SongTexts &texts = m_texts[size_t(index)];
        searched.push_back({texts.searched.view(), !texts.isPDF || check.searchPDFs});
    }
    return searched;
}

SongFilter::Refold SongFilter::checked(const Song &song, bool searchPDFs)
{
    Refold refold{0, false, false, {}};
    if (const auto found = m_textsIndexes.constFind(&song); found != m_textsIndexes.cend()) {
        refold.texts = *found;
    } else {
        refold.texts = qsizetype(m_texts.size());
        refold.heading = true;
        m_textsIndexes.insert(&song, refold.texts);
        SongTexts &added = m_texts.emplace_back();
        added.song = &song;
        added.isPDF = isPDFSong(song);
    }
    SongTexts &texts = m_texts[size_t(refold.texts)];
    // Each string is looked at, so that all are the song's when the heading is folded again.
    refold.heading |= !keeps(texts.title, song.title());
    refold.heading |= !keeps(texts.subtitle, song.subtitle());
    refold.heading |= !keeps(texts.key, song.key());
    // A song made where a song of the other kind was: its plain text is another text.
    if (refold.heading && isPDFSong(song) != texts.isPDF) {
        texts.isPDF = !texts.isPDF;
        texts.textRevision = 0;
        m_documentTexts.remove(&song);
        texts.searched = SongHaystack();
    }
    // A text song is searched by its text's plain text, a PDF song by its document's text, if at all. A text
    // song's text is asked for only when it changed: it may have to be read from its file.
    if (!texts.isPDF) {
        refold.plain = texts.textRevision != song.textRevision();
        if (refold.plain) {
            texts.textRevision = song.textRevision();
            refold.text = song.text();
        }
    } else if (searchPDFs) {
        QString &documentText = m_documentTexts[&song];
        refold.plain = !keeps(documentText, song.plainText());
        if (refold.plain)
            refold.text = documentText;
    }
    return refold;
}

SongFilter::Answer SongFilter::scan(const Answer &within, const QByteArray &needle)
{
    const SongHaystack::Needle wanted(needle);
    std::vector<char> matches(within.searched.size());
    inRanges(matches.size(), [&](std::pair<size_t, size_t> range) {
        for (size_t index = range.first; index < range.second; ++index) {
            const Haystacks &song = within.searched[index];
            matches[index] = song.texts.holds(wanted, song.withPlain);
        }
    });
    Answer found{needle, {}, {}};
    const qsizetype count = std::count(matches.begin(), matches.end(), char(true));
    found.songs.reserve(count);
    found.searched.reserve(size_t(count));
    for (size_t index = 0; index < matches.size(); ++index) {
        if (matches[index]) {
            found.songs.append(within.songs.at(qsizetype(index)));
            found.searched.push_back(within.searched[index]);
        }
    }
    return found;
}

void SongFilter::takePrepared(std::vector<SongTexts> prepared)
{
    for (SongTexts &texts : prepared) {
        if (const auto found = m_textsIndexes.constFind(texts.song); found != m_textsIndexes.cend()) {
            // A kept answer may point into the texts replaced, and a check in parts may have found them stale;
            // texts added move nothing either sees.
            m_answers.clear();
            dropCheck();
            m_documentTexts.remove(texts.song);
            m_texts[size_t(*found)] = std::move(texts);
            continue;
        }
        m_textsIndexes.insert(texts.song, qsizetype(m_texts.size()));
        m_texts.push_back(std::move(texts));
    }
}

void SongFilter::makeRoom(qsizetype texts)
{
    m_texts.reserve(m_texts.size() + size_t(texts));
    m_textsIndexes.reserve(m_textsIndexes.size() + texts);
}

void SongFilter::keepOnly(const QList<SongPtr> &songs)
{
    m_answers.clear();
    dropCheck();
    std::vector<bool> listed(m_texts.size());
    size_t kept = 0;
    for (const SongPtr &song : songs) {
        const auto found = m_textsIndexes.constFind(song.get());
        if (found != m_textsIndexes.cend() && !listed[size_t(*found)]) {
            listed[size_t(*found)] = true;
            ++kept;
        }
    }
    // After a load that read every song again or found them all as they were, every song's texts are kept.
    if (kept == m_texts.size())
        return;
    std::vector<SongTexts> texts;
    texts.reserve(kept);
    m_textsIndexes.clear();
    for (size_t index = 0; index < m_texts.size(); ++index) {
        if (listed[index]) {
            m_textsIndexes.insert(m_texts[index].song, qsizetype(texts.size()));
            texts.push_back(std::move(m_texts[index]));
        } else {
            m_documentTexts.remove(m_texts[index].song);
        }
    }
    m_texts = std::move(texts);
}
