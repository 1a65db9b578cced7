/*
 * The editor pane keeps a text view, a find bar and a highlighter in one column and carries the
 * view's text into the current song. refresh loads the song and remembers its loaded text and
 * store generation, which isDirty and discardEdits go back to. Each change of the view's text
 * reaches viewTextChanged, which either writes it into the song at once through textDidChange or
 * starts the single-shot timer that does so later. flushPendingUpdate runs a waiting update before
 * the song is read or replaced. m_changingText marks text the program puts in itself, so it is not
 * taken as typing.
 */
#include "songeditviewcontroller.h"

#include "appcontext.h"
#include "doubleclicktextview.h"
#include "editorfindbar.h"
#include "log.h"
#include "panecontext.h"
#include "pdfsong.h"
#include "prefs.h"
#include "songsyntaxhighlighter.h"
#include "syntaxcolors.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text as the view shows it: the document turns every CR-LF, lone CR and paragraph separator into a
// paragraph break, which the view's text reads as a line feed.
QString withLineFeeds(QString text)
{
    // CR-LF has to go first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb" instead of
    // "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

SongEditViewController::SongEditViewController(CurrentSong currentSong, Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_currentSong(std::move(currentSong))
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("songEditViewController"));
    m_textView = new DoubleClickTextView(this);
    // The view stays read-only until refresh loads a text song.
    m_textView->setReadOnly(true);
    m_textView->setEditController(this);
    m_findBar = new EditorFindBar(*m_textView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_findBar);
    layout->addWidget(m_textView);
    m_highlighter = new SongSyntaxHighlighter(m_textView->document());

    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(updateDelayMs);
    // The timer fires once, updateDelayMs after its last start; each restart while typing pushes
    // the update back.
    connect(&m_updateTimer, &QTimer::timeout, this, &SongEditViewController::textDidChange);
    connect(m_textView->document(), &QTextDocument::contentsChanged, this, &SongEditViewController::viewTextChanged);
    connect(m_textView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SongEditViewController::contentViewDidChangeBounds);
    // Files are linked in the order dropped, each after the one before, because the caret follows
    // each link.
    connect(m_textView, &DoubleClickTextView::filesDropped, this, [this](const QStringList &paths) {
        for (const QString &path : paths)
            insertFileLink(path);
    });
    // An undo or redo is skipped by viewTextChanged while it runs, so its finished text is carried
    // into the song here.
    connect(m_textView, &DoubleClickTextView::historyStepped, this, &SongEditViewController::afterEdit);
}

SongEditViewController::~SongEditViewController() = default;

void SongEditViewController::refresh()
{
    // Edits of the song shown so far go into that song before another one is loaded.
    flushPendingUpdate();
    const SongPtr song = m_currentSong ? m_currentSong() : nullptr;
    // The song shown already, not stored since it was loaded: its edits stay unsaved, whoever asked to show it.
    const bool keepsEdits = song && song == m_song && m_origText && song->storeGeneration() == m_origGeneration;
    m_song = song;
    if (m_song && dynamic_cast<PDFSong *>(m_song.get())) {
        showText(QString());
        m_textView->setReadOnly(true);
        // Without an original text, the editing commands, isDirty and every update leave a PDF
        // song alone.
        m_origText.reset();
        return;
    }
    if (!keepsEdits) {
        m_origText = m_song ? std::optional<QString>(m_song->text()) : std::nullopt;
        m_origGeneration = m_song ? m_song->storeGeneration() : 0;
    }
    const QString text = m_song ? m_song->text() : QString();
    // A song with CR-LF line ends shows the same text: it is not replaced, and loading changes nothing.
    if (m_textView->rawText() != withLineFeeds(text))
        showText(text);
    if (!keepsEdits)
        m_textView->document()->clearUndoRedoStacks();
    m_textView->setReadOnly(!m_song);
    performSyntaxColoring();
}

bool SongEditViewController::textHasFocus() const
{
    // The window's focus widget is asked, so this holds even while the window is inactive.
    return m_textView->window()->focusWidget() == m_textView;
}

void SongEditViewController::focusTextAt(qsizetype position)
{
    QTextCursor cursor(m_textView->document());
    // characterCount counts the closing paragraph separator, so the last position is count-1: for
    // "abc", 4-1 gives 3, and position 10 becomes 3.
    cursor.setPosition(int(std::clamp<qsizetype>(position, 0, m_textView->document()->characterCount() - 1)));
    m_textView->setTextCursor(cursor);
    m_textView->setFocus(Qt::OtherFocusReason);
}

void SongEditViewController::showFindBar()
{
    m_findBar->open();
}

bool SongEditViewController::isDirty()
{
    flushPendingUpdate();
    return m_song && m_origText && *m_origText != m_song->text();
}

void SongEditViewController::performSyntaxColoring()
{
    const Prefs *prefs = PaneContext::settings();
    // Without settings or with autozoom the fonts are taken at scale 1.
    const float zoom = !prefs || prefs->autozoom() ? 1.0f : prefs->zoomScale();
    // A throwaway song decides whether the view's text is chord-sheet text, leaving the current
    // song untouched.
    Song probe;
    probe.setText(m_textView->rawText());
    m_isTab = !probe.isChordpro();
    const QFont tabFont = prefs ? prefs->tabfontprefs()->fontWithScale(zoom) : m_textView->textFont();
    const QFont textFont = prefs ? prefs->textfontprefs()->fontWithScale(zoom) : m_textView->textFont();
    // A tab song always gets the fixed font; a chord-sheet song only when the settings ask for it.
    const bool fixed = m_isTab || (prefs && prefs->editWithFixedFont());
    m_textView->setTextFont(fixed ? tabFont : textFont);
    m_highlighter->setTabFont(tabFont);
    m_highlighter->setDark(SyntaxColors::isDark(m_textView->palette()));
    m_highlighter->setColoring(!m_isTab);
}

void SongEditViewController::updateCurrentSong()
{
    m_updateTimer.stop();
    if (!m_song || !m_origText)
        return;
    // Unlike textDidChange this emits no songTextChanged, so the song pane is not told.
    m_song->setText(m_textView->rawText());
    m_song->refreshTitleSubtitle();
}

void SongEditViewController::updateFromCurrentSong()
{
    // The program changed the song after its edits were taken (isDirty() takes them): a waiting update would
    // write the older text over the change.
    m_updateTimer.stop();
    if (!m_song || !m_origText)
        return;
    // The same text again is no change: the typing stays in the undo history.
    if (m_textView->rawText() != withLineFeeds(m_song->text()))
        showText(m_song->text());
    performSyntaxColoring();
}

void SongEditViewController::textDidChange()
{
    m_updateTimer.stop();
    if (!m_song || !m_origText)
        return;
    m_song->setText(m_textView->rawText());
    Q_EMIT songTextChanged();
    performSyntaxColoring();
}

void SongEditViewController::flushPendingUpdate()
{
    // Nothing is written while no update waits.
    if (m_updateTimer.isActive())
        textDidChange();
}

void SongEditViewController::discardEdits()
{
    m_updateTimer.stop();
    if (!m_song || !m_origText)
        return;
    // The timer is stopped first, so a waiting update cannot write the dropped edits back into the
    // song.
    m_song->setText(*m_origText);
    showText(*m_origText);
    performSyntaxColoring();
}

void SongEditViewController::viewTextChanged()
{
    // An undo or redo is carried into the song at once, once it has finished.
    if (m_changingText || m_textView->steppingHistory())
        return;
    QString text = m_textView->rawText();
    // A change of formats alone, as from the highlighter, fires contentsChanged with the same text
    // and stops here.
    if (text == m_viewText)
        return;
    m_textView->adaptToLongLines(text);
    m_viewText = std::move(text);
    const Prefs *prefs = PaneContext::settings();
    // With autocorrect allowed, or for a text over 100,000 units, the song waits for a pause in
    // typing; otherwise each change goes into the song at once.
    if ((prefs && prefs->allowAutoCorrectInEditor()) || m_viewText.size() > longestTextTakenAtOnce)
        m_updateTimer.start();
    else
        textDidChange();
}

void SongEditViewController::showText(const QString &text)
{
    m_changingText = true;
    m_textView->showText(text);
    m_changingText = false;
    // Taken after the flag is cleared, so the next contentsChanged compares against the shown
    // text.
    m_viewText = m_textView->rawText();
}

void SongEditViewController::syncViewWithEditor()
{
    Prefs *prefs = PaneContext::settings();
    if (!prefs)
        return;
    prefs->setSyncViewWithEditor(!prefs->syncViewWithEditor());
    prefs->save();
    // Switched on, the song pane is brought to the editor's scroll position at once.
    contentViewDidChangeBounds();
}

void SongEditViewController::allowAutoCorrectInEditor()
{
    Prefs *prefs = PaneContext::settings();
    if (!prefs)
        return;
    prefs->setAllowAutoCorrectInEditor(!prefs->allowAutoCorrectInEditor());
    prefs->save();
    // A waiting update is written now rather than left with a delay the setting no longer asks
    // for.
    flushPendingUpdate();
}

void SongEditViewController::contentViewDidChangeBounds()
{
    const Prefs *prefs = PaneContext::settings();
    if (!prefs || !prefs->syncViewWithEditor())
        return;
    // The character at the viewport's top-left corner stands for the first visible line.
    Q_EMIT syncSongView(m_textView->cursorForPosition(QPoint(0, 0)).position());
}

void SongEditViewController::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::ThemeChange)
        return;
    // The colours are redone only when the view's darkness no longer matches the highlighter's.
    if (SyntaxColors::isDark(m_textView->palette()) == m_highlighter->dark())
        return;
    Log::write(QStringLiteral("light/dark theme changed"));
    performSyntaxColoring();
}
