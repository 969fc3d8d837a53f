// The world map as a player meets it, headless from the first scene: a first start with hill 1's
// play button alone, its press through the mode choice and the loading panel's tips into a run
// and back; and a later visit whose arrows turn the island from station to station, a locked
// station, the options menu and the back key.
#include "src/content/PendingContentWarnings.h"
#include "src/shell/ScenarioFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/LockState.h"
#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "frontend/GameSelectPanelController.h"
#include "frontend/LoadingPanel.h"
#include "frontend/UIGameModeLoading.h"
#include "ui/AnimatedSprite.h"
#include "ui/UIButtonEvent.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetLabel.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using MapState = FrontendWorldController::State;

class WorldMapScenarioTest : public ScenarioFixture {
protected:
    WorldMapScenarioTest() {
        // Subscribed before the first frame, so the map's first state (Loading, set as it wakes)
        // is heard too.
        connections.push_back(FrontendWorldController::StateChangeEvent.SubscribeScoped(
            [this](MapState state) { mapStates.push_back(state); }));
        connections.push_back(FrontendWorldController::FirstPlayButtonShown.SubscribeScoped(
            [this] { mapScreenEvents.emplace_back("FirstPlayButtonShown"); }));
        connections.push_back(FrontendWorldController::PlayButtonHidden.SubscribeScoped(
            [this] { mapScreenEvents.emplace_back("PlayButtonHidden"); }));
        connections.push_back(FrontendWorldController::StartGamePressed.SubscribeScoped([this] { ++startGamePressed; }));
        connections.push_back(FrontendController::PlayPressedEvent.SubscribeScoped([this] { ++playPressed; }));
        connections.push_back(FrontendWorldController::HillAboutToBeDeselected.SubscribeScoped([this] { ++deselected; }));
        connections.push_back(FrontendWorldController::NewHillSelectedEvent.SubscribeScoped([this] { ++selected; }));
    }

    static FrontendWorldController& Map() { return *FrontendWorldController::Instance(); }
    static FrontendWorldHillSelector& Station(int number) { return Map().Hills.at(static_cast<std::size_t>(number - 1)); }
    static engine::Animation& MapClips() { return *Map().GetObject().GetComponent<engine::Animation>(); }
    static FrontendWidgetUI& Widgets() { return *FrontendWidgetUI::Instance(); }
    static LoadingPanel& Loading() { return *Panels().LoadingPanel->GetComponent<LoadingPanel>(); }

    static bool Shown(const ObjectAsButtonButton& button) {
        return button.ButtonObject && button.ButtonObject->ActiveInHierarchy();
    }

    // Where the map's camera shows an object, active or not.
    static engine::Vector3 OnScreen(const engine::Object& object) {
        return engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
    }

    void TapOn(const engine::Object& object) {
        const engine::Vector3 point = OnScreen(object);
        input->Tap(point.x, point.y);
    }

    // A widget button, where its own widget camera draws it.
    void TapWidget(const engine::Object& widget) {
        const engine::WidgetCamera* camera = engine::WidgetCamera::ForObject(widget);
        ASSERT_NE(camera, nullptr) << widget.Name();
        const engine::Vector2 point = camera->WidgetToScreen(widget.GetTransform().Position());
        input->Tap(point.x, point.y);
    }

    // The map screen's widget that sends the button, found among the panel's descendants.
    static const engine::Object* MapScreenButton(GameButtonType type) {
        for (const UIButtonEvent* button : Widgets().MapScreenPanel->GetComponentsInChildren<UIButtonEvent>()) {
            if (button->ButtonType == type) {
                return &button->GetObject();
            }
        }
        return nullptr;
    }

    // The station whose play button sits where the input scripts tap, in front of the camera.
    static void ExpectInFront(int number) {
        const engine::Vector3 point = OnScreen(*Station(number).PlayButton.ButtonObject);
        EXPECT_NEAR(point.x / static_cast<float>(engine::Screen::Width()), 0.5f, 0.03f) << "station " << number;
        EXPECT_NEAR(point.y / static_cast<float>(engine::Screen::Height()), 0.45f, 0.03f) << "station " << number;
    }

    // Runs until the map's transition clip has ended and picking is back.
    void FinishTransition() {
        ASSERT_TRUE(harness.RunUntil(
            [] { return !Map().IsTransitionAnimationPlaying() && Map().CurrentState() == MapState::HillSelection; }, 120));
        harness.RunFrames(1);
    }

    int Accepted(std::string_view event) const {
        int count = 0;
        for (const auto& post : audio->Posts(event)) {
            count += post.Accepted ? 1 : 0;
        }
        return count;
    }

    static std::string LabelText(const LocalisableText& text) {
        if (const engine::WidgetLabel* label = text.GetLabel()) {
            return label->Text;
        }
        return text.GetTextMesh() != nullptr ? text.GetTextMesh()->Text : std::string();
    }

    // The tip index the save file holds for the main mode.
    std::optional<std::string> SavedTipIndex() const {
        const engine::ReadResult read = engine::Files::ReadAll(SaveData::SavePath());
        const std::optional<std::string> plain = SaveCipher::Decipher(read.Bytes);
        if (!plain) {
            return std::nullopt;
        }
        const std::optional<nlohmann::json> save = engine::Json::Parse(*plain);
        if (!save || !save->contains("meta")) {
            return std::nullopt;
        }
        return engine::Json::GetString((*save)["meta"], ProgressFlags()._lastTipShown.KeyName);
    }

    std::vector<engine::ScopedConnection> connections;
    std::vector<MapState> mapStates;
    std::vector<std::string> mapScreenEvents;
    int startGamePressed = 0;
    int playPressed = 0;
    int deselected = 0;
    int selected = 0;
};

// A fresh save with the story seen (the story itself is the story scenario's): the hill intro,
// and hill 1's station shows its play button alone. Its press pops it out and asks to play once;
// the mode choice offers MonsterLove locked, naming the hill; the run loads under tip 1, saved at
// once, and the way back shows no tip; the next run shows tip 2.
TEST_F(WorldMapScenarioTest, AFirstRunPlaysHillOneFromItsPlayButtonWithATipEachLoad) {
    ReachWorldMap();
    // The reset alone: the intro ends no story.
    EXPECT_EQ(mapStates, (std::vector<MapState>{MapState::Loading, MapState::HillSelection}));
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    ExpectInFront(1);
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(Shown(Station(number).LeftArrow));
        EXPECT_FALSE(Shown(Station(number).RightArrow));
        EXPECT_EQ(Shown(Station(number).PlayButton), number == 1) << "only unlocked hills can be played";
    }
    EXPECT_FALSE(Map().ClayCounter->ActiveInHierarchy());
    EXPECT_FALSE(Map().FreeClayButton->ActiveInHierarchy());
    // The map's start resets the stack to the map screen.
    EXPECT_EQ(mapScreenEvents, std::vector<std::string>{"FirstPlayButtonShown"});
    EXPECT_EQ(Panels().TopPanel(), Widgets().MapScreenPanel.Get());
    // The loop starts once; the prize machine's zoom-outs at start only set its volume.
    std::vector<engine::AudioAction> ambience;
    for (const auto& post : audio->Posts("MapScreenActivate")) {
        if (post.Action != engine::AudioAction::SetVolume) {
            ambience.push_back(post.Action);
        }
    }
    EXPECT_EQ(ambience, std::vector<engine::AudioAction>{engine::AudioAction::Play});

    // The press highlights the button with its pop; the release pops it out and asks to play.
    audio->Clear();
    TapOnMap("Hill1PlayButton");
    harness.RunFrames(1);
    EXPECT_EQ(Accepted("ButtonIn"), 1);
    EXPECT_EQ(Accepted("ButtonOut"), 0);
    EXPECT_EQ(startGamePressed, 0);
    harness.RunFrames(1);
    EXPECT_EQ(Accepted("ButtonIn"), 1);
    EXPECT_EQ(Accepted("ButtonOut"), 1);
    EXPECT_EQ(startGamePressed, 1);
    harness.RunFrames(2);
    EXPECT_EQ(playPressed, 1);

    // MonsterLove is not yet playable on hill 1: its locked form names the hill.
    ASSERT_TRUE(harness.RunUntil([] { return Panels().TopPanel() == Panels().ModeChoicePanel.Get(); }, 10));
    const auto& choice = *Panels().ModeChoicePanel->GetComponent<GameSelectPanelController>();
    EXPECT_TRUE(choice.TumbixsAdventure->ActiveInHierarchy());
    EXPECT_TRUE(choice.MLLocked->ActiveInHierarchy());
    EXPECT_FALSE(choice.MLUnlocked->ActiveInHierarchy());
    const std::string hillName = CurrentHill::Instance()->LocalisedName();
    ASSERT_FALSE(hillName.empty());
    EXPECT_NE(LabelText(*choice.UnlockMLText).find(hillName), std::string::npos) << LabelText(*choice.UnlockMLText);

    // The run loads under tip 1 with the hill's name and the main mode's element alone.
    TapModeButton(true);
    ASSERT_TRUE(harness.RunUntil([] { return Panels().LoadingPanel->ActiveInHierarchy(); }, 60));
    harness.RunFrames(1);
    const std::string levelName = Localization::Get(CurrentHill::Instance()->Definition()->Name);
    EXPECT_EQ(LabelText(*Loading().TipText), Localization::Get("TIP_01"));
    EXPECT_EQ(LabelText(*Loading().LevelNameText), levelName);
    for (const engine::Ref<UIGameModeLoading>& element : Loading().ModeObjects) {
        EXPECT_EQ(element->GetObject().ActiveInHierarchy(), element->Mode == GameModeType::Quest);
    }
    EXPECT_EQ(SavedTipIndex(), std::optional<std::string>("1"));
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));

    // Back to the map: the loading panel shows neither a tip nor a name.
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::LoadingFrontend, 10));
    ASSERT_TRUE(harness.RunUntil([] { return Panels().LoadingPanel->ActiveInHierarchy(); }, 30));
    EXPECT_EQ(LabelText(*Loading().TipText), "");
    EXPECT_EQ(LabelText(*Loading().LevelNameText), "");
    mapStates.clear();
    ReachWorldMap();
    // The run unloaded the map: it loads and resets again, and no story plays after start-up.
    EXPECT_EQ(mapStates, (std::vector<MapState>{MapState::Loading, MapState::HillSelection}));
    ExpectInFront(1);

    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return Panels().TopPanel() == Panels().ModeChoicePanel.Get(); }, 10));
    TapModeButton(true);
    ASSERT_TRUE(harness.RunUntil([] { return Panels().LoadingPanel->ActiveInHierarchy(); }, 60));
    harness.RunFrames(1);
    EXPECT_EQ(LabelText(*Loading().TipText), Localization::Get("TIP_02"));
    EXPECT_EQ(SavedTipIndex(), std::optional<std::string>("2"));
    EXPECT_EQ(startGamePressed, 2);
    EXPECT_EQ(playPressed, 2);
    ExpectNoComplaintsButPendingOnes(log);
}

// A player who has finished a run, with tutorials off, hill 2 bought to level 1 and 150 power
// plays there and hills 3 to 5 still locked.
class WorldMapLaterVisitTest : public WorldMapScenarioTest {
protected:
    WorldMapLaterVisitTest() {
        ProgressFlags flags;
        flags.StoryPlayed.Set = true;
        flags.FinishedOneLevel.Set = true;
        flags.SetTutorialsOn(false);
        HillData second(2);
        second.UpgradeLevel = 1;
        second.UpgradeLevelAnimated = 1;
        second.PowerPlaysRemaining = 150;
        const nlohmann::json save = {
            {"version", {{"key", std::string(SaveData::CurrentVersion)}}},
            {"hills", {{"1", HillData(1).GetHash()}, {"2", second.GetHash()}}},
            {"meta", flags.GetHash()},
        };
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(save))));
    }
};

// The arrows turn the island the shorter way to the next station and ignore taps while it
// turns; left from station 1 goes round to station 5, locked: no play button, its padlock
// closed, its boss hidden and its hill one section high. The menu tilts the island away from the
// same station and takes the world's taps off it; Back brings the map back, and quits from it.
TEST_F(WorldMapLaterVisitTest, TheArrowsTurnTheIslandTheMenuTiltsItAndBackQuitsFromTheMap) {
    ReachWorldMap();
    ASSERT_EQ(SaveData::Instance()->Hills.GetHillByID(2)->State, LockState::Unlocked);
    ASSERT_EQ(SaveData::Instance()->Hills.GetHillByID(5)->State, LockState::Locked);
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(Shown(Station(number).LeftArrow));
        EXPECT_TRUE(Shown(Station(number).RightArrow));
        EXPECT_EQ(Shown(Station(number).PlayButton), number <= 2);
    }
    EXPECT_TRUE(Map().ClayCounter->ActiveInHierarchy()) << "after the first run the map screen shows the clay";
    EXPECT_TRUE(mapScreenEvents.empty()) << "no first-play cue after the first run";

    // Right: station 1 turns away to station 2, which is now the current hill.
    audio->Clear();
    TapOnMap("Hill1RightArrow");
    harness.RunFrames(2);
    EXPECT_TRUE(MapClips().IsPlaying("1to2"));
    EXPECT_EQ(CurrentHill::Instance()->ID(), 2);
    EXPECT_EQ(Accepted("HillSelect"), 1);
    EXPECT_EQ(deselected, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(Station(2).PowerPlaysObject->ActiveInHierarchy());
    EXPECT_EQ(Station(2).PowerPlaysText->Text, "99+");
    // Taps while the island turns change nothing.
    TapOnMap("Hill2RightArrow");
    harness.RunFrames(2);
    TapOnMap("Hill2PlayButton");
    harness.RunFrames(2);
    ASSERT_TRUE(MapClips().IsPlaying("1to2")) << "the taps came while it turned";
    FinishTransition();
    EXPECT_EQ(CurrentHill::Instance()->ID(), 2);
    EXPECT_EQ(Accepted("HillSelect"), 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(startGamePressed, 0);
    ExpectInFront(2);

    // Left twice: back to station 1, then round to station 5.
    TapOnMap("Hill2LeftArrow");
    harness.RunFrames(2);
    EXPECT_TRUE(MapClips().IsPlaying("2to1"));
    FinishTransition();
    TapOnMap("Hill1LeftArrow");
    harness.RunFrames(2);
    EXPECT_TRUE(MapClips().IsPlaying("1to5"));
    FinishTransition();
    EXPECT_EQ(CurrentHill::Instance()->ID(), 5);
    EXPECT_EQ(selected, 3);
    const FrontendWorldHillSelector& fifth = Station(5);
    EXPECT_FALSE(Shown(fifth.PlayButton));
    ASSERT_TRUE(fifth.Padlock.ModelAnimation);
    EXPECT_TRUE(fifth.Padlock.ModelAnimation->GetObject().ActiveInHierarchy());
    ASSERT_TRUE(fifth.Padlock.SpriteAnimation);
    ASSERT_NE(fifth.Padlock.SpriteAnimation->CurrentAnim(), nullptr);
    EXPECT_EQ(fifth.Padlock.SpriteAnimation->CurrentAnim()->Name, "PadlockClosed");
    EXPECT_FALSE(fifth.Boss->GetObject().ActiveInHierarchy()) << "the boss waits until the hill is bought";
    engine::Object& hill = fifth.UpgradeAnimation->GetObject();
    for (int section = 1; section <= 5; ++section) {
        EXPECT_EQ(hill.FindDescendant("Section" + std::to_string(section))->ActiveInHierarchy(), section == 1) << section;
    }
    // Where its play button would be, a tap starts nothing.
    TapOn(*fifth.PlayButton.ButtonObject);
    harness.RunFrames(3);
    EXPECT_EQ(startGamePressed, 0);
    EXPECT_EQ(Panels().TopPanel(), Widgets().MapScreenPanel.Get());

    // The menu: written without a state event, the island tilts away from station 5, and the
    // world's buttons are out of reach until the map is back.
    const std::size_t statesBefore = mapStates.size();
    const engine::Object* menuButton = MapScreenButton(GameButtonType::GoToMenu);
    ASSERT_NE(menuButton, nullptr);
    TapWidget(*menuButton);
    harness.RunFrames(2);
    EXPECT_EQ(Map().CurrentState(), MapState::TransitionHillsToMenu);
    EXPECT_TRUE(MapClips().IsPlaying("Hill5MenuIn"));
    ASSERT_TRUE(harness.RunUntil([] { return Map().CurrentState() == MapState::Menu; }, 120));
    harness.RunFrames(1);
    EXPECT_EQ(Panels().TopPanel(), Widgets().MenuPanel.Get());
    audio->Clear();
    TapOnMap("Hill5RightArrow");
    harness.RunFrames(3);
    EXPECT_EQ(Accepted("ButtonIn"), 0) << "no ray while the menu is up";
    EXPECT_EQ(Accepted("HillSelect"), 0);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 5);

    // Back: the island comes back to station 5, then the map screen.
    PressEscape();
    harness.RunFrames(1);
    EXPECT_EQ(Map().CurrentState(), MapState::TransitionMenuToHills);
    EXPECT_TRUE(MapClips().IsPlaying("Hill5MenuOut"));
    ASSERT_TRUE(harness.RunUntil([] { return Map().CurrentState() == MapState::HillSelection; }, 120));
    harness.RunFrames(1);
    EXPECT_EQ(Panels().TopPanel(), Widgets().MapScreenPanel.Get());
    EXPECT_EQ(mapStates.size(), statesBefore) << "the menu's transitions raise no state event";
    EXPECT_EQ(mapScreenEvents, (std::vector<std::string>{"PlayButtonHidden"})) << "the menu took the map screen's place";
    ExpectInFront(5);

    // Back on the map screen quits.
    EXPECT_FALSE(engine::Application::QuitRequested());
    PressEscape();
    harness.RunFrames(1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    ExpectNoComplaintsButPendingOnes(log);
}

} // namespace
} // namespace squelbo::test
