// Long play without a person: `squelbo_soak --runs N` plays N consecutive runs through the
// game's own flow and checks that memory stays flat; `squelbo_soak --balance` plays landing runs
// from a fresh save, spending between runs, and prints how the game's economy paces a player.
#include "src/ShippedGame.h"
#include "support/BetweenRuns.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedPlayer.h"

#include "ball/Tumbix.h"
#include "content/ClayCollection.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/HeapInUse.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo::soak {
namespace {

using test::ScriptedPlayer;
using RunState = InGameController::State;

// The longest a run may take before it counts as stuck: well over the 700 m hill's roll.
constexpr int MaxRunFrames = 12000;

// The shipped game headless from its first scene, with the scripted player at its controls.
class Game {
public:
    explicit Game(std::uint64_t seed = 1) : _harness(Config(seed)), _input(engine::test::ScriptedInput::Attach(_harness.GetEngine())), _player(_harness, *_input) {}

    engine::test::Harness& Harness() { return _harness; }
    ScriptedPlayer& Player() { return _player; }
    // The errors and warnings logged since the last call; the log is emptied, so that a long
    // soak does not keep every line it made.
    int TakeComplaints() {
        const int complaints = _log.Count(engine::LogLevel::Error) + _log.Count(engine::LogLevel::Warning);
        _log.Clear();
        return complaints;
    }

private:
    static engine::EngineConfig Config(std::uint64_t seed) {
        engine::EngineConfig config = ShippedGameConfig();
        config.FirstScene = "Boot";
        config.Seed = seed;
        return config;
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    std::shared_ptr<engine::test::ScriptedInput> _input;
    ScriptedPlayer _player;
};

// The kinds of run the soak alternates; a count is compared only with the same kind's.
enum class Kind { QuestLanding, QuestAvalanche, MonsterLove };
constexpr std::array<std::string_view, 3> KindNames{"quest-landing", "quest-avalanche", "monsterlove"};

Kind KindOfRun(int run) {
    if (run % 10 == 0) {
        return Kind::MonsterLove;
    }
    return run % 2 == 1 ? Kind::QuestLanding : Kind::QuestAvalanche;
}

struct Sample {
    int Run = 0;
    Kind Of = Kind::QuestLanding;
    RunState Ended = RunState::NotStarted;
    std::size_t Heap = 0;
    std::size_t Objects = 0;
    std::size_t Components = 0;
    std::size_t ContentItems = 0;
    std::size_t Scenes = 0;
};

void CountLive(const engine::Object& object, Sample& sample) {
    ++sample.Objects;
    sample.Components += object.Components().size();
    for (const engine::Object* child : object.Children()) {
        CountLive(*child, sample);
    }
}

Sample TakeSample(int run, Kind kind) {
    Sample sample{run, kind, ScriptedPlayer::State(), engine::test::HeapInUse()};
    for (const engine::Object* root : engine::World::Current().Roots()) {
        CountLive(*root, sample);
    }
    sample.ContentItems = engine::ContentStore::Instance().CachedCount();
    sample.Scenes = engine::SceneManager::Instance().LoadedScenes().size();
    return sample;
}

void Print(const Sample& sample) {
    std::printf("run %5d %-16s %-24s heap %10zu  objects %6zu  components %6zu  content %5zu  scenes %zu\n", sample.Run,
                KindNames[static_cast<std::size_t>(sample.Of)].data(),
                std::string(InGameController::StateName(sample.Ended)).c_str(), sample.Heap, sample.Objects,
                sample.Components, sample.ContentItems, sample.Scenes);
}

// Least squares slope of the heap over the samples from `from` on, in bytes per run.
double HeapSlope(const std::vector<Sample>& samples, int from) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& sample : samples) {
        if (sample.Run < from) {
            continue;
        }
        const double x = sample.Run;
        const double y = static_cast<double>(sample.Heap);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double denominator = n * sxx - sx * sx;
    return n < 2 || denominator == 0 ? 0 : (n * sxy - sx * sy) / denominator;
}

// Starts the next run: from the map, or through "Play again" and the mode choice.
bool StartRun(ScriptedPlayer& player, bool fromMap, bool adventure) {
    const bool started = fromMap ? player.ReachWorldMap() && player.StartRunFromMap(adventure) : player.PlayAgain(adventure);
    return started && player.AwaitRoll();
}

int Soak(int runs) {
    constexpr int WarmUpRuns = 50;
    constexpr std::size_t HeapMargin = std::size_t{1} << 20;
    constexpr double MaxSlope = 256;
    const auto started = std::chrono::steady_clock::now();
    Game game;
    ScriptedPlayer& player = game.Player();
    if (!player.ReachWorldMap()) {
        std::fprintf(stderr, "squelbo_soak: the world map never came up\n");
        return 1;
    }
    test::WholeRunSave{.HillId = 5, .MonsterLoveUnlocked = true}.Apply();
    CurrentHill::Instance()->SetID(1);
    std::vector<Sample> samples;
    // A kind of run on each of the two hills, measured against its own sample once that hill
    // has had its 50 warm-up runs: the hills' pools differ.
    std::array<std::optional<Sample>, 6> baseline;
    std::array<int, 2> runsOnHill{};
    std::optional<std::size_t> baselineHeap;
    int breaches = 0;
    bool fromMap = true;
    for (int run = 1; run <= runs; ++run) {
        const Kind kind = KindOfRun(run);
        const bool adventure = kind != Kind::MonsterLove;
        const auto line = kind == Kind::QuestLanding ? ScriptedPlayer::Line::Steer : ScriptedPlayer::Line::AcrossHill;
        if (!StartRun(player, fromMap, adventure) || !player.PlayRun(line, MaxRunFrames)) {
            std::fprintf(stderr, "squelbo_soak: run %d (%s) stuck in %s\n", run, KindNames[static_cast<std::size_t>(kind)].data(),
                         std::string(InGameController::StateName(ScriptedPlayer::State())).c_str());
            return 1;
        }
        if (const int complaints = game.TakeComplaints(); complaints > 0) {
            std::printf("run %d logged %d errors or warnings\n", run, complaints);
        }
        const Sample sample = TakeSample(run, kind);
        samples.push_back(sample);
        if (run % 100 == 0 || run == 1) {
            Print(sample);
        }
        if (run == WarmUpRuns) {
            baselineHeap = sample.Heap;
        }
        const std::size_t hill = CurrentHill::Instance()->ID() == 1 ? 0 : 1;
        ++runsOnHill[hill];
        // A run is measured with the runs that ended as it did: a landing run the avalanche
        // caught leaves its grooves alive, as the avalanche runs do.
        const Kind ended = kind == Kind::QuestLanding && sample.Ended == RunState::ShowingResultsGameOver ? Kind::QuestAvalanche : kind;
        std::optional<Sample>& kindBaseline = baseline[hill * 3 + static_cast<std::size_t>(ended)];
        if (runsOnHill[hill] >= WarmUpRuns && !kindBaseline) {
            kindBaseline = sample;
        }
        if (baselineHeap && sample.Heap > *baselineHeap + HeapMargin) {
            std::printf("breach: run %d heap %zu over run %d's %zu by more than 1 MiB\n", run, sample.Heap, WarmUpRuns,
                        *baselineHeap);
            ++breaches;
        }
        if (kindBaseline && run > kindBaseline->Run &&
            (sample.Objects > kindBaseline->Objects || sample.Components > kindBaseline->Components ||
             sample.ContentItems > kindBaseline->ContentItems || sample.Scenes > kindBaseline->Scenes)) {
            std::printf("breach: run %d has more live things than run %d of its kind on its hill\n", run, kindBaseline->Run);
            Print(*kindBaseline);
            Print(sample);
            ++breaches;
        }
        // Every hundredth run goes back to the map and changes hill, so both run scenes unload.
        fromMap = run % 100 == 0;
        if (fromMap) {
            if (!player.TapResultsButton(false)) {
                std::fprintf(stderr, "squelbo_soak: no way back to the map after run %d\n", run);
                return 1;
            }
            if (!player.ReachWorldMap()) {
                std::fprintf(stderr, "squelbo_soak: the map did not come back after run %d\n", run);
                return 1;
            }
            CurrentHill::Instance()->SetID(CurrentHill::Instance()->ID() == 1 ? 5 : 1);
        }
    }
    const double slope = HeapSlope(samples, 100);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d runs in %.1f s; heap slope over runs 100-%d: %.1f bytes a run\n", runs, seconds, runs, slope);
    if (runs >= 100 && slope >= MaxSlope) {
        std::printf("breach: the heap grows by %.1f bytes a run (limit %.0f)\n", slope, MaxSlope);
        ++breaches;
    }
    return breaches == 0 ? 0 : 1;
}

// Game seconds from the roll's start to the landing, or to the avalanche's catch, of the run
// being played while it lives.
class RollClock {
public:
    RollClock()
        : _connection(InGameController::StateChanged.SubscribeScoped([this](RunState state) {
              if (state == RunState::RollingTop) {
                  _rolledAt = engine::Time::UnscaledTime();
              } else if (state == RunState::Landed || state == RunState::ConsumedByAvalanche) {
                  _endedAt = engine::Time::UnscaledTime();
              }
          })) {}

    double Seconds() const { return _rolledAt >= 0 && _endedAt >= _rolledAt ? _endedAt - _rolledAt : 0; }

private:
    float _rolledAt = -1;
    float _endedAt = -1;
    engine::ScopedConnection _connection;
};

int QuestsDone(const HillData& hill) { return hill.BeastDefeatedCount * QuestDatabase::Instance()->QuestCount(hill.ID) + hill.CurrentQuestIndex; }

bool Caught() { return ScriptedPlayer::State() == RunState::ShowingResultsGameOver; }

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string When(int run) { return run == 0 ? std::string("never") : "run " + std::to_string(run); }

// The run each hill was last played in, 0 before its first.
using LastPlayed = std::array<int, HillDatabase::HillCount + 1>;

// A hill's next quest is within reach unless it needs a power play, which these players never
// launch; after each three failures in a row a player leaves it for five runs, then tries again.
bool NextQuestWithinReach(const HillData& hill, int run, const LastPlayed& lastPlayed) {
    constexpr int FailsBeforeMovingOn = 3;
    constexpr int RunsAway = 5;
    const Quest* quest = QuestDatabase::Instance()->GetQuest(hill.ID, hill.CurrentQuestIndex);
    return quest != nullptr && dynamic_cast<const QuestSquashWithPowerup*>(quest) == nullptr &&
           (hill.CurrentQuestFails % FailsBeforeMovingOn != 0 || hill.CurrentQuestFails == 0 ||
            run - lastPlayed[static_cast<std::size_t>(hill.ID)] > RunsAway);
}

// As a player chooses on the map for the next run: the lowest hill whose quest list is not yet
// done while its next quest is within reach, so that hill 1's boss is met; else the newest hill.
int HillToPlay(const SaveData& save, int run, const LastPlayed& lastPlayed) {
    const int newest = test::BetweenRuns::HighestUnlockedHill();
    for (int id = 1; id < newest; ++id) {
        const HillData& hill = *save.Hills.GetHillByID(id);
        if (hill.BeastDefeatedCount == 0 && NextQuestWithinReach(hill, run, lastPlayed)) {
            return id;
        }
    }
    return newest;
}

// A player's progress from a fresh save: landing runs on the hill it chooses, spending between
// runs in its own order on that hill's shop.
struct Progress {
    std::array<int, HillDatabase::HillCount + 1> HillUnlockedAt{};
    int BossBeatenAt = 0;
    int LongestWithNothingAffordable = 0;
    int Caught = 0;
    std::vector<double> Seconds;
};

void PrintSummary(const char* name, const Progress& progress, int runs) {
    std::printf("%s summary over %d runs:\n  hills unlocked:", name, runs);
    for (int id = 1; id <= HillDatabase::HillCount; ++id) {
        std::printf(" %d at %s%s", id, id == 1 ? "start" : When(progress.HillUnlockedAt[id]).c_str(),
                    id == HillDatabase::HillCount ? "\n" : ",");
    }
    std::printf("  hill 1's boss beaten and MonsterLove open at %s\n", When(progress.BossBeatenAt).c_str());
    std::printf("  longest stretch with nothing affordable: %d runs\n", progress.LongestWithNothingAffordable);
    std::printf("  caught by the avalanche: %d of %d runs\n", progress.Caught, runs);
    const std::vector<double>& seconds = progress.Seconds;
    if (!seconds.empty()) {
        const std::vector<double> first60(seconds.begin(), seconds.begin() + std::min<std::ptrdiff_t>(60, std::ssize(seconds)));
        std::printf("  roll seconds: shortest %.1f, median %.1f, longest %.1f; median of the first 60 %.1f; first run %.1f\n",
                    *std::min_element(seconds.begin(), seconds.end()), Median(seconds),
                    *std::max_element(seconds.begin(), seconds.end()), Median(first60), seconds.front());
    }
}

int PlayProgress(const char* name, test::BetweenRuns::Priority priority, int runs, Progress& progress) {
    Game game;
    ScriptedPlayer& player = game.Player();
    if (!player.ReachWorldMap()) {
        std::fprintf(stderr, "squelbo_soak: the world map never came up\n");
        return 1;
    }
    SaveData& save = *SaveData::Instance();
    std::printf("%s\n%4s %4s %5s %-22s %8s %6s %8s %8s %6s  %s\n", name, "run", "hill", "level", "outcome", "seconds",
                "metres", "gained", "held", "quests", "purchases");
    int nothingAffordable = 0;
    bool fromMap = true;
    LastPlayed lastPlayed{};
    for (int run = 1; run <= runs; ++run) {
        const int hillId = HillToPlay(save, run, lastPlayed);
        lastPlayed[static_cast<std::size_t>(hillId)] = run;
        if (fromMap) {
            CurrentHill::Instance()->SetID(hillId);
        }
        const RollClock clock;
        if (!StartRun(player, fromMap, true) || !player.PlayRun(ScriptedPlayer::Line::Steer, MaxRunFrames)) {
            std::fprintf(stderr, "squelbo_soak: balance run %d stuck in %s\n", run,
                         std::string(InGameController::StateName(ScriptedPlayer::State())).c_str());
            return 1;
        }
        const InGameController& controller = *InGameController::Instance();
        progress.Seconds.push_back(clock.Seconds());
        progress.Caught += Caught() ? 1 : 0;
        const HillData& hill = *save.Hills.GetHillByID(hillId);
        const int level = hill.UpgradeLevel;
        nothingAffordable = test::BetweenRuns::AnythingAffordable(hillId) ? 0 : nothingAffordable + 1;
        progress.LongestWithNothingAffordable = std::max(progress.LongestWithNothingAffordable, nothingAffordable);
        std::string purchases;
        for (std::string bought = test::BetweenRuns::SpendClay(hillId, priority); !bought.empty();
             bought = test::BetweenRuns::SpendClay(hillId, priority)) {
            purchases += (purchases.empty() ? "" : ", ") + bought;
        }
        std::printf("%4d %4d %5d %-22s %8.1f %6d %8.0f %8.0f %6d  %s\n", run, hillId, level,
                    std::string(InGameController::StateName(controller.CurrentState())).c_str(), clock.Seconds(),
                    controller.MetersFlown, controller.ClayCollectedThisRun.Amount(0), save.ClayCollected.Amount(0),
                    QuestsDone(hill), purchases.c_str());
        const int highest = test::BetweenRuns::HighestUnlockedHill();
        for (int id = 2; id <= highest; ++id) {
            progress.HillUnlockedAt[id] = progress.HillUnlockedAt[id] == 0 ? run : progress.HillUnlockedAt[id];
        }
        if (progress.BossBeatenAt == 0 && save.Hills.GetHillByID(1)->MonsterLoveUnlocked()) {
            progress.BossBeatenAt = run;
        }
        // Another hill is played from the map, as the world map will choose it.
        fromMap = HillToPlay(save, run + 1, lastPlayed) != hillId;
        if (fromMap && !player.TapResultsButton(false)) {
            return 1;
        }
    }
    return 0;
}

// One run on hill 1 at level 0 from a fresh save for each seed; counts the landings.
int FirstRuns(ScriptedPlayer::Line line, int seeds, std::vector<double>& seconds) {
    int landed = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Game game(static_cast<std::uint64_t>(seed));
        ScriptedPlayer& player = game.Player();
        const RollClock clock;
        if (!player.ReachWorldMap() || !StartRun(player, true, true) || !player.PlayRun(line, MaxRunFrames)) {
            std::fprintf(stderr, "squelbo_soak: first run with seed %d stuck\n", seed);
            return -1;
        }
        landed += Caught() ? 0 : 1;
        seconds.push_back(clock.Seconds());
    }
    return landed;
}

int Balance(int runs) {
    constexpr int Seeds = 10;
    std::array<Progress, 2> players;
    if (PlayProgress("steering player, hills first", test::BetweenRuns::Priority::Hills, runs, players[0]) != 0 ||
        PlayProgress("steering player, casts and packs first", test::BetweenRuns::Priority::CastsAndPacks, runs,
                     players[1]) != 0) {
        return 1;
    }
    PrintSummary("hills first", players[0], runs);
    PrintSummary("casts and packs first", players[1], runs);
    const std::array<std::pair<const char*, ScriptedPlayer::Line>, 2> newcomers{
        {{"a straight stroke every second", ScriptedPlayer::Line::Straight}, {"no input", ScriptedPlayer::Line::Idle}}};
    for (const auto& [name, line] : newcomers) {
        std::vector<double> seconds;
        const int landed = FirstRuns(line, Seeds, seconds);
        if (landed < 0) {
            return 1;
        }
        std::printf("first run, %s: landed in %d of %d seeds, caught in %d; roll seconds", name, landed, Seeds, Seeds - landed);
        for (const double s : seconds) {
            std::printf(" %.1f", s);
        }
        std::printf("\n");
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: squelbo_soak [--runs N] | --balance [--runs N]\n");
    return 2;
}

} // namespace
} // namespace squelbo::soak

int main(int argc, char** argv) {
    int runs = -1;
    bool balance = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--balance") {
            balance = true;
        } else if (argument == "--runs" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || value < 1 || value > 1000000) {
                return squelbo::soak::Usage();
            }
            runs = static_cast<int>(value);
        } else {
            return squelbo::soak::Usage();
        }
    }
    if (balance) {
        return squelbo::soak::Balance(runs < 0 ? 100 : runs);
    }
    return squelbo::soak::Soak(runs < 0 ? 1000 : runs);
}
