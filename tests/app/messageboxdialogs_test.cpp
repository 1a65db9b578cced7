/*
 * Drives each modal panel of MessageBoxDialogs from a zero-delay timer queued before the blocking
 * run call, so the callback runs inside the panel's own event loop and finds it as the active
 * modal widget. The callbacks read what the panel shows, then click a button, press a key, accept,
 * reject or close. Each test then checks what the run call answered. The cases cover alerts and
 * their buttons, Return and Escape, closing from outside, open and save panels with their
 * extensions, print and page set-up, text prompts and their width, font and colour pickers, and
 * markup kept as plain text.
 */
#include "messageboxdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the alert once it is shown, from inside its event loop.
void whenShown(const std::function<void(QMessageBox &)> &act)
{
    // A zero-delay timer fires only when an event loop runs, and that loop is the alert's own. So
    // this must be called before the blocking `runAlert()`, and `act` then sees the box already
    // shown.
    QTimer::singleShot(0, [act] {
        // ASSERT_NE returns only from this lambda, so `act` is never given a null box.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

void click(QMessageBox &box, const QString &title)
{
    // Buttons are matched on their whole text, and the first match ends the search.
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == title)
            return button->click();
    }
    ADD_FAILURE() << "no button " << title.toStdString();
}

// The text format of each label of the widget that holds exactly the text.
QList<Qt::TextFormat> formatsOfLabelsShowing(const QWidget &widget, const QString &text)
{
    // Every label whose text is exactly `text` adds one entry, so the list length also counts the
    // labels showing it.
    QList<Qt::TextFormat> formats;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        if (label->text() == text)
            formats.append(label->textFormat());
    return formats;
}

} // namespace

// The three buttons, in the order the alert lists them, answer Default, Alternate and Other; the
// title becomes the box's text and the second string its informative text.
TEST(MessageBoxDialogs, AnswersWithTheClickedButton)
{
    const Dialogs::Alert alert{QStringLiteral("Rate it"), QStringLiteral("100% free"), QStringLiteral("Rate"),
                               QStringLiteral("No"), QStringLiteral("Later")};
    const std::pair<const char *, Dialogs::Answer> cases[] = {
        {"Rate", Dialogs::Answer::Default},
        {"No", Dialogs::Answer::Alternate},
        {"Later", Dialogs::Answer::Other},
    };
    MessageBoxDialogs dialogs;
    // One MessageBoxDialogs serves every case. Each pass queues its own click before `runAlert()`
    // blocks.
    for (const auto &[title, answer] : cases) {
        whenShown([title](QMessageBox &box) {
            EXPECT_EQ(box.text(), QStringLiteral("Rate it"));
            EXPECT_EQ(box.informativeText(), QStringLiteral("100% free"));
            EXPECT_EQ(box.buttons().size(), 3);
            click(box, QLatin1String(title));
        });
        EXPECT_EQ(dialogs.runAlert(alert), answer) << title;
    }
}

// Return presses whichever button `returnAnswer` names, not always the default one.
TEST(MessageBoxDialogs, ReturnPressesTheButtonTheAlertNames)
{
    using Answer = Dialogs::Answer;
    MessageBoxDialogs dialogs;
    for (const Answer pressed : {Answer::Default, Answer::Alternate, Answer::Other}) {
        Dialogs::Alert alert{QStringLiteral("Changed elsewhere"), QString(), QStringLiteral("Overwrite"),
                             QStringLiteral("Cancel"), QStringLiteral("Reload")};
        alert.returnAnswer = pressed;
        whenShown([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); });
        // The enum is printed as a number so a failure shows which case it was.
        EXPECT_EQ(dialogs.runAlert(alert), pressed) << int(pressed);
    }
}

TEST(MessageBoxDialogs, ClosingTakesTheAlertAwayUnanswered)
{
    MessageBoxDialogs dialogs;
    // Called before any alert exists, `closeAlert()` must do nothing and must not fail.
    dialogs.closeAlert(); // nothing shown: nothing happens
    whenShown([&dialogs](QMessageBox &box) {
        // The other button's title is left empty, and the box shows only two buttons: an empty
        // title adds none.
        EXPECT_EQ(box.buttons().size(), 2);
        // Closing from inside the shown alert ends `runAlert()` with Closed rather than with any
        // button's answer.
        dialogs.closeAlert();
    });
    const Dialogs::Alert alert{QStringLiteral("Rate it"), QString(), QStringLiteral("Rate"), QStringLiteral("No"), {}};
    EXPECT_EQ(dialogs.runAlert(alert), Dialogs::Answer::Closed);

    // Escape is an answer, not a closing: the alternate one.
    whenShown([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.runAlert(alert), Dialogs::Answer::Alternate);
}

TEST(MessageBoxDialogs, TheOpenPanelOffersItsTypesAndAnswersEveryFileChosen)
{
    // The files are created empty, only so that they exist for a dialog that accepts existing
    // files only.
    QTemporaryDir folder;
    const QStringList files = {folder.filePath(QStringLiteral("a.pro")), folder.filePath(QStringLiteral("b.png"))};
    for (const QString &file : files) {
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    }
    // The panel allows only the pro extension; with these two flags set, the dialog is expected to
    // allow several existing files.
    Dialogs::OpenPanel panel{folder.path(), {QStringLiteral("pro")}, true, true, "Pick songs", "Take"};
    MessageBoxDialogs dialogs;
    QTimer::singleShot(0, [&files] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Pick songs");
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Take");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        // The allowed extensions form one filter, followed by a filter for every file.
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Allowed files (*.pro)", "All files (*)"}));
        // Switching to All files lets b.png, which the pro filter would hide, be chosen as well.
        dialog->selectNameFilter(QStringLiteral("All files (*)"));
        // This is QFileDialog's form for several files: each name quoted, separated by spaces.
        dialog->selectFile(QStringLiteral("\"a.pro\" \"b.png\""));
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own accept checks the files
    });
    QStringList chosen = dialogs.runOpenPanel(panel);
    // Sorting removes any dependence on the order the dialog returns; `files` is already in sorted
    // order, a.pro before b.png.
    chosen.sort();
    EXPECT_EQ(chosen, files);

    // Closing the panel instead of accepting it is a cancel, and a cancel answers an empty list.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(dialogs.runOpenPanel(panel).isEmpty()) << "cancelled";
}

TEST(MessageBoxDialogs, ThePrintAndPageSetUpPanelsAnswerWhetherTheUserWentOn)
{
    QPrinter printer;
    MessageBoxDialogs dialogs;
    // Queues an accept or a reject for whichever modal dialog is shown next, so it is called again
    // before each blocking run.
    const auto answerWith = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    for (const bool accept : {true, false}) {
        answerWith(accept);
        EXPECT_EQ(dialogs.runPrintPanel(printer), accept);
        answerWith(accept);
        EXPECT_EQ(dialogs.runPageSetup(printer), accept);
    }
}

// `runTextAlert()` answers with the button and the typed text even on Cancel or Escape.
// `runTextPrompt()` answers nothing when the prompt is closed.
TEST(MessageBoxDialogs, ATextPromptAnswersWithTheButtonThatEndedItAndTheText)
{
    Dialogs::TextPrompt prompt;
    prompt.title = QStringLiteral("Tuning");
    prompt.text = QStringLiteral("E A D G B E");
    prompt.placeholder = QStringLiteral("Mi La Re Sol Si Mi");
    prompt.defaultButton = QStringLiteral("OK");
    prompt.alternateButton = QStringLiteral("Cancel");
    prompt.otherButton = QStringLiteral("Reset");
    const std::pair<const char *, Dialogs::Answer> cases[] = {
        {"OK", Dialogs::Answer::Default},
        {"Cancel", Dialogs::Answer::Alternate},
        {"Reset", Dialogs::Answer::Other},
        {nullptr, Dialogs::Answer::Alternate}, // Escape
    };
    MessageBoxDialogs dialogs;
    for (const auto &[title, answer] : cases) {
        QTimer::singleShot(0, [title = title] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto *field = dialog->findChild<QLineEdit *>();
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->placeholderText(), QStringLiteral("Mi La Re Sol Si Mi"));
            // The placeholder sits on the line edit, but focus goes to its parent, which the
            // message below calls the field's combo box.
            EXPECT_EQ(dialog->focusWidget(), field->parentWidget()) << "the field's combo box";
            // The text is changed before every kind of ending, so each answer, Escape included, is
            // checked to carry the typed text.
            field->setText(QStringLiteral("D A D G B E"));
            if (!title)
                return QTest::keyClick(dialog, Qt::Key_Escape);
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QLatin1String(title))
                    return button->click();
            }
            ADD_FAILURE() << "no button " << title;
        });
        const Dialogs::TextAnswer reply = dialogs.runTextAlert(prompt);
        EXPECT_EQ(reply.button, answer) << (title ? title : "Escape");
        EXPECT_EQ(reply.text, QStringLiteral("D A D G B E"));
        // After each case, a second prompt is closed without any button, and `runTextPrompt()`
        // must answer nullopt.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        EXPECT_EQ(dialogs.runTextPrompt(prompt), std::nullopt) << "closed: no text";
    }
}

// "New Playlist" and "Change Category" showed as "New Pla… Vellorin": the prompt was narrower than the title the
// window manager writes, the application's name after it.
TEST(MessageBoxDialogs, AShortTextPromptIsWideEnoughForItsTitle)
{
    MessageBoxDialogs dialogs;
    Dialogs::TextPrompt prompt;
    prompt.defaultButton = QStringLiteral("OK");
    prompt.alternateButton = QStringLiteral("Cancel");
    for (const char *title : {"New Playlist", "Change Category"}) {
        prompt.title = QLatin1String(title);
        // The callback fills `width` while the prompt is shown; it is read only after
        // `runTextAlert()` returns.
        int width = 0;
        QTimer::singleShot(0, [&width] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            width = dialog->width();
            dialog->close();
        });
        dialogs.runTextAlert(prompt);
        // The title bar's font is taken as the QMdiSubWindowTitleBar class font made bold.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // The expected title is the prompt's title, a spaced em dash, then the application's
        // display name.
        const QString shown = prompt.title + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
        // Room for the title and at least the frame's three buttons beside it.
        EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(shown) + 3 * QFontMetrics(font).height()) << title;
    }
}

// A name typed without an extension gets the first allowed one; a name that already has an allowed
// extension is kept as typed.
TEST(MessageBoxDialogs, ASavedNameWithoutExtensionGetsTheFirstAllowedOne)
{
    QTemporaryDir folder;
    const std::pair<const char *, const char *> cases[] = {
        {"Vellorin", "Vellorin.vellorinfontsettings"},
        {"mine.vellorinfontsettings", "mine.vellorinfontsettings"},
    };
    MessageBoxDialogs dialogs;
    // The fields are the folder, the suggested name, and the allowed extensions in order of
    // preference.
    const Dialogs::SavePanel panel{
        folder.path(), QStringLiteral("Vellorin"), {QStringLiteral("vellorinfontsettings"), QStringLiteral("json")}};
    for (const auto &[typed, saved] : cases) {
        QTimer::singleShot(0, [typed = typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            dialog->selectFile(QLatin1String(typed));
            static_cast<QDialog *>(dialog)->accept();
        });
        // The answer is the full path inside the folder, not just the typed name.
        EXPECT_EQ(dialogs.runSavePanel(panel), folder.filePath(QLatin1String(saved)));
    }
}

TEST(MessageBoxDialogs, TheFontAndColourPanelsStartOnTheGivenValueAndAnswerTheChoice)
{
    MessageBoxDialogs dialogs;
    const QFont serif(QStringLiteral("DejaVu Serif"), 17);
    // The colour has an alpha of zero, so the colour checks below hold only if the panel keeps the
    // alpha.
    const QColor clear(0, 0, 255, 0);
    for (const bool accept : {true, false}) {
        QTimer::singleShot(0, [accept, &serif] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Only the family is compared.
            EXPECT_EQ(dialog->currentFont().family(), serif.family());
            accept ? dialog->accept() : dialog->reject();
        });
        const std::optional<QFont> font = dialogs.runFontPanel(serif);
        EXPECT_EQ(font.has_value(), accept);
        if (font) {
            EXPECT_EQ(font->family(), serif.family());
        }

        QTimer::singleShot(0, [accept, &clear] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
            EXPECT_EQ(dialog->currentColor(), clear);
            accept ? dialog->accept() : dialog->reject();
        });
        // Nothing is picked, so an accepted panel answers the starting colour, and a rejected one
        // answers nullopt.
        EXPECT_EQ(dialogs.runColorPanel(clear), accept ? std::optional<QColor>(clear) : std::nullopt);
    }
}

TEST(MessageBoxDialogs, ShowsEveryTextAsTyped)
{
    // Names in questions come from song files and from other devices.
    const QString markup = QStringLiteral("<b>x</b> <img src=\"y.png\">");
    // The title and the informative text, each in a label that shows it as plain text.
    const QList<Qt::TextFormat> plainTwice = {Qt::PlainText, Qt::PlainText};
    MessageBoxDialogs dialogs;
    whenShown([&](QMessageBox &box) {
        // Exactly two labels show the markup, and both show it as plain text, so no tag is read as
        // bold or as an image.
        EXPECT_EQ(formatsOfLabelsShowing(box, markup), plainTwice);
        click(box, QStringLiteral("OK"));
    });
    // The alert has only a default button, which the callback clicks.
    dialogs.runAlert({markup, markup, QStringLiteral("OK"), {}, {}});

    QTimer::singleShot(0, [&] {
        QWidget *prompt = QApplication::activeModalWidget();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(formatsOfLabelsShowing(*prompt, markup), plainTwice);
        QTest::keyClick(prompt, Qt::Key_Escape);
    });
    // The first two fields carry the markup. Escape ends the prompt, and its answer is not
    // checked.
    dialogs.runTextPrompt(
        {markup, markup, QString(), {}, QStringLiteral("OK"), QStringLiteral("Cancel"), QString(), QString()});
}
