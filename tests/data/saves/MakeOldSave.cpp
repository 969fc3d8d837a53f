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

    // Clay: colour c holds c * 7 + 0.25, colour 0 1234.5.
    for (ClayData& clay : save.ClayCollected.AllClayColours) {
        clay._Amount = clay._ColourIndex == 0 ? 1234.5f : static_cast<float>(clay._ColourIndex) * 7 + 0.25f;
    }
    // Casts: the purchasable cast at position p is in state (p + hill id) % 3 on every hill.
    const auto& purchasable = save.Casts.PurchasableList();
    for (std::size_t position = 0; position < purchasable.size(); ++position) {
        for (auto& [hillID, state] : purchasable[position]->States) {
            state = static_cast<LockState>((static_cast<int>(position) + hillID) % 3);
        }
    }
    for (const HillValues& v : Hills) {
        HillData& hill = *save.Hills.GetHillByID(v.ID);
        hill._State = v.State;
        hill._UpgradeLevel = v.Level;
        hill._UpgradeLevelAnimated = v.LevelAnimated;
        hill._BestTime = v.BestTime;
        hill._BestScore = v.BestScore;
        hill._PowerPlaysRemaining = v.PowerPlays;
        hill._LastQuibItem = v.LastQuib;
        hill._LastSeenNumberAffordableItems = v.QuibItems;
        hill._NumPlays = v.NumPlays;
        hill._CurrentQuestIndex = v.CurrentQuest;
        hill._CurrentQuestFails = v.CurrentQuestFails;
        hill._BeastDefeatedCount = v.Beast;
        hill._BestScoreMonsterLove = v.MLBest;
        hill._MonsterloveSeenUnlocked = v.MLSeen;
    }
    // Prizes: hill h has given h + 1 prizes and flown 10 * h + 3 metres since the last.
    for (const auto& record : save.Prizes.ProgressData) {
        record->_PrizeIndex = record->_HillID + 1;
        record->_MetersFlownSinceLastPrize = 10 * record->_HillID + 3;
    }
    // Meta: every flag the other way round, but picker 1 stays on.
    ProgressFlags& p = save.Progress;
    for (SavedFlag* flag : {&p._StoryPlayed, &p._QuibLocked, &p._FinishedOneLevel, &p._HasSpunQuib,
                            &p._HaveSeenGoodQuibItem, &p._HavePressedGoodQuibItem, &p._HasFlicked, &p._HasBeenLoaded,
                            &p._HasBeenInstallTracked, &p._HasPlayedStoryCompleteMovie, &p._QuestsStarted,
                            &p._IGTutorialGougeShown, &p._IGTutorialSquashShown, &p._IGTutorialBossShown,
                            &p._IGTutorialTrapShown, &p._optionMusicOn, &p._optionSFXOn, &p._optionTutorialsOn,
                            &p._powerplayPicker[0], &p._powerplayPicker[2], &p._powerplayPicker[3],
                            &p._hasUsedPowerPlayPicker}) {
        flag->Set = !flag->Set;
    }
    p._lastTipShown.Value = 7;
    p._lastTipShownML.Value = 3;
    p._LastInterstitialAdGameRunShown.Value = 14;
    p._LastReviewPrompt.Value = engine::DateTimeUtc::FromCivil(2025, 11, 30, 21, 45, 9).AddSeconds(0.1234567);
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

    save.Save();
    const engine::ReadResult file = engine::Files::ReadAll(SaveData::SavePath());
    std::printf("%s\n", SaveCipher::Decipher(file.Bytes).value_or("(no save)").c_str());
    return file.Ok ? 0 : 1;
}
