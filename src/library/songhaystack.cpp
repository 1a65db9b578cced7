// A song's searched texts in one block, its plain text's repeated lines kept once.
#include "songhaystack.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <string.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Ends each line of the plain text, and the heading in the block: a needle without one is never found across it.
constexpr char kLineBreak = '\n';

// UTF-8 is self-synchronising: one folded text holds another exactly when their UTF-8 forms do. Sixteen places are
// tried at once by their first and last bytes, which rules most of them out; the C library's search takes the rest.
bool bytesHold(QByteArrayView haystack, QByteArrayView needle)
{
    const char *text = haystack.data();
    const char *wanted = needle.data();
    const size_t size = size_t(haystack.size());
    const size_t length = size_t(needle.size());
    // An empty text may have no bytes at all, which the C library's search must never be handed.
    if (length > size)
        return false;
    if (length < 2)
        return length == 0 || ::memmem(text, size, wanted, length);
    size_t at = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(wanted[0]);
    const __m128i last = _mm_set1_epi8(wanted[length - 1]);
    for (; at + length - 1 + 16 <= size; at += 16) {
        const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + length - 1));
        unsigned candidates =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(first, firsts), _mm_cmpeq_epi8(last, lasts))));
        for (; candidates; candidates &= candidates - 1) {
            const size_t start = at + size_t(__builtin_ctz(candidates));
            if (std::memcmp(text + start + 1, wanted + 1, length - 2) == 0)
                return true;
        }
    }
#endif
    return ::memmem(text + at, size - at, wanted, length);
}

// A text's lines are few for most songs: the lists of one are made on the stack, and only a long text's on the heap.
constexpr qsizetype kLinesOnStack = 256;
template <typename T> using LineList = QVarLengthArray<T, kLinesOnStack>;

// The lines of a text split at each line break, the last one after the last break (empty after a closing break).
// Sixteen bytes are looked at at once: most lines are short, and a call to find each break would cost more.
LineList<QByteArrayView> linesOf(QByteArrayView text)
{
    LineList<QByteArrayView> lines;
    const char *const data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    const auto endLineAt = [&](qsizetype lineBreak) {
        lines.append(QByteArrayView(data + start, lineBreak - start));
        start = lineBreak + 1;
    };
    qsizetype at = 0;
#ifdef __SSE2__
    const __m128i lineBreaks = _mm_set1_epi8(kLineBreak);
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        for (unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(lineBreaks, bytes))); found; found &= found - 1)
            endLineAt(at + __builtin_ctz(found));
    }
#endif
    for (; at < size; ++at)
        if (data[at] == kLineBreak)
            endLineAt(at);
    lines.append(QByteArrayView(data + start, size - start));
    return lines;
}

// A line's hash, eight bytes at a time: lines are short, and only spread over a table of the song's own lines. Every
// byte is read in loads of a fixed size, the last ones overlapping those before: a copy of the few bytes left over
// would cost more than all the others.
size_t hashOf(QByteArrayView line)
{
    constexpr quint64 kOdd = 0x9e3779b97f4a7c15ULL;
    const auto word = [](const char *at) {
        quint64 bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        return bytes;
    };
    const auto half = [](const char *at) {
        quint32 bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        return quint64(bytes);
    };
    const char *at = line.data();
    const size_t size = size_t(line.size());
    quint64 hash = size * kOdd;
    if (size >= 8) {
        for (size_t done = 0; done + 8 < size; done += 8)
            hash = (hash ^ word(at + done)) * kOdd;
        hash = (hash ^ word(at + size - 8)) * kOdd;
    } else if (size >= 4) {
        hash = (hash ^ (half(at) << 32 | half(at + size - 4))) * kOdd;
    } else if (size > 0) {
        const auto byte = [at](size_t index) { return quint64(static_cast<unsigned char>(at[index])); };
        hash = (hash ^ (byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1))) * kOdd;
    }
    // The table reads the low bits, which the products alone fill from the low bytes only.
    return size_t(hash ^ (hash >> 32));
}

// A text's lines as the distinct ones, in the order they first appear, and the place of each line among them.
struct DistinctLines
{
    explicit DistinctLines(QByteArrayView text)
    {
        const LineList<QByteArrayView> lines = linesOf(text);
        // Open addressing, at most half full: a slot holds a distinct line's place plus one, 0 when free.
        qsizetype slots = 16;
        while (slots < 2 * lines.size())
            slots *= 2;
        QVarLengthArray<quint32, 2 * kLinesOnStack> places(slots, 0);
        for (const QByteArrayView line : lines) {
            qsizetype slot = qsizetype(hashOf(line)) & (slots - 1);
            while (places[slot] && distinct[places[slot] - 1] != line)
                slot = (slot + 1) & (slots - 1);
            if (!places[slot]) {
                distinct.append(line);
                places[slot] = quint32(distinct.size());
            }
            order.append(places[slot] - 1);
        }
    }

    // Whether each line is a distinct one, in order: the distinct lines are the text.
    bool isWholeText() const { return distinct.size() == order.size(); }

    LineList<QByteArrayView> distinct;
    LineList<quint32> order;
};

// The order's numbers, seven bits a byte, lowest first, the high bit set on all but a number's last byte.
using OrderBytes = QVarLengthArray<char, kLinesOnStack>;

void appendNumber(OrderBytes &bytes, quint32 number)
{
    for (; number >= 0x80; number >>= 7)
        bytes.append(char(number | 0x80));
    bytes.append(char(number));
}

quint32 takeNumber(const char *&at)
{
    quint32 number = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = static_cast<unsigned char>(*at++);
        number |= quint32(byte & 0x7f) << shift;
        if (byte < 0x80)
            return number;
    }
}

// The order of the lines as runs of distinct lines that follow one another: a run is its first line's place and
// its length. A chorus sung again takes two numbers.
OrderBytes runsOf(const LineList<quint32> &order)
{
    OrderBytes bytes;
    for (qsizetype start = 0; start < order.size();) {
        qsizetype end = start + 1;
        while (end < order.size() && order[end] == order[end - 1] + 1)
            ++end;
        appendNumber(bytes, order[start]);
        appendNumber(bytes, quint32(end - start));
        start = end;
    }
    return bytes;
}

} // namespace

SongHaystack::SongHaystack(QByteArrayView heading, QByteArrayView plain)
{
    const DistinctLines lines(plain);
    const OrderBytes order = lines.isWholeText() ? OrderBytes() : runsOf(lines.order);
    Sizes sizes{quint32(heading.size()), 0, quint32(order.size())};
    for (const QByteArrayView line : lines.distinct)
        sizes.lines += quint32(line.size()) + 1;
    // The block: the sizes, the heading and a line break, the distinct lines each closed by one, the order.
    m_block = std::make_unique_for_overwrite<char[]>(sizes.block());
    char *at = m_block.get();
    const auto write = [&at](const char *bytes, size_t size) {
        if (size == 0) // an empty view or vector may have no data at all, which memcpy must not be given
            return;
        std::memcpy(at, bytes, size);
        at += size;
    };
    write(reinterpret_cast<const char *>(&sizes), sizeof sizes);
    write(heading.data(), size_t(heading.size()));
    *at++ = kLineBreak;
    for (const QByteArrayView line : lines.distinct) {
        write(line.data(), size_t(line.size()));
        *at++ = kLineBreak;
    }
    write(order.data(), size_t(order.size()));
}

SongHaystack::SongHaystack(const SongHaystack &other)
{
    *this = other;
}

SongHaystack &SongHaystack::operator=(const SongHaystack &other)
{
    if (this == &other)
        return *this;
    if (!other.m_block) {
        m_block.reset();
        return *this;
    }
    const size_t size = sizesOf(other.m_block.get()).block();
    m_block = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(m_block.get(), other.m_block.get(), size);
    return *this;
}

SongHaystack SongHaystack::withHeading(QByteArrayView heading) const
{
    if (!m_block)
        return SongHaystack(heading, {});
    Sizes sizes = sizesOf(m_block.get());
    const char *rest = m_block.get() + sizeof sizes + sizes.heading;
    sizes.heading = quint32(heading.size());
    SongHaystack haystack;
    haystack.m_block = std::make_unique_for_overwrite<char[]>(sizes.block());
    char *at = haystack.m_block.get();
    std::memcpy(at, &sizes, sizeof sizes);
    if (!heading.isEmpty()) // an empty view may have no data at all
        std::memcpy(at + sizeof sizes, heading.data(), size_t(heading.size()));
    // The line break after the heading, the lines and the order.
    std::memcpy(at + sizeof sizes + sizes.heading, rest, 1 + sizes.lines + sizes.order);
    return haystack;
}

SongHaystack::Sizes SongHaystack::sizesOf(const char *block)
{
    Sizes sizes;
    if (block)
        std::memcpy(&sizes, block, sizeof sizes);
    return sizes;
}

QByteArrayView SongHaystack::View::heading() const
{
    if (!m_block)
        return {};
    return QByteArrayView(m_block + sizeof(Sizes), sizesOf(m_block).heading);
}

QByteArrayView SongHaystack::View::headingAndLines() const
{
    if (!m_block)
        return {};
    const Sizes sizes = sizesOf(m_block);
    // Without the last line's closing break, which the plain text may not end with.
    return QByteArrayView(m_block + sizeof sizes, sizes.heading + sizes.lines);
}

QByteArray SongHaystack::View::plain() const
{
    if (!m_block)
        return {};
    const Sizes sizes = sizesOf(m_block);
    const QByteArrayView lines(m_block + sizeof sizes + sizes.heading + 1, qsizetype(sizes.lines) - 1);
    if (!sizes.order)
        return lines.toByteArray();
    const LineList<QByteArrayView> distinct = linesOf(lines);
    QByteArray plain;
    const char *at = lines.data() + sizes.lines;
    const char *const end = at + sizes.order;
    while (at < end) {
        const quint32 first = takeNumber(at);
        const quint32 count = takeNumber(at);
        for (quint32 place = first; place < first + count; ++place) {
            plain.append(distinct[place]);
            plain.append(kLineBreak);
        }
    }
    plain.chop(1);
    return plain;
}

SongHaystack::Needle::Needle(QByteArray folded)
    : bytes(std::move(folded))
    , hasLineBreak(bytes.contains(kLineBreak))
{}

bool SongHaystack::View::holds(const Needle &needle, bool withPlain) const
{
    if (!withPlain)
        return bytesHold(heading(), needle.bytes);
    if (!needle.hasLineBreak)
        return bytesHold(headingAndLines(), needle.bytes);
    return bytesHold(heading(), needle.bytes) || bytesHold(plain(), needle.bytes);
}
