// The second display: its refresh, zoom and auto-zoom with recording song displays, and the application's
// commands that make, show, zoom and refresh it.
#include "secondarysongviewwindowcontroller.h"

#include "appdelegatefixture.h"
#include "fakeappcontext.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "paths.h"
#include "pdfsong.h"
#include "pdfsongviewwidget.h"
#include "prefs.h"
#include "recordingsongdisplay.h"
#include "songviewviewcontroller.h"
#include "storedprefs.h"
#include "testfiles.h"
#include "textfile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The fixture runs a second display window over a RecordingSongDisplay, with a separate recording
// display standing in for the song pane. The window shows whatever `current` holds when it
// refreshes.
class SecondDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The support folder is emptied so the saved settings read back in each test come only
        // from that test.
        QDir(Paths::supportDirectory()).removeRecursively();
        context.prefsObject = &prefs;
        auto recording = std::make_unique<RecordingSongDisplay>();
        // A raw pointer is kept before ownership moves into the window, so tests can read what the
        // window set on the display.
        display = recording.get();
        // The song source is a lambda reading `current`, so a test changes the song by assigning
        // `current` and then refreshing.
        window = std::make_unique<SecondarySongViewWindowController>([this] { return current; }, mainDisplay,
                                                                     std::move(recording));
        // A known size gives the recording display a known viewport width to take.
        window->resize(600, 400);
        window->show();
    }

    SongPtr writeSong(const QString &name, const QString &text)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(TextFile::write(path, text));
        return std::make_shared<Song>(path);
    }

    static std::unique_ptr<Prefs> savedPrefs() { return StoredPrefs::read(); }

    FakeAppContext context;
    Prefs prefs;
    QTemporaryDir folder;
    SongPtr current;
    RecordingSongDisplay mainDisplay;
    RecordingSongDisplay *display = nullptr;
    std::unique_ptr<SecondarySongViewWindowController> window;
};

TEST_F(SecondDisplayTest, ZoomStepsAreKeptWithinTheLimitsAndSwitchAutoZoomOff)
{
    enum Step { In, Out, Reset };
    struct Case
    {
        float from;
        QList<Step> steps;
        float expected;
    };
    // At 5.0 a zoom-in, and at 0.25 a zoom-out, leave the scale unchanged. Steps multiply by 1.05
    // or 0.95, and Reset returns to 1.0.
    const Case cases[] = {
        {1.0f, {In, In}, float(1.0 * 1.05 * 1.05)}, // 1.1025, computed in double
        {1.0f, {Out}, 0.95f},
        {2.0f, {In, Reset}, 1.0f},
        {5.0f, {In}, 5.0f},
        {0.25f, {Out}, 0.25f},
    };
    for (const Case &c : cases) {
        // Auto-zoom is turned on before each case, so that every step's turning it off is seen.
        prefs.setAutozoomSecondary(true);
        display->setZoomScale(c.from);
        for (Step step : c.steps) {
            const int layouts = display->layouts;
            switch (step) {
            case In:
                window->zoomIn();
                break;
            case Out:
                window->zoomOut();
                break;
            case Reset:
                window->resetZoom();
                break;
            }
            // Each step lays the song out exactly once, and never with auto-zoom.
            EXPECT_EQ(display->layouts, layouts + 1);
            EXPECT_FALSE(display->lastAutozoom);
        }
        EXPECT_EQ(display->zoomScale(), c.expected) << c.from;
        EXPECT_EQ(prefs.zoomScaleSecondary(), c.expected);
        EXPECT_FALSE(prefs.autozoomSecondary());
        // The settings read back from storage show that each step also saved the scale and the
        // auto-zoom setting.
        const auto saved = savedPrefs();
        EXPECT_EQ(saved->zoomScaleSecondary(), c.expected);
        EXPECT_FALSE(saved->autozoomSecondary());
    }
}

TEST_F(SecondDisplayTest, AutoZoomFlipsItsSettingAndRefreshesEachTime)
{
    current = writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n[C]la"));
    // The first toggle gives true, so auto-zoom starts off. Each toggle flips the setting, saves
    // it and refreshes with it.
    for (bool expected : {true, false}) {
        const int layouts = display->layouts;
        window->autozoom();
        EXPECT_EQ(prefs.autozoomSecondary(), expected);
        EXPECT_EQ(savedPrefs()->autozoomSecondary(), expected);
        EXPECT_GT(display->layouts, layouts) << "refreshed";
        EXPECT_EQ(display->lastAutozoom, expected);
    }
}

TEST_F(SecondDisplayTest, TheRefreshTakesTheSongTheSettingsAndTheSongPanesTransposition)
{
    prefs.setZoomScaleSecondary(1.5f);
    prefs.setShowlyricsonlyOnSecondaryDisplay(true);
    // The transposition and the flat or sharp choice come from the song pane's display, not from
    // the settings.
    mainDisplay.setTranspose(3);
    mainDisplay.setAllChordsFlat(true);
    current = writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: Amazing Grace}\n{subtitle: Newton}\n[C]la"));
    window->refresh();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Amazing Grace"));
    EXPECT_EQ(display->zoomScale(), 1.5f);
    // Lyrics-only on the second display turns its chords off.
    EXPECT_FALSE(display->showChords);
    EXPECT_EQ(display->transpose(), 3);
    EXPECT_TRUE(display->allChordsFlat());
    EXPECT_FALSE(display->allChordsSharp());
    EXPECT_EQ(display->songSource(), current);

    prefs.setShowlyricsonlyOnSecondaryDisplay(false);
    mainDisplay.setAllChordsFlat(false);
    mainDisplay.setAllChordsSharp(true);
    // With no current song, the refresh still runs and clears the title.
    current.reset();
    window->refresh();
    EXPECT_EQ(window->windowTitle(), QString()) << "no current song";
    EXPECT_TRUE(display->showChords);
    EXPECT_FALSE(display->allChordsFlat());
    EXPECT_TRUE(display->allChordsSharp());
}

TEST_F(SecondDisplayTest, APdfSongThenATextSongSwitchTheViewAndScrollBothToTheTop)
{
    const QString path = folder.filePath(QStringLiteral("Sheet.pdf"));
    TestFiles::writePdfPages(path, {QStringLiteral("page one"), QStringLiteral("page two")});
    // Narrow enough for one page a screen.
    window->resize(300, 400);
    current = std::make_shared<PDFSong>(path);
    window->refresh();
    EXPECT_TRUE(window->pdfScrollView()->isVisible());
    EXPECT_FALSE(window->songScrollView()->isVisible());
    EXPECT_EQ(window->pdfSongView()->pdfSongView().pageCount(), 2);
    window->pdfScrollView()->verticalScrollBar()->setValue(100);
    // The ASSERT makes sure the PDF really scrolled, so the reset below means something.
    ASSERT_GT(window->pdfScrollView()->verticalScrollBar()->value(), 0);

    current = writeSong(QStringLiteral("text.pro"), QStringLiteral("{title: Text}\nla"));
    window->refresh();
    EXPECT_FALSE(window->pdfScrollView()->isVisible());
    EXPECT_TRUE(window->songScrollView()->isVisible());
    // Switching to the text song puts the PDF view back at the top too.
    EXPECT_EQ(window->pdfScrollView()->verticalScrollBar()->value(), 0);
    window->songScrollView()->verticalScrollBar()->setValue(100);
    ASSERT_GT(window->songScrollView()->verticalScrollBar()->value(), 0) << "the song is taller than the window";
    // A refresh with the same song also returns the text view to the top.
    window->refresh();
    EXPECT_EQ(window->songScrollView()->verticalScrollBar()->value(), 0);
}

TEST_F(SecondDisplayTest, AResizeLaysTheSongOutAgainFittingItOnlyWithAutoZoom)
{
    for (bool autozoom : {true, false}) {
        prefs.setAutozoomSecondary(autozoom);
        display->setZoomScale(1.25f);
        const int layouts = display->layouts;
        // Any resize lays the song out again, passing the current auto-zoom setting.
        window->resize(window->width() + 50, window->height());
        EXPECT_GT(display->layouts, layouts);
        EXPECT_EQ(display->lastAutozoom, autozoom);
        EXPECT_EQ(display->zoomScale(), 1.25f) << "the recording display keeps what it is given";
    }
}

TEST_F(SecondDisplayTest, TheWindowNeverKeepsTheApplicationRunningAndF11TogglesFullScreen)
{
    // With WA_QuitOnClose off, closing the main window alone can end the application.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
}

TEST_F(SecondDisplayTest, AChordClickDoesNothing)
{
    current = writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n[C]la"));
    window->refresh();
    // The refresh installs a chord click handler, and calling it must open no chord window.
    ASSERT_TRUE(display->chordClicked);
    display->chordClicked(QStringLiteral("C"), QRectF(0, 0, 10, 10));
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The second display is the only visible top-level window.
    EXPECT_EQ(std::ranges::count_if(windows, [](const QWidget *widget) { return widget->isVisible(); }), 1)
        << "no chord window";
}

class SecondDisplayCommandsTest : public AppDelegateTest
{
protected:
    void SetUp() override
    {
        AppDelegateTest::SetUp();
        launch(folder.path());
        // Events queued by the launch are handled before the test starts.
        QCoreApplication::processEvents();
    }

    QAction *action(const char *name) const { return delegate->menus()->action(QString::fromLatin1(name)); }
    // Each item is enabled before it is triggered, so the command runs whatever state the menus
    // left the item in.
    void run(const char *name)
    {
        QAction *item = action(name);
        item->setEnabled(true);
        item->trigger();
    }
    // This is the song pane's own display, the one zoom commands reach while the second display is
    // not active.
    SongDisplay &mainView() { return delegate->songViewViewController()->songView(); }
};

TEST_F(SecondDisplayCommandsTest, TheSecondDisplayIsMadeOnceAndFollowsTheCurrentSong)
{
    const SongPtr first = writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: First}\n[C]la"));
    delegate->setCurrentSong(first);
    // Before it exists, every call that would reach it is skipped, and the zoom keys go to the song pane.
    EXPECT_EQ(delegate->secondSongView(), nullptr);
    const float paneZoom = mainView().zoomScale();
    // With no second display yet, a zoom-in reaches the song pane.
    run("actZoomIn");
    EXPECT_GT(mainView().zoomScale(), paneZoom);

    run("actShowSecondarySongView");
    SecondarySongViewWindowController *second = delegate->secondSongView();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(), QStringLiteral("First"));
    // Closing only hides the window; showing it again reuses the same controller.
    second->close();
    run("actShowSecondarySongView");
    EXPECT_EQ(delegate->secondSongView(), second) << "kept for the run";
    EXPECT_TRUE(second->isVisible());

    const SongPtr next = writeSong(QStringLiteral("b.pro"), QStringLiteral("{title: Next}\n{capo: 2}\n[C]la"));
    delegate->setCurrentSong(next);
    // The title follows the new song at once; the transposition is checked only after queued
    // events run.
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Next"));
    QCoreApplication::processEvents();
    // The capo of 2 makes the song pane transpose by -2, and the second display copies that.
    EXPECT_EQ(second->songView().transpose(), -2) << "the song pane's transposition";

    // A step up in the song pane, from -2 to -1, reaches the second display too.
    delegate->songViewViewController()->transposeUp();
    EXPECT_EQ(second->songView().transpose(), -1);
}

TEST_F(SecondDisplayCommandsTest, ZoomGoesToTheSecondDisplayWhileItIsTheActiveWindow)
{
    delegate->setCurrentSong(writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n[C]la")));
    run("actShowSecondarySongView");
    SecondarySongViewWindowController *second = delegate->secondSongView();
    QApplication::setActiveWindow(second);
    ASSERT_TRUE(second->isActiveWindow());
    const float paneZoom = mainView().zoomScale();
    const float secondZoom = second->songView().zoomScale();
    run("actZoomIn");
    EXPECT_EQ(mainView().zoomScale(), paneZoom);
    // The expected value is computed in double and then narrowed to float.
    EXPECT_EQ(second->songView().zoomScale(), float(double(secondZoom) * 1.05));
    run("actResetZoom");
    // Reset on the active second display also stores 1.0 as its zoom setting.
    EXPECT_EQ(delegate->prefs()->zoomScaleSecondary(), 1.0f);

    // With the main window active again, a zoom-out goes to the pane, and the second display stays
    // at 1.0.
    QApplication::setActiveWindow(delegate->window());
    run("actZoomOut");
    EXPECT_EQ(second->songView().zoomScale(), 1.0f);
    EXPECT_LT(mainView().zoomScale(), paneZoom);
}

TEST_F(SecondDisplayCommandsTest, TheAutoZoomItemFollowsItsSettingWithOrWithoutTheWindow)
{
    const bool before = delegate->prefs()->autozoomSecondary();
    // Before any second display exists, the item still flips the setting and its check mark.
    run("actSecondaryAutoZoom");
    EXPECT_EQ(delegate->prefs()->autozoomSecondary(), !before);
    EXPECT_EQ(action("actSecondaryAutoZoom")->isChecked(), !before);

    run("actShowSecondarySongView");
    run("actSecondaryAutoZoom");
    EXPECT_EQ(delegate->prefs()->autozoomSecondary(), before);
    EXPECT_EQ(action("actSecondaryAutoZoom")->isChecked(), before);
    // The flip back is also saved to storage.
    EXPECT_EQ(StoredPrefs::read()->autozoomSecondary(), before);
}

} // namespace
