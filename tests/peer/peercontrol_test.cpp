// Devices sharing songs over loopback sessions: what each shows, asks, sends and writes.
#include "peerdevice.h"

#include "logcapture.h"
#include "peermessage.h"
#include "song.h"
#include "testfiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray kGrace = "{title: Amazing Grace}\n[G]Amazing grace, how [C]sweet the sound\n";
// Same title as kGrace, and so the same reference, but other chords and so another checksum: the
// pair tells an update from a match.
const QByteArray kGraceOther = "{title: Amazing Grace}\n[A]Amazing grace, how [D]sweet the sound\n";
const QByteArray kBlues = "{title: Blues}\n[E7]Woke up this morning\n";

using Answer = Dialogs::Answer;

class PeerControlTest : public ::testing::Test
{
protected:
    // The members a and b are built before this body runs, so join finds both sessions. Join also
    // settles, so each test starts with the pair already connected.
    PeerControlTest() { PeerDevice::join(a, b); }

    // The messages b received of that code.
    static qsizetype received(const PeerDevice &device, quint32 code) { return device.receivedCodes.count(code); }

    PeerDevice a{QStringLiteral("Anna's laptop")};
    PeerDevice b{QStringLiteral("Ben's tablet")};
};

// A third party on the session that sends whatever bytes a test gives it.
class RawPeer
{
public:
    // A bare loopback session joined to the device's own, with no peer control behind it. Its
    // frames reach the device exactly as given, and nothing on its side answers what comes back.
    explicit RawPeer(PeerDevice &device)
        : session(QStringLiteral("raw"))
    {
        LoopbackSession::join(session, *device.loopback);
        PeerDevice::settle();
    }

    void send(const PeerMessage &message) { sendAll({message}); }

    // Sends the messages in one burst: all arrive before the receiver's next turn.
    void sendAll(const QList<PeerMessage> &messages)
    {
        QString error;
        for (const PeerMessage &message : messages)
            session.send(message.encode(), error);
        // There is a single settle after the loop. No events run between the sends, so the
        // receiver finds the whole burst queued at once, which the budget and burst tests depend
        // on.
        PeerDevice::settle();
    }

    LoopbackSession session;
};

} // namespace

TEST_F(PeerControlTest, TheSameVersionOpensAndNothingMoreIsSent)
{
    a.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    // Another file name with the same text: b matches the song by reference and checksum, not by
    // file, so it opens its own copy.
    b.writeSong(QStringLiteral("Grace.pro"), kGrace);
    a.show(QStringLiteral("Amazing Grace"));
    PeerDevice::settle();
    EXPECT_EQ(b.shownForPeers, QStringList{QStringLiteral("Amazing Grace")});
    EXPECT_EQ(b.current, b.librarySong(QStringLiteral("Amazing Grace")));
    // Nothing came back to a, so b sent no request for the text.
    EXPECT_TRUE(a.receivedCodes.isEmpty());
    EXPECT_TRUE(b.dialogs.asked.isEmpty());
}

TEST_F(PeerControlTest, AnotherVersionIsOfferedAsAnUpdateUnlessUpdatesAreIgnored)
{
    for (const bool ignoreUpdates : {false, true}) {
        // Fresh devices shadow the fixture's pair, so each pass starts with no earlier dialogs,
        // files or received codes.
        PeerDevice a(QStringLiteral("A"));
        PeerDevice b(QStringLiteral("B"));
        PeerDevice::join(a, b);
        a.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
        const QString path = b.writeSong(QStringLiteral("Amazing Grace.pro"), kGraceOther);
        b.prefs.setIgnoreUpdates(ignoreUpdates);
        // Default is the Update button of the alert checked below. With updates ignored it is
        // never used.
        b.dialogs.answers = {Answer::Default};
        const LogCapture log;
        a.show(QStringLiteral("Amazing Grace"));
        PeerDevice::settle();

        // The own version opens at once either way.
        ASSERT_FALSE(b.shownForPeers.isEmpty()) << ignoreUpdates;
        EXPECT_EQ(b.shownForPeers.first(), QStringLiteral("Amazing Grace"));
        // Logged whether or not updates are ignored; only the start of the line is checked.
        EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Song Amazing Grace checksums differ from A remote: ")));
        if (ignoreUpdates) {
            EXPECT_EQ(received(a, PeerMessage::NeedSong), 0);
            EXPECT_TRUE(b.dialogs.asked.isEmpty());
            // Ignoring updates leaves b's file as it was: no request, no question, no write.
            EXPECT_EQ(TestFiles::read(path), kGraceOther);
            continue;
        }
        EXPECT_EQ(received(a, PeerMessage::NeedSong), 1);
        ASSERT_EQ(b.dialogs.asked.size(), 1);
        const Dialogs::Alert &asked = b.dialogs.asked.first();
        EXPECT_EQ(asked.title, QStringLiteral("Riro Riroduva"));
        EXPECT_EQ(asked.informativeText,
                  QStringLiteral("Song Amazing Grace differs from the version on A, update it?"));
        EXPECT_EQ(asked.defaultButton, QStringLiteral("Update"));
        EXPECT_EQ(asked.alternateButton, QStringLiteral("Ignore"));
        // Answering Update rewrote b's file with a's bytes.
        EXPECT_EQ(TestFiles::read(path), kGrace);
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Updating Amazing Grace with version from peers")));
        // The updated song is shown again, now in the sender's version.
        EXPECT_EQ(b.shownForPeers.last(), QStringLiteral("Amazing Grace"));
        EXPECT_EQ(b.current->text(), QString::fromUtf8(kGrace));
    }
}

TEST_F(PeerControlTest, AMissingSongIsRequestedOnceAndCopiedIntoTheSongFolder)
{
    // Blues lies in a subfolder on a and nowhere on b, so b has no version to open at once.
    a.writeSong(QStringLiteral("Rock/Blues.pro"), kBlues);
    b.dialogs.answers = {Answer::Default};
    // Counted before the show, so a pause taken for b's own write shows as a rise.
    const int pauses = b.context.fsRefreshPauses;
    const LogCapture log;
    a.show(QStringLiteral("Blues"));
    PeerDevice::settle();

    EXPECT_EQ(received(a, PeerMessage::NeedSong), 1);
    ASSERT_EQ(b.dialogs.asked.size(), 1);
    EXPECT_EQ(b.dialogs.asked.first().informativeText,
              QStringLiteral("Song Blues not yet available on this device, copy it?"));
    EXPECT_EQ(b.dialogs.asked.first().defaultButton, QStringLiteral("Copy"));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Adding song Blues from peers")));
    // Into the song folder itself, whatever category the sender keeps it in.
    EXPECT_EQ(TestFiles::read(QDir(b.songFolder).filePath(QStringLiteral("Blues.pro"))), kBlues);
    EXPECT_GT(b.context.fsRefreshPauses, pauses) << "the own write is no change from outside";
    // A missing song is shown once, after the copy, not at once as an own version would be.
    EXPECT_EQ(b.shownForPeers, QStringList{QStringLiteral("Blues")});
}

TEST_F(PeerControlTest, ARequestForAnyVersionIsAnsweredByEveryHolder)
{
    // c joins only a; b is joined to a by the fixture. So a has two peers and holds no copy
    // itself.
    PeerDevice c(QStringLiteral("C"));
    PeerDevice::join(a, c);
    b.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    c.writeSong(QStringLiteral("Amazing Grace.pro"), kGraceOther);
    // The control is called directly, so a's context must be installed first.
    a.activate();
    // The song is made from its reference alone, since a's library lacks it. Checksum 0 asks for
    // any version.
    a.control->notifyPeersNeedSong(*Song::fromTitleSubtitleReference(QStringLiteral("Amazing Grace")), 0);
    PeerDevice::settle();
    // b and c hold different versions, and both answer.
    EXPECT_EQ(received(a, PeerMessage::SongText), 2);

    // With a checksum only the holder of that version answers.
    a.receivedCodes.clear();
    a.activate();
    // Taken from c's library, so only c's text matches it.
    const quint32 checksum = c.librarySong(QStringLiteral("Amazing Grace"))->checksum();
    a.control->notifyPeersNeedSong(*Song::fromTitleSubtitleReference(QStringLiteral("Amazing Grace")), checksum);
    PeerDevice::settle();
    EXPECT_EQ(a.receivedCodes, QList<quint32>{PeerMessage::SongText});
}

TEST_F(PeerControlTest, TranspositionsApplyModuloTwelveToTheShownSong)
{
    a.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    b.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    b.writeSong(QStringLiteral("Blues.pro"), kBlues);
    const SongPtr grace = a.librarySong(QStringLiteral("Amazing Grace"));
    // Set directly rather than through show, so a is not told and no message is sent.
    b.current = b.librarySong(QStringLiteral("Amazing Grace"));
    for (const int transpose : {14, -1}) {
        a.control->notifyPeersTransposeSong(*grace, transpose);
        PeerDevice::settle();
    }
    // 14 becomes 14 mod 12 = 2, and -1 becomes 11: both values land in 0 to 11.
    EXPECT_EQ(b.transpositions, QList<int>({2, 11}));
    // b already showed Grace, so the transpositions applied in place without reopening it.
    EXPECT_TRUE(b.shownForPeers.isEmpty());

    // Of a burst, only the last transposition counts.
    for (const int transpose : {5, 7, 9})
        a.control->notifyPeersTransposeSong(*grace, transpose);
    PeerDevice::settle();
    EXPECT_EQ(b.transpositions, QList<int>({2, 11, 9}));
    // The burst's entry is removed so the check after the next step counts only the first two.
    b.transpositions = {2, 11};

    // Another song on display: the transposed song is opened instead.
    b.current = b.librarySong(QStringLiteral("Blues"));
    a.control->notifyPeersTransposeSong(*grace, 3);
    PeerDevice::settle();
    // Opening the song takes the place of the transposition: nothing is added to b's list.
    EXPECT_EQ(b.transpositions.size(), 2);
    EXPECT_EQ(b.shownForPeers, QStringList{QStringLiteral("Amazing Grace")});
}

TEST_F(PeerControlTest, OfABurstOfSongsOnlyTheLastIsShownWithItsTransposition)
{
    // Both sides hold both songs, so every show opens at once without a request.
    for (PeerDevice *device : {&a, &b}) {
        device->writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
        device->writeSong(QStringLiteral("Blues.pro"), kBlues);
    }
    // All arrive before any song is opened.
    a.show(QStringLiteral("Amazing Grace"));
    a.show(QStringLiteral("Blues"));
    PeerDevice::settle();
    // Amazing Grace was announced first but never shown: a burst keeps only its last show.
    EXPECT_EQ(b.shownForPeers, QStringList{QStringLiteral("Blues")});

    // A transposition after the song in the same burst applies to it once it is shown.
    a.show(QStringLiteral("Amazing Grace"));
    a.control->notifyPeersTransposeSong(*a.current, 3);
    PeerDevice::settle();
    EXPECT_EQ(b.shownForPeers, QStringList({QStringLiteral("Blues"), QStringLiteral("Amazing Grace")}));
    // Applied after the show of the same burst, so b shows Grace and then transposes it by 3.
    EXPECT_EQ(b.transpositions, QList<int>{3});
}

// A peer that was let in floods the device with songs to show: the window shows one song, not thousands, the
// log grows by a few dozen lines, and once the peer's budget allows, its last song is the one shown.
TEST_F(PeerControlTest, AFloodOfSongsShowsTheLastOnceAndBarelyGrowsTheLog)
{
    b.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    b.writeSong(QStringLiteral("Blues.pro"), kBlues);
    RawPeer peer(b);
    // Twenty thousand frames: a log line for each would be far over the limits checked below.
    constexpr int kFrames = 20000;
    QList<PeerMessage> flood;
    for (int frame = 0; frame < kFrames; ++frame)
        flood.append(
            {PeerMessage::ShowSong, 0, 0, frame % 2 ? QStringLiteral("Amazing Grace") : QStringLiteral("Blues")});
    // Frame 19999 is odd and would name Amazing Grace. The last frame is set to Blues so that the
    // song finally shown is known.
    flood.last().payload = QStringLiteral("Blues");
    const LogCapture log;
    peer.sendAll(flood);
    // While the budget is spent, no more than one song reaches the window.
    EXPECT_LE(b.shownForPeers.size(), 1);
    const QStringList lines = log.lines();
    EXPECT_LT(lines.size(), 100) << "one line a frame would be " << kFrames;
    EXPECT_LT(lines.join(u'\n').size(), 10000);
    // 29 bytes is one frame of Amazing Grace: 16 header bytes and 13 of title.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("receivedData length 29 from peer raw (16384 such lines so far, the others not written)")));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Peer raw sends more than 16 messages a second")));

    // The last song waits for the budget, and is shown then.
    b.clock.advance(1);
    // The held song needs no further message from the peer. The test waits up to 5000 ms for it
    // rather than settling a fixed number of passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.shownForPeers.size() == 2; }, 5000));
    EXPECT_EQ(b.shownForPeers.last(), QStringLiteral("Blues"));
}

// Requests past the peer's budget are dropped: a flood of them is not answered with a flood of song texts.
TEST_F(PeerControlTest, AFloodOfRequestsIsAnsweredOnlyWithinThePeersBudget)
{
    a.writeSong(QStringLiteral("Blues.pro"), kBlues);
    RawPeer peer(a);
    // The spy sees only what comes back to the raw peer, here the song texts a sends.
    QSignalSpy answers(&peer.session, &PeerSession::messageReceived);
    peer.sendAll(QList<PeerMessage>(1000, {PeerMessage::NeedSong, 0, 0, QStringLiteral("Blues")}));
    // Of a thousand requests, only the burst allowance is answered.
    EXPECT_EQ(answers.count(), int(PeerMessageBudget::kBurst));
    a.clock.advance(1);
    peer.sendAll(QList<PeerMessage>(1000, {PeerMessage::NeedSong, 0, 0, QStringLiteral("Blues")}));
    // One clock step adds exactly kPerSecond answers, so the requests dropped earlier were not
    // queued to be answered later.
    EXPECT_EQ(answers.count(), int(PeerMessageBudget::kBurst + PeerMessageBudget::kPerSecond));
}

TEST_F(PeerControlTest, IgnoredSongsAreNotOfferedAgainButOthersAre)
{
    a.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    a.writeSong(QStringLiteral("Blues.pro"), kBlues);
    // Alternate is the Ignore button. There is one answer for Grace's offer and one for Blues's.
    b.dialogs.answers = {Answer::Alternate, Answer::Alternate};
    a.show(QStringLiteral("Amazing Grace"));
    PeerDevice::settle();
    // Grace again: having been ignored, it is not offered a second time.
    a.show(QStringLiteral("Amazing Grace"));
    PeerDevice::settle();
    ASSERT_EQ(b.dialogs.asked.size(), 1);
    a.show(QStringLiteral("Blues"));
    PeerDevice::settle();
    ASSERT_EQ(b.dialogs.asked.size(), 2);
    EXPECT_EQ(b.dialogs.asked.last().informativeText,
              QStringLiteral("Song Blues not yet available on this device, copy it?"));
    // Both offers were ignored, so nothing was written into the song folder.
    EXPECT_EQ(QDir(b.songFolder).entryList(QDir::Files), QStringList());
}

TEST_F(PeerControlTest, OneOfferAtATime)
{
    a.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    a.writeSong(QStringLiteral("Blues.pro"), kBlues);
    // While b's first offer is open, a shows another missing song.
    b.dialogs.whileShown = [&] {
        b.dialogs.whileShown = nullptr;
        a.show(QStringLiteral("Blues"));
        PeerDevice::settle();
    };
    const LogCapture log;
    a.show(QStringLiteral("Amazing Grace"));
    PeerDevice::settle();
    // The Blues offer, arriving while Grace's is open, is dropped rather than stacked.
    EXPECT_EQ(b.dialogs.asked.size(), 1);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("peercontrol saveSong alert already shown, ignore")));
}

TEST_F(PeerControlTest, APeersTextNeverReplacesASongOfAnotherName)
{
    const QString grace = b.writeSong(QStringLiteral("Amazing Grace.pro"), kGrace);
    RawPeer peer(b);
    b.dialogs.answers = {Answer::Default};
    // A title other than Amazing Grace, so this text must be offered as a new song, not as an
    // update.
    const QString text = QStringLiteral("{title: A}\n[C]short\n");
    Song sent;
    sent.setText(text);
    // Sent unrequested, straight from the raw session, with the checksum of its own text.
    peer.send({PeerMessage::SongText, 0, sent.checksum(), text});
    ASSERT_EQ(b.dialogs.asked.size(), 1);
    EXPECT_EQ(b.dialogs.asked.first().defaultButton, QStringLiteral("Copy"));
    EXPECT_EQ(TestFiles::read(grace), kGrace);
    EXPECT_EQ(TestFiles::readText(QDir(b.songFolder).filePath(QStringLiteral("A.pro"))), text);
}

TEST_F(PeerControlTest, AReceivedSongLandsInTheSongFolderWhateverItsTitle)
{
    RawPeer peer(b);
    b.dialogs.answers = {Answer::Default};
    // A title that reads as a relative path leading out of the song folder.
    peer.send({PeerMessage::SongText, 0, 1, QStringLiteral("{title: ../../x/y}\nla\n")});
    ASSERT_EQ(b.dialogs.asked.size(), 1);
    const QDir folder(b.songFolder);
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_FALSE(files.first().contains(QLatin1Char('/')));
    EXPECT_TRUE(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // home holds only the song folder, so a file written above it would show here.
    EXPECT_EQ(QDir(b.home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"songs"});
}

TEST_F(PeerControlTest, PdfSongsNeverTravelAsText)
{
    // PDF support is turned on for a only. Its library then lists the file under the reference
    // Hallelujah - PDF.
    a.prefs.setSupportPDF(true);
    a.writeSong(QStringLiteral("Hallelujah.pdf"), "%PDF-1.4\n");
    ASSERT_TRUE(a.librarySong(QStringLiteral("Hallelujah - PDF")));
    a.show(QStringLiteral("Hallelujah - PDF"));
    PeerDevice::settle();
    EXPECT_EQ(received(b, PeerMessage::ShowSong), 1);
    // Only the show travels; b lacks the song yet asks for no text.
    EXPECT_EQ(received(a, PeerMessage::NeedSong), 0); // b lacks it, but asks for no text

    RawPeer peer(a);
    const LogCapture log;
    peer.send({PeerMessage::NeedSong, 0, 0, QStringLiteral("Hallelujah - PDF")});
    // No send of the PDF is logged: a request for it goes unanswered.
    EXPECT_FALSE(log.lines().contains(QStringLiteral("send peer notification 2 Hallelujah - PDF line 0")));

    RawPeer toB(b);
    // A text whose title and subtitle give the same reference as the PDF.
    toB.send({PeerMessage::SongText, 0, 1, QStringLiteral("{title: Hallelujah}\n{subtitle: PDF}\n")});
    // Not offered, so it cannot stand in for the PDF on b.
    EXPECT_TRUE(b.dialogs.asked.isEmpty());
}

TEST(PeerControl, SendsTheSongsReferenceAndChecksum)
{
    PeerDevice device(QStringLiteral("device"));
    device.writeSong(QStringLiteral("Test.pro"), "{title: Test}\n");
    const SongPtr test = device.librarySong(QStringLiteral("Test"));
    ASSERT_EQ(test->checksum(), 0x04817658u);
    LoopbackSession listener(QStringLiteral("listener"));
    // A bare session acts as listener, so the frames can be read exactly as sent.
    LoopbackSession::join(listener, *device.loopback);
    PeerDevice::settle();
    QSignalSpy messages(&listener, &PeerSession::messageReceived);
    const LogCapture log;
    device.control->notifyPeers(PeerMessage::ShowSong, *test);
    // -1 is sent as 11, as the second log line shows: the sender already brings it into 0 to 11.
    device.control->notifyPeersTransposeSong(*test, -1);
    PeerDevice::settle();
    ASSERT_EQ(messages.count(), 2);
    // Compared in full as hex, so any change in field order, width or byte order fails here.
    EXPECT_EQ(messages.at(0).at(0).toByteArray().toHex(), QByteArray("00000000000000005876810404000000"
                                                                     "54657374"));
    EXPECT_EQ(messages.at(1).at(0).toByteArray().toHex(), QByteArray("040000000b0000005876810404000000"
                                                                     "54657374"));
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("send peer notification 0 Test line 0"),
                                        QStringLiteral("send peer notification 4 Test line 11")}));
}

TEST_F(PeerControlTest, LogsMessagesThatChangeNothing)
{
    a.writeSong(QStringLiteral("Test.pro"), "{title: Test}\n");
    RawPeer peer(a);
    const LogCapture log;
    peer.send({PeerMessage::ScrollLine, 3, 0, QStringLiteral("Test")});
    // The control handles no code 7; it is logged and otherwise ignored.
    peer.send({7, 0, 0, QStringLiteral("Test")});
    EXPECT_TRUE(a.shownForPeers.isEmpty());
    EXPECT_TRUE(a.transpositions.isEmpty());
    // Unknown messages do not end the session.
    EXPECT_TRUE(peer.session.connectedPeerNames().size() == 1);
    // 20 bytes: 16 of header and 4 of Test.
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("receivedData length 20 from peer raw"),
                                        QStringLiteral("receivedData length 20 from peer raw"),
                                        QStringLiteral("Peer notification 7 for song Test not implemented")}));
}

TEST_F(PeerControlTest, TheApplicationIsToldTheConnectedPeers)
{
    // The list is the peers' names joined by a comma and a space.
    EXPECT_EQ(a.connectedPeers, QStringLiteral("Ben's tablet"));
    {
        PeerDevice c(QStringLiteral("C"));
        PeerDevice::join(a, c);
        EXPECT_EQ(a.connectedPeers, QStringLiteral("Ben's tablet, C"));
    }
    // c was destroyed at the end of the block; settling delivers its disconnect.
    PeerDevice::settle();
    EXPECT_EQ(a.connectedPeers, QStringLiteral("Ben's tablet"));
    const LogCapture log;
    // Resetting b's control disconnects it. b logs its own teardown and a logs the loss.
    b.control.reset();
    PeerDevice::settle();
    EXPECT_EQ(a.connectedPeers, QString());
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("Disconnecting peer control..."),
                                        QStringLiteral("Peer Ben's tablet disconnected")}));
}

TEST(PeerControl, SendingWithoutPeersSaysSo)
{
    PeerDevice alone(QStringLiteral("alone"));
    alone.writeSong(QStringLiteral("Test.pro"), "{title: Test}\n");
    const LogCapture log;
    // There is no settle: both lines are written during the call, the no-peers notice first.
    alone.show(QStringLiteral("Test"));
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("No connected peers, nothing to send"),
                                        QStringLiteral("send peer notification 0 Test line 0")}));
}
