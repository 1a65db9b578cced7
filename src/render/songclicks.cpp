// What a click or the pointer finds in a drawn song, and the chord names drawn below a point.
#include "songclicks.h"

#include "log.h"
#include "songview.h"
#include "songviewdelegate.h"
#include "urlopener.h"

#include <QUrl>

#include <algorithm>

// The view is held by reference, so it must outlive this object; each call reads the click areas
// the view holds at that moment.
SongClicks::SongClicks(const SongView &view)
    : m_view(view)
{}

void SongClicks::mouseDown(QPointF point) const
{
    // The first chord whose bounds hold the point wins, and the click ends there even without a
    // delegate, so a link below it is never tried.
    for (const Chord &chord : m_view.chords()) {
        if (chord.bounds().contains(point)) {
            if (SongViewDelegate *delegate = m_view.delegate())
                delegate->showChords(chord.title(), chord.bounds());
            return;
        }
    }
    for (const LinkInfo &link : m_view.links()) {
        if (link.bounds.contains(point)) {
            openLink(link.link);
            return;
        }
    }
}

bool SongClicks::isClickableAt(QPointF point) const
{
    const auto under = [point](const QRectF &bounds) { return bounds.contains(point); };
    // Each element is projected to its bounds before the test; links are looked at only when no
    // chord is hit.
    return std::ranges::any_of(m_view.chords(), under, &Chord::bounds) ||
           std::ranges::any_of(m_view.links(), under, &LinkInfo::bounds);
}

QStringList SongClicks::chordNamesFromPositionY(float y) const
{
    QStringList names;
    // Only the bottom edge is compared: a chord whose bottom is at 120 is listed for y = 100 or y
    // = 120, not for y = 130.
    for (const Chord &chord : m_view.chords())
        if (chord.bounds().bottom() >= y)
            names.append(chord.title());
    return names;
}

bool SongClicks::openLink(const QString &link)
{
    // Only "file:" links log a failure; the result of opening a web address is returned unlogged.
    if (link.startsWith(QStringLiteral("file:"))) {
        const bool opened = UrlOpener::open(QUrl(link));
        if (!opened)
            Log::write(QStringLiteral("Could not open file %1").arg(link));
        return opened;
    }
    const bool named = link.startsWith(QStringLiteral("http://")) || link.startsWith(QStringLiteral("https://"));
    return UrlOpener::open(QUrl(named ? link : QStringLiteral("http://") + link));
}
