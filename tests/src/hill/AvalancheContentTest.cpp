// Each shipped hill's avalanche checked against what its front and looks rely on, so a content
// edit that breaks one fails here rather than as an avalanche that never comes or never shows.
#include "src/ShippedGame.h"

#include "hill/AvalancheVisuals.h"
#include "hill/HillCollapser.h"
#include "hill/HillCollapserTracker.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class AvalancheContentTest : public ::testing::Test {
protected:
    // Declared before the harness, so it is built first and destroyed last: what the harness logs
    // while it starts up is caught too.
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
};

TEST_F(AvalancheContentTest, EveryHillHasOneAvalancheThatRollsShowsAndColours) {
    for (int h = 1; h <= 5; ++h) {
        SCOPED_TRACE("hill " + std::to_string(h));
        // An ASSERT leaves the whole test, so a hill that fails one keeps the hills after it from
        // being checked in that run.
        ASSERT_TRUE(harness.LoadScene("hill" + std::to_string(h)).IsDone());
        engine::Object* root = engine::World::Current().Find("Hill" + std::to_string(h));
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->GetComponentsInChildren<HillCollapser>(true).size(), 1u);
        const HillCollapser& front = *root->GetComponentInChildren<HillCollapser>(true);
        // The static instance has to be this scene's own front, which also shows that the hill of
        // the pass before has let go of it.
        EXPECT_EQ(HillCollapser::Instance(), &front);
        EXPECT_EQ(front.BackOffSpeed, 3.0f);

        const auto looks = root->GetComponentsInChildren<AvalancheVisuals>(true);
        ASSERT_EQ(looks.size(), 1u);
        const AvalancheVisuals& visuals = *looks.front();
        EXPECT_NE(visuals.GetObject().GetComponent<HillCollapserTracker>(), nullptr);
        // At 0 a colour change would jump to its new colour within a frame instead of blending.
        EXPECT_GT(visuals.ColourAnimTime, 0);
        // Levels count from 0 to MaxLevel, so the list needs one more entry than MaxLevel; a level
        // beyond the list would show the final colour.
        EXPECT_EQ(visuals.MonsterLoveLevelColours.size(), static_cast<std::size_t>(HillCollapser::MaxLevel + 1));
        EXPECT_LT(visuals.RollerSpeedMin, visuals.RollerSpeedMax);
        EXPECT_GT(visuals.UV_Roller_SpeedRatio, 0);
        ASSERT_NE(visuals.RollerAnimation.Get(), nullptr);
        ASSERT_NE(visuals.RollerAnimation->DefaultClip, nullptr);
        EXPECT_EQ(visuals.RollerAnimation->DefaultClip->ClipName(), "Roll");
        EXPECT_EQ(visuals.RollerAnimation->DefaultClip->Wrap(), engine::WrapMode::Loop);
        EXPECT_FALSE(visuals.RenderersToScroll.empty());
        EXPECT_EQ(visuals.GetObject().GetComponentsInChildren<engine::ParticleEffect>(true).size(), 2u);
        // Roller, bed, wall and both effects take the colour.
        EXPECT_EQ(visuals.MaterialsToColour().size(), 5u);
        for (const auto& material : visuals.MaterialsToColour()) {
            EXPECT_EQ(material->ShaderName(), "Avalanche/Tint");
        }
        // The old hill goes, with a frame run after it, before the next one loads, so the next
        // pass counts and finds that hill's front alone.
        engine::World::Current().Destroy(root);
        harness.RunFrames(1);
    }
    // Checked once after the loop, so it covers the loading, running and destroying of the five
    // hills together.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo::test
