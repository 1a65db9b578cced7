// Who this process is to its peers: one key, and so one id, and one display name for the whole run.
#include "peeridentity.h"

#include "paths.h"
#include "peerkeyfile.h"

#include <QFile>
#include <QHostInfo>
#include <QStringView>

namespace {

// Undoes the shell quoting that machine-info values may carry: surrounding quotes and backslash escapes.
QString unquoted(QString value)
{
    // Only the same kind of quote at both ends is removed: 'Studio' becomes Studio, while a value
    // opening with ' and closing with " keeps both marks.
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash is dropped and the character after it kept as it is, so Bob\'s becomes
        // Bob's; a backslash at the very end has nothing to escape and stays.
        if (value.at(i) == u'\\' && i + 1 < value.size())
            ++i;
        plain.append(value.at(i));
    }
    return plain;
}

} // namespace

PeerIdentity::PeerIdentity(const PeerKey &key, const QString &displayName, const QString &keyProblem)
    : m_key(key)
    , m_displayName(displayName)
    , m_keyProblem(keyProblem)
{}

const PeerIdentity &PeerIdentity::process()
{
    // Built on the first call only; later calls return the same object, so the key file is read at
    // most once per process.
    static const PeerIdentity identity = [] {
        QFile machineInfo(QStringLiteral("/etc/machine-info"));
        const QByteArray info = machineInfo.open(QIODevice::ReadOnly) ? machineInfo.readAll() : QByteArray();
        const PeerKeyFile::Loaded loaded = PeerKeyFile::load(keyFilePath());
        return PeerIdentity(loaded.key, displayNameFrom(prettyHostNameFrom(info), QHostInfo::localHostName()),
                            loaded.problem);
    }();
    return identity;
}

QString PeerIdentity::keyFilePath()
{
    return Paths::supportDirectory() + QStringLiteral("/sharing/device-key.pem");
}

QString PeerIdentity::displayNameFrom(const QString &prettyHostName, const QString &hostName)
{
    QString name = prettyHostName.trimmed();
    if (name.isEmpty())
        name = hostName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Vellorin");
    return cutToUtf8Bytes(name, maxNameBytes);
}

QString PeerIdentity::prettyHostNameFrom(const QByteArray &machineInfo)
{
    static const QByteArray key = "PRETTY_HOSTNAME=";
    QString value;
    // Every line is checked, so if the key appears more than once the last one wins.
    for (const QByteArray &line : machineInfo.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(key))
            value = unquoted(QString::fromUtf8(trimmed.mid(key.size())));
    }
    return value;
}

QString PeerIdentity::cutToUtf8Bytes(const QString &name, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        // A surrogate pair is measured and kept or cut as one character, so the result never ends
        // in half of one.
        const bool pair = name.at(end).isHighSurrogate() && end + 1 < name.size() && name.at(end + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const int size = int(QStringView(name).mid(end, units).toUtf8().size());
        // With maxBytes 63 and 40 two-byte letters, 31 of them take 62 bytes and the 32nd would
        // make 64, so 31 letters are kept.
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += units;
    }
    return name.left(end);
}
