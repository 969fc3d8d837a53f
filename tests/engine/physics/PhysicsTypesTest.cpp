/*
 * Loads short scene texts holding collider components and checks the values the colliders end up
 * with. Each test passes a text with one root to Load, which parses it, instantiates it and makes
 * it live in the fixture's world; the test then reads the colliders back from the returned object.
 * The content store and the list of live colliders are reached through static calls, so state
 * there is not tied to one test object.
 */
#include "engine/physics/PhysicsTypes.h"

#include "PhysicsFixture.h"
#include "engine/content/ContentStore.h"
#include "engine/content/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/math/MathAssertions.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

class PhysicsTypesTest : public PhysicsFixture {
protected:
    // The store is a singleton, so a mesh added by one test would still be found by the next
    // without this.
    ~PhysicsTypesTest() override { ContentStore::Instance().Clear(); }

    // The text must describe exactly one root, because only the front one is returned.
    Object& Load(const std::string& text) {
        std::string error;
        const auto file = SceneFile::Parse(text, "Colliders.scene.json", error);
        EXPECT_TRUE(file) << error;
        auto roots = SceneFile::Instantiate(*file, "Colliders.scene.json");
        EXPECT_TRUE(roots && roots->size() == 1);
        GetWorld().MakeLive(*roots, "Colliders");
        return *roots->front();
    }
};

TEST_F(PhysicsTypesTest, ContentConfiguresEveryCollider) {
    LogCapture log;
    // The key has to match the "asset" name in the scene text and be stored before Load resolves
    // it.
    ContentStore::Instance().AddItem("Meshes/Square", MakeSquare());
    Object& root = Load(R"({"format": 1, "roots": [{"name": "Gouge", "components": [
        {"type": "CapsuleCollider", "fields": {"_Center": [0, 0, 1], "_Radius": 0.25, "_Height": 3,
                                               "_Direction": 2, "_IsTrigger": true, "_IsBody": true}},
        {"type": "BoxCollider", "fields": {"_Center": [1, 2, 3], "_Size": [4, 5, 6], "_IsTrigger": true}},
        {"type": "MeshCollider", "fields": {"_Mesh": {"asset": "Meshes/Square"}}}]}]})");
    log.ExpectNoErrors();

    const auto& capsule = *root.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Center(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule.Height(), 3);
    EXPECT_EQ(capsule.Direction(), 2);
    EXPECT_TRUE(capsule.IsTrigger());
    EXPECT_TRUE(capsule.IsBody());
    const auto& box = *root.GetComponent<BoxCollider>();
    EXPECT_EQ(box.Center(), Vector3(1, 2, 3));
    EXPECT_EQ(box.Size(), Vector3(4, 5, 6));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_FALSE(box.IsBody());
    const auto& mesh = *root.GetComponent<MeshCollider>();
    ASSERT_NE(mesh.SharedMesh(), nullptr);
    EXPECT_EQ(mesh.SharedMesh()->TriangleCount(), 2);
    // Capsule, box and mesh each count once, trigger or not.
    EXPECT_EQ(Collider::Live().size(), 3u);
}

TEST_F(PhysicsTypesTest, DefaultsMatchTheCodeDefaults) {
    Object& root = Load(R"({"format": 1, "roots": [{"name": "Plain", "components": [
        {"type": "CapsuleCollider"}, {"type": "BoxCollider", "enabled": false}]}]})");
    const auto& capsule = *root.GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule.Height(), 2);
    EXPECT_EQ(capsule.Direction(), 1);
    EXPECT_FALSE(capsule.IsTrigger());
    // A collider disabled in content is not live.
    EXPECT_EQ(Collider::Live().size(), 1u);
}

TEST_F(PhysicsTypesTest, BadDirectionsFallBackToY) {
    LogCapture log;
    Object& root = Load(R"({"format": 1, "roots": [{"name": "Odd", "components": [
        {"type": "CapsuleCollider", "fields": {"_Direction": 7, "_Height": 4}}]}]})");
    auto& capsule = *root.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Direction(), 1);
    // Height 4 runs along y and the default radius 0.5 gives a width of 1 on the other two axes,
    // hence {1, 4, 1}. A kept direction of 7 could not give these bounds.
    EXPECT_TRUE(Near(capsule.WorldBounds().Size(), {1, 4, 1}));
    capsule.SetDirection(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "direction must be 0, 1 or 2"));
    capsule.SetDirection(0);
    EXPECT_EQ(capsule.Direction(), 0);
}

} // namespace
} // namespace engine::test
