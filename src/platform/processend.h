// How the process ends once the user has quit and everything worth keeping is saved: at once.
#pragma once

class ProcessEnd
{
public:
    // Ends the process with the exit code. Nothing is waited for: not the threads reading the song folder, the
    // chord library's fill, thread pools, nor devices being closed; their work no longer matters, and on a busy
    // machine waiting for it made quitting take seconds. Output still buffered is written first. The caller has
    // saved what must be kept (settings, the edited song, user defaults).
    [[noreturn]] static void now(int exitCode);
};
