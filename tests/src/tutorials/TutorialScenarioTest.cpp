// The hints round the prize machine as a returning player with tutorials on meets them: one on
// the screen at a time, each gone with the screen it was about, and none holding back Play.
#include "src/content/PendingContentWarnings.h"
#include "src/shell/ScenarioFixture.h"
#include "support/ShopSave.h"

#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "quib/QuibController.h"
#include "run/InGameController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using MachineState = QuibController::State;

class TutorialScenarioTest : public ScenarioFixture {
protected:
    // 1000 clay with the brim left on hill 1's expansion: the shop has three new things to buy.
    TutorialScenarioTest() {
        KeepTutorials();
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(ShopSavePlain(1000, 4, true))));
    }

    // Every frame notes the hints up together, so that a crowded frame cannot slip by.
    void Frame() override {
        harness.RunFrames(1);
        const std::vector<std::string> showing = Showing();
        if (showing.size() > crowded.size()) {
            crowded = showing;
        }
    }

    static std::vector<std::string> Showing() {
        std::vector<std::string> names;
        for (const Tutorial* tutorial : TutorialDatabase::Instance()->Tutorials()) {
            if (tutorial->IsShowing()) {
                names.push_back(tutorial->GetObject().Name());
            }
        }
        return names;
    }

    static bool OnlyShowing(const std::string& name) { return Showing() == std::vector<std::string>{name}; }
    static QuibController& Machine() { return *QuibController::Instance(); }

    void TapOn(const engine::Object& object) {
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        input->Tap(point.x, point.y);
    }

    std::vector<std::string> crowded;
};

// The sign's hint gives way to the wheel's, which gives way to the nose's as the affordable
// expansion comes to the front; Back takes the nose's hint away with the shop.
TEST_F(TutorialScenarioTest, InTheShopOneHintShowsAtATimeAndBackTakesItAwayWithTheShop) {
    ReachWorldMap();
    ASSERT_TRUE(FramesUntil([] { return OnlyShowing("tutorial_shop"); }, 120));

    TapOn(*Machine().ShopButton.ButtonObject);
    ASSERT_TRUE(FramesUntil([] { return Machine().CurrentState() == MachineState::Interactive; }, 200));
    ASSERT_TRUE(FramesUntil([] { return OnlyShowing("tutorial_buy"); }, 60)) << ::testing::PrintToString(Showing());
    EXPECT_EQ(SaveData::Instance()->Tutorials.GetTutorialData("tutorial_spin")->NumPlays, 0) << "given way, not read";

    PressEscape();
    ASSERT_TRUE(FramesUntil([] { return Machine().CurrentState() == MachineState::ZoomedOut; }, 120));
    EXPECT_TRUE(FramesUntil([] { return Showing().empty(); }, 60)) << ::testing::PrintToString(Showing());
    harness.RunFrames(30);
    EXPECT_EQ(Showing(), std::vector<std::string>{}) << "nothing comes back on the map";
    EXPECT_LE(crowded.size(), 1u) << ::testing::PrintToString(crowded);
    ExpectNoComplaintsButPendingOnes(log);
}

// A returning player's Play goes through although the sign's hint was up: the press hides it.
TEST_F(TutorialScenarioTest, PlayPressedUnderTheShopHintHidesItAndPlays) {
    ReachWorldMap();
    ASSERT_TRUE(FramesUntil([] { return OnlyShowing("tutorial_shop"); }, 120));
    TapOnMap("Hill1PlayButton");
    EXPECT_TRUE(FramesUntil(ModeChoiceOnTop, 90));
    EXPECT_EQ(Showing(), std::vector<std::string>{});
    ExpectNoComplaintsButPendingOnes(log);
}

// A run left alone past the draw-a-groove hint: the ball reaches the cliff and flies without a
// flick, and the cliff's hint goes with the approach instead of staying over the flight and the
// results.
TEST_F(TutorialScenarioTest, TheFlickHintGoesWhenTheBallFliesWithoutAFlick) {
    using RunState = InGameController::State;
    HoldBackTheAvalanche();
    ReachWorldMap();
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(FramesUntil(ModeChoiceOnTop, 90));
    TapModeButton(true);
    ASSERT_TRUE(FramesUntil([] { return Meta().CurrentState() == MetaState::InGame; }, 400));
    PassQuestCard();
    Tutorial& groove = *TutorialDatabase::Instance()->GetTutorial("tutorial_gouge");
    ASSERT_TRUE(FramesUntil([&groove] { return groove.Shown(); }, 120));
    input->Tap(640.0f, 650.0f); // up in the sky, clear of the buttons
    ASSERT_TRUE(FramesUntil([&groove] { return !groove.Shown(); }, 10));

    Tutorial& flick = *TutorialDatabase::Instance()->GetTutorial("tutorial_flick");
    ASSERT_TRUE(FramesUntil([&flick] { return flick.Shown(); }, 3000));
    ASSERT_TRUE(FramesUntil([] { return CurrentRunState() == RunState::Flying; }, 600));
    EXPECT_FALSE(flick.Shown());
    EXPECT_TRUE(FramesUntil([&flick] { return !flick.IsShowing(); }, 90));
    EXPECT_EQ(CurrentRunState(), RunState::Flying) << "gone while the ball flies";
    EXPECT_LE(crowded.size(), 1u) << ::testing::PrintToString(crowded);
}

} // namespace
} // namespace squelbo::test
