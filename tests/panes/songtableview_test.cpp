// The song tables in the launched, shown window: what typing selects is scrolled into view, and the Time column
// comes and goes at once through the View menu.
#include "songtableview.h"

#include "mainmenus.h"
#include "mainwindow.h"
#include "panestestwindow.h"
#include "songcolumns.h"
#include "songlistviewcontroller.h"
#include "vellorinappdelegate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

namespace {

class SongTableViewTest : public PanesTestWindow
{
protected:
    void showWindow()
    {
        delegate->window()->resize(1000, 600);
        delegate->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(delegate->window()));
        QCoreApplication::processEvents();
    }
    bool rowIsInView(int row) const
    {
        const QRect rect = table().visualRect(table().model()->index(row, 0));
        return rect.isValid() && table().viewport()->rect().contains(rect);
    }
    // The columns shown, left to right, fill the table's width.
    int shownColumnsWidth() const
    {
        int width = 0;
        for (int column = 0; column < SongColumns::ColumnCount; ++column)
            width += table().isColumnHidden(column) ? 0 : table().columnWidth(column);
        return width;
    }
};

} // namespace

// Typing "wh" selected "Whiskey Across a Autumn" a few rows below the first title beginning with w, but left it
// below the visible rows; the first letter alone was scrolled to.
TEST_F(SongTableViewTest, TypingSelectsAndScrollsToTheRowOfTheTitlesFirstLetters)
{
    // A library of a stage's size, ordered by title: many songs, then a few titles beginning with "W".
    for (int number = 0; number < 2000; ++number)
        write(QStringLiteral("Songs/Song %1.pro").arg(number, 4, 10, QLatin1Char('0')),
              QStringLiteral("{title: Song %1}\n[G]la\n").arg(number, 4, 10, QLatin1Char('0')));
    for (const char *title : {"Walk Alone", "Wandering Star", "Wayfaring Stranger", "Whiskey Across a Autumn",
                              "Wild Mountain Thyme", "Yarrow"})
        write(QStringLiteral("%1.pro").arg(QLatin1String(title)),
              QStringLiteral("{title: %1}\n[D]la\n").arg(QLatin1String(title)));
    launch();
    showWindow();
    clickRow(0);
    ASSERT_EQ(QApplication::focusWidget(), &table());

    struct Case
    {
        const char *typed;
        const char *title;
    };
    const Case cases[] = {
        {"wh", "Whiskey Across a Autumn"}, // a few rows below the first title beginning with w
        {"so", "Song 0000"},               // round past the last row
        {"wi", "Wild Mountain Thyme"},     // far down
        {"wa", "Walk Alone"},              // back up
        {"way", "Wayfaring Stranger"},
        {"s", "Song 0000"},
    };
    for (const Case &c : cases) {
        // A pause longer than the keyboard's input interval starts a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
        QCoreApplication::processEvents();
        ASSERT_TRUE(currentSong()) << c.typed;
        EXPECT_EQ(currentSong()->title(), QLatin1String(c.title)) << c.typed;
        const int row = rowOfTitle(QLatin1String(c.title));
        EXPECT_EQ(table().selectedRows(), QList<int>{row}) << c.typed;
        EXPECT_TRUE(rowIsInView(row)) << c.typed << ": row " << row << " at " << table().rowViewportPosition(row)
                                      << " of a viewport " << table().viewport()->height() << " high";
    }

    // Letters the window system times close together go on with the same title, however long the song the
    // first one chose took to show.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    const auto typeAt = [this](Qt::Key key, const QString &text, ulong time) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        press.setTimestamp(time);
        QApplication::sendEvent(&table(), &press);
    };
    typeAt(Qt::Key_W, QStringLiteral("w"), 100000);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeAt(Qt::Key_H, QStringLiteral("h"), 100080);
    EXPECT_EQ(currentSong()->title(), QStringLiteral("Whiskey Across a Autumn"));
}

// View ▸ Time Column took effect only after a restart: the column was shown beyond the table's right edge.
TEST_F(SongTableViewTest, TheTimeColumnMenuItemShowsAndHidesTheColumnAtOnce)
{
    writeSampleFolder();
    launch();
    showWindow();
    clickRow(0);
    QAction &item = *delegate->menus()->action(QStringLiteral("actShowTimeColumn"));
    ASSERT_FALSE(item.isChecked());
    ASSERT_TRUE(table().isColumnHidden(SongColumns::Time));
    const int width = table().viewport()->width();
    const QList<int> widthsBefore = {table().columnWidth(0), table().columnWidth(1), table().columnWidth(2)};

    for (const bool shown : {true, false, true}) {
        item.trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(item.isChecked(), shown);
        EXPECT_EQ(table().isColumnHidden(SongColumns::Time), !shown);
        EXPECT_NEAR(shownColumnsWidth(), width, SongColumns::ColumnCount) << "the columns shown fill the table";
        if (shown) {
            const int left = table().columnViewportPosition(SongColumns::Time);
            EXPECT_GT(table().columnWidth(SongColumns::Time), width / 20) << "wide enough to read";
            EXPECT_LE(left + table().columnWidth(SongColumns::Time), width + 1) << "inside the table";
        }
    }
    // Hidden again, the other columns take back the widths they had.
    item.trigger();
    QCoreApplication::processEvents();
    for (int column = 0; column < 3; ++column)
        EXPECT_NEAR(table().columnWidth(column), widthsBefore.at(column), 2) << column;
}
