#include "directivevalues.h"

#include "song.h"

bool DirectiveValues::startsWithName(QStringView rest) const
{
    // An ASCII character equals only ASCII ones ignoring case; any other is compared in full.
    if (!m_name.isEmpty()) {
        const char16_t first = rest[0].unicode();
        const char16_t wanted = m_name[0].unicode();
        if (first < 0x80 && wanted < 0x80 && (first | 0x20) != (wanted | 0x20))
            return false;
    }
    return rest.startsWith(m_name, Qt::CaseInsensitive);
}

void DirectiveValues::take(QStringView text, qsizetype brace)
{
    const QStringView rest = text.sliced(brace + 1);
    if (rest.size() <= m_name.size())
        return;
    const QChar after = rest[m_name.size()];
    if ((after != u':' && after != u' ') || !startsWithName(rest))
        return;
    const qsizetype start = brace + 1 + m_name.size() + 1;
    if (after == u':') {
        m_colonFormStarts.append(start);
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
