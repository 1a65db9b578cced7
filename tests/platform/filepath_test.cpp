// Opening, making, listing and moving files by the bytes of their names.
#include "filepath.h"

#include "failingwrites.h"
#include "filename.h"
#include "rawfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The path of a name under the folder, as the library spells it.
QString pathOf(const QByteArray &bytes)
{
    return FileName::fromBytes(bytes);
}

} // namespace

TEST(FilePath, MakesOpensAndListsWhateverBytesTheNamesHold)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray deep = root + "/Lieder \xe9t\xe9/\x80\xff/Caf\xc3\xa9";
    QString error;
    ASSERT_TRUE(FilePath::makeFolders(pathOf(deep), &error)) << qPrintable(error);
    EXPECT_TRUE(FilePath::makeFolders(pathOf(deep))) << "a folder already there is fine";
    EXPECT_EQ(RawFiles::namesIn(root), QList<QByteArray>({"Lieder \xe9t\xe9"}));
    EXPECT_EQ(RawFiles::namesIn(root + "/Lieder \xe9t\xe9"), QList<QByteArray>({"\x80\xff"}));

    RawFiles::write(deep + "/s\xe9.pro", "bytes");
    RawFiles::write(deep + "/.hidden", "");
    EXPECT_FALSE(FilePath::makeFolders(pathOf(deep + "/s\xe9.pro/below"), &error)) << "a file is in the way";
    EXPECT_FALSE(error.isEmpty());
    QStringList names = FilePath::entryNames(pathOf(deep));
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral(".hidden"), pathOf("s\xe9.pro")}));

    QFile file;
    ASSERT_TRUE(FilePath::openForReading(pathOf(deep + "/s\xe9.pro"), file, &error)) << qPrintable(error);
    EXPECT_EQ(file.readAll(), "bytes");
    EXPECT_TRUE(FilePath::isFile(pathOf(deep + "/s\xe9.pro")));
    EXPECT_FALSE(FilePath::isFile(pathOf(deep)));
    EXPECT_TRUE(FilePath::isReadable(pathOf(deep)));
    QFile missing;
    EXPECT_FALSE(FilePath::openForReading(pathOf(deep + "/none.pro"), missing, &error));
    EXPECT_FALSE(error.isEmpty());
    RawFiles::removeTree(root + "/Lieder \xe9t\xe9");
}

// A category folder on another file system (a link to another disk) is reached by a copy: one that fails, even
// after it was put in place, leaves the song where it was and no second one beside it.
TEST(FilePath, AMoveAcrossFileSystemsThatFailsLeavesOnlyTheSource)
{
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/vellorin-XXXXXX"));
    struct stat hereStat, thereStat;
    if (!there.isValid() || ::stat(QFile::encodeName(here.path()), &hereStat) != 0 ||
        ::stat(QFile::encodeName(there.path()), &thereStat) != 0 || hereStat.st_dev == thereStat.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    const QString source = here.filePath(QStringLiteral("song.pro"));
    const QString destination = there.filePath(QStringLiteral("song.pro"));
    RawFiles::write(QFile::encodeName(source), "{title: Song}");
    for (const TextFile::WriteStep step : {TextFile::WriteStep::Flush, TextFile::WriteStep::Check}) {
        const FailingWrites fullDisk(step);
        QString error;
        EXPECT_FALSE(FilePath::move(source, destination, &error)) << int(step);
        EXPECT_FALSE(error.isEmpty()) << int(step);
        EXPECT_EQ(RawFiles::read(QFile::encodeName(source)), "{title: Song}") << int(step);
        EXPECT_FALSE(QFile::exists(destination)) << int(step);
    }
    EXPECT_TRUE(FilePath::move(source, destination));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(RawFiles::read(QFile::encodeName(destination)), "{title: Song}");
}

// A move never replaces a file, whatever the names; what could not move stays where it was.
TEST(FilePath, MovesByTheBytesAndNeverOverAnotherFile)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    RawFiles::makeFolder(root + "/Lieder \xe9t\xe9");
    RawFiles::makeFolder(root + "/Rock");
    struct Case
    {
        const char *what;
        QByteArray from;
        QByteArray to;
        QByteArray taken; // bytes already at the destination; empty when it is free
        bool moves;
    };
    const Case cases[] = {
        {"into a folder not UTF-8", "/Rock/a.pdf", "/Lieder \xe9t\xe9/a.pdf", {}, true},
        {"out of it", "/Lieder \xe9t\xe9/b\xe9.pdf", "/Rock/b\xe9.pdf", {}, true},
        {"onto a file", "/Rock/c.pdf", "/Lieder \xe9t\xe9/c.pdf", "other", false},
        {"from nowhere", "/Rock/none.pdf", "/Lieder \xe9t\xe9/none.pdf", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool exists = qstrcmp(c.what, "from nowhere") != 0;
        if (exists)
            RawFiles::write(root + c.from, "%PDF");
        if (!c.taken.isEmpty())
            RawFiles::write(root + c.to, c.taken);
        QString error;
        EXPECT_EQ(FilePath::move(pathOf(root + c.from), pathOf(root + c.to), &error), c.moves);
        EXPECT_EQ(error.isEmpty(), c.moves) << qPrintable(error);
        EXPECT_EQ(RawFiles::exists(root + c.from), exists && !c.moves);
        EXPECT_EQ(RawFiles::read(root + c.to), c.moves ? QByteArray("%PDF") : c.taken);
    }
    RawFiles::removeTree(root + "/Lieder \xe9t\xe9");
}
