// The launch while the library loads on worker threads: the remembered song shows first, the list fills when the
// load is taken, and searching, choosing another folder or quitting meanwhile lose nothing and break nothing.
#include "panestestwindow.h"

#include "heldloads.h"
#include "libraryload.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "prefs.h"
#include "songlistviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "songviewviewcontroller.h"
#include "userdefaults.h"
#include "vellorinappdelegate.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

class LaunchWhileLoadingTest : public PanesTestWindow
{
protected:
    // The sample folder, with enough songs beside it that their load outlasts the launch's first steps.
    void writeLargeFolder()
    {
        writeSampleFolder();
        for (int number = 0; number < 1500; ++number)
            write(QStringLiteral("Many/Tune %1.pro").arg(number, 4, 10, QLatin1Char('0')),
                  QStringLiteral("{title: Tune %1}\n{key: G}\n[G]la la\n").arg(number));
    }

    // What the last run left: the song folder and the song shown, by its reference and its file.
    void rememberSong(const QString &relativePath, const QString &reference)
    {
        Prefs stored;
        stored.setCurrentSong(reference);
        stored.save();
        ASSERT_TRUE(stored.finishSaving());
        UserDefaults::setValue(VellorinAppDelegate::currentSongPathKey, path(relativePath));
    }

    Songs &library() const { return *delegate->songs(); }
};

TEST_F(LaunchWhileLoadingTest, TheRememberedSongShowsBeforeTheListFills)
{
    writeLargeFolder();
    rememberSong(QStringLiteral("Live/Wild Rover.pro"), QStringLiteral("Wild Rover"));
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->path(), path(QStringLiteral("Live/Wild Rover.pro")));
    EXPECT_TRUE(rowTitles().isEmpty());
    // No count until the categories are known: the song folder's own songs are no total.
    EXPECT_EQ(songList().categoryPopupButton()->currentText(), QStringLiteral("- All Songs -"));

    // The song pane takes it from the event loop, well before the load of every file is taken.
    bool paneShowedItWhileLoading = false;
    QObject::connect(delegate->songViewViewController(), &SongViewViewController::refreshed, delegate.get(),
                     [&] { paneShowedItWhileLoading = paneShowedItWhileLoading || library().isLoading(); });
    ASSERT_TRUE(waitForLibrary(library()));
    EXPECT_TRUE(paneShowedItWhileLoading);
    EXPECT_EQ(songPaneSong(), currentSong());

    // The list then holds every song, the shown one as the very object the pane shows, and selects it.
    EXPECT_EQ(rowTitles().size(), 1504);
    EXPECT_EQ(songList().categoryPopupButton()->currentText(), QStringLiteral("- All Songs - (1504)"));
    const int row = rowOfTitle(QStringLiteral("Wild Rover"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(library().songForRow(row), currentSong());
    EXPECT_EQ(songList().selectedSongs().value(0), currentSong());
}

TEST_F(LaunchWhileLoadingTest, ASongRememberedByItsReferenceOnlyShowsOnceTheLibraryIsRead)
{
    writeSampleFolder();
    // As earlier versions left it, or a file that holds another song now.
    for (const QString &remembered : {QString(), path(QStringLiteral("Amazing Grace.pro"))}) {
        rememberSong(QStringLiteral("unused"), QStringLiteral("Wild Rover"));
        UserDefaults::setValue(VellorinAppDelegate::currentSongPathKey, remembered);
        startLaunch();
        EXPECT_FALSE(currentSong());
        ASSERT_TRUE(waitForLibrary(library()));
        ASSERT_TRUE(currentSong());
        EXPECT_EQ(currentSong()->title(), QStringLiteral("Wild Rover"));
        EXPECT_EQ(library().songForRow(rowOfTitle(QStringLiteral("Wild Rover"))), currentSong());
        delegate.reset();
    }
}

TEST_F(LaunchWhileLoadingTest, ASearchTypedWhileTheLibraryLoadsFiltersTheListOnceItIsRead)
{
    writeLargeFolder();
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    QLineEdit &search = *songList().searchField();
    QTest::keyClicks(&search, QStringLiteral("rover"));
    EXPECT_EQ(search.text(), QStringLiteral("rover"));
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_EQ(search.text(), QStringLiteral("rover"));
    EXPECT_EQ(rowTitles(), QStringList({"Wild Rover"}));
}

// With a large folder the list stayed empty and silent until the load ended, and a header clicked meanwhile showed
// nothing until then. The line under the list tells how far the load is, and the click is taken at once.
TEST_F(LaunchWhileLoadingTest, TheListTellsHowFarTheLoadIsAndTakesAHeaderClickAtOnce)
{
    writeLargeFolder();
    HeldLoads held;
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    QHeaderView &header = *songList().songsTable()->horizontalHeader();
    EXPECT_EQ(header.sortIndicatorSection(), 0) << "the title order";
    header.sectionClicked(2);
    EXPECT_TRUE(prefs().sortbykey());
    EXPECT_EQ(header.sortIndicatorSection(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !songList().loadProgressText().isEmpty(); }, 2000));
    EXPECT_EQ(songList().loadProgressText(), QStringLiteral("Reading the song folder…"));

    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(songList().loadProgressText().isEmpty());
    EXPECT_FALSE(songList().loadProgressLine()->isVisible());
    // The rows come in the order clicked: by key, so the one song in Am comes first.
    ASSERT_EQ(rowTitles().size(), 1504);
    EXPECT_EQ(rowTitles().first(), QStringLiteral("amsterdam"));
    EXPECT_EQ(header.sortIndicatorSection(), 2);
}

TEST_F(LaunchWhileLoadingTest, AnotherSongFolderChosenWhileTheLibraryLoadsListsItsSongsOnly)
{
    writeLargeFolder();
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("Folk")));
    QFile song(QDir(other.path()).filePath(QStringLiteral("Folk/Scarborough.pro")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("{title: Scarborough}\n[Am]Are you going\n");
    song.close();
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    dialogs.folderPanelAnswers = {other.path()};
    songList().selectSongDir();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTitles(), QStringList({"Scarborough"}));
    EXPECT_EQ(library().allSongs().size(), 1);
}

TEST_F(LaunchWhileLoadingTest, ASongOfTheLibraryOpenedWhileItLoadsIsShownWithoutACopy)
{
    writeLargeFolder();
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    const QString rover = path(QStringLiteral("Live/Wild Rover.pro"));
    delegate->openSong(VellorinAppDelegate::songForFile(rover));
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->path(), rover);
    EXPECT_EQ(QDir(path(QStringLiteral("Live"))).entryList(QDir::Files).size(), 2) << "nothing imported";
    EXPECT_EQ(rowTitles().size(), 1504);
}

TEST_F(LaunchWhileLoadingTest, QuittingWhileTheLibraryLoadsEndsCleanlyAndKeepsTheRememberedSong)
{
    writeLargeFolder();
    rememberSong(QStringLiteral("Live/Wild Rover.pro"), QStringLiteral("Wild Rover"));
    for (int start = 0; start < 3; ++start) {
        startLaunch();
        ASSERT_TRUE(library().isLoading());
        EXPECT_TRUE(delegate->applicationShouldTerminate());
        delegate->applicationWillTerminate();
        delegate.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(UserDefaults::value(VellorinAppDelegate::currentSongPathKey).toString(),
              path(QStringLiteral("Live/Wild Rover.pro")));
    launch();
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->title(), QStringLiteral("Wild Rover"));
    EXPECT_EQ(rowTitles().size(), 1504);
}

// The song list once checked the stored category against a library that had no categories yet: every launch
// fell back to all songs, saved that, and read the library a second time.
TEST_F(LaunchWhileLoadingTest, TheStoredCategoryIsShownOnceTheLoadEndsAndTheLibraryIsReadOnce)
{
    writeSampleFolder();
    {
        Prefs stored;
        stored.setCurrentCategory(QStringLiteral("Live"));
        stored.save();
        ASSERT_TRUE(stored.finishSaving());
    }
    LogCapture log;
    HeldLoads held;
    startLaunch();
    ASSERT_TRUE(library().isLoading());
    EXPECT_EQ(library().currentCategory(), std::optional<QString>(QStringLiteral("Live")));
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_EQ(library().currentCategory(), std::optional<QString>(QStringLiteral("Live")));
    EXPECT_EQ(prefs().currentCategory(), std::optional<QString>(QStringLiteral("Live")));
    EXPECT_EQ(rowTitles(), QStringList({"amsterdam", "Wild Rover"}));
    EXPECT_EQ(songList().categoryPopupButton()->currentText(), QStringLiteral("Live (2)"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("Songs refresh")).size(), 1);
}

// "Create sample song" during the load once showed a song object the library never took.
TEST_F(LaunchWhileLoadingTest, TheSampleSongMadeWhileTheLibraryLoadsIsTheLibrarysOwn)
{
    writeSampleFolder();
    HeldLoads held;
    startLaunch();
    delegate->menus()->action(QStringLiteral("actSampleSong"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Greensleeves.pro")))) << "waits for the library";
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->path(), path(QStringLiteral("Greensleeves.pro")));
    EXPECT_TRUE(library().allSongs().contains(currentSong()));
    EXPECT_EQ(library().songForRow(rowOfTitle(QStringLiteral("Greensleeves"))), currentSong());
}

// Commands on the list's songs met a load of the library under way: each waits for it, so that the load never hands
// back a moved song in its old category nor keeps rows of the category before.
TEST_F(LaunchWhileLoadingTest, CategoryCommandsGivenWhileTheLibraryLoadsActOnTheLibraryAsRead)
{
    writeSampleFolder();
    launch();
    clickRow(rowOfTitle(QStringLiteral("Amazing Grace")));
    {
        HeldLoads held;
        library().refreshInBackground();
        dialogs.textAnswers = {QStringLiteral("Blues")};
        songList().changeCategoryOfSelectedSongs();
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Amazing Grace.pro")))) << "waits for the library";
        held.release();
        ASSERT_TRUE(waitForLibrary(library()));
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Amazing Grace.pro"))));
    ASSERT_EQ(rowTitles().count(QStringLiteral("Amazing Grace")), 1);
    const SongPtr moved = library().songForRow(rowOfTitle(QStringLiteral("Amazing Grace")));
    EXPECT_EQ(moved->category(), QStringLiteral("Blues"));
    EXPECT_TRUE(QFileInfo::exists(moved->path()));
    EXPECT_EQ(currentSong()->category(), QStringLiteral("Blues"));

    HeldLoads held;
    library().refreshInBackground();
    QComboBox &popup = *songList().categoryPopupButton();
    const int live = popup.findText(QStringLiteral("Live (2)"));
    ASSERT_GE(live, 0);
    popup.setCurrentIndex(live);
    songList().selectCategory(live);
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_EQ(library().currentCategory(), std::optional<QString>(QStringLiteral("Live")));
    EXPECT_EQ(rowTitles(), QStringList({"amsterdam", "Wild Rover"}));
    EXPECT_EQ(popup.currentText(), QStringLiteral("Live (2)"));
}

// A delete waiting for a load that was then cancelled (another song folder chosen) once ran against the new
// folder, choosing and showing a row of it.
TEST_F(LaunchWhileLoadingTest, ADeleteWaitingForACancelledLoadGoesWithIt)
{
    writeSampleFolder();
    launch();
    clickRow(rowOfTitle(QStringLiteral("Yesterday")));
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("Folk")));
    QFile song(QDir(other.path()).filePath(QStringLiteral("Folk/Scarborough.pro")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("{title: Scarborough}\n[Am]Are you going\n");
    song.close();
    HeldLoads held;
    library().refreshInBackground();
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    dialogs.folderPanelAnswers = {other.path()};
    songList().selectSongDir();
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "no question about the songs of a folder no longer shown";
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Blues/Yesterday.pro"))));
    EXPECT_TRUE(QFileInfo::exists(song.fileName()));
    EXPECT_EQ(rowTitles(), QStringList({"Scarborough"}));
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->title(), QStringLiteral("Yesterday"));
}

} // namespace

namespace {

// The sample folder launched, with two rows chosen by clicks as the user chooses them: Amazing Grace, then Wild
// Rover with Control (which the song pane shows).
class ChosenWhileLoadingTest : public LaunchWhileLoadingTest
{
protected:
    void SetUp() override
    {
        writeSampleFolder();
        launch();
        clickRow(rowOfTitle(QStringLiteral("Amazing Grace")));
        const QRect rect = table().visualRect(table().model()->index(rowOfTitle(QStringLiteral("Wild Rover")), 0));
        QTest::mouseClick(table().viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(chosenTitles(), QStringList({"Amazing Grace", "Wild Rover"}));
    }
    QStringList chosenTitles() const
    {
        QStringList titles;
        for (const SongPtr &song : songList().selectedSongs())
            titles.append(song->title());
        return titles;
    }
    QString status() const { return delegate->window()->statusBar()->currentMessage(); }
};

} // namespace

// The load's rows once selected the shown song alone, so that a command waiting for it acted on that song only.
TEST_F(ChosenWhileLoadingTest, SeveralRowsChosenStayChosenAcrossALoad)
{
    library().refreshInBackground();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    EXPECT_EQ(chosenTitles(), QStringList({"Amazing Grace", "Wild Rover"}));
}

// Delete given twice while the library loads (the first seemed to do nothing): once asked "Delete song?" about the
// shown song and then deleted the next row, a song never chosen.
TEST_F(ChosenWhileLoadingTest, DeleteGivenTwiceWhileTheLibraryLoadsDeletesTheChosenSongsOnce)
{
    HeldLoads held;
    library().refreshInBackground();
    dialogs.answers = {Dialogs::Answer::Default, Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "waits for the library";
    EXPECT_FALSE(status().isEmpty()) << "and says so at once";
    songList().deleteSelectedSongs();
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, QStringLiteral("Delete 2 songs?"));
    EXPECT_TRUE(status().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Amazing Grace.pro"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Live/Wild Rover.pro"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Live/amsterdam.pro"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Blues/Yesterday.pro"))));
}

TEST_F(ChosenWhileLoadingTest, ChangeCategoryGivenWhileTheLibraryLoadsMovesTheChosenSongs)
{
    HeldLoads held;
    library().refreshInBackground();
    dialogs.textAnswers = {QStringLiteral("Blues")};
    songList().changeCategoryOfSelectedSongs();
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    for (const char *title : {"Amazing Grace", "Wild Rover", "amsterdam"}) {
        const SongPtr song = library().songForRow(rowOfTitle(QString::fromLatin1(title)));
        ASSERT_TRUE(song) << title;
        EXPECT_EQ(song->category(), QString::fromLatin1(title == std::string("amsterdam") ? "Live" : "Blues")) << title;
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Amazing Grace.pro"))));
}

// Rows chosen without the shown song among them: the command acts on them, not on the song the load selects.
TEST_F(ChosenWhileLoadingTest, ACommandWaitingForTheLoadActsOnRowsChosenBesideTheShownSong)
{
    clickRow(rowOfTitle(QStringLiteral("Yesterday")));
    selectRows({QStringLiteral("Amazing Grace"), QStringLiteral("amsterdam")});
    HeldLoads held;
    library().refreshInBackground();
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    held.release();
    ASSERT_TRUE(waitForLibrary(library()));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, QStringLiteral("Delete 2 songs?"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Amazing Grace.pro"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Live/amsterdam.pro"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Blues/Yesterday.pro"))));
}
