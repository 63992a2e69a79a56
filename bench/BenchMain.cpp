// The benchmarks' main: logs go to standard error, so `--benchmark_format=json` on standard
// output stays parseable.
#include "engine/Core/Log.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    ds::Log::ToStandardError();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
