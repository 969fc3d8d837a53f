// Linked into its own program: the counting allocator replaces the global operator new.
#include "../ShippedShop.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

namespace {

// The machine's and its wheel's frame zoomed in, the wheel at rest (argument 0) or held under a
// finger without a new front tile (1), with their heap allocations counted.
void QuibInteractiveFrameAllocations(benchmark::State& state) {
    squelbo::bench::ShopFromBoot shop;
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    squelbo::QuibController& machine = squelbo::bench::ShopFromBoot::Machine();
    squelbo::HatBrim& brim = squelbo::bench::ShopFromBoot::Brim();
    if (state.range(0) == 1) {
        brim.SpinTouchOn = true;
        brim.SpinTouchStartRotation = brim.WheelAngle();
        brim.SpinTouchRotation = 3;
    }
    squelbo::bench::CountAllocations(state, [&machine, &brim] {
        machine.OnFrame();
        brim.OnFrame();
    });
}
BENCHMARK(QuibInteractiveFrameAllocations)->Arg(0)->Arg(1);

} // namespace
