// Widths of plain Latin text summed from its characters and the pairs they form, each shaped once per font.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// At the magnified size text is measured at, Qt keeps no glyph in its cache (the glyphs are too large for it):
// shaping a new word loads each of its glyphs' advances from the font file again. A song's first layout met
// each of its words new. Text in the Latin script shapes pair by pair (kerning between neighbours, no glyph
// substituted), so its advance is the sum of its characters' advances and of the kerning of its neighbouring
// pairs: Qt adds advances in 1/64 of a device pixel, so the sum is the advance it gives the whole text, to the
// last bit. A character's advance comes from shaping it alone, a pair's kerning from the first text shaped whole
// that holds it. Other scripts, marks, controls, text whose shaping substitutes glyphs (a ligature) and text
// without a Latin letter are left to Qt's shaping of the whole text.
class CharAdvances
{
public:
    // `measured`: the font as text is measured in it on the reference device (TextMetrics::measuredFont).
    explicit CharAdvances(const QFont &measured);

    // The text's glyphs as Qt shapes it on the reference device: one font's glyph indexes, and their positions on
    // the baseline from the start of the text.
    struct Glyphs
    {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
        qreal advance = 0;
    };

    // The text's advance on the reference device, or nothing when Qt must shape it.
    std::optional<qreal> width(QStringView text);
    // The text's glyphs, or nothing when Qt must shape it: a text with a character width() would leave to Qt or
    // from another font than the rest, a word whose pairs are not all learnt, or a text ending in a blank.
    std::optional<Glyphs> glyphs(QStringView text);
    // The same into the glyphs given, whose lists keep their room from one text to the next, from the pairs learnt
    // so far: false when Qt must shape the text or a pair is new. Shapes no text whole, only a character met for the
    // first time: a text it fails for fails cheaply each time it is asked again.
    bool knownGlyphs(QStringView text, Glyphs &glyphs);
    // Shapes the characters now, and learns the kerning of every pair of the pair characters, so that later
    // text in them finds them ready.
    void prepare(QStringView characters, QStringView pairCharacters);

private:
    // Advances in 1/64 of a reference-device pixel, Qt's own unit.
    struct Glyph
    {
        quint32 index = 0;
        qint64 advance = 0;
        // The font the glyph comes from: the font's own, or the one Qt falls back on for the character.
        QRawFont font;
    };

    // Null for a character that needs its text shaped whole. A text's every character is looked up: the glyph is
    // not copied, and stays where it is as long as the advances do.
    const Glyph *character(char16_t c);
    // Shapes the text whole and returns its advance; learns the kerning of its pairs into pairs when its glyphs are
    // its characters' own (`learnt`).
    qreal learnPairs(QStringView text, QHash<quint32, qint64> &pairs, bool *learnt = nullptr);
    bool glyphsWithPairs(QStringView text, const QHash<quint32, qint64> &pairs, Glyphs &glyphs);
    // Learns the pairs of a long text piece by piece, down to the pieces that substitute glyphs.
    void learnEveryPair(QStringView text);

    QFont m_font;
    bool m_prepared = false;
    // The plain characters' glyphs, each in a slot of its own; empty until shaped, an empty glyph for a character
    // that does not shape alone.
    std::vector<std::optional<std::optional<Glyph>>> m_characters;
    // Kerning of the pairs learnt, keyed by their first character in the high half.
    QHash<quint32, qint64> m_pairs;
    // The same for text without a letter, which Qt shapes in no script.
    QHash<quint32, qint64> m_unscriptedPairs;
};
