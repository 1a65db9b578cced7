// The shared main of the benchmarks that need fonts and the settings.
#include "guibenchmain.h"

#include "heappolicy.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

int GuiBenchMain::run(int argc, char **argv, const std::function<void()> &beforeRun)
{
    // The heap behaves as in the application.
    HeapPolicy::keepFreedMemory();
    // Settings and chord library come from a fresh support folder, not the user's.
    QTemporaryDir home;
    setenv("XDG_DATA_HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The print side's diagnostics are a few lines per song: kept out of the figures and the output.
    QLoggingCategory::setFilterRules(QStringLiteral("vellorin.info=false"));
    if (beforeRun)
        beforeRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
