// The menus in the launched application with the real panes: keys that belong to the editor's text while it
// has the focus, find by focus, templates around the selection, tab conversion, stepping through each list,
// a new song, and a command behind every item of the menu bar and the toolbar.
#include "doubleclicktextview.h"
#include "editorfindbar.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "panesplitview.h"
#include "panestestwindow.h"
#include "playlistsviewcontroller.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "songtableview.h"
#include "tagsviewcontroller.h"
#include "vellorinappdelegate.h"

#include <QAbstractSlider>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Each test starts from the sample folder launched in an active window with Yesterday's row
// clicked. That leaves a song with text in the editor and the song pane, and gives the helpers
// below the tables of all three lists.
class MenuKeysTest : public PanesTestWindow
{
protected:
    // The window is made active and waited for before any click. Key clicks are sent to
    // QApplication::focusWidget(), which stays null while no window of the application has the
    // focus, so the ASSERT stops a test rather than letting its keys go nowhere.
    void SetUp() override
    {
        writeSampleFolder();
        launch();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        // Yesterday's text holds "[F]Yesterday", which the template test looks for, and a selected
        // row that the stepping tests start from.
        clickRow(rowOfTitle("Yesterday"));
    }
    // The tags and playlists tables are reached through their controllers in delegate->panes().
    // The song list needs no cast, so its case leaves the switch and ends at the last return, like
    // any value not listed.
    SongTableView *listTable(PaneSplitView::ListType list) const
    {
        switch (list) {
        case PaneSplitView::TagsType:
            return dynamic_cast<TagsViewController *>(delegate->panes().tags)->songsTable();
        case PaneSplitView::PlaylistsType:
            return dynamic_cast<PlaylistsViewController *>(delegate->panes().playlists)->songsTable();
        case PaneSplitView::SongListType:
            break;
        }
        return songList().songsTable();
    }
    // Shows each list in turn, the tags, a playlist of songs and the song list, and hands its table over.
    void forEachList(const std::function<void(PaneSplitView::ListType, SongTableView &)> &check)
    {
        // The list names three sample songs, enough for the playlist's table to have the rows 0
        // and 1 and the row count of at least 2 that the callbacks check.
        write("Set.lst", "Set\nYesterday\nWild Rover\namsterdam\n");
        for (const PaneSplitView::ListType list :
             {PaneSplitView::TagsType, PaneSplitView::PlaylistsType, PaneSplitView::SongListType}) {
            delegate->splitView()->showList(list);
            // Lets the newly shown list lay out its rows before the check measures visualRect and
            // clicks into them.
            QCoreApplication::processEvents();
            check(list, *listTable(list));
        }
    }
    // The title in the table's row.
    static QString songOfRow(const SongTableView &table, int row)
    {
        // Column 0 holds the title, the column whose header the list sorts by first.
        return table.model()->index(row, 0).data().toString();
    }
    void focusEditor()
    {
        // Setting the focus may take effect only once events are handled, so textHasFocus() is
        // polled for up to 1000 ms. The ASSERT ends the test there, since actions such as actFind
        // act differently by where the focus is.
        editor().songTextView()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return editor().textHasFocus(); }, 1000));
    }
};

} // namespace

// A foot pedal sends Ctrl+Down and Ctrl+Up: they step through the songs wherever the focus is, the editor's text
// included (it used to take the keys for itself after a click into it).
TEST_F(MenuKeysTest, ControlDownAndUpStepSongsAfterAClickIntoTheEditor)
{
    // Captured before any step, so titles.at(1) is the row below row 0 in the list as shown.
    const QStringList titles = rowTitles();
    clickRow(0);
    DoubleClickTextView &text = *editor().songTextView();
    QTest::mouseClick(text.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(currentSong()->title(), titles.at(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(currentSong()->title(), titles.at(0));
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // With unsaved edits the step asks first; cancelled, the song and its edits stay.
    typeIntoEditor(QStringLiteral("more words"));
    // Answer::Other to the save question keeps the song: the title stays titles.at(0) and the
    // typed words stay at the end of the text.
    dialogs.answers = {Dialogs::Answer::Other};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked.at(0).title.contains(QStringLiteral("Save changes?")));
    EXPECT_EQ(currentSong()->title(), titles.at(0));
    EXPECT_TRUE(text.toPlainText().endsWith(QStringLiteral("more words")));
}

// With n rows, row 0 has no previous song and row n-1 no next one; from the last row the previous
// song is titles.at(n-2).
TEST_F(MenuKeysTest, TheSongListStepsWithoutGoingRoundTheEnds)
{
    const QStringList titles = rowTitles();
    clickRow(0);
    EXPECT_EQ(songList().prevSong(), nullptr);
    EXPECT_EQ(songList().nextSong()->title(), titles.at(1));
    clickRow(int(titles.size()) - 1);
    EXPECT_EQ(songList().nextSong(), nullptr);
    EXPECT_EQ(songList().prevSong()->title(), titles.at(titles.size() - 2));
}

TEST_F(MenuKeysTest, FindOpensTheEditorsFindBarOnlyFromTheEditorsText)
{
    action("actFind")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), songList().searchField());
    EXPECT_FALSE(editor().findBar()->isVisible());

    focusEditor();
    action("actFind")->trigger();
    ASSERT_TRUE(editor().findBar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor().findBar()->searchField());
    QTest::keyClicks(editor().findBar()->searchField(), "yes");
    // The typed "yes" selects "Yes", so the search ignores case.
    EXPECT_TRUE(editor().findBar()->findNext());
    EXPECT_EQ(editor().songTextView()->textCursor().selectedText(), QStringLiteral("Yes"));
    EXPECT_TRUE(editor().findBar()->findNext()) << "round the end of the text";
    QTest::keyClick(editor().findBar()->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(editor().findBar()->isVisible());
    // Escape hides the bar and hands the focus back to the song text it was opened from.
    EXPECT_TRUE(editor().textHasFocus());
}

TEST_F(MenuKeysTest, ATemplateWrapsTheSelectionAsOneUndoStep)
{
    focusEditor();
    DoubleClickTextView &text = *editor().songTextView();
    const QString before = text.toPlainText();
    // Adding 3 skips "[F]", and 9 is the length of "Yesterday", so the selection is the word
    // alone. The chorus template then leaves the chord in front: "[F]{soc}\nYesterday\n{eoc}".
    const int start = int(before.indexOf(QStringLiteral("[F]Yesterday"))) + 3;
    QTextCursor cursor(text.document());
    cursor.setPosition(start);
    cursor.setPosition(start + 9, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    // The selection was set in code, and the enabled state of actInsertChorus is asserted next, so
    // the command states are worked out again for it first.
    delegate->updateCommandStates();
    ASSERT_TRUE(action("actInsertChorus")->isEnabled());
    action("actInsertChorus")->trigger();
    EXPECT_TRUE(text.toPlainText().contains(QStringLiteral("\n[F]{soc}\nYesterday\n{eoc}\n")))
        << text.toPlainText().toStdString();
    // A single undo gives back the text as it was before, so the wrap was one step of the undo
    // history.
    text.undo();
    EXPECT_EQ(text.toPlainText(), before);
}

TEST_F(MenuKeysTest, ATemplateChosenFromTheMenuBarWithTheMouseGoesIntoTheEditor)
{
    focusEditor();
    DoubleClickTextView &text = *editor().songTextView();
    text.moveCursor(QTextCursor::End);
    const QString before = text.toPlainText();
    // A choice by mouse moves the focus through the menu bar, yet the comment template is still
    // added at the caret at the end of the text, and the focus ends back in the text.
    chooseFromMenuBar({"menuEdit", "menuChordpro"}, "actInsertComment");
    EXPECT_EQ(text.toPlainText(), before + QStringLiteral("{c:}\n"));
    EXPECT_TRUE(editor().textHasFocus());
}

// With the search field focused, Select All, Cut and Paste act on its text, emptying it and then
// putting "rov" back.
TEST_F(MenuKeysTest, EditItemsGoToTheWidgetWithTheKeyboard)
{
    QLineEdit &search = *songList().searchField();
    search.setFocus();
    QTest::keyClicks(&search, "rov");
    action("actSelectAll")->trigger();
    action("actCut")->trigger();
    EXPECT_TRUE(search.text().isEmpty());
    action("actPaste")->trigger();
    EXPECT_EQ(search.text(), QStringLiteral("rov"));

    songList().songsTable()->setFocus();
    action("actCopy")->trigger(); // the table has no copy command: nothing happens
    EXPECT_EQ(search.text(), QStringLiteral("rov"));
}

TEST_F(MenuKeysTest, ANewSongOpensInTheEditorWithTheCaretAfterItsTitleAndNoRowSelected)
{
    action("actNewDocument")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(currentSong()->path().isEmpty());
    EXPECT_TRUE(editor().textHasFocus());
    const QTextCursor caret = editor().songTextView()->textCursor();
    // Position 7 lies just past the seven characters "{title:" at the start of the new text.
    EXPECT_EQ(caret.position(), 7);
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(editor().songTextView()->toPlainText().startsWith(QStringLiteral("{title: New Song}")));
    EXPECT_TRUE(songList().songsTable()->selectedRows().isEmpty());
}

TEST_F(MenuKeysTest, NextAndPreviousShowTheNeighbouringRowAndStopAtTheEnds)
{
    const QStringList titles = rowTitles();
    clickRow(int(titles.size()) - 1);
    // From the last row, Next leaves the last song shown. Previous then shows and selects row n-2.
    action("actNextSong")->trigger();
    EXPECT_EQ(currentSong()->title(), titles.last());
    action("actPrevSong")->trigger();
    EXPECT_EQ(currentSong()->title(), titles.at(titles.size() - 2));
    EXPECT_EQ(songList().songsTable()->selectedRows(), QList<int>{int(titles.size()) - 2});
    clickRow(0);
    action("actPrevSong")->trigger();
    EXPECT_EQ(currentSong()->title(), titles.first());
}

namespace {

// Whether anything is connected to the object's signal; Qt answers that only to the object's own class.
class SignalListeners : public QObject
{
public:
    // The class adds no members; the static_cast only gives access to QObject's protected
    // isSignalConnected for any object.
    static bool any(const QObject &object, const QMetaMethod &signal)
    {
        return static_cast<const SignalListeners &>(object).isSignalConnected(signal);
    }
};

// Every action of the menu and its submenus, in menu order.
void collectActions(const QMenu &menu, QList<QAction *> &into)
{
    // Only leaf items are collected: a submenu's own action is replaced by its items, and
    // separators are dropped, so the count matches plain commands only.
    for (QAction *item : menu.actions()) {
        if (item->menu())
            collectActions(*item->menu(), into);
        else if (!item->isSeparator())
            into.append(item);
    }
}

} // namespace

TEST_F(MenuKeysTest, EveryItemOfTheMenuBarAndTheToolbarRunsACommand)
{
    const MainMenus &menus = *delegate->menus();
    QList<QAction *> items;
    for (QAction *top : window().menuBar()->actions())
        collectActions(*top->menu(), items);
    // The leaf items of the menu bar must number exactly as many as the actions MainMenus holds,
    // so an action missing from the bar changes the count.
    ASSERT_EQ(items.size(), menus.actions().size());
    for (const QAction *item : items)
        EXPECT_TRUE(menus.hasCommand(item)) << item->objectName().toStdString() << " runs nothing";

    // The toolbar's controls: its plain actions are the menus' own; its buttons, the segments of its selectors
    // included, and its slider each have a command of their own.
    QToolBar &toolbar = *window().mainToolbar();
    // A tool button with a default action runs that action's command. Any other button counts when
    // something listens to its clicked signal, or to buttonClicked of the group it belongs to, as
    // the segments of a selector do.
    const auto buttonRuns = [&menus](const QAbstractButton &button) {
        const auto *tool = qobject_cast<const QToolButton *>(&button);
        if (tool && tool->defaultAction())
            return menus.hasCommand(tool->defaultAction());
        return SignalListeners::any(button, QMetaMethod::fromSignal(&QAbstractButton::clicked)) ||
               (button.group() &&
                SignalListeners::any(*button.group(), QMetaMethod::fromSignal(&QButtonGroup::buttonClicked)));
    };
    int buttons = 0;
    for (QAction *item : toolbar.actions()) {
        QWidget *control = toolbar.widgetForAction(item);
        // Separators, and actions with no widget in the toolbar, have nothing to click.
        if (item->isSeparator() || !control)
            continue;
        // A slider counts as running a command when something listens to its valueChanged.
        if (const auto *slider = qobject_cast<const QAbstractSlider *>(control)) {
            EXPECT_TRUE(SignalListeners::any(*slider, QMetaMethod::fromSignal(&QAbstractSlider::valueChanged)));
            continue;
        }
        // A selector widget holds its segments as child buttons, and a control that is itself a
        // button is added too, so a plain tool button gives one entry.
        QList<QAbstractButton *> controls = control->findChildren<QAbstractButton *>();
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            controls.append(button);
        EXPECT_FALSE(controls.isEmpty()) << control->toolTip().toStdString() << " is no control";
        for (const QAbstractButton *button : controls) {
            ++buttons;
            EXPECT_TRUE(buttonRuns(*button))
                << (button->text() + u'/' + button->toolTip()).toStdString() << " runs nothing";
        }
    }
    // A floor on the number of buttons checked, so that a toolbar whose controls were not found
    // cannot pass with no checks at all.
    EXPECT_GE(buttons, 10) << "the zoom, pane and list buttons at least";
}

TEST_F(MenuKeysTest, TabLinesAreConvertedThroughTheMenuItemAndTheEditorsContextMenu)
{
    // A chord line above a lyric line. The conversion must change it, or the equality checks below
    // would pass without any conversion.
    const QString tab = QStringLiteral("C     G\nHello world\n");
    const QString converted = Song::convertedTabText(tab);
    ASSERT_NE(converted, tab);
    enum Route { MenuItem, MenuBarWithTheMouse, ContextMenu };
    for (const Route route : {MenuItem, MenuBarWithTheMouse, ContextMenu}) {
        // Failures report the route as its number: 0 for the menu item, 1 for the menu bar by
        // mouse and 2 for the context menu.
        SCOPED_TRACE(route);
        clickRow(rowOfTitle("Yesterday"));
        focusEditor();
        DoubleClickTextView &text = *editor().songTextView();
        const QString before = text.toPlainText();
        text.moveCursor(QTextCursor::End);
        text.insertPlainText(tab);
        QTextCursor selection(text.document());
        // The selection runs from the old end of the text to the new one, covering exactly the
        // inserted tab lines.
        selection.setPosition(int(before.size()));
        selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        text.setTextCursor(selection);
        delegate->updateCommandStates();

        if (route == ContextMenu) {
            // The unique_ptr owns the menu, since Qt hands the standard context menu to the
            // caller. contextMenu() adds the editor's own items to it, and the item is then found
            // by its visible text.
            std::unique_ptr<QMenu> menu(text.createStandardContextMenu());
            editor().contextMenu(*menu);
            QList<QAction *> rows;
            collectActions(*menu, rows);
            const auto row = std::find_if(rows.begin(), rows.end(), [](const QAction *row) {
                return row->text() == QLatin1String("Convert Tab to Chordpro");
            });
            ASSERT_NE(row, rows.end());
            (*row)->trigger();
        } else if (route == MenuBarWithTheMouse) {
            // The item fires as the menus close, the focus given back to the text by then or not.
            chooseFromMenuBar({"menuEdit", "menuChordpro"}, "actConvertTabToChordpro");
        } else {
            ASSERT_TRUE(action("actConvertTabToChordpro")->isEnabled());
            action("actConvertTabToChordpro")->trigger();
        }
        // The converted text must reach the editor, the current song and the song pane's song
        // alike.
        EXPECT_EQ(text.toPlainText(), before + converted);
        EXPECT_EQ(currentSong()->text(), before + converted);
        EXPECT_EQ(songPaneSong()->text(), before + converted);
        EXPECT_TRUE(editor().isDirty());
        text.undo();
        EXPECT_EQ(text.toPlainText(), before + tab) << "one step of the undo history";
        // The edits are discarded so that the clickRow at the start of the next route meets a
        // clean song and no "Save changes?" question.
        editor().discardEdits();
    }
}

TEST_F(MenuKeysTest, ControlDownAndUpStepThroughWhicheverListWasClicked)
{
    forEachList([this](PaneSplitView::ListType list, SongTableView &table) {
        const QRect first = table.visualRect(table.model()->index(0, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QCoreApplication::processEvents();
        // The click must have put the focus on the table, because the key clicks go to whatever
        // widget has the focus.
        ASSERT_EQ(QApplication::focusWidget(), &table) << list;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(currentSong()->title(), songOfRow(table, 1)) << list;
        // The step moves the table's selection with the shown song, to row 1 and back to row 0.
        EXPECT_EQ(table.selectedRows(), QList<int>{1}) << list;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(currentSong()->title(), songOfRow(table, 0)) << list;
        EXPECT_EQ(table.selectedRows(), QList<int>{0}) << list;
    });
}

// Stepping only moves the selection: reading the library or the playlists again at every press of the pedal froze a
// large library for half a second.
TEST_F(MenuKeysTest, APedalStepReadsNeitherTheLibraryNorThePlaylistsAgain)
{
    forEachList([this](PaneSplitView::ListType list, SongTableView &table) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(table.model()->index(0, 0)).center());
        QCoreApplication::processEvents();
        // The log is captured only after the click, so the check covers the key press alone.
        const LogCapture log;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(currentSong()->title(), songOfRow(table, 1)) << list;
        EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh"))) << list;
        EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Playlist refresh"))) << list;
    });
}

// A click on the empty area below a list's rows hits no row: the shown song's row stays selected, so the pedal's
// keys still find a next and a previous song.
TEST_F(MenuKeysTest, AClickBelowTheRowsKeepsTheSelectionAndThePedalWorking)
{
    forEachList([this](PaneSplitView::ListType list, SongTableView &table) {
        const int rows = table.model()->rowCount();
        ASSERT_GE(rows, 2) << list;
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(table.model()->index(0, 0)).center());
        const QRect last = table.visualRect(table.model()->index(rows - 1, 0));
        // A point 20 px below the last row's bottom edge; the two asserts make sure it is still
        // inside the viewport and hits no row.
        const QPoint below(last.center().x(), last.bottom() + 20);
        ASSERT_LT(below.y(), table.viewport()->height()) << list;
        ASSERT_EQ(table.indexAt(below), QModelIndex()) << list;
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QCoreApplication::processEvents();
        // The empty click leaves row 0 selected, so Next stays enabled and Ctrl+Down still reaches
        // row 1.
        EXPECT_EQ(table.selectedRows(), QList<int>{0}) << list;
        EXPECT_TRUE(action("actNextSong")->isEnabled()) << list;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(currentSong()->title(), songOfRow(table, 1)) << list;
        EXPECT_EQ(table.selectedRows(), QList<int>{1}) << list;
    });
}
