// The monsters' sheets and the flip-books that play them, the shared materials their meshes
// wear, and a model template per sheet: the billboard, its exclamation mark, the shadows and the
// meshes a few monsters add.
#include "Maths.h"
#include "MonsterSheets.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Anim;
using monsters::GroundQuad;
using monsters::Sheet;
using monsters::StandingQuad;

constexpr int TilePixels = 128;
const char* const Materials = "Obstacles/Materials/";

// Tiles are numbered from 1 across the top row first. They are painted side by side on the
// machine's cores: each tile is its own, so the picture does not depend on their order.
Image Paint(const Sheet& sheet) {
    Image image(sheet.Columns * TilePixels, sheet.Rows * TilePixels, {0, 0, 0, 0});
    const monsters::TilePainter painter(TilePixels, monsters::SeedOf(sheet.Name));
    std::vector<monsters::TileJob> jobs;
    for (const Anim& anim : sheet.Anims) {
        for (int frame = 0; anim.Frame && frame < anim.Frames; ++frame) {
            jobs.push_back({anim.StartTile - 1 + frame, [&anim, frame] { return anim.Frame(frame); }});
        }
    }
    painter.PaintTiles(image, sheet.Columns, jobs);
    if (sheet.HueShifted && !monsters::IsRedBased(image)) {
        throw std::logic_error(sheet.Name + " has a colour a hue shift would not follow");
    }
    return image;
}

// The flip-book a visuals template clones: every animation of the sheet, "Default" first. The
// tile scale is written with each frame, since the shared materials serve sheets of every size.
Json FlipBook(const Sheet& sheet) {
    std::vector<monsters::FlipBookAnim> anims;
    for (const Anim& anim : sheet.Anims) {
        anims.push_back({anim.Name, anim.StartTile, anim.Frames, anim.Fps, anim.Once});
    }
    return monsters::FlipBookTemplate(sheet.Name, "Obstacles/Sheets/" + sheet.Name, sheet.Columns, sheet.Rows, anims);
}

Image ShadowBlob() {
    Image image(128, 64);
    image.Paint([](int x, int y) {
        const double dx = (x + 0.5) / 64 - 1;
        const double dy = (y + 0.5) / 32 - 1;
        const double r = std::sqrt(dx * dx + dy * dy);
        return Rgba{0.08, 0.06, 0.09, 0.55 * (1 - SmoothStep(0.2, 0.95, r))};
    });
    return image;
}

// The properties a monster's material copy is given when it is coloured and animated, written
// here so that setting them later only changes values.
Json AnimatedProperties() {
    Json properties = Json::Object();
    properties.Set("_MainTex_Scale", Json::Numbers({1, 1})).Set("_MainTex_Offset", Json::Numbers({0, 0}));
    return properties;
}

// Hue 0, saturation and value 1: the red base as painted.
Json HueProperties() {
    Json properties = AnimatedProperties();
    properties.Set("_HueShift", Json::Number(0))
        .Set("_Sat", Json::Number(1))
        .Set("_Val", Json::Number(1))
        .Set("_VSU", Json::Number(1))
        .Set("_VSW", Json::Number(0));
    for (const char* channel : {"_RR", "_RG", "_RB", "_GR", "_GG", "_GB", "_BR", "_BG", "_BB"}) {
        properties.Set(channel, Json::Number(channel[1] == channel[2] ? 1 : 0));
    }
    return properties;
}

Json ShadowProperties(const Rgba& tint) {
    Json properties = AnimatedProperties();
    properties.Set("_MainTex", AssetRef("Obstacles/Sheets/Shadow")).Set("_Color", Json::Numbers({tint.r, tint.g, tint.b, tint.a}));
    return properties;
}

void SharedMaterials(Output& out) {
    const std::string m = Materials;
    out.Material(m + "ObstacleHSVMaterial", MaterialFile("Hsv/FastCutout", HueProperties()));
    out.Material(m + "ObstacleHSVMaterialSolid", MaterialFile("Hsv/Fast", HueProperties()));
    out.Material(m + "ObstacleHSVMaterialAlt", MaterialFile("Hsv/FastCutout", HueProperties()));
    out.Material(m + "ObstacleHSVMaterialVert", MaterialFile("Hsv/FastVertexColour", HueProperties()));
    Json white = AnimatedProperties();
    white.Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(m + "ObstacleMaterial", MaterialFile("Unlit/Cutout", white));
    out.Material(m + "ObstacleMaterialSolid", MaterialFile("Unlit/Texture", white));
    out.Material(m + "ObstacleMatVertCol", MaterialFile("Unlit/VertexColour", AnimatedProperties()));
    // A shadow shows the monster's own picture, darkened; until a flip-book gives it one, a blob.
    const Rgba shade{0.12, 0.1, 0.14, 0.6};
    out.Material(m + "ObstacleShadowMaterial", MaterialFile("Unlit/Transparent", ShadowProperties(shade)));
    out.Material(m + "ObstacleShadowVertColMat", MaterialFile("Unlit/Transparent", ShadowProperties(shade)));
    // The exclamation mark's flip-book writes only its tile's place: its sheet is one row of four.
    Json mark = Json::Object();
    mark.Set("_MainTex_Scale", Json::Numbers({0.25, 1}))
        .Set("_MainTex_Offset", Json::Numbers({0, 0}))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(m + "SquashableMat", MaterialFile("Unlit/Cutout", std::move(mark)));
    out.Material(m + "SquashableShadMat", MaterialFile("Unlit/Transparent", ShadowProperties({1, 1, 1, 1})));
    Json arch = Json::Object();
    arch.Set("_MainTex", AssetRef("Obstacles/Sheets/Native2Extra"))
        .Set("_MainTex_Scale", Json::Numbers({0.25, 1}))
        .Set("_MainTex_Offset", Json::Numbers({0, 0}))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(m + "ObstacleRainbowExtra", MaterialFile("Unlit/Cutout", std::move(arch)));
}

Json MeshObject(const std::string& name, const std::string& mesh, const std::string& material, bool shown = true) {
    Json filterFields = Json::Object();
    filterFields.Set("_Mesh", AssetRef(mesh));
    Json filter = Json::Object();
    filter.Set("type", Json::String("MeshFilter")).Set("fields", std::move(filterFields));
    Json materials = Json::Array();
    materials.Push(AssetRef(Materials + material));
    Json rendererFields = Json::Object();
    rendererFields.Set("_Materials", std::move(materials));
    Json renderer = Json::Object();
    renderer.Set("type", Json::String("MeshRenderer"));
    if (!shown) {
        renderer.Set("enabled", Json::Bool(false));
    }
    renderer.Set("fields", std::move(rendererFields));
    Json components = Json::Array();
    components.Push(std::move(filter)).Push(std::move(renderer));
    Json object = Json::Object();
    object.Set("name", Json::String(name)).Set("components", std::move(components));
    return object;
}

// The sheet's model: "Character" turns to the camera and holds the picture and the exclamation
// mark (hidden until the monster is too big to squash); the shadows stay flat. The puffball adds
// its ducked cap lying flat, the rainbow its arch across the hill and a shadow as wide.
Json ModelTemplate(const Sheet& sheet) {
    const bool rainbow = sheet.Name == "Native2";
    Json characterChildren = Json::Array();
    characterChildren
        .Push(MeshObject("CharacterModel", "Obstacles/Meshes/CharacterModel",
                         sheet.HueShifted ? "ObstacleHSVMaterial" : "ObstacleMaterial"))
        .Push(MeshObject("Squashable", "Obstacles/Meshes/Squashable", "SquashableMat", false));
    Json character = Json::Object();
    character.Set("name", Json::String("Character"));
    if (rainbow) {
        // The cloud sits on the arch's crown.
        Json transform = Json::Object();
        transform.Set("position", Json::Numbers({0, 1.05, 0}));
        character.Set("transform", std::move(transform));
    }
    character.Set("children", std::move(characterChildren));
    Json children = Json::Array();
    children.Push(std::move(character));
    if (sheet.Name == "Native5") {
        children.Push(MeshObject("CharacterModelAlt", "Obstacles/Meshes/CharacterModelFlat", "ObstacleHSVMaterialAlt"));
    }
    if (rainbow) {
        children.Push(MeshObject("CharacterModelExtra", "Obstacles/Meshes/RainbowArch", "ObstacleRainbowExtra"));
    }
    children
        .Push(MeshObject("CharacterShadow", rainbow ? "Obstacles/Meshes/RainbowShadow" : "Obstacles/Meshes/CharacterShadow",
                         "ObstacleShadowMaterial"))
        .Push(MeshObject("SquashableShad", "Obstacles/Meshes/SquashableShad", "SquashableShadMat", false));
    Json root = Json::Object();
    root.Set("name", Json::String(sheet.Name)).Set("children", std::move(children));
    return root;
}

} // namespace

void MonsterArt(Output& out) {
    out.Mesh("Obstacles/Meshes/CharacterModel", StandingQuad(1, 0, 1, 1).ToJson());
    out.Mesh("Obstacles/Meshes/CharacterShadow", GroundQuad(1, -0.25, 0.25, 0.01).ToJson());
    // A little in front of the picture it shares a plane with, so a big monster's head never
    // fights it for depth.
    out.Mesh("Obstacles/Meshes/Squashable", StandingQuad(0.5, 0.95, 1.45, 1, 0.05).ToJson());
    out.Mesh("Obstacles/Meshes/SquashableShad", GroundQuad(0.4, -0.1, 0.1, 0.012).ToJson());
    out.Mesh("Obstacles/Meshes/CharacterModelFlat", GroundQuad(1, -0.3, 0.7, 0.02).ToJson());
    out.Mesh("Obstacles/Meshes/RainbowArch", StandingQuad(2.8, 0, 1.4, -1).ToJson());
    out.Mesh("Obstacles/Meshes/RainbowShadow", GroundQuad(2.8, -0.35, 0.35, 0.01).ToJson());
    out.Texture("Obstacles/Sheets/Shadow", ShadowBlob(), TextureWrap::Clamp, TextureFilter::Bilinear);
    SharedMaterials(out);
    for (const Sheet& sheet : monsters::Sheets()) {
        out.Texture("Obstacles/Sheets/" + sheet.Name, Paint(sheet), TextureWrap::Repeat, TextureFilter::Bilinear);
        out.Template("Obstacles/Animations/" + sheet.Name, FlipBook(sheet));
        if (sheet.Name != "Native2Extra") {
            out.Template("Obstacles/Models/" + sheet.Name, ModelTemplate(sheet));
        }
    }
}

} // namespace artgen
