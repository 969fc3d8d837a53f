// A save file that older code wrote must load with every value it holds. The fixture
// tests/data/saves/hills-29.10.000 was written by the code of commit 063a36d: the program
// tests/data/saves/MakeOldSave.cpp, compiled in a copy of that tree against its test build, set
// the values below in a started save and saved it with the tests' cipher pair (see the Readme.md
// there).
#include "SaveFixture.h"

#include "hill/CurrentHill.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

namespace squelbo {
namespace {

using engine::Files;
using enum LockState;

auto SavedFields(const HillData& hill) {
    return std::tuple(hill.State, hill.UpgradeLevel, hill.UpgradeLevelAnimated, hill.BestTime, hill.BestScore,
                      hill.PowerPlaysRemaining, hill.LastQuibItem, hill.LastSeenNumberAffordableItems, hill.NumPlays,
                      hill.CurrentQuestIndex, hill.CurrentQuestFails, hill.BeastDefeatedCount,
                      hill.BestScoreMonsterLove, hill.MonsterloveSeenUnlocked);
}

std::vector<const SavedFlag*> AllSavedFlags(const ProgressFlags& p) {
    std::vector<const SavedFlag*> flags = {&p.StoryPlayed, &p.QuibLocked, &p.FinishedOneLevel, &p.HasSpunQuib,
                                     &p.HaveSeenGoodQuibItem, &p.HavePressedGoodQuibItem, &p.HasFlicked,
                                     &p.HasBeenLoaded, &p.HasBeenInstallTracked, &p.HasPlayedStoryCompleteMovie,
                                     &p.QuestsStarted, &p.IGTutorialGougeShown, &p.IGTutorialSquashShown,
                                     &p.IGTutorialBossShown, &p.IGTutorialTrapShown, &p._optionMusicOn,
                                     &p._optionSFXOn, &p._optionTutorialsOn, &p._hasUsedPowerPlayPicker};
    for (const SavedFlag& picker : p._powerplayPicker) {
        flags.push_back(&picker);
    }
    return flags;
}

class OldSaveFileTest : public test::SaveFixture {};

TEST_F(OldSaveFileTest, LoadsEveryValueItHoldsAndSavesTheSameFileAgain) {
    const engine::ReadResult fixture = Files::ReadAll(SQUELBO_TEST_DATA_DIR "/saves/hills-29.10.000");
    ASSERT_TRUE(fixture.Ok);
    SaveData& save = Start();
    // Made before the load, since new flags set the current hill back to 1.
    const ProgressFlags newGame;
    // The file's three tutorials are older than the shipped ones; they stand in, as when it was
    // written.
    engine::Object& tutorials = TutorialDatabase::Instance()->GetObject();
    // Inactive: the save needs only their names, and a running tutorial would want its popup.
    for (const char* name : {"TutorialFlick", "TutorialGouge", "TutorialQuib"}) {
        engine::Object* object = engine::World::Current().Create(name, &tutorials).Get();
        object->SetActive(false);
        object->AddComponent<Tutorial>();
    }
    ASSERT_TRUE(Files::WriteAll(SavePath(), fixture.Bytes));
    save.CreateDefaults();
    ASSERT_TRUE(save.Load(SavePath(), false, ""));
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    std::vector<float> clay;
    for (const ClayData& record : save.ClayCollected.AllClayColours) {
        clay.push_back(record.Amount);
    }
    EXPECT_EQ(clay, (std::vector<float>{1234.5f, 7.25f, 14.25f}));

    const std::vector<CastData*>& casts = save.Casts.PurchasableList();
    ASSERT_EQ(casts.size(), 75u);
    for (std::size_t position = 0; position < casts.size(); ++position) {
        for (int hill = 1; hill <= SaveData::HillCount; ++hill) {
            EXPECT_EQ(casts[position]->GetStateOnHill(hill), static_cast<LockState>((position + hill) % 3))
                << casts[position]->Id().ToString() << " on hill " << hill;
        }
    }

    using Hill = decltype(SavedFields(HillData()));
    const std::vector<Hill> hills{
        {Purchased, 4, 4, 61.5f, 812.25f, 3, 2, 5, 17, 2, 1, 2, 140.75f, true},
        {Unlocked, 2, 1, 0.1f, 1234.567f, 1, 1, 3, 9, 4, 3, 1, 12.5f, true},
        {Unlocked, 0, 0, 95.0625f, 3.3f, 7, 0, 1, 4, 1, 0, 0, 0.0f, false},
        {Locked, -1, -1, 0.0f, 0.0f, 0, 0, 0, 1, 0, 2, 0, 0.0f, false},
        {Locked, -1, -1, 0.0f, 0.0f, 2, 3, 0, 0, 0, 0, 0, 0.0f, false},
    };
    ASSERT_EQ(save.Hills.Hills.size(), hills.size());
    for (std::size_t position = 0; position < hills.size(); ++position) {
        const HillData& hill = save.Hills.Hills[position];
        EXPECT_EQ(hill.ID, static_cast<int>(position) + 1);
        EXPECT_EQ(SavedFields(hill), hills[position]) << "hill " << hill.ID;
    }

    for (const auto& record : save.Prizes.ProgressData) {
        EXPECT_EQ(std::pair(record->PrizeIndex, record->MetersFlownSinceLastPrize),
                  std::pair(record->HillID + 1, 10 * record->HillID + 3))
            << "hill " << record->HillID;
    }

    const std::vector<const SavedFlag*> fresh = AllSavedFlags(newGame);
    const std::vector<const SavedFlag*> loaded = AllSavedFlags(save.Progress);
    for (std::size_t index = 0; index < loaded.size(); ++index) {
        const bool flipped = loaded[index] != &save.Progress._powerplayPicker[1];
        EXPECT_EQ(loaded[index]->Set, flipped != fresh[index]->Set) << loaded[index]->KeyName;
    }
    EXPECT_EQ(save.Progress._lastTipShown.Value, 7);
    EXPECT_EQ(save.Progress._lastTipShownML.Value, 3);
    EXPECT_EQ(save.Progress.LastInterstitialAdGameRunShown.Value, 14);
    EXPECT_EQ(save.Progress.LastReviewPrompt.Value,
              engine::DateTimeUtc::FromCivil(2025, 11, 30, 21, 45, 9).AddSeconds(0.1234567));
    EXPECT_EQ(CurrentHill::Instance()->ID(), 3);

    const std::pair<const char*, int> shown[] = {{"TutorialFlick", 2}, {"TutorialGouge", 3}, {"TutorialQuib", 4}};
    for (const auto& [name, plays] : shown) {
        const TutorialData* tutorial = save.Tutorials.GetTutorialData(name);
        ASSERT_NE(tutorial, nullptr) << name;
        EXPECT_EQ(tutorial->NumPlays, plays) << name;
    }
    EXPECT_EQ(save.GameMode.Current, GameModeType::MonsterLove);

    // Written again, it is the same file, with an unplayed record for each tutorial it did not know:
    // the format has not changed.
    save.Save();
    nlohmann::json expected = nlohmann::json::parse(SaveCipher::Decipher(fixture.Bytes).value_or(""));
    for (const std::string& name : TutorialDatabase::Instance()->TutorialNames()) {
        if (!expected["tutorials"].contains(name)) {
            expected["tutorials"][name] = {{"NP", "0"}};
        }
    }
    EXPECT_EQ(nlohmann::json::parse(SaveCipher::Decipher(Files::ReadAll(SavePath()).Bytes).value_or("")), expected);
}

} // namespace
} // namespace squelbo
