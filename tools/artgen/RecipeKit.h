#pragma once

#include "Json.h"
#include "MeshBuilder.h"
#include "Rng.h"
#include "Vec3.h"

#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct HillLook;

// {"asset": path}: a material's reference to a texture.
Json AssetRef(const std::string& path);
// The game's one hue turn (a rotation in YIQ space scaled by value, as every hue-shifting
// shader builds it), for pictures painted in the colour a shader would give them.
Rgba HsvShift(const Rgba& colour, double hue, double saturation, double value);
// {"_MainTex": {"asset": path}}: the properties of a material that shows just its texture.
Json Textured(const std::string& texture);
// A hill-tinted material's properties: the texture turned by the hill's hue, saturation and value.
Json HueProperties(const std::string& texture, const HillLook& hill);
// {"shader": name, "properties": {...}}.
Json MaterialFile(const std::string& shader, Json properties);
// The way a directional light at these Euler angles (degrees) shines: its forward axis, as the
// engine turns it (yaw about y, then pitch about x).
Vec3 LightDirection(double pitchDegrees, double yawDegrees);
// A UV sphere about the origin: `rings` bands from the top pole down, `segments` around; u runs
// once around from +x towards +z, v from 1 at the top to 0 at the bottom, linear in latitude.
// Inside out (inward normals, reversed winding) when `inward`; with `colour` on every vertex.
MeshBuilder UvSphere(double radius, int segments, int rings, bool inward, std::optional<Rgba> colour = std::nullopt);
// A drop thrown clear of a splat: its centre about the splat's and its radius.
struct SplatDrop {
    double X, Y, R;
};
// `count` drops round the splat, each up to 0.6 of its share late on the circle, at a reach and
// a radius drawn from their ranges (in that order, drop by drop).
std::vector<SplatDrop> ThrowSplatDrops(Rng& rng, int count, double reachMin, double reachMax, double radiusMin,
                                       double radiusMax);
// Scales the samples so their largest magnitude is `peak`.
void Normalise(std::vector<double>& samples, double peak);

} // namespace artgen
