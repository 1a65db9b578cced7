// Exporting a song as an HTML page with its style sheet, its script and one diagram image per chord.
#include "song.h"

#include "appcontext.h"
#include "chord.h"
#include "chorddefinitions.h"
#include "exportedfiles.h"
#include "linepieces.h"
#include "log.h"
#include "percentescape.h"
#include "textfile.h"
#include "titledirectives.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>

namespace {

const QStringList kStartOfChorus = {QStringLiteral("start_of_chorus"), QStringLiteral("soc")};
const QStringList kEndOfChorus = {QStringLiteral("end_of_chorus"), QStringLiteral("eoc")};

// Chord diagram images, in points at one pixel per point.
constexpr QSizeF kChordImageSize(100, 130);

QString resourceText(const QString &name)
{
    return TextFile::read(QStringLiteral(":/html/") + name, TextFile::LastResort::None).value_or(QString());
}

// What failed when a file of the page could not be written.
QString writingTo(const QString &path)
{
    return QStringLiteral("write to %1").arg(path);
}

// The style sheet and the script are shared by every page in the folder and may be edited there: an
// existing file is kept.
void writeCompanion(ExportedFiles &files, const QDir &folder, const QString &name, const QString &text)
{
    const QString path = folder.filePath(name);
    if (!QFileInfo::exists(path))
        files.write(path, text.toUtf8(), writingTo(path));
}

// Song text as it stands in the page: a song received from anywhere cannot add markup or script.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Text inside "<!-- -->": escaped, and with no "--" left that could end the comment early.
QString commentText(const QString &text)
{
    QString safe = escaped(text);
    while (safe.contains(QLatin1String("--")))
        safe.replace(QLatin1String("--"), QLatin1String("- -"));
    return safe;
}

QString replacedFirst(QString text, const QString &placeholder, const QString &value)
{
    const qsizetype at = text.indexOf(placeholder);
    return at < 0 ? text : text.replace(at, placeholder.size(), value);
}

// True when the line holds "{name}", "{name:" or "{name " for one of the names, ignoring case.
bool holdsDirective(QStringView line, const QStringList &names)
{
    for (qsizetype at = line.indexOf(u'{'); at >= 0; at = line.indexOf(u'{', at + 1)) {
        const QStringView behindBrace = line.sliced(at + 1);
        for (const QString &name : names) {
            if (behindBrace.size() <= name.size() || !behindBrace.startsWith(name, Qt::CaseInsensitive))
                continue;
            const QChar behind = behindBrace[name.size()];
            if (behind == u'}' || behind == u':' || behind.isSpace())
                return true;
        }
    }
    return false;
}

// Builds one song's page line by line, collecting the chords it links in first-use order.
class HtmlPageBuilder
{
public:
    explicit HtmlPageBuilder(const Song &song)
        : m_song(song)
        , m_definitions(song.text())
    {}

    QString page(const QString &head);
    const QStringList &usedChords() const { return m_usedChords; }
    // The chord a name shows: the song's own definition, else the library's. Each name is looked up once.
    const std::optional<Chord> &chord(const QString &name);

private:
    void appendLine(QString &page, const QString &text);
    void appendChordTable(QString &page, const LinePieces &pieces);
    // The cell of a chord name, made once per name: a line of chords repeats a few names thousands of times.
    const QString &chordCell(const QString &chord);

    const Song &m_song;
    // Read once for the page: looking each chord up in the whole text made a long song's export cost its square.
    const ChordDefinitions m_definitions;
    QHash<QString, std::optional<Chord>> m_chords;
    QStringList m_usedChords;
    QHash<QString, QString> m_cells;
};

QString HtmlPageBuilder::page(const QString &head)
{
    const QString version = QStringLiteral("Vellorin %1").arg(QCoreApplication::applicationVersion());
    QString page = replacedFirst(replacedFirst(head, QStringLiteral("@TITLE@"), escaped(m_song.title())),
                                 QStringLiteral("@VERSION@"), escaped(version));
    TextRange range;
    while (const std::optional<QString> text = Song::getNextLineForText(m_song.text(), range))
        appendLine(page, *text);
    for (const QString &chord : m_usedChords)
        page += QStringLiteral("<img src=\"%1.png\">&nbsp;").arg(Song::encodeChordName(chord, true));
    return page + QStringLiteral("</body>\n");
}

void HtmlPageBuilder::appendLine(QString &page, const QString &text)
{
    if (text.startsWith(u'#')) {
        page += QLatin1String("<!--") + commentText(text.mid(1)) + QLatin1String("-->");
        return;
    }
    const QString title = Song::valueInText(text, TitleDirectives::title());
    if (!title.isEmpty()) {
        page += QLatin1String("<h1>") + escaped(title) + QLatin1String("</h1>\n");
        return;
    }
    const QString subtitle = Song::valueInText(text, TitleDirectives::subtitle());
    if (!subtitle.isEmpty()) {
        page += QLatin1String("<h2>") + escaped(subtitle) + QLatin1String("</h2>\n");
        return;
    }
    if (holdsDirective(text, kStartOfChorus)) {
        page += QLatin1String("<table class=\"chorus\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>\n");
        return;
    }
    if (holdsDirective(text, kEndOfChorus)) {
        page += QLatin1String("</td></tr></table>\n");
        return;
    }
    const QString stripped = Song::stripControlSequencesFromLine(text);
    if (const std::optional<LinePieces> pieces = LinePieces::fromLine(stripped))
        appendChordTable(page, *pieces);
    else
        page += QLatin1String("<span class=\"lyricsline\">") + escaped(stripped) + QLatin1String("</span><br>\n");
}

void HtmlPageBuilder::appendChordTable(QString &page, const LinePieces &pieces)
{
    page += QLatin1String("<table class=\"linewithchord\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>\n");
    for (const QString &chord : pieces.chords)
        page += chordCell(chord);
    page += QLatin1String("</tr><tr>");
    // Escaped first, so the entity's own characters are not taken for song text.
    for (const QString &lyric : pieces.lyrics)
        page += QLatin1String("<td>") + escaped(lyric).replace(u' ', QLatin1String("&nbsp;")) + QLatin1String("</td>");
    page += QLatin1String("</tr></table>\n");
}

const std::optional<Chord> &HtmlPageBuilder::chord(const QString &name)
{
    auto known = m_chords.constFind(name);
    if (known == m_chords.constEnd())
        known = m_chords.insert(name, m_definitions.chordForName(name));
    return *known;
}

const QString &HtmlPageBuilder::chordCell(const QString &chord)
{
    if (const auto known = m_cells.constFind(chord); known != m_cells.constEnd())
        return *known;
    if (chord.isEmpty() || !this->chord(chord))
        return *m_cells.insert(chord, QStringLiteral("<td class=\"chord\">%1</td>").arg(escaped(chord)));
    m_usedChords.append(chord);
    const QString href = Song::encodeChordName(chord, true);
    return *m_cells.insert(
        chord, QStringLiteral("<td class=\"chord\"><a class=\"chordlink\" target=\"Vellorin Chords\" href=\"%1.png\" "
                              "onmouseover=\"showChord(this,'%1.png')\" onmouseout=\"hideChord()\">%2</a></td>")
                   .arg(href, escaped(chord)));
}

// A chord no diagram can be drawn for has no image: nothing failed on disk, the page's link finds none.
void writeChordImage(ExportedFiles &files, const std::optional<Chord> &chord, const QString &name, const QDir &folder)
{
    const QString path = folder.filePath(Song::encodeChordName(name, false) + QStringLiteral(".png"));
    const QImage image = chord ? AppContext::instance()->chordImage(*chord, kChordImageSize) : QImage();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        Log::write(QStringLiteral("Could not write to %1: %2").arg(path, QStringLiteral("no chord diagram")));
        return;
    }
    files.write(path, png, writingTo(path));
}

} // namespace

QString Song::encodeChordName(const QString &name, bool forHref)
{
    QString encoded = PercentEscape::legacyEscape(QString(name).replace(u'/', u'-'));
    if (!forHref)
        return encoded;
    // A browser undoes one level of escaping before it looks for the file, whose name holds the first level.
    encoded = PercentEscape::legacyEscape(encoded);
    // The legacy escaping keeps "'" and "&"; escaped once (as the file name holds them unescaped), they can
    // neither end the script call's quoted argument nor start an entity in the attribute.
    return encoded.replace(u'\'', QLatin1String("%27")).replace(u'&', QLatin1String("%26"));
}

bool Song::exportHTMLtoURL(const QString &folderPath, QString *error, bool *replaced) const
{
    const QDir folder(folderPath);
    const QString head = resourceText(QStringLiteral("htmlhead.html"));
    ExportedFiles files;
    writeCompanion(files, folder, QStringLiteral("vellorin.js"), resourceText(QStringLiteral("htmljs.js")));
    writeCompanion(files, folder, QStringLiteral("vellorin.css"), resourceText(QStringLiteral("htmlstyle.css")));

    HtmlPageBuilder builder(*this);
    files.write(folder.filePath(exportFileName(QStringLiteral("html"), folderPath)), builder.page(head).toUtf8(),
                writingTo(folderPath));
    // The images are written even when the page was not: they do not depend on it.
    for (const QString &chord : builder.usedChords())
        writeChordImage(files, builder.chord(chord), chord, folder);
    return files.outcome(error, replaced);
}
