// The chord diagram window: its title, placement, menu states and commands on the library, its file and the song.
#include "chordeditview.h"
#include "chordeditviewcontroller.h"
#include "chordlistviewcontroller.h"
#include "chords.h"
#include "chordviewcontrollerwindowcontroller.h"
#include "chordviewwidget.h"
#include "chordwindowsfixture.h"
#include "song.h"
#include "textfile.h"
#include "textmetrics.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class ChordWindowTest : public ChordWindowsFixture
{
protected:
    // Clicks the chord's diagram: it is selected and the menu opens on it with its states; then it closes.
    void click(const Chord &clicked)
    {
        window.chordView(window.chordViewWidget().chordView(), clicked);
        EXPECT_TRUE(window.chordMenu().isVisible());
        window.chordMenu().hide();
    }

    void showLibraryChords(const QString &name) { window.setChords(name, library().chordsForTitle(name)); }

    // A text song with a file in the song folder, shown.
    void showSong(const QString &text)
    {
        const QString path = songs.filePath(QStringLiteral("song.pro"));
        ASSERT_TRUE(TextFile::write(path, text));
        host.song = std::make_shared<Song>(path);
    }
    QString songText() const
    {
        return TextFile::read(songs.filePath(QStringLiteral("song.pro")), TextFile::LastResort::None)
            .value_or(QString());
    }

    static int favourites(const QList<Chord> &chords)
    {
        return int(std::count_if(chords.begin(), chords.end(), [](const Chord &c) { return c.favorite(); }));
    }

    ChordViewControllerWindowController window{host};
};

} // namespace

TEST_F(ChordWindowTest, PlacedBelowTheRectangleOrAboveItNearTheBottomAndAlwaysOnTheScreen)
{
    struct Case
    {
        QRect rect;
        QRect available;
        QPoint expected;
        QMargins frame = {};
    };
    // Every case places a 200 by 150 window. In the first case the rectangle's bottom edge is at y
    // 219, so the frame's top goes at 220 and its left at 100. The contents then sit inside the
    // frame at 220 + 30 = 250 and 100 + 4 = 104.
    const QSize window(200, 150);
    const Case cases[] = {
        // The frame (title bar 30 high, borders 4) stays on the screen too, and the contents go inside it.
        {QRect(100, 200, 40, 20), QRect(0, 0, 1920, 1080), QPoint(104, 250), QMargins(4, 30, 4, 4)},
        {QRect(100, 0, 40, 20), QRect(0, 0, 1920, 200), QPoint(104, 30), QMargins(4, 30, 4, 4)},
        {QRect(100, 880, 40, 20), QRect(0, 0, 1920, 1080), QPoint(104, 726), QMargins(4, 30, 4, 4)},
        {QRect(1900, 200, 40, 20), QRect(0, 0, 1920, 1080), QPoint(1716, 250), QMargins(4, 30, 4, 4)},
        {QRect(100, 200, 40, 20), QRect(0, 0, 1920, 1080), QPoint(100, 220)},
        {QRect(100, 910, 40, 20), QRect(0, 0, 1920, 1080), QPoint(100, 930)},      // just fits
        {QRect(100, 911, 40, 20), QRect(0, 0, 1920, 1080), QPoint(100, 761)},      // one pixel too low
        {QRect(100, 900, 40, 20), QRect(0, 30, 1920, 1020), QPoint(100, 750)},     // a panel at the bottom
        {QRect(2000, 100, 40, 20), QRect(1920, 0, 1280, 1024), QPoint(2000, 120)}, // a second screen
        {QRect(1900, 200, 40, 20), QRect(0, 0, 1920, 1080), QPoint(1720, 220)},    // moved in from the right
        {QRect(-30, 200, 40, 20), QRect(0, 0, 1920, 1080), QPoint(0, 220)},        // and from the left
        {QRect(100, 100, 40, 20), QRect(0, 0, 1920, 200), QPoint(100, 0)},         // fits neither side
    };
    // The rectangle's y is printed to identify a failing case, but several cases share y 200, so
    // the x may also be needed to tell them apart.
    for (const Case &c : cases)
        EXPECT_EQ(ChordViewControllerWindowController::placement(c.rect, window, c.frame, c.available),
                  QRect(c.expected, window))
            << c.rect.y();
}

TEST_F(ChordWindowTest, TitleIsTheNameShownInTheChosenNaming)
{
    struct Case
    {
        const char *name;
        QStringList set;
        bool latin;
        const char *title;
    };
    // With no name, the title comes from the chords: C7 here, not the first chord C. Latin naming
    // turns it into Do7. An empty name with no chords gives an empty title, and chordName always
    // returns the name passed in.
    const Case cases[] = {
        {"", {"C", "C7"}, false, "C7"},
        {"", {"C", "C7"}, true, "Do7"},
        {"C7", {"C7"}, true, "Do7"},
        {"", {}, false, ""},
    };
    for (const Case &c : cases) {
        prefs->setLatinChords(c.latin);
        QList<Chord> set;
        for (const QString &title : c.set)
            set.append(chord(title, {x, 3, 2, 3, 1, 0}));
        window.setChords(QString::fromLatin1(c.name), set);
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(window.chordName(), QString::fromLatin1(c.name));
    }
}

TEST_F(ChordWindowTest, ColumnsFollowTheCellWidthAndTheWindowsWidth)
{
    showLibraryChords(QStringLiteral("C"));
    window.show();
    // This gives a width of three 48-point cells plus one pixel, converted to pixels with the
    // window's point scale, so exactly three default-size cells fit.
    window.resize(qRound(3 * 48 * TextMetrics::pointScale(&window)) + 1, window.height());
    EXPECT_EQ(window.chordViewWidget().chordView().numcols(), 3);
    prefs->setLargeChordDiagrams(true);
    // Loading the chords again after turning on large diagrams lays the view out again. At the
    // same width only two of the larger cells fit.
    showLibraryChords(QStringLiteral("C"));
    EXPECT_EQ(window.chordViewWidget().chordView().numcols(), 2);
    // The bottom is given in points and scaled to pixels to compare with the window height,
    // allowing 3 pixels of slack.
    EXPECT_GE(window.chordViewWidget().chordView().chords().last().bounds().bottom() * TextMetrics::pointScale(&window),
              window.height() - 3)
        << "the window is as high as its diagrams";
}

TEST_F(ChordWindowTest, MenuStates)
{
    enum SongKind { NoSong, TextSong, UnsavedSong, OtherSong };
    struct Case
    {
        bool editable;
        bool temp;
        bool favourite;
        SongKind song;
        bool edit, define, remove;
    };
    // Each row gives the chord's editability, temp and favourite flags and the song kind, then the
    // expected enabled states of edit/delete, define and remove. For example, row three is a temp,
    // uneditable chord in a text song: define is hidden and disabled, while remove is shown and
    // enabled.
    const Case cases[] = {
        {false, false, false, TextSong, false, true, false},     {true, false, true, TextSong, true, true, false},
        {false, true, false, TextSong, false, false, true},      {false, false, false, NoSong, false, false, false},
        {false, false, false, UnsavedSong, false, false, false}, {false, true, false, OtherSong, false, false, false},
    };
    for (const Case &c : cases) {
        // UnsavedSong is a Song built without a path. TextSong and OtherSong get this placeholder
        // too, but showSong replaces it with one backed by a file.
        host.song = c.song == NoSong ? nullptr : std::make_shared<Song>();
        if (c.song == TextSong || c.song == OtherSong)
            showSong(QStringLiteral("{title: Song}\n[C]la\n"));
        // Only OtherSong is marked as not a normal song. That alone disables removing a temp
        // chord's definition, even though the song has a file.
        host.normalSong = c.song != OtherSong;
        Chord clicked = chord(QStringLiteral("C"), {x, 3, 2, 0, 1, 3}, c.editable);
        clicked.setTemp(c.temp);
        clicked.setFavorite(c.favourite);
        window.setChords(QStringLiteral("C"), {clicked});
        click(clicked);
        // Add and favourite are enabled in every row, and delete follows edit exactly.
        EXPECT_TRUE(window.addAction()->isEnabled());
        EXPECT_EQ(window.editAction()->isEnabled(), c.edit);
        EXPECT_EQ(window.deleteAction()->isEnabled(), c.edit);
        EXPECT_TRUE(window.favoriteAction()->isEnabled());
        EXPECT_EQ(window.favoriteAction()->isChecked(), c.favourite);
        EXPECT_EQ(window.defineAction()->isEnabled(), c.define);
        EXPECT_EQ(window.removeDefinitionAction()->isEnabled(), c.remove);
        // Define and remove are never both visible: the temp flag alone decides which of them
        // shows.
        EXPECT_EQ(window.defineAction()->isVisible(), !c.temp);
        EXPECT_EQ(window.removeDefinitionAction()->isVisible(), c.temp);
    }
}

TEST_F(ChordWindowTest, AKeyboardOffersNoAction)
{
    select("Piano");
    showSong(QStringLiteral("{title: Song}\n[C]la\n"));
    showLibraryChords(QStringLiteral("C"));
    // A menu whose every item was disabled opened on a click: none opens now, the chord is still selected.
    window.chordView(window.chordViewWidget().chordView(), window.chords().front());
    EXPECT_FALSE(window.chordMenu().isVisible());
    ASSERT_TRUE(window.selectedChord().has_value());
    // Separators are skipped. Every real item must be disabled, so opening the menu would offer
    // nothing.
    for (QAction *action : window.chordMenu().actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
}

TEST_F(ChordWindowTest, EscapeAndCtrlWCloseTheChordWindows)
{
    showLibraryChords(QStringLiteral("C"));
    ChordListViewController library(host);
    ChordEditViewController editor(host, std::nullopt, QString());
    struct Case
    {
        QWidget *window;
        QKeySequence key;
    };
    const Case cases[] = {
        {&window, QKeySequence(Qt::Key_Escape)},       {&window, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {&library, QKeySequence(Qt::Key_Escape)},      {&library, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {&editor, QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    for (const Case &c : cases) {
        c.window->show();
        // The window is activated and the test waits for it to become active, so the key reaches
        // an active window as a real key press would.
        QApplication::setActiveWindow(c.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        // The key goes to whatever in the window has the focus, as it would from the keyboard.
        QWidget *focus = c.window->focusWidget() ? c.window->focusWidget() : c.window;
        QTest::keySequence(focus, c.key);
        EXPECT_FALSE(c.window->isVisible())
            << c.window->metaObject()->className() << " " << c.key.toString().toStdString();
    }
}

TEST_F(ChordWindowTest, OneFavouritePerNameAfterChangesInARow)
{
    // The library already holds two chords titled C. Adding this one makes three: the window lists
    // three, and the deletion test counts 3.
    library().addChord(chord(QStringLiteral("C"), {x, 3, 2, 0, 1, 3}));
    showLibraryChords(QStringLiteral("C"));
    // Each toggle, on whichever chord is now at that position, must leave exactly one favourite,
    // both in the library and in the window's list. A favourite therefore moves between chords; it
    // is never added alongside another.
    for (int i : {0, 1, 2}) {
        click(window.chords()[i]);
        window.toggleFavorite();
        EXPECT_EQ(favourites(library().chordsForTitle(QStringLiteral("C"))), 1);
        EXPECT_EQ(favourites(window.chords()), 1);
        ASSERT_TRUE(window.selectedChord());
        EXPECT_TRUE(window.selectedChord()->favorite());
    }
    // Only the user's own chord is written to the user file, and its favourite mark is the
    // trailing star.
    EXPECT_EQ(readUserFile(), QStringLiteral("C 0 x 3 2 0 1 3 *\n"));
    click(window.chords().front());
    // The count drops to 0 only if the front chord was the favourite, so the favourite is listed
    // first. Toggling it again clears the mark.
    window.toggleFavorite();
    EXPECT_EQ(favourites(library().chordsForTitle(QStringLiteral("C"))), 0);
    EXPECT_EQ(readUserFile(), QStringLiteral("C 0 x 3 2 0 1 3\n"));
    // Four toggles produce four refreshes of both the library and the song view, one per toggle.
    EXPECT_EQ(host.libraryRefreshes, 4);
    EXPECT_EQ(host.songViewRefreshes, 4);
}

TEST_F(ChordWindowTest, DeletingAsksFirst)
{
    const Chord own = chord(QStringLiteral("C"), {x, 3, 2, 0, 1, 3});
    library().addChord(own);
    // The user's chord is saved first, so the file can be seen to empty after the deletion.
    ASSERT_TRUE(library().saveDefines());
    showLibraryChords(QStringLiteral("C"));
    click(own);

    // The first delete gets Alternate and keeps the chord. The second gets Default and deletes it.
    host.scripted.answers = {Dialogs::Answer::Alternate, Dialogs::Answer::Default};
    window.deleteChord();
    // Only one question has been asked after the first delete, and declining changed neither the
    // library nor the file.
    ASSERT_EQ(host.scripted.asked.size(), 1);
    EXPECT_EQ(host.scripted.asked[0].title, QStringLiteral("Delete chord?"));
    EXPECT_EQ(host.scripted.asked[0].informativeText, own.description(*prefs->currentInstrument()));
    EXPECT_EQ(library().chordsForTitle(QStringLiteral("C")).size(), 3);
    EXPECT_EQ(readUserFile(), QStringLiteral("C 0 x 3 2 0 1 3\n"));

    window.deleteChord();
    EXPECT_EQ(library().chordsForTitle(QStringLiteral("C")).size(), 2);
    EXPECT_EQ(window.chords().size(), 2);
    // After the deletion the selection is cleared. Only the accepted delete refreshed the library.
    EXPECT_FALSE(window.selectedChord());
    EXPECT_EQ(readUserFile(), QString());
    EXPECT_EQ(host.libraryRefreshes, 1);
}

TEST_F(ChordWindowTest, AddProposesTheChordNameAndShowsTheNewFingering)
{
    Chord own = Chord::fromDefinition(QStringLiteral("C7 0 x 3 2 3 1 3"));
    own.setTemp(true);
    // The song's own definition is a temp chord placed ahead of the two library C7 chords.
    window.setChords(QStringLiteral("C7"), QList<Chord>{own} + library().chordsForTitle(QStringLiteral("C7")));
    prefs->setLatinChords(true);
    // editorHand runs in place of the edit dialog. Although Latin naming is on, the name field
    // must hold C7, the chord's name rather than its display title.
    host.editorHand = [](ChordEditViewController &editor) {
        EXPECT_EQ(editor.titleTextField()->text(), QStringLiteral("C7"));
        editor.chordEditView().fretButton(4, 5)->click();
        editor.chordEditView().fretButton(2, 1)->click();
        editor.ok();
    };
    window.addChord();
    EXPECT_EQ(host.editorRuns, 1);
    // The list is the temp chord, the two library chords and the new fingering, which comes last.
    ASSERT_EQ(window.chords().size(), 4);
    EXPECT_TRUE(window.chords().front().temp()) << "the song's own definition stays first";
    EXPECT_EQ(window.chords().back().strings(), (Chord::Strings{0, 3, 0, 0, 0, 5}));
}

TEST_F(ChordWindowTest, DefineAndRemoveChangeTheSongFileAndCloseTheWindow)
{
    showSong(QStringLiteral("{title: Song}\n[C7]la\n"));
    showLibraryChords(QStringLiteral("C7"));
    window.show();
    // This clicks the second C7 in the list, which is a library chord, not a definition from the
    // song.
    click(window.chords()[1]);
    window.defineChordInSong();
    const QString definition = QStringLiteral("{define: C7 0 x 3 5 3 5 3}");
    EXPECT_TRUE(songText().contains(definition)) << songText().toStdString();
    // Defining hides the window and counts one song update plus one refresh each of the song view
    // and the editor.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(host.songUpdates, 1);
    EXPECT_EQ(host.songViewRefreshes, 1);
    EXPECT_EQ(host.editorRefreshes, 1);

    Chord defined = Chord::fromDefinition(QStringLiteral("C7 0 x 3 5 3 5 3"));
    defined.setTemp(true);
    window.setChords(QStringLiteral("C7"), QList<Chord>{defined} + library().chordsForTitle(QStringLiteral("C7")));
    window.show();
    click(defined);
    // The clicked chord is a temp definition, so removing it deletes every define directive from
    // the file and counts a second song update.
    window.removeDefinedChordFromSong();
    EXPECT_FALSE(songText().contains(QStringLiteral("define"))) << songText().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(host.songUpdates, 2);
}
