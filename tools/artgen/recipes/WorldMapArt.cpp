// The world map: a round clay island on a turntable with one station per hill, each with its
// growing hill, boss, buttons, padlock, records and creature figures, and the clips that turn the
// island from station to station, tilt it away behind the options menu and hop a station in the
// hill intro.
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "WorldMapLayout.h"
#include "WorldMapPictures.h"
#include "WorldMapShapes.h"
#include "SceneNodes.h"

#include <string>
#include <utility>
#include <vector>

namespace artgen {
namespace {

using namespace worldmap;
using namespace scene;

// These strings are built at start-up from top to bottom: Root has to come before the folders made
// from it, and Materials before Outline. The same prefixes name an asset when it is written and
// when a node or material refers to it, so a folder changed here moves both ends together.
const std::string Root = "Frontend/WorldMap/";
const std::string Textures = Root + "Textures/";
const std::string Meshes = Root + "Meshes/";
const std::string Materials = Root + "Materials/";
const std::string Clips = Root + "Clips/";
const std::string Outline = Materials + "Outline";
const std::string Font = "Fonts/DejaVuSans-Bold";

constexpr double OutlineThickness = 0.035;

std::string N(int n) { return std::to_string(n); }

// Towards the light: from the upper left of the view and in front of the island.
Vec3 TowardLight() { return Normalised({0.45, 0.75, 0.5}); }

// The light direction is baked into each material as numbers, with 0 as its fourth component.
// Island, sign, wood and padlock all come through here, so they are shaded from one side; a change
// to TowardLight shows on all four.
Json LitMaterial(const std::string& texture) {
    const Vec3 light = TowardLight();
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}))
        .Set("_LightDir", Json::Numbers({light.x, light.y, light.z, 0}));
    return MaterialFile("Gouge/Lit", std::move(properties));
}

// Scale 1 and offset 0 map the whole texture onto the mesh. A mesh that should show just part of a
// sheet carries that in its own corners, as the two heart cards do.
Json CutoutMaterial(const std::string& texture) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture))
        .Set("_MainTex_Scale", Json::Numbers({1, 1}))
        .Set("_MainTex_Offset", Json::Numbers({0, 0}))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}));
    return MaterialFile("Unlit/Cutout", std::move(properties));
}

Json Text(const std::string& text, double characterSize, const Rgba& colour) {
    return TextComponent(Font, text, characterSize, colour);
}

// A text reads from its back (it faces -z), so it is turned round to face the viewer.
Node TextNode(const std::string& name, int id, const Vec3& at, const std::string& text, double size, const Rgba& colour) {
    Node node(name);
    node.Id(id).At({at, {0, 180, 0}}).With(Text(text, size, colour));
    return node;
}

// ---- Clips ---------------------------------------------------------------------------------

constexpr double TurnSeconds = 1.0;
constexpr double MenuSeconds = 0.6;
// Shared by the hill's growing clips and the boss's hops of the same name, so the boss reaches the
// new foot at the moment the new section comes to rest.
constexpr double GrowSeconds = 0.8;
// Clip paths are relative to the node that holds the animation component. The map's clips sit on
// the root, so this has to match the Tilt and Turntable nodes nested in WorldMapTemplate.
const std::string Turntable = "Tilt/Turntable";

// Stations count from 1 here. Station places each one a step further back round the island, and
// this turn adds the same steps again: station 3 stands two steps back, and a turn of two steps
// brings it to the front.
double TurnOf(int station) { return (station - 1) * StationStepDegrees; }

std::vector<std::string> MapClips(Output& out) {
    std::vector<std::string> paths;
    // Writing a clip and noting its path happen together, so the list handed to the animation
    // component cannot miss a clip or name one that was not written.
    const auto write = [&](const std::string& name, double length, Json curves) {
        out.Clip(Clips + "Map/" + name, ClipFile(name, length, "Once", std::move(curves)));
        paths.push_back(Clips + "Map/" + name);
    };
    for (int n = 1; n <= StationCount; ++n) {
        const double turn = TurnOf(n);
        Json still = Json::Array();
        // A pose rather than a movement: it fixes the turn and also levels the tilt and height, so
        // the island stands right whichever menu or turning clip ran before it.
        still.Push(Held(Turntable, "localEulerAngles.y", turn)).Push(Held("Tilt", "localEulerAngles.x", 0)).Push(Held("Tilt", "localPosition.y", 0));
        write("Hill" + N(n) + "Static", 0.05, std::move(still));
        // The island tips back and sinks out of the way, so the menu stands on the sky.
        for (const bool in : {true, false}) {
            Json curves = Json::Array();
            // The turn is held while the island tips, so the chosen station stays in front. MenuIn
            // goes from 0 to -30 degrees and from 0 to -7 units; MenuOut runs the same values
            // backwards and ends in the pose of the Static clip.
            curves.Push(Held(Turntable, "localEulerAngles.y", turn))
                .Push(Eased("Tilt", "localEulerAngles.x", MenuSeconds, in ? 0 : -30, in ? -30 : 0))
                .Push(Eased("Tilt", "localPosition.y", MenuSeconds, in ? 0 : -7, in ? -7 : 0));
            write("Hill" + N(n) + (in ? "MenuIn" : "MenuOut"), MenuSeconds, std::move(curves));
        }
    }
    // Each neighbour the short way round: forwards a step, or back one.
    for (int a = 1; a <= StationCount; ++a) {
        for (const int step : {1, -1}) {
            // Adding StationCount keeps the left side of % from going negative, which C++ would
            // carry into the result. With five stations, a = 1 and step = -1 give (0 - 1 + 5) % 5
            // + 1 = 5, and a = 5 with step = 1 gives 10 % 5 + 1 = 1.
            const int b = (a - 1 + step + StationCount) % StationCount + 1;
            Json curves = Json::Array();
            // The end is one step on from the start, not TurnOf(b): from the last station to the
            // first, TurnOf(b) is 0 and would spin the island back past all the others. For those
            // wrapping pairs the end agrees with the next Static pose only while StationCount
            // steps make up 360 degrees.
            curves.Push(Eased(Turntable, "localEulerAngles.y", TurnSeconds, TurnOf(a), TurnOf(a) + step * StationStepDegrees));
            write(N(a) + "to" + N(b), TurnSeconds, std::move(curves));
        }
    }
    return paths;
}

// Relative to HillModel, which plays these clips. Station names its section nodes with the same
// function, so curves and nodes cannot drift apart.
std::string SectionPath(int k) { return "Section" + N(k); }

// Sections 1..n stand; a growing one squashes up out of the ground and wobbles to rest.
std::vector<std::string> SectionClips(Output& out) {
    std::vector<std::string> paths;
    for (int n = 1; n <= SectionCount; ++n) {
        Json curves = Json::Array();
        for (int k = 1; k <= SectionCount; ++k) {
            // For n = 2, sections 1 and 2 are switched on and the later ones off. Each section is
            // named in each clip, so the result does not depend on which clip played before.
            curves.Push(Active(SectionPath(k), k <= n));
            // Full scale is set on hidden sections too, which clears the squash left by a growing
            // clip that was cut short.
            curves.Push(Held(SectionPath(k), "localScale.y", 1)).Push(Held(SectionPath(k), "localScale.x", 1)).Push(Held(SectionPath(k), "localScale.z", 1));
        }
        const std::string name = "Section" + N(n);
        out.Clip(Clips + "Hill/" + name, ClipFile(name, 0.05, "Once", std::move(curves)));
        paths.push_back(Clips + "Hill/" + name);
    }
    // Growing starts at 2 because the first section is the hill at its smallest; there is no
    // AddSection1 clip for the hill or for the boss.
    for (int n = 2; n <= SectionCount; ++n) {
        Json curves = Json::Array();
        for (int k = 1; k <= SectionCount; ++k) {
            curves.Push(Active(SectionPath(k), k <= n));
        }
        const double t = GrowSeconds;
        // The new section is already switched on at time 0, so it starts almost flat at 0.05. With
        // t = 0.8 the keys fall at 0.28, 0.44, 0.6 and 0.8 seconds: over-tall, squashed, slightly
        // tall, then exactly 1, as the standing clip holds it.
        curves.Push(Curve(SectionPath(n), "localScale.y", {{0, 0.05}, {t * 0.35, 1.25}, {t * 0.55, 0.85}, {t * 0.75, 1.07}, {t, 1}}, "cubic"));
        for (const char* axis : {"localScale.x", "localScale.z"}) {
            // The width answers the height at the same key times: narrow (0.82) when it is tallest
            // (1.25), wide (1.12) when it is squashed (0.85). Move the keys of both curves
            // together, or the clay stops looking like one lump.
            curves.Push(Curve(SectionPath(n), axis, {{0, 1.3}, {t * 0.35, 0.82}, {t * 0.55, 1.12}, {t * 0.75, 0.96}, {t, 1}}, "cubic"));
        }
        const std::string name = "AddSection" + N(n);
        out.Clip(Clips + "Hill/" + name, ClipFile(name, t, "Once", std::move(curves)));
        paths.push_back(Clips + "Hill/" + name);
    }
    return paths;
}

// The section's front edge is its middle plus half its depth, and the boss stands BossFootOffset
// beyond that. Sections count from 1 while the array counts from 0, so the argument must lie in
// 1..SectionCount; nothing checks it.
double FootZ(int section) { return Sections[section - 1].Z + Sections[section - 1].Depth / 2 + BossFootOffset; }

std::vector<std::string> BossClips(Output& out) {
    std::vector<std::string> paths;
    const auto write = [&](const std::string& name, double length, Json curves) {
        out.Clip(Clips + "Boss/" + name, ClipFile(name, length, "Once", std::move(curves)));
        paths.push_back(Clips + "Boss/" + name);
    };
    {
        Json curves = Json::Array();
        // The boss may have been hidden, further down the hill or in mid-hop when this starts, so
        // the clip switches him on and puts him back on the ground at the first section's foot.
        curves.Push(Active("Boss", true)).Push(Held("Boss", "localPosition.z", FootZ(1))).Push(Held("Boss", "localPosition.y", 0));
        curves.Push(Curve("Boss", "localScale.y", {{0, 0.1}, {0.25, 1.2}, {0.4, 0.92}, {0.5, 1}}, "cubic"));
        write("BossAppear", 0.5, std::move(curves));
    }
    {
        Json curves = Json::Array();
        // This switches off the Boss node, not the BossRoot above it that plays the clips. The
        // other boss clips therefore each begin by switching him on again.
        curves.Push(Active("Boss", false));
        write("BossHidden", 0.05, std::move(curves));
    }
    // Down the grown hill to its new foot, in three hops.
    for (int n = 2; n <= SectionCount; ++n) {
        Json curves = Json::Array();
        // Height scale is held at 1 in case BossAppear was cut short and left him stretched or
        // squashed.
        curves.Push(Active("Boss", true)).Push(Held("Boss", "localScale.y", 1));
        // Linear, so he travels forward at an even pace while the separate height curve does the
        // hopping. The start is the foot of the section before, where the previous clip left him.
        curves.Push(Curve("Boss", "localPosition.z", {{0, FootZ(n - 1)}, {GrowSeconds, FootZ(n)}}, "linear"));
        std::vector<Key> hops;
        for (int i = 0; i <= 6; ++i) {
            // Odd keys are in the air and even ones on the ground, so seven keys make three hops,
            // about 0.27 seconds each, and the last key lands at GrowSeconds. GrowSeconds is a
            // double, so i / 6 is not cut to a whole number.
            hops.push_back({GrowSeconds * i / 6, i % 2 == 1 ? 0.18 : 0});
        }
        curves.Push(Curve("Boss", "localPosition.y", hops, "cubic"));
        write("AddSection" + N(n), GrowSeconds, std::move(curves));
    }
    return paths;
}

std::vector<std::string> PadlockClips(Output& out) {
    Json closed = Json::Array();
    // PadlockOpen ends with the lock at scale 0 and its shackle raised and turned, so this pose
    // sets each of those values back. The shackle height of 0.4 is the one its node gets in
    // Station; keep the two equal.
    closed.Push(Held("Lock", "localScale.x", 1)).Push(Held("Lock", "localScale.y", 1)).Push(Held("Lock", "localScale.z", 1));
    closed.Push(Held("Lock/Shackle", "localPosition.y", 0.4)).Push(Held("Lock/Shackle", "localEulerAngles.y", 0));
    out.Clip(Clips + "Padlock/Default", ClipFile("Default", 0.05, "Once", std::move(closed)));
    // The shackle springs up and swings open, then the lock swells and pops away.
    Json open = Json::Array();
    open.Push(Curve("Lock/Shackle", "localPosition.y", {{0, 0.4}, {0.25, 0.58}, {1.2, 0.58}}, "cubic"));
    // The swing begins at 0.2 seconds, just before the shackle reaches its full height at 0.25, so
    // it is clear of the body when it turns. The last key repeats 70 degrees to hold it open until
    // the clip ends.
    open.Push(Curve("Lock/Shackle", "localEulerAngles.y", {{0.2, 0}, {0.5, 70}, {1.2, 70}}, "cubic"));
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) {
        // The lock keeps its size until 0.7, after the swing is done at 0.5, then swells to 1.25
        // and shrinks to nothing at 1.2 seconds. Scaling Lock takes the shackle and face along, as
        // they are its children.
        open.Push(Curve("Lock", axis, {{0, 1}, {0.7, 1}, {0.95, 1.25}, {1.2, 0}}, "cubic"));
    }
    out.Clip(Clips + "Padlock/PadlockOpen", ClipFile("PadlockOpen", 1.2, "Once", std::move(open)));
    return {Clips + "Padlock/PadlockOpen", Clips + "Padlock/Default"};
}

// No paths are returned, because the animator in Station names these two clips by folder and state
// name. Renaming one here means renaming its state there. Both clips set both hearts, so either
// state undoes the other.
void HeartClips(Output& out) {
    Json locked = Json::Array();
    locked.Push(Active("Grey", true)).Push(Active("Red", false));
    out.Clip(Clips + "Heart/Locked", ClipFile("Locked", 0.05, "Once", std::move(locked)));
    // A heartbeat: two quick swells, then rest.
    Json beating = Json::Array();
    beating.Push(Active("Grey", false)).Push(Active("Red", true));
    for (const char* axis : {"localScale.x", "localScale.y"}) {
        // The first and last keys are both 1, so the one-second loop restarts without a jump.
        // Depth is left alone because the heart is a flat card.
        beating.Push(Curve("Red", axis, {{0, 1}, {0.1, 1.18}, {0.2, 1}, {0.3, 1.12}, {0.45, 1}, {1, 1}}, "cubic"));
    }
    out.Clip(Clips + "Heart/Unlocked", ClipFile("Unlocked", 1, "Loop", std::move(beating)));
}

void SkyClips(Output& out) {
    Json drift = Json::Array();
    // The Clouds card is 56 units wide and shows its picture twice, so one repeat is 28 units,
    // which is the distance drifted in one loop. Change the card's width or repeats and this
    // number has to follow.
    drift.Push(Curve("Clouds", "localPosition.x", {{0, 0}, {120, -28}}, "linear"));
    out.Clip(Clips + "Sky/CloudsDrift", ClipFile("CloudsDrift", 120, "Loop", std::move(drift)));
}

// Used both to write the clip and to attach it to the station, so the two agree. The number is the
// hill's id, not its place in the list.
std::string IntroClip(int hillId) { return Clips + "Station/Intro" + N(hillId); }

// The hill intro: the current hill's station crouches, leaps, lands with a squash and settles,
// ending as it stands, so a later intro starts from rest.
void IntroClips(Output& out, const std::vector<HillLook>& hills) {
    constexpr double length = 1.0;
    for (const HillLook& hill : hills) {
        Json curves = Json::Array();
        // Still at first, so the hop shows once the splash has faded from the map.
        curves.Push(Curve("", "localPosition.y", {{0, 0}, {0.35, 0}, {0.58, 0.55}, {0.76, 0}, {0.86, 0.12}, {0.94, 0}, {length, 0}}, "cubic"));
        // The empty path means the node that plays the clip, here IntroHop. Height runs slightly
        // ahead of the hop: a crouch at 0.4 seconds, a stretch at 0.55 just before the peak at
        // 0.58, and the hardest squash at 0.76, when the station touches down.
        curves.Push(Curve("", "localScale.y", {{0, 1}, {0.3, 1}, {0.4, 0.82}, {0.55, 1.12}, {0.76, 0.8}, {0.86, 1.06}, {0.94, 0.97}, {length, 1}}, "cubic"));
        for (const char* axis : {"localScale.x", "localScale.z"}) {
            // The sides do the reverse of the height at the same times, 1.12 wide at the landing
            // where the height is 0.8. Both end at exactly 1, so nothing is left over for the next
            // intro.
            curves.Push(Curve("", axis, {{0, 1}, {0.3, 1}, {0.4, 1.1}, {0.55, 0.93}, {0.76, 1.12}, {0.86, 0.96}, {0.94, 1.02}, {length, 1}}, "cubic"));
        }
        const std::string name = "Intro" + N(hill.Id);
        out.Clip(IntroClip(hill.Id), ClipFile(name, length, "Once", std::move(curves)));
    }
}

// ---- Meshes, pictures and materials ---------------------------------------------------------

Uv SectionUv(const Vec3& p, const Vec3& normal) {
    // Tops take the picture's grassy upper half, sides its lower half, darker near the ground.
    if (normal.y > 0.6) {
        // v stays between 0.5 and 1 and rises with z: the middle of the section, z = 0, reads
        // 0.75. The clamp keeps wide sections from running over into the side half of the picture.
        return {0.5 + p.x * 0.25, 0.5 + 0.5 * Clamp01(0.5 + p.z * 0.3)};
    }
    // v climbs from 0 at the ground to 0.48 at a height of 2 or more, so a point 1 unit up reads
    // 0.24. Stopping short of 0.5 leaves a margin below the grass. Adding x and z lets the picture
    // run along faces that look either way.
    return {0.5 + (p.x + p.z) * 0.25, 0.48 * Clamp01(p.y / 2.0)};
}

// A viewer in front sees +x on the left, so u runs against x: the edge at +half the width reads 0
// and the opposite one 1. Without the minus sign the picture would appear mirrored. v assumes that
// the shape's base is at y = 0.
Uv FrontUv(const Vec3& size, const Vec3& p) { return {0.5 - p.x / size.x, p.y / size.y}; }

// Writes a pair of meshes, the shape itself and a shell grown by OutlineThickness, saved under the
// same name with Outline added. Shapes that Station or the island node shows through Outlined are
// written this way.
void WriteShape(Output& out, const std::string& name, const Shape& shape) {
    out.Mesh(Meshes + name, shape.ToMesh().ToJson());
    out.Mesh(Meshes + name + "Outline", shape.ToOutline(OutlineThickness).ToJson());
}

// The mesh, its picture mapping and the text's place in Station all read this size, so the number
// stays centred on the board's height and just off its face if the sign is resized.
const Vec3 SignSize{0.9, 0.45, 0.08};
const Vec3 PadlockSize{0.5, 0.42, 0.22};

void MeshesAndPictures(Output& out, const std::vector<HillLook>& hills) {
    out.Texture(Textures + "Island", IslandTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    WriteShape(out, "Island", Island(IslandRadius, IslandDepth));
    out.Material(Materials + "Island", LitMaterial(Textures + "Island"));
    out.Material(Materials + "Outline", MaterialFile("Unlit/VertexColour", Json::Object()));

    out.Texture(Textures + "HillClay", HillClayTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    for (int k = 1; k <= SectionCount; ++k) {
        const SectionShape& s = Sections[k - 1];
        WriteShape(out, "Section" + N(k), RoundedBox({s.Width, s.Height, s.Depth}, 0.18, 2, SectionUv));
    }
    out.Texture(Textures + "Props", PropsTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    // The four props share one picture, a quarter each: tree upper left, bush upper right, rock
    // lower left, tuft lower right. The mesh names must match the names in the Props table, from
    // which Station builds its paths.
    out.Mesh(Meshes + "Tree", CrossedCards(1.0, 1.0, {0, 0.5}, {0.5, 1}).ToJson());
    out.Mesh(Meshes + "Bush", CrossedCards(0.8, 0.8, {0.5, 0.5}, {1, 1}).ToJson());
    out.Mesh(Meshes + "Rock", CrossedCards(0.6, 0.6, {0, 0}, {0.5, 0.5}).ToJson());
    out.Mesh(Meshes + "Tuft", CrossedCards(0.4, 0.4, {0.5, 0}, {1, 0.5}).ToJson());
    for (const HillLook& hill : hills) {
        // The hills share the HillClay and Props pictures and differ by material alone, so a new
        // hill costs two materials and no new textures. Station finds them by the hill's id.
        out.Material(Materials + "Hill" + N(hill.Id), MaterialFile("Hsv/Plain", HueProperties(Textures + "HillClay", hill)));
        out.Material(Materials + "Props" + N(hill.Id), MaterialFile("Hsv/MatrixCutout", HueProperties(Textures + "Props", hill)));
    }

    out.Texture(Textures + "PlayButton", PlayButtonSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(Textures + "ArrowButton", ArrowButtonSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material(Materials + "PlayButton", CutoutMaterial(Textures + "PlayButton"));
    out.Material(Materials + "ArrowButton", CutoutMaterial(Textures + "ArrowButton"));
    const double half = PlayButtonHeight / 2;
    // The bottom edge is half the height below zero, so the card is centred on its node and the
    // button tilts about its middle. Cards meant to stand on something, such as the badge and the
    // boss, start at 0 instead.
    out.Mesh(Meshes + "PlayButton", Card(PlayButtonWidth, -half, PlayButtonHeight, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "RightArrow", Card(ArrowSize, -ArrowSize / 2, ArrowSize, {0, 0}, {1, 1}, false).ToJson());
    // The same arrow picture with its left and right corners swapped, so one sheet and one
    // material serve both directions.
    out.Mesh(Meshes + "LeftArrow", Card(ArrowSize, -ArrowSize / 2, ArrowSize, {1, 0}, {0, 1}, false).ToJson());

    out.Texture(Textures + "Sign", SignTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "Sign", LitMaterial(Textures + "Sign"));
    WriteShape(out, "Sign", RoundedBox(SignSize, 0.03, 1, [](const Vec3& p, const Vec3&) { return FrontUv(SignSize, p); }));
    out.Texture(Textures + "Wood", WoodTexture(), TextureWrap::Repeat, TextureFilter::Bilinear);
    out.Material(Materials + "Wood", LitMaterial(Textures + "Wood"));
    WriteShape(out, "Post", RoundedBox({0.08, 0.6, 0.08}, 0.03, 1, [](const Vec3& p, const Vec3&) { return Uv{p.x + p.z, p.y}; }));

    out.Texture(Textures + "Padlock", PadlockTexture(), TextureWrap::Repeat, TextureFilter::Bilinear);
    out.Material(Materials + "Padlock", LitMaterial(Textures + "Padlock"));
    WriteShape(out, "PadlockBody", RoundedBox(PadlockSize, 0.07, 2, [](const Vec3& p, const Vec3&) { return FrontUv(PadlockSize, p); }));
    WriteShape(out, "PadlockShackle", Arch(0.32, 0.26, 0.045));
    out.Texture(Textures + "PadlockFace", PadlockFaceSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material(Materials + "PadlockFace", CutoutMaterial(Textures + "PadlockFace"));
    // The face starts 0.04 above the body's base and is 0.32 tall, so it ends at 0.36, within the
    // body's height of 0.42.
    out.Mesh(Meshes + "PadlockFace", Card(0.16, 0.04, 0.32, {0, 0}, {1, 1}, false).ToJson());

    out.Texture(Textures + "Trophy", TrophyTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "Trophy", CutoutMaterial(Textures + "Trophy"));
    out.Texture(Textures + "PillBadge", PillBadgeTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "PillBadge", CutoutMaterial(Textures + "PillBadge"));
    out.Mesh(Meshes + "Badge", Card(0.5, 0, 0.5, {0, 0}, {1, 1}, true).ToJson());
    out.Texture(Textures + "Heart", HeartSheet(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Material(Materials + "Heart", CutoutMaterial(Textures + "Heart"));
    // Grey takes the left half of the heart sheet and red the right half. Both cards have the same
    // size and place, so switching between them does not shift the heart.
    out.Mesh(Meshes + "GreyHeart", Card(0.6, -0.3, 0.6, {0, 0}, {0.5, 1}, true).ToJson());
    out.Mesh(Meshes + "RedHeart", Card(0.6, -0.3, 0.6, {0.5, 0}, {1, 1}, true).ToJson());
    // The boss sheet's tiles face a viewer in front as the run's quads do.
    out.Mesh(Meshes + "Boss", Card(1.2, 0, 1.2, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Banner", Card(2.1, -0.24, 0.48, {0, 0}, {1, 1}, true).ToJson());

    out.Texture(Textures + "FigureCard", FigureCardTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    Json figure = Json::Object();
    figure.Set("_MainTex", AssetRef(Textures + "FigureCard"));
    out.Material(Materials + "Figure", MaterialFile("Hsv/FastCutout", std::move(figure)));
    out.Mesh(Meshes + "Figure", Card(0.42, 0.02, 0.42, {0, 0}, {1, 1}, true).ToJson());

    out.Texture(Textures + "Sky", SkyTexture(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json sky = Json::Object();
    sky.Set("_MainTex", AssetRef(Textures + "Sky")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(Materials + "Sky", MaterialFile("Unlit/Texture", std::move(sky)));
    out.Mesh(Meshes + "Sky", Card(30, -7.5, 15, {0, 0}, {1, 1}, false).ToJson());
    out.Texture(Textures + "Clouds", CloudTexture(), TextureWrap::Repeat, TextureFilter::Bilinear);
    out.Material(Materials + "Clouds", MaterialFile("Unlit/Transparent", Textured(Textures + "Clouds")));
    // u runs to 2, which needs the texture's Repeat wrap. The 28 units of each repeat are also the
    // distance in SkyClips.
    out.Mesh(Meshes + "Clouds", Card(56, 0, 7, {0, 0}, {2, 1}, false).ToJson());
}

// ---- The template --------------------------------------------------------------------------

int NextId = 1;
// Hands out 1, 2, 3 and so on. An id ties a node to the references made to it, so it must not
// occur twice in one template.
int Fresh() { return NextId++; }

const Rgba DarkText = FromBytes(70, 40, 24);
const Rgba LightText = FromBytes(255, 255, 255);

Json Button(int id) {
    Json button = Json::Object();
    button.Set("_ButtonObject", Reference(id));
    return button;
}

Node ButtonNode(const std::string& name, int id, const std::string& mesh, const std::string& material, const Vec3& at,
                const std::string& sheet, int activeFps) {
    Node node(name);
    node.Id(id).Layer("Frontend").At({at, {ButtonTilt, 0, 0}}).Looks(Meshes + mesh, Materials + material);
    // The sheet's tiles count from 1: 1 to 3 play once for In, tile 4 alone is Out, and 5 to 8
    // loop for Active. The play and arrow sheets both have to follow this layout.
    node.With(SpriteComponent(sheet, ButtonColumns, ButtonRows,
                              {{"Out", 4, 4, 10, "Once"}, {"In", 1, 3, 18, "Once"}, {"Active", 5, 8, activeFps, "Loop"}}, true));
    return node;
}

// Mesh serves as both the node's name and the mesh file's name. At is relative to the station, and
// Yaw is in degrees about the upright axis.
struct Prop {
    const char* Mesh;
    Vec3 At;
    double Yaw;
};

// Each station keeps to its own wedge of the island: the middle is shared by the five peaks.
constexpr Prop Props[] = {{"Tree", {1.75, 0, 1.3}, 10}, {"Bush", {-1.55, 0, 0.3}, 30}, {"Bush", {1.0, 0, 1.9}, 0},
                          {"Rock", {-1.6, 0, 1.1}, 20},  {"Tuft", {0.6, 0, 1.95}, 0},   {"Tuft", {-1.1, 0, 0.75}, 45}};

// The ids of the objects that a hill's selector has to find. Station puts them on its nodes and
// Selector writes references to them, so both must be given the same set.
struct StationIds {
    int Left, Right, Play, Sign, SignText, HeartText, Heart, Pill, PillText, HillModel, BossRoot, Boss, Padlock, Face, Trophy, TrophyText;
};

Node Station(const HillLook& hill, int index, const StationIds& ids, const std::vector<std::string>& sectionClips,
             const std::vector<std::string>& bossClips, const std::vector<std::string>& padlockClips) {
    const int n = hill.Id;
    // The index sets the place and the id sets the names and assets. MapClips counts stations by
    // place, so its Hill3 clips suit hill 3 only if the list is ordered by id from 1.
    const double angle = FrontDegrees - index * StationStepDegrees;
    const Vec3 at{StationRadius * Sin(angle * Pi / 180), 0, StationRadius * Cos(angle * Pi / 180)};
    Node station("Station" + N(n));
    // The yaw cancels the turntable's: for index 2 it is minus two steps, and the turn that brings
    // it forward is plus two, so the front station ends up facing straight ahead.
    station.At({at, {0, -index * StationStepDegrees, 0}});
    // Everything the station shows stands on its hop, so the hill intro can bounce the lot.
    Node hop("IntroHop");
    // The hop moves this inner node and not the station, whose position on the island stays
    // untouched by the intro's curves.
    hop.With(AnimationComponent({IntroClip(n)}, false));

    Node model("HillModel");
    model.Id(ids.HillModel).With(AnimationComponent(sectionClips, false));
    for (int k = 1; k <= SectionCount; ++k) {
        const SectionShape& s = Sections[k - 1];
        Node section(SectionPath(k));
        section.At({{0, 0, s.Z}, {}}).Outlined(Meshes + "Section" + N(k), Materials + "Hill" + N(n), Outline);
        // The creatures bought at level k - 1 stand on this section's top. They are plain cards: the
        // station switches only a figure's renderer, so a stick of its own would stay behind.
        for (int c = 0; c < 3; ++c) {
            // Stations beside the selected one are never refreshed, so a figure starts hidden, as
            // do the records below: a neighbour shows no creatures or numbers it has not earned.
            Node figure("Hill" + N(n) + "Slot" + N(3 * (k - 1) + c));
            // c = 0, 1, 2 gives x at +0.3, 0 and -0.3 of the width, which is left to right for the
            // viewer. Slot numbers run on from section to section, so section 2 holds slots 3, 4
            // and 5.
            figure.At({{(1 - c) * s.Width * 0.3, s.Height, 0.05}, {ButtonTilt * 0.5, 0, 0}}).Looks(Meshes + "Figure", Materials + "Figure", false);
            section.Child(std::move(figure));
        }
        model.Child(std::move(section));
    }
    hop.Child(std::move(model));

    Node bossRoot("BossRoot");
    // The animation sits on this parent because BossHidden switches Boss itself off; a
    // switched-off object could not play the clip that brings it back.
    bossRoot.Id(ids.BossRoot).With(AnimationComponent(bossClips, false));
    Node boss("Boss");
    boss.Id(ids.Boss).At({{BossX, 0, FootZ(1)}, {}}).Looks(Meshes + "Boss", "Obstacles/Materials/ObstacleMaterial");
    boss.With(SpriteComponent("BossMonster/Sheets/Boss" + N(n), 4, 4, {{"BossWalk", 1, 6, 8, "Loop"}}, true));
    bossRoot.Child(std::move(boss));
    hop.Child(std::move(bossRoot));

    const std::string prefix = "Hill" + N(n);
    hop.Child(ButtonNode(prefix + "PlayButton", ids.Play, "PlayButton", "PlayButton", {0, PlayButtonY, PlayButtonZ}, Textures + "PlayButton", 8));
    // Left is at +ArrowX because the viewer faces the station from the front, where +x lies to the
    // left.
    hop.Child(ButtonNode(prefix + "LeftArrow", ids.Left, "LeftArrow", "ArrowButton", {ArrowX, ArrowY, ArrowZ}, Textures + "ArrowButton", 8));
    hop.Child(ButtonNode(prefix + "RightArrow", ids.Right, "RightArrow", "ArrowButton", {-ArrowX, ArrowY, ArrowZ}, Textures + "ArrowButton", 8));

    Node padlock("Padlock");
    padlock.Id(ids.Padlock).At({{0, 0, PlayButtonZ - 0.1}, {-15, 0, 0}}).With(AnimationComponent(padlockClips, false));
    Node lock("Lock");
    lock.Outlined(Meshes + "PadlockBody", Materials + "Padlock", Outline);
    // The shackle sits at 0.4, just under the body's top at 0.42, so its feet are sunk in the clay
    // while it is closed.
    lock.Child(Node("Shackle").At({{0, 0.4, 0}, {}}).Outlined(Meshes + "PadlockShackle", Materials + "Padlock", Outline));
    // Half the body's depth plus 0.01 puts the card at z = 0.12, just in front of the clay, so the
    // two surfaces do not flicker through each other.
    lock.Child(Node("Face").Id(ids.Face).At({{0, 0, PadlockSize.z / 2 + 0.01}, {}}).Looks(Meshes + "PadlockFace", Materials + "PadlockFace")
                   .With(SpriteComponent(Textures + "PadlockFace", PadlockFaceTiles, 1,
                                         {{"PadlockClosed", 1, 1, 10, "Once"}, {"PadlockOpen", 2, PadlockFaceTiles, 12, "Once"}}, true)));
    padlock.Child(std::move(lock));
    hop.Child(std::move(padlock));

    // The best flight's clay sign on a post, left of the hill.
    Node sign("BestFlight");
    sign.Id(ids.Sign).Inactive().At({{1.15, 0, 0.9}, {-10, 15, 0}});
    sign.Child(Node("Post").Outlined(Meshes + "Post", Materials + "Wood", Outline));
    Node board("Board");
    board.At({{0, 0.5, 0.05}, {}}).Outlined(Meshes + "Sign", Materials + "Sign", Outline);
    board.Child(TextNode("BestFlightText", ids.SignText, {0.08, SignSize.y / 2, SignSize.z / 2 + 0.02}, "0", 0.07, DarkText));
    sign.Child(std::move(board));
    hop.Child(std::move(sign));

    Json animator = Json::Object();
    Json states = Json::Array();
    for (const char* state : {"Locked", "Unlocked"}) {
        Json entry = Json::Object();
        entry.Set("_Name", Json::String(state)).Set("_Clip", AssetRef(Clips + "Heart/" + state));
        states.Push(std::move(entry));
    }
    Json transitions = Json::Array();
    for (const char* state : {"Locked", "Unlocked"}) {
        Json entry = Json::Object();
        // Either state can be entered from any other when the bool of the same name is set, so the
        // state name doubles as the parameter name and as the clip's file name.
        entry.Set("_From", Json::String("Any")).Set("_To", Json::String(state)).Set("_Parameter", Json::String(state)).Set("_Value", Json::Bool(true));
        transitions.Push(std::move(entry));
    }
    animator.Set("_States", std::move(states)).Set("_Transitions", std::move(transitions)).Set("_DefaultState", Json::String("Locked"));
    Node heart("Heart");
    heart.Id(ids.Heart).With(Component("Animator", std::move(animator)));
    heart.Child(Node("Grey").Looks(Meshes + "GreyHeart", Materials + "Heart"));
    // Red starts switched off to match the default state, Locked, so the right heart shows even
    // before the animator has run.
    heart.Child(Node("Red").Inactive().Looks(Meshes + "RedHeart", Materials + "Heart"));
    Node monsterLove("MonsterLove");
    monsterLove.At({{1.05, 1.45, 0.8}, {-15, 15, 0}}).Child(std::move(heart));
    monsterLove.Child(TextNode("MonsterLoveBestText", ids.HeartText, {0, 0, 0.02}, "0", 0.05, LightText));
    hop.Child(std::move(monsterLove));

    Node pill("PowerPlays");
    pill.Id(ids.Pill).Inactive().At({{-0.75, 0.6, PlayButtonZ + 0.1}, {ButtonTilt, 0, 0}});
    pill.Child(Node("Badge").At({{0, 0, 0}, {}, 0.8}).Looks(Meshes + "Badge", Materials + "PillBadge"));
    // The badge is 0.5 tall at scale 0.8, so 0.4 in all, and y = 0.2 puts the number at its
    // middle. The small z keeps the text in front of the card.
    pill.Child(TextNode("PowerPlaysText", ids.PillText, {0, 0.2, 0.03}, "0", 0.045, DarkText));
    hop.Child(std::move(pill));

    Node trophy("Trophy");
    // On the summit: the beaten boss's cup crowns the hill.
    trophy.Id(ids.Trophy).Inactive().At({{0, Sections[0].Height, Sections[0].Z}, {-10, 0, 0}, 0.8});
    trophy.Child(Node("Cup").Looks(Meshes + "Badge", Materials + "Trophy"));
    trophy.Child(TextNode("TrophyText", ids.TrophyText, {0, 0.3, 0.03}, "0", 0.045, DarkText));
    hop.Child(std::move(trophy));

    Json key = Json::Object();
    key.Set("LocalisationKey", Json::String("HILL_Title_" + N(n)));
    Node banner("Banner");
    // The banner hangs 0.24 either side of its middle, so its lower edge is about 0.51 above the
    // summit, clear of the cup, which is 0.4 tall at its scale of 0.8.
    banner.At({{0, Sections[0].Height + 0.75, Sections[0].Z - 0.2}, {-10, 0, 0}}).Looks(Meshes + "Banner", Materials + "Sign");
    Node title("Title");
    // The text is left empty and a localisation key is attached instead, HILL_Title_3 for hill 3.
    // The half turn is the one TextNode gives: without it the title would face away from the
    // viewer.
    title.At({{0, 0, 0.02}, {0, 180, 0}}).With(Text("", 0.065, DarkText)).With(Component("LocalisableText", std::move(key)));
    banner.Child(std::move(title));
    hop.Child(std::move(banner));

    for (const Prop& prop : Props) {
        hop.Child(Node(prop.Mesh).At({prop.At, {0, prop.Yaw, 0}}).Looks(Meshes + prop.Mesh, Materials + "Props" + N(n)));
    }
    station.Child(std::move(hop));
    return station;
}

// A reference with a second argument points at that component on the object; without one it points
// at the object itself. The components named here must be among those Station puts on the same
// ids.
Json Selector(const HillLook& hill, const StationIds& ids) {
    Json padlock = Json::Object();
    padlock.Set("_ModelAnimation", Reference(ids.Padlock, "Animation")).Set("_SpriteAnimation", Reference(ids.Face, "AnimatedSprite"));
    Json selector = Json::Object();
    selector.Set("_HillID", Json::Number(hill.Id))
        .Set("_hillHierarchyPrefix", Json::Number(hill.Id))
        .Set("_LeftArrow", Button(ids.Left))
        .Set("_RightArrow", Button(ids.Right))
        .Set("_PlayButton", Button(ids.Play))
        .Set("_BestBeanObject", Reference(ids.Sign))
        .Set("_BestBeanText", Reference(ids.SignText, "TextMesh"))
        .Set("_BestMonsterLoveText", Reference(ids.HeartText, "TextMesh"))
        .Set("_PowerPlaysObject", Reference(ids.Pill))
        .Set("_PowerPlaysText", Reference(ids.PillText, "TextMesh"))
        .Set("_UpgradeAnimation", Reference(ids.HillModel, "Animation"))
        .Set("_BossAnimation", Reference(ids.BossRoot, "Animation"))
        .Set("_Padlock", std::move(padlock))
        .Set("_Boss", Reference(ids.Boss, "MeshRenderer"))
        .Set("_BossMaterialNormal", AssetRef("Obstacles/Materials/ObstacleMaterial"))
        .Set("_BossMaterialDefeated", AssetRef("Obstacles/Materials/BossDefeated"))
        .Set("_BossAnimatedSprite", Reference(ids.Boss, "AnimatedSprite"))
        .Set("_Trophy", Reference(ids.Trophy))
        .Set("_TrophyText", Reference(ids.TrophyText, "TextMesh"))
        .Set("_MonsterLoveIconAnimator", Reference(ids.Heart, "Animator"));
    return selector;
}

StationIds FreshIds() {
    StationIds ids{};
    // The list has to name each field of StationIds. A field added to the struct but not here
    // would stay 0, an id that Fresh does not hand out once WorldMapTemplate has started the count
    // at 1.
    for (int* id : {&ids.Left, &ids.Right, &ids.Play, &ids.Sign, &ids.SignText, &ids.HeartText, &ids.Heart, &ids.Pill, &ids.PillText,
                    &ids.HillModel, &ids.BossRoot, &ids.Boss, &ids.Padlock, &ids.Face, &ids.Trophy, &ids.TrophyText}) {
        *id = Fresh();
    }
    return ids;
}

Json WorldMapTemplate(const std::vector<HillLook>& hills, const std::vector<std::string>& mapClips,
                      const std::vector<std::string>& sectionClips, const std::vector<std::string>& bossClips,
                      const std::vector<std::string>& padlockClips) {
    // Starting the count again makes the ids depend on the hills alone, so repeated runs write the
    // same template.
    NextId = 1;
    Node turntable("Turntable");
    Json selectors = Json::Array();
    // Hills beyond StationCount are left out, since there are no turning clips for them; a shorter
    // list leaves empty places on the island.
    for (std::size_t i = 0; i < hills.size() && i < StationCount; ++i) {
        // One set of ids goes to both the station and its selector, which is what joins the
        // controller to the right buttons, texts and animations.
        const StationIds ids = FreshIds();
        turntable.Child(Station(hills[i], static_cast<int>(i), ids, sectionClips, bossClips, padlockClips));
        selectors.Push(Selector(hills[i], ids));
    }
    turntable.Child(Node("Island").Outlined(Meshes + "Island", Materials + "Island", Outline));
    // The front station stands at the map's origin; the island's centre is behind it and to its side.
    const double front = FrontDegrees * Pi / 180;
    Node tilt("Tilt");
    // Only x and z are shifted, and the map's clips animate just the height and the tilt of this
    // node, so the offset survives them. The turntable sits inside it, so the island turns about
    // its own centre.
    tilt.At({{-StationRadius * Sin(front), 0, -StationRadius * Cos(front)}, {}}).Child(std::move(turntable));

    Json controller = Json::Object();
    controller.Set("_Hills", std::move(selectors));
    // The story component gathers the stations' intro hops below it; it has no cues of its own.
    Node root("WorldMap");
    root.With(Component("FrontendWorldController", std::move(controller)))
        .With(AnimationComponent(mapClips, false))
        .With(Component("StoryComponent", Json::Object()))
        .Child(std::move(tilt));
    return root.ToJson();
}

void SkyTemplate(Output& out) {
    Node sky("Sky");
    // The clip moves the child named Clouds, so the sky card behind it stays still.
    sky.With(AnimationComponent({Clips + "Sky/CloudsDrift"}, true)).Looks(Meshes + "Sky", Materials + "Sky");
    sky.Child(Node("Clouds").At({{0, 1.5, -1}, {}}).Looks(Meshes + "Clouds", Materials + "Clouds"));
    out.Template(Root + "Sky", sky.ToJson());
}

} // namespace

// Pictures, meshes and clips are written first, then the templates that refer to them by path. The
// map, section, boss and padlock clips must come before WorldMapTemplate because it needs their
// lists of paths; the heart, sky and intro clips return none, as their nodes spell out the paths
// themselves.
void WorldMapArt(Output& out, const std::vector<HillLook>& hills) {
    MeshesAndPictures(out, hills);
    const std::vector<std::string> mapClips = MapClips(out);
    const std::vector<std::string> sectionClips = SectionClips(out);
    const std::vector<std::string> bossClips = BossClips(out);
    const std::vector<std::string> padlockClips = PadlockClips(out);
    HeartClips(out);
    SkyClips(out);
    IntroClips(out, hills);
    out.Template("Frontend/WorldMap", WorldMapTemplate(hills, mapClips, sectionClips, bossClips, padlockClips));
    SkyTemplate(out);
}

} // namespace artgen
