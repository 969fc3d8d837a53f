#include "src/ShippedGame.h"

#include "data/SaveCipher.h"
#include "data/SaveData.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// The game's global scene with a well-played save: five hills with records, every cast, every
// prize and tutorial record.
class FullSave {
public:
    FullSave() : harness(Config()) {
        harness.LoadScene("Global");
        harness.RunFrames(1);
        save = squelbo::SaveData::Instance();
        for (squelbo::HillData& hill : save->Hills.Hills) {
            hill.UpgradeLevel = 2;
            hill.BestScore = 1234.5f;
            hill.BestTime = 77.25f;
            hill.NumPlays = 40;
        }
        save->ClayCollected.AddSingleColour(0, 98765.5f);
    }

    static engine::EngineConfig Config() { return squelbo::ShippedGameConfig(); }

    engine::test::Harness harness;
    squelbo::SaveData* save = nullptr;
};

// Encoding, enciphering and the crash-safe write (temporary file, flush, rename).
void BM_SaveWrite(benchmark::State& state) {
    FullSave full;
    for (auto _ : state) {
        full.save->Save();
    }
    state.counters["bytes"] = static_cast<double>(engine::Files::ReadAll(squelbo::SaveData::SavePath()).Bytes.size());
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

// The game's own part of a save, without the file system: building the text and enciphering it.
void BM_SaveEncode(benchmark::State& state) {
    FullSave full;
    for (auto _ : state) {
        benchmark::DoNotOptimize(squelbo::SaveCipher::Encipher(engine::Json::Dump(full.save->GetHash())));
    }
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

// Reading the file back into every section, as start-up does.
void BM_SaveRead(benchmark::State& state) {
    FullSave full;
    full.save->Save();
    for (auto _ : state) {
        full.save->CreateDefaults();
        benchmark::DoNotOptimize(full.save->Load(squelbo::SaveData::SavePath(), false, ""));
    }
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

} // namespace
