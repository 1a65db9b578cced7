// Exporting a song as chord-over-lyrics text, as plain text and as rich text (RTF).
#include "song.h"

#include "appcontext.h"
#include "attributedtext.h"
#include "exportedfiles.h"
#include "linepieces.h"
#include "prefs.h"
#include "rtfwriter.h"
#include "titledirectives.h"

#include <cmath>

namespace {

// The shared settings; their defaults while none exist.
const Prefs &exportPrefs()
{
    if (const Prefs *prefs = AppContext::instance()->prefs())
        return *prefs;
    static const Prefs defaults;
    return defaults;
}

bool writeExport(const QString &path, const QByteArray &bytes, const QString &kind, QString *error, bool *replaced)
{
    ExportedFiles file;
    file.write(path, bytes, QStringLiteral("export %1 to %2").arg(kind, path));
    return file.outcome(error, replaced);
}

QFont textFont(float scale)
{
    return exportPrefs().textfontprefs()->fontWithScale(scale);
}

// The lyric row and the chord row are padded with non-breaking spaces, which no reader drops or breaks at.
constexpr QChar kPad = QChar(0x00a0);

enum class Padded { None, ChordRow, LyricRow };

// The width of one pad, as padNarrowerRow measures it.
qreal padWidth()
{
    AttributedText pad;
    pad.appendPlain(QString(kPad));
    return Song::widthOfWord(&pad);
}

// Appends pads without attributes to the narrower row until it is at least as wide as the other. The number
// of pads is computed, so a pad that measures nothing (or a width that is no number) cannot loop forever. Each row
// measures as wide as what it measures from (AttributedText::measureFromEnd).
Padded padNarrowerRow(AttributedText &chordRow, AttributedText &lyricRow, qreal padWidth)
{
    const qreal chordWidth = Song::widthOfWord(&chordRow);
    const qreal lyricWidth = Song::widthOfWord(&lyricRow);
    const qreal missing = std::abs(chordWidth - lyricWidth);
    if (missing == 0 || !(padWidth > 0) || !std::isfinite(missing) || !std::isfinite(padWidth))
        return Padded::None;
    const bool chordRowNarrower = chordWidth < lyricWidth;
    (chordRowNarrower ? chordRow : lyricRow).appendPlain(QString(qsizetype(std::ceil(missing / padWidth)), kPad));
    return chordRowNarrower ? Padded::ChordRow : Padded::LyricRow;
}

// Writes chord lines as a chord row over a lyric row, with the settings' fonts and the pad's width read once
// for the whole song. The chord row is built at the end of the text itself, and the lyric row beside it is kept
// from line to line with the metrics of its fonts: a row of a million runs is never copied.
class ChordLineWriter
{
public:
    ChordLineWriter()
        : m_lyricsFont(exportPrefs().textfontprefs()->fontWithScale(1.0f))
        , m_chordFont(exportPrefs().chordfontprefs()->fontWithScale(1.0f))
        , m_chordColor(exportPrefs().chordfontprefs()->color())
        , m_padWidth(padWidth())
    {}

    void append(AttributedText &text, const QStringList &chords, const QStringList &lyrics)
    {
        // The lyric row is empty: the text took its runs at the end of the line before.
        AttributedText &chordRow = text;
        chordRow.measureFromEnd();
        // Pairs only: a caller's lists of different lengths never read past the shorter one.
        const qsizetype pairs = std::min(chords.size(), lyrics.size());
        bool chordReachesRowEnd = false;
        for (qsizetype i = 0; i < pairs; ++i) {
            // A chord at least as wide as its syllable would touch the next chord and read as one with it.
            if (chordReachesRowEnd) {
                chordRow.appendPlain(m_pad);
                padNarrowerRow(chordRow, m_lyricRow, m_padWidth);
            }
            chordRow.append(chords[i], m_chordFont, m_chordColor);
            m_lyricRow.append(QString(lyrics[i]).replace(u' ', kPad), m_lyricsFont);
            chordReachesRowEnd =
                padNarrowerRow(chordRow, m_lyricRow, m_padWidth) != Padded::ChordRow && !chords[i].isEmpty();
        }
        text.appendPlain(QStringLiteral("\n"));
        text.append(std::move(m_lyricRow));
        text.appendPlain(QStringLiteral("\n"));
    }

private:
    const QFont m_lyricsFont;
    const QFont m_chordFont;
    const QColor m_chordColor;
    const qreal m_padWidth;
    // Shared by the pads between chords: a row of chords holds one between every two.
    const QString m_pad = QString(kPad);
    AttributedText m_lyricRow;
};

// The whole song as rich text: titles centred, lyrics lines with their chord rows, comment lines left out.
AttributedText formattedSong(const Song &song)
{
    const QFont lyricsFont = textFont(1.0f);
    ChordLineWriter chordLines;
    AttributedText text;
    TextRange range;
    while (const std::optional<QString> line = Song::getNextLineForText(song.text(), range)) {
        if (line->startsWith(u'#'))
            continue;
        const QString title = Song::valueInText(*line, TitleDirectives::title());
        const QString subtitle = Song::valueInText(*line, TitleDirectives::subtitle());
        if (!title.isEmpty()) {
            text.append(title + u'\n', textFont(1.5f), QColor(), true);
        } else if (!subtitle.isEmpty()) {
            text.append(subtitle + u'\n', textFont(1.2f), QColor(), true);
        } else {
            const QString stripped = Song::stripControlSequencesFromLine(*line);
            const std::optional<LinePieces> pieces = LinePieces::fromLine(stripped);
            if (!pieces)
                text.append(stripped + u'\n', lyricsFont);
            else if (exportPrefs().showlyricsonly())
                text.append(pieces->lyrics.join(u' ') + u'\n', lyricsFont);
            else
                chordLines.append(text, pieces->chords, pieces->lyrics);
        }
    }
    return text;
}

} // namespace

bool Song::exportTabtoURL(const QString &path, QString *error, bool *replaced) const
{
    QString tab;
    TextRange range;
    while (const std::optional<QString> line = getNextLineForText(heldText(), range)) {
        if (line->startsWith(u'#'))
            continue;
        QString lyrics = stripControlSequencesFromLine(*line);
        QString chords;
        if (extractChordLine(chords, lyrics))
            tab += chords + u'\n';
        tab += lyrics + u'\n';
    }
    return writeExport(path, tab.toUtf8(), QStringLiteral("tab"), error, replaced);
}

bool Song::exportTXTtoURL(const QString &path, QString *error, bool *replaced) const
{
    return writeExport(path, plainText().toUtf8(), QStringLiteral("txt"), error, replaced);
}

bool Song::exportRTFtoURL(const QString &path, QString *error, bool *replaced) const
{
    return writeExport(path, RtfWriter::rtfFromAttributedText(formattedSong(*this)), QStringLiteral("rtf"), error,
                       replaced);
}

AttributedText Song::formattedTextForChordLine(const QStringList &chords, const QStringList &lyrics) const
{
    AttributedText text;
    ChordLineWriter().append(text, chords, lyrics);
    return text;
}

qreal Song::widthOfWord(const AttributedText *text)
{
    return text ? text->width() : 0;
}
