// The one rule for commands while the library loads: what each kind of command does, the order of those that wait,
// and the waiting commands of a load that is cancelled.
#include "libraryloadgate.h"

#include "heldloads.h"
#include "libraryfolder.h"
#include "libraryload.h"
#include "song.h"
#include "songs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using Decision = LibraryLoadGate::Decision;

TEST(LibraryLoadGateDecisions, EachKindOfCommandWaitsOrActsOnWhatIsLoaded)
{
    const struct
    {
        LibraryLoadGate::Command command;
        Decision decision;
    } cases[] = {
        {LibraryLoadGate::OpenSongs, Decision::Wait},         {LibraryLoadGate::StepSong, Decision::Wait},
        {LibraryLoadGate::ShowPlaylistEntry, Decision::Wait}, {LibraryLoadGate::SongFromOutside, Decision::Wait},
        {LibraryLoadGate::PrintOrExport, Decision::Wait},     {LibraryLoadGate::DeleteSongs, Decision::Wait},
        {LibraryLoadGate::ChangeCategory, Decision::Wait},    {LibraryLoadGate::ChooseCategory, Decision::Wait},
        {LibraryLoadGate::CheckCategory, Decision::Wait},     {LibraryLoadGate::CreateSampleSong, Decision::Wait},
        {LibraryLoadGate::RereadShownSong, Decision::Wait},   {LibraryLoadGate::Search, Decision::ActOnLoaded},
        {LibraryLoadGate::Sort, Decision::ActOnLoaded},
    };
    for (const auto &each : cases)
        EXPECT_EQ(LibraryLoadGate::decision(each.command), each.decision) << int(each.command);
}

class LibraryLoadGateTest : public LibraryFolder
{
protected:
    LibraryLoadGateTest()
    {
        context.songsObject = &songs;
        writeSampleFolder();
    }

    // Passes the gate as a command of that kind, noting when it runs.
    void pass(LibraryLoadGate::Command command, const QString &name, QObject *context = nullptr)
    {
        LibraryLoadGate::pass(command, context ? context : &owner, [this, name] { ran.append(name); });
    }

    Songs songs;
    QObject owner;
    QStringList ran;
};

TEST_F(LibraryLoadGateTest, CommandsThatWaitRunInTheirOrderOnceTheLoadIsTaken)
{
    pass(LibraryLoadGate::DeleteSongs, QStringLiteral("no load"));
    EXPECT_EQ(ran, QStringList({"no load"}));

    HeldLoads held;
    songs.refreshInBackground();
    QStringList seenWhenRun;
    LibraryLoadGate::pass(LibraryLoadGate::StepSong, &owner, [&] {
        ran.append(QStringLiteral("step"));
        seenWhenRun.append(QString::number(songs.allSongs().size()));
    });
    pass(LibraryLoadGate::Search, QStringLiteral("search"));
    auto gone = std::make_unique<QObject>();
    pass(LibraryLoadGate::OpenSongs, QStringLiteral("gone"), gone.get());
    gone.reset();
    pass(LibraryLoadGate::PrintOrExport, QStringLiteral("print"));
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(songs.isLoading()) << "held";
    EXPECT_EQ(ran, QStringList({"no load", "search"}));

    held.release();
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(ran, QStringList({"no load", "search", "step", "print"}));
    EXPECT_EQ(seenWhenRun, QStringList({QString::number(songs.allSongs().size())}));
    EXPECT_FALSE(songs.allSongs().isEmpty());
}

// A command waiting for a load of one folder once ran against the next folder's songs (a delete then chose row N of
// the new folder); nor may it run at a later load of any folder.
TEST_F(LibraryLoadGateTest, ALoadThatIsCancelledTakesItsWaitingCommandsWithIt)
{
    QTemporaryDir other;
    const QString original = prefs.songDirectoryPath();
    for (const QString &next : {other.path(), QString()}) {
        SCOPED_TRACE(next.toStdString());
        ran.clear();
        prefs.setSongDirectoryPath(original);
        HeldLoads held;
        songs.refreshInBackground();
        pass(LibraryLoadGate::DeleteSongs, QStringLiteral("delete"));
        prefs.setSongDirectoryPath(next);
        songs.refresh();
        pass(LibraryLoadGate::StepSong, QStringLiteral("after the change"));
        held.release();
        ASSERT_TRUE(waitForLibrary(songs));
        prefs.setSongDirectoryPath(original);
        songs.refreshInBackground();
        ASSERT_TRUE(waitForLibrary(songs));
        EXPECT_EQ(ran, QStringList({"after the change"}));
    }
}

// A command on songs keeps the songs chosen when it was given; one that waited leaves out those whose file went
// meanwhile (a Delete given twice once deleted a song never chosen).
TEST_F(LibraryLoadGateTest, ACommandOnSongsActsOnTheSongsChosenWhenItWasGiven)
{
    songs.refresh();
    const QList<SongPtr> chosen = songs.allSongs().mid(0, 2);
    ASSERT_EQ(chosen.size(), 2);
    const auto passChosen = [this, &chosen] {
        LibraryLoadGate::passSongs(LibraryLoadGate::DeleteSongs, &owner, chosen, [this](const QList<SongPtr> &got) {
            QStringList paths;
            for (const SongPtr &song : got)
                paths.append(song->path());
            ran.append(paths.join(u'|'));
        });
    };
    passChosen();
    EXPECT_EQ(ran, QStringList({chosen[0]->path() + u'|' + chosen[1]->path()}));

    ran.clear();
    HeldLoads held;
    songs.refreshInBackground();
    passChosen();
    EXPECT_TRUE(ran.isEmpty()) << "waits";
    ASSERT_TRUE(QFile::remove(chosen[0]->path()));
    held.release();
    ASSERT_TRUE(waitForLibrary(songs));
    EXPECT_EQ(ran, QStringList({chosen[1]->path()}));
}

} // namespace
