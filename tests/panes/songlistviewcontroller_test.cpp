// The song list pane in the launched application: categories, search, sorting, type-select, selection with the
// save question, deleting, re-filing and column widths.
#include "songlistviewcontroller.h"

#include "categories.h"
#include "doubleclicktextview.h"
#include "failingwrites.h"
#include "filename.h"
#include "libraryload.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "panesplitview.h"
#include "panestestwindow.h"
#include "prefs.h"
#include "rawfiles.h"
#include "scopedenv.h"
#include "songeditviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "songtrash.h"
#include "songviewviewcontroller.h"
#include "testfiles.h"
#include "vellorinappdelegate.h"
#include "vellorinwindowlayout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class SongListTest : public PanesTestWindow
{
protected:
    void SetUp() override
    {
        writeSampleFolder();
        launch();
    }

    // Chooses the first item of the tag whose title shows the name, as a person reading the titles would.
    void chooseCategory(int tag, const QString &name = QString())
    {
        QComboBox &popup = *songList().categoryPopupButton();
        for (int index = 0; index < popup.count(); ++index) {
            if (popup.itemData(index).toInt() == tag &&
                (name.isEmpty() ||
                 popup.itemText(index).startsWith(FileName::displayName(name) + QStringLiteral(" (")))) {
                popup.setCurrentIndex(index);
                return songList().selectCategory(index);
            }
        }
        ADD_FAILURE() << "no category " << name.toStdString();
    }
};

} // namespace

TEST_F(SongListTest, ShowsTheFoldersSongsByCategory)
{
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam", "Wild Rover", "Yesterday"}));
    QComboBox &popup = *songList().categoryPopupButton();
    QStringList items;
    for (int index = 0; index < popup.count(); ++index)
        items.append(popup.itemText(index));
    EXPECT_EQ(items, (QStringList{"- All Songs - (4)", "- Unfiled - (1)", "Blues (1)", "Live (2)"}));

    chooseCategory(Categories::CategoryTag, "Live");
    EXPECT_EQ(rowTitles(), (QStringList{"amsterdam", "Wild Rover"}));
    EXPECT_EQ(prefs().currentCategory(), std::optional<QString>("Live"));
    EXPECT_EQ(popup.currentText(), "Live (2)");

    chooseCategory(Categories::UnfiledTag);
    EXPECT_EQ(rowTitles(), QStringList{"Amazing Grace"});

    // A category removed from disk falls back to all songs at the next refresh.
    chooseCategory(Categories::CategoryTag, "Blues");
    ASSERT_TRUE(QDir(path("Blues")).removeRecursively());
    songList().refresh();
    EXPECT_EQ(delegate->songs()->currentCategory(), std::nullopt);
    EXPECT_EQ(rowTitles().size(), 3);
}

// The pop-up counted a category's song files without its tab songs, the chosen category its rows (tab songs and
// the search's cut included): one category had two counts, one at a first start and another at a start that came
// back to it. Every count is of the songs choosing the category lists, whatever the search.
TEST_F(SongListTest, EveryCountIsOfTheSongsItsCategoryListsAtEveryStart)
{
    write("Blues/Riff.crd", "A riff\n\nE  A\nla la\n");
    songList().refresh();
    // The pane of the application running now.
    const auto popup = [this] { return songList().categoryPopupButton(); };
    const auto items = [&popup] {
        QStringList titles;
        for (int index = 0; index < popup()->count(); ++index)
            titles.append(popup()->itemText(index));
        return titles;
    };
    const QStringList expected{"- All Songs - (5)", "- Unfiled - (1)", "Blues (2)", "Live (2)"};
    EXPECT_EQ(items(), expected) << "a first start";
    chooseCategory(Categories::CategoryTag, "Blues");
    EXPECT_EQ(popup()->currentText(), "Blues (2)");
    EXPECT_EQ(rowTitles().size(), 2);
    songList().searchField()->setText("yesterday");
    EXPECT_EQ(rowTitles().size(), 1);
    EXPECT_EQ(popup()->currentText(), "Blues (2)") << "under a search";
    songList().searchField()->clear();

    delegate.reset();
    launch();
    EXPECT_EQ(popup()->currentText(), "Blues (2)") << "a later start, chosen";
    EXPECT_EQ(items(), expected) << "a later start";
    chooseCategory(Categories::AllSongsTag);
    EXPECT_EQ(rowTitles().size(), 5);
}

// Switched to a category without the shown song, no row was selected and the pedal was dead: Next and Previous Song
// were disabled, and Delete… did nothing without a word.
TEST_F(SongListTest, ThePedalStepsInWhenACategorySwitchLeftNoRowSelected)
{
    clickRow(rowOfTitle("Amazing Grace"));
    QAction &next = *delegate->menus()->action(QStringLiteral("actNextSong"));
    QAction &previous = *delegate->menus()->action(QStringLiteral("actPrevSong"));
    struct Case
    {
        QAction *step;
        const char *shown;
    };
    for (const Case &c : {Case{&next, "amsterdam"}, Case{&previous, "Wild Rover"}}) {
        chooseCategory(Categories::UnfiledTag);
        clickRow(0);
        chooseCategory(Categories::CategoryTag, "Live");
        ASSERT_TRUE(songList().selectedSongs().isEmpty());
        EXPECT_TRUE(next.isEnabled());
        EXPECT_TRUE(previous.isEnabled());
        c.step->trigger();
        ASSERT_TRUE(currentSong());
        EXPECT_EQ(currentSong()->title(), c.shown);
        EXPECT_EQ(songList().selectedSongs().value(0), currentSong());
    }

    // A command on the selection says there is none.
    chooseCategory(Categories::UnfiledTag);
    ASSERT_TRUE(songList().selectedSongs().isEmpty());
    for (const char *command : {"actDeleteSongs", "actChangeCategory"}) {
        dialogs.asked.clear();
        dialogs.answers = {Dialogs::Answer::Default};
        delegate->menus()->action(QString::fromLatin1(command))->trigger();
        ASSERT_EQ(dialogs.asked.size(), 1) << command;
        EXPECT_EQ(dialogs.asked.at(0).title, "No song is selected.") << command;
    }
    EXPECT_TRUE(QFile::exists(path("Amazing Grace.pro")));
}

TEST_F(SongListTest, TheLaunchAndAFolderChangeReadTheLibraryOnce)
{
    const auto libraryReads = [](const LogCapture &log) {
        return log.lines().filter(QRegularExpression(QStringLiteral("^Songs refresh$"))).size();
    };
    delegate.reset();
    {
        LogCapture log;
        launch();
        EXPECT_EQ(libraryReads(log), 1);
        EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam", "Wild Rover", "Yesterday"}));
    }
    // Another program adds a song: the refresh the folder watcher starts reads once and lists it.
    write("Blues/Crossroads.pro", "{title: Crossroads}\n[E]I went down\n");
    LogCapture log;
    delegate->refresh();
    EXPECT_EQ(libraryReads(log), 1);
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam", "Crossroads", "Wild Rover", "Yesterday"}));
}

TEST_F(SongListTest, SelectingARowShowsItsSongInTheSongPane)
{
    clickRow(rowOfTitle("Wild Rover"));
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->title(), "Wild Rover");
    EXPECT_EQ(songPaneSong(), currentSong());
    EXPECT_EQ(songList().selectedSongs().size(), 1);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // The next launch selects it again.
    delegate.reset();
    launch();
    EXPECT_EQ(currentSong()->title(), "Wild Rover");
    EXPECT_EQ(songList().selectedSongs().value(0), currentSong());
}

TEST_F(SongListTest, SearchNarrowsTheRowsAndKeepsOrReplacesTheCurrentSong)
{
    clickRow(rowOfTitle("Yesterday"));
    songList().searchField()->setText("ye");
    EXPECT_EQ(rowTitles(), QStringList{"Yesterday"});
    EXPECT_EQ(currentSong()->title(), "Yesterday");

    // The current song filtered out: the first row becomes current, in the turn after the key's.
    songList().searchField()->setText("wild");
    EXPECT_EQ(rowTitles(), QStringList{"Wild Rover"});
    QCoreApplication::processEvents();
    EXPECT_EQ(currentSong()->title(), "Wild Rover");

    songList().searchField()->clear();
    EXPECT_EQ(rowTitles().size(), 4);
    EXPECT_EQ(songList().selectedSongs().value(0)->title(), "Wild Rover");
}

// A keystroke whose first match is a long song never waits for that song to be laid out: the match becomes current
// at once, and the song pane draws it once no key has come for a moment.
TEST_F(SongListTest, ASearchsFirstMatchIsDrawnOnceTypingPauses)
{
    clickRow(rowOfTitle("Yesterday"));
    ASSERT_EQ(songPaneSong(), currentSong());
    QStringList drawn;
    QObject::connect(delegate->songViewViewController(), &SongViewViewController::refreshed, delegate.get(),
                     [&] { drawn.append(delegate->songViewViewController()->song()->title()); });
    delegate->setTypingPause(std::chrono::hours(1));
    // Each key in a turn of its own, as the event loop delivers them.
    for (const char *typed : {"a", "m"}) {
        QTest::keyClicks(songList().searchField(), typed);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(songPaneSong()->title(), "Yesterday");
    delegate->setTypingPause(std::chrono::milliseconds(1));
    QTest::keyClicks(songList().searchField(), "s");
    QCoreApplication::processEvents();
    EXPECT_EQ(currentSong()->title(), "amsterdam");
    ASSERT_TRUE(QTest::qWaitFor([this] { return songPaneSong() == currentSong(); }));
    EXPECT_EQ(drawn, QStringList{"amsterdam"});
    // A row chosen by a click is drawn at once, as before.
    clickRow(0);
    EXPECT_EQ(songPaneSong(), currentSong());
}

// A hidden editor takes a searched match in a turn after the song pane drew it, so that a long song's layout and its
// text never share a turn; shown before then, it takes the match at once, as an editor in sight always holds the
// current song.
TEST_F(SongListTest, AHiddenEditorTakesTheMatchInATurnOfItsOwnOrAtOnceWhenShown)
{
    clickRow(rowOfTitle("Yesterday"));
    delegate->splitView()->toggleSongEdit();
    ASSERT_FALSE(delegate->isSongEditVisible());
    QStringList editorWhenDrawn;
    QObject::connect(delegate->songViewViewController(), &SongViewViewController::refreshed, delegate.get(),
                     [&] { editorWhenDrawn.append(editor().song()->title()); });
    delegate->setTypingPause(std::chrono::milliseconds(1));
    QTest::keyClicks(songList().searchField(), "ams");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editorWhenDrawn.isEmpty(); }));
    EXPECT_EQ(currentSong()->title(), "amsterdam");
    EXPECT_EQ(editorWhenDrawn, QStringList{"Yesterday"});
    QCoreApplication::processEvents();
    EXPECT_EQ(editor().song(), currentSong());

    delegate->setTypingPause(std::chrono::hours(1));
    songList().searchField()->clear();
    QTest::keyClicks(songList().searchField(), "ye");
    QCoreApplication::processEvents();
    ASSERT_EQ(currentSong()->title(), "Yesterday");
    EXPECT_EQ(editor().song()->title(), "amsterdam");
    delegate->splitView()->toggleSongEdit();
    EXPECT_EQ(editor().song(), currentSong());
}

// A row clicked with the editor hidden: the song pane draws the song first, the editor takes it in a later turn.
TEST_F(SongListTest, AHiddenEditorTakesAClickedSongAfterTheSongPaneDrewIt)
{
    clickRow(rowOfTitle("Yesterday"));
    delegate->splitView()->toggleSongEdit();
    QStringList editorWhenDrawn;
    QObject::connect(delegate->songViewViewController(), &SongViewViewController::refreshed, delegate.get(),
                     [&] { editorWhenDrawn.append(editor().song()->title()); });
    clickRow(rowOfTitle("Wild Rover"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor().song() == currentSong(); }));
    EXPECT_EQ(currentSong()->title(), "Wild Rover");
    EXPECT_EQ(editorWhenDrawn, QStringList{"Yesterday"});
}

// A key's turn only lists the rows: its match becomes the current song, loaded into the editor, in the next turn.
// Keys typed before that turn make only the last key's match current, and a match still waiting counts as the
// song shown: it stays chosen while it matches, over the first row.
TEST_F(SongListTest, ASearchsMatchBecomesCurrentInTheNextTurnTheLastKeysOnly)
{
    clickRow(rowOfTitle("Yesterday"));
    QStringList loaded;
    QObject::connect(editor().songTextView()->document(), &QTextDocument::contentsChanged, delegate.get(), [&] {
        if (loaded.isEmpty() || loaded.last() != editor().song()->title())
            loaded.append(editor().song()->title());
    });
    QTest::keyClicks(songList().searchField(), "amst");
    EXPECT_EQ(rowTitles(), QStringList{"amsterdam"});
    EXPECT_EQ(currentSong()->title(), "Yesterday") << "not in the key's turn";
    QTest::keyClick(songList().searchField(), Qt::Key_Backspace);
    QTest::keyClick(songList().searchField(), Qt::Key_Backspace);
    ASSERT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentSong()->title(), "amsterdam");
    EXPECT_EQ(editor().song(), currentSong());
    EXPECT_EQ(songList().selectedSongs(), QList<SongPtr>{currentSong()});
    EXPECT_EQ(loaded, QStringList{"amsterdam"}) << "no song in between";
}

// What the user does before that turn outranks the match waiting: a row clicked is the current song, and edits
// typed into the editor keep theirs, with no question, as they do at a keystroke.
TEST_F(SongListTest, AClickOrAnEditBeforeTheNextTurnOutranksTheMatchWaiting)
{
    clickRow(rowOfTitle("Yesterday"));
    QTest::keyClicks(songList().searchField(), "am");
    clickRow(rowOfTitle("amsterdam"));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentSong()->title(), "amsterdam") << "a click";

    songList().searchField()->clear();
    clickRow(rowOfTitle("Yesterday"));
    QTest::keyClicks(songList().searchField(), "am");
    typeIntoEditor("x");
    QCoreApplication::processEvents();
    EXPECT_EQ(currentSong()->title(), "Yesterday") << "an edit";
    EXPECT_TRUE(editor().isDirty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(songList().selectedSongs().isEmpty()) << "the edited song is not among the rows";
}

TEST_F(SongListTest, TypingASearchNeverAsksAboutUnsavedChanges)
{
    clickRow(rowOfTitle("Yesterday"));
    typeIntoEditor("x");
    QTest::keyClicks(songList().searchField(), "amazing");
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(rowTitles(), QStringList{"Amazing Grace"});
    // The edited song stays current, with its edits, until the user picks a row.
    EXPECT_EQ(currentSong()->title(), "Yesterday");
    EXPECT_TRUE(editor().isDirty());

    dialogs.answers = {Dialogs::Answer::Default};
    clickRow(0);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(read(path("Blues/Yesterday.pro")), "{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday\nx");
}

TEST_F(SongListTest, AHeaderClickSortsByThatColumn)
{
    struct Case
    {
        int column;
        QStringList titles;
    };
    const Case cases[] = {
        {2, {"amsterdam", "Wild Rover", "Yesterday", "Amazing Grace"}},
        {1, {"Wild Rover", "Yesterday", "amsterdam", "Amazing Grace"}},
        {0, {"Amazing Grace", "amsterdam", "Wild Rover", "Yesterday"}},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(table().horizontalHeader()->sectionViewportPosition(c.column) + 5, 5));
        EXPECT_EQ(rowTitles(), c.titles) << c.column;
        EXPECT_EQ(prefs().sortbykey(), c.column == 2);
        EXPECT_EQ(prefs().sortbysubtitle(), c.column == 1);
        EXPECT_TRUE(table().selectionModel()->selectedColumns().isEmpty());
    }
}

TEST_F(SongListTest, SortingUnderASearchKeepsExactlyTheFoundSongs)
{
    QTest::keyClicks(songList().searchField(), "am");
    ASSERT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam"}));
    struct Case
    {
        const char *how; // a column's header, or a menu command
        int column;
        QStringList titles;
    };
    const Case cases[] = {
        {"key", 2, {"amsterdam", "Amazing Grace"}},
        {"subtitle", 1, {"amsterdam", "Amazing Grace"}},
        {"actSortBySubtitle", -1, {"amsterdam", "Amazing Grace"}},
        {"actSortByKey", -1, {"amsterdam", "Amazing Grace"}},
        {"title", 0, {"Amazing Grace", "amsterdam"}},
    };
    for (const Case &c : cases) {
        if (c.column >= 0) {
            QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(table().horizontalHeader()->sectionViewportPosition(c.column) + 5, 5));
        } else {
            QAction *command = delegate->menus()->action(QString::fromLatin1(c.how));
            command->setEnabled(true);
            command->trigger();
        }
        EXPECT_EQ(rowTitles(), c.titles) << c.how;
        EXPECT_EQ(songList().searchField()->text(), "am") << c.how;
    }
}

// A column's header and the menu bar's sort command for the same column list the same rows, and several chosen
// rows stay chosen either way.
TEST_F(SongListTest, AHeaderClickAndTheSortCommandListAlikeKeepingTheChosenRows)
{
    const QStringList chosen{"Amazing Grace", "Wild Rover"};
    clickRow(rowOfTitle(chosen.front()));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table().visualRect(table().model()->index(rowOfTitle(chosen.back()), 0)).center());
    const auto selectedTitles = [this] {
        QStringList titles;
        for (const SongPtr &song : table().selectedSongs())
            titles << song->title();
        titles.sort();
        return titles;
    };
    const auto clickHeader = [this](int column) {
        QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(table().horizontalHeader()->sectionViewportPosition(column) + 5, 5));
    };
    const auto choose = [this](const char *command) {
        QAction *action = delegate->menus()->action(QString::fromLatin1(command));
        action->setEnabled(true);
        action->trigger();
    };
    const std::pair<int, const char *> cases[] = {{2, "actSortByKey"}, {1, "actSortBySubtitle"}, {0, "actSortByTitle"}};
    for (const auto &[column, command] : cases) {
        clickHeader(column);
        const QStringList byHeader = rowTitles();
        EXPECT_EQ(selectedTitles(), chosen) << command;
        choose("actSortByDate");
        ASSERT_NE(rowTitles(), byHeader) << command;
        choose(command);
        EXPECT_EQ(rowTitles(), byHeader) << command;
        EXPECT_EQ(selectedTitles(), chosen) << command;
    }
}

// A frozen window on stage: a column's header, a sort command or another category only list the songs held again.
TEST_F(SongListTest, SortingAndSwitchingCategoriesReadNoFile)
{
    const LogCapture log;
    QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(table().horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(rowTitles(), (QStringList{"amsterdam", "Wild Rover", "Yesterday", "Amazing Grace"}));
    chooseCategory(Categories::CategoryTag, "Live");
    EXPECT_EQ(rowTitles(), (QStringList{"amsterdam", "Wild Rover"}));
    QAction *command = delegate->menus()->action(QStringLiteral("actSortBySubtitle"));
    command->setEnabled(true);
    command->trigger();
    EXPECT_EQ(rowTitles(), (QStringList{"Wild Rover", "amsterdam"}));
    chooseCategory(Categories::AllSongsTag);
    EXPECT_EQ(rowTitles(), (QStringList{"Wild Rover", "Yesterday", "amsterdam", "Amazing Grace"}));
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("read songs in ")));
}

namespace {

// A generated library large enough that the search folds and scans on several threads: songs with and without a
// title, subtitle or key directive, in the song folder and in categories, some with CR-LF line ends.
class GeneratedLibraryListTest : public PanesTestWindow
{
protected:
    static constexpr int kSongs = 2100;

    // Song i holds "love" in its lyrics when i % 3 == 0, in its title when i % 7 == 0, in its subtitle when
    // i % 11 == 0 and its title and subtitle are its directives' (a song without a title is named by its file).
    static bool holdsLove(int number)
    {
        return number % 3 == 0 || number % 7 == 0 || (number % 11 == 0 && number % 5 != 0 && number % 13 != 0);
    }

    void SetUp() override
    {
        const char *keys[] = {"C", "Am", "F#", "Bb", nullptr};
        const char *folders[] = {"", "Folk/", "Rock/", "Blues/", "Ballads/"};
        for (int number = 0; number < kSongs; ++number) {
            QString text;
            if (number % 13)
                text += QStringLiteral("{title: %1 %2}\n").arg(number % 7 ? "Tune" : "Lovely Tune").arg(number);
            if (number % 5)
                text += QStringLiteral("{subtitle: %1}\n").arg(number % 11 ? "Band" : "The Lovers");
            if (const char *key = keys[number % 5])
                text += QStringLiteral("{key: %1}\n").arg(QLatin1String(key));
            text +=
                number % 3 ? QStringLiteral("[G]Walking [C]down the road\n") : QStringLiteral("[G]All my lo[C]ve\n");
            if (number % 4 == 0)
                text.replace(u'\n', QStringLiteral("\r\n"));
            const QString name = number % 13
                                     ? QStringLiteral("song%1.pro").arg(number)
                                     : QStringLiteral("Tune %1%2.pro").arg(number).arg(number % 7 ? "" : " Love");
            write(QString::fromLatin1(folders[number % 5]) + name, text);
            if (holdsLove(number))
                expected.insert(path(QString::fromLatin1(folders[number % 5]) + name));
        }
        launch();
    }

    QSet<QString> rowPaths() const
    {
        QSet<QString> paths;
        for (int row = 0; row < delegate->songs()->numberOfRows(); ++row)
            paths.insert(delegate->songs()->songForRow(row)->path());
        return paths;
    }

    QSet<QString> expected;
};

} // namespace

// The word pasted into the search field in one edit, not typed letter by letter, and Return; then every sort
// command chosen with the mouse from the menu bar, and the columns' headers: the rows stay exactly the songs the
// search found.
TEST_F(GeneratedLibraryListTest, EverySortAfterAPastedSearchKeepsExactlyTheFoundSongs)
{
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QLineEdit &search = *songList().searchField();
    QTest::mouseClick(&search, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("love"));
    QTest::keyClick(&search, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&search, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(search.text(), QStringLiteral("love"));
    ASSERT_EQ(rowPaths(), expected);
    for (const char *command :
         {"actSortByKey", "actSortBySubtitle", "actSortByDate", "actSortByTitle", "2", "1", "0"}) {
        const QString how = QString::fromLatin1(command);
        if (how.size() == 1) {
            const int column = how.toInt();
            QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(table().horizontalHeader()->sectionViewportPosition(column) + 5, 5));
        } else {
            chooseFromMenuBar({"menuSong", "menuSort"}, command);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(delegate->songs()->numberOfRows(), expected.size()) << command;
        EXPECT_EQ(rowPaths(), expected) << command;
        EXPECT_EQ(search.text(), QStringLiteral("love")) << command;
    }
}

TEST_F(SongListTest, TypeSelectFindsTheSortedFieldsBeginningIgnoringCase)
{
    // Rows: Amazing Grace, amsterdam, Wild Rover, Yesterday.
    EXPECT_EQ(songList().typeSelect(0, 3, "am"), 0);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(songList().typeSelect(1, 0, "AM"), 1);
    EXPECT_EQ(currentSong()->title(), "amsterdam");
    // From the last row on, wrapping to the first.
    EXPECT_EQ(songList().typeSelect(3, 2, "wi"), 2);
    EXPECT_EQ(songList().typeSelect(0, 3, "zz"), -1);

    prefs().setSortbykey(true);
    EXPECT_EQ(songList().typeSelect(0, 3, "f"), 3);
    prefs().setSortbykey(false);
    prefs().setSortbydate(true);
    EXPECT_EQ(songList().typeSelect(0, 3, "a"), -1);
}

TEST_F(SongListTest, ACancelledSaveQuestionKeepsTheSelectionAndQuietensFurtherClicks)
{
    clickRow(rowOfTitle("Yesterday"));
    typeIntoEditor("x");
    dialogs.answers = {Dialogs::Answer::Other};
    clickRow(rowOfTitle("Wild Rover"));
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(currentSong()->title(), "Yesterday");
    EXPECT_EQ(songList().selectedSongs().value(0)->title(), "Yesterday");

    // Within two seconds further clicks are refused without a question.
    clock.advanceSeconds(1);
    clickRow(rowOfTitle("Amazing Grace"));
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(currentSong()->title(), "Yesterday");

    clock.advanceSeconds(1);
    dialogs.answers = {Dialogs::Answer::Alternate};
    clickRow(rowOfTitle("Amazing Grace"));
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(currentSong()->title(), "Amazing Grace");
    EXPECT_EQ(read(path("Blues/Yesterday.pro")), "{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday\n");
}

TEST_F(SongListTest, DeletingAsksAboutTheSelectedSongsAndMovesThemToTheTrash)
{
    clickRow(rowOfTitle("Yesterday"));
    // Another row selected than the current song's: the question names what is deleted, the selection.
    selectRows({"Wild Rover"});
    dialogs.answers = {Dialogs::Answer::Alternate};
    songList().deleteSelectedSongs();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, "Delete song?");
    EXPECT_EQ(dialogs.asked.at(0).informativeText, "Wild Rover");
    EXPECT_TRUE(QFile::exists(path("Live/Wild Rover.pro")));

    selectRows({"Wild Rover", "amsterdam"});
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    EXPECT_EQ(dialogs.asked.at(1).title, "Delete 2 songs?");
    EXPECT_EQ(dialogs.asked.at(1).informativeText, "amsterdam - Brel\nWild Rover");
    EXPECT_FALSE(QFile::exists(path("Live/Wild Rover.pro")));
    EXPECT_FALSE(QFile::exists(path("Live/amsterdam.pro")));
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "Yesterday"}));
    EXPECT_EQ(currentSong()->title(), "Yesterday");
    EXPECT_TRUE(QDir(QDir::home().filePath(".local/share/Trash/files")).exists("Wild Rover.pro"));
}

TEST_F(SongListTest, ADeletedCurrentSongWithUnsavedEditsDoesNotComeBack)
{
    clickRow(rowOfTitle("Yesterday"));
    typeIntoEditor("edited");
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    EXPECT_EQ(dialogs.asked.size(), 1) << "no save question for a song that is deleted";
    EXPECT_FALSE(QFile::exists(path("Blues/Yesterday.pro")));
    // Another song is shown, and nothing writes the deleted one back.
    ASSERT_TRUE(currentSong());
    EXPECT_NE(currentSong()->title(), "Yesterday");
    EXPECT_FALSE(editor().isDirty());
    delegate->applicationWillTerminate();
    songList().refresh();
    EXPECT_FALSE(QFile::exists(path("Blues/Yesterday.pro")));
    EXPECT_EQ(rowTitles().indexOf("Yesterday"), -1);
}

// A load that listed the files before they went must not bring them back: the rows are read again once it is taken.
TEST_F(SongListTest, SongsDeletedWhileTheLibraryLoadsStayGone)
{
    clickRow(rowOfTitle("Yesterday"));
    delegate->songs()->refreshInBackground();
    ASSERT_TRUE(delegate->songs()->isLoading());
    selectRows({"Yesterday"});
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(path("Blues/Yesterday.pro")));
    EXPECT_EQ(rowTitles().indexOf("Yesterday"), -1);
    ASSERT_TRUE(currentSong());
    EXPECT_NE(currentSong()->title(), "Yesterday");
}

// The shown song keeps no file once its file went; deleting it a second time once handed the Trash an empty path,
// which named the working folder, and the whole folder went to the Trash.
TEST_F(SongListTest, ASongDeletedTwiceLeavesTheWorkingFolderWhereItWas)
{
    // What earlier tests of this process put into the Trash is no part of this one.
    QDir(QDir::home().filePath(".local/share/Trash")).removeRecursively();
    clickRow(rowOfTitle("Yesterday"));
    const SongPtr shown = currentSong();
    EXPECT_TRUE(SongTrash::moveToTrash({shown}));
    ASSERT_TRUE(shown->path().isEmpty());
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("Live")));
    EXPECT_FALSE(SongTrash::moveToTrash({shown}));
    ASSERT_TRUE(QDir::setCurrent(working));
    EXPECT_TRUE(QFileInfo::exists(path("Live/Wild Rover.pro")));
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "nothing to move, nothing failed";
    EXPECT_EQ(
        QDir(QDir::home().filePath(".local/share/Trash/files")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{"Yesterday.pro"});
}

TEST_F(SongListTest, DeletingAndReFilingShowTheChangeWithoutReadingTheLibrary)
{
    const LogCapture log;
    selectRows({"Wild Rover"});
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam", "Yesterday"}));
    clickRow(rowOfTitle("Amazing Grace"));
    dialogs.textAnswers = {QStringLiteral("Live")};
    songList().changeCategoryOfSelectedSongs();
    chooseCategory(Categories::CategoryTag, "Live");
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam"}));
    EXPECT_EQ(songList().selectedSongs().value(0)->title(), "Amazing Grace");
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh")));
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("read songs in ")));
}

TEST_F(SongListTest, ChangingTheCategoryWritesTheNewFileThenRemovesTheOldOne)
{
    clickRow(rowOfTitle("Amazing Grace"));
    dialogs.textAnswers = {QStringLiteral("Rock/Pop")};
    songList().changeCategoryOfSelectedSongs();
    ASSERT_EQ(dialogs.textPromptsShown.size(), 1);
    EXPECT_EQ(dialogs.textPromptsShown.at(0).choices, (QStringList{"Blues", "Live"}));
    EXPECT_FALSE(QFile::exists(path("Amazing Grace.pro")));
    EXPECT_EQ(read(path("Rock Pop/Amazing Grace - Traditional.pro")),
              "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n[G]Amazing [C]grace\n");
    EXPECT_EQ(currentSong()->category(), "Rock Pop");
    EXPECT_EQ(songList().selectedSongs().value(0)->title(), "Amazing Grace");

    // Back to the song folder itself.
    dialogs.textAnswers = {QString()};
    songList().changeCategoryOfSelectedSongs();
    EXPECT_TRUE(QFile::exists(path("Amazing Grace - Traditional.pro")));
    EXPECT_FALSE(QFile::exists(path("Rock Pop/Amazing Grace - Traditional.pro")));
}

// A file whose name is not UTF-8 beside one whose name holds U+FFFD itself, as Qt would spell the first: every
// command acts on the file the row stands for.
TEST_F(SongListTest, ASongWhoseNameIsNotUtf8IsShownRefiledDeletedAndNeverMistakenForAnother)
{
    const QByteArray folder = QFile::encodeName(path(QString()));
    const QByteArray raw = folder + "/Caf\xe9.pro";
    const QByteArray decoy = folder + "/Caf\xef\xbf\xbd.pro";
    for (const QByteArray &name : {raw, decoy}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray text = name == raw ? "{key: C}\n[C]Caf\xc3\xa9 au lait\n" : "{title: Decoy}\n";
        ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
        ::close(fd);
    }
    songList().refresh();
    const QString shown = QStringLiteral("Caf\ufffd");
    ASSERT_NE(rowOfTitle(shown), -1) << rowTitles().join(u',').toStdString();
    clickRow(rowOfTitle(shown));
    ASSERT_TRUE(currentSong());
    EXPECT_TRUE(currentSong()->text().contains(QStringLiteral("Caf\u00e9 au lait")));

    // Re-filed, it is written under a readable name in the new folder and its own old file goes.
    songList().refresh();
    clickRow(rowOfTitle(shown));
    dialogs.textAnswers = {QStringLiteral("Archive")};
    songList().changeCategoryOfSelectedSongs();
    EXPECT_NE(::access(raw.constData(), F_OK), 0) << "the old file was removed";
    EXPECT_EQ(::access(decoy.constData(), F_OK), 0) << "the other file was left alone";
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(QFileInfo(currentSong()->path()).path(), path(QStringLiteral("Archive")));
    EXPECT_TRUE(read(currentSong()->path()).contains("Caf\xc3\xa9 au lait")) << currentSong()->path().toStdString();

    // Deleted, it goes to the Trash under its own bytes, and the other file stays.
    RawFiles::write(raw, "{key: C}\n[C]Caf\xc3\xa9 au lait\n");
    songList().refresh();
    chooseCategory(Categories::UnfiledTag);
    const qsizetype asked = dialogs.asked.size();
    LogCapture log;
    selectRows({shown});
    dialogs.answers = {Dialogs::Answer::Default};
    songList().deleteSelectedSongs();
    EXPECT_FALSE(RawFiles::exists(raw));
    EXPECT_EQ(RawFiles::read(QFile::encodeName(QDir::home().filePath(".local/share/Trash/files")) + "/Caf\xe9.pro"),
              "{key: C}\n[C]Caf\xc3\xa9 au lait\n");
    EXPECT_EQ(::access(decoy.constData(), F_OK), 0) << "the other file was left alone";
    EXPECT_EQ(rowTitles().indexOf(shown), -1);
    EXPECT_EQ(dialogs.asked.size(), asked + 1) << "only the question";
    EXPECT_EQ(log.lines().filter(QStringLiteral("Cannot move")), QStringList());
    ::unlink(decoy.constData());
}

// A song whose file cannot go to the Trash stays listed and shown with its edits, and the user is told once.
TEST_F(SongListTest, ASongThatCannotGoToTheTrashStaysAndTheFailureIsTold)
{
    QTemporaryDir data;
    const ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    RawFiles::write(QFile::encodeName(data.path()) + "/Trash", "a file where the Trash would be");
    clickRow(rowOfTitle("Yesterday"));
    typeIntoEditor("edited");
    selectRows({"Yesterday", "Wild Rover"});
    dialogs.answers = {Dialogs::Answer::Default, Dialogs::Answer::Default};
    LogCapture log;
    songList().deleteSelectedSongs();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked.at(1).title,
              "The songs \u201cWild Rover\u201d, \u201cYesterday\u201d could not be moved to the Trash.");
    EXPECT_TRUE(dialogs.asked.at(1).informativeText.endsWith("What could not be moved stays where it was."))
        << qPrintable(dialogs.asked.at(1).informativeText);
    EXPECT_TRUE(
        log.hasLineStartingWith(QStringLiteral("Cannot move %1 to the Trash: ").arg(path("Blues/Yesterday.pro"))));
    EXPECT_TRUE(QFile::exists(path("Blues/Yesterday.pro")));
    EXPECT_TRUE(QFile::exists(path("Live/Wild Rover.pro")));
    EXPECT_EQ(rowTitles(), (QStringList{"Amazing Grace", "amsterdam", "Wild Rover", "Yesterday"}));
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->path(), path("Blues/Yesterday.pro"));
    EXPECT_TRUE(currentSong()->text().contains("edited")) << "the edits were not dropped";
}

// A category folder whose name is not UTF-8, beside one whose name holds U+FFFD itself: both are titled readably,
// and each title leads to its own folder.
TEST_F(SongListTest, TheCategoryPopupTitlesAFolderReadablyAndChoosesTheRealOne)
{
    const QByteArray folder = QFile::encodeName(path(QString()));
    const QByteArray raw = folder + "/Lieder \xe9t\xe9";
    const QByteArray readable = folder + "/Lieder \xef\xbf\xbdt\xef\xbf\xbd";
    RawFiles::makeFolder(raw);
    RawFiles::makeFolder(readable);
    RawFiles::write(raw + "/Heimweh.pro", "{title: Heimweh}\n");
    RawFiles::write(readable + "/Fernweh.pro", "{title: Fernweh}\n");
    songList().refresh();
    QComboBox &popup = *songList().categoryPopupButton();
    const QString title = QStringLiteral("Lieder \ufffdt\ufffd (1)");
    QList<int> indices;
    for (int index = 0; index < popup.count(); ++index) {
        EXPECT_FALSE(FileName::hasRawBytes(popup.itemText(index))) << qPrintable(popup.itemText(index));
        if (popup.itemText(index) == title)
            indices.append(index);
    }
    ASSERT_EQ(indices.size(), 2);
    QStringList shownSongs;
    for (const int index : indices) {
        popup.setCurrentIndex(index);
        songList().selectCategory(index);
        shownSongs.append(rowTitles().join(u','));
        const QString category = delegate->songs()->currentCategory().value_or(QString());
        EXPECT_EQ(FileName::toBytes(QDir(path(QString())).filePath(category)),
                  rowTitles() == QStringList{"Heimweh"} ? raw : readable);
        // Refreshed, the popup still shows the chosen item under its readable title.
        songList().refresh();
        EXPECT_EQ(popup.currentText(), title);
        EXPECT_EQ(delegate->songs()->currentCategory(), category);
    }
    shownSongs.sort();
    EXPECT_EQ(shownSongs, (QStringList{"Fernweh", "Heimweh"}));
    RawFiles::removeTree(raw);
}

TEST_F(SongListTest, ACategoryNeverLeadsOutOfTheSongFolder)
{
    clickRow(rowOfTitle("Amazing Grace"));
    for (const char *typed : {"..", "../..", ".hidden"}) {
        dialogs.textAnswers = {QString::fromLatin1(typed)};
        dialogs.answers = {Dialogs::Answer::Default};
        songList().changeCategoryOfSelectedSongs();
        EXPECT_TRUE(QFile::exists(path("Amazing Grace.pro"))) << typed;
    }
    EXPECT_EQ(dialogs.asked.size(), 3);
}

TEST_F(SongListTest, AReFiledSongWhoseNewFileCannotBeWrittenStaysWhereItWas)
{
    clickRow(rowOfTitle("Amazing Grace"));
    // A file where the category folder would be: the folder cannot be made, the song cannot be moved there.
    write("Archive", "not a folder");
    dialogs.textAnswers = {QStringLiteral("Archive")};
    LogCapture log;
    songList().changeCategoryOfSelectedSongs();
    EXPECT_TRUE(log.hasLineStartingWith("Could not move Amazing Grace - Traditional to "));
    EXPECT_EQ(read(path("Amazing Grace.pro")),
              "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n[G]Amazing [C]grace\n");
    EXPECT_EQ(currentSong()->path(), path("Amazing Grace.pro"));
    EXPECT_EQ(currentSong()->category(), "");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.constFirst().title,
              "The category \u201cArchive\u201d for \u201cAmazing Grace\u201d could not be saved.");
    EXPECT_TRUE(dialogs.asked.constFirst().informativeText.endsWith("The song stays where it was."));
}

// On a full disk nothing of a re-filing is half done: the song shown, whose edits cannot be saved before its
// file moves, stays where and as it was, and the user is told. (Without edits the file moves by a rename, whole.)
TEST_F(SongListTest, OnAFullDiskASongWhoseEditsCannotBeSavedIsNotReFiled)
{
    const QString grace = "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n[G]Amazing [C]grace\n";
    clickRow(rowOfTitle("Amazing Grace"));
    typeIntoEditor("edited");
    dialogs.textAnswers = {QStringLiteral("Blues")};
    {
        const FailingWrites fullDisk(TextFile::WriteStep::Flush);
        songList().changeCategoryOfSelectedSongs();
    }
    EXPECT_EQ(read(path("Amazing Grace.pro")), grace);
    EXPECT_EQ(QDir(path("Blues")).entryList(QDir::Files | QDir::Hidden), QStringList{"Yesterday.pro"});
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.constFirst().title, "The song Amazing Grace could not be saved.");
}

TEST_F(SongListTest, HidingAndShowingTheListKeepsItsColumnsAndSelection)
{
    delegate->window()->resize(1000, 600);
    delegate->window()->show();
    clickRow(rowOfTitle("Yesterday"));
    QCoreApplication::processEvents();
    // Each column's share of the table's width.
    const auto columnShares = [this] {
        QList<double> shares;
        for (int column = 0; column < 3; ++column)
            shares.append(table().columnWidth(column) / double(table().viewport()->width()));
        return shares;
    };
    const QList<double> before = columnShares();
    ASSERT_GT(before.at(1), 0);
    EXPECT_NEAR(before.at(0) + before.at(1) + before.at(2), 1.0, 0.02) << "the columns shown fill the table";

    PaneSplitView &panes = *delegate->splitView();
    for (int round = 0; round < 2; ++round) {
        panes.setSegmentSelected(PaneSplitView::ListPane, false);
        panes.changeViewSelector();
        QCoreApplication::processEvents();
        delegate->applicationWillBecomeActive(); // refreshes the hidden list once the library is read again
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
        panes.setSegmentSelected(PaneSplitView::ListPane, true);
        panes.changeViewSelector();
        QCoreApplication::processEvents();
    }
    const QList<double> after = columnShares();
    for (int column = 0; column < 3; ++column)
        EXPECT_NEAR(after.at(column), before.at(column), 0.02) << column;
    EXPECT_EQ(songList().selectedSongs().value(0), currentSong());
}

TEST_F(SongListTest, CommandsOnTheCurrentSongsFileActOnTheCurrentSong)
{
    // Shown through another object than the list's (a file opened from the desktop, say): the selection's
    // commands must change the object that holds the edits.
    clickRow(rowOfTitle("Yesterday"));
    const auto shown = std::make_shared<Song>(path("Blues/Yesterday.pro"));
    delegate->setCurrentSong(shown);
    table().selectAll();
    const QList<SongPtr> selected = songList().selectedSongs();
    ASSERT_EQ(selected.size(), 4);
    EXPECT_EQ(selected.at(rowOfTitle("Yesterday")), shown);
    EXPECT_EQ(selected.at(rowOfTitle("Wild Rover")), delegate->songs()->songForRow(rowOfTitle("Wild Rover")));
}

TEST_F(SongListTest, ColumnWidthsGoIntoTheWindowLayoutAndBack)
{
    table().resize(400, 300);
    VellorinWindowLayout layout;
    songList().saveLayout(layout);
    EXPECT_GT(layout.songlistcol0(), 0);
    EXPECT_EQ(layout.songlistcol3(), 0) << "the Time column is hidden";

    layout.setSonglistcol0(0.5);
    layout.setSonglistcol3(0.2);
    songList().loadLayout(layout);
    EXPECT_NEAR(table().columnWidth(0), 0.5 * table().viewport()->width(), 1);
    EXPECT_TRUE(table().isColumnHidden(3)) << "loading leaves the Time column's visibility alone";
    layout.setSonglistcol3(0);
    table().setColumnHidden(3, false);
    songList().loadLayout(layout);
    EXPECT_TRUE(table().isColumnHidden(3));
}

// A category whose folder's name is not UTF-8 is a category like any other: its songs are listed and shown, a
// text song is saved and tagged in place, and both kinds move out to another category and back, each file
// under the folder's own bytes.
TEST_F(SongListTest, ACategoryWhoseNameIsNotUtf8HoldsSongsLikeAnyOther)
{
    const QByteArray folderName = "Lieder \xe9t\xe9";
    const QByteArray raw = QFile::encodeName(path(QString())) + '/' + folderName;
    RawFiles::makeFolder(raw);
    RawFiles::write(raw + "/Heimweh.pro", "{title: Heimweh}\n[C]Caf\xc3\xa9 au lait\n");
    QTemporaryDir elsewhere;
    const QString sheet =
        TestFiles::writePdfPages(QDir(elsewhere.path()).filePath(QStringLiteral("Blatt.pdf")), {"Moonlight"});
    ASSERT_EQ(::rename(QFile::encodeName(sheet).constData(), (raw + "/Blatt.pdf").constData()), 0);
    const QString category = FileName::fromBytes(folderName);

    LogCapture log;
    songList().refresh();
    chooseCategory(Categories::CategoryTag, category);
    EXPECT_EQ(rowTitles(), (QStringList{"Blatt", "Heimweh"}));

    clickRow(rowOfTitle("Heimweh"));
    ASSERT_TRUE(currentSong());
    EXPECT_TRUE(currentSong()->text().contains(QStringLiteral("Caf\u00e9 au lait")));
    EXPECT_TRUE(currentSong()->setCapo(2));
    EXPECT_TRUE(currentSong()->addTag(QStringLiteral("Abend")));
    const QByteArray saved = RawFiles::read(raw + "/Heimweh.pro");
    EXPECT_TRUE(saved.contains("{Capo: 2}") && saved.contains("{tag: Abend}") && saved.contains("Caf\xc3\xa9 au lait"))
        << saved.constData();

    const auto moveSelected = [this](const QString &to) {
        dialogs.textAnswers = {to};
        songList().changeCategoryOfSelectedSongs();
    };
    for (const char *title : {"Heimweh", "Blatt"}) {
        SCOPED_TRACE(title);
        selectRows({QString::fromLatin1(title)});
        moveSelected(QStringLiteral("Archive"));
        EXPECT_EQ(RawFiles::namesIn(raw).size(), 1) << "moved out, nothing left behind";
        chooseCategory(Categories::CategoryTag, QStringLiteral("Archive"));
        selectRows({QString::fromLatin1(title)});
        // Offered by its readable name, which is what the person chooses.
        moveSelected(FileName::displayName(category));
        EXPECT_TRUE(dialogs.textPromptsShown.constLast().choices.contains(FileName::displayName(category)));
        EXPECT_EQ(RawFiles::namesIn(QFile::encodeName(path(QStringLiteral("Archive")))), QList<QByteArray>());
        chooseCategory(Categories::CategoryTag, category);
    }
    EXPECT_EQ(RawFiles::namesIn(raw), (QList<QByteArray>{"Blatt.pdf", "Heimweh.pro"}));
    EXPECT_EQ(RawFiles::read(raw + "/Heimweh.pro"), saved);
    EXPECT_EQ(rowTitles(), (QStringList{"Blatt", "Heimweh"}));

    clickRow(rowOfTitle("Blatt"));
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(FileName::toBytes(currentSong()->path()), raw + "/Blatt.pdf");
    EXPECT_TRUE(currentSong()->plainText().contains(QStringLiteral("Moonlight"))) << "the PDF was opened";
    EXPECT_EQ(log.lines().filter(QStringLiteral("Could not")), QStringList());
    EXPECT_EQ(log.lines().filter(QStringLiteral("Error")), QStringList());
    RawFiles::removeTree(raw);
}
