// The whole loop as a first-time player meets it, headless from the first scene on a fresh save
// with the tutorials on: the world map's hint, the quest card, the run, the results counting the
// flight into hill 1's prizes and the clay into the total, the shop beside the results, a second
// run without reloading, and back to the map. The save file is read back with the game's own
// loader after each loop and after the purchase.
#include "ScenarioFixture.h"
#include "support/ScriptedPlayer.h"
#include "support/WidgetTaps.h"
#include "src/content/PendingContentWarnings.h"

#include "ball/PowerPlayLauncher.h"
#include "ball/Tumbix.h"
#include "content/ClayCollection.h"
#include "content/LockState.h"
#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveCipher.h"
#include "data/TutorialCollection.h"
#include "data/HillPrizeData.h"
#include "data/TutorialData.h"
#include "foundation/LocalisableText.h"
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "quib/HatBrim.h"
#include "quib/HatBrimItem.h"
#include "quib/QuibController.h"
#include "run/CurrentQuest.h"
#include "screens/FlyingGUIController.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PrizeGUIController.h"
#include "screens/QuestGUIController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetLabel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;
using ScreenState = FlyingGUIController::State;

// Hill 1's prize list at upgrade level 0 on a fresh save, as the shipped content has it: the
// prize machine (Vedoru) after 25 m, a pack of 3 power plays after 45 more, 80 clay after 55
// more; the fourth (a monster, 55 x 1.25 = 68.75, raised to 70 m) waits for the hill's first
// expansion, and until then no metre counts. Metres go one by one, the progress starting again
// at 0 after each prize.
struct PrizeProgress {
    int Index = 0;
    int Metres = 0;
    int Prizes = 0;
    int PowerPlays = 0;
    float Clay = 0;
    bool Vedoru = false;

    void Count(int metres, int hillLevel) {
        static constexpr int Beans[] = {25, 45, 55, 70};
        for (int metre = 0; metre < metres; ++metre) {
            const bool waiting = Index > 3 || (Index == 3 && hillLevel < 1);
            if (waiting) {
                return;
            }
            if (++Metres < Beans[Index]) {
                continue;
            }
            ++Prizes;
            Vedoru = Vedoru || Index == 0;
            PowerPlays += Index == 1 ? 3 : 0;
            Clay += Index == 2 ? 80.0f : 0.0f;
            ++Index;
            Metres = 0;
        }
    }
};

class WholeLoopScenarioTest : public ScenarioFixture {
protected:
    WholeLoopScenarioTest() {
        KeepTutorials();
        player.KeepTutorials();
        connections.push_back(InGameController::StateChanged.SubscribeScoped([this](RunState state) { runStates.push_back(state); }));
        connections.push_back(PrizeGUIController::AwardedPowerPlayEvent.SubscribeScoped([this] { ++prizeEvents; }));
        connections.push_back(Tutorial::TutorialCompletedEvent.SubscribeScoped(
            [this](const std::string& name) { completedTutorials.insert(name); }));
        connections.push_back(FrontendWorldController::FirstPlayButtonShown.SubscribeScoped([this] {
            if (playHintShownAt < 0) {
                playHintShownAt = engine::Time::NowDouble();
            }
        }));
    }

    static SaveData& Save() { return *SaveData::Instance(); }
    static InGameController& Run() { return *InGameController::Instance(); }
    static FlyingGUIController& Screen() { return *FlyingGUIController::Instance(); }
    static QuibController& Machine() { return *QuibController::Instance(); }
    static HatBrim& Brim() { return *Machine().Brim(); }
    static Tutorial& Hint(const char* name) {
        Tutorial* tutorial = TutorialDatabase::Instance()->GetTutorial(name);
        EXPECT_NE(tutorial, nullptr) << name;
        return *tutorial;
    }
    static std::string Text(const engine::Ref<LocalisableText>& text) {
        const engine::WidgetLabel* label = text ? text->GetLabel() : nullptr;
        return label != nullptr ? label->Text : std::string();
    }

    // One frame, with the results screen's states noted as they change.
    void Frame() override {
        harness.RunFrames(1);
        const FlyingGUIController* screen = FlyingGUIController::Instance();
        if (screen != nullptr && (screenStates.empty() || screenStates.back() != screen->CurrentState())) {
            screenStates.push_back(screen->CurrentState());
        }
        const QuestGUIController* card = QuestCard();
        questCardCameIn = questCardCameIn || (card != nullptr && card->CurrentState() == QuestGUIController::State::Complete_TransIn);
    }

    // The save file as the game would read it at its next start.
    static std::unique_ptr<SaveData> SavedFile() {
        auto file = std::make_unique<SaveData>();
        file->CreateDefaults();
        EXPECT_TRUE(file->Load(SaveData::SavePath(), false, ""));
        return file;
    }
    static int SavedPlays(SaveData& file, const char* tutorial) {
        const TutorialData* data = file.Tutorials.GetTutorialData(tutorial);
        return data != nullptr ? data->NumPlays : -1;
    }

    int Trumpets() const {
        int count = 0;
        for (const auto& post : audio->Posts("Trumpet")) {
            count += post.Action == engine::AudioAction::Play ? 1 : 0;
        }
        return count;
    }

    // Hides a hint that waits for a tap on the screen: a tap up in the sky, clear of the buttons.
    void TapTheSky() { input->Tap(640.0f, 650.0f); }

    // Plays the run from its roll to the final results, the scripted player steering.
    void PlayToTheResults() {
        player.BeginRun(ScriptedPlayer::Line::Steer);
        ASSERT_TRUE(FramesUntil(
            [this] {
                player.Act();
                return ScriptedPlayer::RunOver();
            },
            9000));
        ASSERT_EQ(Run().CurrentState(), RunState::ShowingResults) << "the steered run lands";
        ASSERT_TRUE(FramesUntil([] { return Screen().CurrentState() == ScreenState::FinalResults; }, 300));
    }

    // What a landing run counted, from the flight on.
    std::vector<ScreenState> ResultsSequence() const {
        const auto flying = std::find(screenStates.begin(), screenStates.end(), ScreenState::Flying);
        return {flying, screenStates.end()};
    }

    // The prize machine's wheel, as the results camera shows it: a tap on the ring under a
    // neighbouring tile brings the next item round, until the item at `index` is in front.
    void TurnTo(int index) {
        const engine::Camera& camera = *Machine().ResultsCamera;
        for (int step = 0; step < 14 && Brim().ItemIndexAtSlot(Brim().HighlightSlot()) != index; ++step) {
            const int front = Brim().HighlightSlot();
            const int forwards = HatBrim::IncramentSlotIndex(front);
            const int wanted = Brim().ItemIndexAtSlot(front) < index ? 1 : -1;
            const int slot = Brim().ItemIndexAtSlot(forwards) - Brim().ItemIndexAtSlot(front) == wanted
                                 ? forwards
                                 : HatBrim::DecramentSlotIndex(front);
            engine::Vector3 ring = Brim().Tile(slot).TileObject->GetTransform().Position();
            ring.y = Machine().HatBrimObject->GetTransform().Position().y;
            const engine::Vector3 screen = camera.WorldToScreenPoint(ring);
            input->Tap(screen.x, screen.y);
            ASSERT_TRUE(FramesUntil([&] { return Brim().HighlightSlot() == slot; }, 90)) << "step " << step;
            ASSERT_TRUE(FramesUntil([] { return !Brim().Spinning && Brim().ReadyToChoose(); }, 90));
            Frame();
        }
        ASSERT_EQ(Brim().ItemIndexAtSlot(Brim().HighlightSlot()), index);
    }

    ScriptedPlayer player{harness, *input};
    std::vector<engine::ScopedConnection> connections;
    std::vector<RunState> runStates;
    std::vector<ScreenState> screenStates;
    std::set<std::string> completedTutorials;
    int prizeEvents = 0;
    bool questCardCameIn = false;
    double playHintShownAt = -1;
};

const std::vector<ScreenState> LandingResults{ScreenState::Flying,
                                              ScreenState::QuestComplete,
                                              ScreenState::SwitchToResults,
                                              ScreenState::HighlightDistancePanel,
                                              ScreenState::HighlightPowerPlayPanel,
                                              ScreenState::CountDistanceForPowerPlays,
                                              ScreenState::MoveClayCollectedPanels,
                                              ScreenState::CountClay,
                                              ScreenState::FinalResults};

TEST_F(WholeLoopScenarioTest, TwoLoopsFromAFreshSaveThroughTheResultsAndTheShopCountIntoTheSave) {
    // ---- 1. the world map: the first-play hint holds the play request --------------------------
    EndStoryWithBack();
    ReachWorldMap();
    Tutorial& playHint = Hint("tutorial_play");
    ASSERT_TRUE(FramesUntil([&] { return playHint.IsShowing(); }, 60));
    ASSERT_GE(playHintShownAt, 0);
    EXPECT_EQ(Panels().TopPanel(), FrontendWidgetUI::Instance()->MapScreenPanel.Get());
    EXPECT_TRUE(Save().Progress.QuestsStarted.Set) << "the hint starts the quests as it shows";
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(FramesUntil([&] { return playHint.SavedPlays() == 1; }, 5));
    bool choiceUnderTheHint = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            choiceUnderTheHint = choiceUnderTheHint || (ModeChoiceOnTop() && playHint.IsShowing());
            return ModeChoiceOnTop();
        },
        300));
    EXPECT_FALSE(choiceUnderTheHint) << "the play request waits until the hint has faded out";
    EXPECT_GE(engine::Time::NowDouble() - playHintShownAt, 1.0);
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 400));
    EXPECT_EQ(Save().GameMode.Current, GameModeType::Quest);

    // ---- 2. the quest card: quest 0 of hill 1, no picker yet; the gouge hint pauses the roll ----
    ASSERT_TRUE(FramesUntil([] { return QuestCardWaits(); }, 120));
    QuestGUIController& card = *QuestCard();
    ASSERT_TRUE(CurrentQuest::Instance()->HasQuest());
    EXPECT_EQ(Hill().CurrentQuestIndex, 0);
    EXPECT_EQ(Text(card.QuestText), CurrentQuest::Instance()->Description());
    EXPECT_NE(Text(card.InfoText).find("0 of 8 done"), std::string::npos) << Text(card.InfoText);
    ASSERT_NE(card.PowerUpPickerController.Get(), nullptr);
    EXPECT_FALSE(card.PowerUpPickerController->ShouldShow()) << "the power-play hint has not played";
    EXPECT_FALSE(card.PowerUpPickerController->ParentPanel->ActiveInHierarchy());
    runStates.clear();
    TapQuestCardContinue();
    EXPECT_EQ(runStates, std::vector<RunState>{RunState::RollingTop}) << "no power plays: no question, straight to the roll";
    const engine::Object* offer = FindIn("PowerPlayOffer", "OfferPanel");
    ASSERT_NE(offer, nullptr);
    Tutorial& gougeHint = Hint("tutorial_gouge");
    EXPECT_TRUE(gougeHint.IsShowing());
    EXPECT_TRUE(Run().Paused);
    const float heldAt = Tumbix::Instance()->Progress();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(Tumbix::Instance()->Progress(), heldAt) << "paused until a tap";
    EXPECT_FALSE(offer->ActiveInHierarchy());
    TapTheSky();
    ASSERT_TRUE(FramesUntil([] { return !Run().Paused; }, 5));
    EXPECT_TRUE(Screen().ClayCollectedPanel->GetTransform().Parent()->GetObject().ActiveInHierarchy())
        << "the clay display is back after the hint's pause";

    // ---- 3. the run, the flight, the landing and the results ----------------------------------
    const HillData& hill = Hill();
    PrizeProgress prizes;
    const float clayBefore = Save().ClayCollected.Amount(0);
    audio->Clear();
    PlayToTheResults();
    const int flown = Run().MetersFlown;
    const float runClay = Run().ClayCollectedThisRun.Amount(0);
    ASSERT_GT(flown, 0);
    prizes.Count(flown, hill.UpgradeLevel);
    EXPECT_EQ(ResultsSequence(), LandingResults);
    const bool passed = hill.CurrentQuestIndex == 1;
    EXPECT_EQ(questCardCameIn, passed) << "the quest-complete card only for a passed quest";
    EXPECT_EQ(hill.CurrentQuestFails, passed ? 0 : 1);

    // ---- 4. the save after the first loop -----------------------------------------------------
    {
        const std::unique_ptr<SaveData> file = SavedFile();
        EXPECT_FLOAT_EQ(file->ClayCollected.Amount(0), clayBefore + runClay + prizes.Clay);
        const HillPrizeData* record = file->Prizes.DataForHill(1);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->PrizeIndex, prizes.Index) << flown << " m flown";
        EXPECT_EQ(record->MetersFlownSinceLastPrize, prizes.Metres) << flown << " m flown";
        const HillData& saved = *file->Hills.GetHillByID(1);
        EXPECT_EQ(saved.PowerPlaysRemaining, prizes.PowerPlays);
        EXPECT_EQ(file->Progress.QuibLocked.Set, !prizes.Vedoru);
        EXPECT_EQ(saved.NumPlays, 1);
        EXPECT_FLOAT_EQ(saved.BestScore, static_cast<float>(flown));
        EXPECT_TRUE(file->Progress.FinishedOneLevel.Set);
        EXPECT_EQ(saved.CurrentQuestIndex, passed ? 1 : 0);
        EXPECT_EQ(saved.CurrentQuestFails, passed ? 0 : 1);
        for (const char* name : {"tutorial_play", "tutorial_gouge", "tutorial_flick"}) {
            EXPECT_TRUE(completedTutorials.contains(name)) << name;
        }
        for (const std::string& name : completedTutorials) {
            EXPECT_EQ(SavedPlays(*file, name.c_str()), 1) << name;
        }
        EXPECT_EQ(SavedPlays(*file, "tutorial_powerplay"), 0);
    }
    EXPECT_EQ(prizeEvents, prizes.Prizes);
    EXPECT_EQ(Trumpets(), prizes.Prizes);

    // ---- 5. the shop beside the results, and back ---------------------------------------------
    ASSERT_TRUE(player.TapResultsButtonNamed("ShopButton"));
    ASSERT_TRUE(FramesUntil([] { return Run().CurrentState() == RunState::Quib; }, 120));
    EXPECT_TRUE(FramesUntil([] { return Panels().TopPanel() == InGameWidgetUI::Instance()->QuibPanel.Get(); }, 60))
        << "the shop's panel on top";
    ASSERT_TRUE(FramesUntil([] { return Machine().IsActive() && Brim().ReadyToChoose() && !Brim().Spinning; }, 300));
    int affordable = -1;
    for (std::size_t i = 0; i < Brim().DisplayItems().size() && affordable < 0; ++i) {
        const HatBrimItem& item = *Brim().DisplayItems()[i];
        affordable = item.LockState() == LockState::Unlocked && item.CanAfford() ? static_cast<int>(i) : -1;
    }
    if (affordable >= 0) {
        TurnTo(affordable);
        const HatBrimItem& item = *Brim().DisplayItems()[static_cast<std::size_t>(affordable)];
        const float price = item.Cost();
        const float clay = Save().ClayCollected.Amount(0);
        const engine::Vector3 nose = Machine().ResultsCamera->WorldToScreenPoint(Machine().NoseButton.ButtonObject->GetTransform().Position());
        input->Tap(nose.x, nose.y);
        ASSERT_TRUE(FramesUntil([&] { return item.IsPurchased(); }, 30)) << item.UniqueName();
        EXPECT_FLOAT_EQ(Save().ClayCollected.Amount(0), clay - price);
        const std::unique_ptr<SaveData> file = SavedFile();
        EXPECT_FLOAT_EQ(file->ClayCollected.Amount(0), clay - price) << "the purchase is in the file at once";
        ASSERT_TRUE(FramesUntil([] { return Machine().IsActive(); }, 300));
    }
    const HillPrizeData& liveRecord = *Save().Prizes.DataForHill(1);
    const int prizeIndex = liveRecord.PrizeIndex;
    const int prizeMetres = liveRecord.MetersFlownSinceLastPrize;
    audio->Clear();
    screenStates.clear();
    ASSERT_TRUE(TapWidget(*input, FindIn("QuibPanel", "BackButton")));
    ASSERT_TRUE(FramesUntil([] { return Run().CurrentState() == RunState::ShowingResults; }, 300));
    ASSERT_TRUE(FramesUntil([] { return Screen().CurrentState() == ScreenState::ReturnToResults; }, 30));
    EXPECT_EQ(screenStates.back(), ScreenState::ReturnToResults) << "back without counting again";
    EXPECT_EQ(liveRecord.PrizeIndex, prizeIndex);
    EXPECT_EQ(liveRecord.MetersFlownSinceLastPrize, prizeMetres);
    EXPECT_EQ(Trumpets(), 0);

    // Play again: the run's scenes stay.
    runStates.clear();
    ASSERT_TRUE(player.PlayAgain(true));
    ASSERT_TRUE(FramesUntil([] { return QuestCardWaits(); }, 300));
    EXPECT_EQ(std::find(runStates.begin(), runStates.end(), RunState::Loading), runStates.end()) << "no reload";

    // ---- 6. the second loop -------------------------------------------------------------------
    const int powerPlays = hill.PowerPlaysRemaining;
    EXPECT_EQ(QuestCard()->PowerUpPickerController->ShouldShow(), false);
    TapQuestCardContinue();
    ASSERT_EQ(Run().CurrentState(), RunState::RollingTop);
    EXPECT_FALSE(gougeHint.IsShowing()) << "it played once";
    bool launched = false;
    if (powerPlays > 0) {
        ASSERT_TRUE(FramesUntil([&] { return WidgetShown(FindIn("PowerPlayOffer", "LaunchButton")); }, 30)) << "the offer slides in";
        FramesUntil([] { return false; }, 15);
        ASSERT_TRUE(TapWidget(*input, FindIn("PowerPlayOffer", "LaunchButton")));
        Tutorial& powerPlayHint = Hint("tutorial_powerplay");
        ASSERT_TRUE(FramesUntil([&] { return powerPlayHint.IsShowing(); }, 60)) << "the launch shows its hint";
        launched = true;
        FramesUntil([] { return false; }, 5);
        TapTheSky();
        ASSERT_TRUE(FramesUntil([&] { return powerPlayHint.SavedPlays() == 1; }, 10));
    } else {
        FramesUntil([] { return false; }, 30);
        EXPECT_FALSE(offer->ActiveInHierarchy()) << "no power plays, no offer";
    }
    screenStates.clear();
    questCardCameIn = false;
    const int prizesBefore = prizes.Prizes;
    const int powerPlayPrizes = prizes.PowerPlays;
    audio->Clear();
    PlayToTheResults();
    const int flownAgain = Run().MetersFlown;
    prizes.Count(flownAgain, hill.UpgradeLevel);
    EXPECT_EQ(ResultsSequence(), LandingResults);
    EXPECT_EQ(Trumpets(), prizes.Prizes - prizesBefore);

    ASSERT_TRUE(player.TapResultsButton(false));
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 400));
    ASSERT_TRUE(player.ReachWorldMap());
    {
        const std::unique_ptr<SaveData> file = SavedFile();
        const HillData& saved = *file->Hills.GetHillByID(1);
        EXPECT_EQ(saved.NumPlays, 2);
        EXPECT_EQ(saved.PowerPlaysRemaining, powerPlays - (launched ? 1 : 0) + prizes.PowerPlays - powerPlayPrizes);
        const HillPrizeData& record = *file->Prizes.DataForHill(1);
        EXPECT_EQ(record.PrizeIndex, prizes.Index);
        EXPECT_EQ(record.MetersFlownSinceLastPrize, prizes.Metres);
        // The picker shows, with tutorials on, once the power-play hint has played.
        EXPECT_EQ(SavedPlays(*file, "tutorial_powerplay"), launched ? 1 : 0);
    }
    ExpectNoComplaintsButPendingOnes(log);
}

// A player back with 1000 clay and hill 1 out of power plays, who has met the first hints and
// the power-play hint and has seen what the clay buys (the expansion and the two packs, so the
// shop's hint, which would hold the play request, stays away): the save written before the
// first scene, as the game writes it.
class PreparedSaveScenarioTest : public WholeLoopScenarioTest {
protected:
    PreparedSaveScenarioTest() {
        ProgressFlags flags;
        flags.StoryPlayed.Set = true;
        flags.FinishedOneLevel.Set = true;
        flags.QuestsStarted.Set = true;
        flags.QuibLocked.Set = false;
        ClayCollection clay(1);
        clay.AddSingleColour(0, 1000);
        HillData first(1, LockState::Unlocked);
        first.PowerPlaysRemaining = 0;
        first.LastSeenNumberAffordableItems = 3;
        TutorialCollection tutorials;
        for (const char* name : {"tutorial_play", "tutorial_gouge", "tutorial_flick", "tutorial_powerplay"}) {
            tutorials._tutorials.emplace_back(name).NumPlays = 1;
        }
        const nlohmann::json save = {
            {"version", {{"key", std::string(SaveData::CurrentVersion)}}},
            {"clay", clay.GetHash()},
            {"hills", {{"1", first.GetHash()}}},
            {"meta", flags.GetHash()},
            {"tutorials", tutorials.GetHash()},
        };
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(save))));
    }
};

// The card shows the buy panel; buying pack 0 switches it to the toggles, without their hint;
// the file has the price paid and the pack's power plays at once; the offer then slides in as
// the ball rolls, and a tap launches one.
TEST_F(PreparedSaveScenarioTest, BuyingAPackOnTheQuestCardShowsTheTogglesAndTheOfferLaunchesOne) {
    int launches = 0;
    connections.push_back(PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([&launches] { ++launches; }));
    ReachWorldMap();
    EXPECT_FLOAT_EQ(Save().ClayCollected.Amount(0), 1000.0f);
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(FramesUntil([] { return ModeChoiceOnTop(); }, 300));
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 400));
    ASSERT_TRUE(FramesUntil([] { return QuestCardWaits(); }, 120));

    PowerUpPickerGUIController& picker = *QuestCard()->PowerUpPickerController;
    EXPECT_TRUE(picker.ShouldShow());
    EXPECT_TRUE(picker.ParentPanel->ActiveInHierarchy());
    EXPECT_TRUE(picker.BuyPanel->ActiveInHierarchy()) << "no power plays: the buy panel";
    EXPECT_FALSE(picker.PickerPanel->ActiveInHierarchy());
    ASSERT_TRUE(TapWidget(*input, picker.BuyButton.Get()));
    ASSERT_TRUE(FramesUntil([] { return Hill().PowerPlaysRemaining > 0; }, 10));
    FramesUntil([] { return false; }, 2);
    EXPECT_FALSE(picker.BuyPanel->ActiveInHierarchy());
    EXPECT_TRUE(picker.PickerPanel->ActiveInHierarchy());
    engine::Animation* hint = picker.PickerPanel->GetComponent<engine::Animation>();
    EXPECT_TRUE(hint == nullptr || !hint->IsPlaying()) << "the toggles come without their hint";
    // Pack 0 of hill 1: 3 power plays for 100 clay, halved outside the free-to-play economy.
    const float price = Build().F2PEconomy ? 100.0f : 50.0f;
    {
        const std::unique_ptr<SaveData> file = SavedFile();
        EXPECT_FLOAT_EQ(file->ClayCollected.Amount(0), 1000.0f - price);
        EXPECT_EQ(file->Hills.GetHillByID(1)->PowerPlaysRemaining, 3);
    }

    TapQuestCardContinue();
    ASSERT_EQ(Run().CurrentState(), RunState::RollingTop);
    const engine::Object* launch = FindIn("PowerPlayOffer", "LaunchButton");
    ASSERT_TRUE(FramesUntil([launch] { return WidgetShown(launch); }, 30)) << "the offer slides in";
    FramesUntil([] { return false; }, 15);
    ASSERT_TRUE(TapWidget(*input, launch));
    ASSERT_TRUE(FramesUntil([&launches] { return launches > 0; }, 10));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(Hill().PowerPlaysRemaining, 2);
    EXPECT_FALSE(Hint("tutorial_powerplay").IsShowing()) << "played before";
    ExpectNoComplaintsButPendingOnes(log);
}

// A player who saw the story and closed the game before a run, back on the next launch: the save
// as the game writes it then (every flag, the story's set, no tutorial records yet). The map the
// start-up opens on is a first map, and its play hint shows.
class StoryOnlySaveScenarioTest : public WholeLoopScenarioTest {
protected:
    StoryOnlySaveScenarioTest() {
        ProgressFlags flags;
        flags.StoryPlayed.Set = true;
        const nlohmann::json save = {
            {"version", {{"key", std::string(SaveData::CurrentVersion)}}},
            {"meta", flags.GetHash()},
        };
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(save))));
    }
};

TEST_F(StoryOnlySaveScenarioTest, TheFirstMapShowsThePlayHint) {
    ReachWorldMap();
    ASSERT_FALSE(Save().Progress.FinishedOneLevel.Set);
    Tutorial& playHint = Hint("tutorial_play");
    EXPECT_TRUE(FramesUntil([&] { return playHint.IsShowing(); }, 60));
    EXPECT_GE(playHintShownAt, 0);
    TapOnMap("Hill1PlayButton");
    EXPECT_TRUE(FramesUntil([&] { return playHint.SavedPlays() == 1; }, 5));
}

} // namespace
} // namespace squelbo::test
