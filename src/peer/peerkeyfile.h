// The device's key on disk, so that it stays the same from one run to the next.
#pragma once

#include <QString>

class PeerKey;

namespace PeerKeyFile {

// The key in the PEM file at path. A missing file gets a new key, written atomically and readable by this user
// alone, in a folder only this user can enter. A file that holds no key of ours is kept aside as path + ".bad",
// never overwritten, and a new key takes its place. When the folder cannot be made private, the file cannot be
// kept aside or the new key cannot be written, the new key serves this run only. Every failure is logged.
PeerKey load(const QString &path);

} // namespace PeerKeyFile
