/*
 * Tests for the song editor controller. Each test writes a song file into a temporary folder and
 * sets the fixture's `current`, which the controller's getter returns, before calling refresh. It
 * then types, drops, undoes or switches songs and checks the song's text, the dirty state and how
 * many times songTextChanged was emitted. An edit reaches the song either at each keystroke or
 * after a delay. Several tests check that a delayed edit is carried into the song by isDirty,
 * flushPendingUpdate, loading another song, switching the delay setting or the timer running out.
 */
#include "songeditviewcontroller.h"

#include "doubleclicktextview.h"
#include "editortext.h"
#include "fakeappcontext.h"
#include "logcapture.h"
#include "pdfsong.h"
#include "prefs.h"
#include "songsyntaxhighlighter.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class SongEditViewControllerTest : public ::testing::Test
{
protected:
    // The body runs after every member, the editor included, has been built, so it only changes
    // which Prefs the fake context hands out from then on.
    SongEditViewControllerTest() { context.prefsObject = &prefs; }

    // Writes the bytes unchanged, so CR-LF or long lines reach the song as given. It uses EXPECT
    // rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
    SongPtr songFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return std::make_shared<Song>(path);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The editor's getter reads `current` on each call, so setting it and refreshing is how a test
    // selects a song; nullptr stands for no song at all.
    void show(const SongPtr &song)
    {
        current = song;
        editor.refresh();
    }
    // The cursor goes to the end first, so the keys append. keyClicks sends one key event per
    // character, so "ab" counts as two keystrokes.
    void typeAtEnd(const QString &keys)
    {
        editor.songTextView()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor.songTextView(), keys);
    }

    QTemporaryDir folder;
    FakeAppContext context;
    Prefs prefs;
    SongPtr current;
    // The lambda captures this and returns `current` by value each time it is called, so show()
    // alone decides what refresh loads.
    SongEditViewController editor{[this] { return current; }, {}};
    // Counts every songTextChanged from construction on, so loading itself must leave it at zero;
    // tests that reuse it clear it first.
    QSignalSpy updates{&editor, &SongEditViewController::songTextChanged};
};

} // namespace

TEST_F(SongEditViewControllerTest, LoadsTheCurrentSongCleanAndEditable)
{
    show(songFile("a.pro", "{title: A}\n[C]la\n"));
    EXPECT_EQ(editor.songTextView()->rawText(), "{title: A}\n[C]la\n");
    EXPECT_FALSE(editor.songTextView()->isReadOnly());
    EXPECT_FALSE(editor.isDirty());
    EXPECT_EQ(editor.origText(), QString("{title: A}\n[C]la\n"));
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(SongEditViewControllerTest, NoSongAndPdfSongsAreEmptyReadOnlyAndNeverDirty)
{
    show(songFile("a.pro", "{title: A}\n"));
    // A text song is loaded first, so the test checks that a PDF clears the earlier text rather
    // than leaving it in place.
    show(std::make_shared<PDFSong>(folder.filePath("b.pdf")));
    EXPECT_EQ(editor.songTextView()->rawText(), "");
    EXPECT_TRUE(editor.songTextView()->isReadOnly());
    // origText tests false here, so a PDF has no original text to compare against.
    EXPECT_FALSE(editor.origText());
    EXPECT_FALSE(editor.isDirty());

    show(nullptr);
    EXPECT_TRUE(editor.songTextView()->isReadOnly());
    EXPECT_FALSE(editor.isDirty());
}

TEST_F(SongEditViewControllerTest, TypingUpdatesTheSongAtOnceAndColouringIsNoTyping)
{
    const SongPtr song = songFile("a.pro", "{title: A}\n[C]la");
    show(song);
    // Both colouring passes run before any typing, which shows that changes to the document's
    // formats alone emit no update.
    editor.highlighter()->rehighlight();
    editor.performSyntaxColoring();
    EXPECT_EQ(updates.count(), 0);

    typeAtEnd("ab");
    // "la" plus the two keys typed gives "laab", already in the song without any event processing.
    EXPECT_EQ(song->text(), "{title: A}\n[C]laab");
    // One update per keystroke: recolouring after an update does not count as a change of the text.
    EXPECT_EQ(updates.count(), 2);
    EXPECT_TRUE(editor.isDirty());
    // Lets any queued recolouring run; the count must stay at two.
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 2);
}

TEST_F(SongEditViewControllerTest, WithSmartInsertOrInALongSongABurstOfTypingIsOneUpdateAndNeverLost)
{
    struct Case
    {
        bool smartInsert;
        QByteArray text;
    };
    // Either smart insert or a text of longestTextTakenAtOnce characters plus the title line and a
    // newline delays updates. The second case has 11 + longestTextTakenAtOnce + 1 bytes, one title
    // line past the limit.
    const Case cases[] = {
        {true, "{title: A}\n"},
        {false, "{title: A}\n" + QByteArray(SongEditViewController::longestTextTakenAtOnce, 'x') + '\n'},
    };
    for (const Case &c : cases) {
        prefs.setAllowAutoCorrectInEditor(c.smartInsert);
        const SongPtr song = songFile("a.pro", c.text);
        show(song);
        updates.clear();
        typeAtEnd("0123456789");
        // Ten keys and no update yet: the whole burst is held back.
        EXPECT_EQ(updates.count(), 0) << c.smartInsert;
        EXPECT_TRUE(editor.updatePending());
        EXPECT_EQ(song->text(), QString::fromLatin1(c.text));

        // Asking for unsaved changes within the delay carries the waiting update into the song first.
        EXPECT_TRUE(editor.isDirty());
        // The burst arrives as a single update, not ten.
        EXPECT_EQ(updates.count(), 1);
        EXPECT_EQ(song->text(), QString::fromLatin1(c.text + "0123456789"));
        EXPECT_FALSE(editor.updatePending());
    }
}

TEST_F(SongEditViewControllerTest, ATimedOutUpdateWritesTheSong)
{
    prefs.setAllowAutoCorrectInEditor(true);
    const SongPtr song = songFile("a.pro", "{title: A}\n");
    show(song);
    typeAtEnd("x");
    // Waits up to three seconds for the held update that the delay's timer sends on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return updates.count() == 1; }, 3000));
    EXPECT_EQ(song->text(), "{title: A}\nx");
}

TEST_F(SongEditViewControllerTest, LoadingAnotherSongFirstCarriesTheWaitingEditIntoTheFormerOne)
{
    prefs.setAllowAutoCorrectInEditor(true);
    const SongPtr first = songFile("a.pro", "{title: A}\n");
    const SongPtr second = songFile("b.pro", "{title: B}\n");
    show(first);
    typeAtEnd("x");
    // Loading the second song must first write the held "x" into the first song; otherwise it
    // would be lost or land in the second.
    show(second);
    EXPECT_EQ(first->text(), "{title: A}\nx");
    EXPECT_EQ(second->text(), "{title: B}\n");
    EXPECT_EQ(editor.songTextView()->rawText(), "{title: B}\n");
    EXPECT_FALSE(editor.isDirty());
}

TEST_F(SongEditViewControllerTest, SongsSwitchedWhileColouredInPartsKeepTheirTextsEditsAndUndo)
{
    // Appends 19-character chunks until the text reaches four highlighter parts, so colouring is
    // still unfinished when the song is switched.
    const auto longSong = [](char name) {
        QByteArray text = "{title: " + QByteArray(1, name) + "}\n";
        while (text.size() < 4 * SongSyntaxHighlighter::partLength)
            text += "[C]la [G]lo\n# note\n";
        return text;
    };
    const SongPtr first = songFile("a.pro", longSong('A'));
    const SongPtr second = songFile("b.pro", longSong('B'));
    show(first);
    // The test needs the first song's colouring to be unfinished at the switch, so it stops if
    // colouring has already ended.
    ASSERT_TRUE(editor.highlighter()->uncolouredFrom());
    show(second);
    typeAtEnd("x");
    // Lets a colouring part run between the two keystrokes, so colour changes and typing
    // alternate.
    QCoreApplication::processEvents();
    typeAtEnd("y");
    // Runs the event loop until colouring reaches the end of the document.
    while (editor.highlighter()->uncolouredFrom())
        QCoreApplication::processEvents();

    // The colours count as no edit: the typing alone went into the last song shown, and its undo steps are the
    // typing's.
    EXPECT_EQ(first->text(), QString::fromUtf8(longSong('A')));
    EXPECT_EQ(second->text(), QString::fromUtf8(longSong('B') + "xy"));
    EXPECT_EQ(updates.count(), 2);
    EXPECT_TRUE(editor.isDirty());
    ASSERT_TRUE(second->save());
    EXPECT_EQ(read(second->path()), longSong('B') + "xy");
    // Exactly two undo steps must exist, one for each key; loading and colouring must add none.
    editor.songTextView()->undo();
    editor.songTextView()->undo();
    EXPECT_EQ(second->text(), QString::fromUtf8(longSong('B')));
    EXPECT_FALSE(editor.songTextView()->document()->isUndoAvailable());
}

TEST_F(SongEditViewControllerTest, CrLfSongLoadsCleanAndIsSavedWithLineFeeds)
{
    const SongPtr song = songFile("crlf.pro", "{title: A}\r\nla\r\n");
    show(song);
    // Runs queued work such as colouring before checking that a CR-LF file does not count as
    // edited.
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.isDirty());
    // Until the song is edited, its text keeps the CR-LF endings read from the file.
    EXPECT_EQ(song->text(), "{title: A}\r\nla\r\n");
    editor.refresh();
    EXPECT_FALSE(editor.isDirty());

    typeAtEnd("x");
    EXPECT_TRUE(editor.isDirty());
    ASSERT_TRUE(song->save());
    // Saving after an edit writes the editor's text, so every CR-LF becomes a single line feed.
    EXPECT_EQ(read(song->path()), "{title: A}\nla\nx");
}

TEST_F(SongEditViewControllerTest, KeepsNoBreakSpacesAndLineSeparators)
{
    const SongPtr song = songFile("a.pro", "{title: A}\n");
    show(song);
    editor.songTextView()->moveCursor(QTextCursor::End);
    // Inserted in one call rather than typed, so both characters reach the document as they are,
    // and the song must hold them unchanged.
    editor.songTextView()->insertPlainText(QStringLiteral("a\u00a0b\u2028c"));
    EXPECT_EQ(song->text(), QStringLiteral("{title: A}\na\u00a0b\u2028c"));
}

TEST_F(SongEditViewControllerTest, TabSongsAreColouredOnceTheyHaveATitle)
{
    // Chord and lyric lines with no directive make the song count as a tab, which is not coloured.
    const SongPtr song = songFile("a.pro", "C   G\nla  la\n");
    show(song);
    EXPECT_TRUE(editor.isTab());
    EXPECT_FALSE(editor.highlighter()->coloring());

    editor.songTextView()->moveCursor(QTextCursor::Start);
    // Typing a title line at the start turns the song into a non-tab song, which then gets
    // coloured.
    QTest::keyClicks(editor.songTextView(), "{title: T}");
    QTest::keyClick(editor.songTextView(), Qt::Key_Return);
    EXPECT_FALSE(editor.isTab());
    EXPECT_TRUE(editor.highlighter()->coloring());

    // With tab support off, the same kind of text is no longer taken as a tab.
    prefs.setSupportTabs(false);
    show(songFile("b.pro", "C   G\n"));
    EXPECT_FALSE(editor.isTab());
}

TEST_F(SongEditViewControllerTest, DiscardingEditsRestoresSongAndEditor)
{
    const SongPtr song = songFile("a.pro", "{title: A}\n");
    show(song);
    typeAtEnd("xyz");
    editor.discardEdits();
    EXPECT_EQ(song->text(), "{title: A}\n");
    EXPECT_EQ(editor.songTextView()->rawText(), "{title: A}\n");
    EXPECT_FALSE(editor.isDirty());
}

TEST_F(SongEditViewControllerTest, ShowingTheSongAgainKeepsItsEditsUntilTheSongIsStored)
{
    // Showing the song already shown (re-selecting it, a capo change) used to take the typed text as saved.
    prefs.setAllowAutoCorrectInEditor(true); // the word typed last still waits to be taken
    const SongPtr song = songFile("a.pro", "{title: A}\n");
    show(song);
    typeAtEnd("word");
    // Showing the same song again must not treat the typed text as saved: the song stays dirty and
    // origText keeps the file's text.
    show(song);
    EXPECT_TRUE(editor.isDirty());
    EXPECT_EQ(song->text(), "{title: A}\nword");
    EXPECT_EQ(editor.songTextView()->rawText(), "{title: A}\nword");
    EXPECT_EQ(editor.origText(), QString("{title: A}\n"));

    // Stored, the text loaded counts as saved: once written to the file, once read back from it.
    ASSERT_TRUE(song->save());
    // After the save, showing the song again makes the saved text the new origText.
    show(song);
    EXPECT_FALSE(editor.isDirty());
    EXPECT_EQ(editor.origText(), QString("{title: A}\nword"));

    typeAtEnd("s");
    // Moves the held "s" into the song so that reloadFromDisk really has an edit to discard.
    editor.flushPendingUpdate();
    ASSERT_TRUE(song->reloadFromDisk()); // the typing discarded
    show(song);
    EXPECT_FALSE(editor.isDirty());
    EXPECT_EQ(editor.songTextView()->rawText(), "{title: A}\nword");
}

TEST_F(SongEditViewControllerTest, SwitchingTheDelayKeepsUnsavedEdits)
{
    prefs.setAllowAutoCorrectInEditor(true);
    const SongPtr song = songFile("a.pro", "{title: A}\n");
    show(song);
    typeAtEnd("x");
    // Toggles the setting from on to off; the held "x" must reach the song and still count as
    // unsaved.
    editor.allowAutoCorrectInEditor();
    EXPECT_FALSE(prefs.allowAutoCorrectInEditor());
    EXPECT_EQ(song->text(), "{title: A}\nx");
    EXPECT_TRUE(editor.isDirty());
}

TEST_F(SongEditViewControllerTest, DroppedFilesBecomeLinksExceptSongs)
{
    show(songFile("a.pro", "{title: A}\n"));
    QMimeData data;
    // A PDF and a song file are dropped together; only the PDF becomes a link line, and the .pro
    // file is not inserted.
    data.setUrls({QUrl::fromLocalFile(folder.filePath("score.pdf")), QUrl::fromLocalFile(folder.filePath("b.pro"))});
    editor.show();
    QWidget *viewport = editor.songTextView()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // The link is the fully encoded file URL followed by a newline, inserted before the text at
    // the drop point near the document's start.
    const QString link = QUrl::fromLocalFile(folder.filePath("score.pdf")).toString(QUrl::FullyEncoded) + u'\n';
    EXPECT_EQ(editor.songTextView()->rawText(), link + "{title: A}\n");
    EXPECT_EQ(current->text(), editor.songTextView()->rawText());
}

TEST_F(SongEditViewControllerTest, ALongWordWrapsAnywhereUntilASongWithoutOneIsShown)
{
    DoubleClickTextView *view = editor.songTextView();
    // One character past longWordLength, the smallest word that counts as long.
    const QByteArray longWord(EditorText::longWordLength + 1, 'x');
    show(songFile("long.pro", "{title: A}\n[C]" + longWord));
    EXPECT_EQ(view->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(view->rawText(), "{title: A}\n[C]" + longWord);
    // Loading leaves the cursor at the start even when the wrap mode changes.
    EXPECT_EQ(view->textCursor().position(), 0);
    EXPECT_FALSE(editor.isDirty());

    show(songFile("a.pro", "{title: A}\n[C]la\n"));
    EXPECT_EQ(view->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(view->textCursor().position(), 0);

    // A long word dropped as text is wrapped anywhere before it is laid out; undoing the drop keeps the wrap, so
    // that a redo cannot bring the word back wrapped at word boundaries.
    QMimeData data;
    data.setText(QString::fromLatin1(longWord));
    editor.show();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(view->rawText().contains(QString::fromLatin1(longWord)));
    EXPECT_EQ(view->wordWrapMode(), QTextOption::WrapAnywhere);
    view->undo();
    EXPECT_EQ(view->rawText(), "{title: A}\n[C]la\n");
    EXPECT_EQ(view->wordWrapMode(), QTextOption::WrapAnywhere);
}

TEST_F(SongEditViewControllerTest, ALongLineIsLaidOutUnshapedAndKeepsItsLayoutUntilASongWithoutOneIsShown)
{
    DoubleClickTextView *view = editor.songTextView();
    // The view shapes text unless its font asks for PreferNoShaping.
    const auto shapes = [view] { return !(view->font().styleStrategy() & QFont::PreferNoShaping); };
    // Reads whether a block's layout keeps its cache; only the long line's block should.
    const auto keepsLayout = [view](int blockNumber) {
        return view->document()->findBlockByNumber(blockNumber).layout()->cacheEnabled();
    };
    // "[C]la " is six characters, repeated longLineLength / 6 + 1 times. With a limit of 600, for
    // example, that is 101 repeats, or 606 characters, always past the limit.
    const QByteArray longLine = QByteArray("[C]la ").repeated(EditorText::longLineLength / 6 + 1);
    show(songFile("long.pro", "{title: A}\n" + longLine + "\n[G]lo\n"));
    EXPECT_FALSE(shapes());
    EXPECT_EQ(view->font().family(), view->textFont().family());
    EXPECT_FALSE(keepsLayout(0));
    EXPECT_TRUE(keepsLayout(1));
    EXPECT_FALSE(keepsLayout(2));

    // Keys typed into the middle of the long line reach the song as typed, whatever the layout.
    editor.resize(400, 300);
    editor.show();
    // "{title: A}\n" is 11 characters, so this position is halfway into the long line.
    editor.focusTextAt(11 + longLine.size() / 2);
    QTest::keyClicks(view, QStringLiteral("la [D]"));
    QByteArray expected = "{title: A}\n" + longLine + "\n[G]lo\n";
    expected.insert(11 + longLine.size() / 2, "la [D]");
    EXPECT_EQ(view->rawText(), QString::fromUtf8(expected));
    EXPECT_TRUE(editor.isDirty());
    EXPECT_EQ(current->text(), QString::fromUtf8(expected));
    EXPECT_TRUE(keepsLayout(1));

    show(songFile("a.pro", "{title: A}\n[C]la\n"));
    EXPECT_TRUE(shapes());
    EXPECT_FALSE(keepsLayout(1));

    // A long line put into a song without one is laid out unshaped from then on.
    view->moveCursor(QTextCursor::End);
    // One character more than longLineLength turns shaping off at once.
    view->insertPlainText(QString(EditorText::longLineLength + 1, u'x'));
    EXPECT_FALSE(shapes());
}

TEST_F(SongEditViewControllerTest, TheSongPaneFollowsTheEditorWhileTheSettingIsOn)
{
    QSignalSpy syncs(&editor, &SongEditViewController::syncSongView);
    QString text = QStringLiteral("{title: A}\n");
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1\n").arg(line);
    show(songFile("long.pro", text.toUtf8()));
    editor.resize(300, 200);
    editor.show();
    // Scrolling while the setting is off must not emit syncSongView.
    editor.songTextView()->verticalScrollBar()->setValue(50);
    EXPECT_EQ(syncs.count(), 0);

    // Turning the setting on emits one sync whose first argument is a character offset into the
    // text, here the start of the first line in view.
    editor.syncViewWithEditor();
    EXPECT_TRUE(prefs.syncViewWithEditor());
    ASSERT_EQ(syncs.count(), 1);
    EXPECT_EQ(text.mid(syncs.at(0).at(0).toLongLong(), 7), "line 49");
}

TEST_F(SongEditViewControllerTest, ADarkAppearanceRecoloursAtOnce)
{
    show(songFile("a.pro", "{title: A}\n[C]la"));
    EXPECT_FALSE(editor.highlighter()->dark());
    LogCapture log;
    // Setting the palette on both the view and the editor, with a black base and white text, makes
    // the highlighter switch to dark colours.
    QPalette dark = editor.palette();
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    editor.songTextView()->setPalette(dark);
    editor.setPalette(dark);
    EXPECT_TRUE(editor.highlighter()->dark());
    EXPECT_TRUE(log.lines().contains("light/dark theme changed"));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(editor.isDirty());
}

TEST_F(SongEditViewControllerTest, ADoubleClickOnAChordSelectsItWithItsBrackets)
{
    show(songFile("a.pro", "{title: A}\nla [Am]day x"));
    editor.resize(400, 200);
    editor.show();
    DoubleClickTextView &view = *editor.songTextView();
    QTextCursor at(view.document());
    // This position falls just after "[A", inside the chord.
    at.setPosition(QStringLiteral("{title: A}\nla [A").size());
    // Two pixels right of the cursor's centre, so the click lands on the chord's text.
    const QPoint point = view.cursorRect(at).center() + QPoint(2, 0);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(view.textCursor().selectedText(), "[Am]");

    // A right-button double-click keeps the selection.
    QTest::mouseDClick(view.viewport(), Qt::RightButton, Qt::NoModifier, point + QPoint(30, 0));
    EXPECT_EQ(view.textCursor().selectedText(), "[Am]");
}
