// The generated art in assets/ as the game loads it: every file the generator lists loads with
// no complaint, meshes face the way their normals point (the backends cull back faces), and the
// sounds are what the mixer and the hill's event table expect.
#include "src/ShippedGame.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

struct GeneratedFile {
    std::string Item; // the content path, without extension
    std::string Kind;
};

std::vector<GeneratedFile> Manifest() {
    std::ifstream in(SQUELBO_ASSETS_DIR "/ArtgenManifest.txt");
    std::vector<GeneratedFile> files;
    std::string path;
    std::string kind;
    while (in >> path >> kind) {
        const std::size_t dot = path.find('.', path.rfind('/') + 1);
        files.push_back({path.substr(0, dot), kind});
    }
    return files;
}

class GeneratedArtTest : public ::testing::Test {
protected:
    test::LogCapture _log;
    // Generated templates hold the game's own components too (the monsters' flip-books).
    test::Harness _harness{ShippedGameConfig()};
};

void ExpectFacingItsNormals(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    ASSERT_EQ(mesh.Normals().size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 normals = mesh.Normals()[t[i]] + mesh.Normals()[t[i + 1]] + mesh.Normals()[t[i + 2]];
        ASSERT_GT(Vector3::Dot(face, normals), 0) << "triangle " << i / 3 << " faces away from its normals";
    }
}

TEST_F(GeneratedArtTest, EveryGeneratedFileLoadsAsTheGameLoadsIt) {
    const std::vector<GeneratedFile> files = Manifest();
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
            EXPECT_EQ(file.Kind, "texture-settings");
        }
    }
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reason;
        const auto wav = WavFile::Read(std::string(SQUELBO_ASSETS_DIR "/Sounds/Hill/") + c.Name + ".wav", reason);
        ASSERT_TRUE(wav) << reason;
        EXPECT_EQ(wav->SampleRate(), 22050);
        EXPECT_EQ(wav->Channels(), 1);
        EXPECT_NEAR(wav->Seconds(), c.Seconds, 1e-3f);
        const int last = wav->Frames() - 1;
        if (c.Loops) {
            // The wrap from the last sample to the first is a step like the loop's others, so it
            // never clicks; a cut between unrelated samples would be many times larger.
            float steps = 0;
            for (int i = 1; i <= last; ++i) {
                steps += std::fabs(wav->Sample(i, 0) - wav->Sample(i - 1, 0));
            }
            EXPECT_LE(std::fabs(wav->Sample(0, 0) - wav->Sample(last, 0)), 4 * steps / static_cast<float>(last));
        } else {
            // A one-shot fades out rather than stopping on a click.
            EXPECT_LT(std::fabs(wav->Sample(last, 0)), 0.01f);
        }
    }
}

// The hand-written event table names the generated clips: a switch plays its own size.
TEST_F(GeneratedArtTest, TheHillSoundTablePlaysTheGeneratedClipOfEachSwitch) {
    const auto audio = test::AudioRecorder::Install();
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
        audio->Clear();
        Audio::Post(c.Event, AudioAction::SetSwitch, c.Switch);
        Audio::Post(c.Event);
        ASSERT_EQ(audio->Sounds().size(), 1u);
        EXPECT_EQ(audio->Sounds()[0].Request.Clip, std::string("Sounds/Hill/") + c.Switch);
        EXPECT_EQ(audio->Sounds()[0].Request.Loop, c.Loops);
    }
    _log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
