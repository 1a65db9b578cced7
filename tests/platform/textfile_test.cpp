// Decoding text of unknown encoding, and reading and writing files.
#include "textfile.h"

#include "failingwrites.h"
#include "fileidentity.h"
#include "filename.h"
#include "filesizelimit.h"
#include "filestamp.h"
#include "rawfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The cases show the order decode follows. A byte order mark is checked first and dropped. Then
// comes UTF-8, then Windows-1252, and text that mixes the two keeps its valid UTF-8 while stray
// bytes are decoded singly. LastResort only matters for bytes Windows-1252 leaves undefined:
// Latin1 maps each to the same code point, and None makes the whole result nullopt.
TEST(TextFile, DecodesByTheCascade)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        TextFile::LastResort lastResort;
        std::optional<QString> expected;
    };
    const QString cafe = QStringLiteral("caf\u00e9");
    // The last cases show what counts as a stray byte. C0 AF is no UTF-8 sequence, so its two
    // bytes become U+00C0 and U+00AF after the valid é. E2 82 is cut off before its third byte, so
    // it becomes â and U+201A.
    const Case cases[] = {
        {"UTF-8 BOM is dropped",
         QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9"),
         TextFile::LastResort::None, cafe},
        {"UTF-16LE BOM",
         QByteArray("\xFF\xFE"
                    "c\0a\0f\0\xE9\0",
                    10),
         TextFile::LastResort::None, cafe},
        {"UTF-16BE BOM", QByteArray("\xFE\xFF\0c\0a\0f\0\xE9", 10), TextFile::LastResort::None, cafe},
        {"plain UTF-8", QByteArray("caf\xC3\xA9"), TextFile::LastResort::None, cafe},
        {"Windows-1252 curly quotes", QByteArray("\x93Hi\x94 \x80"), TextFile::LastResort::None,
         QStringLiteral("\u201cHi\u201d \u20ac")},
        {"Latin-1 single byte", QByteArray("caf\xE9"), TextFile::LastResort::None, cafe},
        {"undefined in Windows-1252, songs fall back to Latin-1", QByteArray("a\x81z"), TextFile::LastResort::Latin1,
         QStringLiteral("a\u0081z")},
        {"undefined in Windows-1252, other files fail", QByteArray("a\x81z"), TextFile::LastResort::None, std::nullopt},
        {"empty file", QByteArray(), TextFile::LastResort::None, QString()},
        // UTF-8 with a stray byte pasted in keeps its UTF-8 characters whole; only the stray byte is single.
        {"UTF-8 with one Windows-1252 byte",
         QByteArray("Gr\xC3\xBC\xC3\x9F"
                    "e caf\xE9 M\xC3\xBCnchen"),
         TextFile::LastResort::None, QStringLiteral("Gr\u00fc\u00dfe caf\u00e9 M\u00fcnchen")},
        {"UTF-8 with a stray curly quote and a byte undefined in Windows-1252", QByteArray("\x93\xE2\x82\xAC\x81"),
         TextFile::LastResort::Latin1, QStringLiteral("\u201c\u20ac\u0081")},
        {"a stray undefined byte in UTF-8, other files fail", QByteArray("\xE2\x82\xAC\x81"),
         TextFile::LastResort::None, std::nullopt},
        {"an overlong form is no UTF-8 sequence", QByteArray("\xC3\xA9\xC0\xAF"), TextFile::LastResort::None,
         QStringLiteral("\u00e9\u00c0\u00af")},
        {"a sequence cut off at the end", QByteArray("\xC3\xA9 \xE2\x82"), TextFile::LastResort::None,
         QStringLiteral("\u00e9 \u00e2\u201a")},
        {"Latin-1 control range", QByteArray("\x85\x8D"), TextFile::LastResort::Latin1, QStringLiteral("\u0085\u008d")},
    };
    // EXPECT_EQ on optionals tells nullopt from an empty QString, so the empty file must decode to
    // empty text, not to a failure.
    for (const Case &c : cases)
        EXPECT_EQ(TextFile::decode(c.bytes, c.lastResort), c.expected) << c.what;
}

TEST(TextFile, UTF8WithStrayBytesKeepsEveryKindOfSequence)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString expected;
    };
    // Each case shows which bytes are taken as a sequence. F0 9F 8E B8 is one character held as
    // two UTF-16 units. ED A0 80 would encode a surrogate, so it falls apart into í, U+00A0 and €.
    // F4 90 80 80 lies above U+10FFFF, giving ô, U+0090 through Latin-1, and two €.
    const Case cases[] = {
        {"four bytes make two units", QByteArray("\xE9 \xF0\x9F\x8E\xB8"), QStringLiteral("\u00e9 \U0001F3B8")},
        {"a surrogate is no UTF-8 sequence", QByteArray("\xC3\xA9\xED\xA0\x80"),
         QStringLiteral("\u00e9\u00ed\u00a0\u20ac")},
        {"beyond U+10FFFF is no UTF-8 sequence", QByteArray("\xC3\xA9\xF4\x90\x80\x80"),
         QStringLiteral("\u00e9\u00f4\u0090\u20ac\u20ac")},
        {"a lead byte before plain letters",
         QByteArray("\xC3\xA9\xF0"
                    "abc"),
         QStringLiteral("\u00e9\u00f0"
                        "abc")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextFile::decode(c.bytes, TextFile::LastResort::Latin1), c.expected) << c.what;
}

TEST(TextFile, DecodesSingleAndStrayBytesWhereverTheyStandInLongPlainRuns)
{
    // Plain runs shorter and longer than the eight bytes looked at together, the other bytes at every place.
    for (int before = 0; before < 20; ++before) {
        const QByteArray plain(before, 'a');
        const QString plainText(before, QLatin1Char('a'));
        // The run after the first stray byte is before % 11 long (0 to 10), so the second stray
        // byte moves independently of the first.
        const QByteArray after(before % 11, 'b');
        const QString afterText(before % 11, QLatin1Char('b'));
        // The tail is longer than eight bytes, so a whole plain block follows the last stray byte.
        const QByteArray tail("then a plain tail longer than eight");
        // 0x93 is a curly quote in Windows-1252 and 0xE9 is é; neither is UTF-8, so both are
        // decoded singly.
        EXPECT_EQ(TextFile::decode(plain + "\x93" + after + "\xE9" + tail, TextFile::LastResort::None),
                  plainText + QChar(0x201c) + afterText + QChar(0xe9) + QString::fromLatin1(tail))
            << before;
        // A valid é and a stray 0x80 (€) in one text: the UTF-8 pair stays one character.
        EXPECT_EQ(TextFile::decode(plain + "\xC3\xA9" + after + "\x80" + tail, TextFile::LastResort::None),
                  plainText + QChar(0xe9) + afterText + QChar(0x20ac) + QString::fromLatin1(tail))
            << before;
        // 0x81 has no Windows-1252 meaning, so with None the whole text fails and with Latin1 it
        // becomes U+0081.
        EXPECT_EQ(TextFile::decode(plain + "\x81" + after, TextFile::LastResort::None), std::nullopt) << before;
        EXPECT_EQ(TextFile::decode(plain + "\x81" + after, TextFile::LastResort::Latin1),
                  plainText + QChar(0x81) + afterText)
            << before;
    }
}

TEST(TextFile, DecodesStrictUtf8AsQtsDecoderDoes)
{
    // Every sequence of one to three bytes and many of four, alone, amid plain runs and cut off at the end: the
    // same text where Qt's decoder finds no error, nothing where it does.
    const auto expectQtsAnswer = [](const QByteArray &bytes) {
        // Stateless makes a sequence cut off at the end count as an error, rather than being kept
        // for a later call.
        QStringDecoder qt(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString qtText = qt.decode(bytes);
        // decodeUtf8 is strict: any error Qt reports must give nullopt, never partly decoded text.
        const std::optional<QString> expected = qt.hasError() ? std::nullopt : std::optional<QString>(qtText);
        EXPECT_EQ(TextFile::decodeUtf8(bytes), expected) << bytes.toHex().toStdString();
    };
    const QByteArray before("plain words!");
    const QByteArray after("x and more than eight");
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // All 65536 byte pairs are checked alone and between plain runs.
            const QByteArray pair = QByteArray(1, char(first)) + char(second);
            expectQtsAnswer(pair);
            expectQtsAnswer(before + pair + after);
            // Only a lead byte of a three- or four-byte sequence (E0 to F4) followed by a
            // continuation byte (10xxxxxx) can go on; every other pair is already settled.
            if (first < 0xE0 || first > 0xF4 || (second & 0xC0) != 0x80)
                continue;
            // Third bytes from 0x70 to 0xCF cross both ends of the continuation range 0x80 to
            // 0xBF.
            for (int third = 0x70; third < 0xD0; ++third) {
                const QByteArray triple = pair + char(third);
                expectQtsAnswer(before + triple + after);
                if (first >= 0xF0)
                    for (const int fourth : {0x41, 0x80, 0x9F, 0xBF, 0xC0})
                        expectQtsAnswer(before + triple + char(fourth) + after);
            }
        }
    }
    // Plain runs of 0 to 33 bytes shift complete two-, three- and four-byte sequences and two
    // cut-off ones across the eight-byte blocks, placing each twice.
    for (int plain = 0; plain < 34; ++plain)
        for (const char *sequence : {"\xC3\xA9", "\xE2\x80\x99", "\xF0\x9F\x8E\xB8", "\xE2\x80", "\xC3"})
            expectQtsAnswer(QByteArray(plain, 'p') + sequence + QByteArray(plain % 19, 'q') + sequence + after);
    // A mark at the start, one in the middle and two in a row must be treated exactly as Qt's
    // decoder treats them.
    expectQtsAnswer(QByteArray("\xEF\xBB\xBF") + before + "\xC3\xA9");
    expectQtsAnswer(before + QByteArray("\xEF\xBB\xBF"));
    expectQtsAnswer(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + after);
    // Zero bytes are valid UTF-8 and must decode, not fail.
    expectQtsAnswer(QByteArray("\0\0", 2) + after);
}

TEST(TextFile, WritesUtf8AndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.pro"));
    const QString text = QStringLiteral("{title: \u00c5se}\n[Am]\u041f\u0440\u0438\u0432\u0435\u0442");
    ASSERT_TRUE(TextFile::write(path, text));
    // The file holds exactly text.toUtf8(), so no byte order mark is written.
    EXPECT_EQ(TestFiles::read(path), text.toUtf8());
    EXPECT_EQ(TextFile::read(path, TextFile::LastResort::None), text);
}

TEST(TextFile, ReportsFailuresInsteadOfSuccess)
{
    QTemporaryDir dir;
    QString error;
    // A failed read converts to false and leaves a reason in error.
    EXPECT_FALSE(TextFile::read(dir.filePath(QStringLiteral("missing.pro")), TextFile::LastResort::Latin1, &error));
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    // A missing folder is not created: the write fails and says why.
    EXPECT_FALSE(TextFile::write(dir.filePath(QStringLiteral("no/such/folder/x.pro")), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, ReadsOnlyRegularFilesAndFromDiskOnlyText)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.pro"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString error;
    EXPECT_EQ(TextFile::read(pipe, TextFile::LastResort::Latin1, &error), std::nullopt);
    // The pipe is refused by its file type, with this exact reason.
    EXPECT_EQ(error, QStringLiteral("not a regular file"));
    EXPECT_EQ(TextFile::readFromDisk(pipe, -1, TextFile::LastResort::Latin1), std::nullopt);

    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool binary;
    };
    // A zero byte among the first bytes marks binary files, but a UTF-16 or UTF-32 mark makes
    // zeros expected text. A zero only after the first 8192 bytes does not count.
    const Case cases[] = {
        {"an image", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
        {"a program",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0",
                    8),
         true},
        {"UTF-16 text with its mark", QByteArray("\xFF\xFEx\0y\0", 6), false},
        {"UTF-32 text with its mark", QByteArray("\0\0\xFE\xFF\0\0\0x", 8), false},
        {"a zero byte past the first 8 KiB", QByteArray(8192, 'a') + QByteArray(1, '\0'), false},
        {"plain text", QByteArray("{title: A}\n"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextFile::isBinary(c.bytes), c.binary) << c.what;
        // The same file name is written over for each case.
        const QString path = TestFiles::write(dir.filePath(QStringLiteral("file.pro")), c.bytes);
        error.clear();
        // readFromDisk gets the true size. Binary bytes give nullopt with notTextReason(), and
        // text gives a value while leaving error empty.
        EXPECT_EQ(TextFile::readFromDisk(path, c.bytes.size(), TextFile::LastResort::Latin1, &error).has_value(),
                  !c.binary)
            << c.what;
        EXPECT_EQ(error, c.binary ? TextFile::notTextReason() : QString()) << c.what;
    }
}

// The atomic save's temporary name is the file's and 7 bytes more: a name near 255 bytes has no room for it.
TEST(TextFile, WritesOverAFileWhoseNameIsAtTheLimit)
{
    QTemporaryDir dir;
    // The temporary name is 7 bytes longer: 248 + 7 = 255 still fits the 255-byte limit, 249 + 7 =
    // 256 does not, and 255 is the limit itself.
    for (const int length : {248, 249, 255}) {
        // length - 4 letters plus ".pro" make a name of exactly length bytes.
        const QString path = dir.filePath(QString(length - 4, u'x') + QStringLiteral(".pro"));
        // The first write makes the file and the second replaces it, so both the new and the
        // existing case are covered.
        for (const char *text : {"first", "second"}) {
            QString error;
            EXPECT_TRUE(TextFile::write(path, QString::fromLatin1(text), &error)) << length << qPrintable(error);
            EXPECT_EQ(TestFiles::read(path), QByteArray(text)) << length;
        }
        // Hidden is included so that a temporary file left behind under a dot name would show.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, QStringList({QFileInfo(path).fileName()})) << length;
        // The file is removed so that the next length starts with an empty folder.
        QFile::remove(path);
    }
    // Failing, it leaves the old file and nothing beside it.
    const QString path = TestFiles::write(dir.filePath(QString(251, u'y') + QStringLiteral(".pro")), "old");
    // Each step fails in turn; the FailingWrites object lasts only this iteration, so later writes
    // are not affected.
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        EXPECT_FALSE(TextFile::write(path, QStringLiteral("new"))) << int(step);
        EXPECT_EQ(TestFiles::read(path), "old") << int(step);
        // Only the old file is left: no temporary file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << int(step);
    }
}

// A name that is not UTF-8 is read, looked at and saved under its own bytes: no second file appears.
TEST(TextFile, ReadsAndWritesFilesWhoseNamesAreNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Names are covered that are Latin-1, that are not UTF-8 at all, and that are near the limit:
    // 246 + 1 + 4 = 251 bytes, with no room for a temporary name 7 bytes longer.
    const QByteArray names[] = {"caf\xe9.pro", "\x80\xff\xc0\xaf.pro", QByteArray(246, 'x') + "\xe9.pro"};
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.toHex().constData());
        const QByteArray raw = folder + '/' + name;
        // Mode 0640 is set so the check after the writes shows that the permissions are kept.
        RawFiles::write(raw, "{title: Old}\n", 0640);
        const QString path = FileName::fromBytes(raw);

        QString error;
        EXPECT_EQ(TextFile::read(path, TextFile::LastResort::Latin1, &error), QStringLiteral("{title: Old}\n"))
            << qPrintable(error);
        // "{title: Old}\n" is 13 bytes, so the stamp is taken from the file under its own bytes.
        EXPECT_EQ(FileStamp::of(path).size, 13);
        EXPECT_TRUE(FileIdentity::isSameFile(path, path));
        // The first text holds é, so the content is UTF-8 while the name is not. The second
        // replaces a file the save itself wrote.
        for (const QString &text : {QStringLiteral("{title: Caf\u00e9}\n"), QStringLiteral("{title: Again}\n")}) {
            EXPECT_TRUE(TextFile::write(path, text, &error)) << qPrintable(error);
            EXPECT_EQ(RawFiles::read(raw), text.toUtf8());
        }
        // Only the original name remains: no copy under a re-encoded name and no temporary file.
        EXPECT_EQ(RawFiles::namesIn(folder), QList<QByteArray>({name}));
        struct stat status;
        ASSERT_EQ(::stat(raw.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0640u) << "permissions kept";

        for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
            const FailingWrites failing(step);
            EXPECT_FALSE(TextFile::write(path, QStringLiteral("new"))) << int(step);
            // After each failed step the last good text, "{title: Again}\n", is still there.
            EXPECT_EQ(RawFiles::read(raw), "{title: Again}\n") << int(step);
            EXPECT_EQ(RawFiles::namesIn(folder), QList<QByteArray>({name})) << int(step);
        }
        ::unlink(raw.constData());
    }
}

// A folder whose name is not UTF-8 holds the save's temporary file under its own bytes, as any folder does.
TEST(TextFile, SavesIntoAFolderWhoseNameIsNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Lieder \xe9t\xe9";
    RawFiles::makeFolder(folder);
    RawFiles::write(folder + "/song.pro", "old", 0640);
    const QString path = FileName::fromBytes(folder + "/song.pro");
    EXPECT_EQ(TextFile::read(path, TextFile::LastResort::Latin1), QStringLiteral("old"));
    QString error;
    // "new é" is stored as the bytes "new \xc3\xa9": the content is UTF-8 even inside a folder
    // whose name is not.
    EXPECT_TRUE(TextFile::write(path, QStringLiteral("new \u00e9"), &error)) << qPrintable(error);
    EXPECT_EQ(RawFiles::read(folder + "/song.pro"), "new \xc3\xa9");
    const QString fresh = FileName::fromBytes(folder + "/caf\xe9.pro");
    // A file that did not exist yet is also made under its own bytes.
    EXPECT_TRUE(TextFile::write(fresh, QStringLiteral("fresh"), &error)) << qPrintable(error);
    EXPECT_EQ(RawFiles::read(folder + "/caf\xe9.pro"), "fresh");
    EXPECT_EQ(RawFiles::namesIn(folder), QList<QByteArray>({"caf\xe9.pro", "song.pro"}));
    // The folder itself is not doubled under another spelling of its name.
    EXPECT_EQ(RawFiles::namesIn(QFile::encodeName(dir.path())), QList<QByteArray>({"Lieder \xe9t\xe9"}));
    struct stat status;
    ASSERT_EQ(::stat((folder + "/song.pro").constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "permissions kept";

    // Every failing step must report a reason and leave both files and names as they were.
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        EXPECT_FALSE(TextFile::write(path, QStringLiteral("lost"), &error)) << int(step);
        EXPECT_FALSE(error.isEmpty()) << int(step);
        EXPECT_EQ(RawFiles::read(folder + "/song.pro"), "new \xc3\xa9") << int(step);
        EXPECT_EQ(RawFiles::namesIn(folder), QList<QByteArray>({"caf\xe9.pro", "song.pro"})) << int(step);
    }
    RawFiles::removeTree(folder);
}

// What the save replaces: a link's target (the link stays), never a file the user may not write; a new file
// has the permissions any new file gets.
TEST(TextFile, KeepsLinksReadOnlyFilesAndUsualPermissions)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    RawFiles::write(folder + "/target.pro", "old");
    // The link is relative, pointing at target.pro beside it.
    ASSERT_EQ(::symlink("target.pro", (folder + "/link.pro").constData()), 0);
    QString error;
    // Writing through the link must change the target and keep the link a link, as the lstat below
    // checks.
    ASSERT_TRUE(TextFile::write(dir.filePath(QStringLiteral("link.pro")), QStringLiteral("new"), &error))
        << qPrintable(error);
    struct stat status;
    ASSERT_EQ(::lstat((folder + "/link.pro").constData(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(RawFiles::read(folder + "/target.pro"), "new");

    RawFiles::write(folder + "/locked.pro", "kept", 0444);
    // When the file is not writable, the write fails at opening with "open failed", and the
    // content stays.
    if (::access((folder + "/locked.pro").constData(), W_OK) != 0) { // not when the tests run as root
        EXPECT_FALSE(TextFile::write(dir.filePath(QStringLiteral("locked.pro")), QStringLiteral("lost"), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("open failed"))) << qPrintable(error);
        EXPECT_EQ(RawFiles::read(folder + "/locked.pro"), "kept");
    }

    // umask can only be read by setting it, so it is set and at once set back to the old mask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(TextFile::write(dir.filePath(QStringLiteral("fresh.pro")), QStringLiteral("x"), &error));
    ASSERT_EQ(::stat((folder + "/fresh.pro").constData(), &status), 0);
    // A new file gets 0666 less the mask, for example 0644 with a mask of 022.
    EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask);
    // Exactly the four files the test made remain.
    EXPECT_EQ(RawFiles::namesIn(folder), QList<QByteArray>({"fresh.pro", "link.pro", "locked.pro", "target.pro"}))
        << "no temporary file is left behind";
}

TEST(TextFile, AFailedStepLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = TestFiles::write(dir.filePath(QStringLiteral("song.pro")), "{title: Old}\n");
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        QString error;
        EXPECT_FALSE(TextFile::write(path, QStringLiteral("{title: New, and longer}\n"), &error)) << int(step);
        EXPECT_FALSE(error.isEmpty()) << int(step);
        EXPECT_EQ(TestFiles::read(path), "{title: Old}\n") << int(step);
        // After each failure the folder still holds only song.pro.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.pro")})
            << "no temporary file is left behind";
    }
}

// A disk that fills while writing: the kernel refuses bytes beyond the file-size limit, as it does on a full
// disk, and only once the buffered bytes are flushed. Committing then would put a cut-off file in place.
TEST(TextFile, AFullDiskNeverCutsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray old(100, 'a');
    const QString path = TestFiles::write(dir.filePath(QStringLiteral("song.pro")), old);

    QString error;
    bool written = true;
    {
        // The 50-byte file-size limit holds only inside this block, so the checks after it run
        // without it.
        const FileSizeLimit fullDisk(50);
        // 200 bytes cannot pass 50. Putting the result in place would have left a 50-byte file
        // where the 100-byte old one was.
        written = TextFile::writeBytes(path, QByteArray(200, 'b'), &error);
    }

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // The old 100 bytes are unchanged.
    EXPECT_EQ(TestFiles::read(path), old);
}

// A file another writer makes by its name (a printer's PDF) takes the old file's place only once it is whole.
TEST(TextFile, AMadeFileReplacesTheOldOneOnlyWhenItWasMadeWhole)
{
    QTemporaryDir dir;
    const QString path = TestFiles::write(dir.filePath(QStringLiteral("songs.pdf")), "old");
    // The old file is made 0600 so the success below can show that its permissions carry over.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // writeMadeFile hands the callback a temporary path beside the target. The callback makes the
    // file there and returns whether that worked.
    const auto makeNew = [&path](const QString &temporaryPath, QString *) {
        EXPECT_EQ(QFileInfo(temporaryPath).absolutePath(), QFileInfo(path).absolutePath()) << "beside the file";
        return !TestFiles::write(temporaryPath, "new and longer").isEmpty();
    };
    // A partly written file and a reason: the reason must reach the caller, and the cut file must
    // never replace the old one.
    const auto failToMake = [](const QString &temporaryPath, QString *why) {
        TestFiles::write(temporaryPath, "cut");
        *why = QStringLiteral("the printer gave up");
        return false;
    };

    QString error;
    EXPECT_FALSE(TextFile::writeMadeFile(path, failToMake, &error));
    // The callback's reason is reported after the prefix "write failed: ".
    EXPECT_EQ(error, QStringLiteral("write failed: the printer gave up"));
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        // The callback succeeds here, but each failing step must still keep the old file.
        EXPECT_FALSE(TextFile::writeMadeFile(path, makeNew)) << int(step);
    }
    EXPECT_EQ(TestFiles::read(path), "old");
    // Hidden is included so that any temporary file left from these failures would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("songs.pdf")})
        << "no temporary file is left behind";

    ASSERT_TRUE(TextFile::writeMadeFile(path, makeNew, &error)) << error.toStdString();
    EXPECT_EQ(TestFiles::read(path), "new and longer");
    struct stat made
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &made), 0);
    // The temporary file was made by another writer, yet the result has the old file's 0600.
    EXPECT_EQ(made.st_mode & 07777, 0600u) << "the old file's permissions are kept";
}

// A linked recording is copied a piece at a time, with the checks of every write.
TEST(TextFile, CopiesWholeOrLeavesTheDestinationAsItWas)
{
    QTemporaryDir dir;
    QByteArray recording;
    // 5 << 19 is 2,621,440 bytes, two and a half pieces of 1 << 20. The byte pattern repeats every
    // 251 bytes, which does not divide a piece, so a piece copied to the wrong offset would not
    // compare equal.
    for (int i = 0; i < (5 << 19); ++i) // two and a half pieces
        recording.append(char(i * 7 % 251));
    const QString source = TestFiles::write(dir.filePath(QStringLiteral("take.wav")), recording);
    const QString destination = TestFiles::write(dir.filePath(QStringLiteral("song.wav")), "old");

    QString error;
    EXPECT_FALSE(TextFile::copy(dir.filePath(QStringLiteral("missing.wav")), destination, &error));
    // A missing source fails at reading, before the destination is touched.
    EXPECT_TRUE(error.startsWith(QStringLiteral("read failed"))) << error.toStdString();
    for (const TextFile::WriteStep step : FailingWrites::kAllSteps) {
        const FailingWrites failing(step);
        // replaced starts true so the test sees copy set it to false when the old file was never
        // replaced.
        bool replaced = true;
        EXPECT_FALSE(TextFile::copy(source, destination, nullptr, &replaced)) << int(step);
        EXPECT_FALSE(replaced) << int(step);
    }
    EXPECT_EQ(TestFiles::read(destination), "old");

    // The check after the copy is in place fails with the old file gone: the caller must not say otherwise.
    {
        // Only the step after the copy is in place fails here, so copy reports failure and
        // replaced true.
        const FailingWrites failing(TextFile::WriteStep::Check);
        bool replaced = false;
        EXPECT_FALSE(TextFile::copy(source, destination, nullptr, &replaced));
        EXPECT_TRUE(replaced);
    }

    // Without failures the copy succeeds and the destination holds every byte of the recording.
    ASSERT_TRUE(TextFile::copy(source, destination, &error)) << error.toStdString();
    EXPECT_EQ(TestFiles::read(destination), recording);
}
