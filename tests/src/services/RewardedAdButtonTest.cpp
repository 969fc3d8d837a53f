#include "src/frontend/WorldMapFixture.h"

#include "services/RewardedAdButton.h"
#include "services/RewardedAds.h"
#include "ui/UIEvents.h"

#include "engine/content/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

// The world map in a build with rewarded adverts, and an advert button as content lays it out:
// its picture and collider, and a caption with a child of its own.
class RewardedAdButtonTest : public WorldMapFixture {
protected:
    RewardedAdButtonTest() {
        harness.Build("Build", [this](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
        build->HasRewardedAds = true;
        if (RewardedAds::Instance() == nullptr) {
            harness.Build("Adverts", [](engine::Object& root) { root.AddComponent<RewardedAds>(); });
        }
        std::string error;
        const auto file = engine::SceneFile::Parse(R"({"format": 1, "roots": [{"id": 1, "name": "RewardedAdButton",
            "components": [{"type": "WidgetSprite"}, {"type": "BoxCollider"}, {"type": "RewardedAdButton", "fields": {
                "_ButtonVisuals": {"obj": 1, "comp": "WidgetSprite"}, "_ButtonCollider": {"obj": 1, "comp": "BoxCollider"},
                "_ButtonText": {"obj": 2}}}],
            "children": [{"id": 2, "name": "Caption", "children": [{"id": 3, "name": "Amount"}]}]}]})",
                                                   "Button.scene.json", error);
        EXPECT_TRUE(file) << error;
        const auto roots = engine::SceneFile::Instantiate(*file, "Button.scene.json");
        EXPECT_TRUE(roots && roots->size() == 1);
        harness.GetWorld().MakeLive(*roots, "Button");
        engine::Object& root = *roots->front();
        button = root.GetComponent<RewardedAdButton>();
        visuals = root.GetComponent<engine::WidgetSprite>();
        collider = root.GetComponent<engine::BoxCollider>();
        caption = root.Child(0);
    }

    // No part of the button shows.
    bool Hidden() const {
        return !visuals->Enabled() && !collider->Enabled() && !caption->ActiveSelf() &&
               !caption->Child(0)->ActiveSelf();
    }

    BuildDetails* build = nullptr;
    RewardedAdButton* button = nullptr;
    engine::WidgetSprite* visuals = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Object* caption = nullptr;
};

// No advert is ever loaded: the button hides when enabled, stays hidden, and hides again
// whatever part something else switches on (as a panel activating its children would).
TEST_F(RewardedAdButtonTest, TheButtonStaysHidden) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Hidden());
    harness.RunFrames(3);
    EXPECT_TRUE(Hidden());
    caption->SetActive(true);
    collider->SetEnabled(true);
    harness.RunFrames(1);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(button->IsShown());
    log.ExpectNoErrors();
}

TEST_F(RewardedAdButtonTest, PressingTheAdvertButtonOnTheMapDoesNothing) {
    EnterMap();
    int pressed = 0;
    const auto connection = RewardedAds::FreeClayPressedEvent.SubscribeScoped([&] { ++pressed; });
    const FrontendWorldController::State state = controller->CurrentState();
    const engine::Object* top = Panels().TopPanel();
    stateChanges.clear();
    log.Clear();
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::DoRewardedAd);
    harness.RunFrames(5);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(controller->CurrentState(), state);
    EXPECT_TRUE(stateChanges.empty());
    EXPECT_EQ(Panels().TopPanel(), top);
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace squelbo::test
