// The user defaults answer at once and reach the file on a thread of their own, every change kept.
#include "userdefaults.h"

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
