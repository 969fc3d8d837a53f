/*
 * Drives the analytics controller through the game's static events and compares what a recorder
 * receives, as text and in order. The tests of single reports bring the game up with saved hills,
 * start the controller and clear the start-up calls before raising anything. Others cover events
 * held back until the start, the removal of a controller, shop purchases as parameterised cases,
 * the consent texts, and run results, which use the controller already in the loaded scene.
 */
#include "services/AnalyticsController.h"

#include "foundation/BuildDetails.h"
#include "quib/HatBrimItem.h"
#include "quib/QuibController.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PrizeGUIController.h"
#include "services/ATTService.h"
#include "services/DataConsentService.h"
#include "src/data/RecordsFixture.h"
#include "src/run/RunFixture.h"
#include "tutorials/Tutorial.h"

#include "engine/test/AnalyticsRecorder.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Reason = CurrentQuest::QuestFailReason;

class AnalyticsControllerTest : public test::RecordsFixture {
protected:
    // Builds a new object with a controller and keeps a raw pointer to it. The pointer is good
    // until that object is destroyed, and a further call replaces it.
    AnalyticsController& AddController() {
        harness.Build("AnalyticsController",
                      [this](engine::Object& root) { controller = root.AddComponent<AnalyticsController>().Get(); });
        return *controller;
    }

    // The hills are added before Start, so the game comes up with hills 1 to 3 already purchased;
    // tests can then move the current hill to 2 or 3.
    void StartGame() {
        for (int id = 1; id <= 3; ++id) {
            AddHill(id, LockState::Purchased);
        }
        Start();
    }

    // A started controller with nothing recorded yet.
    void StartReporting() {
        AddController().WaitForPermissionThenInitialize();
        // The start itself records calls, such as Tracking(false) and Start, which would otherwise
        // lead each expected list.
        analytics->Clear();
    }

    std::shared_ptr<engine::test::AnalyticsRecorder> analytics = engine::test::AnalyticsRecorder::Install();
    AnalyticsController* controller = nullptr;
};

TEST_F(AnalyticsControllerTest, TheGamesEventsBecomeTheirAnalyticsEvents) {
    StartGame();
    current->SetID(2);
    StartReporting();

    CurrentQuest::QuestStartedEvent.Raise(2, 1, 4, 3);
    CurrentQuest::QuestCompleteEvent.Raise(2, 1, 4, 3);
    // The four failures differ in reason and score, so each recorded line can be matched to its
    // event: Avalanche with 2 becomes HillQuests_2 / 0-1 / Avalanche, score 2.
    CurrentQuest::QuestFailedEvent.Raise(2, 0, 1, Reason::FinishedRun, 1);
    CurrentQuest::QuestFailedEvent.Raise(2, 0, 1, Reason::Avalanche, 2);
    CurrentQuest::QuestFailedEvent.Raise(2, 0, 1, Reason::Restart, 3);
    CurrentQuest::QuestFailedEvent.Raise(2, 0, 1, Reason::Quit, 4);
    Tutorial::TutorialCompletedEvent.Raise("tutorial_play");
    PrizeGUIController::AwardedPowerPlayEvent.Raise();
    // Hill 5 ends up in StartRunPowerPlay-5 and 30.0 becomes the amount, while the 10 appears
    // nowhere in the report.
    PowerUpPickerGUIController::InGamePoweplayBought.Raise(5, 10, 30.0f); // the hill given, not the current one
    controller->UsePowerUp();
    controller->ReviewPromptShown();
    // Skipping a quest adds no report: counting this one, twelve calls are made and eleven entries
    // are expected.
    controller->SkipQuest();

    EXPECT_THAT(analytics->Described(),
                ElementsAre("Progression(Start, HillQuests_2 / 1-4, score 3)", "Progression(Complete, HillQuests_2 / 1-4, score 3)",
                            "Progression(Fail, HillQuests_2 / 0-1 / FinishedRun, score 1)",
                            "Progression(Fail, HillQuests_2 / 0-1 / Avalanche, score 2)",
                            "Progression(Fail, HillQuests_2 / 0-1 / Restart, score 3)",
                            "Progression(Fail, HillQuests_2 / 0-1 / Quit, score 4)", "Progression(Complete, Tutorials / tutorial_play)",
                            "Design(Hill_2:AwardPowerPlay)", "Resource(Sink, Clay, 30, GameOverlay, StartRunPowerPlay-5)",
                            "Design(Hill_2:UsePowerUp:TumbixsAdventure:NotUsed)", "Design(AppReview:PromptShown)"));
    log.ExpectNoErrors();
}

TEST_F(AnalyticsControllerTest, EventsBeforeTheStartAreSentOnceItStarts) {
    StartGame();
    AddController();
    Tutorial::TutorialCompletedEvent.Raise("tutorial_gouge");
    EXPECT_THAT(analytics->Calls(), IsEmpty());

    // No consent service: nothing to wait for.
    controller->WaitForPermissionThenInitialize();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_THAT(analytics->Described(), ElementsAre("Tracking(false)", "Start", "Progression(Complete, Tutorials / tutorial_gouge)"));
}

// The advertising id is tracked only where the build shows adverts.
TEST_F(AnalyticsControllerTest, AdvertIdTrackingIsOnOnlyInABuildWithAdverts) {
    const struct {
        bool HasAds;
        const char* Tracking;
    } cases[] = {{false, "Tracking(false)"}, {true, "Tracking(true)"}};
    StartGame();
    BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr) {
        harness.Build("Build", [&build](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
    }
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Tracking);
        build->HasAds = row.HasAds;
        analytics->Clear();
        AddController().WaitForPermissionThenInitialize();
        const std::vector<std::string> described = analytics->Described();
        ASSERT_FALSE(described.empty());
        EXPECT_EQ(described.front(), row.Tracking) << "set before the start";
        // Each pass needs a controller that has not started yet, so this one is destroyed and a
        // frame run to let it go before the next is added.
        engine::World::Current().Destroy(&controller->GetObject());
        harness.RunFrames(1);
    }
}

TEST_F(AnalyticsControllerTest, AControllerGoneHearsNothingMore) {
    StartGame();
    StartReporting();
    engine::World::Current().Destroy(&controller->GetObject());
    // The frame lets the destruction finish. The events raised below are static and outlive the
    // controller, so a subscription left behind would still be called.
    harness.RunFrames(1);

    CurrentQuest::QuestStartedEvent.Raise(1, 0, 0, 1);
    Tutorial::TutorialCompletedEvent.Raise("tutorial_play");
    InGameController::RunCompletedSuccess.Raise();
    PrizeGUIController::AwardedPowerPlayEvent.Raise();
    PowerUpPickerGUIController::InGamePoweplayBought.Raise(1, 1, 5.0f);
    EXPECT_THAT(analytics->Calls(), IsEmpty());
}

TEST_F(AnalyticsControllerTest, ThePickerTextFollowsTheSavedChoices) {
    StartGame();
    StartReporting();
    Save().Progress._hasUsedPowerPlayPicker.Set = true;
    // Clears every choice first, so the text depends on index 1 alone and not on what the save
    // began with.
    for (SavedFlag& choice : Save().Progress._powerplayPicker) {
        choice.Set = false;
    }
    Save().Progress._powerplayPicker[1].Set = true;
    Save().GameMode.Current = GameModeType::MonsterLove;
    controller->UsePowerUp();
    EXPECT_THAT(analytics->Described(), ElementsAre("Design(Hill_1:UsePowerUp:MonsterLove:flNboYshNspN)"));
}

// One purchase and the reports it should give; an empty Expected means that nothing may be
// recorded.
struct PurchaseCase {
    const char* Name;
    HatBrimItem::ItemType Type;
    int Level;
    int Pack;
    std::vector<std::string> Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.Name; }

class AnalyticsPurchaseTest : public AnalyticsControllerTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The shop's items are named with the current hill; what costs nothing is not a spend.
TEST_P(AnalyticsPurchaseTest, AShopPurchaseIsASpendOfClay) {
    const PurchaseCase& c = GetParam();
    StartGame();
    current->SetID(3);
    StartReporting();
    HatBrimItem item(c.Type);
    // Both numbers are set whatever the type, and the type decides which one ends the id: level 2
    // gives HillUpgrade_3_2, pack 0 gives PowerPlayPack_3_0.
    item.UpgradeLevel = c.Level;
    item.PowerPlayPackIndex = c.Pack;

    QuibController::SuccessfulPurchaseItemEvent.Raise(item);

    EXPECT_EQ(analytics->Described(), c.Expected);
}

// The lambda makes each Name the suffix of a test name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Items, AnalyticsPurchaseTest,
    ::testing::Values(PurchaseCase{"HillUpgrade", HatBrimItem::ItemType::Hill, 2, 0, {"Resource(Sink, Clay, 20, Quib, HillUpgrade_3_2)"}},
                      PurchaseCase{"PowerPlayPack", HatBrimItem::ItemType::PowerPlay, 0, 0, {"Resource(Sink, Clay, 5, Quib, PowerPlayPack_3_0)"}},
                      PurchaseCase{"FreeLevel", HatBrimItem::ItemType::Hill, 0, 0, {}},
                      PurchaseCase{"NoItem", HatBrimItem::ItemType::None, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The id can be asked for without a controller. A pack carries the hill number, 3 here, and then
// its pack index; a cast uses its own identity instead, and a default item falls back to Unknown.
TEST_F(AnalyticsControllerTest, ItemIdsNameTheCurrentHill) {
    StartGame();
    current->SetID(3);
    HatBrimItem pack(HatBrimItem::ItemType::PowerPlay);
    pack.PowerPlayPackIndex = 2;
    HatBrimItem cast(HatBrimItem::ItemType::Cast);
    cast.CastIdentity = {"Small", 1};
    EXPECT_EQ(AnalyticsController::PurchaseItemId(pack), "PowerPlayPack_3_2");
    EXPECT_EQ(AnalyticsController::PurchaseItemId(cast), "Cast_Small_1");
    EXPECT_EQ(AnalyticsController::PurchaseItemId(HatBrimItem()), "Unknown");
}

TEST_F(AnalyticsControllerTest, TheConsentValuesComeFromTheLiveServices) {
    StartGame();
    AddController();
    EXPECT_EQ(controller->GetDataConsentAttStatusValue(), "NOT_REQUIRED") << "without a tracking service";

    ATTService* att = nullptr;
    harness.Build("ATT", [&att](engine::Object& root) { att = root.AddComponent<ATTService>().Get(); });
    EXPECT_EQ(controller->GetDataConsentAttStatusValue(), "NOT_REQUESTED");
    // Walks one service through its states and reads the text after each step; once the request
    // has been made, the answer is the same as with no service.
    att->StartWaitingState();
    EXPECT_EQ(controller->GetDataConsentAttStatusValue(), "REQUESTED");
    att->RequestPermission();
    EXPECT_EQ(controller->GetDataConsentAttStatusValue(), "NOT_REQUIRED");

    DataConsentService* consent = nullptr;
    harness.Build("Consent", [&consent](engine::Object& root) { consent = root.AddComponent<DataConsentService>().Get(); });
    EXPECT_EQ(controller->GetDataConsentConsentOptOutValue(*consent), "not_required");
}

// The run's own figures, from the shipped global scene with a run controller and a ball.
class AnalyticsRunCompleteTest : public test::RunFixture {
protected:
    // The loaded scene already holds the analytics controller, so it is started through its
    // instance; the name controller in this fixture is the run controller. Colour 0 gets 17 and
    // colour 1 gets 5, so a report of 17 shows that the colours are not summed, which would give
    // 22.
    void SetUp() override {
        AnalyticsController::Instance()->WaitForPermissionThenInitialize();
        analytics->Clear();
        controller->ClayCollectedThisRun = ClayCollection(3);
        controller->ClayCollectedThisRun.AddSingleColour(0, 17);
        controller->ClayCollectedThisRun.AddSingleColour(1, 5);
    }

    std::string HillLevel() const { return "Hill_" + std::to_string(CurrentHill::Instance()->ID()); }

    std::shared_ptr<engine::test::AnalyticsRecorder> analytics = engine::test::AnalyticsRecorder::Install();
};

TEST_F(AnalyticsRunCompleteTest, AnAdventureReportsItsMetresFlownAndTheColourZeroClay) {
    // The ball is placed at 300.5 but 123 is reported: in this mode the figure is the metres
    // flown, not the progress.
    controller->OnMetersFlown(123);
    PlaceBall(300.5f);
    InGameController::RunCompletedSuccess.Raise();
    EXPECT_THAT(analytics->Described(), ElementsAre("Design(" + HillLevel() + ":RunComplete:TumbixsAdventure, 123)",
                                                    "Resource(Source, Clay, 17, Gameplay, RunComplete_TumbixsAdventure)"));
}

// The halves settle the rounding rule: 152.5 gives 152 and 154.5 gives 154, where rounding halves
// up would give 153 and 155, while 153.5 gives 154 either way.
TEST_F(AnalyticsRunCompleteTest, MonsterLoveReportsItsFurthestProgressRoundedHalfToEven) {
    Save().GameMode.Current = GameModeType::MonsterLove;
    // The 99 metres must not show up in the reports, since this mode goes by how far the ball has
    // got.
    controller->OnMetersFlown(99);
    // The furthest progress only grows, so the cases rise.
    for (const auto& [progress, reported] : std::vector<std::pair<float, const char*>>{
             {151.4f, "151"}, {152.5f, "152"}, {152.6f, "153"}, {153.5f, "154"}, {154.5f, "154"}}) {
        analytics->Clear();
        PlaceBall(progress);
        InGameController::RunCompletedSuccess.Raise();
        EXPECT_THAT(analytics->Described(),
                    ElementsAre("Design(" + HillLevel() + ":RunComplete:MonsterLove, " + reported + ")",
                                "Resource(Source, Clay, 17, Gameplay, RunComplete_MonsterLove)"))
            << progress;
    }
}

} // namespace
} // namespace squelbo
