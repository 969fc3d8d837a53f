// Every hue-shifting shader turns a colour the same way: the ones that build the matrix on the GPU
// from the three plain numbers and the ones that take the CPU's matrix, so a monster, its splat,
// its marks and the ground of its hill agree.
#include "content/HSVColour.h"
#include "support/VirtualDisplay.h"

#include "engine/core/Object.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/Screenshot.h"
#include "engine/math/Colour.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace squelbo {
namespace {

using namespace engine;

struct ShaderColumn {
    const char* Shader;
    bool Fast; // takes the CPU's matrix (UseOnHSVFastMaterial) rather than the plain numbers
};

constexpr std::array<ShaderColumn, 5> Columns{{
    {"Hsv/Plain", false},
    {"Hsv/MatrixCutout", false},
    {"Hsv/MatrixTransparent", false},
    {"Hsv/FastCutout", true},
    {"Hsv/FastVertexColour", true},
}};

struct HueRow {
    HSVColour Shift;
    Colour Texel;
};

// Red shows the direction (the matrix takes it to blue at 120, where an HSV hue sum would give
// green); the clay orange and the ground green take every term of the matrix.
const std::array<HueRow, 6> Rows{{
    {{0, 1, 1}, {1, 0, 0, 1}},
    {{120, 1, 1}, {1, 0, 0, 1}},
    {{240, 1, 1}, {1, 0, 0, 1}},
    {{40, 1, 1}, {0.36f, 0.66f, 0.24f, 1}},
    {{300, 0.8f, 0.9f}, {0.8f, 0.45f, 0.25f, 1}},
    {{326, 1.33f, 0.96f}, {0.36f, 0.66f, 0.24f, 1}},
}};

constexpr int Width = 320;
constexpr int Height = 384;
constexpr float Spacing = 1.25f;

class HueDirectionRenderTest : public ::testing::Test {
protected:

    static EngineConfig Config() {
        EngineConfig config = test::Harness::TestConfig();
        config.ContentRoot = SQUELBO_ASSETS_DIR;
        return config;
    }

    static std::shared_ptr<Material> Tinted(const ShaderColumn& column, const HueRow& row) {
        auto material = std::make_shared<Material>(column.Shader, column.Shader);
        auto texture = Texture::Create("Texel", 1, 1);
        texture->SetPixel(0, 0, row.Texel);
        material->SetMainTexture(texture);
        HSVColour shift = row.Shift;
        if (column.Fast) {
            shift.UseOnHSVFastMaterial(*material);
        } else {
            shift.UseOnHSVMaterial(*material);
        }
        return material;
    }

    static Vector3 Place(std::size_t column, std::size_t row) {
        return {(static_cast<float>(column) - 2) * Spacing, (2.5f - static_cast<float>(row)) * Spacing, 0};
    }

    desktop::DesktopBackend _backend;
    test::LogCapture _log;
    test::Harness _harness{Config()};
};

TEST_F(HueDirectionRenderTest, EveryHueShaderTurnsATexelAsTheCpuMatrixDoes) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    desktop::DesktopOptions options;
    options.Window.Width = Width;
    options.Window.Height = Height;
    ASSERT_TRUE(_backend.Install(_harness.GetEngine(), options));
    Camera* camera = nullptr;
    _harness.Build("Camera", [&camera](Object& root) {
        // The quad faces +z, and one-sided shaders show only its front.
        root.GetTransform().SetLocalPosition({0, 0, 5});
        root.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Back, Vector3::Up));
        camera = root.AddComponent<Camera>().Get();
        camera->SetMain(true);
        camera->Orthographic = true;
        camera->OrthographicSize = Rows.size() * Spacing / 2;
        camera->ClearMode = CameraClear::SolidColour;
        camera->BackgroundColour = Colour::Black;
    });
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        for (std::size_t r = 0; r < Rows.size(); ++r) {
            const auto material = Tinted(Columns[c], Rows[r]);
            _harness.Build("Quad", [&](Object& root) {
                root.GetTransform().SetLocalPosition(Place(c, r));
                root.AddComponent<MeshFilter>().Get()->SetSharedMesh(MeshPrimitives::Get("quad"));
                root.AddComponent<MeshRenderer>().Get()->SetSharedMaterial(material);
            });
        }
    }
    _harness.RunFrames(3);
    const desktop::PngImage picture = desktop::Screenshot::Capture(Width, Height);

    for (std::size_t r = 0; r < Rows.size(); ++r) {
        HSVColour shift = Rows[r].Shift;
        const Colour want = shift.ShiftRGBColour(Rows[r].Texel);
        const float wanted[3] = {want.r, want.g, want.b};
        for (std::size_t c = 0; c < Columns.size(); ++c) {
            const Vector3 screen = camera->WorldToScreenPoint(Place(c, r));
            const std::uint8_t* pixel = picture.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
            for (int channel = 0; channel < 3; ++channel) {
                const float level = std::clamp(wanted[channel], 0.0f, 1.0f) * 255;
                EXPECT_NEAR(pixel[channel], level, 3)
                    << Columns[c].Shader << ", hue " << Rows[r].Shift.Hue << ", channel " << channel;
            }
        }
    }
    // The direction itself: red turned by 120 comes out blue, by 240 green.
    HSVColour third{120, 1, 1};
    const Colour blue = third.ShiftRGBColour(Colour::Red);
    EXPECT_GT(blue.b, std::max(blue.r, blue.g));
    HSVColour twoThirds{240, 1, 1};
    const Colour green = twoThirds.ShiftRGBColour(Colour::Red);
    EXPECT_GT(green.g, std::max(green.r, green.b));
    _log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
