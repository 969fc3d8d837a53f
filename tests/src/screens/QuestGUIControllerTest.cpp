#include "src/screens/QuestScreenFixture.h"

#include "foundation/BuildDetails.h"
#include "foundation/Localization.h"
#include "ui/UIEvents.h"

#include "engine/storage/Files.h"
#include "engine/text/Format.h"

#include <tuple>

namespace squelbo::test {
namespace {

class QuestGUIControllerTest : public QuestScreenFixture {
protected:
    using State = QuestGUIController::State;

    QuestGUIControllerTest() {
        MakeIconSheet(25);
        leaving = UIEvents::ReturnToFrontend.SubscribeScoped([this](engine::Object*) { ++leaves; });
    }

    static std::string Expected(const char* key, const std::string& arg) {
        return engine::Format(Localization::Get(key), arg);
    }

    engine::ScopedConnection leaving;
    int leaves = 0;
};

// The intro names the quest with its icon and the hill's progress; Continue closes it and turns
// the counter on.
TEST_F(QuestGUIControllerTest, TheIntroNamesTheQuestUntilContinue) {
    SettableQuest& quest = AddQuest();
    BeginRun(2);
    MakeCard();
    Save().ClayCollected.AddSingleColour(0, 1000);
    card.ShowIntro();
    EXPECT_EQ(card.CurrentState(), State::Intro_WaitingForContinue);
    EXPECT_TRUE(Piece("QuestCard").ActiveSelf());
    EXPECT_EQ(TextOf(card.QuestText), quest.Description());
    EXPECT_EQ(TextOf(card.InfoText), Expected("QUESTS_Tracker1", Localization::Get("BOSS_Name_1")) + "\n" +
                                         engine::Format(Localization::Get("QUESTS_Tracker2"), 2, 8));
    ASSERT_NE(card.QuestIcons(), nullptr);
    EXPECT_EQ(card.QuestIcons()->CurrentFrame(), 2);
    EXPECT_FLOAT_EQ(card.QuestIcons()->GetObject().GetTransform().LocalScale().x, 0.01f);
    EXPECT_EQ(counter->Icon.Get()->GetObject().Parent(), counter->IconParent.Get());
    for (const auto& [name, active] : {std::pair{"QuestLine", true}, {"Info", true}, {"Congrats", false},
                                       {"ClayTotal", false}, {"Skip", false}, {"MonsterLove", false},
                                       {"FullBackdrop", true}, {"CompactBackdrop", false}}) {
        EXPECT_EQ(Piece(name).ActiveSelf(), active) << name;
    }
    EXPECT_FALSE(card.Finished());

    card.SkipPressed();
    EXPECT_EQ(card.CurrentState(), State::Intro_AnimateSkipQuest) << "the flow behind the hidden button";
    RunCard(10);
    EXPECT_EQ(card.CurrentState(), State::Intro_WaitingForContinue);
    EXPECT_EQ(Hill().CurrentQuestIndex, 3);

    card.ContinuePressed();
    EXPECT_TRUE(card.Finished());
    EXPECT_TRUE(counter->GetObject().ActiveSelf());
    card.ContinuePressed();
    log.ExpectNoErrors();
}

TEST_F(QuestGUIControllerTest, TheMonsterLoveIntroShowsTheScoreToBeat) {
    Save().GameMode.Current = GameModeType::MonsterLove;
    Hill().BestScoreMonsterLove = 1234.6f;
    MakeCard();
    card.ShowIntro();
    EXPECT_EQ(TextOf(card.MonsterLoveScoreText), Expected("MONSTERLOVE_Beat", Localization::PunctuatedNumber(1234.6f, 99999)));
    for (const auto& [name, active] : {std::pair{"QuestLine", false}, {"Info", false}, {"ClayTotal", true}, {"MonsterLove", true},
                                       {"FullBackdrop", true}, {"CompactBackdrop", false}}) {
        EXPECT_EQ(Piece(name).ActiveSelf(), active) << name;
    }
    card.ContinuePressed();
    EXPECT_FALSE(counter->GetObject().ActiveSelf()) << "no counter in MonsterLove";
}

// After a landing: a passed quest ticks off and the next comes in on the short card; the hill's
// last quest waits for the boss's death (at once with no boss); a missed quest shows nothing and
// fails once; a demo closes without moving on.
TEST_F(QuestGUIControllerTest, TheCardAfterALanding) {
    const struct {
        const char* Case;
        int Index;
        bool Passed, Demo;
        State Shown; // right after ShowComplete
        int IndexAfter, Fails, Trumpets;
    } cases[] = {
        {"passed", 0, true, false, State::Complete_TransIn, 1, 0, 1},
        {"passed last, no boss", 7, true, false, State::Intro_ShowingBullyBeastDeath, 0, 0, 1},
        {"missed", 3, false, false, State::Off, 3, 1, 0},
        {"demo", 0, true, true, State::Complete_TransIn, 0, 0, 1},
    };
    SettableQuest& quest = AddQuest();
    MakeCard();
    BuildDetails* build = nullptr;
    harness.Build("Build", [&build](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Case);
        audio->Clear();
        build->DemoMode = row.Demo;
        std::tie(Hill().CurrentQuestFails, Hill().BeastDefeatedCount) = std::tuple(0, 0);
        BeginRun(row.Index);
        quest.Passed = row.Passed;
        card.ShowComplete();
        EXPECT_EQ(card.CurrentState(), row.Shown);
        RunCard(20);
        if (row.Passed) {
            // The landing's card holds only the quest line: the short backdrop, sized to it.
            EXPECT_FALSE(Piece("FullBackdrop").ActiveSelf());
            EXPECT_TRUE(Piece("CompactBackdrop").ActiveSelf());
        }
        if (!row.Passed || row.Demo) {
            EXPECT_TRUE(card.Finished());
        } else {
            EXPECT_EQ(card.CurrentState(), row.Index == 7 ? State::Congrats_WaitingForTap : State::Complete_WaitingForTap);
            Tap();
            card.Update();
            EXPECT_TRUE(card.Finished());
        }
        EXPECT_EQ(std::tuple(Hill().CurrentQuestIndex, Hill().CurrentQuestFails), std::tuple(row.IndexAfter, row.Fails));
        EXPECT_EQ(Posts("QuestTrumpet"), row.Trumpets);
    }
    EXPECT_EQ(leaves, 0) << "the other hills are unbeaten";
}

// Completing the list for the first time on the last unbeaten hill congratulates, then leaves
// for the world map; a later completion, with every hill long beaten, congratulates and stays.
TEST_F(QuestGUIControllerTest, TheLastHillsListLeavesForTheMap) {
    const struct {
        int DefeatsBefore;
        const char* Next;
        int Leaves;
    } cases[] = {{0, "QUESTS_Won2", 1}, {1, "QUESTS_Won4", 0}};
    for (HillData& hill : Save().Hills.Hills) {
        hill.BeastDefeatedCount = 1;
    }
    SettableQuest& quest = AddQuest();
    MakeCard();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.DefeatsBefore);
        leaves = 0;
        Hill().BeastDefeatedCount = row.DefeatsBefore;
        BeginRun(7);
        quest.Passed = true;
        card.ShowComplete();
        RunCard(20);
        ASSERT_EQ(card.CurrentState(), State::Congrats_WaitingForTap);
        EXPECT_TRUE(Piece("Congrats").ActiveSelf());
        EXPECT_EQ(TextOf(card.CongratsText),
                  Localization::Get("QUESTS_Won1") + "\n\n" +
                      engine::Format(Localization::Get(row.Next), Localization::Get("BOSS_Name_1"),
                                     Localization::Get("HILL_Title_1")));
        EXPECT_EQ(leaves, 0);
        Tap();
        card.Update();
        EXPECT_TRUE(card.Finished());
        EXPECT_EQ(leaves, row.Leaves);
        EXPECT_EQ(Hill().BeastDefeatedCount, row.DefeatsBefore + 1);
    }
}

// Skipping costs the hill's skip price in clay and writes the save; without the clay nothing
// happens. The skip group itself is never shown.
TEST_F(QuestGUIControllerTest, SkippingCostsClay) {
    AddQuest();
    BeginRun(0);
    MakeCard();
    Save().ClayCollected = ClayCollection(3);
    Save().ClayCollected.AddSingleColour(0, 5);
    card.ShowIntro();
    card.SkipPressed();
    EXPECT_EQ(card.CurrentState(), State::Intro_WaitingForContinue);
    EXPECT_FLOAT_EQ(Save().ClayCollected.Amount(0), 5);

    Save().ClayCollected.AddSingleColour(0, 995);
    card.SkipPressed();
    EXPECT_LT(Save().ClayCollected.Amount(0), 1000);
    RunCard(10);
    EXPECT_EQ(card.CurrentState(), State::Intro_WaitingForContinue);
    EXPECT_EQ(Hill().CurrentQuestIndex, 1);
    EXPECT_TRUE(engine::Files::Exists(SaveData::SavePath()));
    EXPECT_FALSE(Piece("Skip").ActiveSelf());
}

// A hill without an icon sheet (or with one lacking the frame-controlled sprite) is reported once
// per screen and the cards and counter run without icons; an icon index outside the sheet shows frame 0.
TEST_F(QuestGUIControllerTest, MissingIconsShowNone) {
    const struct {
        int Frames;
        bool Controlled;
        const char* Error;
        int Errors; // one per clone: the card's and the counter's
    } cases[] = {{-1, true, "QuestIcons Resource not found: GUI/QuestIcons/QuestIconHill1", 1},
                 {25, false, "QuestIcons template does not have a UISpriteAnimationControlled component", 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Error);
        log.Clear();
        MakeIconSheet(row.Frames, row.Controlled);
        card = QuestGUIController();
        SettableQuest& quest = AddQuest();
        BeginRun(0);
        MakeCard();
        card.ShowIntro();
        card.ContinuePressed();
        harness.RunFrames(2);
        quest.Passed = true;
        card.ShowComplete();
        RunCard(20);
        EXPECT_EQ(card.CurrentState(), State::Complete_WaitingForTap);
        EXPECT_EQ(card.QuestIcons(), nullptr);
        EXPECT_EQ(counter->Icon.Get(), nullptr);
        EXPECT_EQ(card.IconParent.Get()->ChildCount(), 0) << "a useless clone goes";
        EXPECT_EQ(Logged(engine::LogLevel::Error, row.Error), row.Errors);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), row.Errors);
        harness.GetWorld().Destroy(&quest.GetObject());
        harness.RunFrames(1);
    }

    MakeIconSheet(2);
    card = QuestGUIController();
    AddQuest();
    BeginRun(2);
    MakeCard();
    log.Clear();
    card.ShowIntro();
    EXPECT_EQ(card.QuestIcons()->CurrentFrame(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
} // namespace squelbo::test
