/*
 * Checks that a light shines along its object's forward axis, so a 90 degree turn about x points
 * it straight down, and that a disabled light leaves Light::All.
 */
#include "engine/render/Light.h"

#include "RenderFixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class LightTest : public RenderFixture {};

TEST_F(LightTest, ShinesAlongItsForwardAxis) {
    Light* light = nullptr;
    _harness.Build("Sun", [&light](Object& root) {
        root.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
        light = root.AddComponent<Light>().Get();
    });
    EXPECT_EQ(light->Direction(), Vector3::Down);
    EXPECT_THAT(Light::All(), ElementsAre(light));
    light->SetEnabled(false);
    EXPECT_TRUE(Light::All().empty());
}

} // namespace
} // namespace engine::test
