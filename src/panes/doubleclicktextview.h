// The editor's text view: a plain-text editor whose double-click selects chords with their brackets, and which
// turns dropped files into file links.
#pragma once

#include <QPlainTextEdit>

#include <optional>
#include <utility>

class SongEditViewController;

class DoubleClickTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DoubleClickTextView(QWidget *parent = nullptr);

    // The song text the view holds (see EditorText::toRawText).
    QString rawText() const;
    // Replaces the document's text with this one, laid out for the long words and lines it holds.
    void showText(const QString &text);
    // From now until the next showText(), the view lays the text out the cheap way for what the text, added or
    // held, brings: lines wrap anywhere when it has a long word (see EditorText::hasLongWord), since to fill each
    // row the wrap at word boundaries looks through the rest of a word for a boundary, which costs the square of a
    // word of a million characters; and its characters are laid out without shaping when it has a long line
    // (EditorText::hasLongLine): a line is laid out whole at each key typed into it, and shaping two million
    // characters takes a good part of a second. Ligatures, Arabic joining and Hebrew points are lost then, in a text
    // no song comes near.
    void adaptToLongLines(QStringView text);
    // The font the text is shown in (without shaping while the text has a long line).
    void setTextFont(const QFont &font);
    const QFont &textFont() const { return m_textFont; }

    // The editor whose context menu the view shows; none gives the platform's menu.
    void setEditController(SongEditViewController *controller) { m_editController = controller; }
    // An undo or redo is running.
    bool steppingHistory() const { return m_steppingHistory; }
    // The selection to make once the undo or redo that runs has finished.
    void selectAfterHistoryStep(qsizetype anchor, qsizetype position);
    // Selects from anchor to position, each held within the text, and scrolls the caret into view.
    void select(qsizetype anchor, qsizetype position);

public Q_SLOTS:
    // The document's undo and redo, after which the selection is the one the step recorded (when it recorded
    // one) and the text is reported at once.
    void undo();
    void redo();

Q_SIGNALS:
    // Files other than songs were dropped; each is to become a link in the text.
    void filesDropped(const QStringList &paths);
    // An undo or redo changed the text.
    void historyStepped();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void stepHistory(void (QPlainTextEdit::*step)());
    void showTextFont();
    // The caret, painting and every move of the cursor ask a line's layout where its characters lie; a layout
    // that dropped its glyphs once laid out analyses the whole line again for each, a tenth of a second for a line
    // of two million characters. Long lines in the changed range keep theirs.
    void keepLayoutOfLongLines(int from, int charsRemoved, int charsAdded);

    SongEditViewController *m_editController = nullptr;
    bool m_steppingHistory = false;
    QFont m_textFont;
    bool m_shapesText = true;
    std::optional<std::pair<qsizetype, qsizetype>> m_selectionAfterStep;
};
