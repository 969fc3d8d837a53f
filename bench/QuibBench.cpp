// The prize machine on the world map: its frame zoomed in with the wheel at rest or under a
// finger, a new tile in front, rebuilding the wheel, counting what can be bought, a purchase
// without its disk write, a step of the map camera's move, and loading the machine's scene.
#include "ShippedShop.h"

#include "camera/CameraNames.h"
#include "camera/FrontendCameraDirector.h"
#include "camera/FrontendCameraVO.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"

#include "engine/core/World.h"
#include "engine/core/Application.h"

#include <benchmark/benchmark.h>

namespace squelbo::bench {
namespace {

// One zoomed-in frame of the machine and its wheel: the results camera check, the animation
// queue, one ray on the machine's layer, the wheel's input and turn, and the recolouring to the
// hill's colours. Argument 0: the wheel rests; 1: a finger holds it, the front tile unchanged.
void QuibInteractiveFrame(benchmark::State& state) {
    ShopFromBoot shop;
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    QuibController& machine = ShopFromBoot::Machine();
    HatBrim& brim = ShopFromBoot::Brim();
    const bool held = state.range(0) == 1;
    if (held) {
        brim.SpinTouchOn = true;
        brim.SpinTouchStartRotation = brim.WheelAngle();
        brim.SpinTouchRotation = 3;
    }
    for (auto _ : state) {
        machine.OnFrame();
        brim.OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(held ? "brim held" : "brim at rest");
}
BENCHMARK(QuibInteractiveFrame)->Arg(0)->Arg(1);

// A finger turns the wheel across a slot boundary each iteration: the window slides and all 14
// tiles are set up again for their items.
void QuibNewFrontTile(benchmark::State& state) {
    ShopFromBoot shop;
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    HatBrim& brim = ShopFromBoot::Brim();
    const int front = brim.HighlightSlot();
    const float here = brim.SlotRotations[static_cast<std::size_t>(front)];
    const float next = brim.SlotRotations[static_cast<std::size_t>(HatBrim::IncramentSlotIndex(front))];
    brim.SpinTouchOn = true;
    brim.SpinTouchRotation = 0;
    bool forwards = true;
    for (auto _ : state) {
        brim.SpinTouchStartRotation = forwards ? next : here;
        brim.OnFrame();
        forwards = !forwards;
        benchmark::ClobberMemory();
    }
    const int now = brim.HighlightSlot();
    if (now != front && now != HatBrim::IncramentSlotIndex(front)) {
        state.SkipWithError("the front tile left the two slots it turns between");
    }
}
BENCHMARK(QuibNewFrontTile);

// The wheel rebuilt for the hill: items made and sorted, the slot window filled, tiles set up.
void QuibResetWheel(benchmark::State& state) {
    ShopFromBoot shop;
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    HatBrim& brim = ShopFromBoot::Brim();
    for (auto _ : state) {
        brim.ResetWheel();
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(brim.DisplayItems().size());
}
BENCHMARK(QuibResetWheel)->Unit(benchmark::kMicrosecond);

// What the speech bubble counts, over the shipped hill's 22 items.
void QuibNumAffordableItems(benchmark::State& state) {
    ShopFromBoot shop;
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        count = QuibController::NumAffordableItems();
        benchmark::DoNotOptimize(count);
    }
    state.counters["affordable"] = count;
}
BENCHMARK(QuibNumAffordableItems);

// A purchase of the pack in front, rules and reaction, with the save itself skipped (SaveBench's
// encoding and write measure it).
void QuibPurchaseWithoutWrite(benchmark::State& state) {
    ShopFromBoot shop(1.0e9f);
    if (!shop.Ready()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    QuibController& machine = ShopFromBoot::Machine();
    HatBrim& brim = ShopFromBoot::Brim();
    // The list ends with the packs: the last item is pack 0.
    const int last = static_cast<int>(brim.DisplayItems().size()) - 1;
    for (int step = 0; step < 14 && brim.ItemIndexAtSlot(brim.HighlightSlot()) != last; ++step) {
        brim.SpinTouchOn = true;
        brim.SpinTouchRotation = 0;
        brim.SpinTouchStartRotation = brim.SlotRotations[static_cast<std::size_t>(HatBrim::DecramentSlotIndex(brim.HighlightSlot()))];
        brim.OnFrame();
    }
    brim.SpinTouchOn = false;
    const int before = CurrentHill::Instance()->ProgressData()->PowerPlaysRemaining;
    // A data folder that cannot be written keeps progress in memory: the save returns at once.
    engine::Application::SetDataFolderWritable(false);
    for (auto _ : state) {
        machine.TryToBuyHighlightItem();
    }
    engine::Application::SetDataFolderWritable(true);
    if (CurrentHill::Instance()->ProgressData()->PowerPlaysRemaining <= before) {
        state.SkipWithError("nothing was bought");
    }
}
BENCHMARK(QuibPurchaseWithoutWrite)->Unit(benchmark::kMicrosecond);

// One step of the map camera's eased move towards the machine (a move long enough never to end).
void FrontendCameraMoveStep(benchmark::State& state) {
    ShopFromBoot shop;
    FrontendCameraDirector* director = FrontendCameraDirector::Instance();
    if (!shop.Ready() || director == nullptr) {
        state.SkipWithError("the map camera did not come up");
        return;
    }
    FrontendCameraVO preset;
    preset.CameraName = CameraNames::Frontend::HillSide;
    for (const FrontendCameraVO& candidate : director->Cameras) {
        if (candidate.CameraName == CameraNames::Frontend::HillSide) {
            preset = candidate.Clone();
        }
    }
    preset.TransitionInTime = 1.0e6f;
    director->SwitchToCamera(preset);
    for (auto _ : state) {
        director->OnFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrontendCameraMoveStep);

// Loading the machine's scene and initialising it, as start-up does: the flip-books cloned,
// buttons and wheel made, the tiles set up.
void QuibSceneLoadAndInitialise(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::test::Harness harness(ShippedGameConfig());
            harness.LoadScene("Global");
            harness.RunFrames(1);
            state.ResumeTiming();
            harness.LoadScene("Quib");
            harness.RunUntil([] { return QuibController::Instance() != nullptr && QuibController::Instance()->Initialised(); }, 10);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(QuibSceneLoadAndInitialise)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace squelbo::bench
