// The installed application context, and the do-nothing one that answers before any is installed.
#include "appcontext.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
AppContext *installedContext = nullptr;
}

AppContext::~AppContext()
{
    // Clears only when the dying context is the installed one, so destroying a context that was
    // already replaced leaves the newer one installed.
    if (installedContext == this)
        installedContext = nullptr;
}

AppContext *AppContext::instance()
{
    // Made on first use, this do-nothing context answers while none is installed, so callers never
    // test for nullptr.
    static AppContext nothing;
    return installedContext ? installedContext : &nothing;
}

void AppContext::install(AppContext *context)
{
    installedContext = context;
}

void AppContext::reportFailedCopy(const QString &what, const QString &destination, const QString &why, bool written)
{
    // When written, the sentence names only the destination's file name; otherwise the empty
    // onDisk says nothing on disk changed.
    reportFailedWrite(
        what, why,
        written ? QCoreApplication::translate("AppContext", "The copy \u201c%1\u201d is on disk all the same.")
                      .arg(QFileInfo(destination).fileName())
                : QString());
}
