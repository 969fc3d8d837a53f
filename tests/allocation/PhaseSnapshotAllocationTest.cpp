#include "support/AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace squelbo {
namespace {

class Ticker final : public engine::Component {
public:
    void OnFrame() override {}
};

// Adds a ticker to its object during its own frame, so the frame's list changes mid-phase.
class Adder final : public engine::Component {
public:
    void OnFrame() override {
        if (Armed) {
            Armed = false;
            Added = GetObject().AddComponent<Ticker>().Get();
        }
    }
    bool Armed = false;
    Ticker* Added = nullptr;
};

// A component made during a phase makes the phase take its snapshot of the list. The snapshot's
// room grows as the lists grow, between phases, so once a component of the kind has come and
// gone the next one allocates nothing, however many more the lists have gained since.
TEST(PhaseSnapshotAllocationTest, AComponentMadeDuringAPhaseAllocatesNothingOnceItsKindHasComeAndGone) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::World& world = engine::World::Current();
    engine::Object& object = *world.Create("Adder").Get();
    Adder& adder = *object.AddComponent<Adder>();
    const auto addOthers = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.Create("Other")->AddComponent<Ticker>();
        }
    };
    addOthers(100);
    const auto cycle = [&] {
        adder.Armed = true;
        harness.RunFrames(1);
        world.Destroy(adder.Added);
        harness.RunFrames(1);
    };
    cycle();
    cycle();
    std::size_t allocations = 0;
    for (int i = 0; i < 10; ++i) {
        addOthers(100);
        harness.RunFrames(1);
        const test::AllocationCounter counting;
        cycle();
        allocations += counting.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace squelbo
