// Nearby sharing while it is on: tells connected devices which song is shown, and follows what they show.
#pragma once

#include "monotonicclock.h"
#include "peermessage.h"
#include "peermessagebudget.h"
#include "peersession.h"
#include "repeatedlogline.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class Dialogs;
class PeerApplication;
class Song;
using SongPtr = std::shared_ptr<Song>;

// Devices tell each other the song they show (by its title/subtitle reference and checksum). A device that
// lacks the song, or holds another version of it, asks for its text and offers its user to copy or update
// it. Everything runs on the main thread; what a message leads to runs on a later pass of the event loop,
// each action with the song it is about. The library is the application context's; a peer's text is only
// ever written into the library song of exactly its reference, or into a new file of the song folder.
// Destroying the object ends the sharing: the peers are disconnected and the ignored songs forgotten.
//
// A peer the user let in may still send without end. Songs to show and transpositions are states, not
// requests: a burst of them shows only the last, once, after any open question. Each peer's messages are held
// to a budget (PeerMessageBudget); past it, other messages are dropped, and the last song to show or
// transposition waits for the budget, so the devices still end up showing the same. Every line a peer's
// messages cause goes through a RepeatedLogLine, so that a flood cannot fill the disk.
class PeerControl : public QObject
{
    Q_OBJECT

public:
    // The clock measures the peers' budgets.
    PeerControl(std::unique_ptr<PeerSession> session, PeerApplication &application, Dialogs &dialogs,
                const MonotonicClock &clock = MonotonicClock::system(), QObject *parent = nullptr);
    ~PeerControl() override;

    // Sends the song with the code (a PeerMessage::Code): its text for SongText, else its reference.
    void notifyPeers(quint32 code, const Song &song, quint32 line = 0);
    // Asks the peers for the text of the song's version with the checksum (0: any version).
    void notifyPeersNeedSong(const Song &song, quint32 checksum);
    // Tells the peers the song's transposition in half-tones.
    void notifyPeersTransposeSong(const Song &song, int transpose);

    SongPtr currentSong() const;
    // The connected peers' display names joined by ", ".
    QString connectedPeerNames() const;

    // What received messages lead to.
    // Shows the library's song for the song, without telling the peers.
    void openSong(const SongPtr &song);
    // Transposes the song on display when it is the library's song for the song; otherwise opens that song.
    void transposeSong(const SongPtr &song, int steps);
    // Offers the user to update (haveSong) or copy the song received from the peer; one offer at a time.
    void askToSaveSong(const SongPtr &song, bool haveSong, const QString &peer);
    // Writes the received song into the library song of exactly its reference, or as a new song file.
    void saveSong(const SongPtr &song);
    // The application shows who is connected, and who cannot be reached.
    void updateTitleWithPeers();

private:
    // The lines that peers' messages cause, each counted on its own.
    enum class Line {
        Received,
        Malformed,
        TooFast,
        ChecksumsDiffer,
        SaveSong,
        AlertShown,
        NotImplemented,
        Opened,
        Transposed,
        Answered,
        Count
    };
    // What the peers last asked to be shown: a song, then a transposition (of it, or of another song).
    struct Display
    {
        SongPtr shown;
        SongPtr transposed;
        int steps = 0;
    };

    void receive(const QByteArray &bytes, const QString &peerName);
    // Within the peer's budget, or while it waits for it: the message is handled once the library is read.
    void pass(const PeerMessage &message, const QString &peerName);
    // Past the peer's budget: a song to show or a transposition waits for it, replacing one that waited before.
    void hold(const PeerMessage &message, const QString &peerName);
    // Passes the held messages whose peers have budget again.
    void passHeld();
    void handle(const PeerMessage &message, const QString &peerName);
    // Shows the song, or transposes the song, once the burst of messages it came in is over.
    void showLater(const SongPtr &song);
    void transposeLater(const SongPtr &song, int steps);
    void queueDisplay();
    void display();
    // answersPeer: sent in answer to a peer's message, so that its lines count as the peer's repeats.
    void sendNeedSong(const Song &song, quint32 checksum, bool answersPeer);
    void sendSong(quint32 code, const Song &song, quint32 line, bool answersPeer);
    // "No connected peers, nothing to send": the message goes out all the same.
    void logWithoutPeers(bool answersPeer);
    void send(const PeerMessage &message, bool answersPeer);
    // A line the user's own actions cause is written; one a peer causes is counted as a repeat.
    void log(Line line, const QString &text, bool causedByPeer = true);
    void peerConnected(const QString &peerName);
    void peerDisconnected(const QString &peerName);
    // Runs the action on a later pass of the event loop, unless sharing has ended by then.
    void later(std::function<void()> action);

    std::unique_ptr<PeerSession> m_session;
    PeerApplication &m_application;
    Dialogs &m_dialogs;
    // References of songs whose texts the user chose to ignore.
    QSet<QString> m_ignoredSongs;
    // Set while an offer to copy or update a song is shown.
    bool m_alertShown = false;
    PeerMessageBudget m_budget;
    // Per peer, the last song to show or transposition that came past its budget.
    QHash<QString, PeerMessage> m_held;
    QTimer m_heldTimer;
    Display m_display;
    bool m_displayQueued = false;
    std::array<RepeatedLogLine, size_t(Line::Count)> m_lines;
};
