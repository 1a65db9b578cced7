// The tags pane in the launched application: the tag pop-up, the songs of a tag, removing a tag, deleting the
// current song and dragging songs out.
#include "tagsviewcontroller.h"

#include "logcapture.h"
#include "mainwindow.h"
#include "panesplitview.h"
#include "panestestwindow.h"
#include "prefs.h"
#include "songcontextmenus.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "songs.h"
#include "songstablemodel.h"
#include "songtableview.h"
#include "vellorinappdelegate.h"
#include "vellorinwindowlayout.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

// Runs each test against a launched application with the sample folder plus three tagged songs in
// two folders and a file with a .pdf name, with the tags pane shown; the tests below expect that
// file as the song "Score" among the songs without tags.
class TagsPaneTest : public PanesTestWindow
{
protected:
    void SetUp() override
    {
        writeSampleFolder();
        // The files are written before launch, so the library finds them when it first reads the
        // folder.
        write("Amazing Grace.pro", "{title: Amazing Grace}\n{key: G}\n{tag: Hymn}\n");
        write("Live/Wild Rover.pro", "{title: Wild Rover}\n{key: D}\n{tag: Irish}\n{tag: ballad}\n");
        write("Live/amsterdam.pro", "{title: amsterdam}\n{key: Am}\n{tag: Irish}\n");
        write("Score.pdf", "%PDF-1.4 not really a document");
        launch();
        // Shows the tags pane in place of the song list, so its table and popup are on screen.
        delegate->splitView()->showList(PaneSplitView::TagsType);
    }

    TagsViewController &tags() const { return *dynamic_cast<TagsViewController *>(delegate->panes().tags); }
    QStringList popupItems() const
    {
        QStringList items;
        for (int index = 0; index < tags().tagsPopup()->count(); ++index)
            items.append(tags().tagsPopup()->itemText(index));
        return items;
    }
    void chooseTag(const QString &item)
    {
        // The item text includes the count, as the popup shows it, e.g. "Irish (2)"; a missing
        // item fails the test here.
        const int index = int(popupItems().indexOf(item));
        ASSERT_GE(index, 0) << item.toStdString();
        // Sets the popup's index and calls selectTag directly, so the controller acts on the
        // choice without relying on a signal from the popup.
        tags().tagsPopup()->setCurrentIndex(index);
        tags().selectTag(index);
    }
    // The tag's songs in the order the controller holds them, which is the order its table shows.
    QStringList tagRows() const
    {
        QStringList titles;
        for (const SongPtr &song : tags().songsForTag())
            titles.append(song->title());
        return titles;
    }
    void selectTagRows(const QStringList &titles)
    {
        SongTableView &table = *tags().songsTable();
        // Blocks the selection model's signals, so the selection made here does not change the
        // current song.
        const QSignalBlocker quiet(table.selectionModel());
        table.clearSelection();
        for (const QString &title : titles)
            table.selectionModel()->select(table.model()->index(int(tagRows().indexOf(title)), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST_F(TagsPaneTest, ThePopupListsEveryTagWithItsCountByNameIgnoringCase)
{
    // The first item stands for songs without tags; the tags follow by name ignoring case, so
    // "ballad" comes before "Hymn".
    EXPECT_EQ(popupItems(), (QStringList{"Songs w/o tags", "ballad (1)", "Hymn (1)", "Irish (2)"}));
    // An empty current tag means the first item, the songs without tags, is chosen.
    EXPECT_EQ(tags().currentTag(), "");
    EXPECT_EQ(tagRows(), (QStringList{"Score", "Yesterday"}));
    EXPECT_FALSE(tags().removeTagMenuItem()->isEnabled());

    chooseTag("Irish (2)");
    EXPECT_EQ(tagRows(), (QStringList{"amsterdam", "Wild Rover"}));
    // The stored tag is the bare name, without the count the popup shows.
    EXPECT_EQ(prefs().currentTag(), std::optional<QString>("Irish"));
    EXPECT_TRUE(tags().removeTagMenuItem()->isEnabled());
    EXPECT_EQ(tags().model()->headerData(2, Qt::Horizontal).toString(), "Key");

    // A header click sorts the tag's songs too.
    QHeaderView &header = *tags().songsTable()->horizontalHeader();
    // Clicks 5 px inside the Key section (column 2) of the tag table's header.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header.sectionViewportPosition(2) + 5, 5));
    EXPECT_TRUE(prefs().sortbykey());
    // amsterdam (Am) precedes Wild Rover (D) by key as by title, so only the stored sort and the
    // kept tag show the click's effect.
    EXPECT_EQ(tagRows(), (QStringList{"amsterdam", "Wild Rover"}));
    EXPECT_EQ(tags().currentTag(), "Irish");
}

// Either list's header sorts the library: the song list and the tag's songs both follow, and the song list's
// header marks the order, whichever list was clicked.
TEST_F(TagsPaneTest, EitherListsHeaderSortsBothLists)
{
    write("Live/Zulu.pro", "{title: Zulu}\n{key: A}\n{tag: Irish}\n");
    // The new song is read, and the song list and popup are refreshed, so Irish counts three
    // songs.
    delegate->songs()->refresh();
    songList().showLibrary();
    tags().refresh();
    chooseTag("Irish (3)");
    const QStringList byTitle{"Amazing Grace", "amsterdam", "Score", "Wild Rover", "Yesterday", "Zulu"};
    // By key, Zulu (A) comes before amsterdam (Am), which comes before Wild Rover (D).
    const QStringList byKey{"Score", "Zulu", "amsterdam", "Wild Rover", "Yesterday", "Amazing Grace"};
    struct Case
    {
        bool tagsHeader;
        int column;
        QStringList rows;
        QStringList tagRows;
    };
    const Case cases[] = {
        {false, 2, byKey, {"Zulu", "amsterdam", "Wild Rover"}},
        {true, 0, byTitle, {"amsterdam", "Wild Rover", "Zulu"}},
        {true, 2, byKey, {"Zulu", "amsterdam", "Wild Rover"}},
        {false, 0, byTitle, {"amsterdam", "Wild Rover", "Zulu"}},
    };
    for (const Case &c : cases) {
        SongTableView &clicked = c.tagsHeader ? *tags().songsTable() : table();
        // Emits the header's click signal directly rather than clicking with the mouse.
        Q_EMIT clicked.horizontalHeader()->sectionClicked(c.column);
        const std::string how = (c.tagsHeader ? "tags " : "song list ") + std::to_string(c.column);
        EXPECT_EQ(rowTitles(), c.rows) << how;
        EXPECT_EQ(tagRows(), c.tagRows) << how;
        // Sorting reorders the tag's songs but never drops or adds one.
        EXPECT_EQ(tags().model()->rowCount(), 3) << how;
        EXPECT_EQ(table().horizontalHeader()->sortIndicatorSection(), c.column) << how;
        EXPECT_EQ(prefs().sortbykey(), c.column == 2) << how;
    }
}

TEST_F(TagsPaneTest, AStoredTagThatNoLongerExistsFallsBackToTheSongsWithoutTags)
{
    // A stored tag that no song has any more.
    prefs().setCurrentTag(QStringLiteral("Gone"));
    tags().refresh();
    EXPECT_EQ(tags().tagsPopup()->currentIndex(), 0);
    EXPECT_EQ(tags().currentTag(), "");
    EXPECT_EQ(tagRows(), (QStringList{"Score", "Yesterday"}));
}

TEST_F(TagsPaneTest, RemovingTheChosenTagFromItsLastSongsFallsBack)
{
    chooseTag("Irish (2)");
    clickRow(rowOfTitle("Wild Rover"));
    // Makes Wild Rover the current song, then selects both Irish songs in the tag table.
    selectTagRows({"amsterdam", "Wild Rover"});
    const LogCapture log;
    tags().removeTag();
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh"))) << "the library takes the songs written";
    // The tag line becomes an empty line: "{tag: Irish}\n" is left as "\n", and the other lines
    // are kept.
    EXPECT_EQ(read(path("Live/Wild Rover.pro")), "{title: Wild Rover}\n{key: D}\n\n{tag: ballad}\n");
    EXPECT_EQ(read(path("Live/amsterdam.pro")), "{title: amsterdam}\n{key: Am}\n\n");
    // No song has Irish any more, so it leaves the popup.
    EXPECT_EQ(popupItems(), (QStringList{"Songs w/o tags", "ballad (1)", "Hymn (1)"}));
    EXPECT_EQ(tags().currentTag(), "");
    // amsterdam, now without tags, joins the songs without tags, ordered by title.
    EXPECT_EQ(tagRows(), (QStringList{"amsterdam", "Score", "Yesterday"}));
    EXPECT_FALSE(tags().removeTagMenuItem()->isEnabled());
    // The editor shows the current song's file as it is now: its next save keeps the tag removed.
    EXPECT_FALSE(editor().isDirty());
    EXPECT_FALSE(currentSong()->text().contains("Irish"));
}

TEST_F(TagsPaneTest, ADeletedCurrentSongWithUnsavedEditsStaysInTheTrash)
{
    chooseTag("Irish (2)");
    clickRow(rowOfTitle("amsterdam"));
    tags().selectCurrentSong();
    // The edit makes the editor dirty before the delete.
    typeIntoEditor("edited");
    // The scripted dialog gives the default answer to the one question expected, the delete
    // confirmation.
    dialogs.answers = {Dialogs::Answer::Default};
    const LogCapture log;
    tags().deleteSelectedSong();
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("Songs refresh"))) << "the library lets the song go";
    EXPECT_EQ(rowTitles().indexOf("amsterdam"), -1) << "nor does the song list show it";
    ASSERT_EQ(dialogs.asked.size(), 1) << "no save question for a song that is deleted";
    EXPECT_EQ(dialogs.asked.at(0).title, "Delete song?");
    EXPECT_EQ(dialogs.asked.at(0).informativeText, "amsterdam");
    EXPECT_FALSE(QFile::exists(path("Live/amsterdam.pro")));
    EXPECT_EQ(tagRows(), QStringList{"Wild Rover"});
    // Quitting must not write the unsaved edits back and so recreate the deleted file.
    delegate->applicationWillTerminate();
    tags().refresh();
    EXPECT_FALSE(QFile::exists(path("Live/amsterdam.pro")));

    // Without a current file, Delete asks nothing.
    tags().deleteSelectedSong();
    EXPECT_EQ(dialogs.asked.size(), 1);
}

TEST_F(TagsPaneTest, DraggedRowsGoOutAsFileUrlsInRowOrder)
{
    chooseTag("Irish (2)");
    SongsTableModel &model = *tags().model();
    LogCapture log;
    // Indexes from rows 1, 0 and 1 in various columns; the URLs come out one per row, in row
    // order: row 0 (amsterdam), then row 1 (Wild Rover).
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 0), model.index(0, 3), model.index(1, 2)}));
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(path("Live/amsterdam.pro")),
                                         QUrl::fromLocalFile(path("Live/Wild Rover.pro"))}));
    EXPECT_TRUE(log.hasLineStartingWith("Adding file://"));
    // Songs can be dragged out only as copies.
    EXPECT_EQ(model.supportedDragActions(), Qt::CopyAction);
}

TEST_F(TagsPaneTest, TheTagsItemFollowsTheChosenSong)
{
    const QRect scoreRow = tags().songsTable()->visualRect(tags().model()->index(0, 0));
    // Asking for the menu at a row makes that row's song current and returns the shared context
    // menu.
    QMenu *menu = tags().songsTable()->menuForEvent(scoreRow.center());
    ASSERT_EQ(menu, tags().menus().contextMenu());
    EXPECT_EQ(currentSong()->title(), "Score");
    // The tags item is disabled for Score and enabled for Yesterday.
    EXPECT_FALSE(tags().menus().tagsMenuItem()->isEnabled());
    const QRect yesterdayRow = tags().songsTable()->visualRect(tags().model()->index(1, 0));
    tags().songsTable()->menuForEvent(yesterdayRow.center());
    EXPECT_EQ(currentSong()->title(), "Yesterday");
    EXPECT_TRUE(tags().menus().tagsMenuItem()->isEnabled());
    EXPECT_EQ(tags().selectedSongs().size(), 1);
}

TEST_F(TagsPaneTest, AHiddenPaneTakesItsColumnWidthsWhenItIsShown)
{
    // Column widths loaded while the pane is hidden once left every column without width and the header blank.
    delegate->window()->resize(1400, 900);
    // Shows the song list, so the tags table is hidden when its layout loads.
    delegate->splitView()->showList(PaneSplitView::SongListType);
    QCoreApplication::processEvents();
    SongTableView &table = *tags().songsTable();
    ASSERT_FALSE(table.isVisible());
    VellorinWindowLayout layout;
    // Column widths are stored as fractions of the table's width.
    layout.setSonglistcol0(0.5);
    layout.setSonglistcol1(0.3);
    layout.setSonglistcol2(0.2);
    tags().loadLayout(layout);
    delegate->splitView()->showList(PaneSplitView::TagsType);
    QCoreApplication::processEvents();
    ASSERT_TRUE(table.isVisible());
    // With a viewport of 600 px, say, column 0 should get about 300 px and column 1 about 180 px.
    ASSERT_GT(table.viewport()->width(), 150);
    // Within a few pixels: the table may settle its width once more after showing.
    EXPECT_NEAR(table.columnWidth(0), 0.5 * table.viewport()->width(), 3);
    EXPECT_NEAR(table.columnWidth(1), 0.3 * table.viewport()->width(), 3);
}

TEST_F(TagsPaneTest, SwitchingATagHereKeepsTheChosenTag)
{
    chooseTag("Irish (2)");
    const QRect amsterdamRow = tags().songsTable()->visualRect(tags().model()->index(0, 0));
    QMenu *menu = tags().songsTable()->menuForEvent(amsterdamRow.center());
    ASSERT_TRUE(menu);
    ASSERT_EQ(currentSong()->title(), "amsterdam");
    QAction *ballad = nullptr;
    // Showing the menu fills its tags submenu, so the action for "ballad" exists.
    Q_EMIT menu->aboutToShow();
    for (QAction *action : tags().menus().tagsMenu()->actions())
        ballad = action->text() == "ballad" ? action : ballad;
    ASSERT_TRUE(ballad);
    ballad->trigger();
    // The new tag is appended after an empty line, with no trailing line break.
    EXPECT_EQ(read(path("Live/amsterdam.pro")), "{title: amsterdam}\n{key: Am}\n{tag: Irish}\n\n{tag: ballad}");
    EXPECT_EQ(prefs().currentTag(), std::optional<QString>("Irish"));
    EXPECT_EQ(tags().currentTag(), "Irish");
    // ballad gains amsterdam, so its count becomes 2, while Irish keeps its 2 songs and stays
    // chosen.
    EXPECT_EQ(popupItems(), (QStringList{"Songs w/o tags", "ballad (2)", "Hymn (1)", "Irish (2)"}));
    EXPECT_EQ(tags().selectedSongs().value(0)->title(), "amsterdam");
}
