#include "src/ShippedGame.h"

#include "audio/InGameAudio.h"
#include "data/SaveData.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/WavBytes.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::AudioAction;
using engine::test::Pcm16Wav;
using engine::test::Sine;

constexpr int ClipRate = 22050;

// Sound files on disk and banks in the content shaped like a run's: a common bank of a dozen
// effects, a hill tune, giggles, a hum, and empty creature and boss tables.
class RunBanks {
public:
    RunBanks() : harness(squelbo::ShippedGameConfig()) {
        harness.LoadScene("Global"); // the save the gate reads
        harness.RunFrames(1);
        std::vector<engine::AudioEventDefinition> common;
        for (int i = 0; i < 12; ++i) {
            common.push_back(Event("Common" + std::to_string(i), Clip("Common" + std::to_string(i), 0.3f)));
        }
        AddBank("Common", common);
        engine::AudioEventDefinition tune = Event("InGameMusic", Clip("Tune", 8.0f), engine::AudioBus::Music);
        tune.Loop = true;
        AddBank("Music", {tune});
        for (const char* rascal : {"LittleChap", "Rascal1"}) {
            AddBank(rascal, {Event(std::string(rascal) + "Giggle", Clip(rascal, 0.4f))});
        }
        for (const char* creature : {"Creature1A", "Creature1B", "Creature1C", "Creature1D", "Creature1E"}) {
            AddBank(creature, {});
        }
        engine::AudioEventDefinition hum = Event("Native1Hum", Clip("Native1", 0.5f));
        hum.Loop = true;
        hum.Spatial = true;
        AddBank("Native1", {hum});
        AddBank("Boss1", {});
    }
    ~RunBanks() { std::filesystem::remove_all(dir); }

    // The 21 loads of hill 1, in the run's order: a creature in three slots loads three times.
    static const std::vector<std::string>& RunLoads() {
        static const std::vector<std::string> loads = [] {
            std::vector<std::string> paths = {"Common", "Music", "LittleChap", "Rascal1"};
            for (const char* creature : {"Creature1A", "Creature1B", "Creature1C", "Creature1D", "Creature1E"}) {
                paths.insert(paths.end(), 3, creature);
            }
            paths.push_back("Native1");
            paths.push_back("Boss1");
            for (std::string& path : paths) {
                path = "Bench/Banks/" + path;
            }
            return paths;
        }();
        return loads;
    }

    static std::string ItemOf(const std::string& path) { return engine::Audio::ItemName(path, "Bench"); }

    engine::test::Harness harness;
    std::filesystem::path dir = engine::test::TempAudioDir("bench-banks");

private:
    static engine::AudioEventDefinition Event(std::string name, std::string clip,
                                              engine::AudioBus bus = engine::AudioBus::SFX) {
        engine::AudioEventDefinition definition;
        definition.Name = std::move(name);
        definition.Clips = {std::move(clip)};
        definition.Bus = bus;
        return definition;
    }

    std::string Clip(const std::string& name, float seconds) {
        const std::filesystem::path file = dir / (name + ".wav");
        const int frames = static_cast<int>(seconds * ClipRate);
        engine::test::WriteFile(file, Pcm16Wav(Sine(frames, 220, 0.5f, ClipRate), 1, ClipRate));
        const std::string path = "Bench/Clips/" + name;
        engine::ContentStore::Instance().AddItem(path, std::make_shared<engine::AudioClip>(path, file.string()));
        return path;
    }

    static void AddBank(const std::string& name, std::vector<engine::AudioEventDefinition> events) {
        engine::ContentStore::Instance().AddTemplate("Bench/Banks/" + name, [events = std::move(events)](engine::Object& root) {
            root.AddComponent<engine::AudioEventTable>()->Events = events;
        });
    }
};

// A run's distinct banks loaded over the mixer (12 with the global one's stand-in, the
// common bank loaded twice), and a defined effect posted: play then stop, so nothing piles up.
class LoadedRun : public RunBanks {
public:
    LoadedRun() {
        engine::MixerAudioBackend::Install(mixer);
        for (const std::string& path : RunLoads()) {
            engine::Audio::LoadTemplate(path, "Bench");
        }
        engine::Audio::LoadTemplate("Bench/Banks/Common", "Global");
    }
    std::shared_ptr<engine::Mixer> mixer = std::make_shared<engine::Mixer>();
};

void SetPostCounter(benchmark::State& state, int postsPerIteration) {
    state.counters["per_post"] = benchmark::Counter(static_cast<double>(state.iterations() * postsPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The event is in the last bank the gateway searches: the native's hum.
void BM_AudioEnginePostDefinedEvent(benchmark::State& state) {
    LoadedRun run;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Audio::Post("Native1Hum"));
        benchmark::DoNotOptimize(engine::Audio::Post("Native1Hum", AudioAction::Stop));
    }
    SetPostCounter(state, 2);
    state.counters["banks"] = static_cast<double>(engine::Audio::LoadedItems().size());
}
BENCHMARK(BM_AudioEnginePostDefinedEvent);

void BM_AudioGatewayPostDefinedEvent(benchmark::State& state) {
    LoadedRun run;
    using Type = squelbo::InGameAudio::AudioType;
    for (auto _ : state) {
        benchmark::DoNotOptimize(squelbo::InGameAudio::PostAudioEvent("Native1Hum", Type::SFX));
        benchmark::DoNotOptimize(
            squelbo::InGameAudio::PostAudioEvent("Native1Hum", AudioAction::Stop, {}, nullptr, Type::SFX));
    }
    SetPostCounter(state, 2);
}
BENCHMARK(BM_AudioGatewayPostDefinedEvent);

// The gate alone, against a post the middleware ignores at once (audio not alive), so the
// difference to the engine's own call is what the gateway adds.
void BM_AudioGatewayOverhead(benchmark::State& state) {
    LoadedRun run;
    engine::Audio::SetAlive(false);
    const bool gateway = state.range(0) != 0;
    for (auto _ : state) {
        if (gateway) {
            benchmark::DoNotOptimize(squelbo::InGameAudio::PostAudioEvent(
                "Native1Hum", AudioAction::SetVolume, 0.5f, nullptr, squelbo::InGameAudio::AudioType::SFX));
        } else {
            benchmark::DoNotOptimize(engine::Audio::Post("Native1Hum", AudioAction::SetVolume, 0.5f));
        }
    }
    engine::Audio::SetAlive(true);
}
BENCHMARK(BM_AudioGatewayOverhead)->ArgName("gateway")->Arg(0)->Arg(1);

// A run's 21 loads with a fresh mixer backend, so every clip is decoded again, then the unloads.
// With the argument 0 the backend plays nothing and decodes nothing: the loads without preload.
void BM_AudioLoadRunBanks(benchmark::State& state) {
    RunBanks banks;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) != 0) {
            engine::MixerAudioBackend::Install(std::make_shared<engine::Mixer>());
        } else {
            engine::Audio::SetBackend(nullptr);
        }
        state.ResumeTiming();
        for (const std::string& path : RunBanks::RunLoads()) {
            engine::Audio::LoadTemplate(path, "Bench");
        }
        state.PauseTiming();
        for (const std::string& path : RunBanks::RunLoads()) {
            engine::Audio::Unload(RunBanks::ItemOf(path));
        }
        banks.harness.RunFrames(1); // the clones go at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AudioLoadRunBanks)->ArgName("preload")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 32 looping channels, half of them positioned, mixed into one 1024-frame buffer.
void BM_AudioMixer32Channels(benchmark::State& state) {
    engine::Mixer mixer;
    std::string reason;
    const auto wav = std::make_shared<const engine::WavFile>(
        *engine::WavFile::Decode(Pcm16Wav(Sine(ClipRate, 330, 0.1f, ClipRate), 1, ClipRate), reason));
    for (int i = 0; i < 32; ++i) {
        engine::MixerSound sound;
        sound.Clip = wav;
        sound.Loop = true;
        sound.Pitch = 0.9f + 0.01f * static_cast<float>(i);
        if (i % 2 == 1) {
            sound.Position = engine::Vector3(static_cast<float>(i) - 16, 0, 10);
        }
        mixer.Play(sound);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AudioMixer32Channels)->Unit(benchmark::kMicrosecond);

} // namespace
