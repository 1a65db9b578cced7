// The categories: which folders they are, how they sort, and the pop-up's items with their counts.
#include "categories.h"

#include "libraryfolder.h"

namespace {

using CategoriesTest = LibraryFolder;

} // namespace

TEST_F(CategoriesTest, WithoutSubfoldersOnlyAllSongs)
{
    // Files only in the root: there are no categories and no Unfiled item, and All Songs counts
    // both songs.
    write(QStringLiteral("a.pro"), songText("A"));
    write(QStringLiteral("b.cho"), songText("B"));
    Categories categories;
    categories.refresh();
    EXPECT_EQ(categories.count(), 0);
    EXPECT_FALSE(categories.hasUnfiled());
    const QList<PopupMenuItem> expected = {{"- All Songs - (2)", Categories::AllSongsTag, {}}};
    EXPECT_EQ(categories.popupMenuItems(true), expected);
}

TEST_F(CategoriesTest, CategoriesWithTheirCounts)
{
    writeSampleFolder();
    write(QStringLiteral("Tabs/One.tab"), "One\n");
    write(QStringLiteral("Tabs/Two.crd"), "Two\n");
    Categories categories;
    categories.refresh();
    // Hidden folders are no categories; names sort ignoring case.
    EXPECT_EQ(categories.categories(), QStringList({"acoustic", "Ballads", "Rock", "Tabs"}));
    EXPECT_TRUE(categories.hasUnfiled());
    EXPECT_TRUE(categories.existsCategory(QStringLiteral("Rock")));
    // Although sorting ignores case, looking up a category name does not.
    EXPECT_FALSE(categories.existsCategory(QStringLiteral("rock")));
    EXPECT_FALSE(categories.existsCategory(QString()));
    // The index is zero-based into the sorted list.
    EXPECT_EQ(categories.categoryAtIndex(1), QStringLiteral("Ballads"));
    // The root counts its song, its tab song and its PDF, not the chord file: the songs the library lists.
    const QList<PopupMenuItem> counted = {
        {"- All Songs - (8)", Categories::AllSongsTag, {}},    {"- Unfiled - (3)", Categories::UnfiledTag, {}},
        {"acoustic (1)", Categories::CategoryTag, "acoustic"}, {"Ballads (1)", Categories::CategoryTag, "Ballads"},
        {"Rock (1)", Categories::CategoryTag, "Rock"},         {"Tabs (2)", Categories::CategoryTag, "Tabs"},
    };
    EXPECT_EQ(categories.popupMenuItems(true), counted);
    const QList<PopupMenuItem> bare = {
        {"- All Songs -", Categories::AllSongsTag, {}},    {"- Unfiled -", Categories::UnfiledTag, {}},
        {"acoustic", Categories::CategoryTag, "acoustic"}, {"Ballads", Categories::CategoryTag, "Ballads"},
        {"Rock", Categories::CategoryTag, "Rock"},         {"Tabs", Categories::CategoryTag, "Tabs"},
    };
    // Without counts the items keep the same tags and order.
    EXPECT_EQ(categories.popupMenuItems(false), bare);
}

TEST_F(CategoriesTest, PdfFilesCountOnlyWhileSupported)
{
    writeSampleFolder();
    // An empty name counts the root's songs: three, with the PDF.
    EXPECT_EQ(Categories::numberOfSongsInCategory(QString()), 3);
    prefs.setSupportPDF(false);
    // With PDF support off, the root's PDF is no longer a song. A folder that does not exist
    // counts zero.
    EXPECT_EQ(Categories::numberOfSongsInCategory(QString()), 2);
    EXPECT_EQ(Categories::numberOfSongsInCategory(QStringLiteral("Missing")), 0);
}

TEST_F(CategoriesTest, NoUnfiledItemWhenTheRootHoldsNoSong)
{
    write(QStringLiteral("Rock/Highway.pro"), songText("Highway"));
    // The root holds only a chord file, which is not a song, so there is no Unfiled item.
    write(QStringLiteral("Guitar.chords.txt"), "{define: Am base-fret 1 frets x 0 2 2 1 0}\n");
    Categories categories;
    categories.refresh();
    EXPECT_FALSE(categories.hasUnfiled());
    const QList<PopupMenuItem> expected = {{"- All Songs - (1)", Categories::AllSongsTag, {}},
                                           {"Rock (1)", Categories::CategoryTag, "Rock"}};
    EXPECT_EQ(categories.popupMenuItems(true), expected);
}
