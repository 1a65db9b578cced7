/*
 * Records where the values of directives with one name start, as a scan over a song text reports
 * each "{". values() later reads them back through Song::valueOnLineFromInText. The text passed to
 * values() must be the one the positions came from.
 */
#include "directivevalues.h"

#include "song.h"

bool DirectiveValues::isName(QStringView name, QStringView wanted)
{
    if (name.size() != wanted.size())
        return false;
    // Only 'A' to 'Z' give a difference below 26, because smaller units wrap to large char16_t
    // values. For example, 'C' becomes 'c', while '@' and 'a' stay as they are.
    const auto lowered = [](char16_t c) { return char16_t(c + (char16_t(c - u'A') < 26 ? u'a' - u'A' : 0)); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const char16_t want = wanted[i].unicode();
        if (unit >= 0x80 || want >= 0x80)
            return name.compare(wanted, Qt::CaseInsensitive) == 0;
        if (lowered(unit) != lowered(want))
            return false;
    }
    return true;
}

void DirectiveValues::take(QStringView text, qsizetype brace)
{
    const QStringView rest = text.sliced(brace + 1);
    if (rest.size() <= m_name.size())
        return;
    const QChar after = rest[m_name.size()];
    if ((after != u':' && after != u' ') || !isName(rest.first(m_name.size()), m_name))
        return;
    // The value starts behind the colon or blank. For the name "title" and "{title: x}" at brace
    // 0, start is 0+1+5+1 = 7.
    const qsizetype start = brace + 1 + m_name.size() + 1;
    if (after == u':') {
        m_colonFormStarts.append(start);
        // Clearing here keeps only the blank-form values written after the last "{name:".
        m_blankFormStarts.clear();
    } else {
        m_blankFormStarts.append(start);
    }
}

QStringList DirectiveValues::values(const QString &text) const
{
    QStringList values;
    for (const QVarLengthArray<qsizetype, 4> *starts : {&m_colonFormStarts, &m_blankFormStarts})
        for (const qsizetype start : *starts)
            values.append(Song::valueOnLineFromInText(text, start));
    return values;
}
