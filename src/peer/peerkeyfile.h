// The device's key on disk, so that it stays the same from one run to the next.
#pragma once

#include "peerkey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace PeerKeyFile {

// What load() found: the key, or why there is none to share with.
struct Loaded
{
    PeerKey key;
    // Why the file there cannot be used, for the user; empty when key holds one.
    QString problem;
};

// Reads a whole file; nothing, with the reason in *error, when it cannot be read.
using Reader = std::function<std::optional<QByteArray>(const QString &path, QString *error)>;
std::optional<QByteArray> readWhole(const QString &path, QString *error);

// The key in the PEM file at path, kept in a folder only this user can enter.
// - A missing file gets a new key, written atomically into a file readable by this user alone from its first byte.
// - A file others may read is closed to them first, and logged.
// - A file that was read and holds no key of ours is kept aside under a name no earlier one holds (path + ".bad",
//   then ".bad-2", …), never overwritten, and a new key takes its place.
// - A file that cannot be used as it is (a link, another user's file, something other than a file, or one that
//   cannot be read or closed to others) is left alone: no key, with the problem, so sharing stays off this run
//   rather than replace a key that may serve again once a passing fault is over.
// When the folder cannot be made private, the file cannot be kept aside or the new key cannot be written, the
// new key serves this run only. Every failure is logged.
Loaded load(const QString &path, const Reader &read = &readWhole);

} // namespace PeerKeyFile
