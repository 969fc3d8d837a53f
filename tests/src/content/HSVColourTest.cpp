/*
 * Checks the colour shift arithmetic and the ways its result reaches textures, materials,
 * renderers and sprites. Hue, saturation and value are first reduced to two derived numbers, and
 * these feed a 3x3 matrix that is applied to red, green and blue. The arithmetic tests compare
 * each stage with worked figures, and the material tests then look for the same numbers under
 * shader property names. The last two fixtures build objects in a harness to see which materials
 * are changed in place and which are copied, so that a shift does not spread to others sharing an
 * atlas.
 */
#include "content/HSVColour.h"

#include "content/HSVFastMaterialInitialiser.h"
#include "content/UISpriteHSVColourer.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace squelbo {
namespace {

using engine::Colour;
using engine::Material;

// The blue row's .3 and .588 leave NoShift off the identity by about 1e-3.
constexpr float Tolerance = 2e-3f;
// Tight enough to tell .3 from .299.
constexpr float Exact = 1e-5f;

using Matrix = std::array<float, 9>;

// Each row makes one output channel from the three inputs, so _rg is the share of green that goes
// into red. Tests write their expected matrices in this order.
Matrix MatrixOf(const HSVColour& c) { return {c._rr, c._rg, c._rb, c._gr, c._gg, c._gb, c._br, c._bg, c._bb}; }

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
    }
}

TEST(HSVColourTest, DerivedValuesFollowHueSaturationAndValue) {
    struct Case {
        const char* Name;
        HSVColour Colour;
        float Vsu;
        float Vsw;
    };
    // The derived pair is value times saturation times the cosine and the sine of the hue. For hue
    // 90 with 0.5 and 0.8 that is 0.4 * 0 = 0 and 0.4 * 1 = 0.4.
    const Case cases[] = {
        {"no shift", HSVColour::NoShift(), 1, 0},
        {"hue 180", {180, 1, 1}, -1, 0},
        {"hue 90 scaled", {90, 0.5f, 0.8f}, 0, 0.4f},
        {"hue -90", {-90, 1, 1}, 0, -1},
        {"hue 360 wraps", {360, 1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Works on a copy because the cases are const and the calculation writes into the colour.
        HSVColour colour = c.Colour;
        colour.CalculateDerivedValues();
        EXPECT_NEAR(colour._vsu, c.Vsu, 1e-5f);
        EXPECT_NEAR(colour._vsw, c.Vsw, 1e-5f);
    }
}

TEST(HSVColourTest, MatrixHasTheYiqRotationCoefficients) {
    HSVColour none = HSVColour::NoShift();
    none.CalculateDerivedValues();
    ExpectMatrixNear(MatrixOf(none), {1, 0, 0, 0, 1, 0, 0, 0, 1}, Tolerance);

    // U = 0, W = 1 and U = -1, W = 0 expose each coefficient, the blue row's .3 and .588 included.
    HSVColour quarter{90, 1, 1};
    quarter.CalculateDerivedValues();
    // With U = 0 and W = 1, each entry is its luma weight plus its W coefficient: the first is
    // .299 + .168 = .467.
    ExpectMatrixNear(MatrixOf(quarter), {.467f, .917f, -.383f, -.029f, .622f, .406f, 1.549f, -.463f, -.089f}, Exact);

    HSVColour half{180, 1, 1};
    half.CalculateDerivedValues();
    // With U = -1 and W = 0, the U coefficient is subtracted from the luma weight: the first entry
    // is .299 - .701 = -.402.
    ExpectMatrixNear(MatrixOf(half), {-.402f, 1.174f, .228f, .598f, .174f, .228f, .599f, 1.175f, -.772f}, Exact);
}

TEST(HSVColourTest, MatrixUsesTheCurrentVsuAndVswAlone) {
    HSVColour colour{0, 1, 1};
    // Hue 0 with full saturation would derive 1 and 0, which gives nearly the identity. Getting
    // three equal luma rows instead proves that CalculateMatrix does not derive the pair again and
    // that callers must do so after changing an input.
    colour._vsu = 0;
    colour._vsw = 0;
    colour.CalculateMatrix();
    ExpectMatrixNear(MatrixOf(colour), {.299f, .587f, .114f, .299f, .587f, .114f, .299f, .587f, .114f}, Exact);
}

TEST(HSVColourTest, ShiftRgbColourScalesGreysAndDropsAlpha) {
    struct Case {
        const char* Name;
        HSVColour Shift;
        Colour In;
        Colour Expected;
    };
    // With saturation 0 the hue of 45 has no effect, and pure red becomes its luma weight .299 in
    // all three channels. Alpha comes out as 0 whatever went in, including 1.
    const Case cases[] = {
        {"no shift keeps rgb", HSVColour::NoShift(), {0.2f, 0.5f, 0.9f, 1}, {0.2f, 0.5f, 0.9f, 0}},
        {"value halves", {0, 1, 0.5f}, {0.4f, 0.8f, 0.2f, 0.5f}, {0.2f, 0.4f, 0.1f, 0}},
        {"no saturation gives luma", {45, 0, 1}, {1, 0, 0, 0.3f}, {.299f, .299f, .299f, 0}},
        {"transparent in", {120, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HSVColour shift = c.Shift;
        // No derived values are calculated beforehand, so the shift has to do that itself.
        const Colour out = shift.ShiftRGBColour(c.In);
        EXPECT_NEAR(out.r, c.Expected.r, Tolerance);
        EXPECT_NEAR(out.g, c.Expected.g, Tolerance);
        EXPECT_NEAR(out.b, c.Expected.b, Tolerance);
        EXPECT_EQ(out.a, 0.0f);
    }
}

TEST(HSVColourTest, ApplyToTextureShiftsEveryPixelAndNeedsReadablePixels) {
    engine::test::LogCapture log;
    const auto source = engine::Texture::Create("Source", 2, 3);
    const auto destination = engine::Texture::Create("Destination", 2, 3);
    source->SetPixel(0, 0, Colour{1, 0.5f, 0, 1});
    // The texture is 2 wide and 3 high, so this far corner would be missed if width and height
    // were swapped or the last row left out.
    source->SetPixel(1, 2, Colour{0.2f, 0.2f, 0.2f, 1});
    HSVColour half{0, 1, 0.5f};
    half.ApplyToTexture(*source, *destination);
    EXPECT_NEAR(destination->GetPixel(0, 0).r, 0.5f, Tolerance);
    EXPECT_NEAR(destination->GetPixel(0, 0).g, 0.25f, Tolerance);
    EXPECT_NEAR(destination->GetPixel(1, 2).b, 0.1f, Tolerance);
    EXPECT_EQ(destination->GetPixel(1, 2).a, 0.0f);
    // The version rises once for the whole copy, not once for each of the six pixels.
    EXPECT_EQ(destination->PixelVersion(), 1u);

    // Constructed directly and not through Create, so it holds no pixels that could be written,
    // and the call is expected to warn.
    engine::Texture fromFile("FromFile", 2, 3);
    half.ApplyToTexture(*source, fromFile);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs the pixels"));
}

TEST(HSVColourTest, EqualityIgnoresStaleDerivedValues) {
    HSVColour computed{30, 0.5f, 1};
    computed.CalculateDerivedValues();
    // The left side has derived values and the right side has not had them calculated, so only the
    // three inputs may take part in the comparison.
    EXPECT_EQ(computed, (HSVColour{30, 0.5f, 1}));
    EXPECT_NE(computed, (HSVColour{30, 0.5f, 0.9f}));
}

TEST(HSVColourTest, FastMaterialGetsInputsAndPrecomputedValues) {
    Material material("Test/Fast", "Hsv/Fast");
    HSVColour colour{180, 0.5f, 0.8f};
    colour.UseOnHSVFastMaterial(material);

    EXPECT_EQ(material.GetFloat("_HueShift"), 180);
    EXPECT_EQ(material.GetFloat("_Sat"), 0.5f);
    EXPECT_EQ(material.GetFloat("_Val"), 0.8f);
    // 0.8 * 0.5 * cos 180 = -0.4. The colour was never prepared by the test, so the call
    // calculates the values before writing them.
    EXPECT_NEAR(material.GetFloat("_VSU"), -0.4f, 1e-5f);
    EXPECT_EQ(material.GetFloat("_VSW"), colour._vsw);
    const Matrix written{material.GetFloat("_RR"), material.GetFloat("_RG"), material.GetFloat("_RB"),
                         material.GetFloat("_GR"), material.GetFloat("_GG"), material.GetFloat("_GB"),
                         material.GetFloat("_BR"), material.GetFloat("_BG"), material.GetFloat("_BB")};
    // Exact equality is right here because the material should hold the very floats the colour
    // holds, not values calculated a second time.
    EXPECT_EQ(written, MatrixOf(colour));

    HSVColour readBack;
    readBack.SetFromHSVMaterial(material);
    // Equality looks at the inputs alone, so this shows that hue, saturation and value are read
    // back but says nothing about the matrix.
    EXPECT_EQ(readBack, colour);
}

TEST(HSVColourTest, PlainMaterialGetsOnlyTheInputs) {
    Material material("Test/Plain", "Hsv/Plain");
    HSVColour{200, 0.7f, 0.9f}.UseOnHSVMaterial(material);
    // Three values mean that none of the derived numbers or matrix entries were written to this
    // material.
    EXPECT_EQ(material.Values().size(), 3u);
    EXPECT_EQ(material.GetFloat("_HueShift"), 200);
}

class HSVRendererTest : public ::testing::Test {
protected:
    // A renderer on the object drawing a material of its own whose hue is already 180.
    static std::shared_ptr<Material> AddRenderer(engine::Object& object, const char* shader) {
        auto material = std::make_shared<Material>(std::string("Test/") + object.Name(), shader);
        material->SetFloat("_HueShift", 180);
        // Set as the shared material so that the pointer returned to the test and the one the
        // renderer draws with are the same object.
        object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return material;
    }

    engine::test::Harness harness;
    engine::test::LogCapture log;
};

TEST_F(HSVRendererTest, InitialiserFillsActiveFastMaterialsInPlaceAndSkipsTheRest) {
    std::shared_ptr<Material> own, fast, plain, hidden;
    engine::Ref<engine::Object> root = harness.Build("Root", [&](engine::Object& object) {
        engine::World& world = engine::World::Current();
        own = AddRenderer(object, "Hsv/Fast");
        // Middle has no renderer of its own, so the initialiser must search below direct children
        // to reach this one.
        fast = AddRenderer(*world.CreateInert("Fast", world.CreateInert("Middle", &object)), "Hsv/Fast");
        plain = AddRenderer(*world.CreateInert("Plain", &object), "Hsv/Plain");
        engine::Object* inactive = world.CreateInert("Inactive", &object);
        inactive->SetActive(false);
        hidden = AddRenderer(*inactive, "Hsv/Fast");
        object.AddComponent<HSVFastMaterialInitialiser>();
    });
    harness.RunFrames(1);

    // Only the hue was set, so -1 also shows that an unset saturation and value count as 1.
    EXPECT_NEAR(own->GetFloat("_VSU"), -1, 1e-5f);
    EXPECT_NEAR(fast->GetFloat("_BB"), -.772f, Exact);
    EXPECT_FALSE(plain->Values().contains("_VSU"));
    EXPECT_FALSE(hidden->Values().contains("_VSU"));
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A renderer with a copy of its own would leave the shared materials held by this test
        // unfilled and stop them from being shared.
        EXPECT_FALSE(renderer->HasOwnMaterial()) << renderer->GetObject().Name();
    }
    log.ExpectNoErrors();
}

class UISpriteHSVColourerTest : public ::testing::Test {
protected:
    UISpriteHSVColourerTest() {
        auto sheet = std::make_shared<Material>("Widgets/Sheet", "Hsv/Plain");
        // The atlas refers to its material by name, so the material has to be in the store under
        // that name before it can be found.
        engine::ContentStore::Instance().AddItem("Widgets/Sheet", sheet);
        harness.Build("Sheet", [&](engine::Object& object) {
            shared = object.AddComponent<engine::WidgetAtlas>().Get();
            shared->SetSprites({{"Clay", {0, 0, 32, 32}}});
            shared->SetMaterial("Widgets/Sheet");
        });
        // Both sprites take the shared atlas, so the sheet above has to be built first. Only this
        // one gets a colourer, and the other serves as the control.
        coloured = MakeSprite("Coloured");
        other = MakeSprite("Other");
        colourer = coloured->GetObject().AddComponent<UISpriteHSVColourer>().Get();
    }

    engine::WidgetSprite* MakeSprite(const char* name) {
        engine::WidgetSprite* sprite = nullptr;
        harness.Build(name, [&](engine::Object& object) {
            sprite = object.AddComponent<engine::WidgetSprite>().Get();
            sprite->Atlas = shared;
            sprite->SpriteName = "Clay";
        });
        return sprite;
    }

    // Looks the material up by the name in the sprite's current atlas, so the result follows the
    // sprite when its atlas is replaced.
    static std::shared_ptr<Material> MaterialOf(const engine::WidgetSprite& sprite) {
        return engine::ContentStore::Instance().Load<Material>(sprite.Atlas->Material);
    }

    engine::test::Harness harness;
    engine::test::LogCapture log;
    engine::WidgetAtlas* shared = nullptr;
    engine::WidgetSprite* coloured = nullptr;
    engine::WidgetSprite* other = nullptr;
    UISpriteHSVColourer* colourer = nullptr;
};

TEST_F(UISpriteHSVColourerTest, ColoursOnlyItsOwnSpriteThroughAnAtlasOfItsOwn) {
    colourer->UseColour({120, 0.5f, 0.9f});

    ASSERT_NE(coloured->Atlas.Get(), shared);
    EXPECT_EQ(coloured->Atlas.Get(), colourer->_colouredAtlas.Get());
    // The new atlas must bring the sprite table along, or the name "Clay" would no longer lead to
    // a rectangle.
    EXPECT_EQ(coloured->SpriteRect(), (engine::Rect{0, 0, 32, 32}));
    EXPECT_EQ(MaterialOf(*coloured)->GetFloat("_HueShift"), 120);
    EXPECT_EQ(MaterialOf(*coloured)->GetFloat("_Sat"), 0.5f);

    EXPECT_EQ(other->Atlas.Get(), shared);
    EXPECT_EQ(shared->Material, "Widgets/Sheet");
    EXPECT_FALSE(MaterialOf(*other)->Values().contains("_HueShift"));
    log.ExpectNoErrors();
}

TEST_F(UISpriteHSVColourerTest, EachColourReplacesTheLastMaterialAndAtlasIsMadeOnce) {
    colourer->UseColour({120, 1, 1});
    engine::WidgetAtlas* atlas = coloured->Atlas.Get();
    // A weak pointer lets the test watch the material without keeping it alive; a shared one would
    // make the expiry check below fail.
    const std::weak_ptr<Material> first = MaterialOf(*coloured);
    const auto version = atlas->Version();

    colourer->UseColour({240, 1, 1});

    EXPECT_EQ(coloured->Atlas.Get(), atlas);
    EXPECT_EQ(coloured->GetObject().GetComponents<engine::WidgetAtlas>().size(), 1u);
    // The sprite keeps the same atlas pointer, so the higher version is the visible sign that its
    // material has changed.
    EXPECT_GT(atlas->Version(), version);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(MaterialOf(*coloured)->GetFloat("_HueShift"), 240);

    // The copy goes with its colourer.
    const std::weak_ptr<Material> last = MaterialOf(*coloured);
    // Destroys the component alone and leaves the sprite's object in place, so the material's
    // release cannot be put down to the object going away.
    harness.GetWorld().Destroy(colourer);
    harness.RunFrames(1);
    EXPECT_TRUE(last.expired());
}

TEST_F(UISpriteHSVColourerTest, NothingToColourWarnsAndChangesNothing) {
    coloured->SetAtlas(nullptr);
    colourer->UseColour({120, 1, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no sprite atlas to colour"));
    // The check for a missing atlas comes before anything is created, so no empty copy is left
    // behind.
    EXPECT_FALSE(colourer->_colouredAtlas);

    coloured->SetAtlas(shared);
    // Here the atlas exists but its material name leads nowhere, which is a separate failure with
    // a warning that quotes the name.
    shared->SetMaterial("Widgets/Missing");
    colourer->UseColour({120, 1, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "atlas material 'Widgets/Missing' not found"));
}

} // namespace
} // namespace squelbo
