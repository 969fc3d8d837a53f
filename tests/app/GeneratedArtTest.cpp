// The generated art in assets/ as the game loads it: every file the generator lists loads with
// no complaint, meshes face the way their normals point (the backends cull back faces), and the
// sounds are what the mixer and the hill's event table expect.
#include "src/ShippedGame.h"

#include "ui/AnimatedSprite.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/desktop/PngImage.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBinary.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Texture.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

// One row of the generator's manifest. Kind picks the branch of checks the load test runs on Item,
// so a kind without a branch there fails that test.
struct GeneratedFile {
    std::string Item; // the content path, without extension
    std::string Kind;
};

// Reads the manifest as whitespace-separated pairs of path and kind, in file order. A path with a
// space in it would shift every later pair. A manifest that can't be opened gives an empty list,
// which the caller has to rule out before it loops.
std::vector<GeneratedFile> Manifest() {
    std::ifstream in(SQUELBO_ASSETS_DIR "/ArtgenManifest.txt");
    std::vector<GeneratedFile> files;
    std::string path;
    std::string kind;
    while (in >> path >> kind) {
        // The cut is at the first dot of the file name, not the last, so a double extension goes
        // whole: "A/B.mesh.json" becomes "A/B". Without a slash, rfind gives npos and the + 1
        // wraps to 0, so the search starts at the beginning. Without a dot, substr keeps the whole
        // path.
        const std::size_t dot = path.find('.', path.rfind('/') + 1);
        files.push_back({path.substr(0, dot), kind});
    }
    return files;
}

class GeneratedArtTest : public ::testing::Test {
protected:
    // Declared before the harness, so it is built first and destroyed last, and is there for
    // whatever the harness logs while it starts and stops.
    engine::test::LogCapture _log;
    // Generated templates hold the game's own components too (the monsters' flip-books).
    engine::test::Harness _harness{ShippedGameConfig()};
};

// Takes each triangle's facing from its winding, by the cross product of two edges, and wants it
// on the same side as the sum of its corners' normals. Corners (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1); with three normals of (0,0,1) the dot product is 3. Swapping two corners makes it -3,
// which fails.
void ExpectFacingItsNormals(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    // The loop looks normals up by vertex index, so a shorter list would be read past its end. A
    // failed ASSERT leaves only this helper; the calling test goes on to its next file.
    ASSERT_EQ(mesh.Normals().size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 normals = mesh.Normals()[t[i]] + mesh.Normals()[t[i + 1]] + mesh.Normals()[t[i + 2]];
        // The comparison is strict, so a triangle without area, whose cross product is zero, fails
        // as well.
        ASSERT_GT(Vector3::Dot(face, normals), 0) << "triangle " << i / 3 << " faces away from its normals";
    }
}

// Opens in binary mode so that no byte is translated and the string's size is the file's size. A
// file that can't be opened gives an empty string rather than an error.
std::string ReadGeneratedBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Compares the stored bytes rather than the values: 0.0 and -0.0 count as different here, although
// == calls them equal, and a NaN matches its own copy. T must have no padding, whose bytes could
// differ between equal elements.
template <class T>
bool SameMeshBits(const std::vector<T>& a, const std::vector<T>& b) {
    // The sizes come first because memcmp reads a's length from both vectors. Empty vectors skip
    // it, as their data() may be null. The length is the element count times sizeof(T).
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), std::as_bytes(std::span(a)).size()) == 0);
}

// The game reads the compact twin in place of the JSON, so the two must give the same mesh to
// the bit, whatever the generator and the reader do with rounding.
void ExpectTwinMatchesJson(const std::string& item) {
    const std::string json = ReadGeneratedBytes(SQUELBO_ASSETS_DIR "/" + item + ".mesh.json");
    const auto fromJson = MeshFile::Parse(json, item, item + ".mesh.json");
    // Both meshes are dereferenced below, so each load is asserted rather than expected.
    ASSERT_NE(fromJson, nullptr);
    std::string error;
    const auto fromTwin = MeshBinary::Read(ReadGeneratedBytes(SQUELBO_ASSETS_DIR "/" + item + ".mesh.bin"), json.size(), item, error);
    ASSERT_NE(fromTwin, nullptr) << error;
    EXPECT_TRUE(SameMeshBits(fromTwin->Vertices(), fromJson->Vertices()));
    EXPECT_TRUE(SameMeshBits(fromTwin->Normals(), fromJson->Normals()));
    EXPECT_TRUE(SameMeshBits(fromTwin->Uvs(), fromJson->Uvs()));
    EXPECT_TRUE(SameMeshBits(fromTwin->Colours(), fromJson->Colours()));
    // Indices have no rounding or signed zero to hide, so plain equality is already exact.
    EXPECT_EQ(fromTwin->Triangles(), fromJson->Triangles());
    // Copied into locals so that memcmp has two addresses to read; the bounds are held to the same
    // bit-for-bit rule as the vertices.
    const Bounds a = fromTwin->GetBounds();
    const Bounds b = fromJson->GetBounds();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Bounds)), 0);
}

// Walks the manifest and loads each item as the type its kind stands for, then checks that
// something usable came out. An ASSERT in the loop body ends the whole test at the first item that
// doesn't load, while a failed EXPECT lets the remaining files be checked.
TEST_F(GeneratedArtTest, EveryGeneratedFileLoadsAsTheGameLoadsIt) {
    const std::vector<GeneratedFile> files = Manifest();
    // With an empty manifest the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    ContentStore& store = ContentStore::Instance();
    for (const GeneratedFile& file : files) {
        SCOPED_TRACE(file.Item + " (" + file.Kind + ")");
        if (file.Kind == "texture") {
            const auto texture = store.Load<Texture>(file.Item);
            ASSERT_NE(texture, nullptr);
            EXPECT_GT(texture->Width(), 0);
        } else if (file.Kind == "material") {
            const auto material = store.Load<Material>(file.Item);
            ASSERT_NE(material, nullptr);
            EXPECT_NE(material->GetShader(), nullptr);
        } else if (file.Kind == "mesh") {
            const auto mesh = store.Load<Mesh>(file.Item);
            ASSERT_NE(mesh, nullptr);
            EXPECT_GT(mesh->TriangleCount(), 0);
            ExpectFacingItsNormals(*mesh);
        } else if (file.Kind == "mesh-binary") {
            ExpectTwinMatchesJson(file.Item);
        } else if (file.Kind == "sound") {
            EXPECT_NE(store.Load<AudioClip>(file.Item), nullptr);
        } else if (file.Kind == "template") {
            const auto model = store.Load<Template>(file.Item);
            ASSERT_NE(model, nullptr);
            EXPECT_NE(model->Root(), nullptr);
        } else if (file.Kind == "clip") {
            const auto clip = store.Load<AnimationClip>(file.Item);
            ASSERT_NE(clip, nullptr);
            EXPECT_FALSE(clip->Curves().empty());
        } else if (file.Kind == "sprite-list") {
            const auto list = store.Load<WidgetAtlasSpriteList>(file.Item);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Problem(), "");
            EXPECT_FALSE(list->Sprites().empty());
        } else {
            // The one kind accepted without a load of its own. Any other unknown kind fails here,
            // so a kind added to the generator needs a branch above.
            EXPECT_EQ(file.Kind, "texture-settings");
        }
    }
    _log.ExpectNoErrors();
    // Checked after the loop, so a warning from any of the loads fails the test even when the item
    // itself came out usable.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

// Reads the WAV files straight from disk, so the samples are looked at without the content store
// or the mixer between. Loops decides which ending a clip must have: a smooth wrap, or a fade to
// near silence.
TEST_F(GeneratedArtTest, HillSoundsHaveTheirLengthsAndTheRollingLoopsAreSeamless) {
    struct Case {
        const char* Name;
        float Seconds;
        bool Loops;
    };
    const Case cases[] = {
        {"TumbixRollSmall", 1.0f, true},        {"TumbixRollMedium", 1.0f, true},
        {"TumbixRollLarge", 1.0f, true},        {"BounceObstacleSmall", 0.25f, false},
        {"BounceObstacleMedium", 0.3f, false},  {"BounceObstacleLarge", 0.4f, false},
        // The run screens': the clay counter's ticks loop until the count ends.
        {"QuestTrumpet", 1.2f, false},          {"QuestFailed", 0.8f, false},
        {"CountClay", 1.0f, true},              {"PrizeBar", 0.12f, false},
        {"ClayConvert", 1.5f, false},           {"ZoomIn", 0.4f, false},
        {"ZoomOut", 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reason;
        const auto wav = WavFile::Read(std::string(SQUELBO_ASSETS_DIR "/Sounds/Hill/") + c.Name + ".wav", reason);
        ASSERT_TRUE(wav) << reason;
        EXPECT_EQ(wav->SampleRate(), 22050);
        EXPECT_EQ(wav->Channels(), 1);
        // Some lengths are no whole number of samples: 0.25 s at 22050 Hz is 5512.5. The tolerance
        // of a millisecond allows about 22 samples either way.
        EXPECT_NEAR(wav->Seconds(), c.Seconds, 1e-3f);
        const int last = wav->Frames() - 1;
        if (c.Loops) {
            // The wrap from the last sample to the first is a step like the loop's others, so it
            // never clicks; a cut between unrelated samples would be many times larger.
            float steps = 0;
            for (int i = 1; i <= last; ++i) {
                steps += std::fabs(wav->Sample(i, 0) - wav->Sample(i - 1, 0));
            }
            // There are last steps between last + 1 samples, so steps / last is the mean step.
            // With a mean of 0.01 the wrap may jump by up to 0.04.
            EXPECT_LE(std::fabs(wav->Sample(0, 0) - wav->Sample(last, 0)), 4 * steps / static_cast<float>(last));
        } else {
            // A one-shot fades out rather than stopping on a click.
            EXPECT_LT(std::fabs(wav->Sample(last, 0)), 0.01f);
        }
    }
}

// The hand-written event table names the generated clips: a switch plays its own size.
TEST_F(GeneratedArtTest, TheHillSoundTablePlaysTheGeneratedClipOfEachSwitch) {
    const auto audio = engine::test::AudioRecorder::Install();
    ASSERT_TRUE(Audio::LoadTemplate("Sounds/Hill/CommonHillSounds", "Audio_-SFX_-Common"));
    struct Case {
        const char* Event;
        const char* Switch;
        bool Loops;
    };
    const Case cases[] = {
        {"TumbixRoll", "TumbixRollSmall", true},           {"TumbixRoll", "TumbixRollMedium", true},
        {"TumbixRoll", "TumbixRollLarge", true},           {"BounceObstacle", "BounceObstacleSmall", false},
        {"BounceObstacle", "BounceObstacleMedium", false}, {"BounceObstacle", "BounceObstacleLarge", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Switch);
        // Empties the recorder so that the count below covers this case alone.
        audio->Clear();
        // The switch has to be set before the event is posted, since it selects the clip. Setting
        // it must make no sound itself: the two posts together have to leave exactly one.
        Audio::Post(c.Event, AudioAction::SetSwitch, c.Switch);
        Audio::Post(c.Event);
        ASSERT_EQ(audio->Sounds().size(), 1u);
        EXPECT_EQ(audio->Sounds()[0].Request.Clip, std::string("Sounds/Hill/") + c.Switch);
        EXPECT_EQ(audio->Sounds()[0].Request.Loop, c.Loops);
    }
    _log.ExpectNoErrors();
}

// Maps each sprite's name to its rectangle. A list that doesn't load gives an empty map, so the
// callers' size checks fail instead of a null pointer being followed. Of two sprites with one name
// the later wins, which also shows as a smaller size.
std::map<std::string, Rect> SpritesOf(const std::string& list) {
    std::map<std::string, Rect> sprites;
    const auto loaded = ContentStore::Instance().Load<WidgetAtlasSpriteList>(list);
    // The conditional yields a vector by value, and the range-for keeps that temporary alive until
    // the loop ends.
    for (const WidgetAtlasSprite& sprite : loaded == nullptr ? std::vector<WidgetAtlasSprite>{} : loaded->Sprites()) {
        sprites[sprite.Name] = sprite.Rect;
    }
    return sprites;
}

// The run screens' sprites at the sizes their widgets are laid out for (the two largest drawn
// at half and stretched back), the tinted twin naming the same rectangles through the hue
// material.
TEST_F(GeneratedArtTest, TheRunScreensAtlasHoldsEverySpriteTheScreensName) {
    std::vector<std::pair<std::string, Vector2>> expected{
        {"DistancePanel", {360, 120}},  {"NextPrizePanel", {360, 130}}, {"ClayPanel", {240, 96}},
        {"QuestLinePanel", {560, 110}}, {"InfoPanel", {420, 100}},      {"CounterPanel", {200, 80}},
        {"OfferPanel", {300, 140}},     {"PickerPanel", {420, 120}},    {"BuyPanel", {420, 120}},
        {"ResultsBackdrop", {300, 180}}, {"Border", {380, 140}},        {"BestBadge", {96, 96}},
        {"BarFrame", {300, 40}},        {"BarFill", {292, 30}},         {"PowerPlayBlob", {72, 72}},
        {"CantAfford", {36, 36}},       {"ScoreBadge", {110, 72}},      {"OfferButton", {100, 100}},
        {"HeartSlot", {72, 72}},        {"PointingHand", {72, 72}},     {"StarBurst", {128, 128}},
        {"SpeedDial", {180, 120}},      {"SpeedNeedle", {16, 60}}};
    for (const char* name : {"SkipButtonIdle", "SkipButtonPressed", "BuyButtonIdle", "BuyButtonPressed"}) {
        expected.push_back({name, {170, 60}});
    }
    for (const char* name : {"PauseButtonIdle", "PauseButtonPressed", "MusicOn", "MusicOff", "SoundOn", "SoundOff"}) {
        expected.push_back({name, {72, 72}});
    }
    for (const char* name : {"PowerUpFlame", "PowerUpClayJacket", "PowerUpShrink", "PowerUpSplatFinger"}) {
        expected.push_back({name, {64, 64}});
    }
    // Numbers are padded to two digits, as in ClayBallSpin09 and ClayBallSpin10.
    for (int i = 1; i <= 12; ++i) {
        expected.push_back({std::string("ClayBallSpin") + (i < 10 ? "0" : "") + std::to_string(i), {96, 96}});
    }
    for (int i = 1; i <= 4; ++i) {
        expected.push_back({"KnockedOff0" + std::to_string(i), {64, 64}});
    }
    const std::map<std::string, Rect> plain = SpritesOf("GUI/Atlases/RunScreens");
    // The table comes to 53 distinct names. Equal counts, together with every name being found
    // below, mean that the atlas holds no sprite missing from the table; a new sprite has to be
    // added here too.
    EXPECT_EQ(plain.size(), expected.size());
    for (const auto& [name, size] : expected) {
        const auto found = plain.find(name);
        ASSERT_NE(found, plain.end()) << name;
        EXPECT_EQ(found->second.Size(), size) << name;
    }
    EXPECT_EQ(SpritesOf("GUI/Atlases/RunScreensTint"), plain);

    ContentStore& store = ContentStore::Instance();
    const auto picture = store.Load<Texture>("GUI/Atlases/RunScreens");
    for (const char* path : {"GUI/Materials/RunScreens", "GUI/Materials/RunScreensTint"}) {
        const auto material = store.Load<Material>(path);
        ASSERT_NE(material, nullptr) << path;
        // Compares the texture objects, not their pixels: both materials must refer to the one the
        // store hands out for the atlas.
        EXPECT_EQ(material->GetTexture("_MainTex"), picture) << path;
    }
    const Shader* tint = store.Load<Material>("GUI/Materials/RunScreensTint")->GetShader();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->Name, "Hsv/WidgetMatrix");
    EXPECT_EQ(tint->Blend, BlendMode::Alpha);
    for (const char* property : {"_HueShift", "_Sat", "_Val"}) {
        EXPECT_NE(tint->Find(property), nullptr) << property;
    }
    _log.ExpectNoErrors();
}

// A sheet per hill: 25 icons of 64 pixels, the quests' first, the spares copies of the first,
// and the failed mark last, unlike the first.
TEST_F(GeneratedArtTest, EachHillHasAQuestIconSheetEndingInTheFailedMark) {
    for (int hill = 1; hill <= 5; ++hill) {
        const std::string path = "GUI/QuestIcons/QuestIconsHill" + std::to_string(hill);
        SCOPED_TRACE(path);
        const std::map<std::string, Rect> sprites = SpritesOf(path);
        ASSERT_EQ(sprites.size(), 25u);
        const auto material = ContentStore::Instance().Load<Material>(path + "Material");
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetTexture("_MainTex"), ContentStore::Instance().Load<Texture>(path));
        std::string error;
        const auto picture = desktop::PngImage::ReadFile(std::string(SQUELBO_ASSETS_DIR "/") + path + ".png", error);
        ASSERT_TRUE(picture) << error;
        // 320 is five icons of 64 pixels, so the sheet is a 5 x 5 grid with room for exactly 25.
        ASSERT_EQ(picture->Width(), 320);
        ASSERT_EQ(picture->Height(), 320);
        // Copies out one icon's pixels, 64 x 64 x 4 = 16384 bytes, so that icons can be compared
        // wherever they sit on the sheet. A missing name makes at() throw, which fails the test.
        const auto pixels = [&](int frame) {
            const std::string name = std::string("QuestIcon") + (frame < 10 ? "0" : "") + std::to_string(frame);
            const Rect rect = sprites.at(name);
            EXPECT_EQ(rect.Size(), (Vector2{64, 64})) << name;
            std::vector<std::uint8_t> bytes;
            // Sprite rectangles count y from the bottom, picture rows from the top. An icon at y
            // 256 with height 64 starts at row 320 - 320 = 0, and one at y 0 starts at row 256.
            const int top = picture->Height() - static_cast<int>(rect.y + rect.height);
            for (int y = 0; y < 64; ++y) {
                const std::uint8_t* row = picture->At(static_cast<int>(rect.x), top + y);
                bytes.insert(bytes.end(), row, row + 64 * 4);
            }
            return bytes;
        };
        const std::vector<std::uint8_t> first = pixels(0);
        for (int spare = 8; spare < 24; ++spare) {
            EXPECT_EQ(pixels(spare), first) << "spare " << spare;
        }
        // Quests 1 to 7 are compared only with icon 0, so two of them that look alike would still
        // pass.
        for (int quest = 1; quest < 8; ++quest) {
            EXPECT_NE(pixels(quest), first) << "quest " << quest;
        }
        EXPECT_NE(pixels(24), first);
    }
    _log.ExpectNoErrors();
}

// The Cupid's flip-book plays its two animations once each, out over the first six tiles of its
// 4 x 2 sheet and the finish over the last two.
TEST_F(GeneratedArtTest, TheCupidFlipBookPlaysItsTwoAnimationsOnce) {
    const auto cupid = ContentStore::Instance().Load<Template>("GUI/Cupid/CupidAnim");
    ASSERT_NE(cupid, nullptr);
    const AnimatedSprite* sprite = cupid->Root()->GetComponent<AnimatedSprite>();
    ASSERT_NE(sprite, nullptr);
    struct Case {
        const char* Name;
        int Start, End;
    };
    // Tiles are numbered from 1 and the end tile is included, so 1 to 6 and 7 to 8 use up all
    // eight.
    for (const Case& c : {Case{"HeartUI_Out", 1, 6}, Case{"HeartUI_Finished", 7, 8}}) {
        SCOPED_TRACE(c.Name);
        const auto found = std::find_if(sprite->Anims.begin(), sprite->Anims.end(),
                                        [&c](const SpriteAnimationData& anim) { return anim.Name == c.Name; });
        ASSERT_NE(found, sprite->Anims.end());
        const SpriteAnimationData& anim = *found;
        EXPECT_EQ(anim.Type, SpriteAnimationType::Once);
        // At 10 to 12 frames a second the six tiles of the first animation last 0.5 to 0.6
        // seconds.
        EXPECT_GE(anim.Fps, 10);
        EXPECT_LE(anim.Fps, 12);
        EXPECT_EQ(anim.NumTilesX * anim.NumTilesY, 8);
        EXPECT_EQ(anim.StartTile, c.Start);
        EXPECT_EQ(anim.EndTile, c.End);
    }
    const auto sheet = ContentStore::Instance().Load<Texture>("GUI/Cupid/CupidSheet");
    ASSERT_NE(sheet, nullptr);
    // Four columns by two rows over 512 x 256 make square tiles of 128 pixels. The size and the
    // tile counts have to change together.
    EXPECT_EQ(sheet->Width(), 512);
    EXPECT_EQ(sheet->Height(), 256);
    const auto material = ContentStore::Instance().Load<Material>("GUI/Cupid/Cupid");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->ShaderName(), "Unlit/Cutout");
    _log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
