// The five bosses: a 4 x 4 sheet of 256 px tiles each (walking, struck, flying), the flip-book
// that plays it, and a model of a front and a side quad; the defeated boss's greyed material,
// the death splat's decal and the clay chunks of the splat burst.
#include "CharacterFigures.h"
#include "Maths.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <initializer_list>
#include <vector>

namespace artgen {
namespace {

using monsters::Figure;
using monsters::P2;
using monsters::Piece;
using monsters::Sdf;

constexpr int TilePixels = 256;
constexpr int Columns = 4;
constexpr int BossCount = 5;
// The model's quads, metres.
constexpr double QuadSize = 4;

constexpr monsters::FlipBookAnim Walk{"BossWalk", 1, 6, 8, false};
constexpr monsters::FlipBookAnim Hit{"BossHit", 7, 4, 10, true};
constexpr monsters::FlipBookAnim Fly{"BossFly", 11, 4, 10, false};

// Each boss's clay, saturated and apart from the others; the belly a lighter shade of it.
struct BossLook {
    Rgba Body;
    Rgba Belly;
    int Crest; // 0 horns, 1 spines, 2 round ears, 3 antennae, 4 crown
};

BossLook LookOf(int boss) {
    switch (boss) {
    case 0: return {FromBytes(120, 70, 190), FromBytes(196, 160, 236), 0};
    case 1: return {FromBytes(236, 120, 30), FromBytes(252, 200, 130), 1};
    case 2: return {FromBytes(40, 150, 170), FromBytes(150, 220, 226), 2};
    case 3: return {FromBytes(210, 50, 120), FromBytes(246, 160, 200), 3};
    default: return {FromBytes(50, 80, 200), FromBytes(150, 176, 246), 4};
    }
}

Rgba Black() { return FromBytes(14, 14, 14); }
Rgba Horn() { return FromBytes(240, 226, 190); }
Rgba Gold() { return FromBytes(250, 200, 40); }

Piece Clay(Sdf shape, Rgba colour, double rim = 5, double puff = 26, double gloss = 0.25) {
    return {std::move(shape), colour, rim, puff, gloss};
}

Piece Flat(Sdf shape, Rgba colour) { return {std::move(shape), colour, 0, 0, 0}; }

// How a frame holds the boss: lean and bob of the whole figure, squash, the feet lifted, the
// hands raised, and the face.
struct Pose {
    double Lean = 0;
    double Bob = 0;
    double Squash = 1;
    double LeftFoot = 0;
    double RightFoot = 0;
    double Hands = 0;
    bool Shocked = false;
    // The whole figure, so a wide or tipped pose stays inside its tile.
    double Size = 1;
};

void AddCrest(Figure& f, const BossLook& look) {
    switch (look.Crest) {
    case 0:
        f.push_back(Clay(monsters::Mirrored(monsters::Cone({-44, 178}, {-70, 228}, 17, 5)), Horn(), 5, 10));
        return;
    case 1:
        for (int i = 0; i < 3; ++i) {
            const double x = -36 + 36 * i;
            f.push_back(Clay(monsters::Triangle({x - 16, 180}, {x + 16, 180}, {x, i == 1 ? 236.0 : 222.0}, 3), look.Belly,
                             5, 8));
        }
        return;
    case 2:
        f.push_back(Clay(monsters::Mirrored(monsters::Circle({-68, 176}, 26)), look.Body));
        f.push_back(Flat(monsters::Mirrored(monsters::Circle({-68, 176}, 13)), look.Belly));
        return;
    case 3:
        f.push_back(Clay(monsters::Mirrored(monsters::Capsule({-24, 180}, {-44, 222}, 5)), Black(), 0, 0, 0));
        f.push_back(Clay(monsters::Mirrored(monsters::Circle({-46, 226}, 13)), Gold(), 5, 10));
        return;
    default:
        f.push_back(Clay(monsters::Polygon({{-46, 176}, {46, 176}, {52, 228}, {26, 204}, {0, 234}, {-26, 204}, {-52, 228}}, 3),
                         Gold(), 5, 12, 0.4));
        return;
    }
}

void AddFace(Figure& f, const Pose& pose) {
    const double eyeY = 140;
    for (const double side : {-1.0, 1.0}) {
        const P2 eye{side * 32, eyeY};
        f.push_back(Clay(monsters::Ellipse(eye, 22, 26), monsters::White(), 4, 10, 0.15));
        const double pupil = pose.Shocked ? 6 : 11;
        const P2 look{pose.Shocked ? 0.0 : 3.0, pose.Shocked ? 0.0 : -4.0};
        f.push_back(Flat(monsters::Ellipse(eye + look, pupil, pupil * 1.15), Black()));
        f.push_back(Flat(monsters::Circle(eye + look + P2{-pupil * 0.35, pupil * 0.45}, pupil * 0.34), monsters::White()));
    }
    if (pose.Shocked) {
        f.push_back(Clay(monsters::Ellipse({0, 92}, 20, 24), FromBytes(90, 20, 30), 4, 0, 0));
        return;
    }
    // A wide grin with a row of teeth along its top.
    const Sdf mouth = monsters::Intersect(monsters::Ellipse({0, 106}, 50, 30), [](P2 p) { return p.y - 106; });
    f.push_back(Clay(mouth, FromBytes(90, 20, 30), 4, 0, 0));
    for (int i = 0; i < 5; ++i) {
        const double x = -34 + 17 * i;
        f.push_back(Clay(monsters::Intersect(monsters::Triangle({x - 7, 106}, {x + 7, 106}, {x, 92}, 1), mouth),
                         monsters::White(), 2, 0, 0));
    }
}

Figure Boss(const BossLook& look, const Pose& pose) {
    Figure f;
    for (const double side : {-1.0, 1.0}) {
        const double lift = side < 0 ? pose.LeftFoot : pose.RightFoot;
        f.push_back(Clay(monsters::Capsule({side * 40, 44}, {side * 44, 18 + lift}, 20), look.Body));
        f.push_back(Clay(monsters::Ellipse({side * 48, 14 + lift}, 28, 13), look.Body));
        const P2 hand{side * 104, 78 + pose.Hands};
        f.push_back(Clay(monsters::Capsule({side * 74, 122}, hand, 15), look.Body));
        f.push_back(Clay(monsters::Circle(hand, 17), look.Belly, 5, 10));
    }
    f.push_back(Clay(monsters::Blend(monsters::Ellipse({0, 108}, 86, 82), monsters::Ellipse({0, 40}, 70, 32), 20), look.Body));
    f.push_back(Flat(monsters::Ellipse({0, 70}, 52, 40), look.Belly));
    AddCrest(f, look);
    AddFace(f, pose);
    for (Piece& piece : f) {
        piece.Shape = monsters::Moved(
            monsters::Rotated(monsters::Scaled(std::move(piece.Shape), {0, 0}, pose.Size * (1 + 0.3 * (1 - pose.Squash)),
                                               pose.Size * pose.Squash),
                              {0, 60}, pose.Lean),
            {0, pose.Bob});
    }
    return f;
}

// A waddle: leaning onto one foot while the other lifts, over six frames.
Pose WalkPose(int frame) {
    const double phase = 2 * Pi * frame / Walk.Frames;
    Pose pose;
    pose.Lean = 6 * Sin(phase);
    pose.Bob = 4 * Clamp01(Cos(2 * phase));
    pose.LeftFoot = 12 * Clamp01(Sin(phase));
    pose.RightFoot = 12 * Clamp01(-Sin(phase));
    pose.Hands = 8 * Sin(phase + Pi / 2);
    return pose;
}

// Squashed by the ball, then springing back.
Pose HitPose(int frame) {
    constexpr double Heights[] = {0.7, 0.82, 1.08, 1.0};
    Pose pose;
    pose.Squash = Heights[frame];
    pose.Shocked = true;
    pose.Hands = 40;
    pose.Size = 0.9;
    return pose;
}

// Seen from the side as it flies: leaning far over, arms flailing.
Pose FlyPose(int frame) {
    const double phase = 2 * Pi * frame / Fly.Frames;
    Pose pose;
    pose.Lean = -22 + 5 * Sin(phase);
    pose.Bob = 10;
    pose.Hands = 50 + 20 * Sin(phase);
    pose.LeftFoot = 10;
    pose.RightFoot = 4;
    pose.Shocked = true;
    pose.Squash = 0.92;
    pose.Size = 0.8;
    return pose;
}

std::uint64_t SeedOf(int boss) { return 0xb055'0000ull + static_cast<std::uint64_t>(boss) * 7919; }

// Tiles painted side by side on the machine's cores: each is its own, so the order does not
// change the picture.
Image Sheet(int boss) {
    Image image(Columns * TilePixels, Columns * TilePixels, {0, 0, 0, 0});
    const monsters::TilePainter painter(TilePixels, SeedOf(boss));
    const BossLook look = LookOf(boss);
    std::vector<monsters::TileJob> jobs;
    const auto add = [&](const monsters::FlipBookAnim& anim, Pose (*pose)(int)) {
        for (int i = 0; i < anim.Frames; ++i) {
            jobs.push_back({anim.StartTile - 1 + i, [&look, held = pose(i)] { return Boss(look, held); }});
        }
    };
    add(Walk, WalkPose);
    add(Hit, HitPose);
    add(Fly, FlyPose);
    painter.PaintTiles(image, Columns, jobs);
    return image;
}

std::string Name(int boss) { return "Boss" + std::to_string(boss + 1); }

Json FlipBook(int boss) {
    return monsters::FlipBookTemplate(Name(boss) + "Sprite", "BossMonster/Sheets/" + Name(boss), Columns, Columns,
                                      {Walk, Hit, Fly});
}

Json Component(const std::string& type, Json fields) {
    Json component = Json::Object();
    component.Set("type", Json::String(type)).Set("fields", std::move(fields));
    return component;
}

Json Clips(std::initializer_list<const char*> names) {
    Json clips = Json::Array();
    for (const char* name : names) {
        clips.Push(AssetRef(std::string("BossMonster/Clips/") + name));
    }
    return clips;
}

// A quad on the shared obstacle material until the visuals choose; the front one carries the
// death clips.
Json QuadObject(const std::string& name, bool front) {
    Json filterFields = Json::Object();
    filterFields.Set("_Mesh", AssetRef("BossMonster/Meshes/BossQuad"));
    Json materials = Json::Array();
    materials.Push(AssetRef("Obstacles/Materials/ObstacleMaterial"));
    Json rendererFields = Json::Object();
    rendererFields.Set("_Materials", std::move(materials));
    Json components = Json::Array();
    components.Push(Component("MeshFilter", std::move(filterFields))).Push(Component("MeshRenderer", std::move(rendererFields)));
    if (front) {
        Json animation = Json::Object();
        animation.Set("_Clips", Clips({"BossDieAnim", "BossResetAnim"})).Set("_PlayAutomatically", Json::Bool(false));
        components.Push(Component("Animation", std::move(animation)));
    }
    Json object = Json::Object();
    object.Set("name", Json::String(name));
    if (!front) {
        // Tipped forward as it flies.
        Json transform = Json::Object();
        transform.Set("position", Json::Numbers({0, 0.4, 0})).Set("rotation", Json::Numbers({0, 0, -20}));
        object.Set("transform", std::move(transform));
    }
    object.Set("components", std::move(components));
    return object;
}

// The model's own clips move the two quads as one: a stomp, a recoil and a tumble.
Json ModelTemplate(int boss) {
    Json animation = Json::Object();
    animation.Set("_Clips", Clips({"BossWalk", "BossHit", "BossFly"})).Set("_PlayAutomatically", Json::Bool(false));
    Json components = Json::Array();
    components.Push(Component("Animation", std::move(animation)));
    Json children = Json::Array();
    children.Push(QuadObject("BossFrontModel", true)).Push(QuadObject("BossSideModel", false));
    Json root = Json::Object();
    root.Set("name", Json::String(Name(boss) + "Model")).Set("components", std::move(components)).Set("children", std::move(children));
    return root;
}

// A wide splash of dark clay with drops thrown round it, fading at its rim; drawn over the ground.
Image DeathSplat() {
    Image image(512, 512, {0, 0, 0, 0});
    Rng rng(0xdead5); // fixed: the decal is the same on every machine
    const std::vector<SplatDrop> drops = ThrowSplatDrops(rng, 14, 0.62, 0.9, 0.03, 0.07);
    const Rgba clay = FromBytes(96, 66, 84);
    const Noise rim(0x5b1a7);
    image.Paint([&](int x, int y) {
        const double px = (x + 0.5) / 256 - 1;
        const double py = (y + 0.5) / 256 - 1;
        const double r = std::sqrt(px * px + py * py);
        // The rim wanders with noise taken round a circle, so it closes on itself.
        const double ux = r > 0 ? px / r : 1;
        const double uy = r > 0 ? py / r : 0;
        const double edge = 0.5 + 0.08 * rim.Solid(ux * 2, uy * 2, 0.5, 2);
        double inside = 1 - SmoothStep(edge - 0.02, edge + 0.02, r);
        for (const SplatDrop& drop : drops) {
            const double dx = px - drop.X;
            const double dy = py - drop.Y;
            inside = std::max(inside, 1 - SmoothStep(drop.R - 0.01, drop.R + 0.01, std::sqrt(dx * dx + dy * dy)));
        }
        if (inside <= 0) {
            return Rgba{0, 0, 0, 0};
        }
        // Darker at the rim, a wet sheen towards the middle.
        const double shade = 0.75 + 0.35 * Clamp01(1 - r / edge);
        Rgba colour = Shade(clay, shade);
        colour.a = 0.92 * inside;
        return colour;
    });
    return image;
}

// A round crumb of clay, lit from the top left with a dark rim.
Image ClayChunk() {
    Image image(32, 32, {0, 0, 0, 0});
    const Rgba clay = FromBytes(150, 110, 130);
    image.Paint([&](int x, int y) {
        const double px = (x + 0.5) / 16 - 1;
        const double py = (y + 0.5) / 16 - 1;
        const double r = std::sqrt(px * px + py * py);
        if (r > 0.9) {
            return Rgba{0, 0, 0, 0};
        }
        if (r > 0.75) {
            return Rgba{0.12, 0.09, 0.11, 1};
        }
        const double light = Clamp01(0.6 - 0.5 * (px + py));
        return Mix(Shade(clay, 0.7), Mix(clay, monsters::White(), 0.3), light);
    });
    return image;
}

} // namespace

monsters::Figure BossFigure(int boss, BossPose pose) {
    switch (pose) {
    case BossPose::Struck: return Boss(LookOf(boss), HitPose(0));
    case BossPose::Flying: return Boss(LookOf(boss), FlyPose(1));
    default: return Boss(LookOf(boss), WalkPose(1));
    }
}

void BossArt(Output& out) {
    out.Mesh("BossMonster/Meshes/BossQuad", monsters::StandingQuad(QuadSize, 0, QuadSize, 1).ToJson());
    out.Mesh("BossMonster/Meshes/DeathSplat", monsters::GroundQuad(6, -3, 3).ToJson());
    for (int boss = 0; boss < BossCount; ++boss) {
        out.Texture("BossMonster/Sheets/" + Name(boss), Sheet(boss), TextureWrap::Repeat, TextureFilter::Bilinear);
        out.Template("BossMonster/Animations/" + Name(boss), FlipBook(boss));
        out.Template("BossMonster/Models/" + Name(boss), ModelTemplate(boss));
    }
    // The boss's picture greyed: the hue kept, most of its colour and some light gone.
    Json defeated = Json::Object();
    defeated.Set("_MainTex_Scale", Json::Numbers({1, 1}))
        .Set("_MainTex_Offset", Json::Numbers({0, 0}))
        .Set("_HueShift", Json::Number(0))
        .Set("_Sat", Json::Number(0.15))
        .Set("_Val", Json::Number(0.75))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("Obstacles/Materials/BossDefeated", MaterialFile("Hsv/MatrixCutout", std::move(defeated)));

    out.Texture("BossMonster/Effects/DeathSplat", DeathSplat(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("BossMonster/Effects/ClayChunk", ClayChunk(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material("BossMonster/Materials/DeathSplat", MaterialFile("Unlit/Transparent", Textured("BossMonster/Effects/DeathSplat")));
    out.Material("BossMonster/Materials/ClayChunk", MaterialFile("Unlit/Transparent", Textured("BossMonster/Effects/ClayChunk")));
}

} // namespace artgen
