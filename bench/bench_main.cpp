// Entry of the benchmark program: the tests' run environment (one application object,
// offscreen) for the window benchmarks.
#include "support/test_environment.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    TestEnvironment env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
