// Entry point: sets the application's identity, hands the files to a running Vellorin if there is one, makes the
// application delegate, launches and hands control to Qt's event loop. Files named on the command line are
// opened as songs; help, the version and a refused option are answered on the terminal, without a display.
#include "clock.h"
#include "commandline.h"
#include "heappolicy.h"
#include "mainwindowpanes.h"
#include "messageboxdialogs.h"
#include "paths.h"
#include "processend.h"
#include "singleinstance.h"
#include "songview.h"
#include "tcppeersession.h"
#include "translations.h"
#include "vellorinappdelegate.h"
#include "windowset.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// The answer in the user's language; a plain application object has what the translations need.
int answerOnTerminal(const CommandLine &commandLine, int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Translations::install(QLocale::system());
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return commandLine.answer(out, errors);
}

} // namespace

int main(int argc, char *argv[])
{
    HeapPolicy::keepFreedMemory();
    const CommandLine commandLine(argc, argv);
    if (commandLine.request() != CommandLine::Request::Run)
        return answerOnTerminal(commandLine, argc, argv);
    // The application object sees Qt's options only: a file never passes for one of them.
    std::vector<char *> qtArguments = commandLine.applicationArguments(argc, argv);
    int qtArgumentCount = int(qtArguments.size()) - 1;
    QApplication app(qtArgumentCount, qtArguments.data());
    QApplication::setOrganizationName(QStringLiteral("vellorin"));
    QApplication::setApplicationName(QStringLiteral("vellorin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vellorin"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORIN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VELLORIN_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/" VELLORIN_APP_ID ".svg")));

    const QStringList &files = commandLine.files();
    SingleInstance instance(SingleInstance::serverNameFor(Paths::supportDirectory()));
    if (instance.handOver(files))
        return 0;
    instance.listen();

    Translations::install(QLocale::system());
    MessageBoxDialogs dialogs;
    WindowSet windows(dialogs);
    VellorinAppDelegate delegate(dialogs, MainWindowPanes::maker(dialogs, Clock::system()));
    delegate.setToolWindows(&windows);
    delegate.setPeerSessionMaker(TcpPeerSession::maker(dialogs));
    // Once quitting has saved what must be kept, the process ends without waiting for background work.
    delegate.setProcessEnd([] { ProcessEnd::now(0); });
    QObject::connect(&instance, &SingleInstance::filesHandedOver, &delegate,
                     &VellorinAppDelegate::openFilesFromAnotherStart);
    delegate.applicationDidFinishLaunching();
    for (const QString &path : files)
        delegate.openFile(path);
    // Once the window shows, while the user picks a song.
    QTimer::singleShot(0, &SongView::prepareFonts);
    return app.exec();
}
