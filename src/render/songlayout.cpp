// One layout pass: a song's text cut into line records.
#include "songlayout.h"

#include "filepath.h"
#include "gridline.h"
#include "log.h"
#include "lyricline.h"
#include "prefs.h"
#include "songsettings.h"
#include "songview.h"
#include "tabline.h"
#include "textdirection.h"
#include "textnumber.h"
#include "workcounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Every iteration consumes at least one character, so a pass needs at most as many iterations as the text
// has characters; the guard only stops a fault from looping for ever, and never cuts a long song short.
constexpr qsizetype kLoopLimitBase = 10001;

// Each list holds the spellings of one directive, as LineClassifier matches them against a trimmed
// line.
const QStringList kTitle = {QStringLiteral("t:"), QStringLiteral("title:")};
const QStringList kSubtitle = {QStringLiteral("st:"), QStringLiteral("subtitle:"), QStringLiteral("artist:")};
// Chorus, bridge and block all set and clear the same m_chorus flag, so a bridge or block is laid
// out as a chorus.
const QStringList kSectionStart = {QStringLiteral("soc"),   QStringLiteral("start_of_chorus"),
                                   QStringLiteral("sob"),   QStringLiteral("start_of_bridge"),
                                   QStringLiteral("soblk"), QStringLiteral("start_of_block")};
const QStringList kSectionEnd = {QStringLiteral("eoc"),   QStringLiteral("end_of_chorus"),
                                 QStringLiteral("eob"),   QStringLiteral("end_of_bridge"),
                                 QStringLiteral("eoblk"), QStringLiteral("end_of_block")};
const QStringList kTabStart = {QStringLiteral("sot"), QStringLiteral("start_of_tab")};
const QStringList kTabEnd = {QStringLiteral("eot"), QStringLiteral("end_of_tab")};
const QStringList kGridStart = {QStringLiteral("start_of_grid"), QStringLiteral("sog")};
const QStringList kGridEnd = {QStringLiteral("eog"), QStringLiteral("end_of_grid")};
const QStringList kChordDefinition = {QStringLiteral("define"), QStringLiteral("chord")};
const QStringList kCommentLike = {QStringLiteral("c:"),       QStringLiteral("comment:"), QStringLiteral("c-"),
                                  QStringLiteral("comment-"), QStringLiteral("ci:"),      QStringLiteral("cb:"),
                                  QStringLiteral("soh"),      QStringLiteral("eoh"),      QStringLiteral("capo:")};
// These two of the comment-like spellings are the ones classify checks for an empty value for this
// owner.
const QStringList kComment = {QStringLiteral("c:"), QStringLiteral("comment:")};

// A song of plain chord-over-lyric text: one without a title directive while tab songs are supported. The
// settings window's sample song is never one.
bool isTabSong(const Song &song)
{
    return !song.isSampleSong() && !song.isChordpro();
}

} // namespace

// The usable width and the owner are worked out once here and used by every line of the pass.
SongLayout::SongLayout(SongView &view, const QString &text, float width)
    : m_view(view)
    , m_text(text)
    , m_width(width)
    , m_usableWidth(SongView::usableWidth(width, view.outerborder()))
    , m_owner(view.directiveOwner())
{}

void SongLayout::run()
{
    // prepare resets the view's records even when there is no song, so an empty view keeps no
    // lines from an earlier layout.
    prepare();
    if (!m_view.song())
        return;
    // Each range is either a whole text line from lineAt or the rest of a wrapped line returned by
    // layOutLine.
    TextRange range = lineAt(0);
    // The limit grows with the text: a text of 500 characters allows 10501 iterations.
    const qsizetype limit = kLoopLimitBase + m_text.size();
    for (qsizetype iteration = 0; range.location < m_text.size(); ++iteration) {
        if (iteration >= limit) {
            Log::write(QStringLiteral("internal ERROR, max loop limit %1 reached").arg(limit + 1));
            break;
        }
        // The rest of a wrapped line is classified as a line of its own.
        const Classified kind = classify(QStringView(m_text).mid(range.location, range.length), trimmedPart(range));
        // A dropped line is skipped whole, up to and with its line break.
        range = kind == Classified::Dropped ? lineAt(range.end()) : layOutLine(range, kind);
    }
    // A section still open at the end of the song ends with it, showing all it holds.
    if (m_inTab)
        endTabSection();
    if (m_inGrid)
        endGridSection();
}

void SongLayout::prepare()
{
    const SongPtr song = m_view.song();
    const Prefs &prefs = *m_view.prefs();
    // m_isTab must be set before setFonts, which reads it to decide whether the tab font takes all
    // five roles.
    m_view.m_isTab = song && isTabSong(*song);
    setFonts(prefs);
    m_view.m_inlinechords = prefs.inlinechords();
    m_view.m_widthForLines = m_width;
    m_view.m_maxwidth = 0;
    m_view.m_titlewidth = 0;
    m_view.m_titlefontsize = 0;
    m_view.m_highlight = false;
    m_view.m_highlightcolor = prefs.highlightfontprefs()->backgroundColor();
    m_view.m_lines.clear();
    m_view.m_tempchords.clear();
    m_view.m_tempchordIndexes.clear();
    m_view.m_chords.clear();
    m_view.m_pauses.clear();
    // Every collection the pass fills is emptied first, because records, chords and pauses are
    // only ever appended.
    m_view.m_lyricRun = {};
    // The direction is judged once from the whole text and holds for every line.
    m_view.m_rightToLeft = TextDirection::alignmentForString(m_text) != Qt::AlignLeft;
    if (m_view.m_rightToLeft)
        Log::write(QStringLiteral("Right-to-left text"));
}

void SongLayout::setFonts(const Prefs &prefs)
{
    const FontPrefs &tab = *prefs.tabfontprefs();
    if (m_view.m_isTab) {
        // All five font roles get the tab font, so a tab song is drawn in one font throughout.
        m_view.setFonts(tab, tab, tab, tab, tab, m_view.zoomScale());
        return;
    }
    m_view.setFonts(*prefs.textfontprefs(), *prefs.chordfontprefs(), *prefs.commentfontprefs(), tab,
                    *prefs.highlightfontprefs(), m_view.zoomScale());
}

SongLayout::Classified SongLayout::classify(QStringView line, QStringView trimmed)
{
    using LC = LineClassifier;
    const bool showTitles = m_view.prefs()->showTitleSubtitle();
    // Only a '#' in the very first column drops the line; an indented '#' fails the '{' test below
    // and the line is laid out as lyrics.
    if (line.startsWith(u'#'))
        return Classified::Dropped;
    // Lyrics: no directive to look for.
    if (!trimmed.startsWith(u'{'))
        return Classified::LaidOut;
    // Titles and subtitles are returned before any other directive is looked for, and are dropped
    // entirely when titles are not shown.
    if (LC::isKeyWordLine(trimmed, kTitle))
        return showTitles ? Classified::Title : Classified::Dropped;
    if (LC::isKeyWordLine(trimmed, kSubtitle))
        return showTitles ? Classified::Subtitle : Classified::Dropped;
    if (LC::isKeyWordLine(trimmed, kSectionStart)) {
        m_chorus = true;
    } else if (LC::isKeyWordLine(trimmed, kSectionEnd)) {
        m_chorus = false;
    } else if (LC::isKeyWordLine(trimmed, QStringLiteral("sot-"))) {
        startTabOrGridSection(trimmed, QStringLiteral("sot"), true);
    } else if (LC::isKeyWordLine(trimmed, kTabStart)) {
        startTabOrGridSection(trimmed, QStringLiteral("sot"), false);
    } else if (LC::isKeyWordLine(trimmed, QStringLiteral("sog-"))) {
        startTabOrGridSection(trimmed, QStringLiteral("sog"), true);
    } else if (LC::isKeyWordLine(trimmed, kGridStart)) {
        startTabOrGridSection(trimmed, QStringLiteral("sog"), false);
    } else if (LC::isKeyWordLine(trimmed, kTabEnd)) {
        endTabSection();
    } else if (LC::isKeyWordLine(trimmed, kGridEnd)) {
        endGridSection();
    } else if (LC::isUserKeyWordLine(trimmed, QStringLiteral("image:"), m_owner)) {
        // true means the image line was handled, drawn or logged as missing, and is dropped; false
        // means it had no source and is laid out as text.
        return addImage(trimmed.toString()) ? Classified::Dropped : Classified::LaidOut;
    } else if (LC::isUserKeyWordLine(trimmed, kChordDefinition, m_owner)) {
        // A chord definition makes no record; the chord only goes into the view's temporary
        // chords.
        addTemporaryChord(trimmed.toString());
    } else if (LC::isUserKeyWordLine(trimmed, kCommentLike, m_owner)) {
        // Somebody else's comment is not shown; the directive of any other is shown or hidden by the line.
        return LC::isEmptyUserKeyWordLine(trimmed, kComment, m_owner) ? Classified::Dropped : Classified::LaidOut;
    } else if (LC::isKeyWordLine(trimmed, QStringLiteral("new_page"))) {
        // A page break makes a record only when printing; on screen the directive is dropped.
        if (m_view.printing()) {
            LineInfo pageBreak;
            pageBreak.newPage = true;
            appendRecord(pageBreak);
        }
    } else if (LC::isKeyWordLine(trimmed, QStringLiteral("pause"))) {
        addPause(trimmed.toString());
    }
    // Every directive line that falls through, section markers included, makes no record.
    return Classified::Dropped;
}

bool SongLayout::sectionIsForThisView(QStringView trimmed, const QString &name) const
{
    // With instrument "bass", "{sot-bass}" and "{sot-bass2}" both match, since no closing brace is
    // required after the instrument, while a user must be followed by "}". An empty user is
    // skipped, so "{sot-}" matches only through the instrument.
    const QString prefix = u'{' + name + u'-';
    if (!m_owner.user.isEmpty() && trimmed.startsWith(prefix + m_owner.user + u'}', Qt::CaseInsensitive))
        return true;
    return trimmed.startsWith(prefix + m_owner.instrument, Qt::CaseInsensitive);
}

void SongLayout::startTabOrGridSection(QStringView trimmed, const QString &name, bool forSomeone)
{
    // A section for someone sets m_hidden either way; a plain section can only set it, and only an
    // end of section clears it again.
    if (forSomeone)
        m_hidden = !m_view.showChords() || !sectionIsForThisView(trimmed, name);
    else if (!m_view.showChords())
        m_hidden = true;
    // Any name but "sot" starts a grid, whose row list is emptied here so cells of an earlier grid
    // are not aligned with this one.
    if (name == u"sot") {
        m_inTab = true;
    } else {
        m_gridRows.clear();
        m_inGrid = true;
    }
}

TextRange SongLayout::layOutLine(TextRange range, Classified kind)
{
    // A hidden line is skipped whole, so no rest of it is ever laid out.
    if (m_hidden)
        return lineAt(range.end());
    LineInfo record;
    stampDrawingState(record);
    float y = 0;
    TextRange next;
    if (m_inTab) {
        // A tab line is never continued on a new row: the part that fits becomes this record, the
        // rest a pending record shown after the section ends.
        record.range = m_view.drawTabLine(m_text, range, m_usableWidth, y, nullptr);
        if (record.range.length < range.length) {
            LineInfo rest = record;
            rest.range = {record.range.end(), range.length - record.range.length};
            rest.tab = true;
            // The rest takes the same height as the part that fits, measured by the same call.
            rest.height = roundedForPrint(y);
            m_pendingTabRests.append(rest);
            record.broken = true;
        }
        next = lineAt(range.end());
    } else if (m_inGrid) {
        QList<GridCell> cells;
        record.range = m_view.drawGridLine(m_text, cells, range, m_usableWidth, y, nullptr);
        record.gridCells = cells;
        // The index taken before appendRecord is the one this record gets, since records are only
        // ever appended.
        m_gridRows.append(m_view.m_lines.size());
        next = lineAt(range.end());
    } else {
        if (kind == Classified::Title)
            record.range = m_view.drawTitle(m_text, range, m_usableWidth, y, nullptr);
        else if (kind == Classified::Subtitle)
            record.range = m_view.drawSubTitle(m_text, range, m_usableWidth, y, nullptr);
        else
            record.range = layOutLyricLine(range, y, record);
        // The rest of the same text line; with range {100, 40} and 25 characters consumed, next is
        // {125, 15}, and an empty range when all fitted.
        next = {record.range.end(), range.length - record.range.length};
    }
    record.height = roundedForPrint(y);
    record.title = kind == Classified::Title;
    record.subtitle = kind == Classified::Subtitle;
    record.tab = m_inTab;
    record.chorus = m_chorus;
    // The broken flag set after this append marks a lyric record whose text line goes on in the
    // next record; linesAtViewZoom refuses any layout that holds one.
    appendRecord(record);

    // Blank text after a line is passed over: a rest of blanks, or one blank line after a tab or grid line.
    if (next.location < m_text.size() && trimmedPart(next).isEmpty())
        next = lineAt(next.end());
    else if (kind == Classified::LaidOut && !m_inTab && !m_inGrid && next.length > 0)
        m_view.m_lines.last().broken = true;
    // At the end of the text next is an empty range at the text's size, which ends the loop in
    // run.
    return next;
}

TextRange SongLayout::layOutLyricLine(TextRange range, float &y, LineInfo &record)
{
    LyricLine line(m_view, m_text, m_usableWidth, nullptr);
    // The last argument tells LyricLine whether the text line has a '[' at or after the start of
    // this range.
    const TextRange consumed = line.draw(range, y, m_chorus, textLineOf(range).lastChordOpening >= range.location);
    record.chordRow = line.hasChordRow();
    record.wordRow = line.hasWordRow();
    return consumed;
}

std::optional<LinesAtZoom> SongLayout::linesAtViewZoom()
{
    // A copy of the view's records, tagged with the zoom, width and layout generation that
    // takeLines compares before using them.
    LinesAtZoom measured{m_view.zoomScale(), m_width, m_view.m_layoutGeneration, m_view.m_lines};
    // Grid rows and broken lines depend on the width in ways not measured here, so their presence
    // means only a new layout can tell.
    const bool measurable = std::none_of(measured.lines.cbegin(), measured.lines.cend(),
                                         [](const LineInfo &line) { return line.gridCells || line.broken; });
    if (!measurable)
        return std::nullopt;
    // The view keeps the fonts and the title state of its last layout, whose lines are read here.
    SongView &view = m_view;
    // The fonts, metrics and title state of the last layout are saved because setFonts below
    // replaces them with the fonts at the current zoom; all are put back before returning.
    const std::array<QFont, 5> fonts = {view.m_textfont, view.m_chordfont, view.m_commentfont, view.m_tabfont,
                                        view.m_highlightfont};
    const std::array<TextMetrics, 5> laidOut = {view.m_textMetrics, view.m_chordMetrics, view.m_commentMetrics,
                                                view.m_tabMetrics, view.m_highlightMetrics};
    const float titlefontsize = view.m_titlefontsize;
    const float titlewidth = view.m_titlewidth;
    setFonts(*view.prefs());
    // The margin stands far above what rounding the sums to floats can add.
    const std::optional<double> ratio = widthRatio(laidOut);
    // For example a widest line of 300 and a ratio of 1.2 give a bound of 360.36, and the lines
    // count as unwrapped only when the usable width is at least that.
    const double widest = ratio ? double(view.m_maxwidth) * *ratio * 1.001 : 0;
    const bool unwrapped = ratio && widest <= double(m_usableWidth);
    measured.widestBound = float(widest);
    // The title state is zeroed so drawTitle measures the titles again in the new fonts, each line
    // recording the title font size in force before it.
    view.m_titlefontsize = 0;
    view.m_titlewidth = 0;
    // When the lines might wrap the loop ends at once, but the saved fonts are still restored
    // below.
    for (LineInfo &line : measured.lines) {
        if (!unwrapped)
            break;
        line.titlefontsize = view.m_titlefontsize;
        float y = 0;
        if (line.title) {
            view.drawTitle(m_text, line.range, m_usableWidth, y, nullptr);
        } else if (line.subtitle) {
            view.drawSubTitle(m_text, line.range, m_usableWidth, y, nullptr);
        } else if (!line.image.isNull()) {
            view.drawImage(line.image, m_usableWidth, y, nullptr);
            // An image is not scaled by the fonts, so it raises the bound by its own width, capped
            // at the usable width.
            measured.widestBound = std::max(measured.widestBound, std::min(float(line.image.width()), m_usableWidth));
        } else if (line.tab) {
            y = TabLine::height(view);
        } else if (!line.newPage) {
            // A lyric line's height follows only from which rows it has; a page break record keeps
            // height 0.
            y = LyricLine::heightOfRows(view, line.chordRow, line.wordRow);
        }
        line.height = roundedForPrint(y);
    }
    measured.titlewidth = view.m_titlewidth;
    measured.titlefontsize = view.m_titlefontsize;
    // tuple_cat of one std::array yields a tuple of its five elements, assigned back member by
    // member through tie.
    std::tie(view.m_textfont, view.m_chordfont, view.m_commentfont, view.m_tabfont, view.m_highlightfont) =
        std::tuple_cat(fonts);
    std::tie(view.m_textMetrics, view.m_chordMetrics, view.m_commentMetrics, view.m_tabMetrics,
             view.m_highlightMetrics) = std::tuple_cat(laidOut);
    view.m_titlefontsize = titlefontsize;
    view.m_titlewidth = titlewidth;
    if (!unwrapped)
        return std::nullopt;
    return measured;
}

bool SongLayout::takeLines(LinesAtZoom measured)
{
    // The values are compared exactly: only lines measured for this very zoom, width and layout
    // are taken.
    if (measured.zoom != m_view.zoomScale() || measured.width != m_width ||
        measured.layoutGeneration != m_view.m_layoutGeneration)
        return false;
    const bool chorus =
        std::any_of(measured.lines.cbegin(), measured.lines.cend(), [](const LineInfo &line) { return line.chorus; });
    // When the chorus decoration spans the widest line, drawing needs its exact width, which
    // measured lines only bound.
    if (chorus && LyricLine::chorusSpansWidestLine(*m_view.prefs()))
        return false;
    setFonts(*m_view.prefs());
    m_view.m_widthForLines = m_width;
    m_view.m_maxwidth = measured.widestBound;
    m_view.m_titlewidth = measured.titlewidth;
    m_view.m_titlefontsize = measured.titlefontsize;
    m_view.m_lines = std::move(measured.lines);
    // The pauses stand in record order: the heights are summed once for all of them.
    double position = 0;
    qsizetype summed = 0;
    for (PauseInfo &pause : m_view.m_pauses) {
        for (; summed < pause.records; ++summed)
            position += m_view.m_lines[summed].height;
        pause.position = position;
    }
    return true;
}

std::optional<double> SongLayout::widthRatio(const std::array<TextMetrics, 5> &laidOut) const
{
    // A lyric line is as wide as a sum of widths in the text, chord, comment and highlight fonts and of chord
    // diagrams, which no zoom changes, a tab line as wide as its characters in the tab font. So no line at the
    // view's zoom is wider than the widest laid out times the largest ratio of a font's widths now to its widths
    // then.
    const SongView &view = m_view;
    // Pairs of the metrics now and at the last layout, held by reference; the tab font counts only
    // when a tab record exists.
    std::vector<std::pair<const TextMetrics &, const TextMetrics &>> fonts = {{
        {view.m_textMetrics, laidOut[0]},
        {view.m_chordMetrics, laidOut[1]},
        {view.m_commentMetrics, laidOut[2]},
        {view.m_highlightMetrics, laidOut[4]},
    }};
    if (std::any_of(view.m_lines.cbegin(), view.m_lines.cend(), [](const LineInfo &line) { return line.tab; }))
        fonts.emplace_back(view.m_tabMetrics, laidOut[3]);
    const QString space = QStringLiteral(" ");
    // Starting at 1 when chord diagrams are shown keeps the bound at least the old width, as
    // diagrams do not change with the fonts; otherwise the largest font ratio alone decides.
    double ratio = view.appPrefs().showChordDiagrams() ? 1.0 : 0.0;
    for (const auto &[now, then] : fonts) {
        const qreal before = then.width(space);
        // Catches a zero width and NaN alike.
        if (!(before > 0))
            return std::nullopt;
        // A space 4 wide then and 5 wide now gives a ratio of 1.25.
        ratio = std::max(ratio, now.width(space) / before);
    }
    return ratio;
}

void SongLayout::appendRecord(LineInfo record)
{
    m_view.m_lines.append(std::move(record));
}

void SongLayout::endTabSection()
{
    // The rests are dropped when chords are not shown, but the queue and the section flags are
    // always reset.
    if (m_view.showChords()) {
        for (const LineInfo &rest : std::as_const(m_pendingTabRests))
            appendRecord(rest);
    }
    m_pendingTabRests.clear();
    m_inTab = false;
    m_hidden = false;
}

void SongLayout::endGridSection()
{
    QList<LineInfo> &lines = m_view.m_lines;
    // Column alignment: every cell as wide as the widest cell at its position in the section.
    for (qsizetype column = 0;; ++column) {
        double widest = -1;
        for (const qsizetype row : std::as_const(m_gridRows)) {
            const QList<GridCell> &cells = *lines[row].gridCells;
            if (column < cells.size())
                widest = std::max(widest, cells[column].width);
        }
        if (widest < 0)
            break;
        for (const qsizetype row : std::as_const(m_gridRows)) {
            QList<GridCell> &cells = *lines[row].gridCells;
            if (column < cells.size())
                cells[column].width = widest;
        }
    }
    // Wrap heights: the drawing wraps by the same rule, so the records hold what is drawn.
    const GridLine grid(m_view, nullptr);
    for (const qsizetype row : std::as_const(m_gridRows)) {
        LineInfo &record = lines[row];
        // Each wrap adds one row height to the record's height.
        const GridLine::Placement placement =
            GridLine::place(*record.gridCells, m_usableWidth, grid.gap(), grid.rowHeight());
        const float before = record.height;
        record.height = roundedForPrint(float(record.height + placement.wraps * grid.rowHeight()));
        // A row that a pause inside the grid has already summed has its growth added to the
        // running sum as well, keeping later pause positions right.
        if (row < m_summedRecords)
            m_summedHeight += double(record.height) - double(before);
        m_view.raiseMaxwidth(float(placement.width));
    }
    m_gridRows.clear();
    m_inGrid = false;
    m_hidden = false;
}

bool SongLayout::addImage(const QString &trimmed)
{
    // Compiled once for all calls; the lazy match takes the source up to the first closing quote.
    static const QRegularExpression source(QStringLiteral("src=\"(.*?)\""), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        source.match(Song::valueInTextForUserControl(trimmed, QStringLiteral("image")));
    if (!match.hasMatch())
        return false;
    const QString path = imagePath(match.captured(1));
    QImage image;
    // An empty path, from a non-local URL, is never opened, so the image stays null and is logged.
    if (QFile file; !path.isEmpty() && FilePath::openForReading(path, file))
        image = QImageReader(&file).read(); // by the path's own bytes: a category's name need not be UTF-8
    if (image.isNull()) {
        const QString shown = path.isEmpty() ? match.captured(1) : QUrl::fromLocalFile(path).toString();
        Log::write(QStringLiteral("Image %1 not found").arg(shown));
        // A missing image still returns true, so the directive line is dropped rather than shown
        // as text.
        return true;
    }
    LineInfo record;
    stampDrawingState(record);
    float y = 0;
    m_view.drawImage(image, m_usableWidth, y, nullptr);
    record.image = image;
    record.height = roundedForPrint(y);
    appendRecord(record);
    // The widest line grows by the image width, capped at the usable width.
    m_view.raiseMaxwidth(std::min(float(image.width()), m_usableWidth));
    return true;
}

QString SongLayout::imagePath(const QString &name) const
{
    // Images are local files only: a layout never reaches out to the network.
    const QUrl url(name);
    // A scheme of one letter is taken as a drive letter, so "C:/x" falls through to the path
    // checks below.
    if (url.scheme().size() > 1)
        return url.isLocalFile() ? url.toLocalFile() : QString();
    if (QDir::isAbsolutePath(name))
        return name;
    const SongPtr song = m_view.song();
    QString folder;
    if (song && !song->path().isEmpty()) {
        folder = QFileInfo(song->path()).absolutePath();
    } else {
        // The library keeps its current category in the settings.
        folder = SongSettings::songDirectory();
        // With no category the song directory itself is used.
        const QString category = m_view.appPrefs().currentCategory().value_or(QString());
        if (!category.isEmpty())
            folder = QDir(folder).filePath(category);
    }
    return QDir(folder).filePath(name);
}

void SongLayout::addTemporaryChord(const QString &trimmed)
{
    // The "define" form is tried first; "chord" only when it gives nothing.
    QString definition = Song::valueInTextForUserControl(trimmed, QStringLiteral("define"));
    if (definition.isEmpty())
        definition = Song::valueInTextForUserControl(trimmed, QStringLiteral("chord"));
    Chord chord = Chord::fromDefinition(definition);
    if (!chord.valid())
        return;
    chord.setTemp(true);
    // The index of a title stays at its first definition; a later duplicate is still appended to
    // the list.
    if (!m_view.m_tempchordIndexes.contains(chord.title()))
        m_view.m_tempchordIndexes.insert(chord.title(), m_view.m_tempchords.size());
    m_view.m_tempchords.append(chord);
}

void SongLayout::addPause(const QString &trimmed)
{
    const QString value = Song::valueInText(trimmed, QStringLiteral("pause"));
    const double seconds = TextNumber::leadingFloat(value);
    // A number that cannot be read is not greater than 0 and is refused like zero.
    if (value.isEmpty() || !(seconds > 0))
        return; // a pause of no time, or of negative time, is no pause
    // Summed on from the last pause: a pause at every line made summing from the top cost the square of the song.
    for (; m_summedRecords < m_view.m_lines.size(); ++m_summedRecords)
        m_summedHeight += m_view.m_lines[m_summedRecords].height;
    // The pause records its seconds, the height of all records before it and their count, which
    // takeLines uses to place it again.
    m_view.m_pauses.append(PauseInfo{seconds, m_summedHeight, m_view.m_lines.size()});
}

TextRange SongLayout::lineAt(qsizetype position) const
{
    TextRange range{position, 0};
    // Any position at or past the end gives an empty range at the text's end.
    if (position >= m_text.size())
        return {m_text.size(), 0};
    qsizetype end = position;
    while (end < m_text.size()) {
        const QChar c = m_text[end++];
        // A "\r\n" pair is one break: both characters join the range.
        if (c == u'\r' && end < m_text.size() && m_text[end] == u'\n')
            ++end;
        // The break character, or the Unicode next-line, line or paragraph separator, stays inside
        // the range; a last line without one runs to the end of the text.
        if (c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            break;
    }
    range.length = end - position;
    return range;
}

const SongLayout::TextLine &SongLayout::textLineOf(TextRange range)
{
    // The first range met of a text line is the whole line.
    if (m_textLine.end == range.end())
        return m_textLine;
    m_textLine.end = range.end();
    // Only the first range of each text line adds to WorkCounter, so a long line is counted once.
    WorkCounter::add(range.length);
    m_textLine.contentEnd = range.end();
    // contentEnd steps back over the line break and the blanks before it, but never past the
    // range's start.
    while (m_textLine.contentEnd > range.location && m_text[m_textLine.contentEnd - 1].isSpace())
        --m_textLine.contentEnd;
    const qsizetype opening =
        QStringView(m_text).mid(range.location, m_textLine.contentEnd - range.location).lastIndexOf(u'[');
    // Kept as a position in the whole text, so later rows of the line compare it with their own
    // start.
    m_textLine.lastChordOpening = opening < 0 ? -1 : range.location + opening;
    return m_textLine;
}

QStringView SongLayout::trimmedPart(TextRange range)
{
    // The end is capped at the content end, so the trailing blanks and the break never enter the
    // trimmed part.
    const qsizetype end = std::min(range.end(), textLineOf(range).contentEnd);
    qsizetype start = range.location;
    while (start < end && m_text[start].isSpace())
        ++start;
    // A range lying wholly in the trailing blanks gives an empty view.
    return QStringView(m_text).mid(start, std::max<qsizetype>(0, end - start));
}

void SongLayout::stampDrawingState(LineInfo &record) const
{
    // The highlight and title font size in force now are stored in the record, so it is drawn as
    // laid out.
    record.highlight = m_view.m_highlight;
    record.highlightcolor = m_view.m_highlightcolor;
    record.titlefontsize = m_view.m_titlefontsize;
}

float SongLayout::roundedForPrint(float height) const
{
    // When printing, heights are rounded to whole numbers; on screen the fractions are kept.
    return m_view.printing() ? std::round(height) : height;
}
