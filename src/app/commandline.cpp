// The command line read by hand: Qt's parser would need the application object, which needs the display.
#include "commandline.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <iterator>

namespace {

// One option the Qt application object takes, matched by its name without the dashes.
struct QtOption
{
    QLatin1StringView name;
    // The option and its value, or the option alone.
    int length;
};

// The options every Qt application takes, as the application object reads them (with one dash or two).
constexpr QtOption kQtOptions[] = {
    {QLatin1StringView("platform"), 2},        {QLatin1StringView("platformpluginpath"), 2},
    {QLatin1StringView("platformtheme"), 2},   {QLatin1StringView("plugin"), 2},
    {QLatin1StringView("qwindowgeometry"), 2}, {QLatin1StringView("qwindowicon"), 2},
    {QLatin1StringView("qwindowtitle"), 2},    {QLatin1StringView("session"), 2},
    {QLatin1StringView("display"), 2},         {QLatin1StringView("geometry"), 2},
    {QLatin1StringView("style"), 2},           {QLatin1StringView("stylesheet"), 2},
    {QLatin1StringView("reverse"), 1},         {QLatin1StringView("widgetcount"), 1},
};
// Qt's options that carry their value after "=" in the same argument.
constexpr QLatin1StringView kQtOptionsWithEquals[] = {QLatin1StringView("style"), QLatin1StringView("stylesheet"),
                                                      QLatin1StringView("qmljsdebugger")};

// Each argument, argv[0] included, is decoded with the local 8-bit encoding.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

bool isOption(const QString &argument)
{
    // A lone "-" is no option: it is taken as a file name.
    return argument.size() > 1 && argument.startsWith(u'-');
}

} // namespace

CommandLine::CommandLine(int argc, char **argv)
    : CommandLine(argumentsOf(argc, argv))
{}

CommandLine::CommandLine(const QStringList &arguments)
{
    read(arguments);
}

// Collects files in m_files and, in m_applicationArguments, the argv indices passed on to Qt.
// Help, version and a refused option stop the reading at once, so no argument after them is looked
// at.
void CommandLine::read(const QStringList &arguments)
{
    m_program = arguments.isEmpty() ? QStringLiteral("vellorin") : QFileInfo(arguments.first()).fileName();
    // Index 0 is always kept so that Qt still finds the program name first.
    m_applicationArguments.append(0);
    bool optionsEnded = false;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        // After "--", every argument is a file, even "-h".
        if (optionsEnded || !isOption(argument)) {
            m_files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            return answerOnly(Request::Help);
        } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            return answerOnly(Request::Version);
        } else if (const int length = qtOptionLength(arguments, index)) {
            for (int taken = 0; taken < length; ++taken)
                m_applicationArguments.append(index + taken);
            index += length - 1;
        } else {
            // Any option that is neither ours nor Qt's refuses the whole command line.
            m_refusedOption = argument;
            return answerOnly(Request::Refused);
        }
    }
}

void CommandLine::answerOnly(Request request)
{
    m_request = request;
    // m_applicationArguments keeps what was gathered so far.
    m_files.clear(); // nothing is opened
}

// Returns how many arguments the option takes, or 0 when it is not one of Qt's.
int CommandLine::qtOptionLength(const QStringList &arguments, qsizetype index)
{
    // Qt reads "--style" as "-style".
    const QString argument = arguments.at(index);
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    // Example: "--style=fusion" gives the name "style=fusion" with "=" at 5, and first(5) is
    // "style", so the result is 1. "-platform=xcb" gives 0 and is refused. An "=" at position 0
    // fails this test and falls through to the table, where it matches nothing.
    if (equals > 0)
        return std::any_of(std::begin(kQtOptionsWithEquals), std::end(kQtOptionsWithEquals),
                           [&name, equals](QLatin1StringView option) { return name.first(equals) == option; })
                   ? 1
                   : 0;
    for (const QtOption &option : kQtOptions)
        if (name == option.name)
            return int(std::min<qsizetype>(option.length, arguments.size() - index));
    return 0;
}

std::vector<char *> CommandLine::applicationArguments(int argc, char **argv) const
{
    // Maps the kept indices onto the argv given; an index at or past argc is dropped.
    std::vector<char *> kept;
    for (const qsizetype index : m_applicationArguments)
        if (index < argc)
            kept.push_back(argv[index]);
    kept.push_back(nullptr); // as argv ends
    return kept;
}

int CommandLine::answer(QTextStream &out, QTextStream &errors) const
{
    // Run writes nothing and returns 0; help and version return 0; a refused option returns 2.
    switch (m_request) {
    case Request::Help:
        out << usage();
        return 0;
    case Request::Version:
        out << QStringLiteral("Vellorin %1\n").arg(QStringLiteral(VELLORIN_VERSION));
        return 0;
    case Request::Refused:
        // The second line tells how to open a file whose name begins with "-": as "./" followed by
        // the name.
        errors << tr("%1: unknown option '%2'\n").arg(m_program, m_refusedOption)
               << tr("Try '%1 --help' for the options, or './%2' for a file of that name.\n")
                      .arg(m_program, m_refusedOption);
        return 2;
    case Request::Run:
        break;
    }
    return 0;
}

QString CommandLine::usage() const
{
    // The program's name from argv[0] stands for %1.
    return tr("Usage: %1 [OPTION]... [FILE]...\n"
              "Shows the songs of your song folder, chords above the words, and opens each\n"
              "FILE as a song; a song from outside the song folder is copied into it. When\n"
              "Vellorin runs already, it takes the files and this start ends.\n"
              "\n"
              "Song files: .pro .chordpro .chopro .cho .cpm .onsong .txt .tab .crd .pdf\n"
              "\n"
              "Options:\n"
              "  -h, --help     show this help and end\n"
              "  -v, --version  show the version and end\n"
              "  --             every argument after it is a file, even one beginning with '-'\n"
              "\n"
              "Qt's own options, such as -platform or -style, are passed on to Qt.\n")
        .arg(m_program);
}
