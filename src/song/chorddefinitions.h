// The chord definitions of a song text, found in one pass and looked up by name.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Chord;

// "{define: NAME ...}" at the start of a line (after blanks and tabs; "define" in any case). A song's export looks
// up every chord it shows: reading the text once for all of them keeps a long song's export in proportion to it.
class ChordDefinitions
{
public:
    // Where a definition stands in the text, in UTF-16 units.
    struct Span
    {
        qsizetype lineStart = 0;
        // Where its name starts.
        qsizetype valueStart = 0;
        // At the "}", or at the end of the line when it has none.
        qsizetype valueEnd = 0;
        // Behind the "}", or the end of the line when it has none.
        qsizetype end = 0;
    };

    explicit ChordDefinitions(const QString &text);

    // The first definition of exactly that name: it is followed by a blank, a tab, "}" or the end of its line,
    // so "Am" is not the start of "Am7".
    std::optional<Span> find(const QString &name) const;
    // That definition's text, from the name to "}" or the end of the line, trimmed.
    std::optional<QString> definition(const QString &name) const;
    // The chord that definition gives; none when it gives no frets, so that the chord library's can stand in.
    std::optional<Chord> definedChord(const QString &name) const;
    // The song's own chord of that name, else the shared chord library's first.
    std::optional<Chord> chordForName(const QString &name) const;

private:
    // A definition line: where its blanks after the colon start, and where its value starts (behind them).
    struct Line
    {
        qsizetype lineStart = 0;
        qsizetype afterColon = 0;
        qsizetype valueStart = 0;
    };

    // A name of blanks alone on that line.
    std::optional<Span> blankNameAt(const Line &line, const QString &name) const;
    Span spanOf(const Line &line, qsizetype nameStart, qsizetype nameEnd) const;

    QString m_text;
    QList<Line> m_lines;
    // The lines by the first word of their value (up to a blank, a tab, "}" or the line's end), in text order.
    QHash<QString, QList<qsizetype>> m_byFirstWord;
};
