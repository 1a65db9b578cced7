// The user defaults answer at once and reach the file on a thread of their own, every change kept.
#include "userdefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// What the file holds, read as another process would.
QSettings onDisk()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vellorin"),
                     QStringLiteral("vellorin"));
}

} // namespace

// Changes in quick succession coalesce into writes that began later, and none of them is lost; the values written by
// another program meanwhile stay in the file.
TEST(UserDefaults, EveryChangeReachesTheFileBesideOtherPrograms)
{
    UserDefaults::setValue(QStringLiteral("gone"), 1);
    UserDefaults::synchronize();
    {
        QSettings other = onDisk();
        other.setValue(QStringLiteral("theirs"), QStringLiteral("kept"));
    }

    for (int step = 0; step < 50; ++step)
        UserDefaults::setValue(QStringLiteral("step"), step);
    UserDefaults::setValue(QStringLiteral("path"), QStringLiteral("/songs/Blues/a.pro"));
    UserDefaults::remove(QStringLiteral("gone"));
    EXPECT_EQ(UserDefaults::value(QStringLiteral("step")).toInt(), 49) << "the process sees its change at once";
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("gone")));
    UserDefaults::synchronize();

    const QSettings file = onDisk();
    EXPECT_EQ(file.value(QStringLiteral("step")).toInt(), 49);
    EXPECT_EQ(file.value(QStringLiteral("path")).toString(), QStringLiteral("/songs/Blues/a.pro"));
    EXPECT_FALSE(file.contains(QStringLiteral("gone")));
    EXPECT_EQ(file.value(QStringLiteral("theirs")).toString(), QStringLiteral("kept"));
}

// A change the disk refused is written by a later write, and quitting tries it once more.
TEST(UserDefaults, AChangeAWriteFailedToMakeIsMadeByTheNextTry)
{
    UserDefaults::setValue(QStringLiteral("before"), 1);
    UserDefaults::synchronize();
    const QString folder = QFileInfo(onDisk().fileName()).absolutePath();
    const QString aside = folder + QStringLiteral(".aside");
    ASSERT_TRUE(QDir().rename(folder, aside));
    // A file where the folder should be: no settings file can be written.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    UserDefaults::setValue(QStringLiteral("refused"), QStringLiteral("then written"));
    UserDefaults::synchronize();
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().rename(aside, folder));
    EXPECT_FALSE(onDisk().contains(QStringLiteral("refused")));

    UserDefaults::synchronize();
    EXPECT_EQ(onDisk().value(QStringLiteral("refused")).toString(), QStringLiteral("then written"));
}
