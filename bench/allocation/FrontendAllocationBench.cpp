// Linked into its own program: the counting allocator replaces the global operator new.
#include "../ShippedMap.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

namespace {

// The world map's own frame while the player chooses a hill, the cursor resting on station 1's
// play button (argument 1) or on the sky (0), with its heap allocations counted.
void WorldMapFrameHillSelectionAllocations(benchmark::State& state) {
    squelbo::bench::MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    const engine::Vector3 button = map.ScreenPointOf("Hill1PlayButton");
    map.RestCursor(state.range(0) == 1 ? button : engine::Vector3{button.x, 0.95f * 720, 0});
    squelbo::FrontendWorldController& controller = squelbo::bench::MapFromBoot::Map();
    squelbo::bench::CountAllocations(state, [&controller] { controller.OnFrame(); });
}
BENCHMARK(WorldMapFrameHillSelectionAllocations)->Arg(1)->Arg(0);

} // namespace
