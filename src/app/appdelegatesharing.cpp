// Nearby sharing in the application: the switch, the peers told of each song shown, and what peers ask of the
// application (songs shown and transposed, the window title).
#include "vellorinappdelegate.h"

#include "dialogs.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "modalgate.h"
#include "peercontrol.h"
#include "peermessage.h"
#include "songviewviewcontroller.h"

#include <QAction>

namespace {
// Object name of the menu action that switches sharing, used both to check it and to hide it.
const QString kPlayTogether = QStringLiteral("actTogglePlayTogether");
}

// togglePlayTogether calls the stored maker each time sharing is switched on.
void VellorinAppDelegate::setPeerSessionMaker(PeerSession::Maker maker)
{
    m_makePeerSession = std::move(maker);
}

// Switching off drops the peer control and clears the sharing title. Switching on happens only
// when peers can connect and the user confirms; Cancel leaves sharing off.
void VellorinAppDelegate::togglePlayTogether()
{
    if (m_peerControl) {
        m_peerControl.reset();
        m_window->setSharingTitle(std::nullopt);
    } else if (canConnect()) {
        Dialogs::Alert alert;
        alert.title = tr("Start Riro Riroduva on other computers to show the same song on all connected devices");
        alert.defaultButton = tr("OK");
        alert.alternateButton = tr("Cancel");
        if (m_dialogs.runAlert(alert) == Dialogs::Answer::Default) {
            // A maker that gives no session leaves sharing off without a word to the user.
            if (std::unique_ptr<PeerSession> session = m_makePeerSession()) {
                m_window->setSharingTitle(tr("Searching..."));
                m_peerControl = std::make_unique<PeerControl>(std::move(session), *this, m_dialogs);
            }
        }
    }
    // The action checked itself when triggered; it shows whether sharing is on, whatever the answer was.
    setChecked(kPlayTogether, m_peerControl != nullptr);
}

void VellorinAppDelegate::hidePlayTogetherUnlessPeersCanConnect()
{
    // Nothing happens when the menus hold no action of that name.
    if (QAction *playTogether = m_menus->action(kPlayTogether))
        playTogether->setVisible(canConnect());
}

void VellorinAppDelegate::notifyPeersOfSong(const Song &song)
{
    // With sharing off, peers are not told and nothing happens.
    if (m_peerControl)
        m_peerControl->notifyPeers(PeerMessage::ShowSong, song);
}

void VellorinAppDelegate::notifyPeersTransposeSong(const Song &song, int transpose)
{
    if (m_peerControl)
        m_peerControl->notifyPeersTransposeSong(song, transpose);
}

void VellorinAppDelegate::showSongFromPeer(const SongPtr &song)
{
    // The peer's song waits until no question is open, so it cannot replace the song behind a
    // dialog.
    ModalGate::whenNoQuestion(this, [this, song] { showSongFromOutside(song, false); });
}

void VellorinAppDelegate::peerTranspose(int semitones)
{
    if (m_songViewViewController)
        m_songViewViewController->peerTranspose(semitones);
}

void VellorinAppDelegate::showConnectedPeers(const QString &names, const QString &unreachable)
{
    // Example: names "A, B" and unreachable "C" give the title "A, B (cannot reach C)". With no
    // names yet, the title says it is still searching.
    const QString connected = names.isEmpty() ? tr("Searching...") : names;
    m_window->setSharingTitle(unreachable.isEmpty() ? connected
                                                    : connected + u' ' + tr("(cannot reach %1)").arg(unreachable));
}

void VellorinAppDelegate::stopSharing()
{
    // Goes through the toggle so the title and the checked action change together. The guard keeps
    // the toggle from offering to start sharing when it is already off.
    if (m_peerControl)
        togglePlayTogether();
}
