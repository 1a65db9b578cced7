// One pass over the "{" of a song text, as loading a library does for every song.
#include "songmetadatascan.h"

#include "directivevalues.h"
#include "song.h"
#include "tagdirective.h"
#include "titledirectives.h"

#include <QStringList>
#include <QVarLengthArray>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Where the first "{" at or after from stands; -1 when none does. Eight characters are looked at a time: the scan
// steps from brace to brace over every song of a library, and the braces stand a line or so apart.
qsizetype braceFrom(QStringView text, qsizetype from)
{
#ifdef __SSE2__
    const __m128i brace = _mm_set1_epi16(u'{');
    for (; from + 8 <= text.size(); from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.utf16() + from));
        if (const unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(units, brace))))
            return from + __builtin_ctz(found) / 2;
    }
#endif
    for (; from < text.size(); ++from)
        if (text[from] == u'{')
            return from;
    return -1;
}

// The first directive of each name looked up ignoring case: where its value starts. The names are the title's and
// the subtitle's, each in their order of lookup, then a few of one name each.
class ValueStarts
{
public:
    enum class Single { Key, Musicpath, MidiIndex, Duration };

    ValueStarts()
        : m_starts(names().size(), -1)
    {}

    // Takes the directive whose name runs from the "{" to the ":" at colon.
    void take(QStringView name, qsizetype colon)
    {
        const QList<QStringView> &all = names();
        for (qsizetype i = 0; i < m_starts.size(); ++i)
            if (m_starts[i] < 0 && DirectiveValues::isName(name, all[i]))
                m_starts[i] = colon + 1;
    }
    // The value of the first directive of the name; "" without one.
    QString valueOf(const QString &text, Single name) const
    {
        const qsizetype start = m_starts[titleNames().size() + subtitleNames().size() + qsizetype(name)];
        return start >= 0 ? Song::valueFromInText(text, start) : QString();
    }
    QString title(const QString &text) const { return firstNonEmptyValue(text, 0, titleNames().size()); }
    QString subtitle(const QString &text) const
    {
        return firstNonEmptyValue(text, titleNames().size(), subtitleNames().size());
    }
    static qsizetype longestName() { return 10; } // "midi-index"

private:
    static const QStringList &titleNames() { return TitleDirectives::title(); }
    static const QStringList &subtitleNames() { return TitleDirectives::subtitle(); }
    // In the order of the starts; made once, shared by every scan.
    static const QList<QStringView> &names()
    {
        static const QList<QStringView> names = [] {
            QList<QStringView> all;
            for (const QStringList *group : {&titleNames(), &subtitleNames()})
                for (const QString &name : *group)
                    all.append(name);
            all << u"key" << u"musicpath" << u"midi-index" << u"duration";
            for ([[maybe_unused]] const QStringView name : all)
                Q_ASSERT(name.size() <= longestName());
            return all;
        }();
        return names;
    }

    // The first non-empty value among the first directives of count names from first on, in their order.
    QString firstNonEmptyValue(const QString &text, qsizetype first, qsizetype count) const
    {
        for (qsizetype i = first; i < first + count; ++i) {
            if (m_starts[i] < 0)
                continue;
            QString value = Song::valueFromInText(text, m_starts[i]);
            if (!value.isEmpty())
                return value;
        }
        return QString();
    }

    QVarLengthArray<qsizetype, 12> m_starts;
};

// Where the ":" that ends a directive name opening at the "{" at brace stands; -1 when none stands within
// the longest name looked up.
qsizetype nameEnd(QStringView text, qsizetype brace)
{
    const qsizetype last = std::min(text.size(), brace + 2 + ValueStarts::longestName());
    for (qsizetype at = brace + 1; at < last; ++at)
        if (text[at] == u':')
            return at;
    return -1;
}

} // namespace

SongMetadataScan::SongMetadataScan(const QString &text)
{
    const QStringView view(text);
    ValueStarts starts;
    DirectiveValues times(u"time");
    // A tag directive's value may hold a "{": the tags go on behind its "}", as a search for the next does.
    qsizetype tagsFrom = 0;
    for (qsizetype brace = braceFrom(view, 0); brace >= 0; brace = braceFrom(view, brace + 1)) {
        times.take(view, brace);
        const qsizetype colon = nameEnd(view, brace);
        if (colon < 0)
            continue;
        starts.take(view.sliced(brace + 1, colon - brace - 1), colon);
        if (brace < tagsFrom)
            continue;
        if (std::optional<TagDirective::Match> tag = TagDirective::at(text, brace)) {
            m_tags.append(std::move(tag->value));
            tagsFrom = tag->end;
        }
    }
    m_tags.removeDuplicates();
    m_title = starts.title(text);
    m_subtitle = starts.subtitle(text);
    m_key = starts.valueOf(text, ValueStarts::Single::Key);
    m_musicpath = starts.valueOf(text, ValueStarts::Single::Musicpath);
    m_midiIndex = starts.valueOf(text, ValueStarts::Single::MidiIndex);
    m_playingTime = Song::playingTimeFrom(times.values(text), starts.valueOf(text, ValueStarts::Single::Duration));
}
