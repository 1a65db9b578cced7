/*
 * Builds and drives the launched application for the pane tests. The constructor clears stored
 * settings so each test starts as a first launch. launch or startLaunch then stores the test's
 * temporary folder as the song folder and creates the delegate with the scripted dialogs and the
 * fake clock. Every other helper reaches the panes through that delegate. Files are written and
 * read under the temporary folder by relative path, so a test writes its songs before launching
 * for the first load to see them. Clicks are real mouse events on the table's viewport, followed
 * by an event-loop pass.
 */
#include "panestestwindow.h"

#include "doubleclicktextview.h"
#include "libraryload.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "mainwindowpanes.h"
#include "paths.h"
#include "prefs.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "songviewviewcontroller.h"
#include "textfile.h"
#include "userdefaults.h"
#include "vellorinappdelegate.h"

#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// gtest builds the fixture before SetUp runs, so these removals happen before any launch reads the
// settings.
PanesTestWindow::PanesTestWindow()
{
    // Each test starts as a first launch: no settings, no stored folder or pane widths.
    QDir(Paths::supportDirectory()).removeRecursively();
    for (const char *key :
         {"songDirSecurityBookmark", "currentSongPath", "songListViewController.width", "songViewViewController.width",
          "songEditViewController.width", "mainWindow.geometry", "mainWindow.maximized"})
        UserDefaults::remove(QString::fromLatin1(key));
}

PanesTestWindow::~PanesTestWindow() = default;

void PanesTestWindow::launch(bool withSongFolder)
{
    // The result is checked with EXPECT, not ASSERT: a load that never ends is reported, but the
    // test goes on.
    startLaunch(withSongFolder);
    EXPECT_TRUE(waitForLibrary(*delegate->songs()));
    // One more event-loop pass lets the events queued by the finished load run before the test
    // looks at the panes.
    QCoreApplication::processEvents();
}

void PanesTestWindow::startLaunch(bool withSongFolder)
{
    // Without this, no folder is stored, since the constructor removed the key, and the launch
    // starts with no song folder.
    if (withSongFolder)
        UserDefaults::setValue(QStringLiteral("songDirSecurityBookmark"), folder.path());
    // A relaunch after delegate.reset() gets new panes built on the same scripted dialogs and
    // clock, so answers and recorded questions carry across.
    delegate = std::make_unique<VellorinAppDelegate>(dialogs, MainWindowPanes::maker(dialogs, clock));
    // Nothing is awaited here, so the library may still be loading when this returns.
    delegate->applicationDidFinishLaunching();
}

void PanesTestWindow::writeSampleFolder()
{
    write("Amazing Grace.pro", "{title: Amazing Grace}\n{subtitle: Traditional}\n{key: G}\n[G]Amazing [C]grace\n");
    write("Live/Wild Rover.pro", "{title: Wild Rover}\n{key: D}\n[D]I've been a wild rover\n");
    write("Live/amsterdam.pro", "{title: amsterdam}\n{subtitle: Brel}\n{key: Am}\n[Am]Dans le port\n");
    write("Blues/Yesterday.pro", "{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday\n");
}

QString PanesTestWindow::write(const QString &relativePath, const QString &text)
{
    const QString file = path(relativePath);
    // mkpath first creates any missing subfolder, such as Live or Blues. Both steps use EXPECT, so
    // a failed write is reported without stopping the test.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    EXPECT_TRUE(TextFile::write(file, text));
    return file;
}

QString PanesTestWindow::path(const QString &relativePath) const
{
    // QDir::filePath returns an absolute argument unchanged, so passing a full path is harmless.
    return QDir(folder.path()).filePath(relativePath);
}

QString PanesTestWindow::read(const QString &path)
{
    // value_or turns a failed read, such as of a removed file, into an empty string, so tests can
    // compare texts directly.
    return TextFile::read(path, TextFile::LastResort::Latin1).value_or(QString());
}

SongListViewController &PanesTestWindow::songList() const
{
    // Precondition: a launched delegate whose song list pane is a SongListViewController.
    // Otherwise the cast gives null and the dereference has nothing to refer to.
    return *dynamic_cast<SongListViewController *>(delegate->panes().songList);
}

SongEditViewController &PanesTestWindow::editor() const
{
    return *dynamic_cast<SongEditViewController *>(delegate->panes().songEdit);
}

SongTableView &PanesTestWindow::table() const
{
    return *songList().songsTable();
}

Prefs &PanesTestWindow::prefs() const
{
    return *delegate->prefs();
}

QStringList PanesTestWindow::rowTitles() const
{
    QStringList titles;
    for (int row = 0; row < delegate->songs()->numberOfRows(); ++row)
        titles.append(delegate->songs()->songForRow(row)->title());
    return titles;
}

int PanesTestWindow::rowOfTitle(const QString &title) const
{
    // Gives -1 for a title that is not listed; with duplicate titles the first row wins.
    return int(rowTitles().indexOf(title));
}

void PanesTestWindow::clickRow(int row)
{
    // The click lands at the centre of the row's first cell, in the viewport coordinates that
    // visualRect gives.
    const QRect rect = table().visualRect(table().model()->index(row, 0));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Lets the selection change reach the other panes before the test checks them.
    QCoreApplication::processEvents();
}

void PanesTestWindow::selectRows(const QStringList &titles)
{
    // Blocking the selection model's signals keeps everything connected to selection changes from
    // reacting. Tests that want a reaction emit it themselves.
    const QSignalBlocker quiet(table().selectionModel());
    table().clearSelection();
    for (const QString &title : titles)
        table().selectionModel()->select(table().model()->index(rowOfTitle(title), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void PanesTestWindow::typeIntoEditor(const QString &text)
{
    // Moving to the end first puts the typed text after the song's last line, so tests can check
    // the text with endsWith.
    editor().songTextView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor().songTextView(), text);
}

SongPtr PanesTestWindow::songPaneSong() const
{
    // The song pane refreshes after the change that caused it, so queued events run before it is
    // asked.
    QCoreApplication::processEvents();
    return delegate->songViewViewController()->song();
}

SongPtr PanesTestWindow::currentSong() const
{
    return delegate->currentSong();
}

MainWindow &PanesTestWindow::window() const
{
    return *delegate->window();
}

QMenu *PanesTestWindow::menu(const char *name) const
{
    return delegate->menus()->menu(QString::fromLatin1(name));
}

QAction *PanesTestWindow::action(const char *name) const
{
    return delegate->menus()->action(QString::fromLatin1(name));
}

void PanesTestWindow::chooseFromMenuBar(const QList<const char *> &menus, const char *item)
{
    QMenuBar &bar = *window().menuBar();
    QWidget *clicked = &bar;
    QRect place = bar.actionGeometry(menu(menus.first())->menuAction());
    // The loop makes menus.size() + 1 clicks. With menus {"File", "Export"} and item X: File on
    // the bar, then Export in the File menu, then X in the Export menu, and the third pass breaks
    // after its click.
    for (qsizetype each = 0; each <= menus.size(); ++each) {
        QTest::mouseMove(clicked, place.center());
        QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, place.center());
        if (each == menus.size())
            break;
        QMenu *opened = menu(menus.at(each));
        // Menus open asynchronously, so this waits up to a second for each popup to become
        // visible.
        ASSERT_TRUE(QTest::qWaitFor([opened] { return opened->isVisible(); }, 1000)) << menus.at(each);
        clicked = opened;
        QAction *next = each + 1 < menus.size() ? menu(menus.at(each + 1))->menuAction() : action(item);
        // A disabled item would ignore the click, so the test stops here, naming the item by its
        // objectName.
        ASSERT_TRUE(next->isEnabled()) << next->objectName().toStdString();
        place = opened->actionGeometry(next);
    }
    QCoreApplication::processEvents();
    // After the last click every popup should be closed; one still open means the item was not
    // chosen.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "every menu closed";
}
