#pragma once

#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "frontend/FrontendController.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "screens/FlyingGUIController.h"
#include "screens/QuestGUIController.h"
#include "shell/MetaGameController.h"
#include "src/ShippedGame.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/animation/Animation.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace squelbo::test {

// The game from its first scene, headless, with the shipped assets/: by default with no variant
// file (so the touch scenes), or with the settings file of the variant named. The save loads with
// tutorials off and the story seen unless a test keeps them.
class FlowFixture : public ::testing::Test {
protected:
    using MetaState = MetaGameController::State;

    FlowFixture() : FlowFixture(std::string()) {}
    explicit FlowFixture(const std::string& variant) : variantName(variant), harness(Config(variant, dataFolder.Path)) {}

    static engine::EngineConfig Config(const std::string& variant, const std::string& dataFolder) {
        engine::EngineConfig config = ShippedGameConfig(variant);
        config.FirstScene = "Boot";
        config.DataFolder = dataFolder;
        return config;
    }

    // The player's next launch: this game closes down whole (its save written as at a quit) and
    // a new one starts from "Boot" on the same data folder, with the fixture's own steps made
    // again. Fakes a test installed on the engine go with the old one.
    virtual void StartAgain() {
        harness.Teardown();
        std::destroy_at(&harness);
        std::construct_at(&harness, Config(variantName, dataFolder.Path));
        audio = engine::test::AudioRecorder::Install();
        if (!tutorialsAndStoryKept) {
            tutorialsAndStorySkipped = SkipTutorials();
        }
    }

    static MetaGameController& Meta() { return *MetaGameController::Instance(); }
    static WidgetPanelManager& Panels() { return *WidgetPanelManager::Instance(); }
    static BuildDetails& Build() { return *BuildDetails::Instance(); }
    static HillData& Hill() { return *CurrentHill::Instance()->ProgressData(); }

    bool RunUntilState(MetaState state, int maxFrames = 600) {
        return harness.RunUntil([state] { return Meta().CurrentState() == state; }, maxFrames);
    }

    // Start-up done and the world map running, ready for play.
    void ReachWorldMap() {
        ASSERT_TRUE(harness.RunUntil(FrontEndRunning, 600));
    }

    // The world map's play request, heard by the flow in the next frame.
    void PressPlayOnMap() {
        FrontendController::Instance()->PressedPlay();
        harness.RunFrames(1);
    }

    static InGameController::State CurrentRunState() {
        const InGameController* run = InGameController::Instance();
        return run != nullptr ? run->CurrentState() : InGameController::State::NotStarted;
    }

    static QuestGUIController* QuestCard() {
        FlyingGUIController* screen = FlyingGUIController::Instance();
        return screen != nullptr ? screen->QuestScreen() : nullptr;
    }

    // The intro card is up, its entry clip over, and waits for its Continue.
    static bool QuestCardWaits() {
        const QuestGUIController* card = QuestCard();
        return card != nullptr && card->CurrentState() == QuestGUIController::State::Intro_WaitingForContinue &&
               !(card->WholeScreenAnim && card->WholeScreenAnim->IsPlaying());
    }

    // Once the run waits to roll: the quest card's Continue (`press` sends it; by default as its
    // button sends it), then the frames until the run has left the intro. A run with no card
    // (a quest-less one) rolls on by itself.
    void PassQuestCard(const std::function<void()>& press = {}) {
        using RunStates = InGameController::State;
        ASSERT_TRUE(harness.RunUntil([] { return CurrentRunState() >= RunStates::WaitingToRoll; }, 600));
        ASSERT_TRUE(harness.RunUntil([] { return QuestCardWaits() || CurrentRunState() != RunStates::WaitingToRoll; }, 120));
        if (CurrentRunState() == RunStates::WaitingToRoll) {
            if (press) {
                press();
            } else {
                UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Continue);
            }
        }
        ASSERT_TRUE(harness.RunUntil([] { return CurrentRunState() != RunStates::WaitingToRoll; }, 60));
    }

    // From the map's play request into the Quest mode's roll, past the quest card.
    void ReachRun() {
        ReachWorldMap();
        PressPlayOnMap();
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
        PassQuestCard();
    }

    // For a test about the tutorials or the story: call before the first frame.
    void KeepTutorials() {
        tutorialsAndStorySkipped.Disconnect();
        tutorialsAndStoryKept = true;
    }

    // Opts this test out of the avalanche (see squelbo::HoldBackTheAvalanche).
    void HoldBackTheAvalanche() { avalancheHeld = squelbo::HoldBackTheAvalanche(); }

    // Outlives every engine started on it, so that a second start finds what the first left.
    struct OwnDataFolder {
        std::string Path = MakeFolder();
        OwnDataFolder() = default;
        OwnDataFolder(const OwnDataFolder&) = delete;
        OwnDataFolder& operator=(const OwnDataFolder&) = delete;
        ~OwnDataFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
        static std::string MakeFolder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "squelbo-flow-XXXXXX").string();
            return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        }
    };

    const std::string variantName;
    engine::test::LogCapture log;
    OwnDataFolder dataFolder;
    engine::test::Harness harness;
    engine::ScopedConnection tutorialsAndStorySkipped = SkipTutorials();
    bool tutorialsAndStoryKept = false;
    engine::ScopedConnection avalancheHeld;
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
};

} // namespace squelbo::test
