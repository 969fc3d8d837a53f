#include "hill/FlyingPrizeSign.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using engine::Object;
using engine::Vector3;

// A main camera at the origin looking down +z, a popup panel, and a sign whose marker is a
// template with an idle particle effect.
class FlyingPrizeSignTest : public ::testing::Test {
protected:
    FlyingPrizeSignTest() {
        harness.Build("Camera", [](Object& root) { root.AddComponent<engine::Camera>()->SetMain(true); });
        harness.Build("PopupPanel", [](Object&) {});
        engine::ContentStore::Instance().AddTemplate("Test/Marker", [](Object& root) {
            root.AddComponent<engine::ParticleEffect>()->PlayOnEnable = false;
        });
        sign = MakeSign();
    }

    FlyingPrizeSign* MakeSign() {
        FlyingPrizeSign* made = nullptr;
        harness.Build("Sign", [&made](Object& root) {
            made = root.AddComponent<FlyingPrizeSign>().Get();
            made->FlyingPrize = engine::ContentStore::Instance().Load<engine::Template>("Test/Marker");
        });
        return made;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    FlyingPrizeSign* sign = nullptr;
};

TEST_F(FlyingPrizeSignTest, TheMarkerIsMadeOnThePopupPanel) {
    ASSERT_NE(sign->Marker(), nullptr);
    EXPECT_EQ(sign->Marker()->Parent(), harness.GetWorld().Find("PopupPanel"));
    EXPECT_TRUE(sign->Marker()->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Flying Prize init complete "));
    EXPECT_EQ(FlyingPrizeSign::Instance(), sign);

    FlyingPrizeSign* second = MakeSign();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one FlyingPrizeSign"));
    EXPECT_EQ(FlyingPrizeSign::Instance(), second);
}

// The marker stands at the sign's screen point as a share of the screen, held within one screen
// to the left or below and two to the right or above.
TEST_F(FlyingPrizeSignTest, TheMarkerFollowsTheSignWithinItsBounds) {
    const Vector3 before = sign->Marker()->GetTransform().LocalPosition();
    harness.RunFrames(1);
    EXPECT_EQ(sign->Marker()->GetTransform().LocalPosition(), before) << "idle until activated";

    sign->Active();
    EXPECT_TRUE(sign->Marker()->GetComponent<engine::ParticleEffect>()->IsPlaying());
    struct Case {
        Vector3 World;
        float X, Y;
    };
    for (const Case c : {Case{{0, 0, 10}, 0.5f, 0.5f}, Case{{1000, 0, 10}, 2, 0.5f}, Case{{-1000, -1000, 10}, -1, -1},
                         Case{{0, 1000, 10}, 0.5f, 2}}) {
        sign->GetTransform().SetPosition(c.World);
        harness.RunFrames(1);
        const Vector3 marker = sign->Marker()->GetTransform().LocalPosition();
        EXPECT_NEAR(marker.x, c.X, 1e-4f) << c.World.x << ", " << c.World.y;
        EXPECT_NEAR(marker.y, c.Y, 1e-4f) << c.World.x << ", " << c.World.y;
        EXPECT_EQ(marker.z, 0);
    }
}

} // namespace
} // namespace squelbo
