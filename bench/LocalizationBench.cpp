#include "foundation/Localization.h"

#include "engine/content/ContentStore.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A present key, looked up in the shipped table in its third column, as the labels of a
// screen ask for their texts when it opens.
void LocalizationGet(benchmark::State& state) {
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.SystemLanguage = "German";
    engine::test::Harness harness(config);
    squelbo::Localization::Init();
    const std::string key = "QUESTS_Won2";
    for (auto _ : state) {
        std::string text = squelbo::Localization::Get(key);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LocalizationGet);

void LocalizationPunctuatedNumber(benchmark::State& state) {
    engine::test::Harness harness;
    engine::ContentStore::Instance().AddText("Localization", "Key,English,French\nA,a,b\n");
    squelbo::Localization::SetLanguage("French");
    float value = 1234567;
    for (auto _ : state) {
        std::string text = squelbo::Localization::PunctuatedNumber(value, 2147483647);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LocalizationPunctuatedNumber);

} // namespace
