#pragma once

#include "engine/math/Colour.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace squelbo {

// A recolouring for the hue-shifting shader: hue rotation in degrees and two factors. The
// fast shader variant also takes the colour matrix precomputed, so it is not worked out per pixel.
struct HSVColour {
    float _Hue = 0;
    float _Saturation = 1;
    float _Value = 1;

    // Derived from the three inputs by CalculateDerivedValues; stale until it runs.
    float _vsu = 0;
    float _vsw = 0;
    float _rr = 0, _rg = 0, _rb = 0;
    float _gr = 0, _gg = 0, _gb = 0;
    float _br = 0, _bg = 0, _bb = 0;

    float Hue() const { return _Hue; }
    float Saturation() const { return _Saturation; }
    float Value() const { return _Value; }

    // The derived values are a cache, so only the inputs decide equality.
    bool operator==(const HSVColour& other) const {
        return _Hue == other._Hue && _Saturation == other._Saturation && _Value == other._Value;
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
