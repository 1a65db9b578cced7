// One lyric line of a song, measured or drawn with the same decisions.
#include "lyricline.h"

#include "chordview.h"
#include "hexdigit.h"
#include "lineclassifier.h"
#include "prefs.h"
#include "songview.h"
#include "textchars.h"
#include "util.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <optional>

namespace {

// Chorus marking styles of the settings.
constexpr int kChorusBar = 0;
constexpr int kChorusShade = 2;

} // namespace

LyricLine::LyricLine(SongView &view, const QString &text, float width, QPainter *painter)
    : m_view(view)
    , m_text(text)
    , m_width(width)
    , m_painter(painter)
    , m_canvas(painter)
    , m_texts(view, painter)
    , m_owner(view.directiveOwner())
{}

TextRange LyricLine::draw(TextRange range, float &y, bool chorusMode)
{
    return draw(range, y, chorusMode, QStringView(m_text).mid(range.location, range.length).contains(u'['));
}

TextRange LyricLine::draw(TextRange range, float &y, bool chorusMode, bool holdsChordOpening)
{
    // The line without its line break.
    qsizetype end = range.end();
    while (end > range.location && TextChars::isLineTerminator(m_text[end - 1]))
        --end;
    const bool chordsAbove = !m_view.inlinechords();
    const bool hasChords = m_view.showChords() && holdsChordOpening;
    const float chordRow = hasChords && chordsAbove ? chordRowHeight(m_view) : 0;
    const int marker = m_view.prefs()->chorusMarker();

    Pen pen;
    if (chorusMode && marker != kChorusShade)
        pen.x = pen.chordX = 2 * spaceWidth();
    const float top = y;
    y += chordRow; // words are drawn at the top of the lyric row, their chords above it

    // A record drawn at the width it was laid out for, or wider, holds the words that fit there, the part of a word
    // broken to fit or a word that cannot be broken: the layout's trials decided that, and drawing need not make them
    // again.
    const bool asLaidOut = m_painter && (m_view.drawsRecordsAsLaidOut() || m_width >= layoutWidthReached());
    qsizetype pos = range.location;
    bool wordTaken = false;
    while (pos < end) {
        WordTrial word;
        qsizetype wordEnd;
        if (asLaidOut) {
            m_canvas = m_painter;
            wordEnd = drawWord(pos, end, pen, y);
            word = {wordEnd, true, false, {}};
        } else {
            const ViewState before = saveState();
            Pen trial = pen;
            m_canvas = nullptr;
            word = tryWord(pos, end, trial, y);
            wordEnd = word.end;
            if (word.overflows) {
                if (wordTaken) {
                    restoreState(before);
                    break;
                }
                // Alone on the line and still wider than the column: the word is broken between characters. One
                // that cannot be broken is taken as the trial measured it.
                const QList<qsizetype> breaks = word.whole ? breaksInWord(pos, word.end).at : word.breaks;
                if (!breaks.isEmpty()) {
                    restoreState(before);
                    wordEnd = fittingPartOfWord(pos, breaks, pen, y);
                    trial = pen;
                    drawWord(pos, wordEnd, trial, y);
                }
            }
            if (m_painter) {
                restoreState(before);
                m_canvas = m_painter;
                drawWord(pos, wordEnd, pen, y);
            } else {
                pen = trial;
            }
        }
        wordTaken = wordTaken || wordEnd > pos;
        if (pen.x == 0 && pen.chordX != 0)
            pen.x = pen.chordX; // a word of chords only moves the lyrics along
        if (!word.whole || wordEnd < word.end) {
            pos = wordEnd; // the rest of the word starts the next line
            break;
        }
        pos = consumeWhitespace(word.end, end, pen, y);
    }
    m_canvas = m_painter;

    m_view.raiseMaxwidth(pen.x);
    m_view.raiseMaxwidth(pen.chordX);
    const qsizetype consumed = pos >= end ? range.length : pos - range.location;
    m_chordRow = chordRow != 0;
    if (hasChords && !QStringView(m_text).mid(range.location, consumed).contains(u'[')) {
        y -= chordRow; // a wrapped continuation without chords has no chord row
        m_chordRow = false;
    }
    const bool lyrics = m_view.showLyrics();
    m_wordRow = (lyrics && pen.hasLyrics) || pen.hasComment || (lyrics && !hasChords) || (lyrics && !chordsAbove);
    if (m_wordRow)
        y += m_view.m_textMetrics.height();
    if (chorusMode)
        drawChorusMarker(marker, top, y);
    return {range.location, consumed};
}

float LyricLine::layoutWidthReached() const
{
    // A column's width and the layout's are the same sum taken in another order: they may differ in the last bits.
    constexpr float kRounding = 0.01f;
    return m_view.usableWidthForLines() - kRounding;
}

bool LyricLine::overflows(const Pen &pen) const
{
    return pen.x > m_width || pen.chordX > m_width;
}

LyricLine::WordBreaks LyricLine::breaksInWord(qsizetype pos, qsizetype afterWord, qsizetype most) const
{
    WordBreaks breaks;
    // The graphemes of a run of lyrics are found in the run and the character after it, which decides whether the
    // run's end is a boundary; the chord or directive before the run bears on none of them. So a word of chords
    // looks for none, and a long word's first break costs no pass over the rest of it.
    std::optional<QTextBoundaryFinder> graphemes;
    qsizetype runStart = pos;
    char closing = 0; // inside a chord (']') or a directive ('}'): no break there
    for (qsizetype i = pos; i < afterWord; ++i) {
        const QChar c = m_text[i];
        if (closing) {
            if (c == QLatin1Char(closing)) {
                closing = 0;
                breaks.settled = runStart = i + 1;
                graphemes.reset();
            }
            continue;
        }
        if (c == u'[' || c == u'{') {
            closing = c == u'[' ? ']' : '}';
            continue;
        }
        // After a lyric character that ends a grapheme cluster; a chord goes on with the syllable after it.
        if (c == u'}' || i + 1 >= afterWord)
            continue;
        if (!graphemes) {
            qsizetype runEnd = i;
            while (runEnd < afterWord && m_text[runEnd] != u'[' && m_text[runEnd] != u'{')
                ++runEnd;
            graphemes.emplace(QTextBoundaryFinder::Grapheme, m_text.constData() + runStart,
                              std::min(runEnd + 1, afterWord) - runStart);
        }
        graphemes->setPosition(i + 1 - runStart);
        if (graphemes->isAtBoundary()) {
            breaks.at.append(i + 1);
            if (breaks.at.size() == most)
                break;
        }
    }
    return breaks;
}

LyricLine::WordTrial LyricLine::tryWord(qsizetype pos, qsizetype end, Pen &pen, float y)
{
    // A long word is measured in leading parts, each twice as long as the one before, until one is too wide or the
    // word ends within one: a row of a word wrapped over many rows costs about what the row holds, not what the rest
    // of the word does. Widths grow with the part measured, so a part too wide means a word too wide; a part is
    // judged where its pen is the word's (its last break or the end of its last chord or directive), not at its
    // end, which may cut a chord that is then measured as written.
    constexpr qsizetype kFirstPart = 64;
    const ViewState before = saveState();
    const Pen start = pen;
    for (qsizetype part = kFirstPart;; part *= 2) {
        const qsizetype limit = part < end - pos ? pos + part : end;
        pen = start;
        const qsizetype reached = drawWord(pos, limit, pen, y);
        if (reached < limit || limit == end)
            return {reached, true, overflows(pen), {}};
        restoreState(before);
        WordBreaks breaks = breaksInWord(pos, limit);
        const qsizetype judged = std::max(breaks.settled, breaks.at.isEmpty() ? -1 : breaks.at.last());
        if (judged < 0)
            continue;
        pen = start;
        drawWord(pos, judged, pen, y);
        restoreState(before);
        if (!overflows(pen))
            continue;
        // No break from there on fits.
        if (!breaks.at.isEmpty())
            return {limit, false, true, std::move(breaks.at)};
        pen = start;
        return unbreakableStart(pos, end, pen, y);
    }
}

LyricLine::WordTrial LyricLine::unbreakableStart(qsizetype pos, qsizetype end, Pen &pen, float y)
{
    // Doubling the part again would measure the rest of a line of chords over and over: the line takes the word up to
    // its first break, all of it when it has none, so that is measured once.
    const QList<qsizetype> first = breaksInWord(pos, end, 1).at;
    const qsizetype taken = first.isEmpty() ? end : first.first();
    const qsizetype reached = drawWord(pos, taken, pen, y);
    const bool whole = reached < taken || reached == end || m_text[reached].isSpace();
    return {reached, whole, true, {}};
}

qsizetype LyricLine::fittingPartOfWord(qsizetype pos, const QList<qsizetype> &breaks, const Pen &pen, float y)
{
    // The longest part that fits, found by halving; at least the first grapheme, so every line takes some.
    qsizetype fitting = 0;
    qsizetype tooLong = breaks.size();
    const ViewState before = saveState();
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        Pen trial = pen;
        drawWord(pos, breaks[middle], trial, y);
        restoreState(before);
        (overflows(trial) ? tooLong : fitting) = middle;
    }
    return breaks[fitting];
}

float LyricLine::chordRowHeight(const SongView &view)
{
    if (view.appPrefs().showChordDiagrams())
        return float(view.chordDiagramSize().height());
    const TextMetrics &chord = view.m_chordMetrics;
    return float(view.showLyrics() ? chord.capHeight() + chord.descent() : chord.height());
}

float LyricLine::heightOfRows(const SongView &view, bool chordRow, bool wordRow)
{
    // The steps of draw from y = 0, in its float arithmetic.
    float y = chordRow ? chordRowHeight(view) : 0;
    if (wordRow)
        y += view.m_textMetrics.height();
    return y;
}

bool LyricLine::chorusSpansWidestLine(const Prefs &prefs)
{
    return prefs.chorusMarker() == kChorusShade;
}

float LyricLine::spaceWidth() const
{
    return float(m_view.m_textMetrics.blankWidth());
}

qsizetype LyricLine::drawWord(qsizetype pos, qsizetype end, Pen &pen, float y)
{
    WordState state = WordState::Lyrics;
    qsizetype runStart = pos; // the pending lyric run
    qsizetype nameStart = 0;  // a chord name or comment text being read
    float lastLyricEnd = 0;   // x where the last lyric run before a chord ended; 0 when none
    qsizetype i = pos;
    for (; i < end; ++i) {
        const QChar c = m_text[i];
        if (state == WordState::Chord) {
            if (c == u']') {
                completeChord(m_text.mid(nameStart, i - nameStart), pen, y, lastLyricEnd);
                runStart = i + 1;
                state = WordState::Lyrics;
            }
            continue;
        }
        if (state == WordState::Comment || state == WordState::Directive) {
            if (c == u'}') {
                if (state == WordState::Comment)
                    drawComment(m_text.mid(nameStart, i - nameStart), pen, y);
                runStart = i + 1;
                state = WordState::Lyrics;
            }
            continue;
        }
        if (c.isSpace())
            break;
        if (c == u'[') {
            drawLyricsWord(runStart, i - runStart, pen, y);
            if (runStart < i)
                lastLyricEnd = pen.x;
            runStart = i; // a chord that is never closed shows as written
            nameStart = i + 1;
            state = WordState::Chord;
        } else if (c == u'{') {
            drawLyricsWord(runStart, i - runStart, pen, y);
            state = startDirective(i, nameStart);
        } else if (c == u'}') {
            drawLyricsWord(runStart, i - runStart, pen, y); // a stray brace is not shown
            runStart = i + 1;
        }
    }
    if (state == WordState::Lyrics || state == WordState::Chord)
        drawLyricsWord(runStart, i - runStart, pen, y);
    return i;
}

LyricLine::WordState LyricLine::startDirective(qsizetype &pos, qsizetype &textStart)
{
    if (matchComment(pos, textStart)) {
        pos = textStart - 1;
        return WordState::Comment;
    }
    const QString tag = matchHighlightStart(pos);
    if (!tag.isEmpty()) {
        pos = startHighlight(pos, tag) - 1;
    } else if (startsWithAt(pos, QStringLiteral("{eoh}"), Qt::CaseSensitive)) {
        m_view.m_highlight = false;
    }
    return WordState::Directive; // skipped up to its "}"
}

void LyricLine::drawLyricsWord(qsizetype start, qsizetype length, Pen &pen, float y)
{
    if (length <= 0)
        return;
    pen.hasLyrics = true;
    const QStringView word = QStringView(m_text).mid(start, length);
    const bool highlighted = m_view.m_highlight;
    const TextMetrics &metrics = highlighted ? m_view.m_highlightMetrics : m_view.m_textMetrics;
    const qreal width = metrics.width(word);
    // Only drawing and a tab song's chords ask whether the word is a link: measuring a line never looks it up.
    if (m_view.showLyrics() && (m_canvas || m_view.isTab())) {
        const QRectF rect = mirrored(QRectF(pen.x, y, width, metrics.height()));
        // A link too long for the column is broken over lines: each piece leads to the whole link.
        const LyricRun &run = lyricRunAround(start, length);
        const bool link = run.link;
        // A tab song's chord is recorded while measuring too, as bracketed chords are, so that printing, which
        // reads the chords of the layout, knows it. Other words are drawn straight from the song's text.
        const QString written = m_view.isTab() ? word.toString() : QString();
        const bool tabChord = !link && m_view.isTab() && isTabSongChord(written, start + length);
        if (m_canvas && highlighted)
            fill(rect, m_view.m_highlightcolor);
        const QString chord = tabChord ? drawTabSongChord(written, rect) : QString();
        const QStringView shown = tabChord ? QStringView(chord) : word;
        if (m_canvas && link)
            m_view.m_links.append(LinkInfo(m_view.viewRect(rect), run.text));
        if (m_canvas && !m_view.isOutOfSight(rect)) {
            const Prefs &prefs = *m_view.prefs();
            QColor color = highlighted ? prefs.highlightfontprefs()->color() : prefs.textfontprefs()->color();
            if (link)
                underLineWord(rect, metrics.font());
            else if (tabChord)
                color = prefs.chordfontprefs()->color();
            m_texts->add(shown, rect.topLeft(), metrics, color);
        }
    }
    pen.x += float(width);
}

const LyricRun &LyricLine::lyricRunAround(qsizetype start, qsizetype length)
{
    // The rows of a word broken over many each look its run up: it is found once per layout or drawing.
    LyricRun &known = m_view.m_lyricRun;
    if (known.from <= start && start + length <= known.to && known.from < known.to)
        return known;
    // A run ends at whitespace, a chord or a directive; a line break of the layout does not end it.
    const auto endsRun = [](QChar c) { return c.isSpace() || c == u'[' || c == u']' || c == u'{' || c == u'}'; };
    qsizetype from = start;
    while (from > 0 && !endsRun(m_text[from - 1]))
        --from;
    qsizetype to = start + length;
    while (to < m_text.size() && !endsRun(m_text[to]))
        ++to;
    known.from = from;
    known.to = to;
    known.link = LineClassifier::isLinkWord(QStringView(m_text).sliced(from, to - from));
    known.text = known.link ? m_text.sliced(from, to - from) : QString();
    return known;
}

bool LyricLine::isTabSongChord(const QString &word, qsizetype after) const
{
    if (!m_view.isRealChord(word))
        return false;
    // Single letters and "Am" are common words too: they count as chords only among chords.
    if (word != u"A" && word != u"Am" && word != u"E")
        return true;
    const QString next = nextWordInText(after);
    return next.isEmpty() || m_view.isRealChord(next);
}

QString LyricLine::drawTabSongChord(const QString &word, const QRectF &wordRect)
{
    const QString name = m_view.transposedChordName(word);
    if (!m_canvas) {
        m_view.addChordHit(name, QRectF());
        return name;
    }
    const qreal grow = 0.5 * m_view.m_chordMetrics.descent();
    const QRectF rect = wordRect.adjusted(-grow, -grow, grow, grow);
    fill(rect, m_view.prefs()->chordfontprefs()->backgroundColor());
    m_view.addChordHit(name, m_view.viewRect(rect));
    return name;
}

QString LyricLine::nextWordInText(qsizetype pos) const
{
    while (pos < m_text.size() && (m_text[pos] == u' ' || m_text[pos] == u'\t'))
        ++pos;
    qsizetype end = pos;
    while (end < m_text.size() && !m_text[end].isSpace())
        ++end;
    return m_text.mid(pos, end - pos);
}

void LyricLine::completeChord(const QString &written, Pen &pen, float y, float lastLyricEnd)
{
    if (!m_view.showChords())
        return;
    const bool chordsAbove = !m_view.inlinechords();
    const QString name = m_view.transposedChordName(written);
    pen.chordX = std::max(pen.chordX, pen.x);
    if (pen.x < pen.chordX) {
        // The previous chord is wider than its syllable: the lyrics move on, and a line joins the split word.
        if (m_canvas && lastLyricEnd != 0 && m_view.showLyrics() && chordsAbove)
            joinSplitWord(lastLyricEnd, pen.chordX - 1.0f, y);
        pen.x = pen.chordX;
    }

    const QString shown = m_view.displayChordName(name);
    const bool diagrams = m_view.appPrefs().showChordDiagrams();
    const TextMetrics &metrics = m_view.m_chordMetrics;
    const QSizeF size = diagrams ? m_view.chordDiagramSize() : QSizeF(metrics.width(shown), metrics.height());
    qreal top = chordsAbove ? y - size.height() : y;
    qreal height = size.height();
    if (m_view.showLyrics() && chordsAbove) {
        top += metrics.descent(); // the chord's descent reaches into the lyric row
        height = y - top;
    }
    const qreal margin = metrics.leading() / 7.0;
    const QRectF rect = mirrored(QRectF(pen.chordX, top + margin, size.width(), height));
    if (m_canvas && !m_view.isOutOfSight(rect)) {
        if (diagrams) {
            drawChordDiagram(name, rect);
        } else {
            const FontPrefs &font = *m_view.prefs()->chordfontprefs();
            fill(rect.adjusted(-margin, -margin, margin, margin), font.backgroundColor());
            m_texts->add(shown, QPointF(rect.x(), top), m_view.m_chordMetrics, font.color());
        }
    }
    const qreal grow = 2 * margin;
    const bool clickable = m_canvas && !m_view.printing();
    m_view.addChordHit(name, clickable ? m_view.viewRect(rect.adjusted(-grow, -grow, grow, grow)) : QRectF());

    pen.chordX += float(size.width());
    if (!chordsAbove)
        pen.x += float(size.width());
    pen.chordX += spaceWidth();
}

void LyricLine::drawChordDiagram(const QString &name, const QRectF &rect)
{
    if (m_view.locatingOnly())
        return;
    // A chord that neither the song nor the library defines shows its name over an empty diagram. The
    // diagram turns the title into Latin or German naming itself, so it gets the name in letter names.
    Chord chord = m_view.chordForName(name).value_or(Chord());
    chord.setTitle(m_view.respelledChordName(name));
    ChordView diagrams;
    diagrams.setShowTitle(true);
    diagrams.setPrinting(m_view.printing());
    // The diagram draws its own title: the texts queued before it come first, in reading order.
    m_texts->draw();
    diagrams.drawChord(*m_canvas, chord, rect);
}

void LyricLine::joinSplitWord(float fromX, float toX, float y)
{
    const qreal lineY = y + 0.5 * m_view.m_textMetrics.height();
    m_texts->drawFills(); // the line stands above the backgrounds drawn before it
    m_canvas->save();
    m_canvas->setPen(QPen(textColor(), 1.0));
    m_canvas->drawLine(QPointF(mirroredX(fromX), lineY), QPointF(mirroredX(toX), lineY));
    m_canvas->restore();
}

void LyricLine::drawComment(const QString &comment, Pen &pen, float y)
{
    const TextMetrics &metrics = m_view.m_commentMetrics;
    const qreal width = metrics.width(comment);
    const QRectF rect = mirrored(QRectF(pen.x, y, width, metrics.height()));
    if (m_canvas && m_view.showLyrics() && !m_view.isOutOfSight(rect)) {
        const FontPrefs &font = *m_view.prefs()->commentfontprefs();
        fill(rect, font.backgroundColor());
        QColor color = font.color();
        color.setAlphaF(1.0f);
        m_texts->add(comment, rect.topLeft(), metrics, color);
    }
    pen.x += float(width);
    pen.hasComment = true;
}

qsizetype LyricLine::consumeWhitespace(qsizetype pos, qsizetype end, Pen &pen, float y)
{
    for (; pos < end && m_text[pos].isSpace(); ++pos) {
        const bool highlighted = m_view.m_highlight;
        const TextMetrics &metrics = highlighted ? m_view.m_highlightMetrics : m_view.m_textMetrics;
        const qreal width = m_text[pos] == u'\t' ? metrics.width(u"        ") : metrics.blankWidth();
        if (highlighted)
            fill(mirrored(QRectF(pen.x, y, width, metrics.height())), m_view.m_highlightcolor);
        pen.x += float(width);
    }
    return pos;
}

void LyricLine::underLineWord(const QRectF &rect, const QFont &font)
{
    const qreal lineY = rect.y() + TextMetrics(font).ascent() + 2.0;
    m_texts->drawFills(); // the line stands above the word's highlight
    m_canvas->save();
    m_canvas->setPen(QPen(m_view.printing() ? QColor(Qt::black) : textColor(), 1.0));
    m_canvas->drawLine(QPointF(rect.left(), lineY), QPointF(rect.right(), lineY));
    m_canvas->restore();
}

void LyricLine::drawChorusMarker(int style, float top, float bottom)
{
    if (!m_canvas)
        return;
    if (style == kChorusBar) {
        fill(mirrored(QRectF(0, top, spaceWidth(), bottom - top)), textColor());
    } else if (style == kChorusShade) {
        QColor shade = textColor();
        shade.setAlphaF(0.1f);
        fill(mirrored(QRectF(0, top, m_view.maxwidth(), bottom - top)), shade);
    }
}

bool LyricLine::matchComment(qsizetype pos, qsizetype &textStart) const
{
    // The tags without the brace every directive at pos starts with: compared from the letter after it, where most
    // directives already differ from them.
    static const QString tags[] = {QStringLiteral("c:"),     QStringLiteral("ci:"),
                                   QStringLiteral("cb:"),    QStringLiteral("comment:"),
                                   QStringLiteral("soblk:"), QStringLiteral("start_of_block:")};
    const QStringView text = QStringView(m_text).mid(pos + 1);
    for (const QString &tag : tags) {
        qsizetype length = LineClassifier::startsWithIgnoringCase(text, tag) ? tag.size() : 0;
        if (length == 0 && !m_owner.user.isEmpty())
            length = LineClassifier::variantLength(text, tag, m_owner.user);
        if (length == 0)
            length = LineClassifier::variantLength(text, tag, m_owner.instrument);
        if (length > 0) {
            textStart = pos + 1 + length;
            return true;
        }
    }
    // A capo directive, for anyone, is shown as written, "capo: 2", in comment style.
    if (LineClassifier::startsWithIgnoringCase(text, u"capo")) {
        textStart = pos + 1;
        return true;
    }
    return false;
}

QString LyricLine::matchHighlightStart(qsizetype pos) const
{
    const QString plain = QStringLiteral("{soh");
    const qsizetype after = pos + plain.size();
    if (!startsWithAt(pos, plain, Qt::CaseSensitive) || after >= m_text.size())
        return QString();
    if (m_text[after] == u'}' || m_text[after] == u' ')
        return plain;
    // Compared piece by piece: the tag is made only when it is there.
    const QString &name = m_owner.user.isEmpty() ? m_owner.instrument : m_owner.user;
    return m_text[after] == u'-' && startsWithAt(after + 1, name, Qt::CaseSensitive) ? plain + u'-' + name : QString();
}

qsizetype LyricLine::startHighlight(qsizetype pos, const QString &tag)
{
    m_view.m_highlight = true;
    m_view.m_highlightcolor = m_view.prefs()->highlightfontprefs()->backgroundColor();
    // "{soh #FF0000}": a colour of the section's own, read by hand: a line may hold thousands of these.
    const qsizetype hash = pos + tag.size() + 1;
    if (!startsWithAt(pos + tag.size(), QStringLiteral(" #"), Qt::CaseSensitive))
        return pos + tag.size();
    qsizetype end = hash + 1;
    while (end < m_text.size() && HexDigit::value(m_text[end]) >= 0)
        ++end;
    if (end == hash + 1 || end == m_text.size() || m_text[end] != u'}')
        return pos + tag.size();
    const QColor color = Util::colorFromHexString(m_text.sliced(hash, end - hash));
    if (color.isValid())
        m_view.m_highlightcolor = color;
    return end;
}

bool LyricLine::startsWithAt(qsizetype pos, const QString &tag, Qt::CaseSensitivity cs) const
{
    return QStringView(m_text).mid(pos).startsWith(tag, cs);
}

LyricLine::ViewState LyricLine::saveState() const
{
    return {m_view.m_highlight, m_view.m_highlightcolor, m_view.m_chords.size(), m_view.m_links.size()};
}

void LyricLine::restoreState(const ViewState &state)
{
    m_view.m_highlight = state.highlight;
    m_view.m_highlightcolor = state.highlightcolor;
    m_view.m_chords.resize(state.chordCount);
    m_view.m_links.resize(state.linkCount);
}

QColor LyricLine::textColor() const
{
    return m_view.prefs()->textfontprefs()->color();
}

qreal LyricLine::mirroredX(qreal x) const
{
    return m_view.rightToLeft() ? m_width - x : x;
}

QRectF LyricLine::mirrored(const QRectF &rect) const
{
    return QRectF(m_view.mirroredX(rect.x(), rect.width(), m_width), rect.y(), rect.width(), rect.height());
}

void LyricLine::fill(const QRectF &rect, const QColor &color)
{
    if (m_canvas)
        m_texts->fill(rect, color);
}
