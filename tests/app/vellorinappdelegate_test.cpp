// The application delegate: the launch sequence, the current song, saving the edited song, quitting and opening
// files, with recording panes and scripted dialogs.
#include "vellorinappdelegate.h"

#include "appdelegatefixture.h"
#include "appreviewmanager.h"
#include "heldloads.h"
#include "heldwrites.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "notesong.h"
#include "paths.h"
#include "pdfsong.h"
#include "prefs.h"
#include "samelibrary.h"
#include "scripteddialogs.h"
#include "songdisplay.h"
#include "songs.h"
#include "songviewviewcontroller.h"
#include "storedprefs.h"
#include "testfiles.h"
#include "textfile.h"
#include "userdefaults.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Drives the application delegate through its launch, song display, saving, quitting, activation
// and file-opening paths, one scenario per test. Each test builds or launches a delegate through
// the fixture, then checks the results through several records: pane calls in calls, alerts and
// scripted answers in dialogs, the editor's dirty flag in songEdit, captured log lines, and files
// in a temporary folder. Many checks depend on order. Pane refreshes queued by the delegate only
// run after QCoreApplication::processEvents, and background library reads must be waited for
// before the panes are checked. Tests that loop over cases reset dialogs.asked and the scripted
// answers before each case, so every case sees only its own alerts.
TEST_F(AppDelegateTest, InstallsItselfAndOwnsTheSettings)
{
    // The delegate is only constructed, not launched, so the checks below show the settings exist
    // before applicationDidFinishLaunching while the panes do not.
    makeDelegate();
    EXPECT_EQ(VellorinAppDelegate::instance(), delegate.get());
    EXPECT_EQ(AppContext::instance()->prefs(), delegate->prefs());
    ASSERT_NE(delegate->prefs(), nullptr);
    EXPECT_FALSE(delegate->startUpDone());
    EXPECT_EQ(delegate->songViewViewController(), nullptr) << "panes are made by the launch";
    // Destroying the delegate clears the installed instance, so a later delegate in the same
    // process starts with none installed.
    delegate.reset();
    EXPECT_EQ(VellorinAppDelegate::instance(), nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutASongFolderAsksForOneHalfASecondLater)
{
    // Called with no argument, launch leaves no stored song folder behind.
    launch();
    EXPECT_TRUE(delegate->prefs()->songDirectoryPath().isEmpty());
    // With no folder there is no chord library either, and the only pane call during the launch is
    // showing the library.
    EXPECT_EQ(delegate->chords(), nullptr);
    EXPECT_TRUE(delegate->startUpDone());
    EXPECT_EQ(calls.calls, QStringList{QStringLiteral("songList.showLibrary")});
    ASSERT_NE(delegate->window(), nullptr);
    EXPECT_TRUE(delegate->window()->isVisible());
    // The folder prompt comes from a deferred timer rather than during launch, so it is polled for
    // up to 2000 ms instead of being expected at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return calls.count(QStringLiteral("songList.selectSongDir")) == 1; }, 2000));
}

TEST_F(AppDelegateTest, AStoredFolderThatCannotBeUsedIsLoggedAndLeavesNone)
{
    // A path that does not exist and a path that is a plain file act as the two unusable stored
    // folders, and each leads to its own log line.
    const QString missing = folder.filePath(QStringLiteral("gone"));
    const QString file = folder.filePath(QStringLiteral("a file"));
    ASSERT_TRUE(TextFile::write(file, QStringLiteral("x")));
    struct Case
    {
        QString stored;
        QString logged;
    };
    const Case cases[] = {
        {missing, QStringLiteral("Could not resolve security bookmark, ") + missing},
        {file, QStringLiteral("startAccessingSecurityScopedResource for %1 not successful").arg(file)},
    };
    // Each case launches a fresh delegate and destroys it at the end, so the next launch reads its
    // stored value anew.
    for (const Case &c : cases) {
        // The capture is made per case, so hasLineStartingWith only sees the lines of that launch.
        LogCapture log;
        launch(c.stored);
        EXPECT_TRUE(log.hasLineStartingWith(c.logged)) << c.logged.toStdString();
        // A stored folder that fails is dropped rather than kept, so the settings report an empty
        // path.
        EXPECT_TRUE(delegate->prefs()->songDirectoryPath().isEmpty()) << c.logged.toStdString();
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, LaunchWithASongFolderAsksNothing)
{
    launch(folder.path());
    // The stored path is kept in absolute form, which is why it is compared with
    // QFileInfo::absoluteFilePath of the temporary folder.
    EXPECT_EQ(delegate->prefs()->songDirectoryPath(), QFileInfo(folder.path()).absoluteFilePath());
    // Waiting 700 ms goes past the half-second delay of the folderless launch, so a prompt would
    // have arrived by now if one were coming.
    QTest::qWait(700);
    EXPECT_EQ(calls.count(QStringLiteral("songList.selectSongDir")), 0);
}

TEST_F(AppDelegateTest, LaunchRestoresTheCategoryAndTheSongLastShown)
{
    // Two songs in two categories. Only b.pro has a subtitle and a capo, so restoring it shows
    // both in its reference and in its transposition.
    writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nla"));
    writeSong(QStringLiteral("Hymns/b.pro"), QStringLiteral("{title: B}\n{subtitle: X}\n{capo: 2}\nla"));
    {
        // The settings are written by a separate Prefs before the launch, and finishSaving must
        // succeed so the archive is on disk when the delegate reads it.
        Prefs stored;
        stored.setCurrentSong(QStringLiteral("B - X"));
        stored.setCurrentCategory(QStringLiteral("Hymns"));
        // Title and subtitle display is turned off, yet the window title checked below still
        // carries "B - X", so the window title does not follow this setting.
        stored.setShowTitleSubtitle(false);
        stored.save();
        ASSERT_TRUE(stored.finishSaving());
    }
    launch(folder.path());
    ASSERT_NE(delegate->songs(), nullptr);
    EXPECT_EQ(delegate->songs()->currentCategory(), std::optional<QString>(QStringLiteral("Hymns")));
    ASSERT_NE(delegate->currentSong(), nullptr);
    EXPECT_EQ(delegate->currentSong()->titleSubtitleReference(), QStringLiteral("B - X"));
    // The current song must be found by path in the library rather than being a separate copy read
    // from the file.
    EXPECT_TRUE(delegate->songs()->containsPath(delegate->currentSong()->path())) << "the library's own song";
    EXPECT_TRUE(delegate->isNormalSong());
    // Settings that name the song only find it once the library is read: the list shows the library as it loads,
    // then the editor shows the song and the list the library just read (never reading it again); the song pane
    // follows from the event loop.
    EXPECT_EQ(calls.calls, (QStringList{QStringLiteral("songList.showLibrary"), QStringLiteral("songEdit.refresh"),
                                        QStringLiteral("songList.showLibrary")}));
    // This runs the deferred pane refresh; only after it do the window title and the transposition
    // reflect the restored song.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate->window()->windowTitle(), QStringLiteral("Vellorin - B - X"));
    // The pane's transposition starts at minus the capo, so {capo: 2} gives -2.
    EXPECT_EQ(delegate->songViewViewController()->songView().transpose(), -2);
}

TEST_F(AppDelegateTest, ARememberedSongThatIsGoneShowsNothing)
{
    {
        Prefs stored;
        stored.setCurrentSong(QStringLiteral("Gone - Away"));
        stored.save();
        ASSERT_TRUE(stored.finishSaving());
    }
    launch(folder.path());
    // The remembered reference names no song in the empty folder, so the launch finishes with no
    // current song rather than failing.
    EXPECT_EQ(delegate->currentSong(), nullptr);
}

TEST_F(AppDelegateTest, TheShownSongsFileIsRememberedForTheNextStart)
{
    launch(folder.path());
    const SongPtr song = writeSong(QStringLiteral("Hymns/b.pro"), QStringLiteral("{title: B}\nla"));
    // Setting a current song writes its file path under currentSongPathKey at once. This is
    // separate from the title-based reference kept in the settings archive.
    delegate->setCurrentSong(song);
    EXPECT_EQ(UserDefaults::value(VellorinAppDelegate::currentSongPathKey).toString(), song->path());
    // Showing no song removes the key entirely rather than storing an empty path.
    delegate->showSong(nullptr, false);
    EXPECT_FALSE(UserDefaults::contains(VellorinAppDelegate::currentSongPathKey));
}

TEST_F(AppDelegateTest, ShowingASongResetsTheChordSpellingAndRemembersIt)
{
    launch(folder.path());
    SongDisplay &view = delegate->songViewViewController()->songView();
    // Flat, sharp and a transposition of 5 are set first, so each reset is visible after a new
    // song is shown.
    view.setAllChordsFlat(true);
    view.setAllChordsSharp(true);
    view.setTranspose(5);
    const SongPtr song =
        writeSong(QStringLiteral("capo.pro"), QStringLiteral("{title: Capo Song}\n{subtitle: Me}\n{capo: 2}\n[G]la"));
    delegate->setCurrentSong(song);
    EXPECT_EQ(delegate->currentSong(), song);
    // The transposition is reset to minus the capo (capo 2 gives -2), not to zero and not kept at
    // 5.
    EXPECT_EQ(view.transpose(), -2);
    EXPECT_FALSE(view.allChordsFlat());
    EXPECT_FALSE(view.allChordsSharp());
    EXPECT_TRUE(delegate->transposeEnabled());
    // The editor is refreshed exactly once and synchronously, while the song pane waits for the
    // event loop.
    EXPECT_EQ(calls.count(QStringLiteral("songEdit.refresh")), 1);

    // The settings archive remembers the song at once.
    EXPECT_EQ(StoredPrefs::read()->currentSong(), std::optional<QString>(QStringLiteral("Capo Song - Me")));

    // The pane is refreshed on the next pass of the event loop.
    delegate->prefs()->setShowTitleSubtitle(false);
    QCoreApplication::processEvents();
    // The title keeps the "Capo Song - Me" reference even though title and subtitle display was
    // switched off just before the events were processed.
    EXPECT_EQ(delegate->window()->windowTitle(), QStringLiteral("Vellorin - Capo Song - Me"));
}

TEST_F(AppDelegateTest, TranspositionActsOnlyOnSongsThatCanBeTransposed)
{
    launch(folder.path());
    // A file holding only a PDF header is enough for it to be shown as a PDF song in these checks.
    ASSERT_TRUE(TextFile::write(folder.filePath(QStringLiteral("sheet.pdf")), QStringLiteral("%PDF-1.4")));
    // The note song is built from text alone, with no file written for it.
    auto note = std::make_shared<NoteSong>();
    note->setText(QStringLiteral("Tuning break"));
    struct Case
    {
        const char *what;
        SongPtr song;
        bool transposable;
    };
    // Of the three cases, only the text song with a key and chords counts as transposable.
    const Case cases[] = {
        {"a text song", writeSong(QStringLiteral("t.pro"), QStringLiteral("{title: T}\n{key: G}\n[G]la")), true},
        {"a PDF song", std::make_shared<PDFSong>(folder.filePath(QStringLiteral("sheet.pdf"))), false},
        {"a playlist note", note, false},
    };
    SongViewViewController &pane = *delegate->songViewViewController();
    // The button is looked up by object name on each call, so every check sees the button the
    // toolbar holds at that moment.
    const auto toolbarButton = [this] {
        return delegate->window()->mainToolbar()->findChild<QToolButton *>(
            QStringLiteral("toolbarToggleTransposeToolbar"));
    };
    for (const Case &c : cases) {
        delegate->setCurrentSong(c.song);
        // Enabled states follow the deferred pane refresh, so events are processed before they are
        // checked.
        QCoreApplication::processEvents();
        // Each transposition action and the bar's toggle must be enabled exactly for transposable
        // songs.
        for (const char *name : {"actTransposeUp", "actTransposeDown", "actTransposeAllB", "actTransposeAllSharp",
                                 "actToggleTransposeToolbar"})
            EXPECT_EQ(delegate->menus()->action(QString::fromLatin1(name))->isEnabled(), c.transposable)
                << c.what << " " << name;
        EXPECT_EQ(toolbarButton()->isEnabled(), c.transposable) << c.what;
        // Inside the transposition bar, the transposition and capo popups follow the same rule.
        for (const char *control : {"transposePopupButton", "capoPopupButton"})
            EXPECT_EQ(pane.transposeToolbar()->findChild<QWidget *>(QString::fromLatin1(control))->isEnabled(),
                      c.transposable)
                << c.what << " " << control;
    }

    // A bar left open over a song that cannot be transposed can still be put away.
    delegate->setCurrentSong(cases[0].song);
    QCoreApplication::processEvents();
    // This opens the transposition bar while the transposable song is shown.
    toolbarButton()->click();
    ASSERT_TRUE(pane.transposeToolbarVisible());
    delegate->setCurrentSong(note);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delegate->menus()->action(QStringLiteral("actTransposeUp"))->isEnabled());
    // While the bar is open over a song that cannot be transposed, its toggle stays enabled,
    // unlike the transposition actions, so the bar can still be closed.
    ASSERT_TRUE(toolbarButton()->isEnabled());
    toolbarButton()->click();
    EXPECT_FALSE(pane.transposeToolbarVisible());
    // Once the bar is closed, the toggle becomes disabled like the other transposition controls.
    EXPECT_FALSE(toolbarButton()->isEnabled());
}

TEST_F(AppDelegateTest, ATranspositionSetRightAfterShowingASongStays)
{
    // A playlist entry's key is applied right after the song is shown, before the pane's deferred refresh
    // (which used to reset it to minus the capo).
    launch(folder.path());
    SongDisplay &view = delegate->songViewViewController()->songView();
    const SongPtr song = writeSong(QStringLiteral("capo.pro"), QStringLiteral("{title: Capo Song}\n{capo: 2}\n[G]la"));
    delegate->setCurrentSong(song);
    // The transposition is set between showing the song and processing events, which is exactly
    // the window in which the queued refresh has not yet run.
    view.setTranspose(3);
    QCoreApplication::processEvents();
    ASSERT_EQ(delegate->songViewViewController()->song(), song);
    // After the refresh the transposition is still 3, not reset to -2 from the capo.
    EXPECT_EQ(view.transpose(), 3);

    // Shown again, it starts from its capo again.
    delegate->setCurrentSong(song);
    QCoreApplication::processEvents();
    // A fresh setCurrentSong resets the transposition again, to -2 for {capo: 2}.
    EXPECT_EQ(view.transpose(), -2);
}

TEST_F(AppDelegateTest, APdfSongShownByAnyPathIsNoTextSong)
{
    launch(folder.path());
    const SongPtr text = writeSong(QStringLiteral("t.pro"), QStringLiteral("{title: T}\nla"));
    ASSERT_TRUE(TextFile::write(folder.filePath(QStringLiteral("sheet.pdf")), QStringLiteral("%PDF-1.4")));
    const SongPtr pdf = std::make_shared<PDFSong>(folder.filePath(QStringLiteral("sheet.pdf")));
    // Shown as a peer or MIDI would show it: it must still count as a PDF song (it used to keep the old value).
    delegate->setCurrentSong(text);
    // Here showSong is called directly rather than through setCurrentSong, and the kind of song
    // the delegate reports must still follow the song shown.
    delegate->showSong(pdf, false);
    EXPECT_FALSE(delegate->isNormalSong());
    EXPECT_FALSE(delegate->transposeEnabled());

    // Writing a metronome tempo into a PDF song does nothing.
    const QByteArray before = fileBytes(pdf->path());
    // The pane is refreshed first, so it holds the PDF when the tempo is written.
    delegate->songViewViewController()->refresh();
    delegate->saveMetronomeTempo(90);
    EXPECT_EQ(fileBytes(pdf->path()), before);

    // Showing the text song again switches the normal-song flag back on.
    delegate->showSong(text, false);
    EXPECT_TRUE(delegate->isNormalSong());
}

TEST_F(AppDelegateTest, SwitchingWithUnsavedEditsFollowsTheAnswer)
{
    launch(folder.path());
    struct Case
    {
        const char *what;
        std::optional<Dialogs::Answer> answer; // none: not asked
        bool goesOn;
        const char *onDisk;
        const char *inSong;
    };
    // The answers map to buttons: Default is the save (OK) button, Alternate is Discard, Other is
    // Cancel, and Closed means the alert was dismissed.
    const Case cases[] = {
        {"OK saves", Dialogs::Answer::Default, true, "{title: A}\nnew", "{title: A}\nnew"},
        {"Discard reloads", Dialogs::Answer::Alternate, true, "{title: A}\nold", "{title: A}\nold"},
        {"Cancel keeps the edits", Dialogs::Answer::Other, false, "{title: A}\nold", "{title: A}\nnew"},
        {"a closed alert keeps them too", Dialogs::Answer::Closed, false, "{title: A}\nold", "{title: A}\nnew"},
        {"not asking saves", std::nullopt, true, "{title: A}\nnew", "{title: A}\nnew"},
    };
    for (const Case &c : cases) {
        // Each case starts from "old" on disk and "new" in the editor, so no case depends on the
        // result of the one before it.
        const SongPtr song = showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"),
                                            QStringLiteral("{title: A}\nnew"));
        dialogs.asked.clear();
        // When no answer is scripted, the case passes false, and saveCurrentSongInteractive then
        // saves without asking.
        if (c.answer)
            dialogs.answers = {*c.answer};
        // The argument says whether to ask first; the result says whether the caller, for instance
        // a switch to another song, may go on.
        EXPECT_EQ(delegate->saveCurrentSongInteractive(c.answer.has_value()), c.goesOn) << c.what;
        EXPECT_EQ(dialogs.asked.size(), c.answer ? 1 : 0) << c.what;
        if (c.answer) {
            EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Song A has been changed. Save changes?"));
            EXPECT_EQ(dialogs.asked[0].alternateButton, QStringLiteral("Discard"));
            EXPECT_EQ(dialogs.asked[0].otherButton, QStringLiteral("Cancel"));
        }
        // Discard reloads the file, so the song's text returns to "old". Cancel and a closed alert
        // leave both the file and the song as they were.
        EXPECT_EQ(fileText(song->path()), QString::fromUtf8(c.onDisk)) << c.what;
        EXPECT_EQ(song->text(), QString::fromUtf8(c.inSong)) << c.what;
    }

    // Nothing unsaved: nothing asked, the caller goes on.
    songEdit.dirty = false;
    dialogs.asked.clear();
    // With dirty cleared nothing counts as unsaved, so the call returns true without asking and
    // without writing.
    EXPECT_TRUE(delegate->saveCurrentSongInteractive(true));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(AppDelegateTest, SavingRefreshesThePanesAndUpdatesTheEditorAfterModelChanges)
{
    launch(folder.path());
    showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    // Saving without asking refreshes the editor first, then the song list, the playlists and the
    // tags, in that order.
    ASSERT_TRUE(delegate->saveCurrentSongInteractive(false));
    EXPECT_EQ(calls.calls, (QStringList{QStringLiteral("songEdit.refresh"), QStringLiteral("songList.showLibrary"),
                                        QStringLiteral("playlists.refresh"), QStringLiteral("tags.refresh")}));

    // A command changed the song's file while the editor holds edits: the editor takes the song's text.
    songEdit.dirty = true;
    calls.calls.clear();
    // With the editor dirty, this call makes the editor reload from the current song instead of
    // saving, and no pane other than the editor is called.
    delegate->saveOrUpdateCurrentSong();
    EXPECT_EQ(calls.calls, QStringList{QStringLiteral("songEdit.updateFromCurrentSong")});
}

TEST_F(AppDelegateTest, ANewSongIsSavedWhereTheSavePanelSays)
{
    launch(folder.path());
    // A Song made without a path has no file yet, so saving it has to ask where to write.
    const auto song = std::make_shared<Song>();
    song->setText(QStringLiteral("{title: Fresh}\n{subtitle: Me}\nla"));
    delegate->setCurrentSong(song);
    songEdit.dirty = true;

    // Cancelled: nothing is written and the caller is told to stop.
    EXPECT_FALSE(delegate->saveCurrentSongInteractive(false));
    ASSERT_EQ(dialogs.savePanelsShown.size(), 1);
    const Dialogs::SavePanel &panel = dialogs.savePanelsShown[0];
    // The panel opens in the song folder with a name built from title and subtitle: "Fresh" and
    // "Me" give "Fresh - Me.pro".
    EXPECT_EQ(panel.directory, QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(panel.fileName, QStringLiteral("Fresh - Me.pro"));
    // The allowed extensions are the song text formats, checked in this exact order.
    EXPECT_EQ(panel.allowedTypes,
              (QStringList{QStringLiteral("pro"), QStringLiteral("txt"), QStringLiteral("chopro"),
                           QStringLiteral("chordpro"), QStringLiteral("cpm"), QStringLiteral("cho")}));
    EXPECT_TRUE(song->path().isEmpty());

    const QString chosen = folder.filePath(QStringLiteral("chosen.pro"));
    dialogs.savePanelAnswers = {chosen};
    // With a path scripted, the song takes that path and the file receives exactly the song's
    // text.
    EXPECT_TRUE(delegate->saveCurrentSongInteractive(false));
    EXPECT_EQ(song->path(), chosen);
    EXPECT_EQ(fileText(chosen), song->text());
}

TEST_F(AppDelegateTest, AFailedSaveIsReportedAndStopsTheCaller)
{
    launch(folder.path());
    // The song is placed in a subfolder so that the folder can later be swapped for a plain file.
    const SongPtr song = showEditedSong(QStringLiteral("cat/a.pro"), QStringLiteral("{title: A}\nold"),
                                        QStringLiteral("{title: A}\nnew"));
    // The song's folder is replaced by a file: the song cannot be written any more.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("cat"))).removeRecursively());
    // A plain file with the folder's name makes every write to cat/a.pro fail.
    ASSERT_TRUE(TextFile::write(folder.filePath(QStringLiteral("cat")), QStringLiteral("in the way")));

    // It used to answer as if saved, so the list went on to another song and the edits were lost.
    EXPECT_FALSE(delegate->saveCurrentSongInteractive(false));
    // The failure is reported in exactly one alert, which names the song by its title.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The song A could not be saved."));
    // The edits stay in the song and canSave stays true, so the user can still rescue them.
    EXPECT_EQ(song->text(), QStringLiteral("{title: A}\nnew"));
    EXPECT_TRUE(delegate->canSave());
}

// A song edited in another program while it was open here was silently overwritten by the next save.
TEST_F(AppDelegateTest, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo)
{
    launch(folder.path());
    using Answer = Dialogs::Answer;
    struct Case
    {
        const char *what;
        std::deque<Answer> answers;
        bool goesOn;
        const char *onDisk;
        const char *inSong;
        bool editsKept;
    };
    // The buttons here are Default for Overwrite, Alternate for Cancel and Other for Reload.
    // Reload asks a second question, where Default drops the edits and Alternate keeps them.
    const Case cases[] = {
        {"Overwrite", {Answer::Default}, true, "{title: A}\nmine", "{title: A}\nmine", false},
        {"Reload, and drop the edits",
         {Answer::Other, Answer::Default},
         true,
         "{title: A}\ntheirs, longer",
         "{title: A}\ntheirs, longer",
         false},
        {"Reload, but keep the edits after all",
         {Answer::Other, Answer::Alternate},
         false,
         "{title: A}\ntheirs, longer",
         "{title: A}\nmine",
         true},
        {"Cancel", {Answer::Alternate}, false, "{title: A}\ntheirs, longer", "{title: A}\nmine", true},
        {"a closed alert", {Answer::Closed}, false, "{title: A}\ntheirs, longer", "{title: A}\nmine", true},
    };
    for (const Case &c : cases) {
        const SongPtr song = showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"),
                                            QStringLiteral("{title: A}\nmine"));
        // Another program writes different text after the song was shown, so the file no longer
        // matches what the editor loaded.
        ASSERT_TRUE(TextFile::write(song->path(), QStringLiteral("{title: A}\ntheirs, longer")));
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        EXPECT_EQ(delegate->saveCurrentSongInteractive(false), c.goesOn) << c.what;
        // There is one alert per scripted answer, so the two Reload cases each see a second
        // question.
        ASSERT_EQ(dialogs.asked.size(), qsizetype(c.answers.size())) << c.what;
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The file \u201ca.pro\u201d was changed by another program."));
        EXPECT_EQ(dialogs.asked[0].defaultButton, QStringLiteral("Overwrite"));
        EXPECT_EQ(dialogs.asked[0].alternateButton, QStringLiteral("Cancel"));
        EXPECT_EQ(dialogs.asked[0].otherButton, QStringLiteral("Reload"));
        // Return keeps both versions; it used to overwrite the other program's.
        EXPECT_EQ(dialogs.asked[0].returnAnswer, Answer::Alternate);
        EXPECT_EQ(fileText(song->path()), QString::fromUtf8(c.onDisk)) << c.what;
        EXPECT_EQ(song->text(), QString::fromUtf8(c.inSong)) << c.what;
        // dirty stays set in exactly the cases whose edits survive in the song.
        EXPECT_EQ(songEdit.dirty, c.editsKept) << c.what;
    }
}

// Quitting waited for the library's reading threads, the chord library's fill and the devices, for seconds on a
// busy machine. The process now ends as soon as the edits are saved, with such work still under way.
TEST_F(AppDelegateTest, QuitEndsTheProcessOnceSavedWithoutWaitingForTheLoad)
{
    launch(folder.path());
    const SongPtr song =
        showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    // While held exists, background library reads do not finish, so the load is still under way
    // when the program quits.
    HeldLoads held;
    delegate->songs()->refreshInBackground();
    ASSERT_TRUE(delegate->songs()->isLoading());
    int ends = 0;
    bool loadingAtTheEnd = false;
    QString savedAtTheEnd;
    // The callback given to setProcessEnd records how often it ran, whether loading was still
    // under way, and what the file held at that moment.
    delegate->setProcessEnd([&] {
        ++ends;
        loadingAtTheEnd = delegate->songs()->isLoading();
        savedAtTheEnd = fileText(song->path());
    });
    delegate->window()->show();
    QAction *quit = delegate->menus()->action(QStringLiteral("actQuit"));
    ASSERT_NE(quit, nullptr);
    // The quit action is triggered from inside the event loop that exec starts below.
    QTimer::singleShot(0, quit, &QAction::trigger);
    // Only against a quit path that never ends; its end is checked by what is recorded, not by the time.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    // The fallback timer would end the loop with 1, so a result of 0 means the quit path ended it.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(loadingAtTheEnd) << "the held load was not waited for";
    EXPECT_EQ(savedAtTheEnd, QStringLiteral("{title: A}\nnew")) << "the edits were saved first";
}

// The settings are written on a thread of their own, and the process ends right after quitting: it waits for them.
TEST_F(AppDelegateTest, QuittingLeavesTheNewestSettingsWhole)
{
    launch(folder.path());
    // While held exists, settings writes can begin but do not finish until release is called.
    HeldWrites held;
    Prefs &prefs = *delegate->prefs();
    prefs.setZoomScale(2);
    prefs.save();
    // This waits until the first save (zoom 2) has begun writing, so the second save (zoom 3) has
    // to queue behind it.
    held.waitUntilBegun(1);
    prefs.setZoomScale(3);
    prefs.save();
    // A separate thread releases the held writes after 50 ms, while applicationWillTerminate waits
    // for them on this thread.
    std::thread disk([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a slow disk
        held.release();
    });
    delegate->applicationWillTerminate();
    // The archive is read before join, so it shows what applicationWillTerminate left on disk when
    // it returned.
    const QJsonObject archive =
        QJsonDocument::fromJson(TestFiles::read(QDir(Prefs::appDirectory()).filePath(QStringLiteral("prefs.json"))))
            .object();
    disk.join();
    // Reading 3 shows the newest save was written; 2 or an unreadable archive would mean
    // termination returned before the last write finished.
    EXPECT_EQ(archive.value(QStringLiteral("zoomScale")).toDouble(), 3.0);
}

TEST_F(AppDelegateTest, QuittingSavesTheEditsOrSaysTheyCannotBeSaved)
{
    launch(folder.path());
    const SongPtr song =
        showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    {
        LogCapture log;
        // Termination saves unsaved edits without asking and logs the song's path.
        delegate->applicationWillTerminate();
        EXPECT_EQ(fileText(song->path()), QStringLiteral("{title: A}\nnew"));
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Saved current song to ") + song->path()));
    }
    {
        // Nothing unsaved: nothing written.
        songEdit.dirty = false;
        LogCapture log;
        delegate->applicationWillTerminate();
        EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Saved current song")));
    }

    // This song's subfolder is then replaced by a file, so saving it fails when the program quits.
    const SongPtr stuck = showEditedSong(QStringLiteral("cat/b.pro"), QStringLiteral("{title: B}\nold"),
                                         QStringLiteral("{title: B}\nnew"));
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("cat"))).removeRecursively());
    ASSERT_TRUE(TextFile::write(folder.filePath(QStringLiteral("cat")), QStringLiteral("in the way")));
    // Default on the alert about the unsaved song is "Don't Quit".
    dialogs.answers = {Dialogs::Answer::Default};
    // close() returns false because the close was refused.
    EXPECT_FALSE(delegate->window()->close()) << "the user keeps the program open to rescue the edits";
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].defaultButton, QStringLiteral("Don't Quit"));

    // Alternate quits anyway: applicationShouldTerminate agrees, and applicationWillTerminate
    // neither asks again nor logs a save.
    dialogs.answers = {Dialogs::Answer::Alternate};
    EXPECT_TRUE(delegate->applicationShouldTerminate());
    LogCapture log;
    delegate->applicationWillTerminate();
    EXPECT_EQ(dialogs.asked.size(), 2) << "quitting anyway asks nothing more";
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Saved current song")));
}

TEST_F(AppDelegateTest, BecomingActiveRefreshesTheListsUnlessTheEditorHoldsEdits)
{
    // The folder is stored before the delegate is made, so the launch below picks it up.
    UserDefaults::setValue(songDirKey, folder.path());
    makeDelegate();
    // Before applicationDidFinishLaunching, becoming active does nothing and starts no read.
    delegate->applicationWillBecomeActive();
    EXPECT_TRUE(calls.calls.isEmpty()) << "nothing before launching has finished";
    EXPECT_FALSE(delegate->songs()->isLoading());

    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    // Only coming back to the window finds the file another program wrote meanwhile.
    delegate->setFolderWatchDelays({std::chrono::hours(1), std::chrono::hours(1)});
    // Playlists are shown, so becoming active is expected to refresh them as well.
    delegate->prefs()->setShowPlaylists(true);
    const SongPtr written = writeSong(QStringLiteral("written.pro"), QStringLiteral("{title: Written}\nla"));
    calls.calls.clear();
    delegate->applicationWillBecomeActive();
    EXPECT_TRUE(delegate->songs()->isLoading()) << "the library is read in the background";
    EXPECT_TRUE(calls.calls.isEmpty()) << "the panes wait for the library";
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    EXPECT_TRUE(delegate->songs()->containsPath(written->path()));
    // Once the background read ends, the song list and then the playlists are refreshed, once
    // each.
    EXPECT_EQ(calls.calls, (QStringList{QStringLiteral("songList.showLibrary"), QStringLiteral("playlists.refresh")}));
    expectLibraryAsRead(*delegate->songs());

    showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    // With unsaved edits in the editor, becoming active neither reads the library nor refreshes
    // any pane.
    delegate->applicationWillBecomeActive();
    EXPECT_FALSE(delegate->songs()->isLoading());
    EXPECT_TRUE(calls.calls.isEmpty());
}

// Without a song folder there is nothing to read: the panes show what there is at once.
TEST_F(AppDelegateTest, BecomingActiveWithoutASongFolderRefreshesTheListsAtOnce)
{
    launch();
    delegate->prefs()->setShowPlaylists(true);
    calls.calls.clear();
    delegate->applicationWillBecomeActive();
    // Without a folder nothing is read in the background; the panes are refreshed synchronously,
    // in the same order as after a read.
    EXPECT_FALSE(delegate->songs()->isLoading());
    EXPECT_EQ(calls.calls, (QStringList{QStringLiteral("songList.showLibrary"), QStringLiteral("playlists.refresh")}));
}

// The launch has just read the library: the window's first activation must not read it a second time.
TEST_F(AppDelegateTest, OnlyComingBackToTheApplicationRefreshesTheLists)
{
    launch(folder.path());
    calls.calls.clear();
    // The first activation after launch is skipped, because the library the launch read is still
    // current.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(delegate->songs()->isLoading());
    EXPECT_TRUE(calls.calls.isEmpty());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // An inactive state followed by an active one counts as coming back, and that starts a
    // background read.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    // After that read, only the song list is refreshed.
    EXPECT_EQ(calls.calls, QStringList{QStringLiteral("songList.showLibrary")});
}

TEST_F(AppDelegateTest, OpeningAFileFromOutsideImportsItAndShowsIt)
{
    launch(folder.path());
    // The file sits in a folder outside the library, so opening it means importing a copy.
    QTemporaryDir outside;
    const QString path = outside.filePath(QStringLiteral("given.pro"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("{title: Given}\n[C]la")));
    // Unsaved edits in another song are present at the moment the file is opened.
    showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));

    LogCapture log;
    // openFile returns true once it accepts the file; the song is shown later, which is why the
    // test waits for it.
    EXPECT_TRUE(delegate->openFile(path));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return delegate->currentSong() && delegate->currentSong()->title() == "Given"; }, 3000));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Importing ") + path));
    // The edits of the song shown before are saved first, without a question.
    EXPECT_EQ(fileText(folder.filePath(QStringLiteral("a.pro"))), QStringLiteral("{title: A}\nnew"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    const QString imported = delegate->currentSong()->path();
    // The copy lands at the top level of the song folder.
    EXPECT_EQ(QFileInfo(imported).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(fileText(imported), QStringLiteral("{title: Given}\n[C]la"));
    EXPECT_TRUE(QFile::exists(path)) << "the given file stays where it is";
    // The library takes the copy as written, reading nothing, and holds the song shown.
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    // Asking the library for the shown song returns that same object, so the copy was added to the
    // library directly.
    EXPECT_EQ(delegate->songs()->songForSong(delegate->currentSong()), delegate->currentSong());
    expectLibraryAsRead(*delegate->songs());
}

TEST_F(AppDelegateTest, OpeningASongOfTheLibraryShowsItWithoutACopy)
{
    const SongPtr inside = writeSong(QStringLiteral("Hymns/b.pro"), QStringLiteral("{title: B}\nla"));
    launch(folder.path());
    // Setting the Hymns category and refreshing makes b.pro part of the current list.
    delegate->songs()->setCurrentCategory(QStringLiteral("Hymns"));
    delegate->songs()->refresh();
    const QStringList before = QDir(folder.filePath(QStringLiteral("Hymns"))).entryList(QDir::Files);

    // The song is opened through a new Song object with the library song's path, not the library's
    // own object.
    delegate->openSong(std::make_shared<Song>(inside->path()));
    EXPECT_EQ(delegate->currentSong()->path(), inside->path());
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Hymns"))).entryList(QDir::Files), before);
    // Opening a song switches the list to all songs, with no category.
    EXPECT_EQ(delegate->songs()->currentCategory(), std::nullopt) << "the list goes to all songs";
    // The settings remember "B", the reference of a song that has a title and no subtitle.
    EXPECT_EQ(delegate->prefs()->currentSong(), std::optional<QString>(QStringLiteral("B")));

    // A song of another category than the current one is imported into the current one as a copy.
    const SongPtr other = writeSong(QStringLiteral("Other/c.pro"), QStringLiteral("{title: C}\nla"));
    delegate->songs()->setCurrentCategory(QStringLiteral("Hymns"));
    delegate->songs()->refresh();
    const LogCapture log;
    // c.pro is in Other rather than the current Hymns, so it is copied into Hymns while its file
    // stays where it is.
    delegate->openSong(std::make_shared<Song>(other->path()));
    EXPECT_EQ(QFileInfo(delegate->currentSong()->path()).dir().dirName(), QStringLiteral("Hymns"));
    EXPECT_TRUE(QFile::exists(other->path()));
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    EXPECT_EQ(delegate->songs()->currentCategory(), std::nullopt);
    expectLibraryAsRead(*delegate->songs());
}

TEST_F(AppDelegateTest, AFileThatCannotBeReadIsNotImported)
{
    launch(folder.path());
    const SongPtr shown = writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nla"));
    delegate->setCurrentSong(shown);
    QTemporaryDir outside;
    // A folder named like a song cannot be read as one.
    const QString unreadable = outside.filePath(QStringLiteral("broken.pro"));
    // mkpath creates a folder at a path that ends in .pro.
    ASSERT_TRUE(QDir().mkpath(unreadable));

    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
    // The shown song stays current, and a single alert explains that the path is a folder.
    delegate->openSong(std::make_shared<Song>(unreadable));
    EXPECT_EQ(delegate->currentSong(), shown);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The file broken.pro could not be read."));
    EXPECT_TRUE(dialogs.asked[0].informativeText.startsWith(QStringLiteral("It is a folder, not a song file.")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore) << "no empty song imported";
}

// The desktop may hand over any file; only song files become songs, the rest would land in the song folder.
TEST_F(AppDelegateTest, AFileThatIsNoSongFileIsRefusedNotImported)
{
    launch(folder.path());
    QTemporaryDir outside;
    // Layout, font settings, list and document files are each refused.
    const QStringList files = {QStringLiteral("Stage.vellorinlayout"), QStringLiteral("Big.vellorinfontsettings"),
                               QStringLiteral("Sunday.lst"), QStringLiteral("notes.odt")};
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
    LogCapture log;
    for (const QString &name : files) {
        const QString path = outside.filePath(name);
        // Every file gets the same content, so only the name can decide the outcome.
        ASSERT_TRUE(TextFile::write(path, QStringLiteral("{\"a\": 1}")));
        dialogs.asked.clear();
        EXPECT_FALSE(delegate->openFile(path)) << qPrintable(name);
        ASSERT_EQ(dialogs.asked.size(), 1) << qPrintable(name);
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("The file %1 could not be read.").arg(name));
        EXPECT_EQ(dialogs.asked[0].informativeText, QStringLiteral("It is no song file.")) << qPrintable(name);
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Not opening ") + path)) << qPrintable(name);
    }
    QTest::qWait(1200); // past the moment a song file would be opened
    // No file was added to the song folder, and no song is shown.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(delegate->currentSong(), nullptr);
}

TEST_F(AppDelegateTest, APdfGivenOnTheCommandLineIsOpenedAsAPdfSong)
{
    launch(folder.path());
    QTemporaryDir outside;
    const QString path = outside.filePath(QStringLiteral("Sheet.pdf"));
    // These bytes are not song text; the PDF song must copy them unchanged.
    const QByteArray bytes("%PDF-1.4 not read as song text");
    ASSERT_TRUE(TextFile::writeBytes(path, bytes));
    // The return value is not checked; the result is judged by the song shown afterwards.
    delegate->openFile(path);
    ASSERT_TRUE(QTest::qWaitFor([this] { return delegate->currentSong() != nullptr; }, 3000));
    EXPECT_NE(dynamic_cast<PDFSong *>(delegate->currentSong().get()), nullptr);
    EXPECT_FALSE(delegate->isNormalSong());
    const QString imported = delegate->currentSong()->path();
    // The file is imported under its own name into the absolute path of the song folder.
    EXPECT_EQ(imported, QDir(QFileInfo(folder.path()).absoluteFilePath()).filePath(QStringLiteral("Sheet.pdf")));
    EXPECT_EQ(fileBytes(imported), bytes) << "copied as it is";
}

TEST_F(AppDelegateTest, TheMainWindowShowsTheCurrentSong)
{
    launch(folder.path());
    // A fixed size keeps the area checked below inside the pane.
    delegate->window()->resize(700, 500);
    delegate->setCurrentSong(
        writeSong(QStringLiteral("grace.pro"), QStringLiteral("{title: Amazing Grace}\n{subtitle: John Newton}\n"
                                                              "[G]Amazing [G7]grace, how [C]sweet the [G]sound\n"
                                                              "That [G]saved a [Em]wretch like [D]me\n")));
    QCoreApplication::processEvents();
    const QImage shot = delegate->window()->grab().toImage();
    // When VELLORIN_SCREENSHOT is set to a path, the grab is saved there for inspection.
    if (qEnvironmentVariableIsSet("VELLORIN_SCREENSHOT"))
        shot.save(qEnvironmentVariable("VELLORIN_SCREENSHOT"));

    // The song pane is not blank: below the toolbar, a good share of its pixels differ from its background.
    const QWidget *pane = delegate->songViewViewController()->songScrollView()->viewport();
    // The viewport's top-left corner, mapped into window coordinates, together with the viewport's
    // size gives the pane's area in the grab.
    const QRect area(pane->mapTo(delegate->window(), QPoint(0, 0)), pane->size());
    // The background colour is sampled 5 pixels in from the pane's bottom-right corner, below the
    // short song's text.
    const QRgb background = shot.pixel(area.bottomRight() - QPoint(5, 5));
    int inked = 0;
    // This counts the pixels in the top-left 400 by 150 region of the pane that differ from the
    // background; more than 500 means text was drawn.
    for (int y = area.top(); y < area.top() + 150; ++y)
        for (int x = area.left(); x < area.left() + 400; ++x)
            inked += shot.pixel(x, y) != background;
    EXPECT_GT(inked, 500);
}

TEST_F(AppDelegateTest, TheToolbarsZoomControlsDriveThePane)
{
    launch(folder.path());
    MainWindow &window = *delegate->window();
    SongDisplay &view = delegate->songViewViewController()->songView();
    // The slider works in percent, so 200 means a zoom of 2.0.
    window.zoomSlider()->setValue(200);
    EXPECT_FLOAT_EQ(view.zoomScale(), 2.0f);
    // Zooming in steps by 0.1, from 2.0 to 2.1, and the slider follows to 210.
    window.zoomInButton()->click();
    EXPECT_FLOAT_EQ(view.zoomScale(), 2.1f);
    EXPECT_EQ(window.zoomSlider()->value(), 210);

    // Auto-zoom fits a long song into a small pane: the slider shows the zoom it chose, and auto-zoom stays on.
    QString longSong = QStringLiteral("{title: Long}\n");
    // Eighty lines make the song too tall to fit a 400-pixel-high window at zoom 1.
    for (int line = 0; line < 80; ++line)
        longSong += QStringLiteral("[C]A line of words, number %1\n").arg(line);
    delegate->setCurrentSong(writeSong(QStringLiteral("long.pro"), longSong));
    window.resize(900, 400);
    window.show();
    // The window has to be shown and laid out before auto-zoom measures the pane.
    QCoreApplication::processEvents();
    window.autoZoomButton()->click();
    EXPECT_TRUE(delegate->prefs()->autozoom());
    EXPECT_LT(view.zoomScale(), 1.0f);
    // The slider shows the chosen zoom rounded to whole percent.
    EXPECT_EQ(window.zoomSlider()->value(), qRound(view.zoomScale() * 100));
    EXPECT_TRUE(window.autoZoomButton()->isChecked());
    // Auto-zoom off: back to the zoom set, and the slider with it.
    window.autoZoomButton()->click();
    EXPECT_FLOAT_EQ(view.zoomScale(), 2.1f);
    EXPECT_EQ(window.zoomSlider()->value(), 210);

    // Auto-zoom is turned back on so that the next step can show a manual zoom turning it off.
    window.autoZoomButton()->click();
    // A manual zoom ends auto-zoom, and the button shows it.
    window.zoomOutButton()->click();
    EXPECT_FALSE(delegate->prefs()->autozoom());
    EXPECT_FALSE(window.autoZoomButton()->isChecked());
}

TEST_F(AppDelegateTest, TheLaunchCountsAUseAndAsksForAReviewOnceUsedLongEnough)
{
    AppReviewManager &review = AppReviewManager::defaultManager();
    // The keys are taken from the review manager itself, so the test writes exactly where the
    // manager reads.
    const auto key = [&review](AppReviewManager::KeyType type) { return review.keyForAppReviewManagerKeyType(type); };
    const auto clearStore = [&review] {
        for (const QString &stored : review.allKeys())
            UserDefaults::remove(stored);
    };
    // Used 25 times since long ago, by this version.
    makeDelegate();
    EXPECT_EQ(review.appID(), QStringLiteral("1000000001"));
    // Earlier review state is cleared, so the count starts from exactly 25.
    clearStore();
    UserDefaults::setValue(key(AppReviewManager::CurrentVersion), QCoreApplication::applicationVersion());
    UserDefaults::setValue(key(AppReviewManager::FirstUseDate), 1.0);
    UserDefaults::setValue(key(AppReviewManager::UseCount), 25);
    UserDefaults::setValue(songDirKey, folder.path());
    // Alternate is scripted for the rating alert, and the test expects it to count as declining to
    // rate.
    dialogs.answers = {Dialogs::Answer::Alternate};
    delegate->applicationDidFinishLaunching();
    // The launch adds one use, so 25 becomes 26.
    EXPECT_EQ(UserDefaults::value(key(AppReviewManager::UseCount)).toInt(), 26);
    // The rating alert comes through the event loop rather than during the launch.
    QCoreApplication::processEvents();

    QStringList asked;
    for (const Dialogs::Alert &alert : dialogs.asked)
        asked.append(alert.title);
    // Exactly one alert title containing "Rate " was shown.
    EXPECT_EQ(asked.filter(QStringLiteral("Rate ")).size(), 1) << asked.join(u'|').toStdString();
    EXPECT_TRUE(review.userHasDeclinedToRate()) << "the answer went to the prompt, through the program's dialogs";
    // The stored review keys are removed again so they do not affect other tests.
    clearStore();
}
