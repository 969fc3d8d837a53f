// The prize machine's shop around the character: the nose button's glow and the shop sign with
// their flip-books, the brim's clay and outline, the wheel's tile frames and icons, the glow
// behind the front tile, the speech bubble, the board, the arrow, the clay blob of the particles,
// the spat-out figures and the tiles' text materials. Pictures a cast's colour turns keep the
// monsters' red base; the hill icons are orange, as the hills' colour from orange expects.
#include "Maths.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Figure;
using monsters::P2;
using monsters::Piece;
using monsters::Sdf;

const std::string Textures = "Quib/Textures/";
const std::string Materials = "Quib/Materials/";

Piece Lump(Sdf shape, Rgba colour, double rim = 4, double puff = 14, double gloss = 0.3) {
    return {std::move(shape), colour, rim, puff, gloss};
}
Piece Flat(Sdf shape, Rgba colour, double rim = 0) { return {std::move(shape), colour, rim, 0, 0}; }

Rgba Orange() { return FromBytes(240, 140, 50); }
Rgba Steel() { return FromBytes(170, 170, 176); }
Rgba Cream() { return FromBytes(246, 242, 232); }
Rgba Plate() { return FromBytes(58, 42, 44); }
Rgba Yellow() { return FromBytes(252, 204, 48); }

// Paints the figure into the picture, in pixels with y up from its bottom row, in squares as
// wide as the picture is high (or the other way round), side by side on the machine's cores; the
// painter's clay mottle and edge wander tile, so the squares meet without a seam.
void PaintFigure(Image& image, const Figure& figure, std::uint64_t seed) {
    const int w = image.Width();
    const int h = image.Height();
    const int size = std::min(w, h);
    const int columns = w / size;
    const monsters::TilePainter painter(size, seed);
    std::vector<monsters::TileJob> jobs;
    for (int row = 0; row < h / size; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The painter's own frame: x from the square's middle, y up from 3 px above its bottom.
            const P2 offset{column * size + size / 2.0, h - (row + 1) * size + 3.0};
            jobs.push_back({row * columns + column, [&figure, offset] {
                                Figure moved = figure;
                                for (Piece& piece : moved) {
                                    piece.Shape = monsters::Moved(std::move(piece.Shape), P2{0, 0} - offset);
                                }
                                return moved;
                            }});
        }
    }
    painter.PaintTiles(image, columns, jobs);
}

// A point given with y down from the top, as the pictures are laid out.
P2 Down(double x, double y, double height) { return {x, height - y}; }

Json Cutout(const std::string& texture) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture)).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    return MaterialFile("Unlit/Cutout", std::move(properties));
}

Json HueCutout(const std::string& texture) { return MaterialFile("Hsv/FastCutout", Textured(texture)); }

// ---- buttons ---------------------------------------------------------------------------------

constexpr int ButtonTile = 128;

// The nose button's glow: a ring round the drawn nose, soft and see-through; resting, pressed,
// and the two beats of its pulse.
Image NoseButtonSheet() {
    Image image(ButtonTile * 4, ButtonTile, {0, 0, 0, 0});
    struct Glow {
        double Radius, Width, Strength;
    };
    const Glow glows[] = {{44, 5, 0.55}, {38, 4, 0.4}, {46, 9, 0.9}, {52, 13, 1.0}};
    image.Paint([&](int x, int y) {
        const Glow& g = glows[x / ButtonTile];
        const double px = x % ButtonTile + 0.5 - ButtonTile / 2.0;
        const double py = y + 0.5 - ButtonTile / 2.0;
        const double d = std::fabs(std::sqrt(px * px + py * py) - g.Radius);
        const double a = g.Strength * Exp(-(d * d) / (2 * g.Width * g.Width));
        Rgba c = Mix(Yellow(), Cream(), Clamp01(1 - d / g.Width));
        c.a = Clamp01(a);
        return c;
    });
    return image;
}

// The shop sign: a round clay board with a lump of clay and a little basket on it; resting,
// pressed, and lit in two beats.
Figure SignFigure(int frame) {
    const double s = frame == 1 ? 0.92 : 1.0;
    const double lift = frame == 3 ? 4 : 0;
    const P2 c{64, 62 + lift};
    Figure f;
    if (frame >= 2) {
        // A bright halo round the lit sign.
        f.push_back(Flat(monsters::Circle(c, 61), Yellow()));
    }
    const Rgba board = FromBytes(214, 150, 86);
    f.push_back(Lump(monsters::Circle(c, 54), frame >= 2 ? Mix(board, Yellow(), 0.35) : board, 5, 16, 0.25));
    // The basket: a woven bowl with a handle.
    const Rgba wicker = FromBytes(150, 96, 46);
    f.push_back(Flat(monsters::Stroke(monsters::Arc(c + P2{4, -6}, 24, 30, 20, 160), 4), monsters::Ink()));
    const Sdf bowl = monsters::Intersect(monsters::Ellipse(c + P2{4, -12}, 30, 22), [y = c.y - 10](P2 p) { return p.y - y; });
    f.push_back(Lump(bowl, wicker, 3.5, 8, 0.1));
    for (int i = 0; i < 3; ++i) {
        const double y = c.y - 18 - 7 * i;
        f.push_back(Flat(monsters::Intersect(monsters::Stroke({{c.x - 30, y}, {c.x + 38, y}}, 1.2), [bowl](P2 p) { return bowl(p) + 3; }),
                         Shade(wicker, 0.6)));
    }
    // The lump, sitting in the basket and spilling over its rim.
    f.push_back(Lump(monsters::Blend(monsters::Ellipse(c + P2{-2, -4}, 20, 14), monsters::Circle(c + P2{10, 2}, 11), 5),
                     monsters::Red(), 3.5, 10, 0.4));
    for (Piece& piece : f) {
        piece.Shape = monsters::Scaled(std::move(piece.Shape), c, s, s);
    }
    return f;
}

Image ShopSignSheet() {
    Image image(ButtonTile * 4, ButtonTile, {0, 0, 0, 0});
    Figure all;
    for (int frame = 0; frame < 4; ++frame) {
        for (Piece& piece : SignFigure(frame)) {
            piece.Shape = monsters::Moved(std::move(piece.Shape), {static_cast<double>(frame * ButtonTile), 0.0});
            all.push_back(std::move(piece));
        }
    }
    PaintFigure(image, all, 0x5409);
    return image;
}

// ---- the brim --------------------------------------------------------------------------------

// Clay pressed round the ring: mottled orange with thumb dents, tiling both ways.
Image BrimTexture() {
    constexpr int Size = 512;
    Image image(Size, Size);
    const Noise mottle(0xb41e);
    const Noise dents(0xd3e7);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / Size;
        const double v = (y + 0.5) / Size;
        const double m = mottle.Tiled(u, v, 12, 3);
        const double d = dents.Tiled(u, v, 6, 1);
        const double shade = 0.94 + 0.08 * m - 0.1 * SmoothStep(0.35, 0.7, d);
        return Shade(Orange(), shade);
    });
    return image;
}

// ---- tiles -----------------------------------------------------------------------------------

constexpr int TileSize = 256;

// A tile's frame: a rounded clay border round a paler window for the icon, a dark plate along
// the top for the name and one along the bottom for the price, with a clay lump at the price's
// left so the number reads as clay.
Image TileFrame(const Rgba& clay) {
    Image image(TileSize, TileSize, {0, 0, 0, 0});
    const double h = TileSize;
    Figure f;
    f.push_back(Lump(monsters::Box(Down(128, 128, h), 122, 122, 28), clay, 5, 16, 0.3));
    f.push_back(Lump(monsters::Box(Down(128, 126, h), 100, 68, 16), Mix(clay, Cream(), 0.55), 3.5, 10, 0.1));
    f.push_back(Lump(monsters::Box(Down(128, 34, h), 104, 22, 12), Plate(), 3, 6, 0.15));
    f.push_back(Lump(monsters::Box(Down(128, 220, h), 104, 24, 14), Plate(), 3, 6, 0.15));
    f.push_back(Lump(monsters::Blend(monsters::Ellipse(Down(46, 224, h), 16, 12), monsters::Circle(Down(52, 214, h), 9), 4),
                     monsters::Red(0.1), 3, 8, 0.4));
    PaintFigure(image, f, 0x711e);
    return image;
}

// ---- icons -----------------------------------------------------------------------------------

constexpr int IconSize = 128;

// A hill on its ground, with `sections` clay terraces stacked on its top; a padlock on it
// for none.
Image HillIcon(int level) {
    Image image(IconSize, IconSize, {0, 0, 0, 0});
    const double h = IconSize;
    Figure f;
    const Rgba clay = Orange();
    f.push_back(Lump(monsters::Intersect(monsters::Ellipse(Down(64, 128, h), 60, 80), [](P2 p) { return -(p.y - 6); }), clay, 3.5, 18));
    for (int k = 0; k < level; ++k) {
        const double width = 40 - 7 * k;
        const double y = 50 - 11 * k;
        f.push_back(Lump(monsters::Box(Down(64, y, h), width, 8, 6), Mix(clay, Cream(), 0.12 * (k + 1)), 3, 8));
    }
    if (level == 0) {
        const Sdf shackle = monsters::Stroke(monsters::Arc(Down(64, 62, h), 17, 20, 0, 180), 5.5);
        f.push_back(Lump(shackle, Steel(), 3, 5, 0.5));
        f.push_back(Lump(monsters::Box(Down(64, 84, h), 29, 23, 6), Steel(), 3.5, 8, 0.4));
        f.push_back(Flat(monsters::Union(monsters::Circle(Down(64, 79, h), 6), monsters::Box(Down(64, 91, h), 3, 8, 1)), monsters::Ink()));
    } else {
        // A plus badge, so "more sections" reads at a glance.
        f.push_back(Lump(monsters::Circle(Down(106, 22, h), 17), Cream(), 3.5, 6, 0.2));
        f.push_back(Flat(monsters::Union(monsters::Box(Down(106, 22, h), 10, 3, 1), monsters::Box(Down(106, 22, h), 3, 10, 1)),
                         monsters::Ink()));
    }
    PaintFigure(image, f, 0x4111 + static_cast<std::uint64_t>(level));
    return image;
}

// A pack of power plays: a red-based clay box with a cream lightning bolt and a star.
Image PowerPlayIcon() {
    Image image(IconSize, IconSize, {0, 0, 0, 0});
    const double h = IconSize;
    Figure f;
    f.push_back(Lump(monsters::Box(Down(64, 74, h), 46, 42, 12), monsters::Red(), 4, 16, 0.35));
    f.push_back(Lump(monsters::Box(Down(64, 36, h), 52, 10, 6), monsters::Red(0.3), 3.5, 6, 0.3));
    f.push_back(Lump(monsters::Polygon({Down(70, 50, h), Down(46, 82, h), Down(62, 82, h), Down(54, 108, h), Down(84, 70, h),
                                        Down(68, 70, h), Down(78, 50, h)},
                                       2),
                     Cream(), 3, 5, 0.3));
    PaintFigure(image, f, 0x9ab1);
    return image;
}

// ---- the rest --------------------------------------------------------------------------------

// The glow behind the front tile: a thick bright ring with rays, red-based like the casts.
Image Highlight() {
    constexpr int Size = 256;
    Image image(Size, Size, {0, 0, 0, 0});
    image.Paint([&](int x, int y) {
        const double px = x + 0.5 - Size / 2.0;
        const double py = y + 0.5 - Size / 2.0;
        const double r = std::sqrt(px * px + py * py);
        const double angle = std::atan2(py, px);
        // Sixteen rays past the ring, their tips rounded off by the fall of `reach`.
        const double ray = 0.5 + 0.5 * std::cos(angle * 16);
        const double reach = 104 + 20 * ray;
        if (r < 78 || r > reach) {
            return Rgba{0, 0, 0, 0};
        }
        const double core = 1 - Clamp01(std::fabs(r - 92) / 14);
        return Mix(monsters::Red(0.2), monsters::Red(0.8), core);
    });
    return image;
}

// A round cream bubble with a tail down to the left, for a number drawn on it.
Image SpeechBubble() {
    constexpr int Size = 256;
    Image image(Size, Size, {0, 0, 0, 0});
    const double h = Size;
    Figure f;
    const Sdf body = monsters::Blend(monsters::Ellipse(Down(132, 112, h), 104, 90),
                                     monsters::Triangle(Down(70, 170, h), Down(112, 190, h), Down(34, 244, h), 4), 10);
    f.push_back(Lump(body, Cream(), 6, 24, 0.3));
    PaintFigure(image, f, 0xb0bb);
    return image;
}

// A dark green board in a clay frame, chalk dust rubbed into it.
Image BlackBoard() {
    constexpr int W = 512;
    constexpr int H = 256;
    Image image(W, H, {0, 0, 0, 0});
    Figure f;
    f.push_back(Lump(monsters::Box(Down(256, 128, H), 250, 122, 26), FromBytes(196, 120, 64), 6, 18, 0.3));
    f.push_back(Lump(monsters::Box(Down(256, 128, H), 222, 96, 14), FromBytes(40, 70, 58), 4, 8, 0.05));
    PaintFigure(image, f, 0xb0a4);
    // Chalk smudges on the board only.
    const Noise dust(0xc4a1);
    const Sdf board = monsters::Box(Down(256, 128, H), 216, 90, 10);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (board({x + 0.5, H - (y + 0.5)}) > 0) {
                continue;
            }
            const double n = dust.Tiled((x + 0.5) / W, (y + 0.5) / H, 10, 3);
            Rgba c = FromBytes(40, 70, 58);
            c = Mix(c, FromBytes(120, 150, 136), 0.35 * SmoothStep(0.15, 0.8, n));
            image.Set(x, y, c);
        }
    }
    return image;
}

// A fat clay arrow pointing right.
Image Arrow() {
    constexpr int W = 256;
    constexpr int H = 128;
    Image image(W, H, {0, 0, 0, 0});
    Figure f;
    const Sdf shaft = monsters::Box(Down(96, 64, H), 84, 22, 12);
    const Sdf head = monsters::Triangle(Down(150, 14, H), Down(150, 114, H), Down(238, 64, H), 8);
    f.push_back(Lump(monsters::Blend(shaft, head, 6), Yellow(), 6, 20, 0.35));
    PaintFigure(image, f, 0xa770);
    return image;
}

// A drop of clay for the streams flying into the mouth.
Image ClayBlob() {
    constexpr int Size = 64;
    Image image(Size, Size, {0, 0, 0, 0});
    Figure f;
    f.push_back(Lump(monsters::Blend(monsters::Circle({30, 30}, 20), monsters::Circle({40, 40}, 10), 4), monsters::Red(), 2.5, 10, 0.45));
    PaintFigure(image, f, 0xb10b);
    return image;
}

Json TextMaterial(const Rgba& colour) {
    Json properties = Json::Object();
    properties.Set("_HueShift", Json::Number(0)).Set("_Sat", Json::Number(1)).Set("_Val", Json::Number(1));
    properties.Set("_Color", Json::Numbers({colour.r, colour.g, colour.b, 1}));
    return MaterialFile("Hsv/MatrixText", std::move(properties));
}

} // namespace

void QuibShopArt(Output& out) {
    out.Texture(Textures + "NoseButtonSheet", NoseButtonSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json glow = Json::Object();
    glow.Set("_MainTex", AssetRef(Textures + "NoseButtonSheet")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(Materials + "NoseButton", MaterialFile("Unlit/Transparent", std::move(glow)));
    out.Template("Quib/NoseButtonAnim", monsters::FlipBookTemplate("NoseButtonAnim", Textures + "NoseButtonSheet", 4, 1,
                                                                    {{"Out", 1, 1, 10, true}, {"In", 2, 1, 10, true}, {"Active", 3, 2, 4, false}}));
    out.Texture(Textures + "ShopSignSheet", ShopSignSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material(Materials + "ShopSign", Cutout(Textures + "ShopSignSheet"));
    out.Template("Quib/ShopSignAnim", monsters::FlipBookTemplate("ShopSignAnim", Textures + "ShopSignSheet", 4, 1,
                                                                  {{"Out", 1, 1, 10, true}, {"In", 2, 1, 10, true}, {"Active", 3, 2, 4, false}}));

    out.Texture(Textures + "HatBrim", BrimTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Material(Materials + "QuibFeatureBrim", MaterialFile("Hsv/Fast", Textured(Textures + "HatBrim")));
    // Drawn with the hull mesh's own dark vertex colours, as the world map's outlines are.
    out.Material(Materials + "QuibOutline", MaterialFile("Unlit/VertexColour", Json::Object()));

    const Rgba frames[] = {FromBytes(150, 146, 150), FromBytes(250, 176, 60), FromBytes(150, 200, 70)};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "DurIzevidSquare" + std::to_string(i);
        out.Texture("DurIzevid/TileTextures/" + name, TileFrame(frames[i]), TextureWrap::Clamp, TextureFilter::Trilinear);
        out.Material("DurIzevid/TileMaterials/" + name, Cutout("DurIzevid/TileTextures/" + name));
    }
    out.Material(Materials + "TileIcon", HueCutout("DurIzevid/HillIcons/HillUpgrade0"));

    for (int level = 0; level <= 4; ++level) {
        out.Texture("DurIzevid/HillIcons/HillUpgrade" + std::to_string(level), HillIcon(level), TextureWrap::Clamp,
                    TextureFilter::Trilinear);
    }
    out.Texture("DurIzevid/PowerPlayIcons/PowerPlayQuib", PowerPlayIcon(), TextureWrap::Clamp, TextureFilter::Trilinear);

    out.Texture(Textures + "Highlight", Highlight(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material(Materials + "Highlight", HueCutout(Textures + "Highlight"));
    out.Texture(Textures + "SpeechBubble", SpeechBubble(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "SpeechBubble", Cutout(Textures + "SpeechBubble"));
    out.Texture(Textures + "BlackBoard", BlackBoard(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "BlackBoard", Cutout(Textures + "BlackBoard"));
    out.Texture(Textures + "Arrow", Arrow(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "Arrow", Cutout(Textures + "Arrow"));
    out.Texture(Textures + "ClayBlob", ClayBlob(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json blob = Json::Object();
    blob.Set("_MainTex", AssetRef(Textures + "ClayBlob")).Set("_TintColor", Json::Numbers({1, 1, 1, 1}));
    out.Material(Materials + "ClayBlob", MaterialFile("Particles/Alpha", std::move(blob)));

    // The spat-out figures; the machine gives the creature figure its cast's icon.
    out.Material(Materials + "NewCreature", HueCutout("DurIzevid/MonsterIcons/Creature1A"));
    out.Material(Materials + "NewUnlock", HueCutout("DurIzevid/HillIcons/HillUpgrade0"));
    out.Material(Materials + "NewUpgrade", HueCutout("DurIzevid/HillIcons/HillUpgrade2"));
    out.Material(Materials + "NewPowerPlay", HueCutout("DurIzevid/PowerPlayIcons/PowerPlayQuib"));

    const Rgba white{1, 1, 1, 1};
    const Rgba red = FromBytes(255, 84, 72);
    const Rgba green = FromBytes(120, 236, 96);
    out.Material(Materials + "Text/CanAffordText", TextMaterial(white));
    out.Material(Materials + "Text/CanAffordNumber", TextMaterial(white));
    out.Material(Materials + "Text/CantAffordText", TextMaterial(red));
    out.Material(Materials + "Text/CantAffordNumber", TextMaterial(red));
    out.Material(Materials + "Text/PurchasedText", TextMaterial(green));
    out.Material(Materials + "Text/PurchasedNumber", TextMaterial(green));
}

} // namespace artgen
