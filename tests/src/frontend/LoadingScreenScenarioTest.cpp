// The shipped loading panel as the flow shows it, headless from the first scene with a fresh
// save: each run load shows the next tip in its box with the hill's name and the mode's element,
// and the way back to the world map shows neither, nor the empty box.
#include "src/shell/FlowFixture.h"

#include "content/HillDefinition.h"
#include "foundation/Localization.h"
#include "frontend/LoadingPanel.h"

#include "engine/core/Object.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>

namespace squelbo::test {
namespace {

class LoadingScreenScenarioTest : public FlowFixture {
protected:
    static engine::Object& Panel() { return *WidgetPanelManager::Instance()->LoadingPanel; }
    static std::string Shown(const std::string& name) {
        return Panel().FindDescendant(name)->GetComponent<engine::WidgetLabel>()->Text;
    }
    static bool On(const std::string& name) { return Panel().FindDescendant(name)->ActiveInHierarchy(); }
    static engine::Object& QuestTitle() { return *Panel().FindDescendant("QuestMode")->FindDescendant("Title"); }

    void LoadRun() {
        PressPlayOnMap();
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        ASSERT_TRUE(RunUntilState(MetaState::WaitingForLoadScreen, 60));
    }

    static void ExpectRunView(const std::string& tipKey) {
        SCOPED_TRACE(tipKey);
        EXPECT_TRUE(Panel().ActiveSelf());
        EXPECT_EQ(Shown("TipText"), Localization::Get(tipKey));
        EXPECT_TRUE(On("TipBox"));
        EXPECT_EQ(Shown("LevelName"), Localization::Get(CurrentHill::Instance()->Definition()->Name));
        EXPECT_TRUE(On("QuestMode"));
        EXPECT_TRUE(QuestTitle().ActiveInHierarchy());
        EXPECT_EQ(QuestTitle().GetComponent<engine::WidgetLabel>()->Text, Localization::Get("MODE_Adventure"));
        EXPECT_FALSE(On("MonsterLoveMode"));
        EXPECT_EQ(Shown("LoadingLabel"), Localization::Get("LOADING_Text"));
    }
};

TEST_F(LoadingScreenScenarioTest, RunLoadsShowTheNextTipAndTheWayBackShowsNone) {
    ReachWorldMap();
    EXPECT_FALSE(Panel().ActiveSelf());
    LoadRun();
    ExpectRunView("TIP_01");
    EXPECT_EQ(SaveData::Instance()->Progress._lastTipShown.Value, 1);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_FALSE(Panel().ActiveSelf());

    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
    ASSERT_TRUE(RunUntilState(MetaState::LoadingFrontend, 60));
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Shown("TipText"), "");
    EXPECT_FALSE(On("TipBox")) << "an empty tip box";
    EXPECT_EQ(Shown("LevelName"), "");
    EXPECT_TRUE(On("QuestMode"));
    EXPECT_FALSE(QuestTitle().ActiveSelf());
    EXPECT_FALSE(On("MonsterLoveMode"));

    ReachWorldMap();
    LoadRun();
    ExpectRunView("TIP_02");
}

} // namespace
} // namespace squelbo::test
