// The table models of the song list and the playlist: column texts, dragged files and the reordering drop.
#include "playlisttablemodel.h"
#include "songstablemodel.h"

#include "libraryfolder.h"
#include "notesong.h"
#include "playlist.h"
#include "song.h"
#include "songs.h"

#include <QFile>
#include <QFont>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

class TableModels : public LibraryFolder
{
protected:
    TableModels()
    {
        write(QStringLiteral("a.pro"), songText("Alpha", "One", "{key: Bb}\n{time: 3:05}\n{musicpath: a.mp3}\n"));
        // The music file exists beside a.pro, so the path that a.pro names leads to a real file.
        write(QStringLiteral("a.mp3"), "ID3");
        write(QStringLiteral("b.pro"), songText("Bravo", QString(), "[Am]la\n"));
        // The models below show this library's songs, so the context must name it before the read.
        context.songsObject = &library;
        library.refresh();
    }

    // Returns the display text of each column of one row, in column order.
    QStringList row(const QAbstractItemModel &model, int row) const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts.append(model.data(model.index(row, column)).toString());
        return texts;
    }

    Songs library;
};

std::shared_ptr<PlayList> playlistOf(const QStringList &lines, const QString &file)
{
    // The playlist text begins with the line Set, which the saved file keeps as its first line.
    // The path lets a reordering drop save to a file.
    const auto playlist = PlayList::fromString(QStringLiteral("Set\n") + lines.join(u'\n'));
    playlist->setPath(file);
    return playlist;
}

QStringList entryTitles(const PlayList &playlist)
{
    QStringList titles;
    for (const SongPtr &entry : playlist.songs())
        titles.append(entry->title());
    return titles;
}

} // namespace

TEST_F(TableModels, SongListColumnsAndDraggedFiles)
{
    // Two rows, in title order. b.pro has no key line, yet its key column shows Am.
    SongsTableModel model(library);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(row(model, 0), QStringList({"Alpha \u266B", "One", "Bb", "3:05"}));
    EXPECT_EQ(row(model, 1), QStringList({"Bravo", "", "Am", ""}));
    // With German chord names on, the key Bb reads as B.
    prefs.setGermanChords(true);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("B"));

    library.setFilter(QStringLiteral("bravo"));
    // reload is called after the filter so the model lists only the filtered rows: here 1 of 2.
    model.reload();
    EXPECT_EQ(model.rowCount(), 1);
    // Two columns of the same row give one URL, because the drag carries each row's file once.
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0), model.index(0, 1)}));
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl::fromLocalFile(path(QStringLiteral("b.pro")))}));
    EXPECT_EQ(model.supportedDragActions(), Qt::CopyAction);
}

// Another program given the dragged file's URL finds the file by its own bytes, whatever its name.
TEST_F(TableModels, ADraggedFileWhoseNameIsNotUtf8KeepsItsBytesInItsUrl)
{
    // The lone byte \xe9 is not valid UTF-8, and # would begin a URL fragment if it were left
    // unencoded, so this name tests both cases.
    const QByteArray raw = QFile::encodeName(path(QString())) + "/Caf\xe9 #1.pro";
    // creat makes the file empty. Closing its descriptor must return 0.
    ASSERT_EQ(::close(::creat(raw.constData(), 0644)), 0);
    library.refresh();
    SongsTableModel model(library);
    library.setFilter(QStringLiteral("caf"));
    model.reload();
    ASSERT_EQ(model.rowCount(), 1);
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0)}));
    ASSERT_EQ(data->urls().size(), 1);
    const QUrl url = data->urls().at(0);
    EXPECT_EQ(url.scheme(), QStringLiteral("file"));
    // Percent-decoding the fully encoded path must give back the exact bytes of the name.
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()), raw);
    ::unlink(raw.constData());
}

TEST_F(TableModels, PlaylistColumnsShowTheLibrarysSongs)
{
    PlayListTableModel model;
    // The entries are a song with its own key, a note line, a song named by title alone, and a
    // song missing from the library.
    model.setPlayList(playlistOf({"Alpha - One [C#]", "#Tune%0Adown", "Bravo", "Gone - Away"}, path("set.lst")));
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(row(model, 0), QStringList({"Alpha \u266B", "One", "C#", "3:05"}));
    EXPECT_EQ(row(model, 1), QStringList({"Tune down", "", "", ""}));
    EXPECT_EQ(row(model, 2), QStringList({"Bravo", "", "Am", ""}));
    EXPECT_EQ(row(model, 3), QStringList({"Gone", "Away", "", ""}));
    // The key the entry sets for itself is bold. A row that shows the song's own key has no font
    // at all.
    EXPECT_TRUE(model.data(model.index(0, 2), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.data(model.index(2, 2), Qt::FontRole).isValid());
    // The note line is shown in italics.
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::FontRole).value<QFont>().italic());
}

TEST_F(TableModels, DraggingMovesTheFirstDraggedEntryAndSaves)
{
    PlayListTableModel model;
    const auto playlist = playlistOf({"A", "B", "C", "D", "E", "F"}, path("set.lst"));
    model.setPlayList(playlist);
    QSignalSpy reordered(&model, &PlayListTableModel::reordered);

    // The drag carries rows 3 and 5, D and F, in the model's own type.
    const std::unique_ptr<QMimeData> rows35(model.mimeData({model.index(3, 0), model.index(5, 0)}));
    EXPECT_TRUE(rows35->hasFormat(PlayListTableModel::songItemType));
    // Dropped onto row 3 itself: refused.
    EXPECT_FALSE(model.dropMimeData(rows35.get(), Qt::CopyAction, -1, -1, model.index(3, 0)));
    // Dropped above row 1: only row 3 moves.
    EXPECT_TRUE(model.dropMimeData(rows35.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    // Dropped above row 1, D lands at index 1 and F stays at the end. The order is saved to the
    // file at once, and reordered fires once.
    EXPECT_EQ(entryTitles(*playlist), QStringList({"A", "D", "B", "C", "E", "F"}));
    EXPECT_EQ(read(path("set.lst")), "Set\nA\nD\nB\nC\nE\nF\n");
    EXPECT_EQ(reordered.count(), 1);

    struct Case
    {
        int from;
        int target;
        QStringList order;
    };
    // From A D B C E F, moving row 0 to target 2 removes A and inserts it at 2 - 1 = 1, which
    // gives D A B C E F.
    const Case cases[] = {
        {0, 2, {"D", "A", "B", "C", "E", "F"}}, // from above: lands one row higher
        {2, 0, {"B", "D", "A", "C", "E", "F"}},
        {1, 6, {"B", "A", "C", "E", "F", "D"}}, // below the last row
    };
    for (const Case &c : cases) {
        const std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(c.from, 0)}));
        EXPECT_TRUE(model.canDropMimeData(dragged.get(), Qt::CopyAction, c.target, 0, QModelIndex()));
        EXPECT_TRUE(model.dropMimeData(dragged.get(), Qt::CopyAction, c.target, 0, QModelIndex()));
        EXPECT_EQ(entryTitles(*playlist), c.order) << c.from << " to " << c.target;
    }

    // Rows from another table, or beyond the end, are refused.
    PlayListTableModel other;
    other.setPlayList(playlistOf({"X", "Y"}, path("other.lst")));
    const std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0, 0)}));
    EXPECT_FALSE(model.canDropMimeData(foreign.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    EXPECT_FALSE(model.dropMimeData(foreign.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    const std::unique_ptr<QMimeData> first(model.mimeData({model.index(0, 0)}));
    // Target 7 lies past the 6 rows, so the drop is refused.
    EXPECT_FALSE(model.dropMimeData(first.get(), Qt::CopyAction, 7, 0, QModelIndex()));
    // One signal for the first drop and one for each of the three cases. The refused drops emit
    // nothing.
    EXPECT_EQ(reordered.count(), 4);
}

TEST_F(TableModels, DraggedPlaylistRowsCarryTheFilesOfResolvedSongs)
{
    PlayListTableModel model;
    model.setPlayList(playlistOf({"Alpha - One", "#note", "Gone", "Bravo"}, path("set.lst")));
    const std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(0, 0), model.index(1, 0), model.index(2, 0), model.index(3, 0)}));
    // Only the entries that resolve to a song file give a URL. The note line and Gone give none,
    // and the order of the rows is kept.
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl::fromLocalFile(path("a.pro")), QUrl::fromLocalFile(path("b.pro"))}));
}

// "Wild Rose - Tom Harper", its file deleted, was found by its title as another artist's "Wild Rose": the row
// showed Tom Harper beside the other song's key, and choosing it showed the other chart.
TEST_F(TableModels, AnEntryWhoseSongIsGoneShowsTheSongFoundInItsPlaceOrIsDimmed)
{
    write(QStringLiteral("Wild Rose - Tom Harper.pro"), songText("Wild Rose", "Tom Harper", "{key: D}\n"));
    write(QStringLiteral("Rock/Wild Rose - Ann Lee.pro"), songText("Wild Rose", "Ann Lee", "{key: G}\n{time: 2:30}\n"));
    library.refresh();
    PlayListTableModel model;
    model.setPlayList(
        playlistOf({"Wild Rose - Tom Harper", "Wild Rose - Tom Harper [E]", "Gone - Away", "#note", "Alpha - One"},
                   path("set.lst")));
    // While its file exists, the entry shows Tom Harper's own song and key.
    EXPECT_EQ(row(model, 0), QStringList({"Wild Rose", "Tom Harper", "D", ""}));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Wild Rose - Tom Harper.pro"))));
    library.refresh();

    struct Case
    {
        int row;
        QStringList texts;
        bool dimmed;
        const char *toolTip; // what it begins with
    };
    // Rows 0 and 1 now show Ann Lee's song. Row 1 keeps its own key, E, over her G, and both
    // tooltips name what the playlist asked for.
    const Case cases[] = {
        {0, {"Wild Rose", "Ann Lee", "G", "2:30"}, false, "The playlist names “Wild Rose - Tom Harper”"},
        {1, {"Wild Rose", "Ann Lee", "E", "2:30"}, false, "The playlist names “Wild Rose - Tom Harper”"},
        {2, {"Gone", "Away", "", ""}, true, "Song not found"},
        {3, {"note", "", "", ""}, false, ""},
        {4, {"Alpha \u266B", "One", "Bb", "3:05"}, false, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(row(model, c.row), c.texts) << c.row;
        for (int column = 0; column < model.columnCount(); ++column)
            EXPECT_EQ(model.data(model.index(c.row, column), Qt::ForegroundRole).isValid(), c.dimmed) << c.row;
        const QString toolTip = model.data(model.index(c.row, 0), Qt::ToolTipRole).toString();
        // Only the start of the tooltip is compared, as long as the expected text. An empty
        // expected text matches any tooltip.
        EXPECT_EQ(toolTip.left(QString::fromUtf8(c.toolTip).size()), QString::fromUtf8(c.toolTip)) << c.row;
    }
}
