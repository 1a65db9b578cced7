// The chord diagram window.
#include "chordviewcontrollerwindowcontroller.h"

#include "chordeditviewcontroller.h"
#include "chords.h"
#include "chordviewwidget.h"
#include "chordwindowcontext.h"
#include "chordwindowshost.h"
#include "dialogs.h"
#include "instrument.h"
#include "song.h"
#include "textmetrics.h"
#include "windowclosekeys.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// Columns a window shows before the user widens it.
constexpr int initialColumns = 4;
// Room enough for any set's diagrams, when measuring how high they stand.
constexpr qreal unboundedHeight = 100000;
// A diagram's cell reaches this far beyond its bounds.
constexpr qreal cellInset = 2;

} // namespace

// The actions are added in construction order, which is the menu's order. Separators inserted
// before Favorite and before Define split the menu into three groups. Enabled states are set again
// each time the menu is about to show.
ChordViewControllerWindowController::ChordViewControllerWindowController(ChordWindowsHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_host(host)
    , m_chordViewWidget(new ChordViewWidget(this))
    , m_chordMenu(new QMenu(this))
    , m_addAction(addMenuAction(tr("Add Chord…"), &ChordViewControllerWindowController::addChord))
    , m_editAction(addMenuAction(tr("Edit Chord…"), &ChordViewControllerWindowController::editChord))
    , m_deleteAction(addMenuAction(tr("Delete Chord…"), &ChordViewControllerWindowController::deleteChord))
    , m_favoriteAction(addMenuAction(tr("Favorite"), &ChordViewControllerWindowController::toggleFavorite))
    , m_defineAction(addMenuAction(tr("Define in Song"), &ChordViewControllerWindowController::defineChordInSong))
    , m_removeDefinitionAction(
          addMenuAction(tr("Remove from Song"), &ChordViewControllerWindowController::removeDefinedChordFromSong))
{
    WindowCloseKeys::install(*this);
    m_favoriteAction->setCheckable(true);
    m_chordMenu->insertSeparator(m_favoriteAction);
    m_chordMenu->insertSeparator(m_defineAction);
    connect(m_chordMenu, &QMenu::aboutToShow, this, &ChordViewControllerWindowController::validateMenuItems);

    ChordView &view = m_chordViewWidget->chordView();
    // With the window as delegate, a click on a diagram reaches chordView(); the destructor clears
    // the delegate again.
    view.setDelegate(this);
    view.setMarkEditableChords(true);
    view.setMarkFavoriteChords(true);
    // The diagrams fill the window: the window's size is theirs.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chordViewWidget);
    // The starting width is four cells converted from points to pixels. The height of 100 is only
    // provisional, because setChords() fits the window to its diagrams.
    resize(QSize(qRound(cellWidth() * initialColumns * TextMetrics::pointScale(this)), 100));
}

ChordViewControllerWindowController::~ChordViewControllerWindowController()
{
    m_chordViewWidget->chordView().setDelegate(nullptr);
}

QAction *ChordViewControllerWindowController::addMenuAction(const QString &title,
                                                            void (ChordViewControllerWindowController::*command)())
{
    QAction *action = m_chordMenu->addAction(title);
    connect(action, &QAction::triggered, this, command);
    return action;
}

// Cell width in points: 70 with large diagrams, otherwise 48.
qreal ChordViewControllerWindowController::cellWidth()
{
    return ChordWindowContext::largeChordDiagrams() ? 70 : 48;
}

// QRect's bottom() and right() are one less than the edge, hence the + 1s. Example: rect (100,200)
// 200×20 has bottom 219, so y starts at 220. Take a size of 300×200 with frame margins 1, 30, 1,
// 1, which gives a 302×231 frame, on an available area of 1920×1080: 220 + 231 ≤ 1080, so the
// window stays below the row; x = clamp(100, 0, 1618) = 100; the contents go to (101, 250).
QRect ChordViewControllerWindowController::placement(const QRect &rect, const QSize &size, const QMargins &frame,
                                                     const QRect &available)
{
    const QSize windowSize = size.grownBy(frame);
    int y = rect.bottom() + 1;
    // The frame would run past the bottom, so the frame's bottom is set at the rectangle's top
    // instead.
    if (y + windowSize.height() > available.bottom() + 1)
        y = rect.top() - windowSize.height();
    // Whatever the rectangle, the window stays on the screen: moved in from an edge it would pass.
    const int x = std::clamp(rect.left(), available.left(),
                             std::max(available.left(), available.right() + 1 - windowSize.width()));
    // Each upper bound is at least the lower one, so a frame larger than the area is pinned to its
    // top or left edge.
    y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() + 1 - windowSize.height()));
    // The frame's corner is turned back into the contents' corner, because setGeometry() places
    // the contents.
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

// The order matters: the view gets the chords and string count, the window is sized to them, and
// the chords are then laid out at that size. The two song actions are shown according to whether
// the set holds a song definition.
void ChordViewControllerWindowController::setChords(const QString &name, const QList<Chord> &chords)
{
    m_name = name;
    m_chords = chords;
    const ChordDisplayOptions options = ChordWindowContext::displayOptions();
    if (!name.isEmpty())
        setWindowTitle(Chord::displayNameForChordname(name, options));
    else
        setWindowTitle(chords.isEmpty() ? QString() : chords.last().displayName(options));
    ChordView &view = m_chordViewWidget->chordView();
    view.setChords(chords);
    view.setNumstrings(ChordWindowContext::instrument().numstrings());
    fitToDiagrams();
    layOutChords();
    m_defineAction->setVisible(!hasTemp());
    m_removeDefinitionAction->setVisible(hasTemp());
}

bool ChordViewControllerWindowController::hasTemp() const
{
    return std::any_of(m_chords.begin(), m_chords.end(), [](const Chord &c) { return c.temp(); });
}

// The column count comes from the width, for example int(200 / 48) = 4 columns. The view is laid
// out against an effectively unlimited height to measure it. The result is at least 1.2 cells:
// 57.6 points for 48-point cells.
qreal ChordViewControllerWindowController::heightOfDiagrams(qreal width)
{
    ChordView &view = m_chordViewWidget->chordView();
    view.setNumcols(std::max(1, int(width / cellWidth())));
    const QSizeF extent = view.calcChordsBoundsWithRect(QRectF(0, 0, width, unboundedHeight));
    // A keyboard grid ends with its last row of staves; a fretted grid's extent holds room for one more cell.
    const qreal bottom = ChordWindowContext::isKeyboard() ? extent.height() : view.diagramsRect().bottom() + cellInset;
    return std::max(cellWidth() * 1.2, bottom);
}

// Work is done in points and converted to pixels only for resize(). The current width is capped at
// the screen's width.
void ChordViewControllerWindowController::fitToDiagrams()
{
    const qreal scale = TextMetrics::pointScale(this);
    const QSizeF available = QSizeF(screen()->availableGeometry().size()) / scale;
    qreal width = std::min(sizeInPoints().width(), available.width());
    qreal height = heightOfDiagrams(width);
    // A set too tall for the screen gets more columns, as long as they make it lower.
    while (height > available.height() && width + cellWidth() <= available.width()) {
        const qreal wider = heightOfDiagrams(width + cellWidth());
        if (wider >= height)
            break;
        width += cellWidth();
        height = wider;
    }
    // A set still too tall after widening is cut to the screen's height.
    resize(qRound(width * scale), qRound(std::min(height, available.height()) * scale));
}

QSizeF ChordViewControllerWindowController::sizeInPoints() const
{
    return QSizeF(size()) / TextMetrics::pointScale(this);
}

// The layout follows the window's current size, with as many whole cells across as fit and at
// least one.
void ChordViewControllerWindowController::layOutChords()
{
    ChordView &view = m_chordViewWidget->chordView();
    const QSizeF size = sizeInPoints();
    view.setNumcols(std::max(1, int(size.width() / cellWidth())));
    view.calcChordsBoundsWithRect(QRectF(QPointF(), size));
    m_chordViewWidget->update();
}

void ChordViewControllerWindowController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutChords();
}

// The window is shown before it is placed. The target screen is the one under the rectangle's
// centre, or else the window's own screen.
void ChordViewControllerWindowController::showWindow(const QRect &globalRect)
{
    show();
    const QScreen *screen = QGuiApplication::screenAt(globalRect.center());
    const QRect available = (screen ? screen : this->screen())->availableGeometry();
    // The contents' geometry, not a move of the frame: before the window manager has framed the window the first
    // time, a move would put its contents where the frame belongs and the title bar above that.
    setGeometry(placement(globalRect, size(), expectedFrameMargins(), available));
    raise();
    activateWindow();
}

QMargins ChordViewControllerWindowController::expectedFrameMargins() const
{
    // A window not yet framed gets the frame the main window has: the same window manager draws both.
    const QMargins own = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    // The window's own margins are used once known. Zero margins are also returned when there is
    // no main window to copy them from.
    if (!own.isNull() || !main || !main->windowHandle())
        return own;
    return main->windowHandle()->frameMargins();
}

// The clicked chord stays selected even when no menu opens.
void ChordViewControllerWindowController::chordView(ChordView &view, const Chord &selectedChord)
{
    Q_UNUSED(view);
    m_selectedChord = selectedChord;
    // A keyboard instrument's diagrams offer nothing: a menu of disabled items would only be in the way.
    validateMenuItems();
    const QList<QAction *> items = m_chordMenu->actions();
    if (std::none_of(items.begin(), items.end(), [](const QAction *item) {
            return item->isVisible() && !item->isSeparator() && item->isEnabled();
        }))
        return;
    // The diagram's bounds are in points, so they are scaled to pixels. The menu opens with Add
    // Chord at the diagram's centre.
    const qreal scale = TextMetrics::pointScale(m_chordViewWidget);
    const QPoint centre = (selectedChord.bounds().center() * scale).toPoint();
    m_chordMenu->popup(m_chordViewWidget->mapToGlobal(centre), m_addAction);
}

// The song must exist, be a normal song according to the host, and have a file path.
bool ChordViewControllerWindowController::songTakesDefinitions() const
{
    const std::shared_ptr<Song> song = m_host.currentSong();
    return song && m_host.isNormalSong() && !song->path().isEmpty();
}

// For a keyboard instrument every item is disabled. Edit and Delete need an editable selected
// chord. Define needs a selected chord not already defined by the song, and Remove needs one that
// is; both also need a song that takes definitions.
void ChordViewControllerWindowController::validateMenuItems()
{
    const bool actions = !ChordWindowContext::isKeyboard();
    const bool selected = actions && m_selectedChord.has_value();
    const bool editable = selected && m_selectedChord->editable();
    const bool temp = selected && m_selectedChord->temp();
    m_addAction->setEnabled(actions);
    m_editAction->setEnabled(editable);
    m_deleteAction->setEnabled(editable);
    m_favoriteAction->setEnabled(actions);
    m_favoriteAction->setChecked(selected && m_selectedChord->favorite());
    m_defineAction->setEnabled(selected && !temp && songTakesDefinitions());
    m_removeDefinitionAction->setEnabled(temp && songTakesDefinitions());
}

// The name, if any; with no name and no chords, the empty name.
QString ChordViewControllerWindowController::lookupName() const
{
    if (!m_name.isEmpty() || m_chords.isEmpty())
        return m_name;
    return m_chords.last().title();
}

// The set's song-defined chords come first, carried over from the current set, and the library's
// fingerings of the lookup name follow. The selected chord is found again by equality; if it is
// gone, the selection is cleared.
void ChordViewControllerWindowController::rebuildChords()
{
    QList<Chord> chords;
    std::copy_if(m_chords.begin(), m_chords.end(), std::back_inserter(chords), [](const Chord &c) { return c.temp(); });
    if (Chords *library = ChordWindowContext::chords())
        chords.append(library->chordsForTitle(lookupName()));
    if (m_selectedChord) {
        const auto again = std::find(chords.begin(), chords.end(), *m_selectedChord);
        m_selectedChord = again == chords.end() ? std::nullopt : std::optional<Chord>(*again);
    }
    setChords(m_name, chords);
}

// The editor starts from the lookup name, and the set is rebuilt after the editor returns, to show
// the new fingering.
void ChordViewControllerWindowController::addChord()
{
    ChordEditViewController editor(m_host, std::nullopt, lookupName(), this);
    m_host.runChordEditor(editor);
    rebuildChords();
}

void ChordViewControllerWindowController::editChord()
{
    if (!m_selectedChord)
        return;
    ChordEditViewController editor(m_host, m_selectedChord, QString(), this);
    m_host.runChordEditor(editor);
    rebuildChords();
}

// The alert names the fingering by its description. Only the default answer deletes. The library's
// definitions are saved right after the removal, and the library window is refreshed because a
// name can lose its last fingering.
void ChordViewControllerWindowController::deleteChord()
{
    if (!m_selectedChord)
        return;
    Dialogs::Alert alert;
    alert.title = tr("Delete chord?");
    alert.defaultButton = tr("Delete");
    alert.alternateButton = tr("Cancel");
    alert.informativeText = m_selectedChord->description(ChordWindowContext::instrument());
    if (m_host.dialogs().runAlert(alert) != Dialogs::Answer::Default)
        return;
    if (Chords *library = ChordWindowContext::chords()) {
        library->removeChord(*m_selectedChord);
        library->saveDefines();
    }
    rebuildChords();
    m_host.refreshChordLibrary();
}

// The library's favourite state is flipped and saved; the set, the library window and the song
// view are then refreshed.
void ChordViewControllerWindowController::toggleFavorite()
{
    if (!m_selectedChord)
        return;
    if (Chords *library = ChordWindowContext::chords()) {
        library->setFavorite(*m_selectedChord, !m_selectedChord->favorite());
        library->saveDefines();
    }
    rebuildChords();
    m_host.refreshChordLibrary();
    m_host.refreshSongView();
}

// The definition is rebuilt from the fingering's definition for the current instrument. The song
// is saved or updated first, the definition is added and the song saved, and the song view and
// editor are refreshed before the window closes.
void ChordViewControllerWindowController::defineChordInSong()
{
    const std::shared_ptr<Song> song = m_host.currentSong();
    if (!m_selectedChord || !songTakesDefinitions())
        return;
    const Instrument &instrument = ChordWindowContext::instrument();
    Chord definition = Chord::fromDefinition(m_selectedChord->definition(instrument));
    // The definition carries the name the song uses.
    if (!m_name.isEmpty())
        definition.setTitle(m_name);
    m_host.saveOrUpdateCurrentSong();
    song->addDefineChord(definition, instrument);
    song->save();
    m_host.refreshSongView();
    m_host.refreshEditor();
    close();
}

// The same steps as defineChordInSong(), but the selected chord's definition is taken out of the
// song.
void ChordViewControllerWindowController::removeDefinedChordFromSong()
{
    const std::shared_ptr<Song> song = m_host.currentSong();
    if (!m_selectedChord || !songTakesDefinitions())
        return;
    m_host.saveOrUpdateCurrentSong();
    song->removeDefineChord(*m_selectedChord);
    song->save();
    m_host.refreshSongView();
    m_host.refreshEditor();
    close();
}
