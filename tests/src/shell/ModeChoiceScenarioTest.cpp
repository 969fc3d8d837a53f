// The mode choice as a player meets it, headless from the first scene: the panel splats in with
// its sound, a button squishes under the finger, the choice folds the panel away, and the run
// on hill 1 brings its sound banks and takes them away again on the way back to the map.
#include "ScenarioFixture.h"
#include "src/content/PendingContentWarnings.h"

#include "data/SaveData.h"
#include "ui/UIPanelTransition.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <utility>
#include <vector>

namespace squelbo::test {
namespace {

using PanelState = WidgetPanelManager::State;
using Post = engine::test::AudioRecorder::Post;

constexpr std::string_view GlobalBank = "Audio_-SFX_-Global_GlobalSounds";

// What one post was: its event, action and parameter.
struct Sent {
    std::string Event;
    engine::AudioAction Action;
    engine::AudioParam Param;
    bool operator==(const Sent&) const = default;
};

std::vector<Sent> Simplified(const std::vector<Post>& posts) {
    std::vector<Sent> out;
    for (const Post& post : posts) {
        if (post.Accepted) {
            out.push_back({post.Event, post.Action, post.Param});
        }
    }
    return out;
}

// Hill 1's banks in the order the run loads them: its common sounds, its own music, a bank
// per rascal, creature and native slot, and its boss.
std::vector<std::pair<std::string, std::string>> HillOneLoads() {
    std::vector<std::pair<std::string, std::string>> loads{
        {"Sounds/Hill/CommonHillSounds", "Audio_-SFX_-Common"},
        {"Sounds/Hill/HillMusic1", "Audio_-Music"},
        {"Sounds/Obstacles/Rascals/LittleChap", "Audio_-SFX_-Rascals"},
        {"Sounds/Obstacles/Rascals/Rascal1", "Audio_-SFX_-Rascals"},
    };
    for (const char* creature : {"Creature1A", "Creature1B", "Creature1C", "Creature1D", "Creature1E"}) {
        for (int slot = 0; slot < 3; ++slot) {
            loads.emplace_back(std::string("Sounds/Obstacles/Creatures/") + creature, "Audio_-SFX_-Creatures");
        }
    }
    loads.emplace_back("Sounds/Obstacles/Natives/Native1", "Audio_-SFX_-Natives");
    loads.emplace_back("Sounds/BossMonster/Boss1", "Audio_-SFX_-BossMonster");
    return loads;
}

// The same items, unloaded in the same order under their group-and-name.
std::vector<std::string> HillOneUnloads() {
    std::vector<std::string> items;
    for (const auto& [path, group] : HillOneLoads()) {
        items.push_back(group + "_" + path.substr(path.rfind('/') + 1));
    }
    return items;
}

// The story's music and effects, which the world map loads on every visit and lets go with it.
std::vector<std::pair<std::string, std::string>> StoryLoads() {
    return {{"Sounds/Story/StoryMusic", "Audio_-Music"},
            {"Sounds/Story/StoryCompleteMusic", "Audio_-Music"},
            {"Sounds/Story/StorySFX", "Audio_-SFX_-Story"}};
}
std::vector<std::string> StoryItems() {
    return {"Audio_-Music_StoryMusic", "Audio_-Music_StoryCompleteMusic", "Audio_-SFX_-Story_StorySFX"};
}

class ModeChoiceScenarioTest : public ScenarioFixture {
protected:
    engine::Object& ModeChoice() { return *Panels().ModeChoicePanel.Get(); }
    engine::Object& Child(const std::string& name) { return *ModeChoice().FindDescendant(name); }
};

TEST_F(ModeChoiceScenarioTest, ThePanelSplatsInAButtonStartsAnAdventureAndTheRunBringsAndTakesItsSounds) {
    ReachWorldMap();
    // Start-up loads the front end's own sounds and the story's, and nothing else.
    std::vector<std::string> loaded;
    for (const auto& load : audio->Loads()) {
        if (load.Loaded) {
            loaded.push_back(load.Item);
        }
    }
    std::vector<std::string> startUp = StoryItems();
    startUp.insert(startUp.begin(), std::string(GlobalBank));
    EXPECT_EQ(loaded, startUp);
    EXPECT_TRUE(engine::Audio::IsLoaded(GlobalBank));

    audio->Clear();
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    EXPECT_EQ(Panels().Stack().size(), 1u) << "the mode choice takes the map screen's place";
    EXPECT_EQ(Panels().TopPanel(), &ModeChoice());
    EXPECT_EQ(Simplified(audio->Posts("TransitionOn")),
              (std::vector<Sent>{{"TransitionOn", engine::AudioAction::SetSwitch, engine::AudioParam("TransitionOn")},
                                 {"TransitionOn", engine::AudioAction::Play, {}}}));
    // The buttons slide in with the panel's clip; the panel waits for it, then takes input.
    engine::Animation& clips = *ModeChoice().GetComponent<engine::Animation>();
    EXPECT_EQ(Panels().CurrentState(), PanelState::WaitForTransitionInAnimToFinish);
    int waited = 0;
    while (clips.IsPlaying("ModeChoiceTransIn") && waited < 60) {
        EXPECT_EQ(Panels().CurrentState(), PanelState::WaitForTransitionInAnimToFinish);
        harness.RunFrames(1);
        ++waited;
    }
    harness.RunFrames(1);
    EXPECT_EQ(Panels().CurrentState(), PanelState::Idle);
    // The card has splatted open: its last in-frame stays.
    harness.RunFrames(20);
    EXPECT_EQ(Child("Card").GetComponent<engine::WidgetSprite>()->SpriteName, "SplatIn08");

    // A finger on the adventure button: the press squishes it, the release springs it back, the
    // click chooses the mode before the button starts the game.
    audio->Clear();
    engine::Object& adventure = Child("TumbixsAdventure");
    const auto* squish = adventure.GetComponent<UISpriteAnimationOnEvent>();
    // The flow pops the panel inside its start-game handler, so the close is heard first.
    std::vector<std::string> heard;
    const engine::ScopedConnection started = UIEvents::StartGame.SubscribeScoped([&heard] {
        heard.push_back(SaveData::Instance()->GameMode.Current == GameModeType::Quest ? "StartGame in Quest" : "StartGame");
    });
    const engine::ScopedConnection closed = WidgetPanelManager::PanelClosed.SubscribeScoped(
        [&heard](engine::Object* panel) { heard.push_back("PanelClosed " + panel->Name()); });
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    // The mode buttons sit 200 widget units either side of the centre of the 1280 x 720 screen.
    input->MouseMove(440, 360);
    input->Press();
    harness.RunFrames(1);
    EXPECT_TRUE(squish->IsPressedDown());
    // Held down to its deepest frame, the label sinks with the button's face.
    const engine::Transform& label = adventure.FindDescendant("Label")->GetTransform();
    const engine::Vector3 rest = label.LocalPosition();
    const auto& sprite = *adventure.GetComponent<engine::WidgetSprite>();
    ASSERT_TRUE(harness.RunUntil([&sprite] { return sprite.SpriteName == "ButtonPress03"; }, 10));
    EXPECT_LT(label.LocalPosition().y, rest.y - 10);
    input->Release();
    harness.RunFrames(1);
    EXPECT_FALSE(squish->IsPressedDown());
    EXPECT_EQ(heard, (std::vector<std::string>{"PanelClosed ModeChoicePanel", "StartGame in Quest"}));
    EXPECT_EQ(Simplified(audio->Posts("TransitionOn")),
              (std::vector<Sent>{{"TransitionOn", engine::AudioAction::SetSwitch, engine::AudioParam("TransitionOff")},
                                 {"TransitionOn", engine::AudioAction::Play, {}}}));

    // The panel stays on the stack until the card's eighth off-frame has shown, and the flow
    // waits for it.
    const engine::WidgetSprite& card = *Child("Card").GetComponent<engine::WidgetSprite>();
    int frames = 0;
    while (card.SpriteName != "SplatOut08" && frames < 60) {
        EXPECT_EQ(Panels().Stack().size(), 1u);
        EXPECT_EQ(Meta().CurrentState(), MetaState::WaitingForGameToTransitionOut);
        harness.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(card.SpriteName, "SplatOut08");
    EXPECT_TRUE(Panels().Stack().empty());
    // The button has sprung back, and its label with it.
    EXPECT_EQ(sprite.SpriteName, "ButtonIdle");
    EXPECT_EQ(label.LocalPosition(), rest);
    audio->Clear();
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));

    // Hill 1's banks, one load per slot: 21 loads of 11 items, all found; the map's story items
    // go with the map.
    std::vector<std::pair<std::string, std::string>> loads;
    for (const auto& load : audio->Loads()) {
        EXPECT_TRUE(load.Loaded) << load.Path;
        loads.emplace_back(load.Path, load.Group);
    }
    EXPECT_EQ(loads, HillOneLoads());
    std::vector<std::string> mapUnloads;
    for (const auto& unload : audio->Unloads()) {
        EXPECT_TRUE(unload.Unloaded) << unload.Item;
        mapUnloads.push_back(unload.Item);
    }
    EXPECT_EQ(mapUnloads, StoryItems());
    EXPECT_FALSE(engine::Audio::IsLoaded("Audio_-Music_CommonHillMusic"));

    // Back on the map: the same 21 unloads in the same order, each one finding its item; the
    // map's music starts on the music bus.
    audio->Clear();
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    std::vector<std::string> unloads;
    for (const auto& unload : audio->Unloads()) {
        EXPECT_TRUE(unload.Unloaded) << unload.Item;
        unloads.push_back(unload.Item);
    }
    EXPECT_EQ(unloads, HillOneUnloads());
    for (const std::string& item : HillOneUnloads()) {
        EXPECT_FALSE(engine::Audio::IsLoaded(item)) << item;
    }
    std::vector<std::pair<std::string, std::string>> mapLoads;
    for (const auto& load : audio->Loads()) {
        EXPECT_TRUE(load.Loaded) << load.Path;
        mapLoads.emplace_back(load.Path, load.Group);
    }
    EXPECT_EQ(mapLoads, StoryLoads()) << "the map's visit loads the story's sounds again";
    EXPECT_TRUE(engine::Audio::IsLoaded(GlobalBank));
    const std::vector<Post> music = audio->Posts("FrontendMusic");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().Action, engine::AudioAction::Play);
    EXPECT_TRUE(music.back().Accepted);
    bool musicPlays = false;
    for (const auto& sound : audio->Sounds()) {
        musicPlays = musicPlays || (sound.Request.Bus == engine::AudioBus::Music && sound.State == engine::test::AudioRecorder::SoundState::Playing);
    }
    EXPECT_TRUE(musicPlays);
    ExpectNoComplaintsButPendingOnes(log);
}

// With sound effects switched off the panel splats in silently; music is not sound effects.
TEST_F(ModeChoiceScenarioTest, WithSoundEffectsOffThePanelIsSilentButTheMapMusicStillPlays) {
    ReachWorldMap();
    SaveData::Instance()->Progress.SetSFXOn(false);
    audio->Clear();
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    EXPECT_TRUE(Simplified(audio->Posts("TransitionOn")).empty());
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    audio->Clear();
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    const std::vector<Post> music = audio->Posts("FrontendMusic");
    ASSERT_FALSE(music.empty());
    EXPECT_TRUE(music.back().Accepted);
}

} // namespace
} // namespace squelbo::test
