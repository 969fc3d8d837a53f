#include "src/ShippedGame.h"

#include "content/GameStats.h"
#include "data/SaveData.h"
#include "run/CurrentQuest.h"
#include "run/CurrentRunStats.h"
#include "run/InGameController.h"

#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

// Hill 1's monsters and the hill's side, as a run meets them; the statistics are sized for
// every definition, as the run sizes them.
const std::array<std::string, 12> HillNames{"Creature1A", "Creature1B", "Creature1C", "Creature1D",
                                            "Creature1E", "LittleChap", "Rascal1",    "LoveBug",
                                            "Trap1",      "Native1",    "PowerPlay",  "Gutter"};
constexpr std::size_t DefinitionCount = 44;

// A run's statistics after a first run over every name, cleared for the next.
squelbo::GameStats WarmStats() {
    squelbo::GameStats stats(DefinitionCount);
    for (const std::string& name : HillNames) {
        stats.ObstacleSquashed(name, 0);
        stats.ObstacleBounced(name);
    }
    stats.Clear();
    return stats;
}

// One squash, of the names in turn (every few the row goes on), across the colours.
void GameStatsSquash(benchmark::State& state) {
    squelbo::GameStats stats = WarmStats();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t n = (i / 2) % HillNames.size();
        stats.ObstacleSquashed(HillNames[n], static_cast<int>(i % 4) - 1, (i & 8) != 0, false);
        ++i;
        benchmark::DoNotOptimize(stats.SquashedWithFlame);
    }
}
BENCHMARK(GameStatsSquash);

void GameStatsBounce(benchmark::State& state) {
    squelbo::GameStats stats = WarmStats();
    std::size_t i = 0;
    for (auto _ : state) {
        stats.ObstacleBounced(HillNames[(i / 2) % HillNames.size()]);
        ++i;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(GameStatsBounce);

// Hill 1's first quest (squash five "Creature1A") judged against a run that has squashed and
// bounced off a few of each.
void CurrentQuestComplete(benchmark::State& state) {
    engine::test::Harness harness(squelbo::ShippedGameConfig());
    harness.LoadScene("Global");
    squelbo::SaveData::Instance()->Progress.SetTutorialsOn(false);
    squelbo::CurrentQuest* quest = nullptr;
    squelbo::CurrentRunStats* stats = nullptr;
    harness.Build("Run", [&quest, &stats](engine::Object& root) {
        stats = root.AddComponent<squelbo::CurrentRunStats>().Get();
        quest = root.AddComponent<squelbo::CurrentQuest>().Get();
    });
    harness.RunFrames(1);
    squelbo::InGameController::StateChanged.Raise(squelbo::InGameController::State::ResettingForRun);
    for (const std::string& name : HillNames) {
        stats->ObstacleSquashed(name, 1, false, false);
        stats->ObstacleBounced(name);
    }
    if (!quest->HasQuest()) {
        state.SkipWithError("hill 1 has no quest");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(quest->QuestComplete());
    }
}
BENCHMARK(CurrentQuestComplete);

} // namespace
