// Transposing, laying out and exporting a song cost in proportion to its size: the shapes that once cost the
// square of it, each at two sizes, compared by the work counted (stable on a busy machine, unlike time).
#include "songfixture.h"

#include "hostilesongs.h"
#include "workcounter.h"

#include <QTemporaryDir>

#include <functional>

namespace {

class SongGrowth : public SongFixture
{
protected:
    using Step = std::function<void(const QString &text)>;

    static quint64 workOf(const Step &step, const QString &text)
    {
        const quint64 before = WorkCounter::units();
        step(text);
        return WorkCounter::units() - before;
    }

    // Exports a song of the text with the export given, into a folder of its own.
    Step exporting(bool (Song::*write)(const QString &, QString *, bool *) const, const QString &fileName)
    {
        return [this, write, fileName](const QString &text) {
            const QTemporaryDir folder;
            Song exported;
            exported.setText(text);
            exported.refreshTitleSubtitle();
            EXPECT_TRUE((exported.*write)(fileName.isEmpty() ? folder.path() : folder.filePath(fileName), nullptr, nullptr));
        };
    }
};

TEST_F(SongGrowth, TransposingLayingOutAndExportingCostInProportionToTheSong)
{
    useChordLibrary();
    const std::pair<const char *, Step> steps[] = {
        {"transposing",
         [](const QString &text) {
             Song song;
             song.setText(text);
             song.transpose(3, QChar());
         }},
        {"laying out", [this](const QString &text) { layOut(text, 400); }},
        {"RTF export", exporting(&Song::exportRTFtoURL, QStringLiteral("song.rtf"))},
        {"text export", exporting(&Song::exportTXTtoURL, QStringLiteral("song.txt"))},
        {"tab export", exporting(&Song::exportTabtoURL, QStringLiteral("song.tab"))},
        {"HTML export", exporting(&Song::exportHTMLtoURL, QString())},
    };
    const QList<HostileSongs::Shape> small = HostileSongs::all(25'000);
    const QList<HostileSongs::Shape> large = HostileSongs::all(100'000);
    for (qsizetype shape = 0; shape < small.size(); ++shape) {
        const double sizes = double(large[shape].text.size()) / double(small[shape].text.size());
        for (const auto &[name, step] : steps) {
            const quint64 smallWork = workOf(step, small[shape].text);
            const quint64 largeWork = workOf(step, large[shape].text);
            // The small song's work is counted at all, and the large one's grows no faster than its size (with a
            // margin: a cost of the square would be four times the size's ratio).
            EXPECT_GT(smallWork, 0u) << small[shape].name << ", " << name;
            EXPECT_LE(double(largeWork), 2 * sizes * double(smallWork))
                << small[shape].name << ", " << name << ": " << smallWork << " then " << largeWork;
        }
    }
}

} // namespace
