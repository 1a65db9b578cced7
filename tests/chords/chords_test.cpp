// The chord library: loading on its own thread, look-ups, favourites, search, retuning and the user chord file.
#include "chorddatabasefixture.h"
#include "chordloader.h"
#include "chords.h"
#include "failingwrites.h"
#include "fakeappcontext.h"
#include "logcapture.h"
#include "textfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// x marks a muted string in the fingering tables below, so each row reads like the text format's
// "x 3 2 0 1 0".
constexpr int x = Chord::muted;

// Each test gets a new temporary song folder holding a guitar database written in SetUp. The user
// chord file path is derived from the same folder, so one test's edits never reach another.
class ChordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two Cs and three Gs in mixed fret order test ordering. C#7 is looked up under other
        // spellings. Junk is the one row the loader drops, which is why the tests count 11 chords
        // from these 12 rows.
        guitar = Instrument::fromPath(writeChordDatabase(folder.path(), QStringLiteral("Guitar"),
                                                         {
                                                             {"C", {x, 3, 2, 0, 1, 0}},
                                                             {"C", {x, 3, 5, 5, 5, 3}},
                                                             {"C#7", {x, 4, 3, 4, 2, x}},
                                                             {"Csus4", {x, 3, 3, 0, 1, 1}},
                                                             {"Dsus2", {x, x, 0, 2, 3, 0}},
                                                             {"D", {x, x, 0, 2, 3, 2}},
                                                             {"E", {0, 2, 2, 1, 0, 0}},
                                                             {"Junk", {-2, 0, 0, 0, 0, 0}}, // 0xFE: no chord
                                                             {"G", {x, 10, 12, 12, 12, 10}},
                                                             {"G", {3, 2, 0, 0, 0, 3}},
                                                             {"G", {3, 2, 0, 0, 3, 3}},
                                                             {"Am", {x, 0, 2, 2, 1, 0}},
                                                         }));
    }

    QString userFile() const { return guitar.definedChordsPath(folder.path()); }
    void writeUserFile(const QString &text) const { ASSERT_TRUE(TextFile::write(userFile(), text)); }
    // A missing or unreadable file reads as an empty string, so the tests can compare it like any
    // other text.
    QString readUserFile() const { return TextFile::read(userFile(), TextFile::LastResort::None).value_or(QString()); }

    // A library of the instrument, loaded.
    std::unique_ptr<Chords> load(Instrument &instrument)
    {
        // Constructing the library starts the load, and the wait makes it usable at once. The path
        // matches userFile() for the guitar.
        auto chords = std::make_unique<Chords>(instrument, instrument.definedChordsPath(folder.path()));
        waitUntilReady(*chords);
        return chords;
    }

    static void waitUntilReady(Chords &chords)
    {
        // The spy records from its construction, so a ready signal that fires between the
        // isReady() check and wait() is not lost. The test fails if the load takes longer than ten
        // seconds.
        QSignalSpy ready(&chords, &Chords::ready);
        if (!chords.isReady()) {
            ASSERT_TRUE(ready.wait(10000));
        }
    }

    static QList<Chord::Strings> fingerings(const QList<Chord> &chords)
    {
        // Reduces chords to their fret values so that expectations can be written as plain tables.
        QList<Chord::Strings> strings;
        for (const Chord &chord : chords)
            strings.append(chord.strings());
        return strings;
    }

    QTemporaryDir folder; // the song folder, and the chord databases
    // Records what the library reports to the app, such as refresh pauses and failed-write
    // messages, which the save tests check.
    FakeAppContext context;
    Instrument guitar;
};

// Builds a chord from a user-file line, marked editable like the chords read from the user file,
// so that it can stand for one of them in addChord and replaceChord.
Chord userChord(const char *definition)
{
    Chord chord = Chord::fromDefinition(QString::fromLatin1(definition));
    chord.setEditable(true);
    return chord;
}

} // namespace

TEST_F(ChordsTest, FilesTheDatabaseByCanonicalNameAndRoot)
{
    const auto chords = load(guitar);
    // Db7 finds the C#7 entry, but the chord keeps the database title, as the next line checks.
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("Db7"))), (QList<Chord::Strings>{{x, 4, 3, 4, 2, x}}));
    EXPECT_EQ(chords->chordsForTitle(QStringLiteral("Db7")).front().title(), QStringLiteral("C#7"));
    // The parentheses around a title do not stop the look-up.
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("(Am)"))), (QList<Chord::Strings>{{x, 0, 2, 2, 1, 0}}));
    EXPECT_TRUE(chords->containsChord(QStringLiteral("Db7")));
    EXPECT_FALSE(chords->containsChord(QStringLiteral("Junk")));
    EXPECT_TRUE(chords->chordsForTitle(QStringLiteral("F")).isEmpty());

    // Roots appear once each, and C#7 has its own root. Within a root the names are sorted: the
    // database lists Dsus2 before D, but the result is D then Dsus2. All 12 rows except Junk make
    // 11 chords.
    EXPECT_EQ(chords->chordBaseNames(), (QStringList{"C", "C#", "D", "E", "G", "A"}));
    EXPECT_EQ(chords->chordsForBaseName(QStringLiteral("C")), (QStringList{"C", "Csus4"}));
    EXPECT_EQ(chords->chordsForBaseName(QStringLiteral("D")), (QStringList{"D", "Dsus2"}));
    EXPECT_EQ(chords->allChords().size(), 11);
}

TEST_F(ChordsTest, RealChordsAreValidNamesTheLibraryKnows)
{
    const auto chords = load(guitar);
    // A real chord needs a name that both parses and is in the library. With a null library even C
    // is not real.
    EXPECT_TRUE(Chord::isRealChord(QStringLiteral("Db7"), chords.get()));
    EXPECT_TRUE(Chord::isRealChord(QStringLiteral("(Am)"), chords.get()));
    EXPECT_FALSE(Chord::isRealChord(QStringLiteral("F"), chords.get()));
    EXPECT_FALSE(Chord::isRealChord(QStringLiteral("#"), chords.get())) << "filed as C, but no chord name";
    EXPECT_FALSE(Chord::isRealChord(QStringLiteral("C"), nullptr));
}

TEST_F(ChordsTest, SortsByBaseFretKeepingTheDatabaseOrder)
{
    const auto chords = load(guitar);
    // The two open G shapes come first, in database order, then the one at fret 10, although the
    // database lists that one first.
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("G"))),
              (QList<Chord::Strings>{{3, 2, 0, 0, 0, 3}, {3, 2, 0, 0, 3, 3}, {x, 10, 12, 12, 12, 10}}));
}

TEST(ChordLoader, TakesChordsOnlyFromSoundRecords)
{
    // A record is eight value bytes followed by a NUL-terminated title. Each accepted case uses
    // the same value bytes, so each must give the same C fingering.
    struct Case
    {
        QByteArray data;
        const char *title; // null: no chord
    };
    const QByteArray values("\x0f\x03\x02\x00\x01\x00\x00\x00", 8);
    const QByteArray titleC("C\0", 2);
    // The last two cases change only the first byte of a valid record, and both are rejected.
    const Case cases[] = {
        {values + titleC, "C"},
        {values + QByteArray("\xc4m\0", 3), "\u00c4m"}, // Windows-1252 title
        {QByteArray(), nullptr},
        {values, nullptr},                       // fewer than 9 bytes
        {values + "C", nullptr},                 // the title never ends
        {values + QByteArray(1, '\0'), nullptr}, // no title
        {QByteArray(1, char(0xCE)) + values.mid(1) + titleC, nullptr},
        {QByteArray(1, char(0xFE)) + values.mid(1) + titleC, nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<Chord> chord = ChordLoader::chordFromRecord(c.data);
        // ASSERT stops this case before chord is dereferenced, and the hex dump shows which record
        // failed.
        ASSERT_EQ(chord.has_value(), c.title != nullptr) << c.data.toHex().toStdString();
        if (chord) {
            EXPECT_EQ(chord->title(), QString::fromUtf8(c.title));
            EXPECT_EQ(chord->strings(), (Chord::Strings{x, 3, 2, 0, 1, 0}));
        }
    }
}

TEST_F(ChordsTest, FavouriteTakesThePlaceOfTheSameBuiltInChord)
{
    // The second line repeats the built-in C shape with the favourite mark "*". The first line is
    // a new C fingering.
    writeUserFile(QStringLiteral("C 0 x 3 2 0 1 3\nC 0 x 3 2 0 1 0 *\n"));
    const auto chords = load(guitar);
    const QList<Chord> c = chords->chordsForTitle(QStringLiteral("C"));
    // The favourite takes the built-in's first place instead of adding a fourth C, and it stays
    // non-editable. The new user chord comes after the built-ins and is editable.
    EXPECT_EQ(fingerings(c), (QList<Chord::Strings>{{x, 3, 2, 0, 1, 0}, {x, 3, 5, 5, 5, 3}, {x, 3, 2, 0, 1, 3}}));
    EXPECT_TRUE(c[0].favorite());
    EXPECT_FALSE(c[0].editable());
    EXPECT_FALSE(c[1].favorite() || c[1].editable());
    EXPECT_TRUE(c[2].editable());
}

TEST_F(ChordsTest, UserChordFileTuningLine)
{
    struct Case
    {
        const char *file;
        Instrument::Tuning tuning;
    };
    const Case cases[] = {
        {"# D A D G B E\nC 0 x 3 2 0 1 3\n", {-2, 0, 0, 0, 0, 0}},
        // A line with too few names is no tuning, nor a chord; a later tuning line still counts.
        {"# D A D\nC 0 x 3 2 0 1 3\n# Eb Ab Db Gb Bb Eb\n", {-1, -1, -1, -1, -1, -1}},
        {"# D A D\nC 0 x 3 2 0 1 3\n", {1, 0, 0, 0, 0, 0}},
        {"C 0 x 3 2 0 1 3\n", {1, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        writeUserFile(QString::fromLatin1(c.file));
        // Every case starts from the same non-standard tuning, so a file without a valid tuning
        // line visibly leaves it alone.
        guitar.setDeltaTuning({1, 0, 0, 0, 0, 0});
        const auto chords = load(guitar);
        EXPECT_EQ(guitar.deltaTuning(), c.tuning) << c.file;
        // 11 built-in chords plus the one user C. No tuning line is ever read as a chord titled
        // "#".
        EXPECT_EQ(chords->allChords().size(), 12) << c.file;
        const QList<Chord> all = chords->allChords();
        EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const Chord &chord) {
            return chord.title().startsWith(u'#');
        })) << c.file;
    }
}

TEST_F(ChordsTest, SongTuningIsNeitherReplacedByTheFileNorSavedIntoIt)
{
    writeUserFile(QStringLiteral("# D A D G B E\nC 0 x 3 2 0 1 3\n"));
    guitar.setSongTuning(true);
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# Eb Ab Db Gb Bb Eb")));
    const auto chords = load(guitar);
    // The song's tuning wins over the file's tuning line when the library loads.
    EXPECT_EQ(guitar.deltaTuning(), (Instrument::Tuning{-1, -1, -1, -1, -1, -1}));

    ASSERT_TRUE(chords->saveDefines());
    // Saving while the song tuning is active writes back the file's own tuning line, not the
    // song's.
    EXPECT_EQ(readUserFile(), QStringLiteral("# D A D G B E\nC 0 x 3 2 0 1 3\n"));

    // A tuning the user sets once the song's is gone is the user's own.
    guitar.setSongTuning(false);
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# C# A D G B E")));
    ASSERT_TRUE(chords->saveDefines());
    EXPECT_EQ(readUserFile(), QStringLiteral("# C# A D G B E\nC 0 x 3 2 0 1 3\n"));
}

TEST_F(ChordsTest, TuningSetWhileLoadingIsNewerThanTheFile)
{
    writeUserFile(QStringLiteral("# D A D G B E\n"));
    Chords chords(guitar, userFile());
    // The tuning is loaded after construction but before ready, and it survives the load that
    // reads the file's D A D G B E.
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# Eb Ab Db Gb Bb Eb")));
    waitUntilReady(chords);
    EXPECT_EQ(guitar.deltaTuning(), (Instrument::Tuning{-1, -1, -1, -1, -1, -1}));
}

TEST_F(ChordsTest, SearchesNamesIgnoringCaseAndDiacriticsOrFrets)
{
    const auto chords = load(guitar);
    struct Case
    {
        const char *text;
        QStringList titles;
    };
    // Text that begins with a digit is matched against fret values on neighbouring strings. "3 2
    // 0" matches strings 2–4 of C and strings 1–3 of both open Gs, and G is listed once.
    const Case cases[] = {
        {"sus", {"Csus4", "Dsus2"}},
        {"SUS", {"Csus4", "Dsus2"}},
        {"s\u00fas", {"Csus4", "Dsus2"}},
        {"3 2 0", {"C", "G"}}, // C x 3 2 0 1 0 and G 3 2 0 0 0 3
        {"x 3 2", {}},         // not a digit first: a name search
        {"12 12 12", {"G"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chords->chordNamesForSearch(QString::fromUtf8(c.text)), c.titles) << c.text;
    // Empty text lists each distinct title once: C, C#7, Csus4, Dsus2, D, E, G and Am make eight,
    // from eleven chords.
    EXPECT_EQ(chords->chordNamesForSearch(QString()).size(), 8);
}

TEST_F(ChordsTest, AutomaticFingeringForADetunedGuitarIsAddedOnce)
{
    const auto chords = load(guitar);
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# D A D G B E")));
    // The capture starts after the tuning change, so only the insertion made by the look-ups is
    // logged.
    LogCapture log;
    QList<Chord> d;
    // Three look-ups give one log line, so the automatic fingering is made once and then reused.
    for (int i = 0; i < 3; ++i)
        d = chords->chordsForTitle(QStringLiteral("D"));
    EXPECT_EQ(fingerings(d), (QList<Chord::Strings>{{0, 0, 0, 2, 3, 2}, {x, x, 0, 2, 3, 2}}));
    EXPECT_TRUE(d[0].automatic());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Inserting auto tuned chord D 0 0 0 2 3 2")});
    // It is a fingering for this tuning already: drawing does not retune it again.
    EXPECT_EQ(guitar.tunedChordForChord(d[0]).strings(), d[0].strings());

    // The retuned E chord (2 2 2 1 0 0) is what the automatic fingering would be: nothing is added.
    EXPECT_EQ(chords->chordsForTitle(QStringLiteral("E")).size(), 1);

    // Another tuning gets fingerings of its own; standard tuning needs none.
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# C# A D G B E")));
    // Under a tuning with the low string a step higher, the automatic D is 1 0 0 2 3 2. Under
    // standard tuning only the database D remains.
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("D"))),
              (QList<Chord::Strings>{{1, 0, 0, 2, 3, 2}, {x, x, 0, 2, 3, 2}}));
    guitar.resetTuning();
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("D"))), (QList<Chord::Strings>{{x, x, 0, 2, 3, 2}}));

    // An automatic chord left alone when the user removed the chord it was made from goes with its tuning.
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# D A D G B E")));
    // back() is the built-in x x 0 2 3 2, because the automatic fingering leads the list.
    chords->removeChord(chords->chordsForTitle(QStringLiteral("D")).back());
    guitar.resetTuning();
    EXPECT_TRUE(chords->chordsForTitle(QStringLiteral("D")).isEmpty());
    EXPECT_FALSE(chords->containsChord(QStringLiteral("D")));
}

TEST_F(ChordsTest, FingeringToDrawIsRetunedExactlyOnce)
{
    const auto chords = load(guitar);
    // With standard tuning the drawn G is the first after sorting. An unknown title gives nothing
    // to draw.
    EXPECT_EQ(chords->fingeringToDraw(QStringLiteral("G"))->strings(), (Chord::Strings{3, 2, 0, 0, 0, 3}));
    EXPECT_FALSE(chords->fingeringToDraw(QStringLiteral("Gmaj13")));

    // D A D G B E lowers the low string by two, so E's 0 on that string becomes 2.
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# D A D G B E")));
    // A built-in chord moves onto the detuned string.
    EXPECT_EQ(chords->fingeringToDraw(QStringLiteral("E"))->strings(), (Chord::Strings{2, 2, 2, 1, 0, 0}));
    // The automatic fingering leads and is drawn as made, every time it is asked for.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(chords->fingeringToDraw(QStringLiteral("D"))->strings(), (Chord::Strings{0, 0, 0, 2, 3, 2})) << i;
}

TEST_F(ChordsTest, KeyboardFallsBackFromASlashChord)
{
    // The piano database is written into the same folder as the guitar's.
    Instrument piano =
        Instrument::fromPath(writeChordDatabase(folder.path(), QStringLiteral("Piano"), {{"C", {0, 4, 7, x, x, x}}}));
    const auto pianoChords = load(piano);
    // The piano finds C for C/E, but the guitar, which also has a C, finds nothing.
    EXPECT_EQ(pianoChords->chordsForTitle(QStringLiteral("C/E")).size(), 1);
    const auto guitarChords = load(guitar);
    EXPECT_TRUE(guitarChords->chordsForTitle(QStringLiteral("C/E")).isEmpty());
}

TEST_F(ChordsTest, RemovingTheLastChordOfANameKeepsItsRoot)
{
    const auto chords = load(guitar);
    // E is the only chord of its root.
    chords->removeChord(chords->chordsForTitle(QStringLiteral("E")).front());
    EXPECT_FALSE(chords->containsChord(QStringLiteral("E")));
    // The root stays listed but has no names left, so the list of roots does not shift when a name
    // goes.
    EXPECT_TRUE(chords->chordBaseNames().contains(QStringLiteral("E")));
    EXPECT_TRUE(chords->chordsForBaseName(QStringLiteral("E")).isEmpty());
}

TEST_F(ChordsTest, SavesTuningUserChordsAndFavouritesAtomically)
{
    const auto chords = load(guitar);
    chords->addChord(userChord("Cadd9 0 x 3 2 0 3 0"));
    Chord favourite = chords->chordsForTitle(QStringLiteral("Am")).front();
    // Removing and re-adding the chord with the flag set turns the built-in Am into a favourite.
    chords->removeChord(favourite);
    favourite.setFavorite(true);
    chords->addChord(favourite);
    ASSERT_TRUE(guitar.loadTuning(QStringLiteral("# Eb Ab Db Gb Bb Eb")));
    // The look-up makes an automatic D for the new tuning, and the save must leave it out.
    chords->chordsForTitle(QStringLiteral("D")); // an automatic chord is never saved

    ASSERT_TRUE(chords->saveDefines());
    // The tuning is written first, with the names spelt as C# and F# although they were loaded as
    // Db and Gb. The favourite is written with "*", and Am comes before Cadd9 although Cadd9 was
    // added first.
    EXPECT_EQ(readUserFile(), QStringLiteral("# Eb Ab C# F# Bb Eb\nAm 0 x 0 2 2 1 0 *\nCadd9 0 x 3 2 0 3 0\n"));
    // One save pauses the file-system refresh exactly once.
    EXPECT_EQ(context.fsRefreshPauses, 1);
}

TEST_F(ChordsTest, SaveBeforeReadyWaitsAndKeepsTheFile)
{
    writeUserFile(QStringLiteral("Am 0 x 0 2 2 1 3\n"));
    Chords chords(guitar, userFile());
    chords.addChord(userChord("Cadd9 0 x 3 2 0 3 0"));
    // Saving before the load ends reports success but leaves the file untouched for now.
    ASSERT_TRUE(chords.saveDefines());
    EXPECT_EQ(readUserFile(), QStringLiteral("Am 0 x 0 2 2 1 3\n"));
    waitUntilReady(chords);
    // Once loaded, the file keeps its Am line and gains Cadd9, which was added before loading
    // finished.
    EXPECT_EQ(readUserFile(), QStringLiteral("Am 0 x 0 2 2 1 3\nCadd9 0 x 3 2 0 3 0\n"));
    EXPECT_EQ(chords.chordsForTitle(QStringLiteral("Cadd9")).size(), 1);
    // The built-in Am plus the user Am from the file.
    EXPECT_EQ(chords.chordsForTitle(QStringLiteral("Am")).size(), 2);
}

TEST_F(ChordsTest, DroppedWhileLoadingPublishesNothing)
{
    // Each library is destroyed while its load may still be running. processEvents then delivers
    // anything the loaders queued, and none of it may reach the destroyed objects.
    for (int i = 0; i < 20; ++i) {
        Chords chords(guitar, userFile());
    }
    QCoreApplication::processEvents();
}

TEST_F(ChordsTest, FileFailuresAreLogged)
{
    // A byte the reader cannot decode makes the whole user file unreadable.
    QByteArray undecodable("C 0 x 3 2 0 1 3\x81\n");
    ASSERT_TRUE(TextFile::writeBytes(userFile(), undecodable));
    LogCapture log;
    auto chords = load(guitar);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Could not read %1: unknown text encoding").arg(userFile())});
    // The failed user file costs only its own chord: the 11 built-in chords still load.
    EXPECT_EQ(chords->allChords().size(), 11);

    // The folder named in this path does not exist, so saving must fail and log the path.
    Chords elsewhere(guitar, folder.filePath(QStringLiteral("missing/Guitar.chords.txt")));
    waitUntilReady(elsewhere);
    EXPECT_FALSE(elsewhere.saveDefines());
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error writing %1: ").arg(elsewhere.definedChordsPath())));
}

TEST_F(ChordsTest, AFullDiskKeepsTheUserChordFile)
{
    writeUserFile(QStringLiteral("Am 0 x 0 2 2 1 3\n"));
    const auto chords = load(guitar);
    chords->addChord(userChord("Cadd9 0 x 3 2 0 3 0"));
    // Each step of the write is made to fail in turn. The save returns false, the old file stays
    // as it was, the path is logged, and the user is told.
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        LogCapture log;
        EXPECT_FALSE(chords->saveDefines()) << int(step);
        EXPECT_EQ(readUserFile(), QStringLiteral("Am 0 x 0 2 2 1 3\n")) << int(step);
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error writing %1: ").arg(userFile()))) << int(step);
    }
    // Each failure is told to the user.
    ASSERT_EQ(context.failedWrites.size(), std::size(FailingWrites::kAllSteps));
    EXPECT_EQ(context.failedWrites.constFirst().first, QStringLiteral("Your chords for the %1").arg(guitar.title()));
    // An empty outcome is the default message, used when nothing on disk was changed.
    EXPECT_TRUE(context.failedWriteOutcomes.constLast().isEmpty()) << "the default: nothing on disk was changed";

    // Only the check once the new file is in place fails: the message must say the file was replaced.
    const FailingWrites checkFails(TextFile::WriteStep::Check);
    EXPECT_FALSE(chords->saveDefines());
    EXPECT_EQ(context.failedWriteOutcomes.constLast(), QStringLiteral("Their file was replaced all the same."));
}

TEST_F(ChordsTest, ReplacingAChordKeepsItsPlaceOrFilesItUnderItsNewName)
{
    const auto chords = load(guitar);
    chords->addChord(userChord("G 0 3 2 0 0 0 x"));
    chords->addChord(userChord("G 0 3 x 0 0 3 3"));
    const Chord first = userChord("G 0 3 2 0 0 0 x");

    // The first user G is replaced where it stood, so it stays ahead of the second user G.
    EXPECT_TRUE(chords->replaceChord(first, userChord("G 0 3 2 0 0 3 x")));
    QList<Chord> user = chords->chordsForTitle(QStringLiteral("G"));
    user.removeIf([](const Chord &c) { return !c.editable(); });
    EXPECT_EQ(fingerings(user), (QList<Chord::Strings>{{3, 2, 0, 0, 3, x}, {3, x, 0, 0, 3, 3}}));

    EXPECT_TRUE(chords->replaceChord(userChord("G 0 3 x 0 0 3 3"), userChord("G6 0 3 x 0 0 3 0")));
    // A new title moves the chord out of G: 3 built-in Gs plus one user G remain, and G6 becomes a
    // name under root G.
    EXPECT_EQ(chords->chordsForTitle(QStringLiteral("G")).size(), 4);
    EXPECT_EQ(fingerings(chords->chordsForTitle(QStringLiteral("G6"))), (QList<Chord::Strings>{{3, x, 0, 0, 3, 0}}));
    EXPECT_EQ(chords->chordsForBaseName(QStringLiteral("G")), (QStringList{"G", "G6"}));

    // The chord it names was already replaced, so nothing matches and the call returns false.
    EXPECT_FALSE(chords->replaceChord(first, userChord("G 0 3 2 0 0 0 0")));
}

TEST_F(ChordsTest, OneFavouritePerNameInTheLibraryAndInTheFile)
{
    const auto chords = load(guitar);
    const QList<Chord> g = chords->chordsForTitle(QStringLiteral("G"));
    ASSERT_EQ(g.size(), 3);
    EXPECT_TRUE(chords->setFavorite(g[0], true));
    // Marking a second G clears the first, since each name keeps at most one favourite.
    EXPECT_TRUE(chords->setFavorite(g[1], true));
    chords->addChord(userChord("G 0 3 x 0 0 3 3"));
    const auto favourites = [&] {
        QList<Chord> marked = chords->chordsForTitle(QStringLiteral("G"));
        marked.removeIf([](const Chord &c) { return !c.favorite(); });
        return fingerings(marked);
    };
    EXPECT_EQ(favourites(), (QList<Chord::Strings>{g[1].strings()}));
    ASSERT_TRUE(chords->saveDefines());
    // The built-in favourite is written with "*", ahead of the user chord.
    EXPECT_EQ(readUserFile(), QStringLiteral("G 0 3 2 0 0 3 3 *\nG 0 3 x 0 0 3 3\n"));

    EXPECT_TRUE(chords->setFavorite(g[1], false));
    EXPECT_TRUE(favourites().isEmpty());
    // A fingering the library does not hold cannot be marked.
    EXPECT_FALSE(chords->setFavorite(userChord("G 0 1 1 1 1 1 1"), true));
}
