/*
 * Lays the window's panes out in one horizontal splitter of five views: the song list, tags and
 * playlists views (at most one of them shown, in the list slot), then the song view, then the
 * editor. Two rows of tool buttons drive it. The non-exclusive view selector turns list, song and
 * editor on or off, and the exclusive list-type selector picks the list view. Each change writes
 * the choice to Prefs, resets stretch factors and minimum widths, puts back the remembered list
 * width and emits panesChanged. Dragging a divider stores the shown panes' widths in UserDefaults.
 * Window layouts save and restore widths as fractions of the usable width, along with the list
 * panes' own layouts. initSplitView must run first, since the other methods use the views it adds.
 */
#include "panesplitview.h"

#include "dialogs.h"
#include "log.h"
#include "paths.h"
#include "prefs.h"
#include "userdefaults.h"
#include "vellorinwindowlayout.h"

#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <numeric>

// Indexed by Pane (list, song view, editor), the same order as the view buttons' ids and
// firstWidths.
const std::array<QString, 3> PaneSplitView::widthKeys = {QStringLiteral("songListViewController.width"),
                                                         QStringLiteral("songViewViewController.width"),
                                                         QStringLiteral("songEditViewController.width")};

namespace {

// Widths of the list, song and editor panes in a window that remembers none, points.
constexpr int firstWidths[] = {300, 560, 420};

// The place of a pane the window was made without (the application layer's own tests make windows without the
// panes above it), saying which pane belongs there.
QWidget *placeholder(const QString &title)
{
    auto *label = new QLabel(title);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    return label;
}

} // namespace

PaneSplitView::PaneSplitView(Prefs &prefs, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_dialogs(dialogs)
{
    m_splitView = new QSplitter(Qt::Horizontal);
    m_splitView->setObjectName(QStringLiteral("verticalSplitView"));
    // No pane collapses, by dragging or otherwise: each keeps the width its divider limits give it.
    m_splitView->setChildrenCollapsible(false);
    // Only user drags reach rememberPaneWidths: every programmatic setSizes here runs under a
    // QSignalBlocker.
    connect(m_splitView, &QSplitter::splitterMoved, this, &PaneSplitView::rememberPaneWidths);
    // Button ids follow Pane order (0 list, 1 song, 2 editor), so button(pane) finds each segment.
    m_viewSelector = makeSelector({tr("List"), tr("Song"), tr("Editor")}, false, m_viewButtons);
    const QStringList paneToolTips = {tr("Song List"), tr("Song View"), tr("Song Editor")};
    for (int segment = 0; segment < paneToolTips.size(); ++segment)
        m_viewButtons->button(segment)->setToolTip(paneToolTips.at(segment));
    connect(m_viewButtons, &QButtonGroup::buttonClicked, this, &PaneSplitView::changeViewSelector);
    // The list-type button ids follow ListType order, and m_listViews is filled in that same
    // order.
    m_listTypeSelector = makeSelector({tr("Categories"), tr("Tags"), tr("Playlists")}, true, m_listTypeButtons);
    m_listTypeSelector->setToolTip(tr("What the list pane shows"));
    connect(m_listTypeButtons, &QButtonGroup::buttonClicked, this, &PaneSplitView::listTypeSelectionChanged);
}

PaneSplitView::~PaneSplitView() = default;

QWidget *PaneSplitView::makeSelector(const QStringList &titles, bool exclusive, QButtonGroup *&group)
{
    auto *selector = new QWidget;
    auto *layout = new QHBoxLayout(selector);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group = new QButtonGroup(selector);
    group->setExclusive(exclusive);
    for (int segment = 0; segment < titles.size(); ++segment) {
        auto *button = new QToolButton;
        button->setText(titles.at(segment));
        button->setCheckable(true);
        // The id is the segment's index, which checkedId and button(id) map back to Pane or
        // ListType.
        group->addButton(button, segment);
        layout->addWidget(button);
    }
    return selector;
}

void PaneSplitView::initSplitView(const PaneControllers &panes, QWidget *songView, QWidget *editor, Hooks hooks)
{
    m_panes = panes;
    m_hooks = std::move(hooks);
    // An absent pane gets a placeholder, so the splitter always holds five children and
    // m_listViews.at(type) is never null.
    m_listViews = {panes.songList ? panes.songList->widget() : placeholder(tr("Songs")),
                   panes.tags ? panes.tags->widget() : placeholder(tr("Tags")),
                   panes.playlists ? panes.playlists->widget() : placeholder(tr("Playlists"))};
    m_songView = songView;
    m_editor = editor ? editor : placeholder(tr("Editor"));
    // Adding views and setting the first sizes must not store widths through rememberPaneWidths.
    const QSignalBlocker quiet(m_splitView);
    for (QWidget *view : m_listViews)
        m_splitView->addWidget(view);
    m_splitView->addWidget(m_songView);
    m_splitView->addWidget(m_editor);

    // showTags is checked before showPlaylists; when the prefs name neither, the song list is
    // chosen.
    const ListType type = m_prefs.showTags() ? TagsType : m_prefs.showPlaylists() ? PlaylistsType : SongListType;
    m_listTypeButtons->button(type)->setChecked(true);
    // Only the chosen list view may show, and only while the prefs show the list pane.
    for (const ListType each : {SongListType, TagsType, PlaylistsType})
        m_listViews.at(each)->setVisible(each == type && m_prefs.showSongList());
    m_songView->setVisible(m_prefs.showSongView());
    m_editor->setVisible(m_prefs.showSongEdit());
    setSegmentSelected(ListPane, m_prefs.showSongList());
    setSegmentSelected(SongViewPane, m_prefs.showSongView());
    setSegmentSelected(SongEditPane, m_prefs.showSongEdit());
    setSplitViewHoldingPriorities();
    // The remembered widths, else those of a fresh window. Set before the window has its size, they hold for the
    // list pane, which keeps its width when the window grows, while the others share what is left.
    std::array<int, 3> widths{};
    for (const Pane pane : {ListPane, SongViewPane, SongEditPane}) {
        const double stored = UserDefaults::value(widthKeys.at(pane)).toDouble();
        // A missing or zero stored width reads as 0, so a fresh window gets 300, 560 and 420.
        widths.at(pane) = stored > 0 ? int(stored) : firstWidths[pane];
    }
    // All three list views get the list width, because only one of them is ever visible. Example:
    // {300, 300, 300, 560, 420}.
    m_splitView->setSizes(
        {widths[ListPane], widths[ListPane], widths[ListPane], widths[SongViewPane], widths[SongEditPane]});
}

bool PaneSplitView::isSegmentSelected(Pane pane) const
{
    return m_viewButtons->button(pane)->isChecked();
}

void PaneSplitView::setSegmentSelected(Pane pane, bool selected)
{
    m_viewButtons->button(pane)->setChecked(selected);
}

PaneSplitView::ListType PaneSplitView::selectedListType() const
{
    const int id = m_listTypeButtons->checkedId();
    // checkedId is -1 when no button is checked, which falls through to the song list.
    return id == TagsType ? TagsType : id == PlaylistsType ? PlaylistsType : SongListType;
}

QWidget *PaneSplitView::listView(ListType type) const
{
    return m_listViews.at(type);
}

QWidget *PaneSplitView::shownListView() const
{
    // Follows the prefs rather than the buttons. Both are kept in step by
    // listTypeSelectionChanged.
    return listView(m_prefs.showPlaylists() ? PlaylistsType : m_prefs.showTags() ? TagsType : SongListType);
}

QWidget *PaneSplitView::paneView(Pane pane) const
{
    switch (pane) {
    case ListPane:
        return shownListView();
    case SongViewPane:
        return m_songView;
    case SongEditPane:
        return m_editor;
    }
    return nullptr;
}

bool PaneSplitView::isShown(Pane pane) const
{
    const QWidget *view = paneView(pane);
    // isHidden rather than isVisible, so a pane counts as shown before the window itself appears.
    return view && !view->isHidden();
}

void PaneSplitView::showPane(Pane pane, bool show)
{
    if (QWidget *view = paneView(pane))
        view->setVisible(show);
}

void PaneSplitView::changeViewSelector()
{
    // The editor segment went off while the prefs still show the editor, so it is being hidden.
    // The hook saves the edited song first. Without a hook, or when it answers true, hiding goes
    // ahead.
    if (!isSegmentSelected(SongEditPane) && m_prefs.showSongEdit() && m_hooks.saveEditedSong &&
        !m_hooks.saveEditedSong()) {
        // The user cancelled saving: the editor stays, with its text.
        setSegmentSelected(SongEditPane, true);
    }
    // At least one pane always stays: with all three segments off, the list comes back.
    if (!isSegmentSelected(ListPane) && !isSegmentSelected(SongViewPane) && !isSegmentSelected(SongEditPane))
        setSegmentSelected(ListPane, true);
    // Taken before showPane changes the list's visibility, so it tells whether the list was hidden
    // until now.
    const bool listComesBack = !isShown(ListPane) && isSegmentSelected(ListPane);
    showPane(ListPane, isSegmentSelected(ListPane));
    // A hidden song list selects nothing when it is refreshed: shown again, it selects the current song.
    if (listComesBack && selectedListType() == SongListType && m_panes.songList)
        m_panes.songList->selectCurrentSong();
    // The prefs follow the buttons pane by pane and are saved once after all three.
    m_prefs.setShowSongList(isSegmentSelected(ListPane));
    showPane(SongViewPane, isSegmentSelected(SongViewPane));
    m_prefs.setShowSongView(isSegmentSelected(SongViewPane));
    showPane(SongEditPane, isSegmentSelected(SongEditPane));
    m_prefs.setShowSongEdit(isSegmentSelected(SongEditPane));
    m_prefs.save();
    setSplitViewHoldingPriorities();
    const double listWidth = UserDefaults::value(widthKeys.at(ListPane)).toDouble();
    // The list gets its stored width back, so showing or hiding another pane leaves the list's
    // width alone and the others share the rest.
    if (isShown(ListPane) && listWidth > 0)
        setSplitViewColumn(ListPane, int(listWidth));
    Q_EMIT panesChanged();
}

void PaneSplitView::listTypeSelectionChanged()
{
    const ListType type = selectedListType();
    m_prefs.setShowPlaylists(type == PlaylistsType);
    m_prefs.setShowTags(type == TagsType);
    // The prefs were set above, so changeViewSelector, which finds the list view through them,
    // shows the newly chosen view. It also saves and emits on its own.
    if (!isSegmentSelected(ListPane)) {
        m_prefs.setShowSongList(true);
        setSegmentSelected(ListPane, true);
        changeViewSelector();
    }
    const QSignalBlocker quiet(m_splitView);
    for (const ListType each : {SongListType, TagsType, PlaylistsType})
        listView(each)->setVisible(each == type);
    // Only the list view just shown is refreshed.
    switch (type) {
    case SongListType:
        if (m_panes.songList)
            m_panes.songList->refresh();
        break;
    case TagsType:
        if (m_panes.tags)
            m_panes.tags->refresh();
        break;
    case PlaylistsType:
        if (m_panes.playlists)
            m_panes.playlists->refresh();
        break;
    }
    m_prefs.save();
    setSplitViewHoldingPriorities();
    const double listWidth = UserDefaults::value(widthKeys.at(ListPane)).toDouble();
    if (listWidth > 0)
        setSplitViewColumn(ListPane, int(listWidth));
    Q_EMIT panesChanged();
}

void PaneSplitView::showList(ListType type)
{
    // Asking for the list type already shown hides the list pane, so the command toggles.
    if (isShown(ListPane) && selectedListType() == type) {
        setSegmentSelected(ListPane, false);
        changeViewSelector();
        return;
    }
    if (!isShown(ListPane)) {
        setSegmentSelected(ListPane, true);
        changeViewSelector();
    }
    if (selectedListType() != type) {
        // setChecked emits no buttonClicked, so the slot is called directly. The same holds for
        // changeViewSelector in the calls above and below.
        m_listTypeButtons->button(type)->setChecked(true);
        listTypeSelectionChanged();
    }
}

void PaneSplitView::toggleSongView()
{
    setSegmentSelected(SongViewPane, !isSegmentSelected(SongViewPane));
    changeViewSelector();
}

void PaneSplitView::toggleSongEdit()
{
    setSegmentSelected(SongEditPane, !isSegmentSelected(SongEditPane));
    changeViewSelector();
}

void PaneSplitView::setSplitViewColumn(Pane pane, int width)
{
    QWidget *view = paneView(pane);
    const int index = m_splitView->indexOf(view);
    // A pane not in the splitter, or hidden, keeps its size.
    if (index < 0 || view->isHidden())
        return;
    QList<int> sizes = m_splitView->sizes();
    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
    sizes[index] = width;
    // The panes after it take what is left, in proportion; with no room to measure (not laid out yet) they keep
    // their shares.
    int others = 0;
    for (int i = 0; i < sizes.size(); ++i)
        others += i == index ? 0 : sizes.at(i);
    if (total > 0 && others > 0) {
        // Example: sizes {250, 0, 0, 560, 420} after the list is set to 250, with a total of 1280.
        // Then others = 980 and scale = 1030 / 980. The song view becomes 588 and the editor 441,
        // since int() truncates. Hidden views stay 0.
        const double scale = double(std::max(0, total - width)) / others;
        for (int i = 0; i < sizes.size(); ++i) {
            if (i != index)
                sizes[i] = int(sizes.at(i) * scale);
        }
    }
    const QSignalBlocker quiet(m_splitView);
    m_splitView->setSizes(sizes);
}

void PaneSplitView::setSplitViewHoldingPriorities()
{
    // Resizing the window changes the song pane and the editor before the list pane.
    for (int index = 0; index < m_splitView->count(); ++index)
        m_splitView->setStretchFactor(index, index < int(m_listViews.size()) ? 0 : 1);
    limitDividers();
}

void PaneSplitView::limitDividers()
{
    // The first divider stays 100 points from the left and 200 from the right, the second 200 from the left and
    // 100 from the right: the narrowest widths of the shown panes give exactly these limits.
    QList<QWidget *> shown;
    for (const Pane pane : {ListPane, SongViewPane, SongEditPane}) {
        if (isShown(pane))
            shown.append(paneView(pane));
    }
    // Every minimum is reset first, so a pane hidden now keeps no old limit.
    for (QWidget *view : std::as_const(m_listViews))
        view->setMinimumWidth(0);
    m_songView->setMinimumWidth(0);
    m_editor->setMinimumWidth(0);
    // A single shown pane gets no minimum.
    if (shown.size() < 2)
        return;
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown.at(i)->setMinimumWidth(shown.size() == 2 && i == 1 ? narrowLastPane : narrowPane);
}

void PaneSplitView::rememberPaneWidths()
{
    // A hidden pane, or one of no width, keeps the width stored for it.
    for (const Pane pane : {ListPane, SongViewPane, SongEditPane}) {
        const QWidget *view = paneView(pane);
        // Widths are stored as doubles, in the same form initSplitView and changeViewSelector read
        // back.
        if (isShown(pane) && view->width() > 0)
            UserDefaults::setValue(widthKeys.at(pane), double(view->width()));
    }
}

int PaneSplitView::shownPaneCount() const
{
    return int(isShown(ListPane)) + int(isShown(SongViewPane)) + int(isShown(SongEditPane));
}

double PaneSplitView::usableWidth() const
{
    // The splitter's width less one handle per gap between shown panes. Example: 1000 wide, handle
    // 6, three panes shown gives 988.
    return m_splitView->width() - m_splitView->handleWidth() * std::max(0, shownPaneCount() - 1);
}

void PaneSplitView::savePaneWidths(VellorinWindowLayout &layout) const
{
    const double usable = usableWidth();
    // A fraction from 0 to 1 of the usable width; a hidden pane saves 0. Example: 494 of 988 gives
    // 0.5.
    const auto fraction = [&](Pane pane) { return isShown(pane) && usable > 0 ? paneView(pane)->width() / usable : 0; };
    layout.setLeftPanePercentage(fraction(ListPane));
    layout.setMiddlePanePercentage(fraction(SongViewPane));
    layout.setRightPanePercentage(fraction(SongEditPane));
}

void PaneSplitView::loadPaneWidths(const VellorinWindowLayout &layout)
{
    const double usable = usableWidth();
    Log::write(QStringLiteral("Adjusting layout for width %1").arg(usable, 0, 'f', 6));
    QList<int> sizes = m_splitView->sizes();
    const std::array<double, 3> fractions = {layout.leftPanePercentage(), layout.middlePanePercentage(),
                                             layout.rightPanePercentage()};
    for (const Pane pane : {ListPane, SongViewPane, SongEditPane}) {
        const int index = m_splitView->indexOf(paneView(pane));
        // A zero fraction (a pane hidden when the layout was saved) leaves the pane's current
        // size. Example: 0.5 of 988 gives 494.
        if (fractions.at(pane) != 0 && isShown(pane) && index >= 0)
            sizes[index] = qRound(fractions.at(pane) * usable);
    }
    const QSignalBlocker quiet(m_splitView);
    m_splitView->setSizes(sizes);
    // The song view is redrawn for its new width, but only when it is shown and the layout gave it
    // one.
    if (isShown(SongViewPane) && fractions.at(SongViewPane) != 0 && m_hooks.refreshSongView)
        m_hooks.refreshSongView();
}

void PaneSplitView::fillLayout(VellorinWindowLayout &layout) const
{
    // The same precedence as initSplitView: only the list pane of the shown type writes its layout
    // into the file.
    const ListType type = m_prefs.showTags() ? TagsType : m_prefs.showPlaylists() ? PlaylistsType : SongListType;
    if (type == SongListType && m_panes.songList)
        m_panes.songList->saveLayout(layout);
    else if (type == TagsType && m_panes.tags)
        m_panes.tags->saveLayout(layout);
    else if (type == PlaylistsType && m_panes.playlists)
        m_panes.playlists->saveLayout(layout);
    savePaneWidths(layout);
}

void PaneSplitView::applyLayout(const VellorinWindowLayout &layout)
{
    loadPaneWidths(layout);
    // Every present list pane loads its part, whether shown or not.
    if (m_panes.songList)
        m_panes.songList->loadLayout(layout);
    if (m_panes.playlists)
        m_panes.playlists->loadLayout(layout);
    if (m_panes.tags)
        m_panes.tags->loadLayout(layout);
}

void PaneSplitView::saveLayout()
{
    auto layout = std::make_shared<VellorinWindowLayout>();
    fillLayout(*layout);
    m_prefs.setLayout(layout);
    m_prefs.save();
}

void PaneSplitView::restoreLayout()
{
    // Without a stored, valid layout, the panes stay as they are.
    if (canRestoreLayout())
        applyLayout(*m_prefs.layout());
}

bool PaneSplitView::canRestoreLayout() const
{
    return m_prefs.layout() && m_prefs.layout()->isValid();
}

void PaneSplitView::saveLayoutToFile()
{
    VellorinWindowLayout layout;
    fillLayout(layout);
    Dialogs::SavePanel panel;
    panel.directory = Paths::desktopDirectory();
    panel.fileName = tr("Vellorin");
    panel.allowedTypes = {QStringLiteral("vellorinlayout")};
    const QString path = m_dialogs.runSavePanel(panel);
    // An empty path means the panel was cancelled, and nothing is written.
    if (!path.isEmpty())
        layout.save(path);
}

void PaneSplitView::loadLayout(const QString &path)
{
    const std::unique_ptr<VellorinWindowLayout> layout = VellorinWindowLayout::load(path);
    // A file that does not load, or holds an invalid layout, is logged and leaves the panes
    // unchanged.
    if (!layout || !layout->isValid()) {
        Log::write(QStringLiteral("Invalid layout ignored"));
        return;
    }
    applyLayout(*layout);
}
