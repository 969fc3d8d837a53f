// Monster models drawn by the desktop renderer through their visuals and flip-books: the
// billboard shows its sheet's first tile upright, the sheet's clear corners are cut out, and the
// hue shader's matrix tints a mould.
#include "content/HSVColour.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "src/ShippedGame.h"
#include "support/VirtualDisplay.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/Screenshot.h"
#include "engine/math/Colour.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <unistd.h>

namespace squelbo {
namespace {

using namespace engine;

constexpr int WindowWidth = 384;
constexpr int WindowHeight = 128;
// The camera stands 2 m before the quads, level with their middle: with a 60 degree field of
// view a metre covers this many pixels.
const float PixelsPerMetre = WindowHeight / 2 / 1.1547005f;

class ObstacleModelRenderTest : public ::testing::Test {
protected:

    static EngineConfig Config() { return ShippedGameConfig(); }

    // A monster of the visuals template at x, set up by its visuals as a pooled monster is,
    // shown and tinted; its "Character" turned to face the camera as the camera's billboard
    // rotation would turn it.
    Renderer& Place(const std::string& look, bool clayColoured, float x, std::optional<HSVColour> tint = {}) {
        Object& definitionObject = *World::Current().Create("Definition" + std::to_string(x)).Get();
        ObstacleDefinition& definition = *definitionObject.AddComponent<ObstacleDefinition>();
        definition.ClayColoured = clayColoured;
        definition.Type = clayColoured ? ObstacleType::Creature : ObstacleType::Trap;
        Object& monster = *World::Current().Create(look).Get();
        monster.GetTransform().SetPosition({x, 0, 0});
        ObstacleMould& mould = *monster.AddComponent<ObstacleMould>();
        mould.Definition = &definition;
        const auto visualsTemplate = ContentStore::Instance().Load<Template>("Obstacles/Visuals/" + look);
        EXPECT_TRUE(visualsTemplate && visualsTemplate->Root());
        Object& clone = *World::Current().Clone(*visualsTemplate->Root(), &monster, Vector3{x, 0, 0}).Get();
        ObstacleVisuals& visuals = *clone.GetComponent<ObstacleVisuals>();
        EXPECT_TRUE(visuals.Initialise(mould));
        visuals.Activate();
        if (tint) {
            visuals.SetColour(*tint);
        }
        Object* character = clone.FindDescendant("Character");
        character->GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Back, Vector3::Up));
        return *visuals.CharacterTransform()->GetObject().GetComponent<MeshRenderer>();
    }

    // The screen pixel (y from the top) of a point of the first tile of the model at `modelX`:
    // tile pixels from its centre and from its bottom edge.
    static std::pair<int, int> ScreenOf(float modelX, float tileX, float tileY) {
        const float x = WindowWidth / 2.0f + (modelX + tileX / 128) * PixelsPerMetre;
        const float y = WindowHeight / 2.0f + (0.5f - tileY / 128) * PixelsPerMetre;
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    // Whether a pixel in the 5 x 5 box about the point passes.
    static bool Near(const desktop::PngImage& picture, std::pair<int, int> at,
                     const std::function<bool(float h, float s, float v)>& test) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint8_t* p = picture.At(at.first + dx, at.second + dy);
                float h = 0, s = 0, v = 0;
                Colour::RgbToHsv({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, h, s, v);
                if (test(h * 360, s, v)) {
                    return true;
                }
            }
        }
        return false;
    }

    desktop::DesktopBackend _backend;
    engine::test::LogCapture _log;
    engine::test::Harness _harness{Config()};
};

TEST_F(ObstacleModelRenderTest, TheFirstTileShowsUprightTintedAndWithItsClearCornersCutOut) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    desktop::DesktopOptions options;
    options.Window.Width = WindowWidth;
    options.Window.Height = WindowHeight;
    ASSERT_TRUE(_backend.Install(_harness.GetEngine(), options));
    const Colour background{0.2f, 0.4f, 0.8f, 1};
    _harness.Build("Camera", [&](Object& root) {
        root.GetTransform().SetLocalPosition({0, 0.5f, -2});
        Camera& camera = *root.AddComponent<Camera>().Get();
        camera.SetMain(true);
        camera.ClearMode = CameraClear::SolidColour;
        camera.BackgroundColour = background;
    });
    // Shifted by 120 on the left (the hue matrix turns red to blue that way), the red base in the
    // middle, a trap in its own purple.
    const Renderer& shifted = Place("CreatureA", true, -1.5f, HSVColour{120, 1, 1});
    Place("CreatureA", true, 0, HSVColour::NoShift());
    const Renderer& trap = Place("TrapThorn", false, 1.5f);
    _harness.RunFrames(3);
    // Drawn through the visuals: the shared materials' own copies, showing the flip-book's
    // first tile.
    EXPECT_EQ(const_cast<Renderer&>(shifted).Material()->Path(), "Obstacles/Materials/ObstacleHSVMaterial");
    EXPECT_EQ(const_cast<Renderer&>(trap).Material()->Path(), "Obstacles/Materials/ObstacleMaterial");
    const desktop::PngImage picture = desktop::Screenshot::Capture(WindowWidth, WindowHeight);

    const auto isBackground = [](float h, float s, float v) {
        return std::abs(h - 220) < 6 && std::abs(s - 0.75f) < 0.05f && std::abs(v - 0.8f) < 0.03f;
    };
    const auto isWhite = [](float, float s, float v) { return v >= 0.9f && s <= 0.15f; };
    const auto isOutline = [](float, float, float v) { return v <= 0.25f; };
    struct Expect {
        const char* What;
        float ModelX;
        std::function<bool(float, float, float)> Body;
    };
    const Expect models[] = {
        {"shifted creature", -1.5f, [](float h, float s, float) { return std::abs(h - 237) < 12 && s >= 0.5f; }},
        {"red creature", 0, [](float h, float s, float) { return (h < 12 || h > 348) && s >= 0.5f; }},
        {"purple trap", 1.5f, [](float h, float s, float) { return std::abs(h - 280) < 20 && s >= 0.3f; }},
    };
    for (const Expect& model : models) {
        SCOPED_TRACE(model.What);
        // The tile's top corners are clear; drawn, they would show the clear pixels' dark grey.
        for (const float cornerX : {-58.0f, 58.0f}) {
            EXPECT_TRUE(Near(picture, ScreenOf(model.ModelX, cornerX, 120), isBackground)) << cornerX;
        }
        EXPECT_TRUE(Near(picture, ScreenOf(model.ModelX, 20, 40), model.Body));
        // Below the body's middle there is clay, above its top the tile is clear: upright.
        EXPECT_TRUE(Near(picture, ScreenOf(model.ModelX, 0, 112), isBackground));
    }
    // The creature's eyes and outline, neutral under the hue shift too.
    for (const float x : {-1.5f, 0.0f}) {
        EXPECT_TRUE(Near(picture, ScreenOf(x, -20, 64), isWhite)) << x;
        EXPECT_TRUE(Near(picture, ScreenOf(x, -50, 48), isOutline)) << x;
    }
    _log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
