// Writes the save file tests/data/saves/hills-29.10.000 with the code as it was before saves had
// one reader for their values (commit 063a36d): every section holds values other than its
// defaults. It is built against that code's tree, not with this one; see Readme.md beside it.
#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "shell/BuildDetails.h"
#include "shell/GameTypes.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"
#include "engine/test/Harness.h"

#include <cstdio>
#include <string>

using namespace squelbo;

struct HillValues {
    int ID;
    LockState State;
    int Level, LevelAnimated;
    float BestTime, BestScore;
    int PowerPlays, LastQuib, QuibItems, NumPlays, CurrentQuest, CurrentQuestFails, Beast;
    float MLBest;
    bool MLSeen;
};

const HillValues Hills[] = {
    {1, LockState::Purchased, 4, 4, 61.5f, 812.25f, 3, 2, 5, 17, 2, 1, 2, 140.75f, true},
    {2, LockState::Unlocked, 2, 1, 0.1f, 1234.567f, 1, 1, 3, 9, 4, 3, 1, 12.5f, true},
    {3, LockState::Unlocked, 0, 0, 95.0625f, 3.3f, 7, 0, 1, 4, 1, 0, 0, 0.0f, false},
    {4, LockState::Locked, -1, -1, 0.0f, 0.0f, 0, 0, 0, 1, 0, 2, 0, 0.0f, false},
    {5, LockState::Locked, -1, -1, 0.0f, 0.0f, 2, 3, 0, 0, 0, 0, 0, 0.0f, false},
};

// Clay: colour c holds c * 7 + 0.25, colour 0 1234.5.
void SetClay(nlohmann::json& clay) {
    for (auto& [key, text] : clay.items()) {
        nlohmann::json record = nlohmann::json::parse(text.get<std::string>());
        const int colour = record["Index"].get<int>();
        record["Amount"] = colour == 0 ? 1234.5f : static_cast<float>(colour) * 7 + 0.25f;
        text = record.dump();
    }
}

void SetHills(nlohmann::json& hills) {
    for (const HillValues& v : Hills) {
        nlohmann::json& hill = hills[std::to_string(v.ID)];
        hill["State"] = std::to_string(static_cast<int>(v.State));
        hill["Level"] = std::to_string(v.Level);
        hill["LevelAnimated"] = std::to_string(v.LevelAnimated);
        hill["BestTime"] = engine::FormatInvariant(v.BestTime);
        hill["BestScore"] = engine::FormatInvariant(v.BestScore);
        hill["PowerPlays"] = std::to_string(v.PowerPlays);
        hill["LastQuib"] = std::to_string(v.LastQuib);
        hill["QuibItems"] = std::to_string(v.QuibItems);
        hill["NumPlays"] = std::to_string(v.NumPlays);
        hill["CurrentQuest"] = std::to_string(v.CurrentQuest);
        hill["CurrentQuestFails"] = std::to_string(v.CurrentQuestFails);
        hill["Beast"] = std::to_string(v.Beast);
        hill["MLBest"] = engine::FormatInvariant(v.MLBest);
        hill["MonsterloveSeenUnlocked"] = v.MLSeen ? "True" : "False";
    }
}

// Prizes: hill h has given h + 1 prizes and flown 10 * h + 3 metres since the last.
void SetPrizes(nlohmann::json& prizes) {
    for (auto& [key, record] : prizes.items()) {
        const int hillID = std::stoi(record["HillID"].get<std::string>());
        record["PrizeIndex"] = std::to_string(hillID + 1);
        record["MetersFlownSincePrize"] = std::to_string(10 * hillID + 3);
    }
}

// Meta: every flag the other way round, but picker 1 stays on; tips, the interstitial count and
// the last review prompt set.
void SetMeta(nlohmann::json& meta) {
    for (const char* flag : {"story", "quibLocked", "finishedOneLevel", "spunQuib", "goodHLQuib", "pressedHLQuib",
                             "flicked", "loaded", "installed", "playedStoryComplete", "questsStarted", "igtGougeShown",
                             "igtSquashShown", "igtBossShown", "igtTrapShown", "optionMusicOn", "optionSFXOn",
                             "optionTutorialsOn", "PPicker0", "PPicker2", "PPicker3", "UsedPPicker"}) {
        meta[flag] = meta[flag].get<std::string>() == "1" ? "0" : "1";
    }
    meta["lastTipShown"] = "7";
    meta["lastTipShownML"] = "3";
    meta["lastInterstitialAdGameRun"] = "14";
    const auto prompt = engine::DateTimeUtc::FromCivil(2025, 11, 30, 21, 45, 9).AddSeconds(0.1234567);
    meta["lastReviewPromptUtc"] = std::to_string(prompt.Ticks());
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS-FOLDER OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    RegisterGameTypes();
    BuildDetails::SetVariantOverride(std::string());
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = argv[1];
    config.DataFolder = argv[2];
    // The tests' own cipher pair (tests/src/data/SaveFixture.h).
    SaveCipher::UsePair(std::pair{
        *engine::Aes256Cbc::KeyFromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"),
        *engine::Aes256Cbc::IvFromHex("0f0e0d0c0b0a09080706050403020100")});
    engine::test::Harness harness(config);
    harness.LoadScene("Global");
    harness.RunFrames(1);
    SaveData& save = *SaveData::Instance();

    // Casts: the purchasable cast at position p is in state (p + hill id) % 3 on every hill.
    const auto& purchasable = save.Casts.PurchasableList();
    for (std::size_t position = 0; position < purchasable.size(); ++position) {
        for (auto& [hillID, state] : purchasable[position]->States) {
            state = static_cast<LockState>((static_cast<int>(position) + hillID) % 3);
        }
    }
    CurrentHill::Instance()->SetID(3);
    // The shipped tutorial database lists no tutorials yet; three stand in for them.
    engine::Object& tutorials = TutorialDatabase::Instance()->GetObject();
    for (const char* name : {"TutorialFlick", "TutorialGouge", "TutorialQuib"}) {
        engine::World::Current().Create(name, &tutorials)->AddComponent<Tutorial>();
    }
    save.Tutorials.CreateCollectionData();
    // Tutorials: the tutorial at position t has been shown t + 2 times.
    for (std::size_t position = 0; position < save.Tutorials._tutorials.size(); ++position) {
        save.Tutorials._tutorials[position].NumPlays = static_cast<int>(position) + 2;
    }
    save.GameMode.Current = GameModeType::MonsterLove;

    // The other sections are set through the file's own keys, so this program names none of
    // the old code's members; the old code then reads the file and writes it again.
    nlohmann::json hash = save.GetHash();
    SetClay(hash["clay"]);
    SetHills(hash["hills"]);
    SetPrizes(hash["prizes"]);
    SetMeta(hash["meta"]);
    engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(hash.dump()));
    if (!save.Load(SaveData::SavePath(), false, "")) {
        std::fprintf(stderr, "the old code could not read the edited save\n");
        return 1;
    }
    save.Save();
    const engine::ReadResult file = engine::Files::ReadAll(SaveData::SavePath());
    std::printf("%s\n", SaveCipher::Decipher(file.Bytes).value_or("(no save)").c_str());
    return file.Ok ? 0 : 1;
}
