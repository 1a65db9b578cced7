// Markup stepped over by hand, each stretch of a line searched once however many openings share it.
#include "markupstripper.h"

#include <QStringView>

namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x0b || c == 0x0c || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBlank(char16_t c)
{
    return QChar::isSpace(c) || c == 0x180e;
}

bool holdsLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return true;
    }
    return false;
}

class Stripper
{
public:
    explicit Stripper(QStringView text)
        : m_text(text)
    {}

    QString stripped()
    {
        QString kept;
        kept.reserve(m_text.size());
        qsizetype runStart = 0; // the characters kept since the last markup, copied at once
        for (qsizetype at = 0; at < m_text.size();) {
            const qsizetype past = pastMarkup(at);
            if (past == at) {
                ++at;
                continue;
            }
            kept.append(m_text.mid(runStart, at - runStart));
            at = runStart = past;
        }
        kept.append(m_text.mid(runStart));
        return kept;
    }

private:
    // Where the markup at ends, or at itself when there is none there.
    qsizetype pastMarkup(qsizetype at)
    {
        switch (m_text[at].unicode()) {
        case u'[':
            return pastClosed(at, 0, u']');
        case u'{':
            if (const qsizetype past = pastCOpening(at); past != at)
                return past;
            return pastClosed(at, 1, u'}');
        case u'#':
            return at == 0 || isLineBreak(m_text[at - 1].unicode()) ? pastCommentLine(at) : at;
        case u'}':
            return at + 1;
        default:
            return at;
        }
    }

    // Past a chord or directive closed on its line. An opening never closed leaves the rest of its line to the
    // next one: the search from the first is remembered for every opening up to where it stopped.
    qsizetype pastClosed(qsizetype at, int kind, char16_t closing)
    {
        Found &found = m_found[kind];
        if (at + 1 < found.from || at + 1 > found.at) {
            found = {at + 1, at + 1};
            while (found.at < m_text.size() && m_text[found.at] != closing && !isLineBreak(m_text[found.at].unicode()))
                ++found.at;
        }
        return found.at < m_text.size() && m_text[found.at] == closing ? found.at + 1 : at;
    }

    // Past "{c", the word after it up to its last colon, or up to the colon after the blanks that follow the word.
    qsizetype pastCOpening(qsizetype at)
    {
        if (at + 1 >= m_text.size() || m_text[at + 1] != u'c')
            return at;
        if (at + 2 < m_word.from || at + 2 > m_word.end)
            m_word = wordFrom(at + 2);
        if (m_word.colonAfterBlanks >= 0)
            return m_word.colonAfterBlanks + 1;
        return m_word.lastColon >= at + 2 ? m_word.lastColon + 1 : at;
    }

    // Past a comment line and the line break that ends it (CR-LF is one), or to the end of the text.
    qsizetype pastCommentLine(qsizetype at) const
    {
        qsizetype end = at;
        while (end < m_text.size() && !isLineBreak(m_text[end].unicode()))
            ++end;
        if (end == m_text.size())
            return end;
        return m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n' ? end + 2 : end + 1;
    }

    // Where a search from `from` found the closing or the line break it looked for (the size when neither).
    struct Found
    {
        qsizetype from = -1;
        qsizetype at = -1;
    };

    // A word after "{c": where it ends, its last colon, and the colon after the blanks that follow it (-1: none).
    struct Word
    {
        qsizetype from = -1;
        qsizetype end = -1;
        qsizetype lastColon = -1;
        qsizetype colonAfterBlanks = -1;
    };

    Word wordFrom(qsizetype from) const
    {
        Word word{from, from};
        for (; word.end < m_text.size() && !isBlank(m_text[word.end].unicode()); ++word.end)
            if (m_text[word.end] == u':')
                word.lastColon = word.end;
        qsizetype afterBlanks = word.end;
        while (afterBlanks < m_text.size() && isBlank(m_text[afterBlanks].unicode()))
            ++afterBlanks;
        if (afterBlanks < m_text.size() && m_text[afterBlanks] == u':')
            word.colonAfterBlanks = afterBlanks;
        return word;
    }

    QStringView m_text;
    Found m_found[2]; // of "]" and of "}"
    Word m_word;
};

} // namespace

QString MarkupStripper::plainTextOf(const QString &text)
{
    // The text format's patterns match no text that holds half a character.
    if (holdsLoneSurrogate(text))
        return text;
    return Stripper(text).stripped();
}
