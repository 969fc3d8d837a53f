// The run's event sounds, the avalanche's rumble and the run's listener, driven through the
// events they hear and read back from the recording backend.
#include "audio/AudioListenerController.h"
#include "audio/AvalancheAudio.h"
#include "audio/GameEventsAudio.h"
#include "audio/MusicController.h"
#include "ball/PowerPlayLauncher.h"
#include "ball/PowerUpManager.h"
#include "ball/ZoomLevel.h"
#include "hill/HillCollapser.h"
#include "run/GameModeStateMonsterLove.h"
#include "src/run/RunFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/test/AudioRecorder.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::AudioAction;
using engine::Vector3;
using ::testing::ElementsAreArray;
using AvalancheState = HillCollapser::State;

// "Event Action" or "Event SetSwitch Name", as the backend saw them.
using Posts = std::vector<std::string>;

class GameEventsAudioTest : public test::RunFixture {
protected:
    GameEventsAudioTest() {
        harness.Build("RunAudio", [this](engine::Object& root) { events = root.AddComponent<GameEventsAudio>().Get(); });
        music = MusicController::Instance();
        audio->Clear();
    }

    // The posts of the events this part of the game owns, leaving out what the ball and the
    // rest of the run post for themselves.
    Posts Heard() const {
        static const std::set<std::string> ours{
            MusicController::FrontendMusicEvent, MusicController::InGameMusicEvent,
            std::string(GameEventsAudio::WhooshAudioEventName), std::string(GameEventsAudio::FlyStartAudioEventName),
            std::string(GameEventsAudio::CameraZoomAudioEventName), std::string(GameEventsAudio::PowerPlayLaunchEventName),
            std::string(GameEventsAudio::JacketEventName), std::string(GameEventsAudio::SquashEventName),
            std::string(GameEventsAudio::BestScoreEventName), std::string(GameEventsAudio::FlickBoostEventName),
            std::string(GameEventsAudio::GameOverEventName), std::string(GameEventsAudio::HeartCollectedEventName),
            std::string(GameEventsAudio::HeartBrokenEventName), std::string(GameEventsAudio::HeartsMatchedEventName),
            std::string(AvalancheAudio::EventName)};
        Posts heard;
        for (const auto& post : audio->Posts()) {
            if (ours.count(post.Event) == 0) {
                continue;
            }
            std::string line = post.Event + " " + std::string(engine::AudioActionName(post.Action));
            if (const auto text = post.Param.Text()) {
                line += " " + std::string(*text);
            }
            heard.push_back(line);
        }
        return heard;
    }

    Posts HeardAfter(const std::function<void()>& act) {
        audio->Clear();
        act();
        return Heard();
    }

    void SetSoundEffects(bool on) { Save().Progress._optionSFXOn.Set = on; }

    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    GameEventsAudio* events = nullptr;
    MusicController* music = nullptr;
};

TEST_F(GameEventsAudioTest, EachRunStatePostsItsSoundsAndMovesTheMusic) {
    ASSERT_NE(music, nullptr);
    struct Row {
        State RunState;
        bool FrontendPlaying; // the music as the state comes
        Posts Expected;
    };
    const Row rows[] = {
        {State::WaitingToRoll, true, {"FrontendMusic Stop", "InGameMusic Play"}},
        {State::Flying, false, {"InGameMusic Stop", "FrontendMusic Stop", "FlyStart Play"}},
        {State::Landed, false, {"FlyStart Stop", "InGameMusic Stop", "FrontendMusic Play"}},
        // Still flagged as playing from the landing: the tune goes on rather than restarting.
        {State::Landed, true, {"FlyStart Stop", "InGameMusic Stop"}},
        {State::ConsumedByAvalanche, false, {"InGameMusic Stop", "FrontendMusic Stop"}},
        {State::ShowingResultsGameOver, false, {"InGameMusic Stop", "FrontendMusic Play", "GameOver Play"}},
        {State::NotStarted, false, {}},
        {State::Loading, false, {}},
        {State::ResettingForRun, false, {}},
        {State::RollingTop, false, {}},
        {State::RollingApproach, false, {}},
        {State::RollingFinalMoments, false, {}},
        {State::ShowingResults, false, {}},
        {State::Quib, false, {}},
    };
    for (const Row& row : rows) {
        music->StopAll();
        if (row.FrontendPlaying) {
            music->StartFrontend();
        }
        EXPECT_THAT(HeardAfter([&] { controller->SetState(row.RunState); }), ElementsAreArray(row.Expected))
            << InGameController::StateName(row.RunState);
    }
}

TEST_F(GameEventsAudioTest, TheGamesEventsPlayTheirSoundsAndSwitches) {
    struct Row {
        const char* What;
        std::function<void()> Raise;
        Posts Expected;
    };
    const auto flick = [](int grade) { return [grade] { Tumbix::NewFlickEvent.Raise(static_cast<FlickAudio>(grade)); }; };
    const Row rows[] = {
        {"zoom out", [] { ZoomLevel::NewZoomLevelEvent.Raise(2, true); }, {"CameraZoom SetSwitch CameraZoomOut", "CameraZoom Play"}},
        {"zoom in", [] { ZoomLevel::NewZoomLevelEvent.Raise(1, false); }, {"CameraZoom SetSwitch CameraZoomIn", "CameraZoom Play"}},
        {"weak flick", flick(0), {"FlickBoost SetSwitch FlickWeak", "FlickBoost Play"}},
        {"medium flick", flick(1), {"FlickBoost SetSwitch FlickMedium", "FlickBoost Play"}},
        {"strong flick", flick(2), {"FlickBoost SetSwitch FlickStrong", "FlickBoost Play"}},
        {"final flick", flick(3), {"FlickBoost SetSwitch FlickFinal", "FlickBoost Play"}},
        {"grade above the list", flick(4), {"FlickBoost SetSwitch FlickWeak", "FlickBoost Play"}},
        {"grade below the list", flick(-1), {"FlickBoost SetSwitch FlickWeak", "FlickBoost Play"}},
        {"power play", [] { PowerPlayLauncher::PowerPlayLaunched.Raise(); }, {"PowerPlayLaunch Play"}},
        {"shrink", [] { PowerUpManager::SquashOnHandler.Raise(); }, {"SquashOn Play"}},
        {"jacket", [] { PowerUpManager::SuitUpHandler.Raise(); }, {"JacketOn Play"}},
        {"flame", [] { PowerUpManager::FlameOnHandler.Raise(); }, {}},
        {"best score", [] { InGameController::NewBestScoreEvent.Raise(); }, {"BestScore Play"}},
        {"heart", [] { GameModeStateMonsterLove::HeartCollectedEvent.Raise(1, 2); }, {"CollectedHeart Play"}},
        // The break sounds once for the multiplier going down, not once per colour held.
        {"hearts broken", [] { GameModeStateMonsterLove::HeartBrokenEvent.Raise(0); }, {}},
        {"multiplier down", [] { GameModeStateMonsterLove::MultiplierDownEvent.Raise(); }, {"HeartBreak Play"}},
        {"hearts matched", [] { GameModeStateMonsterLove::HeartsMatchedEvent.Raise(2); }, {"HeartsMatched Play"}},
    };
    for (const Row& row : rows) {
        EXPECT_THAT(HeardAfter(row.Raise), ElementsAreArray(row.Expected)) << row.What;
    }

    // With sound effects off the switch and its play are both refused.
    SetSoundEffects(false);
    EXPECT_TRUE(HeardAfter(flick(2)).empty());
    EXPECT_TRUE(HeardAfter([] { ZoomLevel::NewZoomLevelEvent.Raise(1, true); }).empty());
}

TEST_F(GameEventsAudioTest, TheFlightSoundStopsWhilePausedInFlightOnly) {
    controller->SetState(State::RollingTop);
    EXPECT_TRUE(HeardAfter([&] { controller->Pause(false); }).empty());
    EXPECT_TRUE(HeardAfter([&] { controller->Unpause(); }).empty());

    controller->SetState(State::Flying);
    // No flick boosted this ball, so no final flick sound joins the wind.
    ASSERT_FALSE(ball->HasFlickBoosted());
    EXPECT_THAT(HeardAfter([&] { controller->Pause(false); }), ElementsAreArray(Posts{"FlyStart Stop"}));
    EXPECT_THAT(HeardAfter([&] { controller->Unpause(); }), ElementsAreArray(Posts{"FlyStart Play"}));
}

TEST_F(GameEventsAudioTest, TheWhooshWaitsForTheLastSecondsBeforeTheEdge) {
    struct Row {
        float MetresToEnd;
        float Speed;
        bool Whoosh;
    };
    const Row rows[] = {
        {20, 10, false},   // 2 s to go
        {17, 10, false},   // exactly the whoosh's length: not yet
        {16.9f, 10, true}, // just inside it
        {0, 10, true},
        {-5, 10, true},    // already past the edge
        {10, 0, false},    // standing still before the edge: never gets there
        {0, 0, false},     // standing on the edge: 0/0 decides nothing
        {-0.01f, 0, true}, // standing past it
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GameEventsAudio::ShouldWhoosh(row.MetresToEnd, row.Speed), row.Whoosh)
            << row.MetresToEnd << " m at " << row.Speed << " m/s";
    }
}

TEST_F(GameEventsAudioTest, TheWhooshPlaysOncePerRunOnceTheApproachArmsIt) {
    const float length = CurrentHill::Instance()->Length();
    ASSERT_GT(length, 20);
    // The ball stands still in its own state here: only its place and speed are read.
    ball->SetVelocity({0, 0, 10});
    const auto whooshes = [this] { return audio->Posts(GameEventsAudio::WhooshAudioEventName).size(); };

    // The states are announced without the run controller moving on by itself from the ball's
    // place. Near the edge but not yet in the approach: nothing is armed.
    const auto announce = [](State state) { InGameController::StateChanged.Raise(state); };
    PlaceBall(length - 5);
    announce(State::RollingTop);
    harness.RunFrames(2);
    EXPECT_EQ(whooshes(), 0u);

    PlaceBall(length - 20);
    announce(State::RollingApproach);
    harness.RunFrames(2);
    EXPECT_EQ(whooshes(), 0u);
    EXPECT_TRUE(events->CheckingForWhoosh());

    PlaceBall(length - 16);
    harness.RunFrames(2);
    EXPECT_EQ(whooshes(), 1u);
    EXPECT_FALSE(events->CheckingForWhoosh());

    // Past the edge, and the approach entered again, within the same run: still the one whoosh.
    PlaceBall(length + 3);
    announce(State::RollingApproach);
    harness.RunFrames(2);
    EXPECT_EQ(whooshes(), 1u);

    // The next run re-arms it.
    announce(State::WaitingToRoll);
    EXPECT_FALSE(events->PlayedWhoosh());
    announce(State::RollingApproach);
    harness.RunFrames(1);
    EXPECT_EQ(whooshes(), 2u);
}

class AvalancheAudioTest : public GameEventsAudioTest {
protected:
    AvalancheAudioTest() {
        soundObject = harness.Build("AvalancheSound", [](engine::Object& root) { root.AddComponent<AvalancheAudio>(); });
    }

    engine::Object& Sound() { return *soundObject.Get(); }

    engine::Ref<engine::Object> soundObject;
};

TEST_F(AvalancheAudioTest, TheRumbleFollowsTheAvalanchesStateAtItsOwnObject) {
    struct Row {
        AvalancheState Avalanche;
        Posts Expected;
    };
    const Row rows[] = {
        {AvalancheState::WaitingToRoll, {"Avalanche Stop"}}, {AvalancheState::Rolling, {"Avalanche Play"}},
        {AvalancheState::Stopped, {"Avalanche Stop"}},       {AvalancheState::ConsumingTumbix, {}},
        {AvalancheState::ConsumedTumbix, {}},
    };
    for (const Row& row : rows) {
        EXPECT_THAT(HeardAfter([&] { HillCollapser::StateChanged.Raise(row.Avalanche); }), ElementsAreArray(row.Expected))
            << static_cast<int>(row.Avalanche);
        for (const auto& post : audio->Posts(AvalancheAudio::EventName)) {
            EXPECT_EQ(post.Parent.Get(), &Sound());
        }
    }

    // With sound effects off the rumble cannot start, but the pause still goes out.
    SetSoundEffects(false);
    EXPECT_TRUE(HeardAfter([] { HillCollapser::StateChanged.Raise(AvalancheState::Rolling); }).empty());
    EXPECT_THAT(HeardAfter([&] { controller->Pause(false); }), ElementsAreArray(Posts{"Avalanche Pause"}));
}

TEST_F(AvalancheAudioTest, AnUnpauseRestartsNoRumbleUnlessTheAvalancheRolls) {
    // No avalanche in the run, then one still waiting to roll.
    EXPECT_TRUE(HeardAfter([&] { controller->Unpause(); }).empty());
    harness.Build("Avalanche", [](engine::Object& root) { root.AddComponent<HillCollapser>(); });
    ASSERT_EQ(HillCollapser::Instance()->CurrentState(), AvalancheState::WaitingToRoll);
    EXPECT_THAT(HeardAfter([&] {
                    controller->Pause(false);
                    controller->Unpause();
                }),
                ElementsAreArray(Posts{"Avalanche Pause"}));
}

TEST_F(AvalancheAudioTest, TheRumbleSitsAtTheFrontLevelWithTheBall) {
    Sound().GetTransform().SetPosition({7, 7, 7});
    ball->GetTransform().SetPosition({1.5f, 0.25f, 30});
    harness.RunFrames(1);
    // Without an avalanche it stays where it is.
    EXPECT_EQ(Sound().GetTransform().Position(), (Vector3{7, 7, 7}));

    HillCollapser* avalanche = nullptr;
    harness.Build("Avalanche", [&avalanche](engine::Object& root) { avalanche = root.AddComponent<HillCollapser>().Get(); });
    avalanche->PointOfCollapse = 12;
    harness.RunFrames(1);
    EXPECT_EQ(Sound().GetTransform().Position(), (Vector3{1.5f, 0, 12}));
}

class AudioListenerControllerTest : public GameEventsAudioTest {
protected:
    AudioListenerControllerTest() {
        harness.Build("Listener", [this](engine::Object& root) {
            listener = root.AddComponent<AudioListenerController>().Get();
            root.AddComponent<engine::AudioListener>();
        });
    }

    AudioListenerController* listener = nullptr;
};

TEST_F(AudioListenerControllerTest, TheListenerFollowsTheBallFromTheRollUntilTheRunSideResets) {
    EXPECT_FALSE(listener->Enabled());
    PlaceBall(3);
    harness.RunFrames(1);
    EXPECT_EQ(listener->GetTransform().Position(), Vector3{});

    controller->SetState(State::RollingTop);
    EXPECT_TRUE(listener->Enabled());
    ball->GetTransform().SetPosition({-2, 0.25f, 40});
    harness.RunFrames(1);
    EXPECT_EQ(listener->GetTransform().Position(), (Vector3{-2, 0, 40}));
    EXPECT_EQ(audio->ListenerPosition(), (Vector3{-2, 0, 40}));

    // The later states of the run keep it following.
    for (const State state : {State::RollingApproach, State::Flying, State::ShowingResults, State::ResettingForRun}) {
        controller->SetState(state);
        EXPECT_TRUE(listener->Enabled()) << InGameController::StateName(state);
    }

    controller->SetState(State::NotStarted);
    EXPECT_FALSE(listener->Enabled());
    PlaceBall(90);
    harness.RunFrames(1);
    EXPECT_EQ(listener->GetTransform().Position(), (Vector3{-2, 0, 40}));
}

} // namespace
} // namespace squelbo
