// The device key on disk: made once, for its owner alone, reused; a file that holds no key is kept aside.
#include "logcapture.h"
#include "peerkey.h"
#include "peerkeyfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

class PeerKeyFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sharing"));
    const QString path = folder + QStringLiteral("/device-key.pem");
};

} // namespace

TEST_F(PeerKeyFileTest, AKeyIsMadeOnceForItsOwnerAloneAndReusedOnEveryRun)
{
    const PeerKey made = PeerKeyFile::load(path);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(TestFiles::read(path), made.toPem());
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("device-key.pem")});

    // A folder others could enter is closed to them on the next run.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const LogCapture log;
    EXPECT_EQ(PeerKeyFile::load(path).id(), made.id());
    EXPECT_EQ(PeerKeyFile::load(path).id(), made.id());
    EXPECT_EQ(TestFiles::read(path), made.toPem());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

TEST_F(PeerKeyFileTest, AFileThatHoldsNoKeyIsKeptAsideAndANewKeyTakesItsPlace)
{
    const struct
    {
        const char *what;
        QByteArray bytes; // empty: a folder where the file should be
    } cases[] = {
        {"not PEM", "not a key"},
        {"cut off", PeerKey::generate().toPem().left(60)},
        {"a folder", QByteArray()},
    };
    for (const auto &c : cases) {
        QDir(folder).removeRecursively();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside"))) << c.what;
        else
            TestFiles::write(path, c.bytes);
        const LogCapture log;
        const PeerKey key = PeerKeyFile::load(path);
        ASSERT_FALSE(key.isNull()) << c.what;
        EXPECT_EQ(TestFiles::read(path), key.toPem()) << c.what;
        EXPECT_EQ(modeOf(path), 0600) << c.what;
        const QString aside = path + QStringLiteral(".bad");
        if (c.bytes.isEmpty())
            EXPECT_TRUE(QFileInfo::exists(aside + QStringLiteral("/inside"))) << c.what;
        else
            EXPECT_EQ(TestFiles::read(aside), c.bytes) << c.what;
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Sharing key %1 unusable (").arg(path))) << c.what;
        EXPECT_TRUE(log.lines().join(u'\n').contains(QStringLiteral("kept aside as %1").arg(aside))) << c.what;
    }
}

TEST_F(PeerKeyFileTest, AFileThatCannotBeKeptAsideIsNeverOverwritten)
{
    TestFiles::write(path, "not a key");
    // A folder full of things where the file would go aside: it can neither be removed nor replaced.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".bad/inside")));
    const LogCapture log;
    const PeerKey key = PeerKeyFile::load(path);
    EXPECT_FALSE(key.isNull()) << "this run shares with a key of its own";
    EXPECT_EQ(TestFiles::read(path), "not a key");
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Could not move %1 aside").arg(path)));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Could not keep the sharing key in %1").arg(path)));
}
