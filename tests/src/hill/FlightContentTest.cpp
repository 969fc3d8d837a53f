// The shipped flight scenery and the floating squash number, as a run meets them.
#include "hill/FlyingLandscape.h"
#include "hill/FlyingLandscapeLayer.h"
#include "run/SquashedAmount.h"
#include "src/ShippedGame.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

TEST(FlightContentTest, TheRunSceneFliesOverASkyThreeMountainLayersAndABoard) {
    // The capture is made before the harness so that errors logged while the game starts and the
    // scenes load are counted by ExpectNoErrors at the end.
    engine::test::LogCapture log;
    engine::test::Harness harness(ShippedGameConfig());
    ASSERT_TRUE(harness.LoadScene("Global").IsDone());
    ASSERT_TRUE(harness.LoadScene("hillgeneric").IsDone());
    FlyingLandscape* landscape = FlyingLandscape::Instance();
    ASSERT_NE(landscape, nullptr);
    // The sky, board and layers are checked on the landscape as Initialise leaves it, with no
    // flight started.
    landscape->Initialise();
    EXPECT_FLOAT_EQ(landscape->PrizeStickParallax, 0.5f);
    ASSERT_TRUE(landscape->Sky);
    EXPECT_NE(landscape->Sky->GetComponent<engine::Renderer>(), nullptr);
    ASSERT_TRUE(landscape->PrizeStickObject);
    EXPECT_NE(landscape->PrizeStickObject->GetComponent<engine::Renderer>(), nullptr);
    // The exact count matters to the loop below, which would pass without checking anything on an
    // empty list.
    ASSERT_EQ(landscape->MountainLayers().size(), 3u);
    for (const engine::Ref<engine::Object>& layer : landscape->MountainLayers()) {
        const FlyingLandscapeLayer* scroller = layer->GetComponent<FlyingLandscapeLayer>();
        ASSERT_NE(scroller, nullptr);
        // Holds only while the shipped configuration's screen counts as landscape; a portrait one
        // gets fewer sections.
        EXPECT_EQ(scroller->NumSections, FlyingLandscape::NumSectionsLandscape);
        for (const engine::Ref<engine::Object>& section : scroller->Sections()) {
            EXPECT_NE(section->GetComponent<engine::Renderer>(), nullptr) << section->Name();
        }
    }
    EXPECT_FALSE(landscape->GetObject().ActiveSelf()) << "hidden until the flight";
    EXPECT_NE(harness.GetWorld().Find("EndScreen"), nullptr) << "the end screen stays active beside it";
    log.ExpectNoErrors();
}

// The number's glyphs take the monster's hue through an HSV material of their own, and its clip
// plays from the moment it is made.
TEST(FlightContentTest, TheFloatingNumberTakesTheMonstersHueAndPlaysAtOnce) {
    engine::test::LogCapture log;
    engine::test::Harness harness(ShippedGameConfig());
    const auto made = engine::ContentStore::Instance().Load<engine::Template>("Flight/Templates/SquashedAmount");
    ASSERT_NE(made, nullptr);
    // The raw pointers taken from this clone are good only until it removes itself, which the last
    // wait is for.
    engine::Object* number = harness.GetWorld().Clone(*made->Root()).Get();
    const SquashedAmount* amount = number->GetComponent<SquashedAmount>();
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(amount->NumberText);
    ASSERT_NE(amount->HSVMaterial, nullptr);
    // The text has to draw with the very material the component holds, or a hue shift set there
    // would not reach the glyphs.
    EXPECT_EQ(amount->NumberText->SharedMaterial(), amount->HSVMaterial);
    EXPECT_TRUE(amount->HSVMaterial->HasProperty("_HueShift"));
    engine::Animation* animation = number->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying(SquashedAmount::AnimationName));
    EXPECT_FLOAT_EQ(animation->State(SquashedAmount::AnimationName)->Length(), 0.8f);
    // The number must remove itself within 120 frames. It is looked up by its clone name rather
    // than through the pointer, which would dangle once the object is gone.
    EXPECT_TRUE(harness.RunUntil([&] { return harness.GetWorld().Find("SquashedAmount(Clone)") == nullptr; }, 120));
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
