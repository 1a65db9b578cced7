// The song view's layout side: its state, chord names, and the dispatch of each line to its drawing operation.
#include "songview.h"

#include "appcontext.h"
#include "chorddisplayoptions.h"
#include "chords.h"
#include "columnflow.h"
#include "fontprefs.h"
#include "gridline.h"
#include "lineclassifier.h"
#include "lyricline.h"
#include "prefs.h"
#include "songclicks.h"
#include "songframe.h"
#include "songlayout.h"
#include "songsettings.h"
#include "songtransposition.h"
#include "songviewdelegate.h"
#include "tabline.h"
#include "titleline.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Read again from prefs() by every layout, so a change to the large-diagram setting takes effect
// at the next calcLineInfosForText rather than only at construction.
QSizeF diagramSizeFor(const Prefs &prefs)
{
    return prefs.largeChordDiagrams() ? QSizeF(60, 90) : QSizeF(48, 60);
}

// Settings for views that live while the application has none (tests, tools): the defaults.
Prefs &defaultPrefs()
{
    // A function-local static: it is built on the first call and then shared by every view that
    // has neither its own settings nor the application's.
    static Prefs prefs;
    return prefs;
}

// The font is scaled to the zoom, while its metrics take widths from the font at scale 1. At zoom
// 1 the scaled font already is that reference, so the second fontWithScale call is skipped. For
// example, zoom 1.5 gives a font at 1.5 whose metrics are built from the scale-1 font and the zoom
// 1.5.
void setFont(QFont &font, TextMetrics &metrics, const FontPrefs &prefs, float zoom)
{
    font = prefs.fontWithScale(zoom);
    metrics = TextMetrics::zoomed(font, zoom == 1.0f ? font : prefs.fontWithScale(1.0f));
}

} // namespace

// The metrics start from a default font and get the settings' fonts only when setFonts runs during
// a layout.
SongView::SongView()
    : m_textMetrics(QFont())
    , m_chordMetrics(QFont())
    , m_commentMetrics(QFont())
    , m_tabMetrics(QFont())
    , m_highlightMetrics(QFont())
{
    // m_prefs is still null here, so this size comes from the application's settings or the
    // defaults; a later setPrefs reaches it only at the next layout.
    m_chordDiagramSize = diagramSizeFor(*prefs());
}

SongView::~SongView() = default;

// Chooses the view's own copy, then the application's settings, then the defaults, so the result
// is never null.
Prefs *SongView::prefs() const
{
    if (m_prefs)
        return m_prefs;
    if (Prefs *shared = AppContext::instance()->prefs())
        return shared;
    return &defaultPrefs();
}

// Skips m_prefs on purpose: chord display options and similar settings follow the application even
// in a print or preview view.
const Prefs &SongView::appPrefs() const
{
    if (const Prefs *shared = AppContext::instance()->prefs())
        return *shared;
    return defaultPrefs();
}

DirectiveOwner SongView::directiveOwner() const
{
    return {SongSettings::currentUser(), SongSettings::currentInstrumentTitle()};
}

ChordDisplayOptions SongView::chordDisplayOptions() const
{
    return appPrefs().chordDisplayOptions();
}

// Without a delegate there is no song, and callers get an empty SongPtr.
SongPtr SongView::song() const
{
    return m_delegate ? m_delegate->songForSongView(*this) : SongPtr();
}

void SongView::setFonts(const FontPrefs &text, const FontPrefs &chord, const FontPrefs &comment, const FontPrefs &tab,
                        const FontPrefs &highlight, float zoom)
{
    setFont(m_textfont, m_textMetrics, text, zoom);
    setFont(m_chordfont, m_chordMetrics, chord, zoom);
    setFont(m_commentfont, m_commentMetrics, comment, zoom);
    setFont(m_tabfont, m_tabMetrics, tab, zoom);
    setFont(m_highlightfont, m_highlightMetrics, highlight, zoom);
}

// Static, so it repeats appPrefs' choice between the application's settings and the defaults
// itself. Fonts are prepared at scale 1, the reference that setFont measures with at any zoom.
void SongView::prepareFonts()
{
    const Prefs *shared = AppContext::instance()->prefs();
    const Prefs &prefs = shared ? *shared : defaultPrefs();
    for (const auto &font : {prefs.textfontprefs(), prefs.chordfontprefs(), prefs.commentfontprefs(),
                             prefs.tabfontprefs(), prefs.highlightfontprefs()})
        TextMetrics::prepare(font->fontWithScale(1.0f));
    for (const QFont &heading : TitleLine::headingFonts(prefs))
        TextMetrics::lookUp(heading);
}

// The layout leaves its chord hits in m_chords; takeLayoutChords moves them to m_layoutChords
// before the generation is raised, so anything checking the generation sees the new chords.
void SongView::calcLineInfosForText(const QString &text, float width)
{
    m_chordDiagramSize = diagramSizeFor(*prefs());
    SongLayout(*this, text, width).run();
    takeLayoutChords();
    ++m_layoutGeneration;
}

void SongView::takeLayoutChords()
{
    // Measured, not drawn: the hits name the chords, and none has a place to be clicked at until the screen
    // locates them. Swapped rather than copied, so that the click areas reuse the previous layout's room.
    m_layoutChords.swap(m_chords);
    m_chords.clear();
}

std::optional<LinesAtZoom> SongView::linesAtZoom(const QString &text, float width)
{
    return SongLayout(*this, text, width).linesAtViewZoom();
}

// The width is read before measured is moved into takeLines. The generation rises only when the
// lines were taken, since a refusal leaves the view unchanged.
bool SongView::takeLinesAtZoom(const QString &text, LinesAtZoom measured)
{
    const float width = measured.width;
    if (!SongLayout(*this, text, width).takeLines(std::move(measured)))
        return false;
    ++m_layoutGeneration;
    return true;
}

void SongView::adjustFrameForView(QSizeF visibleSize, bool autozoom)
{
    SongFrame(*this).adjustFrameForView(visibleSize, autozoom);
}

int SongView::numColumnsForSize(QSizeF size) const
{
    return ColumnFlow::columnsForView(lineHeights(), m_maxwidth, size, m_outerborder);
}

void SongView::autoZoomForSize(QSizeF size)
{
    SongFrame(*this).autoZoomForSize(size);
}

QList<double> SongView::lineHeights() const
{
    QList<double> heights;
    heights.reserve(m_lines.size());
    for (const LineInfo &line : m_lines)
        heights.append(line.height);
    return heights;
}

float SongView::yForLine(qint64 line) const
{
    const qsizetype before = std::clamp<qint64>(line, 0, m_lines.size());
    double y = 0;
    for (qsizetype i = 0; i < before; ++i)
        y += m_lines[i].height;
    return float(y);
}

// The position is clamped so that a huge unsigned value cannot wrap negative. The result is the
// first record whose range ends after it. With ranges ending at 5 and 12, position 5 gives record
// 1, and position 40 also gives record 1, the last. An empty layout gives 0.
qint64 SongView::lineForCursorPos(quint64 position) const
{
    const qint64 at = qint64(std::min<quint64>(position, std::numeric_limits<qint64>::max()));
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].range.end() > at)
            return i;
    }
    return std::max<qsizetype>(m_lines.size() - 1, 0);
}

void SongView::drawRect(QPainter &painter, const QRectF &dirty)
{
    m_screen.drawRect(painter, dirty);
}

// A pause matches from its position to one text line plus 2 points below it, and the first match
// in list order wins. With a text height of 14 and a pause at 100, every y from 100 up to just
// below 116 finds it.
std::optional<PauseInfo> SongView::pauseForPosition(double y) const
{
    const double lineHeight = m_textMetrics.height();
    for (const PauseInfo &pause : m_pauses) {
        if (pause.position <= y && y < pause.position + lineHeight + 2.0)
            return pause;
    }
    return std::nullopt;
}

// The click areas are brought up to date first, since a layout leaves m_chords empty until the
// screen locates them.
void SongView::mouseDown(QPointF point)
{
    m_screen.updateClickAreas();
    SongClicks(*this).mouseDown(point);
}

bool SongView::isClickableAt(QPointF point)
{
    m_screen.updateClickAreas();
    return SongClicks(*this).isClickableAt(point);
}

QStringList SongView::uniqueChordNamesFromPositionY(float y)
{
    // From the song's top on, every chord counts: the layout's names are all of them in drawing order, so the
    // command states and the chord pane need no click areas, which take a second pass over the whole song.
    QStringList names = y <= 0 ? uniqueChordNames() : chordNamesFromPositionY(y);
    // Hashed, keeping the first of each: a song of many chord names must not cost their square. Repeats go before
    // the respelling as well, so a song's million chords are respelled as a handful of names.
    names.removeDuplicates();
    for (QString &name : names)
        name = respelledChordName(name);
    // Respelling can turn two different names into the same text, so duplicates are removed once
    // more.
    names.removeDuplicates();
    return names;
}

QStringList SongView::chordNamesFromPositionY(float y)
{
    m_screen.updateClickAreas();
    return SongClicks(*this).chordNamesFromPositionY(y);
}

QStringList SongView::uniqueChordNames() const
{
    // A song's million chords name a handful of chords: each is looked for among the names found so far, compared
    // with them while they are few, since hashing every one of a million names cost ten times more.
    constexpr qsizetype kCompared = 32;
    QStringList names;
    QSet<QString> hashed;
    for (const Chord &chord : m_layoutChords) {
        const QString &title = chord.title();
        // While up to 32 names are known, the list is searched directly. When the 33rd is
        // appended, the set is built from all of them, and every later name is inserted into it.
        // The list alone keeps the drawing order.
        if (names.size() <= kCompared ? names.contains(title) : hashed.contains(title))
            continue;
        names.append(title);
        if (names.size() == kCompared + 1)
            hashed = QSet<QString>(names.cbegin(), names.cend());
        else if (names.size() > kCompared + 1)
            hashed.insert(title);
    }
    return names;
}

float SongView::heightOfSong() const
{
    double height = 2.0 * m_outerborder;
    for (const LineInfo &line : m_lines)
        height += line.height;
    return float(height);
}

TextRange SongView::drawTitle(const QString &text, TextRange range, float width, float &y, QPainter *painter)
{
    return TitleLine(*this, painter).drawTitle(text, range, width, y);
}

TextRange SongView::drawSubTitle(const QString &text, TextRange range, float width, float &y, QPainter *painter)
{
    return TitleLine(*this, painter).drawSubTitle(text, range, width, y);
}

TextRange SongView::drawLine(const QString &text, TextRange range, float width, float &y, bool chorusMode,
                             QPainter *painter)
{
    return LyricLine(*this, text, width, painter).draw(range, y, chorusMode);
}

TextRange SongView::drawTabLine(const QString &text, TextRange range, float width, float &y, QPainter *painter)
{
    return TabLine(*this, painter).draw(text, range, width, y);
}

// Returns the range unchanged, because a grid row consumes its whole record. Measuring replaces
// cells, while drawing only reads them.
TextRange SongView::drawGridLine(const QString &text, QList<GridCell> &cells, TextRange range, float width, float &y,
                                 QPainter *painter)
{
    GridLine grid(*this, painter);
    if (painter)
        grid.draw(cells, width, y);
    else
        cells = grid.measure(text, range, y);
    return range;
}

// An image of no width is skipped without moving y, which also keeps the division below from
// dividing by zero. Images are scaled down to the width, never up, keeping their proportions:
// 400×300 in a width of 200 is drawn 200×150, and y grows by 150. Measuring only advances y.
void SongView::drawImage(const QImage &image, float width, float &y, QPainter *painter)
{
    if (image.width() <= 0)
        return;
    const qreal drawnWidth = std::min<qreal>(image.width(), width);
    const qreal drawnHeight = image.height() * drawnWidth / image.width();
    if (painter)
        painter->drawImage(QRectF(0, y, drawnWidth, drawnHeight), image);
    y += float(drawnHeight);
}

// The drawing state comes from the record before dispatch. The order of the tests decides a
// record's kind when several flags are set. A new-page record, or one flagged chords, passes every
// branch: nothing is drawn and y stays where it was.
void SongView::drawLineInfo(const QString &text, const LineInfo &line, float width, float &y, QPainter *painter)
{
    m_highlight = line.highlight;
    m_highlightcolor = line.highlightcolor;
    m_titlefontsize = line.titlefontsize;
    if (line.title) {
        drawTitle(text, line.range, width, y, painter);
    } else if (line.subtitle) {
        drawSubTitle(text, line.range, width, y, painter);
    } else if (line.tab) {
        drawTabLine(text, line.range, width, y, painter);
    } else if (line.gridCells) {
        QList<GridCell> cells = *line.gridCells; // shared, not copied: drawing only reads the cells
        drawGridLine(text, cells, line.range, width, y, painter);
    } else if (!line.image.isNull()) {
        drawImage(line.image, width, y, painter);
    } else if (!line.newPage && !line.chords) {
        drawLine(text, line.range, width, y, line.chorus, painter);
    }
}

// Only names containing '#' are respelled flat, and only those containing 'b' are respelled sharp;
// any other name is returned as it came.
QString SongView::respelledChordName(const QString &name) const
{
    QString shown = name;
    if (m_allChordsFlat && shown.contains(u'#'))
        shown = Chord::flatChordForName(shown);
    if (m_allChordsSharp && shown.contains(u'b'))
        shown = Chord::sharpChordForName(shown);
    return shown;
}

QString SongView::displayChordName(const QString &name) const
{
    return Chord::displayNameForChordname(respelledChordName(name), chordDisplayOptions());
}

// A transposition of zero, or a name that is not a valid chord, comes back unchanged. Otherwise
// the accidental favoured for the song's key steers the spelling.
QString SongView::transposedChordName(const QString &name) const
{
    if (m_transpose == 0 || !Chord::isValidChord(name))
        return name;
    return Chord::transpose(name, m_transpose, favoredTransposeChar());
}

// Without a song, an empty key is passed to the automatic choice.
QChar SongView::favoredTransposeChar() const
{
    if (m_transpose == 0 || m_isTab)
        return QChar();
    const SongPtr shown = song();
    return SongTransposition::automaticFavor(shown ? shown->key() : QString(), m_transpose);
}

// The hash holds the index of the first definition of each title, so a lookup does not walk all
// the song's definitions.
std::optional<Chord> SongView::tempChordForTitle(const QString &name) const
{
    const auto found = m_tempchordIndexes.constFind(name);
    if (found == m_tempchordIndexes.cend())
        return std::nullopt;
    return m_tempchords.at(*found);
}

// The song's own definition takes precedence; the library is consulted only when the application
// has one, and otherwise there is no chord.
std::optional<Chord> SongView::chordForName(const QString &name) const
{
    if (std::optional<Chord> own = tempChordForTitle(name))
        return own;
    // The library's first fingering, retuned for the current tuning, as the chord pane shows it first.
    Chords *library = AppContext::instance()->chords();
    return library ? library->fingeringToDraw(name) : std::nullopt;
}

bool SongView::isRealChord(const QString &word) const
{
    return Chord::isRealChord(word, AppContext::instance()->chords());
}

// A null sight means drawing everything, so nothing is out of sight. The rectangle is grown by its
// own height on every side before the test: an item 12 points high is kept while it lies within 12
// points of the sight.
bool SongView::isOutOfSight(const QRectF &rect) const
{
    if (m_sight.isNull())
        return false;
    // Glyphs reach a little beyond the box they are placed by, never as far as its height.
    const qreal reach = rect.height();
    return !viewRect(rect).adjusted(-reach, -reach, reach, reach).intersects(m_sight);
}

void SongView::raiseMaxwidth(float width)
{
    m_maxwidth = std::max(m_maxwidth, width);
}

// In a 300-point column, an item 50 wide at x 10 is placed at 240 when the text runs right to
// left.
qreal SongView::mirroredX(qreal x, qreal itemWidth, qreal columnWidth) const
{
    return m_rightToLeft ? columnWidth - x - itemWidth : x;
}

// Validity is checked on the name as given, before it is trimmed. Then surrounding parentheses
// with at least one character inside are removed, followed by one trailing '|' or '_': "(G)"
// becomes "G", "D|" becomes "D", and "(A7_)" becomes "A7".
void SongView::addChordHit(const QString &name, const QRectF &bounds)
{
    if (!Chord::isValidChord(name) && !Chord::isNashvilleNumber(name))
        return;
    QString title = name;
    if (title.size() >= 3 && title.startsWith(u'(') && title.endsWith(u')'))
        title = title.mid(1, title.size() - 2);
    if (title.size() >= 2 && (title.endsWith(u'|') || title.endsWith(u'_')))
        title.chop(1);
    Chord hit;
    hit.setTitle(title);
    hit.setBounds(bounds);
    m_chords.append(hit);
}
