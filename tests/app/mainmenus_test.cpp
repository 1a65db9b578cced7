// The menu bar: its actions by name, the insert items' numbers, and keys that run only enabled commands.
#include "mainmenus.h"

#include "logcapture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

// Checks the six top-level titles in order, then that every action has a unique name starting with
// act, starts disabled, and is the one `action()` returns for that name.
TEST(MainMenus, EveryActionIsNamedOnceAndStartsWithoutACommand)
{
    QMainWindow window;
    const MainMenus menus(window);
    QStringList menuTitles;
    for (const QAction *top : window.menuBar()->actions())
        menuTitles.append(top->text());
    EXPECT_EQ(menuTitles, (QStringList{"&File", "&Edit", "&View", "&Song", "&Tools", "&Help"}));
    QSet<QString> names;
    for (const QAction *action : menus.actions()) {
        EXPECT_TRUE(action->objectName().startsWith(QLatin1String("act"))) << action->text().toStdString();
        EXPECT_FALSE(names.contains(action->objectName())) << action->objectName().toStdString();
        names.insert(action->objectName());
        // The key test below shows that `setCommand()` makes an item's key work, so an item with
        // no command stays disabled.
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        EXPECT_EQ(menus.action(action->objectName()), action);
    }
    // The capture is made only now, just before the one lookup that is expected to log the name it
    // could not find.
    const LogCapture log;
    EXPECT_EQ(menus.action(QStringLiteral("actNoSuchThing")), nullptr);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("No menu item actNoSuchThing")));
}

TEST(MainMenus, TheChordproItemsCarryTheirTemplateNumbers)
{
    QMainWindow window;
    const MainMenus menus(window);
    // The submenu is looked up by object name, and the ASSERT ends the test before a null menu is
    // read.
    const QMenu *chordpro = menus.menu(QStringLiteral("menuChordpro"));
    ASSERT_NE(chordpro, nullptr);
    QList<int> tags;
    for (const QAction *item : chordpro->actions())
        tags.append(item->data().toInt());
    // The tab conversion closes the submenu, without a number: it inserts no template.
    EXPECT_EQ(tags, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    // The item without a number is also the one identified by name.
    EXPECT_EQ(chordpro->actions().constLast()->objectName(), QStringLiteral("actConvertTabToChordpro"));
}

TEST(MainMenus, AKeyRunsItsCommandOnlyWhileTheActionIsEnabled)
{
    QMainWindow window;
    MainMenus menus(window);
    // Shortcuts only reach an active window, so the window is shown and activated, and the test
    // stops if the window system never makes it active.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int ran = 0;
    menus.setCommand(QStringLiteral("actNextSong"), [&ran] { ++ran; });
    // Ctrl+Down is the key of actNextSong, so it counts once while the action is enabled.
    QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ran, 1);
    // Disabling the action alone, without removing the command, is enough to silence its key.
    menus.action(QStringLiteral("actNextSong"))->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ran, 1) << "a disabled command's key does nothing";
}
