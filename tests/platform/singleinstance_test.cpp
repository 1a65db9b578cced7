/*
 * Tests a guard that keeps one running instance per support folder through a local socket. The
 * first instance listens; a later start hands its file paths over, made absolute, and the listener
 * emits filesHandedOver. The tests cover a socket file left by a killed instance being taken over,
 * and names that differ per support folder and lie under XDG_RUNTIME_DIR or else the temporary
 * folder. They also cover refusal when the other side runs as another user, the socket folder's
 * owner and 0700 mode, refusal of a link or another user's folder in its place, and the fallback
 * to the cache folder.
 */
#include "singleinstance.h"

#include "logcapture.h"
#include "scopedenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file as a killed instance leaves it: bound, never listening, nobody behind it.
void leaveStaleSocket(const QString &path)
{
    // Binding puts the socket file on disk. Closing it without listen() leaves a file that nothing
    // accepts connections on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // address{} zeroed sun_path and std::copy writes no terminator, so the name must be strictly
    // shorter than sun_path for a zero byte to end it.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// Only the permission bits are kept in mode, so a folder made 0700 compares equal to 0700u
// whatever its file type bits.
struct FileStatus
{
    uint owner = 0;
    uint mode = 0;
};

// lstat reports a link as the link itself, not its target, so a link planted in the folder's place
// is seen as such.
FileStatus statusOf(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return {status.st_uid, uint(status.st_mode & 07777)};
}

// Neither end uses the socket: the first does not listen, the second hands nothing over.
void expectRefused(const QString &name, const QString &reason)
{
    // Both refusals are expected in the log: each must start with "No single running program: ",
    // and the given reason must appear somewhere in the captured lines.
    LogCapture log;
    SingleInstance first(name);
    EXPECT_FALSE(first.listen());
    // The 500 passed to handOver bounds the wait, so a refused hand-over fails quickly.
    EXPECT_FALSE(SingleInstance(name).handOver({QStringLiteral("/songs/Private.cho")}, 500));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("No single running program: ")));
    EXPECT_TRUE(log.lines().join(u'\n').contains(reason)) << log.lines().join(u'\n').toStdString();
}

// No XDG_RUNTIME_DIR, and a temporary folder of the test's own as the shared one.
struct TemporaryFolderEnvironment
{
    // With XDG_RUNTIME_DIR gone, the socket name falls back to the temporary folder.
    // QDir::tempPath reads TMPDIR on Unix, which now points into this test's own folder.
    TemporaryFolderEnvironment()
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    ~TemporaryFolderEnvironment()
    {
        restore("XDG_RUNTIME_DIR", runtimeBefore);
        restore("TMPDIR", tempBefore);
    }
    // qgetenv gives a null array for a variable that was unset. That variable is unset again,
    // while one that was set, even to nothing, is set back.
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // Members are initialised in declaration order before the constructor body runs. The old
    // values are therefore read before the body changes them, and temp exists when TMPDIR is
    // pointed at it.
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tempBefore = qgetenv("TMPDIR");
    // temp is destroyed after the destructor body has restored both variables.
    QTemporaryDir temp;
};

} // namespace

TEST(SingleInstance, ASecondStartHandsItsFilesToTheFirstAsAbsolutePaths)
{
    QTemporaryDir runtime;
    const QString name = runtime.filePath(QStringLiteral("vellorin-test"));
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    // The spy is attached before the hand-over so that no emission is missed; wait() runs the
    // event loop that delivers it.
    QSignalSpy handed(&first, &SingleInstance::filesHandedOver);

    SingleInstance second(name);
    // The relative path is expected back made absolute against this process's current folder,
    // while the absolute one passes unchanged.
    EXPECT_TRUE(second.handOver({QStringLiteral("relative.pro"), QStringLiteral("/songs/Grace.cho")}));
    ASSERT_TRUE(handed.wait(5000));
    EXPECT_EQ(handed[0][0].toStringList(),
              (QStringList{QDir::current().absoluteFilePath(QStringLiteral("relative.pro")),
                           QStringLiteral("/songs/Grace.cho")}));

    // Without files the second start only asks the first to come forward.
    EXPECT_TRUE(second.handOver({}));
    ASSERT_TRUE(handed.wait(5000));
    // handed[1] is the second emission: an empty list, the call to come forward.
    EXPECT_EQ(handed[1][0].toStringList(), QStringList());
}

TEST(SingleInstance, NobodyAnswersWhenNoFirstInstanceRunsAndAKilledOnesSocketIsTakenOver)
{
    QTemporaryDir runtime;
    const QString name = runtime.filePath(QStringLiteral("vellorin-test"));
    SingleInstance alone(name);
    // No socket file exists yet, so the hand-over fails within its 1000 ms.
    EXPECT_FALSE(alone.handOver({QStringLiteral("a.pro")}, 1000));

    leaveStaleSocket(name);
    // The stale file is there, but nothing accepts on it, so the hand-over still fails.
    EXPECT_FALSE(alone.handOver({QStringLiteral("a.pro")}, 1000));
    // listen() succeeds although the file already exists, taking the name over from the killed
    // instance.
    ASSERT_TRUE(alone.listen());
    QSignalSpy handed(&alone, &SingleInstance::filesHandedOver);
    EXPECT_TRUE(SingleInstance(name).handOver({QStringLiteral("/b.pro")}));
    EXPECT_TRUE(handed.wait(5000));
}

TEST(SingleInstance, EachSupportFolderHasItsOwnSocket)
{
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    // Set empty rather than unset: the names below are expected under QDir::tempPath, so an empty
    // value counts as no runtime folder.
    qputenv("XDG_RUNTIME_DIR", QByteArray());
    const QString a = SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin"));
    const QString b = SingleInstance::serverNameFor(QStringLiteral("/home/b/.local/share/vellorin"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QDir::tempPath() + QStringLiteral("/vellorin-")));
    // The same support folder always gives the same name, so a second start reaches the first.
    EXPECT_EQ(a, SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin")));

    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // Once the variable names a folder, the socket lies directly under it.
    EXPECT_TRUE(SingleInstance::serverNameFor(QStringLiteral("/x")).startsWith(runtime.path() + u'/'));
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
}

TEST(SingleInstance, AnotherUserNeitherHandsFilesOverNorReceivesThem)
{
    // A PeerUser maps a socket descriptor to a user id. This one always answers the effective uid
    // plus one, so the side using it takes its peer for another user, while the other side keeps
    // &SingleInstance::peerUserOf.
    const SingleInstance::PeerUser anotherUser = [](qintptr) { return std::optional<uint>(::geteuid() + 1); };
    const struct
    {
        const char *who;
        SingleInstance::PeerUser firstSees;
        SingleInstance::PeerUser secondSees;
        QString logged;
    } cases[] = {
        {"another user starts the program", anotherUser, &SingleInstance::peerUserOf,
         QStringLiteral("Refused a second start by another user")},
        {"another user's program listens", &SingleInstance::peerUserOf, anotherUser,
         QStringLiteral("The program listening on")},
    };
    for (const auto &c : cases) {
        LogCapture log;
        QTemporaryDir runtime;
        const QString name = runtime.filePath(QStringLiteral("vellorin-test"));
        SingleInstance first(name, c.firstSees);
        ASSERT_TRUE(first.listen()) << c.who;
        QSignalSpy handed(&first, &SingleInstance::filesHandedOver);
        // The result is not checked, since the refusing side differs between the cases. The only
        // requirement is that the listener never emits.
        SingleInstance(name, c.secondSees).handOver({QStringLiteral("/songs/Private.cho")});
        // The wait lasts until the refusing side has logged its reason.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.hasLineStartingWith(c.logged); }, 5000)) << c.who;
        // A short further wait lets any late emission arrive before the spy is checked.
        QTest::qWait(50);
        EXPECT_TRUE(handed.isEmpty()) << c.who;
    }
}

TEST(SingleInstance, TheSocketsFolderIsMadeForThisUserAloneAndALinkInItsPlaceIsRefused)
{
    const TemporaryFolderEnvironment environment;
    const QString name = SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin"));
    const QString folder = QFileInfo(name).path();
    // The folder is named after the effective uid under TMPDIR, which TemporaryFolderEnvironment
    // pointed at its own temporary folder.
    EXPECT_EQ(folder, environment.temp.filePath(QStringLiteral("vellorin-%1").arg(::geteuid())));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "naming the socket makes nothing";

    // Made on first use, and a folder of ours that others could enter is closed to them.
    for (const uint modeBefore : {0u, 0777u}) {
        // On the second pass the folder from the first pass is opened to everyone, and listen()
        // must close it to 0700 again.
        if (modeBefore != 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), modeBefore), 0);
        }
        SingleInstance first(name);
        ASSERT_TRUE(first.listen()) << modeBefore;
        EXPECT_EQ(statusOf(folder).owner, ::geteuid());
        EXPECT_EQ(statusOf(folder).mode, 0700u) << modeBefore;
    }

    // The folder is replaced by a link to another folder. The link is refused, and neither side
    // uses the socket.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    expectRefused(name, QStringLiteral("is not a folder"));
}

TEST(SingleInstance, AFolderPlantedByAnotherUserIsRefused)
{
    // chown to another user's id needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const TemporaryFolderEnvironment environment;
    const QString name = SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin"));
    const QString folder = QFileInfo(name).path();
    // Planted after the name was chosen, between the choice and the use.
    ASSERT_TRUE(QDir().mkdir(folder));
    // The folder has the right mode and belongs to uid 4242, so its owner alone must cause the
    // refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
    expectRefused(name, QStringLiteral("belongs to user 4242"));
}

// Without XDG_RUNTIME_DIR, another user may take the temporary folder's name first: the program then keeps one
// running instance through a folder in the user's own cache folder.
TEST(SingleInstance, ATemporaryFolderTakenByAnotherUserGivesWayToTheCacheFolder)
{
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char *how;
        bool needsRoot;
        bool cacheVariable; // XDG_CACHE_HOME set, else the home's .cache
    } cases[] = {
        {"a link", false, true},
        {"a link", false, false},
        {"an open folder of another user", true, true},
    };
    // Cases that need root are skipped when running without it; the others still run.
    for (const auto &c : cases) {
        if (c.needsRoot && !root)
            continue;
        const TemporaryFolderEnvironment environment;
        QTemporaryDir home;
        // HOME is pointed at a fresh folder, so the .cache fallback lands inside the test's own
        // space.
        const ScopedEnv homeVariable("HOME", home.path().toUtf8());
        const QString cache = c.cacheVariable ? home.filePath(QStringLiteral("elsewhere/cache"))
                                              : home.filePath(QStringLiteral(".cache"));
        // In the .cache case the value is empty, and the expected folder is then the home's
        // .cache.
        const ScopedEnv cacheVariable("XDG_CACHE_HOME", c.cacheVariable ? cache.toUtf8() : QByteArray());
        // taken is the name serverNameFor would use in the temporary folder; both cases occupy it
        // first.
        const QString taken = environment.temp.filePath(QStringLiteral("vellorin-%1").arg(::geteuid()));
        if (c.needsRoot) {
            ASSERT_TRUE(QDir().mkdir(taken));
            ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 4242, 4242), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(taken).constData(), 0777), 0);
        } else {
            // elsewhere is removed when this block ends, so the link dangles, yet it still
            // occupies the name.
            QTemporaryDir elsewhere;
            ASSERT_TRUE(QFile::link(elsewhere.path(), taken));
        }

        // The capture starts before serverNameFor, so its "Not using" line is caught.
        const LogCapture log;
        const QString name = SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin"));
        const QString folder = QFileInfo(name).path();
        EXPECT_EQ(folder, cache + QStringLiteral("/vellorin")) << c.how;
        // Naming falls back to <cache>/vellorin without making the cache folder yet.
        EXPECT_FALSE(QFileInfo::exists(cache)) << c.how << ": naming the socket makes nothing";
        SingleInstance first(name);
        ASSERT_TRUE(first.listen()) << c.how;
        QSignalSpy handed(&first, &SingleInstance::filesHandedOver);
        // The name is worked out a second time to show that a separate start picks the same
        // fallback and reaches the listener.
        EXPECT_TRUE(SingleInstance(SingleInstance::serverNameFor(QStringLiteral("/home/a/.local/share/vellorin")))
                        .handOver({QStringLiteral("/songs/Grace.cho")}))
            << c.how;
        EXPECT_TRUE(handed.wait(5000)) << c.how;
        EXPECT_EQ(statusOf(folder).owner, ::geteuid()) << c.how;
        EXPECT_EQ(statusOf(folder).mode, 0700u) << c.how;
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Not using %1").arg(taken))) << c.how;
    }
}
