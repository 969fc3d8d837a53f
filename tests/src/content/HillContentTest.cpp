// Checks the shipped hills against the rules the rest of the game relies on, so a content
// edit that breaks one fails here rather than in play.
#include "HillFixture.h"
#include "content/HillDatabase.h"
#include "content/HillTypes.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace squelbo {
namespace {

using engine::LogLevel;

engine::EngineConfig ShippedContent() {
    RegisterHillTypes();
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    return config;
}

class HillContentTest : public ::testing::Test {
protected:
    HillContentTest() : harness(ShippedContent()) { database = test::MakeHillDatabase(harness); }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillDatabase* database = nullptr;
};

bool HasCast(const HillDefinition& hill, const std::string& mould, int colour) {
    const CastId wanted(mould, colour);
    return std::find(hill._CreatureSlots.begin(), hill._CreatureSlots.end(), wanted) != hill._CreatureSlots.end();
}

void ExpectCollapseParamsSet(const HillCollapseParams& p, const std::string& label) {
    for (const float value : {p._DistBehindTumbixTostart, p._MaxDistBehindTumbix, p._WarningDistanceBehindTumbix,
                              p._WarningHoldTime, p._StartTime, p._SpeedAtStart, p._SpeedAtEnd, p._TimeToConsume,
                              p._MinTumbixSpeedRatio, p._MaxTumbixSpeedRatio, p._ProgressPassedMaxTumbixSpeedForMaxRatio}) {
        EXPECT_GT(value, 0) << label;
    }
    EXPECT_LE(p._MinTumbixSpeedRatio, p._MaxTumbixSpeedRatio) << label;
    // The treadmill covers about 55 m ahead of its front; the Monster Love top level adds 3 m.
    EXPECT_LE(p._MaxDistBehindTumbix + 3, 55) << label;
}

TEST_F(HillContentTest, LoadsFiveHillsInIdOrderWithoutComplaint) {
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_EQ(HillDatabase::NumHills(), 5);
    for (int i = 0; i < 5; ++i) {
        const HillDefinition& hill = *database->GetDefintionFromIndex(i);
        EXPECT_EQ(hill._ID, i + 1);
        EXPECT_EQ(hill._Name, "HILL_Title_" + std::to_string(i + 1));
        EXPECT_EQ(hill._BossMonsterName, "Boss" + std::to_string(i + 1));
        EXPECT_EQ(hill._InitialState, i == 0 ? LockState::Unlocked : LockState::Locked);
        EXPECT_FALSE(hill.DebugMode());
    }
}

TEST_F(HillContentTest, LevelsAndPacksMatchAcrossHills) {
    const HillDefinition& first = *database->GetDefintionFromIndex(0);
    // A demo build starts every hill at level 4.
    ASSERT_GE(first._UpgradeLevels.size(), 5u);
    ASSERT_GE(first._PowerPlayPacks.size(), 1u);
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        EXPECT_EQ(hill._UpgradeLevels.size(), first._UpgradeLevels.size()) << hill._ID;
        EXPECT_EQ(hill._PowerPlayPacks.size(), first._PowerPlayPacks.size()) << hill._ID;
        for (const PowerplayPack& pack : hill._PowerPlayPacks) {
            EXPECT_GT(pack._Cost, 0) << hill._ID;
            EXPECT_GT(pack._NumPowerplays, 0) << hill._ID;
        }
    }
}

TEST_F(HillContentTest, MarksFitInsideEveryLevel) {
    const float horizon = database->_ShowHorizonDistance;
    EXPECT_LT(horizon, 80);
    EXPECT_GT(database->_GougeBoostZoneDistance, horizon);
    EXPECT_GT(horizon, database->_FinalMomentsDistance);
    EXPECT_GT(database->_FinalMomentsDistance, database->_GougeCapDistance);
    EXPECT_GT(database->_GougeCapDistance, 0);
    for (const auto& ref : database->Definitions) {
        for (int level = 0; level <= ref->MaxUpgradeLevel(); ++level) {
            const float length = ref->LenfthOfUpgradeLevel(level);
            EXPECT_GT(length, 2 * database->_GougeBoostZoneDistance) << ref->_ID << " level " << level;
            if (level > 0) {
                EXPECT_GT(length, ref->LenfthOfUpgradeLevel(level - 1)) << ref->_ID << " level " << level;
            }
        }
    }
}

TEST_F(HillContentTest, SlotsOfferEveryUnlockInThreeColoursAndSomethingToSquashAtStart) {
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        for (const auto& level : hill._UpgradeLevels) {
            for (int colour = 0; colour < 3; ++colour) {
                EXPECT_TRUE(HasCast(hill, level._CreatureUnlock, colour)) << hill._ID << " " << level._CreatureUnlock;
            }
        }
        EXPECT_FALSE(hill._RascalSlots.empty()) << hill._ID;
        for (const CastId& rascal : hill._RascalSlots) {
            EXPECT_EQ(rascal._ColourIndex, 0) << hill._ID << " " << rascal._MouldName;
        }
        EXPECT_GE(hill.GetSlotIndex(ObstacleType::Rascal, "LittleChap"), 0) << hill._ID;
        EXPECT_FALSE(hill._NativeSlots.empty()) << hill._ID;
        EXPECT_GE(hill._RascalColours.size(), 3u) << hill._ID;
    }
}

TEST_F(HillContentTest, WidthAvalancheAndHandlingAreUsable) {
    for (const auto& ref : database->Definitions) {
        const HillDefinition& hill = *ref;
        const std::string label = "hill " + std::to_string(hill._ID);
        EXPECT_GE(hill._HillHalfWidth, 2) << label;
        EXPECT_GE(hill._RascalMultiplier, 1) << label;
        EXPECT_GT(hill._ClayPerHeart, 0) << label;
        ExpectCollapseParamsSet(hill._CollapseParams, label);
        ExpectCollapseParamsSet(hill._CollapseParamsMonsterLove, label + " Monster Love");
        EXPECT_GE(hill._CollapseParams._SpeedAtEnd, hill._CollapseParams._SpeedAtStart) << label;

        const TumbixHandlingParams& handling = hill._TumbixHandlingParams;
        EXPECT_GT(handling._MaxRadiusScale, handling._OriginalRadiusScale) << label;
        EXPECT_GT(handling._ClayNeededForMaxRadius, 0) << label;
        EXPECT_GT(handling._GougeDownHillRatioForMinBoost, 0) << label;
        EXPECT_LT(handling._GougeDownHillRatioForMinBoost, handling._GougeDownHillRatioForMaxBoost) << label;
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
        for (const CastId& cast : hill._CreatureSlots) {
            expectDefined(cast._MouldName, hill._ID);
        }
        for (const CastId& cast : hill._RascalSlots) {
            expectDefined(cast._MouldName, hill._ID);
        }
        for (const auto* names : {&hill._TrapSlots, &hill._NativeSlots}) {
            for (const std::string& name : *names) {
                expectDefined(name, hill._ID);
            }
        }
    }
    expectDefined("PowerPlay", 0);
    // Monster Love turns LittleChap into a LoveBug.
    expectDefined("LoveBug", 0);
}

} // namespace
} // namespace squelbo
