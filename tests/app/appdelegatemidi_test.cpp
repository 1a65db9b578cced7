// MIDI in the application: the switch and its item title, songs chosen by MIDI and what happens to the song
// being edited, and a choice arriving while a question is open.
#include "appdelegatefixture.h"
#include "fakemidibackend.h"
#include "logcapture.h"
#include "mainmenus.h"
#include "midi.h"
#include "prefs.h"
#include "songs.h"
#include "storedprefs.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// The one fake source that every test plays on; play() sends its bytes with this port's id.
const MidiPort keys = FakeMidiBackend::port(QStringLiteral("Keys"), QStringLiteral("Keys MIDI 1"), 20);

// The delegate with its MIDI ports faked: one keyboard, which the test plays.
class AppDelegateMidiTest : public AppDelegateTest
{
protected:
    void launchWithMidiPorts()
    {
        startWithMidiPorts();
        ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    }

    // Launched, the library still loading.
    void startWithMidiPorts()
    {
        // The backend maker is set before launch, so MIDI switched on at launch, or later by the
        // menu, uses the fake ports.
        makeDelegate();
        delegate->setMidiBackendMaker([this] {
            auto backend = std::make_unique<FakeMidiBackend>();
            backend->setSources({keys});
            // ports borrows the backend whose ownership passes to the delegate; each call of the
            // maker points it at the newest one.
            ports = backend.get();
            return backend;
        });
        UserDefaults::setValue(songDirKey, folder.path());
        delegate->applicationDidFinishLaunching();
    }

    void play(const char *hex)
    {
        ASSERT_NE(ports, nullptr);
        ASSERT_TRUE(ports->receive(keys.id, QByteArray::fromHex(hex)));
        // The received bytes reach the delegate on the event loop, so the queued work runs before
        // the test goes on.
        QCoreApplication::processEvents();
    }

    // Stays null until the delegate first asks for a backend.
    FakeMidiBackend *ports = nullptr;
};

} // namespace

TEST_F(AppDelegateMidiTest, TheMenuItemSwitchesTheControllerAndNamesThePorts)
{
    launchWithMidiPorts();
    QAction *item = delegate->menus()->action(QStringLiteral("actToggleMIDI"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // The controller exists only while MIDI is switched on.
    EXPECT_EQ(delegate->midi(), nullptr);

    item->trigger();
    ASSERT_NE(delegate->midi(), nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("MIDI (Keys:Keys MIDI 1)"));
    EXPECT_TRUE(StoredPrefs::read()->midi()) << "the choice is stored";

    ports->setSources({});
    // With no source left, a new scan makes the title drop the port name.
    delegate->midi()->midi().scanExistingDevices();
    EXPECT_EQ(item->text(), QStringLiteral("MIDI")) << "the title follows the ports";

    LogCapture log;
    item->trigger();
    EXPECT_EQ(delegate->midi(), nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("MIDI"));
    EXPECT_FALSE(StoredPrefs::read()->midi());
    // Switching MIDI off destroys the controller, which logs this line.
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Midi dealloc 0")));
}

TEST_F(AppDelegateMidiTest, MidiOnAtLaunchChoosesSongsAtOnceAndShowsTheLibrarysOwnSong)
{
    writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n{midi-index: PC1}\nla"));
    {
        Prefs stored;
        stored.setMidi(true);
        stored.save();
        // Waits until the stored settings are written, so the launch below reads MIDI switched on.
        ASSERT_TRUE(stored.finishSaving());
    }
    launchWithMidiPorts();
    ASSERT_NE(delegate->midi(), nullptr);
    play("c001");
    ASSERT_NE(delegate->currentSong(), nullptr) << "the library's songs were indexed when MIDI started";
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("A"));
    // Compared by pointer: the song shown must be the library's own object.
    bool libraryObject = false;
    for (const SongPtr &song : delegate->songs()->allSongs())
        libraryObject = libraryObject || song == delegate->currentSong();
    EXPECT_TRUE(libraryObject) << "one file, one object: not the copy read for matching";
}

TEST_F(AppDelegateMidiTest, ASongChosenWhileTheLibraryLoadsIsShownOnceTheLibraryIsRead)
{
    writeSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\n{midi-index: PC1}\nla"));
    // Many extra songs keep the library loading long enough for the choice to arrive before it
    // finishes.
    for (int number = 0; number < 300; ++number)
        writeSong(QStringLiteral("more/%1.pro").arg(number), QStringLiteral("{title: %1}\nla").arg(number));
    {
        Prefs stored;
        stored.setMidi(true);
        stored.save();
        ASSERT_TRUE(stored.finishSaving());
    }
    startWithMidiPorts();
    // The test relies on the load still running here, so the choice below arrives mid-load.
    ASSERT_TRUE(delegate->songs()->isLoading());
    ASSERT_NE(delegate->midi(), nullptr);
    play("c001");
    ASSERT_TRUE(waitForLibrary(*delegate->songs()));
    ASSERT_NE(delegate->currentSong(), nullptr) << "the choice waited for the songs it chooses from";
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("A"));
}

TEST_F(AppDelegateMidiTest, TheEditedSongIsSavedBeforeMidiChoosesAnother)
{
    writeSong(QStringLiteral("b.pro"), QStringLiteral("{title: B}\n{midi-index: PC2}\nla"));
    launchWithMidiPorts();
    // MIDI starts off at this launch, so the toggle switches it on.
    delegate->toggleMIDI();
    const SongPtr edited =
        showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    play("c002");
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "saved without asking";
    EXPECT_EQ(fileText(edited->path()), QStringLiteral("{title: A}\nnew"));
    ASSERT_NE(delegate->currentSong(), nullptr);
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("B"));
}

TEST_F(AppDelegateMidiTest, AnEditThatCannotBeSavedKeepsItsSongShown)
{
    writeSong(QStringLiteral("b.pro"), QStringLiteral("{title: B}\n{midi-index: PC2}\nla"));
    launchWithMidiPorts();
    delegate->toggleMIDI();
    const SongPtr edited = showEditedSong(QStringLiteral("cat/a.pro"), QStringLiteral("{title: A}\nold"),
                                          QStringLiteral("{title: A}\nnew"));
    // The cat folder is replaced by a file of the same name, so saving cat/a.pro must fail.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("cat"))).removeRecursively());
    ASSERT_TRUE(TextFile::write(folder.filePath(QStringLiteral("cat")), QStringLiteral("in the way")));
    play("c002");
    EXPECT_EQ(delegate->currentSong(), edited);
    // The failed save leaves the edited text in the song and keeps it shown instead of switching
    // to B.
    EXPECT_EQ(edited->text(), QStringLiteral("{title: A}\nnew"));
}

TEST_F(AppDelegateMidiTest, AChoiceArrivingDuringAQuestionWaitsForTheAnswer)
{
    writeSong(QStringLiteral("b.pro"), QStringLiteral("{title: B}\n{midi-index: PC2}\nla"));
    launchWithMidiPorts();
    delegate->toggleMIDI();
    const SongPtr edited =
        showEditedSong(QStringLiteral("a.pro"), QStringLiteral("{title: A}\nold"), QStringLiteral("{title: A}\nnew"));
    SongPtr shownWhileAsking;
    dialogs.whileShown = [&] {
        // The choice arrives while the question is open; it must wait until the answer.
        play("c002"); // the dialog's own event loop runs the queued call
        shownWhileAsking = delegate->currentSong();
    };
    dialogs.answers = {Dialogs::Answer::Alternate}; // discard the edits
    EXPECT_TRUE(delegate->saveCurrentSongInteractive(true));
    EXPECT_EQ(shownWhileAsking, edited) << "no switch under an open question";
    // Once the question has closed, the waiting choice runs.
    QCoreApplication::processEvents();
    ASSERT_NE(delegate->currentSong(), nullptr);
    EXPECT_EQ(delegate->currentSong()->title(), QStringLiteral("B"));
    // The edits were discarded before the switch, so the file keeps its old text.
    EXPECT_EQ(fileText(edited->path()), QStringLiteral("{title: A}\nold")) << "the answer was followed first";
}
