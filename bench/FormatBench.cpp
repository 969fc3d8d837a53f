#include "engine/text/Format.h"

#include <benchmark/benchmark.h>

namespace {

// A short pattern with a number and a word, as saves and log lines write them.
void BM_FormatTwoArguments(benchmark::State& state) {
    int id = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format("{0}|{1}|", id, std::string_view("Unlocked")));
        ++id;
    }
}
BENCHMARK(BM_FormatTwoArguments);

} // namespace
