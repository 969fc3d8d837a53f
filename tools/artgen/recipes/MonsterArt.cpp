// The monsters' sheets, their stand-in materials showing the first tile, the billboard and
// shadow quads, and a model template per sheet tying them together.
#include "Maths.h"
#include "MonsterArtFigures.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

using monsters::Figure;

constexpr int TilePixels = 128;

struct Sheet {
    std::string Name;
    // Tiles across and down.
    int Tiles = 4;
    int Frames = monsters::IdleFrames;
    // Drawn in the red base for the game's hue shifts, or in the sheet's own colours.
    bool HueShifted = true;
    std::function<Figure(int frame)> Frame;
};

std::vector<Sheet> Sheets() {
    std::vector<Sheet> sheets{
        {"CreatureA", 4, monsters::IdleFrames, true, monsters::RoundBlob},
        {"CreatureB", 4, monsters::IdleFrames, true, monsters::PearWithEars},
        {"CreatureC", 4, monsters::IdleFrames, true, monsters::Horned},
        {"CreatureD", 4, monsters::IdleFrames, true, monsters::Spiky},
        {"CreatureE", 4, monsters::IdleFrames, true, monsters::Crested},
        {"LittleChap", 4, monsters::IdleFrames, true, monsters::Imp},
        {"LoveBug", 4, monsters::IdleFrames, true, monsters::LoveBug},
        {"Native1", 4, monsters::IdleFrames, true, monsters::Puddle},
        {"Native2", 4, monsters::IdleFrames, true, monsters::RainbowArch},
        {"Native3", 4, monsters::IdleFrames, true, monsters::GroundMouth},
        {"Native4", 4, monsters::IdleFrames, true, monsters::DungMound},
        {"Native5", 4, monsters::IdleFrames, true, monsters::Puffball},
        {"TrapSpikes", 4, monsters::IdleFrames, false, monsters::Spikes},
        {"TrapJaw", 4, monsters::IdleFrames, false, monsters::Jaw},
        {"TrapThorn", 4, monsters::IdleFrames, false, monsters::ThornBall},
        {"TrapWorm", 4, monsters::IdleFrames, false, monsters::WormMound},
        {"PowerPlay", 2, monsters::PillFrames, true, monsters::PowerPill},
    };
    // The walker sheets: a row for every heading's walk; the first, north, walks down the hill.
    for (int variant = 1; variant <= 5; ++variant) {
        sheets.push_back({"Rascal" + std::to_string(variant), 8, monsters::IdleFrames, true,
                          [variant](int frame) { return monsters::Rascal(variant, frame); }});
    }
    return sheets;
}

// Each sheet's clay its own mottle, whatever order the table lists them in.
std::uint64_t SeedOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// Tiles are numbered from 1 across the top row first; frame f goes in tile f + 1.
Image Paint(const Sheet& sheet) {
    Image image(sheet.Tiles * TilePixels, sheet.Tiles * TilePixels, {0, 0, 0, 0});
    const std::uint64_t seed = SeedOf(sheet.Name);
    for (int frame = 0; frame < sheet.Frames; ++frame) {
        const int left = frame % sheet.Tiles * TilePixels;
        const int top = frame / sheet.Tiles * TilePixels;
        monsters::PaintTile(image, left, top, TilePixels, sheet.Frame(frame), seed);
    }
    if (sheet.HueShifted && !monsters::IsRedBased(image)) {
        throw std::logic_error(sheet.Name + " has a colour a hue shift would not follow");
    }
    return image;
}

// Texture v runs up the picture, so the top row of tiles starts one tile below v = 1.
Json StandInMaterial(const Sheet& sheet) {
    const double tile = 1.0 / sheet.Tiles;
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef("Obstacles/Sheets/" + sheet.Name))
        .Set("_MainTex_Scale", Json::Numbers({tile, tile}))
        .Set("_MainTex_Offset", Json::Numbers({0, 1 - tile}));
    return MaterialFile(sheet.HueShifted ? "Hsv/FastCutout" : "Unlit/Cutout", std::move(properties));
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

// A 1 m square standing on its bottom edge's middle. Turned to the billboard rotation its +z
// points at the camera, so it faces +z, and its +x is the camera's left: u runs along -x.
MeshBuilder BillboardQuad() {
    MeshBuilder quad;
    const Vec3 towardCamera{0, 0, 1};
    const auto a = quad.Add({0.5, 0, 0}, towardCamera, {0, 0});
    const auto b = quad.Add({0.5, 1, 0}, towardCamera, {0, 1});
    const auto c = quad.Add({-0.5, 1, 0}, towardCamera, {1, 1});
    const auto d = quad.Add({-0.5, 0, 0}, towardCamera, {1, 0});
    quad.AddQuad(a, b, c, d);
    return quad;
}

// Lying on the ground, a hair above it so the two never fight over depth.
MeshBuilder ShadowQuad() {
    MeshBuilder quad;
    const Vec3 up{0, 1, 0};
    const double lift = 0.01;
    const auto a = quad.Add({-0.5, lift, -0.25}, up, {0, 0});
    const auto b = quad.Add({-0.5, lift, 0.25}, up, {0, 1});
    const auto c = quad.Add({0.5, lift, 0.25}, up, {1, 1});
    const auto d = quad.Add({0.5, lift, -0.25}, up, {1, 0});
    quad.AddQuad(a, b, c, d);
    return quad;
}

Json MeshObject(const std::string& name, const std::string& mesh, const std::string& material) {
    Json filterFields = Json::Object();
    filterFields.Set("_Mesh", AssetRef(mesh));
    Json filter = Json::Object();
    filter.Set("type", Json::String("MeshFilter")).Set("fields", std::move(filterFields));
    Json materials = Json::Array();
    materials.Push(AssetRef(material));
    Json rendererFields = Json::Object();
    rendererFields.Set("_Materials", std::move(materials));
    Json renderer = Json::Object();
    renderer.Set("type", Json::String("MeshRenderer")).Set("fields", std::move(rendererFields));
    Json components = Json::Array();
    components.Push(std::move(filter)).Push(std::move(renderer));
    Json object = Json::Object();
    object.Set("name", Json::String(name)).Set("components", std::move(components));
    return object;
}

// The sheet's model: "Character" turns to the camera and holds the picture; the shadow stays
// flat beside it.
Json ModelTemplate(const Sheet& sheet) {
    Json characterChildren = Json::Array();
    characterChildren.Push(
        MeshObject("CharacterModel", "Obstacles/Meshes/CharacterModel", "Obstacles/Materials/StandIn/" + sheet.Name));
    Json character = Json::Object();
    character.Set("name", Json::String("Character")).Set("children", std::move(characterChildren));
    Json children = Json::Array();
    children.Push(std::move(character))
        .Push(MeshObject("CharacterShadow", "Obstacles/Meshes/CharacterShadow", "Obstacles/Materials/StandIn/Shadow"));
    Json root = Json::Object();
    root.Set("name", Json::String(sheet.Name)).Set("children", std::move(children));
    return root;
}

} // namespace

void MonsterArt(Output& out) {
    out.Mesh("Obstacles/Meshes/CharacterModel", BillboardQuad().ToJson());
    out.Mesh("Obstacles/Meshes/CharacterShadow", ShadowQuad().ToJson());
    out.Texture("Obstacles/Sheets/Shadow", ShadowBlob(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json shadow = Json::Object();
    shadow.Set("_MainTex", AssetRef("Obstacles/Sheets/Shadow")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("Obstacles/Materials/StandIn/Shadow", MaterialFile("Unlit/Transparent", std::move(shadow)));
    for (const Sheet& sheet : Sheets()) {
        out.Texture("Obstacles/Sheets/" + sheet.Name, Paint(sheet), TextureWrap::Repeat, TextureFilter::Bilinear);
        out.Material("Obstacles/Materials/StandIn/" + sheet.Name, StandInMaterial(sheet));
        out.Template("Obstacles/Models/" + sheet.Name, ModelTemplate(sheet));
    }
}

} // namespace artgen
