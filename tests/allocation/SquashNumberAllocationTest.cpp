/*
 * Fires squashed-amount numbers from a flying-GUI screen and checks that reusing them takes no
 * heap memory. A first wave as large as the pool warms it up, then three smaller waves are counted
 * from spawn until every number is idle again. Each number reports its amount through a shared
 * callback, so the final sum also proves that each one landed exactly once.
 */
#include "support/AllocationCounter.h"

#include "src/ShippedGame.h"

#include "content/HSVColour.h"
#include "screens/FlyingGUIController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo {
namespace {

// The shipped floating number on a results screen of its own. Once the pool is whole, a squash
// and its number's whole flight reuse one and allocate nothing.
TEST(SquashNumberAllocationTest, AWarmPoolsSquashAllocatesNothing) {
    engine::test::Harness harness(ShippedGameConfig());
    // Set inside the build callback, which has to run before the first spawn below uses it.
    FlyingGUIController* screen = nullptr;
    harness.Build("Screen", [&screen](engine::Object& root) {
        screen = root.AddComponent<FlyingGUIController>().Get();
        screen->SquashedAmountHUDTemplate =
            engine::ContentStore::Instance().Load<engine::Template>("Flight/Templates/SquashedAmount");
        screen->SquashedAmountHUDParent = engine::World::Current().CreateInert("Numbers", &root);
    });
    int landed = 0;
    // Must not exceed the pool's size, or a counted round would ask for more numbers than the
    // warm-up returned.
    constexpr int Busiest = 4;
    const auto land = [&landed](int amount) { landed += amount; };
    constexpr int Pool = static_cast<int>(FlyingGUIController::SquashNumberPoolSize);
    // All are spawned before any frame runs, so the whole pool is in flight together.
    for (int i = 0; i < Pool; ++i) {
        screen->SpawnSquashedAmountIcon(10 + i, HSVColour{static_cast<float>(30 * i), 1, 1}, land);
    }
    const auto allIdle = [screen] { return screen->IdleSquashNumbers() == static_cast<std::size_t>(Pool); };
    ASSERT_TRUE(harness.RunUntil(allIdle, 600));

    std::size_t allocations = 0;
    std::string stacks;
    for (int round = 0; round < 3; ++round) {
        // A new counter each round covers the spawns, the flights and the landing callbacks.
        const test::AllocationCounter counting;
        for (int i = 0; i < Busiest; ++i) {
            screen->SpawnSquashedAmountIcon(20 + i, HSVColour{static_cast<float>(45 * i), 1, 1}, land);
        }
        harness.RunUntil(allIdle, 600);
        allocations += counting.Count();
        // Keeps the first stacks recorded. The round's count is already added, so copying this
        // text cannot affect it.
        if (stacks.empty()) stacks = counting.Stacks();
    }
    EXPECT_EQ(allocations, 0u) << stacks;
    EXPECT_EQ(screen->IdleSquashNumbers(), static_cast<std::size_t>(Pool));
    // The warm-up adds 108 and the three rounds add 86 each, 366 in all. The eight written-out
    // terms tie this sum to a pool of eight, so a new pool size needs a new sum.
    EXPECT_EQ(landed, (10 + 11 + 12 + 13 + 14 + 15 + 16 + 17) + 3 * (20 + 21 + 22 + 23));
}

} // namespace
} // namespace squelbo
