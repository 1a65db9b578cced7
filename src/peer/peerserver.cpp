// Our listener: every caller becomes a TLS socket whose handshake has not begun, so the session decides first.
#include "peerserver.h"

#include <QSslSocket>

QSslSocket *PeerServer::nextCaller()
{
    return static_cast<QSslSocket *>(nextPendingConnection());
}

void PeerServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (socket->setSocketDescriptor(descriptor))
        addPendingConnection(socket);
    else
        delete socket;
}
