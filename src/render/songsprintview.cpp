// A print job of one or several songs as one document.
#include "songsprintview.h"

#include "log.h"
#include "pdfsong.h"
#include "pdfsongview.h"
#include "prefs.h"
#include "printmargins.h"
#include "showntransposition.h"
#include "songprint.h"
#include "textmetrics.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

// Every SongPrint holds a reference to the single settings copy. m_prefs is declared before
// m_songViews, so it is destroyed after them.
SongsPrintView::SongsPrintView(const QList<PrintItem> &items, const std::optional<ShownSong> &shown, const Prefs &live)
    : m_items(items)
    , m_prefs(live.copy())
{
    m_prefs->adjustColorsForPrinting();
    for (const PrintItem &item : m_items)
        m_songViews.push_back(makePrintedSong(item, printKey(item, m_items.size(), shown)));
}

SongsPrintView::~SongsPrintView() = default;

PrintKey SongsPrintView::printKey(const PrintItem &item, qsizetype itemCount, const std::optional<ShownSong> &shown)
{
    // The shown key is used only when the job has one item and it is the very song object shown;
    // any other case gets a default key with only the transpose set.
    if (itemCount == 1 && shown && shown->song == item.song)
        return shown->key;
    PrintKey key;
    key.transpose = ShownTransposition::of(*item.song, item.playlistKey);
    return key;
}

std::unique_ptr<PrintedSong> SongsPrintView::makePrintedSong(const PrintItem &item, const PrintKey &key)
{
    // A PDF song is printed from its file path alone; no key or settings are passed to it.
    if (dynamic_cast<const PDFSong *>(item.song.get())) {
        auto view = std::make_unique<PDFSongView>();
        view->setPath(item.song->path());
        return view;
    }
    return std::make_unique<SongPrint>(item.song, key, *m_prefs);
}

int SongsPrintView::knowsPageRange(QPrinter &printer)
{
    // The odd-page margins give one print area that every song is paginated in.
    PrintMargins::setPrintMarginsForOddPage(printer, *m_prefs, true);
    m_area = PrintMargins::printArea(printer);
    m_pageCount = 0;
    for (const auto &song : m_songViews) {
        song->paginate(m_area.size());
        m_pageCount += song->pageCount();
    }
    return m_pageCount;
}

void SongsPrintView::drawPage(QPainter &painter, int page)
{
    // Pages count from 1. With songs of 2 and 3 pages, page 4 passes the first song (before
    // becomes 2) and draws index 4-2-1 = 1, the second song's second page. A page past the total
    // draws nothing.
    int before = 0;
    for (const auto &song : m_songViews) {
        const int pages = song->pageCount();
        if (page <= before + pages) {
            song->drawPage(painter, page - before - 1, QRectF(QPointF(), m_area.size()));
            return;
        }
        before += pages;
    }
}

namespace {

// target: the printer's name or the file it writes.
bool failWith(const QString &why, const QString &target, QString *error)
{
    Log::write(QStringLiteral("Could not print to %1: %2").arg(target, why));
    if (error)
        *error = why;
    return false;
}

// The printer does not tell when the file it writes fails: the PDF's end marker, its last line, shows that the
// file is complete.
bool isWholePdf(const QString &path)
{
    // Only the last 64 bytes are read, or the whole file when it is shorter, and trailing
    // whitespace is trimmed before the marker is checked.
    constexpr qint64 kTailBytes = 64;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - kTailBytes)))
        return false;
    return file.readAll().trimmed().endsWith("%%EOF");
}

} // namespace

bool SongsPrintView::print(QPrinter &printer, QString *error)
{
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const QString target = file.isEmpty() ? printer.printerName() : file;
    // Every song is paginated before the painter opens, so an empty job fails without starting the
    // printer.
    const int total = knowsPageRange(printer);
    if (total == 0)
        return failWith(QStringLiteral("there is nothing to print"), target, error);
    // The range is clamped to the pages there are. A toPage of 0 means to the end: with from 0, to
    // 0 and 5 pages, pages 1 to 5 are printed.
    const int first = std::clamp(printer.fromPage(), 1, total);
    const int last = printer.toPage() > 0 ? std::clamp(printer.toPage(), first, total) : total;
    QPainter painter;
    if (!painter.begin(&printer))
        return failWith(QStringLiteral("the printer cannot be opened"), target, error);
    const qreal scale = TextMetrics::pointScale(&printer);
    for (int page = first; page <= last; ++page) {
        // A new page is started before each page but the first, so no blank page leads.
        if (page > first)
            printer.newPage();
        // The scale is applied inside save and restore, so it does not build up from page to page.
        painter.save();
        painter.scale(scale, scale);
        drawPage(painter, page);
        painter.restore();
    }
    if (!painter.end())
        return failWith(QStringLiteral("the printer stopped before the end"), target, error);
    if (!file.isEmpty() && !isWholePdf(file))
        return failWith(QStringLiteral("the printed file was cut off; the disk may be full"), target, error);
    return true;
}
