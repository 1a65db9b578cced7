/*
 * Tests the preferences window against a launched application: each test builds a fresh
 * PreferencesController on the main window and drives its widgets, found by object name, the way a
 * user would. Some edits, such as the chord naming, check boxes, margins and fonts, reach the live
 * Prefs and the stored archive only on Done, while Cancel leaves both unchanged. Others, such as
 * the chorus marker, instrument and tuning, act the moment they are chosen and survive Cancel. The
 * remaining tests cover reset, the font tabs and their editor, font file drop, import and export,
 * the user list, the preview drawing and reopening through the menu command.
 */
#include "preferencescontroller.h"

#include "chords.h"
#include "fontprefs.h"
#include "fontprefsview.h"
#include "instrument.h"
#include "launcheddelegate.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "songviewwidget.h"
#include "storedprefs.h"
#include "windowset.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

// Builds on LaunchedDelegateTest, whose delegate, dialogs, calls log, elsewhere folder and file
// helpers these tests use.
class PreferencesTest : public LaunchedDelegateTest
{
protected:
    void SetUp() override
    {
        LaunchedDelegateTest::SetUp();
        launchOnFolder();
        Chords *chords = delegate->prefs()->chords();
        ASSERT_NE(chords, nullptr);
        // The spy is created before checking readiness, so a ready signal emitted between the
        // check and the wait is still recorded. The wait is limited to 10 seconds.
        QSignalSpy ready(chords, &Chords::ready);
        if (!chords->isReady()) {
            ASSERT_TRUE(ready.wait(10000));
        }
    }

    // The window is destroyed at the end of each test, so none carries into the next.
    void TearDown() override { window.reset(); }

    PreferencesController &open()
    {
        // Assigning a new window destroys any previous one. A test that opens twice therefore gets
        // a fresh window that reads the current settings.
        window = std::make_unique<PreferencesController>(dialogs, delegate->window());
        window->show();
        return *window;
    }

    template <typename Widget> Widget *find(const char *name) const
    {
        // findChild searches all descendants for the object name and records a failure when
        // nothing matches.
        auto *widget = window->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name) const { find<QAbstractButton>(name)->click(); }
    // Chooses an item of a pop-up as the user does.
    void choose(const char *name, const QString &item) const
    {
        auto *popup = find<QComboBox>(name);
        const int index = popup->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
        // signal is emitted by hand to reach handlers connected to it.
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
    }
    Prefs &prefs() const { return *delegate->prefs(); }
    // The settings as stored in the archive.
    static std::unique_ptr<Prefs> stored() { return StoredPrefs::read(); }
    QString fontFile(const char *name) const { return QDir(elsewhere.path()).filePath(QLatin1String(name)); }

    std::unique_ptr<PreferencesController> window;
};

} // namespace

TEST_F(PreferencesTest, ChordNamingShowsOneSegmentAndDoneStoresOnlyThatOne)
{
    struct Case
    {
        bool latin;
        bool german;
        int segment;
    };
    // Latin and German together show the Latin segment. After Done only the shown segment stays
    // set, so the German flag is cleared in that case.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
    for (const Case &c : cases) {
        prefs().setLatinChords(c.latin);
        prefs().setGermanChords(c.german);
        open();
        auto *segments = window->findChild<QButtonGroup *>();
        ASSERT_NE(segments, nullptr);
        EXPECT_EQ(segments->checkedId(), c.segment);
        click("doneButton");
        EXPECT_EQ(prefs().latinChords(), c.segment == 1);
        EXPECT_EQ(prefs().germanChords(), c.segment == 2);
        EXPECT_EQ(stored()->latinChords(), c.segment == 1);
    }
}

TEST_F(PreferencesTest, DoneWritesEveryCheckBox)
{
    // Pairs each check box's object name with the Prefs getter it controls, so one loop checks
    // that Cancel discards a flipped box and Done writes it both live and to storage.
    const std::pair<const char *, bool (Prefs::*)() const> boxes[] = {
        {"printChordsButton", &Prefs::printChords},
        {"printOnlyDefinedChordsButton", &Prefs::printOnlyDefinedChords},
        {"printChordsAtTopButton", &Prefs::printChordsAtTop},
        {"printMultipleColumnsButton", &Prefs::printMultiColumns},
        {"printAutoZoom", &Prefs::printAutoZoom},
        {"leftHandedChordsButton", &Prefs::leftHandedChordDisplay},
        {"markBaseInChordsButton", &Prefs::markBaseInChord},
        {"largeChordDiagrams", &Prefs::largeChordDiagrams},
        {"tabSupportButton", &Prefs::supportTabs},
        {"sortIpodStyleButton", &Prefs::sortIPodStyle},
    };
    for (const auto &[name, get] : boxes) {
        const bool before = (prefs().*get)();
        open();
        EXPECT_EQ(find<QCheckBox>(name)->isChecked(), before) << name;
        // The box is flipped in a window opened from the current value, so the expected result is
        // always the opposite of before.
        find<QCheckBox>(name)->setChecked(!before);
        click("cancelButton");
        EXPECT_EQ((prefs().*get)(), before) << name << ": Cancel writes nothing";
        open();
        find<QCheckBox>(name)->setChecked(!before);
        click("doneButton");
        EXPECT_EQ((prefs().*get)(), !before) << name;
        EXPECT_EQ((*stored().*get)(), !before) << name;
    }
}

TEST_F(PreferencesTest, ThePrintSubOptionsFollowIncludingChords)
{
    open();
    // The sequence off, on, off checks that the sub-options follow in both directions, not just
    // once.
    for (const bool on : {false, true, false}) {
        find<QCheckBox>("printChordsButton")->setChecked(on);
        EXPECT_EQ(find<QCheckBox>("printOnlyDefinedChordsButton")->isEnabled(), on);
        EXPECT_EQ(find<QComboBox>("numChordsButton")->isEnabled(), on);
    }
    auto *perRow = find<QComboBox>("numChordsButton");
    EXPECT_EQ(perRow->itemText(0), QStringLiteral("4"));
    EXPECT_EQ(perRow->itemText(perRow->count() - 1), QStringLiteral("12"));
    // The per-row choices run from 4 to 12; 11 is picked, and Done must store it as a number.
    perRow->setCurrentText(QStringLiteral("11"));
    click("doneButton");
    EXPECT_EQ(prefs().numPrintChordsPerRow(), 11);
}

TEST_F(PreferencesTest, MarginsAreSaneNumbersAndAPairOver80BecomesFortyAndForty)
{
    struct Case
    {
        const char *first;
        const char *second;
        double stored[2];
    };
    // Text that is not a usable number, including negatives, inf, nan and an empty field, is
    // stored as 0. A pair is then checked on the sanitized values: 50 + 35 = 85 is over 80, so
    // both become 40, while 45 + 35 = 80 is kept as typed.
    const Case cases[] = {
        {"50", "35", {40, 40}}, {"45", "35", {45, 35}},  {"abc", "10", {0, 10}},
        {"-10", "20", {0, 20}}, {"inf", "5", {0, 5}},    {"nan", "5", {0, 5}},
        {"2.5", "", {2.5, 0}},  {"-90", "95", {40, 40}}, // 0 and 95: the pair rule sees the sane values
    };
    const std::pair<const char *, const char *> pairs[] = {{"leftMargin", "rightMargin"},
                                                           {"topMargin", "bottomMargin"}};
    // The same cases run for left with right and for top with bottom.
    for (const auto &[firstField, secondField] : pairs) {
        for (const Case &c : cases) {
            open();
            find<QLineEdit>(firstField)->setText(QLatin1String(c.first));
            find<QLineEdit>(secondField)->setText(QLatin1String(c.second));
            click("doneButton");
            // The field name is a C string, so it is compared as a string_view; comparing the
            // pointers would not compare the text.
            const bool leftRight = firstField == std::string_view("leftMargin");
            const double first = leftRight ? prefs().leftPrintMargin() : prefs().topPrintMargin();
            const double second = leftRight ? prefs().rightPrintMargin() : prefs().bottomPrintMargin();
            EXPECT_EQ(first, c.stored[0]) << firstField << " " << c.first << "/" << c.second;
            EXPECT_EQ(second, c.stored[1]) << secondField << " " << c.first << "/" << c.second;
        }
    }
}

TEST_F(PreferencesTest, TheChorusMarkerActsAtOnceAndStaysAfterCancel)
{
    open();
    // Choosing Indent, which the test expects to be stored as 1, takes effect immediately and is
    // saved at once, so Cancel cannot undo it and the next window shows it.
    choose("chorusPopupButton", QStringLiteral("Indent"));
    EXPECT_EQ(prefs().chorusMarker(), 1);
    click("cancelButton");
    EXPECT_EQ(prefs().chorusMarker(), 1);
    EXPECT_EQ(stored()->chorusMarker(), 1);
    open();
    EXPECT_EQ(find<QComboBox>("chorusPopupButton")->currentText(), QStringLiteral("Indent"));
}

TEST_F(PreferencesTest, ResetThenCancelChangesNothingAndResetThenDoneRestoresOnlyTheFonts)
{
    prefs().textfontprefs()->setSize(30);
    prefs().setLatinChords(true);
    prefs().save();
    const std::shared_ptr<FontPrefs> before = prefs().textfontprefs();
    open();
    click("resetButton");
    click("cancelButton");
    // A reset followed by Cancel must leave the very same font record object in the live settings,
    // not just an equal one.
    EXPECT_EQ(prefs().textfontprefs(), before);
    EXPECT_EQ(prefs().textfontprefs()->size(), 30);

    open();
    // The box is flipped before the reset, and the reset must put it back to the live value.
    find<QCheckBox>("printAutoZoom")->setChecked(!prefs().printAutoZoom()); // dropped by the reset
    const bool autoZoom = prefs().printAutoZoom();
    click("resetButton");
    EXPECT_EQ(find<QCheckBox>("printAutoZoom")->isChecked(), autoZoom);
    // After a reset, the font editor and the preview must both point at the window's own settings
    // copy, not at the live Prefs.
    EXPECT_EQ(window->findChild<FontPrefsView *>()->fontPrefs(), window->localprefs().textfontprefs());
    EXPECT_EQ(window->songView().songView().prefs(), &window->localprefs());
    click("doneButton");
    // Done after a reset restores default fonts, but the Latin naming set earlier stays true.
    EXPECT_EQ(prefs().textfontprefs()->toDict(), FontPrefs().toDict());
    EXPECT_TRUE(prefs().latinChords());
    EXPECT_EQ(prefs().printAutoZoom(), autoZoom);
    EXPECT_EQ(stored()->textfontprefs()->size(), FontPrefs().size());
}

TEST_F(PreferencesTest, DoneHandsOverTheEditedFontsRefreshesThePanesAndTheyOutliveTheWindow)
{
    open();
    QFont larger(QStringLiteral("DejaVu Serif"), 25);
    // The font panel is scripted to return this font. Choosing it changes only the window's copy,
    // so the live size still equals the stored one until Done.
    dialogs.fontPanelAnswers = {larger};
    click("fontButton");
    EXPECT_EQ(prefs().textfontprefs()->size(), stored()->textfontprefs()->size()) << "not before Done";
    calls.calls.clear();
    click("doneButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(calls.calls.contains(QStringLiteral("songList.refresh"))) << calls.calls.join(u',').toStdString();
    // Destroying the window must not take the handed-over fonts with it: the live and stored
    // values stay 25.
    window.reset();
    EXPECT_EQ(prefs().textfontprefs()->name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(prefs().textfontprefs()->size(), 25);
    EXPECT_EQ(stored()->textfontprefs()->size(), 25);
}

TEST_F(PreferencesTest, TheFontTabsShareOneEditorOnTheirOwnRecords)
{
    open();
    auto *tabs = find<QTabWidget>("layoutTabView");
    auto *editor = window->findChild<FontPrefsView *>();
    const Prefs &local = window->localprefs();
    // These are the window's own copies of the five font records, in the same order as the tabs.
    const std::shared_ptr<FontPrefs> records[] = {local.textfontprefs(), local.chordfontprefs(), local.tabfontprefs(),
                                                  local.commentfontprefs(), local.highlightfontprefs()};
    ASSERT_EQ(tabs->count(), 5);
    for (int index = 0; index < 5; ++index) {
        tabs->setCurrentIndex(index);
        EXPECT_EQ(editor->fontPrefs(), records[index]) << index;
        // The single editor is reparented into whichever tab is current and edits that tab's
        // record.
        EXPECT_EQ(editor->parentWidget(), tabs->currentWidget()) << index;
        EXPECT_NE(records[index], prefs().textfontprefs()) << "a record of the window's own";
    }
}

TEST_F(PreferencesTest, TheUserListHoldsTheCurrentSongsUsersRepeatsIncluded)
{
    prefs().setCurrentUser(QStringLiteral("Carla"));
    open();
    // With no current song the list is empty, but the edit field still shows the current user.
    EXPECT_EQ(find<QComboBox>("userComboBox")->count(), 0) << "no current song";
    EXPECT_EQ(find<QComboBox>("userComboBox")->currentText(), QStringLiteral("Carla"));

    delegate->setCurrentSong(
        writeSong(QStringLiteral("Rock/users.pro"), QStringLiteral("{c-Anna: in}\n{comment-Ben: a}\n{c-Ben: b}\nla")));
    open();
    auto *users = find<QComboBox>("userComboBox");
    QStringList listed;
    for (int index = 0; index < users->count(); ++index)
        listed.append(users->itemText(index));
    // Users come from both the c- and comment- directive forms, and repeats are kept, so Ben
    // appears twice.
    EXPECT_EQ(listed, (QStringList{"Anna", "Ben", "Ben"}));
    users->setEditText(QString());
    click("doneButton");
    // Clearing the field stores an empty name rather than no user at all.
    EXPECT_EQ(prefs().currentUser(), std::optional<QString>(QString())) << "an empty name, not none";
}

TEST_F(PreferencesTest, AFontSettingsFileDroppedIsImportedAndReachesTheApplicationOnDone)
{
    Prefs source;
    source.textfontprefs()->setName(QStringLiteral("DejaVu Sans Mono"));
    source.textfontprefs()->setSize(21);
    ASSERT_TRUE(source.exportFontPrefs(fontFile("fonts.vellorinfontsettings")));
    const QString song = outside(QStringLiteral("song.pro"));
    const QString fonts = fontFile("fonts.vellorinfontsettings");
    // Only the first path counts: a font settings file first is accepted whatever follows, and
    // anything else first is refused. The extension must match exactly, in lower case and with
    // nothing after it, and an empty drop is refused.
    const std::pair<QStringList, bool> drops[] = {
        {{song, fonts}, false},
        {{fonts, song}, true},
        {{fonts}, true},
        {{}, false},
        {{fontFile("fonts.VellorinFontSettings")}, false},
        {{fontFile("fonts.vellorinfontsettings.txt")}, false},
    };
    for (const auto &[paths, accepted] : drops)
        EXPECT_EQ(PreferencesController::acceptsDrop(paths), accepted) << paths.join(u',').toStdString();

    open();
    EXPECT_FALSE(window->performDrop({song}));
    EXPECT_TRUE(window->performDrop({fonts}));
    // A drop switches to the Layout tab, which is the second tab, and imports into the window's
    // copy. The font editor then points at the imported record.
    EXPECT_EQ(find<QTabWidget>("tabView")->currentIndex(), 1);
    EXPECT_EQ(find<QTabWidget>("tabView")->tabText(1), QStringLiteral("Layout"));
    EXPECT_EQ(window->localprefs().textfontprefs()->size(), 21);
    EXPECT_EQ(window->findChild<FontPrefsView *>()->fontPrefs(), window->localprefs().textfontprefs());
    EXPECT_NE(prefs().textfontprefs()->size(), 21) << "not before Done";
    click("doneButton");
    EXPECT_EQ(prefs().textfontprefs()->name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(prefs().textfontprefs()->size(), 21);
}

TEST_F(PreferencesTest, AnUnreadableFontSettingsFileLeavesTheFonts)
{
    const QString broken = outside(QStringLiteral("broken.vellorinfontsettings"), "{not json");
    open();
    const QJsonObject before = window->localprefs().textfontprefs()->toDict();
    LogCapture log;
    // An unreadable file is still taken as handled. It writes a logged error and leaves the fonts
    // exactly as they were.
    EXPECT_TRUE(window->performDrop({broken}));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Error reading font prefs json: ")))
        << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(window->localprefs().textfontprefs()->toDict(), before);
}

TEST_F(PreferencesTest, ExportWritesTheFontsAsEditedBeforeDone)
{
    open();
    dialogs.fontPanelAnswers = {QFont(QStringLiteral("DejaVu Serif"), 19)};
    click("fontButton");
    const QString target = fontFile("mine.vellorinfontsettings");
    dialogs.savePanelAnswers = {target};
    click("exportButton");
    ASSERT_EQ(dialogs.savePanelsShown.size(), 1);
    const Dialogs::SavePanel &panel = dialogs.savePanelsShown.first();
    // The save panel proposes the name Vellorin and only the font settings type.
    EXPECT_EQ(panel.fileName, QStringLiteral("Vellorin"));
    EXPECT_EQ(panel.allowedTypes, QStringList{"vellorinfontsettings"});
    // The home directory is offered when it has no Desktop folder; once Desktop exists, the
    // Desktop folder is offered instead.
    EXPECT_EQ(panel.directory, QDir::homePath()) << "no Desktop folder in the test's home";
    Prefs read;
    // The exported file already holds the font chosen in the panel, although Done was never
    // clicked.
    ASSERT_TRUE(read.importFontPrefs(target));
    EXPECT_EQ(read.textfontprefs()->name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(read.textfontprefs()->size(), 19);

    ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Desktop")));
    click("exportButton");
    EXPECT_EQ(dialogs.savePanelsShown.last().directory, QDir::home().filePath(QStringLiteral("Desktop")));
}

TEST_F(PreferencesTest, TheInstrumentActsAtOnceAndTheTuningButtonFollows)
{
    open();
    auto *tuning = find<QPushButton>("tuningButton");
    EXPECT_EQ(tuning->text(), QStringLiteral("E A D G B E"));
    EXPECT_FALSE(tuning->isHidden());
    // Choosing an instrument applies and saves it at once. The tuning button is hidden for Piano.
    choose("instrumentsPopupButton", QStringLiteral("Piano"));
    EXPECT_EQ(prefs().currentInstrument()->title(), QStringLiteral("Piano"));
    EXPECT_TRUE(tuning->isHidden());
    EXPECT_EQ(stored()->currentInstrumentTitle(), QStringLiteral("Piano"));
    choose("instrumentsPopupButton", QStringLiteral("Ukulele (D tuning)"));
    // The menu shows Ukulele (D tuning), but storage records Ukulele_D.
    EXPECT_EQ(stored()->currentInstrumentTitle(), QStringLiteral("Ukulele_D")) << "the name shown, the title stored";
    EXPECT_EQ(tuning->text(), QStringLiteral("A D F# B"));
    choose("instrumentsPopupButton", QStringLiteral("Guitar"));
    EXPECT_FALSE(tuning->isHidden());

    Chords *chords = prefs().chords();
    QSignalSpy ready(chords, &Chords::ready);
    if (!chords->isReady()) {
        ASSERT_TRUE(ready.wait(10000));
    }
    // The tuning text is scripted as accepted. The new tuning applies immediately and survives
    // Cancel.
    dialogs.textAnswers = {{Dialogs::Answer::Default, QStringLiteral("D A D G B E")}};
    click("tuningButton");
    EXPECT_EQ(tuning->text(), QStringLiteral("D A D G B E"));
    click("cancelButton");
    EXPECT_EQ(prefs().currentInstrument()->tuningDescription(), QStringLiteral("D A D G B E")) << "at once";
}

TEST_F(PreferencesTest, ThePreviewShowsTheSampleSongInTheEditedFonts)
{
    open();
    window->resize(700, 600);
    QApplication::processEvents();
    SongViewWidget &preview = window->songView();
    EXPECT_TRUE(window->samplesong()->isSampleSong());
    // The preview must already show the sample song with some height before the font is enlarged.
    const float before = preview.songView().heightOfSong();
    EXPECT_GT(before, 0);
    dialogs.fontPanelAnswers = {QFont(QStringLiteral("DejaVu Sans"), 40)};
    click("fontButton");
    EXPECT_GT(preview.songView().heightOfSong(), before);

    const QImage image = preview.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Any pixel that differs from the top-left corner counts as drawn content.
    const QRgb corner = image.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixel(x, y) != corner;
    EXPECT_TRUE(drawn);
}
TEST_F(PreferencesTest, ThePreferencesCommandOpensANewWindowAndTheOldOneEndsAsCancelWould)
{
    WindowSet windows(dialogs);
    delegate->setToolWindows(&windows);
    QAction *command = delegate->menus()->action(QStringLiteral("actShowPreferences"));
    ASSERT_NE(command, nullptr);
    // The command opens a window that is not modal and is parented to the main window.
    command->trigger();
    QPointer<PreferencesController> first = windows.preferencesController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), delegate->window());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());

    const double left = prefs().leftPrintMargin();
    first->findChild<QLineEdit *>(QStringLiteral("leftMargin"))->setText(QStringLiteral("33"));
    // Triggering the command again destroys the first window, which the QPointer sees as null. The
    // margin typed into it is discarded, as Cancel would discard it.
    command->trigger();
    EXPECT_EQ(first, nullptr) << "the old window is gone";
    ASSERT_NE(windows.preferencesController(), nullptr);
    EXPECT_TRUE(windows.preferencesController()->isVisible());
    EXPECT_EQ(prefs().leftPrintMargin(), left) << "nothing written";
    // The tool window set is detached before it goes out of scope at the end of the test.
    delegate->setToolWindows(nullptr);
}
