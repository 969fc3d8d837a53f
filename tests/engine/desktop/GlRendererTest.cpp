#include "engine/desktop/GlRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlShaders.h"
#include "engine/desktop/PngImage.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetCamera.h"
#include "support/VirtualDisplay.h"
#include "engine/widgets/WidgetImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <vector>

#include <unistd.h>

namespace engine::desktop {
namespace {

using engine::test::Harness;
using engine::test::LogCapture;

// These tests need a GL context. Without a display they run again in a child process under
// Xvfb (Mesa's software renderer), and the parent reports the child's result.
class GlRendererTest : public ::testing::Test {
protected:

    static EngineConfig Config() {
        EngineConfig config = Harness::TestConfig();
        config.ContentRoot = SQUELBO_ASSETS_DIR;
        config.DefaultFont = "Fonts/DejaVuSans-Bold";
        return config;
    }

    void Install(int width, int height) {
        DesktopOptions options;
        options.Window.Width = width;
        options.Window.Height = height;
        ASSERT_TRUE(_backend.Install(_harness.GetEngine(), options));
    }

    void AddCamera(Vector3 position) {
        _harness.Build("Camera", [position](Object& root) {
            root.GetTransform().SetLocalPosition(position);
            Camera& camera = *root.AddComponent<Camera>().Get();
            camera.SetMain(true);
            camera.ClearMode = CameraClear::SolidColour;
            camera.BackgroundColour = Colour::Black;
        });
    }

    void AddQuad(Vector3 position, std::shared_ptr<Material> material, const char* mesh = "quad") {
        _harness.Build("Quad", [&](Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.AddComponent<MeshFilter>().Get()->SetSharedMesh(MeshPrimitives::Get(mesh));
            root.AddComponent<MeshRenderer>().Get()->SetSharedMaterial(std::move(material));
        });
    }

    static std::shared_ptr<Material> Solid(Colour colour, const std::string& shader = "Unlit/Texture") {
        auto material = std::make_shared<Material>("Solid", shader);
        auto texture = Texture::Create("Pixel", 1, 1);
        texture->SetPixel(0, 0, colour);
        material->SetMainTexture(texture);
        return material;
    }

    // Declared first so it goes last, after the engine has let go of the window and renderer.
    DesktopBackend _backend;
    Harness _harness{Config()};
};

TEST_F(GlRendererTest, OneDrawPerRendererAndOneBindPerMaterialChange) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    Install(640, 360);
    AddCamera({0, 0, -60});
    const std::shared_ptr<Material> materials[4] = {Solid(Colour::Red), Solid(Colour::Green), Solid(Colour::Blue),
                                                    Solid(Colour::Yellow)};
    // 2,000 cubes in a 50 x 40 grid, materials interleaved so that sorting has work to do.
    for (int i = 0; i < 2000; ++i) {
        AddQuad({static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 20, 0}, materials[i % 4], "box");
    }
    _harness.Build("Widgets", [](Object& root) {
        root.AddComponent<WidgetCamera>();
        for (int i = 0; i < 200; ++i) {
            Object& child = *World::Current().CreateInert("Image", &root);
            child.GetTransform().SetLocalPosition({static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 150, 0});
            WidgetImage& image = *child.AddComponent<WidgetImage>().Get();
            image.Texture = "Sample/Textures/Green";
            image.Width = image.Height = 20;
        }
    });
    _harness.RunFrames(2); // uploads happen here
    const auto start = std::chrono::steady_clock::now();
    constexpr int frames = 10;
    _harness.RunFrames(frames);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    const FrameStats& stats = _backend.Renderer()->LastFrame();
    std::cout << "2,000 renderers and 200 widgets: " << milliseconds << " ms a frame, " << stats.DrawCalls
              << " draw calls, " << stats.MaterialChanges << " material changes, " << stats.TextureBinds << " texture binds\n";
    EXPECT_EQ(stats.RendererDraws, 2000);
    EXPECT_EQ(stats.WidgetDraws, 200);
    EXPECT_EQ(stats.DrawCalls, stats.RendererDraws + stats.WidgetDraws);
    // Opaque renderers are grouped by material: four changes, then the widgets' one material.
    EXPECT_LE(stats.MaterialChanges, 5);
    EXPECT_LE(stats.TextureBinds, stats.MaterialChanges);
    EXPECT_LE(stats.TextureBinds, 5);
}

class PauseProbe : public Component {
public:
    void OnAppPause(bool paused) override { Pauses.push_back(paused); }
    std::vector<bool> Pauses;
};

// The window's events reach the engine: focus pauses and resumes the app, keys reach the input
// through the handler, and closing the window asks to quit.
TEST_F(GlRendererTest, WindowEventsReachTheEngineAndTheInput) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    Install(320, 240);
    PauseProbe* probe = nullptr;
    _harness.Build("Probe", [&probe](Object& root) { probe = root.AddComponent<PauseProbe>().Get(); });
    DesktopWindow& window = *_backend.Window();

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // A virtual display has no window manager to give the window focus: start from focused.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window.Handle(focus);
    _harness.RunFrames(1);
    probe->Pauses.clear();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.Handle(focus);
    window.Handle(focus); // a repeat changes nothing
    _harness.RunFrames(1);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window.Handle(focus);
    _harness.RunFrames(1);
    EXPECT_EQ(probe->Pauses, (std::vector<bool>{true, false}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    key.key.keysym.sym = SDLK_RIGHT;
    window.Handle(key);
    _harness.RunFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.Handle(quit);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(GlRendererTest, BadTexturesAndShadersDrawMagentaWithOneError) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    LogCapture log;
    Install(64, 64);
    AddCamera({0, 0, -2});
    Shaders::Add(Shader{"Broken/NoGlsl", {}, true, BlendMode::Opaque, false});
    auto missingTexture = std::make_shared<Material>("Missing", "Unlit/Texture");
    missingTexture->SetMainTexture(std::make_shared<Texture>("Nowhere/Missing", 4, 4));
    auto front = [](float x) { return Vector3{x, 0, 0}; };
    AddQuad(front(-0.45f), missingTexture);
    AddQuad(front(0.45f), std::make_shared<Material>("NoGlsl", "Broken/NoGlsl"));
    _harness.RunFrames(3);
    const PngImage picture = Screenshot::Capture(64, 64);
    for (const int x : {16, 48}) {
        const std::uint8_t* pixel = picture.At(x, 32);
        EXPECT_EQ(pixel[0], 255) << x;
        EXPECT_EQ(pixel[1], 0) << x;
        EXPECT_EQ(pixel[2], 255) << x;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2); // once each, not once a frame
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken/NoGlsl"));

    GlShaders shaders;
    log.Clear();
    EXPECT_EQ(shaders.Build("Typo", GlShaders::VertexSource(), "#version 330 core\nvoid main() { oops }\n"), nullptr);
    EXPECT_EQ(shaders.CompileFailures(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Typo"));
    // Every shader of the table compiles: the built-ins and those the content folder adds.
    for (const std::string& name : Shaders::Names()) {
        if (name != "Broken/NoGlsl") {
            EXPECT_FALSE(shaders.For(name).IsFallback()) << name;
        }
    }
    EXPECT_EQ(shaders.CompileFailures(), 1);
}

// Text in the world seen from afar: a row of stems drawn a quarter of its font's size. Filtered
// from smaller copies of the glyphs it reads as an even grey; sampled from the full-size glyphs
// alone it breaks into stems and gaps that crawl as it moves. Column sums show which.
TEST_F(GlRendererTest, TextInTheWorldStaysEvenWhenDrawnFarBelowItsFontSize) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    constexpr int width = 256, height = 64;
    Install(width, height);
    AddCamera({0, 0, -2});
    _harness.Build("Banner", [](Object& root) {
        TextMesh& text = *root.AddComponent<TextMesh>().Get();
        text.SetFont(Fonts::DefaultFont());
        text.Text = "IIIIIIIIIIIIIIIIIIIIIIII";
        text.FontSize = 32;
        text.CharacterSize = 0.09f; // about 8 pixels to the em
        text.Anchor = TextAnchor::MiddleCenter;
    });
    _harness.RunFrames(3);
    const PngImage picture = Screenshot::Capture(width, height);
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
        int sum = 0;
        for (int y = 0; y < height; ++y) {
            sum += picture.At(x, y)[0];
        }
        if (sum > 0) {
            columns.push_back(sum);
        }
    }
    ASSERT_GT(columns.size(), 20U) << "the text is drawn";
    // The outermost columns are the row's soft ends.
    const auto inner = std::span(columns).subspan(3, columns.size() - 6);
    const auto [low, high] = std::minmax_element(inner.begin(), inner.end());
    EXPECT_GT(*low * 2, *high) << "no column under half the brightest";
}

// A particle effect with a material of its own is drawn with it: here a one-sided hue-turning
// content shader, which the additive default would not turn, facing the camera.
TEST_F(GlRendererTest, AParticleEffectsOwnMaterialDrawsItsParticles) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    Install(64, 64);
    _harness.GetEngine().AddSystem(std::make_shared<ParticleSystem>());
    AddCamera({0, 0, -2});
    const std::shared_ptr<Material> turned = Solid(Colour::Red, "Hsv/MatrixTransparent");
    turned->SetFloat("_HueShift", 120);
    _harness.Build("Crumbs", [&turned](Object& root) {
        ParticleEffect& effect = *root.AddComponent<ParticleEffect>().Get();
        effect.Burst = 1;
        effect.Rate = 0;
        effect.Speed = 0;
        effect.Size = 1;
        effect.Lifetime = 100;
        effect.Duration = 100;
        effect.Material = turned;
    });
    _harness.RunFrames(3);
    EXPECT_EQ(_backend.Renderer()->LastFrame().ParticleDraws, 1);
    const PngImage picture = Screenshot::Capture(64, 64);
    const std::uint8_t* pixel = picture.At(32, 32);
    EXPECT_LT(pixel[0], 100) << "the red turned away";
    EXPECT_GT(pixel[1] + pixel[2], 150) << "drawn, not culled";
}

// A run that only takes pictures draws the frames it captures and no others; the picture is the
// frame as a drawn run would show it.
TEST_F(GlRendererTest, DrawingOnlyCapturesDrawsTheCapturedFramesAlone) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    Install(64, 64);
    AddCamera({0, 0, -2});
    AddQuad({0, 0, 0}, Solid(Colour::Red));
    GlRenderer& renderer = *_backend.Renderer();
    renderer.SetDrawOnlyCaptures(true);
    _harness.RunFrames(3);
    EXPECT_EQ(renderer.LastFrame().DrawCalls, 0) << "a frame nobody captures";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("squelbo-draw-only-" + std::to_string(::getpid()) + ".png")).string();
    renderer.CaptureNextFrame(path);
    _harness.RunFrames(1);
    EXPECT_EQ(renderer.LastFrame().RendererDraws, 1);
    std::string error;
    const std::optional<PngImage> picture = PngImage::ReadFile(path, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->At(32, 32)[0], 255);
    EXPECT_EQ(picture->At(32, 32)[1], 0);
    _harness.RunFrames(1);
    EXPECT_EQ(renderer.LastFrame().RendererDraws, 1) << "the counts stay those of the last drawn frame";
    renderer.SetDrawOnlyCaptures(false);
    _harness.RunFrames(1);
    EXPECT_EQ(renderer.LastFrame().RendererDraws, 1);
}

} // namespace
} // namespace engine::desktop
