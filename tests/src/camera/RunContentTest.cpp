// The shipped ball and camera rig hold what the run relies on.
#include "ball/PowerUpManager.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/Tumbix.h"
#include "ball/TumbixFlame.h"
#include "ball/TumbixShadow.h"
#include "ball/ZoomLevel.h"
#include "camera/CameraDirector.h"
#include "content/TumbixHandlingParams.h"
#include "src/ShippedGame.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// Loads shipped templates by path and reads the settings and references stored on their
// components, without spawning them or running a frame. Each test reaches its content through
// Root, which stores the loaded template in the fixture so that the objects taken from it stay
// usable until the test ends. Some tests look at one template alone, while the zoom test sets the
// hill scene, the camera rig, the ball and the handling numbers against one another.
class RunContentTest : public ::testing::Test {
protected:
    engine::Object& Root(const char* path) {
        const auto loaded = engine::ContentStore::Instance().Load<engine::Template>(path);
        // EXPECT rather than ASSERT, because ASSERT needs a method without a return value. The
        // path must name a template with a root object, which the return dereferences.
        EXPECT_NE(loaded, nullptr) << path;
        // Only a reference leaves this method, so the fixture keeps a share of the template;
        // without it the object could be freed when loaded goes out of scope.
        templates.push_back(loaded);
        return *loaded->Root();
    }

    // Declared before templates, so it is built first and destroyed last: the templates are let go
    // while the harness still stands.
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
    // A height of twice the radius, 2 x 0.25 = 0.5, leaves no straight part between the capsule's
    // round ends, which makes it a sphere. The centre height of 0.25 checked above then puts its
    // lowest point at 0.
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
    // Layer 10 is the ball's own, as the test above checks, so a lens that left it out would not
    // draw the ball.
    EXPECT_TRUE(lens->SeesLayer(8) && lens->SeesLayer(9) && lens->SeesLayer(10));
    const auto* director = camera.GetComponent<CameraDirector>();
    ASSERT_NE(director, nullptr);
    // With a single preset, front and back would be the same entry and the comparison of their
    // offsets could not pass.
    ASSERT_GE(director->HillTopCams.size(), 2u);
    EXPECT_NE(director->HillTopCams.front().Offset.z, director->HillTopCams.back().Offset.z);
    for (const auto* list : {&director->HillTopCams, &director->HorizonCams, &director->FinalMomentsCams,
                             &director->FlyingSideCams, &director->ShowResultsCams}) {
        ASSERT_FALSE(list->empty());
        for (const CameraFollow& preset : *list) {
            // An angle written as 350 fails although it is the same turn as -10. Blended number by
            // number, -10 to 10 covers 20 degrees, while 350 to 10 would swing through 340. Both
            // limits are allowed.
            for (const float angle : {preset.Rotation.x, preset.Rotation.y, preset.Rotation.z}) {
                EXPECT_GE(angle, -180.0f);
                EXPECT_LE(angle, 180.0f);
            }
        }
    }
}

// The ball wears a mark per rotation, drawn on a tinted shell, and throws crumbs tinted likewise;
// the tints turn hue as the monsters' do.
TEST_F(RunContentTest, TheBallsMarksAndCrumbsAreTinted) {
    engine::Object& ball = Root("Ball/Tumbix");
    const auto* marks = ball.GetComponent<SquashMarkController>();
    ASSERT_NE(marks, nullptr);
    EXPECT_GE(marks->MarkRotations.size(), 1u);
    EXPECT_NE(marks->GenericMarkTetxure, nullptr);
    ASSERT_NE(marks->SquashMarkTemplate, nullptr);
    engine::Object& mark = *marks->SquashMarkTemplate->Root();
    EXPECT_NE(mark.GetComponent<SquashMark>(), nullptr);
    const auto* shell = mark.GetComponentInChildren<engine::Renderer>(true);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->SharedMaterial()->ShaderName(), "Hsv/MatrixCutout");

    const Tumbix* tumbix = ball.GetComponent<Tumbix>();
    ASSERT_NE(tumbix->BounceParticleTemplate, nullptr);
    const auto* crumbs = tumbix->BounceParticleTemplate->Root()->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(crumbs, nullptr);
    ASSERT_NE(crumbs->Material, nullptr);
    EXPECT_EQ(crumbs->Material->ShaderName(), "Hsv/MatrixTransparent");
    EXPECT_FALSE(crumbs->PlayOnEnable) << "only a bounce plays it";
    EXPECT_FALSE(crumbs->AutoDestroy) << "the ball keeps it for every bounce";
    EXPECT_FALSE(crumbs->Loop);
}

// One effect per ball size in every flick, trail and flame list: streaks that burst once, crumb
// trails that run until stopped, and flames that follow the flick rather than the power-up.
TEST_F(RunContentTest, TheBallHasAFlickEffectOfEachGradeForEachSize) {
    const Tumbix& tumbix = *Root("Ball/Tumbix").GetComponent<Tumbix>();
    // Effects refers to the ball's own list rather than a copy. Loop is what each effect in that
    // list must have: false for the flicks, true for the flying trails.
    const struct {
        const char* Name;
        const std::vector<engine::Ref<engine::ParticleEffect>>& Effects;
        bool Loop;
    } lists[] = {
        {"_FlickParticleWeakOptions", tumbix.FlickParticleWeakOptions, false},
        {"_FlickParticleMediumOptions", tumbix.FlickParticleMediumOptions, false},
        {"_FlickParticleStrongOptions", tumbix.FlickParticleStrongOptions, false},
        {"_FlyingParticleWeakOptions", tumbix.FlyingParticleWeakOptions, true},
        {"_FlyingParticleMediumOptions", tumbix.FlyingParticleMediumOptions, true},
        {"_FlyingParticleStrongOptions", tumbix.FlyingParticleStrongOptions, true},
    };
    // Shared by all six lists, so an effect used in two lists fails as well as one repeated within
    // a list. Each is looked up before it is added, or it would find itself.
    std::vector<const engine::ParticleEffect*> seen;
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Name);
        ASSERT_EQ(list.Effects.size(), Tumbix::FlickTumbixSizes);
        for (const engine::Ref<engine::ParticleEffect>& effect : list.Effects) {
            ASSERT_TRUE(effect);
            EXPECT_FALSE(effect->PlayOnEnable) << "only a flick plays it";
            EXPECT_EQ(effect->Loop, list.Loop);
            EXPECT_NE(effect->Material, nullptr);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), effect.Get()), 0) << "one object per entry";
            seen.push_back(effect.Get());
        }
    }
    // The flames are whole objects rather than particle effects, so they get their own loop and
    // take no part in the one-object-per-entry check.
    ASSERT_EQ(tumbix.FlyingFlameEffectOptions.size(), Tumbix::FlickTumbixSizes);
    for (const engine::Ref<engine::Object>& flame : tumbix.FlyingFlameEffectOptions) {
        ASSERT_TRUE(flame);
        EXPECT_FALSE(flame->ActiveSelf()) << "lit by a strong flick only";
        const auto* follower = flame->GetComponent<TumbixFlame>();
        ASSERT_NE(follower, nullptr);
        EXPECT_TRUE(follower->FlickEffect);
    }
}

// The zoom radii climb below the largest ball, and the rig has a hill-top preset for each level.
TEST_F(RunContentTest, TheZoomLevelsFitTheBallAndTheRig) {
    engine::Object& run = Root("Scenes/Shared/hillgeneric");
    const engine::Object* holder = run.FindDescendant("ZoomLevel");
    ASSERT_NE(holder, nullptr);
    const auto* zoom = holder->GetComponent<ZoomLevel>();
    ASSERT_NE(zoom, nullptr);
    const std::vector<float>& radii = zoom->MaxRadiusPerZoom;
    ASSERT_FALSE(radii.empty());
    EXPECT_TRUE(std::is_sorted(radii.begin(), radii.end()));
    // Built with its defaults, so the limit below follows the code's own handling numbers: the
    // last radius must be strictly less than the largest scale times the model's radius.
    const TumbixHandlingParams handling;
    EXPECT_LT(radii.back(), handling.MaxRadiusScale * handling.ModelRadiusMeters);
    const auto* director = Root("Scenes/Shared/CameraRig").Child(0)->GetComponent<CameraDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(static_cast<int>(director->HillTopCams.size()), zoom->TotalLevels());

    // The shrink's rings pulse at the size of every zoom level the ball can reach.
    const auto* powerUps = Root("Ball/Tumbix").GetComponent<PowerUpManager>();
    ASSERT_NE(powerUps, nullptr);
    ASSERT_TRUE(powerUps->RingsTemplate && powerUps->RingsTemplate->Root());
    const auto* rings = powerUps->RingsTemplate->Root()->GetComponent<engine::Animation>();
    ASSERT_NE(rings, nullptr);
    std::vector<std::string> clips;
    for (const auto& clip : rings->Clips) {
        // A null clip is entered as an empty name, so it is not dereferenced yet still counts in
        // the size check at the end.
        clips.push_back(clip ? clip->ClipName() : std::string());
    }
    for (int level = 0; level < zoom->TotalLevels(); ++level) {
        const std::string wanted = PowerUpManager::RingsClipName(level);
        EXPECT_NE(std::find(clips.begin(), clips.end(), wanted), clips.end()) << "zoom level " << level;
    }
    // The loop above only finds missing names; the exact count also rejects a spare clip.
    EXPECT_EQ(clips.size(), radii.size()) << "one rings clip per zoom entry, Level1 up";
}

} // namespace
} // namespace squelbo
