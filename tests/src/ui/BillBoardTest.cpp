/*
 * Runs one table of cases over BillBoard, which either takes a fixed rotation from the run's
 * camera or turns towards the main camera. Each case says which camera the world has, which flags
 * the billboard has and which way it should face after one frame. The camera rig is built before
 * the board, so the board finds it in place. When the camera its mode needs is absent, the board
 * must keep the rotation it was given.
 */
#include "ui/BillBoard.h"

#include "camera/CameraDirector.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace squelbo {
namespace {

using engine::Quaternion;
using engine::Vector3;

// RunCamera carries a CameraDirector but is not main, and MainCamera is main but has no director,
// so each billboard mode can be tested without the camera it needs.
enum class Scene { Empty, RunCamera, MainCamera };
enum class Facing { Unchanged, FixedRotation, Camera, CameraAlongY };

struct BillBoardCase {
    const char* Name;
    bool Fixed;
    bool AlongY;
    Scene Has;
    Facing Expect;
};

// The test framework calls this to print a case's parameter, giving its name instead of raw bytes.
void PrintTo(const BillBoardCase& c, std::ostream* out) { *out << c.Name; }

class BillBoardTest : public ::testing::TestWithParam<BillBoardCase> {};

bool Near(Vector3 a, Vector3 b) { return (a - b).Length() < 1e-4f; }

TEST_P(BillBoardTest, FacesTheCameraItHasOrKeepsItsRotation) {
    const BillBoardCase& c = GetParam();
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    // The start is turned about all three axes, so it matches none of the other expected facings
    // and an unchanged board cannot pass for a turned one.
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    const Quaternion fixed = Quaternion::Euler(35, 0, 0);
    const Vector3 cameraAt{0, 0, -10};
    if (c.Has != Scene::Empty) {
        harness.Build("CameraRig", [&](engine::Object& root) {
            engine::Object* camera = engine::World::Current().CreateInert("Camera", &root);
            camera->GetTransform().SetPosition(cameraAt);
            // The run camera is not marked main, so the look-at has no camera to face there.
            camera->AddComponent<engine::Camera>()->SetMain(c.Has == Scene::MainCamera);
            // The fixed rotation is held by the director, so only this scene can supply it.
            if (c.Has == Scene::RunCamera) {
                camera->AddComponent<CameraDirector>()->SetFixedBillboardRotation(fixed);
            }
        });
    }
    const engine::Ref<engine::Object> board = harness.Build("Board", [&](engine::Object& root) {
        root.GetTransform().SetRotation(start);
        BillBoard& billBoard = *root.AddComponent<BillBoard>();
        // Both flags are set while the board is being built, before its first frame.
        billBoard.FixedCameraBillBoard = c.Fixed;
        billBoard.FaceCameraAlongYAxis = c.AlongY;
    });
    harness.RunFrames(1);

    const engine::Transform& transform = board->GetTransform();
    // Taken from the board's actual position; for a board at the origin this is (0, 0, -1).
    const Vector3 towardsCamera = (cameraAt - transform.Position()).Normalized();
    switch (c.Expect) {
    case Facing::Unchanged: EXPECT_LT(Quaternion::Angle(transform.Rotation(), start), 1e-3f); break;
    case Facing::FixedRotation: EXPECT_LT(Quaternion::Angle(transform.Rotation(), fixed), 1e-3f); break;
    case Facing::Camera:
        // Forward alone would leave the roll about the view direction open, so up is checked as
        // well.
        EXPECT_TRUE(Near(transform.Forward(), towardsCamera));
        EXPECT_TRUE(Near(transform.Up(), Vector3::Up));
        break;
    // Here the y axis points at the camera, and the roll about it is not checked.
    case Facing::CameraAlongY: EXPECT_TRUE(Near(transform.Up(), towardsCamera)); break;
    }
}

// The two fixed cases differ only in the camera, and so do the first look-at case and
// LookAtMainCamera. The outcome therefore depends on the right kind of camera, not on having one
// at all.
INSTANTIATE_TEST_SUITE_P(Cameras, BillBoardTest,
                         ::testing::Values(BillBoardCase{"FixedWithoutRunCamera", true, false, Scene::MainCamera, Facing::Unchanged},
                                           BillBoardCase{"FixedWithRunCamera", true, false, Scene::RunCamera, Facing::FixedRotation},
                                           BillBoardCase{"LookAtWithoutMainCamera", false, false, Scene::RunCamera, Facing::Unchanged},
                                           BillBoardCase{"LookAtWithNoCameraAtAll", false, true, Scene::Empty, Facing::Unchanged},
                                           BillBoardCase{"LookAtMainCamera", false, false, Scene::MainCamera, Facing::Camera},
                                           BillBoardCase{"LookAtAlongY", false, true, Scene::MainCamera, Facing::CameraAlongY}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace squelbo
