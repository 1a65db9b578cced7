// Our listener: every caller becomes a TLS socket whose handshake has not begun, so the session decides first.
#pragma once

#include <QTcpServer>

class QSslSocket;

// A caller waits in the session's slots from its first byte, TLS handshake included, so a caller that never
// finishes one holds a slot like any other that has not greeted.
class PeerServer : public QTcpServer
{
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

    // The next caller, now owned by the caller of this; nullptr when none waits.
    QSslSocket *nextCaller();

protected:
    void incomingConnection(qintptr descriptor) override;
};
