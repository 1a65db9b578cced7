// The song tables' context menu in the launched application: the right-click that chooses its row, the tags
// and playlists submenus, New Tag, Copy as Text and Show in File Manager.
#include "songcontextmenus.h"

#include "doubleclicktextview.h"
#include "failingwrites.h"

#include "logcapture.h"
#include "notesong.h"
#include "openedurls.h"
#include "panestestwindow.h"
#include "pdfsong.h"
#include "playlist.h"
#include "playlists.h"
#include "prefs.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "vellorinappdelegate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

// The clicks in these tests come from the table's geometry, so the table gets a fixed size after
// launch. The extra files are written before launch so that the launched library reads them: a
// tagged song in a subfolder and a PDF whose bytes must never change.
class SongMenusTest : public PanesTestWindow
{
protected:
    void SetUp() override
    {
        writeSampleFolder();
        write("Live/amsterdam.pro", amsterdam);
        write("Score.pdf", "%PDF-1.4 not really a document");
        launch();
        table().resize(400, 300);
    }

    SongContextMenus &menus() const { return songList().menus(); }
    // The menus as they are when the context menu is about to show, which is when they build their submenus.
    SongContextMenus &shownMenus() const
    {
        // Every call emits the signal again, so each read of a submenu is rebuilt from the state
        // of that moment, for example right after a tag was switched.
        Q_EMIT menus().contextMenu()->aboutToShow();
        return menus();
    }
    QPoint centreOfRow(const QString &title) const
    {
        // This is the centre of the title's cell in column 0, in viewport coordinates, which is
        // what menuForEvent takes.
        return table().visualRect(table().model()->index(rowOfTitle(title), 0)).center();
    }
    static QAction *item(const QMenu &menu, const QString &title)
    {
        // This returns the first action whose text matches exactly, or nullptr when no item has
        // that title.
        for (QAction *action : menu.actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }
    // The titles of a submenu as it shows, a check mark as "✓".
    static QStringList itemTitles(const QMenu &menu)
    {
        QStringList titles;
        for (const QAction *action : menu.actions())
            titles.append(action->isSeparator() ? "-" : action->text() + (action->isChecked() ? " ✓" : ""));
        return titles;
    }
    QStringList tagItems() const { return itemTitles(*shownMenus().tagsMenu()); }
    QStringList playlistItems() const { return itemTitles(*shownMenus().addToPlaylistMenu()); }
    QStringList selectedTitles() const
    {
        QStringList titles;
        for (const SongPtr &song : songList().selectedSongs())
            titles.append(song->title());
        return titles;
    }

    // The file is compared against this exact text to prove that a tag switch left it byte for
    // byte untouched.
    const QString amsterdam = QStringLiteral("{title: amsterdam}\n{subtitle: Brel}\n{key: Am}\n{tag: Live}\n");
};

} // namespace

// Each case starts from the same state: Yesterday is clicked and any edits are dropped. Then the
// case's selection is made, an optional unsaved edit is typed, and one answer is queued for the
// save question. The right-click goes either on a row or on empty space below the rows.
TEST_F(SongMenusTest, ARightClickChoosesItsRowAfterTheSaveQuestion)
{
    struct Case
    {
        const char *name;
        QStringList selected;
        bool edited;
        Dialogs::Answer answer;
        // Empty: a click below the last row.
        QString clicked;
        bool menuShows;
        QString currentAfter;
        QStringList selectedAfter;
        int questions;
    };
    // Case by case: "inside a multi-selection" has an edit, asks once and is answered Alternate,
    // so the menu shows and the three selected rows stay. "save refused" is answered Other, so no
    // menu shows and Yesterday stays current. "current song's own row" asks nothing even though
    // there is an edit. Selected titles come back in row order, so {"Yesterday", "amsterdam"}
    // reads back as {"amsterdam", "Yesterday"}.
    const Case cases[] = {
        {"single selection moves", {"Yesterday"}, false, {}, "Wild Rover", true, "Wild Rover", {"Wild Rover"}, 0},
        {"inside a multi-selection",
         {"amsterdam", "Wild Rover", "Yesterday"},
         true,
         Dialogs::Answer::Alternate,
         "Wild Rover",
         true,
         "Wild Rover",
         {"amsterdam", "Wild Rover", "Yesterday"},
         1},
        {"save refused",
         {"Yesterday"},
         true,
         Dialogs::Answer::Other,
         "Wild Rover",
         false,
         "Yesterday",
         {"Yesterday"},
         1},
        {"current song's own row",
         {"Yesterday", "amsterdam"},
         true,
         {},
         "Yesterday",
         true,
         "Yesterday",
         {"amsterdam", "Yesterday"},
         0},
        {"empty space", {"Yesterday"}, false, {}, "", true, "Yesterday", {"Yesterday"}, 0},
        // Without a selection the clicked row is taken, so that the menu's commands act on the song clicked.
        {"no selection", {}, false, {}, "Wild Rover", true, "Wild Rover", {"Wild Rover"}, 0},
    };
    for (const Case &c : cases) {
        clickRow(rowOfTitle("Yesterday"));
        editor().discardEdits();
        clock.advanceSeconds(10);
        selectRows(c.selected);
        if (c.edited)
            typeIntoEditor("x");
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        // With the table 300 high, this point lies 5 pixels above the viewport's bottom edge, in
        // the empty area beneath the last row.
        const QPoint at = c.clicked.isEmpty() ? QPoint(10, table().viewport()->height() - 5) : centreOfRow(c.clicked);
        // A null menu means the context menu does not show, which happens when the save question
        // is refused.
        QMenu *menu = table().menuForEvent(at);
        EXPECT_EQ(menu != nullptr, c.menuShows) << c.name;
        EXPECT_EQ(currentSong()->title(), c.currentAfter) << c.name;
        EXPECT_EQ(selectedTitles(), c.selectedAfter) << c.name;
        EXPECT_EQ(dialogs.asked.size(), c.questions) << c.name;
        if (c.clicked == "Yesterday") {
            // The edits stay unsaved, and the question still comes for them.
            EXPECT_TRUE(editor().isDirty()) << c.name;
            // The file still holds its text from before the typed "x", so choosing the row did not
            // save the edit.
            EXPECT_EQ(read(path("Blues/Yesterday.pro")),
                      "{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday\n");
        }
    }
}

TEST_F(SongMenusTest, CopyAsTextWritesOneLinePerSelectedSong)
{
    // The time is in seconds: 185 prints as 3:05. A time of 0 prints no duration at all, as Zero's
    // line shows even when times are asked for.
    const QString timed = write("Timed.pro", "{title: Timed}\n{subtitle: Band}\n{key: Bb}\n{time: 185}\n");
    const QString bare = write("Bare.pro", "{title: Bare}\nno chords\n");
    const QString zero = write("Zero.pro", "{title: Zero}\n{key: C#m}\n{time: 0}\n");
    const QList<SongPtr> songs = {std::make_shared<Song>(timed), std::make_shared<Song>(bare),
                                  std::make_shared<Song>(zero)};
    struct Case
    {
        bool withTime;
        QString text;
    };
    // A line is the title, then " - " and the subtitle if there is one, then the key in brackets
    // if there is one, then optionally the time. Every line ends with a newline, and Bare, with
    // none of these, is just its title.
    const Case cases[] = {
        {true, "Timed - Band [Bb] 3:05\nBare\nZero [C#m]\n"},
        {false, "Timed - Band [Bb]\nBare\nZero [C#m]\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SongContextMenus::textForSongs(songs, c.withTime), c.text) << c.withTime;

    // From the pane: the key as the song writes it, whatever the display naming; nothing selected gives "".
    prefs().setLatinChords(true);
    selectRows({"amsterdam"});
    menus().copyAsText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "amsterdam - Brel [Am]\n");
    table().clearSelectionQuietly();
    // Copying with nothing selected still replaces the clipboard, so the earlier line does not
    // linger.
    menus().copyAsText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(SongMenusTest, ShowInFileManagerOpensTheCurrentSongsFolder)
{
    OpenedUrls opened;
    // Yesterday is the current song while amsterdam is only selected. The folder opened is Blues,
    // Yesterday's folder, so the command follows the current song and not the selection.
    clickRow(rowOfTitle("Yesterday"));
    selectRows({"amsterdam"});
    menus().showInFinder();
    EXPECT_EQ(opened.urls(), QList<QUrl>{QUrl::fromLocalFile(path("Blues"))});
}

TEST_F(SongMenusTest, SwitchingATagTouchesOnlyTheSongsThatNeedIt)
{
    clickRow(rowOfTitle("Amazing Grace"));
    selectRows({"Amazing Grace", "amsterdam", "Score", "Wild Rover"});
    const QByteArray pdfBefore = read(path("Score.pdf")).toLatin1();
    // Amazing Grace is current and carries no tag, so Live shows without a check. Triggering it
    // adds the tag.
    EXPECT_EQ(tagItems(), (QStringList{"Live", "-", "New Tag…"}));

    item(*shownMenus().tagsMenu(), "Live")->trigger();
    // The tag is appended after a blank line with no final newline. amsterdam already had Live and
    // is skipped, and the PDF cannot carry tags.
    EXPECT_EQ(read(path("Amazing Grace.pro")),
              "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n[G]Amazing [C]grace\n\n{tag: Live}");
    EXPECT_EQ(read(path("Live/Wild Rover.pro")),
              "{title: Wild Rover}\n{key: D}\n[D]I've been a wild rover\n\n{tag: Live}");
    EXPECT_EQ(read(path("Live/amsterdam.pro")), amsterdam) << "already tagged: untouched";
    EXPECT_EQ(read(path("Score.pdf")).toLatin1(), pdfBefore);
    EXPECT_EQ(prefs().currentTag(), std::optional<QString>("Live"));
    // Three songs carry Live: Amazing Grace, Wild Rover and amsterdam.
    EXPECT_EQ(delegate->songs()->songsByTag().value("Live").size(), 3);
    EXPECT_EQ(tagItems(), (QStringList{"Live ✓", "-", "New Tag…"}));
    EXPECT_EQ(selectedTitles(), (QStringList{"Amazing Grace", "amsterdam", "Score", "Wild Rover"}));

    // The current song carries it now: the same item takes it from every selected song.
    prefs().setCurrentTag(QStringLiteral("Other"));
    item(*shownMenus().tagsMenu(), "Live")->trigger();
    // Removing the tag drops the tag's text but leaves its newline, so "{key: Am}\n{tag: Live}\n"
    // becomes "{key: Am}\n\n".
    EXPECT_EQ(read(path("Live/amsterdam.pro")), "{title: amsterdam}\n{subtitle: Brel}\n{key: Am}\n\n");
    EXPECT_FALSE(read(path("Live/Wild Rover.pro")).contains("{tag:"));
    EXPECT_EQ(prefs().currentTag(), std::optional<QString>("Other")) << "switching off leaves the stored tag";
    EXPECT_TRUE(delegate->songs()->songsByTag().isEmpty());
}

TEST_F(SongMenusTest, AMenuOpenedRightAfterAStepOffersTheNewSongsItems)
{
    selectRows({"amsterdam"});
    // The new playlist Gig takes the selected amsterdam. This gives the two steps one song that is
    // in a playlist and tagged, and one song that is in neither.
    dialogs.textAnswers = {QStringLiteral("Gig")};
    menus().newPlaylist();
    struct Case
    {
        const char *command;
        QString current;
        QStringList tags;
        QStringList playlists;
    };
    const Case cases[] = {
        {"actNextSong", "Score", {"Live", "-", "New Tag…"}, {"Gig", "-", "New Playlist…"}},
        {"actPrevSong", "amsterdam", {"Live ✓", "-", "New Tag…"}, {"Gig ✓", "-", "New Playlist…"}},
    };
    clickRow(rowOfTitle("amsterdam"));
    for (const Case &c : cases) {
        action(c.command)->trigger();
        // ASSERT stops the loop when a step lands on an unexpected song, since the submenu checks
        // below would then test the wrong song.
        ASSERT_EQ(currentSong()->title(), c.current) << c.command;
        EXPECT_EQ(tagItems(), c.tags) << c.command;
        EXPECT_EQ(playlistItems(), c.playlists) << c.command;
        const QString year = QString::number(currentSong()->date().date().year());
        // The date item must be visible and show the year of the song stepped to, not the year of
        // the song before.
        EXPECT_TRUE(songList().dateMenuItem()->isVisible() && songList().dateMenuItem()->text().contains(year))
            << c.command;
    }
}

TEST_F(SongMenusTest, TheTagsItemIsEnabledWhileASelectedSongCanCarryTags)
{
    LogCapture log;
    selectRows({"Score"});
    // The signal is emitted by hand so that the tags item is updated from the selection just set.
    // With Score, a PDF, alone selected, the item stays disabled.
    Q_EMIT table().selectionDidChange();
    EXPECT_FALSE(songList().enableTags());
    EXPECT_FALSE(menus().tagsMenuItem()->isEnabled());
    selectRows({"Score", "Yesterday"});
    Q_EMIT table().selectionDidChange();
    EXPECT_TRUE(menus().tagsMenuItem()->isEnabled());
    EXPECT_TRUE(log.hasLineStartingWith("enableTags"));
}

TEST_F(SongMenusTest, NewTagWritesTheNameAsItReadsBack)
{
    struct Case
    {
        QString typed;
        // The name as it reads back from the file; empty when nothing may change.
        QString name;
        bool written;
    };
    // The typed name is trimmed, "}" becomes ")" and a newline becomes a space. Empty or blank
    // input writes nothing and leaves the current tag unset. Typing "a)b" a second time writes no
    // second line, yet still sets the current tag.
    const Case cases[] = {
        {"  Live ", "Live", true}, {"a}b", "a)b", true}, {"x\ny", "x y", true},
        {"", "", false},           {" \n ", "", false},  {"a)b", "a)b", false}, // carried already: no second one
    };
    clickRow(rowOfTitle("Wild Rover"));
    // All cases write to the same file, so the expected text grows case by case.
    QString expected = read(path("Live/Wild Rover.pro"));
    for (const Case &c : cases) {
        // The current tag is cleared each time so that the check below shows newTag set it.
        prefs().setCurrentTag(std::nullopt);
        dialogs.textAnswers = {c.typed};
        menus().newTag();
        if (c.written)
            expected += "\n{tag: " + c.name + "}";
        EXPECT_EQ(read(path("Live/Wild Rover.pro")), expected) << c.typed.toStdString();
        if (c.name.isEmpty()) {
            EXPECT_EQ(prefs().currentTag(), std::nullopt) << c.typed.toStdString();
            continue;
        }
        EXPECT_EQ(prefs().currentTag(), std::optional<QString>(c.name)) << c.typed.toStdString();
        EXPECT_TRUE(currentSong()->tags().contains(c.name)) << c.typed.toStdString();
        EXPECT_TRUE(delegate->songs()->songsByTag().contains(c.name)) << c.typed.toStdString();
        EXPECT_TRUE(tagItems().contains(c.name + " ✓")) << c.typed.toStdString();
    }
    // Despite being given twice, "a)b" is carried by just one song.
    EXPECT_EQ(delegate->songs()->songsByTag().value("a)b").size(), 1);
    // Tags written from the menu leave the editor with no unsaved edits.
    EXPECT_FALSE(editor().isDirty());
}

TEST_F(SongMenusTest, NewTagRefusesSongsThatCannotCarryTags)
{
    // The three songs are a note pointed at a real song file, the library's PDF and a Song with no
    // file.
    auto note = NoteSong::fromLineString(QStringLiteral("#Capo 2 for the encore"));
    note->setPath(path("Live/Wild Rover.pro"));
    const SongPtr pdf = delegate->songs()->songForRow(rowOfTitle("Score"));
    const SongPtr unsaved = std::make_shared<Song>();
    for (const SongPtr &song : {SongPtr(note), pdf, unsaved}) {
        EXPECT_FALSE(SongContextMenus::canCarryTags(*song));
        delegate->setCurrentSong(song);
        const QString noteText = note->text();
        dialogs.textAnswers = {QStringLiteral("Gig")};
        menus().newTag();
        EXPECT_EQ(note->text(), noteText);
    }
    // No name prompt was shown for any of them, so refusal comes before asking.
    EXPECT_TRUE(dialogs.textPromptsShown.isEmpty());
    EXPECT_FALSE(read(path("Live/Wild Rover.pro")).contains("Gig"));
    EXPECT_FALSE(delegate->songs()->songsByTag().contains("Gig"));
}

TEST_F(SongMenusTest, ATagGivenAfterASaveReachesTheEditorAndTheNextSave)
{
    clickRow(rowOfTitle("Yesterday"));
    typeIntoEditor("first");
    ASSERT_TRUE(delegate->saveCurrentSongInteractive(false));
    // The library read the saved file again; the row may hold another object for it than the current song.
    selectRows({"Yesterday"});
    item(*shownMenus().tagsMenu(), "Live")->trigger();
    typeIntoEditor("second");
    ASSERT_TRUE(delegate->saveCurrentSongInteractive(false));
    // The second save keeps the tag written between the two typings: "first\n", then "{tag:
    // Live}", then "second".
    EXPECT_EQ(read(path("Blues/Yesterday.pro")),
              "{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday\nfirst\n{tag: Live}second");
}

TEST_F(SongMenusTest, ATagThatCannotBeWrittenIsToldAndNotShown)
{
    clickRow(rowOfTitle("Yesterday"));
    const QString before = read(path("Blues/Yesterday.pro"));
    // While failing lives, writes fail at their flush step.
    const FailingWrites failing(TextFile::WriteStep::Flush);
    selectRows({"Yesterday"});
    item(*shownMenus().tagsMenu(), "Live")->trigger();
    // A tag that failed to write is neither on the song nor in the editor's text.
    EXPECT_EQ(read(path("Blues/Yesterday.pro")), before);
    EXPECT_FALSE(currentSong()->tags().contains("Live"));
    EXPECT_FALSE(editor().songTextView()->toPlainText().contains("{tag: Live}"));
    // The settings written with it fail on the full disk too, and say so once, when their write is done.
    delegate->prefs()->finishSaving();
    QStringList titles;
    for (const Dialogs::Alert &alert : dialogs.asked)
        titles.append(alert.title);
    // The tag alert comes first. The preferences alert comes once, only after their saving
    // finishes.
    EXPECT_EQ(titles, QStringList({"The tag \u201cLive\u201d of \u201cYesterday\u201d could not be saved.",
                                   "The preferences could not be saved."}));
    ASSERT_FALSE(dialogs.asked.isEmpty());
    // The first alert's detail names the step that failed.
    EXPECT_TRUE(dialogs.asked.constFirst().informativeText.startsWith("Flush failed"));
}

TEST_F(SongMenusTest, ThePlaylistSubmenuAddsTheSelectedSongs)
{
    clickRow(rowOfTitle("Yesterday"));
    selectRows({"amsterdam", "Yesterday"});
    dialogs.textAnswers = {QStringLiteral("  Friday Gig ")};
    // The typed title is trimmed, and the playlist starts with the two selected songs.
    menus().newPlaylist();
    PlayLists &playlists = *delegate->playlists();
    ASSERT_EQ(playlists.count(), 1);
    const std::shared_ptr<PlayList> gig = playlists.playListAtIndex(0);
    EXPECT_EQ(gig->title(), "Friday Gig");
    EXPECT_EQ(gig->songsCount(), 2);
    const QList<QAction *> items = shownMenus().addToPlaylistMenu()->actions();
    // The submenu lists the playlist, a separator and New Playlist…. The playlist is checked
    // because the current Yesterday is in it.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->text(), "Friday Gig");
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_EQ(items.at(2)->text(), "New Playlist…");
    EXPECT_EQ(items.at(2)->shortcut(), QKeySequence("Ctrl+Shift+N"));

    selectRows({"Wild Rover"});
    // The items were taken before the selection changed. Triggering one adds the newly selected
    // Wild Rover, and reading the file back shows 3 songs.
    items.at(0)->trigger();
    EXPECT_EQ(PlayList::fromFile(gig->path())->songsCount(), 3);

    // Cancel and an empty title change nothing.
    dialogs.textAnswers = {std::nullopt, QStringLiteral(" ")};
    menus().newPlaylist();
    menus().newPlaylist();
    // Neither prompt made a playlist, so the count stays at 1.
    EXPECT_EQ(playlists.count(), 1);
}
