// Chord diagrams drawn on any QPainter: the grid, single diagrams, images and selection.
#include "chordview.h"

#include "chordgrid.h"
#include "diagramsettings.h"
#include "fretboarddrawing.h"
#include "instrument.h"
#include "keyboarddrawing.h"
#include "log.h"
#include "staffdrawing.h"
#include "systemlook.h"
#include "textfile.h"
#include "textmetrics.h"

#include <QBuffer>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Margin in points kept on each side of a single chord image: a 100 by 120 image draws its diagram
// in the 98 by 118 rectangle at (1, 1).
constexpr qreal imageInset = 1.0;
// A staff is drawn 0.6 times as wide as it is tall, unless half the staff area is narrower.
constexpr qreal staffWidthOverHeight = 0.6;
constexpr int keyboardTitleRows = 4; // a keyboard's title is as large as that of a four-fret diagram

// One key per note, in the notes' order: the white key it sits on and whether it is the sharp
// above it.
QList<KeyboardDrawing::Key> keysOf(const QList<Note> &notes)
{
    QList<KeyboardDrawing::Key> keys;
    for (const Note &note : notes)
        keys.append({note.whiteKeyboardKey(), note.isSharp()});
    return keys;
}

// One head per note, placed on the treble or the bass staff as treble says, keeping each note's
// sharp.
QList<StaffDrawing::Head> headsOf(const QList<Note> &notes, bool treble)
{
    QList<StaffDrawing::Head> heads;
    for (const Note &note : notes)
        heads.append({note.stafflineTreble(treble), note.isSharp()});
    return heads;
}

// Where a click selects a chord: its bounds, and for a keyboard chord the staves below them too.
QRectF clickArea(const Chord &chord, bool keyboard)
{
    return keyboard ? chord.bounds().united(ChordGrid::staffArea(chord.bounds())) : chord.bounds();
}

} // namespace

// The string count is read once, when the view is made, while the drawing methods read the other
// diagram settings afresh at each call.
ChordView::ChordView()
    : m_numstrings(DiagramSettings::current().instrument.numstrings())
    , m_foregroundColor(SystemLook::textColor())
    , m_backgroundColor(SystemLook::textBackgroundColor())
{}

// Lays the chords out in m_numcols columns over rect and stores each chord's cell as its bounds,
// which drawRect, diagramsRect and mouseDown then use. The grid is built for exactly
// m_chords.size() cells, so bounds()[i] exists for each chord.
QSizeF ChordView::calcChordsBoundsWithRect(const QRectF &rect)
{
    const bool keyboard = DiagramSettings::current().instrument.isKeyboard();
    const ChordGrid grid(m_chords.size(), rect, m_numcols, keyboard);
    for (int i = 0; i < m_chords.size(); ++i)
        m_chords[i].setBounds(grid.bounds()[i]);
    return grid.extent();
}

// Starts from a null rectangle, which united() passes over, so the result covers only the chords'
// click areas and stays null with no chords.
QRectF ChordView::diagramsRect() const
{
    const bool keyboard = DiagramSettings::current().instrument.isKeyboard();
    QRectF drawn;
    for (const Chord &chord : m_chords)
        drawn = drawn.united(clickArea(chord, keyboard));
    return drawn;
}

void ChordView::drawRect(QPainter &painter, const QRectF &bounds) const
{
    // An inverted view is filled with the foreground color.
    painter.fillRect(bounds, m_invert ? m_foregroundColor : m_backgroundColor);
    const DiagramSettings settings = DiagramSettings::current();
    // The grid's diagrams share one scale, whatever their base-fret labels.
    DiagramStyle gridStyle = style();
    // Handedness comes from the current settings, not from the view.
    gridStyle.leftHanded = settings.display.leftHandedChordDisplay;
    gridStyle.sharedLabelRoom = true;
    for (const Chord &chord : m_chords) {
        // A keyboard chord in the grid gets its keyboard and two staves but no title; a fretted
        // chord is first mapped through the instrument's tuning.
        if (settings.instrument.isKeyboard())
            drawKeyboardChord(painter, chord, chord.bounds());
        else
            drawFretted(painter, settings.instrument.tunedChordForChord(chord), chord.bounds(), gridStyle, settings);
    }
}

// Gathers the view's flags into the style each drawing takes; leftHanded and sharedLabelRoom keep
// their defaults for the callers to set.
DiagramStyle ChordView::style() const
{
    DiagramStyle style;
    style.foreground = m_foregroundColor;
    style.background = m_backgroundColor;
    style.viewInverted = m_invert;
    style.showTitle = m_showTitle;
    style.markTempChords = m_markTempChords;
    style.markFavoriteChords = m_markFavoriteChords;
    style.markEditableChords = m_markEditableChords;
    style.printing = m_printing;
    return style;
}

// The chord is drawn as it is passed, without tuning; imageForChord tunes it before calling.
void ChordView::drawChord(QPainter &painter, const Chord &chord, const QRectF &bounds) const
{
    const DiagramSettings settings = DiagramSettings::current();
    DiagramStyle diagramStyle = style();
    diagramStyle.leftHanded = settings.display.leftHandedChordDisplay;
    // Here a keyboard chord gets a title and no staves, unlike in the grid.
    if (settings.instrument.isKeyboard()) {
        drawTitledKeyboard(painter, chord, bounds, diagramStyle, settings);
        return;
    }
    drawFretted(painter, chord, bounds, diagramStyle, settings);
}

void ChordView::drawFretted(QPainter &painter, const Chord &chord, const QRectF &bounds,
                            const DiagramStyle &diagramStyle, const DiagramSettings &settings) const
{
    // Uses the string count read when the view was made, not the current instrument's.
    const FretDiagram diagram = FretDiagram::fromChord(chord, m_numstrings, settings);
    FretboardDrawing(diagram, bounds, m_numstrings, diagramStyle).paint(painter);
}

// An in-line or printed diagram of a keyboard instrument: the chord's name above its keyboard. The two
// staves need more room than a diagram in a song line has; the chord view's grid shows them.
void ChordView::drawTitledKeyboard(QPainter &painter, const Chord &chord, const QRectF &bounds,
                                   const DiagramStyle &diagramStyle, const DiagramSettings &settings) const
{
    QRectF keyboard = bounds;
    if (m_showTitle) {
        const QString title = chord.displayName(settings.display);
        // Five sixths of the height spread over four rows, at least 1 point, then shrunk to fit
        // the width: bounds 60 high start from 60 * 5/6 / 4 = 12.5 points.
        const QFont font = TextMetrics::fontFittingWidth(
            title, SystemLook::systemFont(std::max<qreal>(bounds.height() * 5 / 6 / keyboardTitleRows, 1)),
            bounds.width());
        const QSizeF size = TextMetrics::sizeWithFont(title, font);
        // Centered across the bounds, with its top at the top of the bounds.
        TextMetrics::drawAtPoint(&painter, title, QPointF(bounds.x() + (bounds.width() - size.width()) / 2, bounds.y()),
                                 font, diagramStyle.lineColor(chord.invert()));
        // The keyboard takes what is left below the title's measured height.
        keyboard.setTop(bounds.y() + size.height());
    }
    // A selected chord in an inverted view draws plain: the two inversions cancel.
    const bool inverted = m_invert != chord.invert();
    KeyboardDrawing(keysOf(chord.notes(settings.instrument)), keyboard, inverted).paint(painter);
}

void ChordView::drawKeyboardChord(QPainter &painter, const Chord &chord, const QRectF &bounds) const
{
    const DiagramSettings settings = DiagramSettings::current();
    const QList<Note> notes = chord.notes(settings.instrument);
    const bool inverted = m_invert != chord.invert();
    KeyboardDrawing(keysOf(notes), bounds, inverted).paint(painter);
    // Bass staff at the left, treble staff from the middle; narrow cells narrow the staves so they never meet.
    const QRectF staves = ChordGrid::staffArea(bounds);
    // Staves 40 high and 100 wide give min(24, 50) = 24; at 40 wide, min(24, 20) = 20, so the
    // treble staff at x + 20 starts just where the bass staff ends.
    const qreal staffWidth = std::min(staffWidthOverHeight * staves.height(), staves.width() / 2);
    const QRectF bass(staves.x(), staves.y(), staffWidth, staves.height());
    StaffDrawing(headsOf(notes, false), bass, false, m_foregroundColor, m_backgroundColor, inverted).paint(painter);
    StaffDrawing(headsOf(notes, true), bass.translated(staves.width() / 2, 0), true, m_foregroundColor,
                 m_backgroundColor, inverted)
        .paint(painter);
}

void ChordView::mouseDown(const QPointF &point)
{
    const bool keyboard = DiagramSettings::current().instrument.isKeyboard();
    for (Chord &chord : m_chords) {
        // Chords before the hit, and every chord when nothing is hit, lose their selection; chords
        // after the hit are not reached.
        if (!clickArea(chord, keyboard).contains(point)) {
            chord.setInvert(false);
            continue;
        }
        chord.setInvert(true);
        // The delegate gets a copy: its reaction may replace this view's chords.
        const Chord selected = chord;
        if (m_delegate)
            m_delegate->chordView(*this, selected);
        // Stops at the first hit, so at most one chord is selected and the loop does not go on
        // over chords the delegate may have replaced.
        return;
    }
}

void ChordView::mouseUp()
{
    // Clears the selection of every chord, hit or not.
    for (Chord &chord : m_chords)
        chord.setInvert(false);
}

template <typename Draw> QImage ChordView::renderImage(const QRectF &bounds, Draw draw) const
{
    // Each side rounds up, so 10.2 by 5 points gives an 11 by 5 image; a zero or negative side
    // gives a null image.
    const QSize size(qCeil(bounds.width()), qCeil(bounds.height()));
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // One pixel per point, so text measured in points draws at its measured size.
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Transparent, so any part the drawing leaves unfilled lets the background behind the image
    // show.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Moves the top-left of bounds to pixel (0, 0), so draw works in the same coordinates as
    // bounds.
    painter.translate(-bounds.topLeft());
    draw(painter);
    return image;
}

QImage ChordView::imageForChord(const Chord &chord, const QRectF &bounds) const
{
    const Instrument &instrument = DiagramSettings::current().instrument;
    // The chord is tuned and drawn one point in from the image's edges.
    const QRectF inset = bounds.adjusted(imageInset, imageInset, -imageInset, -imageInset);
    return renderImage(bounds,
                       [&](QPainter &painter) { drawChord(painter, instrument.tunedChordForChord(chord), inset); });
}

QImage ChordView::imageWithBounds(const QRectF &bounds) const
{
    // The whole grid in the chords' stored bounds; chords outside bounds are cut off by the
    // image's edges.
    return renderImage(bounds, [&](QPainter &painter) { drawRect(painter, bounds); });
}

QImage ChordView::notesImageForChord(const Chord &chord, const QRectF &bounds) const
{
    const QList<Note> notes = chord.notes(DiagramSettings::current().instrument);
    return renderImage(bounds, [&](QPainter &painter) {
        // Only the treble staff, with the view's inversion rather than the chord's.
        StaffDrawing(headsOf(notes, true), bounds, true, m_foregroundColor, m_backgroundColor, m_invert).paint(painter);
    });
}

QImage ChordView::keyboardImageForChord(const Chord &chord, const QRectF &bounds) const
{
    const QList<Note> notes = chord.notes(DiagramSettings::current().instrument);
    return renderImage(bounds,
                       [&](QPainter &painter) { KeyboardDrawing(keysOf(notes), bounds, m_invert).paint(painter); });
}

qreal ChordView::keyboardChord(const Chord &chord, qreal maxWidth) const
{
    // The width a keyboard for these notes takes when it may be at most maxWidth wide.
    return KeyboardDrawing::widthForMaxWidth(keysOf(chord.notes(DiagramSettings::current().instrument)), maxWidth);
}

QImage ChordView::chordImage(const Chord &chord, const QSizeF &size)
{
    // A fresh view: the current look's colors, titled, with every other flag at its default.
    ChordView view;
    view.setShowTitle(true);
    return view.imageForChord(chord, QRectF(QPointF(), size));
}

bool ChordView::writeImageOfSize(const Chord &chord, const QSizeF &size, const QString &path)
{
    const QImage image = chordImage(chord, size);
    QByteArray png;
    QBuffer buffer(&png);
    // Encoded into memory first, so a failed draw or encoding writes no file at all.
    buffer.open(QIODevice::WriteOnly);
    // A null image, from a size rounding to zero, is logged as a failed draw.
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        Log::write(QStringLiteral("Could not draw chord image %1").arg(path));
        return false;
    }
    QString error;
    // Each failure is logged and gives false; true only when the bytes are written.
    if (!TextFile::writeBytes(path, png, &error)) {
        Log::write(QStringLiteral("Could not write chord image %1: %2").arg(path, error));
        return false;
    }
    return true;
}
