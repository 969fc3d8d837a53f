/*
 * Takes whole runs through the flight and results screen and compares the states it passes. The
 * fixture builds the panels, labels and clips in code on top of RunFixture's controller and ball.
 * A test then moves the run controller from state to state, sends button events and advances
 * frames, while the screen follows with states of its own that StatesUntil gathers into a list.
 * The usual path is RollFromReset, FlyAndLand and StatesUntil with a final state. Event
 * subscriptions count what the screen tells the rest of the game, and derived fixtures vary the
 * kind of run, the place where Back is pressed and the content left out.
 */
#include "src/run/RunFixture.h"

#include "foundation/LocalisableText.h"
#include "run/SquashedAmount.h"
#include "screens/FlyingGUIController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/MonsterLoveGUIController.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPanelManager.h"

#include "content/HSVColour.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/ScriptedInput.h"
#include "engine/widgets/WidgetLabel.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo {

// GoogleTest finds PrintTo through the namespace of its argument, so it has to be in squelbo,
// beside the class that holds the enum, and not in the unnamed namespace below. Failed comparisons
// then print state names instead of raw values.
void PrintTo(FlyingGUIController::State state, std::ostream* out) { *out << FlyingGUIController::StateName(state); }

namespace test {
namespace {

using Screen = FlyingGUIController::State;
using ExitPath = FlyingGUIController::ExitPath;
using RunState = InGameController::State;

// A quest whose outcome the test sets, recording what the landing does with it.
class LandingQuest final : public CurrentQuest {
public:
    bool HasQuest() const override { return Has; }
    // Never complete, so a landing has a missed quest to settle.
    bool QuestComplete() const override { return false; }
    // Appends instead of keeping the last reason, so a quest failed twice in one landing shows as
    // two entries.
    void MarkFailed(QuestFailReason reason) override { Failures.push_back(reason); }

    bool Has = true;
    std::vector<QuestFailReason> Failures;
};

// What the fixture leaves out of the screen's content.
struct Omit {
    bool Panels = false;  // the distance and buttons panels
    bool Screens = false; // the three sub-screen records and the hearts overlay
};

// The run controller and ball of RunFixture with the run's widgets as the content sets them up:
// the panel directory with a main, a pause and a prize-machine panel, and on the main panel the
// screen with its panels, each panel's clips 0.25 s long.
class FlyingGUIControllerTest : public RunFixture {
protected:
    // At the 60 frames a second that the tests reckon with, a clip lasts 15 frames. Frame limits
    // below 15 therefore prove that a clip was not waited for.
    static constexpr float ClipLength = 0.25f;

    FlyingGUIControllerTest() { Build({}); }
    // Takes the omissions at construction because the screen names its missing references when it
    // is created; removing them from a finished screen would come too late.
    explicit FlyingGUIControllerTest(Omit omit) { Build(omit); }

    void Build(Omit omit) {
        audio = engine::test::AudioRecorder::Install();
        input = engine::test::ScriptedInput::Attach(harness.GetEngine());
        harness.Build("RunWidgets", [&](engine::Object& root) {
            widgets = root.AddComponent<InGameWidgetUI>().Get();
            main = &Child(root, "MainPanel");
            // As the content sets it: the stack switches the root alone and plays none of its clips.
            auto stacking = main->AddComponent<WidgetPanelController>();
            stacking->TransitionType = WidgetPanelManager::TransitionType::activateParentPanelOnly;
            stacking->SurpressAutoAnimations = true;
            pausePanel = &Child(root, "PausePanel");
            quibPanel = &Child(root, "QuibPanel");
            pausePanel->SetActive(false);
            quibPanel->SetActive(false);
            widgets->MainPanel = main;
            widgets->PausePanel = pausePanel;
            widgets->QuibPanel = quibPanel;
            BuildScreen(*main, omit);
        });
        // Off until the run's first quest intro puts it on the panel stack.
        main->SetActive(false);
        // This frame comes before the log is cleared, so messages from the screen's creation are
        // dropped with the rest. With the sub-screens omitted the log is kept, since
        // FlyingGUIMissingTest counts exactly those messages.
        harness.RunFrames(1);
        // The hearts overlay has no slots here and says so; its own tests give it some.
        if (!omit.Screens) log.Clear();
    }

    static engine::Object& Child(engine::Object& parent, std::string name) {
        return *engine::World::Current().CreateInert(std::move(name), &parent);
    }

    // An object with a clip animation holding the named clips, none playing.
    static engine::Object& Animated(engine::Object& parent, std::string name, std::initializer_list<std::string_view> clips) {
        engine::Object& object = Child(parent, std::move(name));
        auto animation = object.AddComponent<engine::Animation>();
        animation->PlayAutomatically = false;
        for (const std::string_view clip : clips) {
            // The name is also the key for IsPlaying and State, so it has to be the one the screen
            // asks for.
            animation->Clips.push_back(engine::test::AddClip(std::string(clip), ClipLength));
        }
        return object;
    }

    // Makes an object with a label and returns the component asked for. For C = WidgetLabel that
    // is the label just added, since adding C again would put a second label on the object; any
    // other C, such as LocalisableText, is added beside the label.
    template <class C>
    static engine::Ref<C> Text(engine::Object& parent, std::string name) {
        engine::Object& object = Child(parent, std::move(name));
        object.AddComponent<engine::WidgetLabel>();
        if constexpr (std::is_same_v<C, engine::WidgetLabel>) {
            return engine::Ref<C>(object.GetComponent<engine::WidgetLabel>());
        } else {
            return object.AddComponent<C>();
        }
    }

    void BuildScreen(engine::Object& panel, Omit omit) {
        using F = FlyingGUIController;
        // The component comes first and its references are filled in below, within the same build
        // call. What an Omit skips stays null, and those are the references the screen reports.
        screen = panel.AddComponent<FlyingGUIController>().Get();
        if (!omit.Screens) {
            panel.AddComponent<MonsterLoveGUIController>();
            // The three records start with default values. PrizeGUI gets its references further
            // down, once the next-prize panel exists; the other two stay as they are.
            screen->QuestPanel.emplace();
            screen->PrizeGUI.emplace();
            screen->ClayCounterGUI.emplace();
        }
        if (!omit.Panels) {
            engine::Object& distance =
                Animated(panel, "DistancePanel",
                         {F::DistancePanelTransInAnim, F::DistancePanelReturnInAnim, F::DistancePanelTransOutAnim,
                          F::DistancePanelHighlightAnim, F::DistancePanelNewBestAnim, F::DistancePanelMonsterLoveStart,
                          F::DistancePanelMonsterLoveFinish});
            screen->DistancePanel = &distance;
            screen->DistancePanelResultsBackground = &Child(distance, "Backdrop");
            screen->DistanceTitleLabel = Text<LocalisableText>(distance, "Title");
            screen->DistanceValueLabel = Text<engine::WidgetLabel>(distance, "Value");
            screen->DistanceGameOverLabel = Text<LocalisableText>(distance, "GameOver");
            screen->DistanceBestBadge = &Child(distance, "BestBadge");
            screen->DistanceHighlightBorder = &Child(distance, "Border");
            screen->DistanceBestLabel = Text<LocalisableText>(distance, "Best");
            // Holds both the plain and the _PC clips, so a test can tell which pair the screen
            // chose; with one pair alone the choice would not show.
            screen->ButtonsPanel = &Animated(panel, "ButtonsPanel",
                                             {"ResultButtonTransIn", "ResultButtonTransOut", "ResultButtonTransIn_PC",
                                              "ResultButtonTransOut_PC"});
            // Starts off, so a test that finds the panel on knows that the screen switched it on.
            screen->ButtonsPanel->SetActive(false);
        }
        engine::Object& nextPrize =
            Animated(panel, "NextPowerPlayPanel",
                     {F::NextPowerPlayPanelTransInAnim, F::NextPowerPlayPanelTransOutAnim, F::NextPowerPlayPanelHighlightAnim});
        screen->NextPowerPlayPanel = &nextPrize;
        // The record is empty when the sub-screens are omitted, and an empty one must not be
        // dereferenced. The panel itself is built in either case.
        if (screen->PrizeGUI) {
            screen->PrizeGUI->NextPowerPlayPanel = &nextPrize;
            screen->PrizeGUI->ProgressBar = &Animated(nextPrize, "ProgressBar", {PrizeGUIController::ProgressAnim});
            screen->PrizeGUI->NextPrizeMetersText = Text<engine::WidgetLabel>(nextPrize, "Metres");
            screen->PrizeGUI->NumPowerPlaysLabel = Text<engine::WidgetLabel>(nextPrize, "PowerPlays");
        }
        // Gives the clay panel a parent of its own. ClayGroup() reaches it through Parent(), and
        // the pause tests read its active flag to see whether the clay display is hidden.
        engine::Object& clayGroup = Child(panel, "ClayGroup");
        screen->ClayCollectedPanel =
            &Animated(clayGroup, "ClayCollectedPanel",
                      {F::ClayCollectedRepositionAnim, F::ClayCollectedTransOutAnim, F::ClayCollectedTransInAnim,
                       F::ClayCollectedLoseClayAnim, F::ClayCollectedAnimReadyToConvert});
        engine::Object& total = Animated(panel, "ClayTotalPanel", {F::ClayTotalTransInAnim, F::ClayTotalTransOutAnim, F::ClayTotalFinished});
        screen->ClayTotalPanel = &total;
        screen->ClayTotalAnimation = engine::Ref<engine::Animation>(total.GetComponent<engine::Animation>());
        screen->PowerupPanel = &Child(panel, "PowerupPanel");
        screen->PauseButton = &Child(panel, "PauseButton");
        engine::Object& burstParent = Child(panel, "StarBurstParent");
        // Parent and burst both start off. The burst can be active in the hierarchy only if the
        // screen switches on both, which TheBossHitShowsTheStarBurst relies on.
        burstParent.SetActive(false);
        engine::Object& burst = Animated(burstParent, "StarBurst", {"StarBurst1"});
        burst.SetActive(false);
        screen->StarBurstObject = &burst;
        screen->StarBurstParticles = burst.AddComponent<engine::ParticleEffect>();
        screen->SquashedAmountHUDParent = &Child(panel, "SquashedAmounts");
    }

    engine::Object* ClayGroup() const { return screen->ClayCollectedPanel->Parent(); }
    // Dereferences the component without a check, so it is meant for objects made by Animated; a
    // plain Child such as PauseButton has no Animation.
    engine::Animation& ClipsOf(const engine::Ref<engine::Object>& object) const {
        return *object->GetComponent<engine::Animation>();
    }
    static void Press(GameButtonType button) { UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, button); }
    // Holds the press for one frame. The release is set after that frame and is seen by the next
    // one, so a test that needs the whole tap runs another frame.
    void Tap() {
        input->Press();
        harness.RunFrames(1);
        input->Release();
    }

    // The screen's states, one entry per change, over frames until `until` shows or `frames` pass.
    std::vector<Screen> StatesUntil(Screen until, int frames = 600) {
        std::vector<Screen> seen;
        // Each pass runs a frame before it reads the state, so the state at the time of the call
        // is listed only if it outlasts that frame. States entered and left within one frame are
        // missed. `until` is added before the loop ends and so is the last entry; if it never
        // comes, the list ends without it after `frames` frames and the caller's comparison fails.
        for (int i = 0; i < frames; ++i) {
            harness.RunFrames(1);
            if (seen.empty() || seen.back() != screen->CurrentState()) seen.push_back(screen->CurrentState());
            if (screen->CurrentState() == until) break;
        }
        return seen;
    }

    // From the reset to the quest intro, which the panel stack starts by switching the main panel
    // (back) on.
    void ResetToQuestIntro() {
        // Cleared at each reset, so that tests which roll several times begin every run with the
        // same number.
        Hill().PowerPlaysRemaining = 0;
        controller->ResetForRun(true);
        // A failed ASSERT leaves only this helper. The calling test goes on and meets the wrong
        // state in its own checks.
        ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
        ASSERT_TRUE(harness.RunUntil([this] { return screen->CurrentState() == Screen::QuestIntro; }, 10));
    }

    // On through the intro (dismissed by Continue when the card waits for it) to rolling.
    void RollFromReset() {
        ResetToQuestIntro();
        // Sent whether or not a card is waiting, which lets the same helper serve runs with and
        // without a LandingQuest.
        Press(GameButtonType::Continue);
        ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::RollingTop; }, 10));
        // One more frame for the screen to follow the controller before its own state is checked.
        harness.RunFrames(1);
        ASSERT_EQ(screen->CurrentState(), Screen::InGame);
    }

    // The tests call this before the reset, so that the intro finds a quest and its card waits for
    // Continue. Without a quest the intro ends by itself.
    LandingQuest& AddLandingQuest() {
        LandingQuest* quest = nullptr;
        harness.Build("CurrentQuest", [&quest](engine::Object& root) { quest = root.AddComponent<LandingQuest>().Get(); });
        return *quest;
    }

    // A flight and its landing, as the run controller reaches them, with the run marked for saving.
    void FlyAndLand() {
        controller->SetState(State::Flying);
        harness.RunFrames(3);
        // Marks the save as due before the landing. NeedToSave() being false later then means that
        // the results wrote it, not that there was nothing to write.
        Save().MarkAsNeedToSave(false);
        controller->SetState(State::Landed);
    }

    // The request is visible here as a log line alone. The log keeps its entries, so the result is
    // a running total since it was last cleared, not the number for the latest run.
    int ReviewRequests() const {
        const std::vector<engine::LogEntry> entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
            return entry.Level == engine::LogLevel::Info && entry.Message.starts_with("asking for review :\n");
        }));
    }

    std::shared_ptr<engine::test::AudioRecorder> audio;
    std::shared_ptr<engine::test::ScriptedInput> input;
    InGameWidgetUI* widgets = nullptr;
    engine::Object* main = nullptr;
    engine::Object* pausePanel = nullptr;
    engine::Object* quibPanel = nullptr;
    FlyingGUIController* screen = nullptr;
};

// ---- The three flows ----

struct FlowCase {
    const char* Name;
    GameModeType Mode;
    RunState End;
    // Must not be empty: its last entry is the state the test waits for. That state may not come
    // earlier in the list either, since the wait stops where it first shows.
    std::vector<Screen> Expected;
};

class FlyingGUIFlowTest : public FlyingGUIControllerTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlyingGUIFlowTest, EachEndOfRunReachesItsFinalStateWithTheButtonsIn) {
    const FlowCase& flow = GetParam();
    int finished = 0;
    // The connection is kept in the fixture's list because a scoped subscription ends when its
    // connection is dropped.
    connections.push_back(FlyingGUIController::FinishedAnimatingResults.SubscribeScoped([&finished] { ++finished; }));
    LandingQuest& quest = AddLandingQuest();
    Save().GameMode.Current = flow.Mode;
    RollFromReset();

    std::vector<Screen> seen;
    if (flow.End == State::Landed) {
        controller->SetState(State::Flying);
        harness.RunFrames(1);
        // Added by hand, because StatesUntil starts after the landing, when the first frame
        // already shows QuestComplete. The ends without a flight have no such entry.
        seen.push_back(screen->CurrentState());
        Save().MarkAsNeedToSave(false);
        controller->SetState(State::Landed);
    } else {
        Save().MarkAsNeedToSave(false);
        controller->SetState(State::ShowingResultsGameOver);
    }
    const Screen last = flow.Expected.back();
    for (const Screen state : StatesUntil(last)) seen.push_back(state);
    EXPECT_EQ(seen, flow.Expected);
    harness.RunFrames(10);
    EXPECT_EQ(screen->CurrentState(), last) << "only a button leaves";

    engine::Object& buttons = *screen->ButtonsPanel;
    EXPECT_TRUE(buttons.ActiveSelf());
    EXPECT_TRUE(ClipsOf(screen->ButtonsPanel).State("ResultButtonTransIn")->Time() > 0);
    // Only the flows that count clay reach FinalResults. They raise the finished event once, take
    // the controller on to ShowingResults and write the save. The avalanche in the Quest mode
    // raises nothing, leaves the controller in ShowingResultsGameOver and keeps the save marked.
    const bool counted = last == Screen::FinalResults;
    EXPECT_EQ(finished, counted ? 1 : 0);
    EXPECT_EQ(controller->CurrentState(), counted ? State::ShowingResults : State::ShowingResultsGameOver);
    EXPECT_EQ(Save().NeedToSave(), !counted) << "the final results write the save";
    // Failure needs both the Quest mode and an end other than a landing. QuestLanding misses its
    // quest and still counts as a success, and so does MonsterLove although it ends in
    // ShowingResultsGameOver.
    EXPECT_EQ(screen->CurrentResultMode(),
              flow.Mode == GameModeType::Quest && flow.End != State::Landed ? FlyingGUIController::ResultMode::Failure
                                                                            : FlyingGUIController::ResultMode::Success);
    // The game-over caption stands in for the title and value only after an avalanche in the Quest mode.
    const bool gameOver = last == Screen::FinalGameOver;
    EXPECT_EQ(screen->DistanceGameOverLabel->GetObject().ActiveSelf(), gameOver);
    EXPECT_EQ(screen->DistanceTitleLabel->GetObject().ActiveSelf(), !gameOver);
    if (flow.End == State::Landed) {
        EXPECT_EQ(quest.Failures, std::vector<CurrentQuest::QuestFailReason>{CurrentQuest::QuestFailReason::FinishedRun})
            << "the missed quest counts once";
        EXPECT_EQ(audio->Posts("ZoomIn").size(), 1u);
        EXPECT_EQ(audio->Posts("ZoomOut").size(), 1u);
    }
}

// The landing takes the longest way. MonsterLove begins by converting hearts and leaves out the
// two power-play states; the Quest avalanche goes straight to its game over. Each case's name
// becomes part of the test's name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Flows, FlyingGUIFlowTest,
    ::testing::Values(
        FlowCase{"QuestLanding",
                 GameModeType::Quest,
                 RunState::Landed,
                 {Screen::Flying, Screen::QuestComplete, Screen::SwitchToResults, Screen::HighlightDistancePanel,
                  Screen::HighlightPowerPlayPanel, Screen::CountDistanceForPowerPlays, Screen::MoveClayCollectedPanels,
                  Screen::CountClay, Screen::FinalResults}},
        FlowCase{"QuestAvalanche",
                 GameModeType::Quest,
                 RunState::ShowingResultsGameOver,
                 {Screen::StartGameOverSequence, Screen::FinalGameOver}},
        FlowCase{"MonsterLove",
                 GameModeType::MonsterLove,
                 RunState::ShowingResultsGameOver,
                 {Screen::ConvertHeartsToClay, Screen::SwitchToResults, Screen::HighlightDistancePanel,
                  Screen::MoveClayCollectedPanels, Screen::CountClay, Screen::FinalResults}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.Name); });

// In MonsterLove the distance panel's own clip ends before the clay panels move in.
TEST_F(FlyingGUIControllerTest, MonsterLoveWaitsForTheDistancePanelToLeave) {
    Save().GameMode.Current = GameModeType::MonsterLove;
    RollFromReset();
    controller->SetState(State::ShowingResultsGameOver);
    // Stops on the first frame of the highlight, which is therefore not in the count below. The 15
    // frames of the clip less that one give the limit of 14.
    StatesUntil(Screen::HighlightDistancePanel);
    engine::Animation& distance = ClipsOf(screen->DistancePanel);
    ASSERT_TRUE(distance.IsPlaying(FlyingGUIController::DistancePanelMonsterLoveFinish));
    int frames = 0;
    while (screen->CurrentState() == Screen::HighlightDistancePanel && frames < 100) {
        harness.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(screen->CurrentState(), Screen::MoveClayCollectedPanels);
    EXPECT_GE(frames, static_cast<int>(ClipLength * 60) - 1) << "the whole clip, not one frame";
    EXPECT_FALSE(distance.IsPlaying(FlyingGUIController::DistancePanelMonsterLoveFinish));
}

// A tap in flight or on the card is dropped when the card closes; one tap after it carries the
// sequence through in consecutive frames and ends the clay count at once.
TEST_F(FlyingGUIControllerTest, OneTapAfterTheFlightSkipsEveryLaterAnimation) {
    RollFromReset();
    controller->SetState(State::Flying);
    harness.RunFrames(1);
    Tap();
    // The frame in which the release is seen; the skip is requested from here on.
    harness.RunFrames(1);
    EXPECT_TRUE(screen->SkipRequested());
    controller->SetState(State::Landed);
    StatesUntil(Screen::SwitchToResults);
    EXPECT_FALSE(screen->SkipRequested());
    EXPECT_EQ(screen->CurrentState(), Screen::SwitchToResults);

    Tap();
    // Twelve frames are enough for seven states at one a frame, but too few to wait out even one
    // clip of 15 frames.
    const std::vector<Screen> seen = StatesUntil(Screen::FinalResults, 12);
    // The release shows in the frame after the press, where SwitchToResults moves on at once.
    const std::vector<Screen> expected{Screen::SwitchToResults, Screen::HighlightDistancePanel, Screen::HighlightPowerPlayPanel,
                                       Screen::CountDistanceForPowerPlays, Screen::MoveClayCollectedPanels,
                                       Screen::CountClay, Screen::FinalResults};
    EXPECT_EQ(seen, expected) << "one state a frame, nothing waited for";
}

// ---- Pausing ----

// The pause menu switches the main panel off; the resume brings it back and re-enters InGame.
TEST_F(FlyingGUIControllerTest, PauseAndResumeReEnterInGame) {
    RollFromReset();
    PlaceBall(5);
    harness.RunFrames(2);
    ASSERT_TRUE(screen->PauseButton->ActiveSelf()) << "shown once the ball has rolled a metre";
    // Raised before the pause so that the check after the resume can see it cleared: entering
    // InGame again starts without a new best.
    InGameController::NewBestScoreEvent.Raise();
    ASSERT_TRUE(screen->GotNewBestScore());
    // The entry clip is brought to its end first. Otherwise it could still be running from the
    // first entry, and IsPlaying after the resume would prove nothing.
    engine::test::FinishClip(ClipsOf(screen->ClayCollectedPanel), FlyingGUIController::ClayCollectedTransInAnim);

    Press(GameButtonType::Pause);
    harness.RunFrames(1);
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_FALSE(screen->PauseButton->ActiveSelf());
    EXPECT_FALSE(ClayGroup()->ActiveSelf());

    controller->Unpause();
    // Unpausing alone does not bring the main panel back here; the panel stack has to be set to
    // it, and that is what makes the screen enter InGame again.
    WidgetPanelManager::Instance()->ResetToPanel(main);
    harness.RunFrames(2);
    EXPECT_EQ(screen->CurrentState(), Screen::InGame);
    EXPECT_TRUE(ClayGroup()->ActiveSelf());
    EXPECT_TRUE(ClipsOf(screen->ClayCollectedPanel).IsPlaying(FlyingGUIController::ClayCollectedTransInAnim))
        << "the clay group's entry clip plays again";
    EXPECT_FALSE(screen->GotNewBestScore());
    EXPECT_TRUE(screen->PauseButton->ActiveSelf());
}

// A tutorial pauses without a panel change, so nothing re-enters InGame: the unpause itself
// brings the clay display back.
TEST_F(FlyingGUIControllerTest, APauseWithoutThePauseMenuGivesTheClayGroupBack) {
    RollFromReset();
    PlaceBall(5);
    harness.RunFrames(2);
    // Pauses the controller directly instead of pressing Pause, so the main panel stays on
    // throughout.
    controller->Pause(true);
    harness.RunFrames(1);
    EXPECT_FALSE(ClayGroup()->ActiveSelf());
    EXPECT_FALSE(screen->PauseButton->ActiveSelf());
    controller->Unpause();
    harness.RunFrames(1);
    EXPECT_TRUE(ClayGroup()->ActiveSelf());
    EXPECT_TRUE(screen->PauseButton->ActiveSelf());
    EXPECT_EQ(screen->CurrentState(), Screen::InGame);

    // MonsterLove shows no clay group in the run: its pause hides none.
    Save().GameMode.Current = GameModeType::MonsterLove;
    // The mode is set before the new reset, so this run starts without the clay group and the
    // unpause has nothing to give back.
    RollFromReset();
    controller->Pause(true);
    controller->Unpause();
    EXPECT_FALSE(ClayGroup()->ActiveSelf());
}

// Clay knocked off the ball shakes the clay panel once its current clip ends.
TEST_F(FlyingGUIControllerTest, ClayLostToABounceQueuesTheLoseClayClip) {
    RollFromReset();
    engine::Animation& clay = ClipsOf(screen->ClayCollectedPanel);
    ASSERT_TRUE(clay.IsPlaying(FlyingGUIController::ClayCollectedTransInAnim));
    Tumbix::ClayBouncedOffEvent.Raise(2.0f, 10.0f);
    // The entry clip is still playing, so the loss waits in the queue instead of cutting it off.
    EXPECT_EQ(clay.QueuedNames(), std::vector<std::string>{std::string(FlyingGUIController::ClayCollectedLoseClayAnim)});
    ASSERT_TRUE(harness.RunUntil([&clay] { return clay.IsPlaying(FlyingGUIController::ClayCollectedLoseClayAnim); }, 60));
}

// ---- Quest intro ----

TEST_F(FlyingGUIControllerTest, WithoutAQuestTheIntroEndsOnItsFirstUpdate) {
    ResetToQuestIntro();
    // No Continue is sent; the missing quest alone ends the intro.
    harness.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), State::RollingTop) << "the run is told the intro was shown";
    EXPECT_EQ(screen->CurrentState(), Screen::InGame);
    log.ExpectNoErrors();
}

// ---- Leaving and coming back ----

TEST_F(FlyingGUIControllerTest, BackFromTheShopShowsTheResultsWithoutCountingAgain) {
    int finished = 0;
    int returned = 0;
    connections.push_back(FlyingGUIController::FinishedAnimatingResults.SubscribeScoped([&finished] { ++finished; }));
    connections.push_back(FlyingGUIController::ReturnedToResults.SubscribeScoped([&returned] { ++returned; }));
    RollFromReset();
    FlyAndLand();
    StatesUntil(Screen::FinalResults);
    ASSERT_EQ(finished, 1);

    Press(GameButtonType::GoToShop);
    EXPECT_EQ(screen->CurrentExitPath(), ExitPath::Shop);
    const std::vector<Screen> out = StatesUntil(Screen::Off, 60);
    EXPECT_EQ(out, (std::vector<Screen>{Screen::TransitionOut, Screen::Off}));
    EXPECT_EQ(controller->CurrentState(), State::Quib);
    // The controller reaches Quib before the panels change, so the switch is given up to five
    // frames.
    ASSERT_TRUE(harness.RunUntil([this] { return !main->ActiveSelf(); }, 5));
    EXPECT_FALSE(main->ActiveSelf()) << "the prize machine's panel replaces the main one";
    EXPECT_FALSE(screen->ButtonsPanel->ActiveSelf());

    Press(GameButtonType::Back);
    harness.RunFrames(1);
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    // CountClay is named because it must not come. The wait runs its full 30 frames, and the
    // repeated state folds into the single entry ReturnToResults.
    const std::vector<Screen> back = StatesUntil(Screen::CountClay, 30);
    EXPECT_EQ(back, std::vector<Screen>{Screen::ReturnToResults});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(screen->ButtonsPanel->ActiveSelf());
    EXPECT_FALSE(ClayGroup()->ActiveSelf());
    EXPECT_EQ(screen->CurrentExitPath(), ExitPath::NotSet) << "a fresh start";
}

TEST_F(FlyingGUIControllerTest, BackFromTheShopAfterAnAvalancheReturnsToTheGameOver) {
    RollFromReset();
    controller->SetState(State::ShowingResultsGameOver);
    StatesUntil(Screen::FinalGameOver);
    Press(GameButtonType::GoToShop);
    StatesUntil(Screen::Off, 60);
    ASSERT_EQ(controller->CurrentState(), State::Quib);
    ASSERT_TRUE(harness.RunUntil([this] { return !main->ActiveSelf(); }, 5));
    Press(GameButtonType::Back);
    // FinalGameOver must not be entered a second time, so here too the wait runs out and leaves
    // one entry.
    EXPECT_EQ(StatesUntil(Screen::FinalGameOver, 30), std::vector<Screen>{Screen::ReturnToGameOver});
}

// The other two exits: the world map, and a new run.
TEST_F(FlyingGUIControllerTest, QuitAndRestartLeaveOnceTheClipsEnd) {
    int returns = 0;
    int plays = 0;
    connections.push_back(UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; }));
    connections.push_back(InGameController::PlayPressedEvent.SubscribeScoped([&plays] { ++plays; }));
    RollFromReset();
    FlyAndLand();
    StatesUntil(Screen::FinalResults);

    Press(GameButtonType::Quit);
    harness.RunFrames(2);
    EXPECT_EQ(screen->CurrentState(), Screen::TransitionOut);
    EXPECT_TRUE(ClipsOf(screen->ButtonsPanel).IsPlaying("ResultButtonTransOut"));
    // Two frames after the press the 15-frame clips are still running, so an exit that did not
    // wait for them would already have been counted.
    EXPECT_EQ(returns, 0) << "not before the clips end";
    StatesUntil(Screen::Off, 60);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(screen->DistancePanel->ActiveSelf());

    // Switching the component off and on brings the screen back from Off without the panel stack,
    // so the second exit can be tried without playing another run.
    screen->SetEnabled(false);
    screen->SetEnabled(true);
    StatesUntil(Screen::ReturnToResults, 5);
    Press(GameButtonType::Restart);
    StatesUntil(Screen::Off, 60);
    EXPECT_EQ(plays, 1);
    // Still 1 from the quit: a restart must not lead to the map as well.
    EXPECT_EQ(returns, 1);
    log.ExpectNoErrors();
}

// ---- The review prompt ----

// Asked on a new best, at most once per two upgrade levels while the screen lives.
TEST_F(FlyingGUIControllerTest, TheReviewPromptIsThrottledByUpgradeLevel) {
    // In this mode ShowingResultsGameOver leads on to FinalResults, where the prompt is checked,
    // so a step needs no flight.
    Save().GameMode.Current = GameModeType::MonsterLove;
    RollFromReset();
    struct Step {
        int Level;
        bool NewBest;
        int Asked;
        int Throttle;
    };
    // A prompt needs a new best and a level above the throttle, which starts at 1 and becomes the
    // level plus one. Level 2 without a best asks nothing, and level 1 is not above 1. Level 2
    // with a best asks and sets 3, which keeps level 3 quiet; level 4 asks again and sets 5. Asked
    // is the total so far, not the number for the step.
    const std::vector<Step> steps{{2, false, 0, 1}, {1, true, 0, 1}, {2, true, 1, 3}, {3, true, 1, 3}, {4, true, 2, 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Level);
        Hill().UpgradeLevel = step.Level;
        // Raised while the screen is in InGame, before the run ends, since the reset between steps
        // clears an earlier best.
        if (step.NewBest) InGameController::NewBestScoreEvent.Raise();
        controller->SetState(State::ShowingResultsGameOver);
        StatesUntil(Screen::FinalResults);
        ASSERT_EQ(screen->CurrentState(), Screen::FinalResults);
        EXPECT_EQ(ReviewRequests(), step.Asked);
        EXPECT_EQ(screen->LastHillLevelUsedForRatePrompt(), step.Throttle);
        // A fresh screen state, so the next end of run sees no earlier best.
        RollFromReset();
    }
}

// ---- Back ----

struct BackCase {
    const char* Name;
    // Brings the run and the screen to the moment of the press.
    void (*Setup)(FlyingGUIControllerTest&);
    bool LeavesForTheMap;
    bool OpensThePauseMenu;
};

// The steps are public because the cases call them from lambdas outside the class. Each lambda
// receives the base fixture and casts it down, which holds as long as Setup is given an object of
// this class, as the test below does.
class FlyingGUIBackTest : public FlyingGUIControllerTest, public ::testing::WithParamInterface<BackCase> {
public:
    void ToQuestIntro() {
        AddLandingQuest();
        ResetToQuestIntro();
        // Without a quest the intro would be over after its first update, so still being in it
        // after two more frames shows that the card is waiting.
        harness.RunFrames(2);
        ASSERT_EQ(screen->CurrentState(), Screen::QuestIntro) << "the card waits for Continue";
    }
    void ToRolling() { RollFromReset(); }
    void ToFlight() {
        RollFromReset();
        controller->SetState(State::Flying);
        harness.RunFrames(2);
    }
    void ToResults() {
        RollFromReset();
        FlyAndLand();
        StatesUntil(Screen::FinalResults);
    }
    // Stops one frame after the reset instead of waiting for WaitingToRoll, so Back arrives before
    // the run is ready to roll.
    void ToLoading() {
        controller->ResetForRun(false);
        harness.RunFrames(1);
    }
};

TEST_P(FlyingGUIBackTest, BackDependsOnWhereTheRunIs) {
    const BackCase& back = GetParam();
    back.Setup(*this);
    // Subscribed after the setup, so that only what Back causes is counted.
    int returns = 0;
    connections.push_back(UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; }));
    Press(GameButtonType::Back);
    // Used as a wait, its list ignored. Where Back leaves, the exit clips end and the screen
    // reaches Off; elsewhere 60 frames pass, enough for a wrong exit to show.
    StatesUntil(Screen::Off, 60);
    EXPECT_EQ(returns, back.LeavesForTheMap ? 1 : 0);
    EXPECT_EQ(pausePanel->ActiveSelf(), back.OpensThePauseMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FlyingGUIBackTest,
    ::testing::Values(BackCase{"QuestIntro", [](FlyingGUIControllerTest& t) { static_cast<FlyingGUIBackTest&>(t).ToQuestIntro(); }, true, false},
                      BackCase{"Rolling", [](FlyingGUIControllerTest& t) { static_cast<FlyingGUIBackTest&>(t).ToRolling(); }, false, true},
                      BackCase{"Flight", [](FlyingGUIControllerTest& t) { static_cast<FlyingGUIBackTest&>(t).ToFlight(); }, false, false},
                      BackCase{"Results", [](FlyingGUIControllerTest& t) { static_cast<FlyingGUIBackTest&>(t).ToResults(); }, true, false},
                      BackCase{"Loading", [](FlyingGUIControllerTest& t) { static_cast<FlyingGUIBackTest&>(t).ToLoading(); }, false, false}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.Name); });

// The quest intro leaves only from the main panel: under another panel (a prompt) Back is that panel's.
TEST_F(FlyingGUIBackTest, BackOnTheQuestIntroUnderAnotherPanelStays) {
    // A plain test on the parameterised fixture, used for its setup steps; GetParam() has no value
    // here.
    ToQuestIntro();
    int returns = 0;
    connections.push_back(UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; }));
    // The pause panel stands for whatever may lie over the intro. What counts is that the main
    // panel is no longer on top.
    WidgetPanelManager::Instance()->PushPanelOnStack(pausePanel);
    harness.RunFrames(1);
    Press(GameButtonType::Back);
    EXPECT_EQ(returns, 0);
}

// ---- Bad content ----

class FlyingGUIMissingTest : public FlyingGUIControllerTest {
protected:
    FlyingGUIMissingTest() : FlyingGUIControllerTest(Omit{true, true}) {}
};

// One error per missing reference, at creation; the flow skips their steps and still ends on
// the final results, counted and saved.
TEST_F(FlyingGUIMissingTest, MissingReferencesAreNamedOnceAndTheResultsStillCome) {
    for (const char* field : {"_DistancePanel", "_ButtonsPanel", "_QuestPanel", "_PrizeGUI", "_ClayCounterGUI",
                              "MonsterLoveGUIController"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("FlyingGUIController has no ") + field)) << field;
    }
    // One for each name in the list above, so nothing else in the omitted content is reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    LandingQuest& quest = AddLandingQuest();
    Hill().PowerPlaysRemaining = 0;
    // RollFromReset would send Continue. Here the run has to reach RollingTop without a press,
    // although there is a quest.
    controller->ResetForRun(true);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::RollingTop; }, 600))
        << "no card to wait for";
    FlyAndLand();
    const std::vector<Screen> seen = StatesUntil(Screen::FinalResults);
    EXPECT_EQ(seen.back(), Screen::FinalResults);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    // FlyAndLand marked the save, so false means that the results wrote it even with their
    // sub-screens missing.
    EXPECT_FALSE(Save().NeedToSave());
    EXPECT_EQ(quest.Failures.size(), 1u) << "the landing still settles the quest";
    // The stand-in prize bar has no pictures either and says so once, as it starts counting.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7) << "nothing more on the way";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PrizeGUIController in"));
}

// ---- Desktop clips, the boss hit, squash numbers, singleton ----

TEST_F(FlyingGUIControllerTest, TheDesktopAssetsPlayTheButtonsDesktopClips) {
    // Added after the screen was created and before the buttons come in, so the choice of clips
    // has to be made when they play.
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->UsingPCAssets = true; });
    RollFromReset();
    controller->SetState(State::ShowingResultsGameOver);
    StatesUntil(Screen::FinalGameOver);
    EXPECT_TRUE(ClipsOf(screen->ButtonsPanel).IsPlaying("ResultButtonTransIn_PC"));
    EXPECT_FALSE(ClipsOf(screen->ButtonsPanel).IsPlaying("ResultButtonTransIn"));
}

TEST_F(FlyingGUIControllerTest, TheBossHitShowsTheStarBurst) {
    // The fixture leaves the main panel off, and nothing under an inactive parent can be active in
    // the hierarchy.
    main->SetActive(true);
    engine::test::ParticleRecorder particles;
    screen->PlayBossHitAnim();
    EXPECT_TRUE(screen->StarBurstObject->ActiveInHierarchy()) << "the parent and its children come on";
    EXPECT_TRUE(ClipsOf(screen->StarBurstObject).IsPlaying("StarBurst1"));
    EXPECT_EQ(particles.Count(engine::ParticleCall::Play), 1);
}

// Each number hands its amount over part way through its clip and goes back to the pool; the
// next squash reuses it instead of cloning another.
TEST_F(FlyingGUIControllerTest, SquashNumbersAreReusedOnceTheirClipEnds) {
    main->SetActive(true);
    screen->SquashedAmountHUDTemplate =
        engine::ContentStore::Instance().Load<engine::Template>("Flight/Templates/SquashedAmount");
    ASSERT_NE(screen->SquashedAmountHUDTemplate, nullptr);
    std::vector<int> landed;
    const auto handler = [&landed](int amount) { landed.push_back(amount); };
    engine::Object& parent = *screen->SquashedAmountHUDParent;

    screen->SpawnSquashedAmountIcon(7, HSVColour{120, 1, 1}, handler);
    screen->SpawnSquashedAmountIcon(3, HSVColour{0, 1, 1}, handler);
    EXPECT_TRUE(landed.empty()) << "not before it has shown a while";
    // At least two, not exactly two: a whole pool may be made at once.
    ASSERT_GE(parent.Children().size(), 2u);
    // Idle numbers stay under the parent, so the work is done when the idle count equals the
    // number of children.
    const auto allIdle = [this, &parent] { return screen->IdleSquashNumbers() == parent.Children().size(); };
    ASSERT_TRUE(harness.RunUntil(allIdle, 300));
    // Both clips have the same length, so the amounts arrive in the order in which they were
    // spawned.
    EXPECT_EQ(landed, (std::vector<int>{7, 3}));
    for (const engine::Object* number : parent.Children()) EXPECT_FALSE(number->ActiveSelf());

    const std::size_t made = parent.Children().size();
    screen->SpawnSquashedAmountIcon(12, HSVColour{240, 1, 1}, handler);
    EXPECT_EQ(parent.Children().size(), made) << "reused";
    EXPECT_EQ(screen->IdleSquashNumbers(), made - 1);
    ASSERT_TRUE(harness.RunUntil([&landed] { return landed.size() == 3; }, 300));
    EXPECT_EQ(landed.back(), 12);
    log.ExpectNoErrors();
}

// The pool is made whole before the ball rolls, the same size every run; a squash while every
// number shows cuts the oldest short, its amount handed on at once, instead of cloning another.
TEST_F(FlyingGUIControllerTest, TheSquashNumberPoolIsMadeBeforeTheRollAndNeverGrows) {
    // Set before the roll, because the pool is filled on the way there and the template is null
    // until now.
    screen->SquashedAmountHUDTemplate =
        engine::ContentStore::Instance().Load<engine::Template>("Flight/Templates/SquashedAmount");
    ASSERT_NE(screen->SquashedAmountHUDTemplate, nullptr);
    RollFromReset();
    constexpr std::size_t Pool = FlyingGUIController::SquashNumberPoolSize;
    engine::Object& parent = *screen->SquashedAmountHUDParent;
    EXPECT_EQ(parent.Children().size(), Pool);
    EXPECT_EQ(screen->IdleSquashNumbers(), Pool);

    std::vector<int> landed;
    // No frame runs in between, so none can end on its own. The first spawns use up the pool, and
    // the last two each have to take over the oldest number still showing: first 1, then 2.
    for (int amount = 1; amount <= static_cast<int>(Pool) + 2; ++amount) {
        screen->SpawnSquashedAmountIcon(amount, HSVColour{}, [&landed](int arrived) { landed.push_back(arrived); });
    }
    EXPECT_EQ(landed, (std::vector<int>{1, 2})) << "the two oldest cut short";
    EXPECT_EQ(parent.Children().size(), Pool);
    ASSERT_TRUE(harness.RunUntil([this] { return screen->IdleSquashNumbers() == Pool; }, 300));
    EXPECT_EQ(landed.size(), Pool + 2);
    // The sum of 1 to 10, which fits a pool of 8 with two more; another pool size needs another
    // total. Together with the count it shows that no amount was lost or handed on twice.
    EXPECT_EQ(std::accumulate(landed.begin(), landed.end(), 0), 55);
    EXPECT_EQ(parent.Children().size(), Pool);
    log.ExpectNoErrors();
}

TEST_F(FlyingGUIControllerTest, WithoutANumberTemplateTheAmountArrivesAtOnce) {
    std::vector<int> landed;
    screen->SpawnSquashedAmountIcon(5, HSVColour{}, [&landed](int amount) { landed.push_back(amount); });
    // No frame has run, so the amount came during the call itself, and clay is not lost for want
    // of a template.
    EXPECT_EQ(landed, std::vector<int>{5});
    EXPECT_TRUE(screen->SquashedAmountHUDParent->Children().empty());
}

TEST_F(FlyingGUIControllerTest, ASecondScreenTakesOverWithAnError) {
    FlyingGUIController* second = nullptr;
    // The second screen has none of its references and reports those too, so the test looks for
    // its message instead of counting errors.
    harness.Build("FlyingGUI2", [&second](engine::Object& root) { second = root.AddComponent<FlyingGUIController>().Get(); });
    EXPECT_EQ(FlyingGUIController::Instance(), second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one fflyingguicontroller instance"));
}

} // namespace
} // namespace test
} // namespace squelbo
