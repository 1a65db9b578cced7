// A read that builds on the last pass knows the stamps of the files that pass read, listed into its request a part
// at a time, as a background load lists them over turns of the event loop before its scan starts.
#include "songfolderreader.h"

#include "libraryfolder.h"

#include <atomic>
#include <limits>

namespace {

constexpr qsizetype kAll = std::numeric_limits<qsizetype>::max();

class SongFolderReaderTest : public LibraryFolder
{
protected:
    // A whole pass of the request's scan, its songs made; answers the scan.
    SongFolderReader::Scan pass(const SongFolderReader::Request &request)
    {
        const std::atomic<bool> carryOn{false};
        SongFolderReader::Scan scan(request);
        scan.finish(SongFolderReader::scan(
            request, carryOn, [&scan](SongFolderReader::FolderScan piece) { scan.add(std::move(piece)); }));
        SongFolderReader::Progress progress;
        EXPECT_TRUE(reader.songsOf(scan, progress, kAll));
        songs = progress.songs;
        return scan;
    }

    SongFolderReader reader;
    QList<SongPtr> songs;
};

TEST_F(SongFolderReaderTest, AReadKnowsTheFilesOfTheLastPassOnceTheyAreListed)
{
    writeSampleFolder();
    SongFolderReader::Request first = reader.request(folder.path());
    EXPECT_TRUE(SongFolderReader::listKnownStamps(first, 1)) << "the first pass knows no file";
    const qsizetype readFirst = pass(first).readFiles;
    ASSERT_EQ(readFirst, songs.size() - 1) << "every text song read, the PDF song looked at";

    SongFolderReader::Request again = reader.request(folder.path());
    EXPECT_TRUE(again.known.isEmpty()) << "nothing is listed until asked";
    int calls = 1;
    while (!SongFolderReader::listKnownStamps(again, 2))
        ++calls;
    EXPECT_GT(calls, 1);
    EXPECT_EQ(again.known.size(), songs.size());
    EXPECT_TRUE(SongFolderReader::listKnownStamps(again, 0)) << "listed once and for all";
    const QList<SongPtr> before = songs;
    const qsizetype readAgain = pass(again).readFiles;
    EXPECT_EQ(readAgain, 0) << "no unchanged file is read again";
    EXPECT_EQ(songs, before);
}

} // namespace
