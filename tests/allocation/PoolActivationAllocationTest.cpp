#include "support/AllocationCounter.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace squelbo {
namespace {

// A pool made while a run loads, inactive: each member a body with two drawn parts below it,
// in front of the camera. Showing the members for the first time, one a frame as spawns do,
// grows neither the world's activation lists nor the renderer table and the culling lists by
// slot: both already have room for everything made.
TEST(PoolActivationAllocationTest, ShowingAPoolsMembersForTheFirstTimeAllocatesNothingInTheWorldOrCulling) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::World& world = engine::World::Current();
    engine::Object& eye = *world.Create("Eye").Get();
    eye.GetTransform().SetPosition({0, 0, -20});
    eye.AddComponent<engine::Camera>();
    const auto box = engine::MeshPrimitives::Get("box");
    engine::Object& pool = *world.Create("Pool").Get();
    std::vector<engine::Object*> members;
    constexpr int PoolSize = 150;
    for (int i = 0; i < PoolSize; ++i) {
        engine::Object& member = *world.Create("Member", &pool).Get();
        member.SetActive(false);
        member.GetTransform().SetLocalPosition({static_cast<float>(i % 15) - 7, static_cast<float>(i / 15) - 5, 0});
        for (int part = 0; part < 3; ++part) {
            engine::Object& drawn = part == 0 ? member : *world.Create("Part", &member).Get();
            drawn.AddComponent<engine::MeshFilter>()->SetSharedMesh(box);
            drawn.AddComponent<engine::MeshRenderer>();
        }
        members.push_back(&member);
    }
    harness.RunFrames(2);

    std::size_t allocations = 0;
    std::string stacks;
    for (engine::Object* member : members) {
        const test::AllocationCounter counting;
        member->SetActive(true);
        harness.RunFrames(1);
        allocations += counting.Count();
        if (stacks.empty()) {
            stacks = counting.Stacks();
        }
    }
    EXPECT_EQ(allocations, 0u) << stacks;
    std::size_t seen = 0;
    for (const engine::Object* member : members) {
        seen += member->GetComponent<engine::MeshRenderer>()->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(seen, members.size()) << "every member came on in view";
}

} // namespace
} // namespace squelbo
