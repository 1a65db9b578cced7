#include "songlistviewcontroller.h"

#include "appcontext.h"
#include "categories.h"
#include "clock.h"
#include "libraryloadgate.h"
#include "librarysorting.h"
#include "log.h"
#include "panecontext.h"
#include "prefs.h"
#include "songcolumns.h"
#include "songcontextmenus.h"
#include "songs.h"
#include "songstablemodel.h"
#include "songtableview.h"
#include "vellorinappdelegate.h"
#include "vellorinwindowlayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <utility>

namespace {

// The role of a category item's folder name, which its title (readable, with a count) need not spell.
constexpr int kCategoryNameRole = Qt::UserRole + 1;

// The file date as the menu shows it: the locale's medium date (its long form without the weekday, the month
// abbreviated) and its short time.
QString fileDateTitle(const QDateTime &date)
{
    const QLocale locale;
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    dateFormat.remove(QRegularExpression(QStringLiteral("d{4}[^dMy]*")));
    dateFormat.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date.date(), dateFormat.trimmed()) + u' ' +
           locale.toString(date.time(), QLocale::ShortFormat);
}

} // namespace

SongListViewController::SongListViewController(Dialogs &dialogs, Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_veto(clock)
    // std::exit runs no destructor of main's objects: the settings are written before it.
    , m_quitWithoutSongFolder([] {
        if (Prefs *prefs = PaneContext::settings())
            prefs->finishSaving();
        std::exit(0);
    })
{
    setObjectName(QStringLiteral("songListViewController"));
    buildPane();
}

SongListViewController::~SongListViewController() = default;

Prefs *SongListViewController::settings()
{
    return AppContext::instance()->prefs();
}

Songs *SongListViewController::library()
{
    return AppContext::instance()->songs();
}

void SongListViewController::buildPane()
{
    m_dirButton = new QToolButton;
    m_dirButton->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    m_dirButton->setAccessibleName(tr("Song Folder"));
    connect(m_dirButton, &QToolButton::clicked, this, &SongListViewController::selectSongDir);

    m_categoryPopupButton = new QComboBox;
    m_categoryPopupButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_categoryPopupButton->setToolTip(tr("Category"));
    connect(m_categoryPopupButton, &QComboBox::activated, this, &SongListViewController::selectCategory);

    m_searchField = new QLineEdit;
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this,
            [this] { LibraryLoadGate::pass(LibraryLoadGate::Search, this, [this] { search(); }); });
    auto *searchMenu = new QMenu(this);
    m_searchMenuIncludePDFs = searchMenu->addAction(tr("Search in PDF Songs"));
    m_searchMenuIncludePDFs->setCheckable(true);
    connect(m_searchMenuIncludePDFs, &QAction::triggered, this, &SongListViewController::toggleIncludePDFSearch);
    connect(searchMenu, &QMenu::aboutToShow, this, [this] {
        const Prefs *prefs = settings();
        m_searchMenuIncludePDFs->setChecked(prefs && prefs->searchPDFs());
    });
    auto *searchOptions = new QToolButton;
    searchOptions->setText(tr("Options"));
    searchOptions->setToolTip(tr("Search Options"));
    searchOptions->setMenu(searchMenu);
    searchOptions->setPopupMode(QToolButton::InstantPopup);

    m_songsTable = new SongTableView;
    m_songsTable->setTypeSelect(
        [this](int startRow, int endRow, const QString &typed) { return typeSelect(startRow, endRow, typed); });
    m_songsTable->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_songsTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &LibrarySorting::sortByClickedColumn);
    m_songsTable->setRowRules({&m_veto, [](int row) { return library()->songForRow(row); },
                               [this](int row) { return shouldSelectRow(row); }, [this] { selectCurrentSong(); }});
    connect(m_songsTable, &SongTableView::selectionDidChange, this, &SongListViewController::enableTagsChanged);
    buildContextMenu();

    // Polled rather than told: a load hands its songs over in turns of the event loop, and a look between some
    // of them is all the line needs.
    m_loadProgressTimer = new QTimer(this);
    m_loadProgressTimer->setInterval(200);
    connect(m_loadProgressTimer, &QTimer::timeout, this, &SongListViewController::showLoadProgress);
    m_loadProgressLabel = new QLabel;
    m_loadProgressBar = new QProgressBar;
    m_loadProgressBar->setTextVisible(false);
    m_loadProgressBar->setMaximumHeight(m_loadProgressLabel->sizeHint().height() / 2);
    // The text above the bar: a narrow list still shows all of it.
    m_loadProgressLine = new QWidget;
    auto *progressLines = new QVBoxLayout(m_loadProgressLine);
    progressLines->setContentsMargins(6, 2, 6, 4);
    progressLines->setSpacing(2);
    progressLines->addWidget(m_loadProgressLabel);
    progressLines->addWidget(m_loadProgressBar);
    m_loadProgressLine->hide();

    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(4, 4, 4, 0);
    controls->addWidget(m_dirButton);
    controls->addWidget(m_categoryPopupButton, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(4, 0, 4, 0);
    searchRow->addWidget(m_searchField, 1);
    searchRow->addWidget(searchOptions);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addLayout(searchRow);
    layout->addWidget(m_songsTable, 1);
    layout->addWidget(m_loadProgressLine);
}

bool SongListViewController::hasSongFolder()
{
    const Prefs *prefs = settings();
    if (prefs && library() && !prefs->songDirectoryPath().isEmpty())
        return true;
    Log::write(QStringLiteral("No song dir set"));
    return false;
}

void SongListViewController::refresh()
{
    if (!hasSongFolder())
        return;
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance())
        delegate->saveCurrentSongInteractive(false);
    library()->refresh();
    showLibrary();
}

void SongListViewController::showLibrary()
{
    if (!hasSongFolder())
        return;
    Prefs *prefs = settings();
    Songs *songs = library();
    m_dirButton->setToolTip(tr("Song Folder %1").arg(prefs->songDirectoryPath()));
    if (!m_model) {
        m_model = new SongsTableModel(*songs, this);
        m_songsTable->setModel(m_model);
    }
    setupColumns();
    fillCategoryPopup();
    dropVanishedCategory();
    setCategoryPopupTitle();
    songs->setFilter(m_searchField->text());
    reloadRowsKeepingSelection();
    showSortColumn();
    followLoad();
}

void SongListViewController::followLoad()
{
    // A load over in a moment shows nothing: the first look comes a poll's interval after it started.
    if (library()->isLoading() && !m_loadProgressTimer->isActive())
        m_loadProgressTimer->start();
    else if (!library()->isLoading())
        showLoadProgress();
}

void SongListViewController::showLoadProgress()
{
    const Songs *songs = library();
    if (!songs || !songs->isLoading()) {
        m_loadProgressTimer->stop();
        m_loadProgressLine->hide();
        return;
    }
    const Songs::LoadProgress progress = songs->loadProgress();
    const QLocale locale;
    // Until the folders are listed, how many songs are coming is unknown: the bar only shows that work goes on.
    m_loadProgressLabel->setText(
        progress.files == 0
            ? tr("Reading the song folder…")
            : tr("Reading songs: %1 of %2").arg(locale.toString(progress.made), locale.toString(progress.files)));
    m_loadProgressBar->setRange(0, int(progress.files));
    m_loadProgressBar->setValue(int(progress.made));
    m_loadProgressLine->show();
}

QString SongListViewController::loadProgressText() const
{
    return m_loadProgressLine->isVisible() ? m_loadProgressLabel->text() : QString();
}

void SongListViewController::showSortColumn()
{
    const Prefs *prefs = settings();
    if (!prefs)
        return;
    // The library's order: the first flag set, in the order subtitle, key, date, time; none is the title's.
    const int column = prefs->sortbysubtitle() ? SongColumns::Subtitle
                       : prefs->sortbykey()    ? SongColumns::Key
                       : prefs->sortbydate()   ? -1
                       : prefs->sortbytime()   ? SongColumns::Time
                                               : SongColumns::Title;
    m_songsTable->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void SongListViewController::setupColumns()
{
    const Prefs *prefs = settings();
    m_songsTable->setTimeColumnShown(prefs && prefs->showTimeColumn());
}

void SongListViewController::fillCategoryPopup()
{
    const QSignalBlocker quiet(m_categoryPopupButton);
    m_categoryPopupButton->clear();
    // The counts are those the library's last read took: none while a load runs, when they may be stale (or unknown,
    // at the start).
    const bool withCount = !library()->isLoading();
    for (const PopupMenuItem &item : library()->categories().popupMenuItems(withCount)) {
        m_categoryPopupButton->addItem(item.title, item.tag);
        m_categoryPopupButton->setItemData(m_categoryPopupButton->count() - 1, item.name, kCategoryNameRole);
    }
}

void SongListViewController::dropVanishedCategory()
{
    // The categories on disk are known once the library is read: until then the stored category stays.
    LibraryLoadGate::pass(LibraryLoadGate::CheckCategory, this, [] {
        // A category folder removed from disk, or unfiled songs that are no more, fall back to all songs.
        Songs *songs = library();
        const std::optional<QString> &category = songs->currentCategory();
        if (!category)
            return;
        const Categories &categories = songs->categories();
        const bool vanished = category->isEmpty() ? !categories.hasUnfiled() : !categories.existsCategory(*category);
        if (!vanished)
            return;
        songs->setCurrentCategory(std::nullopt);
        songs->relist();
    });
}

void SongListViewController::setCategoryPopupTitle()
{
    const QSignalBlocker quiet(m_categoryPopupButton);
    const std::optional<QString> &category = library()->currentCategory();
    if (!category) {
        m_categoryPopupButton->setCurrentIndex(m_categoryPopupButton->findData(Categories::AllSongsTag));
        return;
    }
    if (category->isEmpty()) {
        m_categoryPopupButton->setCurrentIndex(m_categoryPopupButton->findData(Categories::UnfiledTag));
        return;
    }
    // Titled as in the list: the category's songs, whatever a search keeps of them.
    for (int index = 0; index < m_categoryPopupButton->count(); ++index) {
        if (m_categoryPopupButton->itemData(index).toInt() == Categories::CategoryTag &&
            m_categoryPopupButton->itemData(index, kCategoryNameRole).toString() == *category) {
            m_categoryPopupButton->setCurrentIndex(index);
            return;
        }
    }
}

void SongListViewController::reloadRows()
{
    m_songsTable->reloadRows([this] { m_model->reload(); });
}

void SongListViewController::selectCurrentSong()
{
    if (const SongPtr song = m_songsTable->selectRowOfCurrentSong())
        setMenuSong(song);
}

QList<SongPtr> SongListViewController::selectedSongs() const
{
    return m_songsTable->selectedSongs();
}

SongPtr SongListViewController::nextSong() const
{
    return m_songsTable->songNextToSelection(1);
}

SongPtr SongListViewController::prevSong() const
{
    return m_songsTable->songNextToSelection(-1);
}

void SongListViewController::focusSearchField()
{
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    m_searchField->selectAll();
}

bool SongListViewController::enableTags() const
{
    Log::write(QStringLiteral("enableTags"));
    const QList<SongPtr> songs = selectedSongs();
    return std::any_of(songs.cbegin(), songs.cend(),
                       [](const SongPtr &song) { return SongContextMenus::canCarryTags(*song); });
}

bool SongListViewController::shouldSelectRow(int row, bool foundWhileTyping)
{
    const SongPtr song = row >= 0 ? library()->songForRow(row) : nullptr;
    if (!song)
        return false;
    setMenuSong(song);
    if (VellorinAppDelegate *delegate = VellorinAppDelegate::instance())
        delegate->setCurrentSong(song, foundWhileTyping ? VellorinAppDelegate::SongDrawing::WhenTypingPauses
                                                        : VellorinAppDelegate::SongDrawing::Soon);
    return true;
}

void SongListViewController::search()
{
    Songs *songs = library();
    if (!songs || !m_model)
        return;
    // A match of the key before that is still waiting counts as shown: it stays chosen while it matches.
    const SongPtr shown = m_typedMatch ? std::exchange(m_typedMatch, nullptr) : PaneContext::currentSong();
    songs->setFilter(m_searchField->text());
    reloadRows();
    int target = shown ? m_songsTable->rowOfPath(shown->path()) : -1;
    if (target < 0) {
        // The current song is filtered out. Switching to the first row while the editor holds unsaved changes
        // would ask about them at every keystroke: the current song stays until the user picks a row.
        if (PaneContext::editorHoldsEdits())
            return;
        target = 0;
    }
    if (songs->numberOfRows() == 0)
        return;
    m_songsTable->selectRowAlone(target);
    const SongPtr found = songs->songForRow(target);
    const SongPtr current = PaneContext::currentSong();
    if (current && found->path() == current->path())
        return;
    // Posted rather than timed: what is posted while the loop sends its posted events waits for its next turn,
    // where a timer due now may fire in this one.
    m_typedMatch = found;
    if (!std::exchange(m_typedMatchPosted, true))
        QMetaObject::invokeMethod(this, &SongListViewController::takeTypedMatch, Qt::QueuedConnection);
}

void SongListViewController::takeTypedMatch()
{
    m_typedMatchPosted = false;
    const SongPtr match = std::exchange(m_typedMatch, nullptr);
    const QList<int> rows = m_songsTable->selectedRows();
    // A row chosen since, or the rows listed again, decided otherwise.
    if (!match || rows.size() != 1 || library()->songForRow(rows.first()) != match)
        return;
    // Edits typed into the editor meanwhile keep their song, as they do at a keystroke.
    if (PaneContext::editorHoldsEdits()) {
        selectCurrentSong();
        return;
    }
    shouldSelectRow(rows.first(), true);
}

void SongListViewController::toggleIncludePDFSearch()
{
    Prefs *prefs = settings();
    if (!prefs)
        return;
    prefs->setSearchPDFs(!prefs->searchPDFs());
    prefs->save();
    search();
}

void SongListViewController::selectCategory(int index)
{
    if (!library() || index < 0)
        return;
    std::optional<QString> category;
    switch (m_categoryPopupButton->itemData(index).toInt()) {
    case Categories::AllSongsTag:
        break;
    case Categories::UnfiledTag:
        category = QString();
        break;
    default:
        category = m_categoryPopupButton->itemData(index, kCategoryNameRole).toString();
    }
    // Its songs are those of the library as read, and its name is checked against the categories on disk.
    LibraryLoadGate::pass(LibraryLoadGate::ChooseCategory, this, [this, category] { showCategory(category); });
}

void SongListViewController::showCategory(const std::optional<QString> &category)
{
    Songs *songs = library();
    songs->setCurrentCategory(category);
    // Switched again before this is listed, the last category chosen is listed, and shown by each.
    songs->relistInTurns(this, [this] { showCategoryRows(); });
}

void SongListViewController::showCategoryRows()
{
    library()->setFilter(m_searchField->text());
    // The pop-up may have been filled again while the choice waited.
    setCategoryPopupTitle();
    reloadRows();
    selectCurrentSong();
}

void SongListViewController::showNewOrder()
{
    // Nothing is listed before the library is first shown, which lists it in the order the settings name.
    if (!m_model)
        return;
    library()->setFilter(m_searchField->text());
    reloadRowsKeepingSelection();
}

void SongListViewController::reloadRowsKeepingSelection()
{
    // Several rows chosen stay chosen across a load or a sort, by their files; one row is the song shown.
    const QStringList chosen = m_songsTable->selectedPaths();
    reloadRows();
    if (chosen.size() > 1)
        m_songsTable->selectRowsOfPaths(chosen);
    else if (settings()->showSongList())
        selectCurrentSong();
}

int SongListViewController::typeSelect(int startRow, int endRow, const QString &typed)
{
    const Prefs *prefs = settings();
    Songs *songs = library();
    if (!prefs || !songs || prefs->sortbydate())
        return -1;
    // Typing searches the column the list is sorted by.
    const auto sortedText = [prefs, songs](int row) {
        const SongPtr song = songs->songForRow(row);
        return prefs->sortbysubtitle() ? song->subtitle() : prefs->sortbykey() ? song->key() : song->title();
    };
    return m_songsTable->chooseTypedRow(
        SongTableView::rowStartingWith(startRow, endRow, songs->numberOfRows(), typed, sortedText));
}

void SongListViewController::saveLayout(VellorinWindowLayout &layout) const
{
    m_songsTable->saveColumnShares(layout);
}

void SongListViewController::loadLayout(const VellorinWindowLayout &layout)
{
    m_songsTable->loadColumnShares(layout);
}

void SongListViewController::buildContextMenu()
{
    m_menus = new SongContextMenus(m_dialogs,
                                   {[this] { return selectedSongs(); },
                                    [this](const QString &tag, bool switchedOn, const QList<SongPtr> &songs) {
                                        tagSwitched(tag, switchedOn, songs);
                                    }},
                                   this);
    QMenu *menu = m_menus->contextMenu();
    connect(this, &SongListViewController::enableTagsChanged, this,
            [this] { m_menus->tagsMenuItem()->setEnabled(enableTags()); });
    m_menus->tagsMenuItem()->setEnabled(false);
    menu->addSeparator();
    m_dateMenuItem = menu->addAction(QString());
    m_dateMenuItem->setEnabled(false);
    m_dateMenuItem->setVisible(false);
    connect(menu, &QMenu::aboutToShow, this, &SongListViewController::showDateOfMenuSong);
    menu->addSeparator();
    menu->addAction(tr("Delete…"), this, &SongListViewController::deleteSelectedSongs);
    menu->addAction(tr("Change Category…"), this, &SongListViewController::changeCategoryOfSelectedSongs);
    m_songsTable->setContextMenu(menu);
}

void SongListViewController::setMenuSong(const SongPtr &song)
{
    m_menus->setSong(song);
    m_menuSong = song;
}

void SongListViewController::showDateOfMenuSong()
{
    const bool dated = m_menuSong && m_menuSong->date().isValid();
    m_dateMenuItem->setText(dated ? fileDateTitle(m_menuSong->date()) : QString());
    m_dateMenuItem->setVisible(dated);
}

void SongListViewController::tagSwitched(const QString &tag, bool switchedOn, const QList<SongPtr> &songs)
{
    if (switchedOn) {
        settings()->setCurrentTag(tag);
        settings()->save();
    }
    // The library took the tagged songs as written: the rows take them, and the songs tagged stay selected.
    QStringList selectedPaths;
    for (const SongPtr &song : songs)
        selectedPaths.append(song->path());
    library()->setFilter(m_searchField->text());
    reloadRows();
    m_songsTable->selectRowsOfPaths(selectedPaths);
}
