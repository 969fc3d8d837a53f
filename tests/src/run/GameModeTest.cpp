/*
 * Checks how a run gets its rules and how the Quest and MonsterLove rules judge a ball that meets
 * a monster. The fixture puts a ball and power-ups into the world; the rules and their controller
 * are built separately, because one test needs a run without them. A test writes the mode into the
 * save and resets the controller, and CurrentGameMode then hands out the chosen rules. One table
 * test asks whether a monster is squashed, another plays scripted steps and compares the events
 * heard and the hearts gained. Rules must be built, then reset, before they are asked.
 */
#include "run/CurrentGameMode.h"
#include "run/GameModeController.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/GameModeStateQuest.h"

#include "src/data/SaveFixture.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "content/ObstacleDefinition.h"
#include "content/TumbixHandlingParams.h"
#include "monsters/ObstacleMould.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// The shipped global scene (hill 1 current, 0.5 clay per heart, hearts 1, 2, 3 ... by hill
// order), a ball, and the rules on one object as the run scene holds them.
class GameModeTest : public SaveFixture {
protected:
    void SetUp() override {
        Start();
        harness.Build("Tumbix", [this](engine::Object& root) {
            ball = root.AddComponent<Tumbix>().Get();
            powerUps = root.AddComponent<PowerUpManager>().Get();
        });
    }

    // Both rule sets sit beside the controller whichever mode is saved, so a reset can switch from
    // one to the other.
    void BuildRules() {
        harness.Build("GameMode", [this](engine::Object& root) {
            controller = root.AddComponent<GameModeController>().Get();
            quest = root.AddComponent<GameModeStateQuest>().Get();
            love = root.AddComponent<GameModeStateMonsterLove>().Get();
        });
    }

    // The mode goes into the save first because the controller picks its rules during ResetForRun;
    // written afterwards, it would wait for the next reset. BuildRules must have run, or
    // controller is still null.
    void ResetFor(GameModeType mode) {
        SaveData::Instance()->GameMode.Current = mode;
        controller->ResetForRun();
    }

    // A monster with a definition of its own.
    ObstacleMould& Mould(ObstacleType type, int colour, int hillOrder = 1, float size = 1, bool squashable = true) {
        // Filled in by the callback, which Build runs before it returns, so the reference handed
        // back points at a finished mould. The counter in the name keeps the moulds of one test
        // apart.
        ObstacleMould* made = nullptr;
        harness.Build("Mould" + std::to_string(_moulds++), [&](engine::Object& root) {
            auto definition = root.AddComponent<ObstacleDefinition>();
            definition->Type = type;
            definition->HillOrder = hillOrder;
            definition->Size = size;
            definition->Squashable = squashable;
            made = root.AddComponent<ObstacleMould>().Get();
            // Type, hill order, size and squashability belong to the definition, the colour to the
            // mould itself.
            made->Definition = definition.Get();
            made->ColourIndex = colour;
        });
        return *made;
    }

    Tumbix* ball = nullptr;
    PowerUpManager* powerUps = nullptr;
    GameModeController* controller = nullptr;
    GameModeStateQuest* quest = nullptr;
    GameModeStateMonsterLove* love = nullptr;

private:
    int _moulds = 0;
};

TEST_F(GameModeTest, TheSavedModeChoosesTheRulesAtEachReset) {
    BuildRules();
    // One ball size serves both modes: the same ball is capped at 6 by Quest and at 2 by
    // MonsterLove, so the speed alone tells which rules answered.
    ball->SetSize(Tumbix::Handling().SizeAtRadiusMeters(4.5f * 0.25f)); // Quest caps at 2 + 3.5 x 8/7 = 6; MonsterLove at 2 until 10 m
    ResetFor(GameModeType::Quest);
    EXPECT_EQ(&CurrentGameMode::GameModeState(), quest);
    EXPECT_TRUE(quest->Enabled());
    EXPECT_FALSE(love->Enabled());
    EXPECT_FLOAT_EQ(CurrentGameMode::GameModeState().GetCurrentMaxSpeed(*ball), 6.0f);

    // A count other than 0, set while these rules are switched off, so that the 0 expected further
    // down can come only from their reset.
    love->Hearts = 7;
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    EXPECT_EQ(controller->GameMode(), quest) << "a mode change waits for the next reset";
    controller->ResetForRun();
    EXPECT_EQ(&CurrentGameMode::GameModeState(), love);
    EXPECT_FALSE(quest->Enabled());
    EXPECT_TRUE(love->Enabled());
    EXPECT_EQ(love->Hearts, 0) << "the chosen rules reset";
    EXPECT_FLOAT_EQ(CurrentGameMode::GameModeState().GetCurrentMaxSpeed(*ball), 2.0f);
    EXPECT_TRUE(CurrentGameMode::GameModeState().HasLivesLeft());

    // A mode the game does not know still gets rules.
    ResetFor(static_cast<GameModeType>(2));
    // MonsterLove was in force before this reset, so finding Quest here shows a real fallback and
    // not rules left unchanged.
    EXPECT_EQ(controller->GameMode(), quest);
    EXPECT_TRUE(quest->Enabled());
    EXPECT_FALSE(love->Enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game mode 2 is not a game mode; playing by the Quest rules"));
    log.ExpectNoErrors();
}

TEST_F(GameModeTest, WithoutAControllerTheBaseRulesApplyWithOneErrorPerRun) {
    // Far larger than the mould of size 1 below, which Quest rules would let it squash. The
    // refusal therefore comes from the base rules.
    ball->SetSize(100);
    GameModeState& rules = CurrentGameMode::GameModeState();
    EXPECT_FLOAT_EQ(rules.GetCurrentMaxSpeed(*ball), 1.0f);
    EXPECT_EQ(rules.Lives(), 1);
    EXPECT_FALSE(rules.CanSquashObstacle(*ball, Mould(ObstacleType::Creature, 0)));
    // A second request returns the same object and logs nothing more: the error count is read
    // after both requests and is still 1.
    EXPECT_EQ(&CurrentGameMode::GameModeState(), &rules);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No game mode rules chosen for this run"));

    // Announcing a reset begins a new run as far as the error is concerned. The two requests that
    // follow add one error between them, which makes 2 in all.
    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    CurrentGameMode::GameModeState();
    CurrentGameMode::GameModeState();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// One meeting of ball and monster. Shrink becomes SquashIsOn on the power-ups, and Squashes is the
// answer expected from CanSquashObstacle.
struct SquashCase {
    const char* Name;
    GameModeType Mode;
    ObstacleType Type;
    bool Squashable;
    float BallSize;
    float MonsterSize;
    bool Shrink;
    bool Squashes;
};

// GoogleTest finds this overload by the argument's type and prints the case by name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const SquashCase& squash, std::ostream* out) { *out << squash.Name; }

class SquashTest : public GameModeTest, public ::testing::WithParamInterface<SquashCase> {};

TEST_P(SquashTest, TheModeDecidesBetweenSquashAndBounce) {
    const SquashCase& c = GetParam();
    BuildRules();
    ResetFor(c.Mode);
    ball->SetSize(c.BallSize);
    powerUps->SquashIsOn = c.Shrink;
    EXPECT_EQ(CurrentGameMode::GameModeState().CanSquashObstacle(*ball, Mould(c.Type, 0, 1, c.MonsterSize, c.Squashable)),
              c.Squashes);
}

// Short names that keep a table row on one line. The using enum below does the same for obstacle
// types, in this table and in the steps further down.
constexpr GameModeType QuestMode = GameModeType::Quest;
constexpr GameModeType LoveMode = GameModeType::MonsterLove;
using enum ObstacleType;

// Quest compares sizes and lets a tie through: 10 against 10 squashes, 9.5 against 10 does not.
// MonsterLove goes by type: a ball of 1 squashes a creature of 100, yet a ball of 100 does not
// squash a native of 1. A definition that is not squashable is refused in both modes, even at 1000
// against 1 or with SquashIsOn set.
INSTANTIATE_TEST_SUITE_P(
    Rules, SquashTest,
    ::testing::Values(SquashCase{"QuestEqualSizes", QuestMode, Creature, true, 10, 10, false, true},
                      SquashCase{"QuestSmallerBall", QuestMode, Creature, true, 9.5f, 10, false, false},
                      SquashCase{"QuestBigBallOnANative", QuestMode, Native, true, 20, 10, false, true},
                      SquashCase{"QuestUnsquashable", QuestMode, Creature, false, 1000, 1, false, false},
                      SquashCase{"LoveCreatureOfAnySize", LoveMode, Creature, true, 1, 100, false, true},
                      SquashCase{"LoveRascal", LoveMode, Rascal, true, 1, 100, false, true},
                      SquashCase{"LovePowerUp", LoveMode, PowerUp, true, 1, 100, false, true},
                      SquashCase{"LoveNative", LoveMode, Native, true, 100, 1, false, false},
                      SquashCase{"LoveTrapUnderShrink", LoveMode, Trap, true, 1, 100, true, true},
                      SquashCase{"LoveUnsquashableUnderShrink", LoveMode, Creature, false, 100, 1, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// One thing that happens to the MonsterLove rules.
struct Step {
    // What decides which fields count: Squash reads Colour, HillOrder and Type, Wait reads
    // Seconds, and Bounce and FlameOn read none of them.
    enum Kind { Squash, Bounce, Wait, FlameOn } What;
    int Colour = 0;
    int HillOrder = 1;
    ObstacleType Type = Creature;
    double Seconds = 0;
};

Step Squashed(int colour, int hillOrder = 1, ObstacleType type = Creature) {
    return {Step::Squash, colour, hillOrder, type, 0};
}
const Step Bounced{Step::Bounce, 0, 1, Creature, 0};
Step Waited(double seconds) { return {Step::Wait, 0, 1, Creature, seconds}; }
const Step Flame{Step::FlameOn, 0, 1, Creature, 0};

// Each round squashes the three colours once, which completes a match and raises the multiplier by
// one up to its limit. Matches(4) is twelve squashes and takes it from 1 to 5.
std::vector<Step> Matches(int count) {
    std::vector<Step> steps;
    for (int match = 0; match < count; ++match) {
        steps.insert(steps.end(), {Squashed(0), Squashed(1), Squashed(2)});
    }
    return steps;
}

// Takes the first list by value and extends that copy, so the caller's list stays as it was.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Before brings the rules into a starting state; Steps are what is judged. Events must match
// completely and in order, and HeartsAdded counts what Steps alone brought in.
struct HeartsCase {
    const char* Name;
    std::vector<Step> Before; // not recorded
    std::vector<Step> Steps;
    std::vector<std::string> Events;
    int HeartsAdded;
};

void PrintTo(const HeartsCase& hearts, std::ostream* out) { *out << hearts.Name; }

class MonsterLoveTest : public GameModeTest {
protected:
    // The ball comes first, then the rules, then the reset that puts MonsterLove in force. The
    // events are static and the handlers capture this fixture, so the scoped connections are kept
    // as members and end with it.
    void SetUp() override {
        GameModeTest::SetUp();
        BuildRules();
        ResetFor(GameModeType::MonsterLove);
        _connections.push_back(GameModeStateMonsterLove::HeartCollectedEvent.SubscribeScoped([this](int colour, int amount) {
            Record("collected " + std::to_string(colour) + " " + std::to_string(amount));
        }));
        _connections.push_back(GameModeStateMonsterLove::HeartBrokenEvent.SubscribeScoped(
            [this](int colour) { Record("broken " + std::to_string(colour)); }));
        _connections.push_back(GameModeStateMonsterLove::HeartsMatchedEvent.SubscribeScoped(
            [this](int multiplier) { Record("matched " + std::to_string(multiplier)); }));
        _connections.push_back(GameModeStateMonsterLove::ObstalceHitEvent.SubscribeScoped([this] { Record("hit"); }));
        _connections.push_back(GameModeStateMonsterLove::MultiplierDownEvent.SubscribeScoped([this] { Record("down"); }));
    }

    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.What) {
            // Calls the rules directly, without asking CanSquashObstacle first. That is how a
            // table row can squash a native or a trap.
            case Step::Squash: love->OnObstacleSquash(Mould(step.Type, step.Colour, step.HillOrder)); break;
            case Step::Bounce: love->OnObstacleBounce(Mould(Creature, 0)); break;
            // Game time has to pass for the half-second limit on bounces. In the bounce case they
            // fall at 0, 0.3 and 0.55 s: the second is ignored, the third counts. The limit runs
            // from the last bounce that counted, since 0.55 is just 0.25 s after the ignored one.
            case Step::Wait: harness.RunSeconds(step.Seconds); break;
            case Step::FlameOn: powerUps->FlameIsOn = true; break;
            }
        }
    }

    void Record(std::string event) {
        if (recording) {
            events.push_back(std::move(event));
        }
    }

    bool recording = false;
    std::vector<std::string> events;

private:
    std::vector<engine::ScopedConnection> _connections;
};

class HeartsTest : public MonsterLoveTest, public ::testing::WithParamInterface<HeartsCase> {};

TEST_P(HeartsTest, HeartsFollowTheMatch) {
    const HeartsCase& c = GetParam();
    Play(c.Before);
    // Read after Before has been played, because those steps earn hearts too: four matches already
    // give 3 x (1 + 2 + 3 + 4) = 30.
    const int heartsBefore = love->Hearts;
    recording = true;
    Play(c.Steps);
    EXPECT_EQ(events, c.Events);
    EXPECT_EQ(love->Hearts - heartsBefore, c.HeartsAdded);
    log.ExpectNoErrors();
}

// Hearts are the hill order times the multiplier. In the first case three squashes at hill order 2
// give 2 each, the match raises the multiplier to 2, and the fourth gives 4: 10 in all. A repeated
// colour breaks the held hearts, lowers the multiplier and then counts as the first of a new
// match; hearts already earned are not taken back. With the flame, hill order 3 at multiplier 2
// gives 6, doubled to 12.
INSTANTIATE_TEST_SUITE_P(
    MonsterLove, HeartsTest,
    ::testing::Values(
        HeartsCase{"ThreeColoursMatchAndRaiseTheMultiplier",
                   {},
                   {Squashed(0, 2), Squashed(1, 2), Squashed(2, 2), Squashed(0, 2)},
                   {"collected 0 2", "collected 1 2", "collected 2 2", "matched 2", "collected 0 4"},
                   10},
        HeartsCase{"TheMultiplierStopsAtFive",
                   Matches(4),
                   Matches(1),
                   {"collected 0 5", "collected 1 5", "collected 2 5", "matched 5"},
                   15},
        HeartsCase{"ARepeatedColourBreaksTheHeartsHeld",
                   Then(Matches(1), {Squashed(0), Squashed(1)}),
                   {Squashed(1)},
                   {"broken 0", "broken 1", "down", "collected 1 1"},
                   1},
        HeartsCase{"BouncesBreakOnceEveryHalfSecond",
                   {Squashed(0)},
                   {Bounced, Waited(0.3), Bounced, Waited(0.25), Bounced},
                   {"broken 0", "down", "hit", "down", "hit"},
                   0},
        HeartsCase{"NativesAndTrapsLeaveTheMatchAlone",
                   {Squashed(0)},
                   {Squashed(1, 1, Native), Squashed(2, 1, Trap), Squashed(1)},
                   {"collected 1 1"},
                   1},
        HeartsCase{"TheFlameDoublesHearts", Then(Matches(1), {Flame}), {Squashed(0, 3)}, {"collected 0 12"}, 12}),
    [](const auto& info) { return std::string(info.param.Name); });

// Moulds with more colours than the match: hearts, but no colour and no event.
TEST_F(MonsterLoveTest, AColourBeyondTheMatchGivesHeartsWithoutAColour) {
    // Colour 0 is held beforehand, so the checks can show that the odd mould neither breaks it nor
    // completes anything.
    Play({Squashed(0)});
    ObstacleMould& odd = Mould(Creature, 3, 2);
    recording = true;
    EXPECT_FALSE(love->HasAHeart(odd));
    love->OnObstacleSquash(odd);
    // A second squash of the same colour would break the hearts held if colour 3 took part in the
    // match. Here it just adds 2 more.
    love->OnObstacleSquash(odd);

    EXPECT_EQ(love->Hearts, 1 + 2 + 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(love->ColoursCollected[0]);
    EXPECT_FALSE(love->ColoursCollected[1] || love->ColoursCollected[2]);
    // The mould is put to the rules three times, once by HasAHeart and twice by a squash, yet its
    // colour is warned about once.
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const engine::LogEntry& entry) {
                                return entry.Level == LogLevel::Warning &&
                                       entry.Message.find("has colour index 3") != std::string::npos;
                            }),
              1);
}

TEST_F(MonsterLoveTest, HeartsShowOnColoursStillToCollect) {
    EXPECT_TRUE(love->HasAHeart(Mould(Creature, 1))) << "nothing held yet";
    Play({Squashed(1)});
    // A new mould of a colour already held, so the answer depends on the colour and not on which
    // monster was squashed.
    EXPECT_FALSE(love->HasAHeart(Mould(Creature, 1)));
    EXPECT_TRUE(love->HasAHeart(Mould(Creature, 2)));
    EXPECT_NE(love->ObstacleDefintionsCollected[1].Get(), nullptr);
    EXPECT_EQ(love->ObstacleDefintionsCollected[2].Get(), nullptr);
}

TEST_F(MonsterLoveTest, HeartsTurnIntoClayRoundedUpAndTheJacketGivesHearts) {
    love->Hearts = 25;
    // 25 hearts at 0.5 clay are 12.5, rounded up to 13. The conversion spends nothing: the boost
    // below adds 10 to the same 25 and reaches 35.
    EXPECT_EQ(love->ConvertHeartsToClayCollection().Amount(0), 13);
    love->GiveClayBoost(*ball); // half the smallest jacket's 20 clay
    EXPECT_EQ(love->Hearts, 35);

    ResetFor(GameModeType::MonsterLove);
    EXPECT_EQ(love->Hearts, 0);
    EXPECT_EQ(love->ClayCollected.TotalAmount(), 0);
}

} // namespace
} // namespace squelbo::test
