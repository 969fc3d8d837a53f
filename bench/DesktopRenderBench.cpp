/*
 * Measures what the desktop renderer takes to draw a fixed scene through the whole engine frame.
 * The benchmark installs the backend in a harness, has BuildScene fill the world, runs frames to
 * get one-time work out of the way and then times single frames. After the loop it copies the last
 * frame's draw statistics into counters, so a change in time can be set against a change in draw
 * calls or state switches.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

namespace {

using namespace engine;

// An unlit material whose colour comes from a texture of a single pixel, so each call makes a
// texture of its own and two materials never share one.
std::shared_ptr<Material> Solid(Colour colour) {
    auto material = std::make_shared<Material>("Solid", "Unlit/Texture");
    auto texture = Texture::Create("Pixel", 1, 1);
    texture->SetPixel(0, 0, colour);
    material->SetMainTexture(texture);
    return material;
}

void BuildScene(test::Harness& harness) {
    harness.Build("Camera", [](Object& root) {
        root.GetTransform().SetLocalPosition({0, 0, -60});
        Camera& camera = *root.AddComponent<Camera>().Get();
        camera.SetMain(true);
        camera.ClearMode = CameraClear::SolidColour;
    });
    // Created once and shared, so 500 boxes use each material and the renderer can group them.
    const std::array<std::shared_ptr<Material>, 4> materials = {Solid(Colour::Red), Solid(Colour::Green),
                                                                Solid(Colour::Blue), Solid(Colour::Yellow)};
    for (int i = 0; i < 2000; ++i) {
        harness.Build("Box", [&](Object& root) {
            // A grid of 50 columns and 40 rows: x runs from -25 to 24 and y from -20 to 19. Box
            // 1999, for instance, stands at (24, 19).
            root.GetTransform().SetLocalPosition({static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 20, 0});
            root.AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Get("box"));
            // Boxes made one after the other differ in material, so drawing in creation order
            // would switch material at each box. The materialChanges counter shows how many
            // switches are left.
            root.AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<std::size_t>(i % 4)]);
        });
    }
    harness.Build("Widgets", [](Object& root) {
        root.AddComponent<WidgetCamera>();
        for (int i = 0; i < 200; ++i) {
            Object& child = *World::Current().CreateInert("Image", &root);
            // Twenty columns and ten rows, 30 apart: x from -300 to 270, y from -150 to 120. At a
            // size of 20 the images do not overlap.
            child.GetTransform().SetLocalPosition(
                {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 150, 0});
            WidgetImage& image = *child.AddComponent<WidgetImage>().Get();
            image.Texture = "Sample/Textures/Green";
            image.Width = image.Height = 20;
        }
    });
}

// One whole engine frame drawing 2,000 boxes in four materials and 200 widgets into a 640x360
// window. Needs a display: run it under xvfb-run for the software renderer's figure.
void BM_DesktopFrame2000Renderers200Widgets(benchmark::State& state) {
    // Checked before anything is built, so a machine without a display reports a skipped benchmark
    // and does not try to open a window.
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (try xvfb-run)");
        return;
    }
    // Declared before the harness and so destroyed after it: the engine is gone before the backend
    // that draws for it.
    desktop::DesktopBackend backend;
    EngineConfig config = test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    test::Harness harness(config);
    desktop::DesktopOptions options;
    options.Window.Width = 640;
    options.Window.Height = 360;
    if (!backend.Install(harness.GetEngine(), options)) {
        state.SkipWithError("no window could be opened");
        return;
    }
    BuildScene(harness);
    harness.RunFrames(2); // uploads happen here
    for (auto _ : state) {
        harness.RunFrames(1);
    }
    // These are the figures of the last frame alone, not sums over the iterations, so they do not
    // grow with the length of the run.
    const desktop::FrameStats& stats = backend.Renderer()->LastFrame();
    state.counters["draws"] = stats.DrawCalls;
    state.counters["materialChanges"] = stats.MaterialChanges;
    state.counters["textureBinds"] = stats.TextureBinds;
}
BENCHMARK(BM_DesktopFrame2000Renderers200Widgets)->Unit(benchmark::kMillisecond);

} // namespace
