// The flight's scenery, seen from the side camera that looks along -x while the ball flies
// towards +z: a sky behind everything, three bands of clay hills and mountains whose sections
// tile end to end, and the board that marks the hill's best flight. Also the floating number's
// material, whose glyphs the monster's hue shift colours.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {
namespace {

// A flight section's length: the sections overlap by a centimetre, so no seam shows between them.
constexpr double SectionLength = 64;

const Rgba Outline = FromBytes(40, 30, 46);

// One band of the scenery: a row of peaks that wraps round the section, so a section's right
// end meets the next one's left end.
struct Band {
    std::string Name;
    double X = 0;      // distance behind the ball's plane (negative: away from the camera)
    double Bottom = 0; // metres
    double Top = 0;
    double Base = 0; // the valley floor between peaks
    int Peaks = 0;
    double PeakMin = 0, PeakMax = 0;   // heights
    double WidthMin = 0, WidthMax = 0; // half widths, metres
    bool Pointed = false;              // mountains; else rounded hills
    Rgba Low, High;                    // clay colour at the band's foot and at its crest
    double OutlineMetres = 0;
    double SnowLine = 0; // 0: no snow
    std::uint64_t Seed = 0;
};

struct Peak {
    double U, Height, HalfWidth;
};

// The offset from a to b along a section that wraps at 1.
double Wrapped(double d) { return d - std::floor(d + 0.5); }

// The height of a peak's outline at u, or nothing (below the band) off its foot.
double PeakCrest(const Band& band, const Peak& peak, double u) {
    const double metres = Wrapped(u - peak.U) * SectionLength;
    double rise = 0;
    if (band.Pointed) {
        // A cone with its tip rounded off.
        const double t = std::sqrt(metres * metres + 1.5) / peak.HalfWidth;
        rise = 1 - t;
    } else {
        const double t = std::fabs(metres) / peak.HalfWidth;
        rise = t < 1 ? 0.5 + 0.5 * Cos(Pi * t) : -1;
    }
    // Its foot lies below the lowest dip of the valley floor, which hides it.
    const double foot = band.Base - 2;
    return rise <= 0 ? band.Bottom - 1 : foot + (peak.Height - foot) * rise;
}

// The valley floor in front of the peaks' feet: two gentle waves round the section.
double GroundCrest(const Band& band, double u) { return band.Base + 0.6 * Sin(2 * Pi * 2 * u) + 0.4 * Sin(2 * Pi * 5 * u + 1); }

// Distance below an outline, across it rather than straight down; negative above it.
template <class F>
double Depth(const F& crest, double u, double metres) {
    const double step = 1.0 / 1024;
    const double slope = (crest(u + step) - crest(u - step)) / (2 * step * SectionLength);
    return (crest(u) - metres) / std::sqrt(1 + slope * slope);
}

// The peaks stand one behind another, the lower ones in front, each with its own outline and
// lit from the left; the valley floor is in front of them all.
Image PaintBand(const Band& band) {
    constexpr int Width = 1024;
    constexpr int Height = 256;
    Rng rng(band.Seed);
    std::vector<Peak> peaks;
    for (int i = 0; i < band.Peaks; ++i) {
        peaks.push_back({(i + rng.Range(0.2, 0.8)) / band.Peaks, rng.Range(band.PeakMin, band.PeakMax),
                         rng.Range(band.WidthMin, band.WidthMax)});
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.Height < b.Height; });
    const Noise grain(band.Seed + 1);
    const Noise strata(band.Seed + 2);
    const auto clay = [&](double u, double metres, double y01, double depth, double light) {
        const double height01 = Clamp01((metres - band.Bottom) / (band.Top - band.Bottom));
        Rgba colour = Mix(band.Low, band.High, SmoothStep(0.2, 0.9, height01));
        colour = Shade(colour, 1 + 0.14 * light);
        // A lit rim just inside the outline, then soft clay banding and finger grain.
        colour = Mix(colour, Mix(band.High, Rgba{1, 1, 1, 1}, 0.35),
                     0.4 * (1 - SmoothStep(0, 1.0, depth - band.OutlineMetres)));
        colour = Shade(colour, 1 + 0.05 * strata.Tiled(u, metres / 60, 5, 2) + 0.05 * grain.Tiled(u, y01, 48, 2));
        if (band.SnowLine > 0 && metres > band.SnowLine + 1.5 * grain.Tiled(u, 0.5, 32)) {
            colour = Mix(colour, FromBytes(246, 244, 252), 0.85);
        }
        colour.a = 1;
        return colour;
    };
    Image image(Width, Height, Rgba{0, 0, 0, 0});
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / Width;
        const double y01 = (y + 0.5) / Height;
        const double metres = band.Top - y01 * (band.Top - band.Bottom);
        const double ground = Depth([&](double at) { return GroundCrest(band, at); }, u, metres);
        if (ground >= 0) {
            return ground < band.OutlineMetres ? Outline : clay(u, metres, y01, ground, 0);
        }
        for (const Peak& peak : peaks) {
            const double depth = Depth([&](double at) { return PeakCrest(band, peak, at); }, u, metres);
            if (depth < 0) {
                continue;
            }
            if (depth < band.OutlineMetres) {
                return Outline;
            }
            const double across = Clamp(Wrapped(u - peak.U) * SectionLength / peak.HalfWidth, -1, 1);
            return clay(u, metres, y01, depth, -across);
        }
        return Rgba{0, 0, 0, 0};
    });
    return image;
}

// A quad in a plane of constant x, facing the camera at +x, u along z and v up.
MeshBuilder SideQuad(double x, double bottom, double top, double nearZ, double farZ) {
    MeshBuilder quad;
    const Vec3 facing{1, 0, 0};
    const auto a = quad.Add({x, bottom, nearZ}, facing, {0, 0});
    const auto b = quad.Add({x, top, nearZ}, facing, {0, 1});
    const auto c = quad.Add({x, top, farZ}, facing, {1, 1});
    const auto d = quad.Add({x, bottom, farZ}, facing, {1, 0});
    quad.AddQuad(a, b, c, d);
    return quad;
}

Json TexturedMaterial(const std::string& shader, const std::string& texture) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture));
    if (shader != "Unlit/Texture") {
        properties.Set("_Color", Json::Numbers({1, 1, 1, 1}));
    }
    return MaterialFile(shader, std::move(properties));
}

void WriteBand(Output& out, const Band& band) {
    const std::string texture = "Flight/Textures/" + band.Name;
    out.Texture(texture, PaintBand(band), TextureWrap::Clamp, TextureFilter::Bilinear);
    const double half = SectionLength / 2;
    out.Mesh("Flight/Meshes/" + band.Name, SideQuad(band.X, band.Bottom, band.Top, -half, half).ToJson());
    out.Material("Flight/Materials/" + band.Name, TexturedMaterial("Unlit/Cutout", texture));
}

// Deep blue overhead, pale towards the horizon and warm below it, with a few fat clay clouds.
Image PaintSky() {
    constexpr int Width = 512;
    constexpr int Height = 256;
    const Rgba zenith = FromBytes(62, 128, 214);
    const Rgba horizon = FromBytes(186, 224, 244);
    const Rgba glow = FromBytes(252, 226, 186);
    struct Cloud {
        double X, Y, W, H;
    };
    Rng rng(0xF11647);
    std::vector<Cloud> clouds;
    for (int i = 0; i < 6; ++i) {
        clouds.push_back({(i + rng.Range(0.1, 0.9)) / 6, rng.Range(0.5, 0.68), rng.Range(0.05, 0.08), rng.Range(0.035, 0.055)});
    }
    Image image(Width, Height);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / Width;
        const double v = 1 - (y + 0.5) / Height;
        Rgba colour = v > 0.3 ? Mix(horizon, zenith, SmoothStep(0.3, 1.0, v)) : Mix(glow, horizon, SmoothStep(0.0, 0.3, v));
        for (const Cloud& cloud : clouds) {
            // Three puffs side by side, the middle one tallest; aspect for the 512 x 256 picture.
            double inside = 0;
            for (int puff = -1; puff <= 1; ++puff) {
                const double dx = (u - cloud.X - puff * cloud.W * 0.8) / cloud.W;
                const double dy = (v - cloud.Y - (puff == 0 ? cloud.H * 0.4 : 0)) / (cloud.H * 2);
                inside = std::fmax(inside, 1 - std::sqrt(dx * dx + dy * dy));
            }
            if (inside > 0) {
                const double below = Clamp01((cloud.Y - v) / (cloud.H * 2) + 0.5);
                const Rgba cloudColour = Mix(FromBytes(255, 253, 248), FromBytes(206, 216, 236), below);
                colour = Mix(colour, cloudColour, SmoothStep(0.0, 0.08, inside));
            }
        }
        colour.a = 1;
        return colour;
    });
    return image;
}

// The meadow the flight passes over and the ball lands on, the near hills' grass at their foot,
// in clumps and finger grain; it tiles every GroundTileMetres.
constexpr double GroundTileMetres = 8;

Image PaintGround() {
    constexpr int Size = 256;
    const Noise clumps(0xF1A5);
    const Noise grain(0xF1A6);
    const Rgba low = FromBytes(84, 152, 56);
    const Rgba high = FromBytes(100, 170, 66);
    Image image(Size, Size);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / Size;
        const double v = (y + 0.5) / Size;
        Rgba colour = Mix(low, high, Clamp01(0.5 + 0.5 * clumps.Tiled(u, v, 4, 3)));
        colour = Shade(colour, 1 + 0.04 * grain.Tiled(u, v, 32, 2));
        colour.a = 1;
        return colour;
    });
    return image;
}

// A flat quad on the ground facing up, its picture laid in metres; it reaches from under the near
// hills to beyond the flight's and the results' cameras, and a centimetre into the next section.
MeshBuilder GroundQuad(double farX, double nearX, double nearZ, double farZ) {
    MeshBuilder quad;
    // Just under the hill's own ground, which it meets at the hill's end.
    constexpr double Y = -0.05;
    quad.AddFlatQuad(Y, {FlatCorner{nearX, nearZ}, {farX, nearZ}, {farX, farZ}, {nearX, farZ}},
                     [](double x, double z) { return Uv{z / GroundTileMetres, x / GroundTileMetres}; });
    return quad;
}

// A sign on a stick: a sunny board with a red medal, outlined, its clear corners cut out.
Image PaintPrizeBoard() {
    constexpr int Width = 128;
    constexpr int Height = 256;
    const Rgba wood = FromBytes(150, 96, 54);
    const Rgba board = FromBytes(255, 200, 60);
    const Rgba star = FromBytes(226, 58, 52);
    Image image(Width, Height, Rgba{0, 0, 0, 0});
    image.Paint([&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        // The board: a box with rounded corners over the top half, by its distance field.
        const double qx = std::fabs(px - 64) - 42;
        const double qy = std::fabs(py - 64) - 42;
        const double outside = std::sqrt(std::fmax(qx, 0) * std::fmax(qx, 0) + std::fmax(qy, 0) * std::fmax(qy, 0));
        const double boardEdge = outside + std::fmin(std::fmax(qx, qy), 0) - 10;
        if (boardEdge < 0) {
            if (boardEdge > -6) {
                return Outline;
            }
            // A medal: a red disc with a lighter ring inside its outline.
            const double dx = px - 64;
            const double dy = py - 64;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r < 34) {
                if (r > 29) {
                    return Outline;
                }
                const Rgba face = r > 22 && r < 25 ? Mix(star, Rgba{1, 1, 1, 1}, 0.45) : star;
                return Shade(face, 1.12 - 0.3 * (r / 34) - 0.1 * (dy / 34));
            }
            return Shade(board, 1.08 - 0.2 * (py / 128));
        }
        // The stick, under the board.
        const double stick = std::fabs(px - 64) - 10;
        if (py > 110 && stick < 0) {
            return stick > -4 ? Outline : Shade(wood, 1 - 0.2 * ((px - 54) / 20));
        }
        return Rgba{0, 0, 0, 0};
    });
    return image;
}

} // namespace

void FlightArt(Output& out) {
    out.Texture("Flight/Textures/Sky", PaintSky(), TextureWrap::Clamp, TextureFilter::Bilinear);
    // Wide enough for the results' camera, which looks along the flight as well as across it, on
    // the widest windows.
    out.Mesh("Flight/Meshes/Sky", SideQuad(0, -50, 50, -700, 700).ToJson());
    out.Material("Flight/Materials/Sky", TexturedMaterial("Unlit/Texture", "Flight/Textures/Sky"));

    // Nearest first; each band reaches well below the ground so that no lower band shows under it.
    WriteBand(out, {"NearHills", -25, -30, 10, 0, 6, 3, 7, 7, 13, false, FromBytes(70, 140, 50), FromBytes(146, 210, 86), 0.4, 0,
                    0xF1A1});
    WriteBand(out, {"MidHills", -45, -30, 22, 5, 5, 10, 18, 9, 15, false, FromBytes(56, 120, 112), FromBytes(112, 182, 146),
                    0.55, 0, 0xF1A2});
    WriteBand(out, {"FarMountains", -70, -30, 38, 12, 5, 22, 36, 11, 18, true, FromBytes(92, 88, 150),
                    FromBytes(156, 146, 204), 0.7, 28, 0xF1A3});

    const double half = SectionLength / 2;
    out.Texture("Flight/Textures/Ground", PaintGround(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Mesh("Flight/Meshes/Ground", GroundQuad(-26, 90, -half, half).ToJson());
    out.Material("Flight/Materials/Ground", TexturedMaterial("Unlit/Texture", "Flight/Textures/Ground"));

    out.Texture("Flight/Textures/PrizeBoard", PaintPrizeBoard(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Mesh("Flight/Meshes/PrizeBoard", SideQuad(0, 0, 3, -1, 1).ToJson());
    out.Material("Flight/Materials/PrizeBoard", TexturedMaterial("Unlit/Cutout", "Flight/Textures/PrizeBoard"));

    // The glyph atlas is bound over _MainTex; the hue shift turns the text's own saturated colour.
    Json number = Json::Object();
    number.Set("_HueShift", Json::Number(0)).Set("_Sat", Json::Number(1)).Set("_Val", Json::Number(1));
    number.Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("Flight/Materials/SquashedAmount", MaterialFile("Hsv/MatrixText", std::move(number)));
}

} // namespace artgen
