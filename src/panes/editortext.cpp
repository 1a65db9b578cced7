#include "editortext.h"

#include <QTextDocument>

QString EditorText::toRawText(const QTextDocument &document)
{
    // toPlainText() would turn no-break spaces into blanks; the raw text keeps them but separates
    // paragraphs with U+2029, which the song text writes as a line feed.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

namespace {

bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// White space, which takes in the line and paragraph separators.
bool endsWord(QChar c)
{
    return c.isSpace();
}

// The text holds a run of more than `limit` characters none of which ends it.
bool hasRunLongerThan(QStringView text, qsizetype limit, bool (*ends)(QChar))
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = ends(c) ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

} // namespace

EditorText::Range EditorText::doubleClickRange(const QString &text, Range proposed)
{
    Range range{qBound<qsizetype>(0, proposed.start, text.size()), qBound<qsizetype>(0, proposed.end, text.size())};
    while (range.start > 0) {
        const QChar before = text.at(range.start - 1);
        if (endsWord(before))
            break;
        --range.start;
        if (before == u'[')
            break;
    }
    while (range.end < text.size()) {
        const QChar at = text.at(range.end);
        if (endsWord(at))
            break;
        ++range.end;
        if (at == u']')
            break;
    }
    return range;
}

bool EditorText::hasLongWord(QStringView text)
{
    return hasRunLongerThan(text, longWordLength, endsWord);
}

bool EditorText::hasLongLine(QStringView text)
{
    return hasRunLongerThan(text, longLineLength, endsLine);
}
