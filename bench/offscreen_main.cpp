// The main() of the benchmarks that need widgets: an offscreen QApplication (unless a platform
// is asked for), every box answered at once so none waits for a person, then Google Benchmark.
#include "shared/Boxes.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Boxes::setHook([](const Boxes::Call &) { return Boxes::Reply(); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
