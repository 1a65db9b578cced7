// A text song printed: pagination and page drawing over one walk.
#include "songprint.h"

#include "columntexts.h"
#include "log.h"
#include "prefs.h"

#include <QPainter>

#include <algorithm>

namespace {

// Formats a rectangle for the log as origin then size: x 0, y 0, width 500, height 700 gives "{{0,
// 0}, {500, 700}}".
QString rectText(const QRectF &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Each failed try shrinks the zoom by 3 % only while another try follows, so the tenth and last
// try runs at 0.97^9, about 0.76, of the first try's zoom.
constexpr int kAutoZoomTries = 10;

} // namespace

// The view gets its song back from this object through songForSongView, and draws with the job's
// settings. Its outer border is set to 0, so the border terms in numPrintColumnsForSize and
// searchAutoZoomColumns start at zero.
SongPrint::SongPrint(SongPtr song, const PrintKey &key, Prefs &settings)
    : m_song(std::move(song))
    , m_settings(settings)
{
    m_view.setDelegate(this);
    m_view.setPrefs(&settings);
    m_view.setPrinting(true);
    m_view.setDrawsRecordsAsLaidOut(true);
    m_view.setOuterborder(0);
    m_view.setTranspose(key.transpose);
    m_view.setAllChordsFlat(key.allChordsFlat);
    m_view.setAllChordsSharp(key.allChordsSharp);
    m_view.setShowChords(!settings.showlyricsonly());
}

SongPrint::~SongPrint() = default;

SongPtr SongPrint::songForSongView(const SongView &view)
{
    // Only one song is printed here, so the asking view does not matter.
    Q_UNUSED(view);
    return m_song;
}

// Without auto-zoom, the song is first laid out in one column at zoom 1, which also gives
// maxwidth. When several columns are asked for, it is laid out again only if two or more fit. For
// example, with width 500, border 0 and maxwidth 150 there are 3 columns; with maxwidth 300 there
// is 1, and the one-column pages stay.
void SongPrint::paginate(QSizeF area)
{
    const QRectF bounds(QPointF(), area);
    if (m_settings.printAutoZoom()) {
        calcAutoZoomPrintInfosForText(m_song->text(), bounds);
        return;
    }
    // An earlier auto-zoom or multi-column pagination of this object may have left the zoom and
    // columns changed, so both are reset before the one-column layout.
    m_view.setZoomScale(1.0f);
    m_view.setNumColumns(1);
    calcPrintInfosForText(m_song->text(), bounds);
    if (!m_settings.printMultiColumns())
        return;
    m_view.setNumColumns(numPrintColumnsForSize(area));
    if (m_view.numColumns() >= 2)
        calcPrintInfosInColumns(m_song->text(), bounds);
}

void SongPrint::calcPrintInfosInColumns(const QString &text, const QRectF &area)
{
    // The lines just laid out in one column are the song's lines in columns as wide as the widest of them, unless
    // one was wrapped: only their heights are measured again. A song they cannot be measured for is laid out again.
    const float columnWidth = float(area.width() / m_view.numColumns());
    std::optional<LinesAtZoom> measured = m_view.linesAtZoom(text, columnWidth);
    // calcPrintInfosForText reads the column count the view already holds, so its fallback layout
    // also uses the narrower columns.
    if (!measured || !m_view.takeLinesAtZoom(text, std::move(*measured))) {
        calcPrintInfosForText(text, area);
        return;
    }
    // The chord rows are remade for the narrower column even when the lines are reused.
    m_rows.calcChordLinesForWidth(m_view, m_settings, columnWidth, m_view.uniqueChordNames());
    walk(area.size(), true);
}

void SongPrint::layOut(const QString &text, float columnWidth)
{
    // The chord rows are made after the lines, from the chord names the view holds once this
    // layout is done.
    m_view.calcLineInfosForText(text, columnWidth);
    m_rows.calcChordLinesForWidth(m_view, m_settings, columnWidth, m_view.uniqueChordNames());
}

void SongPrint::walk(QSizeF area, bool pageBreaks)
{
    // m_joined and m_walk are kept because drawPage reads the lines and their places from them.
    // Passing pageBreaks as false, as auto-zoom does, lets the walk ignore the song's page breaks.
    m_joined = joinLines(m_view.lines(), m_rows.chordlines());
    m_walk.emplace(m_joined, m_view.numColumns(), area.height(), pageBreaks);
    m_printPages = m_walk->pages(area.width());
}

void SongPrint::clearPages()
{
    // After this, pageCount() is 0. Auto-zoom calls it first, so a song that returns early prints
    // no page.
    m_joined.clear();
    m_walk.reset();
    m_printPages.clear();
}

void SongPrint::calcPrintInfosForText(const QString &text, const QRectF &area)
{
    Log::write(QStringLiteral("calcPrintInfosForText bounds %1").arg(rectText(area)));
    // The column width follows the view's current column count, which the callers set beforehand.
    layOut(text, float(area.width() / m_view.numColumns()));
    walk(area.size(), true);
}

void SongPrint::calcAutoZoomPrintInfosForText(const QString &text, const QRectF &area)
{
    Log::write(QStringLiteral("calcAutoZoomPrintInfosForText bounds %1").arg(rectText(area)));
    // The pages are cleared first, so that the return at 113 leaves the song with no pages rather
    // than those of an earlier pagination.
    clearPages();
    m_view.setZoomScale(1.0f);
    m_view.setNumColumns(1);
    // The layout is done at full size in one column across the whole width, to measure the song's
    // height and its widest line.
    m_view.calcLineInfosForText(text, float(area.width()));
    const double songHeight = m_view.heightOfSong();
    // A zero maxwidth would be divided by in searchAutoZoomColumns; both zeros mean there is
    // nothing to lay out.
    if (m_view.maxwidth() == 0 || songHeight == 0)
        return;
    Log::write(QStringLiteral("maxwidth %1").arg(m_view.maxwidth()));
    // These are the names the chord rows are built from; layOutAgain compares against them and
    // updates them in place.
    QStringList chordNames = m_view.uniqueChordNames();
    m_rows.setChords(m_view, m_settings, chordNames);
    const double zoom = searchAutoZoomColumns(area.size(), songHeight, m_settings.printMultiColumns() ? 4 : 1);
    // Auto-zoom never enlarges, and keeps a 2 % reserve.
    m_view.setZoomScale(float(std::min(1.0, zoom * 0.98)));
    // The column count chosen by the search stays fixed for every try; only the zoom changes
    // between tries.
    const int columns = m_view.numColumns();
    const float columnWidth = float(area.width() / columns);
    for (int attempt = 1; attempt <= kAutoZoomTries; ++attempt) {
        Log::write(
            QStringLiteral("Auto zoom printing calculates zoomScale %1, numColumns %2, totalHeightWithChords %3, "
                           "rect size {%4, %5}")
                .arg(m_view.zoomScale())
                .arg(columns)
                .arg(songHeight)
                .arg(area.width())
                .arg(area.height()));
        // At full size in one column the lines laid out above are already the song's lines. Elsewhere the lines
        // laid out last are measured at the zoom where no line can wrap differently: a zoom they show to be too
        // large is passed over (but for the last try, whose pages are kept), and the lines of any other become
        // the song's layout there. Only a song they cannot be measured for is laid out again.
        if (m_view.zoomScale() != 1.0f || columns != 1) {
            std::optional<LinesAtZoom> measured = m_view.linesAtZoom(text, columnWidth);
            if (measured && attempt < kAutoZoomTries &&
                !fitsOnePage(PrintWalk(joinLines(measured->lines, m_rows.chordlines()), columns, area.height(), false),
                             area.height())) {
                // A failed measurement shrinks the zoom and skips the walk, so m_walk still holds
                // the last try that was committed.
                m_view.setZoomScale(m_view.zoomScale() * 0.97f);
                continue;
            }
            if (!measured || !m_view.takeLinesAtZoom(text, std::move(*measured)))
                layOutAgain(text, columnWidth, chordNames);
        }
        // Page breaks are ignored here, so a song that still overflows runs on to further pages.
        walk(area.size(), false);
        if (fitsOnePage(*m_walk, area.height()))
            return;
        // On the last try the zoom is left as it is, so the zoom matches the pages that are kept.
        if (attempt < kAutoZoomTries)
            m_view.setZoomScale(m_view.zoomScale() * 0.97f);
    }
}

bool SongPrint::fitsOnePage(const PrintWalk &walk, double pageHeight)
{
    // The page count is checked first. With a single page, only that page's rect height is
    // compared, so the width passed to pages() does not matter here.
    if (walk.pageCount() > 1) {
        Log::write(QStringLiteral("Autozoom printing would create more than one page"));
        return false;
    }
    const QList<PrintPageInfo> pages = walk.pages(0);
    // A walk with no pages counts as fitting.
    return pages.isEmpty() || pages.first().rect.height() <= pageHeight;
}

void SongPrint::layOutAgain(const QString &text, float columnWidth, QStringList &chordNames)
{
    // The lines are laid out at the view's current zoom, and each try shrinks it.
    m_view.calcLineInfosForText(text, columnWidth);
    // The rows hold the song's chords, which no zoom changes: they are made again only if the names differ.
    if (QStringList names = m_view.uniqueChordNames(); names != chordNames) {
        chordNames = std::move(names);
        m_rows.calcChordLinesForWidth(m_view, m_settings, columnWidth, chordNames);
    }
}

double SongPrint::searchAutoZoomColumns(QSizeF area, double songHeight, int columns)
{
    // Each candidate count sets the view's columns and rebuilds the chord rows for that width,
    // because the rows' height depends on the column width. The count that is returned therefore
    // leaves both set for it.
    const double border = m_view.outerborder();
    for (;; --columns) {
        m_view.setNumColumns(columns);
        m_rows.calcRowsForWidth(float(area.width() / columns));
        double total = songHeight;
        for (const LineInfo &row : m_rows.chordlines())
            total += row.height;
        // The zoom is the smaller of the height fit, which spreads the total over all columns, and
        // the width fit, which puts the widest line in one column.
        const double zoom = std::min((area.height() - 2 * border) * columns / total,
                                     (area.width() / columns - 2 * border) / m_view.maxwidth());
        // Accepted when at that zoom the song would overflow one column fewer.
        if (columns == 1 || total * zoom > (columns - 1) * area.height())
            return zoom;
    }
}

int SongPrint::numPrintColumnsForSize(QSizeF size) const
{
    return numPrintColumns(size.width(), m_view.maxwidth(), m_view.outerborder());
}

int SongPrint::numPrintColumns(double width, double maxwidth, double border)
{
    // With width 500, border 10 and maxwidth 150, the available width is 480, and 480/150 = 3.2
    // gives 3 columns.
    const double available = width - 2 * border;
    if (maxwidth <= 0 || maxwidth > available)
        return 1;
    return std::max(1, int(available / maxwidth));
}

qsizetype SongPrint::indexAfterTitleForLines(const QList<LineInfo> &lines)
{
    // A subtitle wins over a title wherever it stands. Lines [title, subtitle, verse] give 2,
    // [title, verse] give 1, and lines with neither give 0.
    const auto subtitle = std::find_if(lines.begin(), lines.end(), [](const LineInfo &l) { return l.subtitle; });
    if (subtitle != lines.end())
        return subtitle - lines.begin() + 1;
    const auto title = std::find_if(lines.begin(), lines.end(), [](const LineInfo &l) { return l.title; });
    return title != lines.end() ? title - lines.begin() + 1 : 0;
}

QList<LineInfo> SongPrint::joinLines(const QList<LineInfo> &lines, const QList<LineInfo> &chordlines) const
{
    // With chords at the bottom, at equals the size, so mid(at) is empty and the rows come last.
    const qsizetype at = m_settings.printChordsAtTop() ? indexAfterTitleForLines(lines) : lines.size();
    QList<LineInfo> joined;
    joined.reserve(lines.size() + chordlines.size());
    joined.append(lines.mid(0, at));
    joined.append(chordlines);
    joined.append(lines.mid(at));
    return joined;
}

void SongPrint::drawPage(QPainter &painter, int page, const QRectF &area)
{
    // A page outside 0 to pageCount()-1 draws nothing.
    if (page < 0 || page >= pageCount())
        return;
    const PrintPageInfo &info = m_printPages[page];
    // The count is at least 1, which keeps the division at 235 defined.
    const int columns = std::max(1, m_view.numColumns());
    Log::write(QStringLiteral("SongView print drawRect %1 zoom=%2 numColumns=%3")
                   .arg(rectText(info.rect))
                   .arg(m_view.zoomScale())
                   .arg(columns));
    const double columnWidth = area.width() / columns;
    // The view's chord and link lists and its highlight are reset before this page's lines are
    // drawn through it.
    m_view.chords().clear();
    m_view.links().clear();
    m_view.setHighlight(false);
    const QString &text = m_song->text();
    const QTransform base = painter.transform();
    int lastColumn = 0;
    {
        // The block ends the life of texts before the transform is set for the separators.
        ColumnTexts texts(m_view, painter);
        std::optional<int> column;
        for (qsizetype i = info.firstLineIndex; i < m_joined.size(); ++i) {
            const PrintWalk::Place &place = places().at(i);
            // Lines the walk left unplaced are skipped. The first line placed on a later page ends
            // this page.
            if (place.page < 0)
                continue;
            if (place.page != page)
                break;
            const LineInfo &line = m_joined[i];
            if (column != place.column) {
                // Text gathered for the previous column is drawn before the offset and transform
                // move on.
                texts.draw();
                column = place.column;
                // Column 2 of an area at x 0, with columns 200 wide, starts at x 400.
                const QPointF origin(area.x() + place.column * columnWidth, area.y());
                m_view.setCurrentOffset(origin);
                painter.setTransform(QTransform::fromTranslate(origin.x(), origin.y()) * base);
            }
            lastColumn = std::max(lastColumn, place.column);
            float y = float(place.y);
            if (line.chords)
                m_rows.drawRow(painter, line, float(columnWidth), y);
            else
                m_view.drawLineInfo(text, line, float(columnWidth), y, &painter);
        }
    }
    painter.setTransform(QTransform::fromTranslate(area.x(), area.y()) * base);
    // Separators are drawn only for the columns this page reaches, so a page that fills only
    // column 0 gets none.
    drawSeparators(painter, lastColumn + 1, columnWidth, info.rect.height());
    painter.setTransform(base);
}

void SongPrint::drawSeparators(QPainter &painter, int columns, double columnWidth, double pageHeight) const
{
    QColor color = m_settings.textfontprefs()->color();
    // A text colour that is not valid falls back to black before the 30 % alpha is applied.
    if (!color.isValid())
        color = Qt::black;
    color.setAlphaF(0.3f);
    painter.setPen(QPen(color, 1.0));
    for (int column = 1; column < columns; ++column) {
        // Each line sits 2 points left of a column boundary and spans 10 % to 90 % of the page: on
        // a page 700 high, from 70 to 630.
        const double x = column * columnWidth - 2.0;
        painter.drawLine(QPointF(x, 0.1 * pageHeight), QPointF(x, 0.9 * pageHeight));
    }
}
