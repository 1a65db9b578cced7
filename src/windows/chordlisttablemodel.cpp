// The rows of the chord library window.
#include "chordlisttablemodel.h"

#include "chords.h"
#include "chordview.h"
#include "chordwindowcontext.h"
#include "instrument.h"

#include <QPainter>

#include <algorithm>

namespace {

// Points left clear above and below a row's keyboard.
constexpr int keyboardRowMargin = 3;

// A search counts as a fret search only when its first character is a digit, so "022" is one and
// "Am" is not; an empty search never is. For a fret search, fingerings() keeps only the chords
// whose description holds the whole search text.
bool isFretSearch(const QString &search)
{
    return !search.isEmpty() && search.front().isDigit();
}

} // namespace

ChordListTableModel::ChordListTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

// If every diagram fits side by side, there is one column per diagram, and at least one even when
// the count is zero. Otherwise as many whole diagram widths fit as the width allows, again at
// least one. Example with a diagram width of 48 and a width of 200: 3 diagrams need 144, so there
// are 3 columns; 6 diagrams need 288, so there are int(200 / 48) = 4 columns.
int ChordListTableModel::diagramColumns(int count, qreal width, qreal diagramWidth)
{
    if (count * diagramWidth <= width)
        return std::max(1, count);
    return std::max(1, int(width / diagramWidth));
}

// The diagram size is not part of the cache key, so cached pixmaps drawn at the old size are
// dropped, and views are told to ask for the diagrams column again.
void ChordListTableModel::setLargeDiagrams(bool large)
{
    m_large = large;
    clearImages();
}

// The cache is kept because the width is part of each cache key. Views are only told to ask for
// the diagrams column again, which then misses the cache at the new width.
void ChordListTableModel::setImageWidth(int width)
{
    if (width == m_imageWidth)
        return;
    m_imageWidth = width;
    Q_EMIT dataChanged(index(0, DiagramsColumn), index(rowCount() - 1, DiagramsColumn), {Qt::DecorationRole});
}

// The ratio is not in the cache key, so pixmaps drawn for the old ratio must go.
void ChordListTableModel::setDevicePixelRatio(qreal ratio)
{
    if (ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    clearImages();
}

// The search is kept with the names because it filters each name's fingerings and is part of the
// image cache key.
void ChordListTableModel::setNames(const QStringList &names, const QString &search)
{
    beginResetModel();
    m_names = names;
    m_search = search;
    endResetModel();
}

void ChordListTableModel::clearImages()
{
    m_images.clear();
    Q_EMIT dataChanged(index(0, DiagramsColumn), index(rowCount() - 1, DiagramsColumn), {Qt::DecorationRole});
}

int ChordListTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

int ChordListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A null pixmap, for a name without fingerings, becomes an empty QVariant, so the view draws no
// decoration for that row.
QVariant ChordListTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    const QString &name = m_names[index.row()];
    if (index.column() == NameColumn && role == Qt::DisplayRole)
        return Chord::displayNameForChordname(name, ChordWindowContext::displayOptions());
    if (index.column() == DiagramsColumn && role == Qt::DecorationRole) {
        const QPixmap image = imageForName(name);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    return {};
}

// Without a library the result is empty. Invert is switched off on each chord of the returned list
// before it is handed back.
QList<Chord> ChordListTableModel::fingerings(const QString &name) const
{
    Chords *library = ChordWindowContext::chords();
    QList<Chord> chords = library ? library->chordsForTitle(name) : QList<Chord>();
    const Instrument &instrument = ChordWindowContext::instrument();
    if (isFretSearch(m_search))
        chords.removeIf([&](const Chord &c) { return !c.description(instrument).contains(m_search); });
    for (Chord &chord : chords)
        chord.setInvert(false);
    return chords;
}

// The key joins name, width and search with newlines: name "C" at width 320 with no search gives
// "C\n320\n". A null pixmap is cached too, so a name with no fingerings is not looked up again
// until the cache is cleared.
QPixmap ChordListTableModel::imageForName(const QString &name) const
{
    const QString key = name + u'\n' + QString::number(m_imageWidth) + u'\n' + m_search;
    const auto cached = m_images.constFind(key);
    if (cached != m_images.constEnd())
        return *cached;
    const QList<Chord> chords = fingerings(name);
    QPixmap image;
    // A keyboard row shows only the first fingering; a fretted row draws all of them as diagrams.
    if (!chords.isEmpty())
        image = ChordWindowContext::isKeyboard() ? keyboardImage(chords.front()) : diagramsImage(chords);
    m_images.insert(key, image);
    return image;
}

// The image is only as wide as the keyboard that keyboardChord() lays out. Its height is the full
// row, with 3 points clear above and 3 below, so the keyboard itself stands rowHeight() - 6 high.
QPixmap ChordListTableModel::keyboardImage(const Chord &chord) const
{
    const ChordView view;
    const qreal width = view.keyboardChord(chord, keyboardWidth());
    // The keyboard keeps clear of the row's edges, as a fretboard diagram keeps clear of its cell's, so that
    // the keyboards of neighbouring rows do not touch.
    const QImage keyboard = view.keyboardImageForChord(chord, QRectF(0, 0, width, rowHeight() - 2 * keyboardRowMargin));
    QImage row(keyboard.width(), rowHeight(), QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    QPainter painter(&row);
    painter.drawImage(QPointF(0, keyboardRowMargin), keyboard);
    painter.end();
    return QPixmap::fromImage(row);
}

QPixmap ChordListTableModel::diagramsImage(const QList<Chord> &chords) const
{
    const QRectF bounds(0, 0, m_imageWidth, rowHeight());
    ChordView view;
    view.setChords(chords);
    view.setNumcols(diagramColumns(int(chords.size()), bounds.width(), diagramWidth()));
    view.calcChordsBoundsWithRect(bounds);
    // Drawn at the screen's resolution, so the diagrams stay sharp on a high-density screen.
    QImage image((bounds.size() * m_devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.drawRect(painter, bounds);
    painter.end();
    return QPixmap::fromImage(image);
}
