/*
 * Holds the small pieces recipes share: material Json, a hue turn, a light direction, splat drops,
 * a sphere mesh and a peak scaler for samples. The functions keep no state between calls; the one
 * thing changed outside them is what the caller passes by reference, the generator or the samples.
 */
#include "RecipeKit.h"

#include "HillTable.h"
#include "Maths.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Json HueProperties(const std::string& texture, const HillLook& hill) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture))
        .Set("_HueShift", Json::Number(hill.Hue))
        .Set("_Sat", Json::Number(hill.Saturation))
        .Set("_Val", Json::Number(hill.Value));
    return properties;
}

// Splits the turn into a grey part (v) and a colour part (u and w), and saturation scales just the
// latter. With saturation 0 all three channels become value times .299 r + .587 g + .114 b. With
// hue 0 and both factors 1 the colour comes back almost unchanged, the blue row being off by about
// .001. Results are not clamped, and alpha passes through.
Rgba HsvShift(const Rgba& c, double hue, double saturation, double value) {
    const double h = hue * Pi / 180;
    const double u = value * saturation * Cos(h);
    const double w = value * saturation * Sin(h);
    const double v = value;
    return {c.r * (.299 * v + .701 * u + .168 * w) + c.g * (.587 * v - .587 * u + .330 * w) + c.b * (.114 * v - .114 * u - .497 * w),
            c.r * (.299 * v - .299 * u - .328 * w) + c.g * (.587 * v + .413 * u + .035 * w) + c.b * (.114 * v - .114 * u + .292 * w),
            c.r * (.299 * v - .3 * u + 1.25 * w) + c.g * (.587 * v - .588 * u - 1.05 * w) + c.b * (.114 * v + .886 * u - .203 * w),
            c.a};
}

Json AssetRef(const std::string& path) {
    Json ref = Json::Object();
    ref.Set("asset", Json::String(path));
    return ref;
}

std::vector<SplatDrop> ThrowSplatDrops(Rng& rng, int count, double reachMin, double reachMax, double radiusMin,
                                       double radiusMax) {
    std::vector<SplatDrop> drops;
    for (int i = 0; i < count; ++i) {
        // With 5 drops a share is 72 degrees, so drop 1 lands between 72 and 115.2, and neighbours
        // stay at least 0.4 of a share apart. The order of the draws matters: swapping them
        // changes every drop made from the same seed.
        const double angle = 2 * Pi * (i + rng.Range(0.0, 0.6)) / count;
        const double reach = rng.Range(reachMin, reachMax);
        drops.push_back({Cos(angle) * reach, Sin(angle) * reach, rng.Range(radiusMin, radiusMax)});
    }
    return drops;
}

Json Textured(const std::string& texture) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture));
    return properties;
}

Json MaterialFile(const std::string& shader, Json properties) {
    Json material = Json::Object();
    material.Set("shader", Json::String(shader)).Set("properties", std::move(properties));
    return material;
}

// Both angles at 0 give +z, yaw 90 turns that to +x, and pitch 90 points straight down. The result
// has unit length.
Vec3 LightDirection(double pitchDegrees, double yawDegrees) {
    const double pitch = pitchDegrees * Pi / 180;
    const double yaw = yawDegrees * Pi / 180;
    return {Sin(yaw) * Cos(pitch), -Sin(pitch), Cos(yaw) * Cos(pitch)};
}

// Lays a grid of (rings + 1) by (segments + 1) vertices, then joins neighbours with quads. The
// first and last columns share positions but not u, so the texture can run to 1 at the seam: 8
// segments and 4 rings make 45 vertices.
MeshBuilder UvSphere(double radius, int segments, int rings, bool inward, std::optional<Rgba> colour) {
    MeshBuilder mesh;
    // Flips the normals alone; AddTriangle then winds the faces to match them.
    const double side = inward ? -1 : 1;
    for (int i = 0; i <= rings; ++i) {
        const double theta = Pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const double phi = 2 * Pi * j / segments;
            // The poles exactly, so their triangles without area are recognised.
            const double sinTheta = i == 0 || i == rings ? 0 : Sin(theta);
            const double cosTheta = i == 0 ? 1 : (i == rings ? -1 : Cos(theta));
            const Vec3 normal{sinTheta * Cos(phi), cosTheta, sinTheta * Sin(phi)};
            const Uv uv{static_cast<double>(j) / segments, 1 - static_cast<double>(i) / rings};
            if (colour) {
                mesh.Add(normal * radius, normal * side, uv, *colour);
            } else {
                mesh.Add(normal * radius, normal * side, uv);
            }
        }
    }
    // Must match the order of the loops above: with 8 segments, at(2, 3) is 2 * 9 + 3 = 21.
    const auto at = [segments](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // In the top and bottom bands two corners meet at the pole, so AddQuad keeps one
            // triangle of the two.
            mesh.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return mesh;
}

void Normalise(std::vector<double>& samples, double peak) {
    double largest = 0;
    for (const double sample : samples) {
        largest = std::max(largest, std::fabs(sample));
    }
    // Silence or an empty list is left alone, as there is nothing to scale and the division would
    // be by zero.
    if (largest <= 0) {
        return;
    }
    // Works both ways: with a peak of 0.9, a largest magnitude of 0.3 is tripled and one of 1.8 is
    // halved.
    const double scale = peak / largest;
    for (double& sample : samples) {
        sample *= scale;
    }
}

} // namespace artgen
