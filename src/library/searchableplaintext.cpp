// Stripping a song text's markup and folding what is left, in one pass.
#include "searchableplaintext.h"

#include "markupsteps.h"
#include "searchtext.h"
#include "sixteenchars.h"
#include "song.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Whether any of the characters is rare (MarkupSteps::isRare()): for the stretches the pass keeps apart.
bool anyRare(const char16_t *from, const char16_t *to)
{
    for (; from < to; ++from)
        if ((*from < 0x20 || *from >= 0x80) && MarkupSteps::isRare(*from))
            return true;
    return false;
}

// What stops a stretch of ASCII that folds to itself lowered.
enum class Stops {
    None,   // a character outside ASCII only
    Markup, // also a character markup starts with, and the two rare ASCII characters
};

char lowered(char16_t c)
{
    return char(c + (char16_t(c - u'A') < 26 ? u'a' - u'A' : 0));
}

template <Stops stops> bool isPlainAscii(char16_t c)
{
    if constexpr (stops == Stops::Markup)
        return c < 0x80 && c != u'[' && c != u'{' && c != u'}' && c != u'#' && c != 0x0b && c != 0x0c;
    return c < 0x80;
}

// Where the stretch of characters outside ASCII from at on ends.
qsizetype outsideAsciiEnd(const char16_t *text, qsizetype size, qsizetype at)
{
    while (at < size && text[at] >= 0x80)
        ++at;
    return at;
}

#ifdef __SSE2__
// All ones for each of the sixteen bytes from first to last (both ASCII), in one compare: the range is moved to the
// bottom of the signed bytes, where no byte outside it comes, those of 0x80 or more included.
__m128i bytesWithin(__m128i bytes, char first, char last)
{
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(char(-128 - first)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(char(-128 + (last - first) + 1)));
}

// A bit for each of the sixteen bytes that is no plain ASCII character.
template <Stops stops> unsigned notPlain(__m128i bytes)
{
    if constexpr (stops == Stops::Markup) {
        // "[" and "{" differ in one bit only.
        const __m128i openings = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('{'));
        const __m128i others = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('#'))),
            bytesWithin(bytes, 0x0b, 0x0c));
        bytes = _mm_or_si128(bytes, _mm_or_si128(openings, others));
    }
    return unsigned(_mm_movemask_epi8(bytes));
}

// The sixteen bytes lowered; right for the ASCII ones.
__m128i lowered(__m128i bytes)
{
    return _mm_add_epi8(bytes, _mm_and_si128(bytesWithin(bytes, 'A', 'Z'), _mm_set1_epi8('a' - 'A')));
}

void storeSixteen(__m128i bytes, char *out)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), bytes);
}

// A bit for each of the sixteen bytes that may end markup in brackets or braces: a closing bracket or brace,
// "\n", "\r" and the two rare ASCII characters between them, and any byte outside ASCII.
unsigned markupEnds(__m128i bytes)
{
    // As "[" and "{", "]" and "}" differ in one bit only.
    const __m128i closings = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('}'));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_or_si128(closings, bytesWithin(bytes, '\n', '\r')))));
}

// How many of the sixteen characters the markup steps would step over from at (one that stops plain ASCII) without
// looking at any: a chord, or a directive other than a "c" one, closed on its line within the sixteen and holding
// only ASCII other than closings, or a stray closing brace. 0 when they would take another step there; -1 when the
// chord or directive may close after the sixteen. ends is markupEnds() of the sixteen.
qsizetype closedMarkupLength(const char16_t *chars, qsizetype at, unsigned ends)
{
    const char16_t opening = chars[at];
    if (opening != u'[' && opening != u'{')
        return opening == u'}' ? 1 : 0;
    ends &= ~1u << at;
    if (!ends)
        return -1;
    const qsizetype end = __builtin_ctz(ends);
    // "]" and "}" follow their openings but one.
    if (chars[end] != opening + 2 || (opening == u'{' && chars[at + 1] == u'c'))
        return 0;
    return end - at + 1;
}
#endif

// How one character outside ASCII folds on its own, when that is how it folds within any text. Sixteen bytes, so
// that it is copied whole.
struct CharacterFold
{
    static constexpr int kMaxBytes = 15;
    char bytes[kMaxBytes];
    qint8 length = -1; // -1: it folds only within its run of such characters, or is rare

    // Writes the fold at out and answers where the output goes on: copied whole, the output moving past its bytes
    // only.
    char *writtenAt(char *out) const
    {
        std::memcpy(out, this, sizeof(CharacterFold));
        return out + length;
    }
};
static_assert(sizeof(CharacterFold) == 16);

// Folding reorders combining marks that follow a base character and drops the nonspacing ones. A character
// whose decomposition starts with a base character and adds no other kind of mark therefore folds the same
// alone as within any text: no mark of the text can move across it or among its own. The rare characters (the
// halves of characters among them) are folded within runs, which a song text's pass looks at.
CharacterFold foldAlone(char16_t c)
{
    CharacterFold fold;
    if (MarkupSteps::isRare(c) || QChar::combiningClass(c) != 0)
        return fold;
    const QString decomposed = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    if (decomposed.front().combiningClass() != 0)
        return fold;
    for (const QChar part : decomposed)
        if (part.combiningClass() != 0 && part.category() != QChar::Mark_NonSpacing)
            return fold;
    const QByteArray folded = SearchText::folded(QString(QChar(c))).toUtf8();
    if (folded.size() > CharacterFold::kMaxBytes)
        return fold;
    std::memcpy(fold.bytes, folded.constData(), size_t(folded.size()));
    fold.length = qint8(folded.size());
    return fold;
}

// How the characters outside ASCII fold alone, worked out a block of 256 at a time when a text first holds
// one of the block: a text uses few blocks, and all of them are shared by every thread.
class CharacterFolds
{
public:
    static const CharacterFold &of(char16_t c)
    {
        if (const CharacterFold *fold = known(c))
            return *fold;
        return (*s_folds.made(c >> 8))[c & 0xff];
    }

    // How c folds alone when its block was worked out already, null otherwise: a loop that only looks calls
    // nothing, which would cost it the registers it holds.
    static const CharacterFold *known(char16_t c)
    {
        const Block *block = s_folds.m_blocks[c >> 8].load(std::memory_order_acquire);
        return block ? &(*block)[c & 0xff] : nullptr;
    }

private:
    using Block = std::array<CharacterFold, 256>;

    ~CharacterFolds()
    {
        for (std::atomic<const Block *> &block : m_blocks)
            delete block.load();
    }

    const Block *made(int index)
    {
        auto block = std::make_unique<Block>();
        for (int low = 0; low < 256; ++low)
            (*block)[low] = foldAlone(char16_t(index << 8 | low));
        // Threads that made the same block at once keep the first one installed.
        const Block *installed = nullptr;
        if (m_blocks[index].compare_exchange_strong(installed, block.get(), std::memory_order_acq_rel))
            return block.release();
        return installed;
    }

    std::array<std::atomic<const Block *>, 256> m_blocks{};

    static CharacterFolds s_folds;
};

// Made when the program is, so that looking a character up needs no check of it.
constinit CharacterFolds CharacterFolds::s_folds;

// The folded text built from the characters kept: ASCII lowered sixteen characters at a time, most other
// characters by how they fold alone, and the rest folded as runs. The result is that of folding the whole kept
// text.
class FoldedBuilder
{
public:
    // Builds in the thread's spare buffer, which the last builder left: a load folds three texts of every song.
    explicit FoldedBuilder(qsizetype capacity)
        : m_folded(std::exchange(spareBuffer(), QByteArray()))
    {
        m_folded.truncate(0); // the room stays, its bytes need no copy
        reserve(capacity + kSlack);
    }
    ~FoldedBuilder()
    {
        // The buffer of an unusually long text is not kept.
        constexpr qsizetype kKeptBufferBytes = 1 << 20;
        if (m_folded.capacity() <= kKeptBufferBytes)
            spareBuffer() = std::move(m_folded);
    }
    FoldedBuilder(const FoldedBuilder &) = delete;
    FoldedBuilder &operator=(const FoldedBuilder &) = delete;

    // Keeps the ASCII characters from at on up to the first that stops them, and on the way the characters outside
    // ASCII that fold alone; steps over the short markup the markup steps would step over without looking (chords,
    // directives other than "c" ones, stray closing braces). Answers where it stopped (size when nothing stopped it).
    template <Stops stops> qsizetype keepPlainAscii(const char16_t *text, qsizetype size, qsizetype at)
    {
        if (!m_run.isEmpty()) {
            // A run goes on over markup: it ends only where a character is kept.
            if (at == size || !isPlainAscii<stops>(text[at]))
                return at;
            flushRun();
        }
        // Room for every character left, and for sixteen written at once: ASCII takes a byte a character.
        makeRoom(size - at + kSlack);
        char *out = m_data + m_length;
#ifdef __SSE2__
        const char *const roomEnd = m_data + m_capacity - kSlack;
        // Each sixteen are written lowered at once; the output moves past the plain ones only.
        while (at + 16 <= size) {
            const __m128i bytes = SixteenChars::bytesAt(text + at);
            storeSixteen(lowered(bytes), out);
            if (!notPlain<stops>(bytes)) {
                at += 16;
                out += 16;
                continue;
            }
            if (stoppedWithinSixteen<stops>(bytes, text, size, at, out, roomEnd)) {
                m_length = out - m_data;
                return at;
            }
        }
#endif
        for (; at < size && isPlainAscii<stops>(text[at]); ++at)
            *out++ = lowered(text[at]);
        m_length = out - m_data;
        return at;
    }

    // Keeps the characters outside ASCII from at up to end.
    void keepOutsideAscii(const char16_t *text, qsizetype at, qsizetype end)
    {
        makeRoom((end - at) * qsizetype(sizeof(CharacterFold)));
        char *out = m_data + m_length;
        for (; at < end; ++at) {
            const CharacterFold &fold = CharacterFolds::of(text[at]);
            if (fold.length < 0) {
                m_run.append(QChar(text[at]));
                continue;
            }
            if (!m_run.isEmpty()) {
                m_length = out - m_data;
                flushRun();
                makeRoom((end - at) * qsizetype(sizeof(CharacterFold)));
                out = m_data + m_length;
            }
            out = fold.writtenAt(out);
        }
        m_length = out - m_data;
    }

    // Keeps one ASCII character.
    void keepAscii(char16_t c)
    {
        flushRun();
        const char byte = lowered(c);
        append(&byte, 1);
    }

    // Keeps every character of the text.
    void keepAll(QStringView text)
    {
        const char16_t *chars = text.utf16();
        for (qsizetype at = keepPlainAscii<Stops::None>(chars, text.size(), 0); at < text.size();
             at = keepPlainAscii<Stops::None>(chars, text.size(), at)) {
            const qsizetype end = outsideAsciiEnd(chars, text.size(), at);
            keepOutsideAscii(chars, at, end);
            at = end;
        }
    }

    // Ends what was kept so far with a byte of its own: what follows folds as a text of its own.
    void close(char byte)
    {
        flushRun();
        append(&byte, 1);
    }

    QByteArray take()
    {
        flushRun();
        // Room was made for the whole song text, markup and all, and a search keeps every song's folded text: it
        // gets a block of its own size, while the builder's goes back to the heap for the next song.
        return QByteArray(m_data, m_length);
    }

private:
#ifdef __SSE2__
    // Goes on through sixteen characters whose bytes lowered were written at out, past those that stop their plain
    // ASCII where that is cheap: characters that fold alone, and the markup closed within the sixteen that the
    // markup steps would step over without looking. The plain characters after each are copied from the sixteen
    // lowered, which are looked at once. Answers whether it stopped, at a character left to the caller or where
    // room must be made; otherwise the characters from at on are to be looked at afresh: those after the sixteen,
    // or a chord or directive running on past them.
    template <Stops stops>
    bool stoppedWithinSixteen(__m128i bytes, const char16_t *text, qsizetype size, qsizetype &at, char *&out,
                              const char *roomEnd)
    {
        const char16_t *const chars = text + at;
        unsigned stopping = notPlain<stops>(bytes);
        // Only markup needs where it may end; the sixteen of a text without markup stop outside ASCII alone.
        const unsigned ends = stops == Stops::Markup ? markupEnds(bytes) : 0;
        // The sixteen lowered, and what a copy from the last of them reads past them.
        alignas(16) char lowerSixteen[32];
        storeSixteen(lowered(bytes), lowerSixteen);
        storeSixteen(_mm_setzero_si128(), lowerSixteen + 16);
        qsizetype past = 0; // of the sixteen; out is where the character past them goes
        while (stopping) {
            const qsizetype stop = __builtin_ctz(stopping);
            out += stop - past;
            past = stop;
            if (stops == Stops::Markup && chars[stop] < 0x80) {
                const qsizetype length = closedMarkupLength(chars, stop, ends);
                if (length <= 0) {
                    // Only a chord or directive that may close after the sixteen is looked at afresh from its start.
                    at += stop;
                    return length == 0 || stop == 0;
                }
                past += length;
            } else {
                const CharacterFold *fold = CharacterFolds::known(chars[stop]);
                if (!fold || fold->length < 0)
                    break;
                out = fold->writtenAt(out);
                ++past;
                // The room made holds every character left as ASCII and a whole write after them; a fold can take
                // more, and the caller makes room again.
                if (roomEnd - out < size - (at + past))
                    break;
            }
            std::memcpy(out, lowerSixteen + past, 16);
            stopping &= ~0u << past;
        }
        if (stopping) {
            at += past;
            return true;
        }
        out += 16 - past;
        at += 16;
        return false;
    }
#endif

    // Room beyond the length for a whole write of sixteen lowered characters or of a character's fold.
    static constexpr qsizetype kSlack = 16;

    static QByteArray &spareBuffer()
    {
        thread_local QByteArray spare;
        return spare;
    }

    void flushRun()
    {
        if (m_run.isEmpty())
            return;
        const QByteArray folded = SearchText::folded(m_run).toUtf8();
        append(folded.constData(), folded.size());
        m_run.clear();
    }

    void append(const char *bytes, qsizetype length)
    {
        makeRoom(length);
        std::memcpy(m_data + m_length, bytes, size_t(length));
        m_length += length;
    }

    void makeRoom(qsizetype length)
    {
        if (m_length + length > m_capacity)
            reserve(std::max(m_length + length, m_length * 2 + kSlack));
    }

    void reserve(qsizetype capacity)
    {
        m_folded.resize(capacity);
        m_data = m_folded.data();
        m_capacity = capacity;
    }

    // Written through a pointer of its own: appending byte by byte would check the array's sharing each time.
    QByteArray m_folded;
    char *m_data = nullptr;
    qsizetype m_length = 0;
    qsizetype m_capacity = 0;
    QString m_run;
};

} // namespace

QByteArray SearchablePlainText::of(const QString &songText)
{
    const char16_t *text = reinterpret_cast<const char16_t *>(songText.utf16());
    const qsizetype size = songText.size();
    FoldedBuilder folded(size);
    MarkupSteps markup(text, size);
    // Every character is either kept as plain ASCII, which is never rare, or looked at here or by the markup steps:
    // a text holding a rare one is left to the stripper, whatever was kept of it.
    for (qsizetype at = folded.keepPlainAscii<Stops::Markup>(text, size, 0); at < size;
         at = folded.keepPlainAscii<Stops::Markup>(text, size, at)) {
        if (text[at] >= 0x80) {
            const qsizetype end = outsideAsciiEnd(text, size, at);
            if (anyRare(text + at, text + end))
                return byStripper(songText);
            folded.keepOutsideAscii(text, at, end);
            at = end;
        } else if (const qsizetype past = markup.pastMarkup(at); past != at) {
            at = past;
        } else if (MarkupSteps::isRare(text[at])) {
            return byStripper(songText);
        } else {
            folded.keepAscii(text[at++]);
        }
    }
    if (markup.sawRare())
        return byStripper(songText);
    return folded.take();
}

QByteArray SearchablePlainText::folded(const QString &text)
{
    FoldedBuilder folded(text.size());
    folded.keepAll(text);
    return folded.take();
}

QByteArray SearchablePlainText::foldedEach(std::initializer_list<QStringView> texts, char closing)
{
    qsizetype size = 0;
    for (const QStringView text : texts)
        size += text.size() + 1;
    FoldedBuilder folded(size);
    for (const QStringView text : texts) {
        folded.keepAll(text);
        folded.close(closing);
    }
    return folded.take();
}

QByteArray SearchablePlainText::byStripper(const QString &songText)
{
    return SearchText::folded(Song::plainTextOf(songText)).toUtf8();
}
