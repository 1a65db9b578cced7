// The song's tags, users, chord definitions, instrument and tuning, linked audio, MIDI events and checksum.
#include "song.h"

#include "chord.h"
#include "chorddefinitions.h"
#include "filestamp.h"
#include "log.h"
#include "songsettings.h"
#include "songtextdata.h"

#include <QDir>
#include <QFileInfo>

QSet<QString> Song::tags() const
{
    const QStringList &tags = tagList();
    return QSet<QString>(tags.cbegin(), tags.cend());
}

const QStringList &Song::tagList() const
{
    // The list is read from the held text on first use and kept; addTag and deleteTag drop it so
    // the next call reads the changed text again.
    if (!m_cachedTags)
        m_cachedTags = SongTextData::tags(heldText());
    return *m_cachedTags;
}

bool Song::addTag(const QString &tag)
{
    // The cache is dropped before saving, so it is reread even when the save fails.
    m_cachedTags.reset();
    return saveText(SongTextData::textWithTag(heldText(), sanitizedDirectiveValue(tag)));
}

bool Song::deleteTag(const QString &tag)
{
    m_cachedTags.reset();
    // nullopt means the tag is not in the text: nothing is saved and the result is false.
    const std::optional<QString> text = SongTextData::textWithoutTag(heldText(), tag);
    return text && saveText(*text);
}

QStringList Song::users() const
{
    return SongTextData::users(heldText());
}

void Song::addDefineChord(const Chord &chord, const Instrument &instrument)
{
    changeText(SongTextData::textWithChordDefinition(heldText(), chord.definition(instrument)));
}

void Song::removeDefineChord(const Chord &chord)
{
    if (const std::optional<QString> text = SongTextData::textWithoutChordDefinition(heldText(), chord.title()))
        changeText(*text);
    else
        Log::write(QStringLiteral("Definition for chord %1 not found in song %2").arg(chord.title(), m_title));
}

std::optional<Chord> Song::definedChordForName(const QString &name) const
{
    return ChordDefinitions(heldText()).definedChord(name);
}

std::optional<Chord> Song::chordForName(const QString &name) const
{
    return ChordDefinitions(heldText()).chordForName(name);
}

QString Song::instrument() const
{
    // Spaces in the value become underscores, so "acoustic guitar" reads as "acoustic_guitar".
    return valueInTextForUserControl(heldText(), QStringLiteral("instrument")).replace(u' ', u'_');
}

std::optional<QString> Song::tuning() const
{
    return SongTextData::tuning(valueInTextForUserControl(heldText(), QStringLiteral("tuning")));
}

QString Song::musicpath() const
{
    // Only the directive's value is kept; the relative-path resolution and the existence check run
    // on every call, so a file that appears or vanishes later shows at once.
    if (!m_musicpathValue)
        m_musicpathValue = valueInText(heldText(), QStringLiteral("musicpath"));
    QString path = *m_musicpathValue;
    if (path.isEmpty())
        return QString();
    // A path without a leading "/" is taken as relative to the song folder: "audio/a.mp3" with
    // folder "/songs" gives "/songs/audio/a.mp3". With no song folder set, the result is empty.
    if (!path.startsWith(u'/')) {
        const QString songFolder = SongSettings::songDirectory();
        if (songFolder.isEmpty())
            return QString();
        path = QDir(songFolder).filePath(path);
    }
    return FileStamp::of(path).exists() ? path : QString();
}

bool Song::setMusicpath(const QString &path)
{
    return saveText(replaceValueInText(heldText(), QStringLiteral("musicpath"), path));
}

QList<MidiEvent> Song::midiEventsToSend() const
{
    return MidiEvent::midiEventsFromString(valueInTextForUserControl(heldText(), QStringLiteral("midi")));
}

std::optional<QString> Song::midiIndex() const
{
    if (!m_midiIndexValue)
        m_midiIndexValue = valueInText(heldText(), QStringLiteral("midi-index"));
    // An absent or empty directive is kept as an empty string and reported as nullopt;
    // midiEventsToSelectSong then parses an empty string.
    return m_midiIndexValue->isEmpty() ? std::nullopt : m_midiIndexValue;
}

QList<MidiEvent> Song::midiEventsToSelectSong() const
{
    return MidiEvent::midiEventsFromString(midiIndex().value_or(QString()));
}

quint32 Song::checksum() const
{
    return SongTextData::checksum(heldText());
}

void Song::replaceUmlauts()
{
    changeText(SongTextData::replacedUmlauts(heldText()));
}
