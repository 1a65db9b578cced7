// The device key on disk: made once, for its owner alone from its first byte, reused; a file that holds no key
// is kept aside; a file that cannot be used as it is keeps sharing off and stays as it is.
#include "logcapture.h"
#include "peerkey.h"
#include "peerkeyfile.h"
#include "testfiles.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The umask for the life of one object.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_before(::umask(mask))
    {}
    ~ScopedUmask() { ::umask(m_before); }

private:
    mode_t m_before;
};

class PeerKeyFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sharing"));
    const QString path = folder + QStringLiteral("/device-key.pem");

    // The key file's mode whenever a write has written its bytes but not yet flushed them.
    QList<int> modesWhileWriting()
    {
        QList<int> modes;
        TextFile::setWriteHook([&](TextFile::WriteStep step) {
            if (step == TextFile::WriteStep::Flush)
                for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                    modes.append(modeOf(QDir(folder).filePath(name)));
            return false;
        });
        const PeerKey key = PeerKeyFile::load(path).key;
        TextFile::setWriteHook({});
        EXPECT_FALSE(key.isNull());
        return modes;
    }

    // Everything in the folder with its bytes (a folder's as "<folder>").
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> all;
        for (const QFileInfo &entry :
             QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            all.insert(entry.fileName(), entry.isSymLink() ? "<link>"
                                         : entry.isDir()   ? QByteArray("<folder>")
                                                           : TestFiles::read(entry.filePath()));
        return all;
    }
};

} // namespace

TEST_F(PeerKeyFileTest, AKeyIsMadeOnceForItsOwnerAloneAndReusedOnEveryRun)
{
    // Whatever the umask, the file is never open to others, not even while its bytes are being written.
    const ScopedUmask open(0);
    EXPECT_EQ(modesWhileWriting(), QList<int>{0600});
    const PeerKey made = PeerKeyFile::load(path).key;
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
    EXPECT_EQ(PeerKeyFile::load(path).key.id(), made.id());
    EXPECT_EQ(PeerKeyFile::load(path).key.id(), made.id());
    EXPECT_EQ(TestFiles::read(path), made.toPem());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

TEST_F(PeerKeyFileTest, AKeyFileOthersCanReadIsClosedToThem)
{
    const PeerKey made = PeerKeyFile::load(path).key;
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const LogCapture log;
    EXPECT_EQ(PeerKeyFile::load(path).key.id(), made.id());
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("Sharing key %1 was open to other users, now closed to them").arg(path)));
}

TEST_F(PeerKeyFileTest, AFileThatHoldsNoKeyIsKeptAsideAndANewKeyTakesItsPlace)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not PEM", "not a key"},
        {"cut off", PeerKey::generate().toPem().left(60)},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        QDir(folder).removeRecursively();
        TestFiles::write(path, c.bytes);
        const LogCapture log;
        const PeerKey key = PeerKeyFile::load(path).key;
        ASSERT_FALSE(key.isNull()) << c.what;
        EXPECT_EQ(TestFiles::read(path), key.toPem()) << c.what;
        EXPECT_EQ(modeOf(path), 0600) << c.what;
        const QString aside = path + QStringLiteral(".bad");
        EXPECT_EQ(TestFiles::read(aside), c.bytes) << c.what;
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Sharing key %1 unusable (").arg(path))) << c.what;
        EXPECT_TRUE(log.lines().join(u'\n').contains(QStringLiteral("kept aside as %1").arg(aside))) << c.what;
    }
}

TEST_F(PeerKeyFileTest, EarlierCopiesKeptAsideAreNeverReplaced)
{
    TestFiles::write(path + QStringLiteral(".bad"), "first");
    // A name taken by a folder, and by a link to nowhere, is taken all the same.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".bad-2/inside")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), path + QStringLiteral(".bad-3")));
    TestFiles::write(path, "second");
    const PeerKey key = PeerKeyFile::load(path).key;
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(contents(), (QMap<QString, QByteArray>{{"device-key.pem", key.toPem()},
                                                     {"device-key.pem.bad", "first"},
                                                     {"device-key.pem.bad-2", "<folder>"},
                                                     {"device-key.pem.bad-3", "<link>"},
                                                     {"device-key.pem.bad-4", "second"}}));
}

// A key that cannot be read now may be read again once the fault is over: it is neither replaced nor moved,
// and sharing stays off for the run, with the reason for the user.
TEST_F(PeerKeyFileTest, AKeyFileThatCannotBeUsedAsItIsStaysAndSharingStaysOff)
{
    const PeerKey kept = PeerKey::generate();
    const PeerKeyFile::Reader failing = [](const QString &, QString *error) -> std::optional<QByteArray> {
        *error = QStringLiteral("Input/output error");
        return std::nullopt;
    };
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.pem"));
    const struct
    {
        const char *what;
        std::function<void()> plant;
        PeerKeyFile::Reader read;
        QString reason;
    } cases[] = {
        {"an I/O error", [&] { TestFiles::write(path, kept.toPem()); }, failing,
         QStringLiteral("cannot be read: Input/output error")},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside"))); },
         &PeerKeyFile::readWhole, QStringLiteral("it is not a file")},
        {"a link to a key",
         [&] {
             TestFiles::write(elsewhere, kept.toPem());
             ASSERT_TRUE(QFile::link(elsewhere, path));
         },
         &PeerKeyFile::readWhole, QStringLiteral("it is a link, not the key file itself")},
        {"a link to nowhere", [&] { ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("none")), path)); },
         &PeerKeyFile::readWhole, QStringLiteral("it is a link, not the key file itself")},
    };
    for (const auto &c : cases) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        c.plant();
        const QMap<QString, QByteArray> before = contents();
        const LogCapture log;
        const PeerKeyFile::Loaded loaded = PeerKeyFile::load(path, c.read);
        EXPECT_TRUE(loaded.key.isNull()) << c.what;
        EXPECT_EQ(loaded.problem, QStringLiteral("%1: %2").arg(path, c.reason)) << c.what;
        EXPECT_EQ(contents(), before) << c.what;
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Sharing key %1: %2, sharing stays off").arg(path, c.reason)))
            << c.what << log.lines().join(u'\n').toStdString();
    }
}

TEST_F(PeerKeyFileTest, AKeyFileOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TestFiles::write(path, PeerKey::generate().toPem());
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4242, 4242), 0);
    const PeerKeyFile::Loaded loaded = PeerKeyFile::load(path);
    EXPECT_TRUE(loaded.key.isNull());
    EXPECT_EQ(loaded.problem, QStringLiteral("%1: it belongs to user 4242").arg(path));
}
