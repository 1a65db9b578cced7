// The delegate's three-pane window: the panes placed side by side, which of them are shown, and the song pane
// following the editor.
#include "vellorinappdelegate.h"

#include "mainwindow.h"
#include "panesplitview.h"
#include "prefs.h"
#include "songviewviewcontroller.h"

#include <QSplitter>
#include <QTimer>
#include <QToolBar>

// Builds the split view and hands it hooks back into the delegate, then places its widgets in the
// window; m_window, m_prefs and the song view controller must already exist, because the hooks and
// toolbar calls use them without checks.
void VellorinAppDelegate::initSplitView()
{
    m_splitView = new PaneSplitView(*m_prefs, m_dialogs, this);
    PaneSplitView::Hooks hooks;
    // The split view saves through the same interactive save as the other commands, so a Cancel
    // answer reaches it as false.
    hooks.saveEditedSong = [this] { return saveCurrentSongInteractive(true); };
    hooks.refreshSongView = [this] { m_songViewViewController->refresh(); };
    // The editor's widget goes in only when an editor pane exists; without one the split view gets
    // null.
    m_splitView->initSplitView(m_panes, m_songViewViewController,
                               m_panes.songEdit ? m_panes.songEdit->widget() : nullptr, std::move(hooks));
    // An editor in sight always holds the current song.
    connect(m_splitView, &PaneSplitView::panesChanged, this, &VellorinAppDelegate::giveEditorAwaitedSong);
    m_window->setSongPane(m_splitView->verticalSplitView());
    m_window->mainToolbar()->addSeparator();
    m_window->mainToolbar()->addWidget(m_splitView->listTypeSelector());
    m_window->mainToolbar()->addWidget(m_splitView->viewSelector());
    addToolbarItems();
}

void VellorinAppDelegate::fixSplitView()
{
    // The refresh is posted to run once the event loop resumes. Because m_splitView is the timer's
    // context, the call is dropped if the split view is gone by then.
    QTimer::singleShot(0, m_splitView, [splitter = m_splitView->verticalSplitView()] { splitter->refresh(); });
}

bool VellorinAppDelegate::isSongViewVisible() const
{
    // Before the split view exists, the prefs decide, and a missing song view controller counts as
    // hidden.
    if (m_splitView)
        return m_splitView->isSongViewVisible();
    return m_songViewViewController && m_prefs->showSongView();
}

bool VellorinAppDelegate::isSongEditVisible() const
{
    // Without an editor pane the editor is never visible, whatever the prefs say.
    if (!m_panes.songEdit)
        return false;
    return m_splitView ? m_splitView->isSongEditVisible() : m_prefs->showSongEdit();
}

void VellorinAppDelegate::songTextChanged()
{
    // A hidden song view is not refreshed, but the second display is refreshed on every change.
    if (isSongViewVisible())
        m_songViewViewController->refreshScrollToTop(false, true);
    refreshSecondDisplay();
}
