// The settings as the next start reads them: the shared settings write on a thread of their own, so their saves are
// waited for first.
#pragma once

#include "appcontext.h"
#include "prefs.h"

#include <memory>

class StoredPrefs
{
public:
    // Until the saves of the shared settings (AppContext::prefs()), if there are any, are on disk.
    static void waitForSaves()
    {
        if (const Prefs *shared = AppContext::instance()->prefs())
            shared->finishSaving();
    }
    static std::unique_ptr<Prefs> read()
    {
        waitForSaves();
        return Prefs::initFromFileSystem();
    }
};
