// A display name that came from another device, made fit to be shown beside what the user compares.
#pragma once

#include <QString>

// A peer chooses its own name, and it is shown in the question that lets the peer in, in the window title and
// in the song questions. Cleaned once where it arrives, it cannot put lines of its own into a question, push
// the fingerprints or the buttons off screen, or turn the text around them.
namespace PeerName {

// The first line of the name, without control characters, format characters (bidirectional overrides and
// isolates, zero-width characters) and lone surrogates, its runs of white space (tabs too) made one space,
// cut to PeerIdentity::maxNameBytes bytes of UTF-8 without splitting a character. Empty when nothing is left.
QString clean(const QString &received);

} // namespace PeerName
