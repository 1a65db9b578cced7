// Commands that write the shown song after another program changed, renamed or moved its file: the other version is
// never written over or thrown away unasked, and the editor's unsaved edits are never dropped unasked.
#include "doubleclicktextview.h"
#include "panestestwindow.h"
#include "prefs.h"
#include "songcontextmenus.h"
#include "songeditviewcontroller.h"
#include "songlistviewcontroller.h"
#include "textfile.h"
#include "vellorinappdelegate.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <functional>

namespace {

class OutsideChangesTest : public PanesTestWindow
{
protected:
    void SetUp() override
    {
        writeSampleFolder();
        launch();
        prefs().setAllowAutoCorrectInEditor(true);
        clickRow(rowOfTitle("Yesterday"));
    }

    // Another program writes the file anew, longer than before.
    void rewriteOutside(const QString &file, const QString &text) { ASSERT_TRUE(TextFile::write(file, text)); }
    QString editorText() const { return editor().songTextView()->rawText(); }

    const QString yesterday = path("Blues/Yesterday.pro");
    const QString theirs = QStringLiteral("{title: Yesterday}\n{subtitle: Beatles}\n{key: F}\n[F]Yesterday, theirs\n");

    struct Command
    {
        const char *name;
        std::function<void(OutsideChangesTest &)> run;
        const char *written; // what the command puts into the text
    };
    const std::vector<Command> commands{
        {"tag", [](OutsideChangesTest &test) { test.songList().menus().tagSelected("live"); }, "{tag: live}"},
        {"capo", [](OutsideChangesTest &test) { test.delegate->setCapo(3); }, "{Capo: 3}"},
    };
};

} // namespace

// Without edits in the editor the other program's version is taken in, and the command writes into it.
TEST_F(OutsideChangesTest, MetadataCommandsWriteIntoTheOtherProgramsVersion)
{
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        clickRow(rowOfTitle("Yesterday"));
        rewriteOutside(yesterday, theirs);
        dialogs.asked.clear();
        command.run(*this);
        EXPECT_TRUE(dialogs.asked.isEmpty()) << qPrintable(dialogs.asked.value(0).title);
        const QString onDisk = read(yesterday);
        EXPECT_TRUE(onDisk.contains("theirs")) << qPrintable(onDisk);
        EXPECT_TRUE(onDisk.contains(QString::fromLatin1(command.written))) << qPrintable(onDisk);
        EXPECT_EQ(editorText(), onDisk);
        EXPECT_FALSE(delegate->canSave());
    }
}

// With edits in the editor the user is asked, and Return keeps both versions: the command used to read the other
// version over the editor's text (and its undo history), saying nothing on disk had changed.
TEST_F(OutsideChangesTest, MetadataCommandsAskWhenTheEditorHoldsEditsAndACancelKeepsBoth)
{
    using Answer = Dialogs::Answer;
    struct Case
    {
        const char *answer;
        std::deque<Answer> answers;
        bool fileIsTheirs;
        bool editsKept;
        bool written;
    };
    const Case cases[] = {
        {"Cancel", {Answer::Alternate}, true, true, false},
        {"a closed question", {Answer::Closed}, true, true, false},
        {"Overwrite", {Answer::Default}, false, true, true},
        {"Reload", {Answer::Other, Answer::Default}, true, false, true},
    };
    for (const Command &command : commands) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.answer);
            clickRow(rowOfTitle("Yesterday"));
            const QString before = read(yesterday);
            typeIntoEditor("mine");
            ASSERT_TRUE(delegate->canSave());
            rewriteOutside(yesterday, theirs);
            dialogs.asked.clear();
            dialogs.answers = c.answers;
            command.run(*this);
            ASSERT_EQ(dialogs.asked.size(), qsizetype(c.answers.size()));
            EXPECT_EQ(dialogs.asked.at(0).title, "The file \u201cYesterday.pro\u201d was changed by another program.");
            EXPECT_EQ(dialogs.asked.at(0).returnAnswer, Answer::Alternate);
            EXPECT_EQ(dialogs.asked.at(0).alternateButton, "Cancel");
            const QString onDisk = read(yesterday);
            EXPECT_EQ(onDisk.contains("theirs"), c.fileIsTheirs) << qPrintable(onDisk);
            EXPECT_EQ(onDisk.contains(QString::fromLatin1(command.written)), c.written) << qPrintable(onDisk);
            EXPECT_EQ(editorText().contains("mine"), c.editsKept) << qPrintable(editorText());
            if (!c.written) {
                EXPECT_TRUE(editor().songTextView()->document()->isUndoAvailable()) << "the typing can be undone";
            }
            // Back to a clean state for the next case.
            editor().discardEdits();
            ASSERT_TRUE(TextFile::write(yesterday, before));
            delegate->currentSong()->reloadFromDisk();
            editor().refresh();
        }
    }
}

// Change Category used to forget which file the song had read: the text in memory went into the new folder and the
// newer file was unlinked for good, and later saves of the shown song wrote over outside changes unasked.
TEST_F(OutsideChangesTest, ChangingTheCategoryMovesTheNewerFileAndLaterSavesStillAsk)
{
    rewriteOutside(yesterday, theirs);
    selectRows({"Yesterday"});
    dialogs.textAnswers = {QStringLiteral("Archive")};
    songList().changeCategoryOfSelectedSongs();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    const QString moved = path("Archive/Yesterday - Beatles.pro");
    EXPECT_EQ(read(moved), theirs);
    EXPECT_FALSE(QFile::exists(yesterday));
    ASSERT_TRUE(currentSong());
    EXPECT_EQ(currentSong()->path(), moved);
    EXPECT_EQ(editorText(), theirs);

    typeIntoEditor("mine");
    const QString later = theirs + QStringLiteral("and later\n");
    rewriteOutside(moved, later);
    dialogs.answers = {Dialogs::Answer::Alternate};
    EXPECT_FALSE(delegate->saveCurrentSongInteractive(false));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title,
              "The file \u201cYesterday - Beatles.pro\u201d was changed by another program.");
    EXPECT_EQ(read(moved), later);
    EXPECT_TRUE(editorText().endsWith("mine"));
}

// A save after another program renamed the file used to write the old name again, so the song was listed twice.
TEST_F(OutsideChangesTest, ASaveAfterAnOutsideRenameOrMoveWritesTheFileWhereItWent)
{
    const struct
    {
        const char *to;
        const char *category;
    } cases[] = {{"Blues/Yesterday (renamed).pro", "Blues"}, {"Live/Yesterday.pro", "Live"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        clickRow(rowOfTitle("Yesterday"));
        const QString from = currentSong()->path();
        const QString to = path(QString::fromUtf8(c.to));
        typeIntoEditor("x");
        ASSERT_TRUE(QFile::rename(from, to));
        ASSERT_TRUE(delegate->saveCurrentSongInteractive(false));
        EXPECT_FALSE(QFile::exists(from)) << "the old name is not written again";
        EXPECT_TRUE(read(to).endsWith("x"));
        EXPECT_EQ(currentSong()->path(), to);
        EXPECT_EQ(currentSong()->category(), QString::fromUtf8(c.category));
        EXPECT_EQ(rowTitles().count("Yesterday"), 1);
    }
}

// A category move that fails leaves no folder behind, and says that the song stays where it was.
TEST_F(OutsideChangesTest, AFailedCategoryMoveRemovesTheFolderItMade)
{
    ASSERT_TRUE(QFile::remove(path("Live/Wild Rover.pro"))); // gone before the move
    selectRows({"Wild Rover"});
    dialogs.textAnswers = {QStringLiteral("Fresh")};
    songList().changeCategoryOfSelectedSongs();
    EXPECT_FALSE(QFileInfo::exists(path("Fresh")));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title,
              "The category \u201cFresh\u201d for \u201cWild Rover\u201d could not be saved.");
    EXPECT_TRUE(dialogs.asked.at(0).informativeText.endsWith("The song stays where it was."))
        << qPrintable(dialogs.asked.at(0).informativeText);
}
