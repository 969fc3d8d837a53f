#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class TransformTest : public ::testing::Test {
protected:
    Harness harness;
    World& world = harness.GetWorld();

    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(TransformTest, ChildPoseFollowsTheParent) {
    Ref<Object> parent = world.Create("Parent");
    parent->GetTransform().SetLocalPosition(Vector3(10, 0, 0));
    parent->GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up));
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    Ref<Object> child = world.Create("Child", parent.Get());
    child->GetTransform().SetLocalPosition(Vector3(0, 0, 1));
    // Turning 90 degrees about up takes forward to right (clockwise from above).
    ExpectNear(child->GetTransform().Position(), Vector3(12, 0, 0));
    ExpectNear(child->GetTransform().Forward(), Vector3::Right);
    ExpectNear(child->GetTransform().LossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->GetTransform().InverseTransformPoint(child->GetTransform().TransformPoint(Vector3(1, 2, 3))),
               Vector3(1, 2, 3));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Ref<Object> parent = world.Create("Parent");
    parent->GetTransform().SetPosition(Vector3(5, 0, 0));
    parent->GetTransform().SetLocalScale(Vector3(2, 4, 1));
    Ref<Object> kept = world.Create("Kept");
    kept->GetTransform().SetPosition(Vector3(1, 1, 1));
    kept->SetParent(parent.Get());
    ExpectNear(kept->GetTransform().Position(), Vector3(1, 1, 1));
    ExpectNear(kept->GetTransform().LocalScale(), Vector3(0.5f, 0.25f, 1));
    Ref<Object> local = world.Create("Local");
    local->GetTransform().SetPosition(Vector3(1, 1, 1));
    local->SetParent(parent.Get(), false);
    ExpectNear(local->GetTransform().LocalPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(parent->ChildCount(), 2);
}

TEST_F(TransformTest, ParentingUnderItselfIsRefused) {
    Ref<Object> parent = world.Create("Parent");
    Ref<Object> child = world.Create("Child", parent.Get());
    parent->SetParent(child.Get());
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), parent.Get());
}

TEST_F(TransformTest, LookAtKeepsTheRotationWhenThePointIsHere) {
    Ref<Object> looker = world.Create("Looker");
    looker->GetTransform().LookAt(Vector3(0, 0, -5));
    ExpectNear(looker->GetTransform().Forward(), Vector3(0, 0, -1));
    looker->GetTransform().LookAt(Vector3::Zero);
    ExpectNear(looker->GetTransform().Forward(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Ref<Object> mover = world.Create("Mover");
    mover->GetTransform().SetPosition(Vector3(1, 0, 0));
    mover->GetTransform().RotateAround(Vector3::Zero, Vector3::Up, 90);
    ExpectNear(mover->GetTransform().Position(), Vector3(0, 0, -1));
    ExpectNear(mover->GetTransform().Forward(), Vector3::Right);
    mover->GetTransform().Rotate(Vector3::Up, -90, Space::World);
    ExpectNear(mover->GetTransform().Forward(), Vector3::Forward);
}

} // namespace
} // namespace engine::test
