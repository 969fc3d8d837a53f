// Checks the shipped hills against the rules the rest of the game relies on, so a content
// edit that breaks one fails here rather than in play.
#include "HillFixture.h"
#include "camera/CameraDirector.h"
#include "content/HillDatabase.h"
#include "hill/HillSectionManager.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace squelbo {
namespace {

using engine::LogLevel;

class HillContentTest : public ::testing::Test {
protected:
    HillContentTest() : harness(ShippedGameConfig()) { database = test::MakeHillDatabase(harness); }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillDatabase* database = nullptr;
};

bool HasCast(const HillDefinition& hill, const std::string& mould, int colour) {
    const CastId wanted(mould, colour);
    return std::find(hill.CreatureSlots.begin(), hill.CreatureSlots.end(), wanted) != hill.CreatureSlots.end();
}

// How far ahead of the ball the top of the screen meets the ground under a hill-top preset: the
// rig stands at the ball's radius, the camera back along its pitch by the offset.
float ViewAhead(const CameraFollow& preset, float ballRadius) {
    constexpr float degrees = 3.14159265f / 180;
    const float distance = -preset.Offset.z;
    const float height = ballRadius + distance * std::sin(preset.Rotation.x * degrees);
    const float back = distance * std::cos(preset.Rotation.x * degrees);
    return height / std::tan((preset.Rotation.x - preset.FOV / 2) * degrees) - back;
}

void ExpectCollapseParamsSet(const HillCollapseParams& p, const std::string& label) {
    for (const float value : {p.DistBehindTumbixTostart, p.MaxDistBehindTumbix, p.WarningDistanceBehindTumbix,
                              p.WarningHoldTime, p.StartTime, p.SpeedAtStart, p.SpeedAtEnd, p.TimeToConsume,
                              p.MinTumbixSpeedRatio, p.MaxTumbixSpeedRatio, p.ProgressPassedMaxTumbixSpeedForMaxRatio}) {
        EXPECT_GT(value, 0) << label;
    }
    EXPECT_LE(p.MinTumbixSpeedRatio, p.MaxTumbixSpeedRatio) << label;
    // The treadmill covers about 55 m ahead of its front; the Monster Love top level adds 3 m.
    EXPECT_LE(p.MaxDistBehindTumbix + 3, 55) << label;
}

TEST_F(HillContentTest, LoadsFiveHillsInIdOrderWithoutComplaint) {
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_EQ(HillDatabase::NumHills(), 5);
    for (int i = 0; i < 5; ++i) {
        const HillDefinition& hill = *database->GetDefintionFromIndex(i);
        EXPECT_EQ(hill.ID, i + 1);
        EXPECT_EQ(hill.Name, "HILL_Title_" + std::to_string(i + 1));
        EXPECT_EQ(hill.BossMonsterName, "Boss" + std::to_string(i + 1));
        EXPECT_EQ(hill.InitialState, i == 0 ? LockState::Unlocked : LockState::Locked);
        EXPECT_FALSE(hill.DebugMode());
    }
}

TEST_F(HillContentTest, LevelsAndPacksMatchAcrossHills) {
    const HillDefinition& first = *database->GetDefintionFromIndex(0);
    // A demo build starts every hill at level 4.
    ASSERT_GE(first.UpgradeLevels.size(), 5u);
    ASSERT_GE(first.PowerPlayPacks.size(), 1u);
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        EXPECT_EQ(hill.UpgradeLevels.size(), first.UpgradeLevels.size()) << hill.ID;
        EXPECT_EQ(hill.PowerPlayPacks.size(), first.PowerPlayPacks.size()) << hill.ID;
        for (const PowerplayPack& pack : hill.PowerPlayPacks) {
            EXPECT_GT(pack.Cost, 0) << hill.ID;
            EXPECT_GT(pack.NumPowerplays, 0) << hill.ID;
        }
    }
}

TEST_F(HillContentTest, MarksFitInsideEveryLevel) {
    const float horizon = database->ShowHorizonDistance;
    EXPECT_LT(horizon, 80);
    EXPECT_GT(database->GougeBoostZoneDistance, horizon);
    EXPECT_GT(horizon, database->FinalMomentsDistance);
    EXPECT_GT(database->FinalMomentsDistance, database->GougeCapDistance);
    EXPECT_GT(database->GougeCapDistance, 0);
    for (const auto& ref : database->Definitions) {
        for (int level = 0; level <= ref->MaxUpgradeLevel(); ++level) {
            const float length = ref->LenfthOfUpgradeLevel(level);
            EXPECT_GT(length, 2 * database->GougeBoostZoneDistance) << ref->ID << " level " << level;
            if (level > 0) {
                EXPECT_GT(length, ref->LenfthOfUpgradeLevel(level - 1)) << ref->ID << " level " << level;
            }
        }
    }
}

// The map offers the hills in id order and the shop the levels in turn: each next hill costs
// more to unlock and starts longer than the one before, and past the unlock each level costs
// more than the last.
TEST_F(HillContentTest, UnlocksLevelsAndPacksCostMoreFurtherOn) {
    const HillDefinition* previous = nullptr;
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        for (int level = 2; level <= hill.MaxUpgradeLevel(); ++level) {
            EXPECT_GT(hill.UpgradeLevels[level].Cost, hill.UpgradeLevels[level - 1].Cost) << hill.ID << " level " << level;
        }
        if (previous != nullptr) {
            EXPECT_GT(hill.UpgradeLevels[0].Cost, previous->UpgradeLevels[0].Cost) << hill.ID;
            EXPECT_GT(hill.LenfthOfUpgradeLevel(0), previous->LenfthOfUpgradeLevel(0)) << hill.ID;
        }
        for (std::size_t pack = 1; pack < hill.PowerPlayPacks.size(); ++pack) {
            EXPECT_GT(hill.PowerPlayPacks[pack].Cost, hill.PowerPlayPacks[pack - 1].Cost) << hill.ID;
        }
        previous = &hill;
    }
}

// The treadmill's twelve sections reach about 55 m past the avalanche's front: the front's lag
// (3 m more at Monster Love's top level) and the widest hill-top view ahead, with the largest
// ball, must fit in that, or the view's top edge shows the hill's end.
TEST_F(HillContentTest, TheTreadmillCoversTheAvalanchesLagAndTheViewAhead) {
    const auto rig = engine::ContentStore::Instance().Load<engine::Template>("Scenes/Shared/CameraRig");
    ASSERT_NE(rig, nullptr);
    const auto* director = rig->Root()->GetComponentInChildren<CameraDirector>(true);
    ASSERT_NE(director, nullptr);
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        const TumbixHandlingParams& handling = hill.TumbixHandlingParams;
        const float largestBall = handling.MaxRadiusScale * handling.ModelRadiusMeters;
        for (const CameraFollow& preset : director->HillTopCams) {
            ASSERT_GT(preset.Rotation.x - preset.FOV / 2, 0) << "the top edge must meet the ground";
            const float ahead = ViewAhead(preset, largestBall);
            for (const GameModeType mode : {GameModeType::Quest, GameModeType::MonsterLove}) {
                EXPECT_LE(hill.CollapseParams(mode).MaxDistBehindTumbix + 3 + ahead, 55)
                    << "hill " << hill.ID << " preset at " << preset.Offset.z;
            }
        }
    }
}

// With a bottom the treadmill's last move needs the front past the rearmost section's far end;
// the avalanche stops just past the horizon mark, so that far end must come before it, and the
// end section must then end exactly at the hill's end.
TEST_F(HillContentTest, TheTreadmillsLastMoveComesBeforeTheAvalancheStops) {
    constexpr float step = HillSectionManager::SectionLength;
    for (const auto& ref : database->Definitions) {
        for (int level = 0; level <= ref->MaxUpgradeLevel(); ++level) {
            const float length = ref->LenfthOfUpgradeLevel(level);
            const float stop = length - database->ShowHorizonDistance;
            float top = HillSectionManager::FirstRowOffset(length, true) + 11 * step;
            float lastFront = -1e9f;
            while (top + 2.5f + HillSectionManager::EndSectionLength - length < 0) {
                lastFront = top - 11 * step + 2.5f;
                top += step;
            }
            EXPECT_LT(lastFront, stop) << ref->ID << " level " << level;
            EXPECT_NEAR(top + 2.5f + HillSectionManager::EndSectionLength, length, 1e-3f) << ref->ID << " level " << level;
        }
    }
}

TEST_F(HillContentTest, SlotsOfferEveryUnlockInThreeColoursAndSomethingToSquashAtStart) {
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        for (const auto& level : hill.UpgradeLevels) {
            for (int colour = 0; colour < 3; ++colour) {
                EXPECT_TRUE(HasCast(hill, level.CreatureUnlock, colour)) << hill.ID << " " << level.CreatureUnlock;
            }
        }
        EXPECT_FALSE(hill.RascalSlots.empty()) << hill.ID;
        for (const CastId& rascal : hill.RascalSlots) {
            EXPECT_EQ(rascal.ColourIndex, 0) << hill.ID << " " << rascal.MouldName;
        }
        EXPECT_GE(hill.GetSlotIndex(ObstacleType::Rascal, "LittleChap"), 0) << hill.ID;
        EXPECT_FALSE(hill.NativeSlots.empty()) << hill.ID;
        EXPECT_GE(hill.RascalColours.size(), 3u) << hill.ID;
    }
}

TEST_F(HillContentTest, WidthAvalancheAndHandlingAreUsable) {
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        const std::string label = "hill " + std::to_string(hill.ID);
        EXPECT_GE(hill.HillHalfWidth, 2) << label;
        EXPECT_GE(hill.RascalMultiplier, 1) << label;
        EXPECT_GT(hill.ClayPerHeart, 0) << label;
        const HillCollapseParams& quest = hill.CollapseParams(GameModeType::Quest);
        ExpectCollapseParamsSet(quest, label);
        ExpectCollapseParamsSet(hill.CollapseParams(GameModeType::MonsterLove), label + " Monster Love");
        EXPECT_GE(quest.SpeedAtEnd, quest.SpeedAtStart) << label;

        const TumbixHandlingParams& handling = hill.TumbixHandlingParams;
        EXPECT_GT(handling.MaxRadiusScale, handling.OriginalRadiusScale) << label;
        EXPECT_GT(handling.ClayNeededForMaxRadius, 0) << label;
        EXPECT_GT(handling.GougeDownHillRatioForMinBoost, 0) << label;
        EXPECT_LT(handling.GougeDownHillRatioForMinBoost, handling.GougeDownHillRatioForMaxBoost) << label;
        EXPECT_GT(handling.VolumeAddedPerClay(), 0) << label;
    }
}

TEST_F(HillContentTest, EverySlotNamesAMonsterDefinition) {
    const auto& store = engine::ContentStore::Instance();
    auto expectDefined = [&store](const std::string& mould, int hillID) {
        EXPECT_TRUE(store.Contains("Obstacles/Database/" + mould)) << "hill " << hillID << " names " << mould;
    };
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        for (const CastId& cast : hill.CreatureSlots) {
            expectDefined(cast.MouldName, hill.ID);
        }
        for (const CastId& cast : hill.RascalSlots) {
            expectDefined(cast.MouldName, hill.ID);
        }
        for (const auto* names : {&hill.TrapSlots, &hill.NativeSlots}) {
            for (const std::string& name : *names) {
                expectDefined(name, hill.ID);
            }
        }
    }
    expectDefined("PowerPlay", 0);
    // Monster Love turns LittleChap into a LoveBug.
    expectDefined("LoveBug", 0);
}

} // namespace
} // namespace squelbo
