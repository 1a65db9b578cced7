/*
 * Builds the main window's menu bar from a static table and keeps track of which widget had the
 * focus when a menu opened. The constructor walks the table in order, making submenus, separators
 * and actions; each action starts disabled and gets its command, and its enabled state, through
 * setCommand. Menus and actions are found by object name through two hashes filled while the table
 * is walked. Every menu reports when it shows and hides; an open-menu count decides when the
 * widget focused before the first menu is remembered and when it is forgotten. A chosen command
 * gets that focus back before it runs.
 */
#include "mainmenus.h"

#include "log.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

namespace {

// Bit values tested with &, so one row could carry both Checkable and EveryWindow.
enum Flag { Plain = 0, Checkable = 1, EveryWindow = 2 };

// One row per menu entry, in menu order. A row whose name begins with "menu" opens a submenu of the menu named
// in its first column; "-" is a separator. Keys are written in Qt's portable form.
struct Entry
{
    // The object name of the menu this row goes into; empty for a top-level menu, which finds no
    // parent and so goes on the menu bar.
    const char *menu;
    // The object name of the new menu or action and its key in the lookup hashes; "-" makes a
    // separator and takes no title.
    const char *name;
    // Marked for extraction in the MainMenus context and translated by tr when the menus are
    // built.
    const char *title;
    // An empty key gives an empty key sequence, so the item has no shortcut.
    const char *key = "";
    int flags = Plain;
};

// A submenu's row must come before every row that names it in the first column, because parents
// are looked up by name as the rows are read.
const Entry entries[] = {
    {"", "menuFile", QT_TRANSLATE_NOOP("MainMenus", "&File")},
    {"menuFile", "actNewDocument", QT_TRANSLATE_NOOP("MainMenus", "New Song"), "Ctrl+N"},
    {"menuFile", "actOpenDocument", QT_TRANSLATE_NOOP("MainMenus", "Open…"), "Ctrl+O"},
    {"menuFile", "actSaveDocument", QT_TRANSLATE_NOOP("MainMenus", "Save"), "Ctrl+S"},
    {"menuFile", "actDuplicate", QT_TRANSLATE_NOOP("MainMenus", "Duplicate…")},
    {"menuFile", "-", ""},
    {"menuFile", "actSelectSongDir", QT_TRANSLATE_NOOP("MainMenus", "Song Folder…")},
    {"menuFile", "actSaveLayoutToFile", QT_TRANSLATE_NOOP("MainMenus", "Save Layout to File…")},
    {"menuFile", "-", ""},
    {"menuFile", "actPrintDocument", QT_TRANSLATE_NOOP("MainMenus", "Print…"), "Ctrl+P"},
    {"menuFile", "actRunPageLayout", QT_TRANSLATE_NOOP("MainMenus", "Page Setup…")},
    {"menuFile", "menuExport", QT_TRANSLATE_NOOP("MainMenus", "Export")},
    {"menuExport", "actExportRTF", QT_TRANSLATE_NOOP("MainMenus", "Rich Text (RTF)…")},
    {"menuExport", "actExportTab", QT_TRANSLATE_NOOP("MainMenus", "Tab Text…")},
    {"menuExport", "actExportHTML", QT_TRANSLATE_NOOP("MainMenus", "Web Pages (HTML)…")},
    {"menuExport", "actExportTXT", QT_TRANSLATE_NOOP("MainMenus", "Plain Text…")},
    {"menuFile", "-", ""},
    {"menuFile", "actQuit", QT_TRANSLATE_NOOP("MainMenus", "Quit"), "Ctrl+Q"},

    {"", "menuEdit", QT_TRANSLATE_NOOP("MainMenus", "&Edit")},
    {"menuEdit", "actUndo", QT_TRANSLATE_NOOP("MainMenus", "Undo"), "Ctrl+Z"},
    {"menuEdit", "actRedo", QT_TRANSLATE_NOOP("MainMenus", "Redo"), "Ctrl+Shift+Z"},
    {"menuEdit", "-", ""},
    {"menuEdit", "actCut", QT_TRANSLATE_NOOP("MainMenus", "Cut"), "Ctrl+X"},
    {"menuEdit", "actCopy", QT_TRANSLATE_NOOP("MainMenus", "Copy"), "Ctrl+C"},
    {"menuEdit", "actPaste", QT_TRANSLATE_NOOP("MainMenus", "Paste"), "Ctrl+V"},
    {"menuEdit", "actSelectAll", QT_TRANSLATE_NOOP("MainMenus", "Select All"), "Ctrl+A"},
    {"menuEdit", "-", ""},
    {"menuEdit", "actFind", QT_TRANSLATE_NOOP("MainMenus", "Find…"), "Ctrl+F"},
    {"menuEdit", "-", ""},
    {"menuEdit", "menuChordpro", QT_TRANSLATE_NOOP("MainMenus", "Chordpro")},
    {"menuChordpro", "actInsertChord", QT_TRANSLATE_NOOP("MainMenus", "Chord")},
    {"menuChordpro", "actInsertComment", QT_TRANSLATE_NOOP("MainMenus", "Comment")},
    {"menuChordpro", "actInsertChorus", QT_TRANSLATE_NOOP("MainMenus", "Chorus")},
    {"menuChordpro", "actInsertTab", QT_TRANSLATE_NOOP("MainMenus", "Tab")},
    {"menuChordpro", "actInsertHighlight", QT_TRANSLATE_NOOP("MainMenus", "Highlight")},
    {"menuChordpro", "actInsertDefine", QT_TRANSLATE_NOOP("MainMenus", "Chord Definition")},
    {"menuChordpro", "actInsertKey", QT_TRANSLATE_NOOP("MainMenus", "Key")},
    {"menuChordpro", "actInsertPause", QT_TRANSLATE_NOOP("MainMenus", "Pause")},
    {"menuChordpro", "actInsertNewPage", QT_TRANSLATE_NOOP("MainMenus", "New Page")},
    {"menuChordpro", "actInsertGrid", QT_TRANSLATE_NOOP("MainMenus", "Grid")},
    {"menuChordpro", "actInsertImage", QT_TRANSLATE_NOOP("MainMenus", "Image")},
    // Last of the submenu, with no separator before it, so that the editor's context menu offers it too.
    {"menuChordpro", "actConvertTabToChordpro", QT_TRANSLATE_NOOP("MainMenus", "Convert Tab to Chordpro")},

    {"", "menuView", QT_TRANSLATE_NOOP("MainMenus", "&View")},
    {"menuView", "actShowSongList", QT_TRANSLATE_NOOP("MainMenus", "Song List")},
    {"menuView", "actShowTags", QT_TRANSLATE_NOOP("MainMenus", "Tags")},
    {"menuView", "actShowPlaylists", QT_TRANSLATE_NOOP("MainMenus", "Playlists")},
    {"menuView", "actShowSongView", QT_TRANSLATE_NOOP("MainMenus", "Song View")},
    {"menuView", "actShowSongEdit", QT_TRANSLATE_NOOP("MainMenus", "Song Editor")},
    {"menuView", "-", ""},
    {"menuView", "actSaveLayout", QT_TRANSLATE_NOOP("MainMenus", "Save Layout")},
    {"menuView", "actRestoreLayout", QT_TRANSLATE_NOOP("MainMenus", "Restore Layout")},
    {"menuView", "-", ""},
    {"menuView", "actZoomIn", QT_TRANSLATE_NOOP("MainMenus", "Zoom In"), "Ctrl++", EveryWindow},
    {"menuView", "actZoomOut", QT_TRANSLATE_NOOP("MainMenus", "Zoom Out"), "Ctrl+-", EveryWindow},
    {"menuView", "actResetZoom", QT_TRANSLATE_NOOP("MainMenus", "Actual Size"), "Ctrl+0", EveryWindow},
    {"menuView", "actAutoZoom", QT_TRANSLATE_NOOP("MainMenus", "Auto Zoom"), "", Checkable},
    {"menuView", "-", ""},
    {"menuView", "actInlineChords", QT_TRANSLATE_NOOP("MainMenus", "Chords Inline"), "", Checkable},
    {"menuView", "actChordDiagrams", QT_TRANSLATE_NOOP("MainMenus", "Chord Diagrams"), "", Checkable},
    {"menuView", "actNoChords", QT_TRANSLATE_NOOP("MainMenus", "Lyrics Only"), "", Checkable},
    {"menuView", "actShowTitle", QT_TRANSLATE_NOOP("MainMenus", "Title and Subtitle"), "", Checkable},
    {"menuView", "actTitleCentered", QT_TRANSLATE_NOOP("MainMenus", "Centred Title"), "", Checkable},
    {"menuView", "actCenterNarrowSongs", QT_TRANSLATE_NOOP("MainMenus", "Centre Narrow Songs"), "", Checkable},
    {"menuView", "actShowTimeColumn", QT_TRANSLATE_NOOP("MainMenus", "Time Column"), "", Checkable},
    {"menuView", "actEditWithFixedFont", QT_TRANSLATE_NOOP("MainMenus", "Edit with Fixed-Width Font"), "", Checkable},
    {"menuView", "-", ""},
    {"menuView", "actShowSongChords", QT_TRANSLATE_NOOP("MainMenus", "Chord Pane"), "", Checkable},
    {"menuView", "actSongChordsAtRight", QT_TRANSLATE_NOOP("MainMenus", "Chord Pane at Right"), "", Checkable},
    {"menuView", "-", ""},
    {"menuView", "actShowSecondarySongView", QT_TRANSLATE_NOOP("MainMenus", "Second Display")},
    {"menuView", "actSecondaryAutoZoom", QT_TRANSLATE_NOOP("MainMenus", "Auto Zoom on Second Display"), "", Checkable},
    {"menuView", "actSecondaryNoChords", QT_TRANSLATE_NOOP("MainMenus", "Lyrics Only on Second Display"), "",
     Checkable},

    {"", "menuSong", QT_TRANSLATE_NOOP("MainMenus", "&Song")},
    {"menuSong", "actNextSong", QT_TRANSLATE_NOOP("MainMenus", "Next Song"), "Ctrl+Down"},
    {"menuSong", "actPrevSong", QT_TRANSLATE_NOOP("MainMenus", "Previous Song"), "Ctrl+Up"},
    {"menuSong", "-", ""},
    {"menuSong", "actToggleTransposeToolbar", QT_TRANSLATE_NOOP("MainMenus", "Transposition Bar")},
    {"menuSong", "actTransposeUp", QT_TRANSLATE_NOOP("MainMenus", "Transpose Up")},
    {"menuSong", "actTransposeDown", QT_TRANSLATE_NOOP("MainMenus", "Transpose Down")},
    {"menuSong", "actTransposeAllSharp", QT_TRANSLATE_NOOP("MainMenus", "All Chords Sharp")},
    {"menuSong", "actTransposeAllB", QT_TRANSLATE_NOOP("MainMenus", "All Chords Flat")},
    {"menuSong", "actTransposeSave", QT_TRANSLATE_NOOP("MainMenus", "Save Transposition")},
    {"menuSong", "actTransposeReset", QT_TRANSLATE_NOOP("MainMenus", "Reset Transposition")},
    {"menuSong", "actSetKey", QT_TRANSLATE_NOOP("MainMenus", "Key…")},
    {"menuSong", "actConvertToNNS", QT_TRANSLATE_NOOP("MainMenus", "Convert to Nashville Numbers")},
    {"menuSong", "actConvertFromNNS", QT_TRANSLATE_NOOP("MainMenus", "Convert from Nashville Numbers")},
    {"menuSong", "-", ""},
    {"menuSong", "actToggleAutoScrollToolbar", QT_TRANSLATE_NOOP("MainMenus", "Auto-Scroll Bar")},
    {"menuSong", "actStartStopAutoScroll", QT_TRANSLATE_NOOP("MainMenus", "Start or Stop Auto-Scroll")},
    {"menuSong", "actAutoScrollFaster", QT_TRANSLATE_NOOP("MainMenus", "Scroll Faster")},
    {"menuSong", "actAutoScrollSlower", QT_TRANSLATE_NOOP("MainMenus", "Scroll Slower")},
    {"menuSong", "actAutoScrollSave", QT_TRANSLATE_NOOP("MainMenus", "Save Auto-Scroll Time")},
    {"menuSong", "actStartMusicWithAutoScroll", QT_TRANSLATE_NOOP("MainMenus", "Start Audio with Auto-Scroll"), "",
     Checkable},
    {"menuSong", "-", ""},
    {"menuSong", "actToggleMetronome", QT_TRANSLATE_NOOP("MainMenus", "Metronome Bar")},
    {"menuSong", "actStartStopMetronome", QT_TRANSLATE_NOOP("MainMenus", "Start or Stop Metronome")},
    {"menuSong", "-", ""},
    {"menuSong", "actLinkWithMusic", QT_TRANSLATE_NOOP("MainMenus", "Link Audio File…")},
    {"menuSong", "actPlayMusic", QT_TRANSLATE_NOOP("MainMenus", "Play or Stop Audio")},
    {"menuSong", "actSkipMusicForward", QT_TRANSLATE_NOOP("MainMenus", "Audio Forward")},
    {"menuSong", "actSkipMusicBackward", QT_TRANSLATE_NOOP("MainMenus", "Audio Back")},
    {"menuSong", "-", ""},
    {"menuSong", "actDeleteSongs", QT_TRANSLATE_NOOP("MainMenus", "Delete…")},
    {"menuSong", "actChangeCategory", QT_TRANSLATE_NOOP("MainMenus", "Change Category…")},
    {"menuSong", "-", ""},
    {"menuSong", "menuSort", QT_TRANSLATE_NOOP("MainMenus", "Sort By")},
    {"menuSort", "actSortByTitle", QT_TRANSLATE_NOOP("MainMenus", "Title")},
    {"menuSort", "actSortBySubtitle", QT_TRANSLATE_NOOP("MainMenus", "Subtitle")},
    {"menuSort", "actSortByKey", QT_TRANSLATE_NOOP("MainMenus", "Key")},
    {"menuSort", "actSortByDate", QT_TRANSLATE_NOOP("MainMenus", "Date")},

    {"", "menuTools", QT_TRANSLATE_NOOP("MainMenus", "&Tools")},
    {"menuTools", "actToggleMIDI", QT_TRANSLATE_NOOP("MainMenus", "MIDI"), "", Checkable},
    {"menuTools", "actTogglePlayTogether", QT_TRANSLATE_NOOP("MainMenus", "Nearby Sharing"), "", Checkable},
    {"menuTools", "-", ""},
    {"menuTools", "actShowChords", QT_TRANSLATE_NOOP("MainMenus", "Chord Library")},
    {"menuTools", "actShowPreferences", QT_TRANSLATE_NOOP("MainMenus", "Preferences…"), "Ctrl+,"},

    {"", "menuHelp", QT_TRANSLATE_NOOP("MainMenus", "&Help")},
    {"menuHelp", "actShowHelp", QT_TRANSLATE_NOOP("MainMenus", "Vellorin Help"), "F1"},
    {"menuHelp", "actChordproFormatHelp", QT_TRANSLATE_NOOP("MainMenus", "The Chordpro Format")},
    {"menuHelp", "actSampleSong", QT_TRANSLATE_NOOP("MainMenus", "Sample Song")},
    {"menuHelp", "-", ""},
    {"menuHelp", "actContact", QT_TRANSLATE_NOOP("MainMenus", "Contact…")},
};

// The Chordpro submenu's items in the order of their template numbers, 1 to 11.
const char *const insertItems[] = {"actInsertChord",     "actInsertComment", "actInsertChorus", "actInsertTab",
                                   "actInsertHighlight", "actInsertDefine",  "actInsertKey",    "actInsertPause",
                                   "actInsertNewPage",   "actInsertGrid",    "actInsertImage"};

// A dynamic property set on an action only by setCommand; an action never given a command lacks
// it.
const char *const commandProperty = "vellorinHasCommand";

// Portable text parses the key strings the same way whatever the user's language.
QKeySequence shortcut(const Entry &entry)
{
    return QKeySequence(QString::fromLatin1(entry.key), QKeySequence::PortableText);
}

} // namespace

// Parented to the window, so it is deleted with it.
MainMenus::MainMenus(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    for (const Entry &entry : entries) {
        const QString name = QString::fromLatin1(entry.name);
        // Rows of top-level menus have an empty first column, which no menu is stored under, so
        // parent is null.
        QMenu *parent = m_menus.value(QString::fromLatin1(entry.menu));
        if (name == QLatin1String("-")) {
            parent->addSeparator();
            continue;
        }
        // Separators return before this point, so their empty title is never translated.
        const QString title = tr(entry.title);
        // The name's prefix alone decides that a row makes a submenu rather than an action.
        if (name.startsWith(QLatin1String("menu"))) {
            addMenu(parent, name, title);
            continue;
        }
        auto *action = new QAction(title, parent);
        action->setObjectName(name);
        action->setShortcut(shortcut(entry));
        // The flag test answers 1 or 0, taken as true or false.
        action->setCheckable(entry.flags & Checkable);
        // The zoom keys also reach the second display while that window is the active one.
        if (entry.flags & EveryWindow)
            action->setShortcutContext(Qt::ApplicationShortcut);
        // Stays disabled until setCommand gives it a command; CommandState keeps every action
        // without one disabled.
        action->setEnabled(false);
        parent->addAction(action);
        m_actions.append(action);
        // Later rows with the same name would replace the earlier action in the hash, while both
        // stay in m_actions.
        m_byName.insert(name, action);
    }
    // Each insert item carries its template number as data, counted from 1: actInsertKey, seventh
    // in the list at index 6, gets 7. Every name in the list must have an action made above, since
    // the looked-up pointer is used without a check.
    for (int tag = 1; tag <= int(std::size(insertItems)); ++tag)
        m_byName.value(QString::fromLatin1(insertItems[tag - 1]))->setData(tag);
}

QMenu *MainMenus::addMenu(QMenu *parent, const QString &name, const QString &title)
{
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu of parent.
    QMenu *menu = parent ? parent->addMenu(title) : m_window.menuBar()->addMenu(title);
    menu->setObjectName(name);
    // Every menu and submenu is connected, so a submenu opened inside a menu counts as a second
    // open menu.
    connect(menu, &QMenu::aboutToShow, this, &MainMenus::menuOpens);
    connect(menu, &QMenu::aboutToHide, this, &MainMenus::menuCloses);
    m_menus.insert(name, menu);
    return menu;
}

// Only the first menu to open records the focus; submenus opened while it is open leave the
// recorded widget alone. The signal is emitted for every menu that shows.
void MainMenus::menuOpens()
{
    // A menu opened by key gives the menu bar the focus first; the widget before it is the one meant.
    if (m_openMenus++ == 0) {
        QWidget *focus = m_window.focusWidget();
        // When a menu is opened from the keyboard the menu bar holds the focus, so it is never
        // recorded and the earlier widget is kept.
        if (!qobject_cast<QMenuBar *>(focus))
            m_focusBeforeMenu = focus;
    }
    Q_EMIT aboutToShowMenu();
}

void MainMenus::menuCloses()
{
    // Clamped so that an unmatched hide never takes the count below zero.
    m_openMenus = std::max(0, m_openMenus - 1);
    // The chosen item fires after its menu has closed, in the same event: the widget is forgotten after that.
    if (m_openMenus == 0)
        QTimer::singleShot(0, this, [this] {
            // Checked again because a menu may have opened between the close and this queued call;
            // then the recorded widget must stay.
            if (m_openMenus == 0)
                m_focusBeforeMenu = nullptr;
        });
}

// Nothing happens when no widget was recorded, when it has been hidden since, or when it already
// has the focus.
void MainMenus::focusBackWhereTheMenuOpened()
{
    if (m_focusBeforeMenu && m_focusBeforeMenu->isVisible() && m_window.focusWidget() != m_focusBeforeMenu)
        m_focusBeforeMenu->setFocus(Qt::PopupFocusReason);
}

// Answers null for an unknown name and writes the name to the log, so callers must check the
// result.
QAction *MainMenus::action(const QString &name) const
{
    QAction *action = m_byName.value(name);
    if (!action)
        Log::write(QStringLiteral("No menu item %1").arg(name));
    return action;
}

QMenu *MainMenus::menu(const QString &name) const
{
    // Unlike action(), answers null for an unknown name without logging.
    return m_menus.value(name);
}

void MainMenus::setCommand(const QString &name, std::function<void()> command)
{
    // An unknown name is logged by action() and no command is attached.
    QAction *item = action(name);
    if (!item)
        return;
    // Marks the action for hasCommand, which CommandState checks before its rule.
    item->setProperty(commandProperty, true);
    connect(item, &QAction::triggered, this, [this, command = std::move(command)] {
        // The focus goes back first, so a command that acts on the focused widget finds the one
        // the user was in and not the menu bar.
        focusBackWhereTheMenuOpened();
        command();
    });
    // Enabled at once; the next CommandState update may disable it again if its rule does not
    // hold.
    item->setEnabled(true);
}

bool MainMenus::hasCommand(const QAction *action) const
{
    // A property never set reads as an invalid value, which converts to false.
    return action->property(commandProperty).toBool();
}
