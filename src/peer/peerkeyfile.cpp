// The device's key on disk, so that it stays the same from one run to the next.
#include "peerkeyfile.h"

#include "filebytes.h"
#include "log.h"
#include "peerkey.h"
#include "privatefolder.h"
#include "textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A key made for this run only, since it cannot be kept.
PeerKey unkept(const QString &path, const QString &reason)
{
    Log::write(QStringLiteral("Could not keep the sharing key in %1: %2").arg(path, reason));
    return PeerKey::generate();
}

// Moves a file that holds no key out of the way of the new one; false when it must stay where it is.
bool setAside(const QString &path, const QString &reason)
{
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    if (!QFile::rename(path, aside)) {
        Log::write(QStringLiteral("Could not move %1 aside to %2").arg(path, aside));
        return false;
    }
    Log::write(QStringLiteral("Sharing key %1 unusable (%2), kept aside as %3").arg(path, reason, aside));
    return true;
}

} // namespace

PeerKey PeerKeyFile::load(const QString &path)
{
    QString error;
    if (!PrivateFolder::ensure(QFileInfo(path).path(), error))
        return unkept(path, error);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        const std::optional<QByteArray> pem = FileBytes::read(path, -1, &error);
        if (pem) {
            const PeerKey key = PeerKey::fromPem(*pem);
            if (!key.isNull())
                return key;
            error = QStringLiteral("holds no key");
        }
        if (!setAside(path, error))
            return unkept(path, QStringLiteral("the file there is in the way"));
    }
    const PeerKey key = PeerKey::generate();
    if (key.isNull())
        return key;
    // The folder is closed to others, so the file is never open to them while its permissions are set.
    if (!TextFile::writeBytes(path, key.toPem(), &error))
        Log::write(QStringLiteral("Error writing %1: %2").arg(path, error));
    else if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        Log::write(QStringLiteral("Could not close %1 to other users").arg(path));
    return key;
}
