// PDF files as songs: named by their file, searched by their text, moved between categories, never written.
#include "pdfsong.h"

#include "fakeappcontext.h"
#include "logcapture.h"
#include "prefs.h"
#include "testfiles.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder as the song directory, so saved songs, category
// subfolders and sibling audio files all land inside it.
class PDFSongTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs.setSongDirectoryPath(folder.path());
        // Pointing the fake context at the fixture's prefs lets code that reads preferences
        // through the context see the song directory set above.
        context.prefsObject = &prefs;
    }

    // A one-page PDF with a line of text.
    QString writePdf(const QString &name, const QString &text)
    {
        const QString path = folder.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        painter.drawText(QPointF(200, 600), text);
        // Ending the painter finishes the PDF before the path is returned, so readers see a
        // complete file.
        painter.end();
        return path;
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestFiles::write(folder.filePath(name), bytes);
    }

    QTemporaryDir folder;
    FakeAppContext context;
    Prefs prefs;
};

} // namespace

TEST_F(PDFSongTest, IsNamedByItsFile)
{
    // The extension is matched without regard to case and must be the last one: "pdf" has no
    // extension and "a.pdf.txt" ends in ".txt".
    for (const char *path : {"a/Hallelujah.PDF", "x.pdf"})
        EXPECT_TRUE(PDFSong::isPDF(path)) << path;
    for (const char *path : {"a.pro", "pdf", "a.pdf.txt"})
        EXPECT_FALSE(PDFSong::isPDF(path)) << path;

    // The file need not exist. The title is the base name with its space kept, and the subtitle is
    // always "PDF". The condensed form drops spaces and the " - " separator. The text is only a
    // stub of empty directives, so refreshing from it leaves the file-name title alone.
    PDFSong song(folder.filePath("Halle lujah.PDF"));
    EXPECT_EQ(song.title(), "Halle lujah");
    EXPECT_EQ(song.subtitle(), "PDF");
    EXPECT_EQ(song.titleSubtitleReference(), "Halle lujah - PDF");
    EXPECT_EQ(song.titleSubtitleRefCondensed(), "HallelujahPDF");
    EXPECT_EQ(song.text(), "{title: }\n{subtitle: }\n");
    song.refreshTitleSubtitle();
    EXPECT_EQ(song.title(), "Halle lujah");
}

TEST_F(PDFSongTest, ReadsItsTextAndFindsItsAudio)
{
    const QString path = writePdf("Hallelujah.pdf", "Hallelujah chorus");
    const QByteArray bytes = TestFiles::read(path);
    PDFSong song(path);
    EXPECT_TRUE(song.date().isValid());
    EXPECT_TRUE(song.plainText().contains("Hallelujah chorus")) << song.plainText().toStdString();
    // The audio path is looked up on each call: it is empty until an .mp3 with the same base name
    // appears beside the PDF.
    EXPECT_EQ(song.musicpath(), "");
    const QString audio = writeFile("Hallelujah.mp3", "x");
    EXPECT_EQ(song.musicpath(), audio);

    // A PDF is never read as song text nor written over, whatever asks.
    EXPECT_TRUE(song.reloadFromDisk());
    EXPECT_EQ(song.text(), "{title: }\n{subtitle: }\n");
    // The capture must exist before save is called to catch its error line. A refused write must
    // leave the bytes untouched and take no file-system refresh pause.
    LogCapture log;
    EXPECT_FALSE(song.save());
    EXPECT_FALSE(song.addTag("rock"));
    EXPECT_TRUE(log.hasLineStartingWith("Error writing " + path));
    EXPECT_EQ(TestFiles::read(path), bytes);
    EXPECT_EQ(context.fsRefreshPauses, 0);
}

TEST_F(PDFSongTest, AFileThatIsNoPdfHasNoText)
{
    // Content that does not parse and a file that does not exist both give empty text. Only the
    // missing file lacks a valid date.
    PDFSong broken(writeFile("broken.pdf", "not a pdf"));
    EXPECT_EQ(broken.plainText(), "");
    PDFSong missing(folder.filePath("missing.pdf"));
    EXPECT_EQ(missing.plainText(), "");
    EXPECT_FALSE(missing.date().isValid());
}

TEST_F(PDFSongTest, MovesBetweenCategories)
{
    // These bytes are only copied, never parsed, so a PDF header alone is enough.
    const QByteArray bytes("%PDF-1.4 ...");
    PDFSong song(writeFile("Song.pdf", bytes));
    ASSERT_TRUE(song.changeCategory("")); // where it is already
    EXPECT_EQ(song.path(), folder.filePath("Song.pdf"));

    // The Rock subfolder does not exist yet. The move must create it, carry the bytes over and
    // remove the old file.
    ASSERT_TRUE(song.changeCategory("Rock"));
    EXPECT_EQ(song.category(), "Rock");
    EXPECT_EQ(song.path(), folder.filePath("Rock/Song.pdf"));
    EXPECT_EQ(TestFiles::read(song.path()), bytes);
    EXPECT_FALSE(QFile::exists(folder.filePath("Song.pdf")));

    // A file of the same name in the destination is never replaced.
    writeFile("Song.pdf", "other");
    LogCapture log;
    EXPECT_FALSE(song.changeCategory(""));
    // The message names the song by its title-subtitle reference and gives the destination it
    // refused. The song stays in Rock, and the clashing file keeps its content.
    EXPECT_TRUE(log.hasLineStartingWith("Could not move Song - PDF to " + folder.filePath("Song.pdf") + ": "));
    EXPECT_EQ(song.category(), "Rock");
    EXPECT_EQ(TestFiles::read(folder.filePath("Song.pdf")), "other");

    ASSERT_TRUE(song.changeCategory("Jazz"));
    EXPECT_EQ(song.path(), folder.filePath("Jazz/Song.pdf"));
}

TEST_F(PDFSongTest, ANewSongStillSavesToItsDefaultPath)
{
    // A plain Song without a path saves to the song directory under its title plus ".pro".
    Song song;
    song.setText("{title: Fresh}\n");
    song.refreshTitleSubtitle();
    ASSERT_TRUE(song.save());
    EXPECT_EQ(song.path(), folder.filePath("Fresh.pro"));
    EXPECT_EQ(TestFiles::read(song.path()), "{title: Fresh}\n");
}
