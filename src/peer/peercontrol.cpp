#include "peercontrol.h"

#include "appcontext.h"
#include "dialogs.h"
#include "libraryloadgate.h"
#include "log.h"
#include "modalgate.h"
#include "pdfsong.h"
#include "peeractions.h"
#include "peerapplication.h"
#include "prefs.h"
#include "songs.h"

#include <QPointer>
#include <QTimer>

namespace {

// PDF songs and playlist notes hold no song text of their own: what they would send is a stub, which must
// never become a song, nor replace one, on another device.
bool travelsAsText(const Song &song)
{
    return !song.isNote() && !dynamic_cast<const PDFSong *>(&song) &&
           !song.titleSubtitleReference().endsWith(QStringLiteral(" - PDF"));
}

// The library's song for the song, by the library's looser rules too (equal title, condensed reference, file
// name): good enough to show, never to write into.
SongPtr librarySong(const SongPtr &song)
{
    Songs *songs = AppContext::instance()->songs();
    return songs ? songs->songForSong(song) : nullptr;
}

// The library's song of exactly the song's reference: the only one a peer's text may replace.
SongPtr exactLibrarySong(const SongPtr &song)
{
    SongPtr held = librarySong(song);
    return held && held->titleSubtitleReference() == song->titleSubtitleReference() ? held : nullptr;
}

bool ignoreUpdates()
{
    const Prefs *prefs = AppContext::instance()->prefs();
    return prefs && prefs->ignoreUpdates();
}

// A song to show or a transposition: what counts is the last one, which may wait for the peer's budget.
bool isState(quint32 code)
{
    return code == PeerMessage::ShowSong || code == PeerMessage::Transpose;
}

SongPtr songFromMessage(const PeerMessage &message)
{
    if (message.code != PeerMessage::SongText)
        return Song::fromTitleSubtitleReference(message.payload);
    auto song = std::make_shared<Song>();
    song->setText(message.payload);
    song->refreshTitleSubtitle();
    return song;
}

} // namespace

PeerControl::PeerControl(std::unique_ptr<PeerSession> session, PeerApplication &application, Dialogs &dialogs,
                         const MonotonicClock &clock, QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_application(application)
    , m_dialogs(dialogs)
    , m_budget(clock)
    , m_heldTimer(this)
{
    // Every message the budget gives a peer, a held one may pass.
    m_heldTimer.setSingleShot(true);
    m_heldTimer.setInterval(qRound(1000 / PeerMessageBudget::kPerSecond));
    connect(&m_heldTimer, &QTimer::timeout, this, &PeerControl::passHeld);
    connect(m_session.get(), &PeerSession::messageReceived, this, &PeerControl::receive);
    connect(m_session.get(), &PeerSession::peerConnected, this, &PeerControl::peerConnected);
    connect(m_session.get(), &PeerSession::peerDisconnected, this, &PeerControl::peerDisconnected);
    connect(m_session.get(), &PeerSession::reachabilityChanged, this, &PeerControl::updateTitleWithPeers);
    connect(m_session.get(), &PeerSession::stopSharingRequested, this,
            [this] { later([this] { m_application.stopSharing(); }); });
}

PeerControl::~PeerControl()
{
    Log::write(QStringLiteral("Disconnecting peer control..."));
    m_session->disconnect(this);
    m_session.reset();
}

void PeerControl::notifyPeers(quint32 code, const Song &song, quint32 line)
{
    sendSong(code, song, line, false);
}

void PeerControl::notifyPeersNeedSong(const Song &song, quint32 checksum)
{
    sendNeedSong(song, checksum, false);
}

void PeerControl::notifyPeersTransposeSong(const Song &song, int transpose)
{
    notifyPeers(PeerMessage::Transpose, song, PeerMessage::transposeLine(transpose));
}

SongPtr PeerControl::currentSong() const
{
    return m_application.currentSong();
}

QString PeerControl::connectedPeerNames() const
{
    return m_session->connectedPeerNames().join(QStringLiteral(", "));
}

void PeerControl::openSong(const SongPtr &song)
{
    log(Line::Opened, QStringLiteral("peer openSong: %1").arg(song->description()));
    if (SongPtr held = librarySong(song))
        m_application.showSongFromPeer(held);
}

void PeerControl::transposeSong(const SongPtr &song, int steps)
{
    log(Line::Transposed,
        QStringLiteral("peer transposeSong: %1 by %2").arg(song->description(), QString::number(steps)));
    const SongPtr &current = m_application.currentSong();
    const SongPtr held = librarySong(song);
    if (current && held && !held->path().isEmpty() && current->path() == held->path())
        m_application.peerTranspose(steps);
    else
        openSong(song);
}

void PeerControl::askToSaveSong(const SongPtr &song, bool haveSong, const QString &peer)
{
    if (m_alertShown) {
        log(Line::AlertShown, QStringLiteral("peercontrol saveSong alert already shown, ignore"));
        return;
    }
    const QString name = song->titleSubtitleReference();
    Dialogs::Alert alert;
    alert.title = tr("Riro Riroduva");
    alert.informativeText = haveSong ? tr("Song %1 differs from the version on %2, update it?").arg(name, peer)
                                     : tr("Song %1 not yet available on this device, copy it?").arg(name);
    alert.defaultButton = haveSong ? tr("Update") : tr("Copy");
    alert.alternateButton = tr("Ignore");

    m_alertShown = true;
    const QPointer<PeerControl> alive(this);
    const Dialogs::Answer answer = m_dialogs.runAlert(alert);
    if (!alive)
        return; // sharing was switched off while the question was open
    // Cleared when the question closes, so that a later offer is shown again.
    m_alertShown = false;
    if (answer == Dialogs::Answer::Alternate) {
        m_ignoredSongs.insert(name);
    } else if (answer == Dialogs::Answer::Default) {
        saveSong(song);
        later([this, song] { openSong(song); });
    }
}

void PeerControl::saveSong(const SongPtr &song)
{
    if (!travelsAsText(*song))
        return;
    SongPtr written = exactLibrarySong(song);
    if (written) {
        Log::write(QStringLiteral("Updating %1 with version from peers").arg(written->description()));
        written->setText(song->text());
        written->refreshTitleSubtitle();
    } else {
        // A received song has neither a file nor a category: it becomes a new file, named after it, in the song
        // folder itself, never in a place a peer could name.
        written = song;
        written->refreshTitleSubtitle();
        Log::write(QStringLiteral("Adding song %1 from peers").arg(song->description()));
    }
    // The library takes the song as written, reading nothing again.
    Songs *songs = AppContext::instance()->songs();
    if (written->save() && songs)
        songs->replaceSongs({written});
}

void PeerControl::updateTitleWithPeers()
{
    m_application.showConnectedPeers(connectedPeerNames(),
                                     m_session->unreachablePeerNames().join(QStringLiteral(", ")));
}

void PeerControl::receive(const QByteArray &bytes, const QString &peerName)
{
    log(Line::Received,
        QStringLiteral("receivedData length %1 from peer %2").arg(QString::number(bytes.size()), peerName));
    const bool withinBudget = m_budget.spend(peerName);
    // Past the budget, only a message that may wait is worth reading at all.
    if (!withinBudget && !(bytes.size() >= PeerMessage::kHeaderSize && isState(PeerMessage::codeOf(bytes)))) {
        log(Line::TooFast, QStringLiteral("Peer %1 sends more than %2 messages a second, message dropped")
                               .arg(peerName)
                               .arg(PeerMessageBudget::kPerSecond));
        return;
    }
    QString reason;
    const std::optional<PeerMessage> message = PeerMessage::parseMessage(bytes, &reason);
    if (!message) {
        log(Line::Malformed, reason);
        return;
    }
    if (!withinBudget) {
        hold(*message, peerName);
        return;
    }
    // What waited came first.
    if (m_held.contains(peerName))
        pass(m_held.take(peerName), peerName);
    pass(*message, peerName);
}

void PeerControl::pass(const PeerMessage &message, const QString &peerName)
{
    // A song a peer names while the library loads is looked up once the library is read.
    LibraryLoadGate::pass(LibraryLoadGate::SongFromOutside, this,
                          [this, message, peerName] { handle(message, peerName); });
}

void PeerControl::hold(const PeerMessage &message, const QString &peerName)
{
    log(Line::TooFast, QStringLiteral("Peer %1 sends more than %2 messages a second, only its last song waits")
                           .arg(peerName)
                           .arg(PeerMessageBudget::kPerSecond));
    m_held.insert(peerName, message);
    if (!m_heldTimer.isActive())
        m_heldTimer.start();
}

void PeerControl::passHeld()
{
    for (auto held = m_held.begin(); held != m_held.end();) {
        if (!m_budget.spend(held.key())) {
            ++held;
            continue;
        }
        const QString peerName = held.key();
        const PeerMessage message = held.value();
        held = m_held.erase(held);
        pass(message, peerName);
    }
    if (!m_held.isEmpty())
        m_heldTimer.start();
}

void PeerControl::handle(const PeerMessage &message, const QString &peerName)
{
    const SongPtr song = songFromMessage(message);
    const bool isText = message.code == PeerMessage::SongText;
    if (isText && !travelsAsText(*song))
        return;
    // A received text may only update the song of exactly its reference; any other message may name a song
    // the looser way a playlist does.
    const SongPtr held = isText ? exactLibrarySong(song) : librarySong(song);
    const bool have = held != nullptr;
    const bool match = message.checksum == 0 ? have : have && held->checksum() == message.checksum;
    if (have && !match)
        log(Line::ChecksumsDiffer, QStringLiteral("Song %1 checksums differ from %2 remote: %3 local: %4")
                                       .arg(song->description(), peerName, QString::number(message.checksum, 16),
                                            QString::number(held->checksum(), 16)));

    const QString reference = song->titleSubtitleReference();
    const PeerActions actions =
        PeerActions::forMessage(message.code, have, match, ignoreUpdates(), m_ignoredSongs.contains(reference));
    if (actions.openSong)
        showLater(song);
    if (actions.requestSong)
        sendNeedSong(*song, message.checksum, true);
    if (actions.sendText && travelsAsText(*held))
        sendSong(PeerMessage::SongText, *held, 0, true);
    if (actions.askToSave) {
        log(Line::SaveSong, QStringLiteral("peercontrol saveSong"));
        later([this, song, have, peerName] { askToSaveSong(song, have, peerName); });
    }
    if (actions.transposeSong)
        transposeLater(song, int(message.line % 12));
    if (actions.notImplemented)
        log(Line::NotImplemented, QStringLiteral("Peer notification %1 for song %2 not implemented")
                                      .arg(QString::number(message.code), song->description()));
}

void PeerControl::showLater(const SongPtr &song)
{
    m_display = {song, nullptr, 0};
    queueDisplay();
}

void PeerControl::transposeLater(const SongPtr &song, int steps)
{
    m_display.transposed = song;
    m_display.steps = steps;
    queueDisplay();
}

void PeerControl::queueDisplay()
{
    if (std::exchange(m_displayQueued, true))
        return;
    // After the messages already come in, and after any open question: by then only the last of them counts.
    later([this] { ModalGate::whenNoQuestion(this, [this] { display(); }); });
}

void PeerControl::display()
{
    m_displayQueued = false;
    const Display wanted = std::exchange(m_display, Display());
    if (wanted.shown)
        openSong(wanted.shown);
    if (wanted.transposed)
        transposeSong(wanted.transposed, wanted.steps);
}

void PeerControl::sendNeedSong(const Song &song, quint32 checksum, bool answersPeer)
{
    if (!travelsAsText(song))
        return;
    logWithoutPeers(answersPeer);
    log(Line::Answered,
        QStringLiteral("send peer notification %1 %2")
            .arg(QString::number(PeerMessage::NeedSong), song.titleSubtitleReference()),
        answersPeer);
    send({PeerMessage::NeedSong, 0, checksum, song.titleSubtitleReference()}, answersPeer);
}

void PeerControl::sendSong(quint32 code, const Song &song, quint32 line, bool answersPeer)
{
    logWithoutPeers(answersPeer);
    log(Line::Answered,
        QStringLiteral("send peer notification %1 %2 line %3")
            .arg(QString::number(code), song.titleSubtitleReference(), QString::number(line)),
        answersPeer);
    send({code, line, song.checksum(), code == PeerMessage::SongText ? song.text() : song.titleSubtitleReference()},
         answersPeer);
}

void PeerControl::logWithoutPeers(bool answersPeer)
{
    if (m_session->connectedPeerNames().isEmpty())
        log(Line::Answered, QStringLiteral("No connected peers, nothing to send"), answersPeer);
}

void PeerControl::send(const PeerMessage &message, bool answersPeer)
{
    QString error;
    if (!m_session->send(message.encode(), error))
        log(Line::Answered, QStringLiteral("Could not send data to peers, error %1").arg(error), answersPeer);
}

void PeerControl::log(Line line, const QString &text, bool causedByPeer)
{
    if (causedByPeer)
        m_lines[size_t(line)].write(text);
    else
        Log::write(text);
}

void PeerControl::peerConnected(const QString &peerName)
{
    Log::write(QStringLiteral("Peer %1 connected").arg(peerName));
    updateTitleWithPeers();
}

void PeerControl::peerDisconnected(const QString &peerName)
{
    Log::write(QStringLiteral("Peer %1 disconnected").arg(peerName));
    updateTitleWithPeers();
}

void PeerControl::later(std::function<void()> action)
{
    QTimer::singleShot(0, this, std::move(action));
}
