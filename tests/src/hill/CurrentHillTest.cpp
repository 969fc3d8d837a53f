/*
 * Checks how the current hill turns a saved upgrade level into a length and four marks before its
 * end. SetID picks the hill, its save record gives the level, the hill's definition gives the
 * length for that level, and the marks follow by subtraction. These values are kept until
 * something refreshes them: setting the id, an upgrade, a load, or RefreshValues. A test that
 * writes to a record directly therefore has to refresh before it reads a length, and Start has to
 * come before either.
 */
#include "hill/CurrentHill.h"

#include "src/data/SaveFixture.h"

#include "content/HillDefinition.h"
#include "data/HillData.h"
#include "foundation/Localization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// The shipped global scene: hill 1 is unlocked at level 0 (150 m, levels up to 400 m), hill 2
// locked; the marks lie 25, 40, 60 and 10 m before the end.
class CurrentHillTest : public SaveFixture {
protected:
    static CurrentHill& Hill() { return *CurrentHill::Instance(); }
    // Gives the live record, so a write through it changes the save at once but not the values the
    // hill has already worked out.
    static HillData& Record(int id) { return *SaveData::Instance()->Hills.GetHillByID(id); }
};

struct LengthCase {
    const char* Name;
    int Id;
    // -1 can't serve as the mark for this, as it is the level of a locked hill.
    int SavedLevel; // written into the record of Id first; -2 leaves it alone
    GameModeType Mode;
    int ExpectedId;
    float Length;
    float FinalMoments, Horizon, BoostZone, GougeCap;
    LogLevel Complaint;
    const char* ComplaintText; // empty: nothing logged
};

// Found by GoogleTest through the argument's type; a failing case is then printed by its name and
// not as raw bytes.
void PrintTo(const LengthCase& lengthCase, std::ostream* out) { *out << lengthCase.Name; }

class CurrentHillLengthTest : public CurrentHillTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CurrentHillLengthTest, LengthAndMarksFollowTheSavedLevel) {
    const LengthCase& c = GetParam();
    Start();
    // Record needs an id that has a record, so the row with the unknown id 77 has to leave the
    // level alone.
    if (c.SavedLevel != -2) {
        Record(c.Id).UpgradeLevel = c.SavedLevel;
    }
    SaveData::Instance()->GameMode.Current = c.Mode;
    Hill().SetID(c.Id);
    Hill().RefreshValues(); // says nothing twice

    EXPECT_EQ(Hill().ID(), c.ExpectedId);
    ASSERT_NE(Hill().Definition(), nullptr);
    EXPECT_EQ(Hill().Definition()->ID, c.ExpectedId);
    EXPECT_EQ(Hill().ProgressData(), &Record(c.ExpectedId));
    if (c.SavedLevel != -2) {
        // The saved level is given back as it is, 9 included, while the length below stops at the
        // last level listed.
        EXPECT_EQ(Hill().UpgradeLevel(), c.SavedLevel);
    }
    EXPECT_EQ(Hill().Length(), c.Length);
    EXPECT_EQ(Hill().FinalMomentsProgress(), c.FinalMoments);
    EXPECT_EQ(Hill().ShowHorizonProgress(), c.Horizon);
    EXPECT_EQ(Hill().GougeBoostZoneProgress(), c.BoostZone);
    EXPECT_EQ(Hill().GougeCapProgress(), c.GougeCap);
    const bool hasBottom = c.Mode != GameModeType::MonsterLove;
    // 1000 m lies beyond the longest hill here, 400 m, so the answer depends on the mode alone:
    // the marks keep their numbers in MonsterLove but never count as passed.
    EXPECT_EQ(Hill().ProgressIsBeyondHorizon(1000), hasBottom);
    EXPECT_EQ(Hill().ProgressIsBeyondGougeBoostZone(1000), hasBottom);
    EXPECT_EQ(Hill().ProgressIsBeyondGougeCap(1000), hasBottom);

    if (*c.ComplaintText == '\0') {
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    } else {
        EXPECT_TRUE(log.Contains(c.Complaint, c.ComplaintText));
        EXPECT_EQ(log.Count(c.Complaint), 1);
    }
}

// For level 0 the marks are 150 - 25 = 125, 150 - 40 = 110, 150 - 60 = 90 and 150 - 10 = 140. A
// locked hill has length 0, so the same sums go below zero and are not cut off there. An unknown
// id falls back to hill 1.
INSTANTIATE_TEST_SUITE_P(
    Hills, CurrentHillLengthTest,
    ::testing::Values(
        LengthCase{"LevelZero", 1, -2, GameModeType::Quest, 1, 150, 125, 110, 90, 140, LogLevel::Info, ""},
        LengthCase{"Locked", 2, -2, GameModeType::Quest, 2, 0, -25, -40, -60, -10, LogLevel::Info, ""},
        // The record keeps its level; the length is that of the last level listed.
        LengthCase{"LevelBeyondTheList", 1, 9, GameModeType::Quest, 1, 400, 375, 360, 340, 390, LogLevel::Warning,
                   "Hill 1 is saved at upgrade level 9, beyond its last level 4"},
        LengthCase{"UnknownId", 77, -2, GameModeType::Quest, 1, 150, 125, 110, 90, 140, LogLevel::Error,
                   "Hill ID 77 not found"},
        LengthCase{"MonsterLove", 1, -2, GameModeType::MonsterLove, 1, 150, 125, 110, 90, 140, LogLevel::Info, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CurrentHillTest, EachMarkIsPassedOnlyStrictlyBeyondIt) {
    Start();
    struct MarkTest {
        float Mark;
        bool (CurrentHill::*Beyond)(float) const;
    };
    for (const MarkTest& test : {MarkTest{110, &CurrentHill::ProgressIsBeyondHorizon},
                                 MarkTest{90, &CurrentHill::ProgressIsBeyondGougeBoostZone},
                                 MarkTest{140, &CurrentHill::ProgressIsBeyondGougeCap}}) {
        EXPECT_FALSE((Hill().*test.Beyond)(test.Mark)) << test.Mark;
        // The next float above the mark is the smallest step beyond it, so a comparison with any
        // slack would fail here.
        EXPECT_TRUE((Hill().*test.Beyond)(std::nextafter(test.Mark, std::numeric_limits<float>::infinity())))
            << test.Mark;
    }
}

TEST_F(CurrentHillTest, SettingTheSameIdRefreshesAndUpgradingRefreshesToo) {
    Start();
    Record(1).UpgradeLevel = 1;
    EXPECT_EQ(Hill().Length(), 150) << "nothing refreshes by itself";
    Hill().SetID(1);
    EXPECT_EQ(Hill().Length(), 200);

    // A failed upgrade that may loop goes back to level 0.
    SaveData::Instance()->ClayCollected.AllClayColours.at(0).Amount = 0;
    // Without clay the upgrade can't be paid for. The record stood at level 1, so both the level
    // and the length have to drop, from 200 m to 150 m.
    EXPECT_FALSE(Hill().Upgrade(true));
    EXPECT_EQ(Hill().UpgradeLevel(), 0);
    EXPECT_EQ(Hill().Length(), 150);

    SaveData::Instance()->ClayCollected.AllClayColours.at(0).Amount = 100000;
    EXPECT_TRUE(Hill().Upgrade(false));
    EXPECT_EQ(Hill().UpgradeLevel(), 1);
    EXPECT_EQ(Hill().Length(), 200);
}

// A save without its meta section never sets the current hill, yet the values follow the level
// it decoded; so does every later load.
TEST_F(CurrentHillTest, ValuesFollowTheLevelsASaveLoads) {
    nlohmann::json record = HillData(1).GetHash();
    record["Level"] = "2";
    // The version is there but no meta section, so loading this save sets no hill id that would
    // refresh the values.
    WriteSave(nlohmann::json{{"version", {{"key", std::string(SaveData::CurrentVersion)}}}, {"hills", {{"1", record}}}});
    Start();
    EXPECT_EQ(Hill().Length(), 260);

    Record(1).UpgradeLevel = 3;
    SaveData::LoadEvent.Raise();
    // The event alone brings the new level in, as nothing else is called after the record changes:
    // level 2 gave 260 m and level 3 gives 330 m.
    EXPECT_EQ(Hill().Length(), 330);
}

TEST_F(CurrentHillTest, ALockedHillIsNamedAndBelowLevelZero) {
    Start();
    Hill().SetID(2);
    EXPECT_EQ(Hill().LocalisedName(), Localization::Get("HILL_Title_2"));
    // Rules out a name that is only the key itself, which the check above would accept if the
    // lookup gave the key back.
    EXPECT_NE(Hill().LocalisedName(), "HILL_Title_2");
    EXPECT_EQ(Hill().UpgradeLevel(), -1);
}

} // namespace
} // namespace squelbo::test
