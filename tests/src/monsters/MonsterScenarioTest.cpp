// The monsters of a first run on hill 1 as a player meets them, headless from the first scene
// with a fresh save: the pools the hill loads, the welcome row the reset spawns, and the ball
// rolling straight down into its middle creature.
#include "src/content/PendingContentWarnings.h"
#include "src/shell/FlowFixture.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/ObstacleCast.h"
#include "content/ObstacleSpawnCriteriaBase.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "run/CurrentRunStats.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;
using MouldState = ObstacleMould::State;

// Asked about every available cast, it names each and takes none, so the pick draws no number.
class CastLister final : public ObstacleSpawnCriteriaBase {
public:
    bool Matches(ObstacleCast& cast, int /*currentHillUpgradeLevel*/) const override {
        Seen.push_back(cast.Id);
        return false;
    }
    mutable std::vector<CastId> Seen;
};

struct Seen {
    std::string Name;
    int Colour = 0;
    float X = 0;
    float Z = 0;
    MouldState State = MouldState::Unspawned;
};

class MonsterScenarioTest : public FlowFixture {
protected:
    static HillObstacles& Obstacles() { return *HillObstacles::Instance(); }
    static InGameController* Run() { return InGameController::Instance(); }

    static std::vector<Seen> Registered() {
        std::vector<Seen> seen;
        for (const engine::Ref<ObstacleMould>& mould : Obstacles().Spawned()) {
            if (mould) {
                const engine::Vector3 at = mould->GetTransform().Position();
                seen.push_back({mould->GetObject().Name(), mould->ColourIndex, at.x, at.z, mould->CurrentState});
            }
        }
        return seen;
    }

    // Play on the map into Quest. The reset and the start of the wait for the roll pass within
    // one frame, so what the reset left is taken as the run starts waiting.
    void ReachWaitingToRoll() {
        engine::ScopedConnection waiting = InGameController::StateChanged.SubscribeScoped([this](RunState state) {
            if (state == RunState::WaitingToRoll) {
                AtWaiting = Registered();
                PausedAtWaiting = Run()->Paused;
                CastLister lister;
                Obstacles().GetRandomCastByCriteria(lister, 0);
                CastsAtWaiting = lister.Seen;
            }
        });
        ReachWorldMap();
        PressPlayOnMap();
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        ASSERT_TRUE(harness.RunUntil([this] { return !AtWaiting.empty(); }, 600));
    }

    std::vector<Seen> AtWaiting;
    std::vector<CastId> CastsAtWaiting;
    bool PausedAtWaiting = false;
};

TEST_F(MonsterScenarioTest, AFirstRunOnHillOneSquashesTheWelcomeRowsMiddleCreature) {
    ReachWaitingToRoll();
    ASSERT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::Quest);

    // 1. The pools as the hill scene sizes them: 6 per creature mould, 3 imps (and so 3 love bugs),
    // 12 rascals (a MonsterLove swarm's peak), 2 traps, 5 natives and 3 power pills.
    const std::vector<std::pair<std::string, int>> pools{
        {"Creature1A", 6}, {"Creature1B", 6}, {"Creature1C", 6}, {"Creature1D", 6}, {"Creature1E", 6}, {"LittleChap", 3},
        {"LoveBug", 3},    {"Rascal1", 12},   {"Trap1", 2},      {"Native1", 5},    {"PowerPlay", 3}};
    int instances = 0;
    for (const auto& [name, size] : pools) {
        EXPECT_EQ(Obstacles().GetPoolSize(name), size) << name;
        instances += Obstacles().GetPoolSize(name);
    }
    EXPECT_EQ(instances, 58);
    // A new save has bought Creature1A only; B..E are locked in the shop and LoveBug is in no slot.
    EXPECT_THAT(CastsAtWaiting, ::testing::UnorderedElementsAre(CastId{"Creature1A", 0}, CastId{"Creature1A", 1},
                                                                CastId{"Creature1A", 2}, CastId{"LittleChap", 0},
                                                                CastId{"Rascal1", 0}, CastId{"Trap1", 0},
                                                                CastId{"Native1", 0}, CastId{"PowerPlay", 0}));

    // 2. The reset spawned the welcome row alone, green, red and blue across z 6, waiting offscreen
    // while the run is paused although their renderers draw.
    const std::vector<Seen>& welcome = AtWaiting;
    ASSERT_EQ(welcome.size(), 3u);
    const float xs[] = {-2, 0, 2};
    const int colours[] = {1, 0, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(welcome[i].Name, "Creature1A");
        EXPECT_EQ(welcome[i].X, xs[i]);
        EXPECT_EQ(welcome[i].Z, 6.0f);
        EXPECT_EQ(welcome[i].Colour, colours[i]);
    }
    EXPECT_TRUE(PausedAtWaiting);
    for (const Seen& seen : welcome) {
        EXPECT_EQ(seen.State, MouldState::Offscreen);
    }
    // The quest card's Continue lets the run roll: unpaused, they find themselves seen by the
    // last frame's culling.
    PassQuestCard();
    EXPECT_FALSE(Run()->Paused);
    for (const Seen& seen : Registered()) {
        EXPECT_EQ(seen.State, MouldState::Active);
    }

    // 3. Straight down x = 0. Creature1A (size 1, visual scale 1.1) stands 2 x 0.25 x 1.1 = 0.55 m
    // tall and reaches 0.55 x 0.5 = 0.275 m round a centre that far ahead of it, so the ball
    // (0.25 m) meets the middle one at z 6.275 - 0.525 = 5.75 and never the side ones
    // (|x| = 2 > 0.525). Its clay is its size, 1 of colour 0: the ball grows to size 2, whose volume
    // adds 1/1500 of the 511 original volumes that separate the start from the 8-fold radius.
    const Tumbix& ball = *Tumbix::Instance();
    const GameStats& stats = CurrentRunStats::Instance()->Stats();
    audio->Clear();
    bool sidesTouched = false;
    int frames = 0;
    bool welcomeLeftLate = false;
    while (ball.Progress() <= 16.0f) {
        harness.RunFrames(1);
        const std::vector<Seen> now = Registered();
        for (const Seen& seen : now) {
            const bool inWelcomeRow = seen.Z == 6.0f && seen.Name == "Creature1A";
            EXPECT_TRUE(inWelcomeRow || CameraDirector::ScreenTop() + 3 >= 20)
                << seen.Name << " at z " << seen.Z << " with the screen's top at " << CameraDirector::ScreenTop();
            sidesTouched |= inWelcomeRow && seen.X != 0 && seen.State == MouldState::Bounced;
        }
        const auto sides = std::count_if(now.begin(), now.end(), [](const Seen& seen) { return seen.Z == 6.0f && seen.X != 0; });
        if (ball.Progress() <= 16.0f) {
            EXPECT_EQ(sides, 2) << "at " << ball.Progress();
        }
        welcomeLeftLate |= ball.Progress() > 16.0f && std::any_of(now.begin(), now.end(), [](const Seen& seen) {
                               return seen.Z == 6.0f;
                           });
        ASSERT_LT(++frames, 2000);
    }
    EXPECT_FALSE(sidesTouched);
    EXPECT_FALSE(welcomeLeftLate) << "the side ones leave in the first frame the ball is 10 m past them";
    EXPECT_EQ(stats.TotalSquashed(), 1);
    EXPECT_EQ(stats.TotalSquashedByName("Creature1A"), 1);
    EXPECT_EQ(stats.TotalColour(0), 1);
    EXPECT_FLOAT_EQ(ball.ClayCollected.Amount(0), 1);
    EXPECT_FLOAT_EQ(ball.Size(), 2);
    EXPECT_NEAR(ball.RadiusMeters(), 0.25f * std::cbrt(1.0f + 511.0f / 1500.0f), 1e-4f);
    EXPECT_NEAR(ball.RadiusMeters(), 0.2757f, 1e-4f);

    std::vector<std::pair<std::string, engine::AudioAction>> squashPosts;
    for (const auto& post : audio->Posts()) {
        if (post.Event == Tumbix::AudioEventObstacleSquash || post.Event == Tumbix::AudioEventTumbixSquash) {
            squashPosts.emplace_back(post.Event, post.Action);
            if (post.Action == engine::AudioAction::SetSwitch) {
                EXPECT_EQ(post.Param, engine::AudioParam(std::string("SquashObstacleSmall")));
            }
        }
    }
    EXPECT_EQ(squashPosts, (std::vector<std::pair<std::string, engine::AudioAction>>{
                               {"SquashObstacle", engine::AudioAction::SetSwitch},
                               {"SquashObstacle", engine::AudioAction::Play},
                               {"SquashTumbix", engine::AudioAction::Play}}));
    for (const auto& [name, size] : pools) {
        EXPECT_EQ(Obstacles().GetPoolSize(name), size) << name << " grew";
    }
    ExpectNoComplaintsButPendingOnes(log);
}

} // namespace
} // namespace squelbo::test
