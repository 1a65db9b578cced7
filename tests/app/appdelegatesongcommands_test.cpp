// The application's commands on the current song's transposition and capo, the playlist entry's key, and the
// song view following the editor, with recording panes and real song files.
#include "appdelegatefixture.h"

#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "playlist.h"
#include "prefs.h"
#include "songdisplay.h"
#include "songs.h"
#include "songviewviewcontroller.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

class SongCommandsTest : public AppDelegateTest
{
protected:
    // The display belongs to the delegate's song pane; the reference stays valid only while the
    // delegate does.
    SongDisplay &view() { return delegate->songViewViewController()->songView(); }

    // Shows the song with both spellings forced and a transposition, so a reset is seen.
    void showTransposed(const SongPtr &song, int transpose)
    {
        delegate->setCurrentSong(song);
        view().setTranspose(transpose);
        // Forgets the calls made while showing the song, so the checks count only what the command
        // under test records.
        calls.calls.clear();
    }
};

} // namespace

TEST_F(SongCommandsTest, TheCapoIsWrittenAndTheSongShownAtMinusIt)
{
    launch(folder.path());
    const SongPtr song = writeSong(QStringLiteral("s.pro"), QStringLiteral("{title: S}\n{key: D}\n[D]la"));
    showTransposed(song, 4);
    // Forcing sharps before the capo change shows that setCapo clears any forced spelling.
    view().setAllChordsSharp(true);
    delegate->setCapo(3);
    // The view moves down by the capo, here -3, replacing the earlier +4, so the chord shapes for
    // capo 3 are shown.
    EXPECT_EQ(view().transpose(), -3);
    EXPECT_FALSE(view().allChordsSharp());
    EXPECT_FALSE(view().allChordsFlat());
    // A fresh Song read from the path checks the file itself and not the cached object.
    EXPECT_EQ(Song(song->path()).capo(), 3);

    // "No Capo" removes the directive.
    delegate->setCapo(0);
    EXPECT_EQ(view().transpose(), 0);
    // A case-insensitive "apo" catches the directive in any capitalisation, so the whole line is
    // gone and not just set to zero.
    EXPECT_FALSE(fileText(song->path()).contains(QStringLiteral("apo"), Qt::CaseInsensitive));
}

TEST_F(SongCommandsTest, SavingATranspositionWritesTheChordsInTheSpellingAsked)
{
    launch(folder.path());
    struct Case
    {
        const char *chords;
        int step;
        bool flat;
        bool sharp;
        const char *written;
    };
    // D and B up two semitones are E and C#; with flats asked, C# is written as Db.
    const Case cases[] = {
        {"[D]la [B]la", 2, true, false, "[E]la [Db]la"},
        // Without a spelling asked the new key decides: E is written with sharps, Bb with flats.
        {"[D]la [B]la", 2, false, false, "[E]la [C#]la"},
        {"[A]la [D]la", 1, false, false, "[Bb]la [Eb]la"},
        {"[A]la [D]la", 1, false, true, "[A#]la [D#]la"},
    };
    int number = 0;
    for (const Case &c : cases) {
        ++number;
        // Each case gets its own numbered file and title, so an earlier case's write cannot affect
        // a later one.
        const SongPtr song = writeSong(QStringLiteral("%1.pro").arg(number),
                                       QStringLiteral("{title: %1}\n").arg(number) + QString::fromUtf8(c.chords));
        showTransposed(song, c.step);
        view().setAllChordsFlat(c.flat);
        view().setAllChordsSharp(c.sharp);
        delegate->transposeSave();
        // Written to the file whether or not the editor is shown (with it hidden it used to stay unwritten).
        EXPECT_TRUE(fileText(song->path()).contains(QString::fromUtf8(c.written))) << c.written;
        // After saving, the file holds the transposed chords, so the view goes back to no
        // transposition and no forced spelling.
        EXPECT_EQ(view().transpose(), 0) << c.written;
        EXPECT_FALSE(view().allChordsFlat() || view().allChordsSharp()) << c.written;
    }
}

// A capo song shown at its capo's shapes used to offer Save, which rewrote it a capo lower at each press.
TEST_F(SongCommandsTest, ACapoSongIsSavedOnlyWithTheUsersOwnChange)
{
    launch(folder.path());
    const QString text = QStringLiteral("{title: Capo}\n{key: G}\n{capo: 2}\n[G]la [D]la\n");
    const SongPtr song = writeSong(QStringLiteral("capo.pro"), text);
    delegate->setCurrentSong(song);
    QCoreApplication::processEvents();
    SongViewViewController &pane = *delegate->songViewViewController();
    const auto *saveButton = pane.transposeToolbar()->findChild<QPushButton *>(QStringLiteral("saveTransposeButton"));
    ASSERT_NE(saveButton, nullptr);
    // updateCommandStates runs before each read because menu enablement is recomputed only there,
    // not when the pane changes.
    const auto enabled = [this](const char *name) {
        delegate->updateCommandStates();
        return delegate->menus()->action(QString::fromLatin1(name))->isEnabled();
    };
    // With capo 2 the song is shown at -2, its capo shapes. That default is not a user change, so
    // Save and Reset stay off.
    EXPECT_EQ(view().transpose(), -2);
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_FALSE(enabled("actTransposeSave"));
    EXPECT_FALSE(enabled("actTransposeReset"));
    // Saving with nothing changed must leave the file byte for byte as it was.
    pane.transposeSave();
    EXPECT_EQ(fileText(song->path()), text) << "nothing asked, nothing written";

    // One step up from the shapes writes the song one semitone up: G to Ab and D to Eb. The key
    // directive is rewritten as "{key:Ab}" and the capo line is kept.
    pane.transposeUp();
    EXPECT_TRUE(saveButton->isEnabled());
    EXPECT_TRUE(enabled("actTransposeSave"));
    EXPECT_TRUE(enabled("actTransposeReset"));
    pane.transposeSave();
    EXPECT_EQ(fileText(song->path()), QStringLiteral("{title: Capo}\n{key:Ab}\n{capo: 2}\n[Ab]la [Eb]la\n"))
        << "one semitone up, the capo kept";
    EXPECT_EQ(view().transpose(), -2) << "shown at the capo's shapes again";
    EXPECT_FALSE(saveButton->isEnabled());

    // Down to the song as written (no capo shift) and reset: the shapes come back and nothing was written.
    pane.transposeFromPopup(0);
    // Transposition 0 differs from the capo default of -2, so Reset is offered. Reset returns to
    // -2 and writes nothing, which the Ab still in the file confirms.
    EXPECT_TRUE(enabled("actTransposeReset"));
    delegate->transposeReset();
    EXPECT_EQ(view().transpose(), -2);
    EXPECT_FALSE(enabled("actTransposeReset"));
    EXPECT_TRUE(fileText(song->path()).contains(QStringLiteral("[Ab]la")));
}

TEST_F(SongCommandsTest, ATranspositionSavedOverUnsavedEditsGoesIntoTheEditor)
{
    launch(folder.path());
    // The editor holds "[C]lo" while the file still holds "[C]la". The saved transposition (C up
    // two, so D) goes into the editor text only, and the editor is refreshed from the song exactly
    // once.
    const SongPtr song = showEditedSong(QStringLiteral("e.pro"), QStringLiteral("{title: E}\n[C]la"),
                                        QStringLiteral("{title: E}\n[C]lo"));
    view().setTranspose(2);
    delegate->transposeSave();
    EXPECT_EQ(song->text(), QStringLiteral("{title: E}\n[D]lo"));
    EXPECT_EQ(fileText(song->path()), QStringLiteral("{title: E}\n[C]la")) << "the edits are not saved unasked";
    EXPECT_EQ(calls.count(QStringLiteral("songEdit.updateFromCurrentSong")), 1);
}

TEST_F(SongCommandsTest, APlaylistKeyIsWrittenOnlyIntoTheEntryOfTheSongShown)
{
    writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n{key: C}\n[C]la"));
    writeSong(QStringLiteral("b.pro"), QStringLiteral("{title: B}\n{key: G}\n[G]la"));
    const QString listPath = folder.filePath(QStringLiteral("Set.lst"));
    // "A [E]" gives entry A the key E; B has no key in the list.
    ASSERT_TRUE(TextFile::write(listPath, QStringLiteral("Set\nA [E]\nB\n")));
    launch(folder.path());
    delegate->prefs()->setShowPlaylists(true);
    const std::shared_ptr<PlayList> playlist = PlayList::fromFile(listPath);
    playlistsPane.playlist = playlist;
    const SongPtr entryA = playlist->songs().at(0);
    const SongPtr entryB = playlist->songs().at(1);
    // The current song is a separate object for a.pro, not the playlist's entry, yet the cases
    // below show that entryA still counts as the song shown.
    delegate->setCurrentSong(std::make_shared<Song>(folder.filePath(QStringLiteral("a.pro"))));

    struct Case
    {
        const char *what;
        SongPtr entry;
        const char *key;
        const char *file;
    };
    // In order: a selected entry of another song stays untouched; the song's own entry gets D;
    // setting the song's own key C removes the bracket; doing it again changes nothing.
    const Case cases[] = {
        // A song shown by MIDI or a peer while another entry is selected used to write its key there.
        {"another entry", entryB, "D", "Set\nA [E]\nB\n"},
        {"the song's entry", entryA, "D", "Set\nA [D]\nB\n"},
        {"the song's own key clears it", entryA, "C", "Set\nA\nB\n"},
        {"nothing to clear", entryA, "C", "Set\nA\nB\n"},
    };
    for (const Case &c : cases) {
        playlistsPane.entry = c.entry;
        calls.calls.clear();
        delegate->updatePlaylistKey(QString::fromUtf8(c.key));
        EXPECT_EQ(fileText(listPath), QString::fromUtf8(c.file)) << c.what;
        // The playlists pane is refreshed exactly once in each case, even when the file stays the
        // same.
        EXPECT_EQ(calls.calls, QStringList{QStringLiteral("playlists.refresh")}) << c.what;
    }

    // With the playlists hidden nothing is written and nothing refreshed.
    delegate->prefs()->setShowPlaylists(false);
    calls.calls.clear();
    // With the playlists hidden the key is neither written nor refreshed, although entryA is still
    // selected.
    delegate->updatePlaylistKey(QStringLiteral("F"));
    EXPECT_EQ(fileText(listPath), QStringLiteral("Set\nA\nB\n"));
    EXPECT_TRUE(calls.calls.isEmpty());
}

TEST_F(SongCommandsTest, TheSongViewFollowsTheEditorsTopLine)
{
    QString text = QStringLiteral("{title: Long}\n");
    for (int line = 0; line < 120; ++line)
        text += QStringLiteral("line %1 of the song\n").arg(line);
    launch(folder.path());
    delegate->setCurrentSong(writeSong(QStringLiteral("long.pro"), text));
    // A window 500 high is shorter than 120 lines of song, so the view has room to scroll.
    delegate->window()->resize(900, 500);
    QCoreApplication::processEvents();
    SongViewViewController &pane = *delegate->songViewViewController();
    pane.refresh();

    // A character offset into the song text, as the editor reports its top line; lineForCursorPos
    // turns it back into a line of the view.
    const qsizetype index = text.indexOf(QStringLiteral("line 60 "));
    delegate->scrollSongViewWithEditor(index);
    const qint64 line = view().lineForCursorPos(quint64(index));
    const int value = pane.songScrollView()->verticalScrollBar()->value();
    EXPECT_GT(value, 0);
    // The scroll bar counts in scaled pixels, so dividing by pointScale gives view units. The
    // line's y must then be within one unit of the top.
    EXPECT_NEAR(value / view().pointScale(), view().yForLine(line), 1.0) << "line " << line << " at the top";
}

TEST_F(SongCommandsTest, TheMenuItemsDriveThePane)
{
    launch(folder.path());
    delegate->setCurrentSong(writeSong(QStringLiteral("c.pro"), QStringLiteral("{title: C}\n{time: 1:00}\n[C]la")));
    QCoreApplication::processEvents();
    // Each item must exist and be enabled once the states are refreshed, so the test goes through
    // the menu the way the user does rather than calling the pane.
    const auto run = [this](const char *name) {
        QAction *item = delegate->menus()->action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        delegate->updateCommandStates();
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    };
    run("actTransposeUp");
    run("actTransposeUp");
    run("actTransposeDown");
    // Up, up, down leaves one semitone up.
    EXPECT_EQ(view().transpose(), 1);
    run("actTransposeAllB");
    EXPECT_TRUE(view().allChordsFlat());
    run("actTransposeReset");
    EXPECT_EQ(view().transpose(), 0);
    EXPECT_FALSE(view().allChordsFlat());

    SongViewViewController &pane = *delegate->songViewViewController();
    run("actAutoScrollSlower");
    // The song plays for 1:00, 60 seconds; one step slower makes it 61.
    EXPECT_EQ(pane.playingTime(), 61);
    EXPECT_TRUE(delegate->menus()->action(QStringLiteral("actAutoScrollSave"))->isEnabled())
        << "a change of the playing time updates the items";
    // Save is enabled only after the time changed; the fresh Song read from the file confirms that
    // 61 was written.
    run("actAutoScrollSave");
    EXPECT_EQ(Song(delegate->currentSong()->path()).playingTime(), 61);
}

TEST_F(SongCommandsTest, TheKeyTheUserEntersIsWrittenAndAnEmptyOrCancelledAnswerChangesNothing)
{
    launch(folder.path());
    const SongPtr song = writeSong(QStringLiteral("k.pro"), QStringLiteral("{title: K}\n{key: G}\n[G]la"));
    delegate->setCurrentSong(song);
    struct Case
    {
        std::optional<QString> answer; // nothing: cancelled
        const char *key;
    };
    const Case cases[] = {
        {QStringLiteral("A"), "A"},     {QString(), "A"}, {QStringLiteral("  "), "A"}, {std::nullopt, "A"},
        {QStringLiteral(" Bb "), "Bb"},
    };
    for (const Case &c : cases) {
        dialogs.textPromptsShown.clear();
        dialogs.textAnswers = {c.answer};
        const QString before = fileText(song->path());
        const QString keyBefore = song->key();
        delegate->setKey();
        ASSERT_EQ(dialogs.textPromptsShown.size(), 1);
        EXPECT_EQ(dialogs.textPromptsShown[0].title, QStringLiteral("Enter Key"));
        // The field is filled with the key before the prompt: G the first time, A for the later
        // cases.
        EXPECT_EQ(dialogs.textPromptsShown[0].text, keyBefore) << "the field holds the song's key";
        EXPECT_EQ(Song(song->path()).key(), QString::fromLatin1(c.key));
        // For a cancelled, empty or blank answer even the file's bytes stay the same, not just the
        // key.
        if (!c.answer || c.answer->trimmed().isEmpty()) {
            EXPECT_EQ(fileText(song->path()), before) << "nothing is written";
        }
    }
}

TEST_F(SongCommandsTest, NashvilleNumbersAreWrittenEachWayAndTheSongPaneShowsThem)
{
    launch(folder.path());
    const QString original = QStringLiteral("{title: N}\n{key: G}\n[G]la [C]la [D7]la");
    const SongPtr song = writeSong(QStringLiteral("n.pro"), original);
    delegate->setCurrentSong(song);
    QCoreApplication::processEvents();
    // From position 0 the names cover every chord in the song, so any change made by the
    // conversion shows up in the comparison.
    const QStringList before = view().uniqueChordNamesFromPositionY(0);

    delegate->convertToNNS();
    EXPECT_TRUE(Song(song->path()).isNNS());
    // The song object's text matches the file, so the open song took the converted text and not
    // only the disk.
    EXPECT_EQ(song->text(), fileText(song->path()));
    EXPECT_NE(view().uniqueChordNamesFromPositionY(0), before) << "the song pane shows the numbers";

    delegate->convertFromNNS();
    // Converting back restores the exact original text, including the D7.
    EXPECT_EQ(fileText(song->path()), original);
    EXPECT_EQ(view().uniqueChordNamesFromPositionY(0), before);
}

TEST_F(SongCommandsTest, TheLibraryRowShowsWhatACommandWroteWithoutReadingTheFolder)
{
    const QString path = folder.filePath(QStringLiteral("w.pro"));
    writeSong(QStringLiteral("w.pro"), QStringLiteral("{title: W}\n{key: G}\n[G]la [C]la [D7]la"));
    launch(folder.path());
    // Shown through an object of its own, as a song opened from a file is: the library's row is another object.
    delegate->setCurrentSong(std::make_shared<Song>(path));
    // Finds the library's own object for the file by path, or nullptr when no row has it.
    const auto row = [this, &path]() -> SongPtr {
        for (const SongPtr &song : delegate->songs()->rows())
            if (song->path() == path)
                return song;
        return nullptr;
    };
    struct Case
    {
        const char *what;
        std::function<void()> write;
        std::function<bool(const Song &)> shows;
    };
    // Each case has a command that writes the file and a test that the library row shows the
    // result. The cases run on the same file one after another, so each adds to what the earlier
    // ones wrote.
    const Case cases[] = {
        {"capo", [this] { delegate->setCapo(2); }, [](const Song &song) { return song.capo() == 2; }},
        {"key",
         [this] {
             dialogs.textAnswers = {QStringLiteral("A")};
             delegate->setKey();
         },
         [](const Song &song) { return song.key() == QStringLiteral("A"); }},
        {"Nashville numbers", [this] { delegate->convertToNNS(); }, [](const Song &song) { return song.isNNS(); }},
        {"playing time", [this] { delegate->saveAutoScrollTime(95); },
         [](const Song &song) { return song.playingTime() == 95; }},
    };
    for (const Case &c : cases) {
        // A new capture for each case, so a refresh caused by an earlier command cannot count
        // against a later one.
        const LogCapture log;
        c.write();
        const SongPtr listed = row();
        ASSERT_TRUE(listed) << c.what;
        EXPECT_TRUE(c.shows(*listed)) << c.what;
        // No "Songs refresh" line means the row was updated directly by the command, not by
        // reading the folder again.
        EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh"))) << c.what;
    }
}
