/*
 * Connects a MIDI backend to song selection. Songs are indexed by the last of their select-song
 * triggers, and each message received picks the song whose triggers match the recent messages over
 * the shortest stretch. A parsed message is queued onto this object's thread and waits for the
 * library load and any open question before selectSong() remembers it and searches. Until
 * indexSongs() runs there is no index, so indexing and deleting do nothing and lookups find
 * nothing. Outgoing events go through the sender, which writes their bytes through the shared
 * VXMidi.
 */
#include "midi.h"

#include "libraryloadgate.h"
#include "log.h"
#include "modalgate.h"

#include <QMetaObject>

namespace {
// Channel 1 written out ("@1") is the channel a message without one arrives on.
MidiEvent withFirstChannelFolded(MidiEvent event)
{
    if (event.channel() == 1)
        event.setChannel(0);
    return event;
}

MidiEvent indexKey(const MidiEvent &event)
{
    return withFirstChannelFolded(event.keyCopy());
}

QString matchText(const MidiEvent &event)
{
    return withFirstChannelFolded(event).toString();
}
} // namespace

Midi::Midi(std::unique_ptr<MidiBackend> backend, ShowSong showSong, std::unique_ptr<MidiSleeper> sleeper,
           QObject *parent)
    : QObject(parent)
    , m_showSong(std::move(showSong))
{
    // The lambda reads m_midi only when a message is sent, so it can be made before m_midi is
    // assigned on the next line.
    m_sender = std::make_unique<MidiSender>([this](const QByteArray &message) { m_midi->sendBytes(message); },
                                            std::move(sleeper));
    // The first scan tells this controller of every source, which it then receives from.
    m_midi = std::make_shared<VXMidi>(std::move(backend), static_cast<VXMidiDelegate *>(this));
    m_midi->setNetworkEnabled(true);
}

Midi::~Midi()
{
    // The sender goes first because its send callback writes through m_midi, which is closed and
    // released below.
    m_sender.reset();
    m_midi->setDelegate(nullptr);
    // Ends every input thread, so no message arrives for this controller any more.
    m_midi->close();
    // Logs how many owners of the VXMidi remain besides this controller's own reference.
    Log::write(QStringLiteral("Midi dealloc %1").arg(m_midi.use_count() - 1));
    m_midi.reset();
}

void Midi::indexSongs(const QList<SongPtr> &songs)
{
    // emplace replaces any earlier index with an empty one, so a second call rebuilds it from
    // scratch; null songs are skipped.
    m_midiSelectSongs.emplace();
    for (const SongPtr &song : songs)
        if (song)
            indexSong(*song);
}

void Midi::indexSong(const Song &song)
{
    // With no index yet, a song is not indexed on its own.
    if (!m_midiSelectSongs)
        return;
    const QList<MidiEvent> triggers = song.midiEventsToSelectSong();
    if (triggers.isEmpty())
        return;
    // The key is the last trigger with channel 1 folded to 0. A song whose triggers are A then B
    // is listed under B, the newest event once the sequence has been played.
    Log::write(QStringLiteral("MIDI Indexing %1: %2").arg(song.path(), MidiEvent::stringFromMidiEvents(triggers)));
    (*m_midiSelectSongs)[indexKey(triggers.last())].append(song.path());
}

void Midi::updateSong(const Song &song)
{
    // Deleting first removes the old entry, so a changed trigger leaves no path under its former
    // key.
    deleteSong(song);
    indexSong(song);
}

void Midi::deleteSong(const Song &song)
{
    if (!m_midiSelectSongs)
        return;
    // removeOne drops only the first copy of the path in each list, and lists left empty stay in
    // the map.
    for (QStringList &paths : *m_midiSelectSongs)
        paths.removeOne(song.path());
}

void Midi::sendMidiEvents(const QList<MidiEvent> &events)
{
    m_sender->enqueue(MidiSender::planFor(events));
}

QList<SongPtr> Midi::songsForMidiEvent(const MidiEvent &event) const
{
    QList<SongPtr> songs;
    if (!m_midiSelectSongs)
        return songs;
    // value() gives an empty list for an unknown key, and each path found becomes a new Song
    // object.
    for (const QString &path : m_midiSelectSongs->value(indexKey(event)))
        songs.append(std::make_shared<Song>(path));
    return songs;
}

SongPtr Midi::songForMidiEvents(const QList<MidiEvent> &recent) const
{
    if (recent.isEmpty())
        return nullptr;
    // The recent events are newest first (see remember()), so the first one chooses the
    // candidates; the texts are folded the same way as the index keys.
    QStringList recentTexts;
    for (const MidiEvent &event : recent)
        recentTexts.append(matchText(event));
    const QString recentText = MidiEvent::stringFromMidiEvents(recent);
    SongPtr chosen;
    // Only a span below 1000 can be chosen, and because the test is strict, a tie keeps the
    // candidate found first.
    qsizetype best = 1000;
    for (const SongPtr &candidate : songsForMidiEvent(recent.first())) {
        Log::write(QStringLiteral("MIDI Searching for song %1 to match %2").arg(candidate->path(), recentText));
        const std::optional<qsizetype> span = matchSpan(*candidate, recentTexts);
        if (span && *span < best) {
            chosen = candidate;
            best = *span;
        }
    }
    if (chosen)
        Log::write(QStringLiteral("Found %1").arg(chosen->title()));
    return chosen;
}

std::optional<qsizetype> Midi::matchSpan(const Song &candidate, const QStringList &recent)
{
    const QList<MidiEvent> triggers = candidate.midiEventsToSelectSong();
    if (triggers.isEmpty())
        return std::nullopt;
    // From the last trigger back to the first, each found at or after where the one before it was found.
    qsizetype position = 0;
    // Triggers are walked newest to oldest against the newest-first texts. For example, triggers
    // [X, Y] against recent [Y, Z, X] find Y at 0 and X at 2, giving span 3, so other events may
    // stand between triggers.
    for (auto trigger = triggers.crbegin(); trigger != triggers.crend(); ++trigger) {
        // A match fails when triggers remain but no recent events are left to search.
        if (position >= recent.size())
            return std::nullopt;
        const qsizetype found = recent.indexOf(matchText(*trigger), position);
        if (found < 0)
            return std::nullopt;
        position = found + 1;
    }
    // The span counts the recent events from the newest through the one that matched the first
    // trigger.
    return position;
}

void Midi::midiReceived(const VXMidiSource &source, const std::uint8_t *bytes, std::size_t length,
                        std::uint64_t timestamp)
{
    const std::optional<MidiEvent> event = MidiEvent::midiEventFromBytes(bytes, length);
    if (!event)
        return;
    // rightJustified pads the timestamp to at least two digits and never cuts it.
    Log::write(QStringLiteral("Received Midi packet %1 at %2 from %3")
                   .arg(event->toString(), QString::number(timestamp).rightJustified(2, u'0'), source.name()));
    // Queued with this controller as context: a step still waiting when it goes is dropped with it. While the
    // library loads, the songs to choose from are not indexed yet: the step waits for them.
    QMetaObject::invokeMethod(
        this,
        [this, event = *event] {
            // The question asked last is waited for last: one opened while the library loads holds the step.
            const auto selectWhenNoQuestion = [this, event] {
                ModalGate::whenNoQuestion(this, [this, event] { selectSong(event); });
            };
            LibraryLoadGate::pass(LibraryLoadGate::SongFromOutside, this, selectWhenNoQuestion);
        },
        Qt::QueuedConnection);
}

void Midi::selectSong(const MidiEvent &event)
{
    // Remembered before the search, so the event just received is the newest and chooses the
    // candidates.
    remember(event);
    const SongPtr song = songForMidiEvents(m_lastMidiCommands);
    if (!song)
        return;
    Log::write(QStringLiteral("Selected song %1").arg(song->title()));
    // With no callback set, the song is found and logged but not shown.
    if (m_showSong)
        m_showSong(song);
}

void Midi::remember(const MidiEvent &event)
{
    // Removing an equal event first keeps each event only once, moved to the front. The cap then
    // drops the oldest.
    m_lastMidiCommands.removeOne(event);
    m_lastMidiCommands.prepend(event);
    while (m_lastMidiCommands.size() > maximumRecentEvents)
        m_lastMidiCommands.removeLast();
}

void Midi::sourceAdded(VXMidi &midi, VXMidiSource &source)
{
    Q_UNUSED(midi);
    Log::write(QStringLiteral("Midi Source added %1").arg(source.name()));
    // Becoming the source's delegate is what lets this controller receive that source's messages.
    source.addDelegate(this);
    Q_EMIT connectionsChanged();
}

// Removals and destination changes only tell listeners; nothing is unregistered here.
void Midi::sourceRemoved(VXMidi &midi, const MidiPort &source)
{
    Q_UNUSED(midi);
    Q_UNUSED(source);
    Q_EMIT connectionsChanged();
}

void Midi::destinationAdded(VXMidi &midi, const MidiPort &destination)
{
    Q_UNUSED(midi);
    Log::write(QStringLiteral("Midi Destination added %1").arg(destination.name));
    Q_EMIT connectionsChanged();
}

void Midi::destinationRemoved(VXMidi &midi, const MidiPort &destination)
{
    Q_UNUSED(midi);
    Q_UNUSED(destination);
    Q_EMIT connectionsChanged();
}
