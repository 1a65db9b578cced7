// The command line: options are never files, help and the version are answered on the terminal without a
// display, and files reach the running program as files.
#include "commandline.h"

#include "paths.h"
#include "singleinstance.h"
#include "translations.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

struct Answer
{
    int status;
    QString out;
    QString errors;
};

Answer answerOf(const QStringList &arguments)
{
    Answer answer;
    QTextStream out(&answer.out);
    QTextStream errors(&answer.errors);
    answer.status = CommandLine(arguments).answer(out, errors);
    return answer;
}

// The program as a user starts it from a terminal of no desktop: no display, no platform named.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

TEST(CommandLine, OptionsAreNeverFiles)
{
    using Request = CommandLine::Request;
    struct Case
    {
        QStringList arguments; // after the program
        Request request;
        QStringList files;
        QStringList forQt; // what the application object gets after the program
    };
    const Case cases[] = {
        {{}, Request::Run, {}, {}},
        {{"a.pro", "Songs/b.cho"}, Request::Run, {"a.pro", "Songs/b.cho"}, {}},
        {{"--help"}, Request::Help, {}, {}},
        {{"a.pro", "-h"}, Request::Help, {}, {}},
        {{"--version"}, Request::Version, {}, {}},
        {{"-v", "--help"}, Request::Version, {}, {}}, // the first request decides
        {{"--helpme"}, Request::Refused, {}, {}},
        {{"-x"}, Request::Refused, {}, {}},
        {{"a.pro", "--bogus", "--help"}, Request::Refused, {}, {}},
        // A file whose name begins with a dash: as a path, or after "--", where even "--help" is a file.
        {{"./-x"}, Request::Run, {"./-x"}, {}},
        {{"--", "-x", "--help"}, Request::Run, {"-x", "--help"}, {}},
        {{"-"}, Request::Run, {"-"}, {}},
        // Qt's own options go on with their values; the files stay ours.
        {{"-platform", "offscreen", "a.pro"}, Request::Run, {"a.pro"}, {"-platform", "offscreen"}},
        {{"--style=fusion", "-reverse", "b.pro"}, Request::Run, {"b.pro"}, {"--style=fusion", "-reverse"}},
        {{"a.pro", "-style", "-x"}, Request::Run, {"a.pro"}, {"-style", "-x"}}, // a value may begin with a dash
        {{"--", "-platform", "x"}, Request::Run, {"-platform", "x"}, {}},
        {{"-platform"}, Request::Run, {}, {"-platform"}},
        {{"--bogus=1"}, Request::Refused, {}, {}},
    };
    for (const Case &c : cases) {
        const QStringList arguments = QStringList{"/usr/bin/vellorin"} + c.arguments;
        const CommandLine commandLine(arguments);
        EXPECT_EQ(commandLine.request(), c.request) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(commandLine.files(), c.files) << c.arguments.join(u' ').toStdString();
        if (c.request != Request::Run)
            continue;
        std::vector<QByteArray> bytes;
        for (const QString &argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &argument : bytes)
            argv.push_back(argument.data());
        const std::vector<char *> kept = commandLine.applicationArguments(int(argv.size()), argv.data());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back(), nullptr) << "ends as argv ends";
        QStringList forQt;
        for (auto argument = kept.begin() + 1; argument + 1 < kept.end(); ++argument)
            forQt.append(QString::fromLocal8Bit(*argument));
        EXPECT_EQ(kept.front(), argv.front()) << "the program comes first";
        EXPECT_EQ(forQt, c.forQt) << c.arguments.join(u' ').toStdString();
    }
}

TEST(CommandLine, HelpVersionAndRefusalAnswerOnTheTerminal)
{
    const Answer help = answerOf({"/usr/bin/vellorin", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: vellorin [OPTION]... [FILE]...\n")) << help.out.toStdString();
    for (const char *part : {"--version", "--help", ".chordpro", "--  "})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
    EXPECT_TRUE(help.errors.isEmpty());

    const Answer version = answerOf({"vellorin", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Vellorin " VELLORIN_VERSION "\n"));

    const Answer refused = answerOf({"vellorin", "--frobnicate"});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.errors.startsWith("vellorin: unknown option '--frobnicate'\n")) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains("--help"));
}

TEST(CommandLine, AnswersInTheUsersLanguage)
{
    ASSERT_TRUE(Translations::install(QLocale(QLocale::German)));
    const Answer help = answerOf({"vellorin", "--help"});
    const Answer refused = answerOf({"vellorin", "-x"});
    Translations::remove();
    EXPECT_TRUE(help.out.startsWith("Aufruf: vellorin [OPTION]... [DATEI]...\n")) << help.out.toStdString();
    EXPECT_TRUE(refused.errors.startsWith("vellorin: unbekannte Option „-x“\n")) << refused.errors.toStdString();
}

TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    struct Case
    {
        QStringList arguments;
        int status;
        const char *out;    // what stdout begins with
        const char *errors; // what stderr begins with
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: vellorin ", ""},
        {{"--version"}, 0, "Vellorin " VELLORIN_VERSION "\n", ""},
        {{"song.pro", "--frobnicate"}, 2, "", "vellorin: unknown option '--frobnicate'"},
    };
    for (const Case &c : cases) {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.start(QStringLiteral(VELLORIN_EXECUTABLE), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(program.exitCode(), c.status) << c.arguments.join(u' ').toStdString();
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(out.left(qsizetype(qstrlen(c.out))), QString::fromUtf8(c.out));
        EXPECT_EQ(errors.left(qsizetype(qstrlen(c.errors))), QString::fromUtf8(c.errors));
        if (c.status != 0) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
    }
}

// "vellorin --help" while the program ran handed "--help" over as a file name, which the running program
// could not read.
TEST(CommandLine, OnlyFilesAreHandedToTheRunningProgram)
{
    // This test is the running program.
    SingleInstance running(SingleInstance::serverNameFor(Paths::supportDirectory()));
    ASSERT_TRUE(running.listen());
    QSignalSpy handedOver(&running, &SingleInstance::filesHandedOver);
    const QTemporaryDir folder;

    QProcess help;
    help.setProcessEnvironment(withoutDisplay());
    help.start(QStringLiteral(VELLORIN_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("Usage: "));

    QProcess second;
    second.setWorkingDirectory(folder.path());
    second.start(QStringLiteral(VELLORIN_EXECUTABLE), {"-platform", "offscreen", "./-x.pro", "--", "--help", "-y.pro"});
    // Whatever the help start had sent would have come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handedOver.isEmpty(); }, 20000));
    const QDir here(folder.path());
    EXPECT_EQ(handedOver.first().first().toStringList(),
              (QStringList{here.filePath("-x.pro"), here.filePath("--help"), here.filePath("-y.pro")}));
    // The event loop run while waiting may already have seen it end, and waitForFinished() is false then.
    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(handedOver.size(), 1);
}
