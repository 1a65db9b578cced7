/*
 * Before a song is written, decides what to do if another program changed its file. The song first
 * follows a moved file. With no change, the write goes ahead. With a change and no edits of the
 * song in the editor, the song takes the change in. Otherwise the user is asked through Dialogs,
 * and Reload needs a second yes before the edits are dropped. takeIn always ends with the editor
 * shown the reloaded song.
 */
#include "outsidechangesettler.h"

#include "dialogs.h"
#include "filename.h"
#include "song.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OutsideChangeSettler", text);
}

} // namespace

OutsideChangeSettler::OutsideChangeSettler(Dialogs &dialogs, Editor editor)
    : m_dialogs(dialogs)
    , m_editor(std::move(editor))
{}

OutsideChangeSettler::Outcome OutsideChangeSettler::settle(Song &song)
{
    // The moved file is followed before the change check, so the check looks at the file as it is
    // found now.
    song.findMovedFile();
    if (!song.fileChangedOnDisk())
        return Outcome::Write;
    if (!m_editor.holdsEditsOf(song))
        return takeIn(song);
    switch (askAboutEdits(song)) {
    case Choice::Overwrite:
        // Overwrite clears the song's record of the outside change before the caller writes over
        // it.
        song.forgetChangeOnDisk();
        return Outcome::Write;
    case Choice::Reload:
        if (!confirmDroppingEdits(song))
            return Outcome::Cancelled;
        // Edits are dropped before the reread, so takeIn shows only the other program's text.
        m_editor.discardEdits();
        return takeIn(song);
    case Choice::Cancel:
        break;
    }
    return Outcome::Cancelled;
}

OutsideChangeSettler::Choice OutsideChangeSettler::askAboutEdits(const Song &song)
{
    Dialogs::Alert alert;
    alert.title = tr("The file \u201c%1\u201d was changed by another program.")
                      .arg(FileName::displayName(QFileInfo(song.path()).fileName()));
    alert.informativeText = tr("Overwrite it with this version, or reload the other program's version.");
    alert.defaultButton = tr("Overwrite");
    alert.alternateButton = tr("Cancel");
    alert.otherButton = tr("Reload");
    // Return keeps both versions: each of the other answers drops one of them.
    alert.returnAnswer = Dialogs::Answer::Alternate;
    switch (m_dialogs.runAlert(alert)) {
    case Dialogs::Answer::Default:
        return Choice::Overwrite;
    case Dialogs::Answer::Other:
        return Choice::Reload;
    case Dialogs::Answer::Alternate:
    // Closing the alert without a button counts as Cancel, like the Cancel button.
    case Dialogs::Answer::Closed:
        break;
    }
    return Choice::Cancel;
}

bool OutsideChangeSettler::confirmDroppingEdits(const Song &song)
{
    Dialogs::Alert confirm;
    confirm.title = tr("Reloading \u201c%1\u201d drops your changes to it.").arg(song.title());
    confirm.defaultButton = tr("Reload");
    confirm.alternateButton = tr("Cancel");
    // Only the Reload button confirms; any other answer keeps the edits and cancels the write.
    return m_dialogs.runAlert(confirm) == Dialogs::Answer::Default;
}

OutsideChangeSettler::Outcome OutsideChangeSettler::takeIn(Song &song)
{
    song.reloadFromDisk();
    m_editor.showTakenIn(song);
    return Outcome::TakenIn;
}
