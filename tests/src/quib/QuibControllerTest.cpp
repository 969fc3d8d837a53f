/*
 * These tests drive a prize machine built in code through its shop states and check what it
 * announces, plays and shows. The fixture opens the shop over small records, builds and runs the
 * machine, then steps frames by hand. Whether the game is on the map or in a run comes from a
 * static flow state, and a map zoom begun with ZoomIn waits for a camera event that the tests
 * raise themselves. Sounds are counted as posts by name. The table tests share one machine between
 * cases, so they set the flow state and prepare the machine again before every case.
 */
#include "src/quib/HatBrimFixture.h"
#include "src/quib/QuibFixture.h"

#include "camera/CameraDirector.h"
#include "camera/FrontendCameraDirector.h"
#include "screens/ClayCounterGUIController.h"
#include "story/StoryController.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using CameraState = QuibController::ResultsCameraState;
using Flow = MetaGameController::State;

// Over the shop's small records (hill 1 unlocked at level 0, no clay): the machine built in code
// with its wheel, on the world map unless a test puts it in a run.
class QuibControllerTest : public HatBrimFixture {
public:
    using State = QuibController::State;

    // The shop's records are in place before the machine is initialised, and one frame passes
    // before the test gets it. `brim` is null when the options leave the brim object out.
    QuibController& StartMachine(const MachineOptions& options = MachineOptions(), const ShopOptions& shop = ShopOptions()) {
        StartShop(shop);
        machine = &QuibMachine::Ready(harness, options);
        brim = machine->Brim();
        Step();
        return *machine;
    }

    // The flow state is static and outlasts this call, so tests that mix map and run cases set it
    // again for every case.
    static void InRun() { QuibController::FlowStateWithoutFlow = Flow::InGame; }

    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step: with `frames` at 3 there are up to three steps and four checks.
    bool StepUntil(const std::function<bool()>& done, int frames = 100) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // On the map, shown, zoomed in and done animating.
    void ZoomInOnMap() {
        // Passing through Inactive lets the helper start from whatever state the previous case
        // left. SetActive then reaches Interactive with no camera event, unlike a zoom begun with
        // ZoomIn.
        machine->Deactivate();
        machine->ResetForRun();
        // A failed ASSERT returns from this helper alone; the calling test carries on with the
        // machine as it is.
        ASSERT_EQ(machine->CurrentState(), State::ZoomedOut);
        machine->SetActive();
        ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }));
    }

    // The machine is handed a pointer to the item, so the item has to outlive the call. A deque
    // leaves its existing elements where they are when it grows at the end; a vector could move
    // them and leave earlier pointers dangling.
    const HatBrimItem* Keep(HatBrimItem item) { return &items.emplace_back(std::move(item)); }

    // The animations started over that many frames, in order of first start.
    std::vector<std::string> AnimsOver(int frames) {
        std::vector<std::string> seen;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            // Looks after each step, so an animation that starts and ends within one frame is not
            // listed. Repeats are dropped, which leaves the order of first appearance.
            if (std::find(seen.begin(), seen.end(), machine->CurrentAnim()) == seen.end()) seen.push_back(machine->CurrentAnim());
        }
        return seen;
    }

    // An empty object with nothing but a name is enough, because the cases tell panels apart by
    // name.
    engine::Object* Panel(const std::string& name) { return harness.Build(name, [](engine::Object&) {}).Get(); }

    std::deque<HatBrimItem> items;
    QuibController* machine = nullptr;
};

TEST_F(QuibControllerTest, OnTheMapTheShopOpensAnimatesAndTurnsInteractive) {
    StartMachine();
    std::vector<State> states;
    // Subscribed before ResetForRun, so ZoomedOut is the first state recorded and the changes made
    // while the machine started up are left out.
    auto connection = QuibController::StateChangeEvent.SubscribeScoped([&states](State state) { states.push_back(state); });
    machine->ResetForRun();
    machine->ZoomIn();
    EXPECT_TRUE(brim->GetObject().ActiveInHierarchy()) << "the hat shows as the zoom starts";
    EXPECT_EQ(machine->CurrentAnim(), "HatOut");
    EXPECT_EQ(PostsOf("QuibHatOut"), 1);
    EXPECT_TRUE(machine->BlackBoard->ActiveSelf());

    // Stands in for the map camera arriving at the machine. Without it the machine would stay in
    // ZoomingIn, and the hat's animation alone would not move it on.
    FrontendCameraVO preset;
    preset.CameraName = CameraNames::Frontend::Quib;
    FrontendCameraDirector::CameraReadyEvent.Raise(preset);
    EXPECT_EQ(machine->CurrentState(), State::MenuAnimating);
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }));
    // The whole list is compared, so a state that is skipped, repeated or out of order fails here
    // even if the machine ends up Interactive.
    EXPECT_EQ(states, (std::vector<State>{State::ZoomedOut, State::ZoomingIn, State::MenuAnimating, State::Interactive}));
    EXPECT_EQ(machine->CurrentItemData().Item(), brim->CurrentHighlightItem());
    EXPECT_EQ(Hill(1).LastSeenNumberAffordableItems, QuibController::NumAffordableItems());
    EXPECT_EQ(PostsOf("QuibHatOut"), 1) << "the later animations post their own names only once interactive";
    log.ExpectNoErrors();
}

// One row of the table: `Prepare` runs before the counters are attached and `Act` after, so
// `Active` and `Inactive` count the events of `Act` alone.
struct StateEvents {
    const char* Name;
    bool InRun;
    std::function<void(QuibController&)> Prepare;
    std::function<void(QuibController&)> Act;
    QuibController::State Expected;
    int Active;
    int Inactive;
};

TEST_F(QuibControllerTest, BecomingActiveAndInactiveIsAnnouncedByWhereTheGameIs) {
    const auto nothing = [](QuibController&) {};
    // On the map leaving is announced when the zoom out starts, so reaching ZoomedOut raises
    // nothing. A run has no ZoomingOut stage, and there ZoomedOut itself announces it. Hence
    // "zoomed out" expects 0 inactive events on the map and 1 in a run.
    const StateEvents cases[] = {
        {"map: deactivated", false, nothing, [](QuibController& m) { m.Deactivate(); }, State::Inactive, 0, 1},
        {"map: zoomed out", false, nothing, [](QuibController& m) { m.ChangeStateToZoomedOut(); }, State::ZoomedOut, 0, 0},
        {"map: zooming in", false, nothing, [](QuibController& m) { m.ZoomIn(); }, State::ZoomingIn, 1, 0},
        {"map: zooming out", false, [](QuibController& m) { m.ZoomIn(); }, [](QuibController& m) { m.ZoomOut(); },
         State::ZoomingOut, 0, 1},
        {"run: deactivated", true, nothing, [](QuibController& m) { m.Deactivate(); }, State::Inactive, 0, 1},
        {"run: zoomed out", true, nothing, [](QuibController& m) { m.ChangeStateToZoomedOut(); }, State::ZoomedOut, 0, 1},
        {"run: zooming in", true, nothing, [](QuibController& m) { m.ZoomIn(); }, State::ZoomingIn, 1, 0},
        {"run: zoom out goes straight out", true, [](QuibController& m) { m.ZoomIn(); },
         [](QuibController& m) { m.ZoomOut(); }, State::ZoomedOut, 0, 1},
    };
    StartMachine();
    for (const StateEvents& c : cases) {
        SCOPED_TRACE(c.Name);
        QuibController::FlowStateWithoutFlow = c.InRun ? Flow::InGame : Flow::Frontend;
        // Gives every row the same start. For the two "deactivated" rows the machine is therefore
        // already Inactive when `Act` deactivates it again, and the event is still expected once.
        machine->Deactivate();
        c.Prepare(*machine);
        int active = 0;
        int inactive = 0;
        // The scoped subscriptions end with each pass of the loop, so no counter hears the events
        // of a later row.
        auto on = QuibController::QuibBecameActiveEvent.SubscribeScoped([&active] { ++active; });
        auto off = QuibController::QuibBecameInactiveEvent.SubscribeScoped([&inactive] { ++inactive; });
        c.Act(*machine);
        EXPECT_EQ(machine->CurrentState(), c.Expected);
        EXPECT_EQ(active, c.Active);
        EXPECT_EQ(inactive, c.Inactive);
    }
}

TEST_F(QuibControllerTest, DuringARunTheShopButtonIsThereOnlyWhenTheResultsAreReadyToShop) {
    StartMachine();
    InRun();
    int shown = 0;
    int hidden = 0;
    auto on = QuibController::ShopButtonShownEvent.SubscribeScoped([&shown] { ++shown; });
    auto off = QuibController::ShopButtonHiddenEvent.SubscribeScoped([&hidden] { ++hidden; });
    // The button depends on the machine being zoomed out as well as on the camera state, so this
    // is settled first and the loop varies the camera state alone.
    machine->ChangeStateToZoomedOut();
    for (const CameraState state : {CameraState::Off, CameraState::Results_Offscren, CameraState::Results_CountingClay}) {
        machine->SetResultsCameraState(state);
        EXPECT_FALSE(machine->ShopButtonAvailable()) << static_cast<int>(state);
    }
    // Neither counter can go down, so a sum of zero shows that both are still zero.
    EXPECT_EQ(shown + hidden, 0);

    machine->PositionReadyOnResultsScreen();
    EXPECT_TRUE(machine->ShopButtonAvailable());
    EXPECT_EQ(shown, 1);
    // Holds whatever the records make affordable: the bubble shows exactly when the count is above
    // zero.
    EXPECT_TRUE(machine->NumberBubbleShown() == (QuibController::NumAffordableItems() > 0));

    // Changes both conditions at once, the machine state and the camera state, yet the button must
    // be announced as hidden a single time.
    machine->ZoomInFromResultsScreen();
    EXPECT_FALSE(machine->ShopButtonAvailable());
    EXPECT_EQ(machine->CurrentCameraState(), CameraState::Results_InShop);
    EXPECT_EQ(hidden, 1);

    // A state change away from ZoomedOut hides it as well.
    machine->PositionReadyOnResultsScreen();
    EXPECT_EQ(shown, 2);
    machine->Deactivate();
    EXPECT_EQ(hidden, 2);
    // A flow state that is neither Frontend nor InGame: being zoomed out is not enough to offer
    // the shop there.
    QuibController::FlowStateWithoutFlow = Flow::WaitingForLoadScreen;
    machine->ChangeStateToZoomedOut();
    EXPECT_FALSE(machine->ShopButtonAvailable()) << "not between the run and the map";
}

TEST_F(QuibControllerTest, OnTheMapTheShopButtonWaitsForAFirstFinishedRun) {
    StartMachine();
    machine->ResetForRun();
    EXPECT_FALSE(machine->ShopButtonAvailable()) << "the story is ready, but no run is finished";
    EXPECT_FALSE(machine->NumberBubbleShown());
    // No frame or machine call comes between this write and the next check, so availability has to
    // be worked out from the save when asked, not remembered from an earlier state change.
    Save().Progress.FinishedOneLevel.Set = true;
    EXPECT_TRUE(machine->ShopButtonAvailable());
    machine->ZoomIn();
    EXPECT_FALSE(machine->ShopButtonAvailable());
}

// The zoom-out sends the bubble away while the camera moves; on arrival it counts again.
TEST_F(QuibControllerTest, ZoomingOutOnTheMapSendsTheBubbleAwayUntilTheCameraArrives) {
    StartMachine();
    Save().Progress.FinishedOneLevel.Set = true;
    // The clay is there to make something affordable. With a count of zero the bubble would stay
    // away for that reason, and the checks on the zoom out would prove nothing.
    SetClay(100);
    ZoomInOnMap();
    ASSERT_GT(QuibController::NumAffordableItems(), 0);
    // Calls the handler directly; the table test for panels goes through the PanelActivated event
    // instead and so covers the subscription too.
    machine->OnPanelActivated(Panel("MapScreenPanel"));
    EXPECT_EQ(machine->CurrentState(), State::ZoomingOut);
    EXPECT_FALSE(machine->NumberBubbleShown());
    FrontendCameraDirector::CameraReadyEvent.Raise(FrontendCameraVO());
    EXPECT_EQ(machine->CurrentState(), State::ZoomedOut);
    EXPECT_TRUE(machine->NumberBubbleShown());
    // Each place has its own bubble object. The flow state picks the map's one here, and its
    // number must match the affordable count.
    EXPECT_TRUE(machine->NumberSpeechBubbleFrontend->ActiveSelf());
    EXPECT_FALSE(machine->NumberSpeechBubbleInGame->ActiveSelf());
    EXPECT_EQ(machine->NumberSpeechBubbleFrontendNumber->Text, std::to_string(QuibController::NumAffordableItems()));
}

// One row of the table: `Panel` is the name of the panel raised, and `ParticlesCleared` expects
// the clay stream's object to be inactive and its emission off afterwards.
struct PanelCase {
    const char* Name;
    const char* Panel;
    bool InRun;
    std::function<void(QuibControllerTest&, QuibController&)> Prepare;
    QuibController::State Expected;
    bool ParticlesCleared;
};

TEST_F(QuibControllerTest, PanelsComingOnMoveTheMachineByWhereTheGameIs) {
    const auto zoomedOut = [](QuibControllerTest&, QuibController& m) { m.ChangeStateToZoomedOut(); };
    const auto interactive = [](QuibControllerTest& t, QuibController&) { t.ZoomInOnMap(); };
    // In a run the shop panel takes a zoomed-out machine straight to MenuAnimating, skipping the
    // camera move. If the zoom from the results is already under way it stays in ZoomingIn, so the
    // camera can finish first.
    const PanelCase cases[] = {
        {"the map's panel zooms out", "MapScreenPanel", false, interactive, State::ZoomingOut, false},
        {"the map's panel leaves a zoomed-out machine", "MapScreenPanel", false, zoomedOut, State::ZoomedOut, false},
        {"the shop panel on the map only clears the particles", "QuibPanel", false, zoomedOut, State::ZoomedOut, true},
        {"the shop panel in a run zooms in", "QuibPanel", true, zoomedOut, State::MenuAnimating, true},
        {"the shop panel in a run leaves a zoom into the shop running", "QuibPanel", true,
         [](QuibControllerTest&, QuibController& m) { m.ZoomInFromResultsScreen(); }, State::ZoomingIn, true},
        {"any other panel deactivates", "OptionsPanel", false, interactive, State::Inactive, false},
    };
    StartMachine();
    engine::ParticleEffect& stream = *machine->CollectingClayParticles.front();
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QuibController::FlowStateWithoutFlow = c.InRun ? Flow::InGame : Flow::Frontend;
        c.Prepare(*this, *machine);
        // Switched on after `Prepare`, because the state changes made there could clear the stream
        // themselves. Whatever the checks find is then the work of the panel event.
        machine->EnableCollectingClayParticles(true);
        ASSERT_TRUE(stream.GetObject().ActiveSelf());
        WidgetPanelManager::PanelActivated.Raise(Panel(c.Panel));
        EXPECT_EQ(machine->CurrentState(), c.Expected);
        EXPECT_EQ(!stream.GetObject().ActiveSelf(), c.ParticlesCleared);
        EXPECT_EQ(!stream.EmissionEnabled(), c.ParticlesCleared);
        Step();
    }
}

// Each frame covers its share of what remains, so the camera lands when the arrival time comes
// whatever the frames are, and a frame longer than the move lands it at once.
TEST_F(QuibControllerTest, TheResultsCameraReachesItsPoseExactlyWhenTheArrivalTimeComes) {
    StartMachine();
    InRun();
    engine::Camera& camera = *machine->ResultsCamera;
    const engine::Camera& pose = *machine->ResultsCameraAssessmentPosition;
    const engine::Vector3 goal = pose.GetTransform().Position();
    // Many short frames, a few long ones that do not divide the second evenly (0.3 s), and one
    // frame longer than the whole move (2.5 s).
    for (const float frame : {1.0f / 30.0f, 0.3f, 2.5f}) {
        SCOPED_TRACE(frame);
        // Back to the starting pose for every frame length. The round before left the camera on
        // the goal, where it would count as landed before moving.
        camera.GetTransform().SetPosition({0, 0, 10});
        camera.OrthographicSize = 3;
        machine->PositionForClayCounting();
        EXPECT_TRUE(camera.Enabled());
        const float arrival = engine::Time::Now() + 1.0f;
        bool landed = false;
        // The limit of 100 steps leaves ample room for the shortest frame, which needs about 30
        // for one second, and still ends the loop if the camera never arrives.
        for (int step = 0; step < 100 && !landed; ++step) {
            Step(frame);
            landed = camera.GetTransform().Position() == goal;
            // This frame's time and its length reach the arrival; within rounding either may hold.
            const float reach = engine::Time::Now() + engine::Time::DeltaTime() - arrival;
            if (reach > 1e-4f) {
                EXPECT_TRUE(landed) << "late at " << engine::Time::Now();
            }
            if (reach < -1e-4f) {
                EXPECT_FALSE(landed) << "early at " << engine::Time::Now();
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(camera.OrthographicSize, pose.OrthographicSize);
        Step(frame);
        EXPECT_EQ(camera.GetTransform().Position(), goal) << "stays once there";
    }
}

TEST_F(QuibControllerTest, ZoomingIntoTheShopFromTheResultsEndsWhenTheCameraArrives) {
    StartMachine();
    InRun();
    machine->PositionReadyOnResultsScreen();
    std::vector<State> states;
    auto connection = QuibController::StateChangeEvent.SubscribeScoped([&states](State state) { states.push_back(state); });
    machine->ZoomInFromResultsScreen();
    // After these 18 frames the camera is still on its way. The next three must cover both its
    // arrival and the menu stage, which pins the length of the move from both sides.
    for (int frame = 0; frame < 18; ++frame) Step();
    EXPECT_EQ(states, std::vector<State>{State::ZoomingIn});
    Step();
    Step();
    Step();
    EXPECT_EQ(states, (std::vector<State>{State::ZoomingIn, State::MenuAnimating, State::Interactive}));
    // The state alone could change too early, so the camera's pose is compared with the shop pose
    // as well.
    EXPECT_EQ(machine->ResultsCamera->GetTransform().Position(),
              machine->ResultsCameraShopPosition->GetTransform().Position());
}

TEST_F(QuibControllerTest, TheLumpGrowsWithThePrice) {
    struct Lump {
        float Cost;
        int Frame;
    };
    // The sizes have 12 frames, 0 to 11. A price of 300 still gets frame 10, anything above it
    // gets the last one, and the largest float shows that a huge price stays on frame 11 instead
    // of overflowing the index.
    const Lump lumps[] = {{1, 0}, {2, 1}, {5, 1}, {300, 10}, {300.5f, 11}, {std::numeric_limits<float>::max(), 11}};
    StartMachine();
    const AnimatedSprite* sizes = machine->MouthClay.SizeAnimation();
    ASSERT_NE(sizes, nullptr);
    for (const Lump& lump : lumps) {
        SCOPED_TRACE(lump.Cost);
        EXPECT_EQ(QuibMouthClayObjects::ClaySizeFrameForCost(lump.Cost), lump.Frame);
        machine->MouthClay.Open(lump.Cost);
        EXPECT_EQ(sizes->CurrentFrame(), lump.Frame);
        // The lump is drawn through its material, so choosing the frame is not enough: that
        // frame's texture offset must have reached the material too.
        EXPECT_EQ(machine->MouthClay.LumpMaterial()->MainTextureOffset(), sizes->CurrentFrameData()->Offset);
        Step();
        // The sizes are stored as a flip-book with a frame rate, but here a frame stands for a
        // price, so passing time must not advance it.
        EXPECT_EQ(sizes->CurrentFrame(), lump.Frame) << "it holds the frame";
    }
}

TEST_F(QuibControllerTest, AFailedBuyWithTheMouthClosedSaysNoAtOnce) {
    StartMachine();
    ZoomInOnMap();
    // The small records unlock hill 1 alone, which makes an item for hill 2 a locked one.
    machine->OnNewHatBrimHighlight(Keep(HillItem(2)));
    ASSERT_FALSE(machine->MouthOpen()) << "a locked item shuts the mouth";
    machine->TryToBuyHighlightItem();
    EXPECT_EQ(machine->CurrentAnim(), "NoseFail");
    // One post comes from the attempt itself and one from the animation as it starts. Here both
    // happen in the same call; with the mouth open they come apart.
    EXPECT_EQ(PostsOf("QuibNoseFail"), 2);
    EXPECT_EQ(machine->CurrentState(), State::Chewing);
    // The flag marks a refusal still waiting for the mouth to close. With the mouth already shut
    // there is nothing to wait for.
    EXPECT_FALSE(machine->TriedToBuyWithoutEnoughClay());
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }, 10));
}

TEST_F(QuibControllerTest, AFailedBuyWithTheMouthOpenClosesItFirst) {
    StartMachine();
    ZoomInOnMap();
    // The shop starts without clay, so this item is unlocked but cannot be paid for.
    machine->OnNewHatBrimHighlight(Keep(HillItem(1)));
    ASSERT_TRUE(machine->MouthOpen()) << "an unlocked item opens the mouth, affordable or not";
    // Highlighting or zooming may have closed the mouth before, so the check below compares
    // against this count and not against a fixed number.
    const int closes = PostsOf("QuibMouthClose");
    machine->TryToBuyHighlightItem();
    EXPECT_EQ(machine->CurrentAnim(), "MouthClose");
    EXPECT_EQ(PostsOf("QuibMouthClose"), closes + 1);
    // The attempt has posted its refusal, but the nose's own animation is still queued behind the
    // closing mouth. Its start brings the count to 2.
    EXPECT_EQ(PostsOf("QuibNoseFail"), 1);
    EXPECT_EQ(machine->QueuedAnimCount(), 1);
    EXPECT_TRUE(machine->TriedToBuyWithoutEnoughClay());
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentAnim() == "NoseFail"; }, 10));
    EXPECT_EQ(PostsOf("QuibNoseFail"), 2);
    EXPECT_EQ(machine->CurrentState(), State::Chewing);
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }, 10));
}

TEST_F(QuibControllerTest, ABuyShowsTheItemComingOutAndKeepsChewingThroughItsCheer) {
    StartMachine();
    // Given before the shop opens, so the item can be bought by the time it is highlighted.
    SetClay(100);
    ZoomInOnMap();
    machine->OnNewHatBrimHighlight(Keep(HillItem(1)));
    ASSERT_TRUE(machine->CurrentItemData().CanPurchase());
    EXPECT_TRUE(machine->ArrowVisible());
    machine->TryToBuyHighlightItem();
    EXPECT_EQ(Hill(1).UpgradeLevel, 1);
    EXPECT_EQ(machine->CurrentAnim(), "NoseSuccess");
    EXPECT_EQ(PostsOf("QuibNoseSuccess"), 2);
    EXPECT_FALSE(machine->MouthOpen());
    // The figures are shown and hidden through their renderers, so the test reads `Enabled` on the
    // renderer and not whether the object is active. The kind of item bought decides which figure
    // appears.
    EXPECT_TRUE(machine->NewUpgrade->GetComponent<engine::Renderer>()->Enabled());
    EXPECT_FALSE(machine->NewCreatureObject->GetComponent<engine::Renderer>()->Enabled());
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentAnim() == "VeryHappy"; }, 10));
    // The cheer still belongs to the purchase: the state stays Chewing until VeryHappy has run
    // out, so the shop is not Interactive in between.
    EXPECT_EQ(machine->CurrentState(), State::Chewing);
    EXPECT_EQ(PostsOf("QuibVeryHappy"), 1);
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }, 10));
}

// A click is a press and a release over the same object, picked by a ray on the machine's layer.
TEST_F(QuibControllerTest, OnTheMapTheSignOpensTheShopAndTheNoseBuys) {
    StartMachine();
    // The clicks need a camera to turn a button's position into a screen point, and this one is
    // also marked as the main camera.
    const engine::Camera& camera = QuibMachine::MapCamera(harness);
    Save().Progress.FinishedOneLevel.Set = true;
    SetClay(100);
    // The sign works on a zoomed-out machine with a finished run in the save; both have to hold
    // before the first click.
    machine->ResetForRun();
    const auto click = [this, &camera](const engine::Ref<engine::Object>& button) {
        const engine::Vector3 at = camera.WorldToScreenPoint(button->GetTransform().Position());
        script->MouseMove(at.x, at.y);
        // The move, the press and the release each get a frame of their own, so the machine sees
        // the pointer over the button before it goes down and the press before it ends.
        Step();
        script->Press();
        Step();
        script->Release();
        Step();
    };
    click(machine->ShopButton.ButtonObject);
    EXPECT_EQ(machine->CurrentState(), State::ZoomingIn);

    // Again the test reports the camera's arrival itself; the map camera built above just looks at
    // the machine and does not move.
    FrontendCameraDirector::CameraReadyEvent.Raise(FrontendCameraVO());
    ASSERT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }));
    machine->OnNewHatBrimHighlight(Keep(HillItem(1)));
    click(machine->NoseButton.ButtonObject);
    EXPECT_EQ(Hill(1).UpgradeLevel, 1);
    EXPECT_EQ(PostsOf("QuibNoseSuccess"), 2);
    log.ExpectNoErrors();
}

// One row of the table: `Expected` is a set, so the order and number of the idles do not matter,
// but one that is missing or extra fails the row.
struct IdleCase {
    const char* Name;
    std::function<void(QuibControllerTest&, QuibController&)> Prepare;
    std::set<std::string> Expected;
};

// Both ends of each range come up: 1..4 and 1..2 from an engine range that excludes its top.
TEST_F(QuibControllerTest, IdlesAreChosenByStateMouthAndResultsCamera) {
    const IdleCase cases[] = {
        {"zoomed in, mouth shut", [](QuibControllerTest& t, QuibController&) { t.ZoomInOnMap(); },
         {"Idle1", "Idle2", "Idle3", "Idle4"}},
        {"zoomed in, mouth open",
         [](QuibControllerTest& t, QuibController& m) {
             t.ZoomInOnMap();
             m.OnNewHatBrimHighlight(t.Keep(HillItem(1)));
         },
         {"OpenIdle1", "OpenIdle2"}},
        {"zoomed out on the map", [](QuibControllerTest&, QuibController& m) { m.ResetForRun(); },
         {"Idle1Off", "Idle2Off", "Idle3Off", "Idle4Off"}},
        {"ready to shop beside the results",
         [](QuibControllerTest&, QuibController& m) {
             InRun();
             m.PositionReadyOnResultsScreen();
         },
         {"Happy"}},
        {"the results not counting",
         [](QuibControllerTest&, QuibController& m) {
             InRun();
             m.PositionForClayCounting();
         },
         {"Happy"}},
        {"the results counting clay",
         [](QuibControllerTest&, QuibController& m) {
             InRun();
             ClayCounterGUIController::SetCounting(true);
             m.PositionForClayCounting();
         },
         {"RecieveClay"}},
    };
    // A fixed seed makes the draws repeat from run to run, so whether each idle turns up within
    // 300 frames does not depend on luck.
    engine::Random::Seed(7);
    StartMachine();
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QuibController::FlowStateWithoutFlow = Flow::Frontend;
        // The counting flag is static like the flow state. The last case turns it on, and the
        // others must see it off.
        ClayCounterGUIController::SetCounting(false);
        machine->Deactivate();
        c.Prepare(*this, *machine);
        // Lets the animation that `Prepare` started, such as MouthOpen, run out first. Otherwise
        // it would be listed among the idles.
        for (int frame = 0; frame < 7; ++frame) Step();
        const int cheers = PostsOf("QuibVeryHappy");
        const std::vector<std::string> seen = AnimsOver(300);
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), c.Expected);
        // While clay is being counted the cheer's sound is posted although RecieveClay is the
        // animation playing, so the sound is checked apart from the names seen.
        EXPECT_EQ(PostsOf("QuibVeryHappy") > cheers, ClayCounterGUIController::IsCounting());
    }
}

TEST_F(QuibControllerTest, EveryRunResetKeepsOneResultsCameraOverTheRunCamera) {
    StartMachine();
    engine::Camera* runCamera = nullptr;
    harness.Build("CameraRig", [&runCamera](engine::Object& root) {
        engine::Object* camera = engine::World::Current().CreateInert("MainCamera", &root);
        runCamera = camera->AddComponent<engine::Camera>().Get();
        camera->AddComponent<CameraDirector>();
    });
    InRun();
    // The second reset is the point of the test: adding the results camera without looking for it
    // first would leave two overlays on the run camera.
    machine->ResetForRun();
    machine->ResetForRun();
    ASSERT_EQ(runCamera->Overlays.size(), 1u);
    EXPECT_EQ(runCamera->Overlays.front().Get(), machine->ResultsCamera.Get());
    EXPECT_EQ(machine->CurrentState(), State::ZoomedOut);
    EXPECT_FALSE(machine->MouthOpen());
    EXPECT_EQ(machine->CurrentAnim(), "HatIn");
}

TEST_F(QuibControllerTest, TheMachineTakesTheColoursOfTheCurrentHill) {
    StartMachine();
    const auto hue = [](float degrees) {
        HSVColour colour;
        colour.Hue = degrees;
        return colour;
    };
    Definition(1).QuibColour = hue(30);
    Definition(1).QuibFeatureColour = hue(60);
    Definition(2).QuibColour = hue(200);
    Definition(2).QuibFeatureColour = hue(260);
    // Writes the colour to a fresh material of the same shader and reads it back, so the expected
    // numbers come from the same conversion and need not be worked out by hand.
    const auto expected = [](HSVColour colour, const char* property) {
        engine::Material reference("Reference", "Hsv/FastCutout");
        colour.UseOnHSVFastMaterial(reference);
        return reference.GetFloat(property);
    };
    // The names in the machine's lists match several materials: "QuibFeature" takes in both
    // QuibFeatureHat and QuibFeatureNose, while "QuibBody" finds one.
    ASSERT_EQ(machine->MaterialsForHSVShift().size(), 1u);
    ASSERT_EQ(machine->FeatureMaterialsForHSVShift().size(), 2u) << "the hat and the nose";
    const engine::Material& body = *machine->MaterialsForHSVShift().front();
    const engine::Material& hat = *machine->FeatureMaterialsForHSVShift().front();
    // Compares addresses, not values: the list must hold the very material the body's renderer
    // draws with, or a colour change would not show.
    EXPECT_EQ(&body, machine->GetObject().FindDescendant("Body")->GetComponent<engine::Renderer>()->Material().get())
        << "the body's own copy";
    for (const int hill : {1, 2}) {
        SCOPED_TRACE(hill);
        CurrentHill::Instance()->SetID(hill);
        // The hill's colours reach the materials during a frame, not when the ID is set. The loop
        // ends on hill 2, whose colours the story part below expects back.
        Step();
        for (const char* property : {"_RR", "_GB", "_VSU"}) {
            EXPECT_EQ(body.GetFloat(property), expected(Definition(hill).QuibColour, property)) << property;
            EXPECT_EQ(hat.GetFloat(property), expected(Definition(hill).QuibFeatureColour, property)) << property;
        }
    }
    // A story may animate the machine's materials; once it is over the hill's colours come back.
    StoryController::StoryStartedEvent.Raise();
    // A marker value standing in for a story's own animation. It survives the next frame only if
    // the machine has stopped writing its colours.
    machine->MaterialsForHSVShift().front()->SetFloat("_RR", 5.0f);
    Step();
    EXPECT_EQ(body.GetFloat("_RR"), 5.0f) << "the story's frames are its own";
    StoryController::StoryFinishedEvent.Raise();
    // The hill has not changed since the loop, so the colours must be written again because the
    // story ended, not because of a new ID.
    Step();
    EXPECT_EQ(body.GetFloat("_RR"), expected(Definition(2).QuibColour, "_RR"));
    const auto mouth = machine->GetObject().FindDescendant("Mouth")->GetComponent<engine::Renderer>()->Material();
    EXPECT_EQ(std::count(machine->FeatureMaterialsForHSVShift().begin(), machine->FeatureMaterialsForHSVShift().end(), mouth), 0)
        << "the mouth keeps its colour";
}

TEST_F(QuibControllerTest, ASecondMachineIsReportedAndTakesOver) {
    StartMachine();
    // Built but not initialised: being added to the world is enough for the second machine to
    // report itself and become the instance.
    QuibController& second = QuibMachine::Build(harness);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Second instance of QuibController"));
    EXPECT_EQ(QuibController::Instance(), &second);
}

TEST_F(QuibControllerTest, MissingContentIsReportedOnceAndNothingBreaks) {
    MachineOptions options;
    // The results camera itself stays in place, so the last part can show what happens when there
    // is a camera but no pose to send it to.
    options.SpriteTemplates = false;
    options.ResultsPoses = false;
    options.BrimObject = false;
    StartMachine(options);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sprite templates under DurIzevid/SpriteAnimations"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_HatBrimObject is not set"));
    EXPECT_EQ(machine->Brim(), nullptr);
    EXPECT_EQ(QuibController::NumAffordableItems(), 0);

    machine->ResetForRun();
    machine->SetActive();
    EXPECT_TRUE(StepUntil([this] { return machine->CurrentState() == State::Interactive; }, 3))
        << "with no flip-books every animation has finished";
    // There is no brim and so no highlighted item, yet the attempt must still run as a refusal
    // instead of failing on the missing item.
    machine->TryToBuyHighlightItem();
    EXPECT_EQ(machine->CurrentState(), State::Chewing);

    InRun();
    const engine::Vector3 start = machine->ResultsCamera->GetTransform().Position();
    // The start-up has already logged errors, so the count is taken here and the two calls below
    // may add just one to it.
    const int errors = log.Count(engine::LogLevel::Error);
    machine->PositionForClayCounting();
    machine->PositionForClayCounting();
    Step();
    EXPECT_EQ(machine->ResultsCamera->GetTransform().Position(), start);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors + 1) << "once";
}

} // namespace
} // namespace squelbo::test
