/*
 * Checks the clay reward panel from opening to closing, with real frames and clips but a text
 * table and clips made for the test. The fixture builds a root with a panel and a message below
 * it, joins them to a FreeClayComponent and runs one frame before a test body starts.
 * ShowRewardMessagePanel then fills the message and plays the clip in, and the way out is reached
 * either by letting time pass or by calling HidePanel.
 */
#include "frontend/FreeClayComponent.h"

#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace squelbo {
namespace {

// Runs while the fixture's harness member is being initialised, so the types are registered before
// the harness exists.
engine::EngineConfig TenthSecondFrames() {
    engine::TypeList::RegisterAll();
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.FrameDelta = 0.1;
    return config;
}

class FreeClayComponentTest : public ::testing::Test {
protected:
    FreeClayComponentTest() {
        // Answers for the one text table and gives nullopt for other names. The {0} in the row
        // takes the reward, so 250 reads "Free clay! +250".
        Localization::SetLoadFunction([](const std::string& name) -> std::optional<std::string> {
            return name == Localization::TableName ? std::optional<std::string>("Key,English\nFREECLAY_Reward,Free clay! +{0}\n")
                                                   : std::nullopt;
        });
        // Added before Build, because the build callback loads both clips from the store by name.
        engine::test::AddClip("ServerPanelTransIn", 0.5f);
        engine::test::AddClip("ServerPanelTransOut", 0.5f);
        harness.Build("FreeClay", [this](engine::Object& root) {
            engine::Object* panel = engine::World::Current().CreateInert("Panel", &root);
            auto animation = panel->AddComponent<engine::Animation>();
            animation->PlayAutomatically = false;
            for (const char* clip : {"ServerPanelTransIn", "ServerPanelTransOut"}) {
                animation->Clips.push_back(engine::ContentStore::Instance().Load<engine::AnimationClip>(clip));
            }
            engine::Object* message = engine::World::Current().CreateInert("Message", panel);
            message->AddComponent<engine::TextMesh>();
            text = message->AddComponent<LocalisableText>().Get();
            text->LocalisationKey = "FREECLAY_Reward";
            freeClay = root.AddComponent<FreeClayComponent>().Get();
            freeClay->Panel = panel;
            freeClay->PanelAnim = animation;
            freeClay->PurchasedCompleteText = text;
        });
        harness.RunFrames(1);
    }

    engine::Animation& Anim() const { return *freeClay->PanelAnim; }

    // Declared before the harness, so it is constructed first and destroyed last and covers the
    // harness's whole life.
    engine::test::LogCapture log;
    engine::test::Harness harness{TenthSecondFrames()};
    FreeClayComponent* freeClay = nullptr;
    LocalisableText* text = nullptr;
};

TEST_F(FreeClayComponentTest, TheRewardMessageSlidesInAndHidesItselfAfterTwoSeconds) {
    EXPECT_EQ(FreeClayComponent::Instance(), freeClay);
    EXPECT_FALSE(freeClay->Panel->ActiveSelf());

    freeClay->ShowRewardMessagePanel(250);
    EXPECT_TRUE(freeClay->Panel->ActiveSelf());
    EXPECT_EQ(text->GetTextMesh()->Text, "Free clay! +250");
    EXPECT_TRUE(Anim().IsPlaying("ServerPanelTransIn"));
    EXPECT_FALSE(freeClay->IsHiding());

    // The two checks stand on either side of the two seconds: 1.85 is short of them, and 1.85 +
    // 0.3 = 2.15 is past them by less than the 0.5 second clip, so the way out is still playing.
    harness.RunSeconds(1.85);
    EXPECT_FALSE(freeClay->IsHiding());
    EXPECT_EQ(text->GetTextMesh()->Text, "Free clay! +250");
    harness.RunSeconds(0.3);
    EXPECT_TRUE(freeClay->IsHiding());
    EXPECT_TRUE(Anim().IsPlaying("ServerPanelTransOut"));
    log.ExpectNoErrors();
}

TEST_F(FreeClayComponentTest, HidingTwicePlaysTheWayOutOnce) {
    freeClay->ShowRewardMessagePanel(1);
    freeClay->HidePanel();
    ASSERT_TRUE(Anim().IsPlaying("ServerPanelTransOut"));
    // The first way out must be over here; otherwise IsPlaying would stay true from the first call
    // and could not show whether the second one restarted the clip.
    engine::test::FinishClip(Anim(), "ServerPanelTransOut");
    freeClay->HidePanel();
    EXPECT_FALSE(Anim().IsPlaying("ServerPanelTransOut"));
}

} // namespace
} // namespace squelbo
