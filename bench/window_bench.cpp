// The assembled window with a large library: how long the main thread's event loop is kept from the user by a
// column's header, another category, a pedal stepping through songs, files arriving from a sync tool, keys typed across
// the end of the start's load, coming back to the window and a search whose first match is a long song, and a settings
// save. Each counts the longest turn of the event loop (wall time, and the main thread's CPU time) beside the whole
// command's wall time; the settings live in a throw-away home, and the song folder is a hard-linked copy of the
// generated one, so that files can be added to it.
#include "clock.h"
#include "corpus.h"
#include "folderwatcher.h"
#include "hostilesize.h"
#include "hostilesongs.h"
#include "linkedfolder.h"
#include "mainmenus.h"
#include "mainwindowpanes.h"
#include "messageboxdialogs.h"
#include "panesplitview.h"
#include "prefs.h"
#include "songlistviewcontroller.h"
#include "songs.h"
#include "songtableview.h"
#include "userdefaults.h"
#include "vellorinappdelegate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <time.h>

using namespace std::chrono_literals;

namespace {

using Steady = std::chrono::steady_clock;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double secondsSince(Steady::time_point start)
{
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// Runs the event loop a turn at a time (never blocking in it, so that a turn's wall time is its work alone) and
// keeps the longest turn.
class TurnMeter
{
public:
    // Until done() holds, or the deadline passes (false then); step() runs before each turn.
    bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline = 60s,
                  const std::function<void()> &step = {})
    {
        const QDeadlineTimer timer(deadline);
        while (!done()) {
            if (timer.hasExpired())
                return false;
            if (step)
                step();
            turn();
        }
        return true;
    }
    // Turns until the loop has had nothing to do for a while.
    void settle(std::chrono::milliseconds quiet = 300ms)
    {
        auto idleSince = Steady::now();
        while (Steady::now() - idleSince < quiet)
            if (turn() > 1e-3)
                idleSince = Steady::now();
    }
    // One turn; answers its wall time.
    double turn()
    {
        const auto start = Steady::now();
        const double cpuStart = threadSeconds();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double wall = secondsSince(start);
        m_lastCpu = threadSeconds() - cpuStart;
        m_longest = std::max(m_longest, wall);
        m_longestCpu = std::max(m_longestCpu, m_lastCpu);
        m_turnsOverFrame += m_lastCpu > kFrameSeconds;
        if (wall < 1e-4)
            std::this_thread::sleep_for(200us); // nothing to do: the reading threads get the cores
        else
            m_busyCpu += m_lastCpu;
        return wall;
    }

    double longest() const { return m_longest; }
    double longestCpu() const { return m_longestCpu; }
    // The main thread's CPU time in the last turn.
    double lastCpu() const { return m_lastCpu; }
    // The turns that took more than a frame of CPU time.
    int turnsOverFrame() const { return m_turnsOverFrame; }
    // The main thread's CPU time in all turns that had work to do.
    double busyCpu() const { return m_busyCpu; }

private:
    static constexpr double kFrameSeconds = 0.016;

    double m_longest = 0;
    double m_longestCpu = 0;
    double m_lastCpu = 0;
    int m_turnsOverFrame = 0;
    double m_busyCpu = 0;
};

// The application launched as main() launches it on the folder, its window shown, its library loaded.
class LaunchedWindow
{
public:
    explicit LaunchedWindow(const QString &folder, bool waitForLoad = true)
    {
        UserDefaults::setValue(QStringLiteral("songDirSecurityBookmark"), folder);
        UserDefaults::synchronize();
        delegate = std::make_unique<VellorinAppDelegate>(dialogs, MainWindowPanes::maker(dialogs, Clock::system()));
        delegate->applicationDidFinishLaunching();
        songList = dynamic_cast<SongListViewController *>(delegate->panes().songList);
        if (waitForLoad) {
            meter.runUntil([this] { return !delegate->songs()->isLoading(); });
            meter.settle();
            meter = TurnMeter();
        }
    }
    ~LaunchedWindow()
    {
        // The settings of one benchmark never reach the next.
        delegate.reset();
        QFile::remove(QDir::home().filePath(QStringLiteral(".local/share/vellorin/prefs.json")));
    }

    // Posts the key to the focus of the search field, as a keyboard would, and notes when it was posted.
    void postKey(QChar key)
    {
        QCoreApplication::postEvent(songList->searchField(),
                                    new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(key)));
    }

    MessageBoxDialogs dialogs;
    std::unique_ptr<VellorinAppDelegate> delegate;
    SongListViewController *songList = nullptr;
    TurnMeter meter;
};

bool haveCorpus(benchmark::State &state)
{
    if (Corpus::list(QStringLiteral("songs.list")).isEmpty()) {
        state.SkipWithError("no corpus: run bench/run.sh");
        return false;
    }
    return true;
}

void reportTurns(benchmark::State &state, const TurnMeter &meter)
{
    state.counters["longest_turn_ms"] = meter.longest() * 1e3;
    state.counters["longest_turn_cpu_ms"] = meter.longestCpu() * 1e3;
    state.counters["turns_over_16ms_cpu"] = meter.turnsOverFrame();
}

// Runs the command posted to the event loop, then the loop until it has settled; the iteration's time is the wall
// time from the command to the settled loop, less the quiet time the settling waits for.
template <typename Command> void commandTurns(benchmark::State &state, LaunchedWindow &window, Command command)
{
    int round = 0;
    for (auto _ : state) {
        const auto start = Steady::now();
        QMetaObject::invokeMethod(
            window.delegate.get(), [&command, round] { command(round); }, Qt::QueuedConnection);
        window.meter.settle(200ms);
        state.SetIterationTime(secondsSince(start) - 0.2);
        ++round;
    }
    reportTurns(state, window.meter);
}

} // namespace

// A click on a column's header: Key, then Title, in turn.
static void BM_WindowSortByColumn(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    LaunchedWindow window(Corpus::folder());
    QHeaderView *header = window.songList->songsTable()->horizontalHeader();
    commandTurns(state, window, [header](int round) { Q_EMIT header->sectionClicked(round % 2 == 0 ? 2 : 0); });
}

// Another category chosen from the pop-up: a category folder, then all songs, in turn.
static void BM_WindowSwitchCategory(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    LaunchedWindow window(Corpus::folder());
    QComboBox *popup = window.songList->categoryPopupButton();
    commandTurns(state, window, [popup](int round) {
        const int index = round % 2 == 0 ? popup->count() - 1 : 0;
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
    });
}

// The main thread's part of a settings save, which most small changes make (a header click, a pane's size, the zoom):
// /0 the archive taken and handed to the writing thread; /1 also waiting for the file to be written and synced, as
// the main thread did when it wrote the file itself. The settings hold no per-song data; the library is loaded all
// the same, as the window has it. The CPU time is the main thread's.
static void BM_WindowSaveSettings(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    LaunchedWindow window(Corpus::folder());
    const Prefs &prefs = *window.delegate->prefs();
    const bool waits = state.range(0) != 0;
    for (auto _ : state) {
        prefs.save();
        if (waits)
            prefs.finishSaving();
    }
    prefs.finishSaving();
}

// A pedal stepping through the songs: the next-song command as the menu runs it, 30 times, each step then left to
// settle. "step_cpu_ms" is the main thread's CPU time of one step, all its turns together.
static void BM_WindowStepSongs(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    LaunchedWindow window(Corpus::folder());
    QAction *nextSong = window.delegate->menus()->action(QStringLiteral("actNextSong"));
    commandTurns(state, window, [nextSong](int) { nextSong->trigger(); });
    state.counters["step_cpu_ms"] = window.meter.busyCpu() * 1e3 / double(state.iterations());
}

// Files arriving from a sync tool: `files` new song files written 10 ms apart into a category, while the event
// loop runs; then until the library holds the last of them. The watcher's delays are short, as if the arrivals
// were spread over the usual delays.
static void BM_WindowFilesArrive(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    const LinkedFolder linked;
    if (!linked.madeFor(state))
        return;
    LaunchedWindow window(linked.path());
    window.delegate->setFolderWatchDelays({200ms, 300ms, 5000ms});
    const int files = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        const QDir arrivals(QDir(linked.path()).filePath(QStringLiteral("Arrivals %1").arg(round++)));
        QDir().mkpath(arrivals.path());
        const auto start = Steady::now();
        int written = 0;
        QString last;
        window.meter.runUntil([&] { return written == files && window.delegate->songs()->containsPath(last); }, 120s,
                              [&] {
                                  if (written < files && secondsSince(start) >= written * 0.01) {
                                      last = arrivals.filePath(QStringLiteral("Arrival %1.pro").arg(written++));
                                      QFile file(last);
                                      if (file.open(QIODevice::WriteOnly))
                                          file.write(
                                              QStringLiteral("{title: Arrival %1}\n[G]la la\n").arg(written).toUtf8());
                                  }
                              });
        state.SetIterationTime(secondsSince(start));
    }
    reportTurns(state, window.meter);
}

// Coming back to the window: the library is read again in the background and the list panes show it once it is
// taken; from the activation until the loop has settled after the load.
static void BM_WindowBecomeActive(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    LaunchedWindow window(Corpus::folder());
    for (auto _ : state) {
        const auto start = Steady::now();
        QMetaObject::invokeMethod(
            window.delegate.get(), [&window] { window.delegate->applicationWillBecomeActive(); }, Qt::QueuedConnection);
        window.meter.turn();
        window.meter.runUntil([&window] { return !window.delegate->songs()->isLoading(); });
        window.meter.settle(200ms);
        state.SetIterationTime(secondsSince(start) - 0.2);
    }
    reportTurns(state, window.meter);
}

// Keys typed every 40 ms from the start until a second after the load is taken: "longest_wait_ms" is how long a
// key waited to be taken (its turn included).
static void BM_WindowTypeAcrossLoadEnd(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    double longestWait = 0;
    TurnMeter meter;
    for (auto _ : state) {
        const auto start = Steady::now();
        LaunchedWindow window(Corpus::folder(), false);
        window.songList->searchField()->setFocus();
        const QString word = QStringLiteral("the road home ");
        int typed = 0;
        std::optional<Steady::time_point> loaded;
        auto nextKey = Steady::now();
        meter.runUntil([&] { return loaded && Steady::now() - *loaded > 1s; }, 120s,
                       [&] {
                           if (!loaded && !window.delegate->songs()->isLoading())
                               loaded = Steady::now();
                           if (Steady::now() < nextKey)
                               return;
                           // The key's wait: from when it was due to when the loop comes back for the next.
                           longestWait =
                               std::max(longestWait, std::chrono::duration<double>(Steady::now() - nextKey).count());
                           window.postKey(word.at(typed++ % word.size()));
                           nextKey += 40ms;
                           if (typed % word.size() == 0)
                               window.songList->searchField()->clear();
                       });
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["longest_wait_ms"] = longestWait * 1e3;
    reportTurns(state, meter);
}

// A search typed key by key right after the start (the load taken), whose first match after the last key is the
// corpus's long song: the longest turn is the slowest keystroke's filter and list update (and anything drawn).
// "slowest_key_ms" is a key's wall time from being posted to the end of the turn that took it, "slowest_key_cpu_ms"
// the main thread's CPU time in that turn alone: the filter, the list and, while the editor is in sight, the editor
// taking the new current song; the song pane draws it in a later turn, once typing pauses (and a hidden editor takes
// it then).
static void searchKeys(benchmark::State &state, bool editorInSight)
{
    if (!haveCorpus(state))
        return;
    const QStringList longSongs = Corpus::list(QStringLiteral("long.list"));
    const QString word = longSongs.isEmpty() ? QStringLiteral("saga") : QFileInfo(longSongs.first()).baseName();
    double slowestKey = 0;
    double slowestKeyCpu = 0;
    TurnMeter meter;
    for (auto _ : state) {
        LaunchedWindow window(Corpus::folder());
        if (window.delegate->isSongEditVisible() != editorInSight)
            window.delegate->splitView()->toggleSongEdit();
        window.songList->searchField()->setFocus();
        const auto start = Steady::now();
        for (const QChar key : word.left(12)) {
            const auto keyStart = Steady::now();
            window.postKey(key);
            meter.turn();
            slowestKey = std::max(slowestKey, secondsSince(keyStart));
            slowestKeyCpu = std::max(slowestKeyCpu, meter.lastCpu());
            // Typed every 40 ms.
            while (Steady::now() - keyStart < 40ms)
                meter.turn();
        }
        meter.settle();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["slowest_key_ms"] = slowestKey * 1e3;
    state.counters["slowest_key_cpu_ms"] = slowestKeyCpu * 1e3;
    reportTurns(state, meter);
}

static void BM_WindowSearchKeys(benchmark::State &state)
{
    searchKeys(state, true);
}

static void BM_WindowSearchKeysEditorHidden(benchmark::State &state)
{
    searchKeys(state, false);
}

// Songs written into a folder of their own, in the window launched on it with the editor in sight.
class SongsInWindow
{
public:
    explicit SongsInWindow(const QStringList &texts)
    {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Named in the list's order, so that the rows are sorted as given.
            QFile file(m_folder.filePath(QStringLiteral("%1 song.pro").arg(char('a' + i))));
            if (!file.open(QIODevice::WriteOnly) || file.write(texts.at(i).toUtf8()) < 0)
                return;
            m_paths.append(file.fileName());
        }
        m_window = std::make_unique<LaunchedWindow>(m_folder.path());
        if (!m_window->delegate->isSongEditVisible())
            m_window->delegate->splitView()->toggleSongEdit();
    }

    // All the songs were written.
    bool written() const { return m_window != nullptr; }
    LaunchedWindow &window() { return *m_window; }
    // The song of the text at this index chosen in the song list; the turns from the click until the loop has
    // settled.
    TurnMeter choose(qsizetype index)
    {
        SongTableView *table = m_window->songList->songsTable();
        const QList<SongPtr> &rows = m_window->delegate->songs()->rows();
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&](const SongPtr &s) { return s->path() == m_paths.at(index); });
        QMetaObject::invokeMethod(
            table, [table, row = int(row - rows.cbegin())] { table->selectRow(row); }, Qt::QueuedConnection);
        return settled();
    }
    // The caret put at the position in the editor, the loop settled.
    void focusTextAt(qsizetype position)
    {
        m_window->delegate->panes().songEdit->focusTextAt(position);
        m_window->meter.settle(300ms);
    }
    // The key typed into the focus, as a keyboard would.
    static void postKey(QChar key)
    {
        QCoreApplication::postEvent(QApplication::focusWidget(),
                                    new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(key)));
    }
    // The turns until the loop has had nothing to do for the quiet time.
    TurnMeter settled(std::chrono::milliseconds quiet = 300ms)
    {
        m_window->meter = TurnMeter();
        m_window->meter.settle(quiet);
        return m_window->meter;
    }
    // The turns of this long a time: the caret's blinking may never leave the loop quiet.
    TurnMeter turnsFor(std::chrono::milliseconds time)
    {
        const auto end = Steady::now() + time;
        m_window->meter = TurnMeter();
        m_window->meter.runUntil([end] { return Steady::now() >= end; });
        return m_window->meter;
    }

private:
    // The folder outlives the window that watches it.
    QTemporaryDir m_folder;
    QStringList m_paths;
    std::unique_ptr<LaunchedWindow> m_window;
};

// A song of a hostile shape, at N and at 2N units (VELLORIN_BENCH_HOSTILE_SIZE, default 1,000,000), chosen in the
// song list with the editor in sight, after a small song: the longest turn of each, wall and main-thread CPU, from
// the click until the loop has settled (song pane, editor and the other panes), and the ratios of 2N to N (2 for
// linear, 4 for quadratic); then the longest turn of a key typed into the 2N song.
static void BM_WindowShowHostileSong(benchmark::State &state, qsizetype shape)
{
    const qsizetype sizeN = HostileSize::n();
    const QStringList texts = {QStringLiteral("{title: Small}\n[C]La la\n"), HostileSongs::all(sizeN).at(shape).text,
                               HostileSongs::all(2 * sizeN).at(shape).text};
    SongsInWindow songs(texts);
    if (!songs.written()) {
        state.SkipWithError("the songs could not be written");
        return;
    }
    // A key typed at the end of the 2N song's text: the turn that takes it (a song this long reaches the song pane
    // once typing pauses).
    const auto type = [&] {
        songs.focusTextAt(texts.at(2).size());
        SongsInWindow::postKey(u'a');
        return songs.settled();
    };
    TurnMeter small, large, key;
    for (auto _ : state) {
        songs.choose(0);
        small = songs.choose(1);
        songs.choose(0);
        large = songs.choose(2);
        key = type();
        state.SetIterationTime(small.longest() + large.longest());
    }
    state.counters["2N key cpu ms"] = key.longestCpu() * 1e3;
    state.counters["N turn cpu ms"] = small.longestCpu() * 1e3;
    state.counters["2N turn cpu ms"] = large.longestCpu() * 1e3;
    state.counters["2N turn ms"] = large.longest() * 1e3;
    state.counters["cpu ratio"] = large.longestCpu() / small.longestCpu();
}

// Keys typed every 150 ms into the middle of the one long line of a hostile song of 2N units, then the pause after
// them: "slowest_key_cpu_ms" is the main thread's CPU time in the slowest turn that took a key, "pause_turn_cpu_ms"
// the longest turn once typing paused (the song takes the text and the song pane lays it out again). The text the
// song takes is checked against the keys typed.
static void BM_WindowTypeInLongLine(benchmark::State &state, qsizetype shape)
{
    const QString text = HostileSongs::all(2 * HostileSize::n()).at(shape).text;
    SongsInWindow songs({QStringLiteral("{title: Small}\n[C]La la\n"), text});
    if (!songs.written()) {
        state.SkipWithError("the songs could not be written");
        return;
    }
    const QString keys = QStringLiteral("la la");
    const qsizetype middle = text.size() / 2;
    TurnMeter pause;
    double slowestKeyCpu = 0;
    double slowestKey = 0;
    for (auto _ : state) {
        songs.choose(0);
        songs.choose(1);
        songs.focusTextAt(middle);
        const auto start = Steady::now();
        for (const QChar key : keys) {
            SongsInWindow::postKey(key);
            const TurnMeter typed = songs.turnsFor(150ms);
            slowestKeyCpu = std::max(slowestKeyCpu, typed.longestCpu());
            slowestKey = std::max(slowestKey, typed.longest());
        }
        pause = songs.turnsFor(1500ms);
        state.SetIterationTime(secondsSince(start));
    }
    const SongPtr song = songs.window().delegate->currentSong();
    if (!song || song->text() != QString(text).insert(middle, keys.repeated(int(state.iterations())))) {
        state.SkipWithError("the song did not take the text typed");
        return;
    }
    state.counters["slowest_key_cpu_ms"] = slowestKeyCpu * 1e3;
    state.counters["slowest_key_ms"] = slowestKey * 1e3;
    state.counters["pause_turn_cpu_ms"] = pause.longestCpu() * 1e3;
}

static const bool hostileSongsRegistered = [] {
    const QList<HostileSongs::Shape> shapes = HostileSongs::all(100);
    for (qsizetype shape = 0; shape < shapes.size(); ++shape)
        benchmark::RegisterBenchmark((std::string("BM_WindowShowHostileSong/") + shapes.at(shape).name).c_str(),
                                     BM_WindowShowHostileSong, shape)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    for (const char *longLine :
         {"one line of chords", "one lyric line with chords", "one word wrapped over many rows"}) {
        const auto shape = std::find_if(shapes.cbegin(), shapes.cend(),
                                        [&](const HostileSongs::Shape &s) { return qstrcmp(s.name, longLine) == 0; });
        benchmark::RegisterBenchmark((std::string("BM_WindowTypeInLongLine/") + longLine).c_str(),
                                     BM_WindowTypeInLongLine, shape - shapes.cbegin())
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    return true;
}();

#define WINDOW(bench) BENCHMARK(bench)->Unit(benchmark::kMillisecond)->UseManualTime()
WINDOW(BM_WindowSortByColumn)->Iterations(6);
WINDOW(BM_WindowSwitchCategory)->Iterations(6);
WINDOW(BM_WindowStepSongs)->Iterations(30);
BENCHMARK(BM_WindowSaveSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
WINDOW(BM_WindowFilesArrive)->Arg(1000)->Iterations(1);
WINDOW(BM_WindowTypeAcrossLoadEnd)->Iterations(1);
WINDOW(BM_WindowBecomeActive)->Iterations(3);
WINDOW(BM_WindowSearchKeys)->Iterations(1);
WINDOW(BM_WindowSearchKeysEditorHidden)->Iterations(1);
