// Songs of hostile shapes (one word over many rows, a line of unfinished directives, one long line, many lines,
// ...) read, opened, transposed, exported and printed at two sizes, N and 2N: the ratio of their costs shows
// whether a step grows with the song or with its square (2 for linear, 4 for quadratic). Usage: bench_hostile
// [benchmark flags]; VELLORIN_BENCH_HOSTILE_SIZE sets N in UTF-16 units (default 1,000,000).
#include "benchcontext.h"
#include "benchdelegate.h"
#include "guibenchmain.h"
#include "hostilesize.h"
#include "hostilesongs.h"
#include "runcost.h"

#include "appcontext.h"
#include "prefs.h"
#include "printitem.h"
#include "song.h"
#include "songfilecontent.h"
#include "songfilter.h"
#include "songorder.h"
#include "songsprintview.h"
#include "songview.h"
#include "textmetrics.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

SongPtr songOf(const QString &text)
{
    auto song = std::make_shared<Song>();
    song->setText(text);
    song->refreshTitleSubtitle();
    return song;
}

// What a step does with a song's text, in a scratch folder of its own.
using Step = std::function<void(const QString &text, const QString &folder)>;

// The song library reads a file: its text decoded and scanned, and what the search and the sort take from it.
void read(const QString &text, const QString &folder)
{
    const QString path = folder + QStringLiteral("/song.pro");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return;
    file.close();
    const SongFileContent content = SongFileContent::read(path, file.size());
    const SongMetadataScan &scan = content.metadata;
    benchmark::DoNotOptimize(SongFilter::textsOf(scan.title(), scan.subtitle(), content.key, *content.text));
    benchmark::DoNotOptimize(SongOrder::keysOf(scan.title(), scan.subtitle(), content.key, false));
}

// The song pane shows the song: laid out for a laptop's pane and its first screen painted.
void open(const QString &text, const QString &)
{
    BenchDelegate delegate(text);
    SongView view;
    view.setDelegate(&delegate);
    const QSizeF visible(760, 560);
    view.adjustFrameForView(visible, false);
    QImage screen((visible * 96 / 72).toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    const qreal scale = TextMetrics::pointScale(&screen);
    painter.scale(scale, scale);
    view.drawRect(painter, QRectF(QPointF(0, 0), visible));
}

void transpose(const QString &text, const QString &)
{
    Song song;
    song.setText(text);
    song.transpose(3, QChar());
}

Step exporting(bool (Song::*write)(const QString &, QString *, bool *) const, const QString &fileName)
{
    return [write, fileName](const QString &text, const QString &folder) {
        (songOf(text).get()->*write)(fileName.isEmpty() ? folder : folder + u'/' + fileName, nullptr, nullptr);
    };
}

void print(const QString &text, const QString &folder)
{
    SongsPrintView job({PrintItem{songOf(text), std::nullopt}}, std::nullopt, *AppContext::instance()->prefs());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + QStringLiteral("/song.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    job.print(printer);
}

// The step on the shape at N and at 2N, once each per iteration: the time is both together, the counters give
// each size's CPU time and instructions and the ratios of 2N to N.
void atTwoSizes(benchmark::State &state, const Step &step, const QString &small, const QString &large)
{
    RunCost smallCost, largeCost;
    for (auto _ : state) {
        const QTemporaryDir folder;
        smallCost = RunCost::of([&] { step(small, folder.path()); });
        largeCost = RunCost::of([&] { step(large, folder.path()); });
        state.SetIterationTime(smallCost.wallSeconds + largeCost.wallSeconds);
    }
    state.counters["N cpu s"] = smallCost.cpuSeconds;
    state.counters["2N cpu s"] = largeCost.cpuSeconds;
    state.counters["2N wall s"] = largeCost.wallSeconds;
    state.counters["cpu ratio"] = largeCost.cpuSeconds / smallCost.cpuSeconds;
    if (smallCost.instructions > 0) {
        state.counters["2N instr"] = largeCost.instructions;
        state.counters["instr ratio"] = largeCost.instructions / smallCost.instructions;
    }
}

void registerSteps(const QList<HostileSongs::Shape> &small, const QList<HostileSongs::Shape> &large)
{
    const std::pair<const char *, Step> steps[] = {
        {"read", read},
        {"open", open},
        {"transpose", transpose},
        {"text export", exporting(&Song::exportTXTtoURL, QStringLiteral("song.txt"))},
        {"tab export", exporting(&Song::exportTabtoURL, QStringLiteral("song.tab"))},
        {"RTF export", exporting(&Song::exportRTFtoURL, QStringLiteral("song.rtf"))},
        {"HTML export", exporting(&Song::exportHTMLtoURL, QString())},
        {"print", print},
    };
    for (qsizetype shape = 0; shape < small.size(); ++shape) {
        for (const auto &[name, step] : steps) {
            const std::string title = std::string(small[shape].name) + '/' + name;
            benchmark::RegisterBenchmark(title.c_str(), atTwoSizes, step, small[shape].text, large[shape].text)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<BenchContext> context;
    return GuiBenchMain::run(argc, argv, [&context] {
        context = std::make_unique<BenchContext>();
        SongView::prepareFonts();
        registerSteps(HostileSongs::all(HostileSize::n()), HostileSongs::all(2 * HostileSize::n()));
    });
}
