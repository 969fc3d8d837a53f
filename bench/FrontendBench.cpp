// The world map between runs: its frame while the player chooses a hill, the ray that picks a
// 3-D button, a station's refresh, entering the map with its scene loaded, loading the scene, the
// loading panel's next tip, and the map's whole frame drawn through the desktop renderer.
#include "ProfiledFrame.h"
#include "ShippedMap.h"
#include "support/ShippedTipCounts.h"

#include "foundation/FrontendComponentManager.h"
#include "foundation/PhysicsLayers.h"
#include "foundation/QuibComponentManager.h"
#include "foundation/LocalisableText.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "frontend/LoadingPanel.h"

#include "engine/content/ContentStore.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetLabel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace squelbo::bench {
namespace {

// The map controller's own frame in hill selection: the panel stack's query, one ray from the
// cursor among the stations' buttons, and the front station's three buttons updated with the
// name it hit. Argument 1: the cursor rests on station 1's play button; 0: on the sky.
void WorldMapFrameHillSelection(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    const bool over = state.range(0) == 1;
    const engine::Vector3 button = map.ScreenPointOf("Hill1PlayButton");
    map.RestCursor(over ? button : engine::Vector3{button.x, 0.95f * 720, 0});
    FrontendWorldController& controller = MapFromBoot::Map();
    for (auto _ : state) {
        controller.OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(over ? "cursor on a button" : "cursor on the sky");
}
BENCHMARK(WorldMapFrameHillSelection)->Arg(1)->Arg(0);

// The ray alone, from the cursor on station 1's play button, against the world map's layer.
void WorldMapButtonRay(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    const engine::Vector3 point = map.ScreenPointOf("Hill1PlayButton");
    const engine::Camera& camera = *engine::Camera::Main();
    bool hit = false;
    for (auto _ : state) {
        const std::optional<engine::RaycastHit> found =
            engine::Physics::Raycast(camera.ScreenPointToRay(point.x, point.y), FrontendWorldController::MaxButtonDistance,
                                     PhysicsLayerMasks::Frontend);
        hit = found.has_value();
        benchmark::DoNotOptimize(hit);
    }
    if (!hit) {
        state.SkipWithError("the ray missed the play button");
    }
}
BENCHMARK(WorldMapButtonRay);

// A station's refresh as the map's start animates it (nothing has changed since the last
// visit, so the save is not written): records, MonsterLove icon, sections, padlock, power
// plays, figures and boss.
void WorldMapStationRefreshAnimated(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    FrontendWorldHillSelector& station = MapFromBoot::Map().Hills.front();
    for (auto _ : state) {
        station.Refresh(false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WorldMapStationRefreshAnimated);

// Entering the world map again with its scene still loaded: every managed component of the map
// and of the prize machine resets, then runs.
void WorldMapEnterWithSceneLoaded(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready() || FrontendComponentManager::Instance() == nullptr) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    for (auto _ : state) {
        FrontendComponentManager::Instance()->ResetForRun();
        if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
            quib->ResetForRun();
        }
        FrontendComponentManager::Instance()->Run();
        if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
            quib->Run();
        }
    }
    state.SetLabel("reset and run of both managers");
}
BENCHMARK(WorldMapEnterWithSceneLoaded)->Unit(benchmark::kMicrosecond);

// Loading the world map's scene and initialising its managed components (the stations with their
// figures' icons among them), as the front end does on its first entry: from the request until
// the front end reports it loaded. Between iterations the map is closed down and the content it
// alone held is let go, so each load reads its files again.
void WorldMapLoadAndInitialise(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    FrontendController& frontend = *FrontendController::Instance();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frontend.CloseDown();
        map.Harness().RunFrames(1);
        engine::ContentStore::Instance().ReleaseUnreferenced();
        state.ResumeTiming();
        frontend.StartUp();
        frames = 0;
        while (!frontend.Loaded() && frames < 100) {
            map.Harness().RunFrames(1);
            ++frames;
        }
    }
    if (!frontend.Loaded()) {
        state.SkipWithError("the map did not load again");
        return;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(WorldMapLoadAndInitialise)->Unit(benchmark::kMillisecond)->Iterations(10);

// The loading panel's view as a run loads: the next tip of the shipped counts picked and its
// text looked up, the hill's name, the mode elements. No save exists here, so nothing is written.
void LoadingPanelNextTip(benchmark::State& state) {
    engine::test::Harness harness(ShippedGameConfig());
    LoadingPanel* panel = nullptr;
    harness.Build("LoadingPanel", [&panel](engine::Object& root) {
        engine::Object& tip = *engine::World::Current().CreateInert("Tip", &root);
        tip.AddComponent<engine::WidgetLabel>();
        const engine::Ref<LocalisableText> text = tip.AddComponent<LocalisableText>();
        panel = root.AddComponent<LoadingPanel>().Get();
        test::UseShippedTipCounts(*panel);
        panel->TipText = text;
        panel->LevelNameText = text;
    });
    harness.RunFrames(1);
    for (auto _ : state) {
        panel->ShowGameView();
        benchmark::ClobberMemory();
    }
    state.counters["tip"] = panel->CurrentTip();
}
BENCHMARK(LoadingPanelNextTip);

// The whole engine frame on the map, headless, for scale: everything the map's scenes run.
void WorldMapEngineFrameHeadless(benchmark::State& state) {
    MapFromBoot map;
    if (!map.Ready()) {
        state.SkipWithError("the world map did not come up");
        return;
    }
    map.RestCursor(map.ScreenPointOf("Hill1PlayButton"));
    for (auto _ : state) {
        RunProfiledFrame(map.Harness());
    }
}
BENCHMARK(WorldMapEngineFrameHeadless)->Unit(benchmark::kMicrosecond);

// The map's frame drawn into a window by the desktop renderer. Needs a display: under
// xvfb-run it is Mesa's software renderer.
void DesktopWorldMapFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (try xvfb-run)");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    engine::desktop::DesktopBackend backend;
    auto map = std::make_unique<MapFromBoot>(width, height, [&backend, width, height](engine::Engine& engine) {
        engine::desktop::DesktopOptions options;
        options.Window.Width = width;
        options.Window.Height = height;
        return backend.Install(engine, options);
    });
    if (!map->Ready()) {
        state.SkipWithError("the world map did not come up in a window");
        return;
    }
    map->RestCursor(map->ScreenPointOf("Hill1PlayButton"));
    for (auto _ : state) {
        map->Harness().RunFrames(1);
    }
    const engine::desktop::FrameStats& stats = backend.Renderer()->LastFrame();
    state.counters["draws"] = stats.DrawCalls;
    state.counters["materialChanges"] = stats.MaterialChanges;
    state.counters["textureBinds"] = stats.TextureBinds;
    // The engine lets go of the window's resources before the backend closes it.
    map.reset();
}
BENCHMARK(DesktopWorldMapFrame)->Args({640, 360})->Args({1280, 720})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace squelbo::bench
