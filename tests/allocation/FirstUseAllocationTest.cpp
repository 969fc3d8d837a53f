/*
 * Checks that work prepared ahead of time leaves nothing to allocate at the moment of use: cloning
 * a reserved effect, attaching a child and playing a clip. Each test sets its scene up first, then
 * opens a scope whose counter covers only the use under test. The count and stacks are copied out
 * of that scope, so the final check and its message come after counting has ended. Each test also
 * checks that the use had its effect, since a call that did nothing would pass with zero
 * allocations.
 */
#include "support/AllocationCounter.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/EffectClones.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo {
namespace {

// What a run uses for the first time in its middle (a monster's sparkle, a squash number's
// clip, the boss's walk) is taken while loading: the first use allocates nothing.

TEST(FirstUseAllocationTest, AReservedEffectCopysFirstPlayAllocatesNothing) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::Object& source = *engine::World::Current().CreateInert("Sparkle");
    engine::ParticleEffect& effect = *source.AddComponent<engine::ParticleEffect>();
    effect.Burst = 12;
    effect.Rate = 0;
    effect.Lifetime = 0.5f;
    effect.Duration = 0.5f;
    effect.Loop = false;
    effect.AutoDestroy = true;
    // Reserving comes after the effect's fields are set and before the counter exists, so the cost
    // of preparing the copy falls outside the count.
    engine::EffectClones::Reserve(source, 1);
    // In a run other effects have played before: the engine's list of playing effects has room.
    engine::Object& other = *engine::World::Current().Create("Dust").Get();
    other.AddComponent<engine::ParticleEffect>();
    harness.RunFrames(1);
    other.SetActive(false);

    std::size_t allocations = 0;
    std::string stacks;
    {
        const test::AllocationCounter counting;
        const engine::Object& played = engine::EffectClones::Clone(source, {}, engine::Quaternion::Identity);
        // With Rate 0 the burst is the only source of particles, so 12 alive shows that the copy
        // really played, and did so while the counter was running.
        EXPECT_EQ(played.GetComponent<engine::ParticleEffect>()->AliveCount(), 12);
        allocations = counting.Count();
        stacks = counting.Stacks();
    }
    EXPECT_EQ(allocations, 0u) << stacks;
}

// A monster's sparkle joins it mid-run: the room its creation kept for it means no allocation.
TEST(FirstUseAllocationTest, AChildTakenIntoReservedRoomAllocatesNothing) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::Object& monster = *engine::World::Current().CreateInert("Monster");
    engine::World::Current().CreateInert("Body", &monster);
    engine::Object& sparkle = *engine::World::Current().CreateInert("Sparkle");
    // Body is already a child, so the one place reserved is for Sparkle, and the count of children
    // ends at 1 + 1 = 2.
    monster.ReserveChildren(1);

    std::size_t allocations = 0;
    std::string stacks;
    {
        const test::AllocationCounter counting;
        sparkle.SetParent(&monster);
        allocations = counting.Count();
        stacks = counting.Stacks();
    }
    EXPECT_EQ(monster.ChildCount(), 2);
    EXPECT_EQ(allocations, 0u) << stacks;
}

TEST(FirstUseAllocationTest, AnAnimationsFirstPlayOfAClipAllocatesNothing) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::test::InstallAnimation(harness);
    auto clip = engine::test::AddClip("Rise", 1);
    // Glow's height climbs from 0 at time 0 to 4 at time 1, so any progress through the clip
    // leaves it above 0, which the check at the end relies on.
    clip->AddCurve("Panel/Glow", "", "localPosition.y", {{0, 0}, {1, 4}});
    clip->AddCurve("", "", "localPosition.x", {{0, 0}, {1, 2}});
    engine::Object& glow = *harness
                                .Build("Rig",
                                       [&](engine::Object& root) {
                                           engine::Object* panel = harness.GetWorld().CreateInert("Panel", &root);
                                           harness.GetWorld().CreateInert("Glow", panel);
                                           auto animation = root.AddComponent<engine::Animation>();
                                           animation->Clips = {clip};
                                           // Were the clip to start by itself, it would do so in
                                           // the frame run before counting, and the Play below
                                           // would no longer be the first.
                                           animation->PlayAutomatically = false;
                                       })
                                ->FindDescendant("Glow");
    // Glow hangs under Panel, which hangs under the root, so two steps up lead back to the object
    // that holds the Animation.
    engine::Object& rig = *glow.Parent()->Parent();
    harness.RunFrames(1);

    std::size_t allocations = 0;
    std::string stacks;
    {
        const test::AllocationCounter counting;
        rig.GetComponent<engine::Animation>()->Play("Rise");
        // Frames run inside the counted scope so that applying the curves is measured too, not
        // just the call to Play.
        harness.RunFrames(2);
        allocations = counting.Count();
        stacks = counting.Stacks();
    }
    EXPECT_GT(glow.GetTransform().LocalPosition().y, 0);
    EXPECT_EQ(allocations, 0u) << stacks;
}

} // namespace
} // namespace squelbo
