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
#include "engine/content/ContentStore.h"
#include "engine/desktop/PngImage.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetSprite.h"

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
        EngineConfig config = engine::test::Harness::TestConfig();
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
    engine::test::LogCapture _log;
    engine::test::Harness _harness{Config()};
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

// A heart slot drawn through the run screens' hue material at a rascal's colour shows what a
// monster of that colour shows through the monsters' matrix shader: the widget sprite takes its
// atlas's material, shader and all, and the heart is painted in the monsters' red base.
TEST_F(HueDirectionRenderTest, AHeartSlotTurnedToARascalColourMatchesTheMonster) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    desktop::DesktopOptions options;
    options.Window.Width = Width;
    options.Window.Height = Height;
    ASSERT_TRUE(_backend.Install(_harness.GetEngine(), options));

    // The heart's texel under the point the test reads, from the shipped picture.
    const auto list = ContentStore::Instance().Load<WidgetAtlasSpriteList>("GUI/Atlases/RunScreensTint");
    ASSERT_NE(list, nullptr);
    const auto heart = std::find_if(list->Sprites().begin(), list->Sprites().end(),
                                    [](const WidgetAtlasSprite& sprite) { return sprite.Name == "HeartSlot"; });
    ASSERT_NE(heart, list->Sprites().end());
    std::string error;
    const auto picture = desktop::PngImage::ReadFile(SQUELBO_ASSETS_DIR "/GUI/Atlases/RunScreens.png", error);
    ASSERT_TRUE(picture) << error;
    constexpr int probeX = 36; // from the sprite's left, on the heart's flat face
    constexpr int probeY = 44; // from the sprite's top
    const int rectTop = list->Height() - static_cast<int>(heart->Rect.y + heart->Rect.height);
    const std::uint8_t* bytes = picture->At(static_cast<int>(heart->Rect.x) + probeX, rectTop + probeY);
    const Colour texel{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1};
    ASSERT_EQ(bytes[3], 255);
    EXPECT_EQ(bytes[1], bytes[2]) << "the heart is painted in the red base";
    EXPECT_GT(bytes[0], bytes[1]);

    HSVColour rascal{120, 1, 1};
    const auto tinted = std::make_shared<Material>(*ContentStore::Instance().Load<Material>("GUI/Materials/RunScreensTint"));
    EXPECT_EQ(tinted->ShaderName(), "Hsv/WidgetMatrix");
    rascal.UseOnHSVMaterial(*tinted);
    ContentStore::Instance().AddItem("Test/HeartTint", tinted);

    // The monster: a quad of the heart's texel through the matrix shader, left of the middle.
    Camera* camera = nullptr;
    _harness.Build("Camera", [&camera](Object& root) {
        root.GetTransform().SetLocalPosition({0, 0, 5});
        root.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Back, Vector3::Up));
        camera = root.AddComponent<Camera>().Get();
        camera->SetMain(true);
        camera->Orthographic = true;
        camera->OrthographicSize = Rows.size() * Spacing / 2;
        camera->ClearMode = CameraClear::SolidColour;
        camera->BackgroundColour = Colour::Black;
    });
    const Vector3 monsterAt{-Spacing, 0, 0};
    _harness.Build("Monster", [&](Object& root) {
        auto material = std::make_shared<Material>("Monster", "Hsv/MatrixCutout");
        auto texture = Texture::Create("Texel", 1, 1);
        texture->SetPixel(0, 0, texel);
        material->SetMainTexture(texture);
        rascal.UseOnHSVMaterial(*material);
        root.GetTransform().SetLocalPosition(monsterAt);
        root.AddComponent<MeshFilter>().Get()->SetSharedMesh(MeshPrimitives::Get("quad"));
        root.AddComponent<MeshRenderer>().Get()->SetSharedMaterial(material);
    });
    // The heart: a widget one screen pixel per unit, its top left on a pixel corner right of the
    // middle, so each screen pixel shows one texel.
    constexpr int heartLeft = Width / 2 + 40;
    constexpr int heartTop = Height / 2 - 36;
    _harness.Build("Widgets", [&](Object& root) {
        root.AddComponent<WidgetCamera>().Get()->VirtualHeight = Height;
        WidgetAtlas& atlas = *root.AddComponent<WidgetAtlas>().Get();
        atlas.SetSpriteList("GUI/Atlases/RunScreensTint");
        atlas.SetMaterial("Test/HeartTint");
        Object& slot = *World::Current().CreateInert("HeartSlot", &root);
        slot.GetTransform().SetLocalPosition({heartLeft + 36.0f - Width / 2.0f, Height / 2.0f - heartTop - 36.0f, 0});
        WidgetSprite& sprite = *slot.AddComponent<WidgetSprite>().Get();
        sprite.Width = sprite.Height = 72;
        sprite.SetAtlas(&atlas);
        sprite.SetSpriteName("HeartSlot");
    });
    _harness.RunFrames(3);
    const desktop::PngImage shot = desktop::Screenshot::Capture(Width, Height);

    const Vector3 screen = camera->WorldToScreenPoint(monsterAt);
    const std::uint8_t* monster = shot.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    const std::uint8_t* slotPixel = shot.At(heartLeft + probeX, heartTop + probeY);
    const Colour want = rascal.ShiftRGBColour(texel);
    const float wanted[3] = {want.r, want.g, want.b};
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(slotPixel[channel], monster[channel], 3) << "channel " << channel;
        EXPECT_NEAR(slotPixel[channel], std::clamp(wanted[channel], 0.0f, 1.0f) * 255, 3) << "channel " << channel;
    }
    // Red turned by 120 goes towards blue, as the monsters' colours do.
    EXPECT_GT(slotPixel[2], slotPixel[0]);
    _log.ExpectNoErrors();
    ContentStore::Instance().RemoveItem("Test/HeartTint");
}

} // namespace
} // namespace squelbo
