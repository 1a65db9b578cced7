// A song's searched texts in one block, its plain text's repeated lines kept once.
#include "songhaystack.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <string.h>
#include <vector>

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

// The lines of a text split at each line break, the last one after the last break (empty after a closing break).
std::vector<QByteArrayView> linesOf(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(kLineBreak, start);
        lines.push_back(text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (end < 0)
            return lines;
        start = end + 1;
    }
}

// A text's lines as the distinct ones, in the order they first appear, and the place of each line among them.
struct DistinctLines
{
    explicit DistinctLines(QByteArrayView text)
    {
        const std::vector<QByteArrayView> lines = linesOf(text);
        order.reserve(lines.size());
        // Open addressing, at most half full: a slot holds a distinct line's place plus one, 0 when free.
        size_t slots = 16;
        while (slots < 2 * lines.size())
            slots *= 2;
        std::vector<quint32> places(slots);
        for (const QByteArrayView line : lines) {
            size_t slot = qHashBits(line.data(), size_t(line.size())) & (slots - 1);
            while (places[slot] && distinct[places[slot] - 1] != line)
                slot = (slot + 1) & (slots - 1);
            if (!places[slot]) {
                distinct.push_back(line);
                places[slot] = quint32(distinct.size());
            }
            order.push_back(places[slot] - 1);
        }
    }

    // Whether each line is a distinct one, in order: the distinct lines are the text.
    bool isWholeText() const { return distinct.size() == order.size(); }

    std::vector<QByteArrayView> distinct;
    std::vector<quint32> order;
};

// The order's numbers, seven bits a byte, lowest first, the high bit set on all but a number's last byte.
void appendNumber(std::vector<char> &bytes, quint32 number)
{
    for (; number >= 0x80; number >>= 7)
        bytes.push_back(char(number | 0x80));
    bytes.push_back(char(number));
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
std::vector<char> runsOf(const std::vector<quint32> &order)
{
    std::vector<char> bytes;
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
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
    const std::vector<char> order = lines.isWholeText() ? std::vector<char>() : runsOf(lines.order);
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
    write(order.data(), order.size());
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
    const std::vector<QByteArrayView> distinct = linesOf(lines);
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
