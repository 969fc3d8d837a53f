// The prize machine's scene: the clay character's part quads, its hat brim with the turning ring of
// shop tiles, its buttons, board, arrow, speech bubbles and figures, the rock it floats over at the
// right of the world map, the cameras that look at it, and its clips.
//
// Every camera here shares the world map's rotation (looking along -z, 25 degrees down), so the
// machine faces +z and the brim's front tile is its +z side. The brim model turns about its local
// z, which points down the world's y: a growing angle carries the front to the viewer's right.
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "SceneNodes.h"
#include "WorldMapShapes.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace artgen {
namespace {

using namespace scene;
using worldmap::Card;
using worldmap::Shape;

const std::string Root = "Quib/";
const std::string Meshes = Root + "Meshes/";
const std::string Clips = Root + "Clips/";
const std::string Materials = Root + "Materials/";
const std::string Font = "Fonts/DejaVuSans-Bold";
const std::string Layer = "Quib";

// Where the machine floats: in the right third of the world map's hill-side view, clear of the
// island, its middle about 1.5 above the view's centre.
const Vec3 MachineAt{-5.3, 1.91, 0};
constexpr double CameraPitch = 25;
// Just under 16:9, so 16:9 and wider windows draw the machine's views as they always have.
constexpr double WideAspect = 1.7777;
constexpr double CameraDistance = 30;

// The part pictures share one frame, 3.2 across, centred on the machine.
constexpr double PartSize = 3.2;
constexpr double PixelsPerTile = 256;
double FrameY(double pixelY) { return PartSize / 2 - pixelY * PartSize / PixelsPerTile; }
const double NoseY = FrameY(150);
const double MouthY = FrameY(182);
constexpr double PartStep = 0.01;

// The brim sits on the drawn crown's base as a viewer above sees it, a little up the band so the
// eyes stay clear; the picking plane runs through the tiles' hearts, so a tap's direction from
// the wheel's centre is the tapped tile's.
constexpr double BrimTop = 0.98;
constexpr double TileSize = 0.44;
constexpr double TileLean = 40; // degrees back from upright, so a front tile faces the cameras
constexpr double TileBelowPlane = 0.58 * TileSize;
const double PlaneY = BrimTop + TileBelowPlane * Cos(TileLean * Pi / 180);
constexpr double TileRadius = 1.13;
constexpr double BrimInner = 0.55;
constexpr double BrimOuter = 1.4;
constexpr double PickInner = 0.3;
constexpr double PickOuter = 1.85;
constexpr std::array<double, 14> SlotRotations{78, 51, 25, 359, 334.5, 310, 286, 262, 235.5, 209.5, 184, 159.5, 132, 105.5};

constexpr double OutlineThickness = 0.03;
constexpr double LumpSize = 0.5;
// The lump stands on the tongue at the bottom of the widest open mouth's hole.
const double LumpBottom = FrameY(210);

// A point of a tile's frame picture (pixels, y down) in the tile's frame; a viewer in front sees
// +x on the left.
Vec3 TileSpot(double pixelX, double pixelY, double z) {
    const double unit = TileSize / PixelsPerTile;
    return {TileSize / 2 - pixelX * unit, TileSize - TileBelowPlane - pixelY * unit, z};
}

std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Every object of the machine is on its layer, which only the cameras that show it draw.
Node Part(const std::string& name) {
    Node node(name);
    node.Layer(Layer);
    return node;
}

Node Placed(const std::string& name, const Vec3& at, const Vec3& rotation = {}, double scale = 1) {
    Node node = Part(name);
    node.At({at, rotation, scale});
    return node;
}

// A quad that faces the cameras, which look 25 degrees down.
constexpr Vec3 FacingCameras{-CameraPitch, 0, 0};
// Texts read from their back, so they turn round to face the viewer.
constexpr Vec3 TurnedRound{0, 180, 0};

int NextId = 1;
int Fresh() { return NextId++; }

// ---- Meshes --------------------------------------------------------------------------------

MeshBuilder Square(double size) { return Card(size, -size / 2, size, {0, 0}, {1, 1}, false); }

// A flat ring in the xy plane facing -z: its object turns it so -z is up.
MeshBuilder FlatRing(double inner, double outer, int segments) {
    MeshBuilder mesh;
    const Vec3 up{0, 0, -1};
    std::vector<std::uint32_t> in, out;
    for (int s = 0; s <= segments; ++s) {
        const double a = 2 * Pi * s / segments;
        const Vec3 dir{Cos(a), Sin(a), 0};
        in.push_back(mesh.Add(dir * inner, up, {0.5 + dir.x * inner / outer / 2, 0.5 + dir.y * inner / outer / 2}));
        out.push_back(mesh.Add(dir * outer, up, {0.5 + dir.x / 2, 0.5 + dir.y / 2}));
    }
    for (int s = 0; s < segments; ++s) {
        mesh.AddQuad(in[s], out[s], out[s + 1], in[s + 1]);
    }
    return mesh;
}

struct ProfilePoint {
    double Radius;
    double Height; // above the brim's top
    double NormalOut;
    double NormalUp;
};

// The clay brim: a thick flat ring with its outer edge rolled, in the brim model's frame (z down,
// its top at z = `top`), taking the ring picture straight from above.
Shape Brim(double top) {
    const std::vector<ProfilePoint> profile = {
        {BrimInner, -0.06, -1, 0},  {BrimInner, 0.02, -0.5, 0.85}, {0.75, 0.0, 0, 1},   {1.05, -0.01, 0, 1},
        {1.28, 0.015, 0.3, 0.95},   {BrimOuter, 0.0, 1, 0},        {1.33, -0.06, 0.4, -0.9}, {BrimInner + 0.05, -0.07, 0, -1}};
    constexpr int Segments = 40;
    Shape shape;
    std::vector<std::vector<std::uint32_t>> rings;
    for (const ProfilePoint& p : profile) {
        std::vector<std::uint32_t> ring;
        for (int s = 0; s <= Segments; ++s) {
            const double a = 2 * Pi * s / Segments;
            const Vec3 out{Cos(a), Sin(a), 0};
            const Vec3 normal = Normalised(out * p.NormalOut + Vec3{0, 0, -p.NormalUp});
            const Vec3 at = out * p.Radius + Vec3{0, 0, top - p.Height};
            ring.push_back(shape.Add(at, normal, {0.5 + at.x / BrimOuter / 2, 0.5 + at.y / BrimOuter / 2}));
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const std::vector<std::uint32_t>& a = rings[k];
        const std::vector<std::uint32_t>& b = rings[(k + 1) % rings.size()];
        for (int s = 0; s < Segments; ++s) {
            shape.AddQuad(a[s], b[s], b[s + 1], a[s + 1]);
        }
    }
    return shape;
}

void WriteMeshes(Output& out) {
    out.Mesh(Meshes + "Part", Square(PartSize).ToJson());
    out.Mesh(Meshes + "PickRing", FlatRing(PickInner, PickOuter, 48).ToJson());
    const Shape brim = Brim(TileBelowPlane * Cos(TileLean * Pi / 180));
    out.Mesh(Meshes + "Brim", brim.ToMesh().ToJson());
    out.Mesh(Meshes + "BrimOutline", brim.ToOutline(OutlineThickness).ToJson());
    out.Mesh(Meshes + "TileFrame", Card(TileSize, -TileBelowPlane, TileSize, {0, 0}, {1, 1}, false).ToJson());
    // A patch of the brim's clay half way out on its ring picture.
    out.Mesh(Meshes + "TileBack", Card(TileSize, -TileBelowPlane, TileSize, {0.06, 0.46}, {0.14, 0.54}, false).ToJson());
    // In the frame's icon window, from 58 to 194 of its 256 pixels down.
    out.Mesh(Meshes + "TileIcon", Card(0.22, TileSpot(128, 190, 0).y, 0.22, {0, 0}, {1, 1}, false).ToJson());
    // The glow rings the drawn nose: its ring is 34 of a tile's 128 pixels out, the nose 0.325.
    out.Mesh(Meshes + "NoseButton", Square(1.2).ToJson());
    out.Mesh(Meshes + "ShopSign", Square(1.0).ToJson());
    // The lump stands on its tile's bottom edge.
    out.Mesh(Meshes + "Lump", Card(LumpSize, 0, LumpSize, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Highlight", Square(0.78).ToJson());
    out.Mesh(Meshes + "Board", Card(1.8, -0.45, 0.9, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Arrow", Card(0.6, -0.15, 0.3, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Bubble", Square(0.8).ToJson());
    out.Mesh(Meshes + "Figure", Square(0.6).ToJson());
    const Shape rock = worldmap::Island(1.25, 1.4);
    out.Mesh(Meshes + "Rock", rock.ToMesh().ToJson());
    out.Mesh(Meshes + "RockOutline", rock.ToOutline(OutlineThickness).ToJson());
}

// ---- Clips ---------------------------------------------------------------------------------

const std::string RigPath = "Rig";

// The machine's clips key the rig's whole pose, so a bob brings it back after it has flown off.
Json Bob(const std::string& name, double lift) {
    Json curves = Json::Array();
    curves.Push(Held(RigPath, "localPosition.x", 0)).Push(Held(RigPath, "localPosition.z", 0));
    curves.Push(Curve(RigPath, "localPosition.y", {{0, 0}, {0.75, lift}, {1.5, 0}, {2.25, -lift * 0.6}, {3, 0}}, "cubic"));
    return ClipFile(name, 3, "Loop", std::move(curves));
}

std::vector<std::string> MachineClips(Output& out) {
    out.Clip(Clips + "Quibfloat", Bob("Quibfloat", 0.09));
    // The desktop's bigger screen shows a gentler bob.
    out.Clip(Clips + "Quibfloat_PC", Bob("Quibfloat_PC", 0.06));
    // A crouch, a hop, and up and away off the top of the map.
    Json away = Json::Array();
    away.Push(Curve(RigPath, "localPosition.y", {{0, 0}, {0.25, -0.2}, {0.5, 0.5}, {1.5, 10}}, "cubic"));
    away.Push(Curve(RigPath, "localPosition.x", {{0, 0}, {0.5, 0}, {1.5, -1.2}}, "cubic"));
    away.Push(Held(RigPath, "localPosition.z", 0));
    out.Clip(Clips + "QuibTransOut", ClipFile("QuibTransOut", 1.5, "Once", std::move(away)));
    return {Clips + "Quibfloat", Clips + "Quibfloat_PC", Clips + "QuibTransOut"};
}

// Pops `path` up from nothing with an overshoot, or shrinks it away.
Json Pop(const std::string& name, const std::string& path, bool in) {
    Json curves = Json::Array();
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) {
        if (in) {
            curves.Push(Curve(path, axis, {{0, 0}, {0.22, 1.18}, {0.35, 1}}, "cubic"));
        } else {
            curves.Push(Eased(path, axis, 0.25, 1, 0));
        }
    }
    return ClipFile(name, in ? 0.35 : 0.25, "Once", std::move(curves));
}

std::vector<std::string> PopClips(Output& out, const std::string& path, const std::string& in, const std::string& outName) {
    out.Clip(Clips + in, Pop(in, path, true));
    out.Clip(Clips + outName, Pop(outName, path, false));
    return {Clips + in, Clips + outName};
}

// ---- Objects -------------------------------------------------------------------------------

Json Colour(double r, double g, double b) { return Json::Numbers({r, g, b, 1}); }

// A camera that keeps the 16:9 view's width in narrower windows (`fitAspect` 0: its height).
Json CameraFields(double size, int mask, bool overlay, double fitAspect = 0) {
    Json fields = Json::Object();
    fields.Set("_Orthographic", Json::Bool(true));
    if (fitAspect > 0) {
        fields.Set("_FitAspect", Json::Number(fitAspect));
    }
    fields.Set("_OrthographicSize", Json::Number(size))
        .Set("_Near", Json::Number(1))
        .Set("_Far", Json::Number(100))
        .Set("_CullingMask", Json::Number(mask));
    if (overlay) {
        fields.Set("_ClearMode", Json::String("DepthOnly")).Set("_Depth", Json::Number(5));
    } else {
        fields.Set("_ClearMode", Json::String("SolidColour")).Set("_BackgroundColour", Json::Numbers({0.55, 0.8, 0.96, 1}));
    }
    return fields;
}

Json DisabledCamera(double size, int mask, bool overlay, double fitAspect = 0) {
    Json camera = Component("Camera", CameraFields(size, mask, overlay, fitAspect));
    camera.Set("enabled", Json::Bool(false));
    return camera;
}

// Seen from `screenX` right of the view's middle, the machine's origin at the view's height.
Vec3 CameraPlace(double screenX) {
    const double pitch = CameraPitch * Pi / 180;
    return Vec3{screenX, CameraDistance * Sin(pitch), CameraDistance * Cos(pitch)};
}

Json Localisable() {
    Json fields = Json::Object();
    fields.Set("LocalisationKey", Json::String(""));
    return Component("LocalisableText", std::move(fields));
}

const Rgba LightText{1, 1, 1, 1};
const Rgba DarkText = FromBytes(70, 40, 24);

Node TextPart(const std::string& name, int id, const Vec3& at, double size, bool localisable, const Rgba& colour = LightText) {
    Node node = Placed(name, at, TurnedRound);
    node.Id(id).With(TextComponent(Font, "", size, colour));
    if (localisable) {
        node.With(Localisable());
    }
    return node;
}

// One shop tile, standing on the brim and leaning back: its frame, its icon and three texts. The
// slot turns it round the brim so that it faces the front at its slot's wheel angle.
Node Slot(int slot) {
    const std::string number = Two(slot + 1);
    Node icon = Placed("Character_" + number, {0, 0, 0.004});
    icon.Looks(Meshes + "TileIcon", Materials + "TileIcon");
    // The frame's name plate, its price plate right of the clay lump, the icon window's corner.
    icon.Child(TextPart("NameText", 0, TileSpot(128, 34, 0.004), 0.017, true));
    icon.Child(TextPart("CostText", 0, TileSpot(147, 220, 0.004), 0.022, true));
    icon.Child(TextPart("InfoNumberText", 0, TileSpot(205, 80, 0.006), 0.028, false));

    Node tile = Placed("Tile_" + number, {0, TileRadius, 0}, {-90 - TileLean, 0, 0});
    tile.Looks(Meshes + "TileFrame", "DurIzevid/TileMaterials/DurIzevidSquare0").Child(std::move(icon));
    // The tiles across the brim show their backs over the crown: plain brim clay, not a mirror
    // image of their faces (the cut-out pictures draw both sides).
    tile.Child(Placed("Back", {0, 0, -0.006}, {0, 180, 0}).Looks(Meshes + "TileBack", Materials + "QuibFeatureBrim"));
    Node holder = Placed("Slot_" + number, {}, {0, 0, -SlotRotations[static_cast<std::size_t>(slot)]});
    holder.Child(std::move(tile));
    return holder;
}

struct Ids {
    int Brim, Nose, Shop, Lump, Highlight, Board, BoardText, Arrow, NewCreature, NewUnlock, NewUpgrade, NewPowerPlay,
        BubbleMap, BubbleMapNumber, BubbleRun, BubbleRunNumber, Camera, Results, Start, Assessment, Ready, ShopPose, ParticlesLeft,
        ParticlesRight;
};

Ids FreshIds() {
    Ids ids{};
    for (int* id : {&ids.Brim, &ids.Nose, &ids.Shop, &ids.Lump, &ids.Highlight, &ids.Board, &ids.BoardText, &ids.Arrow,
                    &ids.NewCreature, &ids.NewUnlock, &ids.NewUpgrade, &ids.NewPowerPlay, &ids.BubbleMap, &ids.BubbleMapNumber,
                    &ids.BubbleRun, &ids.BubbleRunNumber, &ids.Camera, &ids.Results, &ids.Start, &ids.Assessment, &ids.Ready,
                    &ids.ShopPose, &ids.ParticlesLeft, &ids.ParticlesRight}) {
        *id = Fresh();
    }
    return ids;
}

Node Brim(const Ids& ids) {
    Node model = Placed("HatBrimModel", {}, {0, 0, SlotRotations[0]});
    model.Outlined(Meshes + "Brim", Materials + "QuibFeatureBrim", Materials + "QuibOutline");
    for (int slot = 0; slot < 14; ++slot) {
        model.Child(Slot(slot));
    }
    // The pick ring has no renderer: the machine gives it a collider, and the model shows.
    Json filter = Json::Object();
    filter.Set("_Mesh", AssetRef(Meshes + "PickRing"));
    Node brim = Placed("HatBrim", {0, PlaneY, 0}, {90, 0, 0});
    brim.Id(ids.Brim).With(Component("MeshFilter", std::move(filter))).Child(std::move(model));
    return brim;
}

Node Bubble(const std::string& name, int id, int numberId, const std::vector<std::string>& clips) {
    Node balloon = Placed("Balloon", {});
    balloon.Looks(Meshes + "Bubble", Materials + "SpeechBubble");
    balloon.Child(TextPart("Number", numberId, {0, 0.06, 0.01}, 0.08, false, DarkText));
    Node bubble = Placed(name, {1.25, 1.35, 0.3}, FacingCameras);
    bubble.Id(id).Inactive().With(AnimationComponent(clips, false)).Child(std::move(balloon));
    return bubble;
}

Json Particles() {
    Json fields = Json::Object();
    fields.Set("_Duration", Json::Number(1))
        .Set("_Loop", Json::Bool(true))
        .Set("_Rate", Json::Number(14))
        .Set("_Burst", Json::Number(0))
        .Set("_Lifetime", Json::Number(0.7))
        .Set("_LifetimeVariation", Json::Number(0.3))
        .Set("_Speed", Json::Number(1.2))
        .Set("_Size", Json::Number(0.14))
        .Set("_SimulationSpace", Json::String("World"))
        .Set("_MaxParticles", Json::Number(24))
        .Set("_PlayOnEnable", Json::Bool(false))
        .Set("_Material", AssetRef(Materials + "ClayBlob"));
    return Component("ParticleEffect", std::move(fields));
}

Node Figure(const std::string& name, int id, const std::string& material) {
    Node figure = Placed(name, {-0.85, -1.0, 0.45}, FacingCameras);
    figure.Id(id).Looks(Meshes + "Figure", Materials + material, false);
    return figure;
}

Node Rig(const Ids& ids, const std::vector<std::string>& arrowClips, const std::vector<std::string>& mapBubble,
         const std::vector<std::string>& runBubble) {
    Node rig = Part(RigPath);
    // Back to front, each a step nearer, so the cut-out pictures never fight over depth: the
    // hat's band over the head's top, the nose over the mouth's top edge, the lump in the mouth.
    const std::pair<const char*, const char*> parts[] = {
        {"Body", "QuibBody"}, {"Hat", "QuibFeatureHat"}, {"Eyes", "QuibEyes"}, {"Mouth", "QuibMouth"}, {"Nose", "QuibFeatureNose"}};
    double z = 0;
    for (const auto& [name, material] : parts) {
        rig.Child(Placed(name, {0, 0, z}).Looks(Meshes + "Part", Materials + material));
        z += PartStep;
    }
    rig.Child(Placed("MouthClay", {0, LumpBottom, 3.5 * PartStep}).Id(ids.Lump).Looks(Meshes + "Lump", Materials + "MouthClay"));
    rig.Child(Placed("NoseButton", {0, NoseY, 6 * PartStep}).Id(ids.Nose).Looks(Meshes + "NoseButton", Materials + "NoseButton"));
    rig.Child(Brim(ids));
    // Just behind the front tile, leaning with it.
    rig.Child(Placed("Highlight", {0, PlaneY - 0.055, TileRadius - 0.03}, {-TileLean, 0, 0})
                  .Id(ids.Highlight)
                  .Looks(Meshes + "Highlight", Materials + "Highlight"));

    Node board = Placed("BlackBoard", {2.55, -0.85, 0.4}, FacingCameras);
    board.Id(ids.Board).Looks(Meshes + "Board", Materials + "BlackBoard");
    board.Child(TextPart("InfoText", ids.BoardText, {0, 0.02, 0.01}, 0.033, true));
    rig.Child(std::move(board));

    // Left of the nose, pointing at it; shrunk away until a buyable item pops it up, so the map
    // never shows it pointing at a nose that buys nothing there.
    Node arrow = Placed("Arrow", {0.78, NoseY, 0.35});
    arrow.Id(ids.Arrow).With(AnimationComponent(arrowClips, false)).Child(Placed("Pointer", {}, {}, 0).Looks(Meshes + "Arrow", Materials + "Arrow"));
    rig.Child(std::move(arrow));

    rig.Child(Placed("ShopSign", {0, -1.9, 0.35}, FacingCameras).Id(ids.Shop).Looks(Meshes + "ShopSign", Materials + "ShopSign"));

    rig.Child(Bubble("NumberSpeechBubbleFrontend", ids.BubbleMap, ids.BubbleMapNumber, mapBubble));
    rig.Child(Bubble("NumberSpeechBubbleInGame", ids.BubbleRun, ids.BubbleRunNumber, runBubble));

    rig.Child(Figure("NewCreature", ids.NewCreature, "NewCreature"));
    rig.Child(Figure("NewUnlock", ids.NewUnlock, "NewUnlock"));
    rig.Child(Figure("NewUpgrade", ids.NewUpgrade, "NewUpgrade"));
    rig.Child(Figure("NewPowerPlay", ids.NewPowerPlay, "NewPowerPlay"));

    // Clay streams in at both corners of the mouth while the results count it.
    rig.Child(Placed("CollectingClayLeft", {0.9, MouthY, 0.3}).Id(ids.ParticlesLeft).Inactive().With(Particles()));
    rig.Child(Placed("CollectingClayRight", {-0.9, MouthY, 0.3}).Id(ids.ParticlesRight).Inactive().With(Particles()));
    return rig;
}

Json Button(int id, const std::string& flipBook) {
    Json button = Json::Object();
    button.Set("_ButtonObject", Reference(id)).Set("AnimTemplate", AssetRef(flipBook));
    return button;
}

Json Controller(const Ids& ids) {
    Json lump = Json::Object();
    lump.Set("_MainObject", Reference(ids.Lump)).Set("ClaySizeAnimTemplate", AssetRef(Root + "MouthClaySizes"));
    Json board = Json::Object();
    board.Set("_Text", Reference(ids.BoardText, "LocalisableText"));
    Json particles = Json::Array();
    particles.Push(Reference(ids.ParticlesLeft, "ParticleEffect")).Push(Reference(ids.ParticlesRight, "ParticleEffect"));
    Json main = Json::Array();
    main.Push(Json::String("QuibBody"));
    Json feature = Json::Array();
    feature.Push(Json::String("QuibFeature"));
    const std::string text = Materials + "Text/";

    Json fields = Json::Object();
    fields.Set("_MouthClay", std::move(lump))
        .Set("_CameraObject", Reference(ids.Camera))
        .Set("_HatBrimObject", Reference(ids.Brim))
        .Set("_HighlightObject", Reference(ids.Highlight))
        .Set("_NoseButton", Button(ids.Nose, Root + "NoseButtonAnim"))
        .Set("_ShopButton", Button(ids.Shop, Root + "ShopSignAnim"))
        .Set("_InfoBoard", std::move(board))
        .Set("_blackBoard", Reference(ids.Board))
        .Set("_CanAffordTextMaterial", AssetRef(text + "CanAffordText"))
        .Set("_CantAffordTextMaterial", AssetRef(text + "CantAffordText"))
        .Set("_CanAffordNumberMaterial", AssetRef(text + "CanAffordNumber"))
        .Set("_CantAffordNumberMaterial", AssetRef(text + "CantAffordNumber"))
        .Set("_PurchasedTextMaterial", AssetRef(text + "PurchasedText"))
        .Set("_PurchasedNumberMaterial", AssetRef(text + "PurchasedNumber"))
        .Set("_CanAffordTextColor", Colour(1, 1, 1))
        .Set("_CantAffordTextColor", Colour(1, 0, 0))
        .Set("_PurchasedTextColor", Colour(0, 1, 0))
        .Set("_makeArrowObject", Reference(ids.Arrow))
        .Set("_NewCreatureObject", Reference(ids.NewCreature))
        .Set("_NewUnlockObject", Reference(ids.NewUnlock))
        .Set("_NewUpgrade", Reference(ids.NewUpgrade))
        .Set("_NewPowerPlay", Reference(ids.NewPowerPlay))
        .Set("_materialNamesForHSVShift", std::move(main))
        .Set("_featureMaterialNamesForHSVShift", std::move(feature))
        .Set("NumberSpeechBubbleFrontend", Reference(ids.BubbleMap))
        .Set("NumberSpeechBubbleFrontendNumber", Reference(ids.BubbleMapNumber, "TextMesh"))
        .Set("NumberSpeechBubbleInGame", Reference(ids.BubbleRun))
        .Set("NumberSpeechBubbleInGameNumber", Reference(ids.BubbleRunNumber, "TextMesh"))
        .Set("_ResultsCamera", Reference(ids.Results, "Camera"))
        .Set("_ResultsCameraStartPosition", Reference(ids.Start, "Camera"))
        .Set("_ResultsCameraAssessmentPosition", Reference(ids.Assessment, "Camera"))
        .Set("_ResultsCameraReadyPosition", Reference(ids.Ready, "Camera"))
        .Set("_ResultsCameraShopPosition", Reference(ids.ShopPose, "Camera"))
        .Set("_CollectingClayParticles", std::move(particles));
    return Component("QuibController", std::move(fields));
}

constexpr int QuibLayerMask = 1 << 14;
constexpr int WorldMapMask = 1 | (1 << 12) | (1 << 14);
constexpr double ShopSize = 2.2;
constexpr double ResultsSize = 2.6;

Node Cameras(const Ids& ids) {
    Node cameras = Part("Cameras");
    const Vec3 turn{CameraPitch, 180, 0};
    cameras.Child(Placed("QuibCamera", CameraPlace(0), turn).Id(ids.Camera).With(DisabledCamera(ShopSize, WorldMapMask, false, WideAspect)));
    // Beside the results: slid in from off the right, then beside the clay counter, then ready.
    cameras.Child(Placed("ResultsCamera", CameraPlace(7), turn).Id(ids.Results).With(DisabledCamera(ResultsSize, QuibLayerMask, true, WideAspect)));
    struct Pose {
        const char* Name;
        int Id;
        double ScreenX;
        double Size;
    };
    for (const Pose& pose : {Pose{"ResultsStart", ids.Start, 7, ResultsSize}, Pose{"ResultsAssessment", ids.Assessment, 2.9, ResultsSize},
                             Pose{"ResultsReady", ids.Ready, 2.6, 2.4}, Pose{"ResultsShop", ids.ShopPose, 0, ShopSize}}) {
        cameras.Child(Placed(pose.Name, CameraPlace(pose.ScreenX), turn).Id(pose.Id).With(DisabledCamera(pose.Size, QuibLayerMask, true)));
    }
    return cameras;
}

Json MachineTemplate(const std::vector<std::string>& machineClips, const std::vector<std::string>& arrowClips,
                     const std::vector<std::string>& mapBubble, const std::vector<std::string>& runBubble) {
    NextId = 1;
    const Ids ids = FreshIds();
    Node machine = Placed("Machine", MachineAt);
    machine.With(Controller(ids)).With(AnimationComponent(machineClips, false));
    machine.Child(Rig(ids, arrowClips, mapBubble, runBubble));
    // Its own ledge: a small floating clay cake like the map's island, below the bob.
    machine.Child(Placed("Rock", {0, -2.5, -0.2}).Outlined(Meshes + "Rock", "Frontend/WorldMap/Materials/Island",
                                                            "Frontend/WorldMap/Materials/Outline"));
    machine.Child(Cameras(ids));
    return machine.ToJson();
}

} // namespace

void QuibScene(Output& out) {
    WriteMeshes(out);
    const std::vector<std::string> machineClips = MachineClips(out);
    const std::vector<std::string> arrowClips = PopClips(out, "Pointer", "ArrowOn", "ArrowOff");
    const std::vector<std::string> mapBubble = PopClips(out, "Balloon", "Bubble2TransIn", "Bubble2TransOut");
    const std::vector<std::string> runBubble = PopClips(out, "Balloon", "Bubble3TransIn", "Bubble3TransOut");
    out.Template(Root + "Machine", MachineTemplate(machineClips, arrowClips, mapBubble, runBubble));
}

} // namespace artgen
