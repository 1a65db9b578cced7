// The delegate's menus and toolbar: which command each action runs, when the actions may run, and the commands
// that forward to the panes, sort the list, insert templates and open the help pages.
#include "vellorinappdelegate.h"

#include "instrument.h"
#include "librarysorting.h"
#include "log.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "panesplitview.h"
#include "paths.h"
#include "prefs.h"
#include "songdisplay.h"
#include "songs.h"
#include "songviewviewcontroller.h"
#include "textfile.h"
#include "urlopener.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSysInfo>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <utility>

// contact() opens a mailto link to this address, with contactSubject() as the subject.
const QString VellorinAppDelegate::supportAddress = QStringLiteral("support@vellorin.example");

namespace {

// The insert templates by number (the item's data); "X" stands for the text the editor selects.
const char *const insertTemplates[] = {
    "[X]",        "{c:X}\n",      "{soc}\nX\n{eoc}\n", "{sot}\nX\n{eot}\n", "{soh}X{eoh}",           "{define: X}\n",
    "{key: X}\n", "{pause: X}\n", "{new_page}\n",      "{sog}\nX\n{eog}\n", "{image src=\"...\"}\n",
};

// Runs a text command (undo, copy, …) on the widget that has the keyboard, when it has one of that name.
void forwardToFocusWidget(const char *command)
{
    // With no widget holding the keyboard, or one without a matching slot, the command does
    // nothing and reports nothing.
    QWidget *widget = QApplication::focusWidget();
    // indexOfMethod needs a normalized signature, so "undo" becomes "undo()"; only a method of
    // that name taking no arguments matches, and invokeMethod then calls it by name.
    const QByteArray signature = QByteArray(command) + "()";
    if (widget && widget->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(widget, command);
}

} // namespace

// Several of these commands call m_splitView or m_songViewViewController without a null check, so
// both must exist before any of those actions can fire; the lambdas capture this, so each command
// runs on the delegate that registered it.
void VellorinAppDelegate::connectCommands()
{
    // Every command of the menus, by action name. An action without a command here stays disabled.
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"actNewDocument", [this] { newDocument(); }},
        {"actOpenDocument", [this] { openDocument(); }},
        {"actSaveDocument", [this] { saveDocument(); }},
        {"actDuplicate", [this] { duplicate(); }},
        {"actPrintDocument", [this] { printDocument(); }},
        {"actRunPageLayout", [this] { runPageLayout(); }},
        {"actSelectSongDir", [this] { selectSongDir(); }},
        {"actSaveLayoutToFile", [this] { m_splitView->saveLayoutToFile(); }},
        {"actExportRTF", [this] { exportRTF(); }},
        {"actExportTab", [this] { exportTab(); }},
        {"actExportHTML", [this] { exportHTML(); }},
        {"actExportTXT", [this] { exportTXT(); }},
        {"actQuit", [this] { m_window->close(); }},

        {"actUndo", [] { forwardToFocusWidget("undo"); }},
        {"actRedo", [] { forwardToFocusWidget("redo"); }},
        {"actCut", [] { forwardToFocusWidget("cut"); }},
        {"actCopy", [] { forwardToFocusWidget("copy"); }},
        {"actPaste", [] { forwardToFocusWidget("paste"); }},
        {"actSelectAll", [] { forwardToFocusWidget("selectAll"); }},
        {"actFind", [this] { performTextFinderAction(); }},
        {"actConvertTabToChordpro", [this] { convertTabToChordpro(); }},

        {"actShowSongList", [this] { m_splitView->showList(PaneSplitView::SongListType); }},
        {"actShowTags", [this] { m_splitView->showList(PaneSplitView::TagsType); }},
        {"actShowPlaylists", [this] { m_splitView->showList(PaneSplitView::PlaylistsType); }},
        {"actShowSongView", [this] { m_splitView->toggleSongView(); }},
        {"actShowSongEdit", [this] { m_splitView->toggleSongEdit(); }},
        {"actSaveLayout", [this] { m_splitView->saveLayout(); }},
        {"actRestoreLayout", [this] { m_splitView->restoreLayout(); }},

        {"actZoomIn", [this] { zoom(ZoomStep::In); }},
        {"actZoomOut", [this] { zoom(ZoomStep::Out); }},
        {"actResetZoom", [this] { zoom(ZoomStep::Reset); }},
        {"actAutoZoom", [this] { toggleAutoZoom(); }},
        {"actInlineChords", [this] { toggleInlineChords(); }},
        {"actChordDiagrams", [this] { showChordDiagrams(); }},
        {"actNoChords", [this] { noChordsOnSongView(); }},
        {"actShowTitle", [this] { toggleShowSongTitle(); }},
        {"actTitleCentered", [this] { toggleTitleCentered(); }},
        {"actCenterNarrowSongs", [this] { toggleCenterNarrowSongs(); }},
        {"actShowTimeColumn", [this] { toggleShowTimeColumn(); }},
        {"actEditWithFixedFont", [this] { setEditWithFixedFont(!m_prefs->editWithFixedFont()); }},
        {"actShowSongChords", [this] { showHideSongChords(); }},
        {"actSongChordsAtRight", [this] { toggleSongChordsAtRight(); }},
        {"actShowSecondarySongView", [this] { showSecondarySongView(); }},
        {"actSecondaryAutoZoom", [this] { toggleSecondaryAutoZoom(); }},
        {"actSecondaryNoChords", [this] { noChordsOnSecondarySongView(); }},

        {"actToggleTransposeToolbar", [this] { onSongViewShown(&SongViewViewController::toggleTransposeToolbar); }},
        {"actToggleAutoScrollToolbar", [this] { onSongViewShown(&SongViewViewController::toggleAutoScrollToolbar); }},
        {"actToggleMetronome", [this] { onSongViewShown(&SongViewViewController::toggleMetronomeToolbar); }},
        {"actStartStopMetronome", [this] { onSongViewShown(&SongViewViewController::startStopMetronome); }},
        {"actStartMusicWithAutoScroll", [this] { toggleStartMusicWithAutoScroll(); }},
        {"actLinkWithMusic", [this] { linkWithMusic(); }},
        {"actPlayMusic", [this] { playMusic(); }},
        {"actSkipMusicForward", [this] { skipMusicForward(); }},
        {"actSkipMusicBackward", [this] { skipMusicBackward(); }},
        {"actTransposeUp", [this] { m_songViewViewController->transposeUp(); }},
        {"actTransposeDown", [this] { m_songViewViewController->transposeDown(); }},
        {"actTransposeAllSharp", [this] { m_songViewViewController->transposeAllsharp(); }},
        {"actTransposeAllB", [this] { m_songViewViewController->transposeAllb(); }},
        // As the toolbar's Save: the playlist entry's key follows the saved song.
        {"actTransposeSave", [this] { m_songViewViewController->transposeSave(); }},
        {"actTransposeReset", [this] { transposeReset(); }},
        {"actNextSong", [this] { nextSong(); }},
        {"actPrevSong", [this] { prevSong(); }},
        {"actSetKey", [this] { setKey(); }},
        {"actConvertToNNS", [this] { convertToNNS(); }},
        {"actConvertFromNNS", [this] { convertFromNNS(); }},
        {"actStartStopAutoScroll", [this] { m_songViewViewController->startStopAutoScroll(); }},
        {"actAutoScrollFaster", [this] { m_songViewViewController->autoScrollFaster(); }},
        {"actAutoScrollSlower", [this] { m_songViewViewController->autoScrollSlower(); }},
        {"actAutoScrollSave", [this] { autoScrollSave(); }},
        {"actDeleteSongs", [this] { onSongList(&SongListPane::deleteSelectedSongs); }},
        {"actChangeCategory", [this] { onSongList(&SongListPane::changeCategoryOfSelectedSongs); }},
        {"actSortByTitle", [this] { m_librarySorting->sortBy(SongOrder::Comparison::Title); }},
        {"actSortBySubtitle", [this] { m_librarySorting->sortBy(SongOrder::Comparison::Subtitle); }},
        {"actSortByKey", [this] { m_librarySorting->sortBy(SongOrder::Comparison::Key); }},
        {"actSortByDate", [this] { m_librarySorting->sortBy(SongOrder::Comparison::Date); }},

        {"actToggleMIDI", [this] { toggleMIDI(); }},
        {"actTogglePlayTogether", [this] { togglePlayTogether(); }},
        {"actShowChords", [this] { showChords(); }},
        {"actShowPreferences", [this] { showPreferences(); }},

        {"actShowHelp", [] { openHelpPage(QStringLiteral("help.html")); }},
        {"actChordproFormatHelp", [] { openHelpPage(QStringLiteral("chordpro.html")); }},
        {"actSampleSong", [this] { sampleSong(); }},
        {"actContact", [] { contact(); }},
    };
    // Each pair is handed to m_menus by its Latin-1 action name; a name that appears twice would
    // simply be registered twice with setCommand.
    for (const auto &[name, command] : commands)
        m_menus->setCommand(QString::fromLatin1(name), command);
    // toInt() gives 0 for an item with no data, and 0 is false, so only numbered items are
    // registered. Tag n selects insertTemplates[n - 1]; for example, tag 3 inserts
    // "{soc}\nX\n{eoc}\n".
    for (QAction *item : m_menus->menu(QStringLiteral("menuChordpro"))->actions()) {
        // The insert items carry their template's number; the submenu's other items have commands above.
        if (const int tag = item->data().toInt())
            m_menus->setCommand(item->objectName(), [this, tag] { insertChordproControl(tag); });
    }
}

// Must run after the menus, the song view controller and the split view exist: it connects to
// signals of all three, and its last step sets every action's state at once instead of waiting for
// the first signal.
void VellorinAppDelegate::startUpdatingCommandStates()
{
    // The callback is called on every update, so the inputs are gathered fresh each time rather
    // than kept from a previous update.
    m_commandState = std::make_unique<CommandState>(*m_menus, [this] { return commandInputs(); });
    connect(m_menus, &MainMenus::aboutToShowMenu, this, &VellorinAppDelegate::updateCommandStates);
    connect(m_songViewViewController, &SongViewViewController::transposeCanSaveChanged, this,
            &VellorinAppDelegate::updateCommandStates);
    connect(m_songViewViewController, &SongViewViewController::autoScrollCanSaveChanged, this,
            &VellorinAppDelegate::updateCommandStates);
    connect(qApp, &QApplication::focusChanged, this, &VellorinAppDelegate::updateCommandStates);
    connect(m_splitView, &PaneSplitView::panesChanged, this, &VellorinAppDelegate::updateCommandStates);
    // Without this first call, the actions would keep their initial states until a menu opens, the
    // focus moves or the panes change.
    updateCommandStates();
}

void VellorinAppDelegate::updateCommandStates()
{
    // While the hold flag is set, update requests are dropped, not queued; nothing here repeats
    // them once the hold ends.
    if (m_commandStatesHeld)
        return;
    // m_commandState is null until startUpdatingCommandStates has run, so earlier calls only set
    // the transposition bar.
    if (m_commandState)
        m_commandState->update();
    // The transposition bar's own controls follow the same rule as the menu's transposition items.
    if (m_songViewViewController)
        m_songViewViewController->setTranspositionEnabled(m_currentSong && transposeEnabled());
}

// Collects a snapshot of everything the menus' enabled and checked states depend on; fields that
// no branch below sets keep the defaults of Inputs.
CommandState::Inputs VellorinAppDelegate::commandInputs() const
{
    CommandState::Inputs in;
    // These reuse the audio checks: hasSong is true whenever there is a current song, and hasMusic
    // only when that song's music path is non-empty.
    in.hasSong = canLinkMusic();
    in.hasMusic = canPlayMusic();
    in.isNormalSong = m_currentSong && transposeEnabled();
    in.isNNS = m_currentSong && m_currentSong->isNNS();
    if (m_songViewViewController) {
        // hasKey is read from the song the view shows, not from m_currentSong.
        const SongPtr &shown = m_songViewViewController->song();
        in.hasKey = shown && shown->hasKey();
        in.transposeCanSave = m_songViewViewController->transposeCanSave();
        in.hasSongChords = m_songViewViewController->hasSongChords();
        in.canAutoScroll = m_songViewViewController->canAutoScroll();
        in.autoScrollCanSave = m_songViewViewController->autoScrollCanSave();
        in.transposeToolbarShown = m_songViewViewController->transposeToolbarVisible();
    }
    in.songViewVisible = isSongViewVisible();
    in.songEditVisible = isSongEditVisible();
    in.editorHasFocus = m_panes.songEdit && m_panes.songEdit->textHasFocus();
    const Instrument *instrument = m_prefs->currentInstrument();
    in.keyboardInstrument = instrument && instrument->isKeyboard();
    // Stepping by +1 and -1 gives the next and previous song, for the Next Song and Previous Song
    // items.
    in.hasNextSong = canStepSong(1);
    in.hasPrevSong = canStepSong(-1);
    if (m_splitView) {
        // True only when the list pane is visible and its song-list tab is selected; with tags or
        // playlists selected it is false, and onSongList then does nothing.
        const bool songListShown =
            m_splitView->isSongListVisible() && m_splitView->selectedListType() == PaneSplitView::SongListType;
        in.songListShown = songListShown;
        // The tags list sorts through the same settings as the song list.
        ListPane *shown = steppedList();
        // Sorting needs a visible list that is not the playlists pane and has width above zero, so
        // a pane collapsed to width 0 counts as hidden.
        in.canViewSort =
            m_splitView->isSongListVisible() && shown && shown != m_panes.playlists && shown->widget()->width() > 0;
        in.canRestoreLayout = m_splitView->canRestoreLayout();
    }
    in.midiOn = m_prefs->midi();
    in.midiConnections = midiConnectionsAsString();
    return in;
}

// An action name that m_menus does not know is ignored without any message.
void VellorinAppDelegate::setChecked(const QString &actionName, bool on)
{
    if (QAction *item = m_menus->action(actionName))
        item->setChecked(on);
}

// Sets the checkmarks of the toggle items from the stored preferences. It sets only checkmarks,
// not enabled states, which updateCommandStates handles.
void VellorinAppDelegate::setMenuStatesFromSettings()
{
    const Prefs &prefs = *m_prefs;
    // actTitleCentered is the one inverted entry: it is checked when the title is not
    // left-aligned.
    const std::pair<const char *, bool> states[] = {
        {"actInlineChords", prefs.inlinechords()},
        {"actTitleCentered", !prefs.leftAlignTitle()},
        {"actCenterNarrowSongs", prefs.centerNarrowSongs()},
        {"actShowTimeColumn", prefs.showTimeColumn()},
        {"actShowTitle", prefs.showTitleSubtitle()},
        {"actSecondaryAutoZoom", prefs.autozoomSecondary()},
        {"actAutoZoom", prefs.autozoom()},
        {"actSecondaryNoChords", prefs.showlyricsonlyOnSecondaryDisplay()},
        {"actNoChords", prefs.showlyricsonly()},
        {"actChordDiagrams", prefs.showChordDiagrams()},
        {"actToggleMIDI", prefs.midi()},
        {"actStartMusicWithAutoScroll", prefs.startMusicWithAutoScroll()},
        {"actShowSongChords", prefs.showSongChords()},
        {"actSongChordsAtRight", prefs.songChordsAtRight()},
        {"actEditWithFixedFont", prefs.editWithFixedFont()},
    };
    for (const auto &[name, on] : states)
        setChecked(QString::fromLatin1(name), on);
}

// Adds buttons that stand in for menu actions; each button forwards to its action, so a click runs
// the same command and follows the same enabled state as the menu item.
void VellorinAppDelegate::addToolbarItems()
{
    QToolBar *toolbar = m_window->mainToolbar();
    const std::pair<const char *, QString> items[] = {
        {"actNewDocument", tr("New Song")},
        {"actToggleTransposeToolbar", tr("Transpose")},
        {"actToggleAutoScrollToolbar", tr("Auto-Scroll")},
    };
    toolbar->addSeparator();
    for (const auto &[name, label] : items) {
        // The returned action is used without a check, so every name listed here must already be
        // an action in m_menus.
        QAction *command = m_menus->action(QString::fromLatin1(name));
        auto *button = new QToolButton;
        // The first three letters "act" are replaced, so "actNewDocument" becomes
        // "toolbarNewDocument".
        button->setObjectName(QString::fromLatin1(name).replace(0, 3, QStringLiteral("toolbar")));
        button->setText(label);
        button->setToolTip(command->text());
        // The enabled state is copied once here and then kept in step by enabledChanged below.
        button->setEnabled(command->isEnabled());
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        connect(command, &QAction::enabledChanged, button, &QToolButton::setEnabled);
        toolbar->addWidget(button);
    }
    // The sharing switch is the menu's own action, so both show the same state.
    toolbar->addAction(m_menus->action(QStringLiteral("actTogglePlayTogether")));
}

// Without a song list pane, choosing the folder does nothing.
void VellorinAppDelegate::selectSongDir()
{
    if (m_panes.songList)
        m_panes.songList->selectSongDir();
}

// The command is run on the song view controller after the song view has been made visible.
void VellorinAppDelegate::onSongViewShown(void (SongViewViewController::*command)())
{
    // Only a hidden view is toggled, because toggling a visible one would hide it.
    if (!isSongViewVisible())
        m_splitView->toggleSongView();
    (m_songViewViewController->*command)();
    // The transposition bar's item stays enabled while its bar is shown.
    updateCommandStates();
}

// The whole input snapshot is built only to read songListShown.
void VellorinAppDelegate::onSongList(void (SongListPane::*command)())
{
    // The selection it acts on is the one the user sees.
    if (m_panes.songList && commandInputs().songListShown)
        (m_panes.songList->*command)();
}

void VellorinAppDelegate::insertChordproControl(int tag)
{
    // With eleven templates, valid tags are 1 to 11; for example, tag 0 or tag 12 is logged and
    // nothing is inserted.
    if (tag < 1 || tag > int(std::size(insertTemplates))) {
        Log::write(QStringLiteral("Invalid chordpro insert menu item"));
        return;
    }
    // The insertion needs the editor to be both visible and typing-focused; otherwise it silently
    // does nothing.
    if (!isSongEditVisible() || !m_panes.songEdit->textHasFocus())
        return;
    m_panes.songEdit->insertChordproControl(QString::fromUtf8(insertTemplates[tag - 1]));
    // The song view is refreshed so that it shows the text just inserted.
    m_songViewViewController->refreshScrollToTop(false);
}

void VellorinAppDelegate::convertTabToChordpro()
{
    // As the insert commands: the text converted is the one the user is typing in.
    if (!isSongEditVisible() || !m_panes.songEdit->textHasFocus())
        return;
    // The conversion acts on the editor's text, and the view below is refreshed from the result.
    m_panes.songEdit->convertTabToChordpro();
    m_songViewViewController->refreshScrollToTop(false);
}

void VellorinAppDelegate::openHelpPage(const QString &name)
{
    // The pages are ours, compiled in; the browser gets a copy in the support folder, where it can read them.
    const QString path = QDir(Paths::supportDirectory()).filePath(QStringLiteral("help/") + name);
    // The page is read from the compiled-in resources and rewritten on every call, so the copy on
    // disk always matches the built-in one.
    QFile resource(QStringLiteral(":/help/") + name);
    // The steps run in order and stop at the first failure: open the resource, create the help
    // folder, write the page as UTF-8 text. Any failure is logged, and no browser is opened.
    if (!resource.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(path).path()) ||
        !TextFile::write(path, QString::fromUtf8(resource.readAll()))) {
        Log::write(QStringLiteral("Could not write the help page %1").arg(path));
        return;
    }
    // The browser is given a file URL to the copy, not to the resource.
    UrlOpener::open(QUrl::fromLocalFile(path));
}

// Builds a subject from fixed text, the application version and the system's readable product
// name.
QString VellorinAppDelegate::contactSubject()
{
    return QStringLiteral("Vellorin Linux %1 %2")
        .arg(QCoreApplication::applicationVersion(), QSysInfo::prettyProductName());
}

void VellorinAppDelegate::contact()
{
    QUrl mail(QStringLiteral("mailto:") + supportAddress);
    // The subject is percent-encoded first and set with StrictMode, so the query is taken as
    // already encoded; a space in the subject becomes %20.
    mail.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(contactSubject())),
                  QUrl::StrictMode);
    // The mail client is opened through UrlOpener, just as the help pages are.
    UrlOpener::open(mail);
}
