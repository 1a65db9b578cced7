// Column texts of the song tables.
#include "songcolumns.h"

#include "chord.h"
#include "chorddisplayoptions.h"
#include "librarysettings.h"
#include "prefs.h"
#include "song.h"

QString SongColumns::title(const QString &title, const Song *song)
{
    // A null song, or one whose music path is empty, gets the bare title.
    return song && !song->musicpath().isEmpty() ? title + QStringLiteral(" \u266B") : title;
}

QString SongColumns::key(const QString &key)
{
    return Chord::displayNameForChordname(key, LibrarySettings::prefs().chordDisplayOptions());
}

QString SongColumns::playingTime(int seconds)
{
    if (seconds == 0)
        return QString();
    // Minutes are not capped at an hour and seconds are zero-padded to two digits: 125 gives
    // "2:05" and 3600 gives "60:00".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

SongOrder::Comparison SongColumns::comparisonOf(int column)
{
    switch (column) {
    case Subtitle:
        return SongOrder::Comparison::Subtitle;
    case Key:
        return SongOrder::Comparison::Key;
    case Time:
        return SongOrder::Comparison::Time;
    default:
        // The Title column and any number outside the enum both fall back to the title's order.
        return SongOrder::Comparison::Title;
    }
}
