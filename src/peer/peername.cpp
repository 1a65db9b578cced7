// A display name that came from another device, made fit to be shown beside what the user compares.
#include "peername.h"

#include "peeridentity.h"

namespace {

bool endsLine(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

} // namespace

QString PeerName::clean(const QString &received)
{
    QString line;
    // A lone surrogate reads as U+FFFD here, which is shown as such.
    for (const char32_t c : received.toUcs4()) {
        if (endsLine(c))
            break;
        if (QChar::isSpace(c))
            line.append(u' '); // a tab too
        else if (!isInvisible(c))
            line.append(QChar::fromUcs4(c));
    }
    return PeerIdentity::cutToUtf8Bytes(line.simplified(), PeerIdentity::maxNameBytes).trimmed();
}
