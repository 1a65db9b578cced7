// Every user setting, loading and saving the settings archive, and the application's folders.
#include "prefs.h"

#include "appcontext.h"
#include "backgroundwriter.h"
#include "chords.h"
#include "jsonfields.h"
#include "log.h"
#include "paths.h"
#include "prefsarchive.h"
#include "systemlook.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// The settings archive's file name inside the support folder: initFromFileSystem reads it, save()
// writes it, and an unreadable one is renamed to it plus ".bad".
const QString kPrefsFileName = QStringLiteral("prefs.json");
const QString kTemplateFileName = QStringLiteral("Template.pro");
const QString kTemplateResource = QStringLiteral(":/Template.pro");

// The font settings file's keys, in the order an import applies them.
const QString kFontKeys[] = {QStringLiteral("text"), QStringLiteral("chord"), QStringLiteral("tab"),
                             QStringLiteral("comment"), QStringLiteral("highlight")};

// Asks appDirectory() on every call, so the path follows the support folder as Paths reports it at
// that moment.
QString prefsPath()
{
    return QDir(Prefs::appDirectory()).filePath(kPrefsFileName);
}

void logWriteError(const QString &path, const QString &error)
{
    Log::write(QStringLiteral("Error writing %1: %2").arg(path, error));
}

// The archive as a JSON object, or nothing with the reason in *error.
std::optional<QJsonObject> readArchive(const QString &path, QString *error)
{
    const auto document = JsonFields::readFile(path, error);
    if (!document)
        return std::nullopt;
    // Valid JSON that is an array or a bare value is refused with a reason of its own, so the
    // caller sets it aside just like a file that does not parse.
    if (!document->isObject()) {
        *error = QStringLiteral("not a settings archive");
        return std::nullopt;
    }
    return document->object();
}

// Keeps an archive that could not be read out of the way of the next save, so the user's settings in it
// are not overwritten by defaults.
void setAside(const QString &path)
{
    // QFile::rename does not replace an existing file, so an older ".bad" is removed first; only
    // the latest unreadable archive is kept.
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        Log::write(QStringLiteral("Could not move %1 aside to %2").arg(path, aside));
}

// Puts the new-song template into the support folder unless the user already has one there.
void installSongTemplate()
{
    const QString path = Prefs::songTemplatePath();
    // An existing template is left as it is, even if it differs from the resource; only a missing
    // one is written.
    if (QFileInfo::exists(path))
        return;
    QString error;
    const auto text = TextFile::read(kTemplateResource, TextFile::LastResort::None, &error);
    if (!text) {
        Log::write(QStringLiteral("Error reading %1: %2").arg(kTemplateResource, error));
        return;
    }
    if (!TextFile::write(path, *text, &error))
        logWriteError(path, error);
}

// A failed save is logged, and told unless failureTold says it was since the last save that worked.
void tellSaveOutcome(const BackgroundWriter::Outcome &outcome, bool &failureTold)
{
    // A save that worked clears the flag, so the next failure is told to the user again.
    if (outcome.written) {
        failureTold = false;
        return;
    }
    // Every failure is logged, including those the user is not told about again.
    logWriteError(outcome.path, outcome.error);
    // A write whose last check fails has replaced the file already: the message must not say it is untouched.
    if (!std::exchange(failureTold, true))
        AppContext::instance()->reportFailedWrite(
            QCoreApplication::translate("Prefs", "The preferences"), outcome.error,
            outcome.replaced ? QCoreApplication::translate("Prefs", "Their file was replaced all the same.")
                             : QString());
}

} // namespace

// The song folder default is found from the file system at construction; the font defaults below
// come from the platform's look, not from constants.
Prefs::Prefs()
    : m_songDirectoryPath(defaultSongDirectory())
    , m_textfontprefs(std::make_shared<FontPrefs>())
    , m_chordfontprefs(std::make_shared<FontPrefs>())
    , m_tabfontprefs(std::make_shared<FontPrefs>())
    , m_commentfontprefs(std::make_shared<FontPrefs>())
    , m_highlightfontprefs(std::make_shared<FontPrefs>())
{
    m_chordfontprefs->setName(SystemLook::chordFontFamily());
    m_chordfontprefs->setBold(true);
    m_chordfontprefs->setSize(0.8 * SystemLook::systemFontSize());
    m_chordfontprefs->setColor(SystemLook::indigoColor());
    m_tabfontprefs->setFixed(true);
    // Comment lines are drawn inverted: the system's text background colour as foreground, its
    // text colour as background.
    m_commentfontprefs->setColor(SystemLook::textBackgroundColor());
    m_commentfontprefs->setBackgroundColor(SystemLook::textColor());
    QColor highlight = SystemLook::yellowColor();
    // The highlight is yellow at 60% opacity, so the text under it still shows.
    highlight.setAlphaF(0.6f);
    m_highlightfontprefs->setBackgroundColor(highlight);
}

Prefs::~Prefs()
{
    // Runs before any member is destroyed, so the writer still exists while it is waited on and
    // its outcome can still be told.
    finishSaving();
}

std::unique_ptr<Prefs> Prefs::initFromFileSystem(const QString &chordDatabaseFolder)
{
    const QString path = prefsPath();
    // Stays null when there is no archive, when it cannot be read, or when decoding gives nothing:
    // each of these ends in defaults below.
    std::unique_ptr<Prefs> prefs;
    if (QFileInfo::exists(path)) {
        QString error;
        if (const auto archive = readArchive(path, &error)) {
            prefs = PrefsArchive::decode(*archive);
        } else {
            Log::write(QStringLiteral("Error reading %1: %2").arg(path, error));
            setAside(path);
        }
    }
    if (!prefs)
        prefs = std::make_unique<Prefs>();
    // Made for decoded and default settings alike; the title looked up is the archived one or the
    // default "Guitar".
    prefs->m_instruments = std::make_unique<Instruments>(chordDatabaseFolder);
    // Without any chord database there is nothing to choose from, and nothing worth a "not found".
    if (prefs->m_instruments->count() > 0)
        prefs->m_instruments->selectInstrumentByTitle(prefs->m_currentInstrumentTitle);
    // Runs on every start, whatever happened to the archive.
    installSongTemplate();
    return prefs;
}

std::unique_ptr<Prefs> Prefs::copy() const
{
    // The encode and decode round trip copies every archived setting; settings that are not
    // archived must be copied by hand below.
    std::unique_ptr<Prefs> copy = PrefsArchive::decode(PrefsArchive::encode(*this));
    // The archive leaves out the italic trait and keeps sizes at single precision: the records are copied whole.
    copy->m_textfontprefs = std::make_shared<FontPrefs>(*m_textfontprefs);
    copy->m_chordfontprefs = std::make_shared<FontPrefs>(*m_chordfontprefs);
    copy->m_tabfontprefs = std::make_shared<FontPrefs>(*m_tabfontprefs);
    copy->m_commentfontprefs = std::make_shared<FontPrefs>(*m_commentfontprefs);
    copy->m_highlightfontprefs = std::make_shared<FontPrefs>(*m_highlightfontprefs);
    // Each unarchived setting is set here by hand; one left out of this list would come back at
    // its default in the copy.
    copy->m_showlyricsonly = m_showlyricsonly;
    copy->m_showlyricsonlyOnSecondaryDisplay = m_showlyricsonlyOnSecondaryDisplay;
    copy->m_showchordsonly = m_showchordsonly;
    copy->m_showPlaylists = m_showPlaylists;
    copy->m_showTags = m_showTags;
    copy->m_audioSpeedPercent = m_audioSpeedPercent;
    return copy;
}

ChordDisplayOptions Prefs::chordDisplayOptions() const
{
    ChordDisplayOptions options;
    options.latinChords = m_latinChords;
    options.germanChords = m_germanChords;
    options.leftHandedChordDisplay = m_leftHandedChordDisplay;
    return options;
}

Instrument *Prefs::currentInstrument() const
{
    // Null for copies and default objects, which have no instrument list.
    return m_instruments ? m_instruments->currentInstrument() : nullptr;
}

void Prefs::selectInstrument(int index)
{
    // Without an instrument list the call does nothing.
    if (!m_instruments)
        return;
    m_instruments->selectInstrument(index);
    instrumentSelected();
}

bool Prefs::selectInstrumentByTitle(const QString &title)
{
    // An unknown title leaves the remembered title and the chord library as they were.
    if (!m_instruments || !m_instruments->selectInstrumentByTitle(title))
        return false;
    instrumentSelected();
    return true;
}

void Prefs::instrumentSelected()
{
    // The title is kept only when there is a current instrument; the chord library is rebuilt
    // either way.
    if (const Instrument *instrument = currentInstrument())
        m_currentInstrumentTitle = instrument->title();
    initChordsForCurrentInstrument();
}

void Prefs::initChordsForCurrentInstrument()
{
    // The old library is dropped first; with no current instrument it stays null.
    m_chords.reset();
    if (Instrument *instrument = currentInstrument())
        m_chords = std::make_unique<Chords>(*instrument, instrument->definedChordsPath(m_songDirectoryPath));
}

void Prefs::save() const
{
    // Made at the first save: save() is const, so the writer is mutable. Each object's writer
    // holds its own failureTold, so a failure is told once per object until a save works.
    if (!m_writer)
        m_writer =
            std::make_unique<BackgroundWriter>([failureTold = false](const BackgroundWriter::Outcome &outcome) mutable {
                tellSaveOutcome(outcome, failureTold);
            });
    // The archive is encoded now, on the calling thread, so changes made after this call are not
    // part of this save.
    m_writer->write(prefsPath(), QJsonDocument(PrefsArchive::encode(*this)).toJson());
}

bool Prefs::finishSaving() const
{
    // An object that never saved has nothing pending and answers true.
    return !m_writer || m_writer->finish();
}

QString Prefs::appDirectory()
{
    return Paths::supportDirectory();
}

QString Prefs::docDirectory()
{
    return Paths::documentsDirectory();
}

QString Prefs::songDirectory()
{
    // Reads the shared object; before one exists the answer is empty.
    const Prefs *shared = AppContext::instance()->prefs();
    return shared ? shared->songDirectoryPath() : QString();
}

QString Prefs::songTemplatePath()
{
    return QDir(appDirectory()).filePath(kTemplateFileName);
}

QString Prefs::defaultSongDirectory()
{
    // Only whether the folder exists is checked, on every call; its contents do not matter.
    const QString dropbox = QDir(Paths::homeDirectory()).filePath(QStringLiteral("Dropbox/Vellorin"));
    if (QFileInfo(dropbox).isDir())
        return dropbox;
    return QDir(docDirectory()).filePath(QStringLiteral("Vellorin"));
}

bool Prefs::isColorWhiteOrTransparent(const QColor &color)
{
    // A colour with alpha 0.005 counts, and so does one with red 1.0, green 0.995 and blue 0.99.
    if (!color.isValid() || color.alphaF() <= 0.01f)
        return true;
    // A colour given as HSV or CMYK is turned into RGB before its components are compared.
    const QColor rgb = color.toRgb();
    return rgb.redF() >= 0.99f && rgb.greenF() >= 0.99f && rgb.blueF() >= 0.99f;
}

void Prefs::adjustColorsForPrinting()
{
    // The text font goes by its own colour alone, whatever its background.
    const QColor black(Qt::black);
    if (isColorWhiteOrTransparent(m_textfontprefs->color()))
        m_textfontprefs->setColor(black);
    // White chord, tab or comment text on a dark background still shows on white paper.
    for (FontPrefs *record : {m_chordfontprefs.get(), m_tabfontprefs.get(), m_commentfontprefs.get()})
        if (isColorWhiteOrTransparent(record->color()) && isColorWhiteOrTransparent(record->backgroundColor()))
            record->setColor(black);
}

void Prefs::copyLayoutFromPrefs(const Prefs &other)
{
    m_textfontprefs = other.m_textfontprefs;
    m_chordfontprefs = other.m_chordfontprefs;
    m_tabfontprefs = other.m_tabfontprefs;
    m_commentfontprefs = other.m_commentfontprefs;
    m_highlightfontprefs = other.m_highlightfontprefs;
}

std::array<FontPrefs *, 5> Prefs::fontRecords() const
{
    // The order must match kFontKeys: both are walked by the same index on export and import.
    return {m_textfontprefs.get(), m_chordfontprefs.get(), m_tabfontprefs.get(), m_commentfontprefs.get(),
            m_highlightfontprefs.get()};
}

bool Prefs::exportFontPrefs(const QString &path) const
{
    QJsonObject file;
    const auto records = fontRecords();
    for (size_t i = 0; i < records.size(); ++i)
        file.insert(kFontKeys[i], records[i]->toDict());
    QString error;
    // A failed write is logged below and answers false; nothing is changed in memory.
    if (TextFile::writeBytes(path, QJsonDocument(file).toJson(QJsonDocument::Compact), &error))
        return true;
    Log::write(QStringLiteral("Error writing font prefs JSON: %1").arg(error));
    return false;
}

bool Prefs::importFontPrefs(const QString &path)
{
    QString error;
    bool notJson = false;
    // notJson tells a file that is not valid JSON apart from one that could not be read.
    const auto document = JsonFields::readFile(path, &error, &notJson);
    if (!document || !document->isObject()) {
        if (notJson)
            Log::write(QStringLiteral("Error reading font prefs json: %1").arg(error));
        else
            Log::write(QStringLiteral("Error loading fonts prefs: %1")
                           .arg(document ? QStringLiteral("not an object") : error));
        return false;
    }
    const QJsonObject object = document->object();
    const auto records = fontRecords();
    for (size_t i = 0; i < records.size(); ++i) {
        // A missing key leaves its record untouched without a log; a key whose value is not an
        // object is logged and skipped.
        const QJsonValue entry = object.value(kFontKeys[i]);
        if (entry.isObject())
            records[i]->fromDict(entry.toObject());
        else if (!entry.isUndefined())
            Log::write(QStringLiteral("Error converting font prefs:\"%1\" is not an object").arg(kFontKeys[i]));
    }
    // Answers true even when some keys were skipped or none matched.
    return true;
}
