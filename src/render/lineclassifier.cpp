// Tests that recognise pieces of song text.
#include "lineclassifier.h"

#include "log.h"

#include <algorithm>

namespace {

// Blanks and tabs only: a line's own line break stays part of it.
QStringView trimBlanksAndTabs(QStringView line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    while (end > start && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
        --end;
    return line.mid(start, end - start);
}

// The directive text after the "{" of a trimmed line; null when the line is no directive. Every line of a song
// is tested against many keywords on every layout, so the tests look at the line's text in place.
QStringView directiveText(QStringView line)
{
    const QStringView trimmed = trimBlanksAndTabs(line);
    return trimmed.startsWith(u'{') ? trimmed.mid(1) : QStringView();
}

// The character folded for comparing without case; ASCII, which every keyword is written in, without asking Qt.
char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    return c.toCaseFolded().unicode();
}

// A word is a link when it starts with one of these or holds one of those anywhere.
const QLatin1String kLinkStarts[] = {QLatin1String("www."), QLatin1String("http"), QLatin1String("file:")};
const QLatin1String kLinkParts[] = {QLatin1String(".com"), QLatin1String(".de")};

bool startsWithVariant(QStringView directive, QStringView keyword, QStringView name)
{
    return LineClassifier::variantLength(directive, keyword, name) > 0;
}

bool isUserKeyWordDirective(QStringView directive, const QString &keyword, const DirectiveOwner &owner)
{
    if (directive.isNull())
        return false;
    if (LineClassifier::startsWithIgnoringCase(directive, keyword) ||
        startsWithVariant(directive, keyword, owner.instrument))
        return true;
    return !owner.user.isEmpty() && startsWithVariant(directive, keyword, owner.user);
}

// "{name-...:...}" for some instrument or user, with a value, and nothing after its brace but one final line
// break; the name is compared case-sensitively. The pieces between may hold anything but a line feed.
bool isVariantDirective(QStringView line, QStringView name)
{
    if (!line.startsWith(u'{') || !line.mid(1).startsWith(name) || !line.mid(1 + name.size()).startsWith(u'-'))
        return false;
    QStringView rest = line.mid(name.size() + 2);
    if (rest.endsWith(u'\n'))
        rest.chop(1);
    if (!rest.endsWith(u'}') || rest.contains(u'\n'))
        return false;
    const qsizetype colon = rest.indexOf(u':');
    return colon >= 0 && colon < rest.size() - 1;
}

} // namespace

bool LineClassifier::isKeyWordLine(QStringView line, const QString &keyword)
{
    const QStringView directive = directiveText(line);
    return !directive.isNull() && LineClassifier::startsWithIgnoringCase(directive, keyword);
}

bool LineClassifier::isKeyWordLine(QStringView line, const QStringList &keywords)
{
    const QStringView directive = directiveText(line);
    if (directive.isNull())
        return false;
    for (const QString &keyword : keywords) {
        if (LineClassifier::startsWithIgnoringCase(directive, keyword))
            return true;
    }
    return false;
}

qsizetype LineClassifier::variantLength(QStringView text, QStringView keyword, QStringView name)
{
    const qsizetype colon = keyword.indexOf(u':');
    const QStringView stem = colon < 0 ? keyword : keyword.left(colon);
    const QStringView afterDash = text.mid(stem.size() + 1);
    const bool matches = LineClassifier::startsWithIgnoringCase(text, stem) && text.mid(stem.size()).startsWith(u'-') &&
                         LineClassifier::startsWithIgnoringCase(afterDash, name) &&
                         (colon < 0 || afterDash.mid(name.size()).startsWith(u':'));
    if (!matches)
        return 0;
    return stem.size() + 1 + name.size() + (colon < 0 ? 0 : 1);
}

bool LineClassifier::isUserKeyWordLine(QStringView line, const QString &keyword, const DirectiveOwner &owner)
{
    return isUserKeyWordDirective(directiveText(line), keyword, owner);
}

bool LineClassifier::isUserKeyWordLine(QStringView line, const QStringList &keywords, const DirectiveOwner &owner)
{
    const QStringView directive = directiveText(line);
    for (const QString &keyword : keywords) {
        if (isUserKeyWordDirective(directive, keyword, owner))
            return true;
    }
    return false;
}

bool LineClassifier::isEmptyUserKeyWordLine(QStringView line, const QString &keyword, const DirectiveOwner &owner)
{
    const qsizetype colon = keyword.indexOf(u':');
    if (colon < 0) {
        Log::write(QStringLiteral("only works for keywords with colon like c:, comment:"));
        return false;
    }
    if (!isVariantDirective(trimBlanksAndTabs(line), QStringView(keyword).left(colon)))
        return false;
    return !isUserKeyWordLine(line, keyword, owner);
}

bool LineClassifier::isEmptyUserKeyWordLine(QStringView line, const QStringList &keywords, const DirectiveOwner &owner)
{
    for (const QString &keyword : keywords) {
        if (isEmptyUserKeyWordLine(line, keyword, owner))
            return true;
    }
    return false;
}

// The text starts with the prefix, ignoring case. Every directive line of a song is compared with a score of keywords
// on every layout, and every in-line directive with the comment tags: nearly all differ in their first two letters,
// and comparing those first spares most of Qt's comparisons.
bool LineClassifier::startsWithIgnoringCase(QStringView text, QStringView prefix)
{
    if (prefix.isEmpty())
        return true;
    if (text.isEmpty())
        return false;
    // A surrogate folds with its pair: only Qt's comparison knows it.
    const auto differAt = [text, prefix](qsizetype i) {
        return !text[i].isSurrogate() && !prefix[i].isSurrogate() && folded(text[i]) != folded(prefix[i]);
    };
    if (differAt(0) || (text.size() > 1 && prefix.size() > 1 && differAt(1)))
        return false;
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool LineClassifier::isLinkWord(QStringView word)
{
    // Asked of every word drawn. Most start with no start's first letter, and every part looked for starts with a
    // dot, which most words lack: a character compared, and one searched for, decide them.
    const auto startsWith = [word](QLatin1String start) {
        return !word.isEmpty() && word.front() == QLatin1Char(start.front()) && word.startsWith(start);
    };
    return std::ranges::any_of(kLinkStarts, startsWith) ||
           (word.contains(u'.') &&
            std::ranges::any_of(kLinkParts, [word](QLatin1String part) { return word.contains(part); }));
}

bool LineClassifier::mayHoldLinkWord(QStringView text)
{
    const auto held = [text](QLatin1String marker) { return text.contains(marker); };
    return std::ranges::any_of(kLinkStarts, held) || std::ranges::any_of(kLinkParts, held);
}
