// Text rules of the song editor: reading the song text back from the editor, and what a double-click selects.
#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

class EditorText
{
public:
    // The document's text with every character the song holds: no-break spaces and line separators stay
    // as they are, and each paragraph break becomes a line feed. Positions equal the document's positions.
    static QString toRawText(const QTextDocument &document);

    struct Range
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Range &other) const = default;
    };
    // The word selection a double-click makes of the proposed range [start, end): it grows over every
    // character but blanks and line ends, and stops after taking a "[" on the left or a "]" on the right,
    // so a bracketed chord is selected with its brackets, together with a word glued to it.
    static Range doubleClickRange(const QString &text, Range proposed);

    // The text holds a word (a run without blanks or line ends) longer than any line of the editor can show.
    static bool hasLongWord(QStringView text);
    // Longer words than this are broken anywhere; no word of a song comes near it.
    static constexpr qsizetype longWordLength = 1000;

    // The text holds a line (a paragraph of the editor: line separators stay within it) longer than
    // longLineLength.
    static bool hasLongLine(QStringView text);
    // Longer lines are laid out and coloured the cheap way (see DoubleClickTextView and SongSyntaxHighlighter):
    // each change of such a line lays it out whole again. No song's line comes near it.
    static constexpr qsizetype longLineLength = 20'000;
};
