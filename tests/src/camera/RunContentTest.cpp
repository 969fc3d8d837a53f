// The shipped ball and camera rig hold what the run relies on.
#include "ball/Tumbix.h"
#include "ball/TumbixShadow.h"
#include "camera/CameraDirector.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace squelbo {
namespace {

class RunContentTest : public ::testing::Test {
protected:
    engine::Object& Root(const char* path) {
        const auto loaded = engine::ContentStore::Instance().Load<engine::Template>(path);
        EXPECT_NE(loaded, nullptr) << path;
        templates.push_back(loaded);
        return *loaded->Root();
    }

    engine::test::Harness harness{ShippedGameConfig()};
    std::vector<std::shared_ptr<engine::Template>> templates;
};

TEST_F(RunContentTest, TheBallIsASphereOnItsLayerWithItsShadow) {
    engine::Object& ball = Root("Ball/Tumbix");
    EXPECT_EQ(ball.Name(), "Tumbix");
    EXPECT_EQ(ball.Layer(), 10);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 0.25f) << "progress starts at 0 with the ball on the ground";
    const Tumbix* tumbix = ball.GetComponent<Tumbix>();
    ASSERT_NE(tumbix, nullptr);
    ASSERT_NE(tumbix->ShadowTemplate, nullptr);
    EXPECT_NE(tumbix->ShadowTemplate->Root()->GetComponent<TumbixShadow>(), nullptr);
    EXPECT_TRUE(tumbix->TumbixModel);
    const auto* body = ball.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsBody());
    EXPECT_FLOAT_EQ(body->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(body->Height(), 0.5f);
}

// Every list has a preset, the hill-top ones span a zoom range, and the angles stay within
// -180..180 so that blends turn the short way.
TEST_F(RunContentTest, TheCameraRigHasUsablePresets) {
    engine::Object& rig = Root("Scenes/Shared/CameraRig");
    ASSERT_EQ(rig.ChildCount(), 1);
    engine::Object& camera = *rig.Child(0);
    EXPECT_EQ(camera.Name(), "MainCamera");
    const auto* lens = camera.GetComponent<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->IsMain());
    for (int layer = 12; layer <= 14; ++layer) {
        EXPECT_FALSE(lens->SeesLayer(layer)) << layer;
    }
    EXPECT_TRUE(lens->SeesLayer(8) && lens->SeesLayer(9) && lens->SeesLayer(10));
    const auto* director = camera.GetComponent<CameraDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_GE(director->HillTopCams.size(), 2u);
    EXPECT_NE(director->HillTopCams.front().Offset.z, director->HillTopCams.back().Offset.z);
    for (const auto* list : {&director->HillTopCams, &director->HorizonCams, &director->FinalMomentsCams,
                             &director->FlyingSideCams, &director->ShowResultsCams}) {
        ASSERT_FALSE(list->empty());
        for (const CameraFollow& preset : *list) {
            for (const float angle : {preset.Rotation.x, preset.Rotation.y, preset.Rotation.z}) {
                EXPECT_GE(angle, -180.0f);
                EXPECT_LE(angle, 180.0f);
            }
        }
    }
}

} // namespace
} // namespace squelbo
