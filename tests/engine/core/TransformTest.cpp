/*
 * Checks how a transform's world pose follows from the local poses above it, what survives a
 * change of parent, and which transforms count as changed after an observation. The stamp tests
 * take a number from Transform::ObserveChanges, alter the hierarchy, then compare each ChangeStamp
 * with that number: greater means changed since. World matrices are also compared with ones
 * multiplied out from the local matrices, so a stale kept value shows up. The observation has to
 * come after the setup, or the setup's own changes would count.
 */
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/math/Bounds.h"
#include "engine/math/MathAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

class TransformTest : public ::testing::Test {
protected:
    // Declared before world, because members are initialised in the order of declaration and world
    // is bound to what this one returns.
    Harness harness;
    World& world = harness.GetWorld();
};

TEST_F(TransformTest, ChildPoseFollowsTheParent) {
    Ref<Object> parent = world.Create("Parent");
    parent->GetTransform().SetLocalPosition(Vector3(10, 0, 0));
    parent->GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up));
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    Ref<Object> child = world.Create("Child", parent.Get());
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and lands at (12, 0, 0).
    child->GetTransform().SetLocalPosition(Vector3(0, 0, 1));
    // Turning 90 degrees about up takes forward to right (clockwise from above).
    EXPECT_TRUE(Near(child->GetTransform().Position(), Vector3(12, 0, 0), 1e-4f));
    EXPECT_TRUE(Near(child->GetTransform().Forward(), Vector3::Right, 1e-4f));
    EXPECT_TRUE(Near(child->GetTransform().LossyScale(), Vector3(2, 2, 2), 1e-4f));
    // A round trip through scale, rotation and position, which only gives the point back if the
    // inverse undoes them in the opposite order.
    EXPECT_TRUE(Near(child->GetTransform().InverseTransformPoint(child->GetTransform().TransformPoint(Vector3(1, 2, 3))),
                     Vector3(1, 2, 3), 1e-4f));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Ref<Object> parent = world.Create("Parent");
    parent->GetTransform().SetPosition(Vector3(5, 0, 0));
    parent->GetTransform().SetLocalScale(Vector3(2, 4, 1));
    Ref<Object> kept = world.Create("Kept");
    kept->GetTransform().SetPosition(Vector3(1, 1, 1));
    kept->SetParent(parent.Get());
    EXPECT_TRUE(Near(kept->GetTransform().Position(), Vector3(1, 1, 1), 1e-4f));
    // Keeping the world pose means the local scale absorbs the parent's: a world scale of 1 under
    // (2, 4, 1) becomes (1/2, 1/4, 1/1).
    EXPECT_TRUE(Near(kept->GetTransform().LocalScale(), Vector3(0.5f, 0.25f, 1), 1e-4f));
    Ref<Object> local = world.Create("Local");
    local->GetTransform().SetPosition(Vector3(1, 1, 1));
    // With false the local numbers stay and the world pose moves instead: (1, 1, 1) is scaled to
    // (2, 4, 1) and shifted to (7, 4, 1).
    local->SetParent(parent.Get(), false);
    EXPECT_TRUE(Near(local->GetTransform().LocalPosition(), Vector3(1, 1, 1), 1e-4f));
    EXPECT_EQ(parent->ChildCount(), 2);
}

TEST_F(TransformTest, ParentingUnderItselfIsRefused) {
    Ref<Object> parent = world.Create("Parent");
    Ref<Object> child = world.Create("Child", parent.Get());
    // Accepting this would close a loop in which each is the other's parent, and a walk up the
    // parents would not end. The call has to leave both links as they were.
    parent->SetParent(child.Get());
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), parent.Get());
}

TEST_F(TransformTest, LookAtKeepsTheRotationWhenThePointIsHere) {
    Ref<Object> looker = world.Create("Looker");
    looker->GetTransform().LookAt(Vector3(0, 0, -5));
    EXPECT_TRUE(Near(looker->GetTransform().Forward(), Vector3(0, 0, -1), 1e-4f));
    // The looker still stands at the origin, so this point is its own position and gives no
    // direction to turn to. The turn from the first LookAt has to remain.
    looker->GetTransform().LookAt(Vector3::Zero);
    EXPECT_TRUE(Near(looker->GetTransform().Forward(), Vector3(0, 0, -1), 1e-4f));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Ref<Object> mover = world.Create("Mover");
    mover->GetTransform().SetPosition(Vector3(1, 0, 0));
    // A quarter turn about up, clockwise from above, carries the position from right to back, (1,
    // 0, 0) to (0, 0, -1), and turns the facing by the same angle.
    mover->GetTransform().RotateAround(Vector3::Zero, Vector3::Up, 90);
    EXPECT_TRUE(Near(mover->GetTransform().Position(), Vector3(0, 0, -1), 1e-4f));
    EXPECT_TRUE(Near(mover->GetTransform().Forward(), Vector3::Right, 1e-4f));
    mover->GetTransform().Rotate(Vector3::Up, -90, Space::World);
    EXPECT_TRUE(Near(mover->GetTransform().Forward(), Vector3::Forward, 1e-4f));
}

// Runs each case on a new family: Root over Child over Grandchild, with Other standing apart. Both
// directions are checked, so a transform stamped without need fails the test just as a missed one
// does.
TEST_F(TransformTest, ChangesStampTheTransformAndEveryOneBelowIt) {
    struct Family {
        Object* Root;
        Object* Child;
        Object* Grandchild;
        Object* Other;
    };
    struct Case {
        const char* Name;
        // Changes the family after the observation, which it may make again.
        std::function<void(const Family&, std::uint64_t& observed)> Change;
        // Names of the objects whose stamp must exceed the observed number; the rest of the family
        // must stay at or below it. An empty list means that nothing may be stamped.
        std::vector<std::string> Stamped;
    };
    const Case cases[] = {
        {"local position", [](const Family& f, auto&) { f.Child->GetTransform().SetLocalPosition({1, 2, 3}); },
         {"Child", "Grandchild"}},
        {"world rotation",
         [](const Family& f, auto&) { f.Root->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0)); },
         {"Root", "Child", "Grandchild"}},
        {"local scale", [](const Family& f, auto&) { f.Grandchild->GetTransform().SetLocalScale({2, 2, 2}); },
         {"Grandchild"}},
        {"re-parenting that keeps the local pose", [](const Family& f, auto&) { f.Child->SetParent(f.Other, false); },
         {"Child", "Grandchild"}},
        {"the grandchild, then the root",
         [](const Family& f, auto&) {
             // The lowest one is changed first, so the root's later move meets a grandchild that
             // is already marked and must still reach the child between them.
             f.Grandchild->GetTransform().SetLocalPosition({0, 1, 0});
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
         },
         {"Root", "Child", "Grandchild"}},
        {"moved again after another observation",
         [](const Family& f, std::uint64_t& observed) {
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
             // Replaces the caller's number, so the root's move above now lies before the
             // observation and Root is expected to be unstamped.
             observed = Transform::ObserveChanges();
             f.Child->GetTransform().SetLocalPosition({0, 2, 0});
         },
         {"Child", "Grandchild"}},
        {"the root moved again after the grandchild's world was read",
         [](const Family& f, auto&) {
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
             (void)f.Grandchild->GetTransform().Position();
             // The read in between brought the grandchild's world pose up to date, so this second
             // move has to make it out of date once more.
             f.Root->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
         },
         {"Root", "Child", "Grandchild"}},
        {"the pose it already has, set again",
         [](const Family& f, auto&) {
             Transform& child = f.Child->GetTransform();
             // Each setter receives what its getter just returned, so no bits change and no stamp
             // may rise. The next case is the counterpart: -0.0f compares equal to 0.0f, yet it
             // must stamp, so an ordinary float comparison would not be enough to detect a change.
             child.SetLocalPosition(child.LocalPosition());
             child.SetLocalRotation(child.LocalRotation());
             child.SetLocalScale(child.LocalScale());
         },
         {}},
        {"a zero of the other sign, which is another bit pattern",
         [](const Family& f, auto&) { f.Grandchild->GetTransform().SetLocalPosition({-0.0f, 0, 0}); },
         {"Grandchild"}},
        {"moved twice, the second time with no read between",
         [](const Family& f, auto&) {
             f.Child->GetTransform().SetLocalPosition({0, 1, 0});
             f.Child->GetTransform().SetLocalPosition({0, 2, 0});
         },
         {"Child", "Grandchild"}},
        // Below an inactive transform the marks are given when something asks or it comes on.
        {"the root moved over an inactive child",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             // Observed after the deactivation, so the stamps expected below can only come from
             // the root's move.
             observed = Transform::ObserveChanges();
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
         },
         {"Root", "Child", "Grandchild"}},
        {"the root moved over an inactive child, which then comes on",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             observed = Transform::ObserveChanges();
             f.Root->GetTransform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
             // Coming on must not hide the move made while the child was off: both it and the
             // grandchild have to end up stamped later than the observation.
             f.Child->SetActive(true);
         },
         {"Root", "Child", "Grandchild"}},
        {"the root moved over an inactive child, then again after an observation",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
             observed = Transform::ObserveChanges();
             // The first move may still be waiting to be passed on below the inactive child. This
             // second one must count as newer than the observation all the same, not be taken as
             // already noted.
             f.Root->GetTransform().SetLocalPosition({0, 2, 0});
         },
         {"Root", "Child", "Grandchild"}},
        {"the grandchild taken from under an inactive child after the root moved",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             observed = Transform::ObserveChanges();
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
             // Leaves the branch before anything has asked it for its stamp, so the root's move
             // must not be lost with the old parent. Other only gains a child and stays unstamped.
             f.Grandchild->SetParent(f.Other, false);
         },
         {"Root", "Child", "Grandchild"}},
        {"the grandchild taken out and put back under the inactive child after the root moved",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             observed = Transform::ObserveChanges();
             f.Root->GetTransform().SetLocalPosition({0, 1, 0});
             f.Grandchild->SetParent(nullptr, false);
             // Parent and local pose end as they began, so comparing before with after would show
             // no difference, but the root's move still has to reach the grandchild.
             f.Grandchild->SetParent(f.Child, false);
         },
         {"Root", "Child", "Grandchild"}},
        {"the inactive child moved itself, and nothing above it",
         [](const Family& f, std::uint64_t& observed) {
             f.Child->SetActive(false);
             observed = Transform::ObserveChanges();
             f.Child->GetTransform().SetLocalScale({2, 1, 1});
         },
         {"Child", "Grandchild"}},
        {"the child moved after the world was read at every level",
         [](const Family& f, std::uint64_t& observed) {
             (void)f.Grandchild->GetTransform().LocalToWorld();
             observed = Transform::ObserveChanges();
             f.Child->GetTransform().SetLocalScale({3, 3, 3});
         },
         {"Child", "Grandchild"}},
    };
    // What each world matrix is when worked out afresh from the local ones, top down.
    const std::function<Matrix4x4(const Object&)> fresh = [&fresh](const Object& object) {
        // Climbs to the object without a parent and multiplies on the way back, parent on the
        // left. Root, Child and Grandchild give (R * C) * G, and since float products depend on
        // grouping, another order could differ in the last bits.
        const Matrix4x4 local = object.GetTransform().LocalMatrix();
        return object.Parent() != nullptr ? fresh(*object.Parent()) * local : local;
    };
    for (const Case& c : cases) {
        Ref<Object> root = world.Create("Root");
        Ref<Object> child = world.Create("Child", root.Get());
        // Only raw pointers are kept for Grandchild and Other, so these two have to live on after
        // the temporary Refs are gone.
        const Family family{root.Get(), child.Get(), world.Create("Grandchild", child.Get()).Get(),
                            world.Create("Other").Get()};
        std::uint64_t observed = Transform::ObserveChanges();
        // May overwrite observed; the checks below use whichever observation was made last.
        c.Change(family, observed);
        for (const Object* object : {family.Root, family.Child, family.Grandchild, family.Other}) {
            const bool stamped = std::find(c.Stamped.begin(), c.Stamped.end(), object->Name()) != c.Stamped.end();
            // Strictly greater, so a stamp equal to the observed number belongs to a change from
            // before. It is asked for ahead of this object's matrix, so the object's own matrix
            // read cannot be what brings the stamp up to date.
            EXPECT_EQ(object->GetTransform().ChangeStamp() > observed, stamped) << c.Name << ": " << object->Name();
            EXPECT_EQ(object->GetTransform().LocalToWorld(), fresh(*object)) << c.Name << ": " << object->Name();
            EXPECT_EQ(object->GetTransform().Position(), fresh(*object).MultiplyPoint3x4(Vector3::Zero))
                << c.Name << ": " << object->Name();
        }
    }
}

// Poses that are awkward for the kept matrices: non-uniform and negative scales, turns on every
// axis, zeros of both signs, a scale of zero.
TEST_F(TransformTest, KeptWorldMatricesAndBoxesAreTheOnesWorkedOutAfresh) {
    struct Pose {
        Vector3 Position, Angles, Scale;
    };
    struct Case {
        const char* Name;
        Pose Root, Child, Grandchild;
    };
    // The child's zero Y scale in the last case flattens the grandchild too and leaves a matrix
    // without an inverse.
    const Case cases[] = {
        {"turned and scaled at every level",
         {{1, 2, 3}, {10, 20, 30}, {1, 2, 3}},
         {{-4, 0.5f, 7}, {-35, 80, 5}, {0.25f, 4, 1.5f}},
         {{0.1f, -0.2f, 0.3f}, {170, -100, 45}, {3, 3, 3}}},
        {"mirrored", {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}}, {{2, 0, 0}, {45, 0, 0}, {1, -2, 1}}, {{0, 1, 0}, {}, {1, 1, -1}}},
        {"zeros of the other sign and a flat scale",
         {{-0.0f, 0, -0.0f}, {}, {1, 1, 1}},
         {{0, -0.0f, 0}, {0, 0, 180}, {1, 0, 1}},
         {{1, 1, 1}, {90, 90, 90}, {2, 1, 0.5f}}},
    };
    // The numbers within each vector differ, so a mix-up of axes would change the resulting box.
    const Bounds local({0.5f, -1, 2}, {1, 2, 0.25f});
    const std::function<Matrix4x4(const Object&)> fresh = [&fresh](const Object& object) {
        const Matrix4x4 matrix = object.GetTransform().LocalMatrix();
        return object.Parent() != nullptr ? fresh(*object.Parent()) * matrix : matrix;
    };
    for (const Case& c : cases) {
        Ref<Object> root = world.Create("Root");
        Ref<Object> child = world.Create("Child", root.Get());
        Ref<Object> grandchild = world.Create("Grandchild", child.Get());
        const std::pair<Object*, Pose> poses[] = {{root.Get(), c.Root}, {child.Get(), c.Child}, {grandchild.Get(), c.Grandchild}};
        for (const auto& [object, pose] : poses) {
            object->GetTransform().SetLocalPosition(pose.Position);
            object->GetTransform().SetLocalEulerAngles(pose.Angles);
            object->GetTransform().SetLocalScale(pose.Scale);
        }
        // A separate loop, so the first world matrix is read only once all three poses are in
        // place.
        for (const auto& [object, pose] : poses) {
            const Transform& transform = object->GetTransform();
            EXPECT_EQ(transform.LocalToWorld(), fresh(*object)) << c.Name << ": " << object->Name();
            // Holds the result to Bounds::Transformed with the fresh matrix, not to a box worked
            // out by hand.
            EXPECT_EQ(transform.TransformBounds(local), Bounds::Transformed(local, fresh(*object)))
                << c.Name << ": " << object->Name();
        }
    }
}

// A transform without children stamps only itself, so it must learn of every child it gains,
// and a child of its parent's transform.
TEST_F(TransformTest, AMoveStampsTheChildrenGainedByEveryRouteAndNotTheOnesLost) {
    struct Route {
        const char* Name;
        // Gives the parent its children; returns the one that stays.
        std::function<Object*(Object& parent)> Adopt;
    };
    const Route routes[] = {
        {"made under it", [&](Object& parent) { return world.Create("Child", &parent).Get(); }},
        {"re-parented under it",
         [&](Object& parent) {
             Object* child = world.Create("Child").Get();
             child->SetParent(&parent);
             return child;
         }},
        {"cloned under it",
         [&](Object& parent) { return world.Clone(*world.Create("Source").Get(), &parent).Get(); }},
        {"the other of two after one is destroyed",
         [&](Object& parent) {
             world.Destroy(world.Create("Doomed", &parent).Get());
             Object* child = world.Create("Child", &parent).Get();
             // Child joined after Doomed was marked for destruction but before this pass, so
             // removing Doomed must leave the parent still aware of Child.
             world.RunDestructionPass();
             return child;
         }},
        {"the other of two after one leaves",
         [&](Object& parent) {
             Object* leaving = world.Create("Leaving", &parent).Get();
             Object* child = world.Create("Child", &parent).Get();
             leaving->SetParent(nullptr);
             return child;
         }},
    };
    for (const Route& route : routes) {
        Ref<Object> parent = world.Create("Parent");
        // Differs from the position set after the observation, since setting the same pose again
        // would stamp nothing.
        parent->GetTransform().SetLocalPosition({1, 0, 0});
        Object* child = route.Adopt(*parent);
        // Joins and leaves after the route has run, so each route is also tested against a later
        // loss: the parent must drop this one and keep the other.
        Ref<Object> gone = world.Create("Gone", parent.Get());
        gone->SetParent(nullptr);
        // Taken after the adopting and the leaving, which may stamp by themselves. Only the move
        // from 1 to 2 on the next line can lift a stamp above it.
        std::uint64_t observed = Transform::ObserveChanges();
        parent->GetTransform().SetLocalPosition({2, 0, 0});
        EXPECT_GT(child->GetTransform().ChangeStamp(), observed) << route.Name;
        EXPECT_LE(gone->GetTransform().ChangeStamp(), observed) << route.Name;
        EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform()) << route.Name;
        EXPECT_EQ(gone->GetTransform().Parent(), nullptr) << route.Name;
        EXPECT_EQ(parent->ChildCount(), 1) << route.Name;
    }
}

} // namespace
} // namespace engine::test
