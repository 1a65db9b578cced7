// Widths of plain Latin text from the advances of its characters and the kerning of their pairs.
#include "charadvances.h"

#include "textmetrics.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Qt's unit of advance: 1/64 of a device pixel.
constexpr qreal kUnitsPerPixel = 64;
// Pairs learnt are kept, but not without end.
constexpr qsizetype kKeptPairs = 50000;
// Qt shapes a longer text in several items, with no kerning between them: text learnt from is kept shorter.
constexpr qsizetype kLongestLearnt = 1024;

// Characters that shape on their own in the Latin script or take the script of the letters beside them: printable
// ASCII, the Latin letters and signs up to Latin Extended-B (no soft hyphen, which Qt shapes by its context) and
// the dashes, quotes and dots of general punctuation. No controls, marks, spaces of other widths or joiners.
bool isPlain(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) || (c >= 0x2010 && c <= 0x2027);
}

// Every character that may be plain has a slot of its own: those up to Latin Extended-B theirs, the punctuation
// after them.
constexpr char16_t kPunctuationStart = 0x2010;
constexpr qsizetype kPunctuationSlot = 0x250;
constexpr qsizetype kSlots = kPunctuationSlot + 0x2027 - kPunctuationStart + 1;

qsizetype slotOf(char16_t c)
{
    return c < kPunctuationStart ? c : kPunctuationSlot + (c - kPunctuationStart);
}

bool hasLatinLetter(QStringView text)
{
    // ASCII's Latin letters are told apart without a look-up in Unicode's tables.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? (u | 0x20) >= u'a' && (u | 0x20) <= u'z' : QChar::script(u) == QChar::Script_Latin;
    });
}

// A text holding every ordered pair of the characters once (a de Bruijn sequence of order 2).
QString everyPairOf(QStringView characters)
{
    const qsizetype count = characters.size();
    QString text;
    // Lyndon words of length 1 or 2 in order, each written out, give every pair once around a cycle.
    for (qsizetype first = 0; first < count; ++first) {
        text += characters[first];
        for (qsizetype second = first + 1; second < count; ++second) {
            text += characters[first];
            text += characters[second];
        }
    }
    if (!text.isEmpty())
        text += text.front();
    return text;
}

quint32 pairKey(QChar first, QChar second)
{
    return quint32(first.unicode()) << 16 | second.unicode();
}

std::optional<qint64> inUnits(qreal advance)
{
    const qreal units = advance * kUnitsPerPixel;
    if (units != std::round(units))
        return std::nullopt;
    return qint64(units);
}

// The stand-in font Qt shapes a character no installed font has with is no font file: it has no tables.
bool isStandIn(const QGlyphRun &run)
{
    return run.rawFont().fontTable("head").isEmpty();
}

// The text shaped whole as QFontMetricsF::horizontalAdvance() shapes it: its advance, and its glyphs with their
// positions from the left, or no glyphs when a character has no font.
struct Shaped
{
    qreal advance = 0;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    // The font of the first run.
    QRawFont font;
};

Shaped shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font, TextMetrics::referenceDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    // Text that ends in a space counts it, as QFontMetricsF::horizontalAdvance() does.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    // Keeps the glyphs shaped for the line for its glyph runs, rather than shaping the text again for them.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped{line.horizontalAdvance(), {}, {}};
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (isStandIn(run))
            return {shaped.advance, {}, {}, {}};
        if (shaped.glyphs.isEmpty())
            shaped.font = run.rawFont();
        shaped.glyphs.append(run.glyphIndexes());
        shaped.positions.append(run.positions());
    }
    return shaped;
}

} // namespace

CharAdvances::CharAdvances(const QFont &measured)
    : m_font(measured)
    , m_characters(kSlots)
{}

std::optional<qreal> CharAdvances::width(QStringView text)
{
    // Text of digits or punctuation alone is shaped in no script, which may kern it otherwise than a word: its
    // pairs are kept apart.
    QHash<quint32, qint64> &pairs = hasLatinLetter(text) ? m_pairs : m_unscriptedPairs;
    bool pairsKnown = true;
    qint64 total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph *glyph = character(text[i].unicode());
        if (!glyph)
            return std::nullopt;
        total += glyph->advance;
        if (i == 0 || !pairsKnown)
            continue;
        const auto kerning = pairs.constFind(pairKey(text[i - 1], text[i]));
        pairsKnown = kerning != pairs.constEnd();
        if (pairsKnown)
            total += *kerning;
    }
    if (pairsKnown)
        return total / kUnitsPerPixel;
    if (text.size() > kLongestLearnt)
        return std::nullopt;
    return learnPairs(text, pairs);
}

std::optional<CharAdvances::Glyphs> CharAdvances::glyphs(QStringView text)
{
    Glyphs shaped;
    if (knownGlyphs(text, shaped))
        return shaped;
    // Text of digits or punctuation alone is shaped in no script, which may kern it otherwise than a word: its
    // pairs are learnt from such texts, the first time each is met.
    if (text.isEmpty() || text.back().isSpace() || hasLatinLetter(text) || text.size() > kLongestLearnt)
        return std::nullopt;
    learnPairs(text, m_unscriptedPairs);
    if (!glyphsWithPairs(text, m_unscriptedPairs, shaped))
        return std::nullopt;
    return shaped;
}

bool CharAdvances::knownGlyphs(QStringView text, Glyphs &glyphs)
{
    // The blanks a text ends in are no part of its shaped line: Qt gives them no glyph.
    if (text.isEmpty() || text.back().isSpace())
        return false;
    return glyphsWithPairs(text, hasLatinLetter(text) ? m_pairs : m_unscriptedPairs, glyphs);
}

bool CharAdvances::glyphsWithPairs(QStringView text, const QHash<quint32, qint64> &pairs, Glyphs &glyphs)
{
    // Written through pointers: appending to a QList glyph by glyph cost more than finding the glyphs.
    glyphs.indexes.resize(text.size());
    glyphs.positions.resize(text.size());
    quint32 *indexes = glyphs.indexes.data();
    QPointF *positions = glyphs.positions.data();
    qint64 x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph *glyph = character(text[i].unicode());
        if (!glyph || (i > 0 && glyph->font != glyphs.font))
            return false;
        if (i == 0)
            glyphs.font = glyph->font;
        if (i > 0) {
            const auto kerning = pairs.constFind(pairKey(text[i - 1], text[i]));
            if (kerning == pairs.constEnd())
                return false;
            x += *kerning;
        }
        indexes[i] = glyph->index;
        positions[i] = QPointF(x / kUnitsPerPixel, 0);
        x += glyph->advance;
    }
    glyphs.advance = x / kUnitsPerPixel;
    return true;
}

void CharAdvances::prepare(QStringView characters, QStringView pairCharacters)
{
    // Several of a song's fonts are often one font.
    if (m_prepared)
        return;
    m_prepared = true;
    for (const QChar c : characters)
        character(c.unicode());
    learnEveryPair(everyPairOf(pairCharacters));
}

void CharAdvances::learnEveryPair(QStringView text)
{
    if (text.size() < 2)
        return;
    bool learnt = false;
    if (text.size() <= kLongestLearnt)
        learnPairs(text, m_pairs, &learnt);
    // A pair that substitutes glyphs is never learnt: text holding it is shaped whole.
    if (learnt || text.size() == 2)
        return;
    // The halves share a character, so that the pair across them is learnt too.
    const qsizetype half = text.size() / 2;
    learnEveryPair(text.first(half + 1));
    learnEveryPair(text.sliced(half));
}

const CharAdvances::Glyph *CharAdvances::character(char16_t c)
{
    if (!isPlain(c))
        return nullptr;
    std::optional<std::optional<Glyph>> &known = m_characters[slotOf(c)];
    if (!known) {
        const Shaped shaped = shape(QString(QChar(c)), m_font);
        const std::optional<qint64> advance = inUnits(shaped.advance);
        known.emplace();
        if (shaped.glyphs.size() == 1 && advance)
            known->emplace(Glyph{shaped.glyphs.first(), *advance, shaped.font});
    }
    return *known ? &**known : nullptr;
}

qreal CharAdvances::learnPairs(QStringView text, QHash<quint32, qint64> &pairs, bool *learnt)
{
    const Shaped shaped = shape(text.toString(), m_font);
    if (shaped.glyphs.size() != text.size())
        return shaped.advance;
    // Each glyph's kerning with the next: its advance as shaped in the text less its own.
    QList<qint64> kernings;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal next = i + 1 < text.size() ? shaped.positions[i + 1].x() : shaped.advance;
        const std::optional<qint64> advance = inUnits(next - shaped.positions[i].x());
        const Glyph *own = character(text[i].unicode());
        if (!advance || !own || own->index != shaped.glyphs[i])
            return shaped.advance;
        kernings.append(*advance - own->advance);
    }
    // The last glyph kerns with nothing: were its advance changed, the text shaped otherwise than pair by pair.
    if (kernings.last() != 0)
        return shaped.advance;
    if (pairs.size() >= kKeptPairs)
        pairs.clear();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        pairs.insert(pairKey(text[i], text[i + 1]), kernings[i]);
    if (learnt)
        *learnt = true;
    return shaped.advance;
}
