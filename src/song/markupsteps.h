// Stepping over a song text's markup, one piece at a time: the one reading of what markup is. Inline, since the
// passes over every song of a library step with it.
#pragma once

#include "sixteenchars.h"
#include "textchars.h"

#include <QChar>
#include <QtGlobal>

#include <array>

// Chords ("[...]" closed on their line), the openings of directives whose name starts with "c" (up to the last
// colon of the word after "{c", or the colon after the blanks that follow it; their text stays), every other
// directive closed on its line, comment lines ("#" at the start of a line, with their line break) and stray "}".
// A line break is any of LF, CR, CR-LF, VT, FF, NEL, LS and PS, a blank any Unicode space. Each stretch of a line
// is searched once however many openings share it, so a text is stepped in linear time.
class MarkupSteps
{
public:
    MarkupSteps(const char16_t *text, qsizetype size)
        : m_text(text)
        , m_size(size)
    {}

    // Where the markup at ends, or at itself when there is none there (markup is never empty). Plain positions
    // rather than optional ones: this runs for every character of every song.
    qsizetype pastMarkup(qsizetype at)
    {
        switch (m_text[at]) {
        case u'[':
            return pastClosed(at, u']');
        case u'{':
            if (const qsizetype past = pastCOpening(at); past != at)
                return past;
            return pastClosed(at, u'}');
        case u'#':
            return at == 0 || TextChars::isLineBreak(m_text[at - 1]) ? pastCommentLine(at) : at;
        case u'}':
            return at + 1;
        default:
            return at;
        }
    }

    // Whether a step read a rare character (see isRare()).
    bool sawRare() const { return m_sawRare; }

    // A line break or blank other than LF, CR, tab and space, or half of a character outside the basic plane:
    // where the full rules part from the common ones, which a faster pass may stick to for texts holding none.
    static bool isRare(char16_t c);

private:
    void look(char16_t c);
    // Where the character wanted (ASCII), or a line break, stands at or after from; the size if neither does.
    qsizetype findOnLine(qsizetype from, char16_t wanted);
    // Past the printable ASCII characters from `from` on other than the one wanted: they need no look, and a
    // directive's or comment's text is mostly such.
    qsizetype pastPrintableAscii(qsizetype from, char16_t wanted) const;
    // Past a bracketed chord, or a directive in braces, closed on its line.
    qsizetype pastClosed(qsizetype at, char16_t closing);
    // Past "{c", the word after it up to its last colon, or up to the colon after the blanks that follow the word:
    // "{c: " or "{comment_italic:".
    qsizetype pastCOpening(qsizetype at);
    // Past a comment line and the line break that ends it (CR-LF is one), or to the end of the text.
    qsizetype pastCommentLine(qsizetype at);

    // Where a search from `from` on found what it looked for (the size when nothing): no other character it
    // looks for stands between.
    struct Found
    {
        qsizetype from = -1;
        qsizetype at = -1;
    };

    // The word after a "{c", up to a blank: its last colon, and the colon after the blanks that follow it (-1: none).
    struct CWord
    {
        qsizetype from = -1;
        qsizetype end = -1;
        qsizetype lastColon = -1;
        qsizetype colonAfterBlanks = -1;
    };

    CWord cWordFrom(qsizetype from);

    const char16_t *m_text;
    qsizetype m_size;
    bool m_sawRare = false;
    std::array<Found, 2> m_closingFound; // of "]" and of "}"
    CWord m_word;
};

inline bool MarkupSteps::isRare(char16_t c)
{
    if (c < 0x80)
        return c == 0x0b || c == 0x0c;
    if (c > 0xa0 && c < 0x1680) // the letters of the alphabets from Latin to Cherokee
        return false;
    return c == 0x85 || c == 0xa0 || c == 0x1680 || c == 0x180e || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 ||
           c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000 || QChar::isSurrogate(c);
}

inline void MarkupSteps::look(char16_t c)
{
    if (c < 0x20 || c >= 0x80)
        m_sawRare |= isRare(c);
}

inline qsizetype MarkupSteps::findOnLine(qsizetype from, char16_t wanted)
{
    for (; (from = pastPrintableAscii(from, wanted)) < m_size; ++from) {
        const char16_t c = m_text[from];
        if (c == wanted || TextChars::isLineBreak(c))
            break;
        look(c);
    }
    return from;
}

inline qsizetype MarkupSteps::pastPrintableAscii(qsizetype from, char16_t wanted) const
{
#ifdef __SSE2__
    for (; from + 16 <= m_size; from += 16) {
        const __m128i bytes = SixteenChars::bytesAt(m_text + from);
        // Bytes of 0x80 or more compare as negative, so a character outside ASCII stops here too.
        const __m128i stopping = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(wanted))));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(stopping)))
            return from + __builtin_ctz(mask);
    }
#endif
    while (from < m_size && m_text[from] >= 0x20 && m_text[from] < 0x80 && m_text[from] != wanted)
        ++from;
    return from;
}

inline qsizetype MarkupSteps::pastClosed(qsizetype at, char16_t closing)
{
    // An opening that is never closed leaves the rest of its line to the next opening.
    Found &found = m_closingFound[closing == u']' ? 0 : 1];
    if (at + 1 < found.from || at + 1 > found.at)
        found = {at + 1, findOnLine(at + 1, closing)};
    const qsizetype end = found.at;
    return end < m_size && m_text[end] == closing ? end + 1 : at;
}

inline qsizetype MarkupSteps::pastCOpening(qsizetype at)
{
    if (at + 1 >= m_size || m_text[at + 1] != u'c')
        return at;
    // Openings that are never completed may follow one another in one word: the word is read once for all.
    if (at + 2 < m_word.from || at + 2 > m_word.end)
        m_word = cWordFrom(at + 2);
    if (m_word.colonAfterBlanks >= 0)
        return m_word.colonAfterBlanks + 1;
    return m_word.lastColon >= at + 2 ? m_word.lastColon + 1 : at;
}

inline qsizetype MarkupSteps::pastCommentLine(qsizetype at)
{
    const qsizetype end = findOnLine(at, u'\n');
    if (end == m_size)
        return m_size;
    look(m_text[end]);
    return m_text[end] == u'\r' && end + 1 < m_size && m_text[end + 1] == u'\n' ? end + 2 : end + 1;
}

inline MarkupSteps::CWord MarkupSteps::cWordFrom(qsizetype from)
{
    CWord word{from, from};
    for (; word.end < m_size && !TextChars::isWhiteSpace(m_text[word.end]); ++word.end)
        look(m_text[word.end]);
    qsizetype afterBlanks = word.end;
    for (; afterBlanks < m_size && TextChars::isWhiteSpace(m_text[afterBlanks]); ++afterBlanks)
        look(m_text[afterBlanks]);
    if (afterBlanks < m_size && m_text[afterBlanks] == u':')
        word.colonAfterBlanks = afterBlanks;
    for (qsizetype colon = word.end - 1; colon >= from && word.lastColon < 0; --colon)
        if (m_text[colon] == u':')
            word.lastColon = colon;
    return word;
}
