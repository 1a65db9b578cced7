/*
 * Looks up the running application on each call and gives none or false while it is absent;
 * settings() relies on an AppContext instance existing.
 */
#include "panecontext.h"

#include "appcontext.h"
#include "vellorinappdelegate.h"

namespace PaneContext {

SongPtr currentSong()
{
    const VellorinAppDelegate *application = VellorinAppDelegate::instance();
    return application ? application->currentSong() : nullptr;
}

Prefs *settings()
{
    return AppContext::instance()->prefs();
}

bool editorHoldsEdits()
{
    const VellorinAppDelegate *application = VellorinAppDelegate::instance();
    return application && application->canSave();
}

} // namespace PaneContext
