// The settings object: its archive, defaults and damaged files, the template, the song folder and font settings files.
#include "prefs.h"
#include "prefsarchive.h"
#include "printers.h"
#include "systemlook.h"

#include "failingwrites.h"
#include "fakeappcontext.h"
#include "heldwrites.h"
#include "logcapture.h"
#include "paths.h"
#include "testfiles.h"
#include "textfile.h"
#include "vellorinwindowlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Every test starts with an empty support folder; the test process has a home folder of its own.
class PrefsTest : public ::testing::Test
{
protected:
    // Clears the support folder so no settings archive, damaged copy or template is left over from
    // an earlier test.
    void SetUp() override { QDir(Paths::supportDirectory()).removeRecursively(); }

    // Support files are resolved against Prefs::appDirectory, the same folder Prefs itself reads
    // and writes.
    static QString supportFile(const QString &name) { return QDir(Prefs::appDirectory()).filePath(name); }
    static QString prefsPath() { return supportFile(QStringLiteral("prefs.json")); }
    static void writePrefsFile(const QByteArray &bytes) { ASSERT_TRUE(TextFile::writeBytes(prefsPath(), bytes)); }
};

// Saves and waits for the file: whether it was written.
bool saved(const Prefs &prefs)
{
    // save only starts the write; finishSaving waits for it and reports whether the file was
    // written.
    prefs.save();
    return prefs.finishSaving();
}

// A table row: the archive key, a setter that stores a non-default value, and a check that the
// value is present.
struct Field
{
    const char *key;
    std::function<void(Prefs &)> set;
    std::function<bool(const Prefs &)> holds;
};

// A value that differs from the default, set through the setter and checked through the getter.
// clang-format off
#define FIELD(key, getter, setter, value) \
    {key, [](Prefs &p) { p.setter(value); }, [](const Prefs &p) { return p.getter() == (value); }}
// Font records are reached through the pointer returned by the getter, so the size is set on the
// shared record rather than through a setter.
#define FONT_FIELD(key, getter, points) \
    {key, [](Prefs &p) { p.getter()->setSize(points); }, [](const Prefs &p) { return p.getter()->size() == (points); }}
// clang-format on

std::shared_ptr<VellorinWindowLayout> stageLayout()
{
    // Only middlePanePercentage is checked afterwards; songlistcol0 is set as well so the layout
    // differs from a default one in more than one value.
    auto layout = std::make_shared<VellorinWindowLayout>();
    layout->setSonglistcol0(0.5);
    layout->setMiddlePanePercentage(0.75);
    return layout;
}

// A named QString lets std::optional(kSome) deduce optional<QString> in the table.
const QString kSome = QStringLiteral("some");

// Each row sets a value unlike the default. currentCategory is set to an empty string, which
// counts as a value, not none; the table has to grow with every archived setting, as the counts
// below require.
const Field kFields[] = {
    FIELD("songDirectoryURL", songDirectoryPath, setSongDirectoryPath, QStringLiteral("/srv/songs")),
    FONT_FIELD("textfontprefs", textfontprefs, 21.0),
    FONT_FIELD("chordfontprefs", chordfontprefs, 22.0),
    FONT_FIELD("tabfontprefs", tabfontprefs, 23.0),
    FONT_FIELD("commentfontprefs", commentfontprefs, 24.0),
    FONT_FIELD("highlightfontprefs", highlightfontprefs, 25.0),
    FIELD("zoomScale", zoomScale, setZoomScale, 1.25f),
    FIELD("currentInstrumentTitle", currentInstrumentTitle, setCurrentInstrumentTitle, QStringLiteral("Ukulele")),
    FIELD("lastInternetSearch", lastInternetSearch, setLastInternetSearch, QStringLiteral("wonderwall")),
    FIELD("autozoom", autozoom, setAutozoom, true),
    FIELD("clickableChords", clickableChords, setClickableChords, false),
    FIELD("showTitleSubtitle", showTitleSubtitle, setShowTitleSubtitle, false),
    FIELD("invertSongChords", invertSongChords, setInvertSongChords, false),
    FIELD("leftHandedChordDisplay", leftHandedChordDisplay, setLeftHandedChordDisplay, true),
    FIELD("latinChords", latinChords, setLatinChords, true),
    FIELD("germanChords", germanChords, setGermanChords, true),
    FIELD("markBaseInChord", markBaseInChord, setMarkBaseInChord, true),
    FIELD("showChordDiagrams", showChordDiagrams, setShowChordDiagrams, true),
    FIELD("largeChordDiagrams", largeChordDiagrams, setLargeChordDiagrams, true),
    FIELD("hideSongListTabbar", hideSongListTabbar, setHideSongListTabbar, false),
    FIELD("tempo", tempo, setTempo, 42.5f),
    FIELD("searchProvider", searchProvider, setSearchProvider, 3),
    FIELD("metronomeTempo", metronomeTempo, setMetronomeTempo, 96.0f),
    FIELD("metronomeTick", metronomeTick, setMetronomeTick, false),
    FIELD("metronomeFlash", metronomeFlash, setMetronomeFlash, true),
    FIELD("metronomeCountIn", metronomeCountIn, setMetronomeCountIn, true),
    FIELD("metronomeColor", metronomeColor, setMetronomeColor, QColor(10, 20, 30, 40)),
    FIELD("searchURLHistory", searchURLHistory, setSearchURLHistory, QStringList({"a", "b"})),
    FIELD("sortIgnoreAThe", sortIPodStyle, setSortIPodStyle, true),
    FIELD("sortPlaylistsByDate", sortPlaylistsByDate, setSortPlaylistsByDate, true),
    FIELD("sortbysubtitle", sortbysubtitle, setSortbysubtitle, true),
    FIELD("sortbykey", sortbykey, setSortbykey, true),
    FIELD("editWithFixedFont", editWithFixedFont, setEditWithFixedFont, true),
    FIELD("allowAutoCorrectInEditor", allowAutoCorrectInEditor, setAllowAutoCorrectInEditor, true),
    FIELD("showSongList", showSongList, setShowSongList, false),
    FIELD("showSongView", showSongView, setShowSongView, false),
    FIELD("showTimeColumn", showTimeColumn, setShowTimeColumn, true),
    FIELD("showSongEdit", showSongEdit, setShowSongEdit, false),
    FIELD("currentCategory", currentCategory, setCurrentCategory, std::optional<QString>(QString())),
    FIELD("currentTag", currentTag, setCurrentTag, std::optional(kSome)),
    FIELD("currentSong", currentSong, setCurrentSong, std::optional(QStringLiteral("Song - Artist"))),
    FIELD("currentPlaylist", currentPlaylist, setCurrentPlaylist, std::optional(QStringLiteral("Friday"))),
    FIELD("printChords", printChords, setPrintChords, false),
    FIELD("printMultiColumns", printMultiColumns, setPrintMultiColumns, false),
    FIELD("printAutoZoom", printAutoZoom, setPrintAutoZoom, true),
    FIELD("printOnlyDefinedChords", printOnlyDefinedChords, setPrintOnlyDefinedChords, true),
    FIELD("inlinechords", inlinechords, setInlinechords, true),
    FIELD("zoomScaleSecondary", zoomScaleSecondary, setZoomScaleSecondary, 2.0f),
    FIELD("autozoomSecondary", autozoomSecondary, setAutozoomSecondary, true),
    FIELD("chorusMarker", chorusMarker, setChorusMarker, 2),
    FIELD("leftPrintMargin", leftPrintMargin, setLeftPrintMargin, 7.5),
    FIELD("rightPrintMargin", rightPrintMargin, setRightPrintMargin, 3.5),
    FIELD("topPrintMargin", topPrintMargin, setTopPrintMargin, 4.5),
    FIELD("bottomPrintMargin", bottomPrintMargin, setBottomPrintMargin, 5.5),
    FIELD("showSongChords", showSongChords, setShowSongChords, true),
    FIELD("songChordsAtRight", songChordsAtRight, setSongChordsAtRight, true),
    FIELD("ignoreUpdates", ignoreUpdates, setIgnoreUpdates, true),
    FIELD("sortbydate", sortbydate, setSortbydate, true),
    FIELD("sortbytime", sortbytime, setSortbytime, true),
    FIELD("leftAlignTitle", leftAlignTitle, setLeftAlignTitle, true),
    FIELD("numPrintChordsPerRow", numPrintChordsPerRow, setNumPrintChordsPerRow, 12),
    FIELD("printChordsAtTop", printChordsAtTop, setPrintChordsAtTop, true),
    FIELD("supportTabs", supportTabs, setSupportTabs, false),
    FIELD("supportPDF", supportPDF, setSupportPDF, false),
    FIELD("searchPDFs", searchPDFs, setSearchPDFs, true),
    FIELD("currentUser", currentUser, setCurrentUser, std::optional(QStringLiteral("Lead"))),
    FIELD("centerNarrowSongs", centerNarrowSongs, setCenterNarrowSongs, false),
    FIELD("startMusicWithAutoScroll", startMusicWithAutoScroll, setStartMusicWithAutoScroll, true),
    {"layout", [](Prefs &p) { p.setLayout(stageLayout()); },
     [](const Prefs &p) { return p.layout() && p.layout()->middlePanePercentage() == 0.75; }},
    FIELD("syncViewWithEditor", syncViewWithEditor, setSyncViewWithEditor, true),
    FIELD("midi", midi, setMidi, true),
};

} // namespace

TEST_F(PrefsTest, EverySettingSurvivesTheArchive)
{
    // Table size and archive size are both 71, so an archived key without a row, or a row without
    // a key, fails here.
    ASSERT_EQ(std::size(kFields), 71u);
    Prefs original;
    for (const Field &field : kFields)
        field.set(original);
    ASSERT_TRUE(saved(original));

    // The raw JSON is read from disk; defaults come from encoding a freshly built Prefs.
    const QJsonObject archive = QJsonDocument::fromJson(TestFiles::read(prefsPath())).object();
    const QJsonObject defaults = PrefsArchive::encode(Prefs());
    EXPECT_EQ(archive.size(), 71);
    // Reads the archive back from the same path through the normal startup route.
    const auto back = Prefs::initFromFileSystem();
    const Prefs fresh;
    for (const Field &field : kFields) {
        // The archived value must differ from the default's, so a key that was dropped and
        // silently restored to its default cannot pass.
        EXPECT_NE(archive.value(QLatin1String(field.key)), defaults.value(QLatin1String(field.key))) << field.key;
        // Guards the table itself: a row whose value equals the default would prove nothing.
        EXPECT_FALSE(field.holds(fresh)) << field.key << " is set to its default in the table";
        EXPECT_TRUE(field.holds(*back)) << field.key;
    }
}

TEST(Prefs, ACopyHoldsEverySettingAndOwnsItsFontRecords)
{
    Prefs live;
    for (const Field &field : kFields)
        field.set(live);
    // Showlyricsonly is not part of the archive, so only copy can carry it across.
    live.setShowlyricsonly(true); // never stored, yet a print job must see it
    live.textfontprefs()->setItalic(true);
    live.textfontprefs()->setColor(Qt::white);

    const std::unique_ptr<Prefs> copy = live.copy();
    for (const Field &field : kFields)
        EXPECT_TRUE(field.holds(*copy)) << field.key;
    EXPECT_TRUE(copy->showlyricsonly());
    EXPECT_TRUE(copy->textfontprefs()->italic());
    // Different pointers: the copy owns its own font records, so changing them for print leaves
    // the live ones alone.
    EXPECT_NE(copy->textfontprefs(), live.textfontprefs());

    copy->adjustColorsForPrinting();
    EXPECT_EQ(copy->textfontprefs()->color(), QColor(Qt::black));
    EXPECT_EQ(live.textfontprefs()->color(), QColor(Qt::white)) << "the live settings keep their colours";
}

TEST_F(PrefsTest, DefaultsWithoutAFile)
{
    LogCapture log;
    const auto prefs = Prefs::initFromFileSystem();
    // With no archive, the song folder falls back to Vellorin under the documents folder.
    EXPECT_EQ(prefs->songDirectoryPath(), QDir(Paths::documentsDirectory()).filePath(QStringLiteral("Vellorin")));
    EXPECT_EQ(prefs->currentInstrumentTitle(), QStringLiteral("Guitar"));
    EXPECT_EQ(prefs->zoomScale(), 1.0f);
    EXPECT_EQ(prefs->numPrintChordsPerRow(), 8);
    EXPECT_EQ(prefs->leftPrintMargin(), 5.0);
    EXPECT_EQ(prefs->metronomeColor(), QColor::fromRgbF(1.0f, 91 / 255.0f, 0.0f, 0.6f));
    EXPECT_FALSE(prefs->currentCategory().has_value());
    EXPECT_EQ(prefs->layout(), nullptr);
    EXPECT_EQ(prefs->audioSpeedPercent(), 100.0);

    const FontPrefs &chord = *prefs->chordfontprefs();
    EXPECT_TRUE(chord.bold());
    // The chord font size scales with the system font: 0.8 times it.
    EXPECT_EQ(chord.size(), 0.8 * SystemLook::systemFontSize());
    EXPECT_EQ(chord.name(), SystemLook::chordFontFamily());
    EXPECT_TRUE(prefs->tabfontprefs()->fixed());
    EXPECT_EQ(prefs->highlightfontprefs()->backgroundColor().alphaF(), 0.6f);

    EXPECT_TRUE(log.lines().isEmpty());
    // Loading alone logs nothing and writes nothing; a file appears only on save.
    EXPECT_FALSE(QFile::exists(prefsPath())) << "loading writes no archive";
}

TEST_F(PrefsTest, NilRules)
{
    Prefs prefs;
    // currentSong is cleared so that it is archived as null rather than holding a value.
    prefs.setCurrentSong(std::nullopt);
    const QJsonObject archive = PrefsArchive::encode(prefs);
    // Unset optional fields are left out of the archive, while currentSong, currentPlaylist and
    // layout are written as explicit nulls.
    EXPECT_FALSE(archive.contains("currentCategory"));
    EXPECT_FALSE(archive.contains("currentTag"));
    EXPECT_FALSE(archive.contains("currentUser"));
    EXPECT_TRUE(archive.value("currentSong").isNull());
    EXPECT_TRUE(archive.value("currentPlaylist").isNull());
    EXPECT_TRUE(archive.value("layout").isNull());

    // A stored null clears a value; an empty category (songs outside any category) is not none.
    Prefs withValues;
    withValues.setCurrentSong(QStringLiteral("Song"));
    withValues.setLayout(stageLayout());
    QJsonObject edited = PrefsArchive::encode(withValues);
    // Null overwrites the stored song and layout, and the category becomes an empty string, to
    // show how decode treats each.
    edited.insert("currentSong", QJsonValue::Null);
    edited.insert("layout", QJsonValue::Null);
    edited.insert("currentCategory", "");
    const auto back = PrefsArchive::decode(edited);
    EXPECT_FALSE(back->currentSong().has_value());
    EXPECT_EQ(back->layout(), nullptr);
    // An empty category decodes as a present value, not as none.
    EXPECT_EQ(back->currentCategory(), QString(""));
}

TEST_F(PrefsTest, ArchiveReading)
{
    struct Case
    {
        const char *what;
        const char *json;
        QString songDirectory;
        qint64 chordsPerRow;
    };
    // Cases that do not set the song folder expect the default one.
    const QString fallback = Prefs::defaultSongDirectory();
    // The legacy songDirectory key is read only when songDirectoryURL is absent. Chords per row
    // outside 4 to 12 revert to 8, and values of the wrong JSON type keep their defaults.
    const Case cases[] = {
        {"legacy key", R"({"songDirectory": "/tmp/songs"})", "/tmp/songs", 8},
        {"URL key wins", R"({"songDirectory": "/tmp/old", "songDirectoryURL": "/tmp/new"})", "/tmp/new", 8},
        {"3 per row is too few", R"({"numPrintChordsPerRow": 3})", fallback, 8},
        {"13 per row is too many", R"({"numPrintChordsPerRow": 13})", fallback, 8},
        {"4 per row", R"({"numPrintChordsPerRow": 4})", fallback, 4},
        {"12 per row", R"({"numPrintChordsPerRow": 12})", fallback, 12},
        {"values of the wrong kind keep their defaults", R"({"numPrintChordsPerRow": "6", "songDirectoryURL": 5})",
         fallback, 8},
    };
    for (const Case &c : cases) {
        const auto prefs = PrefsArchive::decode(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(prefs->songDirectoryPath(), c.songDirectory) << c.what;
        EXPECT_EQ(prefs->numPrintChordsPerRow(), c.chordsPerRow) << c.what;
    }

    // Doubles are archived at single precision.
    Prefs prefs;
    prefs.setTopPrintMargin(0.1);
    // 0.1 is stored as a float, so it decodes as double(0.1f), not exactly 0.1.
    EXPECT_EQ(PrefsArchive::decode(PrefsArchive::encode(prefs))->topPrintMargin(), double(0.1f));
}

TEST_F(PrefsTest, UnreadableArchiveIsSetAsideNotOverwritten)
{
    // Three kinds of damage: cut-off JSON, an array instead of an object, and an empty file.
    for (const QByteArray &damaged : {QByteArray("{\"zoomScale\": 2"), QByteArray("[1, 2]"), QByteArray()}) {
        writePrefsFile(damaged);
        LogCapture log;
        const auto prefs = Prefs::initFromFileSystem();
        EXPECT_EQ(prefs->zoomScale(), 1.0f);
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error reading %1: ").arg(prefsPath()))) << damaged.data();
        // The damaged file is moved aside rather than parsed over, and defaults are used instead.
        // In later rounds the .bad copy holds the newest damaged file, so an older one is
        // replaced.
        EXPECT_FALSE(QFile::exists(prefsPath()));
        EXPECT_EQ(TestFiles::read(prefsPath() + QStringLiteral(".bad")), damaged);

        ASSERT_TRUE(saved(*prefs));
        // A save after the move writes a fresh prefs.json but leaves the .bad copy untouched.
        EXPECT_EQ(TestFiles::read(prefsPath() + QStringLiteral(".bad")), damaged) << "saving keeps the damaged file";
    }
}

TEST_F(PrefsTest, FailedSaveIsReported)
{
    // A directory sitting at the file's path makes every write to it fail.
    ASSERT_TRUE(QDir().mkpath(prefsPath())); // a folder where the file should go
    LogCapture log;
    EXPECT_FALSE(saved(Prefs()));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error writing %1: ").arg(prefsPath())));
}

// Every settings writer: the settings archive, an exported font settings file and a window layout file.
TEST_F(PrefsTest, AFullDiskKeepsEverySettingsFile)
{
    Prefs prefs;
    VellorinWindowLayout layout;
    layout.setSonglistcol0(0.5);
    layout.setLeftPanePercentage(0.3);
    const QString fontsPath = QDir::home().filePath(QStringLiteral("Stage.vellorinfontsettings"));
    const QString layoutPath = QDir::home().filePath(QStringLiteral("Stage.vellorinlayout"));
    // Each writer is paired with its target path and the log line it must leave when a write
    // fails.
    const struct
    {
        QString path;
        std::function<bool()> write;
        QString logged;
    } writers[] = {
        {prefsPath(), [&] { return saved(prefs); }, QStringLiteral("Error writing %1: ").arg(prefsPath())},
        {fontsPath, [&] { return prefs.exportFontPrefs(fontsPath); },
         QStringLiteral("Error writing font prefs JSON: ")},
        {layoutPath, [&] { return layout.save(layoutPath); }, QStringLiteral("Error writing %1: ").arg(layoutPath)},
    };
    for (const auto &writer : writers) {
        // A good first write gives the old bytes that every failed write must leave in place.
        ASSERT_TRUE(writer.write()) << writer.path.toStdString();
        const QByteArray old = TestFiles::read(writer.path);
        // Settings, fonts and layout are changed before the failures, so an unchanged file proves
        // the failed write kept the old one instead of rewriting the same bytes.
        prefs.setZoomScale(prefs.zoomScale() + 1);
        prefs.textfontprefs()->setSize(prefs.textfontprefs()->size() + 1);
        layout.setSonglistcol0(layout.songlistcol0() / 2);
        // Each write step is made to fail in turn, and every one must keep the file and log the
        // failure.
        for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
            const FailingWrites failing(step);
            LogCapture log;
            EXPECT_FALSE(writer.write()) << writer.path.toStdString() << int(step);
            EXPECT_EQ(TestFiles::read(writer.path), old) << int(step);
            EXPECT_TRUE(log.hasLineStartingWith(writer.logged)) << int(step);
        }
    }
}

// Settings are saved at every small change: a disk that stays full is told once, not at each of them.
TEST_F(PrefsTest, AFailedSaveIsToldOnceUntilASaveWorks)
{
    // FakeAppContext records what would be reported to the user.
    FakeAppContext context;
    Prefs prefs;
    {
        const FailingWrites failing(TextFile::WriteStep::Commit);
        EXPECT_FALSE(saved(prefs));
        // A second failure while the disk is still failing adds no report.
        EXPECT_FALSE(saved(prefs));
    }
    ASSERT_EQ(context.failedWrites.size(), 1);
    EXPECT_EQ(context.failedWrites.constFirst().first, QStringLiteral("The preferences"));
    EXPECT_TRUE(context.failedWrites.constFirst().second.startsWith(QStringLiteral("commit failed")));
    // A save that works resets the state, so the next failure is reported again even at another
    // step.
    EXPECT_TRUE(saved(prefs));
    const FailingWrites failing(TextFile::WriteStep::Open);
    EXPECT_FALSE(saved(prefs));
    EXPECT_EQ(context.failedWrites.size(), 2);
}

// The last check of a write comes after the file was replaced: the message once said nothing on disk had changed.
TEST_F(PrefsTest, AFailedSaveSaysWhetherTheFileWasReplaced)
{
    // Only a failure at the Check step comes after the file was replaced, so only that case gets a
    // non-empty outcome text.
    const struct
    {
        TextFile::WriteStep step;
        bool replaced;
    } cases[] = {{TextFile::WriteStep::Open, false},
                 {TextFile::WriteStep::Flush, false},
                 {TextFile::WriteStep::Commit, false},
                 {TextFile::WriteStep::Check, true}};
    for (const auto &c : cases) {
        FakeAppContext context;
        Prefs prefs;
        {
            const FailingWrites failing(c.step);
            EXPECT_FALSE(saved(prefs)) << int(c.step);
        }
        ASSERT_EQ(context.failedWriteOutcomes.size(), 1) << int(c.step);
        // An empty outcome is told as "Nothing on disk was changed."
        EXPECT_EQ(context.failedWriteOutcomes.constFirst(),
                  c.replaced ? QStringLiteral("Their file was replaced all the same.") : QString())
            << int(c.step);
    }
}

// The file is written on another thread; the user is still told there, by the event loop, without anyone waiting.
TEST_F(PrefsTest, AFailedSaveIsToldOnTheMainThreadWithoutWaiting)
{
    // Records, for each report, whether it arrived on the application's main thread.
    struct Context : FakeAppContext
    {
        void reportFailedWrite(const QString &what, const QString &why, const QString &onDisk) override
        {
            FakeAppContext::reportFailedWrite(what, why, onDisk);
            onMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
        }
        QList<bool> onMainThread;
    } context;
    Prefs prefs;
    const FailingWrites failing(TextFile::WriteStep::Flush);
    LogCapture log;
    prefs.save();
    // qWaitFor runs the event loop, which is how the report is delivered; nothing blocks on the
    // write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.failedWrites.isEmpty(); }));
    EXPECT_EQ(context.onMainThread, QList<bool>{true});
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error writing %1: ").arg(prefsPath())));
    // finishSaving still returns false for the failed write, but it does not report it a second
    // time.
    EXPECT_FALSE(prefs.finishSaving());
    EXPECT_EQ(context.failedWrites.size(), 1) << "told once";
}

// The archive is taken at each save, and saves made while one is being written leave the newest after it.
TEST_F(PrefsTest, SavesInQuickSuccessionLeaveTheNewestSettings)
{
    // HeldWrites keeps every write waiting until release, and counts the writes that have begun.
    HeldWrites held;
    Prefs prefs;
    prefs.setZoomScale(2);
    prefs.save();
    // Waits until the first write is under way, so the next saves happen while it is held.
    held.waitUntilBegun(1);
    for (const float zoom : {3.0f, 4.0f}) {
        prefs.setZoomScale(zoom);
        prefs.save();
    }
    prefs.setZoomScale(5); // not saved: never written
    held.release();
    ASSERT_TRUE(prefs.finishSaving());
    // Only two writes begin: zoom 3 is replaced by zoom 4 while still waiting, and 4 is what
    // reaches the file.
    EXPECT_EQ(held.begun(), 2);
    EXPECT_EQ(Prefs::initFromFileSystem()->zoomScale(), 4.0f);
}

// The program ends right after its settings go: they wait for the write under way and the newest waiting.
TEST_F(PrefsTest, SettingsGoneWithASavePendingLeaveTheNewestWholeFile)
{
    HeldWrites held;
    // Declared outside the scope so it outlives the Prefs object that is destroyed below.
    std::thread disk;
    {
        Prefs prefs;
        prefs.setZoomScale(2);
        prefs.save();
        held.waitUntilBegun(1);
        prefs.setZoomScale(3);
        prefs.save();
        // Releases the held writes 50 ms later, while the Prefs destructor is already running.
        disk = std::thread([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a slow disk
            held.release();
        });
    }
    // Read right after the Prefs object is gone: its destructor must have waited for the held
    // write and then the newest one.
    const QJsonObject archive = QJsonDocument::fromJson(TestFiles::read(prefsPath())).object();
    disk.join();
    Prefs newest;
    newest.setZoomScale(3);
    // The whole file must equal an archive with zoom 3, not the earlier zoom 2 and not a partly
    // written file.
    EXPECT_TRUE(archive == PrefsArchive::encode(newest)) << TestFiles::read(prefsPath()).toStdString();
}

TEST_F(PrefsTest, TemplateIsCopiedOnce)
{
    // The first startup copies the bundled template resource into the support folder.
    Prefs::initFromFileSystem();
    QFile resource(QStringLiteral(":/Template.pro"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(TestFiles::read(Prefs::songTemplatePath()), resource.readAll());

    const QByteArray users = "{title: My own template}\n";
    ASSERT_TRUE(TextFile::writeBytes(Prefs::songTemplatePath(), users));
    // A template already on disk is kept, not replaced by the bundled one.
    Prefs::initFromFileSystem();
    EXPECT_EQ(TestFiles::read(Prefs::songTemplatePath()), users);
}

TEST_F(PrefsTest, DefaultSongDirectoryPrefersDropbox)
{
    // A Vellorin folder inside Dropbox, when it exists, is preferred over the documents folder.
    const QString dropbox = QDir(Paths::homeDirectory()).filePath(QStringLiteral("Dropbox/Vellorin"));
    ASSERT_TRUE(QDir().mkpath(dropbox));
    EXPECT_EQ(Prefs::defaultSongDirectory(), dropbox);
    ASSERT_TRUE(QDir(dropbox).removeRecursively());
    EXPECT_EQ(Prefs::defaultSongDirectory(), QDir(Paths::documentsDirectory()).filePath(QStringLiteral("Vellorin")));
}

TEST_F(PrefsTest, SharedSongDirectory)
{
    // Without an app context the shared song folder is empty; with one, it is read from the
    // context's prefs object.
    EXPECT_TRUE(Prefs::songDirectory().isEmpty());
    FakeAppContext context;
    Prefs prefs;
    prefs.setSongDirectoryPath(QStringLiteral("/srv/songs"));
    context.prefsObject = &prefs;
    EXPECT_EQ(Prefs::songDirectory(), QStringLiteral("/srv/songs"));
}

TEST(Prefs, WhiteOrTransparent)
{
    // An invalid colour counts as transparent. Alpha 0.01 still counts, 0.02 does not; a grey of
    // 0.99 counts as white, a blue of 0.98 does not, and HSV value 1 with no saturation counts as
    // white.
    const std::pair<QColor, bool> cases[] = {
        {QColor(), true},
        {QColor::fromRgbF(0, 0, 0, 0.01f), true},
        {QColor::fromRgbF(0, 0, 0, 0.02f), false},
        {QColor::fromRgbF(0.99f, 0.99f, 0.99f), true},
        {QColor::fromRgbF(1, 1, 0.98f), false},
        {QColor::fromHsvF(0, 0, 1), true},
    };
    for (const auto &[color, expected] : cases)
        EXPECT_EQ(Prefs::isColorWhiteOrTransparent(color), expected) << ::testing::PrintToString(color);
}

TEST(Prefs, PrintColours)
{
    Prefs prefs;
    const QColor white(Qt::white);
    const QColor dark(20, 20, 20);
    prefs.textfontprefs()->setColor(white);
    prefs.textfontprefs()->setBackgroundColor(dark);
    prefs.chordfontprefs()->setColor(white);
    prefs.chordfontprefs()->setBackgroundColor(dark);
    // The tab record keeps its default background, so white tab text would vanish on paper.
    prefs.tabfontprefs()->setColor(white); // on the clear background
    prefs.highlightfontprefs()->setColor(white);
    prefs.adjustColorsForPrinting();
    // Text turns black even though its dark background would show white; chord text on a dark
    // background keeps its white.
    EXPECT_EQ(prefs.textfontprefs()->color(), QColor(Qt::black)) << "text is black whatever its background";
    EXPECT_EQ(prefs.chordfontprefs()->color(), white) << "white on dark still shows";
    EXPECT_EQ(prefs.tabfontprefs()->color(), QColor(Qt::black));
    // Highlight text stays white; the highlight record has a default background, seen in the
    // defaults test.
    EXPECT_EQ(prefs.highlightfontprefs()->color(), white);
}

TEST(Prefs, CopyLayoutSharesTheRecords)
{
    Prefs shared;
    Prefs preview;
    preview.chordfontprefs()->setSize(30);
    // The font records are shared, not copied: both objects end up holding the same pointers.
    shared.copyLayoutFromPrefs(preview);
    EXPECT_EQ(shared.chordfontprefs(), preview.chordfontprefs());
    EXPECT_EQ(shared.highlightfontprefs(), preview.highlightfontprefs());
    EXPECT_EQ(shared.chordfontprefs()->size(), 30.0);
}

TEST_F(PrefsTest, FontSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stage.vellorinfontsettings"));
    Prefs edited;
    edited.textfontprefs()->setColor(QColor(255, 0, 0));
    edited.textfontprefs()->setItalic(true);
    edited.chordfontprefs()->setSize(18);
    ASSERT_TRUE(edited.exportFontPrefs(path));

    const QByteArray bytes = TestFiles::read(path);
    // The export has no line breaks.
    EXPECT_FALSE(bytes.contains('\n')) << "written compact";
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    // QJsonObject returns keys in sorted order, so this also checks that exactly the five font
    // records are written.
    EXPECT_EQ(file.keys(), QStringList({"chord", "comment", "highlight", "tab", "text"}));
    EXPECT_EQ(file.value("text").toObject().value("color").toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(file.value("text").toObject().value("backgroundColor").toString(), QStringLiteral("#00000000"));

    Prefs other;
    ASSERT_TRUE(other.importFontPrefs(path));
    EXPECT_EQ(other.textfontprefs()->toDict(), edited.textfontprefs()->toDict());
    EXPECT_EQ(other.chordfontprefs()->size(), 18.0);
    EXPECT_TRUE(other.textfontprefs()->italic());

    // Only the records the file names change.
    const QString chordOnly = dir.filePath(QStringLiteral("chord.vellorinfontsettings"));
    // A file naming only the chord record, to show that import leaves the others alone.
    ASSERT_TRUE(TextFile::write(chordOnly, QStringLiteral(R"({"chord": {"size": 30, "color": "#00ff00"}})")));
    Prefs partial;
    const QJsonObject textBefore = partial.textfontprefs()->toDict();
    ASSERT_TRUE(partial.importFontPrefs(chordOnly));
    EXPECT_EQ(partial.chordfontprefs()->size(), 30.0);
    EXPECT_EQ(partial.chordfontprefs()->color(), QColor(0, 255, 0));
    EXPECT_EQ(partial.textfontprefs()->toDict(), textBefore);
}

TEST_F(PrefsTest, FontSettingsFileFailures)
{
    QTemporaryDir dir;
    const QString notJson = dir.filePath(QStringLiteral("song.pro"));
    ASSERT_TRUE(TextFile::write(notJson, QStringLiteral("{title: x}")));
    struct Case
    {
        QString path;
        const char *logged;
    };
    // A missing file and a file that is not JSON log different lines, and each leaves the chord
    // record unchanged.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.vellorinfontsettings")), "Error loading fonts prefs: "},
        {notJson, "Error reading font prefs json: "},
    };
    for (const Case &c : cases) {
        Prefs prefs;
        const QJsonObject before = prefs.chordfontprefs()->toDict();
        LogCapture log;
        EXPECT_FALSE(prefs.importFontPrefs(c.path)) << c.logged;
        EXPECT_TRUE(log.hasLineStartingWith(QLatin1String(c.logged))) << c.logged;
        EXPECT_EQ(prefs.chordfontprefs()->toDict(), before) << c.logged;
    }

    LogCapture log;
    // Export into a folder that does not exist fails and logs the write error.
    EXPECT_FALSE(Prefs().exportFontPrefs(dir.filePath(QStringLiteral("no/such/folder/x.vellorinfontsettings"))));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error writing font prefs JSON: ")));
}
