// The device's key on disk, so that it stays the same from one run to the next.
#include "peerkeyfile.h"

#include "filebytes.h"
#include "log.h"
#include "privatefolder.h"
#include "textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough names for every earlier copy anyone would keep; past them the file stays where it is.
constexpr int kAsideNames = 100;

// A key made for this run only, since it cannot be kept.
PeerKey unkept(const QString &path, const QString &reason)
{
    Log::write(QStringLiteral("Could not keep the sharing key in %1: %2").arg(path, reason));
    return PeerKey::generate();
}

// No key at all: the file there stays as it is, and so does sharing, off.
PeerKeyFile::Loaded refused(const QString &path, const QString &reason)
{
    const QString problem = QStringLiteral("%1: %2").arg(path, reason);
    Log::write(QStringLiteral("Sharing key %1, sharing stays off").arg(problem));
    return {PeerKey(), problem};
}

bool isTaken(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// Moves a file that holds no key out of the way of the new one, beside any earlier copy; false when it must stay
// where it is.
bool setAside(const QString &path, const QString &reason)
{
    for (int number = 1; number <= kAsideNames; ++number) {
        const QString aside = path + (number == 1 ? QStringLiteral(".bad") : QStringLiteral(".bad-%1").arg(number));
        // The rename never replaces a file, should one appear at that name meanwhile.
        if (isTaken(aside) || !QFile::rename(path, aside))
            continue;
        Log::write(QStringLiteral("Sharing key %1 unusable (%2), kept aside as %3").arg(path, reason, aside));
        return true;
    }
    Log::write(QStringLiteral("Could not move %1 aside").arg(path));
    return false;
}

PeerKey made(const QString &path)
{
    const PeerKey key = PeerKey::generate();
    QString error;
    if (!key.isNull() && !TextFile::writeOwnerOnly(path, key.toPem(), &error))
        Log::write(QStringLiteral("Error writing %1: %2").arg(path, error));
    return key;
}

// Why the file at path, as lstat saw it, may not be read as our key; empty when it may.
QString whyNotOurs(const QString &path, const struct stat &status)
{
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("it is a link, not the key file itself");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a file");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("it belongs to user %1").arg(status.st_uid);
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return {};
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("other users may read it, and it cannot be closed to them");
    Log::write(QStringLiteral("Sharing key %1 was open to other users, now closed to them").arg(path));
    return {};
}

} // namespace

std::optional<QByteArray> PeerKeyFile::readWhole(const QString &path, QString *error)
{
    return FileBytes::read(path, -1, error);
}

PeerKeyFile::Loaded PeerKeyFile::load(const QString &path, const Reader &read)
{
    QString error;
    if (!PrivateFolder::ensure(QFileInfo(path).path(), error))
        return {unkept(path, error), {}};
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT)
            return refused(path, qt_error_string(errno));
        return {made(path), {}};
    }
    if (const QString why = whyNotOurs(path, status); !why.isEmpty())
        return refused(path, why);
    const std::optional<QByteArray> pem = read(path, &error);
    if (!pem)
        return refused(path, QStringLiteral("cannot be read: %1").arg(error));
    if (const PeerKey key = PeerKey::fromPem(*pem); !key.isNull())
        return {key, {}};
    if (!setAside(path, QStringLiteral("holds no key")))
        return {unkept(path, QStringLiteral("the file there is in the way")), {}};
    return {made(path), {}};
}
