// The delegate's menu commands on the offscreen main window with recording panes: toggles, insert templates,
// sorting, zoom, find, the next and previous rule, the toolbar and the help and contact items.
#include "vellorinappdelegate.h"

#include "fakepanes.h"
#include "libraryload.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "openedurls.h"
#include "panesplitview.h"
#include "paths.h"
#include "prefs.h"
#include "scripteddialogs.h"
#include "songdisplay.h"
#include "songviewviewcontroller.h"
#include "storedprefs.h"
#include "textfile.h"
#include "userdefaults.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Each test calls launch() first; the fixture gives the delegate fake panes, which record their
// calls in calls, and scripted dialogs, and it reads and writes its settings for real.
class AppDelegateCommandsTest : public ::testing::Test
{
protected:
    // The support directory is emptied before each test, so nothing an earlier test left there is
    // read at this test's launch.
    void SetUp() override { QDir(Paths::supportDirectory()).removeRecursively(); }

    void launch()
    {
        // The song folder setting points at the temporary folder, so the library is read from an
        // empty folder that is removed with the fixture.
        UserDefaults::setValue(QStringLiteral("songDirSecurityBookmark"), folder.path());
        // The pane maker hands the main window the fake panes, so list, editor and playlist calls
        // are recorded instead of reaching real widgets.
        delegate = std::make_unique<VellorinAppDelegate>(dialogs, [this](MainWindow &) { return panes.controllers(); });
        delegate->applicationDidFinishLaunching();
        // If the wait fails, the ASSERT ends only launch(), not the test that called it.
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
        QCoreApplication::processEvents();
        // Events queued during launch run first, and then the recorded calls are dropped, so each
        // test counts only the calls its own steps cause.
        calls.calls.clear();
    }

    QAction *action(const char *name) const { return delegate->menus()->action(QString::fromLatin1(name)); }
    Prefs &prefs() const { return *delegate->prefs(); }
    // The settings as the next launch reads them.
    static std::unique_ptr<Prefs> savedPrefs() { return StoredPrefs::read(); }

    // Runs the command whatever its rule says now; the rules have tests of their own.
    void run(const char *name)
    {
        // QAction::trigger does nothing on a disabled action, so the item is enabled first; a test
        // that checks an enabled rule must call trigger itself.
        QAction *item = action(name);
        item->setEnabled(true);
        item->trigger();
    }

    FakePaneSet panes;
    // These references bind to members of panes, which is declared above them and so is already
    // built when they are initialised.
    PaneCalls &calls = panes.calls;
    FakeSongListPane &songList = panes.songList;
    FakeSongEditPane &songEdit = panes.songEdit;
    FakePlaylistsPane &playlistsPane = panes.playlistsPane;
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    // Declared last, so it is destroyed before the panes, dialogs and folder it was handed; it
    // stays null until launch() runs.
    std::unique_ptr<VellorinAppDelegate> delegate;
};

} // namespace

TEST_F(AppDelegateCommandsTest, EachToggleFlipsItsSettingMirrorsItAndKeepsIt)
{
    // Each case pairs a menu item with the Prefs getter it flips, and says whether the new value
    // is stored for the next launch.
    struct Case
    {
        const char *action;
        bool (Prefs::*setting)() const;
        bool kept;
    };
    const Case cases[] = {
        {"actInlineChords", &Prefs::inlinechords, true},
        {"actCenterNarrowSongs", &Prefs::centerNarrowSongs, true},
        {"actShowTitle", &Prefs::showTitleSubtitle, true},
        {"actShowTimeColumn", &Prefs::showTimeColumn, true},
        {"actStartMusicWithAutoScroll", &Prefs::startMusicWithAutoScroll, true},
        {"actEditWithFixedFont", &Prefs::editWithFixedFont, true},
        {"actNoChords", &Prefs::showlyricsonly, false},
        {"actSecondaryNoChords", &Prefs::showlyricsonlyOnSecondaryDisplay, false},
    };
    launch();
    // The cases run one after another in a single launch; this works because each case reads and
    // flips a different setting.
    for (const Case &c : cases) {
        const bool before = (prefs().*c.setting)();
        run(c.action);
        // Both the live setting and the item's check mark must show the flipped value.
        EXPECT_EQ((prefs().*c.setting)(), !before) << c.action;
        EXPECT_EQ(action(c.action)->isChecked(), !before) << c.action;
        if (c.kept)
            EXPECT_EQ((savedPrefs().get()->*c.setting)(), !before) << c.action;
        else
            EXPECT_FALSE((savedPrefs().get()->*c.setting)()) << c.action << " lasts for the run only";
    }
    // Over all eight toggles, only the time column refreshes the song list and only the fixed font
    // recolours the editor, once each.
    EXPECT_EQ(calls.count(QStringLiteral("songList.refresh")), 1) << "the time column is the list's";
    EXPECT_EQ(calls.count(QStringLiteral("songEdit.performSyntaxColoring")), 1) << "the fixed font is the editor's";
}

TEST_F(AppDelegateCommandsTest, CentredTitleIsCheckedWhileTitlesAreNotLeftAligned)
{
    launch();
    // The check mark is the inverse of leftAlignTitle: checked while it is false, and one trigger
    // sets it true and clears the mark.
    ASSERT_FALSE(prefs().leftAlignTitle());
    EXPECT_TRUE(action("actTitleCentered")->isChecked());
    run("actTitleCentered");
    EXPECT_TRUE(prefs().leftAlignTitle());
    EXPECT_FALSE(action("actTitleCentered")->isChecked());
}

TEST_F(AppDelegateCommandsTest, MenuStatesAtLaunchFollowTheSettings)
{
    {
        auto stored = Prefs::initFromFileSystem();
        stored->setInlinechords(true);
        stored->setLeftAlignTitle(true);
        stored->setShowChordDiagrams(true);
        stored->setSongChordsAtRight(true);
        stored->setAutozoom(true);
        stored->setMidi(false);
        stored->save();
    }
    launch();
    EXPECT_TRUE(action("actInlineChords")->isChecked());
    EXPECT_FALSE(action("actTitleCentered")->isChecked());
    EXPECT_TRUE(action("actChordDiagrams")->isChecked());
    EXPECT_TRUE(action("actSongChordsAtRight")->isChecked());
    EXPECT_TRUE(action("actAutoZoom")->isChecked());
    EXPECT_TRUE(delegate->window()->autoZoomButton()->isChecked()) << "the button is the menu item's";
    // The setting was never stored above, so this checks its state at launch, not a stored value.
    EXPECT_FALSE(action("actNoChords")->isChecked()) << "lyrics only starts off at every launch";
    EXPECT_FALSE(action("actToggleMIDI")->isChecked());
    // With MIDI off, the item's title names no port.
    EXPECT_EQ(action("actToggleMIDI")->text(), QStringLiteral("MIDI"));
}

TEST_F(AppDelegateCommandsTest, ChordDiagramsSwitchInlineChordsOff)
{
    launch();
    prefs().setInlinechords(true);
    prefs().setShowChordDiagrams(false);
    // The setting and the check mark are both set directly, so the command starts from inline
    // chords shown in both places.
    action("actInlineChords")->setChecked(true);
    run("actChordDiagrams");
    EXPECT_TRUE(prefs().showChordDiagrams());
    EXPECT_FALSE(prefs().inlinechords());
    EXPECT_FALSE(action("actInlineChords")->isChecked());
    EXPECT_TRUE(action("actChordDiagrams")->isChecked());
    run("actChordDiagrams");
    EXPECT_FALSE(prefs().showChordDiagrams());
    // Turning the diagrams off again does not bring inline chords back.
    EXPECT_FALSE(prefs().inlinechords()) << "diagrams off leave inline chords off";
    EXPECT_FALSE(savedPrefs()->showChordDiagrams());
}

TEST_F(AppDelegateCommandsTest, TheChordItemsAskForASongWithChords)
{
    launch();
    // An ASSERT inside the lambda ends only the lambda; processEvents runs the refresh queued by
    // setCurrentSong before the items are checked.
    const auto show = [this](const QString &name, const QString &text) {
        const QString path = QDir(folder.path()).filePath(name);
        ASSERT_TRUE(TextFile::write(path, text));
        delegate->setCurrentSong(std::make_shared<Song>(path));
        QCoreApplication::processEvents();
    };
    show(QStringLiteral("words.pro"), QStringLiteral("{title: Words}\nonly words\n"));
    EXPECT_FALSE(action("actChordDiagrams")->isEnabled());
    EXPECT_FALSE(action("actShowSongChords")->isEnabled());
    // The bracketed chords in this text are what enable both chord items; the first song has none.
    show(QStringLiteral("chords.pro"), QStringLiteral("{title: Chords}\n[G]Amazing [C]grace\n"));
    EXPECT_TRUE(action("actChordDiagrams")->isEnabled());
    EXPECT_TRUE(action("actShowSongChords")->isEnabled());
}

// The song chords pane is closed, so the command changes the side, the check mark and the stored
// value, but does not open the pane.
TEST_F(AppDelegateCommandsTest, ChordsAtRightWithTheChordPaneClosedOnlyFlipsTheSide)
{
    launch();
    prefs().setShowSongChords(false);
    const bool atRight = prefs().songChordsAtRight();
    run("actSongChordsAtRight");
    EXPECT_EQ(prefs().songChordsAtRight(), !atRight);
    EXPECT_EQ(action("actSongChordsAtRight")->isChecked(), !atRight);
    EXPECT_FALSE(delegate->songViewViewController()->isSongChordsVisible());
    EXPECT_EQ(savedPrefs()->songChordsAtRight(), !atRight);
}

TEST_F(AppDelegateCommandsTest, InsertItemsHandTheirTemplatesToTheFocusedEditor)
{
    launch();
    // The insert items are enabled only while the editor has the focus, and updateCommandStates
    // applies the new fake focus to the menu.
    songEdit.focused = true;
    delegate->updateCommandStates();
    // The eleven templates in the order of the menu's items, since each item is triggered in turn
    // and its insert recorded.
    const QStringList expected = {"[X]",          "{c:X}\n",           "{soc}\nX\n{eoc}\n",    "{sot}\nX\n{eot}\n",
                                  "{soh}X{eoh}",  "{define: X}\n",     "{key: X}\n",           "{pause: X}\n",
                                  "{new_page}\n", "{sog}\nX\n{eog}\n", "{image src=\"...\"}\n"};
    for (QAction *item : delegate->menus()->menu(QStringLiteral("menuChordpro"))->actions()) {
        ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        item->trigger();
    }
    EXPECT_EQ(songEdit.inserted, expected);

    songEdit.inserted.clear();
    const LogCapture log;
    // Both numbers are rejected: each logs the line once and inserts nothing.
    delegate->insertChordproControl(0);
    delegate->insertChordproControl(12);
    EXPECT_TRUE(songEdit.inserted.isEmpty());
    EXPECT_EQ(log.lines().count(QStringLiteral("Invalid chordpro insert menu item")), 2);

    songEdit.focused = false;
    delegate->updateCommandStates();
    EXPECT_FALSE(action("actInsertChord")->isEnabled()) << "only while the editor's text has the focus";
}

TEST_F(AppDelegateCommandsTest, SortingByTitleAfterSortingByTimeClearsEveryOrderAndKeepsIt)
{
    launch();
    // The time order is set directly; choosing the key order must clear it.
    prefs().setSortbytime(true);
    run("actSortByKey");
    EXPECT_TRUE(prefs().sortbykey());
    EXPECT_FALSE(prefs().sortbytime());
    run("actSortByTitle");
    const auto saved = savedPrefs();
    // The live settings and the stored ones must both have every order cleared.
    for (const Prefs *each : {&prefs(), saved.get()}) {
        EXPECT_FALSE(each->sortbysubtitle());
        EXPECT_FALSE(each->sortbykey());
        EXPECT_FALSE(each->sortbydate());
        EXPECT_FALSE(each->sortbytime());
    }
    // The lists show the songs held in the new order: nothing is read again.
    EXPECT_EQ(calls.count(QStringLiteral("songList.refresh")), 0);
    // Two each, one for each of the two sort commands run above.
    EXPECT_EQ(calls.count(QStringLiteral("songList.showNewOrder")), 2);
    EXPECT_EQ(calls.count(QStringLiteral("tags.showNewOrder")), 2);
}

TEST_F(AppDelegateCommandsTest, TheZoomSliderTurnsAutoZoomOffAndKeepsIt)
{
    launch();
    // Triggered directly, so this relies on the item being enabled at launch.
    action("actAutoZoom")->trigger();
    ASSERT_TRUE(prefs().autozoom());
    ASSERT_TRUE(action("actAutoZoom")->isChecked());
    // The slider counts in percent: 150 gives a zoom scale of 1.5 and switches auto-zoom off.
    delegate->window()->zoomSlider()->setValue(150);
    EXPECT_FALSE(prefs().autozoom());
    EXPECT_FALSE(action("actAutoZoom")->isChecked());
    EXPECT_FALSE(savedPrefs()->autozoom());
    EXPECT_FLOAT_EQ(delegate->songViewViewController()->songView().zoomScale(), 1.5f);
    // One recolouring when auto-zoom is switched on and one when the slider moves.
    EXPECT_EQ(calls.count(QStringLiteral("songEdit.performSyntaxColoring")), 2) << "auto-zoom, then the slider";
}

TEST_F(AppDelegateCommandsTest, ZoomKeysZoomTheSongAndTheEditorsFont)
{
    launch();
    // Reset first so the step starts from scale 1.0: one zoom-in gives 1.05, shown on the slider
    // as 105.
    action("actResetZoom")->trigger();
    action("actZoomIn")->trigger();
    EXPECT_FLOAT_EQ(delegate->songViewViewController()->songView().zoomScale(), 1.05f);
    EXPECT_EQ(delegate->window()->zoomSlider()->value(), 105);
    // One recolouring for the reset and one for the zoom-in.
    EXPECT_EQ(calls.count(QStringLiteral("songEdit.performSyntaxColoring")), 2);
    EXPECT_EQ(action("actZoomIn")->shortcutContext(), Qt::ApplicationShortcut) << "also from the second display";
}

TEST_F(AppDelegateCommandsTest, FindSearchesTheEditorWhileItHasTheFocusElseTheSongList)
{
    launch();
    songEdit.focused = true;
    action("actFind")->trigger();
    songEdit.focused = false;
    action("actFind")->trigger();
    // The editor gets the find bar only while it has the focus; without the focus, the song list's
    // search field is focused.
    EXPECT_EQ(calls.calls, (QStringList{"songEdit.showFindBar", "songList.focusSearchField"}));
}

TEST_F(AppDelegateCommandsTest, NextPreviousAndSortAreEnabledFromTheListShown)
{
    launch();
    // Only the song list has a next song, and only the playlists and tags lists have a previous
    // one, so each case shows which list's rows are read.
    songList.next = std::make_shared<Song>();
    playlistsPane.prev = std::make_shared<Song>();
    panes.tags.prev = std::make_shared<Song>();
    struct Case
    {
        PaneSplitView::ListType list;
        bool next;
        bool prev;
        bool sort;
    };
    // Each list steps through its own rows; the tags list sorts as the song list does.
    const Case cases[] = {{PaneSplitView::TagsType, false, true, true},
                          {PaneSplitView::PlaylistsType, false, true, false},
                          {PaneSplitView::SongListType, true, false, true}};
    for (const Case &c : cases) {
        delegate->splitView()->showList(c.list);
        const CommandState::Inputs in = delegate->commandInputs();
        // The list type is streamed as its enum number.
        EXPECT_EQ(in.hasNextSong, c.next) << c.list;
        EXPECT_EQ(in.hasPrevSong, c.prev) << c.list;
        EXPECT_EQ(in.canViewSort, c.sort) << c.list;
    }
}

TEST_F(AppDelegateCommandsTest, CommandsOnSelectedSongsActOnlyOnTheSongListShown)
{
    launch();
    // The items are enabled by run, so this checks that the commands themselves do nothing while
    // the tags list is shown.
    delegate->splitView()->showList(PaneSplitView::TagsType);
    run("actDeleteSongs");
    run("actChangeCategory");
    EXPECT_EQ(calls.count(QStringLiteral("songList.deleteSelectedSongs")), 0);
    delegate->splitView()->showList(PaneSplitView::SongListType);
    run("actDeleteSongs");
    run("actChangeCategory");
    EXPECT_EQ(calls.count(QStringLiteral("songList.deleteSelectedSongs")), 1);
    EXPECT_EQ(calls.count(QStringLiteral("songList.changeCategoryOfSelectedSongs")), 1);
}

TEST_F(AppDelegateCommandsTest, TheToolbarNamesItsControls)
{
    launch();
    const QToolBar *toolbar = delegate->window()->mainToolbar();
    QStringList listTypes;
    // findChildren lists the buttons in child order, so the expected order is the order in which
    // the selector creates them.
    for (const QToolButton *button : delegate->splitView()->listTypeSelector()->findChildren<QToolButton *>())
        listTypes.append(button->text());
    EXPECT_EQ(listTypes, (QStringList{"Categories", "Tags", "Playlists"}));
    QStringList paneTips;
    for (const QToolButton *button : delegate->splitView()->viewSelector()->findChildren<QToolButton *>())
        paneTips.append(button->toolTip());
    EXPECT_EQ(paneTips, (QStringList{"Song List", "Song View", "Song Editor"}));
    struct Item
    {
        const char *name;
        const char *label;
        bool enabled;
    };
    const Item items[] = {{"toolbarNewDocument", "New Song", true},
                          {"toolbarToggleTransposeToolbar", "Transpose", true},
                          {"toolbarToggleAutoScrollToolbar", "Auto-Scroll", true}};
    // Each toolbar button is looked up by object name and must carry its label and be enabled at
    // launch.
    for (const Item &item : items) {
        const auto *button = toolbar->findChild<QToolButton *>(QString::fromLatin1(item.name));
        ASSERT_NE(button, nullptr) << item.name;
        EXPECT_EQ(button->text(), QString::fromLatin1(item.label));
        EXPECT_EQ(button->isEnabled(), item.enabled) << item.name;
    }
    EXPECT_FALSE(toolbar->isMovable());
}

TEST_F(AppDelegateCommandsTest, HidingAPaneLaysTheSongOutForItsNewWidth)
{
    launch();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("wide.pro"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("{title: Wide}\n[G]words and words and words\n")));
    delegate->setCurrentSong(std::make_shared<Song>(path));
    QCoreApplication::processEvents();
    const QWidget *song = delegate->songViewViewController()->songView().widget();
    const QWidget *viewport = delegate->songViewViewController()->songScrollView()->viewport();
    // The song's width before one pane is switched off by the toggle.
    const int before = song->width();
    action("actShowSongList")->trigger();
    // qWaitFor runs the event loop for up to a second; first the viewport widens, then the song is
    // laid out again to fill it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->width() > before; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return song->width() > before; }, 1000)) << "laid out for the wider pane";
}

TEST_F(AppDelegateCommandsTest, TheTransposeButtonShowsTheSongPaneFirst)
{
    launch();
    // The song pane is hidden first, so the button must show it again before opening the transpose
    // bar.
    delegate->splitView()->toggleSongView();
    ASSERT_FALSE(delegate->isSongViewVisible());
    delegate->window()
        ->mainToolbar()
        ->findChild<QToolButton *>(QStringLiteral("toolbarToggleTransposeToolbar"))
        ->click();
    EXPECT_TRUE(delegate->isSongViewVisible());
    EXPECT_TRUE(delegate->songViewViewController()->transposeToolbarVisible());
}

TEST_F(AppDelegateCommandsTest, TheMetronomeCommandShowsTheSongPaneAndItsSaveWritesTheSong)
{
    launch();
    const QString path = folder.filePath(QStringLiteral("beat.pro"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("{title: Beat}\nla")));
    delegate->setCurrentSong(std::make_shared<Song>(path));
    QCoreApplication::processEvents();
    // Only the flash is on, so the metronome runs without sound.
    prefs().setMetronomeTick(false); // flash only: no sound in a test
    prefs().setMetronomeFlash(true);
    // The song pane is hidden so the command has to show it.
    delegate->splitView()->toggleSongView();
    ASSERT_FALSE(delegate->isSongViewVisible());

    run("actStartStopMetronome");
    SongViewViewController *pane = delegate->songViewViewController();
    EXPECT_TRUE(delegate->isSongViewVisible());
    EXPECT_TRUE(pane->isMetronomePlaying());
    run("actStartStopMetronome");
    EXPECT_FALSE(pane->isMetronomePlaying());

    pane->senderincreaseMetronomeTempo();
    pane->findChild<QPushButton *>(QStringLiteral("metronomeSaveButton"))->click();
    // The save button writes the tempo, raised one step above, into the song's text as a metronome
    // directive.
    EXPECT_TRUE(Song(path).text().contains(QStringLiteral("{metronome: 121}")));
}

TEST_F(AppDelegateCommandsTest, HelpPagesAndContactGoToTheDesktop)
{
    launch();
    // Captures the URLs sent to the desktop instead of opening them.
    const OpenedUrls opened;
    action("actShowHelp")->trigger();
    action("actChordproFormatHelp")->trigger();
    action("actContact")->trigger();
    ASSERT_EQ(opened.urls().size(), 3);
    // The first two URLs are the help pages, written as local files under the support directory; a
    // failed read gives an empty text and fails the check.
    for (const QUrl &page : opened.urls().mid(0, 2)) {
        ASSERT_TRUE(page.isLocalFile()) << page.toString().toStdString();
        EXPECT_TRUE(page.toLocalFile().startsWith(Paths::supportDirectory()));
        EXPECT_TRUE(TextFile::read(page.toLocalFile(), TextFile::LastResort::Latin1)
                        .value_or(QString())
                        .contains(QLatin1String("<h1>")));
    }
    const QUrl mail = opened.urls().at(2);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), VellorinAppDelegate::supportAddress);
    // Checked on the encoded form, so spaces in the subject must be encoded as %20.
    EXPECT_TRUE(mail.toEncoded().contains("subject=Vellorin%20Linux%20")) << mail.toEncoded().toStdString();
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              VellorinAppDelegate::contactSubject());
}
