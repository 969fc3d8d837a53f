// Whole runs as a player plays them, from the first scene on a fresh save with tutorials off:
// hill 1 at its first level (150 m) in the quest mode, steered by the scripted player shared
// with the whole-run benchmark and the soak. The first run lands after the boss flight; the
// second is steered across the hill until the avalanche takes the ball; then the world map.
// Apart, the benchmark's own run: hill 5 at its top level (700 m) with every cast bought.
#include "ScenarioFixture.h"
#include "src/content/PendingContentWarnings.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedPlayer.h"

#include "audio/AvalancheAudio.h"
#include "audio/GameEventsAudio.h"
#include "audio/MusicController.h"
#include "ball/Tumbix.h"
#include "content/TumbixHandlingParams.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "hill/HillSectionManager.h"
#include "run/BestScoreSignPost.h"
#include "run/CurrentQuest.h"
#include "run/CurrentRunStats.h"
#include "screens/FlyingGUIController.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;
using engine::AudioAction;

class WholeRunScenarioTest : public ScenarioFixture {
protected:
    WholeRunScenarioTest() {
        connections.push_back(InGameController::StateChanged.SubscribeScoped([this](RunState state) {
            states.push_back(state);
            stateFrames.push_back(engine::Time::FrameCount());
            stateTimes.push_back(engine::Time::NowDouble());
            if (state == RunState::RollingFinalMoments && Tumbix::Instance() != nullptr) {
                clayAtFinalMoments = Tumbix::Instance()->ClayCollected.Amount(0);
            }
            // The ball lands in a fixed step and the run notices in its next frame call.
            if (state == RunState::Landed && Tumbix::Instance() != nullptr) {
                ballLandedAt = engine::Time::FixedTime() - Tumbix::Instance()->TimeInState();
            }
        }));
        connections.push_back(CurrentQuest::QuestStartedEvent.SubscribeScoped(
            [this](int hill, int beasts, int index, int attempt) { questsStarted.emplace_back(hill, beasts, index, attempt); }));
        connections.push_back(CurrentQuest::QuestCompleteEvent.SubscribeScoped(
            [this](int, int, int, int) { ++questsCompleted; }));
        connections.push_back(CurrentQuest::QuestFailedEvent.SubscribeScoped(
            [this](int, int, int, CurrentQuest::QuestFailReason reason, int fails) {
                questsFailed.emplace_back(reason, fails);
            }));
        connections.push_back(Tumbix::NewFlickEvent.SubscribeScoped([this](FlickAudio grade) { flicks.push_back(grade); }));
        connections.push_back(BossMonster::BossHitComplete.SubscribeScoped([this] { ++bossHitsComplete; }));
        connections.push_back(InGameController::NewBestScoreEvent.SubscribeScoped([this] { ++newBests; }));
        connections.push_back(HillCollapser::StateChanged.SubscribeScoped([this](HillCollapser::State state) {
            const HillCollapser* avalanche = HillCollapser::Instance();
            avalanche_.push_back({state, InGameController::Instance()->CurrentRunTime, engine::Time::NowDouble(),
                                  avalanche != nullptr ? avalanche->PointOfCollapse : 0.0f,
                                  Tumbix::Instance() != nullptr ? Tumbix::Instance()->Speed() : 0.0f});
        }));
    }

    struct AvalancheChange {
        HillCollapser::State State;
        float RunTime;
        double At;
        float Front;
        float BallSpeed;
    };

    void ClearRecords() {
        states.clear();
        stateFrames.clear();
        stateTimes.clear();
        questsStarted.clear();
        questsCompleted = 0;
        questsFailed.clear();
        flicks.clear();
        bossHitsComplete = 0;
        newBests = 0;
        avalanche_.clear();
        audio->Clear();
    }

    // The frame a state was entered in (the first time).
    int FrameOf(RunState state) const {
        const auto at = std::find(states.begin(), states.end(), state);
        return at == states.end() ? -1 : stateFrames[static_cast<std::size_t>(at - states.begin())];
    }
    double TimeOf(RunState state) const {
        const auto at = std::find(states.begin(), states.end(), state);
        return at == states.end() ? -1 : stateTimes[static_cast<std::size_t>(at - states.begin())];
    }

    // The music's posts in one frame, in order: "FrontendMusic stop" and so on.
    std::vector<std::string> MusicIn(int frame) const {
        std::vector<std::string> posts;
        for (const auto& post : audio->Posts()) {
            if (post.Frame == frame &&
                (post.Event == MusicController::FrontendMusicEvent || post.Event == MusicController::InGameMusicEvent ||
                 post.Event == GameEventsAudio::FlyStartAudioEventName)) {
                posts.push_back(post.Event + (post.Action == AudioAction::Play ? " play" : post.Action == AudioAction::Stop ? " stop" : " other"));
            }
        }
        return posts;
    }

    std::vector<AudioAction> ActionsOf(std::string_view event) const {
        std::vector<AudioAction> actions;
        for (const auto& post : audio->Posts(event)) {
            actions.push_back(post.Action);
        }
        return actions;
    }

    // The flight the plan gives for the clay held and a full flick, in whole metres.
    static int PlannedFlight(float clay) {
        const TumbixHandlingParams& p = Tumbix::Handling();
        const auto clamp01 = [](float v) { return std::fmax(0.0f, std::fmin(1.0f, v)); };
        const float sum = p.FlyFactor_Clay + p.FlyFactor_Gouge;
        const float range = p.FlyDistanceMax - p.FlyDistanceMin;
        const float clayShare = p.FlyFactor_Clay / sum * clamp01(clay / p.ClayNeededForMaxFlight);
        const float flickShare = p.FlyFactor_Gouge / sum *
                                 clamp01((p.FlyDistanceMin + range * clayShare) / (p.FlyDistanceMin + range * p.FlyFactor_Clay / sum));
        return static_cast<int>(std::floor(p.FlyDistanceMin + range * clamp01(clayShare + flickShare)));
    }

    ScriptedPlayer player{harness, *input};
    std::vector<engine::ScopedConnection> connections;
    std::vector<RunState> states;
    std::vector<int> stateFrames;
    std::vector<double> stateTimes;
    std::vector<std::tuple<int, int, int, int>> questsStarted;
    int questsCompleted = 0;
    std::vector<std::pair<CurrentQuest::QuestFailReason, int>> questsFailed;
    std::vector<FlickAudio> flicks;
    int bossHitsComplete = 0;
    int newBests = 0;
    float clayAtFinalMoments = -1;
    double ballLandedAt = -1;
    std::vector<AvalancheChange> avalanche_;
};

// The component of that type on the first live object carrying one.
template <class T>
T* FindLive(const engine::Object& object) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    for (const engine::Object* child : object.Children()) {
        if (T* found = FindLive<T>(*child)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* FindLive() {
    for (const engine::Object* root : engine::World::Current().Roots()) {
        if (T* found = FindLive<T>(*root)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(WholeRunScenarioTest, ALandingRunThenAnAvalancheRunThenTheMap) {
    ASSERT_TRUE(player.ReachWorldMap());
    WholeRunSave{}.Apply();
    ClearRecords();

    // ---- run 1: steered into the monsters ahead, flicked in the approach, flown and landed ----
    ASSERT_TRUE(player.StartRunFromMap(true));
    ASSERT_TRUE(player.AwaitRoll());
    player.BeginRun(ScriptedPlayer::Line::Steer);
    float walkStartedAt = -1;
    const HillSectionManager& treadmill = *HillSectionManager::Instance();
    float endSectionAt = treadmill.EndSection()->GetTransform().Position().z;
    int treadmillMoves = 0;
    bool sectionsShownInFlight = false;
    for (int frame = 0; frame < 6000 && !ScriptedPlayer::RunOver(); ++frame) {
        player.Act();
        harness.RunFrames(1);
        const BossMonster* boss = BossMonster::Instance();
        if (walkStartedAt < 0 && boss != nullptr && boss->CurrentState() == BossMonster::State::Walking) {
            walkStartedAt = Tumbix::Instance()->Progress();
        }
        const float end = treadmill.EndSection()->GetTransform().Position().z;
        treadmillMoves += end != endSectionAt ? 1 : 0;
        endSectionAt = end;
        sectionsShownInFlight |= ScriptedPlayer::State() >= RunState::Flying && treadmill.Section(0)->ActiveInHierarchy();
    }
    ASSERT_EQ(ScriptedPlayer::State(), RunState::ShowingResults);
    EXPECT_EQ(states, (std::vector<RunState>{RunState::Loading, RunState::ResettingForRun, RunState::WaitingToRoll,
                                             RunState::RollingTop, RunState::RollingApproach, RunState::RollingFinalMoments,
                                             RunState::Flying, RunState::Landed, RunState::ShowingResults}));
    EXPECT_EQ(questsStarted, (std::vector<std::tuple<int, int, int, int>>{{1, 0, 0, 1}}));

    // The avalanche sets off at the first fixed step after 1.5 s of rolling and stops once its
    // front is past the horizon mark (150 - 40 = 110 m), the ball well ahead of it.
    std::vector<HillCollapser::State> avalancheStates;
    for (const AvalancheChange& change : avalanche_) {
        avalancheStates.push_back(change.State);
    }
    ASSERT_GE(avalancheStates.size(), 2u);
    EXPECT_EQ(std::vector<HillCollapser::State>(avalancheStates.end() - 2, avalancheStates.end()),
              (std::vector<HillCollapser::State>{HillCollapser::State::Rolling, HillCollapser::State::Stopped}));
    const AvalancheChange& setOff = avalanche_[avalanche_.size() - 2];
    EXPECT_GT(setOff.RunTime, 1.5f);
    EXPECT_LE(setOff.RunTime, 1.5f + 1.0f / 30 + 1e-4f);
    // It stops within one fixed step's advance past the mark: its own speed, at most 1.05 times the
    // ball's, or the ball's own advance when it is pulled along at its greatest lag.
    EXPECT_GT(avalanche_.back().Front, 110.0f);
    EXPECT_LT(avalanche_.back().Front, 110.0f + 1.05f * avalanche_.back().BallSpeed * engine::Time::FixedDeltaTime() + 1e-3f);
    // Its rumble: paused with the run at the reset, stopped as the avalanche resets, played as
    // it sets off and stopped where it stops.
    EXPECT_EQ(ActionsOf(AvalancheAudio::EventName),
              (std::vector<AudioAction>{AudioAction::Pause, AudioAction::Stop, AudioAction::Play, AudioAction::Stop}));

    // The treadmill: twelve 5 m sections from -32.5 m, moved one at a time behind the front
    // until the 20 m end section closes the hill (L 150: 21 moves, the end spanning 130-150 m);
    // off from the flight on.
    EXPECT_EQ(treadmillMoves, 21);
    EXPECT_FLOAT_EQ(treadmill.EndSection()->GetTransform().Position().z - HillSectionManager::EndSectionDistToPivot, 130.0f);
    EXPECT_FALSE(sectionsShownInFlight);

    // The boss walks once the ball is 50 m before the horizon mark (150 - 40 - 50 = 60 m), and
    // the flight starts from where it stood.
    EXPECT_GE(walkStartedAt, 60.0f);
    EXPECT_LT(walkStartedAt, 61.0f);
    EXPECT_EQ(ActionsOf(BossMonster::BossWalkAudioEventName), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop}));
    EXPECT_EQ(audio->Posts(BossMonster::HitBossAudioEventName).size(), 1u);
    EXPECT_FLOAT_EQ(BossMonster::ProgressToStartFlying, 150.0f);
    EXPECT_EQ(bossHitsComplete, 1);
    EXPECT_EQ(audio->Posts(BossMonster::BossLandedAudioEventName).size(), 1u);

    // One full flick: 480 pixels in 2 frames at 160 dpi is 45 inches a second.
    EXPECT_EQ(flicks, std::vector<FlickAudio>{FlickAudio::Strong});
    std::vector<std::string> flickSwitches;
    for (const auto& post : audio->Posts(GameEventsAudio::FlickBoostEventName)) {
        if (post.Action == AudioAction::SetSwitch) {
            flickSwitches.emplace_back(post.Param.Text().value_or(""));
        }
    }
    EXPECT_EQ(flickSwitches, (std::vector<std::string>{"FlickStrong", "FlickFinal"}));
    const std::vector<engine::test::AudioRecorder::Post> whooshes = audio->Posts(GameEventsAudio::WhooshAudioEventName);
    ASSERT_EQ(whooshes.size(), 1u);
    EXPECT_GE(whooshes[0].Frame, FrameOf(RunState::RollingApproach));

    // The flight is the plan for the clay held at the final moments and a full flick.
    const InGameController& run = *InGameController::Instance();
    const Tumbix& ball = *Tumbix::Instance();
    ASSERT_GE(clayAtFinalMoments, 0.0f);
    const int planned = PlannedFlight(clayAtFinalMoments);
    EXPECT_EQ(ball.DistanceToFly(), planned);
    EXPECT_EQ(run.MetersFlown, planned);
    EXPECT_EQ(CurrentRunStats::Instance()->Stats().MetersFlown, planned);
    EXPECT_EQ(engine::Preferences::GetInt("HighScore"), planned);
    EXPECT_FLOAT_EQ(Hill().BestScore, static_cast<float>(planned));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Predicted flight"));
    EXPECT_EQ(newBests, 1);
    EXPECT_EQ(audio->Posts(GameEventsAudio::BestScoreEventName).size(), 1u);
    // The flight lasts its 2.5 s and a second more for the boss's splat, to a fixed step.
    EXPECT_NEAR(ballLandedAt - TimeOf(RunState::Flying), 3.5, 0.02 + 1e-4);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // The music: the hill's tune from the intro, silence for the flight's wind, the map's tune
    // after the landing.
    EXPECT_EQ(MusicIn(FrameOf(RunState::WaitingToRoll)), (std::vector<std::string>{"FrontendMusic stop", "InGameMusic play"}));
    EXPECT_EQ(MusicIn(FrameOf(RunState::Flying)),
              (std::vector<std::string>{"InGameMusic stop", "FrontendMusic stop", "FlyStart play"}));
    EXPECT_EQ(MusicIn(FrameOf(RunState::Landed)),
              (std::vector<std::string>{"FlyStart stop", "InGameMusic stop", "FrontendMusic play"}));

    // The quest card settles the quest: five of hill 1's small creatures. The save is written as
    // the final results come in.
    ASSERT_TRUE(harness.RunUntil(
        [] { return FlyingGUIController::Instance()->CurrentState() == FlyingGUIController::State::FinalResults; }, 120));
    const GameStats& stats = CurrentRunStats::Instance()->Stats();
    if (stats.TotalSquashedByName("Creature1A") >= 5) {
        EXPECT_EQ(questsCompleted, 1);
        EXPECT_TRUE(questsFailed.empty());
        EXPECT_EQ(Hill().CurrentQuestIndex, 1);
    } else {
        EXPECT_EQ(questsCompleted, 0);
        EXPECT_EQ(questsFailed, (std::vector<std::pair<CurrentQuest::QuestFailReason, int>>{
                                    {CurrentQuest::QuestFailReason::FinishedRun, 1}}));
        EXPECT_EQ(Hill().CurrentQuestIndex, 0);
    }
    EXPECT_FALSE(SaveData::Instance()->NeedToSave()) << "the results wrote the save";

    // ---- run 2: play again, steered across the hill until the avalanche takes the ball ----
    const float clayHeld = SaveData::Instance()->ClayCollected.TotalAmount();
    const int failsBefore = Hill().CurrentQuestFails;
    ClearRecords();
    ASSERT_TRUE(player.PlayAgain(true));
    ASSERT_TRUE(player.AwaitRoll());
    const BestScoreSignPost* sign = FindLive<BestScoreSignPost>();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(sign->DistanceTextMesh.Get(), nullptr);
    EXPECT_EQ(sign->DistanceTextMesh->Text, std::to_string(planned) + "M") << "the best, upper-cased";
    ASSERT_TRUE(player.PlayRun(ScriptedPlayer::Line::AcrossHill, 6000));
    EXPECT_EQ(states, (std::vector<RunState>{RunState::ResettingForRun, RunState::WaitingToRoll, RunState::RollingTop,
                                             RunState::ConsumedByAvalanche, RunState::ShowingResultsGameOver}));
    // The sweep takes the ball from the screen's top edge, well over 1.2 m ahead, in 1.2 s.
    double consumingAt = -1;
    double consumedAt = -1;
    for (const AvalancheChange& change : avalanche_) {
        consumingAt = change.State == HillCollapser::State::ConsumingTumbix ? change.At : consumingAt;
        consumedAt = change.State == HillCollapser::State::ConsumedTumbix ? change.At : consumedAt;
    }
    ASSERT_GE(consumingAt, 0);
    EXPECT_NEAR((consumedAt - consumingAt) / 0.02, 60, 1);
    const std::vector<std::string> atConsumed = MusicIn(FrameOf(RunState::ConsumedByAvalanche));
    EXPECT_FALSE(atConsumed.empty());
    for (const std::string& post : atConsumed) {
        EXPECT_TRUE(post.ends_with(" stop")) << post;
    }
    const int gameOverFrame = FrameOf(RunState::ShowingResultsGameOver);
    const std::vector<std::string> atGameOver = MusicIn(gameOverFrame);
    EXPECT_NE(std::find(atGameOver.begin(), atGameOver.end(), "FrontendMusic play"), atGameOver.end());
    const std::vector<engine::test::AudioRecorder::Post> gameOver = audio->Posts(GameEventsAudio::GameOverEventName);
    ASSERT_EQ(gameOver.size(), 1u);
    EXPECT_EQ(gameOver[0].Frame, gameOverFrame);
    EXPECT_FLOAT_EQ(SaveData::Instance()->ClayCollected.TotalAmount(), clayHeld) << "a quest game over keeps no clay";
    EXPECT_EQ(questsFailed, (std::vector<std::pair<CurrentQuest::QuestFailReason, int>>{
                                {CurrentQuest::QuestFailReason::Avalanche, failsBefore + 1}}));
    harness.RunFrames(10);
    EXPECT_EQ(ScriptedPlayer::State(), RunState::ShowingResultsGameOver) << "a quest game over counts nothing";

    // ---- back to the map ----
    ASSERT_TRUE(player.TapResultsButton(false));
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_TRUE(player.ReachWorldMap());
    EXPECT_EQ(ScriptedPlayer::State(), RunState::NotStarted);
    EXPECT_EQ(harness.GetWorld().Find("InGame"), nullptr) << "the run side is closed";
    EXPECT_EQ(HillSectionManager::Instance(), nullptr);
    ExpectNoComplaintsButPendingOnes(log);
}

// The longest hill at its top level with every cast bought, as the whole-run benchmark plays it:
// its later rows are mostly monsters far bigger than a new ball, so the steered line has to
// ride each groove to a small one, round the big ones even with the avalanche close, and keep
// its boost up as the camera zooms out, for the ball to grow fast enough to stay ahead of the
// avalanche to the bottom.
TEST_F(WholeRunScenarioTest, TheLongestHillAtItsTopLevelLands) {
    ASSERT_TRUE(player.ReachWorldMap());
    WholeRunSave{.HillId = 5, .TopLevel = true, .AllCasts = true}.Apply();
    ASSERT_TRUE(player.StartRunFromMap(true));
    ASSERT_TRUE(player.AwaitRoll());
    ASSERT_EQ(CurrentHill::Instance()->Length(), 700.0f);
    ASSERT_TRUE(player.PlayRun(ScriptedPlayer::Line::Steer, 12000));
    EXPECT_EQ(ScriptedPlayer::State(), RunState::ShowingResults)
        << InGameController::StateName(ScriptedPlayer::State()) << " at " << Tumbix::Instance()->MaxProgress()
        << " m, the ball at size " << Tumbix::Instance()->Size();
}

} // namespace
} // namespace squelbo::test
