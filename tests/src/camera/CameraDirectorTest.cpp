#include "src/ball/BallFixture.h"

#include "ball/ZoomLevel.h"
#include "camera/CameraDirector.h"
#include "gouge/GougeInput.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

CameraFollow Preset(Vector3 rotation, float offsetZ, float fov, bool maintainHeight) {
    return {rotation, {0, 0, offsetZ}, fov, maintainHeight};
}

// The rig the shipped run uses: one hill-top and one horizon preset per zoom level.
void ShippedPresets(CameraDirector& director) {
    for (const float z : {-9.0f, -12.0f, -16.0f, -21.0f}) {
        director.HillTopCams.push_back(Preset({50, 0, 0}, z, 45, true));
    }
    for (const float z : {-14.0f, -17.0f, -20.0f, -24.0f}) {
        director.HorizonCams.push_back(Preset({35, 0, 0}, z, 50, false));
    }
    director.FinalMomentsCams = {Preset({25, 0, 0}, -12, 50, false)};
    director.FlyingSideCams = {Preset({10, -90, 0}, -25, 50, false)};
    director.ShowResultsCams = {Preset({15, -60, 0}, -30, 50, false)};
    director.HorizonTransitionTime = 1.5f;
    director.ZoomLevelTransitionTime = 0.8f;
    director.ResultsTransitionTime = 1.0f;
    director.MinFingerPrintScale = 0.8f;
    director.MaxFingerPrintScale = 1.6f;
}

class CameraDirectorTest : public test::BallFixture {
protected:
    CameraDirectorTest() {
        BuildRig(ShippedPresets);
        harness.RunFrames(1);
    }

    engine::Object& BuildRig(const std::function<void(CameraDirector&)>& presets) {
        const engine::Ref<engine::Object> rig = harness.Build("CameraRig", [&presets](engine::Object& root) {
            engine::Object* camera = engine::World::Current().CreateInert("MainCamera", &root);
            camera->AddComponent<engine::Camera>()->SetMain(true);
            presets(*camera->AddComponent<CameraDirector>());
        });
        return *rig;
    }

    static CameraDirector& Director() { return *CameraDirector::Instance(); }
    static engine::Transform& Rig() { return *Director().GetTransform().Parent(); }
    static Vector3 CameraOffset() { return Director().GetTransform().LocalPosition(); }
    static bool RigTurnedTo(Vector3 euler) { return Quaternion::Angle(Rig().Rotation(), Quaternion::Euler(euler)) < 1e-3f; }
};

TEST_F(CameraDirectorTest, TheCameraIsOffUntilARunResets) {
    EXPECT_EQ(Director().CurrentCamera(), nullptr);
    EXPECT_FALSE(Director().GetComponent<engine::Camera>()->Enabled());
    StartRolling();
    EXPECT_TRUE(Director().GetComponent<engine::Camera>()->Enabled());
    Run().SetState(RunState::NotStarted);
    EXPECT_FALSE(Director().GetComponent<engine::Camera>()->Enabled());
}

// A reset puts the nearest hill-top preset on at once and the edges at their start values;
// after the first frame the edges are where the screen meets the ground (1280 x 720).
TEST_F(CameraDirectorTest, ResetThenHillTopEdges) {
    Run().SetState(RunState::WaitingToRoll);
    Steps(1);
    StartRolling();
    EXPECT_EQ(CameraDirector::ScreenTop(), 10.0f);
    EXPECT_EQ(CameraDirector::ScreenBottom(), -2.0f);
    EXPECT_EQ(CameraDirector::ScreenLeft(), -6.0f);
    EXPECT_EQ(CameraDirector::ScreenRight(), 6.0f);
    EXPECT_TRUE(RigTurnedTo({50, 0, 0}));
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -9));

    Steps(100);
    const float ballZ = Ball().Progress();
    EXPECT_EQ(Rig().Position(), Vector3(0, 0.25f, ballZ)) << "at the ball, at its radius";
    EXPECT_NEAR(CameraDirector::ScreenTop(), ballZ + 7.94f, 0.01f);
    EXPECT_NEAR(CameraDirector::ScreenBottom(), ballZ - 3.53f, 0.01f);
    EXPECT_NEAR(CameraDirector::ScreenLeft(), -13.73f, 0.01f);
    EXPECT_NEAR(CameraDirector::ScreenRight(), 13.73f, 0.01f);
    EXPECT_NEAR(CameraDirector::WorldScreenWidth(), 27.47f, 0.02f);
    EXPECT_FLOAT_EQ(Director().FingerPrintScale(), 0.8f);
    EXPECT_FLOAT_EQ(Director().GetComponent<engine::Camera>()->FieldOfView, 45);
}

TEST_F(CameraDirectorTest, AShortListServesHigherZoomLevelsWithItsLast) {
    StartRolling();
    Director().OnZoomLevelChanged(6, true);
    EXPECT_EQ(Director().CurrentCamera()->Offset.z, -21.0f);
    Steps(50);
    EXPECT_FLOAT_EQ(Director().FingerPrintScale(), 1.6f) << "the farthest hill-top preset";
    Run().SetState(RunState::RollingFinalMoments);
    EXPECT_EQ(Director().CurrentCamera()->Offset.z, -12.0f);
}

// A run starts at the zoom level of the ball's radius: the first whose radius it is below, or
// the top one; without zoom levels at the nearest. A zoom change then blends to its preset.
TEST_F(CameraDirectorTest, TheZoomLevelOfTheBallPicksThePreset) {
    ZoomLevel* zoom = nullptr;
    harness.Build("ZoomLevel", [&zoom](engine::Object& root) {
        zoom = root.AddComponent<ZoomLevel>().Get();
        zoom->MaxRadiusPerZoom = {0.5f, 0.9f, 1.4f};
    });
    const struct {
        float Radius;
        float OffsetZ;
    } cases[] = {{0.25f, -9}, {0.7f, -12}, {1.0f, -16}, {1.5f, -21}, {1.9f, -21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Radius);
        Ball().SetSize(Handling().SizeAtRadiusMeters(c.Radius));
        Run().SetState(RunState::ResettingForRun);
        EXPECT_EQ(Director().CurrentCamera()->Offset.z, c.OffsetZ);
        EXPECT_EQ(CameraOffset().z, c.OffsetZ) << "at once";
    }

    // Heard from the zoom levels: the blend takes the zoom time (0.8 s), easing out.
    Run().SetState(RunState::RollingTop);
    Steps(5);
    ZoomLevel::NewZoomLevelEvent.Raise(2, false);
    EXPECT_EQ(Director().CurrentCamera()->Offset.z, -16.0f);
    Steps(20);
    EXPECT_NEAR(CameraOffset().z, -21 + 5 * (1 - std::pow(1 - 0.5f, 4.0f)), 0.1f);
    Steps(20);
    EXPECT_EQ(CameraOffset().z, -16.0f);

    harness.GetWorld().Destroy(zoom->GetObject().Self());
    Steps(1);
    Run().SetState(RunState::ResettingForRun);
    EXPECT_EQ(Director().CurrentCamera()->Offset.z, -9.0f) << "no zoom levels: the nearest";
}

// A zoom change half-way through the horizon blend starts from the horizon preset, not from
// the pose between the two.
TEST_F(CameraDirectorTest, AZoomChangeMidBlendStartsFromTheTarget) {
    StartRolling();
    Run().SetState(RunState::RollingApproach);
    Steps(37);
    EXPECT_FALSE(RigTurnedTo({50, 0, 0}));
    EXPECT_FALSE(RigTurnedTo({35, 0, 0}));
    EXPECT_LT(CameraOffset().z, -9.0f);
    EXPECT_GT(CameraOffset().z, -14.0f);

    Director().OnZoomLevelChanged(1, true);
    EXPECT_TRUE(RigTurnedTo({35, 0, 0}));
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -14));
    Steps(40);
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -17));
}

TEST_F(CameraDirectorTest, TheBlendEasesOut) {
    StartRolling();
    Run().SetState(RunState::RollingApproach);
    std::vector<float> offsets;
    for (int step = 0; step < 75; ++step) {
        Steps(1);
        offsets.push_back(CameraOffset().z);
    }
    // Fast at first, settling at the end: 1 - (1 - p)^4 of the way.
    EXPECT_NEAR(offsets[36], -9 - 5 * (1 - std::pow(1 - 0.5f, 4.0f)), 0.1f);
    EXPECT_GT(offsets[0] - offsets[1], offsets[60] - offsets[61]);
    EXPECT_EQ(offsets.back(), -14.0f);
    EXPECT_TRUE(RigTurnedTo({35, 0, 0}));
}

TEST_F(CameraDirectorTest, FlyingCutsToTheSideAtOnce) {
    StartRolling();
    Run().SetState(RunState::Flying);
    EXPECT_TRUE(RigTurnedTo({10, -90, 0}));
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -25));
}

// Past its flight time the ball sinks into the ground at the landing distance: the side and the
// results views follow it along the ground but stay above it.
TEST_F(CameraDirectorTest, TheFlightAndResultsViewsStayAboveASinkingBall) {
    StartRolling();
    Run().SetState(RunState::Flying);
    for (const RunState state : {RunState::Flying, RunState::Landed}) {
        Run().SetState(state);
        BallTransform().SetPosition({0, 6, 40});
        Steps(2);
        EXPECT_FLOAT_EQ(Rig().Position().y, 6) << "in flight the rig keeps to the ball's height";
        BallTransform().SetPosition({0, -30, 41});
        Steps(2);
        EXPECT_EQ(Rig().Position().y, 0) << "run state " << static_cast<int>(state);
        EXPECT_FLOAT_EQ(Rig().Position().z, 41);
    }
}

// The final moments follow the ball for the time it needs for half the stretch (25 m x 0.5 at
// 12.5 m/s: 1 s), then the rig stays.
TEST_F(CameraDirectorTest, FinalMomentsFollowThenStay) {
    StartRolling();
    Steps(10);
    Ball().SetVelocity({0, 0, 12.5f});
    Run().SetState(RunState::RollingFinalMoments);
    Steps(40);
    EXPECT_FLOAT_EQ(Rig().Position().z, Ball().Progress());
    Steps(15);
    const float stayed = Rig().Position().z;
    Steps(20);
    EXPECT_EQ(Rig().Position().z, stayed);
    EXPECT_GT(Ball().Progress(), stayed + 1);
    EXPECT_TRUE(RigTurnedTo({25, 0, 0}));
}

// A ball at rest would make the final-moments blend endless: it applies at once instead.
TEST_F(CameraDirectorTest, FinalMomentsAtRestApplyAtOnce) {
    StartRolling();
    Ball().ResetForRun();
    Run().SetState(RunState::RollingFinalMoments);
    EXPECT_TRUE(RigTurnedTo({25, 0, 0}));
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -9)) << "fixed: the rig does not move to it";
    Steps(5);
    EXPECT_TRUE(RigTurnedTo({25, 0, 0}));
}

TEST_F(CameraDirectorTest, TheAvalancheStopsTheRigAtOnce) {
    StartRolling();
    Steps(10);
    const float at = Rig().Position().z;
    Run().SetState(RunState::ConsumedByAvalanche);
    BallTransform().SetPosition({0, 0.25f, at + 3});
    Steps(5);
    EXPECT_EQ(Rig().Position().z, at);
}

// A camera whose pose and lens repeat is left alone, so it and its rig keep their change stamps;
// what moves it from outside, and a new lens or screen-edge reset, are still put right next time.
TEST_F(CameraDirectorTest, AStillCameraIsLeftAloneUntilSomethingChangesIt) {
    StartRolling();
    Steps(10);
    Run().SetState(RunState::ConsumedByAvalanche);
    Steps(3);
    const std::uint64_t settled = Director().GetTransform().ChangeStamp();
    const float top = CameraDirector::ScreenTop();
    Steps(3);
    EXPECT_EQ(Director().GetTransform().ChangeStamp(), settled);
    EXPECT_EQ(CameraDirector::ScreenTop(), top);

    Rig().SetRotation(Quaternion::Euler({0, 90, 0}));
    Steps(1);
    EXPECT_TRUE(RigTurnedTo({50, 0, 0})) << "turned back";
    EXPECT_EQ(CameraDirector::ScreenTop(), top);

    engine::Camera& camera = *Director().GetComponent<engine::Camera>();
    camera.Viewport = {0, 0, 1, 2};
    Steps(1);
    EXPECT_NE(CameraDirector::ScreenTop(), top) << "a new lens measures again";
    camera.Viewport = {0, 0, 1, 1};
    Steps(1);
    EXPECT_EQ(CameraDirector::ScreenTop(), top);

    Director().SetFixedBillboardRotation(Quaternion::Identity);
    Steps(1);
    EXPECT_GT(Quaternion::Angle(Director().FixedBillboardRotation(), Quaternion::Identity), 1.0f) << "worked out again";
}

TEST_F(CameraDirectorTest, AShakeFadesToNothing) {
    StartRolling();
    Director().StartShake();
    bool shook = false;
    for (int step = 1; step <= 25; ++step) {
        Steps(1);
        const float distance = (CameraOffset() - Vector3(0, 0, -9)).Length();
        EXPECT_LE(distance, 0.3f * (25 - step) / 25 + 1e-4f) << step;
        shook = shook || distance > 0.01f;
    }
    EXPECT_TRUE(shook);
    Steps(5);
    EXPECT_EQ(CameraOffset(), Vector3(0, 0, -9));
}

TEST_F(CameraDirectorTest, TheGougeInputEasesTheCameraAfterTheBall) {
    harness.Build("GougeInput", [](engine::Object& root) { root.AddComponent<GougeInput>(); });
    Ball().ResetForRun();
    BallTransform().SetPosition({1, 0.25f, 4});
    Steps(1);
    EXPECT_FLOAT_EQ(GougeInput::CameraTarget().x, 0.2f);
    Steps(1);
    EXPECT_FLOAT_EQ(GougeInput::CameraTarget().x, 0.36f);
    EXPECT_EQ(GougeInput::CameraTarget().z, 4.0f);
    StartRolling();
    EXPECT_EQ(GougeInput::CameraTarget().x, 0.0f) << "a reset puts the camera back on the centre line";
}

TEST_F(CameraDirectorTest, ASecondDirectorTakesOverWithAnError) {
    const CameraDirector* first = &Director();
    BuildRig(ShippedPresets);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Second instance of CameraDirector "));
    EXPECT_NE(&Director(), first);
}

// Each bad list is named once; the camera keeps its preset where a list is empty, and without
// a zoom range the groove keeps the nearest width.
TEST_F(CameraDirectorTest, BadPresetListsAreNamedAndSurvived) {
    const struct {
        const char* Name;
        std::function<void(CameraDirector&)> Break;
        const char* Error;
    } cases[] = {
        {"one hill-top preset", [](CameraDirector& d) { d.HillTopCams.resize(1); }, "_HillTopCams needs two presets"},
        {"first and last at one z", [](CameraDirector& d) { d.HillTopCams.back().Offset.z = -9; },
         "_HillTopCams needs two presets"},
        {"no horizon preset", [](CameraDirector& d) { d.HorizonCams.clear(); }, "_HorizonCams has no preset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        BuildRig([&c](CameraDirector& director) {
            ShippedPresets(director);
            c.Break(director);
        });
        Steps(1);
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the second director and the list";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        StartRolling();
        Director().OnZoomLevelChanged(3, true);
        Steps(50);
        EXPECT_TRUE(std::isfinite(Director().FingerPrintScale()));
        Run().SetState(RunState::RollingApproach);
        Steps(100);
        EXPECT_TRUE(std::isfinite(CameraOffset().z));
    }
    EXPECT_EQ(Director().CurrentCamera()->Offset.z, -21.0f) << "no horizon list: the hill-top preset stays";
}

} // namespace
} // namespace squelbo
