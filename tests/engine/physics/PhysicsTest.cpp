/*
 * Casts rays at colliders placed in a headless world and checks which object is hit, where, and
 * with what normal. The tests move from choosing a hit (nearest, mask, distance, live state) to
 * the geometry of boxes, capsules and meshes under transforms, and then to whether changes to a
 * transform or mesh reach the next cast. Unless a test destroys or disables something, a cast
 * directly follows the change with no frame run between. The last test covers gravity, a setting
 * that teardown resets.
 */
#include "engine/physics/Physics.h"

#include "PhysicsFixture.h"
#include "engine/math/MathAssertions.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

class PhysicsTest : public PhysicsFixture {};

TEST_F(PhysicsTest, ReportsTheNearestHitAndSkipsTriggers) {
    Object& far = MakeObject("Far", {0, 0, 10});
    far.AddComponent<BoxCollider>();
    Object& near = MakeObject("Near", {0, 0, 5});
    AddCapsule(near, 0.5f, 2, false, false);
    // The trigger sphere starts at z = 1, ahead of everything else, so a cast that counted
    // triggers would report it first.
    Object& trigger = MakeObject("Trigger", {0, 0, 2});
    AddCapsule(trigger, 1, 1, true, true);

    const auto hit = Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward), 100, Physics::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object, &near);
    EXPECT_EQ(hit->Collider, near.GetComponent<CapsuleCollider>());
    // The capsule stands at z = 5 with radius 0.5, so its near side is at 4.5.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-5f);
    EXPECT_TRUE(Near(hit->Point, {0, 0, 4.5f}));
    EXPECT_TRUE(Near(hit->Normal, Vector3::Back));

    // The nearer collider being listed later must still win.
    near.GetComponent<CapsuleCollider>()->SetEnabled(false);
    near.GetComponent<CapsuleCollider>()->SetEnabled(true);
    const auto again = Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward), 100, Physics::AllLayers);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Object, &near);
}

TEST_F(PhysicsTest, HonoursMaskDistanceAndDirection) {
    // Layer n answers to bit n of the mask. Layer 12 is 4096; 28672 is 4096 + 8192 + 16384, layers
    // 12 to 14; 16384 alone is layer 14 and misses.
    Object& target = MakeObject("Target", {0, 0, 50}, 12);
    target.AddComponent<BoxCollider>();
    const Ray ray({0, 0, 0}, Vector3::Forward);

    EXPECT_TRUE(Physics::Raycast(ray, 100, 4096));
    EXPECT_TRUE(Physics::Raycast(ray, 100, 28672));          // a mask of several layers
    EXPECT_FALSE(Physics::Raycast(ray, 100, 16384));
    EXPECT_FALSE(Physics::Raycast(ray, 49, 4096));            // face at 49.5
    EXPECT_TRUE(Physics::Raycast(ray, 49.5f, 4096));          // inclusive
    // A negative or NaN distance and a zero direction are accepted as input and give no hit.
    EXPECT_FALSE(Physics::Raycast(ray, -1, 4096));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vector3::Zero), 100, 4096));
    EXPECT_FALSE(Physics::Raycast(ray, std::numeric_limits<float>::quiet_NaN(), 4096));
    EXPECT_TRUE(Physics::Raycast(ray)); // defaults: any distance, every layer

    target.SetLayer(31);
    // Layer 31 uses the top bit, so the mask is written as an unsigned value.
    EXPECT_TRUE(Physics::Raycast(ray, 100, 0x80000000u));
    target.SetLayer(40); // no bit for it
    EXPECT_FALSE(Physics::Raycast(ray, 100, Physics::AllLayers));
}

TEST_F(PhysicsTest, OnlyLiveCollidersAreHit) {
    Object& parent = MakeObject("Parent", {0, 0, 0});
    Object& target = *GetWorld().Create("Target", &parent);
    target.GetTransform().SetPosition({0, 0, 5});
    BoxCollider& box = *target.AddComponent<BoxCollider>();
    const Ray ray({0, 0, 0}, Vector3::Forward);
    ASSERT_TRUE(Physics::Raycast(ray));

    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box.SetEnabled(true);
    // The collider itself stays enabled here: an inactive parent is enough to take it out of the
    // cast, and activating the parent brings it back.
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    GetWorld().Destroy(&target);
    // A frame is run so that the destruction is carried through before the cast and the live list
    // are checked.
    _harness.RunFrames(1);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_TRUE(Collider::Live().empty());
}

TEST_F(PhysicsTest, ShapesFollowTheirTransforms) {
    // A capsule along z, turned to lie along x and stretched: its ends reach 1 + 3 = 4 units out.
    Object& log = MakeObject("Log", {0, 0, 10});
    CapsuleCollider& capsule = AddCapsule(log, 0.5f, 3, false, false);
    // Direction 2 is the z axis, which the turn about y then lays along x.
    capsule.SetDirection(2);
    log.GetTransform().SetEulerAngles({0, 90, 0});
    log.GetTransform().SetLocalScale({1, 1, 2});
    const auto end = Physics::Raycast(Ray({10, 0, 10}, Vector3::Left));
    ASSERT_TRUE(end);
    // Height 3 times the z scale of 2 is 6, so the rounded end is 3 out from the centre, and the
    // ray from x = 10 travels 7.
    EXPECT_NEAR(end->Distance, 7, 1e-4f);
    EXPECT_TRUE(Near(end->Normal, Vector3::Right, 1e-4f));
    // A centre offset moves with the rotation too.
    capsule.SetCenter({0, 0, 1});
    const auto shifted = Physics::Raycast(Ray({10, 0, 10}, Vector3::Left));
    ASSERT_TRUE(shifted);
    // The offset of 1 is scaled to 2 and turned onto +x, which moves the end from 3 to 5.
    EXPECT_NEAR(shifted->Distance, 5, 1e-4f);

    // A box scaled by its parent.
    Object& holder = MakeObject("Holder", {0, 0, 0});
    holder.GetTransform().SetLocalScale({4, 4, 4});
    Object& crate = *GetWorld().Create("Crate", &holder);
    crate.GetTransform().SetLocalPosition({0, 5, 0});
    crate.AddComponent<BoxCollider>();
    const auto top = Physics::Raycast(Ray({0, 100, 0}, Vector3::Down));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Object, &crate);
    // The parent's scale puts the crate's centre at 5 * 4 = 20 and makes it 4 high, so its top is
    // at 22.
    EXPECT_NEAR(top->Distance, 100 - 22, 1e-3f);
    EXPECT_TRUE(Near(crate.GetComponent<BoxCollider>()->WorldBounds().Size(), {4, 4, 4}));
}

TEST_F(PhysicsTest, BelowTwiceTheRadiusACapsuleIsASphere) {
    Object& ball = MakeObject("Ball", {0, 0, 0});
    // A height of 0.5 cannot hold two caps of radius 1, so the height is ignored and the shape is
    // 2 across in every direction, with its top at y = 1.
    CapsuleCollider& capsule = AddCapsule(ball, 1, 0.5f, false, false);
    const Bounds bounds = capsule.WorldBounds();
    EXPECT_TRUE(Near(bounds.Size(), {2, 2, 2}));
    const auto hit = Physics::Raycast(Ray({0, 10, 0}, Vector3::Down));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 9, 1e-5f);
}

TEST_F(PhysicsTest, RaysFromInsideAVolumeFindWhatLiesBeyond) {
    Object& room = MakeObject("Room", {0, 0, 0});
    room.AddComponent<BoxCollider>()->SetSize({10, 10, 10});
    Object& wall = MakeObject("Wall", {0, 0, 20});
    wall.AddComponent<BoxCollider>();
    // The ray starts at the room's centre. The box around the origin gives no hit, not even on the
    // way out, so the wall is found.
    const auto hit = Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object, &wall);
}

TEST_F(PhysicsTest, MeshCollidersGiveTriangleExactHits) {
    Object& wheel = MakeObject("Wheel", {0, 0, 10});
    wheel.GetTransform().SetLocalScale({4, 2, 1});
    wheel.GetTransform().SetEulerAngles({0, 0, 90});
    MeshCollider& collider = *wheel.AddComponent<MeshCollider>();
    // The point y = 1.5 lies on the square only once it is turned: unturned it reaches 1 up,
    // turned it reaches 2. In the same way x = 1.5, tried below, falls outside.
    const Ray ray({0.5f, 1.5f, 0}, Vector3::Forward);
    EXPECT_FALSE(Physics::Raycast(ray)); // no mesh yet

    collider.SetMesh(MakeSquare());
    // Turned 90 degrees about z, the square spans 2 across and 4 up.
    const auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &collider);
    EXPECT_TRUE(Near(hit->Point, {0.5f, 1.5f, 10}, 1e-4f));
    EXPECT_NEAR(hit->Distance, 10, 1e-4f);
    EXPECT_TRUE(Near(hit->Normal, Vector3::Back, 1e-4f));
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 1.5f, 0}, Vector3::Forward)));
    EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 1.5f, 20}, Vector3::Back))); // back face

    // A mirrored object shows its other side as the front.
    wheel.GetTransform().SetLocalScale({4, 2, -1});
    // The negative z scale swaps front and back, so the ray that hit before now meets the back
    // face, and the one from behind hits.
    EXPECT_FALSE(Physics::Raycast(ray));
    const auto mirrored = Physics::Raycast(Ray({0.5f, 1.5f, 20}, Vector3::Back));
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(Near(mirrored->Normal, Vector3::Forward, 1e-4f));
}

// A mesh collider keeps its placement between casts: every kind of move, its own or a
// parent's, is seen by the next cast, and a cast after no move hits the same place.
TEST_F(PhysicsTest, MeshCollidersSeeEveryMoveBeforeTheNextCast) {
    struct Case {
        const char* Name;
        // Expected is read only when Hit is true, so its value in the unmoved case has no effect.
        std::function<void(Object& button, Object& holder, Object& other)> Move;
        Vector3 Expected; // where a ray down the z axis through x = 3 hits, if anywhere
        bool Hit;
    };
    // A scale of 8 widens the unit square to 4 on each side, enough to reach x = 3. The new parent
    // is given with false, and the button ends up at that parent's position, z = 9.
    const Case cases[] = {
        {"nothing moved", [](Object&, Object&, Object&) {}, {0, 0, 5}, false},
        {"its own position", [](Object& button, Object&, Object&) { button.GetTransform().SetLocalPosition({3, 0, 0}); },
         {3, 0, 5}, true},
        {"its parent's position", [](Object&, Object& holder, Object&) { holder.GetTransform().SetPosition({3, 0, 7}); },
         {3, 0, 7}, true},
        {"its parent's scale", [](Object&, Object& holder, Object&) { holder.GetTransform().SetLocalScale({8, 1, 1}); },
         {3, 0, 5}, true},
        {"a new parent", [](Object& button, Object&, Object& other) { button.SetParent(&other, false); }, {3, 0, 9}, true},
    };
    for (const Case& c : cases) {
        Object& holder = MakeObject("Holder", {0, 0, 5});
        Object& other = MakeObject("Other", {3, 0, 9});
        Object& button = *GetWorld().Create("Button", &holder);
        button.AddComponent<MeshCollider>()->SetMesh(MakeSquare());
        const Ray centre({0, 0, 0}, Vector3::Forward);
        const Ray aside({3, 0, 0}, Vector3::Forward);
        // Casting before the move gives the collider a placement to keep, so a stale one would
        // show up in the cast that follows.
        ASSERT_TRUE(Physics::Raycast(centre)) << c.Name;
        ASSERT_FALSE(Physics::Raycast(aside)) << c.Name;
        c.Move(button, holder, other);
        const auto hit = Physics::Raycast(aside);
        ASSERT_EQ(hit.has_value(), c.Hit) << c.Name;
        if (hit) {
            EXPECT_TRUE(Near(hit->Point, c.Expected, 1e-4f)) << c.Name;
            EXPECT_EQ(Physics::Raycast(aside)->Distance, hit->Distance) << c.Name << ", cast again";
        }
        // Both roots go, and the button with whichever is its parent, so that nothing is left in
        // the path of the next case's rays.
        GetWorld().Destroy(&holder);
        GetWorld().Destroy(&other);
        _harness.RunFrames(1);
    }
}

TEST_F(PhysicsTest, MeshColliderAddedAtRunTimeTakesTheShownMesh) {
    Object& dial = MakeObject("Dial", {0, 0, 5});
    auto shown = MakeSquare();
    dial.AddComponent<MeshFilter>()->SetSharedMesh(shown);
    EXPECT_EQ(dial.AddComponent<MeshCollider>()->SharedMesh(), shown);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward)));

    // A mesh of its own wins.
    auto own = std::make_shared<Mesh>("own");
    // The filter offers one mesh and the collider is given another during the build. The own mesh
    // has no vertices, as only its identity is compared.
    const Ref<MeshCollider> collider = _harness.Build("Built", [&](Object& root) {
        root.AddComponent<MeshFilter>()->SetSharedMesh(shown);
        root.AddComponent<MeshCollider>()->SetMesh(own);
    })->GetComponent<MeshCollider>();
    EXPECT_EQ(collider->SharedMesh(), own);
}

TEST_F(PhysicsTest, MeshChangesAreSeenByTheNextCast) {
    Object& panel = MakeObject("Panel", {0, 0, 5});
    auto mesh = MakeSquare();
    panel.AddComponent<MeshCollider>()->SetMesh(mesh);
    const Ray ray({3, 0, 0}, Vector3::Forward);
    // At x = 3 the ray misses the square, which reaches 0.5. This cast also comes before the edit,
    // so anything remembered from it must not hide the wider shape, which reaches 5.
    EXPECT_FALSE(Physics::Raycast(ray));
    // Moving the vertices without fixing the stored bounds still counts.
    const Vector3 wide[] = {{-5, -0.5f, 0}, {-5, 0.5f, 0}, {5, 0.5f, 0}, {5, -0.5f, 0}};
    mesh->SetVertices(wide);
    mesh->SetBounds(Bounds());
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, GravityIsASetting) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, -20, 0});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
    // Teardown puts the default back, so a changed gravity does not carry over into the next
    // engine.
    _harness.Teardown();
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

} // namespace
} // namespace engine::test
