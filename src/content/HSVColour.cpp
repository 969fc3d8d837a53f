/*
 * Turns a hue, saturation and value into a 3x3 colour matrix, then either writes it to a material
 * for the shader or multiplies colours by it on the CPU. The inputs lead to _vsu and _vsw, and
 * those two lead to the matrix. SetUpHSVFast and ShiftRGBColour refresh this chain themselves
 * before they read it.
 */
#include "content/HSVColour.h"

#include "engine/math/Mathf.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace squelbo {

namespace {

// A hue of 180 becomes PI, as Cos and Sin are given radians.
float HueRadians(float hue) { return hue * engine::PI / 180.0f; }

// Interned once: a machine's or a monster's colour is set on several materials at a time.
const engine::MaterialProperty HueShift("_HueShift");
const engine::MaterialProperty Sat("_Sat");
const engine::MaterialProperty Val("_Val");
const engine::MaterialProperty VSU("_VSU");
const engine::MaterialProperty VSW("_VSW");
const engine::MaterialProperty RR("_RR");
const engine::MaterialProperty RG("_RG");
const engine::MaterialProperty RB("_RB");
const engine::MaterialProperty GR("_GR");
const engine::MaterialProperty GG("_GG");
const engine::MaterialProperty GB("_GB");
const engine::MaterialProperty BR("_BR");
const engine::MaterialProperty BG("_BG");
const engine::MaterialProperty BB("_BB");

} // namespace

void HSVColour::UseOnHSVMaterial(engine::Material& material) const {
    material.SetFloat(HueShift, Hue);
    material.SetFloat(Sat, Saturation);
    material.SetFloat(Val, Value);
}

// Writes the inputs as well as the matrix, so SetFromHSVMaterial can later read the same colour
// back. Not const, because the derived values are recalculated on the way.
void HSVColour::UseOnHSVFastMaterial(engine::Material& material) {
    UseOnHSVMaterial(material);
    SetUpHSVFast(material);
}

// Leaves the material's hue, saturation and value as they are, which suits a colour that was just
// read from that material.
void HSVColour::SetUpHSVFast(engine::Material& material) {
    CalculateDerivedValues();
    material.SetFloat(VSU, _vsu);
    material.SetFloat(VSW, _vsw);
    material.SetFloat(RR, _rr);
    material.SetFloat(RG, _rg);
    material.SetFloat(RB, _rb);
    material.SetFloat(GR, _gr);
    material.SetFloat(GG, _gg);
    material.SetFloat(GB, _gb);
    material.SetFloat(BR, _br);
    material.SetFloat(BG, _bg);
    material.SetFloat(BB, _bb);
}

// Only the inputs are read, so the derived values still belong to the earlier colour until they
// are recalculated.
void HSVColour::SetFromHSVMaterial(const engine::Material& material) {
    Hue = material.GetFloat(HueShift);
    Saturation = material.GetFloat(Sat);
    Value = material.GetFloat(Val);
}

void HSVColour::CalculateDerivedValues() {
    // The matrix comes last because it reads the _vsu and _vsw set by the two calls before it.
    CalculateVSU();
    CalculateVSW();
    CalculateMatrix();
}

// With saturation and value at 1, hue 0 gives _vsu 1 and _vsw 0, and hue 90 gives about 0 and 1.
void HSVColour::CalculateVSU() { _vsu = Value * Saturation * engine::Cos(HueRadians(Hue)); }

void HSVColour::CalculateVSW() { _vsw = Value * Saturation * engine::Sin(HueRadians(Hue)); }

// A hue rotation in YIQ space scaled by value. The blue row's .3 and .588, against .299 and .587
// in the other rows, are intended: NoShift is the identity only to about 1e-3.
void HSVColour::CalculateMatrix() {
    const float v = Value;
    const float u = _vsu;
    const float w = _vsw;
    // At hue 0 with both factors 1, u is 1 and w is 0, so _rr is .299 + .701 = 1 and _rg is 0. At
    // saturation 0 both u and w vanish, and all three rows become .299, .587, .114 times the
    // value, which is a grey.
    _rr = .299f * v + .701f * u + .168f * w;
    _rg = .587f * v - .587f * u + .330f * w;
    _rb = .114f * v - .114f * u - .497f * w;
    _gr = .299f * v - .299f * u - .328f * w;
    _gg = .587f * v + .413f * u + .035f * w;
    _gb = .114f * v - .114f * u + .292f * w;
    _br = .299f * v - .3f * u + 1.25f * w;
    _bg = .587f * v - .588f * u - 1.05f * w;
    _bb = .114f * v + .886f * u - .203f * w;
}

engine::Colour HSVColour::ShiftRGBColour(engine::Colour colour) {
    // Recalculated on each call, so a changed input takes effect at once; ApplyToTexture repeats
    // this for each pixel.
    CalculateDerivedValues();
    const float r = colour.r;
    const float g = colour.g;
    const float b = colour.b;
    return {r * _rr + g * _rg + b * _rb, r * _gr + g * _gg + b * _gb, r * _br + g * _bg + b * _bb, 0.0f};
}

void HSVColour::ApplyToTexture(const engine::Texture& source, engine::Texture& destination) {
    if (!source.IsReadable() || !destination.IsReadable()) {
        engine::LogWarning("Recolouring a texture needs the pixels of both textures: " + source.Path() + ", " +
                           destination.Path());
        return;
    }
    // The destination's size sets the range, and the source is read at the same coordinates
    // without scaling.
    for (int x = 0; x < destination.Width(); ++x) {
        for (int y = 0; y < destination.Height(); ++y) {
            destination.SetPixel(x, y, ShiftRGBColour(source.GetPixel(x, y)));
        }
    }
    destination.Apply();
}

} // namespace squelbo
