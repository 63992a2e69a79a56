/*
 * Measures the cost of a random float draw from a fixed seed.
 */
#include "engine/Core/Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomRange(benchmark::State& state) {
    ds::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(ds::Random::Range(0.0f, 1.0f));
}
BENCHMARK(BM_RandomRange);
