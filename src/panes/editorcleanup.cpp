/*
 * Cleans song text line by line. Text is split on carriage returns when it holds any and on line
 * feeds otherwise, and any line-end characters left on each line are stripped. Each line is then
 * edited and joined back with line feeds. The has checks use the same split and the same
 * blank-or-tab test as the matching remove calls.
 */
#include "editorcleanup.h"

#include "textchars.h"

#include <algorithm>

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QString withoutTrailingBlanks(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && TextChars::isBlankOrTab(line.at(end - 1)))
        --end;
    line.truncate(end);
    return line;
}

QString withoutLeadingBlanks(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && TextChars::isBlankOrTab(line.at(start)))
        ++start;
    return line.mid(start);
}

bool isEmptyLine(const QString &line)
{
    // A line that is empty or holds only blanks and tabs counts, since all_of is true on an empty
    // range.
    return std::all_of(line.begin(), line.end(), TextChars::isBlankOrTab);
}

} // namespace

QStringList EditorCleanup::lines(const QString &text)
{
    // For example, "a\r\nb" holds a carriage return, so it splits into "a" and "\nb", and the
    // stripping below leaves "a" and "b".
    QStringList lines = text.split(text.contains(u'\r') ? u'\r' : u'\n');
    for (QString &line : lines) {
        qsizetype start = 0;
        qsizetype end = line.size();
        while (start < end && isLineEnd(line.at(start)))
            ++start;
        while (end > start && isLineEnd(line.at(end - 1)))
            --end;
        line = line.mid(start, end - start);
    }
    return lines;
}

QString EditorCleanup::joined(const QStringList &lines)
{
    QString text;
    // Lines are joined with line feeds whatever line ends the input used.
    for (const QString &line : lines) {
        if (!text.isEmpty())
            text += u'\n';
        text += line;
    }
    return text;
}

QString EditorCleanup::removeTrailingSpaces(const QString &text)
{
    QStringList cleaned = lines(text);
    std::transform(cleaned.begin(), cleaned.end(), cleaned.begin(), withoutTrailingBlanks);
    return joined(cleaned);
}

QString EditorCleanup::removeLeadingSpaces(const QString &text)
{
    QStringList cleaned = lines(text);
    std::transform(cleaned.begin(), cleaned.end(), cleaned.begin(), withoutLeadingBlanks);
    return joined(cleaned);
}

QString EditorCleanup::removeEmptyLines(const QString &text)
{
    QStringList cleaned = lines(text);
    cleaned.removeIf(isEmptyLine);
    return joined(cleaned);
}

bool EditorCleanup::hasTrailingSpaces(const QString &text)
{
    const QStringList all = lines(text);
    // Only the last character is tested, with the same test withoutTrailingBlanks strips by.
    return std::any_of(all.begin(), all.end(),
                       [](const QString &line) { return !line.isEmpty() && TextChars::isBlankOrTab(line.back()); });
}

bool EditorCleanup::hasLeadingSpaces(const QString &text)
{
    const QStringList all = lines(text);
    return std::any_of(all.begin(), all.end(),
                       [](const QString &line) { return !line.isEmpty() && TextChars::isBlankOrTab(line.front()); });
}

bool EditorCleanup::hasEmptyLines(const QString &text)
{
    const QStringList all = lines(text);
    return std::any_of(all.begin(), all.end(), isEmptyLine);
}
