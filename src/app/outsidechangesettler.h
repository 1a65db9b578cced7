// Whether a write of a song may go ahead once another program changed or moved its file since the song read it.
#pragma once

#include <functional>

class Dialogs;
class Song;

// Every command that writes a song the user may be editing passes here first, so that no version another program
// wrote is ever written over unasked, and no edit in the editor is ever dropped unasked.
class OutsideChangeSettler
{
public:
    enum class Outcome {
        Write,     // nothing stands in the way: the song's text may be written over its file
        TakenIn,   // the song read its file again and holds it as it is now; the editor shows it
        Cancelled, // the user keeps both versions as they are: nothing may be written
    };

    // What the settler asks of the editor and the panes showing a song.
    struct Editor
    {
        // The editor shows this song and holds edits of it not saved yet.
        std::function<bool(const Song &)> holdsEditsOf;
        // The editor's edits are dropped; it shows the song as loaded.
        std::function<void()> discardEdits;
        // The song was read again: whoever shows it shows it anew.
        std::function<void(const Song &)> showTakenIn;
    };

    OutsideChangeSettler(Dialogs &dialogs, Editor editor);

    // Follows a file another program renamed or moved (Song::findMovedFile). When another program changed the
    // file: a song without edits in the editor takes the change in; with edits the user chooses between
    // overwriting the other version, reloading it (after a second question, dropping the edits) and cancelling,
    // which loses nothing and is the answer of Return.
    Outcome settle(Song &song);

private:
    enum class Choice { Overwrite, Reload, Cancel };
    Choice askAboutEdits(const Song &song);
    bool confirmDroppingEdits(const Song &song);
    Outcome takeIn(Song &song);

    Dialogs &m_dialogs;
    Editor m_editor;
};
