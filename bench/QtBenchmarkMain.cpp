// The main() of the benchmarks that need a Qt application: offscreen unless a platform is
// chosen, then every benchmark of the program.
#include "BenchWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    vorsetta::bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
