// The chord definitions of a song text, found in one pass.
#include "chorddefinitions.h"

#include "appcontext.h"
#include "chord.h"
#include "chords.h"
#include "textchars.h"
#include "workcounter.h"

namespace {

// Where a line starts or ends: any Unicode line break, also vertical tab and form feed.
bool isNewline(QChar c)
{
    return TextChars::isLineBreak(c);
}

// What may follow a name: a blank, a tab, "}" or a line break (or the text's end).
bool endsName(const QString &text, qsizetype at)
{
    return at >= text.size() || TextChars::isBlankOrTab(text[at]) || text[at] == u'}' || isNewline(text[at]);
}

// The keyword after a line's "{", in any case.
bool startsWithDefine(QStringView text)
{
    static const QLatin1StringView keyword("define:");
    if (text.size() < keyword.size())
        return false;
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x80 ? char16_t(QChar::toLower(c)) : c) != char16_t(keyword[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

ChordDefinitions::ChordDefinitions(const QString &text)
    : m_text(text)
{
    WorkCounter::add(text.size());
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype at = lineStart;
        while (at < text.size() && TextChars::isBlankOrTab(text[at]))
            ++at;
        if (at < text.size() && text[at] == u'{' && startsWithDefine(QStringView(text).mid(at + 1))) {
            Line line{lineStart, at + 8, at + 8};
            while (line.valueStart < text.size() && TextChars::isBlankOrTab(text[line.valueStart]))
                ++line.valueStart;
            qsizetype wordEnd = line.valueStart;
            while (!endsName(text, wordEnd))
                ++wordEnd;
            m_byFirstWord[text.mid(line.valueStart, wordEnd - line.valueStart)].append(m_lines.size());
            m_lines.append(line);
            at = wordEnd;
        }
        while (at < text.size() && !isNewline(text[at]))
            ++at;
        lineStart = at + 1;
    }
}

std::optional<ChordDefinitions::Span> ChordDefinitions::find(const QString &name) const
{
    qsizetype blanks = 0;
    while (blanks < name.size() && TextChars::isBlankOrTab(name[blanks]))
        ++blanks;
    if (blanks == name.size()) {
        // A name of blanks alone stands among the blanks behind a colon, on any line.
        for (const Line &line : m_lines)
            if (const std::optional<Span> span = blankNameAt(line, name))
                return span;
        return std::nullopt;
    }
    // Otherwise the name's first other character starts the value, and the value's first word is the name's;
    // blanks the name starts with are the last of those behind the colon.
    qsizetype wordEnd = blanks;
    while (!endsName(name, wordEnd))
        ++wordEnd;
    for (const qsizetype index : m_byFirstWord.value(name.mid(blanks, wordEnd - blanks))) {
        const Line &line = m_lines[index];
        const qsizetype start = line.valueStart - blanks;
        if (start >= line.afterColon && QStringView(m_text).mid(start).startsWith(name) &&
            endsName(m_text, start + name.size()))
            return spanOf(line, start, start + name.size());
    }
    return std::nullopt;
}

std::optional<QString> ChordDefinitions::definition(const QString &name) const
{
    const std::optional<Span> span = find(name);
    if (!span)
        return std::nullopt;
    return m_text.mid(span->valueStart, span->valueEnd - span->valueStart).trimmed();
}

std::optional<Chord> ChordDefinitions::definedChord(const QString &name) const
{
    const std::optional<QString> text = definition(name);
    if (!text)
        return std::nullopt;
    const Chord chord = Chord::fromDefinition(*text);
    if (!chord.valid())
        return std::nullopt;
    return chord;
}

std::optional<Chord> ChordDefinitions::chordForName(const QString &name) const
{
    if (std::optional<Chord> chord = definedChord(name))
        return chord;
    Chords *library = AppContext::instance()->chords();
    if (!library)
        return std::nullopt;
    const QList<Chord> chords = library->chordsForTitle(name);
    return chords.isEmpty() ? std::nullopt : std::optional<Chord>(chords.first());
}

std::optional<ChordDefinitions::Span> ChordDefinitions::blankNameAt(const Line &line, const QString &name) const
{
    // As many of the blanks as can go before it, as a pattern's greedy blanks would take them.
    for (qsizetype start = line.valueStart; start >= line.afterColon; --start) {
        const qsizetype nameEnd = start + name.size();
        if (QStringView(m_text).mid(start).startsWith(name) && endsName(m_text, nameEnd))
            return spanOf(line, start, nameEnd);
    }
    return std::nullopt;
}

ChordDefinitions::Span ChordDefinitions::spanOf(const Line &line, qsizetype nameStart, qsizetype nameEnd) const
{
    qsizetype end = nameEnd;
    while (end < m_text.size() && m_text[end] != u'}' && !TextChars::isLineTerminator(m_text[end]))
        ++end;
    const bool closed = end < m_text.size() && m_text[end] == u'}';
    return {line.lineStart, nameStart, end, closed ? end + 1 : end};
}
