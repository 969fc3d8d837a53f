#include "engine/audio/WavBytes.h"
#include "support/AllocationCounter.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {
namespace {

using engine::Audio;
using engine::AudioAction;
using engine::AudioParam;

// Names and paths longer than a short string holds, as the shipped banks' are, so a copy of any of them would show.
constexpr std::string_view Giggle = "LittleChapGiggleWhenEmerging";
constexpr std::string_view Hum = "NativeOneHumLoopAroundItsParent";
constexpr std::string_view Squash = "SquashObstacleWithASizeSwitch";
constexpr std::string_view Medium = "SquashObstacleMediumWeight";
constexpr std::string_view Large = "SquashObstacleLargeWeight";
constexpr int ClipFrames = 480; // 10 ms at the mixer's rate

// The gateway over the real mixer with a monster-like bank loaded (so every clip is decoded
// before the first post): a one-shot, a spatial loop posted with a parent, and a switched event.
class AudioAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        _harness.GetEngine().AddSystem(std::make_shared<engine::AudioSystem>());
        engine::MixerAudioBackend::Install(_mixer);
        const std::vector<std::string> clips = {"Sounds/Obstacles/Rascals/LittleChapGiggle",
                                                "Sounds/Obstacles/Natives/NativeOneHumLoop",
                                                "Sounds/Hill/SquashObstacleSmallSquelch",
                                                "Sounds/Hill/SquashObstacleMediumSquelch",
                                                "Sounds/Hill/SquashObstacleLargeSquelch"};
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::filesystem::path file = _dir / ("clip" + std::to_string(i) + ".wav");
            engine::test::WriteFile(file, engine::test::Pcm16Wav(engine::test::Constant(ClipFrames, 0.25f)));
            engine::ContentStore::Instance().AddItem(clips[i], std::make_shared<engine::AudioClip>(clips[i], file.string()));
        }
        engine::AudioEventDefinition giggle = Define(Giggle, {clips[0]});
        engine::AudioEventDefinition hum = Define(Hum, {clips[1]});
        hum.Loop = true;
        hum.Spatial = true;
        engine::AudioEventDefinition squash = Define(Squash, {clips[2]});
        squash.Switches = {{std::string(Medium), {clips[3]}}, {std::string(Large), {clips[4]}}};
        engine::ContentStore::Instance().AddTemplate("Sounds/Obstacles/Monsters", [=](engine::Object& root) {
            root.AddComponent<engine::AudioEventTable>()->Events = {giggle, hum, squash};
        });
        ASSERT_TRUE(Audio::LoadTemplate("Sounds/Obstacles/Monsters", "Audio_-SFX_-Monsters"));
        _mixed.resize(2 * 2 * ClipFrames);
    }

    void TearDown() override { std::filesystem::remove_all(_dir); }

    static engine::AudioEventDefinition Define(std::string_view name, std::vector<std::string> clips) {
        engine::AudioEventDefinition definition;
        definition.Name = std::string(name);
        definition.Clips = std::move(clips);
        return definition;
    }

    // What a hill's monsters post over their lives, the parameters built at the post as the
    // game builds them; ends with the one-shots played out and gone.
    void PostAsMonstersDo(const engine::Ref<engine::Object>& monster) {
        Audio::Post(Giggle, AudioAction::Play, {}, monster);
        Audio::Post(Hum, AudioAction::Play, {}, monster);
        Audio::Post(Hum, AudioAction::SetVolume, 0.5f, monster);
        Audio::Post(Hum, AudioAction::SetPitch, 1.25f, monster);
        Audio::Post(Hum, AudioAction::Pause, {}, monster);
        Audio::Post(Hum, AudioAction::Unpause, {}, monster);
        Audio::Post(Squash, AudioAction::SetSwitch, std::string_view(Medium), monster);
        Audio::Post(Squash, AudioAction::Play, {}, monster);
        Audio::Post(Squash, AudioAction::SetSwitch, std::string_view(Large));
        Audio::Post(Squash, AudioAction::Play);
        Audio::Post(Hum, AudioAction::SetVolume, 0.75f);
        Audio::Post(Hum, AudioAction::SetPitch, 1.0f);
        Audio::Post(Hum, AudioAction::Pause);
        Audio::Post(Hum, AudioAction::Unpause);
        Audio::Post(Hum, AudioAction::Stop, {}, monster);
        Audio::Post(Giggle, AudioAction::Play);
        _mixer->Mix(_mixed.data(), 2 * ClipFrames);
        Audio::Update(1.0f / 60);
    }

    engine::test::Harness _harness;
    std::filesystem::path _dir = engine::test::TempAudioDir("audio-allocation");
    std::shared_ptr<engine::Mixer> _mixer = std::make_shared<engine::Mixer>();
    std::vector<float> _mixed;
};

// Loading the bank makes everything its posts need, so even a hill's first posts allocate
// nothing, and neither do a later monster's once the first is gone.
TEST_F(AudioAllocationTest, PostingDefinedEventsAllocatesNothingAfterTheBankLoads) {
    const engine::Ref<engine::Object> first = _harness.GetWorld().Create("Rascal1");
    const engine::Ref<engine::Object> second = _harness.GetWorld().Create("Rascal2");
    std::size_t allocations = 0;
    std::string stacks;
    const auto counted = [&](const engine::Ref<engine::Object>& monster) {
        const test::AllocationCounter counter;
        PostAsMonstersDo(monster);
        allocations += counter.Count();
        stacks += counter.Stacks();
    };
    counted(first);
    // The first monster's settings go with it, at the update after it is destroyed.
    _harness.GetWorld().Destroy(first);
    _harness.RunFrames(2);
    counted(second);
    // More monsters in turn than an event keeps room for: each one's settings leave with it.
    for (int i = 3; i <= 8; ++i) {
        const engine::Ref<engine::Object> later = _harness.GetWorld().Create("Rascal" + std::to_string(i));
        counted(later);
        _harness.GetWorld().Destroy(later);
        _harness.RunFrames(2);
    }
    EXPECT_EQ(allocations, 0u) << stacks;
    // The posts took effect: every one-shot ended in the update and nothing else plays.
    EXPECT_TRUE(Audio::Instances().empty());
    EXPECT_EQ(_mixer->ChannelCount(), 0);
}

} // namespace
} // namespace squelbo
