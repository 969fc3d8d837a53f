#include "support/AllocationCounter.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

// A tint, a light or a texture's tiling written every frame sets properties the material already holds; with names
// longer than a short string holds, only the first set may allocate.
TEST(MaterialAllocationTest, SettingAPropertyAgainAllocatesNothing) {
    engine::Material material("Tinted");
    material.SetFloat("_HueShiftMatrixRowZero", 1);
    material.SetColour("_ColourOfTheOutlineRim", engine::Colour(1, 0, 0, 1));
    material.SetVector("_LightDirectionTowards", engine::Vector4(0, 1, 0, 0));
    material.SetTextureScaleOffset("_ClayDetailTextureMap", engine::Vector4(1, 1, 0, 0));
    std::size_t allocations = 0;
    {
        const test::AllocationCounter counter;
        material.SetFloat("_HueShiftMatrixRowZero", 0.5f);
        material.SetColour("_ColourOfTheOutlineRim", engine::Colour(0, 1, 0, 1));
        material.SetVector("_LightDirectionTowards", engine::Vector4(1, 0, 0, 0));
        material.SetTextureScaleOffset("_ClayDetailTextureMap", engine::Vector4(2, 2, 0.5f, 0));
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_FLOAT_EQ(material.GetFloat("_HueShiftMatrixRowZero"), 0.5f);
    EXPECT_EQ(material.GetVector("_LightDirectionTowards"), engine::Vector4(1, 0, 0, 0));
    EXPECT_EQ(material.GetTextureScaleOffset("_ClayDetailTextureMap"), engine::Vector4(2, 2, 0.5f, 0));
}

} // namespace
} // namespace squelbo
