// The editor's commands that put text in on request: templates, chord names, MIDI texts, images and file links.
#include "songeditviewcontroller.h"

#include "appcontext.h"
#include "dialogs.h"
#include "doubleclicktextview.h"
#include "editorselectionstep.h"
#include "editortemplate.h"
#include "fileidentity.h"
#include "instrument.h"
#include "log.h"
#include "prefs.h"
#include "songs.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTextCursor>
#include <QUrl>

namespace {

// The base tone of each string of the current instrument, in string order; an empty list when
// there are no settings or no instrument.
QList<int> currentStringTones()
{
    const Prefs *prefs = AppContext::instance()->prefs();
    const Instrument *instrument = prefs ? prefs->currentInstrument() : nullptr;
    QList<int> tones;
    for (int string = 0; instrument && string < instrument->numstrings(); ++string)
        tones.append(instrument->baseToneForString(string));
    return tones;
}

} // namespace

bool SongEditViewController::isEditable() const
{
    // There is no original text for a PDF song, whose text refresh resets, nor while there is no
    // song, so both leave the commands inert.
    return m_song && m_origText && !m_textView->isReadOnly();
}

void SongEditViewController::insertChordproControl(const QString &text)
{
    if (!isEditable())
        return;
    const QTextCursor cursor = m_textView->textCursor();
    // The template gets the selected raw text, the character just after the selection and the
    // string tones; for "ab[C]" with "ab" selected, the next character is '['; a selection
    // reaching the end gives a null QChar.
    const QString raw = m_textView->rawText();
    const qsizetype start = cursor.selectionStart();
    const qsizetype end = cursor.selectionEnd();
    const EditorTemplate::Result result = EditorTemplate::fill(
        {text, raw.mid(start, end - start), end < raw.size() ? raw.at(end) : QChar(), currentStringTones()});
    // When the template asks for an image, its text is not inserted; the image dialog decides what
    // goes in.
    if (result.chooseImage)
        insertImage();
    else
        insertText(result.text, result.caret);
}

void SongEditViewController::insertText(const QString &text, qsizetype moveCursorBy)
{
    if (!isEditable())
        return;
    const QTextCursor cursor = m_textView->textCursor();
    // The caret lands relative to the selection's start; a selection 4..9 with an offset of 3 puts
    // an empty selection at 7.
    const qsizetype caret = cursor.selectionStart() + moveCursorBy;
    replaceRange(cursor.selectionStart(), cursor.selectionEnd(), text, caret, caret);
}

void SongEditViewController::insertChord(const QString &name)
{
    // "Am" becomes "[Am]" and takes the template route, so it is treated like any other control.
    insertChordproControl(u'[' + name + u']');
}

void SongEditViewController::insertMidi(const QString &text)
{
    insertChordproControl(text);
}

void SongEditViewController::insertFileLink(const QString &path)
{
    // The encoded URL is percent-encoded ASCII, so Latin-1 reads it unchanged; the caret goes past
    // the line feed as well.
    const QString link = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()) + u'\n';
    insertText(link, link.size());
}

void SongEditViewController::insertImage()
{
    if (!isEditable() || !m_sources.dialogs)
        return;
    Dialogs::OpenPanel panel;
    panel.allowedTypes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    panel.message = tr("Select image to insert");
    panel.prompt = tr("Select Image");
    const QStringList chosen = m_sources.dialogs->runOpenPanel(panel);
    // A cancelled panel gives an empty list; only the first chosen file is used.
    if (chosen.isEmpty())
        return;
    if (const std::optional<QString> line = imageLine(chosen.constFirst()))
        insertText(*line, 0);
}

std::optional<QString> SongEditViewController::imageLine(const QString &source) const
{
    QString destination = imageDestination(QFileInfo(source).fileName());
    // Copying a file onto itself would destroy it, whichever way its path is spelled.
    if (!FileIdentity::isSameFile(source, destination)) {
        // Only a file that has to be copied is checked; one already at the destination goes in as
        // it is.
        if (!QImageReader(source).canRead()) {
            Log::write(QStringLiteral("Invalid image at %1").arg(source));
            return std::nullopt;
        }
        // Another song's image of the same name keeps its file.
        destination = Song::copyDestination(source, destination);
        QString error;
        bool written = false;
        // On a failed copy the failure is logged and reported with whether anything was written,
        // and nothing is inserted.
        if (!TextFile::copy(source, destination, &error, &written)) {
            Log::write(QStringLiteral("Could not copy %1 to %2: %3").arg(source, destination, error));
            AppContext::instance()->reportFailedCopy(
                tr("The copy of the image \u201c%1\u201d").arg(QFileInfo(source).fileName()), destination, error,
                written);
            return std::nullopt;
        }
    }
    // Only the file name is written, so the line points into the song's own folder; the line feeds
    // keep the directive on a line of its own.
    return QStringLiteral("\n{image: src=\"%1\"}\n").arg(QFileInfo(destination).fileName());
}

QString SongEditViewController::imageDestination(const QString &fileName) const
{
    // A song without a file goes into the songs folder, or into its subfolder for a non-empty
    // current category: category "Rock" gives songDirectory/Rock/name.
    if (!m_song->path().isEmpty())
        return QFileInfo(m_song->path()).dir().filePath(fileName);
    QDir folder(Prefs::songDirectory());
    const Songs *songs = AppContext::instance()->songs();
    if (songs && songs->currentCategory() && !songs->currentCategory()->isEmpty())
        folder.setPath(folder.filePath(*songs->currentCategory()));
    return folder.filePath(fileName);
}

void SongEditViewController::replaceRange(qsizetype start, qsizetype end, const QString &text, qsizetype anchor,
                                          qsizetype position)
{
    // The selection of before is kept for the undo step.
    const QTextCursor before = m_textView->textCursor();
    QTextDocument *document = m_textView->document();
    QTextCursor edit(document);
    edit.setPosition(int(start));
    edit.setPosition(int(end), QTextCursor::KeepAnchor);
    // The insertion fires contentsChanged; the flag has viewTextChanged ignore it, and afterEdit
    // carries the text into the song at once instead of through the timer.
    m_changingText = true;
    edit.beginEditBlock();
    // Put inside the same edit block as the insertion, the selection step is undone and redone
    // together with the text.
    document->appendUndoItem(
        new EditorSelectionStep(*m_textView, {before.anchor(), before.position()}, {anchor, position}));
    edit.insertText(text);
    edit.endEditBlock();
    m_changingText = false;
    m_textView->select(anchor, position);
    afterEdit();
}

void SongEditViewController::afterEdit()
{
    // Taking the view's text here keeps a later contentsChanged with this same text from counting
    // as typing.
    m_viewText = m_textView->rawText();
    updateCurrentSong();
    textDidChange();
}
