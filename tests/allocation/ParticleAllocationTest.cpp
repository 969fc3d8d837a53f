#include "support/AllocationCounter.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace squelbo {
namespace {

// A looping effect that keeps emitting (an avalanche's dust) keeps the room its first play made:
// filling up to its steady count of bursts and rate allocates nothing.
TEST(ParticleAllocationTest, APlayingEffectFillsUpWithoutAllocating) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::Object& object = *engine::World::Current().Create("Dust").Get();
    engine::ParticleEffect& effect = *object.AddComponent<engine::ParticleEffect>();
    effect.Duration = 0.5f;
    effect.Burst = 3;
    effect.Rate = 40;
    effect.Lifetime = 1.2f;
    effect.LifetimeVariation = 0.4f;
    // The engine's first frame with an effect sets up its input state and its effects' list.
    harness.RunFrames(1);
    effect.Stop();
    effect.Clear();
    effect.Play();
    std::size_t allocations = 0;
    int most = 0;
    for (int i = 0; i < 150; ++i) {
        const test::AllocationCounter counting;
        harness.RunFrames(1);
        allocations += counting.Count();
        most = std::max(most, effect.AliveCount());
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(most, 40) << "it did fill up";
}

} // namespace
} // namespace squelbo
