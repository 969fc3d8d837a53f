// The loading panel's tips: which one each run load shows, per mode, from the saved index on,
// and what it shows in demo builds, on the way back to the map and with broken settings.
#include "src/data/SaveFixture.h"
#include "support/ShippedTipCounts.h"

#include "content/GameModeType.h"
#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "frontend/LoadingPanel.h"
#include "frontend/UIGameModeLoading.h"
#include "hill/CurrentHill.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/widgets/WidgetLabel.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Both indices are written as strings, the form in which the tests also read them back from the
// file. The version entry carries the current version.
nlohmann::json SaveWithTips(int tip, int tipML) {
    return {{"version", {{"key", std::string(SaveData::CurrentVersion)}}},
            {"meta", {{"lastTipShown", std::to_string(tip)}, {"lastTipShownML", std::to_string(tipML)}}}};
}

// The shipped global scene for the save and the current hill, and a panel of the test's own
// with the shipped counts: 20 tips with 5 beginners' tips, 10 MonsterLove tips with 3.
class LoadingPanelTest : public SaveFixture {
protected:
    // The adjust callback runs inside the build, after the defaults are set and before the first
    // frame, so a test can change counts or remove texts before the panel starts. The panel stays
    // reachable through the member until RemovePanel.
    LoadingPanel& MakePanel(const std::function<void(LoadingPanel&)>& adjust = {}) {
        harness.Build("TestLoadingPanel", [&](engine::Object& root) {
            engine::World& world = harness.GetWorld();
            panel = root.AddComponent<LoadingPanel>().Get();
            test::UseShippedTipCounts(*panel);
            panel->TipText = engine::Ref<LocalisableText>(MakeText(world, root, "Tip"));
            panel->LevelNameText = engine::Ref<LocalisableText>(MakeText(world, root, "Level"));
            panel->TipBox = engine::Ref<engine::Object>(world.CreateInert("TipBox", &root));
            // The names given here are the ones the helpers below search for. Both elements have a
            // child called Title, so a title has to be looked up through its element.
            for (const GameModeType mode : {GameModeType::Quest, GameModeType::MonsterLove}) {
                engine::Object* element = world.CreateInert(mode == GameModeType::Quest ? "Quest" : "MonsterLove", &root);
                UIGameModeLoading* loading = element->AddComponent<UIGameModeLoading>().Get();
                loading->Mode = mode;
                loading->ModeTitle = engine::Ref<LocalisableText>(MakeText(world, *element, "Title"));
                panel->ModeObjects.emplace_back(loading);
            }
            if (adjust) {
                adjust(*panel);
            }
        });
        harness.RunFrames(1);
        return *panel;
    }

    // The label is what the tests read, through Label(), so they see the text as it reaches the
    // widget and not the key behind it.
    static LocalisableText* MakeText(engine::World& world, engine::Object& parent, const std::string& name) {
        engine::Object* object = world.CreateInert(name, &parent);
        object->AddComponent<engine::WidgetLabel>();
        return object->AddComponent<LocalisableText>().Get();
    }

    // The tips of `count` run loads, by the index each one shows.
    std::vector<int> RunLoads(int count, GameModeType mode = GameModeType::Quest) {
        // ShowGameView takes no mode and goes by the save's current one, which stays set after
        // this call. The index is then read from the counter of that mode, so a load that shows no
        // new tip returns the old index again.
        SaveData::Instance()->GameMode.Current = mode;
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            panel->ShowGameView();
            shown.push_back(mode == GameModeType::MonsterLove ? panel->CurrentTipML() : panel->CurrentTip());
        }
        return shown;
    }

    // Both ends are included: Range(1, 19) gives nineteen values.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> values;
        for (int i = from; i <= to; ++i) {
            values.push_back(i);
        }
        return values;
    }

    std::string TipShown() const { return Label("Tip"); }
    std::string LevelShown() const { return Label("Level"); }
    // The search result is used unchecked, so the name must be one that MakePanel created.
    std::string Label(const std::string& name) const {
        return panel->GetObject().FindDescendant(name)->GetComponent<engine::WidgetLabel>()->Text;
    }
    bool ElementShown(const std::string& name) const { return panel->GetObject().FindDescendant(name)->ActiveSelf(); }
    bool TipBoxShown() const { return ElementShown("TipBox"); }
    bool TitleShown(const std::string& element) const {
        return panel->GetObject().FindDescendant(element)->FindDescendant("Title")->ActiveSelf();
    }
    static std::string HillOneName() {
        return Localization::Get(CurrentHill::Instance()->Definition()->Name);
    }

    // The frame lets the destruction finish before another panel is built, and the pointer is
    // cleared because its object is gone.
    void RemovePanel() {
        harness.GetWorld().Destroy(&panel->GetObject());
        harness.RunFrames(1);
        panel = nullptr;
    }

    // Has to run before MakePanel if the panel's first view is to be the demo one.
    void MakeDemoBuild() {
        harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = true; });
    }

    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, FromAFreshSaveTheBeginnersTipsShowOnceThenTheRestRotate) {
    Start();
    MakePanel();
    // A fresh save holds 0 and a load steps on before showing, so the first tip is 1 and tip 0 is
    // not shown. After 19 the index goes back to 5, the number of beginners' tips. Two more passes
    // of fifteen make 49 loads in all.
    std::vector<int> expected = Range(1, 19);
    for (int pass = 0; pass < 2; ++pass) {
        for (int tip = 5; tip <= 19; ++tip) {
            expected.push_back(tip);
        }
    }
    EXPECT_EQ(RunLoads(static_cast<int>(expected.size())), expected);
    EXPECT_EQ(TipShown(), Localization::Get("TIP_19"));
    EXPECT_EQ(LevelShown(), HillOneName());
    EXPECT_TRUE(ElementShown("Quest"));
    EXPECT_TRUE(TitleShown("Quest"));
    EXPECT_FALSE(ElementShown("MonsterLove"));
    // Each load is written at once.
    EXPECT_EQ(ReadSave()["meta"]["lastTipShown"], "19");
    // The Quest loads must leave the MonsterLove index alone.
    EXPECT_EQ(ReadSave()["meta"]["lastTipShownML"], "0");
}

TEST_F(LoadingPanelTest, MonsterLoveRotatesItsOwnTipsAndShowsItsOwnElement) {
    Start();
    MakePanel();
    // With ten tips and three for beginners, 9 is the last index, and the tenth load returns to 3
    // instead of 0 or 1.
    EXPECT_EQ(RunLoads(11, GameModeType::MonsterLove), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 4}));
    EXPECT_EQ(TipShown(), Localization::Get("TIPML_04"));
    EXPECT_FALSE(ElementShown("Quest"));
    EXPECT_TRUE(ElementShown("MonsterLove"));
    EXPECT_EQ(ReadSave()["meta"]["lastTipShownML"], "4");
    EXPECT_EQ(panel->CurrentTip(), 0);
}

// Where the next run load starts: the debug override, the saved index read at boot, and saved
// indices the counts no longer fit.
TEST_F(LoadingPanelTest, TheFirstTipFollowsTheSavedIndexOrTheDebugOverride) {
    // Next is the tip after the starting index. An override of 3 gives 4, while 0 or -1 leaves the
    // saved index in force. Saved 19 of 20 returns to 5, as does 15 once the total is cut to 10.
    // INT_MAX must do the same without overflowing on the step, and a negative index counts as 0,
    // giving 1.
    const struct {
        const char* Case;
        int Saved;
        int Debug;
        int TotalTips;
        int Next;
    } cases[] = {
        {"a debug override of 3", 0, 3, 20, 4},
        {"a debug override below 1 keeps the save", 7, 0, 20, 8},
        {"saved 7", 7, -1, 20, 8},
        {"the last tip saved wraps", 19, -1, 20, 5},
        {"saved beyond a reduced total", 15, -1, 10, 5},
        {"saved at the top of the int range", INT_MAX, -1, 20, 5},
        {"saved negative", -4, -1, 20, 1},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Set before the panel is made, because the panel takes its starting index from the save
        // when it starts.
        SaveData::Instance()->Progress._lastTipShown.Value = c.Saved;
        log.Clear();
        MakePanel([&c](LoadingPanel& made) {
            made.DebugTipIndex = c.Debug;
            made.NumTipsTotal = c.TotalTips;
        });
        EXPECT_EQ(RunLoads(1), std::vector<int>{c.Next});
        EXPECT_EQ(TipShown(), Localization::Get(LoadingPanel::TipKey("TIP_", c.Next)));
        // Compared in both directions: the negative row must give the warning and the others must
        // not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "the saved _lastTipShown is -4"), c.Saved < 0);
        RemovePanel();
    }
}

// The shipped panel starts after the save has read the file, in the same scene.
TEST_F(LoadingPanelTest, ASevenSavedInTheFileGivesTheEighthTipNext) {
    // The file has to be there before Start, which is when the save is read.
    WriteSave(SaveWithTips(7, 2));
    Start();
    const auto* shipped = WidgetPanelManager::Instance()->LoadingPanel->GetComponent<LoadingPanel>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->CurrentTip(), 7);
    EXPECT_EQ(shipped->CurrentTipML(), 2);
    MakePanel();
    EXPECT_EQ(RunLoads(1), std::vector<int>{8});
    EXPECT_EQ(TipShown(), Localization::Get("TIP_08"));
    // The Quest load before this moved its own index to 8, but MonsterLove still goes on from its
    // saved 2.
    EXPECT_EQ(RunLoads(1, GameModeType::MonsterLove), std::vector<int>{3});
}

TEST_F(LoadingPanelTest, KeysAreThePrefixAndTheIndexWithAtLeastTwoDigits) {
    EXPECT_EQ(LoadingPanel::TipKey("TIP_", 7), "TIP_07");
    EXPECT_EQ(LoadingPanel::TipKey("TIP_", 12), "TIP_12");
    EXPECT_EQ(LoadingPanel::TipKey("TIPML_", 0), "TIPML_00");
    // Two digits are a minimum, so a longer index is not cut.
    EXPECT_EQ(LoadingPanel::TipKey("TIP_", 100), "TIP_100");
}

TEST_F(LoadingPanelTest, ADemoBuildShowsTheDemoTipAndTheTitleAndSavesNothing) {
    WriteSave(SaveWithTips(7, 2));
    Start();
    MakeDemoBuild();
    MakePanel();
    EXPECT_EQ(TipShown(), Localization::Get("TIP_DEMO")) << "the first view, at boot";
    // Taken after the panel has started, so that any difference found later comes from the run
    // loads.
    const std::string saved = ReadSave().dump();
    for (const GameModeType mode : {GameModeType::Quest, GameModeType::MonsterLove}) {
        // The index stands still at the saved 7 or 2 through all three loads, because a demo build
        // does not rotate.
        EXPECT_EQ(RunLoads(3, mode), (std::vector<int>(3, mode == GameModeType::Quest ? 7 : 2)));
        EXPECT_EQ(TipShown(), Localization::Get("TIP_DEMO"));
        EXPECT_EQ(LevelShown(), Localization::Get("Game_Title"));
    }
    EXPECT_EQ(ReadSave().dump(), saved);
    // The value in memory must be unchanged as well, or a later save from elsewhere would write it
    // out.
    EXPECT_EQ(SaveData::Instance()->Progress._lastTipShown.Value, 7);
}

// Created active, the panel shows the world map's view and then, at its start, the title alone.
// The way back to the map shows neither tip nor name, only the main mode's element without its
// title; the next run load brings the title back.
TEST_F(LoadingPanelTest, TheMapsViewShowsOnlyTheMainModeWithoutTitleOrTexts) {
    Start();
    MakePanel();
    EXPECT_EQ(TipShown(), "");
    EXPECT_FALSE(TipBoxShown()) << "an empty box at boot";
    EXPECT_EQ(LevelShown(), Localization::Get("Game_Title"));
    EXPECT_TRUE(ElementShown("Quest"));
    EXPECT_FALSE(TitleShown("Quest"));
    EXPECT_FALSE(ElementShown("MonsterLove"));

    // A MonsterLove run comes first, so that the way back really has to switch elements and clear
    // a visible tip and title.
    RunLoads(1, GameModeType::MonsterLove);
    EXPECT_TRUE(TitleShown("MonsterLove"));
    EXPECT_TRUE(TipBoxShown());
    panel->ShowFrontendView();
    EXPECT_EQ(TipShown(), "");
    EXPECT_FALSE(TipBoxShown()) << "an empty box on the way back";
    EXPECT_EQ(LevelShown(), "");
    EXPECT_TRUE(ElementShown("Quest"));
    EXPECT_FALSE(TitleShown("Quest"));
    EXPECT_FALSE(ElementShown("MonsterLove"));
    RunLoads(1, GameModeType::Quest);
    EXPECT_TRUE(TitleShown("Quest"));
}

// Counts that cannot make a rotation: that mode shows and saves no tip, said once at start
// naming the field; the other mode goes on.
TEST_F(LoadingPanelTest, CountsThatCannotRotateShowNoTipForTheirMode) {
    // With 20 beginners' tips out of 20 nothing is left to rotate through afterwards. A total of 0
    // has no tips at all, and a negative beginners' count gives no valid place to return to.
    const struct {
        int Total;
        int Beginners;
        const char* Field;
    } cases[] = {{0, 0, "_NumTipsTotal is 0"}, {20, 20, "_NumBeginnersTips is 20"}, {20, -1, "_NumBeginnersTips is -1"}};
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        // The previous row's MonsterLove load saved index 1. Resetting both indices and writing
        // them out gives each row the same start, so MonsterLove shows 1 again and the file reads
        // 0 for Quest.
        SaveData::Instance()->Progress._lastTipShown.Value = 0;
        SaveData::Instance()->Progress._lastTipShownML.Value = 0;
        SaveData::Instance()->Save();
        log.Clear();
        MakePanel([&c](LoadingPanel& made) {
            made.NumTipsTotal = c.Total;
            made.NumBeginnersTips = c.Beginners;
        });
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Field));
        // The index stays at 0 for both loads, yet the hill's name still appears: the bad counts
        // cost the tip and not the whole view.
        EXPECT_EQ(RunLoads(2), (std::vector<int>{0, 0}));
        EXPECT_EQ(TipShown(), "");
        EXPECT_EQ(LevelShown(), HillOneName());
        EXPECT_EQ(RunLoads(1, GameModeType::MonsterLove), std::vector<int>{1});
        EXPECT_EQ(ReadSave()["meta"]["lastTipShown"], "0");
        // Still the one error from the start, so the loads in between did not repeat it.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        RemovePanel();
    }
}

TEST_F(LoadingPanelTest, WithoutItsTextsThePanelSaysSoOnceAndStillRotates) {
    Start();
    log.Clear();
    MakePanel([](LoadingPanel& made) {
        // Empties both references before the panel starts, which is when their absence is
        // reported, one error for each.
        made.TipText = {};
        made.LevelNameText = {};
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_TipText is not set"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_LevelNameText is not set"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(RunLoads(2), (std::vector<int>{1, 2}));
    panel->ShowFrontendView();
    // Neither the run loads nor the map's view may report the absent texts again.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The rotation does not depend on the texts: both loads moved the index and the second was
    // saved.
    EXPECT_EQ(ReadSave()["meta"]["lastTipShown"], "2");
}

} // namespace
} // namespace squelbo::test
