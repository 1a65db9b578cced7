#include "doubleclicktextview.h"

#include "editortext.h"
#include "log.h"
#include "song.h"
#include "songeditviewcontroller.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

DoubleClickTextView::DoubleClickTextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A scroll bar that came and went would narrow the text and lay out every line shown again: with a line of
    // two million characters, seconds.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    m_textFont = font();
    connect(document(), &QTextDocument::contentsChange, this, &DoubleClickTextView::keepLayoutOfLongLines);
}

QString DoubleClickTextView::rawText() const
{
    return EditorText::toRawText(*document());
}

void DoubleClickTextView::showText(const QString &text)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_shapesText = true;
    adaptToLongLines(text);
    showTextFont();
    // The document's own setPlainText lays the text out once; the view's lays out a long line twice more, to
    // select the whole document for the format of new text and to move the caret.
    document()->setPlainText(text);
    moveCursor(QTextCursor::Start);
}

void DoubleClickTextView::adaptToLongLines(QStringView text)
{
    if (wordWrapMode() != QTextOption::WrapAnywhere && EditorText::hasLongWord(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    if (m_shapesText && EditorText::hasLongLine(text)) {
        m_shapesText = false;
        showTextFont();
    }
}

void DoubleClickTextView::setTextFont(const QFont &font)
{
    m_textFont = font;
    showTextFont();
}

void DoubleClickTextView::showTextFont()
{
    QFont shown = m_textFont;
    if (!m_shapesText)
        shown.setStyleStrategy(QFont::StyleStrategy(shown.styleStrategy() | QFont::PreferNoShaping));
    setFont(shown);
}

void DoubleClickTextView::keepLayoutOfLongLines(int from, int, int charsAdded)
{
    const int end = from + charsAdded;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.length() > EditorText::longLineLength)
            block.layout()->setCacheEnabled(true);
    }
}

void DoubleClickTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A right-button double-click keeps the selection the context menu acts on.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    Log::write(QStringLiteral("Event double click at %1,%2")
                   .arg(event->position().toPoint().x())
                   .arg(event->position().toPoint().y()));
    QPlainTextEdit::mouseDoubleClickEvent(event);
    QTextCursor cursor = textCursor();
    const EditorText::Range range =
        EditorText::doubleClickRange(rawText(), {cursor.selectionStart(), cursor.selectionEnd()});
    cursor.setPosition(int(range.start));
    cursor.setPosition(int(range.end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void DoubleClickTextView::focusInEvent(QFocusEvent *event)
{
    Log::write(QStringLiteral("becomeFirstResponder"));
    QPlainTextEdit::focusInEvent(event);
}

void DoubleClickTextView::focusOutEvent(QFocusEvent *event)
{
    Log::write(QStringLiteral("resignFirstResponder"));
    QPlainTextEdit::focusOutEvent(event);
}

namespace {

QStringList localFiles(const QMimeData &data)
{
    QStringList paths;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

bool DoubleClickTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return !localFiles(*source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void DoubleClickTextView::insertFromMimeData(const QMimeData *source)
{
    const QStringList files = localFiles(*source);
    if (files.isEmpty()) {
        adaptToLongLines(source->text());
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Song files dropped here are not linked: the window opens them.
    QStringList links;
    for (const QString &path : files) {
        if (!Song::isChordProFile(path))
            links.append(path);
    }
    if (!links.isEmpty())
        Q_EMIT filesDropped(links);
}

void DoubleClickTextView::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (m_editController)
        m_editController->contextMenu(*menu);
    menu->exec(event->globalPos());
}

void DoubleClickTextView::keyPressEvent(QKeyEvent *event)
{
    // The keys reach the same undo and redo as the menus, so every way of stepping reports alike.
    if (event->matches(QKeySequence::Undo)) {
        undo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DoubleClickTextView::undo()
{
    stepHistory(&QPlainTextEdit::undo);
}

void DoubleClickTextView::redo()
{
    stepHistory(&QPlainTextEdit::redo);
}

void DoubleClickTextView::stepHistory(void (QPlainTextEdit::*step)())
{
    if (isReadOnly())
        return;
    const QString before = rawText();
    m_steppingHistory = true;
    m_selectionAfterStep.reset();
    (this->*step)();
    m_steppingHistory = false;
    // The document puts the caret where the step changed the text; an edit of the commands selects again
    // what it recorded.
    if (m_selectionAfterStep) {
        select(m_selectionAfterStep->first, m_selectionAfterStep->second);
        m_selectionAfterStep.reset();
    }
    if (rawText() != before)
        Q_EMIT historyStepped();
}

void DoubleClickTextView::selectAfterHistoryStep(qsizetype anchor, qsizetype position)
{
    m_selectionAfterStep = std::make_pair(anchor, position);
}

void DoubleClickTextView::select(qsizetype anchor, qsizetype position)
{
    const int end = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(int(std::clamp<qsizetype>(anchor, 0, end)));
    cursor.setPosition(int(std::clamp<qsizetype>(position, 0, end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}
