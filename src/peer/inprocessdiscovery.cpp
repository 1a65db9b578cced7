// A discovery that meets the other sessions of the same process through a shared hub; for tests.
#include "inprocessdiscovery.h"

#include "inprocessdiscoveryhub.h"
#include "peeridentity.h"

#include <QTimer>

InProcessDiscovery::InProcessDiscovery(InProcessDiscoveryHub *hub, QObject *parent)
    : PeerDiscovery(parent)
    , m_hub(hub)
{}

InProcessDiscovery::~InProcessDiscovery()
{
    // Takes this discovery out of the hub so that no other session meets it once it is gone; a
    // null hub is left alone.
    if (m_hub)
        m_hub->leave(this);
}

void InProcessDiscovery::startAdvertising(const PeerIdentity &identity, quint16 port)
{
    // tryStart() yields an error only when the hub refuses to start; the failure signal then goes
    // out from the event loop, so it reaches listeners only after startAdvertising() has returned.
    if (const auto error = m_hub->tryStart()) {
        QTimer::singleShot(0, this, [this, error = *error] { Q_EMIT advertisingFailed(error); });
        return;
    }
    m_hub->advertise(this, FoundPeer{identity.displayName(), identity.id(), listenAddress(), port});
}

void InProcessDiscovery::startBrowsing()
{
    if (const auto error = m_hub->tryStart()) {
        QTimer::singleShot(0, this, [this, error = *error] { Q_EMIT browsingFailed(error); });
        return;
    }
    m_hub->browse(this);
}

QHostAddress InProcessDiscovery::listenAddress() const
{
    // Every in-process peer is announced on the loopback address.
    return QHostAddress(QHostAddress::LocalHost);
}
