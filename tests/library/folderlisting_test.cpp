// The folder listing: which entries it keeps, what counts as a folder, and its order.
#include "folderlisting.h"

#include "filename.h"
#include "logcapture.h"
#include "rawfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates an empty file at path by opening it write-only and letting QFile close it on return.
// ASSERT_TRUE inside a void helper only ends this helper on failure, while the calling test goes
// on.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// Lists without stamps, as the one-argument call gives them; the last test checks that entries
// from this call carry no stamp, even for files.
QList<FolderListing::Entry> entriesOf(const QString &folder)
{
    return FolderListing::sortedEntries(folder);
}

// Keeps only files or only folders, in the listing's own order, so one comparison checks both the
// split and the order.
QStringList namesOf(const QList<FolderListing::Entry> &entries, bool folders)
{
    QStringList names;
    for (const FolderListing::Entry &entry : entries)
        if (entry.isDir == folders)
            names.append(entry.name);
    return names;
}

} // namespace

// Links count as what they point to; broken links, pipes and hidden entries are left out, as QDir leaves them.
TEST(FolderListingTest, KeepsWhatQDirListsAndTellsFoldersByTarget)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    touch(folder.filePath(QStringLiteral("b.pro")));
    touch(folder.filePath(QStringLiteral("Café.pro")));
    touch(folder.filePath(QStringLiteral(".hidden.pro")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Rock")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".Hidden")));
    // LinkedFolder points at Rock, so it is expected among the folders; linked.pro points at
    // b.pro, so it is expected among the files.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("Rock")), folder.filePath(QStringLiteral("LinkedFolder"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("b.pro")), folder.filePath(QStringLiteral("linked.pro"))));
    // Nothing named gone.pro is ever created, so broken.pro is a link with no target.
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("gone.pro")), folder.filePath(QStringLiteral("broken.pro"))));
    // mkfifo makes a named pipe with mode 0600 under a name that looks like a song file; the
    // listing must drop it all the same.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.pro"))).constData(), 0600), 0);

    const QList<FolderListing::Entry> entries = entriesOf(folder.path());
    EXPECT_EQ(namesOf(entries, false), QStringList({"b.pro", "Café.pro", "linked.pro"}));
    EXPECT_EQ(namesOf(entries, true), QStringList({"LinkedFolder", "Rock"}));
    QStringList all;
    for (const FolderListing::Entry &entry : entries)
        all.append(entry.name);
    // Without QDir::Hidden and QDir::System, QDir leaves out hidden entries, broken links and
    // pipes. Sorting it ignoring case matches the listing here, because no two names differ only
    // by case.
    QStringList byQDir = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    std::sort(byQDir.begin(), byQDir.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // Any entry kept or dropped differently from QDir shows up as a difference in this one list.
    EXPECT_EQ(all, byQDir);
}

// Entries no song can be made of are left out, without reading anything.
TEST(FolderListingTest, LeavesOutLockFilesAndLinksToPipes)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    touch(folder.filePath(QStringLiteral("song.pro")));
    touch(folder.filePath(QStringLiteral("~$song.pro")));
    touch(folder.filePath(QStringLiteral("~song.pro"))); // only the lock files' own prefix is left out
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    // A regular-looking .pro name whose link leads to a pipe; it is left out as the pipe itself
    // would be.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("pipe")), folder.filePath(QStringLiteral("pipe.pro"))));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("R\u00f6ck")));

    LogCapture log;
    const QList<FolderListing::Entry> entries = entriesOf(folder.path());
    EXPECT_EQ(namesOf(entries, false), QStringList({"song.pro", "~song.pro"}));
    EXPECT_EQ(namesOf(entries, true), QStringList({"R\u00f6ck"}));
    EXPECT_EQ(log.lines(), QStringList());
}

// A name that is not UTF-8, of a file or a folder, is listed under a name that leads back to its bytes.
TEST(FolderListingTest, ListsNamesThatAreNotUtf8UnderTheirOwnBytes)
{
    QTemporaryDir temporary;
    // Working in bytes lets names be created exactly as given, without passing through QString.
    const QByteArray folder = QFile::encodeName(temporary.path());
    for (const char *name : {"caf\xe9.pro", "\x80\xff.pro", "S\xc3\xa4nger.pro"})
        RawFiles::write(folder + '/' + name, {});
    RawFiles::makeFolder(folder + "/Lieder \xe9t\xe9");

    LogCapture log;
    const QList<FolderListing::Entry> entries =
        FolderListing::sortedEntries(temporary.path(), FolderListing::Stamps::With);
    QList<QByteArray> files;
    QList<QByteArray> folders;
    for (const FolderListing::Entry &entry : entries) {
        EXPECT_EQ(entry.stamp.exists(), !entry.isDir) << qPrintable(FileName::displayName(entry.name));
        (entry.isDir ? folders : files).append(FileName::toBytes(entry.name));
    }
    // Sorted by bytes so that the check does not depend on how the listing orders such names: 'S'
    // (0x53) comes before 'c' (0x63), which comes before 0x80.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, QList<QByteArray>({"S\xc3\xa4nger.pro", "caf\xe9.pro", "\x80\xff.pro"}));
    EXPECT_EQ(folders, QList<QByteArray>({"Lieder \xe9t\xe9"}));
    EXPECT_EQ(log.lines(), QStringList());
    // The folder is removed by its raw bytes before the temporary folder goes.
    RawFiles::removeTree(folder + "/Lieder \xe9t\xe9");
}

TEST(FolderListingTest, SortsIgnoringCaseThenByCharacters)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    for (const char *name : {"b.pro", "B.pro", "a.pro", "C.pro"})
        touch(folder.filePath(QString::fromUtf8(name)));
    // Ignoring case settles a, b and C; "B.pro" and "b.pro" tie, and then 'B' (0x42) comes before
    // 'b' (0x62).
    EXPECT_EQ(namesOf(entriesOf(folder.path()), false), QStringList({"a.pro", "B.pro", "b.pro", "C.pro"}));
}

// The expected order is computed with Qt's comparison, not written by hand, so the test holds the
// listing to Qt wherever these names happen to fall.
TEST(FolderListingTest, SortsAsQtComparesIgnoringCase)
{
    // Punctuation between the capitals and the small letters, prefixes, accents, a Kelvin sign, characters outside
    // the basic plane: the order is Qt's comparison ignoring case, then by characters.
    const QStringList names = {
        QStringLiteral("_x.pro"),          QStringLiteral("Ax.pro"),         QStringLiteral("ax.pro"),
        QStringLiteral("[b].pro"),         QStringLiteral("ab.pro"),         QStringLiteral("abc.pro"),
        QStringLiteral("AB.pro"),          QStringLiteral("\u00c9mile.pro"), QStringLiteral("\u00e9mile.pro"),
        QStringLiteral("Eve.pro"),         QStringLiteral("Zo\u00eb.pro"),   QStringLiteral("zoe.pro"),
        QStringLiteral("\u212Aey.pro"),    QStringLiteral("key.pro"),        QStringLiteral("Kez.pro"),
        QStringLiteral("a\U0001F3B8.pro"), QStringLiteral("a~.pro"),         QStringLiteral("A\u00df.pro"),
    };
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    for (const QString &name : names)
        touch(folder.filePath(name));
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        // Ties ignoring case fall back to QString's operator<, which compares UTF-16 code units:
        // "Ax.pro" and "ax.pro" tie, and 'A' puts "Ax.pro" first.
        return order != 0 ? order < 0 : a < b;
    });
    EXPECT_EQ(namesOf(entriesOf(folder.path()), false), expected);
}

TEST(FolderListingTest, AFolderThatCannotBeListedHasNoEntries)
{
    QTemporaryDir temporary;
    // A path that does not exist gives an empty list, not an error.
    EXPECT_TRUE(entriesOf(QDir(temporary.path()).filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(FolderListingTest, TakesTheStampsOfFilesWhenAsked)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    touch(folder.filePath(QStringLiteral("a.pro")));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("a.pro")), folder.filePath(QStringLiteral("b.pro"))));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Rock")));
    const FileStamp file = FileStamp::of(folder.filePath(QStringLiteral("a.pro")));
    ASSERT_TRUE(file.exists());

    const QList<FolderListing::Entry> stamped =
        FolderListing::sortedEntries(folder.path(), FolderListing::Stamps::With);
    // Ignoring case, a.pro, b.pro and Rock sort in that order, which the index checks below rely
    // on.
    ASSERT_EQ(stamped.size(), 3);
    EXPECT_EQ(stamped[0].stamp, file);
    EXPECT_EQ(stamped[1].stamp, file) << "a link has the stamp of the file it points to";
    EXPECT_FALSE(stamped[2].stamp.exists()) << "folders have none";
    // The one-argument listing leaves the stamp empty for every entry, files included.
    for (const FolderListing::Entry &entry : entriesOf(folder.path()))
        EXPECT_FALSE(entry.stamp.exists()) << qPrintable(entry.name);
}
