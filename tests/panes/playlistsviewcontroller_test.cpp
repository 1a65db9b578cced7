// The playlists pane in the launched application: the pop-up and its counts, choosing entries in their keys,
// a missing song, stepping, type-select, and the commands that make, rename, delete, edit and reorder playlists.
#include "playlistsviewcontroller.h"

#include "doubleclicktextview.h"
#include "failingwrites.h"
#include "heldloads.h"
#include "libraryload.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "openedurls.h"
#include "panesplitview.h"
#include "panestestwindow.h"
#include "playlist.h"
#include "playlists.h"
#include "playlisttablemodel.h"
#include "prefs.h"
#include "songcontextmenus.h"
#include "songdisplay.h"
#include "songeditviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "songviewviewcontroller.h"
#include "storedprefs.h"
#include "vellorinappdelegate.h"
#include "vellorinwindowlayout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

// The first line is the playlist's title. Each other line is an entry: a title, optionally " -
// subtitle", optionally a key in brackets. A line starting with # is a note. Set1 has four song
// entries, and no file is ever written for Lost Song.
const char *const kSet1 = "Set1\nGreensleeves [D]\nAmazing Grace - Traditional [A]\n#Tuning break\nWild Rover\n"
                          "Lost Song - Nobody\n";

// The freedesktop trash keeps a trashed file's contents under Trash/files in the generic data
// location. Tests look there to see that a delete moved the file rather than removing it.
QString trashedFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Trash/files/") + name);
}

class PlaylistsPaneTest : public PanesTestWindow
{
protected:
    void SetUp() override
    {
        // The playing times let the popup sum them: Amazing Grace 3:00 plus Greensleeves 3:05
        // gives Pub's 6:05.
        write("Amazing Grace.pro", "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n{time: 3:00}\n"
                                   "{tag: Hymn}\n[G]Amazing [C]grace\n");
        write("Greensleeves.pro", "{title: Greensleeves}\n{key: Am}\n{time: 3:05}\n[Am]Alas my love\n");
        // No playing time, and a capo.
        write("Live/Wild Rover.pro", "{title: Wild Rover}\n{key: D}\n{capo: 2}\n[D]I've been a wild rover\n");
        // Playlists sit in the root, in Live and in vellorin, so the rename test can see where
        // each one's new file is written.
        write("Set1.lst", kSet1);
        write("Live/Pub.lst", "Pub\nGreensleeves\nAmazing Grace - Traditional\n");
        write("vellorin/Old.lst", "Old\nAmazing Grace - Traditional\n");
        launch();
        // A fixed window size gives the table rows the same rectangles on every run, for the
        // clicks at their centres.
        delegate->window()->resize(1200, 800);
        // Swaps the left pane from the song list to the playlists list; the event pass lets it lay
        // out before the tests click.
        delegate->splitView()->showList(PaneSplitView::PlaylistsType);
        QCoreApplication::processEvents();
    }

    PlaylistsViewController &pane() const
    {
        return *dynamic_cast<PlaylistsViewController *>(delegate->panes().playlists);
    }
    SongTableView &playlistTable() const { return *pane().songsTable(); }
    // The combo box texts in order, each with its count and time suffix, such as "Pub (2, 6:05)".
    QStringList popupItems() const
    {
        QStringList items;
        for (int index = 0; index < pane().playlistsPopupButton()->count(); ++index)
            items.append(pane().playlistsPopupButton()->itemText(index));
        return items;
    }
    void choosePlaylist(const QString &title)
    {
        const QStringList items = popupItems();
        const auto found = std::find_if(items.cbegin(), items.cend(), [&title](const QString &item) {
            // Matches either the bare title or the title followed by " (", so "Set1" finds "Set1
            // (4)" but not "Set10 (2)".
            return item == title || item.startsWith(title + " (");
        });
        ASSERT_NE(found, items.cend()) << title.toStdString();
        const int index = int(found - items.cbegin());
        pane().playlistsPopupButton()->setCurrentIndex(index);
        // The pane's handler is called directly after the index is set, as the user's choice from
        // the popup would run it.
        pane().playlistsPopupSelected(index);
    }
    QStringList entryTitles() const
    {
        QStringList titles;
        // Column 0 gives the bare title: "Amazing Grace" for "Amazing Grace - Traditional [A]",
        // and "Tuning break" for the note.
        for (int row = 0; row < pane().model()->rowCount(); ++row)
            titles.append(pane().model()->index(row, 0).data().toString());
        return titles;
    }
    void clickEntry(int row)
    {
        const QRect rect = playlistTable().visualRect(pane().model()->index(row, 0));
        QTest::mouseClick(playlistTable().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
    }
    void selectEntries(const QList<int> &rows)
    {
        // As in selectRows, nothing reacts to this selection; tests emit selectionDidChange when
        // they need the pane to react.
        const QSignalBlocker quiet(playlistTable().selectionModel());
        playlistTable().clearSelection();
        for (const int row : rows)
            playlistTable().selectionModel()->select(pane().model()->index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The song pane's transposition once its waiting refresh has run.
    int shownTransposition() const
    {
        QCoreApplication::processEvents();
        return delegate->songViewViewController()->songView().transpose();
    }
    QStringList filesIn(const QString &relativeFolder, const QString &pattern) const
    {
        // Lists only files directly in that folder, not in its subfolders. An empty relative
        // folder means the song folder's root.
        return QDir(path(relativeFolder)).entryList({pattern}, QDir::Files);
    }
};

} // namespace

TEST_F(PlaylistsPaneTest, ThePopupShowsEachPlaylistWithItsCountAndTimeAndTheFirstAtFirst)
{
    // Notes never count; a song without a playing time (or a missing one) leaves the count alone.
    EXPECT_EQ(popupItems(), (QStringList{"Old (1, 3:00)", "Pub (2, 6:05)", "Set1 (4)"}));
    // Items are ordered by title, and the first is shown while no playlist has been chosen.
    EXPECT_EQ(pane().playlistsPopupButton()->currentText(), "Old (1, 3:00)");
    EXPECT_EQ(prefs().currentPlaylist().value_or(QString()), "") << "the fallback is not stored";
    // Column 2 of the playlist table holds each entry's key.
    EXPECT_EQ(pane().model()->headerData(2, Qt::Horizontal).toString(), "Key");

    choosePlaylist("Set1");
    EXPECT_EQ(prefs().currentPlaylist(), std::optional<QString>("Set1"));
    EXPECT_EQ(entryTitles(), (QStringList{"Greensleeves", "Amazing Grace", "Tuning break", "Wild Rover", "Lost Song"}));
    // A refresh keeps the chosen playlist.
    pane().refresh();
    EXPECT_EQ(pane().currentPlayList()->title(), "Set1");
}

TEST_F(PlaylistsPaneTest, WithoutPlaylistFilesThePopupAsksToSelectAndTheTableIsEmpty)
{
    for (const char *file : {"Set1.lst", "Live/Pub.lst", "vellorin/Old.lst"})
        ASSERT_TRUE(QFile::remove(path(file)));
    // With every .lst file removed, a refresh empties the popup and leaves no current playlist.
    pane().refresh();
    EXPECT_EQ(pane().playlistsPopupButton()->count(), 0);
    EXPECT_EQ(pane().playlistsPopupButton()->currentIndex(), -1);
    EXPECT_EQ(pane().playlistsPopupButton()->placeholderText(), "- Select -");
    EXPECT_EQ(pane().currentPlayList(), nullptr);
    EXPECT_EQ(pane().model()->rowCount(), 0);
    // The commands on the playlist change nothing.
    dialogs.textAnswers = {QStringLiteral("note")};
    // Both commands need a current playlist; with none, no playlist file is created.
    pane().addNote();
    pane().sortByTitle();
    EXPECT_TRUE(filesIn("", "*.lst").isEmpty());
}

TEST_F(PlaylistsPaneTest, DeletingTheCurrentPlaylistShowsTheFirstAndTheSettingsStillNameIt)
{
    choosePlaylist("Set1");
    dialogs.answers = {Dialogs::Answer::Default};
    // The Default answer confirms the deletion. The file goes to the trash and the pane falls back
    // to the first remaining playlist, Old.
    pane().deletePlaylist();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, "Delete playlist?");
    EXPECT_EQ(dialogs.asked.at(0).informativeText, "Set1");
    EXPECT_FALSE(QFile::exists(path("Set1.lst")));
    EXPECT_TRUE(QFile::exists(trashedFile("Set1.lst")));
    EXPECT_EQ(pane().currentPlayList()->title(), "Old");
    EXPECT_EQ(popupItems(), (QStringList{"Old (1, 3:00)", "Pub (2, 6:05)"}));
    EXPECT_EQ(prefs().currentPlaylist(), std::optional<QString>("Set1"));

    // An Alternate answer declines the deletion, so Old's file stays.
    dialogs.answers = {Dialogs::Answer::Alternate};
    pane().deletePlaylist();
    EXPECT_TRUE(QFile::exists(path("vellorin/Old.lst")));
}

TEST_F(PlaylistsPaneTest, AnEntryShowsItsSongInTheEntrysKey)
{
    choosePlaylist("Set1");
    // Amazing Grace is in G; the playlist asks for A.
    clickEntry(1);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    // The value must hold after the song pane's own refresh, which runs in the event pass inside
    // shownTransposition.
    EXPECT_EQ(shownTransposition(), 2) << "still after the song pane's own first refresh";
    pane().selectCurrentSong();
    EXPECT_EQ(shownTransposition(), 2);

    // Without a key, the song shows at minus its capo, also when its row is selected again.
    clickEntry(3);
    EXPECT_EQ(currentSong()->title(), "Wild Rover");
    EXPECT_EQ(shownTransposition(), -2);
    pane().selectCurrentSong();
    EXPECT_EQ(shownTransposition(), -2);
    // Selecting the current song again keeps row 3, the row the click chose.
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{3});
}

// A set-list entry without a key shows a capo song in its capo shapes however it is reached. Next Song and a
// library refresh used to show it as written (the entry's empty key taken for a transposition of 0).
TEST_F(PlaylistsPaneTest, ACapoSongShowsItsShapesHoweverItIsReached)
{
    // Wild Rover is in D with capo 2: its D is played as a C shape.
    choosePlaylist("Set1");
    // The same outcome is checked for every route: D shifted by -2 is C, and the capo button still
    // names capo 2.
    const auto expectShapes = [this](const char *route) {
        ASSERT_TRUE(currentSong()) << route;
        EXPECT_EQ(currentSong()->title(), "Wild Rover") << route;
        EXPECT_EQ(shownTransposition(), -2) << route;
        EXPECT_EQ(delegate->songViewViewController()->songView().uniqueChordNamesFromPositionY(0),
                  QStringList{QStringLiteral("C")})
            << route;
        EXPECT_EQ(delegate->songViewViewController()->capoButtonTitle(), "Capo 2") << route;
    };
    clickEntry(3);
    expectShapes("a click");

    clickEntry(1);
    // From row 1, the first step lands on the note at row 2 and the second on Wild Rover at row 3.
    delegate->menus()->action(QStringLiteral("actNextSong"))->trigger();
    delegate->menus()->action(QStringLiteral("actNextSong"))->trigger();
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{3});
    expectShapes("Next Song");

    // Another song's file changes before the refresh, so the library has something new to read
    // while Wild Rover stays shown.
    write("Greensleeves.pro", "{title: Greensleeves}\n{key: Am}\n[Am]Alas my love, you do me wrong\n");
    delegate->refresh();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    expectShapes("a library refresh");

    clickEntry(1);
    // Row 1 is clicked first so the song shown from outside differs from the selected entry; the
    // check is labelled MIDI.
    delegate->showSongFromOutside(
        delegate->songs()->songForSong(Song::fromTitleSubtitleReference(QStringLiteral("Wild Rover"))), true);
    expectShapes("MIDI");
    pane().refresh();
    expectShapes("MIDI, then a refresh of the playlist");

    // A new delegate on the same folder and stored settings must bring back Wild Rover in its
    // shapes at start.
    delegate.reset();
    launch();
    expectShapes("the start");
}

// An entry the library does not hold yet may be among the songs a load is still reading: chosen meanwhile, it is
// shown once they are read, and never reported missing before.
TEST_F(PlaylistsPaneTest, AnEntryChosenWhileTheLibraryLoadsIsShownOnceItsSongIsRead)
{
    choosePlaylist("Set1");
    clickEntry(1);
    // Lost Song's file appears only now, and the background refresh is still reading it when entry
    // 4 is clicked.
    write("Lost Song.pro", "{title: Lost Song}\n{subtitle: Nobody}\n[C]Found again\n");
    delegate->songs()->refreshInBackground();
    ASSERT_TRUE(delegate->songs()->isLoading());
    clickEntry(4);
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "no Song not found";
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->title(), "Lost Song");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{4});
}

TEST_F(PlaylistsPaneTest, TheSameSongTwiceInAPlaylistIsChosenInEachRowsKey)
{
    // The same song twice, in A and in C: each click must use its own row's key, not the first
    // match's.
    write("Set1.lst", "Set1\nAmazing Grace - Traditional [A]\nAmazing Grace - Traditional [C]\n");
    pane().refresh();
    choosePlaylist("Set1");
    clickEntry(0);
    EXPECT_EQ(shownTransposition(), 2);
    clickEntry(1);
    // The C entry's shift is whatever the song computes from G to C; it only has to differ from
    // the A entry's 2.
    EXPECT_EQ(shownTransposition(), currentSong()->deltaForTransposeKey("C"));
    EXPECT_NE(shownTransposition(), 2);
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{1});
}

TEST_F(PlaylistsPaneTest, AMissingSongLeavesNoCurrentSong)
{
    choosePlaylist("Set1");
    clickEntry(1);
    // Row 4 is Lost Song, which has no file; the current song before it was Amazing Grace.
    clickEntry(4);
    // Said in the song pane: a question there would stop a pedal, which cannot close it.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(delegate->songViewViewController()->missingSongNotice(), "Song not found:\nLost Song - Nobody");
    EXPECT_EQ(currentSong(), nullptr);
    EXPECT_EQ(songPaneSong(), nullptr);
    EXPECT_FALSE(delegate->isNormalSong());
    EXPECT_EQ(prefs().currentSong(), std::nullopt);
    EXPECT_TRUE(editor().songTextView()->toPlainText().isEmpty());
    EXPECT_TRUE(editor().songTextView()->isReadOnly());
    // Emitting aboutToShow builds the context menu as just before it opens. With no song, the tags
    // menu still ends with New Tag….
    Q_EMIT pane().menus().contextMenu()->aboutToShow();
    EXPECT_EQ(pane().menus().tagsMenu()->actions().last()->text(), "New Tag…");

    // Without a current song, the first missing entry is the current song's row.
    selectEntries({0});
    pane().selectCurrentSong();
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{4});
    EXPECT_EQ(pane().selectedEntry()->title(), "Lost Song");
    EXPECT_TRUE(pane().selectedRealSongs().isEmpty());
    pane().refresh();
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{4});
    // Row 4 is the last entry, so Next Song leaves no current song.
    delegate->nextSong();
    EXPECT_EQ(currentSong(), nullptr);

    // A song shown takes the notice away.
    clickEntry(0);
    EXPECT_TRUE(delegate->songViewViewController()->missingSongNotice().isEmpty());
}

// Stepped onto a missing song, the pane shows no song: no transposition is left over from the song before, and the
// transposition's Save and the song's commands are off.
TEST_F(PlaylistsPaneTest, WithNoSongShownThereIsNoTranspositionAndNoSongCommand)
{
    choosePlaylist("Set1");
    clickEntry(3);
    SongViewViewController &songPane = *delegate->songViewViewController();
    // A shift of -10 and all-flat chords on Wild Rover enable the transposition's Save, so the
    // test can see it turn off later.
    songPane.setTranspose(-10);
    songPane.transposeAllb();
    QPushButton *save = nullptr;
    for (QPushButton *button : songPane.transposeToolbar()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("Save"))
            save = button;
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());

    // Next Song from row 3 reaches row 4, the missing Lost Song.
    delegate->menus()->action(QStringLiteral("actNextSong"))->trigger();
    ASSERT_EQ(songPaneSong(), nullptr);
    // The pedal meets words, not a blank pane.
    EXPECT_EQ(songPane.missingSongNotice(), "Song not found:\nLost Song - Nobody");
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(shownTransposition(), 0);
    EXPECT_FALSE(songPane.songView().allChordsFlat());
    EXPECT_EQ(songPane.transposeButtonTitle(), "0");
    EXPECT_FALSE(save->isEnabled());
    for (const char *name : {"actTransposeSave", "actTransposeReset", "actTransposeUp", "actTransposeAllB", "actSetKey",
                             "actDuplicate", "actLinkWithMusic", "actPlayMusic"})
        EXPECT_FALSE(delegate->menus()->action(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(PlaylistsPaneTest, NextAndPreviousGiveTheNeighboursSongsAndNothingAtTheEnds)
{
    choosePlaylist("Set1");
    struct Case
    {
        QList<int> rows;
        const char *next;
        const char *prev;
    };
    // Null means no song. With nothing selected, Next gives the first song. Row 1's Next is the
    // note. Two selected rows give neither neighbour. Row 3's Next is the missing Lost Song, so
    // none.
    const Case cases[] = {
        {{}, "Greensleeves", nullptr}, {{0}, "Amazing Grace", nullptr}, {{1}, "Note", "Greensleeves"},
        {{0, 3}, nullptr, nullptr},    {{3}, nullptr, "Note"},
    };
    for (const Case &c : cases) {
        selectEntries(c.rows);
        const SongPtr next = pane().nextSong();
        const SongPtr prev = pane().prevSong();
        EXPECT_EQ(next ? next->title() : QString(), QString::fromUtf8(c.next ? c.next : "")) << c.rows.size();
        EXPECT_EQ(prev ? prev->title() : QString(), QString::fromUtf8(c.prev ? c.prev : "")) << c.rows.size();
    }
    // From the missing row 4, Previous gives Wild Rover, checked by its file path.
    selectEntries({4});
    EXPECT_EQ(pane().nextSong(), nullptr);
    EXPECT_EQ(pane().prevSong()->path(), path("Live/Wild Rover.pro"));
}

TEST_F(PlaylistsPaneTest, TheNextSongCommandStepsThroughThePlaylist)
{
    choosePlaylist("Set1");
    clickEntry(0);
    // Next from Greensleeves reaches Amazing Grace at the entry's A, +2. Previous comes back to
    // Greensleeves at its entry's D.
    delegate->nextSong();
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{1});
    EXPECT_EQ(shownTransposition(), 2);
    delegate->prevSong();
    EXPECT_EQ(currentSong()->title(), "Greensleeves");
    EXPECT_EQ(shownTransposition(), currentSong()->deltaForTransposeKey("D"));
}

// Right after a start, an entry clicked while the library loads waits for its song; the pedal's Next Song then found
// no song for the next entry, showed none, and the clicked entry came back once the library was read. The step
// waits its turn after the click, and the shown song stays meanwhile.
TEST_F(PlaylistsPaneTest, NextSongPressedWhileTheLibraryLoadsAtAStartStepsOnceItIsRead)
{
    choosePlaylist("Set1");
    clickEntry(0);
    ASSERT_EQ(currentSong()->title(), "Greensleeves");
    // Terminating first lets the relaunch come back on Set1 with Greensleeves shown.
    delegate->applicationWillTerminate();
    delegate.reset();
    // While held is alive and not released, the relaunch's library load keeps running, as the next
    // assertion confirms.
    HeldLoads held;
    startLaunch();
    ASSERT_TRUE(delegate->songs()->isLoading());
    MainWindow &window = *delegate->window();
    window.resize(1200, 800);
    // The window must be active so the click gives the playlist table keyboard focus for the key
    // press.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    delegate->splitView()->showList(PaneSplitView::PlaylistsType);
    QCoreApplication::processEvents();
    choosePlaylist("Set1");
    clickEntry(0);
    ASSERT_EQ(QApplication::focusWidget(), &playlistTable());
    // Ctrl+Down is the key this test sends for Next Song. It goes to the focused table while the
    // library still loads.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(currentSong()) << "the shown song stays";
    EXPECT_EQ(currentSong()->title(), "Greensleeves");
    // Once the load ends, the waiting step runs: row 1, Amazing Grace at the entry's A, +2.
    held.release();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{1});
    EXPECT_EQ(shownTransposition(), 2);
}

TEST_F(PlaylistsPaneTest, NextAndPreviousWalkTheWholeSetListAcrossRefreshes)
{
    // A song, a note, the same song in two keys, and a song that is missing.
    write("Gig.lst", "Gig\nGreensleeves [Em]\n#Tuning break\nAmazing Grace - Traditional [A]\n"
                     "Amazing Grace - Traditional [C]\nLost Song - Nobody\n");
    pane().refresh();
    choosePlaylist("Gig");
    struct Entry
    {
        const char *shown; // null: no song
        const char *key;   // null: nothing to transpose
        bool hasNext;
        bool hasPrev;
    };
    // Rows in order: a song, a note, one song in two keys, and a missing song, so only the last
    // row has no Next and only the first has no Previous.
    const Entry entries[] = {
        {"Greensleeves", "Em", true, false}, {"Note", nullptr, true, true},   {"Amazing Grace", "A", true, true},
        {"Amazing Grace", "C", true, true},  {nullptr, nullptr, false, true},
    };
    // Looks up the menu's actions by object name.
    const auto action = [this](const char *name) { return delegate->menus()->action(QString::fromLatin1(name)); };
    const auto expectAt = [&](int row) {
        // The application reads the playlists again whenever it becomes active.
        pane().refresh();
        const Entry &entry = entries[row];
        EXPECT_EQ(pane().selectedSongIndices(), QList<int>{row});
        EXPECT_EQ(currentSong() ? currentSong()->title() : QString(), QString::fromUtf8(entry.shown ? entry.shown : ""))
            << row;
        if (entry.key) {
            EXPECT_EQ(shownTransposition(), currentSong()->deltaForTransposeKey(entry.key)) << row;
        }
        EXPECT_EQ(action("actNextSong")->isEnabled(), entry.hasNext) << row;
        EXPECT_EQ(action("actPrevSong")->isEnabled(), entry.hasPrev) << row;
        // Transpose Up is on only where a song with a key is shown; the note and the missing song
        // have none.
        EXPECT_EQ(action("actTransposeUp")->isEnabled(), entry.key != nullptr) << row;
    };
    clickEntry(0);
    expectAt(0);
    // Steps forward over rows 1 to 4, then back from 3 to 0, so each row is reached from both
    // sides except the two ends.
    for (int row = 1; row < int(std::size(entries)); ++row) {
        action("actNextSong")->trigger();
        expectAt(row);
    }
    for (int row = int(std::size(entries)) - 2; row >= 0; --row) {
        action("actPrevSong")->trigger();
        expectAt(row);
    }
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "stepping onto a missing song asks nothing";
}

TEST_F(PlaylistsPaneTest, ACancelledSaveQuestionQuietensFurtherChoicesForTwoSeconds)
{
    choosePlaylist("Set1");
    clickEntry(0);
    typeIntoEditor("x");
    // With unsaved typing, choosing another entry asks about saving. An Other answer cancels, so
    // Greensleeves stays at row 0.
    dialogs.answers = {Dialogs::Answer::Other};
    clickEntry(1);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(currentSong()->title(), "Greensleeves");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{0});

    clock.advanceSeconds(1);
    // One second later, a further choice is ignored without a question.
    clickEntry(3);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(currentSong()->title(), "Greensleeves");

    clock.advanceSeconds(1);
    // At two seconds the quiet time is over. The question comes again, and Default saves the
    // typing before Amazing Grace is shown.
    dialogs.answers = {Dialogs::Answer::Default};
    clickEntry(1);
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{1});
    // The saved x follows the song's last line, "Alas my love".
    EXPECT_TRUE(read(path("Greensleeves.pro")).contains("love\nx"));
}

TEST_F(PlaylistsPaneTest, TypingSelectsByTitlePrefixIgnoringCaseAndWrapping)
{
    choosePlaylist("Set1");
    clickEntry(4);
    dialogs.answers = {};
    // "gre" matches Greensleeves whatever the case, starting from the last row and wrapping to row
    // 0.
    playlistTable().keyboardSearch("gre");
    EXPECT_EQ(pane().selectedSongIndices(), QList<int>{0});
    EXPECT_EQ(currentSong()->title(), "Greensleeves");
    EXPECT_EQ(shownTransposition(), currentSong()->deltaForTransposeKey("D"));
    // Returns the matched row, here 1, and -1 when no title starts with the text.
    EXPECT_EQ(pane().typeSelect(2, 1, "AMAZ"), 1);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(pane().typeSelect(0, 4, "xyz"), -1);
}

TEST_F(PlaylistsPaneTest, NotesGoAfterTheSelectedRowAndRemovedRowsLeaveTheFile)
{
    choosePlaylist("Set1");
    // With no row selected the note goes first, right after the title line.
    playlistTable().clearSelectionQuietly();
    // An empty answer still adds a bare # line.
    dialogs.textAnswers = {QString()};
    pane().addNote();
    EXPECT_TRUE(read(path("Set1.lst")).startsWith("Set1\n#\nGreensleeves [D]\n"));
    EXPECT_EQ(dialogs.textPromptsShown.at(0).defaultButton, "OK");

    // Row 2 is now Amazing Grace, since the new note took row 0, so "Break" goes right after it.
    selectEntries({2});
    dialogs.textAnswers = {QStringLiteral("Break")};
    pane().addNote();
    EXPECT_EQ(read(path("Set1.lst")), "Set1\n#\nGreensleeves [D]\nAmazing Grace - Traditional [A]\n#Break\n"
                                      "#Tuning break\nWild Rover\nLost Song - Nobody\n");

    // After the sort, removing two of the seven entries leaves five, and Revert Sort is off.
    pane().sortByTitle();
    EXPECT_TRUE(pane().canUndoSort());
    selectEntries({1, 3});
    pane().removeSongsFromPlaylist();
    EXPECT_EQ(pane().currentPlayList()->songs().size(), 5);
    EXPECT_FALSE(pane().canUndoSort());
    Q_EMIT pane().menus().contextMenu()->aboutToShow();
    EXPECT_FALSE(pane().revertSortMenuItem()->isEnabled());
}

TEST_F(PlaylistsPaneTest, SortingShufflingAndRevertingRewriteTheFile)
{
    choosePlaylist("Pub");
    // The original bytes are kept so the reverted file can be compared exactly.
    const QByteArray original = read(path("Live/Pub.lst")).toUtf8();
    EXPECT_FALSE(pane().revertSortMenuItem()->isEnabled());
    pane().sortByTitle();
    EXPECT_EQ(read(path("Live/Pub.lst")), "Pub\nAmazing Grace - Traditional\nGreensleeves\n");
    EXPECT_TRUE(pane().revertSortMenuItem()->isEnabled());
    pane().revertSort();
    EXPECT_EQ(read(path("Live/Pub.lst")).toUtf8(), original);

    choosePlaylist("Set1");
    // A repeatable draw: 0, 1, 2 and so on, each taken modulo the bound.
    pane().setRandomBelow([drawn = 0](int bound) mutable { return drawn++ % bound; });
    pane().shufflePlaylist();
    const QString shuffled = read(path("Set1.lst"));
    EXPECT_NE(shuffled, QString::fromUtf8(kSet1));
    // With both line lists sorted, equality shows the shuffle only reordered lines, dropping and
    // adding none.
    QStringList shuffledLines = shuffled.split('\n');
    QStringList originalLines = QString::fromUtf8(kSet1).split('\n');
    shuffledLines.sort();
    originalLines.sort();
    EXPECT_EQ(shuffledLines, originalLines);
    pane().revertSort();
    EXPECT_EQ(read(path("Set1.lst")), QString::fromUtf8(kSet1));
}

TEST_F(PlaylistsPaneTest, RenamingWritesTheFileWhereItsCategoryAsks)
{
    struct Case
    {
        const char *playlist;
        const char *title;
        const char *newFile;
        const char *oldFile;
    };
    // Pub in Live keeps its folder, as Live/Pub Night.lst. Set1 renamed to itself stays in place.
    // Old in vellorin is written in the root as Older.lst.
    const Case cases[] = {
        {"Pub", "Pub Night", "Live/Pub Night.lst", "Live/Pub.lst"},
        {"Set1", "Set1", "Set1.lst", nullptr},
        {"Old", "Older", "Older.lst", "vellorin/Old.lst"},
    };
    for (const Case &c : cases) {
        choosePlaylist(c.playlist);
        dialogs.textAnswers = {QString::fromUtf8(c.title)};
        pane().renamePlaylist();
        EXPECT_EQ(dialogs.textPromptsShown.last().text, c.playlist);
        EXPECT_TRUE(QFile::exists(path(c.newFile))) << c.title;
        if (c.oldFile) {
            EXPECT_FALSE(QFile::exists(path(c.oldFile))) << c.title;
        }
        EXPECT_EQ(pane().currentPlayList()->title(), c.title);
        EXPECT_EQ(prefs().currentPlaylist(), std::optional<QString>(c.title));
    }
    // The renamed Pub's old file was moved to the trash.
    EXPECT_TRUE(QFile::exists(trashedFile("Pub.lst")));
    // The root now holds only Older and Set1; Pub Night is in Live.
    EXPECT_EQ(filesIn("", "*.lst"), (QStringList{"Older.lst", "Set1.lst"}));

    // While failing is alive, writes fail at the Write step, so renaming Older to Gig keeps both
    // the title and the file.
    const FailingWrites failing(TextFile::WriteStep::Write);
    dialogs.textAnswers = {QStringLiteral("Gig")};
    pane().renamePlaylist();
    EXPECT_EQ(pane().currentPlayList()->title(), "Older");
    EXPECT_TRUE(QFile::exists(path("Older.lst")));
    EXPECT_FALSE(QFile::exists(path("Gig.lst")));
}

TEST_F(PlaylistsPaneTest, OnAFullDiskEachChangeIsToldAndThePaneShowsWhatTheFileHolds)
{
    choosePlaylist("Pub");
    const QStringList entries = entryTitles();
    const QString file = read(path("Live/Pub.lst"));
    // Writes now fail at the Commit step. The sort keeps the entries and the file as they were,
    // and New Playlist adds nothing.
    const FailingWrites failing(TextFile::WriteStep::Commit);
    pane().sortByTitle();
    EXPECT_EQ(entryTitles(), entries);
    EXPECT_EQ(read(path("Live/Pub.lst")), file);
    dialogs.textAnswers = {QStringLiteral("Encore")};
    pane().newPlaylist();
    EXPECT_EQ(pane().currentPlayList()->title(), "Pub");
    EXPECT_FALSE(popupItems().join(u'|').contains("Encore"));
    EXPECT_FALSE(QFile::exists(path("Encore.lst")));
    QStringList titles;
    for (const Dialogs::Alert &alert : dialogs.asked)
        titles.append(alert.title);
    // Each failed change gives exactly one alert naming its playlist.
    EXPECT_EQ(titles, QStringList({"The playlist \u201cPub\u201d could not be saved.",
                                   "The playlist \u201cEncore\u201d could not be saved."}));
}

TEST_F(PlaylistsPaneTest, NewPlaylistIsShownAndAnEmptyNameChangesNothing)
{
    // Answers are used in order. A blank name changes nothing. Encore is made in the root and
    // becomes current. Pub, an existing title, shows the existing Live/Pub.lst.
    dialogs.textAnswers = {QStringLiteral("  "), QStringLiteral("Encore"), QStringLiteral("Pub")};
    pane().newPlaylist();
    EXPECT_EQ(pane().currentPlayList()->title(), "Old");
    pane().newPlaylist();
    EXPECT_EQ(pane().currentPlayList()->title(), "Encore");
    EXPECT_EQ(prefs().currentPlaylist(), std::optional<QString>("Encore"));
    EXPECT_TRUE(QFile::exists(path("Encore.lst")));
    pane().newPlaylist();
    EXPECT_EQ(pane().currentPlayList()->path(), path("Live/Pub.lst"));
}

TEST_F(PlaylistsPaneTest, TagsTakeTheirDirectionFromTheCurrentSongAndGoToSongFilesOnly)
{
    choosePlaylist("Set1");
    clickEntry(1);
    // Rows 0, 1, 2 and 4: Greensleeves, Amazing Grace, the note and the missing song. Emitting
    // selectionDidChange lets the Tags item update.
    selectEntries({0, 1, 2, 4});
    Q_EMIT playlistTable().selectionDidChange();
    EXPECT_TRUE(pane().menus().tagsMenuItem()->isEnabled());
    // The current song carries Hymn: it is taken away.
    pane().menus().tagSelected("Hymn");
    EXPECT_FALSE(read(path("Amazing Grace.pro")).contains("{tag: Hymn}"));
    EXPECT_FALSE(read(path("Greensleeves.pro")).contains("{tag: Hymn}"));
    EXPECT_FALSE(currentSong()->tags().contains("Hymn"));

    const QStringList songFiles = filesIn("", "*.pro");
    // Writing the current song showed the playlist again, with the current song's row alone selected.
    selectEntries({0, 1, 2, 4});
    // The typed "Gig}" comes out as "Gig)" in the files, in the stored tag and in the current
    // song.
    dialogs.textAnswers = {QStringLiteral("Gig}")};
    pane().menus().newTag();
    EXPECT_TRUE(read(path("Amazing Grace.pro")).contains("{tag: Gig)}"));
    EXPECT_TRUE(read(path("Greensleeves.pro")).contains("{tag: Gig)}"));
    EXPECT_EQ(filesIn("", "*.pro"), songFiles) << "no file for the missing song or the note";
    EXPECT_EQ(prefs().currentTag(), std::optional<QString>("Gig)"));
    EXPECT_TRUE(currentSong()->tags().contains("Gig)"));
    EXPECT_FALSE(editor().isDirty());

    // With only the note and the missing song selected, no song file is left to tag, so Tags is
    // off.
    selectEntries({2, 4});
    Q_EMIT playlistTable().selectionDidChange();
    EXPECT_FALSE(pane().menus().tagsMenuItem()->isEnabled());
}

TEST_F(PlaylistsPaneTest, CopyAsTextGivesThePlaylistKeyFirstAndEachEntryItsLine)
{
    prefs().setShowTimeColumn(true);
    choosePlaylist("Set1");
    selectEntries({0, 1, 2, 3, 4});
    pane().menus().copyAsText();
    // With the time column on, each song line gains its time. Wild Rover gains its D though its
    // entry had no key. The note and Lost Song keep their lines as written.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Greensleeves [D] 3:05\nAmazing Grace - Traditional [A] 3:00\n"
                                                    "#Tuning break\nWild Rover [D]\nLost Song - Nobody\n");
    // false leaves out the times.
    EXPECT_EQ(PlaylistsViewController::textForEntries(pane().selectedSongs().mid(0, 1), false), "Greensleeves [D]\n");
}

TEST_F(PlaylistsPaneTest, AddingToAnotherPlaylistTakesTheEntriesWithTheirKeys)
{
    choosePlaylist("Set1");
    clickEntry(1);
    selectEntries({0, 2});
    Q_EMIT pane().menus().contextMenu()->aboutToShow();
    const QList<QAction *> items = pane().menus().addToPlaylistMenu()->actions();
    const auto pub = std::find_if(items.cbegin(), items.cend(), [](QAction *item) { return item->text() == "Pub"; });
    ASSERT_NE(pub, items.cend());
    (*pub)->trigger();
    QCoreApplication::processEvents();
    // Rows 0 and 2, Greensleeves in D and the note, are appended to Pub as written.
    EXPECT_EQ(read(path("Live/Pub.lst")), "Pub\nGreensleeves\nAmazing Grace - Traditional\nGreensleeves [D]\n"
                                          "#Tuning break\n");
    // The count goes from 2 to 3, and the time from 6:05 plus 3:05 to 9:10.
    EXPECT_TRUE(popupItems().contains("Pub (3, 9:10)"));
}

TEST_F(PlaylistsPaneTest, ADropReordersThePlaylistAndShowsItAgain)
{
    choosePlaylist("Set1");
    PlayListTableModel &model = *pane().model();
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(3, 0)}));
    // Dropping row 3's data at row 0 moves Wild Rover first, in the file and in the table.
    ASSERT_TRUE(model.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(read(path("Set1.lst")).startsWith("Set1\nWild Rover\nGreensleeves [D]\n"));
    EXPECT_EQ(entryTitles().first(), "Wild Rover");
}

TEST_F(PlaylistsPaneTest, TheCommandsSitInTheContextMenuAndBehindTheButton)
{
    choosePlaylist("Set1");
    EXPECT_EQ(pane().commandsButton()->menu(), pane().menus().contextMenu());
    QStringList titles;
    for (QAction *item : pane().menus().contextMenu()->actions())
        titles.append(item->text());
    for (const char *title :
         {"Add to Playlist", "Tags", "Copy as Text", "Add Note…", "Remove from Playlist", "Sort by Title",
          "Sort by Subtitle", "Sort by Key", "Shuffle", "Revert Sort", "New Playlist…", "Rename Playlist…",
          "Delete Playlist…", "Show Playlist in File Manager", "Sort Playlists by Date"})
        EXPECT_TRUE(titles.contains(title)) << title;

    // OpenedUrls collects the URLs opened while it lives. Set1's folder is the root of the song
    // folder.
    const OpenedUrls opened;
    pane().showPlaylistInFinder();
    EXPECT_EQ(opened.urls(), QList<QUrl>{QUrl::fromLocalFile(folder.path())});

    pane().toggleSortPlaylistsByDate();
    EXPECT_TRUE(pane().sortPlaylistsMenuItem()->isChecked());
    EXPECT_TRUE(StoredPrefs::read()->sortPlaylistsByDate()) << "kept at once";
}

TEST_F(PlaylistsPaneTest, ColumnWidthsGoIntoTheWindowLayoutAndBack)
{
    VellorinWindowLayout layout;
    layout.setSonglistcol0(0.5);
    layout.setSonglistcol1(0.3);
    layout.setSonglistcol2(0.2);
    pane().loadLayout(layout);
    VellorinWindowLayout saved;
    pane().saveLayout(saved);
    // The tolerance lets the column fractions come back slightly changed; column 3 is saved as 0.
    EXPECT_NEAR(saved.songlistcol0(), 0.5, 0.02);
    EXPECT_NEAR(saved.songlistcol1(), 0.3, 0.02);
    EXPECT_EQ(saved.songlistcol3(), 0);
}

// Set lists of one title in several folders: a refresh once switched to the first of them, and the entries added
// or removed then went into another set list's file.
TEST_F(PlaylistsPaneTest, ASetListIsKnownByItsFileThroughARefresh)
{
    // Three set lists share one title in three folders, so only the file tells them apart.
    const QString files[] = {write("Kids Party.lst", "Kids Party\nGreensleeves\n"),
                             write("Live/Kids Party.lst", "Kids Party\nWild Rover\n"),
                             write("Blues/Kids Party.lst", "Kids Party\nAmazing Grace - Traditional\n")};
    pane().refresh();
    for (const QString &file : files) {
        const QList<std::shared_ptr<PlayList>> &all = delegate->playlists()->playlists();
        const auto chosen =
            std::find_if(all.cbegin(), all.cend(), [&file](const auto &each) { return each->path() == file; });
        ASSERT_NE(chosen, all.cend()) << file.toStdString();
        // Each popup item's data is the playlist's index in the delegate's list, so the item is
        // found by the chosen file's index.
        const int index = pane().playlistsPopupButton()->findData(int(chosen - all.cbegin()));
        pane().playlistsPopupButton()->setCurrentIndex(index);
        pane().playlistsPopupSelected(index);
        const QString before = read(file);
        pane().refresh();
        ASSERT_EQ(pane().currentPlayList()->path(), file);
        playlistTable().clearSelectionQuietly();
        dialogs.textAnswers = {QStringLiteral("Break")};
        pane().addNote();
        // Expected: the title line, then #Break, then the rest of the file unchanged.
        EXPECT_EQ(read(file), before.section(u'\n', 0, 0) + QStringLiteral("\n#Break\n") + before.section(u'\n', 1))
            << file.toStdString();
        for (const QString &other : files)
            if (other != file)
                EXPECT_FALSE(read(other).contains(QStringLiteral("#Break"))) << other.toStdString();
        // Back as it was for the next one.
        write(file.mid(folder.path().size() + 1), before);
    }
}
