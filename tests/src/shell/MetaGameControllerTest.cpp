#include "ScenarioFixture.h"
#include "support/ScriptedPlayer.h"
#include "src/content/PendingContentWarnings.h"

#include "audio/MusicController.h"
#include "foundation/FrontendComponentManager.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/Localization.h"
#include "foundation/QuibComponentManager.h"
#include "services/AnalyticsController.h"
#include "screens/FlyingGUIController.h"
#include "shell/SplashScreen.h"
#include "ui/UIEvents.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/test/FakeDialog.h"

#include <ostream>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;

engine::Camera& LoadingCamera() { return *MetaGameController::LoadingScreenCamera()->GetComponent<engine::Camera>(); }

bool LoadingPanelShown() { return WidgetPanelManager::Instance()->LoadingPanel->ActiveSelf(); }

class MetaGameControllerTest : public FlowFixture {};

TEST_F(MetaGameControllerTest, StartUpPassesThroughTheGlobalScenesToTheWorldMapUnderTheSplash) {
    std::vector<MetaState> states;
    float brightestSplash = 0;
    bool splashSeenFading = false;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            if (states.empty() || states.back() != Meta().CurrentState()) {
                states.push_back(Meta().CurrentState());
            }
            if (const SplashScreen* splash = SplashScreen::Instance()) {
                brightestSplash = std::max(brightestSplash, splash->Alpha());
                splashSeenFading |= splash->CurrentState() == SplashScreen::State::FadingOut;
            }
            const FrontendController* frontend = FrontendController::Instance();
            return frontend != nullptr && frontend->CurrentState() == FrontendController::State::Running;
        },
        600));

    EXPECT_EQ(states, (std::vector<MetaState>{MetaState::LoadingGlobal, MetaState::LoadingFrontend, MetaState::Frontend}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "MetaGameController state: LoadingGlobal"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "MetaGameController state: Frontend"));
    EXPECT_EQ(brightestSplash, 1.0f);
    EXPECT_TRUE(splashSeenFading);
    EXPECT_EQ(SplashScreen::Instance(), nullptr) << "the splash removes itself once faded out";
    EXPECT_EQ(harness.GetWorld().Find("SplashScreen"), nullptr);

    // From start-up, with the story seen: the hill intro starts the map's music, and the flow
    // shows no loading screen of its own.
    EXPECT_TRUE(Meta().LoadingFromBootup());
    const std::vector<engine::test::AudioRecorder::Post> music = audio->Posts(MusicController::FrontendMusicEvent);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front().Action, engine::AudioAction::Play);
    EXPECT_TRUE(MusicController::Instance()->PlayingFrontend());
    EXPECT_FALSE(LoadingPanelShown());
    EXPECT_FALSE(LoadingCamera().Enabled());

    EXPECT_EQ(engine::Engine::Current()->TargetFrameRate(), 30);
    EXPECT_TRUE(Localization::Initialised());
    EXPECT_TRUE(AnalyticsController::Instance()->IsInitialized());
    EXPECT_TRUE(QuibComponentManager::Instance()->Initialised());
    EXPECT_TRUE(FrontendComponentManager::Instance()->Initialised());
    EXPECT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::NotStarted);
    log.ExpectNoErrors();
}

struct VariantCase {
    const char* Variant;
    std::vector<std::string> Scenes; // loaded on the way to the world map, in order
    bool Demo;                       // starts with the story seen
};

void PrintTo(const VariantCase& variant, std::ostream* out) { *out << variant.Variant; }

class VariantStartUpTest : public ScenarioFixture, public ::testing::WithParamInterface<VariantCase> {
protected:
    // The fixture's step still marks the story at the load; the save is looked at just before it,
    // as the variant's own defaults left it.
    VariantStartUpTest() : ScenarioFixture(GetParam().Variant) {
        tutorialsAndStorySkipped.Disconnect();
        loaded = SaveData::LoadEvent.SubscribeScoped(
            [this] { storySeenAtLoad = SaveData::Instance()->Progress.StoryHasBeenPlayed(); });
        tutorialsAndStorySkipped = SkipTutorials();
    }

    static FlyingGUIController::State ScreenState() {
        const FlyingGUIController* screen = FlyingGUIController::Instance();
        return screen != nullptr ? screen->CurrentState() : FlyingGUIController::State::Off;
    }

    engine::ScopedConnection loaded;
    bool storySeenAtLoad = false;
};

// Each build variant with its own settings file and scene names, from the first scene to the
// world map, then one run left alone to its results (a landing or the avalanche), and back to the
// map by the results' Quit.
TEST_P(VariantStartUpTest, StartsFromBootReachesTheWorldMapAndPlaysARunWithoutComplaint) {
    std::vector<MetaState> states;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            if (states.empty() || states.back() != Meta().CurrentState()) {
                states.push_back(Meta().CurrentState());
            }
            return Meta().CurrentState() == MetaState::Frontend;
        },
        600));

    EXPECT_EQ(states, (std::vector<MetaState>{MetaState::LoadingGlobal, MetaState::LoadingFrontend, MetaState::Frontend}));
    EXPECT_EQ(engine::SceneManager::Instance().LoadedScenes(), GetParam().Scenes);
    EXPECT_EQ(storySeenAtLoad, GetParam().Demo);

    ReachWorldMap();
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    PassQuestCard();
    // A landing's quest-complete card closes on a tap.
    ASSERT_TRUE(harness.RunUntil(
        [this] {
            if (ScriptedPlayer::QuestCardIn(QuestGUIController::State::Complete_WaitingForTap) ||
                ScriptedPlayer::QuestCardIn(QuestGUIController::State::Congrats_WaitingForTap)) {
                input->Tap(640, 360);
            }
            return ScreenState() == FlyingGUIController::State::FinalResults ||
                   ScreenState() == FlyingGUIController::State::FinalGameOver;
        },
        1800)) << "run " << static_cast<int>(CurrentRunState()) << ", screen " << static_cast<int>(ScreenState());
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Quit);
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 600));
    ReachWorldMap();
    ExpectNoComplaintsButPendingOnes(log);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, VariantStartUpTest,
    ::testing::Values(VariantCase{"Touch", {"Boot", "Global", "Quib", "Frontend"}, false},
                      VariantCase{"TouchDemo", {"Boot", "Global", "Quib", "Frontend"}, true},
                      VariantCase{"Desktop", {"Boot", "Global_PC", "Quib_PC", "Frontend_PC"}, false},
                      VariantCase{"DesktopDemo", {"Boot", "Global_PC", "Quib_PC_Demo", "Frontend_PC"}, true}),
    [](const auto& info) { return std::string(info.param.Variant); });

// A missing prize-machine scene is reported and start-up still reaches the world map.
TEST_F(MetaGameControllerTest, StartUpGoesOnWithoutABrokenPrizeMachineScene) {
    harness.FailSceneLoad("Quib");
    ReachWorldMap();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MetaGameController could not load the scene 'Quib'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The prize-machine scene brought no QuibComponentManager"));
    EXPECT_EQ(QuibComponentManager::Instance(), nullptr);
}

// Without its global scene the game cannot run: it says so once, in the native dialogue, and
// asks the program to quit with a failure instead of waiting in its loading state for ever.
TEST_F(MetaGameControllerTest, AGlobalSceneThatDoesNotLoadStopsTheGameWithStatusOne) {
    const std::shared_ptr<engine::test::FakeDialog> dialog = engine::test::FakeDialog::Install();
    harness.FailSceneLoad("Global");
    ASSERT_TRUE(harness.RunUntil([this] { return harness.GetEngine().HasQuit(); }, 60));
    EXPECT_EQ(harness.GetEngine().ExitStatus(), 1);
    ASSERT_EQ(dialog->ShownCount(), 1);
    EXPECT_EQ(dialog->Shown()->Message, "The game cannot start: its scene 'Global' did not load.");
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the scene loader's reason, and nothing after it";
    EXPECT_EQ(Meta().CurrentState(), MetaState::LoadingGlobal);
    EXPECT_EQ(engine::SceneManager::Instance().LoadedScenes(), std::vector<std::string>{"Boot"});
}

struct ModeChoiceCase {
    const char* Name;
    bool DemoMode;
    bool AdvertiseClassic;
    enum Panel { ModeChoice, DownloadClassic, NoPanel } Shown;
};

class ModeChoiceTest : public FlowFixture, public ::testing::WithParamInterface<ModeChoiceCase> {};

TEST_P(ModeChoiceTest, ChoiceLeadsToExactlyOneStartedGame) {
    const ModeChoiceCase& choice = GetParam();
    ReachWorldMap();
    Build().DemoMode = choice.DemoMode;
    Build().AdvertiseClassic = choice.AdvertiseClassic;
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    const float clayBefore = SaveData::Instance()->ClayCollected.Amount(0);
    ASSERT_GT(clayBefore, 0.0f);
    const int playsBefore = Hill().NumPlays;

    PressPlayOnMap();

    EXPECT_EQ(SaveData::Instance()->ClayCollected.Amount(0), choice.DemoMode ? 0.0f : clayBefore);
    if (choice.Shown == ModeChoiceCase::NoPanel) {
        EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::Quest);
    } else {
        engine::Object* panel =
            choice.Shown == ModeChoiceCase::ModeChoice ? Panels().ModeChoicePanel.Get() : Panels().DownloadClassicPanel.Get();
        EXPECT_EQ(Panels().TopPanel(), panel);
        EXPECT_TRUE(panel->ActiveInHierarchy());
        EXPECT_EQ(Meta().CurrentState(), MetaState::Frontend) << "waits for the choice";
        EXPECT_EQ(Hill().NumPlays, playsBefore);
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        // The panel goes once its card has folded away, and the flow waits for it.
        harness.RunFrames(1);
        EXPECT_TRUE(panel->ActiveSelf());
        ASSERT_TRUE(harness.RunUntil([panel] { return !panel->ActiveSelf(); }, 40));
        // The buttons write the mode; the flow itself leaves it alone.
        EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::MonsterLove);
    }
    EXPECT_EQ(Meta().CurrentState(), MetaState::WaitingForGameToTransitionOut);
    EXPECT_EQ(Panels().TopPanel(), nullptr);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    EXPECT_TRUE(SaveData::Instance()->NeedToSave());

    UIEvents::SendEvent(UIEventType::StartGame, nullptr); // a stray start is not heard
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    log.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Builds, ModeChoiceTest,
                         ::testing::Values(ModeChoiceCase{"Full", false, false, ModeChoiceCase::ModeChoice},
                                           ModeChoiceCase{"FullAdvertisingClassic", false, true,
                                                          ModeChoiceCase::DownloadClassic},
                                           ModeChoiceCase{"DemoAdvertisingClassic", true, true,
                                                          ModeChoiceCase::DownloadClassic},
                                           ModeChoiceCase{"Demo", true, false, ModeChoiceCase::NoPanel}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Back on the choice panel, then play again: the next start still counts once.
TEST_F(MetaGameControllerTest, PlayingAgainAfterBackingOutStartsTheGameOnce) {
    ReachWorldMap();
    const int playsBefore = Hill().NumPlays;
    PressPlayOnMap();
    Panels().PopPanelFromStack(Panels().ModeChoicePanel.Get());
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    log.ExpectNoErrors(); // one pop only, so no empty-stack error
}

TEST_F(MetaGameControllerTest, SwitchesFromTheWorldMapIntoARunBehindTheLoadingScreen) {
    ReachWorldMap();
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    // The chosen panel goes once its card has folded away; a push before then would keep it.
    ASSERT_TRUE(harness.RunUntil([] { return Panels().TopPanel() == nullptr; }, 40));
    Panels().PushPanelOnStack(Panels().DownloadClassicPanel.Get()); // still something on top
    harness.RunFrames(3);
    EXPECT_EQ(Meta().CurrentState(), MetaState::WaitingForGameToTransitionOut) << "waits for an empty stack";
    EXPECT_FALSE(LoadingPanelShown());

    Panels().PopPanelFromStack(Panels().DownloadClassicPanel.Get());
    // The panel goes once its card has folded away: 8 frames at 24 a second.
    ASSERT_TRUE(RunUntilState(MetaState::WaitingForLoadScreen, 30));
    EXPECT_TRUE(LoadingPanelShown());
    EXPECT_TRUE(Meta().LoadingScreenHasTips());
    EXPECT_TRUE(LoadingCamera().Enabled());

    harness.RunFrames(2);
    EXPECT_EQ(Meta().CurrentState(), MetaState::WaitingForLoadScreen);
    EXPECT_NE(FrontendComponentManager::Instance(), nullptr);
    harness.RunFrames(1);
    ASSERT_EQ(Meta().CurrentState(), MetaState::LoadingInGame) << "the third frame lets the run load";
    EXPECT_EQ(FrontendComponentManager::Instance(), nullptr) << "the world map is unloaded";

    const double loadStart = engine::Time::NowDouble();
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_GE(engine::Time::NowDouble() - loadStart, InGameController::Instance()->MinTipReadingTime - 1e-3);
    EXPECT_TRUE(InGameController::Instance()->ReadyToShow());
    EXPECT_NE(InGameComponentManager::Instance(), nullptr);
    EXPECT_NE(HillComponentManager::Instance(), nullptr);
    EXPECT_FALSE(LoadingPanelShown());
    EXPECT_FALSE(LoadingCamera().Enabled());
    EXPECT_FALSE(SaveData::Instance()->NeedToSave()) << "hiding the loading screen writes the save";
    log.ExpectNoErrors();
}

TEST_F(MetaGameControllerTest, ReturnsFromARunToTheWorldMapWithMusicAndTheLoadingScreenWithoutTips) {
    ReachRun();
    // The run's start stops the map's music, which the hill intro started.
    const std::vector<engine::test::AudioRecorder::Post> music = audio->Posts(MusicController::FrontendMusicEvent);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front().Action, engine::AudioAction::Play);
    EXPECT_EQ(music.back().Action, engine::AudioAction::Stop);
    ASSERT_FALSE(MusicController::Instance()->PlayingFrontend());

    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);

    EXPECT_EQ(Meta().CurrentState(), MetaState::LoadingFrontend);
    EXPECT_FALSE(Meta().LoadingFromBootup());
    EXPECT_TRUE(LoadingPanelShown());
    EXPECT_FALSE(Meta().LoadingScreenHasTips());
    EXPECT_TRUE(MusicController::Instance()->PlayingFrontend());
    EXPECT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::NotStarted);
    harness.RunFrames(1);
    EXPECT_EQ(InGameComponentManager::Instance(), nullptr);
    EXPECT_EQ(HillComponentManager::Instance(), nullptr);

    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 100));
    EXPECT_NE(FrontendComponentManager::Instance(), nullptr);
    EXPECT_FALSE(LoadingPanelShown());
    EXPECT_FALSE(LoadingCamera().Enabled());
    log.ExpectNoErrors();
}

// Asked to leave while the run's scenes still load: the request waits for the run, then closes
// it down, so nothing of the run stays loaded under the world map.
TEST_F(MetaGameControllerTest, AReturnAskedForWhileTheRunLoadsClosesTheRunOnceItIsIn) {
    ReachWorldMap();
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    // The mode choice folds away first: 8 frames at 24 a second.
    ASSERT_TRUE(RunUntilState(MetaState::LoadingInGame, 40));
    ASSERT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::Loading);

    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
    EXPECT_EQ(Meta().CurrentState(), MetaState::LoadingInGame);

    ASSERT_TRUE(RunUntilState(MetaState::LoadingFrontend, 300));
    EXPECT_TRUE(LoadingPanelShown()) << "the loading screen stays up between the two";
    EXPECT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::NotStarted);
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 100));
    EXPECT_EQ(InGameComponentManager::Instance(), nullptr);
    EXPECT_EQ(HillComponentManager::Instance(), nullptr);
    EXPECT_EQ(harness.GetWorld().Find("InGame"), nullptr);
    EXPECT_EQ(harness.GetWorld().Find("Hill1"), nullptr);
    EXPECT_FALSE(LoadingPanelShown());
    log.ExpectNoErrors();
}

// Play again from a run's results: the run's scenes stay and are reset; there is no world map
// to unload.
TEST_F(MetaGameControllerTest, RestartFromARunReusesTheLoadedRunScenes) {
    ReachRun();
    InGameComponentManager* inGame = InGameComponentManager::Instance();
    const int playsBefore = Hill().NumPlays;

    InGameController::Instance()->PressedPlay();
    // The run's main panel goes first.
    ASSERT_TRUE(harness.RunUntil([] { return Panels().TopPanel() == Panels().ModeChoicePanel.Get(); }, 60));
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    ASSERT_TRUE(RunUntilState(MetaState::LoadingInGame, 40));
    EXPECT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::ResettingForRun);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(InGameComponentManager::Instance(), inGame);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    log.ExpectNoErrors();
}

// Without a loading camera the error is logged on both edges and the panel still works.
TEST_F(MetaGameControllerTest, LoadingScreenWithoutItsCameraStillShowsAndSaves) {
    ReachWorldMap();
    MetaGameController::SetLoadingScreenCamera(nullptr);
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    // The popped panel goes once its card has folded away.
    EXPECT_TRUE(harness.RunUntil([] { return LoadingPanelShown(); }, 40));
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_FALSE(LoadingPanelShown());
    EXPECT_FALSE(SaveData::Instance()->NeedToSave());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A Camera needs to declare itself as the LoadingScreen camera before now"));
}

TEST_F(MetaGameControllerTest, ClassicStoreButtonOpensTheConfiguredAddressOnly) {
    ReachWorldMap();
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::LaunchSquelboClassicAppstore);
    EXPECT_TRUE(engine::Application::UrlsOpened().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No store address is set for the classic edition"));

    Build().ClassicStoreURL = "https://store.example/classic";
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::LaunchMerchURL);
    EXPECT_TRUE(engine::Application::UrlsOpened().empty());
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::LaunchSquelboClassicAppstore);
    EXPECT_EQ(engine::Application::UrlsOpened(), std::vector<std::string>{"https://store.example/classic"});
}

} // namespace
} // namespace squelbo::test
