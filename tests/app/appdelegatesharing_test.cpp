// Nearby sharing in the application: the switch, peers told of each song shown and transposed, and songs that
// peers show.
#include "appdelegatefixture.h"
#include "logcapture.h"
#include "loopbacksession.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "modalgate.h"
#include "peercontrol.h"
#include "peermessage.h"
#include "prefs.h"
#include "songviewviewcontroller.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QToolBar>

#include <optional>

namespace {

// The exact title the confirmation must carry; the first test compares the recorded question
// against it word for word.
const QString kStartQuestion =
    QStringLiteral("Start Riro Riroduva on other computers to show the same song on all connected devices");

// The delegate with sessions that join a listening peer of the test's own.
class AppDelegateSharingTest : public AppDelegateTest
{
protected:
    // Every session the delegate makes is joined to the test's listener, so the listener hears
    // what the delegate sends and its name shows up as a peer. With canConnect false no maker is
    // set, and the switch stays hidden. The song folder is stored before launch so the library
    // loads from it, and the test waits for that load before going on.
    void launchWithSessions(bool canConnect = true)
    {
        makeDelegate();
        if (canConnect) {
            delegate->setPeerSessionMaker([this] {
                auto session = std::make_unique<LoopbackSession>(QStringLiteral("here"));
                // Joining links the two sessions both ways, so what the listener sends arrives at
                // the delegate as a peer's message.
                LoopbackSession::join(*session, listener);
                return session;
            });
        }
        UserDefaults::setValue(songDirKey, folder.path());
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    }

    // Looked up by object name, so this gives nullptr if the menus have no such action; the first
    // test checks for that before using it.
    QAction *playTogether() const { return delegate->menus()->action(QStringLiteral("actTogglePlayTogether")); }

    void switchOn()
    {
        // Default is the OK button of the confirmation, which starts sharing. The settle
        // afterwards lets the new session find the listener, so the title moves past
        // "Searching...".
        dialogs.answers = {Dialogs::Answer::Default};
        playTogether()->trigger();
        settle();
    }

    static void settle()
    {
        // A fixed twenty passes of the event loop deliver the signals queued between loopback
        // sessions and the delegate's replies to them. Work posted more than twenty steps deep
        // would still be pending when the test checks.
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
    }

    // Each message the listener received, decoded.
    QList<PeerMessage> heard() const
    {
        // The spy keeps one argument list per messageReceived signal, and the first argument is
        // the raw message bytes. Messages come back in the order the listener got them.
        QList<PeerMessage> messages;
        for (const QList<QVariant> &signal : received)
            messages.append(*PeerMessage::parseMessage(signal.at(0).toByteArray()));
        return messages;
    }

    void tell(const PeerMessage &message)
    {
        QString error;
        // Sent from the listener's side, so the delegate takes it as a message from a peer. The
        // settle gives the delegate the chance to act before the caller checks.
        listener.send(message.encode(), error);
        settle();
    }

    // Declared before received because members are built in declaration order, and the spy must
    // attach to a listener that already exists.
    LoopbackSession listener{QStringLiteral("listener")};
    QSignalSpy received{&listener, &PeerSession::messageReceived};
};

} // namespace

TEST_F(AppDelegateSharingTest, TheSwitchAsksBeforeSharingAndEndsItAtOnce)
{
    launchWithSessions();
    QAction *item = playTogether();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(delegate->window()->mainToolbar()->actions().contains(item));
    const QString title = delegate->window()->windowTitle();

    // Alternate is Cancel. The checks below show that cancelling leaves no peer control, the item
    // unchecked and the title as it was.
    dialogs.answers = {Dialogs::Answer::Alternate};
    item->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().title, kStartQuestion);
    EXPECT_EQ(dialogs.asked.first().defaultButton, QStringLiteral("OK"));
    EXPECT_EQ(dialogs.asked.first().alternateButton, QStringLiteral("Cancel"));
    EXPECT_EQ(delegate->peerControl(), nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(delegate->window()->windowTitle(), title);

    dialogs.answers = {Dialogs::Answer::Default};
    item->trigger();
    EXPECT_NE(delegate->peerControl(), nullptr);
    EXPECT_TRUE(item->isChecked());
    // Right after the switch, before any events run, no peer has been found yet. After settle the
    // joined listener's name replaces "Searching...".
    EXPECT_EQ(delegate->window()->windowTitle(), QStringLiteral("Vellorin - Searching..."));
    settle();
    EXPECT_EQ(delegate->window()->windowTitle(), QStringLiteral("Vellorin - listener"));

    // Made before the switch-off so that it records the disconnect line written while sharing
    // ends.
    const LogCapture log;
    item->trigger();
    // The two questions are the cancelled one and the accepted one; switching off adds none.
    EXPECT_EQ(dialogs.asked.size(), 2) << "switching off asks nothing";
    EXPECT_EQ(delegate->peerControl(), nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Disconnecting peer control...")));
    // The listener no longer sees any peer, so switching off really closed the session and did not
    // just uncheck the item.
    EXPECT_TRUE(listener.connectedPeerNames().isEmpty());
}

TEST_F(AppDelegateSharingTest, TheTitleNamesTheSongAndThePeersWhileSharingIsOn)
{
    const SongPtr song = writeSong(QStringLiteral("Blues.pro"), QStringLiteral("{title: Blues}\n{key: E}\n[E]la\n"));
    auto keys = std::make_unique<LoopbackSession>(QStringLiteral("keys"));
    auto stage = std::make_unique<LoopbackSession>(QStringLiteral("stage"));
    makeDelegate();
    // The maker holds keys and stage by reference, so both sessions must outlive every call to it.
    // In the title the peers appear in the order joined, separated by ", ".
    delegate->setPeerSessionMaker([&keys, &stage] {
        auto session = std::make_unique<LoopbackSession>(QStringLiteral("here"));
        LoopbackSession::join(*session, *keys);
        LoopbackSession::join(*session, *stage);
        return session;
    });
    UserDefaults::setValue(songDirKey, folder.path());
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    const auto title = [this] {
        settle();
        return delegate->window()->windowTitle();
    };
    // With the subtitle off the song view draws no title of its own, so the window title carries
    // the song's name.
    delegate->prefs()->setShowTitleSubtitle(false);
    switchOn();
    EXPECT_EQ(title(), QStringLiteral("Vellorin - keys, stage"));
    delegate->setCurrentSong(song);
    EXPECT_EQ(title(), QStringLiteral("Vellorin - Blues - keys, stage")) << "a song change keeps the peers";
    delegate->prefs()->setShowTitleSubtitle(true);
    delegate->songViewViewController()->refresh();
    EXPECT_EQ(title(), QStringLiteral("Vellorin - keys, stage")) << "the song draws its own title";
    delegate->prefs()->setShowTitleSubtitle(false);
    delegate->songViewViewController()->refresh();

    // Destroying both peer sessions drops every connection while sharing stays on, so the title
    // keeps the song and falls back to "Searching...".
    keys.reset();
    stage.reset();
    EXPECT_EQ(title(), QStringLiteral("Vellorin - Blues - Searching...")) << "no peer left";
    // Switching off asks nothing, so no answer is queued here.
    playTogether()->trigger();
    EXPECT_EQ(title(), QStringLiteral("Vellorin - Blues")) << "sharing off";
}

TEST_F(AppDelegateSharingTest, TheTitleNamesDevicesThatCannotBeReachedAndAQuestionAboutAPeerMayEndSharing)
{
    LoopbackSession *session = nullptr;
    makeDelegate();
    // The maker joins no peer and keeps a raw pointer to the session it made, so the test can emit
    // that session's signal later. The delegate owns the session.
    delegate->setPeerSessionMaker([&session] {
        auto made = std::make_unique<LoopbackSession>(QStringLiteral("here"));
        session = made.get();
        return made;
    });
    UserDefaults::setValue(songDirKey, folder.path());
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    switchOn();
    ASSERT_NE(session, nullptr);
    // Empty peer names together with an address give "Searching..." followed by the unreachable
    // address in brackets.
    delegate->showConnectedPeers(QString(), QStringLiteral("127.0.0.1:7001"));
    EXPECT_EQ(delegate->window()->windowTitle(),
              QStringLiteral("Vellorin - Searching... (cannot reach 127.0.0.1:7001)"));

    // The user chose Stop Sharing in a question the session asked.
    Q_EMIT session->stopSharingRequested();
    // The stop request is handled through the event loop. Afterwards sharing is fully off and the
    // title is bare, because no song is current.
    settle();
    EXPECT_EQ(delegate->peerControl(), nullptr);
    EXPECT_FALSE(playTogether()->isChecked());
    EXPECT_EQ(delegate->window()->windowTitle(), QStringLiteral("Vellorin"));
}

TEST_F(AppDelegateSharingTest, WithoutSessionsTheSwitchIsHiddenAndDoesNothing)
{
    launchWithSessions(false);
    QAction *item = playTogether();
    EXPECT_FALSE(item->isVisible());
    // Called directly and not through the hidden action, to show that the command itself does
    // nothing and does not even ask a question.
    delegate->togglePlayTogether();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(delegate->peerControl(), nullptr);
    EXPECT_FALSE(item->isChecked());
}

// The session maker has told the user why (the device's key cannot be used, say): the switch stays off.
TEST_F(AppDelegateSharingTest, WhenNoSessionCanStartSharingStaysOff)
{
    makeDelegate();
    // An empty pointer stands for a session that could not be made. The delegate must then leave
    // the switch unchecked and the title unchanged.
    delegate->setPeerSessionMaker([] { return std::unique_ptr<PeerSession>(); });
    UserDefaults::setValue(songDirKey, folder.path());
    delegate->applicationDidFinishLaunching();
    const QString title = delegate->window()->windowTitle();
    switchOn();
    EXPECT_EQ(delegate->peerControl(), nullptr);
    EXPECT_FALSE(playTogether()->isChecked());
    EXPECT_EQ(delegate->window()->windowTitle(), title);
}

TEST_F(AppDelegateSharingTest, PeersHearOfEachSongTheUserShowsAndTransposes)
{
    const SongPtr song = writeSong(QStringLiteral("Blues.pro"), QStringLiteral("{title: Blues}\n{key: E}\n[E]la\n"));
    launchWithSessions();
    // Sharing is still off here, so the listener cannot receive this; it also makes the same song
    // current before sharing starts.
    delegate->setCurrentSong(song); // nobody to tell yet
    switchOn();
    // Drops whatever the listener heard while sharing started, so only the messages from the steps
    // below are counted.
    received.clear();

    delegate->setCurrentSong(song);
    delegate->showSong(song, false);
    delegate->songViewViewController()->transposeUp();
    settle();
    const QList<PeerMessage> messages = heard();
    // Making the same song current and then showing it produce a single ShowSong between them; the
    // one transposeUp adds the second message.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).code, quint32(PeerMessage::ShowSong));
    EXPECT_EQ(messages.at(0).payload, QStringLiteral("Blues"));
    EXPECT_EQ(messages.at(0).checksum, song->checksum());
    EXPECT_EQ(messages.at(1).code, quint32(PeerMessage::Transpose));
    // After one transposeUp the line field holds 1, the step count.
    EXPECT_EQ(messages.at(1).line, 1u);
}

TEST_F(AppDelegateSharingTest, APeersSongWaitsForTheOpenQuestionAndKeepsTheEditsUnechoed)
{
    writeSong(QStringLiteral("Blues.pro"), QStringLiteral("{title: Blues}\n[E]la\n"));
    launchWithSessions();
    const SongPtr edited = showEditedSong(QStringLiteral("Edited.pro"), QStringLiteral("{title: Edited}\n"),
                                          QStringLiteral("{title: Edited}\ntyped\n"));
    switchOn();
    received.clear();
    {
        // While this object exists a modal question counts as open. The peer's song must wait: the
        // edited song stays current until the block ends and events run.
        const ModalGate::Question open;
        // The payload is the song title, which the delegate looks up in the library by title.
        tell({PeerMessage::ShowSong, 0, 0, QStringLiteral("Blues")});
        EXPECT_EQ(delegate->currentSong(), edited);
    }
    settle();
    ASSERT_NE(delegate->currentSong(), nullptr);
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("Blues"));
    // The editor's typed text is in the file afterwards, so switching to the peer's song kept the
    // edits.
    EXPECT_EQ(fileText(edited->path()), QStringLiteral("{title: Edited}\ntyped\n"));
    EXPECT_TRUE(received.isEmpty()) << "a peer's song is not echoed";
}
