/*
 * Drives the ball's power-ups (flame, suit, shrink and splat) through a rolling run and checks
 * their choice, timers, speed and clay effects, visuals and sounds. Each start is recorded through
 * the manager's events in one shared list, which tests clear before the action they measure. Time
 * moves only in fixed steps of 0.02 s, so the counts of steps below follow from the power-ups'
 * durations. StartRolling begins a new run: it reloads the saved pill choice and switches off what
 * was on, so saved flags must be set before it. A second fixture covers the splat effect, which
 * answers a touch event and a change of run state.
 */
#include "BallFixture.h"

#include "ball/SplatFingerController.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/TumbixFlame.h"
#include "ball/ZoomLevel.h"
#include "content/ObstacleDefinition.h"
#include "data/TutorialData.h"
#include "monsters/ObstacleMould.h"
#include "input/SplatInput.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::AudioAction;
using engine::LogLevel;
using engine::Vector3;
using test::BallFixture;
using Picker = PowerUpManager::Picker;

// One value for each start event listened to. Two kinds go by other names elsewhere: Suit is what
// the picker calls BoostIndex, and Shrink is recorded from SquashOnHandler.
enum class Started { None, Flame, Suit, Shrink, Splat };

// The shipped ball on hill 1 with the power-ups' tuning at its defaults, rolling; every start
// of a power-up is heard.
class PowerUpManagerTest : public BallFixture {
protected:
    // The handlers belong to the class, not to one manager, so they are held as scoped connections
    // that end with the fixture. Subscribing comes before StartRolling so that a start during the
    // run's setup would be recorded too.
    PowerUpManagerTest() {
        _heard.push_back(PowerUpManager::FlameOnHandler.SubscribeScoped([this] { started.push_back(Started::Flame); }));
        _heard.push_back(PowerUpManager::SuitUpHandler.SubscribeScoped([this] { started.push_back(Started::Suit); }));
        _heard.push_back(PowerUpManager::SquashOnHandler.SubscribeScoped([this] { started.push_back(Started::Shrink); }));
        _heard.push_back(PowerUpManager::SplatFingerHandler.SubscribeScoped([this] { started.push_back(Started::Splat); }));
        StartRolling();
    }

    static PowerUpManager& PowerUps() { return *Ball().PowerUps(); }
    static SaveData& Save() { return *SaveData::Instance(); }

    // Goes through all four pills and switches off those not listed, so nothing is left over from
    // an earlier choice. An empty list leaves no pill on, a state the toggles refuse to reach.
    static void OnlyAvailable(std::initializer_list<Picker> available) {
        for (const Picker index : {Picker::FlameIndex, Picker::BoostIndex, Picker::ShrinkIndex, Picker::SplatIndex}) {
            PowerUps().SetAvailable(index, std::find(available.begin(), available.end(), index) != available.end());
        }
    }

    static engine::Renderer& ModelRenderer() { return *Ball().TumbixModel->GetComponent<engine::Renderer>(); }
    static SquashMarkController& Marks() { return *Ball().GetComponent<SquashMarkController>(); }

    // A squash's mark on the ball, from a small creature of its own.
    void Mark() {
        // Build has run the callback by the time it returns, so made is set when AddMark
        // dereferences it. The mould gets a definition of size 1, and the mark is placed with the
        // ball's current rotation.
        ObstacleMould* made = nullptr;
        harness.Build("Creature1A", [&made](engine::Object& root) {
            auto definition = root.AddComponent<ObstacleDefinition>();
            definition->Size = 1;
            made = root.AddComponent<ObstacleMould>().Get();
            made->Definition = definition.Get();
        });
        Marks().AddMark(BallTransform().Rotation(), *made);
    }

    // Empty entries are skipped and hidden marks are not counted, so the result can be lower than
    // the length of the list.
    static int MarksShowing() {
        int showing = 0;
        for (const auto& mark : Marks().SquashMarks()) {
            showing += mark && mark->Showing() ? 1 : 0;
        }
        return showing;
    }

    // Fixed steps until the jacket has arrived, at most a second's worth; how many it took.
    int StepsUntilJacketArrives() {
        // Gives 0 when no jacket is on its way. The cap keeps a jacket that never arrives from
        // looping for ever, so a result of 50 doesn't prove an arrival; check JacketOn for that.
        int steps = 0;
        while (Ball().JacketComing() && steps < 50) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    // Kept in order with repeats, so tests can check both how many starts there were and which. It
    // is declared before _heard and so destroyed after it: the connections whose handlers write
    // here are gone first.
    std::vector<Started> started;

private:
    std::vector<engine::ScopedConnection> _heard;
};

// Compares the set of power-ups started with the set allowed, which catches both a forbidden pill
// and one that never comes up. The picker's indices and the started kinds are listed separately,
// so a wrong pairing of the two also fails.
TEST_F(PowerUpManagerTest, APillGivesOnlyWhatThePickerAllowsAndNothingWithoutAChoice) {
    const struct {
        std::vector<Picker> Available;
        std::set<Started> Given;
    } cases[] = {
        {{Picker::SplatIndex}, {Started::Splat}},
        {{Picker::FlameIndex}, {Started::Flame}},
        {{Picker::BoostIndex}, {Started::Suit}},
        {{Picker::ShrinkIndex}, {Started::Shrink}},
        {{Picker::BoostIndex, Picker::SplatIndex}, {Started::Suit, Started::Splat}},
        {{Picker::FlameIndex, Picker::BoostIndex, Picker::ShrinkIndex, Picker::SplatIndex},
         {Started::Flame, Started::Suit, Started::Shrink, Started::Splat}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given.size());
        for (const Picker index : {Picker::FlameIndex, Picker::BoostIndex, Picker::ShrinkIndex, Picker::SplatIndex}) {
            PowerUps().SetAvailable(index, std::find(c.Available.begin(), c.Available.end(), index) != c.Available.end());
        }
        started.clear();
        // Sixty draws make a missed pill very unlikely: with four allowed and even draws, a given
        // one stays out with a chance of 0.75 to the power of 60, about 3 in 100 million. The
        // count of 60 afterwards shows that a pill starts exactly one power-up.
        for (int pill = 0; pill < 60; ++pill) {
            PowerUps().ActivateRandomPowerup();
        }
        EXPECT_EQ(std::set<Started>(started.begin(), started.end()), c.Given);
        EXPECT_EQ(started.size(), 60u);
    }

    // SetAvailable can switch off the last pill, unlike the toggles. The draw must then start
    // nothing and log an error rather than fall back on some default.
    OnlyAvailable({});
    started.clear();
    PowerUps().ActivateRandomPowerup();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BAD CODING - NO CHOICE OF POWERPILL"));
}

TEST_F(PowerUpManagerTest, TheFirstPowerPlayOfAPlayerWithTutorialsGivesTheFlameWhateverThePickerSays) {
    Save().Progress._optionTutorialsOn.Set = true;
    for (SavedFlag& flag : Save().Progress._powerplayPicker) {
        flag.Set = false;
    }
    // Splat is the only pill left on in the save, so a flame below can come only from the rule for
    // the first power play, not from the draw.
    Save().Progress._powerplayPicker[PowerUpManager::SplatIndex].Set = true;
    Save().Tutorials._tutorials = {TutorialData("tutorial_gouge"), TutorialData(std::string(PowerUpManager::FirstPowerPlayTutorial))};
    // The flame is forced only when tutorials are on and the power play tutorial has 0 plays. One
    // play or switched-off tutorials is enough to return to the picker's choice.
    const struct {
        bool TutorialsOn;
        int PowerPlayTutorialPlays;
        Started Given;
    } cases[] = {
        {true, 0, Started::Flame},
        {true, 1, Started::Splat},
        {false, 0, Started::Splat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PowerPlayTutorialPlays);
        Save().Progress._optionTutorialsOn.Set = c.TutorialsOn;
        Save().Tutorials.GetTutorialData(PowerUpManager::FirstPowerPlayTutorial)->NumPlays = c.PowerPlayTutorialPlays;
        // The manager takes its pills from the saved flags at a run start, so without this the
        // splat-only choice would not be in force.
        StartRolling();
        started.clear();
        PowerUps().ActivateRandomPowerup();
        EXPECT_EQ(started, std::vector<Started>{c.Given});
    }
    // A save without the record is not the first power play.
    Save().Progress._optionTutorialsOn.Set = true;
    // The list still holds another tutorial, so the lookup has to go by name and cope with finding
    // no match, even with tutorials on.
    Save().Tutorials._tutorials = {TutorialData("tutorial_gouge")};
    StartRolling();
    started.clear();
    PowerUps().ActivateRandomPowerup();
    EXPECT_EQ(started, std::vector<Started>{Started::Splat});
}

// Three toggles leave only the splat on, and the fourth, on the splat itself, is refused. The
// manager's own state and the saved flags are compared index by index, since a toggle must change
// both.
TEST_F(PowerUpManagerTest, ThePickersSwitchesAreSavedAndNeverSwitchOffTheLastOne) {
    Save().Progress._hasUsedPowerPlayPicker.Set = false;
    PowerUps().ToggleBoostAvailable();
    PowerUps().ToggleShrinkAvailable();
    PowerUps().ToggleFlameAvailable();
    EXPECT_TRUE(Save().NeedToSave());
    EXPECT_TRUE(Save().Progress._hasUsedPowerPlayPicker.Set);
    PowerUps().ToggleSplatAvailable();
    const std::array<bool, 4> expected{false, false, false, true};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PowerUps().IsAvailable(static_cast<Picker>(index)), expected[index]);
        EXPECT_EQ(Save().Progress._powerplayPicker[index].Set, expected[index]);
    }
    // With the flame back on, the splat is no longer the last one, so the same toggle that was
    // refused above now works.
    PowerUps().ToggleFlameAvailable();
    PowerUps().ToggleSplatAvailable();
    EXPECT_TRUE(PowerUps().IsAvailable(Picker::FlameIndex));
    EXPECT_FALSE(PowerUps().IsAvailable(Picker::SplatIndex));

    // The next run takes its choice of pills from the saved flags.
    PowerUps().SetAvailable(Picker::BoostIndex, true);
    StartRolling();
    EXPECT_FALSE(PowerUps().IsAvailable(Picker::BoostIndex));
    EXPECT_TRUE(PowerUps().IsAvailable(Picker::FlameIndex));
}

TEST_F(PowerUpManagerTest, TheFlameSpeedsTheBallUpAndDoublesClayUntilItsBonusFadesOut) {
    EXPECT_EQ(PowerUps().GetMaxSpeed(10), 10);
    PowerUps().FlameOn();
    // The countdown is written directly and no step runs, so the flame stays on even at 0. The
    // full bonus turns a cap of 10 into 12 and still holds at 0.51 s; at half of that, 0.255 s,
    // half the bonus is left and the cap is 11.
    const struct {
        float Left;
        float Cap;
    } cases[] = {{8.01f, 12}, {0.51f, 12}, {0.255f, 11}, {0.0f, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Left);
        PowerUps().FlameCountDown = c.Left;
        EXPECT_NEAR(PowerUps().GetMaxSpeed(10), c.Cap, 1e-4);
    }
    // The countdown is still 0 from the last case, so acceleration and the clay multiplier don't
    // fade with it as the speed cap does. They hold until a step ends the flame.
    EXPECT_NEAR(PowerUps().GetAcceleration(5), 6, 1e-5);
    EXPECT_EQ(PowerUps().GiveClay({2, 3}).Amount, 6);
    EXPECT_EQ(PowerUps().GiveClay({2, 3}).ColourIndex, 2);
    EXPECT_EQ(PowerUps().FlameMultiplier(), 2);

    // A second flame restarts the countdown on the flame already burning.
    PowerUps().FlameCountDown = 1;
    engine::Object* flame = PowerUps().FlameInstance.Get();
    PowerUps().FlameOn();
    EXPECT_EQ(PowerUps().FlameTimeRemaining(), 8.01f);
    EXPECT_EQ(PowerUps().FlameInstance.Get(), flame);
    // 8.01 s is 400.5 steps: after 400 there is 0.01 s left, and the next step puts the flame out
    // and removes its object.
    Steps(400);
    EXPECT_TRUE(PowerUps().FlameIsOn);
    Steps(1);
    EXPECT_FALSE(PowerUps().FlameIsOn);
    EXPECT_FALSE(PowerUps().FlameInstance);
    EXPECT_EQ(PowerUps().GetMaxSpeed(10), 10);
    EXPECT_EQ(PowerUps().GiveClay({0, 3}).Amount, 3);
}

TEST_F(PowerUpManagerTest, PowerUpsStandStillWhileTheRunIsPausedAndAreAllOffAfterAReset) {
    PowerUps().FlameOn();
    PowerUps().SquashOn();
    PowerUps().SplatFingerOn();
    Run().Paused = true;
    // Twenty steps would take 0.4 s off each timer if the pause did not hold them. The exact
    // comparisons show that nothing was taken, and the single step after the pause takes just 0.02
    // s.
    Steps(20);
    EXPECT_EQ(PowerUps().FlameTimeRemaining(), 8.01f);
    EXPECT_EQ(PowerUps().SquashTimeRemaining(), 8.07f);
    EXPECT_EQ(PowerUps().SplatTimeRemaining(), 8);
    Run().Paused = false;
    Steps(1);
    EXPECT_NEAR(PowerUps().SplatTimeRemaining(), 7.98f, 1e-5);

    // The reset comes while the flame, the shrink and the splat are running. Besides the flags it
    // must restore the visual factor to 1 and drop the flame and ring objects, or they would carry
    // over into the next run.
    StartRolling();
    EXPECT_FALSE(PowerUps().FlameIsOn || PowerUps().SquashIsOn || PowerUps().SuitIsOn || PowerUps().SplatFingerIsOn);
    EXPECT_EQ(PowerUps().SquashVisuals, 1);
    EXPECT_EQ(PowerUps().SplatTimeRemaining(), 0);
    EXPECT_FALSE(PowerUps().FlameInstance);
    EXPECT_FALSE(PowerUps().RingInstance);
}

TEST_F(PowerUpManagerTest, TheShrinkPlaysTheRingsOfTheZoomLevelAndFlashesInItsLastSecond) {
    ZoomLevel* zoom = nullptr;
    harness.Build("ZoomLevel", [&zoom](engine::Object& root) {
        zoom = root.AddComponent<ZoomLevel>().Get();
        // Upper radius limits of the levels: 0.3 lies under 0.5 and is level 0, 0.7 is level 1,
        // 1.2 is level 2, and 1.8 is past the last limit and is level 3. Levels 0 and 1 share the
        // clip Level1.
        zoom->MaxRadiusPerZoom = {0.5f, 0.9f, 1.4f};
    });
    zoom->Run();
    const struct {
        int Level;
        float Radius;
        const char* Clip;
    } cases[] = {{0, 0.3f, "Level1"}, {1, 0.7f, "Level1"}, {2, 1.2f, "Level2"}, {3, 1.8f, "Level3"}};
    // The raw pointer is only compared, never followed, because its rings may already be
    // destroyed. The Ref turns empty when its object goes, which is how the check after the loop
    // knows the first rings were removed.
    engine::Object* previous = nullptr;
    engine::Ref<engine::Object> first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        Ball().SetSize(Handling().SizeAtRadiusMeters(c.Radius));
        // The zoom level catches up with the ball's size over some time, so the shrink must wait
        // for it; started too early, it would pick the rings of the previous level.
        ASSERT_TRUE(harness.RunUntil([&] { return zoom->CurrentZoomLevel() == c.Level; }, 5));
        PowerUps().SquashOn();
        engine::Object* rings = PowerUps().RingInstance.Get();
        ASSERT_NE(rings, nullptr);
        EXPECT_NE(rings, previous);
        EXPECT_TRUE(rings->GetComponent<engine::Animation>()->IsPlaying(c.Clip));
        EXPECT_EQ(PowerUps().SquashSize, Ball().Size());
        previous = rings;
        if (!first) {
            first = rings->Self();
        }
    }
    Steps(1);
    EXPECT_FALSE(first);

    // 8.07 s: 0.75 until the last second, then a switch at once and every 0.15 s after it.
    std::vector<float> visuals;
    // The last SquashOn restarted the 8.07 s, which end after 404 steps. The loop's 420 steps,
    // with the one before it, run past that, so the final value is the resting 1.
    for (int step = 0; step < 420; ++step) {
        Steps(1);
        visuals.push_back(PowerUps().SquashVisuals);
    }
    EXPECT_EQ(visuals[300], 0.75f);
    // The last second begins after 7.07 s, about 353.5 steps; the tolerance of 1 covers the step
    // already taken and rounding. A switch every 0.15 s is 7.5 steps, so the first flash lasts
    // through offset 7 and is over at offset 8.
    const int firstFlash = static_cast<int>(std::find(visuals.begin(), visuals.end(), 1.25f) - visuals.begin());
    EXPECT_NEAR(firstFlash, 353, 1);
    EXPECT_EQ(visuals[firstFlash + 7], 1.25f);
    EXPECT_EQ(visuals[firstFlash + 8], 0.75f);
    EXPECT_EQ(visuals[firstFlash + 16], 1.25f);
    EXPECT_EQ(visuals.back(), 1);
    EXPECT_FALSE(PowerUps().SquashIsOn);
    EXPECT_FALSE(PowerUps().RingInstance);
}

// Follows one jacket from its start to its payment, then replaces it. The model's renderer and the
// squash marks show the cover from outside: both must vanish on arrival, not before.
TEST_F(PowerUpManagerTest, TheJacketArrivesWhenItsClipEndsCoversTheModelAndPaysItsClay) {
    Ball().SetSize(400);
    const float before = Ball().ClayCollected.Amount(0);
    Mark();
    Mark();
    ASSERT_EQ(MarksShowing(), 2);
    PowerUps().SuitOn();
    EXPECT_EQ(started, std::vector<Started>{Started::Suit});
    EXPECT_TRUE(Ball().JacketExists() && Ball().JacketComing() && !Ball().JacketOn());
    // On its way it is as big as the ball will be with its clay, 0.25 of 400.
    Steps(1);
    EXPECT_NEAR(Ball().Jacket()->GetTransform().LocalScale().x, Handling().GetRadiusScaleForSize(500), 1e-4);

    // About 30 steps is 0.6 s, the length of the arrival. Clay is checked only after it, because
    // the jacket pays when it lands and not when the pill is taken.
    const int steps = StepsUntilJacketArrives();
    EXPECT_NEAR(steps, 30, 2);
    EXPECT_TRUE(Ball().JacketOn());
    EXPECT_EQ(Ball().Jacket()->Parent(), &Ball().GetObject());
    EXPECT_EQ(Ball().Jacket()->GetTransform().LocalPosition(), Vector3::Zero);
    EXPECT_FALSE(ModelRenderer().Enabled());
    EXPECT_EQ(MarksShowing(), 0);
    EXPECT_EQ(Ball().ClayCollected.Amount(0) - before, 100);

    // A jacket pill while one is on replaces it, and the new one pays again.
    engine::Object* first = Ball().Jacket();
    // The model shows again at once, since the new jacket is still on its way and covers nothing.
    // The ball is now at 500, so the second payment is a quarter of that, 125, on top of the first
    // 100.
    PowerUps().SuitOn();
    EXPECT_TRUE(ModelRenderer().Enabled());
    EXPECT_NE(Ball().Jacket(), first);
    StepsUntilJacketArrives();
    EXPECT_EQ(Ball().ClayCollected.Amount(0) - before, 100 + 125);

    // One during an arrival changes nothing on the ball but is still announced.
    PowerUps().SuitOn();
    engine::Object* coming = Ball().Jacket();
    started.clear();
    PowerUps().SuitOn();
    EXPECT_EQ(Ball().Jacket(), coming);
    EXPECT_EQ(started, std::vector<Started>{Started::Suit});
}

TEST_F(PowerUpManagerTest, AJacketStillComingWhenTheRunIsResetIsGoneAndPaysNothingInTheNextRun) {
    PowerUps().SuitOn();
    Steps(10);
    Run().Paused = true;
    // Ten steps plus these 40 would be well past the 30 or so an arrival needs, so a jacket still
    // coming proves that the pause holds its clip.
    Steps(40);
    EXPECT_TRUE(Ball().JacketComing());
    StartRolling();
    Run().Paused = false;
    EXPECT_FALSE(Ball().JacketExists() || Ball().JacketComing() || Ball().JacketOn());
    EXPECT_EQ(Ball().Jacket(), nullptr);
    EXPECT_TRUE(ModelRenderer().Enabled());
    // Twice the length of an arrival, so a payment left pending by the previous run would have
    // shown up as clay by now.
    Steps(60);
    EXPECT_EQ(Ball().ClayCollected.Amount(0), 0);
    EXPECT_FALSE(Ball().JacketOn());
}

// The shield only holds a ball that would fall below the suit's size, which nothing sets.
TEST_F(PowerUpManagerTest, TheJacketShieldsOnlyALossThatTakesTheBallBelowTheSuitSize) {
    Ball().SetSize(50);
    PowerUps().SuitOn();
    StepsUntilJacketArrives();
    // The same loss is tried three times: with the suit on but no size to defend it goes through,
    // below a suit size of 100 it is cut to 0, and with the suit off it goes through again.
    EXPECT_EQ(PowerUps().LoseClay(10), 10);
    PowerUps().SuitSize = 100;
    EXPECT_EQ(PowerUps().LoseClay(10), 0);
    PowerUps().SuitOff();
    EXPECT_EQ(PowerUps().LoseClay(10), 10);
    EXPECT_FALSE(Ball().JacketExists());
}

TEST_F(PowerUpManagerTest, ThePowerUpFlameFollowsBesideTheBallRoarsAndGoesOutOnceLaunched) {
    audio->Clear();
    PowerUps().FlameOn();
    engine::Object* flame = PowerUps().FlameInstance.Get();
    ASSERT_NE(flame, nullptr);
    // The flame is a sibling of the ball, not a child, so it doesn't spin with it. Position and
    // scale must therefore be copied as the ball moves, which the checks after 20 steps look for.
    EXPECT_EQ(flame->Parent(), Ball().GetObject().Parent());
    ASSERT_EQ(audio->Posts().size(), 2u);
    EXPECT_EQ(audio->Posts()[0].Event, "FlameOn");
    EXPECT_EQ(audio->Posts()[1].Event, "FlameLoop");
    EXPECT_EQ(audio->Posts()[1].Action, AudioAction::Play);

    Steps(20);
    const Vector3 ball = BallTransform().Position();
    EXPECT_NEAR(flame->GetTransform().Position().x, ball.x, 1e-4);
    EXPECT_NEAR(flame->GetTransform().Position().z, ball.z, 0.1);
    EXPECT_NEAR(flame->GetTransform().Position().y, TumbixFlame::PowerUpFlameHeight, 1e-4);
    EXPECT_EQ(flame->GetTransform().LocalScale(), BallTransform().LocalScale());

    audio->Clear();
    // Leaving the ground puts the flame out within one step. The order of posts matters: the loop
    // is stopped first, then the fade is played.
    Run().SetState(RunState::Flying);
    Steps(1);
    EXPECT_FALSE(flame->ActiveSelf());
    ASSERT_EQ(audio->Posts().size(), 2u);
    EXPECT_EQ(audio->Posts()[0].Event, "FlameLoop");
    EXPECT_EQ(audio->Posts()[0].Action, AudioAction::Stop);
    EXPECT_EQ(audio->Posts()[1].Event, "FlameFade");

    // Once the audio is gone, as at teardown, going out posts nothing.
    flame->SetActive(true);
    audio->SetAlive(false);
    // Cleared after the flame is switched back on, so that sounds from switching on can't be taken
    // for sounds from going out.
    audio->Clear();
    flame->SetActive(false);
    EXPECT_TRUE(audio->Posts().empty());
    audio->SetAlive(true);
}

TEST_F(PowerUpManagerTest, MissingContentIsSaidOnceAndThePowerUpsRunWithoutIt) {
    PowerUps().FlameTemplate = nullptr;
    PowerUps().RingsTemplate = nullptr;
    Ball().JacketTemplate = nullptr;
    // Two rounds over three missing templates would give six errors if each pill reported its own;
    // the expected three mean one for each template. The power-ups still count as on, but with no
    // jacket to arrive no clay is paid.
    for (int pill = 0; pill < 2; ++pill) {
        PowerUps().FlameOn();
        PowerUps().SquashOn();
        PowerUps().SuitOn();
    }
    EXPECT_TRUE(PowerUps().FlameIsOn && PowerUps().SquashIsOn && PowerUps().SuitIsOn);
    EXPECT_FALSE(PowerUps().FlameInstance || PowerUps().RingInstance);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    Steps(60);
    EXPECT_FALSE(Ball().JacketExists());
    EXPECT_EQ(Ball().ClayCollected.Amount(0), 0);

    // Without the tuning every run start says so, and the defaults hold.
    log.Clear();
    harness.GetWorld().Destroy(engine::Ref<engine::Object>(&PowerupDatabase::Instance()->GetObject()));
    // Lets the destruction take effect before the next start looks for the tuning. Unlike a
    // missing template, this is reported at each start, so two starts log two errors.
    Steps(1);
    StartRolling();
    StartRolling();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    PowerUps().SplatFingerOn();
    EXPECT_EQ(PowerUps().SplatTimeRemaining(), 8);
    PowerUps().FlameOn();
    EXPECT_EQ(PowerUps().FlameTimeRemaining(), 8.01f);
}

// The overlay's camera 10 m behind the effect, looking at it, 10 m half high; the effect plays a
// 0.5 s clip.
class SplatFingerControllerTest : public BallFixture {
protected:
    // The clip doesn't play by itself, so a running clip can only be the controller's doing. The
    // effect is switched off after it is built, so the first tap has to reach a controller whose
    // object is inactive and show it.
    SplatFingerControllerTest() {
        harness.Build("Overlay", [this](engine::Object& root) {
            engine::Object* cameraObject = engine::World::Current().CreateInert("SplatFingerCamera", &root);
            cameraObject->GetTransform().SetPosition({0, 0, -10});
            camera = cameraObject->AddComponent<engine::Camera>().Get();
            camera->Orthographic = true;
            camera->OrthographicSize = 10;
            camera->SetEnabled(false);
            engine::Object* effect = engine::World::Current().CreateInert("SplatFingerEffect", &root);
            controller = effect->AddComponent<SplatFingerController>().Get();
            controller->GUICamera = camera;
            auto* clips = effect->AddComponent<engine::Animation>().Get();
            clips->PlayAutomatically = false;
            clips->Clips.push_back(std::make_shared<engine::AnimationClip>("Splat", "Splat", 0.5f, engine::WrapMode::Once));
        });
        controller->GetObject().SetActive(false);
    }

    // Both are set inside the build callback and point to components owned by their objects in the
    // world; the fixture doesn't free them.
    engine::Camera* camera = nullptr;
    SplatFingerController* controller = nullptr;
};

TEST_F(SplatFingerControllerTest, ATapShowsTheSplatAtTheOverlayCamerasPointASecondStartsItOverAndAResetHidesIt) {
    engine::Object& effect = controller->GetObject();
    // The first tap finds the effect hidden and the second finds it showing, 0.2 s into its 0.5 s
    // clip. The second must move it to the new point and set the clip back to 0.
    for (const engine::Vector2 tap : {engine::Vector2{200, 500}, engine::Vector2{600, 100}}) {
        SCOPED_TRACE(tap.x);
        SplatInput::SplatFingerTouchDown.Raise(tap);
        EXPECT_TRUE(effect.ActiveSelf());
        const Vector3 expected = camera->ScreenToWorldPoint({tap.x, tap.y, 0});
        EXPECT_EQ(effect.GetTransform().Position(), expected);
        const engine::AnimationState* clip = effect.GetComponent<engine::Animation>()->State("Splat");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->Enabled());
        EXPECT_EQ(clip->Time(), 0) << "the clip plays from its start";
        Steps(10); // 0.2 s: mid-clip for the second tap
        // Without progress here the next tap's check for time 0 would prove nothing, as the clip
        // would never have left its start.
        ASSERT_GT(clip->Time(), 0.1f);
    }

    // No step runs between the change of state and the check, so the effect has to hide in answer
    // to the change itself.
    Run().SetState(RunState::ResettingForRun);
    EXPECT_FALSE(effect.ActiveSelf());
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
