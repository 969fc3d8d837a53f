#include "support/AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace squelbo {
namespace {

class Starter final : public engine::Component {
public:
    void OnStart() override { ++Started; }
    int Started = 0;
};

// A pooled object comes on and goes off again, as a monster's flip-book does while it is out of
// view, long before its components ever start: each time it joins the start queue, which keeps
// its room from one flush to the next, so it allocates nothing once the queue has grown.
TEST(StartQueueAllocationTest, ComponentsComingOnUnstartedAllocateNothingOnceTheQueueHasRoom) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::Object& pooled = *engine::World::Current().Create("Pooled").Get();
    Starter& starter = *pooled.AddComponent<Starter>();
    const auto cycle = [&] {
        pooled.SetActive(false);
        harness.RunFrames(1);
        pooled.SetActive(true);
        pooled.SetActive(false);
        harness.RunFrames(1);
    };
    cycle();
    std::size_t allocations = 0;
    for (int i = 0; i < 20; ++i) {
        const test::AllocationCounter counting;
        cycle();
        allocations += counting.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(starter.Started, 0) << "never on at a flush";
    pooled.SetActive(true);
    harness.RunFrames(1);
    EXPECT_EQ(starter.Started, 1);
}

} // namespace
} // namespace squelbo
