#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Colour.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace squelbo {

// A recolouring for the hue-shifting shader: hue rotation in degrees and two factors. The
// fast shader variant also takes the colour matrix precomputed, so it is not worked out per pixel.
struct HSVColour {
    float Hue = 0;
    float Saturation = 1;
    float Value = 1;

    template <engine::FieldListOf<HSVColour> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Hue);
        ENGINE_FIELD(fields, Saturation);
        ENGINE_FIELD(fields, Value);
    }

    // Derived from the three inputs by CalculateDerivedValues; stale until it runs.
    float _vsu = 0;
    float _vsw = 0;
    float _rr = 0, _rg = 0, _rb = 0;
    float _gr = 0, _gg = 0, _gb = 0;
    float _br = 0, _bg = 0, _bb = 0;

    // The derived values are a cache, so only the inputs decide equality.
    bool operator==(const HSVColour& other) const {
        return Hue == other.Hue && Saturation == other.Saturation && Value == other.Value;

    }

    static constexpr HSVColour NoShift() { return {}; }

    void UseOnHSVMaterial(engine::Material& material) const;
    void UseOnHSVFastMaterial(engine::Material& material);
    void SetUpHSVFast(engine::Material& material);
    void SetFromHSVMaterial(const engine::Material& material);

    void CalculateDerivedValues();
    void CalculateVSU();
    void CalculateVSW();
    // From the current _vsu and _vsw.
    void CalculateMatrix();

    // The colour through the matrix; alpha comes out 0 whatever goes in.
    engine::Colour ShiftRGBColour(engine::Colour colour);
    // Every destination pixel becomes the shifted source pixel at the same place; both need
    // CPU-side pixels.
    void ApplyToTexture(const engine::Texture& source, engine::Texture& destination);
};

} // namespace squelbo
